#pragma once
// Keyboard order of a dialog's fields: Tab visits them as the layout shows
// them, top to bottom and left to right, whatever order they were made in.
#include <QList>
#include <initializer_list>

class QToolBar;
class QWidget;

namespace kv {

// Tab goes from each widget to the next one of chain.
void SetTabChain(std::initializer_list<QWidget *> chain);
void SetTabChain(const QList<QWidget *> &chain);

// The buttons of a tool bar take no focus of their own, which leaves their
// commands to the mouse: each becomes a tab stop, and Tab reads the bar in
// the order of its actions (a field in a box of its own included) and then
// goes on to next.
void SetToolBarTabChain(QToolBar *bar, QWidget *next);

} // namespace kv
