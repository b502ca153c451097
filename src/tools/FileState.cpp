#include "FileState.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace kv {

FileState ReadFileState(const QString &path, QByteArray *content)
{
    FileState s;
    s.known = true;
    if (content)
        content->clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return s;
    s.exists = true;
    s.size = info.size();
    s.modified = info.lastModified();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return s;
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return s;
    // The size of what was read: the file may have grown since the stat.
    s.size = data.size();
    s.hash = QCryptographicHash::hash(data, QCryptographicHash::Sha256);
    s.readable = true;
    if (content)
        *content = data;
    return s;
}

FileState WrittenFileState(const QString &path, const QByteArray &content)
{
    FileState s;
    s.known = true;
    const QFileInfo info(path);
    s.exists = !path.isEmpty() && info.exists();
    s.readable = s.exists;
    s.size = content.size();
    s.modified = s.exists ? info.lastModified() : QDateTime();
    s.hash = QCryptographicHash::hash(content, QCryptographicHash::Sha256);
    return s;
}

DiskChange CompareWithDisk(const FileState &remembered, const QString &path, FileState *now)
{
    const FileState current = ReadFileState(path);
    if (now)
        *now = current;
    if (!remembered.known)
        return DiskChange::None;
    if (!current.exists)
        return remembered.exists ? DiskChange::Removed : DiskChange::None;
    if (!remembered.exists || !remembered.readable || !current.readable)
        return DiskChange::Modified;
    // The content decides: modification times of shared folders are coarse
    // (a rewrite within the same second keeps it) and a copy may keep the old one.
    if (current.size != remembered.size || current.hash != remembered.hash)
        return DiskChange::Modified;
    return DiskChange::None;
}

bool SameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (ca.isEmpty() || cb.isEmpty())
        return false;
    if (ca == cb)
        return true;
#ifdef Q_OS_UNIX
    // Two spellings of one file on a share that ignores letter case, or hard links.
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(ca).constData(), &sa) == 0 && ::stat(QFile::encodeName(cb).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
    return false;
}

} // namespace kv
