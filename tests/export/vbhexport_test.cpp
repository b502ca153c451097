// The VBH XML request: element and attribute names, their order and values,
// and the file command that never leaves a partial document behind.
#include "export/VbhExport.h"

#include "FakeCatalog.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"
#include "tools/RecordingMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QXmlStreamReader>
#include <cmath>

using namespace kv;
using namespace kvtest;
using Kind = RecordingMessageSink::Kind;

namespace {

// Firm name and comment carry quotes, an ampersand and angle brackets, so the round trip through
// outline shows they are escaped on writing: left unescaped they would break parsing and trip its
// hasError check. dateFormat is left unset, which yields the 05.03.2024 form expected in
// PropertyLine.
ExportRequest sampleRequest()
{
    ExportRequest r;
    r.firmId = QStringLiteral("F7");
    r.firmName = QStringLiteral("ООО «Окна» & \"Север\"");
    r.number = 12;
    r.date = QDate(2024, 3, 5);
    r.orderList = QStringLiteral("345, 346");
    r.comment = QStringLiteral("срочно <до пятницы>");
    return r;
}

// Three entries cover the article fallbacks seen in the expected items: A-100 has both maker's
// articles, B-200 neither, C-3 only the second. An empty catalogue article is written as the
// material code, so B-200 fills all three article attributes and C-3 gets Article=C-3; Article3 is
// the code in every case.
FakeCatalog sampleCatalog()
{
    FakeCatalog c;
    c.add(QStringLiteral("A-100"), {QStringLiteral("P-100"), QStringLiteral("ART2-100"),
                                    QStringLiteral("Ручка оконная"), QStringLiteral("шт")});
    c.add(QStringLiteral("B-200"), {QString(), QString(), QStringLiteral("Петля"), QStringLiteral("шт")});
    c.add(QStringLiteral("C-3"), {QString(), QStringLiteral("Q2"), QStringLiteral("Тяга"), QStringLiteral("м")});
    return c;
}

// Only article and quantity are set; every other field keeps its default.
ExportMaterial material(const QString &code, double quantity)
{
    ExportMaterial m;
    m.article = code;
    m.quantity = quantity;
    return m;
}

// Every element in document order as "Name a=v b=v", attributes in the order written.
QStringList outline(const QByteArray &xml)
{
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // Only start elements are recorded, so the declaration, end tags and any text between
        // elements never appear in the outline.
        if (r.readNext() == QXmlStreamReader::StartElement) {
            QString s = r.name().toString();
            for (const QXmlStreamAttribute &a : r.attributes())
                s += QLatin1Char(' ') + a.name().toString() + QLatin1Char('=') + a.value().toString();
            out << s;
        }
    }
    // A malformed document ends the loop early; the failure is reported here while the partial
    // outline is still returned for the caller's comparison.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

// Removing the directory first means file listings in the tests see only what the current run
// wrote; mkpath also creates any missing parent.
QString freshDir(const QString &name)
{
    const QString dir = QDir(scratchDir()).filePath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// The attribute order CustomerID, Customer, No, OrderList, Comment, Date is part of the
// expectation, and the special characters appear decoded because outline reads values through
// QXmlStreamReader.
const QString PropertyLine = QStringLiteral(
    "Property CustomerID=F7 Customer=ООО «Окна» & \"Север\" No=12 OrderList=345, 346 "
    "Comment=срочно <до пятницы> Date=05.03.2024");

} // namespace

// Quantities are rounded up to whole units: 2.5 and 2.4 both give 3, 12 stays 12, and -2.5 gives
// -2 because rounding up moves a negative value toward zero. The repeated A-100 stays a separate
// Item in input order instead of being merged.
TEST(VbhExport, ElementsAttributesAndValues)
{
    const ExportMaterials materials = {material(QStringLiteral("A-100"), 2.5),
                                       material(QStringLiteral("B-200"), 2.4),
                                       material(QStringLiteral("C-3"), 12),
                                       material(QStringLiteral("A-100"), -2.5)};
    const QByteArray xml = buildVbhXml(sampleRequest(), QStringLiteral("ZF70012.xml"), materials,
                                       sampleCatalog());
    EXPECT_EQ(outline(xml),
              (QStringList{
                  QStringLiteral("Order Type=XML Order File FileName=ZF70012.xml"),
                  PropertyLine,
                  QStringLiteral("ItemList"),
                  QStringLiteral("Item Article=P-100 Article2=ART2-100 Article3=A-100 Name=Ручка оконная Number=3"),
                  QStringLiteral("Item Article=B-200 Article2=B-200 Article3=B-200 Name=Петля Number=3"),
                  QStringLiteral("Item Article=C-3 Article2=Q2 Article3=C-3 Name=Тяга Number=12"),
                  QStringLiteral("Item Article=P-100 Article2=ART2-100 Article3=A-100 Name=Ручка оконная Number=-2"),
              }));

    // UTF-8, the XML 1.0 declaration, no indentation, "Item" inside "ItemList".
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\"")) << xml.left(60).toStdString();
    // This byte check complements the decoded outline: the Name value must sit in the raw output
    // as UTF-8 bytes rather than as numeric character references.
    EXPECT_TRUE(xml.contains("Name=\"\xD0\xA0\xD1\x83\xD1\x87\xD0\xBA\xD0\xB0 "));
    // trimmed tolerates a line break after the root element but none inside the document.
    EXPECT_FALSE(xml.trimmed().contains('\n')) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<ItemList><Item "));
}

// With no materials the ItemList element is still written, empty. A custom dateFormat changes only
// the Date value: d/M/yy turns 5 March 2024 into 5/3/24.
TEST(VbhExport, EmptyListAndDateFormat)
{
    ExportRequest request = sampleRequest();
    request.dateFormat = QStringLiteral("d/M/yy");
    const QByteArray xml = buildVbhXml(request, QStringLiteral("Z0012.xml"), {}, sampleCatalog());
    QString property = PropertyLine;
    property.replace(QStringLiteral("Date=05.03.2024"), QStringLiteral("Date=5/3/24"));
    EXPECT_EQ(outline(xml), (QStringList{QStringLiteral("Order Type=XML Order File FileName=Z0012.xml"),
                                         property, QStringLiteral("ItemList")}));
}

TEST(VbhExport, CutMaterialsAreRequestedRoundedUp)
{
    float tenTenths = 0; // ten rods of 0.1 m added up in single precision: 1.0000001
    for (int i = 0; i < 10; ++i)
        tenTenths += 0.1f;
    // Excess within single-precision noise does not round up: tenTenths (1.0000001), 2.0000001f
    // and 1000.0001f give 1, 2 and 1000, while a real excess such as 2.00001 or 1000.01f adds a
    // unit. A tiny positive quantity like 0.0001 still requests one.
    const struct { double metres; const char *number; } cases[] = {
        {0.3f, "1"}, {2.5, "3"}, {2, "2"}, {2.4, "3"}, {0.0001, "1"},
        {2.0000001f, "2"}, {1.9999999f, "2"}, {tenTenths, "1"}, {1000.0001f, "1000"},
        {2.00001, "3"}, {1000.01f, "1001"},
        // "Number" is a 32-bit integer: its largest value still goes out.
        {2147483647.0, "2147483647"}, {-2147483648.0, "-2147483648"}, {2147483646.5, "2147483647"},
    };
    // Each case builds a whole document; only the last outline entry, the single Item, is
    // compared.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.metres);
        const QStringList items = outline(buildVbhXml(sampleRequest(), QStringLiteral("Z.xml"),
                                                      {material(QStringLiteral("C-3"), c.metres)}, sampleCatalog()));
        EXPECT_EQ(items.last(), QStringLiteral("Item Article=C-3 Article2=Q2 Article3=C-3 Name=Тяга Number=")
                                    + QString::fromLatin1(c.number));
    }
    // A quantity that is no number stops the document.
    EXPECT_THROW(buildVbhXml(sampleRequest(), QStringLiteral("Z.xml"), {material(QStringLiteral("C-3"), std::nan(""))},
                             sampleCatalog()),
                 Error);
    // So does a request beyond the 32-bit "Number", named with its quantity.
    const struct { double metres; const char *shown; } tooLarge[] = {
        {2147483647.5, "2.14748e+09"}, {2147483648.0, "2.14748e+09"}, {1e10, "1e+10"}, {-2147483649.0, "-2.14748e+09"},
    };
    // 2147483647.5 rounds up to 2147483648, one past the 32-bit maximum, so it is refused, while
    // 2147483646.5 lands exactly on the maximum; -2147483648 passes but -2147483649 does not. The
    // quantity in the message has six significant digits, hence 2.14748e+09.
    for (const auto &c : tooLarge) {
        SCOPED_TRACE(c.metres);
        // Stays empty if nothing is thrown, so a missing exception fails the comparison below
        // instead of passing.
        QString error;
        try {
            buildVbhXml(sampleRequest(), QStringLiteral("Z.xml"), {material(QStringLiteral("C-3"), c.metres)},
                        sampleCatalog());
        } catch (const Error &e) {
            error = e.text();
        }
        // The message is fixed text followed by the material code in brackets and the quantity.
        EXPECT_EQ(error, QStringLiteral("Неверное количество материала [C-3]: ") + QString::fromLatin1(c.shown));
    }
}

// exportFileName joins Z, the firm code and the number padded to four digits (F7 and 12 give
// ZF70012.xml) under the given directory. The sub directory does not exist yet, so a Written
// result also shows exportVbh creates it; the FileName attribute holds only the base name.
TEST(VbhExport, FileCommandWritesTheDocumentNamedAfterTheFile)
{
    RecordingMessages rec;
    const QString dir = freshDir(QStringLiteral("xml-new"));
    const QString file = exportFileName(dir + QStringLiteral("/sub"), QStringLiteral("F7"), 12,
                                        QStringLiteral("xml"));
    const ExportMaterials materials = {material(QStringLiteral("C-3"), 12)};
    EXPECT_EQ(exportVbh(file, sampleRequest(), [&] { return materials; }, sampleCatalog()),
              ExportResult::Written);
    // Writing to a path with no earlier file asks nothing and reports nothing.
    EXPECT_TRUE(rec.isEmpty()) << rec.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral("/sub/ZF70012.xml")));
    EXPECT_EQ(outline(readFile(file)),
              (QStringList{QStringLiteral("Order Type=XML Order File FileName=ZF70012.xml"), PropertyLine,
                           QStringLiteral("ItemList"),
                           QStringLiteral("Item Article=C-3 Article2=Q2 Article3=C-3 Name=Тяга Number=12")}));
    // Exactly one file remains, so nothing besides the document is left in the directory.
    EXPECT_EQ(QDir(dir + QStringLiteral("/sub")).entryList(QDir::Files), QStringList{QStringLiteral("ZF70012.xml")});
}

// X-404 is not in the catalogue, so the export fails. With or without an earlier file the result
// is Failed and the directory ends as it started; the listing includes hidden files so no leftover
// escapes notice.
TEST(VbhExport, MissingArticleLeavesNoPartialDocument)
{
    const ExportMaterials materials = {material(QStringLiteral("A-100"), 1), material(QStringLiteral("X-404"), 1)};
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing);
        const QString dir = freshDir(QStringLiteral("xml-missing"));
        const QString file = dir + QStringLiteral("/Z0012.xml");
        if (existing)
            writeFile(file, "<Order/>");
        RecordingMessages rec;
        // In the existing case this agrees to overwrite, so the failure occurs after the question;
        // without a file no question is asked and the answer stays unused.
        rec.queueAnswer(true);
        EXPECT_EQ(exportVbh(file, sampleRequest(), [&] { return materials; }, sampleCatalog()),
                  ExportResult::Failed);
        // The error joins the file path, the missing code and the search that was tried, separated
        // by CRLF.
        EXPECT_EQ(rec.texts(Kind::Error),
                  QStringList{QStringLiteral("Ошибка записи данных в файл экспорта XML %1!\r\n"
                                             "В каталоге отсутствуют данные для [X-404]!\r\n"
                                             "(Поиск [Наименование] через [Код])").arg(file)});
        // The earlier file untouched, nothing else left in the directory.
        const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        if (existing) {
            EXPECT_EQ(left, QStringList{QStringLiteral("Z0012.xml")});
            EXPECT_EQ(readFile(file), QByteArray("<Order/>"));
        } else {
            EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
        }
    }
}

// Declining returns Declined and keeps the earlier content; agreeing returns Written and replaces
// it. The file is rewritten before each round, so the same question is asked both times.
TEST(VbhExport, OverwriteQuestion)
{
    const QString dir = freshDir(QStringLiteral("xml-overwrite"));
    const QString file = dir + QStringLiteral("/ZF70012.xml");
    const ExportMaterials materials = {material(QStringLiteral("B-200"), 1)};
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        writeFile(file, "<Order/>");
        RecordingMessages rec;
        rec.queueAnswer(replace);
        EXPECT_EQ(exportVbh(file, sampleRequest(), [&] { return materials; }, sampleCatalog()),
                  replace ? ExportResult::Written : ExportResult::Declined);
        EXPECT_EQ(rec.texts(Kind::OkCancel),
                  QStringList{QStringLiteral("Файл [%1] уже существует!\r\nПереписать?").arg(file)});
        EXPECT_EQ(readFile(file) == "<Order/>", !replace);
    }
}
