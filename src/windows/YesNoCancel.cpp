/*
 * Asks a yes, no or cancel question. A replacement answerer, once installed, is called instead of
 * showing any dialog. Otherwise a modal question box opens over the active window with Yes as the
 * default.
 */
#include "windows/YesNoCancel.h"

#include <QApplication>
#include <QMessageBox>

namespace kv {

namespace {
std::function<YesNoCancel(const QString &)> &answerer()
{
    static std::function<YesNoCancel(const QString &)> f;
    return f;
}
} // namespace

YesNoCancel AskYesNoCancel(const QString &text)
{
    if (answerer())
        return answerer()(text);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Подтверждение"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    // The arrow cursor is forced while the box is open, so a busy cursor set elsewhere does not
    // cover the question.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int r = box.exec();
    QApplication::restoreOverrideCursor();
    // Any other result, such as closing the box or pressing Escape, counts as Cancel.
    return r == QMessageBox::Yes ? YesNoCancel::Yes : r == QMessageBox::No ? YesNoCancel::No : YesNoCancel::Cancel;
}

std::function<YesNoCancel(const QString &)> setYesNoCancelAnswerer(std::function<YesNoCancel(const QString &)> f)
{
    // The previous answerer is returned so that the caller can put it back; installing an empty
    // function brings the dialog back.
    auto previous = std::move(answerer());
    answerer() = std::move(f);
    return previous;
}

} // namespace kv
