#pragma once
// One hand edit of a position's item list (an item added, changed or
// removed on the item-list page), undoable: the position is kept as
// stream copies from before and after the edit, so undo and redo put back
// exactly the items that were there.
#include <QByteArray>
#include <QUndoCommand>

#include <functional>

namespace kv {

class TkvfConstruction;

class TSpecEditCommand : public QUndoCommand
{
public:
    // State: the copy of the position and whether the set is kept as edited.
    struct State
    {
        QByteArray position;
        bool keepItems = false;
    };
    // The edit is done already: the first redo changes nothing.
    TSpecEditCommand(TkvfConstruction &construction, State before, State after,
                     std::function<void(bool keepItems)> changed, const QString &text);
    void redo() override;
    void undo() override;

    static State Capture(const TkvfConstruction &construction, bool keepItems);

private:
    void restore(const State &state);
    TkvfConstruction &m_construction;
    State m_before, m_after;
    std::function<void(bool)> m_changed;
    bool m_done = true;
};

} // namespace kv
