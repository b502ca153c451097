// kvf report on the demo configuration: every shipped template renders for
// the demo orders (and the selection template for a selection) to a PDF whose
// text carries the document's numbers, names and totals; wrong input fails
// with a message.
#include "KvfRun.h"
#include "support/QStringPrinter.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

#include "model/Order.h"
#include "model/OrderSelection.h"
#include "tools/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <cmath>

#include <cerrno>
#include <cstring>

namespace {

using ProcessRun = kvtest::KvfRun;
using kvtest::kvf;

// Runs any program, not only kvf. Here it runs pdftotext.
ProcessRun run(const QString &program, const QStringList &args) { return kvtest::runProgram(program, args); }

// Money as the reports show it: blank between thousands, decimal comma.
QString shown(kv::Money m)
{
    // The number is formatted with two decimals, the point becomes a comma, and a blank goes in
    // every three digits left of the comma. For example, 1234567.5 gives "1234567.50", then
    // "1234567,50"; the comma is at index 7, so blanks go at 4 and then at 1, giving "1 234
    // 567,50". The loop stops at a position of 0 or below, so no blank is ever put in front.
    QString digits = QString::number(m.toDouble(), 'f', 2);
    digits.replace(QLatin1Char('.'), QLatin1Char(','));
    for (qsizetype i = digits.indexOf(QLatin1Char(',')) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return digits;
}

// The amount printed after label: the documents round every row to the
// currency's kopecks and add what they print (kvf_printed_sums_test checks
// that arithmetic), so their totals lie near the order's own, not on it.
bool printedNear(const QString &text, const QString &label, kv::Money expected)
{
    // After the label it skips any non-digits and an optional "N поз.):" count, then captures an
    // amount grouped like shown(), such as "12 345,67".
    const QRegularExpression after(QRegularExpression::escape(label) + QStringLiteral(R"([^\d]*(?:\d+ поз\.\):\s*)?(\d{1,3}(?: \d{3})*,\d{2}))"));
    // Every place the label occurs is tried, and any one amount within 0.5 of the expected value
    // is enough. For example, an expected 1234.56 and a printed "1 234,60" give 1234.60, a
    // difference of 0.04, so the result is true.
    for (auto it = after.globalMatch(text); it.hasNext();) {
        QString digits = it.next().captured(1);
        digits.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
        if (std::abs(digits.toDouble() - expected.toDouble()) < 0.5)
            return true;
    }
    return false;
}

// The text of a PDF with every run of white space as one blank. The PDF is
// kept in KARVELO_SHOT_DIR when that names a folder, for looking at it.
QString pdfText(const QString &pdf)
{
    if (const QString dir = qEnvironmentVariable("KARVELO_SHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        const QString copy = QDir(dir).filePath(QFileInfo(pdf).fileName());
        // QFile::copy does not overwrite an existing file, so an earlier copy is removed first.
        QFile::remove(copy);
        QFile::copy(pdf, copy);
    }
    // pdftotext writes to stdout because of "-". simplified() joins the layout's line breaks and
    // padding into single blanks, so phrases split across lines still match contains().
    const ProcessRun r = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    return r.out.simplified();
}

// The catalogue name of an article of the demo configuration in root.
QString catalogNameIn(const QString &root, const QString &article)
{
    QString name;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kvf_report_test"));
        db.setDatabaseName(root + QStringLiteral("/catalog/catalog.sqlite"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT Name FROM Catalog WHERE ID = ?"));
            q.addBindValue(article);
            if (q.exec() && q.next())
                name = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kvf_report_test"));
    return name;
}

class KvfReport : public ::testing::Test
{
protected:
    // Runs once for the suite and fills the static root and orders used by every test. The
    // full-disk fixture derives from this one, so its suite runs this again. The registry key is
    // deleted before init-demo builds the demo folder, whose name holds a blank.
    static void SetUpTestSuite()
    {
        kv::RegistryKey::deleteKey(QStringLiteral("\\SoftWare\\Velmar"));
        root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("report demo"));
        const ProcessRun init = kvf({QStringLiteral("init-demo"), root});
        ASSERT_EQ(init.code, 0) << init.err.toStdString();
        orders = root + QStringLiteral("/data/Orders");
        // Each sample is calculated from its JSON and saved as an order file in the demo's Orders
        // folder. The tests load and report these files.
        for (const char *name : {"02_stulp_right_main", "06_arches", "07_doors"}) {
            const QString file = orders + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".kfo370");
            const ProcessRun calc = kvf({QStringLiteral("calc"), root + QStringLiteral("/samples/") + QLatin1String(name) + QStringLiteral(".json"),
                                  QStringLiteral("--save"), file});
            ASSERT_EQ(calc.code, 0) << name << ": " << calc.err.toStdString();
        }
    }

    static QString orderFile(const char *name) { return orders + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".kfo370"); }
    static QString out(const QString &name) { return QDir(kvtest::scratchDir()).filePath(name); }
    static QString catalogName(const QString &article) { return catalogNameIn(root, article); }

    // Tests skip without pdftotext. The full-disk fixture overrides SetUp without calling this
    // one, so its test does not need pdftotext.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
    }

    static QString root, orders;
};

QString KvfReport::root;
QString KvfReport::orders;

TEST_F(KvfReport, EveryOrderTemplateRendersTheDemoOrders)
{
    struct Case
    {
        const char *report;
        bool positions;     // the document lists the positions by number
        bool total;         // the document shows the order's total
        const char *marker; // a heading of the document
    };
    const Case reports[] = {
        {"Коммерческое предложение", true, true, "Коммерческое предложение №"},
        {"Спецификация фурнитуры", true, false, "Спецификация фурнитуры"},
        {"Материалы заказа по наименованию", false, true, "сортировка по наименованию"},
        {"Материалы заказа по коду", false, true, "сортировка по коду"},
    };
    for (const char *name : {"02_stulp_right_main", "06_arches", "07_doors"}) {
        kv::TkvfOrder order;
        ASSERT_TRUE(order.LoadFromFile(orderFile(name)).loaded) << name;
        ASSERT_GT(order.CheckedCount(), 0) << name;
        // Uses the first checked position.
        const kv::TkvfConstruction &first = *order.FirstChecked();
        ASSERT_GT(first.Sash1().Composition()->Count(), 0) << name;
        // An article of the first marked position, by its catalogue name: the
        // shortest one, so that no table cell wraps it.
        QString articleName;
        // Keeps the shortest nonempty catalogue name. Articles that have no catalogue entry give
        // empty names and are passed over.
        for (int i = 0; i < first.Sash1().Composition()->Count(); ++i) {
            const QString n = catalogName(first.Sash1().Composition()->Item(i).Article);
            if (!n.isEmpty() && (articleName.isEmpty() || n.size() < articleName.size()))
                articleName = n;
        }
        ASSERT_FALSE(articleName.isEmpty()) << name;
        for (const Case &c : reports) {
            const QString pdf = out(QStringLiteral("%1 %2.pdf").arg(QLatin1String(name), QString::fromUtf8(c.report)));
            const ProcessRun r = kvf({QStringLiteral("report"), orderFile(name), QStringLiteral("--name"), QString::fromUtf8(c.report),
                               QStringLiteral("--out"), pdf});
            ASSERT_EQ(r.code, 0) << name << " / " << c.report << ": " << r.err.toStdString();
            // An order template run on an order must resolve all its names, so stderr may not
            // carry this warning.
            EXPECT_FALSE(r.err.contains(QStringLiteral("names nobody answers"))) << c.report << ": " << r.err.toStdString();
            const QString text = pdfText(pdf);
            const std::string where = QStringLiteral("%1 / %2").arg(QLatin1String(name), QString::fromUtf8(c.report)).toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.marker))) << where;
            EXPECT_TRUE(text.contains(QStringLiteral("№ ") + order.OrderNo)) << where;
            EXPECT_TRUE(text.contains(QStringLiteral("ООО «Окна Ладвинска»"))) << where;
            EXPECT_TRUE(text.contains(articleName)) << where << ": " << articleName.toStdString();
            // A position's heading appears exactly when that position is checked, so unchecked
            // positions must be absent.
            if (c.positions) {
                for (int i = 0; i < order.PositionCount(); ++i) {
                    EXPECT_EQ(text.contains(QStringLiteral("Позиция %1. ").arg(order.Position(i).PosNo)), order.Position(i).Checked)
                        << where << ": position " << order.Position(i).PosNo.toStdString();
                }
            }
            if (c.total) {
                EXPECT_TRUE(printedNear(text, QStringLiteral("Итого"), order.Total())) << where << ": " << shown(order.Total()).toStdString();
            }
        }
        // The quotation: the position, the total with VAT as the order says, in words.
        const QString text = pdfText(out(QStringLiteral("%1 Коммерческое предложение.pdf").arg(QLatin1String(name))));
        EXPECT_TRUE(text.contains(QStringLiteral("Позиция ") + first.PosNo + QStringLiteral(". ") + first.PosName)) << name;
        EXPECT_TRUE(printedNear(text, QStringLiteral("Всего к оплате"), order.TotalWithVAT())) << name;
        EXPECT_TRUE(text.contains(QStringLiteral("Сумма прописью:"))) << name;
        // The first page must be numbered as one of a page count of 1 to 9.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Страница 1 из [1-9]")))) << name;
        EXPECT_FALSE(text.contains(QStringLiteral("ЭСКИЗ ИЗДЕЛИЯ"))) << "every position is drawn: " << name;
    }
}

TEST_F(KvfReport, SelectionMaterialsReadTheOrdersOfTheSelection)
{
    kv::TkvfOrder a, b;
    ASSERT_TRUE(a.LoadFromFile(orderFile("02_stulp_right_main")).loaded);
    ASSERT_TRUE(b.LoadFromFile(orderFile("07_doors")).loaded);
    kv::TkvfOrderSelection selection;
    selection.OrdersDir = orders;
    selection.SelectionNo = QStringLiteral("В-12");
    selection.Currency = 1;
    // Each item takes the order number and the first position of one loaded order. Its file
    // reference is written with "%/" and the file name, while OrdersDir names the orders folder.
    for (const auto &[order, file] : {std::pair{&a, "02_stulp_right_main"}, std::pair{&b, "07_doors"}}) {
        kv::TkvfOrderSelectionItem &item = selection.AddItem();
        item.OrderNo = order->OrderNo;
        item.PosNo = order->Position(0).PosNo;
        item.PosName = order->Position(0).PosName;
        item.OrderFileRef = QStringLiteral("%/") + QLatin1String(file) + QStringLiteral(".kfo370");
    }
    const QString file = root + QStringLiteral("/data/Selection/v12.kfs370");
    ASSERT_TRUE(selection.SaveToFile(file));
    const QString pdf = out(QStringLiteral("selection.pdf"));
    const ProcessRun r = kvf({QStringLiteral("report"), file, QStringLiteral("--name"), QStringLiteral("Материалы выборки"),
                       QStringLiteral("--out"), pdf});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Материалы выборки № В-12")));
    // The order numbers are listed in item order, joined by a comma with no blank.
    EXPECT_TRUE(text.contains(QStringLiteral("заказы: ") + a.OrderNo + QLatin1Char(',') + b.OrderNo)) << text.left(600).toStdString();
    EXPECT_TRUE(text.contains(a.Position(0).PosName));
    EXPECT_TRUE(text.contains(a.Position(0).Sash1().Composition()->Item(0).Article.left(2)));
    EXPECT_FALSE(text.contains(QStringLiteral("Материалов нет")));
    // An order report run for a selection finds the order names unanswered.
    const ProcessRun wrong = kvf({QStringLiteral("report"), file, QStringLiteral("--name"), QStringLiteral("Коммерческое предложение"),
                           QStringLiteral("--out"), out(QStringLiteral("wrong.pdf"))});
    // The order template still renders for a selection, exit 0, but stderr names the unanswered
    // _ORDER_NO.
    EXPECT_EQ(wrong.code, 0) << wrong.err.toStdString();
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("_ORDER_NO"))) << wrong.err.toStdString();
}

// Two processes render the same quotation: each has its own hash seed and its
// own clock, and still the files are the same byte for byte.
TEST_F(KvfReport, TheSameReportTwiceGivesTheSameBytes)
{
    QByteArray first;
    for (const char *name : {"same-1.pdf", "same-2.pdf"}) {
        const QString pdf = out(QString::fromLatin1(name));
        const ProcessRun r = kvf({QStringLiteral("report"), orderFile("02_stulp_right_main"), QStringLiteral("--name"),
                                  QStringLiteral("Коммерческое предложение"), QStringLiteral("--out"), pdf});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QByteArray bytes = kvtest::readFile(pdf);
        ASSERT_GT(bytes.size(), 1000);
        // With no creation date in the file, a different clock cannot change the bytes.
        EXPECT_FALSE(bytes.contains("/CreationDate")) << name;
        if (first.isEmpty())
            first = bytes;
        else
            EXPECT_TRUE(bytes == first) << "the second render differs from the first";
    }
}

TEST_F(KvfReport, OtherOutputsAndFailures)
{
    const QString order = orderFile("06_arches");
    const QString tpl = root + QStringLiteral("/reports/order_materials_by_code.html");
    // One HTML template renders to each of these formats, and every result must be larger than 500
    // bytes.
    for (const char *ext : {"odt", "html", "txt", "csv"}) {
        const QString file = out(QStringLiteral("materials.") + QLatin1String(ext));
        const ProcessRun r = kvf({QStringLiteral("report"), order, QStringLiteral("--template"), tpl, QStringLiteral("--out"), file});
        EXPECT_EQ(r.code, 0) << ext << ": " << r.err.toStdString();
        EXPECT_GT(QFileInfo(file).size(), 500) << ext;
    }
    EXPECT_TRUE(QString::fromUtf8(kvtest::readFile(out(QStringLiteral("materials.html")))).contains(QStringLiteral("Д-006")));

    const QString broken = out(QStringLiteral("broken.html"));
    kvtest::writeFile(broken, "<p>ok</p>\n<!--#band frdOrderPosSpec-->\n<p>[_POS_NO]</p>\n");
    struct Case { const char *name; QStringList args; int code; const char *message; };
    // Runtime errors exit with 1; conflicting or missing options exit with 2 and print usage.
    const Case cases[] = {
        {"unknown report name", {order, "--name", "Нет такого", "--out", out("x.pdf")}, 1, "has no document \"Нет такого\""},
        {"missing template", {order, "--template", out("none.html"), "--out", out("x.pdf")}, 1, "Невозможно найти файл отчета!"},
        {"template syntax", {order, "--template", broken, "--out", out("x.pdf")}, 1, "\"broken.html\", строка 2"},
        {"unknown output", {order, "--template", tpl, "--out", out("x.doc")}, 1, "unknown output format"},
        {"missing order", {out("none.kfo370"), "--template", tpl, "--out", out("x.pdf")}, 1, "cannot read"},
        {"name and template", {order, "--name", "a", "--template", tpl, "--out", out("x.pdf")}, 2, "usage"},
        {"no output", {order, "--template", tpl}, 2, "usage"},
    };
    for (const Case &c : cases) {
        const ProcessRun r = kvf(QStringList{QStringLiteral("report")} + c.args);
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << c.name << ": " << r.err.toStdString();
    }
    // None of the failing cases left x.pdf behind.
    EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("x.pdf"))));
}

// The same renderings into a disk that is full.
class KvfReportOnAFullDisk : public KvfReport
{
protected:
    void SetUp() override
    {
        // A disk that cannot be mounted skips the test, with the reason it gives. TearDown
        // unmounts it.
        if (const QString why = disk.mount(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
    void TearDown() override { disk.unmount(); }

    kvtest::SmallDisk disk;
};

TEST_F(KvfReportOnAFullDisk, EveryFormatKeepsTheEarlierFileAndFails)
{
    const QString order = orderFile("06_arches");
    const QString tpl = root + QStringLiteral("/reports/order_materials_by_code.html");
    const QStringList formats{QStringLiteral("pdf"), QStringLiteral("odt"), QStringLiteral("html"),
                              QStringLiteral("txt"), QStringLiteral("csv")};
    const QByteArray earlier = "an earlier report";
    // Each format's file holds known earlier content before the disk is filled.
    for (const QString &ext : formats)
        kvtest::writeFile(disk.file(QStringLiteral("materials.") + ext), earlier);
    ASSERT_TRUE(disk.fill());
    // The expected reason is the platform's own text for ENOSPC, decoded the same local way.
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const QString &ext : formats) {
        SCOPED_TRACE(ext.toStdString());
        const QString file = disk.file(QStringLiteral("materials.") + ext);
        const ProcessRun r = kvf({QStringLiteral("report"), order, QStringLiteral("--template"), tpl, QStringLiteral("--out"), file});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Ошибка записи файла %1\n(%2)").arg(file, reason))) << r.err.toStdString();
        // A failed render leaves the earlier file byte for byte.
        EXPECT_EQ(kvtest::readFile(file), earlier);
    }
    // Five report files plus one other entry are expected, so no render left a file of its own in
    // the folder.
    EXPECT_EQ(QDir(disk.dir()).entryList(QDir::Files | QDir::Hidden).size(), formats.size() + 1)
        << "no temporary files left";

    // With room again every format is written.
    disk.emptyFiller();
    for (const QString &ext : formats) {
        const QString file = disk.file(QStringLiteral("materials.") + ext);
        const ProcessRun r = kvf({QStringLiteral("report"), order, QStringLiteral("--template"), tpl, QStringLiteral("--out"), file});
        EXPECT_EQ(r.code, 0) << ext.toStdString() << ": " << r.err.toStdString();
        // Each file now differs from the earlier content, so it was really rewritten.
        EXPECT_NE(kvtest::readFile(file), earlier) << ext.toStdString();
    }
}

} // namespace
