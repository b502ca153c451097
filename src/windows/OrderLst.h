#pragma once
// The order register window: the register table as a grid with marks, the
// details of the current row, and the register commands (register files,
// open, refresh from the file, delete or archive with the files moved
// aside, empty, search, sort). Every command writes through the shared
// register (model/OrderRegister.h) and then reads the table again, so rows
// of other workplaces show up as well.
#include "core/DataSet.h"
#include "windows/ChildForm.h"
#include "windows/WindowHooks.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTableView>
#include <functional>

class QAction;
class QActionGroup;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;

namespace kv {

class TDataTable;
class TField;
class TMainForm;

// The rows of the register table in its current order; the first column
// shows the marks, which are kept by order number in marking order. The
// views hear of every change of the table before it happens.
class TOrderListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { MarkCol, NoCol, DateCol, CustomerCol, ObjectCol, CostCol, ColumnCount };

    explicit TOrderListModel(TDataTable &table, QObject *parent = nullptr);

    TDataTable &table() const { return m_table; }
    // The field behind a column (nullptr for the marks).
    QString fieldName(int column) const;
    QString numberAt(int row) const;
    int rowOfNumber(const QString &no) const; // -1
    // Every row's number with its row.
    QHash<QString, int> rowsByNumber() const;

    const QStringList &marks() const { return m_marks; }
    bool isMarked(int row) const;
    void setMarked(int row, bool on);
    void clearMarks();
    void markAll();
    // Forgets marks of rows that are gone.
    void pruneMarks();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void marksChanged();

private:
    void beginChange(TDataSet::Change change);
    void endChange();
    int tableRows() const;

    TDataTable &m_table;
    int m_rows = 0; // as the views were last told
    enum class Changing { None, Reset, Layout } m_changing = Changing::None;
    QModelIndexList m_layoutFrom;   // persistent indexes before a new order
    QList<qint64> m_layoutRecords; // and the records they stood on
    QStringList m_marks;  // in marking order
    QSet<QString> m_marked; // the same, for lookups
};

// The grid: Shift with a click or the arrow keys marks the rows passed over,
// Enter and a double click open, Ctrl+Delete deletes without asking.
class TOrderGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TOrderGrid(TOrderListModel *model, QWidget *parent = nullptr);

Q_SIGNALS:
    void openRequested();
    void deleteRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void markRange(int from, int to);
    TOrderListModel *m_model;
};

class TOrderListForm : public TChildForm, public OrderFileSource
{
    Q_OBJECT
public:
    static const QString Caption; // "Реестр заказов"

    explicit TOrderListForm(TMainForm &main, QWidget *parent = nullptr);
    ~TOrderListForm() override;

    Kind kind() const override { return Kind::Register; }
    QList<QMenu *> childMenus() const override;
    void UpdateCommands() override;
    void Activated() override;

    // OrderFileSource: the files of the marked rows in marking order.
    QStringList SelectedOrderFiles() const override;
    void ClearOrderMarks() override;

    void RegisterOrderFiles();
    void OpenOrder();
    void RefreshOrder();
    void DeleteOrders(bool ask);
    void ArchiveOrders(bool ask);
    void EmptyRegister();
    void Search();
    // "" (the primary index), "Date", "CustName" or "ObjName".
    void SortBy(const QString &indexName);
    void TitleClicked(int column);
    // Reads the table again from the database, keeping the current row.
    void RefreshTable();

    // The search prompt (title, label, value); replaceable for tests.
    std::function<bool(const QString &title, const QString &label, QString &value)> inputRunner;

    QTabWidget *PC;
    TOrderGrid *OrderGrid;
    TOrderListModel *Model;
    QLineEdit *IDEdit, *CustomerEdit, *PhoneEdit, *ObjectEdit, *AddressEdit, *OrderFileEdit;
    QPlainTextEdit *Memo;
    QMenu *RegisterMenu, *SortMenu;
    QAction *RegisterItem, *OpenItem, *DeleteItem, *ArchiveItem, *RefreshItem, *EmptyItem, *FindItem;
    QAction *SortNoItem, *SortDateItem, *SortCustomerItem, *SortObjectItem;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreateMenus();
    QWidget *CreateDetailsPage();
    void ShowDetails();
    // Writes a changed file reference or note of the row shown in the details.
    void PostDetails();
    void RemoveOrders(bool archive);
    QString CurrentNo() const;
    void SyncGridToTable();

    TMainForm &m_main;
    QActionGroup *m_sortGroup;
    QString m_detailsNo; // the row the details show
    bool m_tableOpened = false;
    bool m_syncing = false;
};

// Installs the register window as the main window's register.
void InstallOrderListForm(WindowHooks &hooks = windowHooks());

} // namespace kv
