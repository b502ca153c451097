/*
 * Undoes and redoes a hand edit by swapping whole stream copies of the position. Capture backs the
 * position up into bytes, and restore reads one copy back and passes its keepItems flag to the
 * callback. The first redo, which runs on push, is skipped because the edit has already been made.
 */
#include "SpecEditCommand.h"

#include "model/Construction.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/SpecStream.h"

namespace kv {

TSpecEditCommand::TSpecEditCommand(TkvfConstruction &construction, State before, State after,
                                   std::function<void(bool)> changed, const QString &text)
    : QUndoCommand(text), m_construction(construction), m_before(std::move(before)), m_after(std::move(after)),
      m_changed(std::move(changed))
{
}

TSpecEditCommand::State TSpecEditCommand::Capture(const TkvfConstruction &construction, bool keepItems)
{
    TSpecStream stream;
    construction.Backup(stream);
    return {stream.data(), keepItems};
}

void TSpecEditCommand::restore(const State &state)
{
    try {
        TSpecStream stream(state.position);
        m_construction.Restore(stream);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
    // Called even after a failed restore, once the error box has been shown.
    m_changed(state.keepItems);
}

void TSpecEditCommand::redo()
{
    if (m_done) {
        m_done = false; // pushed after the edit was made
        return;
    }
    restore(m_after);
}

void TSpecEditCommand::undo() { restore(m_before); }

} // namespace kv
