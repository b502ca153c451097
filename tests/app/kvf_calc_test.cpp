// kvf calc, show and recalc driven as a process on a small purpose-built
// catalogue: the JSON result with prices, exit codes and messages.
#include "KvfRun.h"
#include "support/Backends.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"
#include "core/Globals.h"
#include "tools/Registry.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using kvtest::KvfRun;
using kvtest::kvf;

namespace {

// System 1 with cover colour W and strike-plate system PS. Main set M: two locks A-1 (10.00 in currency 1) on side 3, one scissor
// stay offered as S-1 and S-2 (1.50 in currency 2 at rate 100, price group
// 5 takes 10 % off), and a required hinge that exists only up to 120 cm.
const char *const kCatalogue = R"(
INSERT INTO Currency (ID, Name, Value) VALUES (1, 'руб', 1), (2, 'EUR', 100);
INSERT INTO SysList (ID, Name) VALUES ('1', 'Система');
INSERT INTO SysColor (ID, System) VALUES ('W', '1');
INSERT INTO SysProf (SchlSysID, FurnSysID, Name) VALUES ('PS', '0', 'Планки');
INSERT INTO SysProp (ID, GroupName, ValueName) VALUES (121, 'Группа', 'Значение');
INSERT INTO PriceGrp (GroupID, Name, Reduce_1) VALUES (5, 'Скидка', -10);
INSERT INTO ParamList (ID, Name, FalzLuft, FalzSize, FalzPos) VALUES (100, 'Фальц', 12, 20, 9);
INSERT INTO ParamList (ID, Name, DornMass) VALUES (200, 'Дорн 15', 15);
INSERT INTO ParamList (ID, Name, StulpType) VALUES (300, 'Штульп', 1);
INSERT INTO ParamList (ID, Name, OpenType) VALUES (400, 'Поворотно-откидное', 1);
INSERT INTO FrnComp (ID, Name, Direct) VALUES ('M', 'Основной', 1);
INSERT INTO FrnItem (ID, Name) VALUES ('E1', 'Запор'), ('ALT', 'Ножницы'), ('HINGE', 'Петля');
INSERT INTO FrnArt (ID, CatalogID) VALUES ('E1', 'A-1'), ('ALT', 'S-2'), ('ALT', 'S-1');
INSERT INTO FrnArt (ID, CatalogID, FFBMin, FFBMax) VALUES ('HINGE', 'H-1', 0, 120);
INSERT INTO FrnSet (ID, Item, Number, ItemSideNo) VALUES ('M', 'E1', 2, 3), ('M', 'ALT', 1, 0);
INSERT INTO FrnSet (ID, Item, Number, Condition, Required) VALUES ('M', 'HINGE', 1, 1, 1);
INSERT INTO Catalog (ID, Name, Price, Currency) VALUES ('A-1', 'Запор', 10, 1), ('H-1', 'Петля', 0, 1);
INSERT INTO Catalog (ID, Name, Price, Currency, PriceGrp) VALUES ('S-1', 'Ножницы 1', 1.5, 2, 5),
  ('S-2', 'Ножницы 2', 2.5, 2, 5);
)";

// Position one is two products of 1000 by 1400 using main set M. Position "7" has no sash and is
// marked unchecked.
const char *const kOrder = R"({
  "OrderNo": "T-1", "Currency": 1, "NDSTax": 20, "GetTotalNDS": true,
  "FurnSys": "1", "ProfSys": "PS", "FurnColor": "W", "FalzType": 100, "DornType": 200, "StulpType": 300,
  "OpenType": 400,
  "Positions": [
    {"Count": 2, "Shape": {"Kind": 0, "B": 1000, "H": 1400}, "Sash1": {"MainSet": "M"}},
    {"PosNo": "7", "Shape": {"Kind": 0, "B": 600, "H": 600}, "Checked": false}
  ]
})";

// The catalogue in a folder (kvf --catalog DIR), or on the server through a
// configuration that names it (kvf --config NAME; the folder keeps the settings).
class KvfCalc : public kvtest::BackendTest
{
protected:
    void SetUp() override
    {
        kvtest::BackendTest::SetUp();
        // A skipped backend or a failed base setup leaves the fixture unprepared, and the test
        // body is expected not to run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The static serial gives every test across both backends its own folder and configuration
        // name, so runs never share a catalogue.
        dir = QDir(kvtest::scratchDir()).filePath(QStringLiteral("calc%1").arg(++serial));
        QDir().mkpath(dir);
        storage = std::make_unique<kvtest::StorageLocation>(GetParam(), dir);
        ASSERT_TRUE(storage->ok()) << storage->why().toStdString();
        loc = storage->location();
        // On the server, kvf reaches the catalogue only through a registered configuration. These
        // values point it at this test's folder and database, which where() then names.
        if (onServer()) {
            config = QStringLiteral("calc%1").arg(serial);
            auto key = kv::RegistryKey::open(kv::ConfigKey + QLatin1Char('\\') + config, true);
            ASSERT_TRUE(key);
            key->writeString(QStringLiteral("KVFCatalogDir"), dir);
            key->writeString(QStringLiteral("KVFServerName"), dir + QStringLiteral("/data"));
            key->writeString(QStringLiteral("KVFTempDir"), dir + QStringLiteral("/temp"));
            key->writeString(QStringLiteral("KVFDatabase"), loc);
        }
        // The catalogue is created empty and then filled from kCatalogue, giving every test the
        // same starting data.
        ASSERT_EQ(kvf({"catalog", "init", loc}).code, 0);
        kvtest::writeFile(dir + "/fixture.sql", kCatalogue);
        const KvfRun r = kvf({"catalog", "import", loc, dir + "/fixture.sql"});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    void TearDown() override
    {
        // Only the server case registers a configuration, so config is empty and nothing is
        // deleted for the folder backend.
        if (!config.isEmpty())
            kv::RegistryKey::deleteKey(kv::ConfigKey + QLatin1Char('\\') + config);
        // The storage is released before the base fixture tears down, the reverse of the order in
        // SetUp.
        storage.reset();
        kvtest::BackendTest::TearDown();
    }
    // Where kvf finds the catalogue.
    QStringList where() const
    {
        // The folder variant passes the directory itself; the server variant passes the
        // configuration name written in SetUp.
        return onServer() ? QStringList{"--config", config} : QStringList{"--catalog", dir};
    }
    QString input(const QByteArray &json)
    {
        // The counter gives each call its own file, in1.json, in2.json and so on, so an earlier
        // input is never overwritten while a case still refers to it.
        const QString file = dir + QStringLiteral("/in%1.json").arg(++inputs);
        kvtest::writeFile(file, json);
        return file;
    }
    KvfRun calc(const QByteArray &json, QStringList extra = {})
    {
        // Extra options follow the catalogue options, for example calc in3.json --catalog DIR
        // --debug.
        return kvf(QStringList{"calc", input(json)} + where() + extra);
    }

    static inline int serial = 0;
    int inputs = 0;
    QString dir, loc, config;
    std::unique_ptr<kvtest::StorageLocation> storage;
};

INSTANTIATE_TEST_SUITE_P(Backends, KvfCalc, kvtest::kBothBackends, kvtest::backendName);

TEST_P(KvfCalc, PricesTheOrder)
{
    const KvfRun r = calc(kOrder);
    // Exit code 0 still allows warnings on stderr, checked next.
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The alternatives of ALT: the first row (S-1) is taken and the choice is reported.
    EXPECT_EQ(r.err, QStringLiteral("kvf: позиция 001: Элемент фурнитуры [ALT] (Ножницы): в документации несколько "
                                    "альтернативных артикулов: S-1, S-2. Выбран первый: S-1.\n"));
    const QJsonObject o = r.json();
    EXPECT_EQ(o["OrderNo"].toString(), QStringLiteral("T-1"));
    const QJsonArray positions = o["Positions"].toArray();
    ASSERT_EQ(positions.size(), 2);
    const QJsonObject p = positions[0].toObject();
    EXPECT_EQ(p["PosNo"].toString(), QStringLiteral("001"));
    EXPECT_EQ(p["PosName"].toString(), QStringLiteral("Окно: Комплект стандартный"));
    EXPECT_EQ(p["RebateSize"].toObject()["Width"].toInt(), 1000);
    // 2 x 10.0000 + 150.0000 less 10 % + 0 for the hinge, two products.
    EXPECT_EQ(p["UnitCost"].toString(), QStringLiteral("155.0000"));
    EXPECT_EQ(p["PositionCost"].toString(), QStringLiteral("310.0000"));
    const QJsonArray sashes = p["Sashes"].toArray();
    ASSERT_EQ(sashes.size(), 1);
    const QJsonArray items = sashes[0].toObject()["Items"].toArray();
    QStringList got;
    for (const QJsonValue &v : items) {
        const QJsonObject i = v.toObject();
        got << QStringLiteral("%1 x%2 S%3 %4").arg(i["Article"].toString()).arg(i["Quantity"].toInt())
                   .arg(i["SideNo"].toInt()).arg(i["ParentSet"].toString());
    }
    // Items come out sorted by article, not in the order of the set rows (E1, ALT, HINGE).
    EXPECT_EQ(got, (QStringList{"A-1 x2 S3 M", "H-1 x1 S0 M", "S-1 x1 S0 M"}));
    // Index 2 relies on the same article order as the items above, putting S-1 third.
    const QJsonObject material = sashes[0].toObject()["Materials"].toArray()[2].toObject();
    EXPECT_EQ(material["Article"].toString(), QStringLiteral("S-1"));
    EXPECT_EQ(material["CatalogPrice"].toString(), QStringLiteral("135.0000"));
    EXPECT_EQ(material["Cost"].toString(), QStringLiteral("135.0000"));
    // The second position has no fittings and is not counted.
    EXPECT_EQ(positions[1].toObject()["PosNo"].toString(), QStringLiteral("7"));
    // Position "7" is still listed, so positions without fittings are reported rather than
    // dropped.
    EXPECT_TRUE(positions[1].toObject()["Sashes"].toArray().isEmpty());
    EXPECT_EQ(o["Total"].toString(), QStringLiteral("310.0000"));
    // 20 % of the 310 total is 62, which makes 372 with VAT.
    EXPECT_EQ(o["VATAmount"].toString(), QStringLiteral("62.0000"));
    EXPECT_EQ(o["TotalWithVAT"].toString(), QStringLiteral("372.0000"));
}

TEST_P(KvfCalc, RatesOfTheInputAndDebugHistories)
{
    QByteArray json(kOrder);
    // Rates given in the input override the currency values stored in the catalogue; the stay uses
    // 50 instead of 100.
    json.replace("\"Currency\": 1,", "\"Currency\": 1, \"Rates\": [{\"ID\": 1, \"Rate\": 1}, {\"ID\": 2, \"Rate\": 50}],");
    const KvfRun r = calc(json, {"--debug"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject p = r.json()["Positions"].toArray()[0].toObject();
    // 1.50 at rate 50 less 10 %: 67.5000.
    EXPECT_EQ(p["UnitCost"].toString(), QStringLiteral("87.5000"));
    const QJsonObject first = p["Sashes"].toArray()[0].toObject()["Items"].toArray()[0].toObject();
    // With --debug each item carries the chain from set to element to article that selected it.
    EXPECT_EQ(first["History"].toString(), QStringLiteral("Комплект:M -> Элемент:E1 -> Артикул:A-1"));
}

TEST_P(KvfCalc, SelectionErrorsExitWithTwo)
{
    QByteArray json(kOrder);
    // A width of 1300 shows in the query as 130, above the hinge article's FFBMax of 120, so the
    // required hinge has no article.
    json.replace("\"B\": 1000", "\"B\": 1300");
    const KvfRun r = calc(json);
    // A selection failure exits with 2 and prints no partial JSON.
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.endsWith(QStringLiteral(
        "kvf: позиция 001:\nВ БД артикулов фурнитуры не найден подходящий\nартикул для элемента фурнитуры "
        "[Петля]!\n\nИскомый запрос:\nFFBMin <= 130 and FFBMax >= 130 and ID='HINGE' \n")))
        << r.err.toStdString();
}

TEST_P(KvfCalc, CurrencyMissingFromTheRatesExitsWithTwo)
{
    // Never a negated price: the currency and the article are named instead.
    struct Case
    {
        const char *what;
        const char *rates;
        const char *message;
    } cases[] = {
        {"article currency", "[{\"ID\": 1, \"Rate\": 1}]",
         "В курсах валют документа нет курса валюты [EUR] (код 2)!\n(Цена артикула [S-1])"},
        {"document currency", "[{\"ID\": 2, \"Rate\": 100}]",
         "В курсах валют документа нет курса валюты документа [руб] (код 1)!\n(Цена артикула [A-1])"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray json(kOrder);
        json.replace("\"Currency\": 1,", "\"Currency\": 1, \"Rates\": " + QByteArray(c.rates) + ",");
        const KvfRun r = calc(json);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("kvf: позиция 001:\n%1\n").arg(QString::fromUtf8(c.message))))
            << r.err.toStdString();
    }

    // A catalogue update prices the lock in a currency the stored order lacks.
    const QString file = dir + QStringLiteral("/order.kfo370");
    // The order is saved while both currencies exist, so the stored file holds only the rates
    // known at that time.
    ASSERT_EQ(calc(kOrder, {"--save", file}).code, 0);
    kvtest::writeFile(dir + "/usd.sql", "INSERT INTO Currency (ID, Name, Value) VALUES (3, 'USD', 90);\n"
                                        "UPDATE Catalog SET Currency = 3 WHERE ID = 'A-1';");
    ASSERT_EQ(kvf({"catalog", "import", loc, dir + "/usd.sql"}).code, 0);
    // On recalc, the lock's new currency 3 is missing from the stored rates and is reported with
    // the article.
    const KvfRun again = kvf(QStringList{"recalc", file} + where());
    EXPECT_EQ(again.code, 2);
    EXPECT_TRUE(again.out.isEmpty());
    EXPECT_TRUE(again.err.endsWith(QStringLiteral("kvf: позиция 001:\nВ курсах валют документа нет курса валюты [USD] "
                                                  "(код 3)!\n(Цена артикула [A-1])\n")))
        << again.err.toStdString();
}

TEST_P(KvfCalc, InvalidInputExitsWithOne)
{
    struct Case
    {
        QByteArray json;
        const char *message;
    } cases[] = {
        {"{\"Positions\": [", "kvf: %1: unterminated array at offset 15\n"},
        {"[]", "kvf: %1: an order object expected\n"},
        {"{\"NDSTax\": \"20\"}", "kvf: %1: Неверное значение поля [NDSTax]: ожидается число\n"},
        {"{\"OrderDate\": \"2024-03-12\"}",
         "kvf: %1: Неверное значение поля [OrderDate]: ожидается дата в виде дд.мм.гггг\n"},
        {"{\"Rates\": [{\"ID\": 1, \"Value\": 1}]}", "kvf: %1: Неизвестное поле [Rates[0].Value]\n"},
        {"{\"Positions\": [{}, {\"Shape\": {\"Kind\": 9}}]}",
         "kvf: %1: Неверное значение поля [Positions[1].Shape.Kind]: ожидается целое число от 0 до 7\n"},
        {"{\"Positoins\": []}", "kvf: %1: Неизвестное поле [Positoins]\n"},
        // Codes and property lines of the catalogue's lists, rates above 0.
        {"{\"FurnSys\": \"2\"}", "kvf: %1: Неверное значение поля [FurnSys]: [2] нет в справочнике систем фурнитуры\n"},
        {"{\"Positions\": [{\"Sash1\": {\"MainSet\": \"M\", \"Properties\": [\"0=121\", \"0=121\", \"0=12x\"]}}]}",
         "kvf: %1: Неверное значение поля [Positions[0].Sash1.Properties[2]]: [0=12x] не строка свойства вида "
         "категория=ID (категория от 0 до 6)\n"},
        {"{\"Rates\": [{\"ID\": 1, \"Rate\": 1}, {\"ID\": 2, \"Rate\": -100}]}",
         "kvf: %1: Неверное значение поля [Rates[1].Rate]: [-100] не годится: курс должен быть больше 0\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        const QString file = input(c.json);
        const KvfRun r = kvf(QStringList{"calc", file} + where());
        // Bad input exits with 1 and the message is the whole of stderr.
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, QString::fromUtf8(c.message).arg(file));
    }
    // A missing input file or catalogue folder also exits with 1, while a missing argument or
    // option value exits with 2, as in the next lines.
    EXPECT_EQ(kvf({"calc", dir + "/missing.json", "--catalog", dir}).code, 1);
    EXPECT_EQ(kvf({"calc", input(kOrder), "--catalog", dir + "/nothing"}).code, 1);
    EXPECT_EQ(kvf({"calc"}).code, 2);
    EXPECT_EQ(kvf({"calc", input(kOrder), "--catalog"}).code, 2);
}

TEST_P(KvfCalc, SaveShowAndRecalc)
{
    const QString file = dir + QStringLiteral("/order.kfo370");
    const KvfRun calculated = calc(kOrder, {"--save", file});
    ASSERT_EQ(calculated.code, 0) << calculated.err.toStdString();
    // show prints the stored order exactly as it was priced.
    const KvfRun shown = kvf({"show", file});
    ASSERT_EQ(shown.code, 0) << shown.err.toStdString();
    // The whole JSON of show equals that of calc, prices included.
    EXPECT_EQ(shown.json(), calculated.json());

    // A dearer lock in the catalogue: recalc picks it up, show still has the old price.
    kvtest::writeFile(dir + "/price.sql", "UPDATE Catalog SET Price = 20 WHERE ID = 'A-1';");
    ASSERT_EQ(kvf({"catalog", "import", loc, dir + "/price.sql"}).code, 0);
    const KvfRun again = kvf(QStringList{"recalc", file} + where());
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    // With the lock at 20: 2 × 20 + 135 = 175 per product, which gives 350 for two.
    EXPECT_EQ(again.json()["Total"].toString(), QStringLiteral("350.0000"));
    // recalc without --save leaves the file as it was; only the run with --save below writes the
    // new prices back.
    EXPECT_EQ(kvf({"show", file}).json()["Total"].toString(), QStringLiteral("310.0000"));
    ASSERT_EQ(kvf(QStringList{"recalc", file} + where() + QStringList{"--save"}).code, 0);
    EXPECT_EQ(kvf({"show", file}).json()["Total"].toString(), QStringLiteral("350.0000"));

    EXPECT_EQ(kvf({"show", dir + "/missing.kfo370"}).code, 1);
    EXPECT_EQ(kvf({"show"}).code, 2);
}

TEST_P(KvfCalc, RecalcRefusesCodesTheCatalogueNoLongerHolds)
{
    const QString file = dir + QStringLiteral("/order.kfo370");
    ASSERT_EQ(calc(kOrder, {"--save", file}).code, 0);
    const struct
    {
        const char *sql, *restore;
        const char *message;
    } cases[] = {
        {"DELETE FROM FrnComp WHERE ID = 'M';", "INSERT INTO FrnComp (ID, Name, Direct) VALUES ('M', 'Основной', 1);",
         "Неверное значение поля [Positions[0].Sash1.MainSet]: [M] нет в справочнике комплектов фурнитуры"},
        {"DELETE FROM SysColor WHERE ID = 'W';", "INSERT INTO SysColor (ID, System) VALUES ('W', '1');",
         "Неверное значение поля [Positions[0].FurnColor]: [W] нет среди цветов накладок системы [1]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        kvtest::writeFile(dir + "/change.sql", c.sql);
        // Each case removes one code used by the saved order and restores it afterwards, so the
        // next case and the final recalc see a whole catalogue.
        ASSERT_EQ(kvf({"catalog", "import", loc, dir + "/change.sql"}).code, 0);
        const KvfRun r = kvf(QStringList{"recalc", file} + where() + QStringList{"--save"});
        // A code the catalogue no longer holds is invalid input (exit 1), not a selection error
        // (exit 2).
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err, QStringLiteral("kvf: %1: %2\n").arg(file, QString::fromUtf8(c.message)));
        kvtest::writeFile(dir + "/change.sql", c.restore);
        ASSERT_EQ(kvf({"catalog", "import", loc, dir + "/change.sql"}).code, 0);
    }
    // With the catalogue whole again, the order selects as before.
    EXPECT_EQ(kvf(QStringList{"recalc", file} + where()).code, 0);
    // The order file is left as it was priced.
    EXPECT_EQ(kvf({"show", file}).json()["Total"].toString(), QStringLiteral("310.0000"));
}

TEST_P(KvfCalc, NewOrderDefaultsComeFromTheSettings)
{
    // The settings file uses CRLF line ends and gives no currency in the order itself, so Currency
    // 1 and the 10 % tax come from it.
    kvtest::writeFile(dir + "/KVFurniture.ini", "[Defaults]\r\nDefProfSys=PS\r\nDefFurnSys=1\r\nDefFalzType=100\r\n"
                                                "DefDornType=200\r\nDefStulpFalzType=300\r\nDefFlugelType=400\r\n"
                                                "DefProfWidth=64\r\n[Money]\r\nCurCurrency=1\r\n"
                                                "[Tax]\r\nNDSTax=10\r\nTotalNDS=1\r\n");
    const QByteArray before = kvtest::readFile(dir + "/KVFurniture.ini");
    const KvfRun r = calc(R"({"Positions": [{"Shape": {"B": 1000, "H": 1400}, "Sash1": {"MainSet": "M"}}]})");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = r.json();
    EXPECT_EQ(o["Currency"].toInt(), 1);
    // No Count gives one product: 155. Its 10 % tax is 15.5.
    EXPECT_EQ(o["Total"].toString(), QStringLiteral("155.0000"));
    EXPECT_EQ(o["VATAmount"].toString(), QStringLiteral("15.5000"));
    // The settings are read, never written.
    EXPECT_EQ(kvtest::readFile(dir + "/KVFurniture.ini"), before);
}

TEST_P(KvfCalc, RegisteredConfigurations)
{
    // The configuration key as the installation writes it; kvf and this test
    // share the registry file of the test run.
    const QString key = QStringLiteral("\\SoftWare\\Velmar\\Karvelo\\Zurozirod380\\DBConfig\\ZUVI");
    auto config = kv::RegistryKey::open(key + QStringLiteral("\\Проверка"), true);
    ASSERT_TRUE(config);
    config->writeString(QStringLiteral("KVFCatalogDir"), dir);
    config->writeString(QStringLiteral("KVFServerName"), dir + QStringLiteral("/data"));
    config->writeString(QStringLiteral("KVFTempDir"), dir + QStringLiteral("/temp"));
    // Only the server backend needs the database named; for the folder backend the catalogue
    // directory is enough.
    if (onServer())
        config->writeString(QStringLiteral("KVFDatabase"), loc);
    // The key is closed before kvf runs and reads the same registry.
    config.reset();
    // DefaultConfig is what the run without --config below relies on.
    kv::RegistryKey::open(key, true)->writeString(QStringLiteral("DefaultConfig"), QStringLiteral("Проверка"));

    const QString file = input(kOrder);
    KvfRun r = kvf({"calc", file, "--config", QStringLiteral("Проверка")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.json()["Total"].toString(), QStringLiteral("310.0000"));
    // The default configuration without --config.
    r = kvf({"calc", file});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.json()["Total"].toString(), QStringLiteral("310.0000"));
    // No temporary directory of the runs is left behind.
    EXPECT_TRUE(QDir(dir + QStringLiteral("/temp")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    r = kvf({"calc", file, "--config", QStringLiteral("Другая")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, QStringLiteral("kvf: configuration Другая is not registered\n"));
    // TearDown removes only the key named in config, so this test deletes its own key tree.
    EXPECT_TRUE(kv::RegistryKey::deleteKey(key));
}

} // namespace
