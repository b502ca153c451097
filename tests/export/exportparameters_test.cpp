// The values the export dialogs and kvf export propose and remember, per
// format under its own registry key, and the real catalogue behind the
// writers.
#include "export/ExportParameters.h"
#include "export/ExportSources.h"
#include "export/TextExports.h"
#include "export/VbhExport.h"

#include "core/Globals.h"
#include "core/Setup.h"
#include "model/Construction.h"
#include "model/Order.h"
#include "support/CatalogFixture.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"
#include "tools/Errors.h"
#include "tools/RecordingMessages.h"
#include "tools/Registry.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QXmlStreamReader>
#include <limits>

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

const QString TbmKey = QStringLiteral("\\SoftWare\\Velmar\\Karvelo\\Zurozirod380\\TBM");
const QString VorneKey = QStringLiteral("\\SoftWare\\Velmar\\Karvelo\\Zurozirod380\\VORNE");
// Fixed date handed to the proposals as today. With nothing stored the proposal's date is this
// one; once a date has been stored, the stored date comes back instead.
const QDate Today(2026, 3, 16);

// A settings object that reads no settings file and stores nothing.
struct Settings
{
    Settings()
    {
        SettingsFile.clear();
        setup.SettingsLoaded = false;
        // The firm name and taxpayer number set here are what a first proposal takes: firmName for
        // every format, and firmId only for ExportFormat::VBH.
        setup.Firm.Name = QStringLiteral("ООО «Окна»");
        setup.Firm.INN = QStringLiteral("7701234567");
    }
    // Passed by address to ProposeExportRequest; passing a null pointer instead leaves the firm
    // name and taxpayer-based code empty, as the first test shows.
    TkvfSetup setup;
};

class ExportParameters : public testing::Test
{
protected:
    void SetUp() override
    {
        // Deleting all three keys before each test makes every proposal start from its defaults
        // (number 1, firm code "0000" for the text formats), whatever an earlier test or run
        // stored. ConfigKey is the key ExportFormat::VBH uses.
        for (const QString &key : {TbmKey, VorneKey, ConfigKey})
            RegistryKey::deleteKey(key);
        // ExportDir is the folder ProposedExportFile puts its names in, so every expected file
        // name below begins with it; TearDown clears it so later tests do not inherit it.
        ExportDir = QStringLiteral("/data/shop/Export");
    }
    void TearDown() override { ExportDir.clear(); }

    Settings settings;
};

} // namespace

TEST_F(ExportParameters, FirstProposalPerFormat)
{
    RecordingMessages rec;
    // Expected fields per format: the text formats propose firm code "0000" and put the order name
    // into name, while VBH proposes the taxpayer number as firm code and puts the order name into
    // orderList, leaving name empty.
    const struct {
        ExportFormat format;
        QString key, firmId, name, orderList, file;
    } cases[] = {
        {ExportFormat::TBM, TbmKey, QStringLiteral("0000"), QStringLiteral("Д-17"), QString(),
         QStringLiteral("/data/shop/Export/Z00000001.txt")},
        {ExportFormat::Vorne, VorneKey, QStringLiteral("0000"), QStringLiteral("Д-17"), QString(),
         QStringLiteral("/data/shop/Export/Z00000001.txt")},
        {ExportFormat::VBH, ConfigKey, QStringLiteral("7701234567"), QString(), QStringLiteral("Д-17"),
         QStringLiteral("/data/shop/Export/Z77012345670001.xml")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(ExportParametersKey(c.format), c.key);
        const ExportRequest r = ProposeExportRequest(c.format, &settings.setup, QStringLiteral("Д-17"), Today);
        EXPECT_EQ(r.firmId, c.firmId);
        EXPECT_EQ(r.firmName, QStringLiteral("ООО «Окна»"));
        EXPECT_EQ(r.number, 1);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.orderList, c.orderList);
        EXPECT_EQ(r.date, Today);
        // The file name is "Z", the firm code, the number in four digits and the extension: "0000"
        // with 1 gives Z00000001.txt, and "7701234567" with 1 gives Z77012345670001.xml.
        EXPECT_EQ(ProposedExportFile(c.format, r.firmId, r.number), c.file);
        // Opening creates the key.
        EXPECT_TRUE(RegistryKey::keyExists(c.key));
    }
    // rec captures every message the code shows; an empty record means that opening a key that did
    // not exist raised no error.
    EXPECT_TRUE(rec.isEmpty());
    // Without a settings object the firm name and taxpayer number are empty.
    const ExportRequest bare = ProposeExportRequest(ExportFormat::VBH, nullptr, QString(), Today);
    EXPECT_EQ(bare.firmId, QString());
    EXPECT_EQ(bare.firmName, QString());
}

TEST_F(ExportParameters, StoredValuesComeBackWithTheNextNumber)
{
    RecordingMessages rec;
    for (ExportFormat f : {ExportFormat::TBM, ExportFormat::Vorne, ExportFormat::VBH}) {
        SCOPED_TRACE(int(f));
        ExportRequest r;
        r.firmId = QStringLiteral("F7");
        r.firmName = QStringLiteral("Окна Севера");
        r.number = 12;
        r.date = QDate(2025, 12, 31);
        // The file name is stored as FileName exactly as given, even though it lies in another
        // folder than ExportDir.
        StoreExportParameters(f, r, QStringLiteral("/elsewhere/ZF70012.txt"));

        const auto key = RegistryKey::open(ExportParametersKey(f));
        ASSERT_TRUE(key);
        EXPECT_EQ(key->readString(QStringLiteral("FirmID")), QStringLiteral("F7"));
        EXPECT_EQ(key->readString(QStringLiteral("FirmName")), QStringLiteral("Окна Севера"));
        EXPECT_EQ(key->readInteger(QStringLiteral("OrderNo")), 12);
        EXPECT_EQ(key->readDateTime(QStringLiteral("OrderDate")).date(), QDate(2025, 12, 31));
        EXPECT_EQ(key->readString(QStringLiteral("FileName")), QStringLiteral("/elsewhere/ZF70012.txt"));

        // The next proposal reads back firm code and name, the stored date rather than Today, and
        // the stored number plus one: 12 gives 13.
        const ExportRequest next = ProposeExportRequest(f, &settings.setup, QStringLiteral("Д-18"), Today);
        EXPECT_EQ(next.firmId, QStringLiteral("F7"));
        EXPECT_EQ(next.firmName, QStringLiteral("Окна Севера"));
        EXPECT_EQ(next.number, 13);
        EXPECT_EQ(next.date, QDate(2025, 12, 31));
    }
    // The text formats share the file name; the formats keep their own values.
    EXPECT_EQ(ProposedExportFile(ExportFormat::TBM, QStringLiteral("F7"), 13),
              ProposedExportFile(ExportFormat::Vorne, QStringLiteral("F7"), 13));
    // Only the Vorne key gets 40, yet the next TBM proposal still gives 13 while Vorne gives 41,
    // which shows that each format reads its own key.
    RegistryKey::open(VorneKey)->writeInteger(QStringLiteral("OrderNo"), 40);
    EXPECT_EQ(ProposeExportRequest(ExportFormat::TBM, &settings.setup, {}, Today).number, 13);
    EXPECT_EQ(ProposeExportRequest(ExportFormat::Vorne, &settings.setup, {}, Today).number, 41);
    EXPECT_TRUE(rec.isEmpty());
}

TEST_F(ExportParameters, EmptyOrExtremeStoredValues)
{
    RecordingMessages rec;
    for (const QString &key : {TbmKey, ConfigKey}) {
        // The values are written straight into the keys rather than through StoreExportParameters,
        // so that the test can place an empty firm code and the largest int.
        auto k = RegistryKey::open(key, true);
        k->writeString(QStringLiteral("FirmID"), QString());
        k->writeInteger(QStringLiteral("OrderNo"), std::numeric_limits<int>::max());
    }
    // A stored empty code stays empty for the text requests; the XML request
    // falls back to the taxpayer number, and an empty code names Z0012.xml.
    EXPECT_EQ(ProposeExportRequest(ExportFormat::TBM, &settings.setup, {}, Today).firmId, QString());
    // For VBH an empty stored code counts as no code, and setup.Firm.INN is proposed in its place.
    EXPECT_EQ(ProposeExportRequest(ExportFormat::VBH, &settings.setup, {}, Today).firmId,
              QStringLiteral("7701234567"));
    // Worked name: an empty firm code and number 12 give "Z" + "" + "0012" + ".xml".
    EXPECT_EQ(ProposedExportFile(ExportFormat::VBH, QString(), 12), QStringLiteral("/data/shop/Export/Z0012.xml"));
    // The largest number is proposed again instead of wrapping round.
    EXPECT_EQ(ProposeExportRequest(ExportFormat::TBM, &settings.setup, {}, Today).number,
              std::numeric_limits<int>::max());
    EXPECT_TRUE(rec.isEmpty());
}

TEST_F(ExportParameters, RegistryFailuresAreShownAndDoNotStop)
{
    // The registry file cannot be written: a file stands where its folder would be.
    const QString blocker = kvtest::freshDir(QStringLiteral("reg-blocked")) + QStringLiteral("/file");
    // writeFile makes a regular file named "file"; the registry path set below puts registry.ini
    // inside it, so that folder can never be created and neither load nor store can reach the
    // file.
    kvtest::writeFile(blocker, "x");
    const QByteArray previous = qgetenv("KARVELO_REGISTRY");
    // KARVELO_REGISTRY is read as the registry file's path. It is set only around the two calls
    // and restored before any assertion, so an ASSERT that returns early cannot leave later tests
    // on the blocked path.
    qputenv("KARVELO_REGISTRY", (blocker + QStringLiteral("/registry.ini")).toLocal8Bit());

    RecordingMessages rec;
    // The proposal is made while loading fails: it still returns the defaults checked below and
    // records one error.
    const ExportRequest r = ProposeExportRequest(ExportFormat::TBM, &settings.setup, QStringLiteral("Д-1"), Today);
    ExportRequest stored = r;
    stored.number = 5;
    // Storing with number 5 fails as well and records the second error; neither call throws, so
    // the test reaches its checks.
    StoreExportParameters(ExportFormat::TBM, stored, QStringLiteral("/x/Z00000005.txt"));
    qputenv("KARVELO_REGISTRY", previous);

    // The defaults stand; each step says what failed.
    EXPECT_EQ(r.firmId, QStringLiteral("0000"));
    EXPECT_EQ(r.number, 1);
    // Exactly two errors, one for the load and one for the store; the streamed text joins every
    // recorded message to show what came instead.
    ASSERT_EQ(rec.count(Kind::Error), 2) << rec.texts().join(QStringLiteral(" | ")).toStdString();
    // Only the fixed start up to CR LF and the opening parenthesis is compared; the cause that
    // follows depends on the system.
    EXPECT_TRUE(rec.texts(Kind::Error).at(0).startsWith(
        QStringLiteral("Ошибка загрузки параметров из системного реестра!\r\n(")));
    EXPECT_TRUE(rec.texts(Kind::Error).at(1).startsWith(
        QStringLiteral("Ошибка записи параметров в системный реестр!\r\n(")));
}

// The writers over the real catalogue: maker's articles, names, units and
// the catalogue's own text for a missing code.
TEST(CatalogExportData, ReadsTheCatalogue)
{
    // Rows are inserted into the Catalog table through the fixture; OpenCatalogTables must succeed
    // before CatalogExportData can read them.
    kvtest::CatalogFixture fx;
    fx.sql(QStringLiteral(
        "insert into Catalog(ID, Article, ProdArticle, ProdArticle2, Name, Unit, Price, Currency) values"
        " ('K-1', 'KV-1', '210-334', '77.600', 'Угловой переключатель', 'шт', 4.35, 1),"
        " ('K-2', 'KV-2', '', '', 'Уплотнитель', 'м', 38.5, 1);"));
    ASSERT_TRUE(fx.dm.OpenCatalogTables());
    const CatalogExportData c;
    // which selects the maker's article: 1 gives ProdArticle, 2 gives ProdArticle2, and 0 or 3
    // give an empty string. An empty column or an unknown code also gives an empty string without
    // an error, unlike name and unit.
    const struct { const char *code; int which; QString expected; } articles[] = {
        {"K-1", 1, QStringLiteral("210-334")}, {"K-1", 2, QStringLiteral("77.600")}, {"K-1", 3, QString()},
        {"K-1", 0, QString()}, {"K-2", 1, QString()}, {"K-2", 2, QString()}, {"NONE", 1, QString()},
    };
    for (const auto &a : articles)
        EXPECT_EQ(c.makerArticle(QString::fromLatin1(a.code), a.which), a.expected) << a.code << " " << a.which;
    EXPECT_EQ(c.name(QStringLiteral("K-2")), QStringLiteral("Уплотнитель"));
    EXPECT_EQ(c.unit(QStringLiteral("K-2")), QStringLiteral("м"));
    // Codes are exact: another letter case is another article. The error
    // names the code and the field that was looked up.
    const struct {
        // A pointer to a member function lets one loop run both lookups against the same missing
        // code and compare each message with its own field name.
        QString (CatalogExportData::*lookup)(const QString &) const;
        QString field;
    } missing[] = {{&CatalogExportData::name, QStringLiteral("Наименование")},
                   {&CatalogExportData::unit, QStringLiteral("Ед.изм")}};
    for (const auto &m : missing) {
        SCOPED_TRACE(m.field.toStdString());
        QString error;
        // error stays empty when no Error is thrown, so the comparison then fails instead of
        // passing.
        try {
            (c.*m.lookup)(QStringLiteral("k-1"));
        } catch (const Error &e) {
            error = e.text();
        }
        // Message shape: the code in brackets, CR LF, then the field looked up and the key field
        // "Код".
        EXPECT_EQ(error, QStringLiteral("В каталоге отсутствуют данные для [k-1]!\r\n(Поиск [%1] через [Код])")
                             .arg(m.field));
    }
}

// An order's material list goes out at the prices stored with its
// positions, only checked positions, times their count.
TEST(OrderMaterials, CheckedPositionsAtStoredPrices)
{
    TkvfOrder order;
    // add appends one position holding one material in its first sash; priceRaw becomes the stored
    // price, and reservedRaw is both the reserved amount and the gap up to the catalogue price.
    auto add = [&order](qint32 count, bool checked, const char *article, float quantity, qint64 priceRaw,
                        qint64 reservedRaw) {
        TkvfConstruction &p = order.AddPosition();
        p.Count = count;
        p.Checked = checked;
        TkvfMatListItem m;
        m.Article = QString::fromLatin1(article);
        m.Quantity = quantity;
        // Catalogue price = price + reserved: for "B", 125000 + 5000 = 130000 raw.
        m.CatalogPrice = Money::fromRaw(priceRaw + reservedRaw);
        m.ReservedAmount = Money::fromRaw(reservedRaw);
        m.Price = Money::fromRaw(priceRaw);
        // Stored cost is price times quantity for one construction; the export multiplies by Count
        // on top of that.
        m.Cost = m.Price * double(quantity);
        p.Sash1().MatList().push_back(m);
    };
    // "B": count 3 times quantity 2 gives 6; "A": 2 times 1.5 gives 3; "C" is unchecked when
    // added.
    add(3, true, "B", 2, 125000, 5000);
    add(2, true, "A", 1.5f, 10000, 0);
    add(7, false, "C", 1, 10000, 0);

    // OrderMaterials returns a callable over order rather than a finished list.
    const MaterialProvider provider = OrderMaterials(order);
    // Built when asked: a position checked afterwards is in the list.
    order.Position(2).Checked = true;
    const ExportMaterials list = provider();
    // Entries follow position order, "B" before "A", and are not sorted by article.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].article, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(list[0].quantity, 6);
    EXPECT_EQ(list[0].catalogPrice, Money::fromRaw(130000));
    // discount is the reserved amount 5000, price the stored 125000, and catalogPrice their sum.
    EXPECT_EQ(list[0].discount, Money::fromRaw(5000));
    EXPECT_EQ(list[0].price, Money::fromRaw(125000));
    // 750000 = 125000 × 2 × 3: the stored price times the quantity times the count.
    EXPECT_EQ(list[0].cost, Money::fromRaw(750000));
    EXPECT_EQ(list[1].article, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(list[1].quantity, 3);
    EXPECT_EQ(list[2].article, QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(list[2].quantity, 7);
}

// An order whose positions are all left out still gives a request: "Order",
// "Property" and an empty "ItemList".
TEST(OrderMaterials, NoMarkedPositionGivesAnEmptyItemList)
{
    TkvfOrder order;
    for (const char *article : {"A", "B"}) {
        TkvfConstruction &p = order.AddPosition();
        p.Checked = false;
        TkvfMatListItem m;
        m.Article = QString::fromLatin1(article);
        m.Quantity = 1;
        p.Sash1().MatList().push_back(m);
    }
    // The provider is called at once; with both positions unchecked it yields an empty list.
    const ExportMaterials list = OrderMaterials(order)();
    EXPECT_TRUE(list.isEmpty());

    ExportRequest request;
    request.firmId = QStringLiteral("F7");
    request.number = 12;
    request.date = QDate(2026, 3, 5);
    const CatalogExportData catalog; // never asked: there is nothing to look up
    QXmlStreamReader xml(buildVbhXml(request, QStringLiteral("ZF70012.xml"), list, catalog));
    QStringList elements;
    // The name of every start element is collected in document order, so no element beyond the
    // three expected may appear anywhere.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            elements << xml.name().toString();
    }
    // hasError being false means the document parsed without error through to its end.
    EXPECT_FALSE(xml.hasError());
    EXPECT_EQ(elements, (QStringList{QStringLiteral("Order"), QStringLiteral("Property"), QStringLiteral("ItemList")}));
}

TEST(FtpSettingsOf, TakesEveryField)
{
    TFtpSettings s;
    s.ftpHost = QStringLiteral("ftp.vbh.example");
    s.ftpPort = 2121;
    s.ftpUserName = QStringLiteral("ab");
    s.ftpPassword = QStringLiteral("пароль");
    s.ftpDir = QStringLiteral("/in/orders");
    s.ftpUpload = true;
    // Mapping checked field by field: ftpHost to host, ftpPort to port, ftpUserName to userName,
    // ftpPassword to password, ftpDir to remoteDir and ftpUpload to uploadAfterExport.
    const FtpSettings f = FtpSettingsOf(s);
    EXPECT_EQ(f.host, s.ftpHost);
    EXPECT_EQ(f.port, 2121);
    EXPECT_EQ(f.userName, s.ftpUserName);
    EXPECT_EQ(f.password, s.ftpPassword);
    EXPECT_EQ(f.remoteDir, s.ftpDir);
    EXPECT_TRUE(f.uploadAfterExport);
}
