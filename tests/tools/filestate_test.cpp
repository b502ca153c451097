// The remembered state of a document file: which later changes on disk count
// as someone else's write, and when two names lead to one file.
#include "tools/FileState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace kv;

namespace {

// Removes an earlier run's leftovers and recreates the directory empty.
QString freshDir(const QString &name)
{
    const QString path = QDir(kvtest::scratchDir()).filePath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

void setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    // A failed ASSERT here only returns from this helper; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

TEST(FileState, ReadingGivesSizeTimeHashAndTheBytesHashed)
{
    const QString dir = freshDir(QStringLiteral("filestate_read"));
    const QString file = dir + QStringLiteral("/a.bin");
    // 11 bytes with a NUL in the middle, so the size and content checks would catch a read that
    // stops at the NUL.
    kvtest::writeFile(file, QByteArray("order\0bytes", 11));
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
    setModified(file, when);

    QByteArray content;
    const FileState s = ReadFileState(file, &content);
    EXPECT_TRUE(s.known);
    EXPECT_TRUE(s.exists);
    EXPECT_TRUE(s.readable);
    EXPECT_EQ(s.size, 11);
    EXPECT_EQ(s.modified, when);
    // The hash is 32 bytes long.
    EXPECT_EQ(s.hash.size(), 32);
    // The bytes handed back are exactly the ones that were hashed.
    EXPECT_EQ(content, QByteArray("order\0bytes", 11));

    const FileState missing = ReadFileState(dir + QStringLiteral("/none.bin"), &content);
    // A missing file still gives a known state, just not existing and not readable, and the
    // content buffer is emptied.
    EXPECT_TRUE(missing.known);
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(missing.readable);
    EXPECT_TRUE(content.isEmpty());
}

TEST(FileState, ChangesOnDiskSinceTheStateWasTaken)
{
    const QString dir = freshDir(QStringLiteral("filestate_compare"));
    const QByteArray original("Karvelo order, 30 bytes long..");
    struct Case
    {
        const char *what;
        std::function<void(const QString &)> meanwhile;
        DiskChange expected;
    };
    // The comparison goes by content: a new time over the same bytes is no change, while different
    // bytes under the old time and size are.
    const Case cases[] = {
        {"nothing happened", [](const QString &) {}, DiskChange::None},
        {"the same bytes written again, with a later time",
         [&](const QString &f) {
             kvtest::writeFile(f, original);
             setModified(f, QDateTime::currentDateTime().addSecs(3600));
         },
         DiskChange::None},
        {"other bytes of the same size, the old time put back",
         [&](const QString &f) {
             const QDateTime old = QFileInfo(f).lastModified();
             QByteArray other = original;
             other[0] = 'k';
             kvtest::writeFile(f, other);
             setModified(f, old);
         },
         DiskChange::Modified},
        {"a longer file", [&](const QString &f) { kvtest::writeFile(f, original + "!"); }, DiskChange::Modified},
        {"emptied", [](const QString &f) { kvtest::writeFile(f, QByteArray()); }, DiskChange::Modified},
        {"removed", [](const QString &f) { QFile::remove(f); }, DiskChange::Removed},
        {"removed and written again by another",
         [](const QString &f) {
             // A file that is removed and then written again counts as Modified, not Removed.
             QFile::remove(f);
             kvtest::writeFile(f, "another order");
         },
         DiskChange::Modified},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own file, f1 to f7, so no case sees another's changes.
        const QString file = dir + QStringLiteral("/f%1.kfo370").arg(++n);
        kvtest::writeFile(file, original);
        const FileState remembered = ReadFileState(file);
        c.meanwhile(file);
        FileState now;
        // now receives the state read from disk during the comparison.
        EXPECT_EQ(CompareWithDisk(remembered, file, &now), c.expected);
        // now.exists must match whether the file is still there after the change.
        EXPECT_EQ(now.exists, QFile::exists(file));
    }
}

TEST(FileState, TheStateOfAWriteIsThatOfTheBytesMeant)
{
    const QString dir = freshDir(QStringLiteral("filestate_written"));
    const QString file = dir + QStringLiteral("/w.kfo370");
    const QByteArray ours("our order");
    kvtest::writeFile(file, ours);
    // The state is built from the bytes we meant to write, not by reading the file back.
    const FileState written = WrittenFileState(file, ours);
    EXPECT_TRUE(written.known && written.exists && written.readable);
    EXPECT_EQ(written.hash, ReadFileState(file).hash);
    EXPECT_EQ(CompareWithDisk(written, file), DiskChange::None);
    // Another workplace wrote between our write and our look at the file:
    // its bytes are not taken for ours.
    kvtest::writeFile(file, "their order");
    // Although it is built after the foreign write, the state still holds our bytes, so the disk
    // differs from it.
    EXPECT_EQ(CompareWithDisk(WrittenFileState(file, ours), file), DiskChange::Modified);
}

TEST(FileState, NothingRememberedMeansNothingToCompare)
{
    const QString dir = freshDir(QStringLiteral("filestate_unknown"));
    const QString file = dir + QStringLiteral("/new.kfo370");
    kvtest::writeFile(file, "whatever is there");
    // A default FileState is not known, so nothing can count as changed.
    EXPECT_EQ(CompareWithDisk(FileState(), file), DiskChange::None);
    // A file that was missing when looked at and is still missing is no change either.
    const QString none = dir + QStringLiteral("/none.kfo370");
    EXPECT_EQ(CompareWithDisk(ReadFileState(none), none), DiskChange::None);
}

TEST(FileState, SameFileFollowsOtherSpellingsAndLinks)
{
    const QString dir = freshDir(QStringLiteral("filestate_same"));
    QDir().mkpath(dir + QStringLiteral("/sub"));
    const QString a = dir + QStringLiteral("/sub/a.kfo370");
    const QString b = dir + QStringLiteral("/sub/b.kfo370");
    kvtest::writeFile(a, "a");
    // Equal content alone does not make two files the same.
    kvtest::writeFile(b, "a"); // the same bytes, another file
    ASSERT_TRUE(QFile::link(a, dir + QStringLiteral("/link.kfo370")));
    // A link to the whole directory, so a file can be reached through another folder name.
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/sub"), dir + QStringLiteral("/folder")));
    struct Case { QString x, y; bool same; };
    const Case cases[] = {
        {a, a, true},
        {a, dir + QStringLiteral("/sub/../sub/./a.kfo370"), true},
        {a, dir + QStringLiteral("/link.kfo370"), true},
        {a, dir + QStringLiteral("/folder/a.kfo370"), true},
        {a, b, false},
        {a, dir + QStringLiteral("/sub/A.kfo370"), false}, // no such file here: names keep their case
        {dir + QStringLiteral("/none"), dir + QStringLiteral("/none"), false},
        {QString(), QString(), false},
        {QStringLiteral("NewOrder.kfo370"), QStringLiteral("NewOrder.kfo370"), false}, // a new document's name
    };
    // Names that lead to no existing file, even identical ones, are never the same file.
    for (const Case &c : cases)
        EXPECT_EQ(SameFile(c.x, c.y), c.same) << c.x.toStdString() << " | " << c.y.toStdString();
}
