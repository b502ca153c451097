#pragma once
// Data grids over the catalogue's table objects: the cell editors
// (drop-down lists for lookup fields, upper-case ID fields, numbers with a
// decimal comma), the grid itself with its non-scrolling first columns and
// the common grid keys. A change is written to the table when its row is
// left or when the dialog that owns the grid closes (postPending).
#include "windows/DBGridModel.h"

#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>

namespace kv {

class TRowSelection;

// Cell editors by column kind, and check boxes drawn in the middle of the cell.
class TDBGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TDBGridDelegate(TDBGridModel *model, QObject *parent = nullptr);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    // Enter finishes the cell and stays in the grid instead of reaching the
    // dialog's default button.
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    TDBGridModel *m_model;
};

class TDBGrid : public QTableView
{
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    TDBGrid(TDataTable &table, const QList<TDBGridColumn> &columns, QWidget *parent = nullptr);
    ~TDBGrid() override;

    TDBGridModel *dbModel() const { return m_model; }
    TDataTable &table() const;
    TDataEditor &editor() const;

    // Deleting asks first ("Удалить запись?" and the like).
    bool confirmDelete() const { return m_confirmDelete; }
    void setConfirmDelete(bool on) { m_confirmDelete = on; }
    // The Insert key and the navigator may start new records.
    bool allowInsert() const { return m_allowInsert; }
    void setAllowInsert(bool on) { m_allowInsert = on; }
    // Records may be deleted (Ctrl+Delete, the navigator).
    bool allowDelete() const { return m_allowDelete; }
    void setAllowDelete(bool on) { m_allowDelete = on; }
    void setReadOnly(bool readOnly);
    bool canModify() const;
    // The first count columns stay in place when the grid scrolls sideways.
    void setFixedColumns(int count);
    int fixedColumns() const;
    // Ctrl+C, Ctrl+V and Ctrl+B.
    void setClipboardHandlers(Handler copy, Handler paste, Handler clone = {});
    const Handler &copyHandler() const { return m_copy; }
    const Handler &pasteHandler() const { return m_paste; }
    const Handler &cloneHandler() const { return m_clone; }

    // Whether a cell editor is open.
    bool isEditingCell() const { return state() == QAbstractItemView::EditingState; }
    // Rows marked beyond the current one: two or more rows, else none.
    QList<int> markedRows() const;
    // The marked rows for the record clipboard.
    TRowSelection *rowSelection() const { return m_selection.get(); }

    // Closes an open cell editor keeping what was typed, then writes the
    // pending record. An error is shown and false returned.
    bool postPending();
    // Drops the pending record and whatever a cell editor holds.
    void cancelPending();
    // A new record before the current one.
    void insertRecord();
    // Deletes the marked rows or else the current record, asking first
    // when the grid confirms deletions; all rows with allRows.
    void deleteRecords(bool allRows = false);

    // Column width in pixels for a width in characters and its title.
    int widthForChars(int chars, const QString &title) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncCurrent();
    void leaveRowTo(int row);
    void updateFrozenGeometry();
    void applyColumnWidths();
    int frozenWidth() const;

    TDBGridModel *m_model;
    TDBGridDelegate *m_delegate;
    QTableView *m_frozen = nullptr;
    std::unique_ptr<TRowSelection> m_selection;
    bool m_confirmDelete = true;
    bool m_allowInsert = true;
    bool m_allowDelete = true;
    bool m_syncing = false;
    bool m_modelChanging = false;
    int m_column = 0;
    Handler m_copy, m_paste, m_clone;
};

// The common keys of editable grids: Ctrl+Insert copies the current field's
// text (a lookup field's key) to the system clipboard, Shift+Insert puts
// the clipboard's text into it, Insert starts a new record, Ctrl+C, Ctrl+V
// and Ctrl+B call the handlers given, Ctrl+Delete deletes the current or
// the marked records and Ctrl+Shift+Delete all records, asking first when
// the grid confirms deletions. True when the key was used.
bool HandleGridKey(TDBGrid &grid, int key, Qt::KeyboardModifiers shift, const TDBGrid::Handler &copyHandler = {},
                   const TDBGrid::Handler &pasteHandler = {}, const TDBGrid::Handler &cloneHandler = {});

// The input box of the record clipboard's asked values: the prompt, a line
// to type into, OK and Cancel. False when cancelled.
bool QtInputQuery(const QString &prompt, QString &value);

} // namespace kv
