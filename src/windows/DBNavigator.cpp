/*
 * Builds a row of tool buttons, one per Button value, that move through and edit the table of a
 * bound TDBGrid. setGrid links the navigator to the grid's table changes, record moves and editor
 * state, and each of these calls updateButtons, which enables only the buttons that fit the
 * current state. Every action, whether it comes from a button, the refresh key or a caller, goes
 * through click. Each move is made only after postPending succeeds, so a pending edit is written
 * before the cursor leaves it. Icons are drawn in code on 16×16 pixmaps.
 */
#include "DBNavigator.h"

#include "DBGrid.h"

#include "core/DataEditor.h"
#include "core/DataSet.h"
#include "tools/Errors.h"
#include "tools/Messages.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QShortcut>
#include <QToolButton>
#include <algorithm>

namespace kv {

namespace {

// Draws one button's glyph on a transparent 16×16 pixmap; most cases fill shapes with the dark
// ink, while Post, Cancel and Refresh use their own pens.
QIcon navigatorIcon(TDBNavigator::Button b)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x20, 0x20, 0x20);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // A triangle pointing left: its tip is at (x, 8) and its base lies 6 px to the right, spanning
    // y 3 to 13; right mirrors it with the tip at x + 6.
    auto left = [&p](double x) {
        QPainterPath t;
        t.moveTo(x, 8);
        t.lineTo(x + 6, 3);
        t.lineTo(x + 6, 13);
        t.closeSubpath();
        p.drawPath(t);
    };
    auto right = [&p](double x) {
        QPainterPath t;
        t.moveTo(x + 6, 8);
        t.lineTo(x, 3);
        t.lineTo(x, 13);
        t.closeSubpath();
        p.drawPath(t);
    };
    switch (b) {
    case TDBNavigator::First: p.drawRect(QRectF(3, 3, 2, 10)); left(6); break;
    // Two triangles at 1.5 and 8.5 cover x 1.5 to 14.5, almost the full width.
    case TDBNavigator::PriorPage: left(1.5); left(8.5); break;
    case TDBNavigator::Prior: left(5); break;
    case TDBNavigator::Next: right(5); break;
    case TDBNavigator::NextPage: right(1.5); right(8.5); break;
    case TDBNavigator::Last: right(4); p.drawRect(QRectF(11, 3, 2, 10)); break;
    case TDBNavigator::Insert: p.drawRect(QRectF(7, 3, 2, 10)); p.drawRect(QRectF(3, 7, 10, 2)); break;
    case TDBNavigator::Delete: p.drawRect(QRectF(3, 7, 10, 2)); break;
    case TDBNavigator::Edit: {
        QPainterPath t;
        t.moveTo(8, 4);
        t.lineTo(13, 12);
        t.lineTo(3, 12);
        t.closeSubpath();
        p.drawPath(t);
        break;
    }
    case TDBNavigator::Post: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x10, 0x70, 0x10), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    }
    case TDBNavigator::Cancel: {
        p.setPen(QPen(QColor(0xA0, 0x10, 0x10), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
    case TDBNavigator::Refresh: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::FlatCap));
        // Qt angles are in sixteenths of a degree: the arc starts at 100° and runs 280°, leaving a
        // gap near the top where the arrowhead sits.
        p.drawArc(QRectF(3.5, 3.5, 9, 9), 100 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        QPainterPath t;
        t.moveTo(8, 1);
        t.lineTo(12, 4);
        t.lineTo(8, 7);
        t.closeSubpath();
        p.drawPath(t);
        break;
    }
    }
    return QIcon(pm);
}

// Object names indexed by Button value, so their order must follow the enum.
const char *const ButtonNames[TDBNavigator::ButtonCount] = {
    "nbFirst", "nbPriorPage", "nbPrior", "nbNext", "nbNextPage", "nbLast",
    "nbInsert", "nbDelete", "nbEdit", "nbPost", "nbCancel", "nbRefresh"};

} // namespace

TDBNavigator::TDBNavigator(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Buttons are created in enum order, so m_buttons[b] is the button for value b.
    for (int i = 0; i < ButtonCount; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(ButtonNames[i]));
        b->setIcon(navigatorIcon(Button(i)));
        b->setIconSize(QSize(16, 16));
        b->setFixedSize(23, 23);
        // NoFocus leaves keyboard focus on the grid when a button is pressed.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, i] { click(Button(i)); });
        layout->addWidget(b);
        m_buttons[i] = b;
    }
    // Ten hints in setHints order; the page buttons are not part of that order and get their
    // tooltips separately below.
    setHints({QStringLiteral("Первая"), QStringLiteral("Предыдущая"), QStringLiteral("Следующая"),
              QStringLiteral("Последняя"), QStringLiteral("Новая"), QStringLiteral("Удалить"),
              QStringLiteral("Редактировать"), QStringLiteral("Записать изменения"),
              QStringLiteral("Отказаться от изменений"), QStringLiteral("Обновить экран")});
    m_buttons[PriorPage]->setToolTip(QStringLiteral("Предыдущая страница"));
    m_buttons[NextPage]->setToolTip(QStringLiteral("Следующая страница"));
    // The page buttons start hidden; a caller shows them through setVisibleButtons.
    setVisibleButtons({First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh});
    updateButtons();
}

void TDBNavigator::setHints(const QStringList &hints)
{
    // Maps hint position to button; PriorPage and NextPage have no position, so setHints never
    // changes their tooltips.
    const Button order[] = {First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh};
    // A shorter list sets only the leading buttons; hints beyond the tenth are ignored.
    for (int i = 0; i < 10 && i < hints.size(); ++i)
        m_buttons[order[i]]->setToolTip(hints.at(i));
    // Only when all ten hints are given is the refresh hint rewritten with the key text appended,
    // such as "hint (F5)"; otherwise it keeps the bare hint from the loop.
    if (hints.size() >= 10)
        m_buttons[Refresh]->setToolTip(
            QStringLiteral("%1 (%2)").arg(hints.at(9), QKeySequence(RefreshKey).toString(QKeySequence::NativeText)));
}

void TDBNavigator::setVisibleButtons(const QList<Button> &buttons)
{
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[i]->setVisible(buttons.contains(Button(i)));
    // Shrinks the widget to the buttons that are still visible.
    adjustSize();
}

void TDBNavigator::setGrid(TDBGrid *grid)
{
    // Drops the links to the previous grid so its signals no longer update this navigator.
    for (const auto &c : m_links)
        disconnect(c);
    m_links.clear();
    // m_refreshKey is a QPointer: if the old grid has already deleted the shortcut as its child,
    // the pointer reads null and the delete does nothing.
    delete m_refreshKey;
    m_grid = grid;
    if (grid) {
        // Only while the grid has the focus, so that several grids of one
        // window each refresh their own table.
        m_refreshKey = new QShortcut(QKeySequence(RefreshKey), grid, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        // The key acts only when the refresh button could be clicked, that is, when it is visible
        // and enabled.
        connect(m_refreshKey, &QShortcut::activated, this, [this] {
            if (!m_buttons[Refresh]->isHidden() && m_buttons[Refresh]->isEnabled())
                click(Refresh);
        });
        // These three links cover data changes, record moves and edit state, which are the inputs
        // updateButtons reads.
        m_links << connect(&grid->table(), &TDataSet::dataChanged, this, &TDBNavigator::updateButtons);
        m_links << connect(&grid->table(), &TDataSet::currentChanged, this, &TDBNavigator::updateButtons);
        m_links << connect(&grid->editor(), &TDataEditor::stateChanged, this, &TDBNavigator::updateButtons);
    }
    // Also runs with a null grid, which disables every button.
    updateButtons();
}

void TDBNavigator::updateButtons()
{
    // With no grid or an inactive table, every button is disabled, hidden ones included.
    const bool active = m_grid && m_grid->table().isActive();
    if (!active) {
        for (QToolButton *b : m_buttons)
            b->setEnabled(false);
        return;
    }
    TDataTable &t = m_grid->table();
    const bool editing = m_grid->editor().isEditing();
    const bool inserting = m_grid->editor().state() == TDataEditor::State::Insert;
    const bool can = m_grid->canModify();
    const int count = t.recordCount();
    const int rec = t.recNo();
    // Example: with 5 records at record 1, up is false and down is true; at record 5 it is the
    // reverse. While inserting, both directions are enabled whenever the table has any record.
    const bool up = inserting ? count > 0 : rec > 1;
    const bool down = inserting ? count > 0 : rec < count;
    m_buttons[First]->setEnabled(up);
    m_buttons[PriorPage]->setEnabled(up);
    m_buttons[Prior]->setEnabled(up);
    m_buttons[Next]->setEnabled(down);
    m_buttons[NextPage]->setEnabled(down);
    m_buttons[Last]->setEnabled(down);
    m_buttons[Insert]->setEnabled(can && m_grid->allowInsert());
    // Delete also needs at least one record row in the grid's model, not just a nonzero table
    // count.
    m_buttons[Delete]->setEnabled(can && m_grid->allowDelete() && m_grid->dbModel()->recordRows() > 0);
    m_buttons[Edit]->setEnabled(can && !editing && count > 0);
    m_buttons[Post]->setEnabled(can && editing);
    m_buttons[Cancel]->setEnabled(can && editing);
    // Refresh does not depend on modify rights, but an open edit disables it.
    m_buttons[Refresh]->setEnabled(!editing);
}

void TDBNavigator::click(Button b)
{
    if (!m_grid || !m_grid->table().isActive())
        return;
    TDataTable &t = m_grid->table();
    // Focus moves to the grid so keys act there, except while a cell editor is open, which then
    // keeps the focus.
    if (!m_grid->isEditingCell())
        m_grid->setFocus(Qt::OtherFocusReason);
    try {
        switch (b) {
        case First:
            // Each move first posts any pending edit; if postPending returns false, the cursor
            // stays where it is.
            if (m_grid->postPending())
                t.first();
            break;
        case PriorPage:
            if (m_grid->postPending())
                t.setRecNo(std::max(1, t.recNo() - PageRows));
            break;
        case Prior:
            if (m_grid->postPending())
                t.prior();
            break;
        case Next:
            if (m_grid->postPending())
                t.next();
            break;
        case NextPage:
            if (m_grid->postPending())
                t.setRecNo(std::min(t.recordCount(), t.recNo() + PageRows));
            break;
        case Last:
            if (m_grid->postPending())
                t.last();
            break;
        case Insert:
            m_grid->insertRecord();
            break;
        case Delete: {
            // The grid's own confirmation setting is swapped for the navigator's during this
            // delete and restored afterwards.
            const bool confirm = m_grid->confirmDelete();
            m_grid->setConfirmDelete(m_confirmDelete);
            m_grid->clearSelection();
            m_grid->deleteRecords(false);
            m_grid->setConfirmDelete(confirm);
            break;
        }
        case Edit:
            // The cell editor opens only if the model agrees to start editing the current row.
            if (m_grid->dbModel()->beginEditAt(m_grid->dbModel()->currentRow()))
                m_grid->edit(m_grid->currentIndex());
            break;
        case Post:
            m_grid->postPending();
            break;
        case Cancel:
            m_grid->cancelPending();
            break;
        case Refresh:
            // Like the moves, refresh happens only after the pending edit has been written.
            if (m_grid->postPending())
                t.refresh();
            break;
        }
    } catch (const Error &e) {
        // Errors from the table or the grid are shown here and not passed on.
        ShowErrorBox(e.text());
    }
    // Runs after every click, failed or not, so the buttons match whatever state the action left.
    updateButtons();
}

} // namespace kv
