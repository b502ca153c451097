#pragma once
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QShortcut;
class QToolButton;

namespace kv {

class TDBGrid;

// A record navigator bound to a grid: buttons move through the table and
// start, write and drop changes through the grid.
class TDBNavigator : public QWidget
{
    Q_OBJECT
public:
    enum Button { First, PriorPage, Prior, Next, NextPage, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static constexpr int ButtonCount = Refresh + 1;
    static constexpr int PageRows = 10;
    // The key of "Обновить экран" while the grid (or its cell editor) has the focus.
    static constexpr int RefreshKey = Qt::Key_F5;

    explicit TDBNavigator(QWidget *parent = nullptr);
    void setGrid(TDBGrid *grid);
    TDBGrid *grid() const { return m_grid; }
    void setVisibleButtons(const QList<Button> &buttons);
    // Hints of first, prior, next, last, insert, delete, edit, post, cancel
    // and refresh, in this order; the refresh hint gets its key appended.
    void setHints(const QStringList &hints);
    void setConfirmDelete(bool on) { m_confirmDelete = on; }
    QToolButton *button(Button b) const { return m_buttons[b]; }
    // What the button does (also when hidden).
    void click(Button b);

public Q_SLOTS:
    void updateButtons();

private:
    TDBGrid *m_grid = nullptr;
    QToolButton *m_buttons[ButtonCount];
    bool m_confirmDelete = true;
    QList<QMetaObject::Connection> m_links;
    QPointer<QShortcut> m_refreshKey;
};

} // namespace kv
