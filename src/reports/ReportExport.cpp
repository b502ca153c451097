/*
 * Turns a prepared report into files and images. Paged output (PDF, page images) lays pages out
 * with ReportLayout on the target device and paints them. Structured output (ODT, HTML, plain
 * text, CSV) works on the report's body HTML: for ODT it is loaded into a QTextDocument whose
 * tables and blocks are walked, and object placeholders become rendered images. Every writer
 * builds its whole output in memory and hands it to saveBytes. Failures throw kv::Error.
 */
#include "reports/ReportExport.h"

#include "reports/ReportLayout.h"
#include "tools/Errors.h"
#include "tools/Files.h"
#include "tools/Win1251.h"

#include <QBuffer>
#include <QHashFunctions>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <utility>

namespace kv {

namespace {

// PDF device resolution; pageCount() probes the layout at the same value so its count matches the
// written PDF.
constexpr int kPdfResolution = 1200;
// Resolution of object images embedded in HTML; ODT uses a higher one.
constexpr int kEmbeddedImageDpi = 200;
constexpr int kOdtImageDpi = 300;

[[noreturn]] void writeFailed(const QString &path, const QString &reason)
{
    throw Error(QStringLiteral("Ошибка записи файла %1\r\n(%2)").arg(path, reason));
}

// Every output is made whole in memory first, then stored in one step: a
// failure (a full disk among them) leaves an earlier file as it was.
void saveBytes(const QString &path, const QByteArray &bytes) { WriteFileAtomically(path, bytes); }

void saveText(const QString &path, QString text, TextEncoding encoding, bool utf8Bom)
{
    // Line breaks become CRLF before encoding, so both text and CSV files use CRLF.
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    QByteArray bytes;
    if (encoding == TextEncoding::Windows1251) {
        bytes = cp1251::encode(text);
    } else {
        // The BOM is written only for UTF-8; a Windows-1251 file never gets one.
        if (utf8Bom)
            bytes = "\xEF\xBB\xBF";
        bytes += text.toUtf8();
    }
    saveBytes(path, bytes);
}

// The body as a document for the exports that read its structure.
void loadBody(QTextDocument &doc, const PreparedReport &report)
{
    doc.setDefaultFont(reportFont());
    if (!report.baseDir.isEmpty())
        doc.setBaseUrl(QUrl::fromLocalFile(report.baseDir + QLatin1Char('/')));
    doc.setHtml(report.bodyHtml);
}

QString blockText(const QTextBlock &block)
{
    QString text = block.text();
    // Embedded objects leave a replacement character in the block text; it is dropped, and line
    // separators and non-breaking spaces become plain characters.
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::Nbsp, u' ');
    return text;
}

QString cellText(const QTextTableCell &cell)
{
    QStringList parts;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (it.currentBlock().isValid())
            parts.append(blockText(it.currentBlock()).simplified());
    }
    // Blocks that simplify to nothing are dropped so a cell does not gain extra spaces.
    parts.removeAll(QString());
    return parts.join(u' ');
}

// Rows of a table as cell texts; a cell spanning several columns fills its
// first column and leaves the others empty, so columns stay aligned.
QList<QStringList> tableRows(const QTextTable *table)
{
    QList<QStringList> rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt returns the spanning cell for every position it covers; only the position
            // where that cell starts gets its text.
            row.append(cell.row() == r && cell.column() == c ? cellText(cell) : QString());
        }
        rows.append(row);
    }
    return rows;
}

void plainText(QTextFrame *frame, QStringList &lines)
{
    bool afterTable = false;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        // afterTable is true only for the item that comes right after a table; exchange reads it
        // and resets it in one step.
        const bool follows = std::exchange(afterTable, false);
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child)) {
                afterTable = true;
                for (const QStringList &row : tableRows(table)) {
                    QString line = row.join(u'\t');
                    // Empty trailing cells would leave trailing tabs; they are cut, so a row of
                    // empty cells becomes an empty line.
                    while (line.endsWith(u'\t'))
                        line.chop(1);
                    lines.append(line);
                }
            } else {
                // Non-table frames are walked recursively, so their blocks and tables appear in
                // document order.
                plainText(child, lines);
            }
        } else if (it.currentBlock().isValid()) {
            // The document keeps an empty block after every table.
            const QString text = blockText(it.currentBlock());
            if (!(follows && text.isEmpty()))
                lines.append(text);
        }
    }
}

void collectTables(QTextFrame *frame, QList<QTextTable *> &tables)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            // Tables are collected at any frame depth, but frames inside a table's cells are not
            // searched.
            if (auto *table = qobject_cast<QTextTable *>(child))
                tables.append(table);
            else
                collectTables(child, tables);
        }
    }
}

QString csvField(const QString &text, QChar separator)
{
    // A field is quoted when it holds the separator, a quote or a line break, or starts or ends
    // with a space: a"b becomes "a""b".
    if (text.contains(separator) || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')
        || text.startsWith(u' ') || text.endsWith(u' ')) {
        QString quoted = text;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        return u'"' + quoted + u'"';
    }
    return text;
}

// Qt's PDF writer embeds its fonts in the order of a hash keyed by font file,
// so with the process's random hash seed the font objects (and the subset
// tags numbered after them) change places from run to run. Hashes made while
// this lives use the fixed seed; those made before or after keep theirs.
class FixedHashSeed
{
public:
    // A global seed of zero means the seed is already deterministic; only a seed that was random
    // is reset to random on destruction.
    FixedHashSeed() : m_wasRandom(QHashSeed::globalSeed() != 0) { QHashSeed::setDeterministicGlobalSeed(); }
    ~FixedHashSeed()
    {
        if (m_wasRandom)
            QHashSeed::resetRandomGlobalSeed();
    }
    FixedHashSeed(const FixedHashSeed &) = delete;
    FixedHashSeed &operator=(const FixedHashSeed &) = delete;

private:
    bool m_wasRandom;
};

// The writer stamps the document information with the current time; the
// entry is blanked (same length, so the cross-reference offsets hold) to make
// the same report of the same data the same file.
void blankCreationDate(QByteArray &pdf)
{
    // The first "endobj" is taken as the end of the object searched for the creation date; the
    // date must sit before it.
    const qsizetype infoEnd = pdf.indexOf("endobj");
    if (infoEnd < 0)
        return;
    const qsizetype at = pdf.lastIndexOf("/CreationDate (", infoEnd);
    if (at < 0)
        return;
    const qsizetype close = pdf.indexOf(')', at);
    // A closing parenthesis past that object's end means the entry was not found as expected, and
    // the file is left as written.
    if (close < 0 || close > infoEnd)
        return;
    // The whole entry, key through closing parenthesis, becomes spaces, so every byte offset after
    // it stays unchanged.
    for (qsizetype i = at; i <= close; ++i)
        pdf[i] = ' ';
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int pageCount(const PreparedReport &report)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    // Metres per inch is 0.0254, so 1200 dpi gives about 47244 dots per metre; a 1-pixel image
    // with this metric is enough for the layout to measure text.
    const int dotsPerMeter = qRound(kPdfResolution / 0.0254);
    probe.setDotsPerMeterX(dotsPerMeter);
    probe.setDotsPerMeterY(dotsPerMeter);
    return ReportLayout(report, &probe).pageCount();
}

void writePdf(const PreparedReport &report, const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        const FixedHashSeed seed;
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        // Zero margins in full page mode give the layout the whole sheet; the report's page
        // settings supply size and orientation only.
        QPageLayout layout(QPageSize(report.page.size), report.page.orientation, QMarginsF(0, 0, 0, 0),
                           QPageLayout::Millimeter);
        layout.setMode(QPageLayout::FullPageMode);
        writer.setPageLayout(layout);
        writer.setTitle(report.name);
        writer.setCreator(QStringLiteral("Karvelo ФУРНИТУРА"));
        const ReportLayout pages(report, &writer);
        QPainter painter;
        if (!painter.begin(&writer))
            writeFailed(path, QStringLiteral("PDF"));
        for (int i = 0; i < pages.pageCount(); ++i) {
            // The writer starts on its first page, so a new page is requested only before the
            // second and later ones.
            if (i > 0)
                writer.newPage();
            pages.paintPage(painter, i);
        }
        if (!painter.end())
            writeFailed(path, QStringLiteral("PDF"));
    }
    blankCreationDate(bytes);
    saveBytes(path, bytes);
}

QImage renderPageImage(const PreparedReport &report, int index, int dpi)
{
    if (dpi < 10 || dpi > 600)
        throw Error(QStringLiteral("Разрешение изображения страницы: от 10 до 600 точек на дюйм"));
    const QSizeF mm = report.page.paperSizeMm();
    // Pixel size follows the paper size: 210 mm at 100 dpi is 210 / 25.4 × 100 ≈ 826.8, rounded to
    // 827.
    QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    const ReportLayout pages(report, &image);
    // The page index can be checked only after the layout has counted pages; the message numbers
    // pages from 1.
    if (index < 0 || index >= pages.pageCount())
        throw Error(QStringLiteral("В отчете \"%1\" нет страницы %2").arg(report.name).arg(index + 1));
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    pages.paintPage(painter, index);
    return image;
}

QImage renderObjectImage(const PreparedReport &report, int index, int dpi)
{
    // An index with no object gives a null image rather than an error.
    if (index < 0 || index >= int(report.objects.size()))
        return QImage();
    const QSizeF mm = report.objects[size_t(index)].sizeMm;
    // Each side is at least one pixel, so a zero-sized object still yields a valid image.
    QImage image(std::max(1, qRound(mm.width() / 25.4 * dpi)), std::max(1, qRound(mm.height() / 25.4 * dpi)),
                 QImage::Format_ARGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A transparent fill lets the object sit on whatever background the output gives it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paintReportObject(painter, QRectF(QPointF(0, 0), QSizeF(image.size())), report, index);
    return image;
}

void writeOdt(const PreparedReport &report, const QString &path)
{
    QTextDocument doc;
    // The object images are registered under the same URLs the body's placeholders use before the
    // HTML is loaded, so the document resolves them from its resources.
    for (int i = 0; i < int(report.objects.size()); ++i)
        doc.addResource(QTextDocument::ImageResource, QUrl(PreparedReport::ObjectScheme + QString::number(i)),
                        renderObjectImage(report, i, kOdtImageDpi));
    loadBody(doc, report);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(&doc))
        writeFailed(path, QStringLiteral("ODT"));
    saveBytes(path, bytes);
}

QString toHtml(const PreparedReport &report)
{
    // A placeholder tag must match this exact attribute order; the index, pixel width and height
    // and an optional align are captured.
    static const QRegularExpression objectTag(
        QStringLiteral("<img src=\"%1([0-9]+)\" width=\"([0-9]+)\" height=\"([0-9]+)\"( align=\"[a-z]+\")?>")
            .arg(QRegularExpression::escape(PreparedReport::ObjectScheme)));
    QString out;
    qsizetype last = 0;
    auto it = objectTag.globalMatch(report.bodyHtml);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(report.bodyHtml).mid(last, m.capturedStart() - last);
        const int index = m.captured(1).toInt();
        QString tag;
        // A placeholder whose index has no object yields an empty tag and disappears from the
        // HTML.
        if (index >= 0 && index < int(report.objects.size())) {
            const QSizeF mm = report.objects[size_t(index)].sizeMm;
            const QImage image = renderObjectImage(report, index, kEmbeddedImageDpi);
            // The pixel width and height from the tag are kept, and a style in millimetres with
            // one decimal sets the printed size.
            tag = QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\" "
                                 "style=\"width:%4mm;height:%5mm\"%6>")
                      .arg(QString::fromLatin1(pngBytes(image).toBase64()), m.captured(2), m.captured(3),
                           QString::number(mm.width(), 'f', 1), QString::number(mm.height(), 'f', 1),
                           m.captured(4));
        }
        out += tag;
        last = m.capturedEnd();
    }
    out += QStringView(report.bodyHtml).mid(last);
    return out;
}

void writeHtml(const PreparedReport &report, const QString &path)
{
    // The HTML gets a UTF-8 BOM so readers detect the encoding without a meta tag.
    saveBytes(path, QByteArray("\xEF\xBB\xBF") + toHtml(report).toUtf8());
}

QString toPlainText(const PreparedReport &report)
{
    QTextDocument doc;
    loadBody(doc, report);
    QStringList lines;
    plainText(doc.rootFrame(), lines);
    // Trailing lines that are blank after trimming are removed; a final newline is added only when
    // lines remain.
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(u'\n') + (lines.isEmpty() ? QString() : QStringLiteral("\n"));
}

void writeText(const PreparedReport &report, const QString &path, TextEncoding encoding)
{
    // Plain text never gets a BOM, even as UTF-8.
    saveText(path, toPlainText(report), encoding, false);
}

QString toCsv(const PreparedReport &report, QChar separator)
{
    QTextDocument doc;
    loadBody(doc, report);
    QList<QTextTable *> tables;
    collectTables(doc.rootFrame(), tables);
    QStringList lines;
    for (int t = 0; t < tables.size(); ++t) {
        if (t > 0)
            lines.append(QString());
        for (const QStringList &row : tableRows(tables[t])) {
            QStringList fields;
            for (const QString &cell : row)
                fields.append(csvField(cell, separator));
            lines.append(fields.join(separator));
        }
    }
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

void writeCsv(const PreparedReport &report, const QString &path, TextEncoding encoding, QChar separator)
{
    // CSV asks for a BOM, which saveText writes only for UTF-8.
    saveText(path, toCsv(report, separator), encoding, true);
}

} // namespace kv
