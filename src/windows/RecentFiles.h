#pragma once
// The recently opened and saved documents shown at the end of the File menu.
// Kept in the registry under the program's key so that every start shows the
// same list; the newest entry comes first.
#include <QString>
#include <QStringList>

namespace kv {

class RecentFiles
{
public:
    static constexpr int MaxCount = 8;

    // Registry key holding "File1".."File8".
    static QString KeyName();

    static QStringList Load();
    // Puts the file first; an entry naming the same file moves instead of repeating.
    static void Add(const QString &fileName);
    static void Remove(const QString &fileName);
    static void Clear();

    // The list with fileName in front, without duplicates, cut to MaxCount.
    static QStringList Prepended(QStringList list, const QString &fileName);
};

} // namespace kv
