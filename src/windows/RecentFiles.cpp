/*
 * Keeps up to MaxCount document paths, newest first, in the registry values File1, File2 and so on
 * under KeyName. Add, Remove and Clear each read the list with Load, change it in memory and write
 * it back whole through store. store also deletes the values past the end of the list, so a
 * shorter list leaves no old entries behind.
 */
#include "RecentFiles.h"

#include "core/Setup.h"
#include "tools/Registry.h"

#include <QDir>
#include <QFileInfo>

namespace kv {

namespace {

// Two spellings of one path ("a/./b.kfo370", a relative name) count as one entry.
QString normalized(const QString &fileName)
{
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

void store(const QStringList &list)
{
    // The key is opened for writing; if it cannot be opened, nothing is stored.
    auto key = RegistryKey::open(RecentFiles::KeyName(), true);
    if (!key)
        return;
    for (int i = 0; i < RecentFiles::MaxCount; ++i) {
        const QString name = QStringLiteral("File%1").arg(i + 1);
        if (i < list.size())
            key->writeString(name, list[i]);
        else
            key->deleteValue(name);
    }
}

} // namespace

QString RecentFiles::KeyName()
{
    return TkvfSetup::RegistryKeyName + QStringLiteral("\\RecentFiles");
}

QStringList RecentFiles::Load()
{
    QStringList list;
    auto key = RegistryKey::open(KeyName(), false);
    if (!key)
        return list;
    for (int i = 0; i < MaxCount; ++i) {
        const QString file = key->readString(QStringLiteral("File%1").arg(i + 1));
        // Empty values and repeated paths are skipped, so a gap does not stop the reading.
        if (!file.isEmpty() && !list.contains(file))
            list << file;
    }
    return list;
}

QStringList RecentFiles::Prepended(QStringList list, const QString &fileName)
{
    const QString file = normalized(fileName);
    // removeAll compares exact strings, so only an entry stored in normalized form moves to the
    // front.
    list.removeAll(file);
    list.prepend(file);
    // For example, prepending to eight entries gives nine, and the oldest one is dropped.
    while (list.size() > MaxCount)
        list.removeLast();
    return list;
}

void RecentFiles::Add(const QString &fileName)
{
    if (!fileName.isEmpty())
        store(Prepended(Load(), fileName));
}

void RecentFiles::Remove(const QString &fileName)
{
    QStringList list = Load();
    // Both spellings are removed, because the stored entry may be either one.
    list.removeAll(fileName);
    list.removeAll(normalized(fileName));
    store(list);
}

void RecentFiles::Clear() { store({}); }

} // namespace kv
