#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kv {

void FitIntoScreen(QWidget *window)
{
    if (!window)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame of the window system comes on top of the client size.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const int extraW = qMax(0, frame.width() - client.width());
    const int extraH = qMax(0, frame.height() - client.height());
    const QSize room(area.width() - extraW, area.height() - extraH);
    const QSize wanted = window->size().boundedTo(room).expandedTo(window->minimumSizeHint().expandedTo(window->minimumSize()));
    const QPoint centre = frame.center();
    if (wanted != window->size())
        window->resize(wanted);
    QRect r = window->frameGeometry();
    r.moveCenter(centre); // where it was placed, as far as the screen allows
    r.moveLeft(qBound(area.left(), r.left(), qMax(area.left(), area.right() - r.width() + 1)));
    r.moveTop(qBound(area.top(), r.top(), qMax(area.top(), area.bottom() - r.height() + 1)));
    if (r.topLeft() != window->frameGeometry().topLeft())
        window->move(r.topLeft());
}

} // namespace kv
