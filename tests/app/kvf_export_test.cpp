// kvf export on the demo configuration, driven as a process: an order priced
// by kvf calc goes out as the three supplier requests with the values the
// dialogs would propose, an existing file is kept unless the user agrees,
// and a selection goes out at the catalogue's current prices.
#include "KvfRun.h"
#include "core/Globals.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "support/FtpServer.h"
#include "support/FullDisk.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"
#include "tools/Registry.h"
#include "tools/Win1251.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstring>

using kvtest::KvfRun;
using kvtest::kvf;

namespace {

// Header lines of the text requests start with 20 spaces, so this builds that indent for the
// expected lines.
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Decodes the CP1251 bytes and splits them on CR LF. A file whose last line ends with CR LF yields
// a trailing empty element, which is checked for and then removed, so each element is one finished
// line.
QStringList textLines(const QString &file)
{
    QStringList lines = kv::cp1251::decode(kvtest::readFile(file)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.last(), QString()) << "the last line ends with CR LF";
    lines.removeLast();
    return lines;
}

// One merged row of the request. The price stays the text taken from the JSON, so it can be
// compared with the exported columns as text and multiplied exactly by times().
struct Material
{
    QString article;
    double quantity = 0;
    QString price;
};

// The order's material list worked out from what kvf show prints: checked
// positions in order, each sash's materials merged by article, times Count.
QList<Material> expectedMaterials(const QJsonObject &order, const QSet<int> &unchecked)
{
    QList<Material> out;
    const QJsonArray positions = order[QStringLiteral("Positions")].toArray();
    for (int i = 0; i < positions.size(); ++i) {
        // Indices in unchecked are positions marked as not checked. Their materials are left out,
        // as in the exported request.
        if (unchecked.contains(i))
            continue;
        const QJsonObject p = positions[i].toObject();
        const int count = p[QStringLiteral("Count")].toInt();
        for (const QJsonValue &s : p[QStringLiteral("Sashes")].toArray()) {
            for (const QJsonValue &v : s.toObject()[QStringLiteral("Materials")].toArray()) {
                const QJsonObject m = v.toObject();
                const QString article = m[QStringLiteral("Article")].toString();
                // A linear search keeps the articles in the order they first appear. The XML
                // request lists its items in that same order.
                auto it = std::find_if(out.begin(), out.end(), [&](const Material &x) { return x.article == article; });
                if (it == out.end()) {
                    // The price is taken from the first occurrence of the article. Later
                    // occurrences only add to the quantity.
                    out.append({article, 0, m[QStringLiteral("Price")].toString()});
                    it = out.end() - 1;
                }
                // Each sash quantity is multiplied by the position's Count. For example, 0.3 with
                // Count 2 adds 0.6.
                it->quantity += m[QStringLiteral("Quantity")].toDouble() * count;
            }
        }
    }
    return out;
}

// What a request asks for: the smallest whole number not below the quantity
// (the quantities read back carry single-precision noise far below 0.0001).
qint64 requested(double q) { return qint64(std::ceil(q - 1e-4)); }
// whole(0.3) gives "1", since ceil(0.2999) is 1. whole(2.0000001) gives "2", not "3", because the
// 1e-4 tolerance absorbs the float noise.
QString whole(double q) { return QString::number(requested(q)); }

// A price with four decimals times a whole number, as the request prints it.
QString times(const QString &price, qint64 n)
{
    // The price must have exactly four decimals for this to hold. "12.3400" becomes 123400, and
    // times 3 gives 370200, which prints as "37.0200".
    const qint64 raw = QString(price).remove(QLatin1Char('.')).toLongLong() * n;
    // The fraction is padded with zeros to four digits, so 370005 prints as "37.0005" and not
    // "37.5".
    return QStringLiteral("%1.%2").arg(raw / 10000).arg(raw % 10000, 4, 10, QLatin1Char('0'));
}

// "Article3" (the own code, as no third maker's article exists) and "Number" of each item.
QStringList xmlItems(const QString &file, QString *property = nullptr)
{
    // Reads the file as a stream and looks only at start elements.
    QStringList items;
    QXmlStreamReader xml(kvtest::readFile(file));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        // Each Item adds "Article3 Number". A Property element fills *property with CustomerID,
        // No, OrderList and Date joined by '|', but only when a pointer was passed.
        if (xml.name() == QLatin1String("Item"))
            items << a.value(QStringLiteral("Article3")).toString() + QLatin1Char(' ')
                         + a.value(QStringLiteral("Number")).toString();
        else if (xml.name() == QLatin1String("Property") && property)
            *property = QStringList{a.value(QStringLiteral("CustomerID")).toString(), a.value(QStringLiteral("No")).toString(),
                                    a.value(QStringLiteral("OrderList")).toString(), a.value(QStringLiteral("Date")).toString()}
                            .join(QLatin1Char('|'));
    }
    // atEnd() also becomes true on a parse error, so hasError() is checked once after the loop.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return items;
}

// kvf under a Russian locale, as a user with a Russian desktop runs it.
KvfRun kvfInRussian(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    p.setProcessEnvironment(env);
    // KVF_EXECUTABLE is a macro with the path of the kvf binary, which is started as a separate
    // process.
    p.start(QStringLiteral(KVF_EXECUTABLE), args);
    // The process gets up to 120 s. A timeout or an abnormal exit is reported as code -1, so it is
    // never read as a real exit status.
    const bool finished = p.waitForFinished(120000);
    return {finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// SetUpTestSuite runs once for the suite. Every test then shares the same demo shop, the same
// saved order, calc's JSON output and the settings that export runs leave behind.
class KvfExport : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The registry key is deleted first, so values stored by earlier runs cannot change the
        // proposals checked below, such as firm code 0000 and request number 1.
        kv::RegistryKey::deleteKey(QStringLiteral("\\SoftWare\\Velmar"));
        dir = QDir(kvtest::scratchDir()).filePath(QStringLiteral("shop"));
        // The shop folder is removed and then rebuilt by init-demo, so each run starts from the
        // same demo files.
        QDir(dir).removeRecursively();
        KvfRun r = kvf({QStringLiteral("init-demo"), dir});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // The demo's first order with its second position left out.
        QJsonObject o = QJsonDocument::fromJson(kvtest::readFile(kvtest::sourcePath(
            QStringLiteral("data/demo/orders/01_rectangle.json")))).object();
        QJsonArray positions = o[QStringLiteral("Positions")].toArray();
        // QJsonArray and QJsonObject hold values, so the changed position has to be written back
        // into the array. The array then has to be written back into the order.
        QJsonObject second = positions[1].toObject();
        second[QStringLiteral("Checked")] = false;
        positions[1] = second;
        o[QStringLiteral("Positions")] = positions;
        const QString json = dir + QStringLiteral("/order.json");
        kvtest::writeFile(json, QJsonDocument(o).toJson());
        // Calc saves the order under data/Orders, and the export calls read it from there.
        orderFile = dir + QStringLiteral("/data/Orders/Д-001.kfo370");
        r = kvf({QStringLiteral("calc"), json, QStringLiteral("--save"), orderFile});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // Calc prints the order as JSON on stdout. That JSON is the source for every expected
        // material list.
        shown = QJsonDocument::fromJson(r.out.toUtf8()).object();
    }

    // This is where requests go when no --out is given.
    static QString exportDir() { return dir + QStringLiteral("/data/Export"); }

    // These are static, so SetUpTestSuite can fill them before any test of the suite runs.
    static inline QString dir, orderFile;
    static inline QJsonObject shown;
};

} // namespace

TEST_F(KvfExport, OrderAsTheThreeRequestsWithTheProposedValues)
{
    // Index 1 is left out because SetUpTestSuite unchecked the second position.
    const QList<Material> materials = expectedMaterials(shown, {1});
    // More than five materials make the per-line checks below meaningful.
    ASSERT_GT(materials.size(), 5);
    const QString orderNo = shown[QStringLiteral("OrderNo")].toString();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

    // TBM without options: firm code 0000, number 1, the demo firm, today.
    KvfRun r = kvf({QStringLiteral("export"), QStringLiteral("tbm"), orderFile});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The default file name is Z, then the 4-character firm code, then the number padded to 4
    // digits: "Z" + "0000" + "0001".
    const QString tbm = exportDir() + QStringLiteral("/Z00000001.txt");
    EXPECT_EQ(r.out, QStringLiteral("written %1\n").arg(tbm));
    QStringList lines = textLines(tbm);
    // Each request is 8 heading lines, then one line per material, then 3 closing lines.
    ASSERT_EQ(lines.size(), 8 + materials.size() + 3);
    // The first five heading lines give the firm code, the firm name, the request number, the
    // order number as the name, and today's date.
    EXPECT_EQ(lines.mid(0, 5), (QStringList{blanks(20) + QStringLiteral("Шифр фирмы 0000"),
                                            blanks(20) + QStringLiteral("Фирма ООО «Окна Ладвинска»"),
                                            blanks(20) + QStringLiteral("Заявка № 1"),
                                            blanks(20) + QStringLiteral("Название ") + orderNo,
                                            blanks(20) + QStringLiteral("Дата заявки ") + today}));
    for (int i = 0; i < materials.size(); ++i) {
        SCOPED_TRACE(materials[i].article.toStdString());
        const QString &line = lines[8 + i];
        // A TBM line is 77 characters long. The requested whole quantity is right-justified in
        // columns 61 to 67.
        EXPECT_EQ(line.size(), 77);
        EXPECT_EQ(line.mid(61, 7), whole(materials[i].quantity).rightJustified(7));
    }

    // The next request proposes the next number.
    r = kvf({QStringLiteral("export"), QStringLiteral("tbm"), orderFile});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(textLines(exportDir() + QStringLiteral("/Z00000002.txt")).at(2), blanks(20) + QStringLiteral("Заявка № 2"));

    // XML with the options given: items in list order with own codes.
    r = kvf({QStringLiteral("export"), QStringLiteral("xml"), orderFile, QStringLiteral("--firm-id"), QStringLiteral("F7"),
             QStringLiteral("--number"), QStringLiteral("12"), QStringLiteral("--date"), QStringLiteral("05.03.2026")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // "Z" + "F7" + "0012", the number padded to four digits.
    const QString xml = exportDir() + QStringLiteral("/ZF70012.xml");
    QStringList expectedItems;
    for (const Material &m : materials)
        expectedItems << m.article + QLatin1Char(' ') + whole(m.quantity);
    QString property;
    EXPECT_EQ(xmlItems(xml, &property), expectedItems);
    // The Property element carries the given firm id and number, the order number and the given
    // date.
    EXPECT_EQ(property, QStringLiteral("F7|12|%1|05.03.2026").arg(orderNo));

    // Vorne into a file of the user's choice: sorted by code, stored prices.
    const QString vorne = dir + QStringLiteral("/elsewhere/vorne.txt");
    r = kvf({QStringLiteral("export"), QStringLiteral("vorne"), orderFile, QStringLiteral("--out"), vorne});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QList<Material> sorted = materials;
    // The Vorne request sorts its lines by article, using the CP1251 comparison.
    std::sort(sorted.begin(), sorted.end(), [](const Material &a, const Material &b) {
        return kv::cp1251::compare(a.article, b.article) < 0;
    });
    lines = textLines(vorne);
    ASSERT_EQ(lines.size(), 8 + sorted.size() + 3);
    for (int i = 0; i < sorted.size(); ++i) {
        SCOPED_TRACE(sorted[i].article.toStdString());
        const QString &line = lines[8 + i];
        // A Vorne line is 145 characters long. It holds the quantity at 61, the stored price at
        // 77, a zero amount at 94 and the total at 128, each field 17 characters wide except the
        // 7-character quantity.
        EXPECT_EQ(line.size(), 145);
        EXPECT_EQ(line.mid(61, 7), whole(sorted[i].quantity).rightJustified(7));
        EXPECT_EQ(line.mid(77, 17), sorted[i].price.rightJustified(17)) << "the price stored in the order";
        EXPECT_EQ(line.mid(94, 17), QStringLiteral("0.0000").rightJustified(17));
        // The total uses the rounded-up quantity. A price of "1.5000" with a quantity of 2.3 asks
        // for 3 and prints "4.5000".
        EXPECT_EQ(line.mid(128, 17), times(sorted[i].price, requested(sorted[i].quantity)).rightJustified(17))
            << "the sum of the quantity requested";
    }

    // A Russian locale changes no byte: decimal points stay points.
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "ru_RU.UTF-8")) << "scripts/setup.sh makes ru_RU.UTF-8";
    std::setlocale(LC_NUMERIC, "C");
    const QString russian = dir + QStringLiteral("/elsewhere/vorne-ru.txt");
    // The number is fixed at 1 because the byte comparison with the earlier Vorne file needs its
    // header number to be the same.
    r = kvfInRussian({QStringLiteral("export"), QStringLiteral("vorne"), orderFile, QStringLiteral("--number"),
                      QStringLiteral("1"), QStringLiteral("--out"), russian});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(kvtest::readFile(russian), kvtest::readFile(vorne));
    EXPECT_TRUE(kvtest::readFile(russian).contains(".0000 ")) << "prices with a point";
}

TEST_F(KvfExport, ExistingFileIsKeptUnlessConfirmedButTheNumberIsStored)
{
    const QStringList args{QStringLiteral("export"), QStringLiteral("xml"), orderFile, QStringLiteral("--firm-id"),
                           QStringLiteral("K9"), QStringLiteral("--number"), QStringLiteral("40")};
    const QString file = exportDir() + QStringLiteral("/ZK90040.xml");
    // The first call writes ZK90040.xml. It is then overwritten with a marker, so a later
    // replacement can be detected.
    ASSERT_EQ(kvf(args).code, 0);
    kvtest::writeFile(file, "<Order/>");

    // Without --yes, the second call must refuse. It reports the file as kept, warns that it
    // exists, exits with 1 and leaves the marker untouched.
    KvfRun r = kvf(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, QStringLiteral("kept %1\n").arg(file));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Файл [%1] уже существует!").arg(file))) << r.err.toStdString();
    EXPECT_EQ(kvtest::readFile(file), QByteArray("<Order/>"));
    // The number was stored all the same: the next proposal follows it.
    r = kvf({QStringLiteral("export"), QStringLiteral("xml"), orderFile});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("written %1\n").arg(exportDir() + QStringLiteral("/ZK90041.xml")));

    // --yes goes in front of the subcommand as a global option. With it, the marker is replaced by
    // a real request.
    r = kvf(QStringList{QStringLiteral("--yes")} + args);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(xmlItems(file).isEmpty()) << "replaced when confirmed";
}

TEST_F(KvfExport, SelectionGoesOutAtCurrentCataloguePrices)
{
    // A selection of every position of the order, its rates and currency.
    kv::TkvfOrder order;
    // The saved order supplies the positions, counts, currency and rates that the selection
    // copies.
    ASSERT_TRUE(order.LoadFromFile(orderFile).loaded);
    kv::TkvfOrderSelection selection;
    selection.OrdersDir = dir + QStringLiteral("/data/Orders");
    selection.SelectionNo = QStringLiteral("В-7");
    selection.Currency = order.Currency;
    selection.Rates = order.Rates;
    for (int i = 0; i < order.PositionCount(); ++i) {
        kv::TkvfOrderSelectionItem &item = selection.AddItem();
        item.PosNo = order.Position(i).PosNo;
        item.OrderNo = order.OrderNo;
        item.Count = order.Position(i).Count;
        item.OrderFileRef = selection.FileRefOf(orderFile);
        // The second position is unchecked, as in the order, so the same material list applies.
        item.Checked = i != 1;
    }
    const QString selectionFile = dir + QStringLiteral("/data/Selection/В-7.kfs370");
    // The Selection folder may not exist yet, so it is created before saving.
    QDir().mkpath(QFileInfo(selectionFile).path());
    ASSERT_TRUE(selection.SaveToFile(selectionFile));

    // The catalogue price of the first material doubles after the order was priced.
    QList<Material> materials = expectedMaterials(shown, {1});
    const QString changed = materials.first().article;
    const QString sql = dir + QStringLiteral("/price.sql");
    // The SQL doubles the catalogue price of the first material only. The order file keeps the
    // price it was calculated with.
    kvtest::writeFile(sql, QStringLiteral("update Catalog set Price = Price * 2 where ID = '%1';\n").arg(changed).toUtf8());
    KvfRun r = kvf({QStringLiteral("catalog"), QStringLiteral("import"), dir + QStringLiteral("/catalog"), sql});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    const QString out = dir + QStringLiteral("/selection-vorne.txt");
    r = kvf({QStringLiteral("export"), QStringLiteral("vorne"), selectionFile, QStringLiteral("--out"), out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    std::sort(materials.begin(), materials.end(), [](const Material &a, const Material &b) {
        return kv::cp1251::compare(a.article, b.article) < 0;
    });
    const QStringList lines = textLines(out);
    ASSERT_EQ(lines.size(), 8 + materials.size() + 3);
    EXPECT_EQ(lines[3], blanks(20) + QStringLiteral("Название В-7"));
    for (int i = 0; i < materials.size(); ++i) {
        SCOPED_TRACE(materials[i].article.toStdString());
        const QString &line = lines[8 + i];
        EXPECT_EQ(line.mid(61, 7), whole(materials[i].quantity).rightJustified(7));
        const double stored = materials[i].price.toDouble();
        // For a selection, the price is read from the 17-character field at column 111. The
        // doubled price must be within 0.00011 of twice the stored price, which allows for
        // rounding to four decimals.
        const double exported = line.mid(111, 17).trimmed().toDouble();
        if (materials[i].article == changed)
            EXPECT_NEAR(exported, 2 * stored, 0.00011) << "the current catalogue price";
        else
            EXPECT_EQ(line.mid(111, 17).trimmed(), materials[i].price);
    }
    // The order itself still goes out at its stored prices.
    r = kvf({QStringLiteral("export"), QStringLiteral("vorne"), orderFile, QStringLiteral("--out"), out});
    // The output file now exists, so without --yes the call refuses and exits with 1.
    EXPECT_EQ(r.code, 1) << "the earlier file is kept without --yes";
    r = kvf({QStringLiteral("--yes"), QStringLiteral("export"), QStringLiteral("vorne"), orderFile, QStringLiteral("--out"), out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList again = textLines(out);
    ASSERT_EQ(again.size(), lines.size());
    // Re-exporting the order puts back the stored price for every article, including the one whose
    // catalogue price was doubled.
    for (int i = 0; i < materials.size(); ++i)
        EXPECT_EQ(again[8 + i].mid(111, 17).trimmed(), materials[i].price) << materials[i].article.toStdString();
}

TEST_F(KvfExport, UploadStoresTheRequestOnTheServerOfTheSettings)
{
    // The root gets an "in" subfolder and nothing else, so the remote folder that is missing can
    // be tested later.
    const QString root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("ftp-root"));
    QDir(root).removeRecursively();
    QDir().mkpath(root + QStringLiteral("/in"));
    kvtest::FtpServer server(root);
    ASSERT_TRUE(server.start()) << server.log().toStdString();

    // The settings file's FTP section names the server; account and password hex-encoded.
    const QString ini = dir + QStringLiteral("/catalog/KVFurniture.ini");
    const QByteArray original = kvtest::readFile(ini);
    // Each replacement matches a whole settings line, including its CR LF. Account and password
    // are written as upper-case hex. The inequality check confirms that the file held at least one
    // of the expected empty lines.
    auto configure = [&](const QByteArray &remoteDir) {
        QByteArray patched = original;
        patched.replace("ftpHost=\r\n", "ftpHost=127.0.0.1\r\n");
        patched.replace("ftpPort=21\r\n", "ftpPort=" + QByteArray::number(server.port()) + "\r\n");
        patched.replace("ftpUserName=\r\n", "ftpUserName=" + kvtest::FtpServer::User.toLatin1().toHex().toUpper() + "\r\n");
        patched.replace("ftpPassword=\r\n", "ftpPassword=" + kvtest::FtpServer::Password.toLatin1().toHex().toUpper() + "\r\n");
        patched.replace("ftpDir=\r\n", "ftpDir=" + remoteDir + "\r\n");
        ASSERT_NE(patched, original);
        kvtest::writeFile(ini, patched);
    };

    configure("in");
    KvfRun r = kvf({QStringLiteral("export"), QStringLiteral("xml"), orderFile, QStringLiteral("--firm-id"),
                    QStringLiteral("UP"), QStringLiteral("--number"), QStringLiteral("5"), QStringLiteral("--upload")});
    const QString local = exportDir() + QStringLiteral("/ZUP0005.xml");
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The file is written locally first and uploaded after that, and both steps are reported on
    // stdout.
    EXPECT_EQ(r.out, QStringLiteral("written %1\nuploaded %1\n").arg(local));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Заявка сохранена на сервер FTP."))) << r.err.toStdString();
    // Exactly one file reaches the server's "in" folder, and its bytes equal the local file.
    EXPECT_EQ(QDir(root + QStringLiteral("/in")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("ZUP0005.xml")});
    EXPECT_EQ(kvtest::readFile(root + QStringLiteral("/in/ZUP0005.xml")), kvtest::readFile(local));

    // A remote directory that is not there: the file stays local, the failure is reported.
    configure("missing");
    r = kvf({QStringLiteral("export"), QStringLiteral("xml"), orderFile, QStringLiteral("--firm-id"),
             QStringLiteral("UP"), QStringLiteral("--number"), QStringLiteral("6"), QStringLiteral("--upload")});
    // A failed upload still leaves the written file on disk, but the exit code becomes 1 and only
    // "written" is reported.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, QStringLiteral("written %1\n").arg(exportDir() + QStringLiteral("/ZUP0006.xml")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Неудачная попытка отправки файла на сервер. "))) << r.err.toStdString();
    // The error text must not contain the password.
    EXPECT_FALSE(r.err.contains(kvtest::FtpServer::Password));
    // The missing remote folder must not be created by the upload attempt.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/missing")));
    EXPECT_EQ(QDir(root + QStringLiteral("/in")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("ZUP0005.xml")});
    // The original settings are restored, so later tests see empty FTP entries again.
    kvtest::writeFile(ini, original);
}

TEST_F(KvfExport, DemoOrdersWithCutMaterialsRequestWholeUnitsNeverLess)
{
    int underHalf = 0; // materials that rounding to the nearest unit would request as 0
    // These are the four demo orders this test exports, in all three formats.
    for (const char *name : {"02_stulp_right_main", "09_transom_and_extras", "10_economy", "12_wood_outward"}) {
        SCOPED_TRACE(name);
        const QString json = kvtest::sourcePath(QStringLiteral("data/demo/orders/%1.json").arg(QLatin1String(name)));
        const QString order = dir + QStringLiteral("/demo-%1.kfo370").arg(QLatin1String(name));
        KvfRun r = kvf({QStringLiteral("calc"), json, QStringLiteral("--save"), order});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        QSet<int> unchecked;
        const QJsonArray inputPositions =
            QJsonDocument::fromJson(kvtest::readFile(json)).object()[QStringLiteral("Positions")].toArray();
        // A position with no Checked field counts as checked, because toBool defaults to true.
        for (int i = 0; i < inputPositions.size(); ++i)
            if (!inputPositions[i].toObject().value(QStringLiteral("Checked")).toBool(true))
                unchecked.insert(i);
        QList<Material> materials = expectedMaterials(QJsonDocument::fromJson(r.out.toUtf8()).object(), unchecked);
        ASSERT_FALSE(materials.isEmpty());
        for (const Material &m : materials)
            underHalf += m.quantity > 0 && m.quantity < 0.5;

        const QString base = dir + QStringLiteral("/demo-%1").arg(QLatin1String(name));
        for (const char *format : {"tbm", "vorne", "xml"}) {
            // --yes lets a rerun overwrite the three files from an earlier run.
            r = kvf({QStringLiteral("--yes"), QStringLiteral("export"), QLatin1String(format), order, QStringLiteral("--out"),
                     base + QLatin1Char('.') + QLatin1String(format)});
            ASSERT_EQ(r.code, 0) << format << r.err.toStdString();
        }
        QStringList expectedItems;
        for (const Material &m : materials) {
            // Every material asks for at least one unit. A quantity of 0.3 asks for 1.
            ASSERT_GE(requested(m.quantity), 1) << m.article.toStdString();
            expectedItems << m.article + QLatin1Char(' ') + whole(m.quantity);
        }
        EXPECT_EQ(xmlItems(base + QStringLiteral(".xml")), expectedItems);
        QStringList lines = textLines(base + QStringLiteral(".tbm"));
        ASSERT_EQ(lines.size(), 8 + materials.size() + 3);
        for (int i = 0; i < materials.size(); ++i)
            EXPECT_EQ(lines[8 + i].mid(61, 7), whole(materials[i].quantity).rightJustified(7)) << materials[i].article.toStdString();
        std::sort(materials.begin(), materials.end(), [](const Material &a, const Material &b) {
            return kv::cp1251::compare(a.article, b.article) < 0;
        });
        lines = textLines(base + QStringLiteral(".vorne"));
        ASSERT_EQ(lines.size(), 8 + materials.size() + 3);
        for (int i = 0; i < materials.size(); ++i) {
            SCOPED_TRACE(materials[i].article.toStdString());
            const qint64 n = requested(materials[i].quantity);
            EXPECT_EQ(lines[8 + i].mid(61, 7), QString::number(n).rightJustified(7));
            // The total is the stored price times the rounded-up count, not times the fractional
            // quantity.
            EXPECT_EQ(lines[8 + i].mid(128, 17), times(materials[i].price, n).rightJustified(17));
        }
    }
    // This confirms that the demo data still exercises rounding up from below one half.
    EXPECT_GT(underHalf, 0) << "the demo orders no longer hold a material of less than half a unit";
}

// The same demo configuration with the request going to a disk that is full.
class KvfExportOnAFullDisk : public KvfExport
{
protected:
    // The test is skipped when the small disk cannot be mounted. mount() returns the reason, and
    // an empty reason means it succeeded.
    void SetUp() override
    {
        if (const QString why = disk.mount(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
    void TearDown() override { disk.unmount(); }

    // Patches the FTP section of the demo settings file; restored by the caller.
    static QByteArray pointFtpAt(const kvtest::FtpServer &server)
    {
        const QString ini = dir + QStringLiteral("/catalog/KVFurniture.ini");
        const QByteArray original = kvtest::readFile(ini);
        QByteArray patched = original;
        patched.replace("ftpHost=\r\n", "ftpHost=127.0.0.1\r\n");
        patched.replace("ftpPort=21\r\n", "ftpPort=" + QByteArray::number(server.port()) + "\r\n");
        patched.replace("ftpUserName=\r\n", "ftpUserName=" + kvtest::FtpServer::User.toLatin1().toHex().toUpper() + "\r\n");
        patched.replace("ftpPassword=\r\n", "ftpPassword=" + kvtest::FtpServer::Password.toLatin1().toHex().toUpper() + "\r\n");
        EXPECT_NE(patched, original);
        kvtest::writeFile(ini, patched);
        return original;
    }

    kvtest::SmallDisk disk;
};

TEST_F(KvfExportOnAFullDisk, EveryRequestKeepsTheEarlierFileAndFails)
{
    // Each case pairs the format argument, the format name shown in the error and the file name on
    // the small disk.
    const struct {
        const char *format, *formatName, *file;
    } cases[] = {
        {"tbm", "ТБМ Навигатор", "Z00000001.txt"},
        {"vorne", "Ворне Бела", "Z00000002.txt"},
        {"xml", "XML", "Z00000003.xml"},
    };
    const QByteArray earlier = "an earlier request, kept whole\r\n";
    // The earlier files are written while there is still room. Filling the disk afterwards leaves
    // no space for a replacement.
    for (const auto &c : cases)
        kvtest::writeFile(disk.file(QString::fromLatin1(c.file)), earlier);
    ASSERT_TRUE(disk.fill());
    // This is the system text for ENOSPC, which the error message is expected to end with.
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const QString out = disk.file(QString::fromLatin1(c.file));
        const KvfRun r = kvf({QStringLiteral("--yes"), QStringLiteral("export"), QString::fromLatin1(c.format), orderFile,
                              QStringLiteral("--out"), out});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, QString()) << "nothing reported as written";
        // The message names the format, the output path and then the system reason on the next
        // line.
        EXPECT_TRUE(r.err.contains(QStringLiteral("Ошибка записи данных в файл экспорта %1 %2!\n%3")
                                       .arg(QString::fromUtf8(c.formatName), out, reason)))
            << r.err.toStdString();
        // The earlier content must survive byte for byte after the write fails.
        EXPECT_EQ(kvtest::readFile(out), earlier);
    }
    QStringList names{QStringLiteral("filler")};
    for (const auto &c : cases)
        names << QString::fromLatin1(c.file);
    names.sort();
    // The folder may hold only the filler and the three earlier files. Any extra name would be a
    // leftover temporary file.
    EXPECT_EQ(QDir(disk.dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name), names) << "no temporary files left";
}

TEST_F(KvfExportOnAFullDisk, ARequestThatCouldNotBeWrittenIsNotUploaded)
{
    const QString root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("ftp-full-disk"));
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    kvtest::FtpServer server(root);
    ASSERT_TRUE(server.start()) << server.log().toStdString();
    // The returned original settings are restored at the end of the test.
    const QByteArray original = pointFtpAt(server);

    const QString out = disk.file(QStringLiteral("ZUP0007.xml"));
    const QByteArray earlier = "<Order/>";
    kvtest::writeFile(out, earlier);
    ASSERT_TRUE(disk.fill());
    KvfRun r = kvf({QStringLiteral("--yes"), QStringLiteral("export"), QStringLiteral("xml"), orderFile,
                    QStringLiteral("--out"), out, QStringLiteral("--upload")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, QString());
    EXPECT_FALSE(r.err.contains(QStringLiteral("Заявка сохранена на сервер FTP."))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << r.err.toStdString();
    EXPECT_EQ(kvtest::readFile(out), earlier);
    // When the write fails there is no upload: the server root must stay empty.
    EXPECT_TRUE(QDir(root).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "nothing sent";

    // With room again the same call writes and sends the request.
    disk.emptyFiller();
    r = kvf({QStringLiteral("--yes"), QStringLiteral("export"), QStringLiteral("xml"), orderFile, QStringLiteral("--out"),
             out, QStringLiteral("--upload")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("written %1\nuploaded %1\n").arg(out));
    EXPECT_EQ(kvtest::readFile(root + QStringLiteral("/ZUP0007.xml")), kvtest::readFile(out));
    kvtest::writeFile(dir + QStringLiteral("/catalog/KVFurniture.ini"), original);
}

TEST(KvfExportUsage, WrongCallsAreRefused)
{
    // Each wrong call must exit with 2, and stderr must start with "kvf: " followed by the
    // message.
    const struct { QStringList args; const char *message; } cases[] = {
        {{"export"}, "a format and a file are needed"},
        {{"export", "csv", "x.kfo370"}, "unknown format csv"},
        {{"export", "tbm", "x.kfo370", "--upload"}, "--upload is for the xml request only"},
        {{"export", "xml", "x.kfo370", "--number", "12a"}, "--number takes a whole number, not 12a"},
        {{"export", "xml", "x.kfo370", "--date", "2026-03-05"}, "--date takes dd.mm.yyyy, not 2026-03-05"},
        {{"export", "xml", "x.kfo370", "--out"}, "--out needs a value"},
        {{"export", "xml", "x.kfo370", "y.kfo370"}, "unexpected argument y.kfo370"},
    };
    for (const auto &c : cases) {
        const KvfRun r = kvf(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("kvf: ") + QString::fromUtf8(c.message))) << r.err.toStdString();
    }
}
