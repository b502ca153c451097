/*
 * Implements the undo commands declared in the header. Each one changes an order only through
 * TakePosition, InsertPosition or a position's Checked flag, then calls the window's callback. The
 * add and remove commands hold the positions they took out in unique_ptr members. The replace
 * command swaps one held version with the one in the order. The arrange command finds positions by
 * address, so it does not depend on row numbers that later edits may have shifted. Rows are
 * checked against the current count, and a row out of range is skipped rather than failing.
 */
#include "PositionCommands.h"

#include "model/Construction.h"
#include "model/Order.h"

#include <QObject>
#include <algorithm>

namespace kv {

namespace {
// A linear search by address that returns -1 when the position is no longer in the order, which
// tells arrange to skip it.
int indexOf(const TkvfOrder &order, const TkvfConstruction *p)
{
    for (int i = 0; i < order.PositionCount(); ++i)
        if (&order.Position(i) == p)
            return i;
    return -1;
}
} // namespace

// ------------------------------------------------------------ add

TAddPositionCommand::TAddPositionCommand(TkvfOrder &order, int row, std::unique_ptr<TkvfConstruction> position,
                                         PositionsChanged changed)
    : QUndoCommand(QStringLiteral("Новая позиция")), m_order(order), m_row(row), m_out(std::move(position)),
      m_changed(std::move(changed))
{
}

TAddPositionCommand::~TAddPositionCommand() = default;

void TAddPositionCommand::redo()
{
    // redo moves m_out into the order, so m_out is filled again only by undo.
    if (!m_out)
        return;
    // Clamps the row to 0..count, so a row past the end appends: row 7 with 5 positions inserts at
    // 5.
    const int row = qBound(0, m_row, m_order.PositionCount());
    m_order.InsertPosition(row, std::move(m_out));
    m_changed(row);
}

void TAddPositionCommand::undo()
{
    if (m_row < 0 || m_row >= m_order.PositionCount())
        return;
    m_out = m_order.TakePosition(m_row);
    // The row that was removed stays current, or else the new last row, for example min(4, 3) = 3
    // when 4 positions remain. An emptied order passes -1.
    m_changed(std::min(m_row, m_order.PositionCount() - 1));
}

// ------------------------------------------------------------ replace

TReplacePositionCommand::TReplacePositionCommand(TkvfOrder &order, int row, std::unique_ptr<TkvfConstruction> edited,
                                                 PositionsChanged changed)
    : QUndoCommand(QStringLiteral("Изменение позиции")), m_order(order), m_row(row), m_other(std::move(edited)),
      m_changed(std::move(changed))
{
}

TReplacePositionCommand::~TReplacePositionCommand() = default;

// redo and undo share one swap: each call exchanges the version in the order with the held one, so
// calling it twice restores both.
void TReplacePositionCommand::swap()
{
    if (!m_other || m_row < 0 || m_row >= m_order.PositionCount())
        return;
    std::unique_ptr<TkvfConstruction> current = m_order.TakePosition(m_row);
    m_order.InsertPosition(m_row, std::move(m_other));
    m_other = std::move(current);
    m_changed(m_row);
}

void TReplacePositionCommand::redo() { swap(); }
void TReplacePositionCommand::undo() { swap(); }

// ------------------------------------------------------------ remove

TRemovePositionsCommand::TRemovePositionsCommand(TkvfOrder &order, std::vector<int> rows, int currentAfter,
                                                 PositionsChanged changed, const QString &text)
    : QUndoCommand(text), m_order(order), m_rows(std::move(rows)), m_currentAfter(currentAfter),
      m_currentBefore(-1), m_changed(std::move(changed))
{
    // Sorting and dropping duplicates makes redo and undo work with ascending distinct rows: {5,
    // 2, 5} becomes {2, 5}. After undo, the first removed row becomes current again.
    std::sort(m_rows.begin(), m_rows.end());
    m_rows.erase(std::unique(m_rows.begin(), m_rows.end()), m_rows.end());
    if (!m_rows.empty())
        m_currentBefore = m_rows.front();
}

TRemovePositionsCommand::~TRemovePositionsCommand() = default;

void TRemovePositionsCommand::redo()
{
    // Inserting each taken position at the front while walking backwards leaves m_out ascending,
    // matching m_rows. Out-of-range rows are skipped, so m_out can be shorter than m_rows.
    m_out.clear();
    // From the back, so the rows in front keep their numbers.
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it)
        if (*it >= 0 && *it < m_order.PositionCount())
            m_out.insert(m_out.begin(), m_order.TakePosition(*it));
    // For example, currentAfter 3 with two positions left gives 1.
    m_changed(std::min(m_currentAfter, m_order.PositionCount() - 1));
}

void TRemovePositionsCommand::undo()
{
    // m_out holds the rows that were taken, ascending.
    size_t k = 0;
    // Putting rows back in ascending order restores each one to its old row, because the rows in
    // front of it are already back. With {1, 3} taken from five, row 1 is filled first, then row
    // 3. The std::min keeps an insert inside the current count.
    for (int row : m_rows) {
        if (k >= m_out.size())
            break;
        m_order.InsertPosition(std::min(row, m_order.PositionCount()), std::move(m_out[k++]));
    }
    m_out.clear();
    m_changed(m_currentBefore);
}

// ------------------------------------------------------------ arrange

TArrangePositionsCommand::TArrangePositionsCommand(TkvfOrder &order, std::vector<TkvfConstruction *> before,
                                                   std::vector<TkvfConstruction *> after, int currentBefore,
                                                   int currentAfter, PositionsChanged changed, const QString &text)
    : QUndoCommand(text), m_order(order), m_before(std::move(before)), m_after(std::move(after)),
      m_currentBefore(currentBefore), m_currentAfter(currentAfter), m_changed(std::move(changed))
{
}

// The const_cast only turns addresses into keys; arrange compares them and never writes through
// them.
std::vector<TkvfConstruction *> TArrangePositionsCommand::Sequence(const TkvfOrder &order)
{
    std::vector<TkvfConstruction *> out;
    for (int i = 0; i < order.PositionCount(); ++i)
        out.push_back(const_cast<TkvfConstruction *>(&order.Position(i)));
    return out;
}

// Moves each listed position, in list order, to the next slot from the front. Positions not listed
// end up behind, in their old relative order. For [A, B, C] arranged as [C, A, B], C moves from 2
// to 0; A and B are then already at their targets.
void TArrangePositionsCommand::arrange(const std::vector<TkvfConstruction *> &sequence)
{
    int target = 0;
    for (TkvfConstruction *p : sequence) {
        const int at = indexOf(m_order, p);
        if (at < 0)
            continue; // not in the order now
        if (at != target)
            m_order.InsertPosition(target, m_order.TakePosition(at));
        ++target;
    }
}

void TArrangePositionsCommand::redo()
{
    arrange(m_after);
    m_changed(m_currentAfter);
}

void TArrangePositionsCommand::undo()
{
    arrange(m_before);
    m_changed(m_currentBefore);
}

// ------------------------------------------------------------ check marks

TCheckPositionsCommand::TCheckPositionsCommand(TkvfOrder &order, std::vector<Mark> marks, PositionsChanged changed)
    : QUndoCommand(QStringLiteral("Отметки позиций")), m_order(order), m_marks(std::move(marks)),
      m_changed(std::move(changed))
{
}

// Writes the chosen flag straight into each position and leaves rows untouched, so the callback
// gets KeepCurrentRow.
void TCheckPositionsCommand::apply(bool after)
{
    for (const Mark &m : m_marks)
        m.position->Checked = after ? m.after : m.before;
    m_changed(KeepCurrentRow);
}

void TCheckPositionsCommand::redo() { apply(true); }
void TCheckPositionsCommand::undo() { apply(false); }

} // namespace kv
