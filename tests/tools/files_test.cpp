/*
 * Tests the file helpers: splitting a file name into path, name and extension, deleting a
 * directory tree with one error message when it refuses, reading a file's modification time as an
 * OLE date, the program's version, the time-plus-random UniqueStamp, and writing a file
 * atomically. The atomic-write tests check that a failure throws FileWriteError naming the path
 * and the system's reason, keeps the earlier content and leaves no stray file. They provoke
 * failures with a missing directory, /dev/full, a file size limit, a read-only file and, in
 * FilesOnAFullDisk, a disk that runs out of room. Checks that depend on permission failures are
 * skipped when running as root.
 */
#include "KarveloVersion.h"
#include "tools/Files.h"
#include "tools/RecordingMessages.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include <cerrno>
#include <functional>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {
// The sources are UTF-8, so Cyrillic names and texts are built from their bytes unchanged.
QString u(const char *s) { return QString::fromUtf8(s); }

// Removes an earlier run's leftovers and recreates the directory empty.
QString freshDir(const QString &name)
{
    const QString path = QDir(kvtest::scratchDir()).filePath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}
// Names in dir, hidden ones too: a failed write must leave no temporary file.
QStringList namesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What a failed atomic write must report: the file and the system's reason.
void expectWriteError(const std::function<void()> &write, const QString &path, int code)
{
    try {
        // Only FileWriteError is caught; a call that succeeds is recorded as a failure, and any
        // other exception leaves this helper and fails the test.
        write();
        ADD_FAILURE() << "no error for " << path.toStdString();
    } catch (const FileWriteError &e) {
        const QString reason = QString::fromLocal8Bit(std::strerror(code));
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(e.reason(), reason);
        // The full text is a fixed lead-in, the path, CR LF, and the reason in parentheses.
        EXPECT_EQ(e.text(), u("Ошибка записи файла ") + path + u("\r\n(") + reason + u(")"));
        // Catches a reason that came from strerror's fallback message rather than a real one.
        EXPECT_FALSE(e.text().contains(u("Unknown error")));
    }
}
} // namespace

TEST(Files, FileNamePartsEveryCombination)
{
    // p, n and e select the path, name and extension parts; the result joins the selected parts,
    // except that path plus extension without the name gives an empty string.
    struct Case { const char *file; bool p, n, e; const char *result; };
    const Case cases[] = {
        {"C:\\D\\f.txt", true, true, true, "C:\\D\\f.txt"},
        {"C:\\D\\f.txt", true, false, false, "C:\\D\\"},
        {"C:\\D\\f.txt", true, false, true, ""},
        {"C:\\D\\f.txt", false, true, true, "f.txt"},
        {"C:\\D\\f.txt", false, false, true, ".txt"},
        {"C:\\D\\f.txt", true, true, false, "C:\\D\\f"},
        {"C:\\D\\f.txt", false, true, false, "f"},
        {"C:\\D\\f.txt", false, false, false, ""},
        {"/home/u/a.tar.gz", false, true, false, "a.tar"},   // only the last dot
        {"/home/u/a.tar.gz", true, false, false, "/home/u/"},
        {"/home/u/a.tar.gz", false, false, true, ".gz"},
        {"dir.d/file", false, false, true, ""},              // a dot in the path is no extension
        {"dir.d/file", true, true, false, "dir.d/file"},
        {"dir.d\\sub/x.y", true, false, false, "dir.d\\sub/"}, // both separators
        {"plain", true, false, false, ""},
        {"plain", false, true, true, "plain"},
        {"C:\\D\\", false, true, true, ""},
        {"Заказ №5.kfo370", false, true, false, "Заказ №5"},
    };
    // On a mismatch the output shows the input and the three flags.
    for (const Case &c : cases)
        EXPECT_EQ(FileNameParts(u(c.file), c.p, c.n, c.e), u(c.result))
            << c.file << " " << c.p << c.n << c.e;
}

TEST(Files, DeleteDirectoryTreeRemovesEverythingSilently)
{
    RecordingMessages messages;
    const QString root = freshDir(u("tree"));
    QDir().mkpath(root + u("/a/b/c"));
    kvtest::writeFile(root + u("/a/b/c/deep.txt"), "x");
    kvtest::writeFile(root + u("/a/.hidden"), "x");
    kvtest::writeFile(root + u("/Заказ.kfo370"), "x");
    // A read-only file inside the tree must neither stop the deletion nor produce a message.
    QFile::setPermissions(root + u("/Заказ.kfo370"), QFileDevice::ReadOwner);

    EXPECT_TRUE(DeleteDirectoryTree(root));
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_TRUE(messages.isEmpty());
}

TEST(Files, DeleteDirectoryTreeNothingToDo)
{
    RecordingMessages messages;
    const QString before = QDir::currentPath();
    kvtest::writeFile(QDir(before).filePath(u("keep-me.txt")), "x");
    // An empty path counts as done and deletes nothing, so the current directory keeps its file.
    EXPECT_TRUE(DeleteDirectoryTree(QString())); // never the current directory
    EXPECT_TRUE(QFileInfo::exists(QDir(before).filePath(u("keep-me.txt"))));
    // A directory that does not exist is also nothing to do, and the call returns true.
    EXPECT_TRUE(DeleteDirectoryTree(QDir(kvtest::scratchDir()).filePath(u("no/such/dir"))));
    EXPECT_TRUE(messages.isEmpty());
}

TEST(Files, DeleteDirectoryTreeRefusesWhatIsNoDirectory)
{
    RecordingMessages messages;
    const QString dir = freshDir(u("refuse"));
    const QString file = dir + u("/file.txt");
    kvtest::writeFile(file, "x");
    EXPECT_FALSE(DeleteDirectoryTree(file));
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(messages.calls().size(), 1);
    EXPECT_EQ(messages.calls().at(0).kind, RecordingMessageSink::Kind::Error);
    // The message is the system's text for ENOTDIR, then CR LF, then the path.
    EXPECT_EQ(messages.calls().at(0).text,
              QString::fromLocal8Bit(std::strerror(ENOTDIR)) + u("\r\n") + file);

    // A link to a directory: following it would empty the target.
    const QString target = freshDir(u("target"));
    kvtest::writeFile(target + u("/precious.txt"), "x");
    const QString link = dir + u("/link");
    ASSERT_TRUE(QFile::link(target, link));
    messages.clear();
    EXPECT_FALSE(DeleteDirectoryTree(link));
    EXPECT_TRUE(QFileInfo::exists(target + u("/precious.txt")));
    EXPECT_EQ(messages.count(RecordingMessageSink::Kind::Error), 1);

    messages.clear();
    // The root directory is refused with exactly one error message.
    EXPECT_FALSE(DeleteDirectoryTree(u("/")));
    EXPECT_EQ(messages.count(RecordingMessageSink::Kind::Error), 1);
}

TEST(Files, DeleteDirectoryTreeReportsTheSystemError)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may delete anything: no permission failure to provoke";
    RecordingMessages messages;
    const QString root = freshDir(u("locked"));
    QDir().mkpath(root + u("/sub"));
    kvtest::writeFile(root + u("/sub/f.txt"), "x");
    // Without write permission on sub its file cannot be removed, so the deletion fails with
    // EACCES.
    QFile::setPermissions(root + u("/sub"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(DeleteDirectoryTree(root));
    // Write permission is restored before cleanup; without it sub could not be removed.
    QFile::setPermissions(root + u("/sub"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ExeOwner);
    ASSERT_EQ(messages.calls().size(), 1);
    // The message names the root passed to the call, not the subdirectory where the deletion
    // failed.
    EXPECT_EQ(messages.calls().at(0).text,
              QString::fromLocal8Bit(std::strerror(EACCES)) + u("\r\n") + root);
    QDir(root).removeRecursively();
}

TEST(Files, FileDateTime)
{
    const QString dir = freshDir(u("dates"));
    const QString file = dir + u("/f.txt");
    kvtest::writeFile(file, "x");
    const QDateTime when(QDate(2019, 12, 26), QTime(13, 45, 30, 250));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    // The tolerance is one millisecond expressed in days.
    EXPECT_NEAR(FileDateTime(file), toOleDate(when), 1.0 / 86400000.0);
    // 43825 whole days plus the time of day: (13·3600 + 45·60 + 30.25) / 86400 = 49530.25 / 86400
    // ≈ 0.57327.
    EXPECT_NEAR(FileDateTime(file), 43825.0 + (13 * 3600 + 45 * 60 + 30.25) / 86400.0, 1e-8);
    EXPECT_EQ(FileDateTime(dir + u("/missing.txt")), 0.0);
    // A directory, a missing file and an empty name all give 0.
    EXPECT_EQ(FileDateTime(dir), 0.0);
    EXPECT_EQ(FileDateTime(QString()), 0.0);
}

TEST(Files, VersionComesFromTheBuild)
{
    EXPECT_EQ(ProgramVersion(), QStringLiteral(KARVELO_VERSION));
    EXPECT_TRUE(QRegularExpression(u("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(ProgramVersion()).hasMatch())
        << ProgramVersion().toStdString();
    // The test program's own executable carries the build's version.
    EXPECT_EQ(FileVersionString(QCoreApplication::applicationFilePath()), ProgramVersion());
    const QString other = QDir(kvtest::scratchDir()).filePath(u("other.exe"));
    // A file holding only two bytes has no version, so an empty string is expected.
    kvtest::writeFile(other, "MZ");
    EXPECT_EQ(FileVersionString(other), QString());
    EXPECT_EQ(FileVersionString(u("/no/such/file")), QString());
    EXPECT_EQ(FileVersionString(QString()), QString());
}

TEST(Files, UniqueStampIsTimeThenBoundedRandom)
{
    const QString before = QDateTime::currentDateTime().toString(u("yyyyMMddhhmmsszzz"));
    const QString stamp = UniqueStamp(3);
    const QString after = QDateTime::currentDateTime().toString(u("yyyyMMddhhmmsszzz"));
    // 17 characters of time come first, then the random part; for n = 3 the whole stamp has 20 or
    // 21 digits, so the random part has 3 or 4.
    ASSERT_TRUE(QRegularExpression(u("^\\d{20,21}$")).match(stamp).hasMatch()) << stamp.toStdString();
    // Digit strings of equal width compare as text in time order, so the prefix must fall between
    // the times read before and after the call.
    EXPECT_GE(stamp.left(17), before);
    EXPECT_LE(stamp.left(17), after);

    // n = 1: below 99, at least one digit; over many draws both widths occur.
    bool sawTwoDigits = false, sawOneDigit = false;
    for (int i = 0; i < 2000; ++i) {
        // mid(17) drops the time prefix and keeps only the random part.
        const QString tail = UniqueStamp(1).mid(17);
        ASSERT_TRUE(tail.size() == 1 || tail.size() == 2) << tail.toStdString();
        ASSERT_LT(tail.toInt(), 99);
        (tail.size() == 2 ? sawTwoDigits : sawOneDigit) = true;
    }
    EXPECT_TRUE(sawTwoDigits);
    EXPECT_TRUE(sawOneDigit);

    // n = 0: a single digit below 9; out-of-range n is limited instead of overflowing.
    for (int i = 0; i < 200; ++i) {
        const QString tail = UniqueStamp(0).mid(17);
        ASSERT_EQ(tail.size(), 1);
        ASSERT_NE(tail, u("9"));
    }
    // n = -5 gives 18 characters: the 17 of the time and one digit.
    EXPECT_EQ(UniqueStamp(-5).size(), 18);
    const QString big = UniqueStamp(40).mid(17);
    // n = 40 gives 17 or 18 random digits.
    EXPECT_GE(big.size(), 17);
    EXPECT_LE(big.size(), 18);
}

TEST(Files, AtomicWriteCreatesOrReplacesTheFileItself)
{
    const QString dir = freshDir(u("atomic"));
    const QString target = dir + u("/target.txt");
    const struct {
        const char *name;
        std::function<QString()> prepare; // returns the path to write to
        QStringList names;                // the directory afterwards
    } cases[] = {
        {"a new file", [&] { return target; }, {u("target.txt")}},
        {"an existing file keeps its mode",
         [&] {
             // The old content is longer than "new", so any leftover tail would show in the
             // read-back; mode 0640 is set so the test can check that it is kept.
             kvtest::writeFile(target, "old content, longer than the new one");
             ::chmod(QFile::encodeName(target).constData(), 0640);
             return target;
         },
         {u("target.txt")}},
        {"through a link to the file",
         [&] {
             kvtest::writeFile(target, "old");
             // A link to the existing target; the write goes through this link.
             QFile::link(target, dir + u("/link"));
             return dir + u("/link");
         },
         {u("link"), u("target.txt")}},
        {"through a link to a file still to come",
         [&] {
             // The link's target does not exist yet, so the write must create it.
             QFile::link(target, dir + u("/link"));
             return dir + u("/link");
         },
         {u("link"), u("target.txt")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty directory, so no file or link from the previous case
        // remains.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        const QString path = c.prepare();
        // Existence and mode are read before the write so the mode can be compared afterwards.
        const bool existed = QFileInfo::exists(target);
        const QFileDevice::Permissions before = QFileInfo(target).permissions();
        WriteFileAtomically(path, "new");
        EXPECT_EQ(kvtest::readFile(target), QByteArray("new"));
        // The listing must match exactly, so a temporary file left beside the target fails the
        // case.
        EXPECT_EQ(namesIn(dir), c.names);
        if (path != target) {
            EXPECT_TRUE(QFileInfo(path).isSymLink()) << "the link stays a link";
        }
        if (existed) {
            EXPECT_EQ(QFileInfo(target).permissions(), before);
        }
    }
}

TEST(Files, AtomicWriteFailuresNameTheFileAndKeepTheOldOne)
{
    const QString dir = freshDir(u("atomic-fail"));
    const QString old = dir + u("/old.txt");
    kvtest::writeFile(old, "the earlier content");

    // A missing parent directory gives ENOENT, and a directory passed as the file gives EISDIR.
    expectWriteError([&] { WriteFileAtomically(dir + u("/missing/x.txt"), "x"); }, dir + u("/missing/x.txt"), ENOENT);
    expectWriteError([&] { WriteFileAtomically(dir, "x"); }, dir, EISDIR);
    if (QFileInfo(u("/dev/full")).exists()) {
        // A device is written in place, and its failure is seen.
        expectWriteError([&] { WriteFileAtomically(u("/dev/full"), "x"); }, u("/dev/full"), ENOSPC);
        // The device must not be replaced by a regular file.
        EXPECT_FALSE(QFileInfo(u("/dev/full")).isFile()) << "still the device";
    }

    // A file size limit below the new content fails the write part way, for any user.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going past the limit raises SIGXFSZ, which by default ends the process; while it is ignored,
    // the write fails with EFBIG instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 100 bytes is below the 1000-byte content, so the write stops part way.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    expectWriteError([&] { WriteFileAtomically(old, QByteArray(1000, 'n')); }, old, EFBIG);
    // The limit and the signal handler are restored at once, so later writes in this test are not
    // cut short.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    // None of the failed writes changed the old file.
    EXPECT_EQ(kvtest::readFile(old), QByteArray("the earlier content"));
    EXPECT_EQ(namesIn(dir), QStringList{u("old.txt")}) << "no temporary file left";

    // Root ignores file permissions, so the read-only case cannot fail when running as root.
    if (::geteuid() != 0) {
        // A read-only file is not replaced behind its owner's back.
        QFile::setPermissions(old, QFileDevice::ReadOwner);
        expectWriteError([&] { WriteFileAtomically(old, "x"); }, old, EACCES);
        // Write permission is restored so the file can be read here and removed later.
        QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(kvtest::readFile(old), QByteArray("the earlier content"));
    }
}

// Uses FullDiskTest's disk and fill helpers unchanged.
class FilesOnAFullDisk : public kvtest::FullDiskTest
{
};

TEST_F(FilesOnAFullDisk, AtomicWriteKeepsTheOldFileByteForByte)
{
    const QString old = onDisk(u("old.txt"));
    const QByteArray earlier = "the earlier content\r\n";
    kvtest::writeFile(old, earlier);

    // Room left, but less than the new content: the write fails part way.
    expectWriteError([&] { WriteFileAtomically(old, QByteArray(2 * 1024 * 1024, 'n')); }, old, ENOSPC);
    EXPECT_EQ(kvtest::readFile(old), earlier);
    EXPECT_EQ(namesIn(disk()), QStringList{u("old.txt")});

    // No room at all: neither a replacement nor a new file.
    ASSERT_TRUE(fillDisk());
    expectWriteError([&] { WriteFileAtomically(old, "new"); }, old, ENOSPC);
    expectWriteError([&] { WriteFileAtomically(onDisk(u("new.txt")), "new"); }, onDisk(u("new.txt")), ENOSPC);
    EXPECT_EQ(kvtest::readFile(old), earlier);
    // After fillDisk the disk holds a file named filler beside old.txt, and the failed writes
    // added nothing.
    EXPECT_EQ(namesIn(disk()), (QStringList{u("filler"), u("old.txt")}));

    // Room again: the same call succeeds.
    emptyFiller();
    // The same write that failed before succeeds once space has been freed.
    WriteFileAtomically(old, "new");
    EXPECT_EQ(kvtest::readFile(old), QByteArray("new"));
}
