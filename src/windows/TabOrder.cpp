#include "TabOrder.h"

#include <QWidget>

namespace kv {

void SetTabChain(std::initializer_list<QWidget *> chain)
{
    SetTabChain(QList<QWidget *>(chain));
}

void SetTabChain(const QList<QWidget *> &chain)
{
    QWidget *previous = nullptr;
    for (QWidget *w : chain) {
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace kv
