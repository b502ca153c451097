#pragma once
// The selection window: one selection of positions gathered from several
// order files, listed one row per item with its check mark, and the
// selection commands (properties, adding order files or the register's
// marked orders, deleting, refreshing from the order files, sorting,
// printing and the supplier exports of its material list).
#include "tools/FileState.h"
#include "windows/ChildForm.h"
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

class TOrderSelectionForm : public TChildForm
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

    bool IsNewDocument() const override { return m_new; }
    QString GetDefaultFileName() const override;
    QString FileName() const override { return m_fileName; }
    bool SaveDocument(const QString &fileName) override;
    bool LoadDocument(const QString &fileName) override;
    // "Добавить заказ...": order files chosen in the open dialog.
    void AddPosition() override;
    void DeletePosition() override;
    void ShowProperties() override;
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
    void Export(int format); // SupplierExport
    // Publishes the selection's rates, currency and VAT for price lookups
    // and makes the money format show the selection's currency.
    void PublishPricingContext();

    TkvfOrderSelection &selection() const { return *m_selection; }
    bool isSaved() const { return m_saved; }
    int rememberedRow() const { return m_rememberedRow; }
    QString lastSelectionNo() const { return m_lastNo; }
    bool hasSource() const { return !m_source.isNull(); }
    // The seven texts of an item's row after the check box column; sizes
    // with the given number of decimals.
    QStringList RowTexts(const TkvfOrderSelectionItem &item, int sizeDecimals) const;
    void RebuildList();

    QWidget *StatusBar;
    QLabel *StatusPanels[2];
    TOrderListView *ListView;
    QSplitter *Splitter1;
    QMenu *SelectionMenu, *SortMenu, *ServiceMenu, *ExportMenu;
    QAction *PropsItem, *AddOrderItem, *DeletePosItem, *RefreshItem;
    QAction *SortByOrdersItem, *SortByPositionsItem, *SortByProductsItem, *SortByFilesItem;
    QAction *ExportTBMItem, *ExportVorneItem, *ExportXMLItem;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreateMenus();
    void ShowStatus();
    void SetCaption();
    void Modified() { m_saved = false; }
    void WriteRow(int row, int sizeDecimals);
    void InsertRow(int row);
    void RewriteAllRows();
    void TakeOverCheckMarks();
    void RunProperties();
    void AddOrderFile(TkvfSelectionMerger &merger, const QString &file);
    int SelectedRow() const;

    TMainForm &m_main;
    std::unique_ptr<TkvfOrderSelection> m_selection;
    QString m_fileName;
    bool m_new = true;
    bool m_saved = true;
    int m_rememberedRow = 0;
    QString m_lastNo;
    // The file as just written by this window.
    FileState WrittenState() const;
    FileState m_diskState; // the file as this window last read or wrote it
    QPointer<TChildForm> m_source;
    bool m_filling = false;
};

// Installs the creation of selection windows into the window hooks.
void InstallOrderSelectionForm();

} // namespace kv
