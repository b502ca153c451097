#include "reports/ReportLayout.h"

#include "tools/Errors.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr int kObjectType = QTextFormat::UserObject + 1;
constexpr int kObjectIndex = QTextFormat::UserProperty + 1;
constexpr double kHeaderGapMm = 3.0;
constexpr double kMinBodyMm = 20.0;

double pixelsPerMm(double dpi) { return dpi / 25.4; }

// Answers the layout for the report's inline objects.
class ObjectHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit ObjectHandler(const PreparedReport *report) : m_report(report) {}

    QSizeF intrinsicSize(QTextDocument *doc, int, const QTextFormat &format) override
    {
        const int index = format.intProperty(kObjectIndex);
        if (index < 0 || index >= int(m_report->objects.size()))
            return QSizeF();
        const QPaintDevice *device = doc->documentLayout()->paintDevice();
        const double dx = device ? device->logicalDpiX() : 96;
        const double dy = device ? device->logicalDpiY() : 96;
        const QSizeF mm = m_report->objects[size_t(index)].sizeMm;
        return QSizeF(mm.width() * pixelsPerMm(dx), mm.height() * pixelsPerMm(dy));
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        paintReportObject(*painter, rect, *m_report, format.intProperty(kObjectIndex));
    }

private:
    const PreparedReport *m_report;
};

// The HTML carries objects as <img src="kvobj:N">; turn them into inline
// objects of our handler.
void convertObjects(QTextDocument &doc, int objectCount)
{
    struct Hit { int position; int index; QTextCharFormat::VerticalAlignment align; };
    std::vector<Hit> hits;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat cf = fragment.charFormat();
            if (!cf.isImageFormat())
                continue;
            const QString name = cf.toImageFormat().name();
            if (!name.startsWith(PreparedReport::ObjectScheme))
                continue;
            bool ok = false;
            const int index = name.mid(PreparedReport::ObjectScheme.size()).toInt(&ok);
            if (!ok || index < 0 || index >= objectCount)
                continue;
            for (int k = 0; k < fragment.length(); ++k)
                hits.push_back({fragment.position() + k, index, cf.verticalAlignment()});
        }
    }
    QTextCursor cursor(&doc);
    for (const Hit &h : hits) {
        cursor.setPosition(h.position);
        cursor.setPosition(h.position + 1, QTextCursor::KeepAnchor);
        QTextCharFormat object;
        object.setObjectType(kObjectType);
        object.setProperty(kObjectIndex, h.index);
        object.setVerticalAlignment(h.align);
        cursor.setCharFormat(object);
    }
}

QString withPageNumbers(QString html, int page, int total)
{
    html.replace(PreparedReport::PageToken, QString::number(page));
    html.replace(PreparedReport::TotalPagesToken, QString::number(total));
    return html;
}

void drawDocument(QPainter &painter, QTextDocument &doc, const QRectF &clip)
{
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    ctx.clip = clip;
    doc.documentLayout()->draw(&painter, ctx);
}


// The body of a report that starts pages of its own (a quotation puts every
// position on a new page) is laid out as one document per such part: the
// layout's table-cell lookups cost with the size of the whole document, so
// many small documents lay out and paint far faster than one large one.
//
// A part begins at a top-level element whose style breaks the page before it
// and that follows a table directly (only white space and comments between):
// there little of the layout carries over, the page and whether the element
// follows the table or an empty block after it (and that block's margin). A
// part's document repeats that state: filler blocks push the layout to the
// page before the part's first page, a small table leaves the same kind of
// block, and the element breaks the page itself. So every part is laid out
// at the same page positions, with the same coordinates, as in the one large
// document; the state is checked against what the previous part leaves.
struct BodyParts
{
    QString head;          // up to and with the body's start tag
    QStringList parts;     // the body cut before each break
    QStringList gaps;      // before parts[k], k > 0: what stands between the table and the cut
    QStringList firsts;    // parts[k]'s first element, k > 0
};

bool isVoidElement(const QString &name)
{
    static const QStringList names{QStringLiteral("area"), QStringLiteral("base"), QStringLiteral("basefont"),
                                   QStringLiteral("br"), QStringLiteral("col"), QStringLiteral("embed"),
                                   QStringLiteral("hr"), QStringLiteral("img"), QStringLiteral("input"),
                                   QStringLiteral("link"), QStringLiteral("meta"), QStringLiteral("param"),
                                   QStringLiteral("source"), QStringLiteral("track"), QStringLiteral("wbr")};
    return names.contains(name);
}

// Elements whose end tag may be left out; a table's end closes those inside it.
bool hasOptionalEnd(const QString &name)
{
    static const QStringList names{QStringLiteral("p"), QStringLiteral("li"), QStringLiteral("dt"),
                                   QStringLiteral("dd"), QStringLiteral("tr"), QStringLiteral("td"),
                                   QStringLiteral("th"), QStringLiteral("thead"), QStringLiteral("tbody"),
                                   QStringLiteral("tfoot"), QStringLiteral("option"), QStringLiteral("colgroup")};
    return names.contains(name);
}

bool breaksPageBefore(const QString &tag)
{
    static const QRegularExpression style(QStringLiteral("page-break-before\\s*:\\s*always"),
                                          QRegularExpression::CaseInsensitiveOption);
    return style.match(tag).hasMatch();
}

// Cuts html before every element that starts a page right after a top-level
// table; one part when there is none or the markup is not plain enough to be
// sure of the structure.
BodyParts splitAtPageBreaks(const QString &html)
{
    BodyParts whole;
    whole.parts.append(html);
    static const QRegularExpression bodyTag(QStringLiteral("<body\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch body = bodyTag.match(html);
    if (!body.hasMatch())
        return whole;
    const qsizetype start = body.capturedEnd();
    std::vector<qsizetype> cuts;
    QStringList open;     // elements that need their end tag
    int tables = 0;
    bool afterTable = false; // only white space and comments since a top-level table's end
    qsizetype tableEnd = 0;
    std::vector<qsizetype> gapStarts;
    QStringList firsts;
    qsizetype i = start;
    const qsizetype n = html.size();
    while (i < n) {
        const QChar c = html[i];
        if (c != u'<') {
            if (!c.isSpace())
                afterTable = false;
            ++i;
            continue;
        }
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            if (end < 0)
                return whole;
            i = end + 3;
            continue;
        }
        // The tag's end, quotes respected.
        qsizetype end = i + 1;
        QChar quote;
        for (; end < n; ++end) {
            const QChar e = html[end];
            if (!quote.isNull()) {
                if (e == quote)
                    quote = QChar();
            } else if (e == u'"' || e == u'\'') {
                quote = e;
            } else if (e == u'>') {
                break;
            }
        }
        if (end >= n)
            return whole;
        const QString tag = html.mid(i, end + 1 - i);
        const bool closing = tag.startsWith(QLatin1String("</"));
        qsizetype nameEnd = closing ? 2 : 1;
        while (nameEnd < tag.size() && (tag[nameEnd].isLetterOrNumber()))
            ++nameEnd;
        const QString name = tag.mid(closing ? 2 : 1, nameEnd - (closing ? 2 : 1)).toLower();
        if (name.isEmpty()) {
            if (!tag.startsWith(QLatin1String("<!")))
                return whole; // a stray "<" is text to Qt: not sure of the structure
            i = end + 1;
            continue;
        }
        if (name == QLatin1String("script") || name == QLatin1String("style") || name == QLatin1String("pre")
            || name == QLatin1String("textarea"))
            return whole;
        if (closing) {
            if (name == QLatin1String("table")) {
                if (--tables < 0)
                    return whole;
                afterTable = tables == 0 && open.isEmpty();
                tableEnd = end + 1;
            } else if (name == QLatin1String("body") || name == QLatin1String("html") || hasOptionalEnd(name)) {
                afterTable = afterTable && hasOptionalEnd(name);
            } else {
                if (open.isEmpty() || open.constLast() != name)
                    return whole;
                open.removeLast();
                afterTable = false;
            }
        } else {
            const bool selfClosing = tag.endsWith(QLatin1String("/>"));
            const bool block = name == QLatin1String("p") || name == QLatin1String("div")
                || (name.size() == 2 && name[0] == u'h' && name[1] >= u'1' && name[1] <= u'6');
            // A floating image or table may reach into the next part's pages.
            static const QRegularExpression floating(QStringLiteral("align\\s*=\\s*[\"']?\\s*(left|right)|float"),
                                                     QRegularExpression::CaseInsensitiveOption);
            if ((name == QLatin1String("img") || name == QLatin1String("table")) && tables == 0
                && floating.match(tag).hasMatch())
                return whole;
            if (afterTable && tables == 0 && open.isEmpty() && block && breaksPageBefore(tag)) {
                // The element whole, up to its end tag with nothing of its kind inside.
                static const QRegularExpression endTag(QStringLiteral("</(p|div|h[1-6])\\s*>"),
                                                       QRegularExpression::CaseInsensitiveOption);
                const QRegularExpressionMatch m = endTag.match(html, end + 1);
                if (m.hasMatch() && m.captured(1).toLower() == name
                    && html.mid(end + 1, m.capturedStart() - end - 1).indexOf(QLatin1String("<") + name, 0, Qt::CaseInsensitive) < 0) {
                    cuts.push_back(i);
                    gapStarts.push_back(tableEnd);
                    firsts.append(html.mid(i, m.capturedEnd() - i));
                }
            }
            afterTable = false;
            if (name == QLatin1String("table"))
                ++tables;
            else if (name == QLatin1String("body") || name == QLatin1String("html"))
                return whole;
            else if (!selfClosing && !isVoidElement(name) && !hasOptionalEnd(name))
                open.append(name);
        }
        i = end + 1;
    }
    if (cuts.empty())
        return whole;
    BodyParts out;
    out.head = html.left(start);
    qsizetype from = start;
    for (size_t k = 0; k < cuts.size(); ++k) {
        out.parts.append(html.mid(from, cuts[k] - from));
        out.gaps.append(html.mid(gapStarts[k], cuts[k] - gapStarts[k]));
        from = cuts[k];
    }
    out.parts.append(html.mid(from));
    out.firsts = firsts;
    return out;
}


} // namespace

QFont reportFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(10);
    return font;
}

void paintReportObject(QPainter &painter, const QRectF &rect, const PreparedReport &report, int index)
{
    if (index < 0 || index >= int(report.objects.size()))
        return;
    const ReportObject &object = report.objects[size_t(index)];
    painter.save();
    if (object.kind == ReportObject::Kind::Drawing) {
        bool drawn = false;
        if (object.draw) {
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            // A failing drawing leaves its place empty rather than ending the print.
            try {
                object.draw(painter, rect);
                drawn = true;
            } catch (...) {
                drawn = true;
            }
            painter.restore();
        }
        if (!drawn) {
            QFont font = reportFont();
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(Qt::red);
            painter.drawText(rect, Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("ЭСКИЗ ИЗДЕЛИЯ"));
        }
    } else {
        const QImage image = report.pictures.value(object.name.toUpper());
        if (!image.isNull() && rect.width() > 0 && rect.height() > 0) {
            QSizeF size = image.size();
            size.scale(rect.size(), Qt::KeepAspectRatio);
            const QRectF target(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, image);
        }
    }
    if (object.frame) {
        const double width = painter.device() ? pixelsPerMm(painter.device()->logicalDpiX()) * 0.2 : 1;
        painter.setPen(QPen(Qt::black, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }
    painter.restore();
}

struct ReportLayout::Impl
{
    PreparedReport report;
    QPaintDevice *device = nullptr;
    ObjectHandler handler{&report};
    // The body, one document per part; part k owns the pages from
    // firstPage[k] up to the next part's first page.
    std::vector<std::unique_ptr<QTextDocument>> body;
    std::vector<int> firstPage;
    QSizeF paper;
    QRectF content;
    double headerHeight = 0;
    double footerHeight = 0;
    double bodyTop = 0;
    double bodyHeight = 0;
    int pages = 1;

    bool hasHeader() const { return !report.headerHtml.trimmed().isEmpty(); }
    bool hasFooter() const { return !report.footerHtml.trimmed().isEmpty(); }

    void setup(QTextDocument &doc, const QString &html, bool pageBand)
    {
        // A null page size keeps the layout idle while the text is read and
        // its objects converted (each format change would lay it out again);
        // the real width or page size then lays it out once.
        doc.setPageSize(QSizeF(0, 0));
        doc.setUndoRedoEnabled(false);
        doc.documentLayout()->setPaintDevice(device);
        doc.documentLayout()->registerHandler(kObjectType, &handler);
        doc.setDocumentMargin(0);
        // Unhinted metrics: the same line breaks on screen, paper and PDF.
        doc.setUseDesignMetrics(true);
        doc.setDefaultFont(reportFont());
        if (!report.baseDir.isEmpty())
            doc.setBaseUrl(QUrl::fromLocalFile(report.baseDir + QLatin1Char('/')));
        if (pageBand)
            doc.setDefaultStyleSheet(report.styleSheet);
        doc.setHtml(html);
        convertObjects(doc, int(report.objects.size()));
        if (pageBand)
            doc.setTextWidth(content.width());
    }

    // What the layout of a page-breaking block depends on: the page it lands
    // on, counted in the layout's fixed-point page height, and the block before
    // it (whose bottom margin meets its top margin) or a table in its place.
    struct BreakState
    {
        int page = -1;
        bool afterBlock = false;
        double bottomMargin = 0;
        bool operator==(const BreakState &) const = default;
    };

    // The state at the first (or, with last, the last) page-breaking block of
    // the root frame that follows a table; page -1 when there is none.
    static BreakState breakState(QTextDocument &doc, bool last)
    {
        BreakState state;
        bool afterTable = false;
        bool previousIsBlock = false;
        QTextBlockFormat previous;
        for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (it.currentFrame()) {
                afterTable = true;
                previousIsBlock = false;
                continue;
            }
            const QTextBlock block = it.currentBlock();
            const QTextBlockFormat format = block.blockFormat();
            if (afterTable && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
                const double page = std::floor(doc.pageSize().height() * 64) / 64;
                state.page = int(std::floor(doc.documentLayout()->blockBoundingRect(block).top() / page));
                state.afterBlock = previousIsBlock;
                state.bottomMargin = previousIsBlock ? previous.bottomMargin() : 0;
                if (!last)
                    return state;
            }
            previousIsBlock = true;
            previous = format;
        }
        return state;
    }

    // A body document; fillers blank pages before the text, each a block of
    // one space that breaks the page after it.
    std::unique_ptr<QTextDocument> bodyDocument(const QString &html, const QSizeF &pageSize, int fillers = 0)
    {
        auto doc = std::make_unique<QTextDocument>();
        setup(*doc, html, false);
        if (fillers > 0) {
            QTextCursor cursor(doc.get());
            const QTextBlockFormat first = cursor.blockFormat();
            const QTextCharFormat text = cursor.charFormat();
            QTextBlockFormat filler = first;
            filler.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
            for (int i = 0; i < fillers; ++i) {
                cursor.insertText(QStringLiteral(" "));
                cursor.setBlockFormat(filler);
                cursor.insertBlock(first, text);
            }
        }
        doc->setPageSize(pageSize);
        return doc;
    }

    // Lays the body out in parts (splitAtPageBreaks). Each part but the last
    // ends with the next part's first element, which shows the state the next
    // part must begin in; a part that does not begin in it (the importer made
    // other blocks of the filler) has the body laid out whole.
    void layoutBody(double room)
    {
        const QSizeF pageSize(content.width(), room);
        const BodyParts split = splitAtPageBreaks(report.bodyHtml);
        BreakState next;
        for (qsizetype k = 0; k < split.parts.size(); ++k) {
            const bool last = k + 1 == split.parts.size();
            QString html = split.head;
            if (k > 0) {
                // A table whose last cell holds text is followed by an empty block.
                html += next.afterBlock ? QStringLiteral("<table><tr><td>&nbsp;</td></tr></table>")
                                        : QStringLiteral("<table><tr><td></td></tr></table>");
                html += split.gaps[k - 1];
            }
            html += split.parts[k];
            // An empty element hands its page break on to the block after it.
            if (!last)
                html += split.firsts[k] + QStringLiteral("<p>&nbsp;</p>");
            std::unique_ptr<QTextDocument> doc = bodyDocument(html, pageSize, k > 0 ? next.page - 1 : 0);
            if (k > 0 && !(breakState(*doc, false) == next)) {
                body.clear();
                firstPage.clear();
                body.push_back(bodyDocument(report.bodyHtml, pageSize));
                firstPage.push_back(0);
                pages = std::max(1, body.back()->pageCount());
                return;
            }
            firstPage.push_back(k == 0 ? 0 : next.page);
            if (!last)
                next = breakState(*doc, true);
            pages = std::max(1, last ? doc->pageCount() : next.page);
            body.push_back(std::move(doc));
        }
    }

    // A page band as the last page that drew it had it: a band without page
    // numbers is laid out once for the whole report.
    struct Band
    {
        QString html;
        std::unique_ptr<QTextDocument> doc;
    };
    Band header, footer;

    QTextDocument &band(Band &b, const QString &html)
    {
        if (!b.doc || b.html != html) {
            b.doc = std::make_unique<QTextDocument>();
            setup(*b.doc, html, true);
            b.html = html;
        }
        return *b.doc;
    }

    // Laid out with the widest numbers the page count allows, so a page's
    // own numbers never need more room.
    double bandHeight(const QString &html)
    {
        QTextDocument doc;
        setup(doc, withPageNumbers(html, 8888, 8888), true);
        return doc.size().height();
    }
};

ReportLayout::ReportLayout(const PreparedReport &report, QPaintDevice *device) : d(std::make_unique<Impl>())
{
    d->report = report;
    d->device = device;
    const double pxX = pixelsPerMm(device->logicalDpiX());
    const double pxY = pixelsPerMm(device->logicalDpiY());
    const QSizeF paperMm = report.page.paperSizeMm();
    const QMarginsF m = report.page.marginsMm;
    d->paper = QSizeF(paperMm.width() * pxX, paperMm.height() * pxY);
    d->content = QRectF(m.left() * pxX, m.top() * pxY,
                        (paperMm.width() - m.left() - m.right()) * pxX,
                        (paperMm.height() - m.top() - m.bottom()) * pxY);
    const double gap = kHeaderGapMm * pxY;
    double top = d->content.top();
    double room = d->content.height();
    if (d->hasHeader()) {
        d->headerHeight = d->bandHeight(report.headerHtml);
        top += d->headerHeight + gap;
        room -= d->headerHeight + gap;
    }
    if (d->hasFooter()) {
        d->footerHeight = d->bandHeight(report.footerHtml);
        room -= d->footerHeight + gap;
    }
    if (room < kMinBodyMm * pxY)
        throw Error(QStringLiteral("Колонтитулы страницы не оставляют места для данных отчета \"%1\"").arg(report.name));
    d->bodyTop = top;
    d->bodyHeight = room;
    d->layoutBody(room);
}

ReportLayout::~ReportLayout() = default;

int ReportLayout::pageCount() const
{
    return d->pages;
}

QSizeF ReportLayout::paperSize() const
{
    return d->paper;
}

void ReportLayout::paintPage(QPainter &painter, int index) const
{
    if (index < 0 || index >= d->pages)
        return;
    const double width = d->content.width();
    if (d->hasHeader()) {
        QTextDocument &header = d->band(d->header, withPageNumbers(d->report.headerHtml, index + 1, d->pages));
        painter.save();
        painter.translate(d->content.topLeft());
        drawDocument(painter, header, QRectF(0, 0, width, d->headerHeight));
        painter.restore();
    }
    {
        // The part whose pages hold this one; every part is laid out at the
        // page positions of the whole body.
        const auto part = std::upper_bound(d->firstPage.begin(), d->firstPage.end(), index) - 1;
        painter.save();
        painter.translate(d->content.left(), d->bodyTop - index * d->bodyHeight);
        const QRectF clip(0, index * d->bodyHeight, width, d->bodyHeight);
        painter.setClipRect(clip, Qt::IntersectClip);
        drawDocument(painter, *d->body[size_t(part - d->firstPage.begin())], clip);
        painter.restore();
    }
    if (d->hasFooter()) {
        QTextDocument &footer = d->band(d->footer, withPageNumbers(d->report.footerHtml, index + 1, d->pages));
        painter.save();
        painter.translate(d->content.left(), d->content.bottom() - d->footerHeight);
        drawDocument(painter, footer, QRectF(0, 0, width, d->footerHeight));
        painter.restore();
    }
}

} // namespace kv

#include "ReportLayout.moc"
