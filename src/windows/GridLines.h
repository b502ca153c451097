#pragma once
// Grid lines between the cells of a report-style list. Painted by a delegate
// rather than a style sheet: a style sheet on the items replaces the native
// check boxes and selection colours, and the check mark of the selected row
// then vanished.
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace kv {

class TGridLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Installs the delegate on view (owned by the view).
void ShowGridLines(QAbstractItemView *view);

} // namespace kv
