/*
 * Shows the program's messages in Qt: standard message boxes, plus a question dialog with two
 * captioned buttons. Every box is modal and is owned by the active modal widget, or else the
 * active window, or else by nothing. Most message kinds play a sound first through m_play, which
 * by default beeps whatever sound is asked for. While a box runs, ArrowWhileShown replaces any
 * non-arrow override cursor with the arrow and puts the old one back when the box closes. Callers
 * get the pressed button: a standard button code, a bool, or 1 or 2 from the two-button dialog.
 */
#include "QtMessages.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace kv {
namespace {

// A busy cursor would make the box look dead: show the arrow while it is up.
class ArrowWhileShown
{
public:
    // Pushes only when an override cursor is set and is not the arrow; with no override cursor,
    // nothing changes.
    ArrowWhileShown()
    {
        const QCursor *c = QGuiApplication::overrideCursor();
        if (c && c->shape() != Qt::ArrowCursor) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
            m_pushed = true;
        }
    }
    // Pops only what the constructor pushed, keeping Qt's override-cursor stack balanced. Copying
    // is disabled so the pop cannot run twice.
    ~ArrowWhileShown()
    {
        if (m_pushed)
            QGuiApplication::restoreOverrideCursor();
    }
    ArrowWhileShown(const ArrowWhileShown &) = delete;
    ArrowWhileShown &operator=(const ArrowWhileShown &) = delete;

private:
    bool m_pushed = false;
};

} // namespace

// Preferring the active modal widget stacks a box over an open dialog instead of over the main
// window behind it. When neither exists, owner() is null and the box has no parent.
QtMessageSink::QtMessageSink()
    : m_owner([] {
          QWidget *w = QApplication::activeModalWidget();
          return w ? w : QApplication::activeWindow();
      }),
      m_play([](Sound) { QApplication::beep(); })
{
}

QWidget *QtMessageSink::owner() const { return m_owner ? m_owner() : nullptr; }

// icon and buttons are QMessageBox enum values passed as ints. The result is exec's return value,
// the standard button that was pressed. With Ok as the default button, Enter confirms.
int QtMessageSink::showBox(int icon, const QString &title, const QString &text, int buttons)
{
    ArrowWhileShown arrow;
    QMessageBox box(QMessageBox::Icon(icon), title, text,
                    QMessageBox::StandardButtons(buttons), owner());
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec();
}

void QtMessageSink::showError(const QString &text)
{
    if (m_play)
        m_play(Sound::Information);
    showBox(QMessageBox::Critical, QStringLiteral("Ошибка"), text, QMessageBox::Ok);
}

void QtMessageSink::showWarning(const QString &text)
{
    if (m_play)
        m_play(Sound::Exclamation);
    showBox(QMessageBox::Warning, QStringLiteral("Предупреждение"), text, QMessageBox::Ok);
}

// Information boxes play no sound.
void QtMessageSink::showInfo(const QString &text)
{
    showBox(QMessageBox::Information, QStringLiteral("Информация"), text, QMessageBox::Ok);
}

bool QtMessageSink::askOkCancel(const QString &text)
{
    // Only Ok gives true; Cancel, or closing the box, gives false.
    return showBox(QMessageBox::Question, QStringLiteral("Подтверждение"), text,
                   QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Ok;
}

bool QtMessageSink::askOkAbort(const QString &text)
{
    if (m_play)
        m_play(Sound::Information);
    // Any result but Ok, Abort included, gives false.
    return showBox(QMessageBox::Question, QStringLiteral("Подтверждение"), text,
                   QMessageBox::Ok | QMessageBox::Abort)
        == QMessageBox::Ok;
}

int QtMessageSink::askTwoButtons(const QString &text, const QString &caption1,
                                 const QString &caption2, const QString &title)
{
    if (m_play)
        m_play(Sound::Question);
    ArrowWhileShown arrow;
    TwoButtonDialog dialog(text, caption1, caption2, title, owner());
    // Returns 1 or 2 for the buttons, or 0 (Rejected) when the dialog is closed with Esc or the
    // close button.
    return dialog.exec();
}

TwoButtonDialog::TwoButtonDialog(const QString &text, const QString &caption1,
                                 const QString &caption2, const QString &title, QWidget *owner)
    : QDialog(owner), m_owner(owner)
{
    setWindowTitle(title.isEmpty() ? QStringLiteral("Диалог") : title);
    setModal(true);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("pictureLabel"));
    // The icon size is taken from the style, so the picture matches the standard message boxes.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_picture->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize));
    m_picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("textLabel"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    // Wide enough for a short question on one line, never wider than a small dialog.
    const int natural = m_text->fontMetrics().horizontalAdvance(text) + 8;
    m_text->setFixedWidth(qBound(240, natural, 400));
    m_text->setMinimumHeight(m_text->heightForWidth(m_text->width()));

    m_button1 = new QPushButton(caption1, this);
    m_button1->setObjectName(QStringLiteral("button1"));
    m_button2 = new QPushButton(caption2, this);
    m_button2->setObjectName(QStringLiteral("button2"));
    // Both buttons share one width, at least 90 pixels, so the pair looks even.
    const int buttonWidth = qMax(90, qMax(m_button1->sizeHint().width(), m_button2->sizeHint().width()));
    m_button1->setFixedWidth(buttonWidth);
    m_button2->setFixedWidth(buttonWidth);
    // Enter answers with button 1.
    m_button1->setDefault(true);
    connect(m_button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(m_button2, &QPushButton::clicked, this, [this] { done(2); });

    auto *top = new QHBoxLayout;
    top->addWidget(m_picture, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(m_text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_button1);
    buttons->addSpacing(12);
    buttons->addWidget(m_button2);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Centring runs after the base showEvent, when the dialog's own frame size is known. The owner's
// top-level frame is used so the dialog centres on the whole window and not on a child widget.
// With no owner and no screen, the area is invalid and the dialog stays where it was put.
void TwoButtonDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Over the owner window's centre, or the screen's when there is none.
    QRect area;
    if (m_owner)
        area = m_owner->window()->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        QRect r = frameGeometry();
        r.moveCenter(area.center());
        move(r.topLeft());
    }
}

} // namespace kv
