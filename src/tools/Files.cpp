#include "Files.h"
#include "Messages.h"

#include "KarveloVersion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kv {
namespace {

bool isSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

bool fail(const QString &reason, const QString &dir)
{
    ShowErrorBox(reason + QStringLiteral("\r\n") + dir);
    return false;
}

#ifdef Q_OS_UNIX
// Closes the descriptor unless the caller closed it and checked the result.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // 0 or the errno of a failed close (some file systems report a failed
    // write only there).
    int close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }
};

// 0 when every byte went out, else the errno of the failure.
int writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(qMin<qsizetype>(size, qsizetype(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        data += n;
        size -= n;
    }
    return 0;
}

// 0 when the data reached the disk (or the file system cannot tell).
int syncToDisk(int fd)
{
    if (::fsync(fd) == 0)
        return 0;
    return errno == EINVAL || errno == ENOTSUP ? 0 : errno;
}

// The file a path finally names: symbolic links followed, also to a target
// that does not exist yet.
QString finalTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}
#endif

} // namespace

FileWriteError::FileWriteError(const QString &path, const QString &reason)
    : Error(QStringLiteral("Ошибка записи файла %1\r\n(%2)").arg(path, reason)), m_path(path), m_reason(reason)
{
}

QString SystemErrorText(int code)
{
    const QString text = QString::fromLocal8Bit(std::strerror(code));
    return text.isEmpty() ? QStringLiteral("errno %1").arg(code) : text;
}

#ifdef Q_OS_UNIX
void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    const auto failWith = [&](int code) { throw FileWriteError(path, SystemErrorText(code)); };
    if (path.isEmpty())
        failWith(ENOENT);
    const QString target = finalTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat existing = {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        failWith(errno);
    if (exists && S_ISDIR(existing.st_mode))
        failWith(EISDIR);
    // A file its owner made read-only is not replaced behind their back.
    if (exists && ::access(targetName.constData(), W_OK) != 0)
        failWith(errno);
    if (exists && !S_ISREG(existing.st_mode)) {
        Descriptor out{::open(targetName.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC)};
        if (out.fd < 0)
            failWith(errno);
        if (const int e = writeAll(out.fd, bytes.constData(), bytes.size()))
            failWith(e);
        if (const int e = out.close())
            failWith(e);
        return;
    }

    // Beside the target, so that the final rename stays on one file system.
    // Where the system allows, the new file has no name until it is complete,
    // so a crash part way leaves nothing behind.
    const QByteArray dirName = QFile::encodeName(QFileInfo(target).absolutePath());
    const auto tempNameFor = [&] {
        return targetName + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
    };
    QByteArray tempName;
    Descriptor out;
    bool unnamed = false;
#ifdef O_TMPFILE
    out.fd = ::open(dirName.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed = out.fd >= 0;
#endif
    for (int attempt = 0; out.fd < 0; ++attempt) {
        tempName = tempNameFor();
        out.fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out.fd < 0 && (errno != EEXIST || attempt >= 20))
            failWith(errno);
    }
    int error = 0;
    if (exists) {
        // The replaced file keeps its owner (where allowed) and its mode.
        if (::fchown(out.fd, existing.st_uid, existing.st_gid) != 0) {
            // Not allowed for others than root: the new file is the writer's own.
        }
        if (::fchmod(out.fd, existing.st_mode & 07777) != 0)
            error = errno;
    }
    if (!error)
        error = writeAll(out.fd, bytes.constData(), bytes.size());
    if (!error)
        error = syncToDisk(out.fd);
    if (!error && unnamed) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(out.fd);
        for (int attempt = 0;; ++attempt) {
            tempName = tempNameFor();
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, tempName.constData(), AT_SYMLINK_FOLLOW) == 0)
                break;
            if (errno != EEXIST || attempt >= 20) {
                error = errno;
                tempName.clear();
                break;
            }
        }
    }
    const int closed = out.close();
    if (!error)
        error = closed;
    if (!error && ::rename(tempName.constData(), targetName.constData()) != 0)
        error = errno;
    if (error) {
        if (!tempName.isEmpty())
            ::unlink(tempName.constData());
        failWith(error);
    }
    // The rename itself reaches the disk with the directory.
    Descriptor dir{::open(dirName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0)
        syncToDisk(dir.fd);
}
#else
void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    // Unbuffered: a buffered QSaveFile does not report a failure of its last
    // flush from commit().
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(bytes) != bytes.size() || !f.flush()
        || !f.commit())
        throw FileWriteError(path, f.errorString());
}
#endif

QString FileNameParts(const QString &fileName, bool withPath, bool withName, bool withExt)
{
    qsizetype nameStart = fileName.size();
    while (nameStart > 0 && !isSeparator(fileName.at(nameStart - 1)))
        --nameStart;
    qsizetype extStart = fileName.size();
    for (qsizetype i = fileName.size() - 1; i >= nameStart; --i)
        if (fileName.at(i) == QLatin1Char('.')) {
            extStart = i;
            break;
        }
    const QString path = fileName.left(nameStart);
    const QString name = fileName.mid(nameStart, extStart - nameStart);
    const QString ext = fileName.mid(extStart);
    if (withPath && !withName)
        return withExt ? QString() : path;
    return (withPath ? path : QString()) + (withName ? name : QString()) + (withExt ? ext : QString());
}

bool DeleteDirectoryTree(const QString &dir)
{
    if (dir.isEmpty()) // never the current directory by accident
        return true;
    const QFileInfo info(dir);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!info.isDir() || info.isSymLink())
        return fail(SystemErrorText(ENOTDIR), dir);
    if (QDir(dir).isRoot())
        return fail(SystemErrorText(EPERM), dir);
    if (QDir(dir).removeRecursively())
        return true;
    // Qt keeps going past what it cannot delete but gives no reason; a second
    // pass over the rest brings the system's own error text.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(dir.toStdU16String()), ec);
    if (!ec && !QFileInfo::exists(dir))
        return true;
    return fail(ec ? QString::fromLocal8Bit(ec.message()) : SystemErrorText(EIO), dir);
}

OleDate FileDateTime(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return 0.0;
    return toOleDate(info.lastModified());
}

QString ProgramVersion() { return QStringLiteral(KARVELO_VERSION); }

QString FileVersionString(const QString &fileName)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString file = QFileInfo(fileName).canonicalFilePath();
    if (!file.isEmpty() && file == self)
        return ProgramVersion();
    return {};
}

QString UniqueStamp(int n)
{
    n = qBound(0, n, 17);
    qint64 limit = 10; // 10^(n+1)
    for (int i = 0; i < n; ++i)
        limit *= 10;
    const qint64 r = QRandomGenerator::global()->bounded(limit - 1);
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"))
        + QString::number(r).rightJustified(n, QLatin1Char('0'));
}

} // namespace kv
