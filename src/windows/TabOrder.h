#pragma once
// Keyboard order of a dialog's fields: Tab visits them as the layout shows
// them, top to bottom and left to right, whatever order they were made in.
#include <QList>
#include <initializer_list>

class QWidget;

namespace kv {

// Tab goes from each widget to the next one of chain.
void SetTabChain(std::initializer_list<QWidget *> chain);
void SetTabChain(const QList<QWidget *> &chain);

} // namespace kv
