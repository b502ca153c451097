// The TBM and Vorne text requests, compared with files composed by hand
// column by column.
#include "export/TextExports.h"

#include "FakeCatalog.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"
#include "tools/RecordingMessages.h"
#include "tools/Win1251.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <clocale>
#include <cmath>
#include <cstdio>

using namespace kv;
using namespace kvtest;
using Kind = RecordingMessageSink::Kind;

namespace {

// A run of n spaces for padding expected columns.
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Rule widths: 80 for TBM and 148 for Vorne.
const QString Dashes80(80, QLatin1Char('-'));
const QString Dashes148(148, QLatin1Char('-'));

// Every line, the last included, ends in CR LF, and the text is encoded as Windows-1251, matching
// what the writers produce.
QByteArray crlfFile(const QStringList &lines)
{
    return cp1251::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Request shared by the writer tests; each of its fields shows up in the head lines below.
ExportRequest sampleRequest()
{
    ExportRequest r;
    r.firmId = QStringLiteral("F7");
    r.firmName = QStringLiteral("ООО «Окна»");
    r.number = 12;
    r.name = QStringLiteral("Заказ 345");
    r.date = QDate(2024, 3, 5);
    return r;
}

// Raw money counts ten-thousandths: 125000 prints as 12.5000. price is priceRaw minus discountRaw,
// catalogPrice is priceRaw, and cost is set as given rather than derived.
ExportMaterial material(const QString &code, double quantity, qint64 priceRaw = 0,
                        qint64 costRaw = 0, qint64 discountRaw = 0)
{
    ExportMaterial m;
    m.article = code;
    m.quantity = quantity;
    m.catalogPrice = Money::fromRaw(priceRaw);
    m.price = Money::fromRaw(priceRaw - discountRaw);
    m.discount = Money::fromRaw(discountRaw);
    m.cost = Money::fromRaw(costRaw);
    return m;
}

// Each entry maps a code to maker's article 1, maker's article 2, name and unit; padded, over-long
// and lower-case Cyrillic values let the tests see trimming, cutting and sorting.
FakeCatalog sampleCatalog()
{
    FakeCatalog c;
    c.add(QStringLiteral("A-100"), {QStringLiteral("P-100"), QStringLiteral("ART2-100"),
                                    QStringLiteral("Ручка оконная"), QStringLiteral("шт")});
    c.add(QStringLiteral("B-200"), {QStringLiteral("PB"), QString(),
                                    QStringLiteral("Петля верхняя для поворотно-откидной створки с регулировкой"),
                                    QStringLiteral("  компл. ")});
    c.add(QStringLiteral("C-3"), {QString(), QStringLiteral("  VERY-LONG-ARTICLE-CODE  "),
                                  QStringLiteral("  Тяга  "), QStringLiteral("погонный метр")});
    c.add(QStringLiteral("ё-7"), {QStringLiteral("ЁЛКА-7"), QString(),
                                  QStringLiteral("Петля нижняя для поворотно-откидной створки, усиленная"),
                                  QStringLiteral("компл.")});
    c.add(QStringLiteral("я-9"), {QStringLiteral("Я-9"), QString(), QStringLiteral("Уплотнитель"),
                                  QStringLiteral("м")});
    return c;
}

// Five head lines indented by 20 spaces, then the column header between two 80-dash rules; the
// date shows as dd.MM.yyyy by default.
QStringList tbmHead()
{
    return {blanks(20) + QStringLiteral("Шифр фирмы F7"),
            blanks(20) + QStringLiteral("Фирма ООО «Окна»"),
            blanks(20) + QStringLiteral("Заявка № 12"),
            blanks(20) + QStringLiteral("Название Заказ 345"),
            blanks(20) + QStringLiteral("Дата заявки 05.03.2024"),
            Dashes80,
            QStringLiteral("    Артикул                       Название                      Кол.  Ед.изм.   "),
            Dashes80};
}

// TBM takes the second maker's article: "ART2-100" padded to 16, the name padded to 45 (13 + 32),
// the quantity right-aligned in 7 (5 + "12") and the unit right-aligned in 9 (7 + "шт"), 77
// characters in all.
const QString TbmLineA = QStringLiteral("ART2-100") + blanks(8) + QStringLiteral("Ручка оконная")
                         + blanks(32) + blanks(5) + QStringLiteral("12") + blanks(7) + QStringLiteral("шт");

QStringList tbmFoot()
{
    // Foot: a rule, a line of 80 spaces, and the signature line padded to 80 as 20 + 39 + 21.
    return {Dashes80, blanks(80),
            blanks(20) + QStringLiteral("Заявку составил________________________") + blanks(21)};
}

QStringList vorneHead()
{
    QStringList head = tbmHead();
    // Vorne keeps TBM's five head lines and widens both rules and the column header to 148.
    head[5] = head[7] = Dashes148;
    head[6] = QStringLiteral("    Артикул                       Название                      Кол.  Ед.изм. "
                             "Цена без скидки      Скидка       Цена со скидкой        Сумма        ");
    return head;
}

QStringList vorneFoot()
{
    // The signature line is centred differently: 64 + 39 + 45 = 148.
    return {Dashes148, blanks(148),
            blanks(64) + QStringLiteral("Заявку составил________________________") + blanks(45)};
}

// Vorne takes the first maker's article "P-100", padded to 16; the columns up to the unit match
// TBM's. Then come four money columns of 17 each, right-aligned with four decimals: catalogue
// price 12.5000, discount 0.0000, price 12.5000, and sum 150.0000 = 12.5000 × 12.
const QString VorneLineA = QStringLiteral("P-100") + blanks(11) + QStringLiteral("Ручка оконная")
                           + blanks(32) + blanks(5) + QStringLiteral("12") + blanks(7)
                           + QStringLiteral("шт") + blanks(10) + QStringLiteral("12.5000") + blanks(11)
                           + QStringLiteral("0.0000") + blanks(10) + QStringLiteral("12.5000")
                           + blanks(9) + QStringLiteral("150.0000");
const QString VorneLineC = blanks(16) + QStringLiteral("Тяга") + blanks(41) + blanks(6)
                           + QStringLiteral("3") + QStringLiteral("нный метр") + blanks(5)
                           + QStringLiteral("1234567.8901") + blanks(11) + QStringLiteral("1.5000")
                           + blanks(5) + QStringLiteral("1234566.3901") + blanks(5)
                           + QStringLiteral("3703699.1703");

// The function pointer lets both writers share this helper and the loops below; each call hands
// the writer a fresh sampleCatalog.
QByteArray writeToBuffer(void (*writer)(QIODevice &, const ExportRequest &, const ExportMaterials &,
                                        const ExportCatalog &),
                         const ExportRequest &request, const ExportMaterials &materials)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer(buffer, request, materials, sampleCatalog());
    return buffer.data();
}

// A Russian locale must not turn the decimal point into a comma. Both the
// Qt default and the C library switch (scripts/setup.sh generates
// ru_RU.UTF-8); active() says whether printf now really writes a comma.
class RussianLocale
{
public:
    // m_previous keeps Qt's default locale so the destructor can put it back.
    RussianLocale() : m_previous(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // setlocale returns null when the locale is not installed; active() then reports false.
        m_switched = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
    }
    ~RussianLocale()
    {
        QLocale::setDefault(m_previous);
        // LC_NUMERIC goes back to "C", whatever it was before.
        std::setlocale(LC_NUMERIC, "C");
    }

    bool active() const
    {
        char text[16];
        // Formats 0.5 through the C library; under the Russian numeric locale the text is "0,5".
        std::snprintf(text, sizeof text, "%.1f", 0.5);
        return m_switched && QByteArray(text) == "0,5" && QLocale().decimalPoint() == QStringLiteral(",");
    }

private:
    QLocale m_previous;
    bool m_switched = false;
};

QString freshDir(const QString &name)
{
    const QString dir = QDir(scratchDir()).filePath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

} // namespace

TEST(TbmExport, WritesTheHandComposedFile)
{
    const ExportMaterials materials = {material(QStringLiteral("A-100"), 12),
                                       material(QStringLiteral("B-200"), 2.5),
                                       material(QStringLiteral("C-3"), 123456789)};
    const QByteArray bytes = writeToBuffer(writeTbm, sampleRequest(), materials);

    // "B-200" has quantity 2.5, requested as 3, and its padded unit is trimmed to "компл." before
    // being right-aligned in 9.
    const QStringList lines = tbmHead()
        + QStringList{TbmLineA,
                      // no second article: 16 blanks; the name cut to 45 characters
                      blanks(16) + QStringLiteral("Петля верхняя для поворотно-откидной створки ")
                          + blanks(6) + QStringLiteral("3") + blanks(3) + QStringLiteral("компл."),
                      // article cut to its first 16, quantity and unit to their last 7 and 9
                      QStringLiteral("VERY-LONG-ARTICL") + QStringLiteral("Тяга") + blanks(41)
                          + QStringLiteral("3456789") + QStringLiteral("нный метр")}
        + tbmFoot();
    EXPECT_EQ(bytes, crlfFile(lines));

    // Windows-1251 bytes, CR LF endings.
    EXPECT_TRUE(bytes.startsWith(QByteArray(20, ' ') + "\xD8\xE8\xF4\xF0 \xF4\xE8\xF0\xEC\xFB F7\r\n"));
    // The firm line must appear as one byte per Cyrillic letter, ending in CR LF, which a UTF-8
    // file would not give.
    EXPECT_TRUE(bytes.contains("\xD4\xE8\xF0\xEC\xE0 \xCE\xCE\xCE \xAB\xCE\xEA\xED\xE0\xBB\r\n"));
}

TEST(TbmExport, EmptyListKeepsHeaderAndFooterAndDateFollowsFormat)
{
    ExportRequest request = sampleRequest();
    // dateFormat replaces the default dd.MM.yyyy; only the date line changes.
    request.dateFormat = QStringLiteral("yyyy-MM-dd");
    // An empty list gives only the head and the foot, with no material line in between.
    const QByteArray bytes = writeToBuffer(writeTbm, request, {});
    QStringList lines = tbmHead() + tbmFoot();
    lines[4] = blanks(20) + QStringLiteral("Дата заявки 2024-03-05");
    EXPECT_EQ(bytes, crlfFile(lines));
}

TEST(VorneExport, WritesSortedPricedLinesWithPointDecimalsInAnyLocale)
{
    RussianLocale russian;
    // The test fails instead of passing vacuously, since under a C locale it would prove nothing.
    ASSERT_TRUE(russian.active()) << "the ru_RU.UTF-8 locale is missing; scripts/setup.sh makes it";
    // Out of code order on purpose; ё sorts before я in Windows-1251 although
    // not in UTF-16.
    const ExportMaterials materials = {
        material(QStringLiteral("C-3"), 2.5, 12345678901, 30864159753, 15000),
        material(QStringLiteral("я-9"), 100, 7500, 750000),
        material(QStringLiteral("ё-7"), 1, 1, 1),
        material(QStringLiteral("A-100"), 12, 125000, 1500000),
    };
    // Vorne writes the lines sorted by code in Windows-1251 order: A-100, C-3, ё-7, я-9.
    const QByteArray bytes = writeToBuffer(writeVorne, sampleRequest(), materials);

    const QStringList lines = vorneHead()
        + QStringList{VorneLineA, VorneLineC,
                      QStringLiteral("ЁЛКА-7") + blanks(10)
                          + QStringLiteral("Петля нижняя для поворотно-откидной створки, ") + blanks(6)
                          + QStringLiteral("1") + blanks(3) + QStringLiteral("компл.")
                          + blanks(11) + QStringLiteral("0.0001") + blanks(11) + QStringLiteral("0.0000")
                          + blanks(11) + QStringLiteral("0.0001") + blanks(11) + QStringLiteral("0.0001"),
                      QStringLiteral("Я-9") + blanks(13) + QStringLiteral("Уплотнитель") + blanks(34)
                          + blanks(4) + QStringLiteral("100") + blanks(8) + QStringLiteral("м")
                          + blanks(11) + QStringLiteral("0.7500") + blanks(11) + QStringLiteral("0.0000")
                          + blanks(11) + QStringLiteral("0.7500") + blanks(10) + QStringLiteral("75.0000")}
        + vorneFoot();
    EXPECT_EQ(bytes, crlfFile(lines));
}

// Ten rods of 0.1 m added up in single precision: 1.0000001.
float tenTenths()
{
    float sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += 0.1f;
    return sum;
}

TEST(TextExports, CutMaterialsAreRequestedRoundedUpAndVorneSumsWhatIsRequested)
{
    // A seal at 0.75 a metre; TBM prints no maker's article for it, Vorne its first.
    const struct
    {
        double metres;
        const char *requested, *sum;
    } cases[] = {
        {0.3f, "1", "0.7500"},
        {2.5, "3", "2.2500"},
        {2, "2", "1.5000"},
        {2.4, "3", "2.2500"},
        {0.0001, "1", "0.7500"},
        // Single-precision noise around a whole number is that number.
        {2.0000001f, "2", "1.5000"},
        {1.9999999f, "2", "1.5000"},
        {tenTenths(), "1", "0.7500"},
        {1000.0001f, "1000", "750.0000"},
        // Beyond it, a real fraction.
        {2.00001, "3", "2.2500"},
        {1000.01f, "1001", "750.7500"},
        {12345.6, "12346", "9259.5000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.metres);
        // costRaw is 0, so the Vorne sums expected here cannot come from the cost field.
        const ExportMaterials materials = {material(QStringLiteral("я-9"), c.metres, 7500, 0)};
        // Columns common to both formats: the name padded to 45, the requested quantity
        // right-aligned in 7, and the unit "м" right-aligned in 9.
        const QString columns = QStringLiteral("Уплотнитель") + blanks(34)
                                + QString::fromLatin1(c.requested).rightJustified(7) + blanks(8) + QStringLiteral("м");
        EXPECT_EQ(writeToBuffer(writeTbm, sampleRequest(), materials),
                  crlfFile(tbmHead() + QStringList{blanks(16) + columns} + tbmFoot()));
        EXPECT_EQ(writeToBuffer(writeVorne, sampleRequest(), materials),
                  crlfFile(vorneHead()
                           + QStringList{QStringLiteral("Я-9") + blanks(13) + columns
                                         + QStringLiteral("0.7500").rightJustified(17)
                                         + QStringLiteral("0.0000").rightJustified(17)
                                         + QStringLiteral("0.7500").rightJustified(17)
                                         + QString::fromLatin1(c.sum).rightJustified(17)}
                           + vorneFoot()));
    }
}

TEST(TextExports, QuantityThatIsNoNumberEndsTheRequest)
{
    // NaN, infinity and the finite 1e16 are all refused by both writers with an Error.
    for (double q : {std::nan(""), HUGE_VAL, 1e16}) {
        SCOPED_TRACE(q);
        const ExportMaterials materials = {material(QStringLiteral("я-9"), q)};
        for (auto writer : {writeTbm, writeVorne}) {
            QString error;
            try {
                writeToBuffer(writer, sampleRequest(), materials);
            } catch (const Error &e) {
                error = e.text();
            }
            // The expected text holds the code and q as QString::arg formats it.
            EXPECT_EQ(error, QStringLiteral("Неверное количество материала [я-9]: %1").arg(q));
        }
    }
}

TEST(TextExports, FileNamesFromFirmCodeAndNumber)
{
    // The number is zero-padded to four digits and longer numbers are kept whole (12345); a
    // trailing slash on the folder is not doubled; an empty firm code puts the number straight
    // after "Z"; -5 gives "-0005".
    const struct { const char *dir, *firm; int number; const char *ext, *expected; } cases[] = {
        {"/data/export", "F7", 12, "xml", "/data/export/ZF70012.xml"},
        {"/data/export", "", 12, "xml", "/data/export/Z0012.xml"},
        {"/data/export/", "0000", 1, "txt", "/data/export/Z00000001.txt"},
        {"/data/export", "F7", 12345, "txt", "/data/export/ZF712345.txt"},
        {"/data/export", "A", -5, "txt", "/data/export/ZA-0005.txt"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(exportFileName(QString::fromLatin1(c.dir), QString::fromLatin1(c.firm), c.number,
                                 QString::fromLatin1(c.ext)),
                  QString::fromLatin1(c.expected));
    }
}

TEST(TextExports, FileCommandCreatesDirectoriesAndWritesTheFile)
{
    RecordingMessages rec;
    // Folders a and b do not exist yet; the export must create them.
    const QString file = freshDir(QStringLiteral("text-new")) + QStringLiteral("/a/b/Z00000001.txt");
    const FakeCatalog catalog = sampleCatalog();
    const ExportMaterials materials = {material(QStringLiteral("A-100"), 12)};
    EXPECT_EQ(exportTbm(file, sampleRequest(), [&] { return materials; }, catalog),
              ExportResult::Written);
    // No question is asked, since the file is new.
    EXPECT_TRUE(rec.isEmpty()) << rec.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(readFile(file), crlfFile(tbmHead() + QStringList{TbmLineA} + tbmFoot()));
}

TEST(TextExports, OverwriteQuestionDecidesAboutAnExistingFile)
{
    const FakeCatalog catalog = sampleCatalog();
    const ExportMaterials materials = {material(QStringLiteral("A-100"), 12, 125000, 1500000)};
    const QString file = freshDir(QStringLiteral("text-overwrite")) + QStringLiteral("/ZF70012.txt");
    for (bool tbm : {true, false}) {
        for (bool replace : {false, true}) {
            SCOPED_TRACE(testing::Message() << "tbm " << tbm << " replace " << replace);
            writeFile(file, "earlier request\r\n");
            RecordingMessages rec;
            // One queued answer for the overwrite question; false keeps the earlier contents.
            rec.queueAnswer(replace);
            const auto provider = [&] { return materials; };
            const ExportResult result = tbm ? exportTbm(file, sampleRequest(), provider, catalog)
                                            : exportVorne(file, sampleRequest(), provider, catalog);
            // The only message is the question naming the file.
            ASSERT_EQ(rec.calls().size(), 1);
            EXPECT_EQ(rec.calls().at(0).kind, Kind::OkCancel);
            EXPECT_EQ(rec.calls().at(0).text,
                      QStringLiteral("Файл [%1] уже существует!\r\nПереписать?").arg(file));
            if (!replace) {
                EXPECT_EQ(result, ExportResult::Declined);
                EXPECT_EQ(readFile(file), QByteArray("earlier request\r\n"));
            } else {
                EXPECT_EQ(result, ExportResult::Written);
                EXPECT_EQ(readFile(file), tbm ? crlfFile(tbmHead() + QStringList{TbmLineA} + tbmFoot())
                                              : crlfFile(vorneHead() + QStringList{VorneLineA} + vorneFoot()));
            }
        }
    }
}

// Both text formats propose the same name for the same firm code and
// number: a request of one format is replaced by the other only when the
// user agrees.
TEST(TextExports, OtherFormatReplacesAnEarlierRequestOnlyWhenConfirmed)
{
    const FakeCatalog catalog = sampleCatalog();
    const ExportMaterials materials = {material(QStringLiteral("A-100"), 12, 125000, 1500000)};
    const auto provider = [&] { return materials; };
    const QByteArray tbmFile = crlfFile(tbmHead() + QStringList{TbmLineA} + tbmFoot());
    const QByteArray vorneFile = crlfFile(vorneHead() + QStringList{VorneLineA} + vorneFoot());
    const QString dir = freshDir(QStringLiteral("text-shared-name"));
    const struct
    {
        bool tbmFirst, replace;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "tbm first " << c.tbmFirst << " replace " << c.replace);
        QDir(dir).removeRecursively();
        // Both text formats get the same name, "F7" with 12 giving ZF70012.txt, so the second
        // export always meets the first one's file.
        const QString file = exportFileName(dir, QStringLiteral("F7"), 12, QStringLiteral("txt"));
        ASSERT_EQ(file, dir + QStringLiteral("/ZF70012.txt"));
        {
            RecordingMessages rec;
            const ExportResult first = c.tbmFirst ? exportTbm(file, sampleRequest(), provider, catalog)
                                                  : exportVorne(file, sampleRequest(), provider, catalog);
            ASSERT_EQ(first, ExportResult::Written);
            EXPECT_TRUE(rec.isEmpty());
        }
        RecordingMessages rec;
        rec.queueAnswer(c.replace);
        const ExportResult second = c.tbmFirst ? exportVorne(file, sampleRequest(), provider, catalog)
                                               : exportTbm(file, sampleRequest(), provider, catalog);
        EXPECT_EQ(rec.texts(Kind::OkCancel),
                  QStringList{QStringLiteral("Файл [%1] уже существует!\r\nПереписать?").arg(file)});
        EXPECT_EQ(second, c.replace ? ExportResult::Written : ExportResult::Declined);
        // TBM stays in the file when it came first and was kept, or came second and replaced the
        // other: tbmFirst true with replace false, or tbmFirst false with replace true; the other
        // two cases leave Vorne.
        const bool tbmInFile = c.tbmFirst != c.replace;
        EXPECT_EQ(readFile(file), tbmInFile ? tbmFile : vorneFile);
    }
}

TEST(TextExports, MissingCatalogueDataWritesNoPartialRequest)
{
    FakeCatalog catalog = sampleCatalog();
    // "U-1" has a name but no unit, so the unit lookup fails.
    catalog.addWithoutUnit(QStringLiteral("U-1"), QStringLiteral("Без единицы"));
    const QString dir = freshDir(QStringLiteral("text-missing"));
    const QString noName = QStringLiteral("В каталоге отсутствуют данные для [X-404]!\r\n(Поиск [Наименование] через [Код])");
    const QString noUnit = QStringLiteral("В каталоге отсутствуют данные для [U-1]!\r\n(Поиск [Ед.изм] через [Код])");
    // The missing code comes after good lines in both formats (Vorne sorts: A-100, C-3, X-404).
    const ExportMaterials withMissingName = {material(QStringLiteral("A-100"), 12, 125000, 1500000),
                                             material(QStringLiteral("X-404"), 1),
                                             material(QStringLiteral("C-3"), 2.5, 12345678901, 30864159753, 15000)};
    const ExportMaterials withMissingUnit = {material(QStringLiteral("A-100"), 12, 125000, 1500000),
                                             material(QStringLiteral("U-1"), 1),
                                             material(QStringLiteral("C-3"), 2.5, 12345678901, 30864159753, 15000)};
    const struct {
        bool tbm;
        ExportMaterials materials;
        QString reason;
        // earlierFile decides whether a file already stands at the target path when the export
        // fails.
        bool earlierFile;
    } cases[] = {
        {true, withMissingName, noName, false},  {true, withMissingUnit, noUnit, true},
        {false, withMissingName, noName, true},  {false, withMissingUnit, noUnit, false},
    };
    const QByteArray earlier = crlfFile({QStringLiteral("an earlier request")});
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n);
        // Each case gets its own file, Z1 to Z4, so the outcomes can be told apart at the end.
        const QString file = dir + QStringLiteral("/Z%1.txt").arg(++n);
        if (c.earlierFile)
            writeFile(file, earlier);
        RecordingMessages rec;
        rec.queueAnswer(true); // replace the earlier file
        const ExportMaterials materials = c.materials;
        const auto provider = [&] { return materials; };
        const ExportResult result = c.tbm ? exportTbm(file, sampleRequest(), provider, catalog)
                                          : exportVorne(file, sampleRequest(), provider, catalog);
        EXPECT_EQ(result, ExportResult::Failed);
        // Error message: the format's label, the file path and "!", then CR LF, then the
        // catalogue's own text.
        EXPECT_EQ(rec.texts(Kind::Error),
                  QStringList{QStringLiteral("Ошибка записи данных в файл экспорта %1 %2!\r\n%3")
                                  .arg(c.tbm ? QStringLiteral("ТБМ Навигатор") : QStringLiteral("Ворне Бела"),
                                       file, c.reason)});
        // Whole or nothing: the earlier request as it was, or no file.
        if (c.earlierFile)
            EXPECT_EQ(readFile(file), earlier);
        else
            EXPECT_FALSE(QFile::exists(file));
    }
    // Only Z2 and Z3, which held earlier requests, remain; hidden files are listed too, so no
    // temporary or partial file may be left behind.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Z2.txt"), QStringLiteral("Z3.txt")}));
}

TEST(TextExports, FailuresWhileBuildingOrStoringAreReported)
{
    const FakeCatalog catalog = sampleCatalog();
    {
        // The material list fails to build: the same message, no file.
        RecordingMessages rec;
        const QString file = freshDir(QStringLiteral("text-build")) + QStringLiteral("/Z1.txt");
        // The provider throws, and the writer reports the thrown text the same way it reports
        // catalogue errors.
        const ExportResult result = exportVorne(file, sampleRequest(), []() -> ExportMaterials {
            throw Error(QStringLiteral("Значение текущей валюты = 0!"));
        }, catalog);
        EXPECT_EQ(result, ExportResult::Failed);
        EXPECT_EQ(rec.texts(Kind::Error),
                  QStringList{QStringLiteral("Ошибка записи данных в файл экспорта Ворне Бела %1!\r\n"
                                             "Значение текущей валюты = 0!").arg(file)});
        EXPECT_FALSE(QFile::exists(file));
    }
    // Runs only where /dev/full exists; writing to it fails for lack of space.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        // A full disk is a failure, not a written file.
        RecordingMessages rec;
        // /dev/full already exists, so the overwrite question comes first; answering yes lets the
        // write go ahead and fail.
        rec.queueAnswer(true);
        const ExportMaterials materials = {material(QStringLiteral("A-100"), 12)};
        EXPECT_EQ(exportTbm(QStringLiteral("/dev/full"), sampleRequest(), [&] { return materials; }, catalog),
                  ExportResult::Failed);
        ASSERT_EQ(rec.count(Kind::Error), 1);
        EXPECT_TRUE(rec.texts(Kind::Error).at(0).startsWith(
            QStringLiteral("Ошибка записи данных в файл экспорта ТБМ Навигатор /dev/full!\r\n")));
    }
    {
        // The directory cannot be made (a file is in the way).
        RecordingMessages rec;
        const QString dir = freshDir(QStringLiteral("text-blocked"));
        // A file named "sub" stands where the folder must go, so the folder cannot be made.
        writeFile(dir + QStringLiteral("/sub"), "x");
        const QString file = dir + QStringLiteral("/sub/Z1.txt");
        // An empty list, so the failure can only come from the folder, not from the content.
        EXPECT_EQ(exportTbm(file, sampleRequest(), [] { return ExportMaterials{}; }, catalog),
                  ExportResult::Failed);
        ASSERT_EQ(rec.count(Kind::Error), 1);
        EXPECT_TRUE(rec.texts(Kind::Error).at(0).startsWith(
            QStringLiteral("Ошибка записи данных в файл экспорта ТБМ Навигатор %1!\r\n").arg(file)));
    }
}
