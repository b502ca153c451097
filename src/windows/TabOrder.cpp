/*
 * Sets keyboard Tab order by linking each neighbouring pair of widgets with QWidget::setTabOrder.
 * The tool bar variant first collects the bar's widgets in action order, then hands them, followed
 * by the next widget, to the same chain builder.
 */
#include "TabOrder.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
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
        // Null entries are skipped without breaking the chain, because previous stays on the last
        // real widget.
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void SetToolBarTabChain(QToolBar *bar, QWidget *next)
{
    if (!bar)
        return;
    QList<QWidget *> chain;
    for (QAction *a : bar->actions()) {
        QWidget *w = bar->widgetForAction(a);
        if (!w || a->isSeparator())
            continue;
        // Tool buttons are made tab stops first, so the check below keeps them.
        if (qobject_cast<QToolButton *>(w))
            w->setFocusPolicy(Qt::TabFocus);
        if (w->focusPolicy() & Qt::TabFocus) {
            chain << w;
            continue;
        }
        // A widget with no tab focus of its own gives way to its tab-focusable children, leaving
        // out those that are separate windows.
        for (QWidget *inner : w->findChildren<QWidget *>())
            if ((inner->focusPolicy() & Qt::TabFocus) && !inner->isWindow())
                chain << inner;
    }
    // A null next is dropped by SetTabChain.
    chain << next;
    SetTabChain(chain);
}

} // namespace kv
