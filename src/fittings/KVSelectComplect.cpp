/*
 * Offers one fittings set for choosing from a table that a tree of set groups narrows down. The
 * constructor builds a fixed tree: one root node with sixteen child groups, each carrying a
 * numeric group code. Choosing a node gives its code to filterForNode, which filters the table on
 * the Group field. Execute passes its arguments straight to the base class's run.
 */
#include "fittings/KVSelectComplect.h"

#include "core/DataSet.h"

#include <QTreeWidget>

namespace kv {

TSelectComplectDlg::TSelectComplectDlg(QWidget *parent) : TGroupChoiceDlg(parent)
{
    setWindowTitle(QStringLiteral("Список комплектов"));
    auto n = [](const char *caption, int code) { return GroupNode{QString::fromUtf8(caption), code, {}}; };
    GroupNode root{QStringLiteral("Все комплекты"), -1, {}};
    // Each code is compared with the Group field of the table by filterForNode, so a code here
    // must match the values stored in that field.
    root.children = {n("Комплект оконный", 10),     n("Комплект дверной", 11),   n("Комплект универсальный", 12),
                     n("Петля оконная", 20),        n("Петля дверная", 21),      n("Петля универсальная", 22),
                     n("Ручка оконная", 30),        n("Ручка дверная", 31),      n("Ручка универсальная", 32),
                     n("Замок оконный", 40),        n("Замок дверной", 41),      n("Замок универсальный", 42),
                     n("Цилиндр", 43),              n("Доводчик", 50),           n("Фрамужный механизм", 60),
                     n("Прочее", 70)};
    setGroups({root});
}

bool TSelectComplectDlg::Execute(TDataSource &source, const QString &keyField, const QString &caption,
                                 int expandCode, int selectCode, const QString &targetField,
                                 const QStringList &columns)
{
    return run(source, keyField, caption, expandCode, selectCode, targetField, columns);
}

void TSelectComplectDlg::filterForNode(QTreeWidgetItem *node)
{
    const QVariant code = node->data(0, Qt::UserRole);
    // A node without stored data in Qt::UserRole lifts the filter, so that node shows every row.
    if (!code.isValid()) {
        table()->setFiltered(false);
        return;
    }
    // For example, the node with code 21 shows only rows whose Group is 21.
    table()->setFilter(QStringLiteral("Group=%1").arg(code.toInt()));
    table()->setFiltered(true);
}

} // namespace kv
