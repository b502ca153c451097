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
