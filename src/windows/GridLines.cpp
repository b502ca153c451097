/*
 * Paints light-grey lines on each cell's right and bottom edges after the normal item painting.
 */
#include "GridLines.h"

#include <QAbstractItemView>
#include <QPainter>

namespace kv {

void TGridLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(QColor(0xd8, 0xd8, 0xd8));
    const QRect r = option.rect;
    // Each cell draws only its right and bottom edges, so neighbouring cells share one line
    // between them.
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

void ShowGridLines(QAbstractItemView *view)
{
    view->setItemDelegate(new TGridLineDelegate(view));
}

} // namespace kv
