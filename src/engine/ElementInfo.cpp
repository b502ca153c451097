/*
 * Reads facts about documentation elements from FrnArt, FrnItoI and FrnItem, and the virtual flag
 * of articles, and memoises both. One function-local cache holds the results and is emptied
 * whenever the data module or any of four table versions changes. SelectionCache objects form a
 * stack through g_current: each constructor pushes, and each destructor restores the previous one.
 * SystemGroupApplies compares system group numbers.
 */
#include "ElementInfo.h"

#include "CatalogLookups.h"
#include "FieldCache.h"
#include "Quantities.h"
#include "core/Data.h"

#include <QObject>
#include <algorithm>
#include <iterator>

namespace kv {

namespace {

SelectionCache *g_current = nullptr;

ElementInfo readElement(const QString &id)
{
    TDM &dm = DM();
    const QString field = QStringLiteral("ID");
    ElementInfo e;
    // Each locate moves that table's cursor. The first two flags are set even when the FrnItem row
    // is missing.
    e.hasArticles = dm.T_FrnArt.locate(field, id);
    e.isComposite = dm.T_FrnItoI.locate(field, id);
    TDataTable &items = dm.T_FrnItem;
    e.found = items.locate(field, id);
    if (!e.found)
        return e;
    const RowView row(items);
    // Only the value 1 counts as on; 2 or -1 reads as off.
    auto on = [&](const char *name) { return row.integer(name) == 1; };
    e.name = row.text("Name");
    // The order must match the declaration order in ElementFlags, from falzLuft to color.
    e.flags = {on("HasFalzLuft"),    on("HasFalzSize"),    on("HasFalzPos"),     on("CheckWeight"),
               on("HasDornMass"),    on("CheckThickness"), on("CheckProfWidth"), on("HasProfSys"),
               on("CheckStulpType"), on("CheckDirect"),    on("HasColor")};
    e.isVirtual = on("Virtual");
    e.commonGrp = row.integer("CommonGrp");
    return e;
}

// The category takes the low byte and the key is shifted past it. Callers keep the category in
// 0..255, so no two pairs collide. Example: key 3 and category 2 give 0x302 = 770.
qint64 propertyKey(qint32 key, int category) { return (qint64(key) << 8) | (category & 0xFF); }

// What was read, valid while the data module and the versions of the tables
// read are the same.
struct Kept
{
    const TDM *dm = nullptr;
    // These are in the order FrnArt, FrnItoI, FrnItem, Catalog, matching the array built in
    // kept().
    quint64 versions[4] = {0, 0, 0, 0};
    QHash<QString, ElementInfo> elements;
    QHash<QString, bool> virtualArticles;
};

Kept &storage()
{
    static Kept k;
    return k;
}

Kept &kept()
{
    Kept &k = storage();
    TDM &dm = DM();
    const quint64 versions[4] = {dm.T_FrnArt.data().version(), dm.T_FrnItoI.data().version(),
                                 dm.T_FrnItem.data().version(), dm.T_Catalog.data().version()};
    // Any change empties both maps, so a change to the catalogue table alone also drops the cached
    // elements.
    if (k.dm != &dm || !std::equal(std::begin(versions), std::end(versions), std::begin(k.versions))) {
        if (k.dm != &dm)
            // A data module that goes takes what was read from it along.
            QObject::connect(&dm.T_FrnItem, &QObject::destroyed, [] { storage() = Kept{}; });
        k.dm = &dm;
        std::copy(std::begin(versions), std::end(versions), std::begin(k.versions));
        k.elements.clear();
        k.virtualArticles.clear();
    }
    return k;
}

} // namespace

ElementInfo GetElementInfo(const QString &elementId)
{
    Kept &k = kept();
    auto it = k.elements.constFind(elementId);
    if (it == k.elements.constEnd())
        it = k.elements.insert(elementId, readElement(elementId));
    return it.value();
}

bool IsVirtualArticleCached(const QString &article)
{
    Kept &k = kept();
    auto it = k.virtualArticles.constFind(article);
    if (it == k.virtualArticles.constEnd())
        it = k.virtualArticles.insert(article, IsVirtualArticle(article));
    return it.value();
}

// Objects must be destroyed in reverse order of construction, or current() is left pointing at a
// destroyed object.
SelectionCache::SelectionCache(const QStringList &properties) : m_properties(properties), m_previous(g_current)
{
    g_current = this;
}

SelectionCache::~SelectionCache() { g_current = m_previous; }

SelectionCache *SelectionCache::current() { return g_current; }

std::optional<bool> SelectionCache::property(qint32 key, int category) const
{
    // A category outside one byte is never stored, so the answer is always "unknown" and the
    // caller tests again.
    if (category < 0 || category > 255)
        return std::nullopt;
    const auto it = m_propertyResults.constFind(propertyKey(key, category));
    if (it == m_propertyResults.constEnd())
        return std::nullopt;
    return it.value();
}

void SelectionCache::setProperty(qint32 key, int category, bool result)
{
    if (category >= 0 && category <= 255)
        m_propertyResults.insert(propertyKey(key, category), result);
}

bool SystemGroupApplies(qint32 commonGrp, const QString &furnSys)
{
    if (commonGrp == 0)
        return true;
    qint32 system = 0;
    if (!ParseInteger(furnSys, system))
        return true;
    // Example: group 1205 passes only system 1205; group 1200 passes 1234 because 1234 / 100 × 100
    // = 1200, but not 1300.
    if (commonGrp % 100 != 0)
        return commonGrp == system;
    return system / 100 * 100 == commonGrp / 100 * 100;
}

} // namespace kv
