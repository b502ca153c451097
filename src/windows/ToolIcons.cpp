/*
 * Gives tool bar icons by kind name. ToolIcon maps the kind to an icon theme name and asks
 * QIcon::fromTheme for it, passing a drawn icon as the fallback. DrawnIconEngine paints drawKind's
 * shapes on a 24-unit grid scaled into the largest square that fits the target rectangle, so each
 * pixmap size is painted afresh rather than enlarged. A kind with no branch in drawKind still gets
 * an engine, but it paints nothing and yields a transparent pixmap.
 */
#include "ToolIcons.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kv {

namespace {

// Draws on a 24 by 24 grid scaled to the rectangle asked for.
void drawKind(QPainter &p, const QString &kind)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Shared outline pen; a branch that sets its own pen for thick strokes, such as "edit",
    // switches back to this one for later details.
    const QPen dark(QColor(40, 40, 40), 1.5);
    p.setPen(dark);
    if (kind == QLatin1String("register")) {
        p.setBrush(QColor(250, 250, 230));
        p.drawRect(QRectF(3.5, 2.5, 17, 19));
        for (int y = 7; y <= 17; y += 4)
            p.drawLine(QPointF(6, y), QPointF(18, y));
    } else if (kind == QLatin1String("new")) {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{{5, 2.5}, {15, 2.5}, {19.5, 7}, {19.5, 21.5}, {5, 21.5}});
        p.drawLine(QPointF(15, 2.5), QPointF(15, 7));
        p.drawLine(QPointF(15, 7), QPointF(19.5, 7));
    } else if (kind == QLatin1String("open")) {
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygonF{{2.5, 6}, {9, 6}, {11, 8}, {21.5, 8}, {21.5, 20}, {2.5, 20}});
    } else if (kind == QLatin1String("save")) {
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3.5, 10, 6));
        p.drawRect(QRectF(6.5, 13, 11, 7.5));
    } else if (kind == QLatin1String("print")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2.5, 10, 7));
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(2.5, 9, 19, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15, 10, 7));
    } else if (kind == QLatin1String("props")) {
        p.setBrush(QColor(255, 255, 174));
        p.drawRect(QRectF(3.5, 4.5, 17, 15));
        p.drawLine(QPointF(6, 9), QPointF(18, 9));
        p.drawLine(QPointF(6, 13), QPointF(15, 13));
    } else if (kind == QLatin1String("add")) {
        p.setPen(QPen(QColor(0, 140, 0), 4));
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
    } else if (kind == QLatin1String("edit")) {
        p.setPen(QPen(QColor(30, 80, 160), 3));
        p.drawLine(QPointF(5, 19), QPointF(18, 6));
        p.setPen(dark);
        p.drawLine(QPointF(4, 21), QPointF(8, 21));
    } else if (kind == QLatin1String("delete")) {
        p.setPen(QPen(QColor(200, 0, 0), 3.5));
        p.drawLine(QPointF(5, 5), QPointF(19, 19));
        p.drawLine(QPointF(19, 5), QPointF(5, 19));
    } else if (kind == QLatin1String("archive")) {
        p.setBrush(QColor(190, 150, 100));
        p.drawRect(QRectF(3.5, 8.5, 17, 12));
        p.drawRect(QRectF(2.5, 4.5, 19, 4));
    } else if (kind == QLatin1String("check")) {
        p.setPen(QPen(QColor(0, 140, 0), 3.5));
        p.drawPolyline(QPolygonF{{4, 13}, {10, 19}, {20, 5}});
    }
}

class DrawnIconEngine : public QIconEngine
{
public:
    explicit DrawnIconEngine(QString kind) : m_kind(std::move(kind)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // The caller's painter is saved and restored, so the centring, the scale and the disabled
        // opacity do not leak into later drawing.
        painter->save();
        // Worked case: a 32 by 48 rectangle gives side 32, a shift of (0, 8) to centre vertically,
        // and a scale of 32/24 ≈ 1.33.
        const qreal side = qMin(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / 24.0, side / 24.0);
        // Only the Disabled mode changes the look; Active, Normal and Selected are drawn alike,
        // and the state is ignored.
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        drawKind(*painter, m_kind);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        // The pixmap starts transparent, so the parts the shapes leave unpainted show the bar
        // behind them.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Drawn at the screen's density (size is in device pixels already),
        // not enlarged from a small picture.
        QPixmap pm = pixmap(size, mode, state);
        // For example, a 48 by 48 pixmap at scale 2 shows as 24 by 24 logical pixels, with every
        // device pixel drawn.
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    // Copies carry only the kind string, so a cloned icon paints the same picture.
    QIconEngine *clone() const override { return new DrawnIconEngine(m_kind); }
    QString key() const override { return QStringLiteral("KarveloDrawn"); }

private:
    QString m_kind;
};

QString themeName(const QString &kind)
{
    // Built once on first call and shared by all later lookups.
    static const QHash<QString, QString> names{
        {QStringLiteral("register"), QStringLiteral("x-office-address-book")},
        {QStringLiteral("new"), QStringLiteral("document-new")},
        {QStringLiteral("open"), QStringLiteral("document-open")},
        {QStringLiteral("save"), QStringLiteral("document-save")},
        {QStringLiteral("print"), QStringLiteral("document-print")},
        {QStringLiteral("props"), QStringLiteral("document-properties")},
        {QStringLiteral("add"), QStringLiteral("list-add")},
        {QStringLiteral("edit"), QStringLiteral("document-edit")},
        {QStringLiteral("delete"), QStringLiteral("edit-delete")},
        {QStringLiteral("archive"), QStringLiteral("package-x-generic")},
        {QStringLiteral("check"), QStringLiteral("object-select")},
    };
    // An unknown kind yields an empty name, which ToolIcon takes as having no theme icon.
    return names.value(kind);
}

} // namespace

QIcon DrawnToolIcon(const QString &kind) { return QIcon(new DrawnIconEngine(kind)); }

QIcon ToolIcon(const QString &kind)
{
    const QString name = themeName(kind);
    // With no theme name the drawn icon is used directly; otherwise the theme's icon comes first
    // and the drawn one is only the fallback.
    return name.isEmpty() ? DrawnToolIcon(kind) : QIcon::fromTheme(name, DrawnToolIcon(kind));
}

} // namespace kv
