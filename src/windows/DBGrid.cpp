/*
 * Shows a data table as an editable Qt table view over a TDBGridModel. The delegate builds an
 * editor suited to each field: a lookup combo, a length-limited or upper-casing line edit, or a
 * numeric line edit. It also draws and toggles centred check boxes. TDBGrid keeps the view's
 * current row and the table's current record in step. syncCurrent pulls the view onto the record,
 * and leaveRowTo writes any pending edit before moving the record to the row the user chose.
 * Optional fixed columns are a second view over the same model and selection model, laid over the
 * left edge. HandleGridKey maps the Insert, Ctrl and Delete shortcuts to clipboard, insert and
 * delete actions, and QtInputQuery asks for one line of text.
 */
#include "DBGrid.h"

#include "core/DataEditor.h"
#include "core/DataSet.h"
#include "core/RecClipBoard.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/Win1251.h"
#include "windows/AppTitle.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <algorithm>

namespace kv {

namespace {

// Letters of the Ctrl shortcuts, also as typed with the Russian layout (the
// same keys).
bool isLetterKey(int key, char latin)
{
    // Only C, V and B are recognised; any other letter gives false.
    switch (latin) {
    case 'C': return key == Qt::Key_C || key == 0x0421;
    case 'V': return key == Qt::Key_V || key == 0x041C;
    case 'B': return key == Qt::Key_B || key == 0x0418;
    }
    return false;
}

// The rows the grid marked, as the record clipboard asks for them.
class GridRowSelection : public TRowSelection
{
public:
    explicit GridRowSelection(TDBGrid &grid) : m_grid(grid) {}
    // Bookmarks in ascending row order; a row whose bookmark is negative is left out. With fewer
    // than two rows selected, markedRows is empty, so the result is empty too.
    QList<qint64> selectedBookmarks() const override
    {
        QList<qint64> out;
        for (int row : m_grid.markedRows()) {
            const qint64 bm = m_grid.dbModel()->bookmarkOfRow(row);
            if (bm >= 0)
                out << bm;
        }
        return out;
    }
    // Leaves only the current row selected, which markedRows then reports as no marking.
    void clearSelection() override
    {
        m_grid.selectionModel()->select(m_grid.currentIndex(),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

private:
    TDBGrid &m_grid;
};

} // namespace

// ============================================================= delegate

TDBGridDelegate::TDBGridDelegate(TDBGridModel *model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}

// Lookup columns get a combo of (shown text, stored value) pairs. Every other column gets a
// frameless line edit: plain when the column has no field, and otherwise limited by the field's
// type.
QWidget *TDBGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const int c = index.column();
    if (m_model->isLookupColumn(c)) {
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("LookupCombo"));
        for (const auto &item : m_model->lookupItems(c))
            box->addItem(item.first, item.second);
        return box;
    }
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    const TField *f = m_model->field(c);
    if (!f)
        return edit;
    if (f->def().isText()) {
        if (f->size() > 0)
            edit->setMaxLength(f->size());
        if (f->def().upperCase) {
            // textEdited fires only for user edits, so this setText does not run the handler
            // again. The cursor is put back because setText moves it to the end.
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
                const int pos = edit->cursorPosition();
                edit->setText(cp1251::toUpper(text));
                edit->setCursorPosition(pos);
            });
        }
    } else if (TDBGridModel::isNumberType(f->dataType())) {
        // Decimal and Money fields take a fraction after '.' or ','. For example, "-1 250,5" is
        // accepted there but refused by the integer pattern, which allows only a sign, digits and
        // spaces.
        const bool integer = f->dataType() != FieldType::Decimal && f->dataType() != FieldType::Money;
        const QString pattern = integer ? QStringLiteral("[-+]?[0-9 ]*") : QStringLiteral("[-+]?[0-9 ]*([.,][0-9]*)?");
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
        edit->setAlignment(Qt::AlignRight);
    }
    return edit;
}

void TDBGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = m_model->editText(index.row(), index.column());
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // Picks the item whose stored value equals the cell's edit text; the last such item wins.
        // With no match the index is -1 and the combo shows nothing.
        int found = -1;
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i).toString() == text)
                found = i;
        box->setCurrentIndex(found);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(text);
}

void TDBGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // With no item chosen, nothing is written and the field keeps its value.
        if (box->currentIndex() >= 0)
            model->setData(index, box->currentData(), Qt::EditRole);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void TDBGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_model->isCheckColumn(index.column())) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The check box in the middle of the cell.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *w = option.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    const bool checked = opt.checkState == Qt::Checked;
    // The cell background is drawn first, without the style's own indicator or text. The indicator
    // is then drawn on its own, centred in the cell.
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

    QStyleOptionViewItem box = option;
    box.features |= QStyleOptionViewItem::HasCheckIndicator;
    QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, w);
    r.moveCenter(option.rect.center());
    box.rect = r;
    // The indicator keeps only the enabled flag from the cell state and adds on or off, so
    // selection and hover do not change how it looks.
    box.state = (option.state & QStyle::State_Enabled) | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, w);
}

bool TDBGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    if (!m_model->isCheckColumn(index.column()))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // A check cell that the model does not mark as checkable ignores all input.
    if (!(model->flags(index) & Qt::ItemIsUserCheckable))
        return false;
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
        break;
    }
    // A double click is reported as handled and changes nothing. Only the release of a left click
    // inside the cell, or Space or Select, toggles the value.
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        return false;
    }
    if (!toggle)
        return false;
    // Flips the current state through CheckStateRole; the model's setData decides whether the
    // change is taken.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool TDBGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *editor = qobject_cast<QWidget *>(object);
        auto *box = qobject_cast<QComboBox *>(object);
        // Return or Enter writes the editor's text and closes it with NoHint, so the current cell
        // stays where it is. While a combo's popup is open, the key is left to the popup for
        // picking an item.
        if (editor && (key == Qt::Key_Return || key == Qt::Key_Enter) && !(box && box->view()->isVisible())) {
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// ================================================================= grid

TDBGrid::TDBGrid(TDataTable &table, const QList<TDBGridColumn> &columns, QWidget *parent)
    : QTableView(parent), m_model(new TDBGridModel(table, columns, this)),
      m_delegate(new TDBGridDelegate(m_model, this)), m_selection(std::make_unique<GridRowSelection>(*this))
{
    // While rows come and go the selection model moves the current index
    // by itself; that is no move of the user's. These run before the view's
    // own handlers because they are connected first.
    auto changing = [this] { m_modelChanging = true; };
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, changing);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, changing);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, changing);
    connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, changing);
    setModel(m_model);
    // After the change the flag is cleared, and the view's current row is pulled back onto the
    // table's record.
    auto changed = [this] {
        m_modelChanging = false;
        syncCurrent();
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, changed);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, changed);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Any key press starts editing the current cell, and so does a click on an already selected
    // cell.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The row header is just wide enough for the edit indicator text plus 10 pixels.
    verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(TDBGridModel::IndicatorEdit) + 10);
    verticalHeader()->setHighlightSections(false);
    // Widths depend on the header font, so they are set after the header has been configured.
    applyColumnWidths();

    connect(m_model, &TDBGridModel::currentMoved, this, &TDBGrid::syncCurrent);
    // The view starts on the table's current record.
    syncCurrent();
}

TDBGrid::~TDBGrid() = default;

TDataTable &TDBGrid::table() const { return m_model->table(); }

TDataEditor &TDBGrid::editor() const { return m_model->editor(); }

bool TDBGrid::canModify() const { return m_model->canModify(); }

void TDBGrid::setReadOnly(bool readOnly) { m_model->setReadOnly(readOnly); }

void TDBGrid::setClipboardHandlers(Handler copy, Handler paste, Handler clone)
{
    m_copy = std::move(copy);
    m_paste = std::move(paste);
    m_clone = std::move(clone);
}

// For example, a title with words A B C is tried whole, then split as "A | B C" and "A B | C", and
// the narrowest wider half is kept. The result is the larger of chars times the width of '0' plus
// 10, and that title width plus 16. With '0' 7 pixels wide and 12 chars that is 94; a best title
// width of 60 gives 76, so the column is 94 wide.
int TDBGrid::widthForChars(int chars, const QString &title) const
{
    // A long title wraps onto a second line: the column takes the wider half
    // of the best split.
    const QFontMetrics head = horizontalHeader()->fontMetrics();
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int best = head.horizontalAdvance(title);
    for (int i = 1; i < words.size(); ++i) {
        const int a = head.horizontalAdvance(words.mid(0, i).join(QLatin1Char(' ')));
        const int b = head.horizontalAdvance(words.mid(i).join(QLatin1Char(' ')));
        best = std::min(best, std::max(a, b));
    }
    const int text = fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 10;
    return std::max(text, best + 16);
}

void TDBGrid::applyColumnWidths()
{
    int lines = 1;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int chars = m_model->column(c).width;
        // Columns without a set width fall back to: 10 with no field, 4 for a check box, the text
        // size clamped to 4..30 (size 50 gives 30, size 2 gives 4), and 10 otherwise.
        if (chars <= 0) {
            const TField *f = m_model->field(c);
            if (!f)
                chars = 10;
            else if (f->def().checkBox)
                chars = 4;
            else if (f->def().isText())
                chars = std::clamp(f->size(), 4, 30);
            else
                chars = 10;
        }
        const QString title = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int width = widthForChars(chars, title);
        setColumnWidth(c, width);
        // One title wider than its column, with 12 pixels to spare, makes the whole header two
        // lines high.
        if (horizontalHeader()->fontMetrics().horizontalAdvance(title) + 12 > width)
            lines = 2;
    }
    horizontalHeader()->setFixedHeight(horizontalHeader()->fontMetrics().lineSpacing() * lines + 12);
}

QList<int> TDBGrid::markedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows << i.row();
    // A single selected row is the current row, not a marking, so it returns empty. Callers then
    // act on the current record alone.
    if (rows.size() < 2)
        return {};
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Does nothing while it is already running, while rows are changing, or when the table's row is
// outside the model, such as -1 on an empty table. On the same row it leaves the column alone.
// Otherwise it selects the whole row, in the last column the user was in, clamped to the existing
// columns. m_syncing stops currentChanged from treating this as a user move.
void TDBGrid::syncCurrent()
{
    if (m_syncing || m_modelChanging)
        return;
    const int row = m_model->currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && cur.row() == row)
        return;
    const int column = std::clamp(m_column, 0, std::max(0, m_model->columnCount() - 1));
    m_syncing = true;
    selectionModel()->setCurrentIndex(m_model->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The column is kept even during a sync, so syncCurrent returns to the column the user last
    // used.
    if (current.isValid())
        m_column = current.column();
    if (m_syncing || m_modelChanging || !current.isValid())
        return;
    leaveRowTo(current.row());
}

void TDBGrid::leaveRowTo(int row)
{
    if (row == m_model->currentRow())
        return;
    // The bookmark is read before posting, since writing the row may change which record a row
    // number stands for.
    const qint64 target = m_model->bookmarkOfRow(row);
    if (editor().isEditing()) {
        try {
            editor().post();
        } catch (const Error &e) {
            ShowErrorBox(e.text());
            // The view goes back to the record that is still being edited, and the table does not
            // move.
            syncCurrent(); // back on the record that could not be written
            return;
        }
    }
    if (target >= 0) {
        // Set so that the table's own move notice does not re-enter syncCurrent midway; the
        // explicit call below lines the view up afterwards. With a negative bookmark the table
        // stays put, and the view returns to its record.
        m_syncing = true;
        table().gotoBookmark(target);
        m_syncing = false;
    }
    syncCurrent();
}

bool TDBGrid::postPending()
{
    // An open cell editor is committed into the record first, so checkBrowseMode writes what was
    // typed. False, with the error shown, when the record cannot be written.
    if (isEditingCell()) {
        if (QWidget *ed = indexWidget(currentIndex())) {
            commitData(ed);
            closeEditor(ed, QAbstractItemDelegate::NoHint);
        }
    }
    try {
        editor().checkBrowseMode();
    } catch (const Error &e) {
        ShowErrorBox(e.text());
        return false;
    }
    return true;
}

void TDBGrid::cancelPending()
{
    if (isEditingCell()) {
        if (QWidget *ed = indexWidget(currentIndex()))
            closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
    }
    // The open cell editor is closed without writing, then the record's pending changes are
    // dropped.
    editor().cancel();
}

void TDBGrid::insertRecord()
{
    // A new record is inserted only when the grid may change and allows insert, and only after any
    // pending row has been written.
    if (!canModify() || !m_allowInsert || !postPending())
        return;
    try {
        editor().insert();
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
}

void TDBGrid::deleteRecords(bool allRows)
{
    if (!canModify() || !m_allowDelete || m_model->recordRows() == 0)
        return;
    // Ctrl+Shift+Delete clears the whole table. Otherwise two or more selected rows are deleted,
    // and with fewer the current record alone is deleted.
    const QList<int> marked = allRows ? QList<int>() : markedRows();
    if (m_confirmDelete) {
        const QString question = allRows           ? QStringLiteral("Удалить все записи?")
                                 : marked.isEmpty() ? QStringLiteral("Удалить запись?")
                                                    : QStringLiteral("Удалить %1 записей?").arg(marked.size());
        if (!AskOkCancel(question))
            return;
    }
    if (isEditingCell()) {
        if (QWidget *ed = indexWidget(currentIndex()))
            closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
    }
    try {
        if (!allRows && marked.isEmpty()) {
            editor().deleteCurrent();
            return;
        }
        QList<qint64> rows;
        // Bookmarks are collected up front because row numbers shift with each deletion.
        for (int r : marked)
            rows << m_model->bookmarkOfRow(r);
        DisabledControls off(table());
        // The pending edit is dropped, not written, before the deletions.
        editor().cancel();
        if (allRows) {
            // Repeats on the first record until the count reaches zero.
            while (table().recordCount() > 0) {
                table().first();
                table().deleteRecord();
            }
            return;
        }
        for (qint64 bm : rows)
            if (bm >= 0 && table().gotoBookmark(bm))
                table().deleteRecord();
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
}

void TDBGrid::keyPressEvent(QKeyEvent *event)
{
    // Grid shortcuts are tried first. Unhandled keys go on to the Escape check and then to the
    // table view.
    if (HandleGridKey(*this, event->key(), event->modifiers(), m_copy, m_paste, m_clone)) {
        event->accept();
        return;
    }
    // Escape with only the record in edit, and no cell editor open, cancels the record's changes.
    // With a cell editor open, the view closes just that editor.
    if (event->key() == Qt::Key_Escape && !isEditingCell() && editor().isEditing()) {
        cancelPending();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// -------------------------------------------------------- fixed columns

int TDBGrid::fixedColumns() const { return m_model->fixedColumns(); }

// The summed width of the visible columns among the first fixedColumns; this is the width of the
// overlay.
int TDBGrid::frozenWidth() const
{
    int w = 0;
    for (int c = 0; c < fixedColumns() && c < m_model->columnCount(); ++c)
        if (!isColumnHidden(c))
            w += columnWidth(c);
    return w;
}

void TDBGrid::setFixedColumns(int count)
{
    m_model->setFixedColumns(count);
    // Zero or a negative count removes the overlay, and every column scrolls.
    if (count <= 0) {
        delete m_frozen;
        m_frozen = nullptr;
        return;
    }
    if (!m_frozen) {
        // The overlay shares the model and the selection model, so a selection in either view
        // shows in both. It takes no focus and never edits.
        m_frozen = new QTableView(this);
        m_frozen->setObjectName(QStringLiteral("FixedColumns"));
        m_frozen->setModel(m_model);
        m_frozen->setItemDelegate(new TDBGridDelegate(m_model, m_frozen)); // a delegate talks to one view
        m_frozen->setSelectionModel(selectionModel());
        m_frozen->setFocusPolicy(Qt::NoFocus);
        m_frozen->setFrameShape(QFrame::NoFrame);
        m_frozen->verticalHeader()->hide();
        m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_frozen->horizontalHeader()->setHighlightSections(false);
        m_frozen->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
        m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setSelectionBehavior(selectionBehavior());
        m_frozen->setSelectionMode(selectionMode());
        m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_frozen->setWordWrap(false);
        m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        // A press on the overlay hands focus to this grid, since the overlay cannot take focus
        // itself.
        m_frozen->viewport()->installEventFilter(this);
        viewport()->stackUnder(m_frozen);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int index, int, int size) {
            if (m_frozen && index < fixedColumns()) {
                m_frozen->setColumnWidth(index, size);
                updateFrozenGeometry();
            }
        });
        // The vertical scroll bars are linked both ways, so the fixed rows follow the scrolled
        // rows.
        connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
                &QAbstractSlider::setValue);
    }
    // The overlay shows only the first count columns, each as wide as here.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        m_frozen->setColumnHidden(c, c >= count);
        m_frozen->setColumnWidth(c, columnWidth(c));
    }
    updateFrozenGeometry();
    m_frozen->show();
}

void TDBGrid::updateFrozenGeometry()
{
    if (!m_frozen)
        return;
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // The overlay sits just right of the row header inside the frame. It is as tall as the header
    // plus the viewport, and its header height is matched so the rows line up.
    m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth(),
                          viewport()->height() + horizontalHeader()->height());
}

void TDBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

QModelIndex TDBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // When moving left lands on a column partly under the overlay, the view scrolls back by the
    // overlap. For example, x = 40 with a frozen width of 120 lowers the scroll value by 80.
    if (m_frozen && cursorAction == MoveLeft && current.column() >= fixedColumns()) {
        const int x = visualRect(current).topLeft().x();
        if (x < frozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x - frozenWidth());
    }
    return current;
}

void TDBGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!m_frozen || index.column() >= fixedColumns()) {
        QTableView::scrollTo(index, hint);
        // A column under the fixed ones is moved out from under them.
        if (m_frozen && index.isValid()) {
            const int x = visualRect(index).left();
            if (x < frozenWidth())
                horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x - frozenWidth());
        }
        return;
    }
    // A fixed column is always visible, so only the vertical scroll is applied; the horizontal
    // position is put back.
    const int keep = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(keep);
}

bool TDBGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (m_frozen && watched == m_frozen->viewport() && event->type() == QEvent::MouseButtonPress)
        setFocus(Qt::MouseFocusReason);
    return QTableView::eventFilter(watched, event);
}

// ============================================================ grid keys

bool HandleGridKey(TDBGrid &grid, int key, Qt::KeyboardModifiers shift, const TDBGrid::Handler &copyHandler,
                   const TDBGrid::Handler &pasteHandler, const TDBGrid::Handler &cloneHandler)
{
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    const bool withShift = shift.testFlag(Qt::ShiftModifier);
    const bool editing = grid.isEditingCell();
    const bool modifiable = grid.canModify();
    TDBGridModel &model = *grid.dbModel();
    const QModelIndex cur = grid.currentIndex();

    if (key == Qt::Key_Insert) {
        if (editing)
            return false;
        if (ctrl) {
            if (cur.isValid())
                QGuiApplication::clipboard()->setText(model.editText(cur.row(), cur.column()));
            return true;
        }
        if (withShift) {
            if (modifiable && cur.isValid())
                model.setCellValue(cur.row(), cur.column(), QGuiApplication::clipboard()->text());
            return true;
        }
        if (modifiable)
            grid.insertRecord();
        return true;
    }
    if (ctrl && isLetterKey(key, 'C')) {
        if (!copyHandler)
            return false;
        copyHandler();
        return true;
    }
    if (ctrl && isLetterKey(key, 'V')) {
        if (!pasteHandler || !modifiable)
            return false;
        pasteHandler();
        return true;
    }
    if (ctrl && isLetterKey(key, 'B')) {
        if (!cloneHandler || !modifiable)
            return false;
        cloneHandler();
        return true;
    }
    if (ctrl && key == Qt::Key_Delete) {
        if (modifiable && model.recordRows() > 0)
            grid.deleteRecords(withShift);
        return true;
    }
    return false;
}

// Asks for one line of text over the active modal dialog or else the active window. value goes in
// as the default and comes back changed only on OK; otherwise the result is false and value stays
// as it was.
bool QtInputQuery(const QString &prompt, QString &value)
{
    QInputDialog box(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                        : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("InputQuery"));
    box.setWindowTitle(ApplicationTitle());
    box.setLabelText(prompt);
    box.setTextValue(value);
    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}

} // namespace kv
