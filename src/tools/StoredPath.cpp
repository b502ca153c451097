/*
 * Maps a stored path onto the file system as it really is. The path is tried as written, then with
 * "\" turned into "/", and then rebuilt one component at a time, where a component missing under
 * its written name is swapped for the directory entry whose name matches it apart from
 * Windows-1251 letter case.
 */
#include "tools/StoredPath.h"

#include "tools/Win1251.h"

#include <QDir>
#include <QFileInfo>

namespace kv {

namespace {

// The entry of dir whose name equals name apart from letter case; empty when none.
QString entryIgnoringCase(const QString &dir, const QString &name)
{
    const QString wanted = cp1251::toUpper(name);
    QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Sorting first means that when several entries differ only in case, the one earliest in
    // code-point order wins.
    entries.sort(Qt::CaseSensitive);
    for (const QString &e : std::as_const(entries))
        if (cp1251::toUpper(e) == wanted)
            return e;
    return {};
}

} // namespace

QString ResolveStoredPath(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString done = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // A relative path is looked up from the current directory, yet the result gets no leading
        // "./".
        const QString dir = done.isEmpty() ? QStringLiteral(".") : done;
        QString name = part;
        // A component that exists exactly as written is kept, so an exact name wins, and "." and
        // ".." pass through untouched.
        if (part != QLatin1String(".") && part != QLatin1String("..")
            && !QFileInfo::exists(QDir(dir).filePath(part))) {
            name = entryIgnoringCase(dir, part);
            if (name.isEmpty())
                return path; // nothing of that name: the rest cannot exist either
        }
        // Components are joined by a single slash, and none is added after the root "/".
        if (!done.isEmpty() && !done.endsWith(QLatin1Char('/')))
            done += QLatin1Char('/');
        done += name;
    }
    return done;
}

} // namespace kv
