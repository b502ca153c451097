/*
 * Builds two fixed-size dialogs that only show text and close with OK. TAboutDlg places the
 * product title over a read-only two-column table of name/value pairs, among them the version, the
 * build and the order and selection format stamps from SpecStream.h. TPresentationZuviDlg is a
 * frameless white box with two titles, two blocks of drawn logo plus contact lines, and a note;
 * logo() and firmBlock() make each block. Every widget gets the dialog, or a widget inside it, as
 * parent, so the dialog frees them all.
 */
#include "windows/AboutDlgs.h"

#include "KarveloVersion.h"

#include "tools/SpecStream.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv {

TAboutDlg::TAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("О программе"));
    // The title bar keeps only a close button, with no help, minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *product = new QLabel(QStringLiteral("KARVELO ФУРНИТУРА"), this);
    QFont f = product->font();
    f.setBold(true);
    // The product title is bold and six points larger than the default label font.
    f.setPointSize(f.pointSize() + 6);
    product->setFont(f);
    product->setAlignment(Qt::AlignCenter);

    // The build row shows the application version when one is set, and otherwise the compile-time
    // version string.
    const QString build = QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral(KARVELO_VERSION)
                                                                           : QCoreApplication::applicationVersion();
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Версия"), QStringLiteral(KARVELO_VERSION_SHORT)},
        {QStringLiteral("Сборка"), build},
        {QStringLiteral("Редакция"), QStringLiteral("Русская")},
        {QStringLiteral("Формат заказа"), stamps::Order},
        {QStringLiteral("Формат выборки"), stamps::Selection},
        {QStringLiteral("Модификация"), QStringLiteral(KARVELO_VERSION)},
    };
    // The row count follows the list above, so adding a pair adds a row.
    Grid = new QTableWidget(int(rows.size()), 2, this);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    // The table is display only, taking no edits, selection or keyboard focus.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setFocusPolicy(Qt::NoFocus);
    for (int r = 0; r < rows.size(); ++r) {
        Grid->setItem(r, 0, new QTableWidgetItem(rows[r].first));
        Grid->setItem(r, 1, new QTableWidgetItem(rows[r].second));
    }
    Grid->resizeColumnsToContents();
    Grid->horizontalHeader()->setStretchLastSection(true);
    // The height is the sum of all row heights plus 4 pixels, so every row shows without a
    // vertical scroll bar.
    Grid->setFixedHeight(Grid->verticalHeader()->length() + 4);
    Grid->setMinimumWidth(300);

    OkBut = new QPushButton(QStringLiteral("OK"), this);
    OkBut->setObjectName(QStringLiteral("OkBut"));
    // As the default button, OK is the one Enter presses, and it closes the dialog through
    // accept().
    OkBut->setDefault(true);
    connect(OkBut, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(product);
    layout->addWidget(Grid);
    layout->addWidget(OkBut, 0, Qt::AlignCenter);
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

namespace {

// A drawn logo: a coloured square with the initials.
QPixmap logo(const QString &initials, const QColor &colour)
{
    // The 64×64 pixmap starts transparent, so only the rounded square shows.
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    // The square is inset 2 pixels on each side and has corners of radius 10.
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(26);
    p.setFont(f);
    p.setPen(Qt::white);
    // The initials are centred over the whole pixmap in white, bold, 26 pixels high.
    p.drawText(pm.rect(), Qt::AlignCenter, initials);
    return pm;
}

// Returns a row with the logo on the left and the given lines joined by newlines in one label that
// takes the remaining width.
QWidget *firmBlock(const QString &initials, const QColor &colour, const QStringList &lines, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    auto *pic = new QLabel(w);
    pic->setPixmap(logo(initials, colour));
    // Top alignment keeps the logo level with the first line of a block of several lines.
    l->addWidget(pic, 0, Qt::AlignTop);
    auto *text = new QLabel(lines.join(QLatin1Char('\n')), w);
    l->addWidget(text, 1);
    return w;
}

} // namespace

TPresentationZuviDlg::TPresentationZuviDlg(QWidget *parent) : QDialog(parent)
{
    // The window has no frame or title bar, so the box frame below draws its border, and it is
    // closed with OK or Escape.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Without autoFillBackground the white Window colour set in the palette would not be painted.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *title1 = new QLabel(QStringLiteral("Система автоматизированного подбора фурнитуры"), this);
    auto *title2 = new QLabel(QStringLiteral("ZUVI"), this);
    QFont f = title1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    title1->setFont(f);
    // The second title continues from title1's font, so it ends up 13 points above the default
    // size.
    f.setPointSize(f.pointSize() + 10);
    title2->setFont(f);
    title2->setStyleSheet(QStringLiteral("color: #0a3d91"));
    title1->setAlignment(Qt::AlignCenter);
    title2->setAlignment(Qt::AlignCenter);

    // Invented firms: the distributor of the fittings and the software maker.
    QWidget *distributor = firmBlock(
        QStringLiteral("ЗФ"), QColor(0x0a, 0x3d, 0x91),
        {QStringLiteral("ООО «Зувифурнитура» — поставщик оконной фурнитуры"),
         QStringLiteral("123456, г. Москва, ул. Оконная, д. 7"), QStringLiteral("Отдел продаж: +7 (495) 000-00-01"),
         QStringLiteral("Техническая поддержка: +7 (495) 000-00-02")},
        this);
    QWidget *maker = firmBlock(
        QStringLiteral("КВ"), QColor(0xb0, 0x30, 0x20),
        {QStringLiteral("«Карвело Софт» — разработчик программы"), QStringLiteral("г. Санкт-Петербург, пр. Проектный, д. 3"),
         QStringLiteral("Служба сопровождения: support@karvelo.example")},
        this);

    auto *note = new QLabel(
        QStringLiteral("* При подборе фурнитуры следует учитывать диаграммы применения и допустимые\n"
                       "соотношения сторон в соответствии с официальной технической документацией\n"
                       "производителя фурнитуры"),
        this);
    // The note is shown in dark red.
    note->setStyleSheet(QStringLiteral("color: #800000"));

    OkBut = new QPushButton(QStringLiteral("OK"), this);
    OkBut->setDefault(true);
    connect(OkBut, &QPushButton::clicked, this, &QDialog::accept);

    // All content sits inside a box frame, and the outer layout has zero margins, so the frame
    // forms the window's visible edge.
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(title1);
    inner->addWidget(title2);
    inner->addSpacing(8);
    inner->addWidget(distributor);
    inner->addWidget(maker);
    inner->addSpacing(8);
    inner->addWidget(note);
    inner->addWidget(OkBut, 0, Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace kv
