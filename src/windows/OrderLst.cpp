/*
 * Shows the order register as a grid with a second tab of details for the current order, and runs
 * the register commands on it. TOrderListModel presents the T_OrderList data table to the view. It
 * turns the table's change announcements into Qt resets or, for a new sort order, into layout
 * changes. It keeps the check marks by order number, so they survive resorting and refreshes.
 * TOrderGrid adds marking by keyboard and mouse and asks to open or delete orders. TOrderListForm
 * keeps the table's 1-based current record and the grid's current row in step, guarding with
 * m_syncing against its own moves. Edits on the details tab are written through TOrderRegister,
 * and every command then re-reads the table, which resets the model and brings the window back
 * into line.
 */
#include "windows/OrderLst.h"

#include "core/Data.h"
#include "core/Globals.h"
#include "core/Setup.h"
#include "model/OrderRegister.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/WaitCursor.h"
#include "windows/DisplayFormats.h"
#include "windows/Main.h"
#include "windows/OrderForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Grid columns: title and field.
const struct
{
    // title is the header text. field is the table field the column shows; it is null for the mark
    // column, so fieldName gives that column no field.
    const char *title;
    const char *field;
} kColumns[TOrderListModel::ColumnCount] = {
    {"[...]", nullptr},    {"Номер заказа", "No"}, {"Дата", "RegDate"},
    {"Заказчик", "Customer"}, {"Объект", "Object"}, {"Стоимость", "Cost"},
};

// An amount as lists show it: blank thousands, decimal comma, four decimals,
// then the name of the row's currency.
QString costText(double cost, int currency)
{
    // The absolute value is formatted, so the sign never counts as a digit when groups are split
    // off. For example, -123456 gives whole "123456", a separator before i=3, "123 456" plus the
    // decimals, and then the '-' in front.
    const DisplayFormats &f = displayFormats();
    const QString plain = FormatFixed(std::abs(cost), 4);
    const qsizetype point = plain.indexOf(f.DecimalSeparator);
    const QString whole = point < 0 ? plain : plain.left(point);
    QString out;
    // Separators go where the digits still to come are a multiple of three. For whole "1234567"
    // (size 7) that is i=1 and i=4, giving "1 234 567".
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += f.ThousandSeparator;
        out += whole.at(i);
    }
    if (point >= 0)
        out += plain.mid(point);
    if (cost < 0)
        out.prepend(QLatin1Char('-'));
    // The currency name is appended only when the data module exists, its Currency table is loaded
    // and the ID is found; otherwise the amount stands alone.
    if (TDM *dm = TDM::instance()) {
        if (TTableData *cur = dm->tableData(QStringLiteral("Currency")); cur && cur->isLoaded()) {
            const int row = cur->findFirst(cur->columnIndex(QStringLiteral("ID")), currency);
            if (row >= 0)
                out += QLatin1Char(' ') + cur->text(cur->columnIndex(QStringLiteral("Name")), row);
        }
    }
    return out;
}

} // namespace

// ============================================================== model

TOrderListModel::TOrderListModel(TDataTable &table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_rows(tableRows())
{
    // The table announces a change before it happens and reports it after; beginChange and
    // endChange pair these into Qt's begin/end calls.
    connect(&m_table, &TDataSet::dataAboutToChange, this, &TOrderListModel::beginChange);
    connect(&m_table, &TDataSet::dataChanged, this, &TOrderListModel::endChange);
    // The fixed column shows which row is current, as the other data grids do.
    connect(&m_table, &TDataSet::currentChanged, this, [this] {
        if (rowCount() > 0)
            Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    });
}

// An inactive table counts as no rows. The count is cached in m_rows so rowCount stays fixed
// between the begin and end of a change.
int TOrderListModel::tableRows() const { return m_table.isActive() ? m_table.recordCount() : 0; }

// Told while the table still reads as before; a new order keeps the views'
// current row and selection on their orders.
void TOrderListModel::beginChange(TDataSet::Change change)
{
    // Only the first announcement counts until endChange; a nested one would otherwise open a
    // second reset or layout change.
    if (m_changing != Changing::None)
        return;
    // A new sort order keeps the same records. The persistent indexes are saved together with
    // bookmarks of their records, so endChange can find each record's new row.
    if (change == TDataSet::Change::Order) {
        m_changing = Changing::Layout;
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        m_layoutFrom = persistentIndexList();
        m_layoutRecords.clear();
        for (const QModelIndex &i : std::as_const(m_layoutFrom))
            m_layoutRecords << m_table.bookmarkAt(i.row());
        return;
    }
    // Any other kind of change is treated as a full reset.
    m_changing = Changing::Reset;
    beginResetModel();
}

void TOrderListModel::endChange()
{
    const Changing was = m_changing;
    m_changing = Changing::None;
    // Reset and missed-announcement cases both end as a reset, so every endResetModel has its
    // beginResetModel.
    if (was != Changing::Layout) {
        if (was == Changing::None) // announced before this model was made
            beginResetModel();
        m_rows = tableRows();
        endResetModel();
        return;
    }
    // Bookmarks are mapped only when the row count is unchanged; otherwise every persistent index
    // is invalidated and a reset follows.
    const bool sameRows = tableRows() == m_rows;
    QModelIndexList to;
    for (qsizetype k = 0; k < m_layoutFrom.size(); ++k) {
        // A record no longer found gives -1 and so an invalid index, which drops that view's
        // current row or selection.
        const int row = sameRows ? m_table.viewIndexOfBookmark(m_layoutRecords.at(k)) : -1;
        to << (row < 0 ? QModelIndex() : index(row, m_layoutFrom.at(k).column()));
    }
    changePersistentIndexList(m_layoutFrom, to);
    m_layoutFrom.clear();
    m_layoutRecords.clear();
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    if (!sameRows) { // a new order brought other rows: no view may keep any
        beginResetModel();
        m_rows = tableRows();
        endResetModel();
    }
}

QString TOrderListModel::fieldName(int column) const
{
    if (column < 0 || column >= ColumnCount || !kColumns[column].field)
        return {};
    return QString::fromLatin1(kColumns[column].field);
}

// Gives a null string for a row out of range or a missing "No" field; setMarked relies on that
// null to ignore such rows.
QString TOrderListModel::numberAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const TField *f = m_table.findField(QStringLiteral("No"));
    return f ? f->valueAt(row).toString() : QString();
}

// Linear scan that returns the first row with that number, or -1.
int TOrderListModel::rowOfNumber(const QString &no) const
{
    const TField *f = m_table.findField(QStringLiteral("No"));
    for (int r = 0; f && r < rowCount(); ++r)
        if (f->valueAt(r).toString() == no)
            return r;
    return -1;
}

// If a number appears twice, the later row wins because insert overwrites.
QHash<QString, int> TOrderListModel::rowsByNumber() const
{
    QHash<QString, int> rows;
    const TField *f = m_table.findField(QStringLiteral("No"));
    for (int r = 0; f && r < rowCount(); ++r)
        rows.insert(f->valueAt(r).toString(), r);
    return rows;
}

// m_marked is the set used for lookups; m_marks keeps the numbers in the order they were marked.
bool TOrderListModel::isMarked(int row) const
{
    return !m_marked.isEmpty() && m_marked.contains(numberAt(row));
}

void TOrderListModel::setMarked(int row, bool on)
{
    const QString no = numberAt(row);
    // Nothing changes and nothing is emitted when the row has no number or already has the wanted
    // state.
    if (no.isNull() || isMarked(row) == on)
        return;
    if (on) {
        m_marks << no;
        m_marked.insert(no);
    } else {
        m_marks.removeAll(no);
        m_marked.remove(no);
    }
    // The whole row is repainted because a marked row is bold in every column, not only in the
    // check box.
    Q_EMIT dataChanged(index(row, MarkCol), index(row, ColumnCount - 1));
    Q_EMIT marksChanged();
}

void TOrderListModel::clearMarks()
{
    if (m_marks.isEmpty())
        return;
    m_marks.clear();
    m_marked.clear();
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    Q_EMIT marksChanged();
}

// Adds the unmarked rows in row order and skips those already marked. It signals even when nothing
// was added.
void TOrderListModel::markAll()
{
    for (int r = 0; r < rowCount(); ++r) {
        const QString no = numberAt(r);
        if (!m_marked.contains(no)) {
            m_marks << no;
            m_marked.insert(no);
        }
    }
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    Q_EMIT marksChanged();
}

// Called after a reset: drops marks whose numbers are no longer in the table and signals only if
// some were dropped.
void TOrderListModel::pruneMarks()
{
    if (m_marks.isEmpty())
        return;
    const QHash<QString, int> rows = rowsByNumber();
    QStringList kept;
    for (const QString &no : std::as_const(m_marks))
        if (rows.contains(no))
            kept << no;
    if (kept.size() != m_marks.size()) {
        m_marks = kept;
        m_marked = QSet<QString>(kept.begin(), kept.end());
        Q_EMIT marksChanged();
    }
}

// Answers from the cached m_rows, not the live table count.
int TOrderListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int TOrderListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TOrderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int c = index.column();
    const int row = index.row();
    // The mark column carries only a check state and no text.
    if (c == MarkCol)
        return role == Qt::CheckStateRole ? QVariant(isMarked(row) ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((c == CostCol ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    if (role == Qt::FontRole && isMarked(row)) {
        QFont f = QApplication::font();
        f.setBold(true);
        return f;
    }
    if (role != Qt::DisplayRole)
        return {};
    const TField *f = m_table.findField(fieldName(c));
    if (!f)
        return {};
    const QVariant v = f->valueAt(row);
    switch (c) {
    case DateCol:
        return FormatShortDate(v.toDate());
    case CostCol: {
        const TField *cur = m_table.findField(QStringLiteral("Currency"));
        // With no Currency field, currency 0 is passed and costText finds its name, if any, under
        // ID 0.
        return costText(v.toDouble(), cur ? cur->valueAt(row).toInt() : 0);
    }
    default:
        return v.toString();
    }
}

// Only the check state of the mark column can be set. It returns true even when setMarked found
// nothing to change.
bool TOrderListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != MarkCol || role != Qt::CheckStateRole)
        return false;
    setMarked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TOrderListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == MarkCol)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// recNo is 1-based, so recNo 3 puts the triangle on section 2; every other row shows an empty
// header.
QVariant TOrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The fixed column carries no row numbers, only the current row's mark.
        if (role == Qt::DisplayRole && m_table.isActive() && section == m_table.recNo() - 1)
            return QStringLiteral("\u25BA");
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    if (role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kColumns[section].title);
}

// =============================================================== grid

TOrderGrid::TOrderGrid(TOrderListModel *model, QWidget *parent) : QTableView(parent), m_model(model)
{
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true); // no empty strip right of the cost
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height: the font height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The row header is only wide enough for the current-row triangle.
    verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("\u25BA")) + 10);
    const QFontMetrics fm = fontMetrics();
    const int digit = fm.horizontalAdvance(QLatin1Char('0'));
    setColumnWidth(TOrderListModel::MarkCol, fm.horizontalAdvance(QStringLiteral("[...]")) + 16);
    setColumnWidth(TOrderListModel::NoCol, digit * 14);
    setColumnWidth(TOrderListModel::DateCol, digit * 11);
    setColumnWidth(TOrderListModel::CustomerCol, digit * 30);
    setColumnWidth(TOrderListModel::ObjectCol, digit * 30);
    setColumnWidth(TOrderListModel::CostCol, digit * 22);
}

// Marks the inclusive range in either direction, e.g. from 5 to 2 marks rows 2 to 5. It only adds
// marks, and a -1 end (no current row) does nothing.
void TOrderGrid::markRange(int from, int to)
{
    if (from < 0 || to < 0)
        return;
    for (int r = std::min(from, to); r <= std::max(from, to); ++r)
        m_model->setMarked(r, true);
}

void TOrderGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // Shift+left click marks from the current row to the clicked row and moves the current row
    // there. It bypasses Qt's own selection so the range is shown by marks, not selection.
    if (at.isValid() && event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)) {
        markRange(currentIndex().row(), at.row());
        // Keeps the current column, or column 1 (the number) when there is none.
        setCurrentIndex(m_model->index(at.row(), currentIndex().isValid() ? currentIndex().column() : 1));
        return;
    }
    QTableView::mousePressEvent(event);
}

void TOrderGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // A double click on the mark column goes to the base class so it acts on the check box, not
    // open.
    if (at.isValid() && at.column() != TOrderListModel::MarkCol) {
        // The row double-clicked is the one opened.
        if (currentIndex().row() != at.row())
            setCurrentIndex(at);
        Q_EMIT openRequested();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TOrderGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Only Shift, Ctrl and Alt are compared, so keypad or other modifier flags do not block the
    // shortcuts.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        Q_EMIT openRequested();
        return;
    }
    if (key == Qt::Key_Delete && mods == Qt::ControlModifier) {
        Q_EMIT deleteRequested();
        return;
    }
    // Shift+Up/Down marks the row left and the row reached. At row 0, Up clamps to 0 and marks
    // only row 0. With no current row, from is -1 and markRange does nothing.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && mods == Qt::ShiftModifier) {
        const int from = currentIndex().row();
        const int to = std::clamp(from + (key == Qt::Key_Up ? -1 : 1), 0, m_model->rowCount() - 1);
        markRange(from, to);
        setCurrentIndex(m_model->index(to, std::max(1, currentIndex().column())));
        return;
    }
    // Space toggles the mark of the current row only.
    if (key == Qt::Key_Space && mods == Qt::NoModifier && currentIndex().isValid()) {
        const int row = currentIndex().row();
        m_model->setMarked(row, !m_model->isMarked(row));
        return;
    }
    QTableView::keyPressEvent(event);
}

// =============================================================== window

const QString TOrderListForm::Caption = QStringLiteral("Реестр заказов");

TOrderListForm::TOrderListForm(TMainForm &main, QWidget *parent) : TChildForm(parent), m_main(main)
{
    setObjectName(QStringLiteral("OrderListForm"));
    setWindowTitle(Caption);
    // Search asks through inputRunner, so the prompt can be replaced. value changes only when the
    // dialog is accepted.
    inputRunner = [this](const QString &title, const QString &label, QString &value) {
        bool ok = false;
        const QString text = QInputDialog::getText(this, title, label, QLineEdit::Normal, value, &ok);
        if (ok)
            value = text;
        return ok;
    };

    TDataTable &table = DM().T_OrderList;
    // m_tableOpened records whether this window opened the table, so the destructor closes only a
    // table it opened itself; an open table is re-read instead.
    if (!table.isActive()) {
        m_tableOpened = OpenDataSet(table); // reports a failure itself
    } else {
        try {
            table.refresh();
        } catch (const Error &e) {
            ShowErrorBox(e.text());
        }
    }

    Model = new TOrderListModel(table, this);
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    PC->setTabPosition(QTabWidget::South);
    OrderGrid = new TOrderGrid(Model, PC);
    OrderGrid->setObjectName(QStringLiteral("OrderGrid"));
    PC->addTab(OrderGrid, QStringLiteral("Реестр заказов"));
    PC->addTab(CreateDetailsPage(), QStringLiteral("Реквизиты"));
    PC->setCurrentIndex(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PC);

    CreateMenus();

    // When the user moves in the grid, pending detail edits are written first. That write re-reads
    // the table, so the target row is found again by order number before the table's 1-based
    // record is set.
    connect(OrderGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // m_syncing is set while SyncGridToTable moves the grid itself, so that move does
                // not post details and refresh again.
                if (m_syncing || !current.isValid())
                    return;
                // Writing the details reads the table again: the row is found
                // again by its number afterwards.
                const QString target = Model->numberAt(current.row());
                PostDetails();
                TDataTable &t = Model->table();
                const int row = Model->rowOfNumber(target);
                if (t.isActive() && row >= 0)
                    t.setRecNo(row + 1);
                SyncGridToTable();
                ShowDetails();
            });
    // After every reset: marks for vanished orders are dropped, the grid follows the table's
    // record again, and details and commands are refreshed.
    connect(Model, &QAbstractItemModel::modelReset, this, [this] {
        Model->pruneMarks();
        SyncGridToTable();
        ShowDetails();
        UpdateCommands();
    });
    // Moves of the table's cursor made elsewhere, such as Search's locate or the navigator, are
    // mirrored into the grid and details.
    connect(&table, &TDataSet::currentChanged, this, [this] {
        SyncGridToTable();
        ShowDetails();
    });
    connect(OrderGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TOrderListForm::TitleClicked);
    // Opening is posted as a window message and handled in event(), so it runs after the key or
    // double-click handling has finished.
    connect(OrderGrid, &TOrderGrid::openRequested, this, [this] { PostWindowMessage(this, UM_OPENREGORDER); });
    connect(OrderGrid, &TOrderGrid::deleteRequested, this, [this] { DeleteOrders(false); });
    // Switching tabs writes any edits and shows the current order afresh.
    connect(PC, &QTabWidget::currentChanged, this, [this] {
        PostDetails();
        ShowDetails();
    });

    // The frame's register tool bar acts on this window while it exists.
    connect(m_main.RegistrateOrderBut, &QAction::triggered, this, &TOrderListForm::RegisterOrderFiles);
    // This window is the receiver, so these frame connections go when the window is destroyed.
    connect(m_main.DeleteRegOrderBut, &QAction::triggered, this, [this] { DeleteOrders(true); });
    connect(m_main.MoveToArchiveBut, &QAction::triggered, this, [this] { ArchiveOrders(true); });

    // With records but none current, the first one becomes current.
    if (table.isActive() && table.recordCount() > 0 && table.recNo() == 0)
        table.first();
    SyncGridToTable();
    ShowDetails();
}

TOrderListForm::~TOrderListForm()
{
    // Closing the table empties the model; a window on its way out has no
    // count to show.
    disconnect(Model, nullptr, this, nullptr);
    // Closes the table only when this window opened it and the data module still exists.
    if (m_tableOpened && TDM::instance())
        CloseDataSet(DM().T_OrderList);
}

QWidget *TOrderListForm::CreateDetailsPage()
{
    // Five fields are read-only; only the order file and the notes memo can be edited. The file is
    // written when its editing finishes and the memo on focus out, through eventFilter.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("DetailsPage"));
    auto *v = new QVBoxLayout(page);
    auto *caption = new QLabel(QStringLiteral("Заказ"), page);
    caption->setFrameShape(QFrame::Panel);
    caption->setFrameShadow(QFrame::Raised);
    caption->setAlignment(Qt::AlignCenter);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    v->addWidget(caption);
    auto *form = new QFormLayout;
    auto line = [&](const char *name, const char *label, bool readOnly) {
        auto *e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        if (readOnly) {
            // Shown like a label's background, so the two editable fields stand out.
            QPalette p = e->palette();
            p.setColor(QPalette::Base, p.color(QPalette::Window));
            e->setPalette(p);
        }
        form->addRow(QString::fromUtf8(label), e);
        return e;
    };
    IDEdit = line("IDEdit", "Номер заказа", true);
    CustomerEdit = line("CustomerEdit", "Заказчик", true);
    PhoneEdit = line("PhoneEdit", "Телефон/Факс", true);
    ObjectEdit = line("ObjectEdit", "Объект", true);
    AddressEdit = line("AddressEdit", "Адрес объекта", true);
    OrderFileEdit = line("OrderFileEdit", "Файл заказа", false);
    Memo = new QPlainTextEdit(page);
    Memo->setObjectName(QStringLiteral("Memo"));
    form->addRow(QStringLiteral("Примечания"), Memo);
    v->addLayout(form, 1);
    connect(OrderFileEdit, &QLineEdit::editingFinished, this, &TOrderListForm::PostDetails);
    Memo->installEventFilter(this);
    return page;
}

void TOrderListForm::CreateMenus()
{
    RegisterMenu = new QMenu(QStringLiteral("&Реестр заказов"), this);
    RegisterItem = RegisterMenu->addAction(QStringLiteral("Зарегистрировать заказ"), this,
                                           &TOrderListForm::RegisterOrderFiles);
    OpenItem = RegisterMenu->addAction(QStringLiteral("Открыть заказ"), this,
                                       [this] { PostWindowMessage(this, UM_OPENREGORDER); });
    DeleteItem = RegisterMenu->addAction(QStringLiteral("&Удалить заказ"), this, [this] { DeleteOrders(true); });
    ArchiveItem = RegisterMenu->addAction(QStringLiteral("Перенести в архив"), this, [this] { ArchiveOrders(true); });
    RefreshItem = RegisterMenu->addAction(QStringLiteral("Обновить данные"), this, &TOrderListForm::RefreshOrder);
    RegisterMenu->addSeparator();
    EmptyItem = RegisterMenu->addAction(QStringLiteral("Очистить реестр"), this, &TOrderListForm::EmptyRegister);
    RegisterMenu->addSeparator();
    FindItem = RegisterMenu->addAction(QStringLiteral("Найти..."), this, &TOrderListForm::Search);
    // WidgetWithChildrenShortcut limits Ctrl+F to when the focus is inside this window, which is
    // why the action is added to the window.
    FindItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    FindItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(FindItem);

    SortMenu = new QMenu(QStringLiteral("Сортировать"), this);
    m_sortGroup = new QActionGroup(this);
    m_sortGroup->setExclusive(true);
    // Each sort item stores its index name in data(), which SortBy uses to tick the item; an empty
    // name stands for number order.
    auto sortItem = [this](const char *caption, const QString &index) {
        QAction *a = SortMenu->addAction(QString::fromUtf8(caption), this, [this, index] { SortBy(index); });
        a->setCheckable(true);
        a->setData(index);
        m_sortGroup->addAction(a);
        return a;
    };
    SortNoItem = sortItem("По номеру заказа", QString());
    SortDateItem = sortItem("По дате", QStringLiteral("Date"));
    SortCustomerItem = sortItem("По Ф.И.О. заказчика", QStringLiteral("CustName"));
    SortObjectItem = sortItem("По наименованию объекта", QStringLiteral("ObjName"));
}

QList<QMenu *> TOrderListForm::childMenus() const
{
    return {RegisterMenu, SortMenu};
}

// Local controls are always updated; the frame's items only when this window is the active one.
// With no orders, the open, delete, archive and refresh commands are disabled and both editable
// fields become read-only.
void TOrderListForm::UpdateCommands()
{
    TDataTable &t = Model->table();
    const int rows = t.isActive() ? t.recordCount() : 0;
    const bool any = rows > 0;
    OpenItem->setEnabled(any);
    DeleteItem->setEnabled(any);
    ArchiveItem->setEnabled(any);
    RefreshItem->setEnabled(any);
    OrderFileEdit->setReadOnly(!any);
    Memo->setReadOnly(!any);
    // The table is read again after saves in other windows too; the frame
    // shows the commands of the active window only.
    if (!m_main.IsActiveChild(this))
        return;
    m_main.setStatusText(0, QStringLiteral("Заказов: %1").arg(rows));
    // The register offers nothing to save or print, so these frame commands are switched off;
    // SaveBut follows SaveItem and so is off too.
    m_main.SaveItem->setEnabled(false);
    m_main.SaveAsItem->setEnabled(false);
    m_main.SaveAllItem->setEnabled(false);
    m_main.SaveBut->setEnabled(m_main.SaveItem->isEnabled());
    m_main.PrintBut->setEnabled(false);
    m_main.OpenRegOrderBut->setEnabled(any);
    m_main.DeleteRegOrderBut->setEnabled(any);
    m_main.MoveToArchiveBut->setEnabled(any);
    // The record navigator's moves and refresh.
    static const QStringList navigation{QStringLiteral("Первая"), QStringLiteral("Предыдущая"),
                                        QStringLiteral("Следующая"), QStringLiteral("Последняя"),
                                        QStringLiteral("Обновить данные")};
    // The navigator's buttons are matched by their tool tip texts, so renaming one of those texts
    // leaves that button out.
    for (QAction *a : m_main.OrderLstToolBar->actions())
        if (navigation.contains(a->toolTip()))
            a->setEnabled(any);
}

void TOrderListForm::Activated()
{
    // Re-reads the table each time the window becomes active, so registrations done elsewhere show
    // up.
    RefreshTable();
    UpdateCommands();
    if (PC->currentIndex() == 0)
        OrderGrid->setFocus();
    m_main.ShowRegisterToolBar();
    update();
}

QString TOrderListForm::CurrentNo() const
{
    const QModelIndex i = OrderGrid->currentIndex();
    return i.isValid() ? Model->numberAt(i.row()) : QString();
}

void TOrderListForm::SyncGridToTable()
{
    TDataTable &t = Model->table();
    // Nothing happens without an active table or current record, or when the record lies past the
    // model's rows because the model has not caught up yet.
    if (!t.isActive() || t.recNo() <= 0 || t.recNo() > Model->rowCount())
        return;
    const int row = t.recNo() - 1;
    if (OrderGrid->currentIndex().row() == row)
        return;
    m_syncing = true;
    const int column = OrderGrid->currentIndex().isValid() ? OrderGrid->currentIndex().column()
                                                           : int(TOrderListModel::NoCol);
    // Selects the whole row, keeping the current column, or the number column when there is none.
    OrderGrid->selectionModel()->setCurrentIndex(Model->index(row, column),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

void TOrderListForm::ShowDetails()
{
    TDataTable &t = Model->table();
    const bool has = t.isActive() && t.recNo() > 0;
    auto text = [&](const char *field) {
        return has ? t.fieldValue(QString::fromLatin1(field)).toString() : QString();
    };
    // m_detailsNo remembers which order the shown fields belong to; PostDetails writes edits to
    // that order even after the grid has moved.
    m_detailsNo = text("No");
    IDEdit->setText(m_detailsNo.toUpper());
    CustomerEdit->setText(text("Customer"));
    PhoneEdit->setText(text("Phone"));
    ObjectEdit->setText(text("Object"));
    AddressEdit->setText(text("Address"));
    OrderFileEdit->setText(text("OrderFile"));
    // Modified flags are cleared after filling, so only the user's own edits are written later.
    OrderFileEdit->setModified(false);
    Memo->setPlainText(text("Note"));
    Memo->document()->setModified(false);
}

void TOrderListForm::PostDetails()
{
    // With no order shown there is nothing to write to.
    if (m_detailsNo.isEmpty())
        return;
    QVariantMap values;
    if (OrderFileEdit->isModified())
        values.insert(QStringLiteral("OrderFile"), OrderFileEdit->text());
    if (Memo->document()->isModified())
        values.insert(QStringLiteral("Note"), Memo->toPlainText());
    if (values.isEmpty())
        return;
    // Flags are cleared before the write, so a call made again during the refresh below does not
    // write the same values twice.
    OrderFileEdit->setModified(false);
    Memo->document()->setModified(false);
    try {
        TOrderRegister reg;
        reg.updateFields(m_detailsNo, values);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
    // The refresh runs even after a failed write, so the shown values come back from the table.
    RefreshTable();
}

void TOrderListForm::RefreshTable()
{
    TDataTable &t = Model->table();
    if (!t.isActive())
        return;
    try {
        // Refresh errors are shown and not passed on; callers carry on with the table as it is.
        t.refresh();
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
    if (t.recordCount() > 0 && t.recNo() == 0)
        t.first();
}

void TOrderListForm::ClearOrderMarks()
{
    Model->clearMarks();
    UpdateCommands();
}

// Returns one path per marked order, in the order of marking; marked numbers no longer in the
// table are skipped.
QStringList TOrderListForm::SelectedOrderFiles() const
{
    const QStringList &numbers = Model->marks();
    QStringList files;
    TDataTable &t = Model->table();
    const TField *ref = t.findField(QStringLiteral("OrderFile"));
    const QHash<QString, int> rows = Model->rowsByNumber();
    for (const QString &no : std::as_const(numbers)) {
        const int row = rows.value(no, -1);
        if (row >= 0 && ref)
            files << RegisteredFilePath(ref->valueAt(row).toString());
    }
    return files;
}

void TOrderListForm::RegisterOrderFiles()
{
    PC->setCurrentIndex(0);
    FileDialogSetup &s = m_main.openDialogSetup();
    s.title = QStringLiteral("Открыть заказ...");
    s.defaultSuffix = QStringLiteral("kfo370");
    // The current order files end in ".kfo370"; "*.kfo" alone does not list them here.
    s.filter = QStringLiteral("Заказ (*.kfo *.kfo370)|*.kfo;*.kfo370|Все файлы (*.*)|*.*");
    s.filterIndex = 1;
    s.directory = OrdersDir;
    s.fileName.clear();
    s.multiSelect = true;
    s.save = false;
    // Nothing is registered when the dialog is cancelled or nothing is chosen.
    if (!m_main.RunFileDialog(s) || s.selected.isEmpty())
        return;
    WaitCursor wait;
    TDataTable &t = Model->table();
    // Bound controls are disabled during the bulk registration and enabled again afterwards even
    // when it failed, because the error is caught in between.
    t.disableControls();
    try {
        TOrderRegister reg;
        kv::RegisterOrderFiles(reg, s.selected);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
    t.enableControls();
    RefreshTable();
    UpdateCommands();
}

void TOrderListForm::OpenOrder()
{
    const QString no = CurrentNo();
    if (no.isEmpty())
        return;
    RegisterRow row;
    row.No = no;
    if (const TField *ref = Model->table().findField(QStringLiteral("OrderFile")))
        row.OrderFile = ref->valueAt(OrderGrid->currentIndex().row()).toString();
    // When no existing file is found for the row, nothing is opened.
    const std::optional<QString> path = ExistingOrderFile(row);
    if (!path)
        return;
    WaitCursor wait;
    // Through the frame: an order open already comes to the front instead.
    m_main.OpenDocumentFile(*path, TChildForm::Kind::Order);
}

void TOrderListForm::RefreshOrder()
{
    const QString no = CurrentNo();
    if (no.isEmpty() || !AskOkCancel(QStringLiteral("Обновить данные по заказу?")))
        return;
    try {
        TOrderRegister reg;
        RefreshRegisterRow(reg, no);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
    RefreshTable();
    UpdateCommands();
}

void TOrderListForm::DeleteOrders(bool ask)
{
    // Asking is optional: Ctrl+Delete in the grid calls with ask false and deletes without a
    // question.
    if (Model->rowCount() == 0 || (ask && !AskOkCancel(QStringLiteral("Удалить заказ?"))))
        return;
    RemoveOrders(false);
}

void TOrderListForm::ArchiveOrders(bool ask)
{
    if (Model->rowCount() == 0
        || (ask && !AskOkCancel(QStringLiteral("Поместить заказ в архив и удалить его из реестра?"))))
        return;
    RemoveOrders(true);
}

void TOrderListForm::RemoveOrders(bool archive)
{
    // Works on the marked orders, or on the current order when none are marked.
    QStringList numbers = Model->marks();
    if (numbers.isEmpty() && !CurrentNo().isEmpty())
        numbers << CurrentNo();
    if (numbers.isEmpty())
        return;
    // Marks are cleared before removal, so numbers of removed orders do not stay marked.
    Model->clearMarks();
    TDataTable &t = Model->table();
    t.disableControls();
    try {
        TOrderRegister reg;
        // The recycle choice comes from the setup and is false when there is none.
        const bool recycle = kvfSetup() && kvfSetup()->MoveToRecycled;
        RemoveRegisterRows(reg, numbers, archive, recycle);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
    t.enableControls();
    RefreshTable();
    UpdateCommands();
}

void TOrderListForm::EmptyRegister()
{
    if (Model->rowCount() == 0 || !AskOkCancel(QStringLiteral("Очистить реестр заказов не удаляя файлы заказов?")))
        return;
    // Marks are cleared first; a failure is shown with a heading of its own, and the table is
    // re-read either way.
    Model->clearMarks();
    try {
        TOrderRegister reg;
        kv::EmptyRegister(reg);
    } catch (const Error &e) {
        ShowErrorDetail(QStringLiteral("Ошибка очистки реестра"), e.text());
    }
    RefreshTable();
    UpdateCommands();
}

void TOrderListForm::Search()
{
    QString label = QStringLiteral("Номер заказа");
    QString field = QStringLiteral("No");
    // Searches the column the cursor is in when it is the customer or object column; any other
    // column searches by order number.
    switch (OrderGrid->currentIndex().column()) {
    case TOrderListModel::CustomerCol:
        label = QStringLiteral("Заказчик");
        field = QStringLiteral("Customer");
        break;
    case TOrderListModel::ObjectCol:
        label = QStringLiteral("Объект");
        field = QStringLiteral("Object");
        break;
    default:
        break;
    }
    QString value;
    if (!inputRunner || !inputRunner(QStringLiteral("Поиск"), label, value))
        return;
    TDataTable &t = Model->table();
    if (t.isActive())
        t.locate(field, value, LocateOption::CaseInsensitive | LocateOption::PartialKey);
}

void TOrderListForm::SortBy(const QString &indexName)
{
    TDataTable &t = Model->table();
    if (!t.isActive())
        return;
    // If the table refuses the index, the menu ticks stay as they were.
    try {
        t.setIndexName(indexName);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
        return;
    }
    // Ticks the item whose index name matches; the exclusive group unticks the rest.
    for (QAction *a : m_sortGroup->actions())
        if (a->data().toString() == indexName)
            a->setChecked(true);
}

void TOrderListForm::TitleClicked(int column)
{
    // Clicking the mark column's header marks every row when none are marked, and otherwise clears
    // all marks.
    if (column == TOrderListModel::MarkCol) {
        if (Model->marks().isEmpty())
            Model->markAll();
        else
            Model->clearMarks();
        return;
    }
    // The number and cost columns have no index of their own and fall back to number order.
    const QString field = Model->fieldName(column);
    if (field == QLatin1String("RegDate"))
        SortBy(QStringLiteral("Date"));
    else if (field == QLatin1String("Customer"))
        SortBy(QStringLiteral("CustName"));
    else if (field == QLatin1String("Object"))
        SortBy(QStringLiteral("ObjName"));
    else
        SortBy(QString());
}

bool TOrderListForm::event(QEvent *e)
{
    // The message posted by open requests is handled here.
    if (int(e->type()) == UM_OPENREGORDER) {
        OpenOrder();
        return true;
    }
    return TChildForm::event(e);
}

bool TOrderListForm::eventFilter(QObject *watched, QEvent *e)
{
    // Leaving the memo writes its text, since the memo has no editing-finished signal.
    if (watched == Memo && e->type() == QEvent::FocusOut)
        PostDetails();
    return TChildForm::eventFilter(watched, e);
}

void TOrderListForm::resizeEvent(QResizeEvent *e)
{
    TChildForm::resizeEvent(e);
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // The state is recorded only for a visible window inside an MDI sub-window: 1 minimized, 2
    // maximized, 0 otherwise.
    if (sub && sub->isVisible() && kvfSetup()) {
        const Qt::WindowStates s = sub->windowState();
        kvfSetup()->VoderivarOrderWinState = (s & Qt::WindowMinimized) ? 1 : (s & Qt::WindowMaximized) ? 2 : 0;
    }
}

void InstallOrderListForm(WindowHooks &hooks)
{
    // The frame creates the register window through this hook.
    hooks.CreateOrderListForm = [](TMainForm &main) -> TChildForm * { return new TOrderListForm(main); };
}

} // namespace kv
