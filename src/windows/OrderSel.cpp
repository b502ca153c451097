/*
 * Keeps one order selection and mirrors its items in a tree view, one top-level row per item at
 * the same index, so every command changes the model first and then rewrites, inserts or removes
 * the matching row. While code writes rows, m_filling is set so that the view's change signals are
 * not taken for user edits. Items come from order files through TkvfSelectionMerger, either chosen
 * in an open dialog or, for a window made from a register window, taken from that window's marked
 * files once RunProperties posts UM_FILLSELECTION. Check marks flow back from the view through
 * TakeOverCheckMarks, and the selection's currency and VAT come from the settings when the window
 * is built.
 */
#include "windows/OrderSel.h"

#include "core/Data.h"
#include "core/Globals.h"
#include "core/PricingContext.h"
#include "core/Setup.h"
#include "engine/CatalogLookups.h"
#include "engine/CatalogPricing.h"
#include "model/OrderRegister.h"
#include "model/OrderSelection.h"
#include "model/SelectionFill.h"
#include "tools/Errors.h"
#include "tools/SpecStream.h"
#include "tools/Messages.h"
#include "tools/WaitCursor.h"
#include "tools/Win1251.h"
#include "windows/DisplayFormats.h"
#include "windows/GridLines.h"
#include "windows/OrderForm.h"
#include "windows/RegisterTable.h"
#include "windows/SelProp.h"
#include "windows/WindowHooks.h"
#include "windows/YesNoCancel.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

// Default file name of an unsaved selection; selectionTexts hands it to the document base as the
// new-file name.
const QString TOrderSelectionForm::NewFileName = QStringLiteral("NewSel.kfs370");

namespace {

// ColCheck holds only the check box; columns 1 to 7 take the seven texts of RowTexts in order, so
// ColumnCount is 8.
enum Column { ColCheck, ColOrder, ColPos, ColWidth, ColHeight, ColCount, ColName, ColFile, ColumnCount };

// Width, height and count hold numbers and are right-aligned, in the header and in every row.
bool isRightAligned(int column) { return column == ColWidth || column == ColHeight || column == ColCount; }

// The register's number of the order in this file, for the message about a
// missing file; the file's name when the register does not know it.
QString registeredNumberOf(const QString &path)
{
    try {
        // The register is searched by the file's path relative to OrdersDir, ignoring case, and
        // the row found gives the order number.
        RegisterTableScope reg(DM().T_OrderList);
        if (reg.table().locate(QStringLiteral("OrderFile"), MakeRelativePath(OrdersDir, path),
                               LocateOption::CaseInsensitive))
            return reg.table().asString(QStringLiteral("No"));
    } catch (const Error &) {
        // No register: the file names the order.
    }
    // With no register row the file's name without its last suffix stands in, for example "123"
    // for ".../123.kfo370".
    return QFileInfo(path).completeBaseName();
}

// Grid lines, and rows as high as those of the register's table: the bold
// text and the check boxes otherwise touch the lines.
class TSelectionRowDelegate : public TGridLineDelegate
{
public:
    using TGridLineDelegate::TGridLineDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = TGridLineDelegate::sizeHint(option, index);
        // A row is never lower than the font's line height plus 6 pixels; with a 16-pixel font
        // that is 22.
        size.setHeight(qMax(size.height(), option.fontMetrics.height() + 6));
        return size;
    }
};

// Built once and kept static, so the reference the document base keeps stays valid for every
// window; it holds the prompts, the save dialog's title, filter and suffix, and the folder
// variable for selections.
const DocumentKindTexts &selectionTexts()
{
    static const DocumentKindTexts texts{
        TOrderSelectionForm::NewFileName,
        QStringLiteral("Сохранить выборку?"),
        QStringLiteral("Изменился номер выборки. Переименовать файл согласно нового номера?"),
        QStringLiteral("Ошибка переноса файла!"),
        QStringLiteral("Выборка включена в расчет не полностью!\r\nПродолжать работу с частью позиций?"),
        QStringLiteral("Сохранить выборку..."),
        QStringLiteral("Выборка (*.kfs370)|*.kfs370|Все файлы (*.*)|*.*"),
        QStringLiteral("kfs370"),
        &SelectionDir,
        false,
    };
    return texts;
}

} // namespace

TOrderSelectionForm::TOrderSelectionForm(TMainForm &main, TChildForm *source, QWidget *parent)
    : TDocumentFormOf(main, selectionTexts(), parent), m_source(source)
{
    // The selection exists before any widget, because ShowStatus and the pricing fields below read
    // it.
    m_selection = std::make_unique<TkvfOrderSelection>();

    // Status strip at the top: number and name.
    StatusBar = new QWidget(this);
    auto *status = new QHBoxLayout(StatusBar);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(2);
    // Minimum widths of the number panel and the name panel.
    const int widths[2] = {70, 300};
    for (int i = 0; i < 2; ++i) {
        StatusPanels[i] = new QLabel(StatusBar);
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        StatusPanels[i]->setMinimumWidth(widths[i]);
        status->addWidget(StatusPanels[i], i);
    }

    ListView = new TOrderListView(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setColumnCount(ColumnCount);
    ListView->setHeaderLabels({QStringLiteral("[..]"), QStringLiteral("Заказ"), QStringLiteral("Позиция"),
                               QStringLiteral("Ширина"), QStringLiteral("Высота"), QStringLiteral("Кол-во"),
                               QStringLiteral("Наименование"), QStringLiteral("Файл")});
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setItemDelegate(new TSelectionRowDelegate(ListView));
    QFont listFont = ListView->font();
    listFont.setBold(true);
    ListView->setFont(listFont);
    QHeaderView *header = ListView->header();
    header->setStretchLastSection(true);
    for (int c = 0; c < ColumnCount; ++c)
        if (isRightAligned(c))
            ListView->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    const QFontMetrics hm(header->font());
    // The check column is as wide as its header text plus 24 pixels of room for the box; the
    // numeric columns below are sized the same way.
    header->resizeSection(ColCheck, hm.horizontalAdvance(QStringLiteral("[..]")) + 24);
    header->resizeSection(ColOrder, 90);
    header->resizeSection(ColPos, 70);
    for (int c : {ColWidth, ColHeight, ColCount})
        header->resizeSection(c, hm.horizontalAdvance(ListView->headerItem()->text(c)) + 24);
    header->resizeSection(ColName, 320);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->addWidget(ListView);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(StatusBar);
    layout->addWidget(Splitter1, 1);

    CreateMenus();

    // itemChanged also fires when code writes a row, so only changes outside a fill, and only in
    // the check column, are taken over.
    connect(ListView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int column) {
        if (!m_filling && column == ColCheck)
            TakeOverCheckMarks();
    });
    // Taking the marks over twice is harmless: the second pass finds no row that differs from the
    // model.
    connect(ListView, &TOrderListView::spaceReleased, this, [this] { TakeOverCheckMarks(); });
    // The row is remembered so that RebuildList can select it again; a fill or an empty selection
    // leaves the remembered row unchanged.
    connect(ListView, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (m_filling)
            return;
        const int row = SelectedRow();
        if (row >= 0)
            m_rememberedRow = row;
        UpdateCommands();
    });
    // A click on the check column's header toggles every mark, and the four text columns sort; the
    // numeric columns do nothing.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        switch (section) {
        case ColCheck: ToggleAllChecks(); break;
        case ColOrder: Sort(SortKey::Orders); break;
        case ColPos: Sort(SortKey::Positions); break;
        case ColName: Sort(SortKey::Products); break;
        case ColFile: Sort(SortKey::Files); break;
        default: break;
        }
    });
    connect(ListView, &TOrderListView::rowMoved, this, &TOrderSelectionForm::MoveItem);

    // A new selection is priced in the currency and VAT of the settings,
    // with the rates of the currency table.
    TkvfOrderSelection &s = *m_selection;
    // Without settings the selection keeps its own default currency and VAT.
    if (const TkvfSetup *setup = kvfSetup()) {
        s.Currency = setup->CurCurrency;
        s.NDSTax = float(setup->NDSTax);
    }
    s.PriceGroupNo = 0;
    // Rates are loaded only while the currency table is open.
    if (TDM::instance() && TDM::instance()->T_Currency.isActive())
        LoadRates(&s.Rates);

    ShowStatus();
    SetCaption();
}

TOrderSelectionForm::~TOrderSelectionForm() = default;

// Builds the selection menu and its sort submenu; the service menu comes from the document base.
void TOrderSelectionForm::CreateMenus()
{
    SelectionMenu = new QMenu(QStringLiteral("&Выборка"), this);
    PropsItem = SelectionMenu->addAction(QStringLiteral("&Реквизиты..."), this, &TOrderSelectionForm::ShowProperties);
    SelectionMenu->addSeparator();
    AddOrderItem = SelectionMenu->addAction(QStringLiteral("Добавить заказ..."), this, &TOrderSelectionForm::AddPosition);
    AddOrderItem->setShortcut(QKeySequence(Qt::Key_Insert));
    DeletePosItem =
        SelectionMenu->addAction(QStringLiteral("&Удалить позицию"), this, &TOrderSelectionForm::DeletePosition);
    DeletePosItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    RefreshItem = SelectionMenu->addAction(QStringLiteral("Обновить данные"), this, &TOrderSelectionForm::RefreshItems);
    SelectionMenu->addSeparator();
    SortMenu = SelectionMenu->addMenu(QStringLiteral("Сортировать позиции"));
    SortByOrdersItem = SortMenu->addAction(QStringLiteral("По заказам"), this, [this] { Sort(SortKey::Orders); });
    SortByPositionsItem = SortMenu->addAction(QStringLiteral("По позициям"), this, [this] { Sort(SortKey::Positions); });
    SortByProductsItem = SortMenu->addAction(QStringLiteral("По изделиям"), this, [this] { Sort(SortKey::Products); });
    SortByFilesItem = SortMenu->addAction(QStringLiteral("По файлам"), this, [this] { Sort(SortKey::Files); });

    CreateServiceMenu();

    // The shortcuts work while the window has the focus, also with the menus merged elsewhere.
    addActions({AddOrderItem, DeletePosItem});
}

// The frame shows the selection menu followed by the service menu.
QList<QMenu *> TOrderSelectionForm::childMenus() const
{
    return WithServiceMenu({SelectionMenu});
}

QString TOrderSelectionForm::DocumentNumber() const
{
    return m_selection->SelectionNo;
}

// The view allows one selected row at most, so the first selected item is the row; -1 means none
// is selected.
int TOrderSelectionForm::SelectedRow() const
{
    const QList<QTreeWidgetItem *> sel = ListView->selectedItems();
    return sel.isEmpty() ? -1 : ListView->indexOfTopLevelItem(sel.first());
}

// Adding is always possible, and deleting needs a selected row; the frame's buttons follow these
// actions only when this is the active window.
void TOrderSelectionForm::UpdateCommands()
{
    const bool selected = SelectedRow() >= 0;
    AddOrderItem->setEnabled(true);
    DeletePosItem->setEnabled(selected);
    // Only the active window decides the frame's commands.
    if (!UpdateFileCommands())
        return;
    // Positions are not edited from this window, so the frame's edit button is always off here.
    m_main.EditPosBut->setEnabled(false);
    m_main.NewPosBut->setEnabled(AddOrderItem->isEnabled());
    m_main.DeletePosBut->setEnabled(DeletePosItem->isEnabled());
}

// The currency's decimals, never below 0; when the currency table is closed or the lookup throws,
// 2 is used.
int TOrderSelectionForm::MoneyDecimals() const
{
    try {
        if (TDM::instance() && TDM::instance()->T_Currency.isActive())
            return qMax(0, GetCurrencyDecimals(m_selection->Currency));
    } catch (const Error &) {
    }
    return 2;
}

// On activation the caption, the published pricing context, the order toolbar and the commands are
// brought up to this selection, in that order.
void TOrderSelectionForm::Activated()
{
    SetCaption();
    PublishPricingContext();
    m_main.ShowOrderToolBar();
    UpdateCommands();
}

// Each panel's tooltip repeats its text, so a name cut off by the panel's width can still be read.
void TOrderSelectionForm::ShowStatus()
{
    StatusPanels[0]->setText(m_selection->SelectionNo);
    StatusPanels[1]->setText(m_selection->Name);
    for (QLabel *panel : StatusPanels)
        panel->setToolTip(panel->text());
}

// ------------------------------------------------------------ rows

QStringList TOrderSelectionForm::RowTexts(const TkvfOrderSelectionItem &item, int sizeDecimals) const
{
    // The order matches columns 1 to 7; sizes are formatted with the given decimals, the count as
    // a whole number.
    return {item.OrderNo,
            item.PosNo,
            FormatFixed(item.Width, sizeDecimals),
            FormatFixed(item.Height, sizeDecimals),
            QString::number(item.Count),
            item.PosName,
            item.OrderFileRef};
}

// Writes an item's check mark and texts into its row; it does nothing when either the row or the
// item is missing.
void TOrderSelectionForm::WriteRow(int row, int sizeDecimals)
{
    QTreeWidgetItem *w = ListView->topLevelItem(row);
    if (!w || row >= m_selection->ItemCount())
        return;
    const TkvfOrderSelectionItem &item = m_selection->Item(row);
    // The flag is saved and put back rather than cleared, so a call inside InsertRow or
    // RebuildList keeps the outer fill marked.
    const bool filling = m_filling;
    m_filling = true;
    w->setCheckState(ColCheck, item.Checked ? Qt::Checked : Qt::Unchecked);
    const QStringList texts = RowTexts(item, sizeDecimals);
    for (int c = 0; c < texts.size(); ++c) {
        w->setText(c + 1, texts[c]);
        if (isRightAligned(c + 1))
            w->setTextAlignment(c + 1, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_filling = filling;
}

// Creates a row that can be checked, selected and dragged, and fills it from the model item at the
// same index.
void TOrderSelectionForm::InsertRow(int row)
{
    const bool filling = m_filling;
    m_filling = true;
    auto *w = new QTreeWidgetItem;
    w->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled
                | Qt::ItemIsDropEnabled);
    ListView->insertTopLevelItem(row, w);
    // New rows show sizes with no decimals; rows written again through RewriteAllRows or an update
    // show one.
    WriteRow(row, 0);
    m_filling = filling;
}

void TOrderSelectionForm::RewriteAllRows()
{
    // Rewrites every row in place with one decimal; used after sorts and moves, which keep the
    // number of rows.
    for (int i = 0; i < ListView->topLevelItemCount(); ++i)
        WriteRow(i, 1);
}

// Rebuilds every row from the model, with painting off until the end so the view is not redrawn
// once per row.
void TOrderSelectionForm::RebuildList()
{
    m_filling = true;
    ListView->setUpdatesEnabled(false);
    ListView->clear();
    for (int i = 0; i < m_selection->ItemCount(); ++i)
        InsertRow(i);
    // The check column is kept at least 40 pixels wide.
    ListView->header()->resizeSection(ColCheck, qMax(ListView->header()->sectionSize(ColCheck), 40));
    // The remembered row is selected again only while it is still in range, for example after
    // items were removed.
    if (m_rememberedRow >= 0 && m_rememberedRow < ListView->topLevelItemCount()) {
        ListView->setCurrentItem(ListView->topLevelItem(m_rememberedRow));
        ListView->topLevelItem(m_rememberedRow)->setSelected(true);
    }
    ListView->setUpdatesEnabled(true);
    m_filling = false;
    ListView->setFocus();
}

// ------------------------------------------------------------ items

void TOrderSelectionForm::AddPosition()
{
    // The main window's shared dialog setup is filled in for order files; filterIndex 1 picks the
    // order filter first.
    FileDialogSetup &s = m_main.openDialogSetup();
    // Current order files end in ".kfo370"; the older ".kfo" ones are offered too.
    s.defaultSuffix = QStringLiteral("kfo370");
    s.filter = QStringLiteral("Заказ (*.kfo *.kfo370)|*.kfo;*.kfo370|Все файлы (*.*)|*.*");
    s.filterIndex = 1;
    s.title = QStringLiteral("Открыть заказ...");
    s.directory = OrdersDir;
    s.fileName.clear();
    s.save = false;
    s.multiSelect = true;
    // Several files can be chosen; a cancelled dialog adds nothing.
    if (m_main.RunFileDialog(s))
        AddOrderFiles(s.selected);
    UpdateCommands();
}

void TOrderSelectionForm::AddOrderFiles(const QStringList &files)
{
    {
        WaitCursor wait;
        TkvfSelectionMerger merger(*m_selection);
        for (const QString &file : files)
            AddOrderFile(merger, file);
    }
    UpdateCommands();
}

void TOrderSelectionForm::AddOrderFile(TkvfSelectionMerger &merger, const QString &file)
{
    // For each item the merger reports its index: an appended item gets a new row there, while an
    // item already in the selection has its row rewritten; the last one reported becomes the
    // remembered row.
    for (const TkvfAddedItem &a : merger.addFile(file)) {
        m_rememberedRow = a.Index;
        Modified();
        if (a.Appended)
            InsertRow(a.Index);
        else
            WriteRow(a.Index, 1);
    }
}

void TOrderSelectionForm::FillFromSource()
{
    // m_source is cleared first, so the source's files are taken over at most once; a source
    // window that is gone, or that is not an OrderFileSource, adds nothing.
    auto *source = dynamic_cast<OrderFileSource *>(m_source.data());
    m_source.clear();
    if (!source)
        return;
    const QStringList files = source->SelectedOrderFiles();
    // The source's marks are cleared before any file is read, including files that later turn out
    // to be missing.
    source->ClearOrderMarks();
    {
        WaitCursor wait;
        TkvfSelectionMerger merger(*m_selection);
        for (const QString &entry : files) {
            // The register may hand over stored references as well as paths.
            const QString path = entry.startsWith(QLatin1Char('%')) ? RegisteredFilePath(entry) : entry;
            // A missing file gets its own error box naming its order number, and the files after
            // it are still added.
            if (QFileInfo(path).isFile())
                AddOrderFile(merger, path);
            else
                ShowErrorBox(QStringLiteral("Невозможно найти файл заказа № %1!\r\nФайл: %2.")
                                 .arg(registeredNumberOf(path), path));
        }
    }
    UpdateCommands();
}

void TOrderSelectionForm::DeletePosition()
{
    const int row = SelectedRow();
    // Nothing is removed unless a row is selected, the model has that item and the user confirms.
    if (row >= 0 && row < m_selection->ItemCount() && AskOkCancel(QStringLiteral("Удалить позицию?"))) {
        m_selection->DeleteItem(row);
        m_filling = true;
        delete ListView->takeTopLevelItem(row);
        m_filling = false;
        // After the removal the view's current row, if any, is selected and remembered; an emptied
        // list leaves -1.
        QTreeWidgetItem *focused = ListView->currentItem();
        m_rememberedRow = focused ? ListView->indexOfTopLevelItem(focused) : -1;
        if (focused)
            focused->setSelected(true);
        Modified();
    }
    UpdateCommands();
}

// Copies into the model the first row whose check mark differs from its item and then stops, since
// one click or key press changes one row; for example, checking row 2 of four unchecked rows sets
// only item 2. ToggleAllChecks writes every item itself.
void TOrderSelectionForm::TakeOverCheckMarks()
{
    for (int i = 0; i < ListView->topLevelItemCount() && i < m_selection->ItemCount(); ++i) {
        const bool mark = ListView->topLevelItem(i)->checkState(ColCheck) == Qt::Checked;
        TkvfOrderSelectionItem &item = m_selection->Item(i);
        if (mark != item.Checked) {
            item.Checked = mark;
            Modified();
            break;
        }
    }
    UpdateCommands();
}

void TOrderSelectionForm::ToggleAllChecks()
{
    QTreeWidgetItem *first = ListView->topLevelItem(0);
    // The first row decides: when it is checked every mark is cleared, and otherwise, or with no
    // rows at all, every mark is set.
    const bool set = !first || first->checkState(ColCheck) != Qt::Checked;
    for (int i = 0; i < m_selection->ItemCount(); ++i)
        m_selection->Item(i).Checked = set;
    m_filling = true;
    for (int i = 0; i < ListView->topLevelItemCount(); ++i)
        ListView->topLevelItem(i)->setCheckState(ColCheck, set ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    Modified();
    UpdateCommands();
}

// The model is sorted and the rows are rewritten in place, since sorting keeps their number.
void TOrderSelectionForm::Sort(SortKey key)
{
    switch (key) {
    case SortKey::Orders: m_selection->SortByOrderNo(); break;
    case SortKey::Positions: m_selection->SortByPosNo(); break;
    case SortKey::Products: m_selection->SortByPosName(); break;
    case SortKey::Files: m_selection->SortByOrderFile(); break;
    }
    RewriteAllRows();
    Modified();
    UpdateCommands();
}

void TOrderSelectionForm::MoveItem(int from, int to)
{
    const int n = m_selection->ItemCount();
    // Indices outside the selection, or a move onto the same place, change nothing.
    if (from < 0 || to < 0 || from >= n || to >= n || from == to)
        return;
    // Items are plain values: the ones between shift by one place.
    const TkvfOrderSelectionItem moved = m_selection->Item(from);
    // Moving item 1 to 3 copies items 2 and 3 one place up to 1 and 2 and then puts the moved item
    // at 3; moving backwards shifts them the other way.
    const int step = from < to ? 1 : -1;
    for (int i = from; i != to; i += step)
        m_selection->Item(i) = m_selection->Item(i + step);
    m_selection->Item(to) = moved;
    m_filling = true;
    delete ListView->takeTopLevelItem(from);
    m_filling = false;
    // The new row at the target reads the moved item from the model.
    InsertRow(to);
    m_filling = true;
    ListView->setCurrentItem(ListView->topLevelItem(to));
    m_filling = false;
    m_rememberedRow = to;
    // All rows are rewritten, so the inserted row, written with whole sizes by InsertRow, shows
    // one decimal like the others.
    RewriteAllRows();
    Modified();
    UpdateCommands();
}

// Asks first, then refreshes every item from the model's side and rewrites all rows.
void TOrderSelectionForm::RefreshItems()
{
    if (!AskOkCancel(QStringLiteral("Обновить данные выборки?")))
        return;
    m_selection->Refresh(true);
    RewriteAllRows();
    Modified();
    UpdateCommands();
}

// ------------------------------------------------------------ properties, print, export

void TOrderSelectionForm::RunProperties()
{
    std::unique_ptr<TSelectionPropDlg> dlg;
    {
        WaitCursor wait;
        // The busy cursor shows while the dialog is being built.
        dlg = std::make_unique<TSelectionPropDlg>(this);
    }
    bool priceChanged = false; // no recalculation follows: the material list is priced when it is built
    if (dlg->Run(*m_selection, priceChanged)) {
        PublishPricingContext();
        Modified();
    }
    // The dialog is destroyed before the status strip shows the new number and name.
    dlg.reset();
    ShowStatus();
    UpdateCommands();
    // A selection made from a register window posts its fill, so the marked orders are added from
    // the event loop once this call has returned.
    if (m_source)
        PostWindowMessage(this, UM_FILLSELECTION);
}

// Without an installed report hook nothing is printed; the export below works the same way.
void TOrderSelectionForm::PrintDocument()
{
    if (const auto &print = windowHooks().RunSelectionReportList)
        print(*m_selection, this);
}

int TOrderSelectionForm::RowCount() const
{
    return m_selection->ItemCount();
}

void TOrderSelectionForm::RunExport(SupplierExport format)
{
    if (const auto &run = windowHooks().RunSelectionExportDlg)
        run(format, *m_selection, this);
}

// ------------------------------------------------------------ events

bool TOrderSelectionForm::event(QEvent *e)
{
    switch (int(e->type())) {
    case UM_FILLSELECTION:
        FillFromSource();
        return true;
    default:
        return TDocumentForm::event(e);
    }
}

// Registers a factory that creates selection windows for the given main window and source window.
void InstallOrderSelectionForm()
{
    windowHooks().CreateOrderSelectionForm = [](TMainForm &main, TChildForm *source) -> TChildForm * {
        return new TOrderSelectionForm(main, source);
    };
}

} // namespace kv
