#pragma once
// The order window: one order with its positions as a list, the selected
// position drawn with its dimension chains and described in a memo, and the
// order commands (properties, positions, recalculation, registration,
// sorting, supplier export). Order files always land in the orders folder.
#include "windows/DocumentForm.h"

#include <QTreeWidget>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QUndoCommand;
class QUndoStack;

namespace kv {

class TMainForm;
class TkvfConstruction;
class TkvfOrder;

// The list of positions: rows are dragged onto other rows to move them.
class TOrderListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TOrderListView(QWidget *parent = nullptr);

Q_SIGNALS:
    void rowMoved(int from, int to);
    void spaceReleased();

protected:
    void dropEvent(QDropEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

// Draws one position with its dimension chains.
class TPositionView : public QWidget
{
public:
    explicit TPositionView(QWidget *parent = nullptr);
    void setPosition(const TkvfConstruction *p) { m_position = p; update(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TkvfConstruction *m_position = nullptr;
};

class TOrderForm : public TDocumentFormOf<TkvfOrder>
{
    Q_OBJECT
public:
    static const QString NewFileName; // "NewOrder.kfo370"

    explicit TOrderForm(TMainForm &main, QWidget *parent = nullptr);
    ~TOrderForm() override;

    Kind kind() const override { return Kind::Order; }
    QList<QMenu *> childMenus() const override;
    void UpdateCommands() override;
    void Activated() override;

    void AddPosition() override;
    void EditPosition() override;
    void DeletePosition() override;
    void PrintDocument() override;

    void DeleteAll();
    void SelectAll();
    void ToggleAllChecks();
    void SortByPositions();
    void SortByProducts();
    void MovePosition(int from, int to);
    void Recalculate();
    // "Зарегистрировать": asks first. The automatic registration after a save does not.
    void Register(bool ask);
    void MergeFromFile();

    TkvfOrder &order() const { return *m_order; }
    // The seven texts of a position's row after the check box column.
    QStringList RowTexts(const TkvfConstruction &p) const;
    // The lines of the description memo for a position.
    QStringList DescriptionLines(const TkvfConstruction &p) const;
    void RebuildList() override;

    QWidget *StatusBar;
    QLabel *StatusPanels[4];
    TOrderListView *ListView;
    QSplitter *Splitter1;
    QWidget *Panel1;
    TPositionView *PaintBox;
    QPlainTextEdit *ConstructionInfo;
    QMenu *EditMenu, *OrderMenu, *SortMenu;
    QAction *CopyItem, *PasteItem, *SelectAllItem, *ClearItem, *AddFromFileItem;
    QAction *PropsItem, *NewPosItem, *EditPosItem, *DeletePosItem, *RecalcItem, *RegisterItem, *SortByPosItem,
        *SortByNameItem;
    // Position changes can be undone; the window is unsaved exactly while
    // the stack is away from the state last saved or read.
    QUndoStack *UndoStack;
    QAction *UndoItem, *RedoItem;

protected:
    TkvfOrder &document() const override { return *m_order; }
    QString DocumentNumber() const override;
    int MoneyDecimals() const override { return 4; }
    int RowCount() const override;
    void RunExport(SupplierExport format) override;
    void RunProperties() override;
    QString SaveRefusal() const override;
    QString PlaceFile(const QString &chosen) const override;
    void DocumentLoaded() override;
    void DocumentSaved(bool numberTaken) override;
    void ShowStatus() override;
    void Modified() override;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateStatusStrip();
    void CreateList();
    void CreatePositionPanel();
    void CreateMenus();
    void CreateUndo();
    // After an undoable change: the rows again, row current (KeepCurrentRow: as it was).
    void ShowPositions(int row);
    void Push(QUndoCommand *command);
    void WriteRow(int row);
    void InsertRow(int row);
    void RewriteAllRows();
    void FitMoneyColumns();
    void FitNameColumn();
    void SelectionChanged();
    void TakeOverCheckMarks();
    int SelectedRow() const;

    std::unique_ptr<TkvfOrder> m_order;
};

} // namespace kv
