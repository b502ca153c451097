#pragma once
// File helpers. Both "\" and "/" count as path separators, since stored paths
// may come from either kind of system.
#include "tools/Errors.h"
#include "tools/OleDate.h"

#include <QByteArray>
#include <QString>

namespace kv {

// The chosen parts of a file name. Path includes its final separator, the
// extension its dot. Asking for path and extension without the name gives an
// empty string.
QString FileNameParts(const QString &fileName, bool withPath, bool withName, bool withExt);

// Deletes dir with everything in it. True when dir is empty (nothing to do),
// does not exist, or was deleted. On failure the system's error text, CR LF and
// dir are shown in the error box and the result is false. A path that is not a
// directory, and the root of a file system, are refused the same way.
bool DeleteDirectoryTree(const QString &dir);

// A file that could not be written. text() is "Ошибка записи файла <path>"
// with the system's reason in brackets on the next line; callers that build
// their own message use path() and reason().
class FileWriteError : public Error
{
public:
    FileWriteError(const QString &path, const QString &reason);
    const QString &path() const noexcept { return m_path; }
    const QString &reason() const noexcept { return m_reason; }

private:
    QString m_path, m_reason;
};

// The one way the program writes a file: bytes go to a new file beside path,
// every write, the flush to disk and the close are checked, and only then
// does the new file take path's place. Any failure (a full disk among them)
// throws FileWriteError and leaves an earlier file at path exactly as it was;
// no temporary file stays behind. A symbolic link keeps pointing where it
// did and its target is replaced; a new file gets the permissions a plain
// create would give, a replaced one keeps its own. A path that is a device
// or a pipe is written directly, since it cannot be replaced.
void WriteFileAtomically(const QString &path, const QByteArray &bytes);

// The system's text for an errno value ("No space left on device").
QString SystemErrorText(int code);

// Modification date-time of a file; 0 when there is no such file.
OleDate FileDateTime(const QString &fileName);

// The program's version, set once in the build (project() of the top-level CMakeLists.txt).
QString ProgramVersion();
// Version of a program file. Files carry no version resource here: the running
// program's own file has the build's version, every other file none (empty).
QString FileVersionString(const QString &fileName);

// Current date-time "yyyyMMddhhmmsszzz" followed by a random number below
// 10^(n+1) - 1 with leading zeros to at least n digits (n limited to 0..17).
QString UniqueStamp(int n);

} // namespace kv
