#pragma once
// Undoable changes of an order's positions, for the order window's undo
// stack. A command keeps the positions it took out of the order while they
// are out, so undo and redo move the very same objects back and forth; every
// undo and redo ends with the window's callback, which shows the positions
// again with the given row current (-1: none).
#include <QUndoCommand>

#include <functional>
#include <memory>
#include <vector>

namespace kv {

class TkvfConstruction;
class TkvfOrder;

using PositionsChanged = std::function<void(int currentRow)>;
// The row that is current stays current.
constexpr int KeepCurrentRow = -2;

// A new position at row ("Новая позиция...").
class TAddPositionCommand : public QUndoCommand
{
public:
    TAddPositionCommand(TkvfOrder &order, int row, std::unique_ptr<TkvfConstruction> position,
                        PositionsChanged changed);
    ~TAddPositionCommand() override;
    void redo() override;
    void undo() override;

private:
    TkvfOrder &m_order;
    int m_row;
    std::unique_ptr<TkvfConstruction> m_out; // while undone
    PositionsChanged m_changed;
};

// The position at row replaced by its edited copy ("Изменить позицию ...").
class TReplacePositionCommand : public QUndoCommand
{
public:
    TReplacePositionCommand(TkvfOrder &order, int row, std::unique_ptr<TkvfConstruction> edited,
                            PositionsChanged changed);
    ~TReplacePositionCommand() override;
    void redo() override;
    void undo() override;

private:
    void swap();
    TkvfOrder &m_order;
    int m_row;
    std::unique_ptr<TkvfConstruction> m_other; // the version not in the order
    PositionsChanged m_changed;
};

// Rows taken out of the order ("&Удалить позицию", "Очистить ").
class TRemovePositionsCommand : public QUndoCommand
{
public:
    // rows in any order; the current row afterwards is currentAfter.
    TRemovePositionsCommand(TkvfOrder &order, std::vector<int> rows, int currentAfter, PositionsChanged changed,
                            const QString &text);
    ~TRemovePositionsCommand() override;
    void redo() override;
    void undo() override;

private:
    TkvfOrder &m_order;
    std::vector<int> m_rows; // ascending
    std::vector<std::unique_ptr<TkvfConstruction>> m_out;
    int m_currentAfter;
    int m_currentBefore;
    PositionsChanged m_changed;
};

// A new sequence of the same positions (moving a row, sorting). Positions
// that came into the order since keep their places behind.
class TArrangePositionsCommand : public QUndoCommand
{
public:
    TArrangePositionsCommand(TkvfOrder &order, std::vector<TkvfConstruction *> before,
                             std::vector<TkvfConstruction *> after, int currentBefore, int currentAfter,
                             PositionsChanged changed, const QString &text);
    void redo() override;
    void undo() override;
    // The order's positions as they stand.
    static std::vector<TkvfConstruction *> Sequence(const TkvfOrder &order);

private:
    void arrange(const std::vector<TkvfConstruction *> &sequence);
    TkvfOrder &m_order;
    std::vector<TkvfConstruction *> m_before, m_after;
    int m_currentBefore, m_currentAfter;
    PositionsChanged m_changed;
};

// Check marks of positions (a click on a mark, the "[..]" header).
class TCheckPositionsCommand : public QUndoCommand
{
public:
    struct Mark
    {
        TkvfConstruction *position;
        bool before;
        bool after;
    };
    TCheckPositionsCommand(TkvfOrder &order, std::vector<Mark> marks, PositionsChanged changed);
    void redo() override;
    void undo() override;

private:
    void apply(bool after);
    TkvfOrder &m_order;
    std::vector<Mark> m_marks;
    PositionsChanged m_changed;
};

} // namespace kv
