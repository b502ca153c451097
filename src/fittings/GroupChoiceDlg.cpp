/*
 * A tree of group nodes filters a catalogue table, and a grid shows its rows. Each subclass
 * decides in filterForNode how a node filters. run attaches the table, expands and chooses the
 * starting nodes, lets prepare() add its steps and runs the dialog modally. On OK it reads the key
 * of the grid's current row and can write that key into a target field. A local guard restores the
 * table's filter, filtered state and sort order on every exit. Grid row r and table record r+1 are
 * kept in step in both directions.
 */
#include "fittings/GroupChoiceDlg.h"

#include "core/DataSet.h"
#include "fittings/ButtonBox.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/WaitCursor.h"
#include "windows/TabOrder.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv {

namespace {
// The item data role holding a node's code. Nodes without a code have no value under it.
constexpr int CodeRole = Qt::UserRole;
}

// Without a parent, the active window owns the dialog.
TGroupChoiceDlg::TGroupChoiceDlg(QWidget *parent) : QDialog(parent ? parent : QApplication::activeWindow())
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    Tree = new QTreeWidget;
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->setRootIsDecorated(true);
    Tree->setExpandsOnDoubleClick(true);
    // The tree is painted in the button colour to set it apart from the grid.
    QPalette treePal = Tree->palette();
    treePal.setColor(QPalette::Base, treePal.color(QPalette::Button));
    Tree->setPalette(treePal);
    connect(Tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { chooseNode(item); });
    // A node selected with the keys filters as a clicked one does. (The
    // current node alone does not: the tree makes its first node current when
    // it takes the focus, and that chooses nothing.)
    connect(Tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        QTreeWidgetItem *item = Tree->currentItem();
        if (item && item != m_chosen && item->isSelected())
            chooseNode(item);
    });
    // Collapsing a node also chooses it, filtering the table for the collapsed node.
    connect(Tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) { chooseNode(item); });

    Grid = new QTableView;
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(&m_model);
    // Arrows move in the grid; Tab goes on to the buttons.
    Grid->setTabKeyNavigation(false);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are six pixels taller than a text line.
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->verticalHeader()->setVisible(false);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // Return and Enter in the grid are caught in eventFilter and accept the dialog.
    Grid->installEventFilter(this);
    connect(Grid, &QTableView::doubleClicked, this, &QDialog::accept);
    // Grid row r is table record r+1, so moving to row 0 sets recNo 1. The move is skipped when
    // the table is already there, and rows outside the table are ignored.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &c) {
        if (m_table && c.row() >= 0 && c.row() < m_table->recordCount() && m_table->recNo() != c.row() + 1)
            m_table->setRecNo(c.row() + 1);
    });

    auto *right = new QWidget;
    m_gridColumn = new QVBoxLayout(right);
    m_gridColumn->setContentsMargins(0, 0, 0, 0);
    m_gridColumn->addWidget(Grid, 1);

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(Tree);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({290, 570});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(OkCancelBox(this, QStringLiteral("&OK"), QStringLiteral("&Cancel"), OkBut, CancelBut));
    OkBut->setDefault(true);
    SetTabChain({Tree, Grid, OkBut, CancelBut});
    resize(880, 520);
}

void TGroupChoiceDlg::addNode(QTreeWidgetItem *parent, const GroupNode &node)
{
    // Top-level nodes belong to the tree and the others to their parent item, so the recursion
    // copies the GroupNode hierarchy.
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree);
    item->setText(0, node.caption);
    item->setToolTip(0, node.caption);
    // Code -1 stores nothing, so filterForNode sees an invalid value for that node.
    if (node.code >= 0)
        item->setData(0, CodeRole, node.code);
    for (const GroupNode &child : node.children)
        addNode(item, child);
}

void TGroupChoiceDlg::setGroups(const QList<GroupNode> &nodes)
{
    // Cleared first because Tree->clear() deletes every item, and m_chosen must not point at a
    // deleted one.
    m_chosen = nullptr;
    Tree->clear();
    for (const GroupNode &n : nodes)
        addNode(nullptr, n);
}

QTreeWidgetItem *TGroupChoiceDlg::nodeOfCode(int code) const
{
    // Depth-first over every item. The first node with the code wins, so among duplicate codes the
    // later nodes are not found.
    for (QTreeWidgetItemIterator it(Tree); *it; ++it) {
        const QVariant c = (*it)->data(0, CodeRole);
        if (c.isValid() && c.toInt() == code)
            return *it;
    }
    return nullptr;
}

void TGroupChoiceDlg::chooseNode(QTreeWidgetItem *node)
{
    // Nothing happens before run has attached a table.
    if (!node || !m_table)
        return;
    // Recorded before filtering so that the selection handler, fired by setCurrentItem below, sees
    // this node and does not choose it a second time.
    m_chosen = node;
    {
        // Filter errors are shown, the node stays chosen, and the grid is reloaded either way.
        WaitCursor wait;
        try {
            filterForNode(node);
        } catch (const Error &e) {
            ShowErrorBox(e.text());
        }
    }
    Tree->setCurrentItem(node);
    reloadGrid();
}

void TGroupChoiceDlg::reloadGrid()
{
    // After the reload, the current cell is put on the table's current record and keeps its
    // column. For example, recNo 5 gives row 4.
    m_model.reload();
    if (m_table && m_table->recNo() > 0)
        Grid->setCurrentIndex(m_model.index(m_table->recNo() - 1, qMax(0, Grid->currentIndex().column())));
}

void TGroupChoiceDlg::moveToRow(int row)
{
    // Rows outside the model are ignored.
    if (row >= 0 && row < m_model.rowCount())
        Grid->setCurrentIndex(m_model.index(row, qMax(0, Grid->currentIndex().column())));
}

bool TGroupChoiceDlg::run(TDataSource &source, const QString &keyField, const QString &caption, int expandCode,
                          int selectCode, const QString &targetField, const QStringList &columns)
{
    TDataTable *table = source.dataSet();
    // Returns false without showing anything when the source has no table.
    if (!table)
        return false;
    setWindowTitle(caption);
    m_table = table;
    m_keyField = keyField;
    m_columns = columns;
    // Cleared so that a Cancel after an earlier OK returns no stale key.
    m_result = QVariant();

    // The caller's view of its table comes back whatever happens here.
    struct Restore
    {
        TDataTable *t;
        QString filter;
        bool filtered;
        QString order;
        ~Restore()
        {
            try {
                // The current record is remembered by bookmark before the filter changes and then
                // sought again, so it stays current in the caller's view. With recNo 0 nothing is
                // sought.
                const qint64 chosen = t->recNo() > 0 ? t->bookmark() : -1;
                // Filtering is switched off before the old filter text goes back, then set to its
                // old state.
                t->setFiltered(false);
                t->setFilter(filter);
                t->setFiltered(filtered);
                // The index is set again only when the dialog changed it.
                if (t->indexFieldNames() != order)
                    t->setIndexFieldNames(order);
                if (chosen >= 0)
                    t->gotoBookmark(chosen);
            } catch (...) {
                // Both were valid before the dialog.
            }
        }
    } restore{table, table->filter(), table->isFiltered(), table->indexFieldNames()};

    // Refreshed so the grid shows current data before any node filters it.
    if (table->isActive())
        table->refresh();

    // An expandCode of -1 opens the whole tree. Any other value opens the first top-level node and
    // also the node with that code, if one exists.
    if (expandCode == -1) {
        Tree->expandAll();
    } else {
        if (Tree->topLevelItemCount() > 0)
            Tree->topLevelItem(0)->setExpanded(true);
        if (QTreeWidgetItem *n = nodeOfCode(expandCode))
            n->setExpanded(true);
    }

    m_model.setTable(table, columns);
    QFontMetrics fm(Grid->font());
    // Key columns stay narrow enough that the last one (the name) is seen
    // without scrolling; it stretches over the rest.
    for (int c = 0; c < columns.size(); ++c) {
        // Every column but the last is capped at 20 characters, plus 12 pixels. With display
        // widths 30 and 40, the first column gets 20 and the last keeps 40 before it stretches.
        const int chars = c + 1 < columns.size() ? qMin(m_model.displayWidth(c), 20) : m_model.displayWidth(c);
        Grid->setColumnWidth(c, fm.horizontalAdvance(QLatin1Char('0')) * chars + 12);
    }

    // A selectCode of -1 chooses the first top-level node. An unknown code chooses none and leaves
    // the table's filter as it was.
    if (selectCode == -1) {
        if (Tree->topLevelItemCount() > 0)
            chooseNode(Tree->topLevelItem(0));
    } else if (QTreeWidgetItem *n = nodeOfCode(selectCode)) {
        chooseNode(n);
    }
    // prepare runs after the first filter, and the grid is then reloaded with whatever prepare set
    // up.
    prepare();
    reloadGrid();

    const bool ok = exec() == QDialog::Accepted;
    if (ok) {
        TField *key = table->findField(keyField);
        const int row = Grid->currentIndex().row();
        // An OK with no current row or no key field still accepts but leaves the result empty.
        if (key && row >= 0 && row < table->recordCount()) {
            // The table is moved onto the grid's row first, so key->value() reads that record.
            if (table->recNo() != row + 1)
                table->setRecNo(row + 1);
            m_result = key->value();
            if (!targetField.isEmpty()) {
                try {
                    // An error writing the target field is shown, but the dialog still reports OK
                    // and keeps the result.
                    table->updateRecord({{targetField, m_result}});
                } catch (const Error &e) {
                    ShowErrorBox(e.text());
                }
            }
        }
    }
    // The model lets go of the table before the guard restores it on return.
    m_model.setTable(nullptr, {});
    return ok;
}

bool TGroupChoiceDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Both Return keys accept with the grid's current row, and the event is consumed.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TGroupChoiceDlg::keyPressEvent(QKeyEvent *event)
{
    // F3 toggles between whole-row and single-cell selection. Setting the current index again
    // redraws the selection in the new mode.
    if (event->key() == Qt::Key_F3) {
        Grid->setSelectionBehavior(Grid->selectionBehavior() == QAbstractItemView::SelectRows
                                       ? QAbstractItemView::SelectItems
                                       : QAbstractItemView::SelectRows);
        if (Grid->currentIndex().isValid())
            Grid->setCurrentIndex(Grid->currentIndex());
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kv
