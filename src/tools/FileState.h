#pragma once
// What a document file looked like when this program last read or wrote it,
// so that a save can tell whether someone else (another workplace on the
// shared folder, another program) has written or removed it since.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kv {

struct FileState
{
    bool known = false;    // false: never read nor written here (a new document)
    bool exists = false;
    bool readable = false; // the content could be read, so hash is valid
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;       // SHA-256 of the content
};

// The state of the file now. With content, the bytes that were hashed are
// handed back, so a document can be read from exactly the state it records.
FileState ReadFileState(const QString &path, QByteArray *content = nullptr);

// The state of a file this program has just written with content: size and
// hash of the bytes meant, time from the disk, so that a write by someone
// else in between still shows as a change at the next comparison.
FileState WrittenFileState(const QString &path, const QByteArray &content);

enum class DiskChange {
    None,     // as remembered, or nothing remembered to compare with
    Modified, // other content (a new modification time with the same bytes is no change)
    Removed,  // gone since
};

// Compares the file as it is now with what was remembered of it. now, when
// given, receives the state read for the comparison.
DiskChange CompareWithDisk(const FileState &remembered, const QString &path, FileState *now = nullptr);

// Whether both names lead to one existing file (links and "." / ".." resolved).
bool SameFile(const QString &a, const QString &b);

} // namespace kv
