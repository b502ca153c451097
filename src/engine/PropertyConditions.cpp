#include "PropertyConditions.h"

#include "ElementInfo.h"
#include "FieldCache.h"
#include "Quantities.h"
#include "core/Data.h"

#include <algorithm>

namespace kv {

namespace {

struct PropColumns
{
    explicit PropColumns(const TDataTable &t) : PropKey(t, "PropKey"), ID(t, "ID") {}
    Column PropKey, ID;
};

// The first chosen value of the category that the key refuses.
std::optional<qint32> refusedProperty(qint32 propKey, const QStringList &properties, int category)
{
    // Only the first character of a line names its category. Without a line
    // of this category nothing can fail, and the key need not be looked up.
    const QString categoryText = QString::number(category);
    auto ofCategory = [&](const QString &line) { return QStringView(line).left(1) == categoryText; };
    if (std::none_of(properties.begin(), properties.end(), ofCategory))
        return std::nullopt;
    const TDataTable &props = DM().T_FrnProp;
    const PropColumns &col = ColumnsOf<PropColumns>(props);
    // The key's rows, straight from the index: a key without rows admits all.
    const TDataTable::KeyRows rows = props.rowsWhere(col.PropKey.index(), double(propKey));
    if (rows.isEmpty())
        return std::nullopt;
    const TTableData &data = props.data();
    auto listed = [&](auto admits) {
        for (int i = 0; i < rows.size(); ++i)
            if (admits(data.number(col.ID.index(), rows.row(i))))
                return true;
        return false;
    };
    for (const QString &line : properties) {
        if (!ofCategory(line))
            continue;
        const qint32 value = StrToInt(line.mid(2));
        if (listed([&](double id) { return id == double(value); }))
            continue;
        // The key restricts this value's property (its group of ten) and
        // does not admit the value.
        const double group = double(value / 10 * 10);
        if (listed([&](double id) { return id >= group && id < group + 10; }))
            return value;
    }
    return std::nullopt;
}

bool checkProperties(qint32 propKey, const QStringList &properties, int category)
{
    return !refusedProperty(propKey, properties, category);
}

} // namespace

std::optional<qint32> RefusedProperty(qint32 propKey, const QStringList &properties, int category)
{
    return refusedProperty(propKey, properties, category);
}

bool CheckProperties(qint32 propKey, const QStringList &properties, int category)
{
    SelectionCache *cache = SelectionCache::current();
    if (!cache || !cache->holdsProperties(properties))
        return checkProperties(propKey, properties, category);
    if (const std::optional<bool> known = cache->property(propKey, category))
        return *known;
    const bool result = checkProperties(propKey, properties, category);
    cache->setProperty(propKey, category, result);
    return result;
}

} // namespace kv
