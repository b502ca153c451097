#pragma once
// The common frame of the set and article choice dialogs: a tree of groups
// that narrows a table of the catalogue, a grid of its rows and OK / Cancel.
// The caller's table gets back its filter and sort order in every case.
#include "windows/KMLookup2.h"

#include <QDialog>
#include <QVariant>

class QTreeWidget;
class QTreeWidgetItem;
class QTableView;
class QPushButton;
class QVBoxLayout;

namespace kv {

class TDataSource;
class TDataTable;

struct GroupNode
{
    QString caption;
    int code = -1; // -1: no code
    QList<GroupNode> children;
};

class TGroupChoiceDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TGroupChoiceDlg(QWidget *parent = nullptr);

    // The chosen row's key after OK; empty when it has none.
    QString resultText() const { return m_result.isValid() ? m_result.toString() : QString(); }
    QVariant resultValue() const { return m_result; }

    // The tree node with this code; nullptr when none has it.
    QTreeWidgetItem *nodeOfCode(int code) const;
    // Selects a node as a click would (filters the table).
    void chooseNode(QTreeWidgetItem *node);
    // Moves the grid (and the table) to a view row.
    void moveToRow(int row);
    TDataTable *table() const { return m_table; }

    QTreeWidget *Tree;
    QTableView *Grid;
    QPushButton *OkBut;
    QPushButton *CancelBut;

protected:
    // Builds the tree from nodes.
    void setGroups(const QList<GroupNode> &nodes);
    // Runs the dialog: steps before showing are done by prepare(), which
    // subclasses extend (it is called with the table attached).
    bool run(TDataSource &source, const QString &keyField, const QString &caption, int expandCode,
             int selectCode, const QString &targetField, const QStringList &columns);
    virtual void prepare() {}
    // Filters the table for a node.
    virtual void filterForNode(QTreeWidgetItem *node) = 0;
    void reloadGrid();
    // The layout above the grid, for the article dialog's search line.
    QVBoxLayout *gridColumn() const { return m_gridColumn; }
    DataTableModel &model() { return m_model; }
    const QStringList &columns() const { return m_columns; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addNode(QTreeWidgetItem *parent, const GroupNode &node);

    DataTableModel m_model;
    QVBoxLayout *m_gridColumn;
    TDataTable *m_table = nullptr;
    QTreeWidgetItem *m_chosen = nullptr; // the node the table is filtered for
    QString m_keyField;
    QStringList m_columns;
    QVariant m_result;
};

} // namespace kv
