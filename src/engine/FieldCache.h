#pragma once
// The engine reads dozens of fields per documentation row; looking each up by
// name and converting it through a variant every time costs more than the
// selection itself. The fields of a shared table object never change while it
// exists, so they are found once per table object and name, and values are
// read straight from the loaded rows.
#include "core/DataSet.h"
#include "core/TableData.h"

#include <memory>
#include <vector>

namespace kv {

// The bound field `name` (a string literal) of table; raises kv::Error like
// fieldByName when the table does not bind it.
const TField &CachedField(const TDataTable &table, const char *name);

// A field resolved once: reads any storage row (TDataTable::rowsWhere) the
// way the field reads its current record.
class Column
{
public:
    Column() = default;
    // Raises kv::Error like fieldByName when the table does not bind name.
    Column(const TDataTable &table, const char *name);
    qint32 integer(int row) const
    {
        if (row < 0 || !m_number)
            return m_field->asIntegerOfRow(row);
        const double x = m_data->number(m_column, row);
        return m_rounded ? roundedInteger(x) : qint32(x);
    }
    double real(int row) const
    {
        if (row < 0 || !m_number)
            return m_field->asFloatOfRow(row);
        const double x = m_data->number(m_column, row);
        return m_rounded ? x : double(qint32(x));
    }
    QString text(int row) const
    {
        if (row < 0 || !m_text)
            return m_field->asStringOfRow(row);
        return m_data->text(m_column, row);
    }
    const TField &field() const { return *m_field; }
    // The data column in the loaded rows, -1 for lookup and calculated fields.
    int index() const { return m_column; }

private:
    static qint32 roundedInteger(double x);

    const TField *m_field = nullptr;
    const TTableData *m_data = nullptr;
    int m_column = -1;
    bool m_number = false;  // a data column read as its number
    bool m_rounded = false; // decimals and money round to integers, others truncate
    bool m_text = false;    // a data column holding text
};

// The fields of the table's current record (none: empty values), read as the
// field would read them.
class RowView
{
public:
    explicit RowView(const TDataTable &table) : m_table(table), m_row(table.currentRow()) {}
    qint32 integer(const char *name) const;
    double real(const char *name) const;
    QString text(const char *name) const;

private:
    const TDataTable &m_table;
    int m_row;
};

namespace detail {
int NextColumnSetId();
std::shared_ptr<void> &ColumnSetSlot(const TDataTable &table, int id);
} // namespace detail

// The columns a reader needs from one table object (Set's constructor takes
// the table and resolves its Column members), made on first use and kept
// while the table object exists.
template <class Set>
const Set &ColumnsOf(const TDataTable &table)
{
    static const int id = detail::NextColumnSetId();
    std::shared_ptr<void> &slot = detail::ColumnSetSlot(table, id);
    if (!slot)
        slot = std::make_shared<Set>(table);
    return *static_cast<const Set *>(slot.get());
}

} // namespace kv
