/*
 * Shows one order as a document window: a checkable list of its positions sits beside a panel that
 * draws the selected position and lists its parts, under a strip with the number, customer and
 * object. Every change to the positions goes through a QUndoStack command, whose callback calls
 * ShowPositions to rewrite or rebuild the rows from the TkvfOrder. m_filling marks these
 * programmatic fills so that list signals are not taken as user edits. The stack's clean index
 * sets m_saved, and Modified resets it for changes made outside the stack. Properties, merging,
 * recalculation, registering and the file hooks of the document base complete the window.
 */
#include "windows/OrderForm.h"

#include "core/Data.h"
#include "core/Globals.h"
#include "core/PricingContext.h"
#include "core/Setup.h"
#include "engine/CatalogLookups.h"
#include "engine/CatalogPricing.h"
#include "engine/NewOrder.h"
#include "model/DocumentFile.h"
#include "model/Order.h"
#include "model/OrderRegister.h"
#include "model/OrderSelection.h"
#include "tools/Errors.h"
#include "tools/FileState.h"
#include "tools/Messages.h"
#include "tools/OleDate.h"
#include "tools/SpecStream.h"
#include "tools/WaitCursor.h"
#include "tools/Win1251.h"
#include "windows/DisplayFormats.h"
#include "windows/GridLines.h"
#include "windows/LastOrderNo.h"
#include "windows/Main.h"
#include "windows/OrdProp.h"
#include "windows/PosPropS.h"
#include "windows/PositionCommands.h"
#include "windows/RegisterTable.h"
#include "windows/WindowHooks.h"
#include "windows/YesNoCancel.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace kv {

// The default file name of a new order, which orderTexts hands to the document base.
const QString TOrderForm::NewFileName = QStringLiteral("NewOrder.kfo370");

// ------------------------------------------------------------ list and drawing

TOrderListView::TOrderListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

// Drags that come from anywhere else are refused while they move, so no drop indicator appears for
// them.
void TOrderListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTreeWidget::dragMoveEvent(event);
}

void TOrderListView::dropEvent(QDropEvent *event)
{
    // Only rows of this list move, and the order decides where they go.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The dragged row is the current item, and the target is the row under the drop point.
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    QTreeWidgetItem *source = currentItem();
    // Accepting with the ignore action, and never calling the base handler, means the widget moves
    // no row itself. For example, dragging row 4 onto row 1 only emits rowMoved(4, 1), and the
    // form reorders the order.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (target && source && target != source)
        Q_EMIT rowMoved(indexOfTopLevelItem(source), indexOfTopLevelItem(target));
}

void TOrderListView::keyReleaseEvent(QKeyEvent *event)
{
    // The base handler runs first, and only then does spaceReleased let the form read the check
    // marks.
    QTreeWidget::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Space)
        Q_EMIT spaceReleased();
}

TPositionView::TPositionView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(QFont(QStringLiteral("Arial"), 9));
}

void TPositionView::paintEvent(QPaintEvent *)
{
    if (!m_position)
        return;
    QPainter p(this);
    p.setFont(font());
    p.setRenderHint(QPainter::Antialiasing);
    // Draws the position over the whole widget, kept one pixel inside its right and bottom edges,
    // at scale 1.0.
    m_position->Draw(p, 0, 0, width() - 1, height() - 1, 1.0, SizeOptions{0, 1, 2});
}

// ------------------------------------------------------------ TOrderForm

namespace {

// Returns the Name of the fittings component with this ID. An empty id returns at once, and an ID
// with no matching row yields an empty name.
QString componentName(const QString &id)
{
    if (id.isEmpty())
        return {};
    TDataTable &t = DM().T_FrnComp;
    return t.locate(QStringLiteral("ID"), id) ? t.asString(QStringLiteral("Name")) : QString();
}

const DocumentKindTexts &orderTexts()
{
    // Built on first use and shared by every order window; &OrdersDir refers to the folder itself,
    // not to a copy of its value.
    static const DocumentKindTexts texts{
        TOrderForm::NewFileName,
        QStringLiteral("Сохранить заказ?"),
        QStringLiteral("Изменился номер заказа. Переименовать файл согласно нового номера?"),
        QStringLiteral("Ошибка переноса файла заказа согласно статуса!"),
        QStringLiteral("Заказ включен в расчет не полностью!\r\nПродолжать работу с выборкой?"),
        QStringLiteral("Сохранить заказ..."),
        QStringLiteral("Заказ (*.kfo370)|*.kfo370|Все файлы (*.*)|*.*"),
        QStringLiteral("kfo370"),
        &OrdersDir,
        true,
    };
    return texts;
}

} // namespace

// m_order exists before any widget, because ShowStatus and SetCaption read it at the end. The list
// and the panel are built before the splitter that holds them.
TOrderForm::TOrderForm(TMainForm &main, QWidget *parent) : TDocumentFormOf(main, orderTexts(), parent)
{
    m_order = std::make_unique<TkvfOrder>();

    CreateStatusStrip();
    CreateList();
    CreatePositionPanel();

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->addWidget(ListView);
    Splitter1->addWidget(Panel1);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({560, 239});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(StatusBar);
    layout->addWidget(Splitter1, 1);

    // Menus come before the undo actions, because CreateUndo inserts its actions above the first
    // Edit entry.
    CreateMenus();
    CreateUndo();

    // itemChanged also fires for text changes, so only column 0 outside a programmatic fill is
    // taken as a change of mark.
    connect(ListView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int column) {
        if (!m_filling && column == 0)
            TakeOverCheckMarks();
    });
    connect(ListView, &TOrderListView::spaceReleased, this, [this] { TakeOverCheckMarks(); });
    connect(ListView, &QTreeWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditPosition(); });
    // Header clicks: column 0 flips all marks, column 1 sorts by position, and column 5 sorts by
    // name; other columns do nothing.
    connect(ListView->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0)
            ToggleAllChecks();
        else if (section == 1)
            SortByPositions();
        else if (section == 5)
            SortByProducts();
    });
    connect(ListView, &TOrderListView::rowMoved, this, &TOrderForm::MovePosition);

    // A new order starts from the defaults of the settings, as everywhere a
    // new order is made.
    TkvfOrder &o = *m_order;
    // With a setup the new order takes its defaults. Without one, it loads only the rates, and
    // only if the currency table is open.
    if (TkvfSetup *s = kvfSetup()) {
        InitNewOrder(o, *s);
    } else if (TDM::instance() && TDM::instance()->T_Currency.isActive()) {
        LoadRates(&o.Rates);
    }
    // Set after either branch, so a new order is dated today in both cases.
    o.OrderDate = toOleDate(QDate::currentDate());

    ShowStatus();
    SetCaption();
}

// Members are destroyed after this body and QObject children only after that, so the stack would
// otherwise outlive m_order. Disconnecting first keeps indexChanged from reaching this
// half-destroyed form while the stack deletes its commands.
TOrderForm::~TOrderForm()
{
    // The steps hold positions of the order and report to this window: both
    // go before the order does.
    UndoStack->disconnect(this);
    delete UndoStack;
}

void TOrderForm::CreateStatusStrip()
{
    // Number, customer, object.
    StatusBar = new QWidget(this);
    auto *status = new QHBoxLayout(StatusBar);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(2);
    // Fixed widths of the four panels; ShowStatus writes text into the first three.
    const int widths[4] = {70, 150, 150, 50};
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(StatusBar);
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        StatusPanels[i]->setFixedWidth(widths[i]);
        status->addWidget(StatusPanels[i]);
    }
    status->addStretch();
}

// Eight columns: the check mark, then the seven texts of RowTexts in columns 1 to 7.
void TOrderForm::CreateList()
{
    ListView = new TOrderListView(this);
    ListView->setColumnCount(8);
    ListView->setHeaderLabels({QStringLiteral("[..]"), QStringLiteral("Позиция"), QStringLiteral("Ширина"),
                               QStringLiteral("Высота"), QStringLiteral("Кол-во"), QStringLiteral("Наименование"),
                               QStringLiteral("Цена"), QStringLiteral("Стоимость")});
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ShowGridLines(ListView);
    QFont listFont = ListView->font();
    listFont.setPointSize(9);
    listFont.setBold(true);
    ListView->setFont(listFont);
    QHeaderView *header = ListView->header();
    header->setStretchLastSection(false);
    for (int c : {2, 3, 4, 6, 7})
        ListView->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // The first five columns as wide as their captions.
    const QFontMetrics hm(header->font());
    for (int c = 0; c < 5; ++c)
        header->resizeSection(c, hm.horizontalAdvance(ListView->headerItem()->text(c)) + 24);
    header->resizeSection(5, 300);
    // The name gives and takes the room, so the prices stay in view, but
    // never below a readable width: a narrow window scrolls instead.
    header->setSectionResizeMode(5, QHeaderView::Interactive);
    header->resizeSection(6, 120);
    header->resizeSection(7, 150);
    // Events on the list itself catch Enter, and events on its viewport catch the resizes that
    // FitNameColumn follows.
    ListView->installEventFilter(this);
    ListView->viewport()->installEventFilter(this); // the name column follows its width
}

void TOrderForm::CreatePositionPanel()
{
    // The selected position drawn above its description.
    Panel1 = new QWidget(this);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 174));
    Panel1->setPalette(pal);
    QFont panelFont = Panel1->font();
    panelFont.setBold(true);
    Panel1->setFont(panelFont);
    // Releasing the mouse on the panel opens the order properties through eventFilter.
    Panel1->installEventFilter(this);
    PaintBox = new TPositionView(Panel1);
    // The drawing gets a fixed 180 pixels, and the description below takes the rest of the height.
    PaintBox->setFixedHeight(180);
    ConstructionInfo = new QPlainTextEdit(Panel1);
    ConstructionInfo->setReadOnly(true);
    ConstructionInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(PaintBox);
    panelLayout->addWidget(ConstructionInfo, 1);
}


void TOrderForm::CreateMenus()
{
    EditMenu = new QMenu(QStringLiteral("&Редактировать"), this);
    CopyItem = EditMenu->addAction(QStringLiteral("&Копировать"));
    CopyItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    PasteItem = EditMenu->addAction(QStringLiteral("&Вставить"));
    PasteItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // Paste starts disabled, and UpdateCommands keeps it so.
    PasteItem->setEnabled(false);
    SelectAllItem = EditMenu->addAction(QStringLiteral("&Выделить все"), this, &TOrderForm::SelectAll);
    SelectAllItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    ClearItem = EditMenu->addAction(QStringLiteral("Очистить "), this, &TOrderForm::DeleteAll);
    EditMenu->addSeparator();
    AddFromFileItem = EditMenu->addAction(QStringLiteral("&Добавить из файла..."), this, &TOrderForm::MergeFromFile);

    OrderMenu = new QMenu(QStringLiteral("&Заказ"), this);
    PropsItem = OrderMenu->addAction(QStringLiteral("&Реквизиты..."), this, &TOrderForm::ShowProperties);
    OrderMenu->addSeparator();
    NewPosItem = OrderMenu->addAction(QStringLiteral("Новая позиция..."), this, &TOrderForm::AddPosition);
    NewPosItem->setShortcut(QKeySequence(Qt::Key_Insert));
    EditPosItem = OrderMenu->addAction(QStringLiteral("Изменить позицию ..."), this, &TOrderForm::EditPosition);
    DeletePosItem = OrderMenu->addAction(QStringLiteral("&Удалить позицию"), this, &TOrderForm::DeletePosition);
    DeletePosItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    OrderMenu->addSeparator();
    RecalcItem = OrderMenu->addAction(QStringLiteral("Пересчитать"), this, &TOrderForm::Recalculate);
    RecalcItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    RegisterItem = OrderMenu->addAction(QStringLiteral("Зарегистрировать"), this, [this] { Register(true); });
    OrderMenu->addSeparator();
    SortMenu = OrderMenu->addMenu(QStringLiteral("Сортировать"));
    SortByPosItem = SortMenu->addAction(QStringLiteral("По позициям"), this, &TOrderForm::SortByPositions);
    SortByNameItem = SortMenu->addAction(QStringLiteral("По изделиям"), this, &TOrderForm::SortByProducts);

    CreateServiceMenu();
    // Entries of the menu that have no action in this program.
    for (const char *hidden : {"Перестроить комплекты фурнитуры", "Поменять систему / комплект фурнитуры..."})
        ServiceMenu->addAction(QString::fromUtf8(hidden))->setVisible(false);
    QMenu *excel = ServiceMenu->addMenu(QStringLiteral("Экспорт в MS Excel"));
    excel->addAction(QStringLiteral("Создать прайс-лист..."));
    excel->addAction(QStringLiteral("Ведомость расхода материалов по позициям"));
    excel->menuAction()->setVisible(false);
    QMenu *dbase = ServiceMenu->addMenu(QStringLiteral("Экспорт в dBase"));
    dbase->addAction(QStringLiteral("Ведомость расхода материалов..."));
    dbase->addAction(QStringLiteral("Посмотреть файл экспорта..."));
    dbase->menuAction()->setVisible(false);
}

void TOrderForm::CreateUndo()
{
    UndoStack = new QUndoStack(this);
    UndoItem = new QAction(QStringLiteral("Отменить"), this);
    UndoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    UndoItem->setEnabled(false);
    RedoItem = new QAction(QStringLiteral("Повторить"), this);
    RedoItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    RedoItem->setEnabled(false);
    // The first Edit entry at this point is Copy. Undo, Redo and a separator go above it, and a
    // menu with no entries would get them appended instead.
    QAction *first = EditMenu->actions().value(0);
    EditMenu->insertAction(first, UndoItem);
    EditMenu->insertAction(first, RedoItem);
    EditMenu->insertSeparator(first);
    connect(UndoItem, &QAction::triggered, UndoStack, &QUndoStack::undo);
    connect(RedoItem, &QAction::triggered, UndoStack, &QUndoStack::redo);
    connect(UndoStack, &QUndoStack::canUndoChanged, UndoItem, &QAction::setEnabled);
    connect(UndoStack, &QUndoStack::canRedoChanged, RedoItem, &QAction::setEnabled);
    // What the step undoes or redoes shows as a hint.
    connect(UndoStack, &QUndoStack::undoTextChanged, UndoItem, &QAction::setStatusTip);
    connect(UndoStack, &QUndoStack::redoTextChanged, RedoItem, &QAction::setStatusTip);
    // m_saved follows the stack's clean index, so undoing back to the step that was saved marks
    // the order saved again.
    connect(UndoStack, &QUndoStack::indexChanged, this, [this] {
        m_saved = UndoStack->isClean();
        UpdateCommands();
    });
}

void TOrderForm::Push(QUndoCommand *command)
{
    // QUndoStack::push runs the command's redo at once; that redo applies the change and calls
    // ShowPositions through its callback.
    UndoStack->push(command);
}

// KeepCurrentRow rewrites the rows in place only while the list still has one row per position;
// otherwise the list is rebuilt, and a given row is remembered for selection. The drawing is
// cleared first, and SelectionChanged sets it again from the rows that remain.
void TOrderForm::ShowPositions(int row)
{
    PaintBox->setPosition(nullptr);
    if (row == KeepCurrentRow && ListView->topLevelItemCount() == m_order->PositionCount()) {
        RewriteAllRows();
    } else {
        if (row != KeepCurrentRow)
            m_rememberedRow = row;
        RebuildList();
    }
    UpdateCommands();
}

void TOrderForm::Modified()
{
    // A change outside the undo stack: no undo step leads back to the saved state.
    TDocumentForm::Modified();
    UndoStack->resetClean();
}

QList<QMenu *> TOrderForm::childMenus() const
{
    return WithServiceMenu({EditMenu, OrderMenu});
}

QString TOrderForm::DocumentNumber() const
{
    return m_order->OrderNo;
}

// Prefers the current item when it is selected, and otherwise takes the first selected item.
// Returns -1 when nothing is selected.
int TOrderForm::SelectedRow() const
{
    QTreeWidgetItem *cur = ListView->currentItem();
    if (cur && cur->isSelected())
        return ListView->indexOfTopLevelItem(cur);
    const QList<QTreeWidgetItem *> sel = ListView->selectedItems();
    return sel.isEmpty() ? -1 : ListView->indexOfTopLevelItem(sel.first());
}

void TOrderForm::UpdateCommands()
{
    const bool marked = m_order->HasChecked();
    const bool selected = SelectedRow() >= 0;
    CopyItem->setEnabled(selected);
    PasteItem->setEnabled(false);
    SelectAllItem->setEnabled(m_order->PositionCount() > 0);
    EditPosItem->setEnabled(selected);
    DeletePosItem->setEnabled(selected);
    // Recalculation needs at least one marked position, since Recalculate handles only marked
    // ones.
    RecalcItem->setEnabled(marked);

    // A window saved by "Сохранить все" behind the active one leaves the
    // frame's commands to the active window.
    if (!UpdateFileCommands())
        return;

    // The frame's toolbar buttons copy the enabled state of the matching menu entries.
    m_main.NewPosBut->setEnabled(NewPosItem->isEnabled());
    m_main.EditPosBut->setEnabled(EditPosItem->isEnabled());
    m_main.DeletePosBut->setEnabled(DeletePosItem->isEnabled());
}

void TOrderForm::Activated()
{
    SetCaption();
    PublishPricingContext();
    m_main.ShowOrderToolBar();
    // Rewriting the rows reformats every price through FormatMoney after PublishPricingContext.
    RewriteAllRows(); // money texts follow the currency just set
    UpdateCommands();
    update();
}

void TOrderForm::ShowStatus()
{
    StatusPanels[0]->setText(m_order->OrderNo);
    StatusPanels[1]->setText(m_order->Customer);
    StatusPanels[2]->setText(m_order->ObjectName);
    // The panels are narrow; the whole text shows on hovering.
    for (QLabel *panel : {StatusPanels[0], StatusPanels[1], StatusPanels[2]})
        panel->setToolTip(panel->text());
}

QStringList TOrderForm::RowTexts(const TkvfConstruction &p) const
{
    // The shown width and height come from RebateSize, not from any other size of the position.
    const TkvfFlugel::Size size = p.RebateSize();
    return {p.PosNo, QString::number(size.Width), QString::number(size.Height), QString::number(p.Count),
            p.PosName, FormatMoney(p.UnitCost), FormatMoney(p.PositionCost())};
}

// Writes the mark and the seven texts of one row from its position, and skips a row missing from
// either the list or the order. The previous m_filling is restored, so a call from InsertRow or
// RebuildList leaves it set for the caller.
void TOrderForm::WriteRow(int row)
{
    QTreeWidgetItem *item = ListView->topLevelItem(row);
    if (!item || row >= m_order->PositionCount())
        return;
    const TkvfConstruction &p = m_order->Position(row);
    const bool filling = m_filling;
    m_filling = true;
    item->setCheckState(0, p.Checked ? Qt::Checked : Qt::Unchecked);
    const QStringList texts = RowTexts(p);
    for (int c = 0; c < texts.size(); ++c) {
        item->setText(c + 1, texts[c]);
        // Columns 2, 3, 4, 6 and 7 hold numbers and are right-aligned like their captions.
        if (c + 1 == 2 || c + 1 == 3 || c + 1 == 4 || c + 1 == 6 || c + 1 == 7)
            item->setTextAlignment(c + 1, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_filling = filling;
}

// The new item can be checked and dragged, and drops are allowed on it, which TOrderListView turns
// into rowMoved.
void TOrderForm::InsertRow(int row)
{
    const bool filling = m_filling;
    m_filling = true;
    auto *item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled
                   | Qt::ItemIsDropEnabled);
    ListView->insertTopLevelItem(row, item);
    WriteRow(row);
    m_filling = filling;
}

void TOrderForm::RewriteAllRows()
{
    for (int i = 0; i < ListView->topLevelItemCount(); ++i)
        WriteRow(i);
    FitMoneyColumns();
    SelectionChanged();
}

// Columns 6 and 7 only ever grow. For example, a longest price text of 140 pixels asks for
// max(120, 140 + 16) = 156, and the column widens if it is narrower than that.
void TOrderForm::FitMoneyColumns()
{
    // Amounts are never cut: the money columns grow to their longest text.
    const int wanted[2] = {120, 150};
    for (int i = 0; i < 2; ++i) {
        const int c = 6 + i;
        const QFontMetrics fm(ListView->font());
        int content = 0;
        for (int r = 0; r < ListView->topLevelItemCount(); ++r)
            content = qMax(content, fm.horizontalAdvance(ListView->topLevelItem(r)->text(c)));
        const int w = qMax(wanted[i], content + 16);
        if (ListView->header()->sectionSize(c) < w)
            ListView->header()->resizeSection(c, w);
    }
    FitNameColumn();
}

// The name column takes whatever the other columns leave, but never less than 160. A viewport of
// 900 with 600 used elsewhere gives 300, while a viewport of 700 gives 160 and the list scrolls
// sideways.
void TOrderForm::FitNameColumn()
{
    QHeaderView *h = ListView->header();
    int others = 0;
    for (int c = 0; c < h->count(); ++c)
        if (c != 5)
            others += h->sectionSize(c);
    h->resizeSection(5, qMax(160, ListView->viewport()->width() - others));
}

void TOrderForm::RebuildList()
{
    // With m_filling set, the item and selection signals raised by clearing and inserting are
    // ignored, and SelectionChanged runs once at the end instead.
    m_filling = true;
    ListView->setUpdatesEnabled(false);
    ListView->clear();
    for (int i = 0; i < m_order->PositionCount(); ++i)
        InsertRow(i);
    // The check column is kept at least 40 pixels wide.
    ListView->header()->resizeSection(0, qMax(ListView->header()->sectionSize(0), 40));
    FitMoneyColumns();
    // The remembered row is selected again only if it still exists after the rebuild.
    if (m_rememberedRow >= 0 && m_rememberedRow < ListView->topLevelItemCount()) {
        ListView->setCurrentItem(ListView->topLevelItem(m_rememberedRow));
        ListView->topLevelItem(m_rememberedRow)->setSelected(true);
    }
    ListView->setUpdatesEnabled(true);
    m_filling = false;
    ListView->setFocus();
    SelectionChanged();
}

QStringList TOrderForm::DescriptionLines(const TkvfConstruction &p) const
{
    QStringList lines;
    // Any exception stops the description, and the lines gathered up to that point are returned.
    try {
        lines << QStringLiteral("Фурнитура: %1").arg(GetSystemName(p.FurnSys));
        // The profile system is a strike-plate system; the systems list
        // names it only in old catalogues.
        QString profile = GetSystemName(p.ProfSys);
        if (profile.isEmpty())
            profile = GetStrikeSystemName(p.ProfSys);
        lines << QStringLiteral("Профиль: %1").arg(profile);
        lines << QStringLiteral("Цвет: %1").arg(GetColorName(p.FurnColor));
        lines << QStringLiteral("Фальц: %1").arg(GetRebateName(p.FalzType));
        lines << QStringLiteral("Дорнмасс (ств 1 / ств 2): %1 / %2")
                     .arg(GetDornName(p.Sash1().Dorn), GetDornName(p.Sash2().Dorn));
        lines << QStringLiteral("Тип штульпа: %1").arg(GetStulpName(p.StulpType));
        lines << QStringLiteral("Тип створки: %1").arg(GetOpeningName(p.OpenType));
        for (const TkvfFlugel *sash : {&p.Sash1(), &p.Sash2()}) {
            const TkvfFurnComp *comp = sash->Composition();
            if (!comp)
                continue;
            // Up to five parts per sash; ids left empty add no line.
            for (const QString &id : {comp->MainSet, comp->Handle, comp->HingeSet, comp->Cylinder, comp->Closer}) {
                const QString name = componentName(id);
                if (!id.isEmpty())
                    lines << name;
            }
        }
    } catch (...) {
        // What was found so far is shown.
    }
    return lines;
}

void TOrderForm::SelectionChanged()
{
    // Ignored during a programmatic fill, because RebuildList calls this once when it finishes.
    if (m_filling)
        return;
    const int row = SelectedRow();
    // The row is remembered so that a later rebuild selects it again.
    if (row >= 0)
        m_rememberedRow = row;
    ConstructionInfo->clear();
    if (row >= 0 && row < m_order->PositionCount()) {
        const TkvfConstruction &p = m_order->Position(row);
        ConstructionInfo->setPlainText(DescriptionLines(p).join(QLatin1Char('\n')));
        ConstructionInfo->moveCursor(QTextCursor::Start);
        PaintBox->setPosition(&p);
    } else {
        PaintBox->setPosition(nullptr);
    }
    UpdateCommands();
}

// ------------------------------------------------------------ positions

void TOrderForm::AddPosition()
{
    auto pos = std::make_unique<TkvfConstruction>(m_order.get());
    PositionDefaults defaults;
    defaults.PositionCount = m_order->PositionCount();
    defaults.ProfSys = m_order->ProfSys;
    defaults.FurnSys = m_order->FurnSys;
    defaults.FurnColor = m_order->FurnColor;
    defaults.FalzType = m_order->FalzType;
    defaults.StulpType = m_order->StulpType;
    defaults.OpenType = m_order->OpenType;
    defaults.DornType = m_order->DornType;
    // The object type defaults to 0 when there is no setup.
    const int objectType = kvfSetup() ? kvfSetup()->DefFurnSysGroup : 0;
    {
        TSimplePosPropDlg dlg(this);
        if (!dlg.Run(defaults, pos.get(), objectType)) {
            UpdateCommands();
            return;
        }
    }
    if (const auto &fittings = windowHooks().RunSetFurnDlg) {
        if (!fittings(*pos, this)) {
            UpdateCommands();
            return;
        }
    }
    // Added at the end, at the current count; the command's redo inserts it and shows the new row.
    Push(new TAddPositionCommand(*m_order, m_order->PositionCount(), std::move(pos),
                                 [this](int row) { ShowPositions(row); }));
}

// The fittings hook works on a copy, so a cancelled or failed edit leaves the stored position as
// it was, and an accepted one becomes an undoable replacement. With no hook set, nothing changes.
void TOrderForm::EditPosition()
{
    const int row = SelectedRow();
    if (row < 0 || row >= m_order->PositionCount()) {
        UpdateCommands();
        return;
    }
    const auto &fittings = windowHooks().RunSetFurnDlg;
    if (fittings) {
        try {
            auto copy = std::make_unique<TkvfConstruction>(m_order.get());
            copy->Copy(m_order->Position(row));
            if (fittings(*copy, this))
                Push(new TReplacePositionCommand(*m_order, row, std::move(copy),
                                                 [this](int r) { ShowPositions(r); }));
        } catch (const Error &e) {
            ShowErrorBox(e.text());
        }
    }
    UpdateCommands();
}

void TOrderForm::DeletePosition()
{
    const int row = SelectedRow();
    // Removes only the single selected row, and only after confirmation.
    if (row >= 0 && AskOkCancel(QStringLiteral("Удалить позицию?")))
        Push(new TRemovePositionsCommand(*m_order, {row}, row, [this](int r) { ShowPositions(r); },
                                         QStringLiteral("Удаление позиции")));
    SelectionChanged();
    UpdateCommands();
}

void TOrderForm::DeleteAll()
{
    if (!AskOkCancel(QStringLiteral("Удалить все позиции?")))
        return;
    // Every index from 0 to count-1, removed as one undo step with no row to select afterwards.
    std::vector<int> rows;
    for (int i = 0; i < m_order->PositionCount(); ++i)
        rows.push_back(i);
    Push(new TRemovePositionsCommand(*m_order, rows, -1, [this](int r) { ShowPositions(r); },
                                     QStringLiteral("Удаление всех позиций")));
}

void TOrderForm::SelectAll()
{
    ListView->selectAll();
}

// Finds the first row whose box differs from its position and pushes one mark command for it, then
// stops. The command's ShowPositions rewrites every row, so any other box that differs is set back
// from the order.
void TOrderForm::TakeOverCheckMarks()
{
    for (int i = 0; i < ListView->topLevelItemCount() && i < m_order->PositionCount(); ++i) {
        const bool mark = ListView->topLevelItem(i)->checkState(0) == Qt::Checked;
        TkvfConstruction &p = m_order->Position(i);
        if (mark != p.Checked) {
            Push(new TCheckPositionsCommand(*m_order, {{&p, p.Checked, mark}}, [this](int r) { ShowPositions(r); }));
            break;
        }
    }
    UpdateCommands();
}

void TOrderForm::ToggleAllChecks()
{
    QTreeWidgetItem *first = ListView->topLevelItem(0);
    // The first row decides: if it is checked, every mark is cleared, and otherwise every mark is
    // set.
    const bool set = !first || first->checkState(0) != Qt::Checked;
    std::vector<TCheckPositionsCommand::Mark> marks;
    for (int i = 0; i < m_order->PositionCount(); ++i)
        marks.push_back({&m_order->Position(i), m_order->Position(i).Checked, set});
    if (marks.empty()) {
        Modified(); // nothing to mark, yet the order counts as changed
        UpdateCommands();
        return;
    }
    Push(new TCheckPositionsCommand(*m_order, std::move(marks), [this](int r) { ShowPositions(r); }));
}

// The order is sorted first, and the sequences from before and after the sort make the undo step;
// its redo applies the sorted sequence again.
void TOrderForm::SortByPositions()
{
    const auto before = TArrangePositionsCommand::Sequence(*m_order);
    m_order->SortByPosNo();
    const int row = SelectedRow();
    Push(new TArrangePositionsCommand(*m_order, before, TArrangePositionsCommand::Sequence(*m_order), row, row,
                                      [this](int r) { ShowPositions(r); }, QStringLiteral("Сортировка позиций")));
}

void TOrderForm::SortByProducts()
{
    const auto before = TArrangePositionsCommand::Sequence(*m_order);
    m_order->SortByName();
    const int row = SelectedRow();
    Push(new TArrangePositionsCommand(*m_order, before, TArrangePositionsCommand::Sequence(*m_order), row, row,
                                      [this](int r) { ShowPositions(r); }, QStringLiteral("Сортировка позиций")));
}

void TOrderForm::MovePosition(int from, int to)
{
    // Out-of-range rows, and dropping a row on itself, change nothing.
    if (from < 0 || to < 0 || from >= m_order->PositionCount() || to >= m_order->PositionCount() || from == to)
        return;
    const auto before = TArrangePositionsCommand::Sequence(*m_order);
    auto after = before;
    // For example, moving from 4 to 1 removes the pointer at 4 and inserts it at 1, so the former
    // rows 1 to 3 each shift down one place.
    TkvfConstruction *moved = after[from];
    after.erase(after.begin() + from);
    after.insert(after.begin() + to, moved);
    Push(new TArrangePositionsCommand(*m_order, before, after, from, to, [this](int r) { ShowPositions(r); },
                                      QStringLiteral("Перемещение позиции")));
}

void TOrderForm::Recalculate()
{
    if (!AskOkCancel(QStringLiteral("Пересчитать выделенные изделия с текущими установками?")))
        return;
    // A small window that tells the user the program works.
    QDialog ani(this, Qt::Tool | Qt::FramelessWindowHint);
    ani.setObjectName(QStringLiteral("AniForm"));
    auto *aniLayout = new QVBoxLayout(&ani);
    aniLayout->addWidget(new QLabel(QStringLiteral("Пересчет заказа..."), &ani));
    auto *bar = new QProgressBar(&ani);
    // At least 1, because a range of 0 to 0 would turn the bar into a busy indicator.
    bar->setRange(0, qMax(1, m_order->PositionCount()));
    aniLayout->addWidget(bar);
    ani.show();
    // Lets the small window paint before the work starts, without handling any user input
    // meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    {
        WaitCursor wait;
        for (int i = 0; i < m_order->PositionCount(); ++i) {
            TkvfConstruction &p = m_order->Position(i);
            bar->setValue(i + 1);
            // Only marked positions are recalculated, each from a backup taken just before.
            if (p.Checked) {
                TSpecStream backup;
                try {
                    p.Backup(backup);
                    p.RecalcCost();
                } catch (const Error &e) {
                    // On failure the position returns to its backup, the error names its number,
                    // and the remaining positions are not recalculated.
                    try {
                        p.Restore(backup);
                    } catch (const Error &) {
                    }
                    Modified();
                    ani.hide();
                    ShowErrorBox(QStringLiteral("%1\r\n[Позиция: %2]").arg(e.text(), p.PosNo));
                    break;
                }
            }
            // Recalculation happens outside the undo stack, so the order is marked changed with no
            // undo step.
            Modified();
        }
    }
    ani.hide();
    UpdateCommands();
    RewriteAllRows();
}

// ------------------------------------------------------------ properties

void TOrderForm::RunProperties()
{
    std::unique_ptr<TOrderPropDlg> dlg;
    {
        WaitCursor wait;
        dlg = std::make_unique<TOrderPropDlg>(this);
    }
    bool priceChanged = false;
    if (dlg->Run(*m_order, priceChanged)) {
        PublishPricingContext();
        Modified();
        if (m_order->PositionCount() > 0 && priceChanged) {
            ShowWarningBox(QStringLiteral("Были изменены настройки, влияющие на цену изделий.\r\n"
                                          "Для корректной работы необходимо пересчитать заказ!"));
            // The posted event calls Recalculate once this returns, and Recalculate asks for
            // confirmation before it does anything.
            PostWindowMessage(this, UM_RECALCORDER);
        }
        RewriteAllRows();
    }
    dlg.reset();
    ShowStatus();
    UpdateCommands();
}

void TOrderForm::PrintDocument()
{
    if (const auto &print = windowHooks().RunOrderReportList)
        print(*m_order, this);
}

// Moves every position of the chosen order file to the end of this order and adds their rows. The
// change is not undoable; Modified records it only when at least one position arrived.
void TOrderForm::MergeFromFile()
{
    FileDialogSetup &setup = m_main.openDialogSetup();
    setup.multiSelect = false;
    if (!m_main.RunFileDialog(setup) || setup.selected.isEmpty())
        return;
    const QString file = setup.selected.first();
    try {
        // A selection has no positions of its own to add, and read as an
        // order it would be offered for conversion.
        if (PeekDocumentKind(file) == DocumentKind::Selection)
            throw Error(QStringLiteral("Файл является выборкой, а не заказом."));
        TkvfOrder other;
        // A file that does not load ends the merge without a message.
        if (!other.LoadFromFile(file).loaded)
            return;
        // The positions of the other order are added behind ours.
        const int first = m_order->PositionCount();
        while (other.PositionCount() > 0)
            m_order->AddPosition(other.TakePosition(0));
        for (int i = first; i < m_order->PositionCount(); ++i)
            InsertRow(i);
        if (m_order->PositionCount() > first)
            Modified();
        if (m_order->PositionCount() > 0) {
            ShowWarningBox(QStringLiteral("Для корректной работы необходимо пересчитать заказ!"));
            PostWindowMessage(this, UM_RECALCORDER);
        }
    } catch (const Error &e) {
        ShowErrorBox(QStringLiteral("Ошибка добаления изделий из файла [%1]!\r\n(%2)").arg(file, e.text()));
    }
    UpdateCommands();
}

int TOrderForm::RowCount() const
{
    return m_order->PositionCount();
}

void TOrderForm::RunExport(SupplierExport format)
{
    if (const auto &run = windowHooks().RunExportDlg)
        run(format, *m_order, this);
}

// ------------------------------------------------------------ files

void TOrderForm::DocumentLoaded()
{
    // Nothing of another document is undone here; clearing marks the stack
    // clean, so a converted file is marked changed again afterwards.
    const bool saved = m_saved;
    UndoStack->clear();
    if (!saved)
        Modified();
    if (!m_order->Notes.isEmpty())
        PostWindowMessage(this, UM_ORDERNOTE);
}

// The register check is added only for a new order, and only when the base raised no objection of
// its own.
QString TOrderForm::SaveRefusal() const
{
    QString refusal = TDocumentForm::SaveRefusal();
    if (refusal.isEmpty() && m_new) {
        try {
            if (const std::optional<QDate> reg = FindRegisteredOrder(m_order->OrderNo))
                refusal = RegisteredNumberText(m_order->OrderNo, *reg);
        } catch (const Error &) {
            // Without a register no number can clash.
        }
    }
    return refusal;
}

QString TOrderForm::PlaceFile(const QString &chosen) const
{
    // Order files always land in the orders folder.
    return OrdersDir.isEmpty() ? chosen : JoinPath(OrdersDir, QFileInfo(chosen).fileName());
}

void TOrderForm::DocumentSaved(bool numberTaken)
{
    // The current undo index becomes the saved one, so undoing from here marks the order changed.
    UndoStack->setClean();
    if (numberTaken)
        WriteLastOrderNo(m_order->OrderNo);
    // With automatic registration enabled in the setup, every save registers the order without
    // asking.
    if (kvfSetup() && kvfSetup()->AutoReg)
        Register(false);
}

void TOrderForm::Register(bool ask)
{
    // The question is asked only when ask is true, which is the case for the menu entry.
    if (ask && !AskOkCancel(QStringLiteral("Зарегистрировать заказ / обновить данные в реестре?")))
        return;
    const TkvfOrder &o = *m_order;
    if (o.OrderNo.isEmpty()) {
        ShowErrorBox(QStringLiteral("Заказ не имеет номера!\r\nДля учета заказа необходимо наличие номера."));
        return;
    }
    try {
        // Looked up and written in one transaction of the shared register; a
        // renamed order updates the row of its old number.
        TOrderRegister reg;
        // The file is registered by its path relative to the orders folder.
        reg.save(RegisterRowOf(o, MakeRelativePath(OrdersDir, m_fileName)), m_lastNo);
        if (DM().T_OrderList.isActive())
            DM().T_OrderList.refresh(); // the register window shows the row at once
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
}

// ------------------------------------------------------------ events

bool TOrderForm::event(QEvent *e)
{
    switch (int(e->type())) {
    // A posted recalculation request runs Recalculate.
    case UM_RECALCORDER:
        Recalculate();
        return true;
    case UM_ORDERNOTE:
        return true;
    default:
        return TDocumentForm::event(e);
    }
}

bool TOrderForm::eventFilter(QObject *watched, QEvent *e)
{
    // A viewport resize refits the name column, and the event still goes on to the base.
    if (watched == ListView->viewport() && e->type() == QEvent::Resize)
        FitNameColumn();
    if (watched == ListView && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Return or Enter on the list opens the selected position for editing instead of reaching
        // the list.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EditPosition();
            return true;
        }
    } else if (watched == Panel1 && e->type() == QEvent::MouseButtonRelease) {
        // A click on the position panel opens the order properties.
        ShowProperties();
        return true;
    }
    return TDocumentForm::eventFilter(watched, e);
}

} // namespace kv
