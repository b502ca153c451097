// Rendering prepared reports: PDF pages checked with poppler's tools, page
// images, and the unpaged exports.
#include "FakeReportData.h"
#include "support/TestSupport.h"

#include "reports/ReportExport.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPrepare.h"
#include "reports/ReportTemplate.h"
#include "tools/Errors.h"
#include "tools/Win1251.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace kv;
using kvtest::FakeOrderData;

namespace {

// Every output file of these tests goes into the shared scratch directory. Names are reused, so a
// later call with the same name overwrites the earlier file, as the cases loop below does with
// nodata.pdf.
QString scratch(const QString &name) { return QDir(kvtest::scratchDir()).filePath(name); }

// Standard output of a poppler tool; fails the test when it cannot run.
QString runTool(const QString &program, const QStringList &args)
{
    // Runs an external tool synchronously and hands back its standard output for the caller to
    // search.
    QProcess p;
    p.start(program, args);
    // A tool that is absent, runs past 60 seconds, crashes or exits nonzero is recorded as a
    // nonfatal failure with its stderr. The empty string returned then makes the caller's own
    // checks fail as well, instead of aborting the test here.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Extracts UTF-8 text with pdftotext. Page numbers start at 1, and the default 0 means the whole
// document.
QString pdfText(const QString &pdf, int page = 0)
{
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // Setting -f and -l to the same number limits extraction to that one page; page 2 gives "-f 2
    // -l 2".
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The trailing "-" sends the text to standard output, where runTool captures it, so no text
    // file is written.
    args << pdf << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), args);
}

// Reads one field of pdfinfo's "Key: value" listing, such as "Pages" or "Page size".
QString pdfInfo(const QString &pdf, const QString &key)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    // MultilineOption lets ^ and $ match at each line of the listing. The key goes into the
    // pattern as it is, so it must hold no regular expression metacharacters. The rest of the
    // matching line is captured and trimmed.
    const auto m = QRegularExpression(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption).match(info);
    // A missing key yields an empty string, which toInt turns into 0 in the page count checks.
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The template is parsed under the name "render.html", the name that template errors quote, as the
// refused page band test expects.
PreparedReport prepare(const QString &text, FakeOrderData &data)
{
    return prepareReport(ReportTemplate::parse(text, QStringLiteral("render.html")), data);
}

// An order of many one-line rows under a table header, with page header and footer.
QString longListTemplate(int rows)
{
    // The header and footer marker comments take their paragraphs out of the body so they repeat
    // on each page. The footer's [PAGE#] and [TOTALPAGES] become the page number and the page
    // count.
    QString t = QStringLiteral(
        "<html><head><meta charset=\"utf-8\"><style>td, th { padding: 2px; } th { background: #ddd; }</style></head><body>"
        "<!--#pageheader--><p>Заказ № [_ORDER_NO]</p><!--#endpageheader-->"
        "<h2>Список</h2>"
        "<table border=\"1\" cellspacing=\"0\" width=\"100%\"><thead><tr><th>Колонка номер</th><th>Значение</th></tr></thead><tbody>");
    // Each row carries its own number i. A reader of the PDF text can then check that rows come in
    // order, with none lost or doubled across page breaks.
    for (int i = 1; i <= rows; ++i)
        t += QStringLiteral("<tr><td>Строка %1</td><td>[_ORDER_NO]</td></tr>").arg(i);
    t += QStringLiteral("</tbody></table>"
                        "<!--#pagefooter--><p align=\"right\">Страница [PAGE#] из [TOTALPAGES]</p><!--#endpagefooter-->"
                        "</body></html>");
    return t;
}

// Returns the bounding box of all matching pixels by uniting a one-pixel rectangle for each. When
// nothing matches, the default QRect stays empty, which callers test with isEmpty. Every pixel is
// visited, so the cost grows with page size.
QRect colourBox(const QImage &img, bool (*match)(QRgb))
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (match(img.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Loose thresholds, so any strongly saturated red counts, including the sketch caption's.
bool isRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }
// Matches only a narrow band around RGB (220, 235, 255): red and green within 5 of 220 and 235,
// and blue above 248. White paper and black text never match.
bool isPaleBlue(QRgb c) { return qAbs(qRed(c) - 220) < 6 && qAbs(qGreen(c) - 235) < 6 && qBlue(c) > 248; }

} // namespace

TEST(ReportPdf, PagesCarryNumbersRepeatedTableHeaderAndEveryRowOnce)
{
    FakeOrderData data;
    kvtest::fillDemoOrder(data);
    const int rows = 150;
    // One hundred fifty one-line rows are expected to need at least three A4 pages.
    const PreparedReport report = prepare(longListTemplate(rows), data);
    const QString pdf = scratch(QStringLiteral("long.pdf"));
    writePdf(report, pdf);

    // The page count read from the PDF must equal the report's own pageCount, so layout and writer
    // agree. "595 x 842 pts" is A4 portrait in points: 210 / 25.4 * 72 ≈ 595.3 and 297 / 25.4 * 72
    // ≈ 841.9.
    const int pages = pdfInfo(pdf, QStringLiteral("Pages")).toInt();
    EXPECT_GE(pages, 3);
    EXPECT_EQ(pages, pageCount(report));
    EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842 pts (A4)")));

    // expectedRow carries across pages. Page 1 must start at "Строка 1", and each later page must
    // start with the row after the last one seen.
    int expectedRow = 1;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Страница %1 из %2").arg(page).arg(pages))) << page;
        // The page header and the repeated table header must each appear exactly once per page. A
        // count of 2 would mean a header printed twice, and 0 a page without it.
        EXPECT_EQ(text.count(QStringLiteral("Заказ № 2024-117")), 1) << page;
        EXPECT_EQ(text.count(QStringLiteral("Колонка номер")), 1) << "table header on page " << page;
        // The rows continue where the previous page stopped.
        const auto it = QRegularExpression(QStringLiteral("Строка (\\d+)")).globalMatch(text);
        // The iterator above is const, and hasNext and next need a mutable copy.
        auto match = it;
        int onPage = 0;
        while (match.hasNext()) {
            EXPECT_EQ(match.next().captured(1).toInt(), expectedRow) << "page " << page;
            ++expectedRow;
            ++onPage;
        }
        // Every page must carry at least one row, so a page holding only headers fails.
        EXPECT_GT(onPage, 0) << page;
    }
    // After 150 rows expectedRow is 151, which together with the order check proves each row was
    // printed exactly once.
    EXPECT_EQ(expectedRow, rows + 1);
}

// Positions that each start a page after a table, the way the quotation
// prints them. With whole set an empty <b></b> stands between each table and
// the break, so the body cannot be cut there and is laid out as one document.
QString pagedPositionsTemplate(bool whole)
{
    // The footer repeats on every page, while the h1 title stands only at the start of the body.
    QString t = QStringLiteral(
        "<html><head><meta charset=\"utf-8\"><style>h3 { margin-top: 10px; margin-bottom: 3px; }"
        " p { margin-top: 2px; margin-bottom: 5px; } table.list { border-collapse: collapse; }</style></head><body>"
        "<!--#pagefooter--><p align=\"right\">Страница [PAGE#] из [TOTALPAGES]</p><!--#endpagefooter-->"
        "<h1>Предложение</h1>");
    // Row counts that end a table early on a page, fill about one page and run over
    // two, with a header repeated; the fourth table ends with an empty cell.
    const int rows[] = {3, 40, 95, 12, 60, 1};
    for (int k = 0; k < int(std::size(rows)); ++k) {
        // Each table after the first is preceded by an empty paragraph with page-break-before:
        // always, so it begins a new page. The "<!-- next -->" comment sits between the previous
        // table and that paragraph, after the optional <b></b>.
        if (k > 0)
            t += (whole ? QStringLiteral("<b></b>") : QString()) + QStringLiteral("\n<!-- next -->\n<p style=\"page-break-before: always\"></p>");
        t += QStringLiteral("<h3>Позиция %1</h3><p>Описание позиции %1</p>").arg(k + 1);
        t += QStringLiteral("<table class=\"list\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">"
                            "<thead><tr><th>№</th><th>Наименование</th><th>Сумма</th></tr></thead>");
        // The third cell holds r * 10, so row 7 gives 70. The last row of the fourth table (k ==
        // 3, r == 12) is the exception: its cell is left empty.
        for (int r = 1; r <= rows[k]; ++r)
            t += QStringLiteral("<tr><td>%1</td><td>Изделие %2, строка %1</td><td align=\"right\">%3</td></tr>")
                     .arg(r).arg(k + 1).arg(k == 3 && r == rows[k] ? QString() : QString::number(r * 10));
        t += QStringLiteral("</table>");
    }
    // A closing paragraph follows the last table, so the body does not end on a table.
    return t + QStringLiteral("\n<p>Итого</p></body></html>");
}

// The cut version, broken up at its page breaks, must print pixel for pixel like the whole version
// laid out as one document.
TEST(ReportPages, BodyCutAtPageBreaksPrintsAsTheWholeBody)
{
    FakeOrderData data;
    const PreparedReport cut = prepare(pagedPositionsTemplate(false), data);
    const PreparedReport whole = prepare(pagedPositionsTemplate(true), data);
    // At least nine pages are required, and both versions must have the same count, before the
    // pages are compared one by one.
    const int pages = pageCount(whole);
    ASSERT_GE(pages, 9);
    ASSERT_EQ(pageCount(cut), pages);
    for (int i = 0; i < pages; ++i) {
        // renderPageImage takes a zero-based page index and a resolution in dots per inch; 60 dpi
        // keeps the comparison cheap.
        const QImage a = renderPageImage(cut, i, 60);
        const QImage b = renderPageImage(whole, i, 60);
        // QImage's == compares size, format and every pixel, so any shift in layout fails.
        EXPECT_TRUE(a == b) << "page " << i + 1;
    }
}

TEST(ReportPdf, DrawingsAreVectorAndMissingOnesShowTheSketchCaption)
{
    FakeOrderData data;
    kvtest::fillDemoOrder(data);
    // The band repeats its paragraph for each order position, and each kv:drawing image asks for
    // an 80 x 60 mm drawing object.
    const PreparedReport report = prepare(QStringLiteral(
        "<p>Позиции</p><!--#band frdOrderPosSpec-->"
        "<p>[_POS_NO]. [_POS_NAME]<br><img src=\"kv:drawing\" style=\"width:80mm;height:60mm\" border=\"1\"></p>"
        "<!--#endband-->"), data);
    const QString pdf = scratch(QStringLiteral("drawing.pdf"));
    writePdf(report, pdf);
    const QString text = pdfText(pdf);
    // Position 1 is drawn by its routine (its caption is real text in the PDF),
    // position 2 has none and shows the sketch caption.
    EXPECT_EQ(text.count(QStringLiteral("ЧЕРТЕЖ 1")), 1);
    EXPECT_EQ(text.count(QStringLiteral("ЭСКИЗ ИЗДЕЛИЯ")), 1);
    // drawnRects records the rectangle of each call into the drawing routine, so exactly one entry
    // means only position 1 was drawn.
    ASSERT_EQ(data.drawnRects.size(), 1u);
    // 80 x 60 mm at 1200 dots per inch.
    EXPECT_NEAR(data.drawnRects[0].width(), 80 / 25.4 * 1200, 1.0);
    EXPECT_NEAR(data.drawnRects[0].height(), 60 / 25.4 * 1200, 1.0);
    // Left margin 15 mm.
    EXPECT_NEAR(data.drawnRects[0].left(), 15 / 25.4 * 1200, 2.0);

    // On a page image the routine's fill covers the object's box (inset by
    // 5 %), and the sketch caption is red.
    data.drawnRects.clear();
    // At 100 dpi an A4 page is 210 / 25.4 * 100 ≈ 826.8 by 297 / 25.4 * 100 ≈ 1169.3, rounded to
    // 827 x 1169 pixels.
    const QImage page = renderPageImage(report, 0, 100);
    EXPECT_EQ(page.size(), QSize(827, 1169));
    const QRect fill = colourBox(page, isPaleBlue);
    // With 5 % taken off each side, the fill spans 90 % of the box: 80 * 0.9 / 25.4 * 100 ≈ 283.5
    // pixels wide and 60 * 0.9 / 25.4 * 100 ≈ 212.6 high, each within 3.
    EXPECT_NEAR(fill.width(), 80 * 0.9 / 25.4 * 100, 3);
    EXPECT_NEAR(fill.height(), 60 * 0.9 / 25.4 * 100, 3);
    const QRect red = colourBox(page, isRed);
    // An empty red box would mean no sketch caption was painted, and the position check below
    // would compare against nothing.
    ASSERT_FALSE(red.isEmpty());
    EXPECT_GT(red.top(), fill.bottom()); // below the first drawing, in the second object
}

TEST(ReportPdf, WithoutProgramDataEveryDrawingShowsTheSketchCaption)
{
    // As the designer prepares a template: no order, no positions, nothing to draw.
    const struct { const char *name; const char *text; int captions; } cases[] = {
        {"one object", "<p><img src=\"kv:drawing\" style=\"width:40mm;height:30mm\"></p>", 1},
        {"two objects", "<p><img src=\"kv:drawing\" style=\"width:40mm;height:30mm\"></p>"
                        "<p>между</p><p><img src=\"kv:drawing\" style=\"width:40mm;height:30mm\"></p>", 2},
        {"inside an empty band", "<p>Позиции</p><!--#band frdOrderPosSpec-->"
                                 "<p><img src=\"kv:drawing\" style=\"width:40mm;height:30mm\"></p><!--#endband-->"
                                 "<p><img src=\"kv:drawing\" style=\"width:40mm;height:30mm\"></p>", 1},
    };
    // Each case prepares with a fresh, empty FakeOrderData, and SCOPED_TRACE labels any failure
    // with the case name.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeOrderData data;
        const PreparedReport report = prepare(QString::fromUtf8(c.text), data);
        const QString pdf = scratch(QStringLiteral("nodata.pdf"));
        writePdf(report, pdf);
        // With no positions, the band in the third case produces no copy of its image. Only the
        // image after the band shows a caption, so the count is 1.
        EXPECT_EQ(pdfText(pdf).count(QStringLiteral("ЭСКИЗ ИЗДЕЛИЯ")), c.captions);
        // Without data the drawing routine is never called, whatever the number of objects.
        EXPECT_TRUE(data.drawnRects.empty());
    }
}

TEST(ReportPdf, ZeroMarginsAndLandscape)
{
    FakeOrderData data;
    kvtest::fillDemoOrder(data);
    // The page directive turns the paper and sets every margin to 0. The drawing is sized with
    // width and height attributes in millimetres rather than a style.
    const PreparedReport report = prepare(QStringLiteral(
        "<!--#page orientation=landscape margin=0--><!--#band frdOrderPosSpec-->"
        "<img src=\"kv:drawing\" width=\"30mm\" height=\"20mm\"><!--#endband-->"
        "<p>Конец [_ORDER_NO]</p>"), data);
    const QString pdf = scratch(QStringLiteral("landscape.pdf"));
    writePdf(report, pdf);
    // Landscape A4 swaps the point sizes to 842 x 595.
    EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595 pts (A4)")));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Конец 2024-117")));
    // One position is drawn, and with zero margins its rectangle starts at 0, 0 in printer units,
    // within one unit.
    ASSERT_EQ(data.drawnRects.size(), 1u);
    // The first object sits in the paper's corner.
    EXPECT_NEAR(data.drawnRects[0].left(), 0, 1.0);
    EXPECT_NEAR(data.drawnRects[0].top(), 0, 1.0);
}

TEST(ReportPdf, PageBandsThatLeaveNoRoomAreRefused)
{
    FakeOrderData data;
    // Eighty header paragraphs repeated on each page leave no room for the body text "тело".
    QString tall = QStringLiteral("<!--#pageheader-->");
    for (int i = 0; i < 80; ++i)
        tall += QStringLiteral("<p>строка</p>");
    tall += QStringLiteral("<!--#endpageheader-->тело");
    const PreparedReport report = prepare(tall, data);
    // writePdf must throw kv's Error. Reaching FAIL means it returned normally.
    try {
        writePdf(report, scratch(QStringLiteral("tall.pdf")));
        FAIL() << "no error";
    } catch (const Error &e) {
        // The message quotes the template name given in prepare.
        EXPECT_EQ(e.text(), QStringLiteral("Колонтитулы страницы не оставляют места для данных отчета \"render.html\""));
    }
    // A refused report leaves no PDF behind.
    EXPECT_FALSE(QFile::exists(scratch(QStringLiteral("tall.pdf"))));
}

namespace {

// The INIT call fills the material list sorted by name before the band reads it. The band's
// header, row and footer parts form one table whose row repeats per material. A remark and a small
// drawing follow the table.
const char *kMaterialList =
    "<html><head><meta charset=\"utf-8\"></head><body>"
    "<h1>Материалы заказа [_ORDER_NO]</h1>[_INIT_ORDERMATLIST('SORT_BY_NAME')]"
    "<!--#band frdOrderMatList--><!--#header-->"
    "<table border=\"1\"><thead><tr><th>Код</th><th>Наименование</th><th>Кол-во</th><th>Сумма</th></tr></thead>"
    "<!--#row--><tr><td>[_OMS_ID]</td><td>[_OMS_NAME]</td><td>[_OMS_NUMBER]</td><td>[_OMS_COST]</td></tr>"
    "<!--#footer--><tr><td colspan=\"3\">Итого</td><td>[_ORDER_TOTAL]</td></tr></table><!--#endband-->"
    "<p>Примечание: [_ORDER_REMARK]</p>"
    "<img src=\"kv:drawing\" width=\"20mm\" height=\"10mm\">"
    "</body></html>";

} // namespace

TEST(ReportExport, CsvAndPlainTextFollowTheTables)
{
    FakeOrderData data;
    kvtest::fillDemoOrder(data);
    const PreparedReport report = prepare(QString::fromUtf8(kMaterialList), data);

    // CSV holds only table cells, separated by semicolons; the heading, remark and image are left
    // out. Rows come in name order, M-2, M-3, M-1. A field with a quote or semicolon is quoted,
    // with inner quotes doubled, as in "Запор ""угловой""". The footer's colspan=3 cell is
    // followed by two empty fields, giving "Итого;;;".
    EXPECT_EQ(toCsv(report),
              QStringLiteral("Код;Наименование;Кол-во;Сумма\n"
                             "M-2;\"Запор \"\"угловой\"\"\";4;4 000,00\n"
                             "M-3;Петля верхняя;2;300,00\n"
                             "M-1;\"Ручка; белая\";1;499,50\n"
                             "Итого;;;1 234 567,90\n"));
    // Plain text keeps the heading and the remark paragraph. Cells are separated by tabs, without
    // quoting, the remark's own line break is carried through, and the image adds nothing.
    EXPECT_EQ(toPlainText(report),
              QStringLiteral("Материалы заказа 2024-117\n"
                             "Код\tНаименование\tКол-во\tСумма\n"
                             "M-2\tЗапор \"угловой\"\t4\t4 000,00\n"
                             "M-3\tПетля верхняя\t2\t300,00\n"
                             "M-1\tРучка; белая\t1\t499,50\n"
                             "Итого\t\t\t1 234 567,90\n"
                             "Примечание: первая строка\nвторая строка\n"));

    const QString csv = scratch(QStringLiteral("list.csv"));
    // writeCsv defaults to Windows-1251 with CRLF line ends.
    writeCsv(report, csv);
    const QByteArray bytes = kvtest::readFile(csv);
    EXPECT_TRUE(bytes.startsWith(cp1251::encode(QStringLiteral("Код;Наименование;Кол-во;Сумма\r\nM-2;"))));
    // With TextEncoding::Utf8 the file begins with the UTF-8 byte order mark EF BB BF.
    writeCsv(report, csv, TextEncoding::Utf8);
    EXPECT_TRUE(kvtest::readFile(csv).startsWith(QByteArray("\xEF\xBB\xBF") + QStringLiteral("Код;").toUtf8()));
    const QString txt = scratch(QStringLiteral("list.txt"));
    writeText(report, txt);
    // writeText stores the plain text as Windows-1251 with each "\n" turned into "\r\n". replace
    // here modifies the temporary returned by toPlainText.
    EXPECT_EQ(cp1251::decode(kvtest::readFile(txt)), toPlainText(report).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

TEST(ReportExport, HtmlEmbedsObjectsAndOdtCarriesTextAndPictures)
{
    FakeOrderData data;
    kvtest::fillDemoOrder(data);
    const PreparedReport report = prepare(QString::fromUtf8(kMaterialList), data);

    const QString html = toHtml(report);
    // No kv: object reference may survive in the HTML. The one drawing is embedded as a base64 PNG
    // data URL, and its 20 x 10 mm attributes become a style with one decimal.
    EXPECT_FALSE(html.contains(PreparedReport::ObjectScheme));
    EXPECT_EQ(html.count(QStringLiteral("<img src=\"data:image/png;base64,")), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("style=\"width:20.0mm;height:10.0mm\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Петля верхняя</td>")));
    const QString htmlFile = scratch(QStringLiteral("list.html"));
    writeHtml(report, htmlFile);
    // The file holds three bytes before the HTML text. mid(3) skips them, and the rest must equal
    // toHtml.
    EXPECT_EQ(QString::fromUtf8(kvtest::readFile(htmlFile).mid(3)), html);

    const QString odt = scratch(QStringLiteral("list.odt"));
    writeOdt(report, odt);
    // unzip -p prints the named archive member to standard output, so content.xml is read without
    // extracting anything.
    const QString content = runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")});
    EXPECT_TRUE(content.contains(QStringLiteral("Материалы заказа 2024-117")));
    EXPECT_TRUE(content.contains(QStringLiteral("Петля верхняя")));
    // unzip -l lists the members, and the embedded picture must sit under Pictures/.
    const QString listing = runTool(QStringLiteral("unzip"), {QStringLiteral("-l"), odt});
    EXPECT_TRUE(listing.contains(QStringLiteral("Pictures/"))) << listing.toStdString();
}

TEST(ReportExport, WriteFailuresAreReported)
{
    FakeOrderData data;
    const PreparedReport report = prepare(QStringLiteral("<p>x</p>"), data);
    // The subdirectory does not exist, so opening the output file fails.
    const QString path = scratch(QStringLiteral("no-such-dir/out.pdf"));
    try {
        writePdf(report, path);
        FAIL() << "no error";
    } catch (const Error &e) {
        // The message gives the path, then CRLF and an opening parenthesis before the system's
        // reason. That reason varies, so it is not compared.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Ошибка записи файла %1\r\n(").arg(path))) << e.text().toStdString();
    }
    // The report has one page, index 0, so index 1 is out of range and must throw.
    EXPECT_THROW(renderPageImage(report, 1, 100), Error);
}

TEST(ReportSample, QuotationRendersAsADocument)
{
    FakeOrderData data;
    kvtest::fillDemoOrder(data);
    // Wraps UTF-8 literals as text values for the order fields below.
    const auto text = [](const char *s) { return ReportValue::text(QString::fromUtf8(s)); };
    data.order.insert(QStringLiteral("_KVF_FIRMNAME"), text("ООО «Окна Севера»"));
    data.order.insert(QStringLiteral("_KVF_ADDRESS"), text("г. Вологда, ул. Стекольная, 12"));
    data.order.insert(QStringLiteral("_KVF_PHONES"), text("8172 55-10-20,55-10-21"));
    data.order.insert(QStringLiteral("_KVF_EMAIL"), text("zakaz@okna-severa.example"));
    data.order.insert(QStringLiteral("_KVF_DIRECTOR"), text("И. П. Смирнов"));
    data.order.insert(QStringLiteral("_ORDER_CUSTOMER"), text("Петров Алексей Николаевич"));
    data.order.insert(QStringLiteral("_ORDER_OBJ"), text("Дача, пос. Лесной, д. 4"));
    data.order.insert(QStringLiteral("_ORDER_PHONE"), text("+7 921 000-00-00"));
    data.order.insert(QStringLiteral("_ORDER_TOTAL"), ReportValue::money(Money::fromRaw(52995000)));
    // moneyWords supplies the spelled-out total, which the needle list below expects word for
    // word.
    data.moneyWords = QStringLiteral("Пять тысяч двести девяносто девять рублей 50 копеек");
    // One position, number 3, whose nested lists feed the template's position sections. Its code
    // "GM-1200" and the figure 1180 appear in the PDF as "GM-1200" and "1 180".
    data.positions.push_back({3, QStringLiteral("Окно зал, двустворчатое"), 3,
                              {{QStringLiteral("Поворотно-откидная створка"),
                                {{QStringLiteral("GM-1200"), 1, 1180}, {QStringLiteral("SH-2"), 2, 0},
                                 {QStringLiteral("ZP-40"), 3, 0}, {QStringLiteral("RU-10"), 1, 0}}},
                               {QStringLiteral("Поворотная створка"), {{QStringLiteral("PT-7"), 2, 0}}}}});
    const QString logo = scratch(QStringLiteral("logo.png"));
    {
        // A 500 x 180 logo is drawn in code and saved as PNG, so the template has a real image
        // file to load through LOGOFILE.
        QImage image(500, 180, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(31, 58, 96));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 20, 140, 140), 20, 20);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(30, 50, 35, 80));
        p.drawRect(QRectF(75, 50, 35, 80));
        p.setPen(QColor(31, 58, 96));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(48);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(160, 20, 340, 140), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("ОКНА\nСЕВЕРА"));
        p.end();
        // ASSERT inside this block still ends the whole test on failure, since it returns from the
        // test body.
        ASSERT_TRUE(image.save(logo));
    }
    data.order.insert(QStringLiteral("LOGOFILE"), ReportValue::text(logo));

    // The sample template is read from the source tree, not from the scratch directory.
    const ReportTemplate t = ReportTemplate::load(kvtest::sourcePath(QStringLiteral("tests/reports/data/quotation.html")));
    const PreparedReport report = prepareReport(t, data);
    // Any placeholder the template uses that the data does not supply would be listed here, joined
    // by commas.
    EXPECT_TRUE(report.unknownNames.isEmpty()) << report.unknownNames.join(u',').toStdString();
    const QString pdf = scratch(QStringLiteral("quotation.pdf"));
    writePdf(report, pdf);
    const QString all = pdfText(pdf);
    // Strings from the order, the position, totals, both drawing captions and the money words must
    // all be in the PDF text.
    for (const char *needle : {"Коммерческое предложение № 2024-117", "от 5 марта 2024 г.", "Позиция 3. Окно зал",
                               "GM-1200", "1 180", "Петля верхняя", "5 299,50", "ЭСКИЗ ИЗДЕЛИЯ", "ЧЕРТЕЖ 1",
                               "Пять тысяч двести девяносто девять рублей 50 копеек", "В том числе НДС 18,5%"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(needle))) << needle;
    const int pages = pdfInfo(pdf, QStringLiteral("Pages")).toInt();
    EXPECT_GE(pages, 1);
    // Each page's footer must read its own number and the page total.
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(pdfText(pdf, page).contains(QStringLiteral("Страница %1 из %2").arg(page).arg(pages)));

    // The first page as a picture, for a look with the eyes.
    const QString prefix = scratch(QStringLiteral("quotation"));
    // pdftoppm renders only page 1 at 110 dpi. -singlefile writes prefix.png without a page number
    // suffix.
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, prefix});
    const QImage shot(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(shot.isNull());
    // A4 at 110 dpi is 210 / 25.4 * 110 ≈ 909.4 by 297 / 25.4 * 110 ≈ 1286.2 pixels, each within
    // 2.
    EXPECT_NEAR(shot.width(), 210 / 25.4 * 110, 2);
    EXPECT_NEAR(shot.height(), 297 / 25.4 * 110, 2);
    // When the environment variable names a directory, the page image is copied there. The old
    // file is removed first because QFile::copy does not overwrite an existing one.
    const QByteArray shots = qgetenv("KARVELO_SHOTS_DIR");
    if (!shots.isEmpty()) {
        const QString target = QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("quotation-page1.png"));
        QFile::remove(target);
        QFile::copy(prefix + QStringLiteral(".png"), target);
    }
}

// A relative img src must resolve against the directory of the loaded template file, not the
// working directory.
TEST(ReportPdf, OrdinaryImagesAreReadBesideTheTemplate)
{
    const QString dir = scratch(QStringLiteral("templates"));
    QDir().mkpath(dir);
    // A 60 x 60 solid green image is shown at 120 x 120 HTML pixels, so it is scaled up twice.
    QImage stamp(60, 60, QImage::Format_RGB32);
    stamp.fill(QColor(0, 200, 0));
    ASSERT_TRUE(stamp.save(QDir(dir).filePath(QStringLiteral("stamp.png"))));
    const QString file = QDir(dir).filePath(QStringLiteral("stamp.html"));
    kvtest::writeFile(file, QByteArray("<p>М.П. <img src=\"stamp.png\" width=\"120\" height=\"120\"></p>"));
    FakeOrderData data;
    const PreparedReport report = prepareReport(ReportTemplate::load(file), data);
    // At 96 dpi one HTML pixel is one page pixel, so the green box measures 120 within 2.
    const QImage page = renderPageImage(report, 0, 96);
    const QRect green = colourBox(page, [](QRgb c) { return qRed(c) < 30 && qGreen(c) > 170 && qBlue(c) < 30; });
    // 120 HTML pixels are 120 pixels at 96 per inch.
    EXPECT_NEAR(green.width(), 120, 2);
    EXPECT_NEAR(green.height(), 120, 2);
}
