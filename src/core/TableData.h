#pragma once
// The rows of one database table, loaded into memory when the first table
// object opens it and shared by every table object of that table. Writes go
// through to the database at once, each in its own short transaction, and
// update the loaded rows; the table objects re-sort and re-filter when the
// version changes.
#include "core/Filter.h"
#include "core/TableDefs.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace kv {

class RowReader;
class TDataTable;

class TTableData
{
public:
    explicit TTableData(const TableDef &def);
    ~TTableData();
    TTableData(const TTableData &) = delete;
    TTableData &operator=(const TTableData &) = delete;

    const TableDef &def() const { return m_def; }
    const QString &name() const { return m_def.name; }
    // The Qt SQL connection the table lives in.
    void setConnectionName(const QString &name) { m_connection = name; }
    const QString &connectionName() const { return m_connection; }

    // Loads the rows on first use; throws kv::Error with the database's text.
    void acquire();
    // Drops the rows when the last user has gone.
    void release();
    bool isLoaded() const { return m_loaded; }
    // Reads every row again (changes of other workplaces).
    void reload();
    // The select load() reads the rows with.
    QString selectSql() const;
    // Takes the rows of selectSql() read elsewhere (several tables in one
    // round trip) unless loaded already; the first acquire() then keeps
    // them. Throws kv::Error and stays unloaded when a cell cannot be read.
    void preload(RowReader &rows);

    int columnCount() const { return int(m_def.columns.size()); }
    int columnIndex(const QString &name) const; // case-insensitive; -1 when unknown
    const FieldDef &column(int c) const { return m_def.columns.at(c); }
    bool isTextColumn(int c) const { return m_isText[c]; }

    // Storage rows, deleted ones included (they stay until the next reload).
    int rowCount() const { return int(m_rowIds.size()); }
    bool isAlive(int row) const { return m_alive[row]; }
    int liveCount() const { return m_liveCount; }
    const QString &text(int c, int row) const { return m_text[m_store[c].slot][row & m_store[c].rowMask]; }
    double number(int c, int row) const
    {
        const ColumnStore &s = m_store[c];
        return s.isInt ? double(m_int[s.slot][row & s.rowMask]) : m_num[s.slot][row & s.rowMask];
    }
    qint64 rowId(int row) const { return m_rowIds[row]; }
    // The live row of an identity, -1 when there is none.
    int rowOfRowId(qint64 id) const;
    // A field of a row as a variant of its type (a QDate for dates).
    QVariant value(int c, int row) const;
    quint64 version() const { return m_version; }

    // Returns the storage row of the new record.
    int insertRow(const QVariantMap &values);
    // Returns the row's identity afterwards (a new integer key changes it).
    qint64 updateRow(int row, const QVariantMap &values);
    void deleteRow(int row);
    // Works on a table that is not loaded as well.
    void deleteAllRows();

    // The first live row in storage order whose column equals value; -1.
    int findFirst(int column, const QVariant &value) const;

    // Compiled once per filter text; throws kv::Error naming objectName.
    std::shared_ptr<const CompiledFilter> compiledFilter(const QString &text, const QString &objectName);

    void addObserver(TDataTable *t);
    void removeObserver(TDataTable *t);

    // Converts a value for a column as the database stores it; throws
    // kv::Error when it does not fit.
    QVariant toDatabaseValue(int column, const QVariant &value) const;
    // The key a number column is indexed and compared by (no negative zero).
    static double numberKey(double v) { return v + 0.0; }

private:
    void load();
    void readAll(RowReader &r);
    void clear();
    template <class Reader>
    void readRow(int row, Reader &r, int firstColumn);
    template <class Reader>
    int readRows(Reader &r);
    void appendRowId(qint64 id);
    void setRowId(int row, qint64 id);
    void setText(int c, int row, QString value);
    void setNumber(int c, int row, double value);
    void numbersAsDoubles(int c);
    QString selectList() const;
    // The observers hear of a change of the loaded rows before and after it.
    class RowsChange;
    void aboutToChange();
    void changed();
    void checkLoaded() const;

    const TableDef &m_def;
    QString m_connection;
    int m_users = 0;
    bool m_loaded = false;
    quint64 m_version = 1;

    QHash<QString, int> m_columnByName;      // names as defined
    QHash<QString, int> m_columnByUpperName; // names upper-cased (ASCII)
    // A column keeps one value for all rows (rowMask 0) until a row differs,
    // then one per row (rowMask -1): many columns of a catalogue are never
    // filled, and a value per row of those was most of a large one's memory.
    // Integer columns keep 32 bits a value until one does not fit.
    struct ColumnStore
    {
        int slot;    // index into m_text, m_num or m_int
        int rowMask;
        bool isInt;
    };
    std::vector<ColumnStore> m_store;
    int m_rowsHint = 0; // rows expected while loading
    std::vector<bool> m_isText;
    // How a column's cells are read.
    enum class Load : quint8 { Text, Integer, Date, Decimal, Money };
    std::vector<Load> m_load;
    std::vector<std::vector<QString>> m_text;
    std::vector<std::vector<double>> m_num;
    std::vector<std::vector<qint32>> m_int;
    std::vector<qint64> m_rowIds;
    std::vector<bool> m_alive;
    int m_liveCount = 0;
    // Identities arrive in ascending order and are found by halving; once a
    // write breaks the order (a changed integer key), a hash finds them.
    bool m_idsAscending = true;
    QHash<qint64, int> m_rowOfId;

    struct FirstRowIndex
    {
        QHash<QString, int> text;
        QHash<double, int> number;
    };
    mutable QHash<int, FirstRowIndex> m_firstRow;
    mutable quint64 m_firstRowVersion = 0;

    QHash<QString, std::shared_ptr<const CompiledFilter>> m_filters;
    QList<TDataTable *> m_observers;
};

} // namespace kv
