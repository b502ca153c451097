/*
 * Builds a fixed-size frameless splash window. It holds a painted product picture, the brand,
 * product and version texts, a status line and a progress bar. Callers show it with showCentred
 * and then report loading through setStatus and setProgress. Each of these repaints at once, so
 * the window updates even while long work keeps the event loop from running.
 */
#include "Splash.h"

#include "KarveloVersion.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace kv {

namespace {

// A two-sash window with a tilt-and-turn handle, as the product's mark.
QPixmap productPicture(int size)
{
    // The picture is a square of size by size on white.
    QPixmap pm(size, size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor frame(0x2f, 0x4f, 0x7f);
    const QColor glass(0xd8, 0xe8, 0xf6);
    // The margin is 8% of size and the frame bar is 7%. At 128 this gives m 10.24, w 107.52 and t
    // 8.96.
    const qreal m = size * 0.08, w = size - 2 * m, t = size * 0.07;
    const QRectF outer(m, m, w, w);
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    p.drawRoundedRect(outer, 3, 3);
    // The inner width holds two sashes and three bars. At 128 each sash is (107.52 − 26.88) / 2 =
    // 40.32 wide.
    const qreal half = (w - 3 * t) / 2;
    for (int i = 0; i < 2; ++i) {
        // Sash i starts one bar in plus i times a sash and a bar, so the second sash begins at m +
        // t + half + t.
        const QRectF sash(m + t + i * (half + t), m + t, half, w - 2 * t);
        p.setBrush(glass);
        p.drawRect(sash);
        // A thin white stroke across the glass serves as a glint. The pen is cleared after it, so
        // the next sash is filled without an outline.
        p.setPen(QPen(Qt::white, size * 0.012));
        p.drawLine(sash.topLeft() + QPointF(half * 0.2, sash.height() * 0.15),
                   sash.topLeft() + QPointF(half * 0.55, sash.height() * 0.05));
        p.setPen(Qt::NoPen);
    }
    // Handle on the right sash.
    p.setBrush(QColor(0xc0, 0xc0, 0xc0));
    // The handle starts 3% of size into the right sash and sits just above the middle height. At
    // 128 it is 5.12 wide and 20.48 tall.
    const QRectF handle(m + t + half + t + size * 0.03, m + w / 2 - size * 0.02, size * 0.04, size * 0.16);
    p.drawRoundedRect(handle, 2, 2);
    return pm;
}

} // namespace

TSplashForm::TSplashForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    // The window is not deleted when closed, so its owner decides when it goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Box);
    // The #Panel1 selector keeps the border off the labels. QLabel is itself a QFrame, so a plain
    // QFrame rule would frame them too.
    panel->setStyleSheet(QStringLiteral("QFrame#Panel1 { background: white; border: 1px solid #7f8fa8; }"));

    Picture = new QLabel(panel);
    Picture->setObjectName(QStringLiteral("Image1"));
    Picture->setPixmap(productPicture(128));

    auto *brand = new QLabel(QStringLiteral("KARVELO"), panel);
    brand->setObjectName(QStringLiteral("BrandLab"));
    brand->setStyleSheet(QStringLiteral("color: #2f4f7f; font-size: 15pt; font-weight: bold; letter-spacing: 3px;"));
    ProductLab = new QLabel(QStringLiteral("ФУРНИТУРА "), panel);
    ProductLab->setObjectName(QStringLiteral("ProductLab"));
    ProductLab->setStyleSheet(QStringLiteral("color: #1c2f4f; font-size: 24pt; font-weight: bold;"));
    VersionLab = new QLabel(QStringLiteral("ВЕРСИЯ " KARVELO_VERSION_SHORT), panel);
    VersionLab->setObjectName(QStringLiteral("VersionLab"));
    VersionLab->setStyleSheet(QStringLiteral("color: #505a66; font-size: 10pt;"));

    LoadLab = new QLabel(QStringLiteral("Загрузка..."), panel);
    LoadLab->setObjectName(QStringLiteral("LoadLab"));
    LoadLab->setStyleSheet(QStringLiteral("color: #303030;"));
    ProgressBar = new QProgressBar(panel);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // The bar's range is 0 to 100 so that setProgress takes a percentage.
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(14);

    auto *texts = new QVBoxLayout;
    texts->addStretch();
    texts->addWidget(brand);
    texts->addWidget(ProductLab);
    texts->addWidget(VersionLab);
    texts->addStretch();

    auto *top = new QHBoxLayout;
    top->addWidget(Picture);
    top->addSpacing(16);
    top->addLayout(texts, 1);

    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(20, 20, 20, 16);
    inner->addLayout(top);
    inner->addSpacing(12);
    inner->addWidget(LoadLab);
    inner->addWidget(ProgressBar);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    setFixedSize(440, 250);
}

void TSplashForm::showCentred()
{
    // Subtracting the window's own centre puts its centre on the screen's centre.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Let the window system map it before the long work starts.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // repaint paints at once, not at the next pass of the event loop.
    repaint();
}

void TSplashForm::setStatus(const QString &text)
{
    LoadLab->setText(text);
    // repaint is used rather than update, because the event loop may not run again until loading
    // ends.
    LoadLab->repaint();
}

void TSplashForm::setProgress(int percent)
{
    // QProgressBar ignores a value outside 0 to 100 and keeps the last one.
    ProgressBar->setValue(percent);
    ProgressBar->repaint();
}

} // namespace kv
