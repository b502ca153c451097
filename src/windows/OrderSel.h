#pragma once
// The selection window: one selection of positions gathered from several
// order files, listed one row per item with its check mark, and the
// selection commands (properties, adding order files or the register's
// marked orders, deleting, refreshing from the order files, sorting,
// printing and the supplier exports of its material list).
#include "model/OrderSelection.h"
#include "windows/DocumentForm.h"
#include "windows/Main.h"

#include <QPointer>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QSplitter;

namespace kv {

class TOrderListView;
class TkvfOrderSelection;
class TkvfOrderSelectionItem;
class TkvfSelectionMerger;

// Posted after the properties of a selection made from the register: add
// the register's marked orders.
inline constexpr WindowMessage UM_FILLSELECTION = WindowMessage(1431);

class TOrderSelectionForm : public TDocumentFormOf<TkvfOrderSelection>
{
    Q_OBJECT
public:
    static const QString NewFileName; // "NewSel.kfs370"

    // source: the register window the selection is made from, or nullptr.
    explicit TOrderSelectionForm(TMainForm &main, TChildForm *source = nullptr, QWidget *parent = nullptr);
    ~TOrderSelectionForm() override;

    Kind kind() const override { return Kind::Selection; }
    QList<QMenu *> childMenus() const override;
    void UpdateCommands() override;
    void Activated() override;

    // "Добавить заказ...": order files chosen in the open dialog.
    void AddPosition() override;
    void DeletePosition() override;
    void PrintDocument() override;

    // Adds every position of the order files, with the busy cursor.
    void AddOrderFiles(const QStringList &files);
    // The marked orders of the source window (UM_FILLSELECTION).
    void FillFromSource();
    // "Обновить данные": asks first.
    void RefreshItems();
    enum class SortKey { Orders, Positions, Products, Files };
    void Sort(SortKey key);
    void ToggleAllChecks();
    void MoveItem(int from, int to);

    TkvfOrderSelection &selection() const { return *m_selection; }
    QString lastSelectionNo() const { return m_lastNo; }
    bool hasSource() const { return !m_source.isNull(); }
    // The seven texts of an item's row after the check box column; sizes
    // with the given number of decimals.
    QStringList RowTexts(const TkvfOrderSelectionItem &item, int sizeDecimals) const;
    void RebuildList() override;

    QWidget *StatusBar;
    QLabel *StatusPanels[2];
    TOrderListView *ListView;
    QSplitter *Splitter1;
    QMenu *SelectionMenu, *SortMenu;
    QAction *PropsItem, *AddOrderItem, *DeletePosItem, *RefreshItem;
    QAction *SortByOrdersItem, *SortByPositionsItem, *SortByProductsItem, *SortByFilesItem;

protected:
    TkvfOrderSelection &document() const override { return *m_selection; }
    QString DocumentNumber() const override;
    int MoneyDecimals() const override;
    int RowCount() const override;
    void RunExport(SupplierExport format) override;
    void RunProperties() override;
    void ShowStatus() override;

    bool event(QEvent *event) override;

private:
    void CreateMenus();
    void WriteRow(int row, int sizeDecimals);
    void InsertRow(int row);
    void RewriteAllRows();
    void TakeOverCheckMarks();
    void AddOrderFile(TkvfSelectionMerger &merger, const QString &file);
    int SelectedRow() const;

    std::unique_ptr<TkvfOrderSelection> m_selection;
    QPointer<TChildForm> m_source;
};

// Installs the creation of selection windows into the window hooks.
void InstallOrderSelectionForm();

} // namespace kv
