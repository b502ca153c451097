#pragma once
// The table model of the data grids: the rows of a table object's current
// view, with the record being entered at its place, read through the
// table's edit buffer so that pending values show; edits go into that
// buffer.
#include "core/DataSet.h"
#include "core/TableDefs.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kv {

class TDataEditor;
class TDataTable;
class TField;

struct TDBGridColumn
{
    TDBGridColumn(const QString &field, const QString &columnTitle = {}, int chars = 0, bool isReadOnly = false)
        : fieldName(field), title(columnTitle), width(chars), readOnly(isReadOnly)
    {
    }
    // A lookup column whose drop-down lists the rows of list.
    static TDBGridColumn lookup(const QString &field, const QString &columnTitle, int chars, TDataTable *list,
                                const QString &shown, const QString &key)
    {
        TDBGridColumn c(field, columnTitle, chars);
        c.listTable = list;
        c.listField = shown;
        c.listKey = key;
        return c;
    }

    QString fieldName;
    QString title;       // empty: the field's display label
    int width = 0;       // in characters; 0: from the field
    bool readOnly = false;
    // The drop-down of a lookup field: the rows of listTable, showing
    // listField and storing listKey into the lookup's key field. Without
    // one, the lookup's own table and fields.
    TDataTable *listTable = nullptr;
    QString listField, listKey;
};

class TDBGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TDBGridModel(TDataTable &table, const QList<TDBGridColumn> &columns, QObject *parent = nullptr);

    TDataTable &table() const { return m_table; }
    TDataEditor &editor() const { return m_editor; }
    const TDBGridColumn &column(int c) const { return m_columns.at(c); }
    TField *field(int c) const { return m_fields.at(c); }
    // Whether the user may change the table through the grid.
    bool canModify() const;
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // Columns that do not scroll; they are never edited.
    void setFixedColumns(int count) { m_fixed = count; }
    int fixedColumns() const { return m_fixed; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rows: the table's view in its order, with the new record (while one
    // is being entered) at its place, as the views were last told.
    int editedRow() const;  // the row being changed or entered, -1
    int currentRow() const; // the table's current record (or the new one); -1 when empty
    int viewIndex(int row) const; // -1 for the new record
    qint64 bookmarkOfRow(int row) const;
    int rowOfBookmark(qint64 bookmark) const;
    int recordRows() const; // rows including the new record, counted now

    // A field of a row as the user sees it (pending values on the edited row).
    QVariant fieldValue(int row, int column) const;
    QString displayText(int row, int column) const;
    // The text a cell editor starts with; for a lookup column the key.
    QString editText(int row, int column) const;
    bool isCheckColumn(int column) const;
    bool isLookupColumn(int column) const;
    bool isEditable(int column) const;
    // Field that a value typed into the column goes to (the key of a lookup).
    QString targetField(int column) const;
    // The choices of a lookup column: shown text and stored key.
    QList<QPair<QString, QVariant>> lookupItems(int column) const;
    // Numbers stand right-aligned and edit with a decimal comma.
    static bool isNumberType(FieldType t);
    // The row header's marks of the current row: browsing, changing, new.
    static const QString IndicatorBrowse, IndicatorEdit, IndicatorInsert;

    // Starts changing the record of row, writing another pending record
    // first. False, the error shown, when that write fails.
    bool beginEditAt(int row);
    // Sets a field of the row's record from what the user typed or chose
    // (a lookup column takes the key). False, the error shown, when refused.
    bool setCellValue(int row, int column, const QVariant &value);

Q_SIGNALS:
    // The table's current record moved.
    void currentMoved();

private:
    void beginChange(TDataSet::Change change);
    void endChange();
    void recount();
    void reload();
    void stateAboutToChange(int next);
    void stateChanged();
    void rowChanged();
    int livePendingRow() const; // where the editor holds the new record now
    int rowOfView(int viewIndex) const;

    TDataTable &m_table;
    TDataEditor &m_editor;
    QList<TDBGridColumn> m_columns;
    QList<TField *> m_fields;
    bool m_readOnly = false;
    int m_fixed = 0;
    int m_rows = 0;     // as the views were last told
    int m_pending = -1; // row of the new record, likewise
    // The table's change under way, and for a new order the records the
    // persistent indexes stood on (by bookmark; the new record by a mark).
    enum class Changing { None, Reset, Layout } m_changing = Changing::None;
    bool m_dropping = false; // the new record's row is being removed
    QModelIndexList m_layoutFrom;
    QList<qint64> m_layoutRecords;
};

} // namespace kv
