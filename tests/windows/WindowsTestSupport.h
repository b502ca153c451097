#pragma once
// Helpers of the window tests: driving a modal dialog from inside its event
// loop, sending focus changes and keys, and saving a picture of a window when
// KARVELO_SHOT_DIR names a folder (for looking at the dialogs under Xvfb).
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

namespace kvtest {

// Aborts the test program as soon as the view's model breaks Qt's model
// contract (rows announced after they changed, indexes that do not hold).
// The viewport owns the tester: it goes before the view's own model, which a
// tree widget clears while the view is half destroyed.
inline void checkModelContract(QAbstractItemView *view)
{
    new QAbstractItemModelTester(view->model(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                 view->viewport());
}

// What every cell of a model shows: per row the cells' texts (a check box
// as [x] or [ ]) joined by "|".
inline QStringList modelRows(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex i = model.index(r, c);
            QString text = i.data(Qt::DisplayRole).toString();
            const QVariant check = i.data(Qt::CheckStateRole);
            if (check.isValid())
                text += check.toInt() == Qt::Checked ? QStringLiteral("[x]") : QStringLiteral("[ ]");
            cells << text;
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Reads a model as a proxy or a view that keeps state between its signals
// relies on it: after each change it notes what every row shows; when the
// model announces the next change (a reset, a new order, rows coming or
// going) it reads every row again, and they must still show the same, for
// nothing may change before it is announced. An announcement made while
// another is still open is a fault as well.
class ModelChangeWatch
{
public:
    explicit ModelChangeWatch(const QAbstractItemModel &model) : m_model(model), m_rows(modelRows(model))
    {
        const auto before = [this](const char *what) { return [this, what] { announced(what); }; };
        const auto after = [this](const char *what) { return [this, what] { done(what); }; };
        QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, &m_context, before("reset"));
        QObject::connect(&model, &QAbstractItemModel::layoutAboutToBeChanged, &m_context, before("new order"));
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, &m_context, before("rows in"));
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, &m_context, before("rows out"));
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context, after("reset"));
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, &m_context, after("new order"));
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context, after("rows in"));
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context, after("rows out"));
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context, [this] {
            if (m_open)
                m_faults << QStringLiteral("cells changed during a change");
            m_rows = modelRows(m_model);
        });
    }
    // One line per fault, empty when there was none.
    const QStringList &faults() const { return m_faults; }
    bool isOpen() const { return m_open; }

private:
    void announced(const char *what)
    {
        const QString name = QString::fromLatin1(what);
        if (m_open)
            m_faults << QStringLiteral("%1 announced during another change").arg(name);
        m_open = true;
        const QStringList now = modelRows(m_model);
        if (now == m_rows)
            return;
        QString diff = QStringLiteral("%1 announced after the rows changed: %2 rows before, %3 at the announcement")
                           .arg(name)
                           .arg(m_rows.size())
                           .arg(now.size());
        for (qsizetype r = 0; r < std::max(now.size(), m_rows.size()); ++r) {
            if (m_rows.value(r) != now.value(r)) {
                diff += QStringLiteral("; row %1 was \"%2\", then \"%3\"").arg(r).arg(m_rows.value(r), now.value(r));
                break;
            }
        }
        m_faults << diff;
    }
    void done(const char *what)
    {
        if (!m_open)
            m_faults << QStringLiteral("%1 ended without being announced").arg(QString::fromLatin1(what));
        m_open = false;
        m_rows = modelRows(m_model);
    }

    const QAbstractItemModel &m_model;
    QStringList m_rows;
    QStringList m_faults;
    bool m_open = false;
    QObject m_context;
};

// Waits for the next modal dialog, runs action on it, and closes it after a
// while if the action did not, so a broken dialog fails the test instead of
// hanging it.
class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(QWidget *)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    bool ran() const { return m_ran; }

private:
    void poll()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            if (++m_tries > 500) {
                m_timer.stop();
                ADD_FAILURE() << "no modal dialog appeared";
            }
            return;
        }
        m_timer.stop();
        m_ran = true;
        QPointer<QWidget> guard(w);
        m_action(w);
        QTimer::singleShot(5000, w, [guard] {
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "dialog still open";
                if (auto *d = qobject_cast<QDialog *>(guard.data()))
                    d->done(-1);
            }
        });
    }

    std::function<void(QWidget *)> m_action;
    QTimer m_timer;
    int m_tries = 0;
    bool m_ran = false;
};

// The field loses the focus, as when the user tabs out of it.
inline void leaveField(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// A widget as the tests name it: its object name, else its class and its
// tool tip (the tool buttons that Qt makes).
inline QString widgetName(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QString kind = QString::fromLatin1(w->metaObject()->className());
    return w->toolTip().isEmpty() ? QStringLiteral("(%1)").arg(kind) : QStringLiteral("(%1 %2)").arg(kind, w->toolTip());
}

// The controls of a shown tool bar that the user can work, left to right as
// laid out (the buttons, fields and lists in it; not those of a hidden
// overflow), by widgetName.
inline QStringList toolBarControls(QToolBar *bar)
{
    QList<QWidget *> controls;
    for (QWidget *c : bar->findChildren<QWidget *>())
        if (c->isVisible() && c->isEnabled()
            && (qobject_cast<QToolButton *>(c) || qobject_cast<QComboBox *>(c) || qobject_cast<QLineEdit *>(c))
            && !qobject_cast<QComboBox *>(c->parentWidget())
            && c->objectName() != QLatin1String("qt_toolbar_ext_button"))
            controls << c;
    std::sort(controls.begin(), controls.end(), [bar](QWidget *a, QWidget *b) {
        return a->mapTo(bar, QPoint()).x() < b->mapTo(bar, QPoint()).x();
    });
    QStringList names;
    for (const QWidget *c : controls)
        names << widgetName(c);
    return names;
}

// The widgets that Tab visits in a shown dialog, by object name, beginning
// with first: each press goes from the widget with the focus to the next,
// and a widget that keeps the focus for several presses (a grid moving
// between its cells) counts once. Ends when the focus comes back to a
// widget seen before, or after limit presses.
inline QStringList tabChain(QWidget *dialog, QWidget *first, int limit = 200)
{
    dialog->show();
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget *> seen{QApplication::focusWidget()};
    QWidget *last = seen.first();
    for (int i = 0; i < limit && last; ++i) {
        QTest::keyClick(last, Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now != last && seen.contains(now))
            break;
        if (now != last)
            seen << now;
        last = now;
    }
    QStringList chain;
    for (const QWidget *w : seen)
        chain << widgetName(w);
    return chain;
}

// A field the user types or chooses in, where Enter means "done": line
// edits, spin and date boxes, drop-down lists and check boxes (buttons, grids
// and memos give Enter a meaning of their own).
inline bool isEntryField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QCheckBox *>(w);
}

// Shows the dialog, gives the focus to field (leaves it where the dialog puts
// it on opening when field is null), presses key there and returns the
// result the dialog closed with, or -1 while it stays open.
inline int resultOfKey(QDialog *dialog, QWidget *field, Qt::Key key)
{
    dialog->setResult(-1);
    dialog->show();
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    if (field)
        field->setFocus(Qt::TabFocusReason);
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : dialog, key);
    return dialog->isVisible() ? -1 : dialog->result();
}

inline void saveShot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("KARVELO_SHOT_DIR");
    if (dir.isEmpty() || !w)
        return;
    QDir().mkpath(dir);
    w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace kvtest
