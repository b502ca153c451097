/*
 * Keeps, per table object, one Column for each field name read and one slot per column-set id, so
 * RowView, CachedField and ColumnsOf resolve a field once and later reads go straight to the
 * loaded rows. fieldsOf is the one way into the per-table store. It remembers the last table
 * looked up and drops a table's entries when that object is destroyed.
 */
#include "FieldCache.h"

#include "core/TableData.h"
#include "tools/Money.h"

#include <QObject>
#include <unordered_map>

namespace kv {

namespace {

struct Fields
{
    // Keyed by the pointer, not its characters, so the same name from two distinct literals gets
    // two entries.
    std::unordered_map<const char *, Column> byName;
    std::vector<std::shared_ptr<void>> sets; // by column set id
};

std::unordered_map<const TDataTable *, Fields> &cache()
{
    static std::unordered_map<const TDataTable *, Fields> c;
    return c;
}

// Reads come in runs on one table: the last table's fields are at hand.
const TDataTable *g_lastTable = nullptr;
// Stays valid while other tables are added, since unordered_map does not move its elements when it
// rehashes.
Fields *g_lastFields = nullptr;

Fields &fieldsOf(const TDataTable &table)
{
    if (&table == g_lastTable)
        return *g_lastFields;
    auto &all = cache();
    auto t = all.find(&table);
    if (t == all.end()) {
        t = all.emplace(&table, Fields{}).first;
        // A table object that goes takes its entries with it, so a new one
        // at the same address starts afresh.
        QObject::connect(&table, &QObject::destroyed, [p = &table] {
            cache().erase(p);
            if (g_lastTable == p)
                g_lastTable = nullptr, g_lastFields = nullptr;
        });
    }
    g_lastTable = &table;
    g_lastFields = &t->second;
    return t->second;
}

const Column &entry(const TDataTable &table, const char *name)
{
    Fields &fields = fieldsOf(table);
    auto f = fields.byName.find(name);
    if (f == fields.byName.end())
        f = fields.byName.emplace(name, Column(table, name)).first;
    return f->second;
}

} // namespace

namespace detail {

int NextColumnSetId()
{
    static int next = 0;
    return next++;
}

std::shared_ptr<void> &ColumnSetSlot(const TDataTable &table, int id)
{
    Fields &fields = fieldsOf(table);
    // Ids are shared by every Set type, so a table's vector grows to the id asked for. For
    // example, id 3 on a vector of size 1 resizes it to 4 and leaves empty slots.
    if (int(fields.sets.size()) <= id)
        fields.sets.resize(size_t(id) + 1);
    return fields.sets[size_t(id)];
}

} // namespace detail

Column::Column(const TDataTable &table, const char *name)
    : m_field(&table.fieldByName(QLatin1String(name))), m_data(&table.data())
{
    if (m_field->fieldKind() != FieldKind::Data)
        return;
    m_column = m_data->columnIndex(m_field->fieldName());
    if (m_column < 0)
        return;
    m_text = m_data->isTextColumn(m_column);
    const FieldType type = m_field->dataType();
    // Dates and text columns are not read as numbers; those reads go through the field.
    m_number = !m_text && type != FieldType::Date;
    m_rounded = type == FieldType::Decimal || type == FieldType::Money;
}

// Ties go to the even integer: 2.5 gives 2 and 3.5 gives 4.
qint32 Column::roundedInteger(double x) { return qint32(roundTiesEven(x)); }

const TField &CachedField(const TDataTable &table, const char *name)
{
    return entry(table, name).field();
}

qint32 RowView::integer(const char *name) const { return entry(m_table, name).integer(m_row); }
double RowView::real(const char *name) const { return entry(m_table, name).real(m_row); }
QString RowView::text(const char *name) const { return entry(m_table, name).text(m_row); }

} // namespace kv
