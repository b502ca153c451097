// kvf selection create and show on the demo configuration: positions of
// three orders (one of them in euros), the material list and totals of the
// selection against those of one-order selections, current catalogue
// prices, a moved order file, and the refusals.
#include "KvfRun.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using kvtest::KvfRun;
using kvtest::kvf;

namespace {

double money(const QJsonValue &v) { return v.toString().toDouble(); }

// The demo configuration is created once under this name. Every create and show call made through
// the helpers passes it with --config.
const QString kConfig = QStringLiteral("ВыборкаТест");

// The demo configuration with three sample orders priced into its orders folder.
class KvfSelection : public ::testing::Test
{
protected:
    // Runs once for the whole suite. It lays out the demo configuration in the scratch directory,
    // then prices the three sample orders with calc --save into the orders folder. Every test
    // reads these order files. The second test renames one of them and renames it back.
    static void SetUpTestSuite()
    {
        root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("seldemo"));
        const KvfRun init = kvf({"init-demo", root, "--name", kConfig});
        ASSERT_EQ(init.code, 0) << init.err.toStdString();
        // Selections refer to order files in this folder by a "%" prefix, which the tests check.
        orders = root + QStringLiteral("/data/Orders");
        for (const char *name : {"01_rectangle", "04_trapezoids", "07_doors"}) {
            const KvfRun r = kvf({"calc", kvtest::sourcePath(QStringLiteral("data/demo/orders/%1.json").arg(name)),
                                  "--config", kConfig, "--save", orderFile(name)});
            ASSERT_EQ(r.code, 0) << name << ": " << r.err.toStdString();
        }
    }
    // Takes a plain C string so that the literal names of the set-up loop can be passed directly;
    // each name gains the .kfo370 extension.
    static QString orderFile(const char *name) { return orders + QStringLiteral("/%1.kfo370").arg(name); }
    // The argument list is built as selection create, the output file, the order files, --config
    // with the name, and then any extra options in the order given.
    static KvfRun create(const QString &out, const QStringList &files, const QStringList &extra = {})
    {
        return kvf(QStringList{"selection", "create", out} + files + QStringList{"--config", kConfig} + extra);
    }
    static KvfRun show(const QString &file, const QStringList &extra = {})
    {
        return kvf(QStringList{"selection", "show", file, "--config", kConfig} + extra);
    }
    // Selection files go under data/Selection of the configuration, next to the orders folder.
    static QString selectionFile(const QString &name) { return root + QStringLiteral("/data/Selection/") + name; }

    // Inline static members are shared by every test of the suite and are set only in
    // SetUpTestSuite.
    static inline QString root, orders;
};

// Builds one selection from all three orders and compares it with three one-order selections whose
// materials are summed article by article.
TEST_F(KvfSelection, ThreeOrdersMakeTheSumOfTheirMaterialsInTheSelectionsCurrency)
{
    const QStringList names{"01_rectangle", "04_trapezoids", "07_doors"};
    QStringList files;
    for (const QString &n : names)
        files << orderFile(n.toUtf8().constData());
    // --no and --name set the fields SelectionNo and Name, which are read back below.
    const KvfRun made = create(selectionFile("all.kfs370"), files, {"--no", "В-1", "--name", "Партия"});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    const KvfRun all = show(selectionFile("all.kfs370"));
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    const QJsonObject sel = all.json();
    EXPECT_EQ(sel["SelectionNo"].toString(), QStringLiteral("В-1"));
    EXPECT_EQ(sel["Name"].toString(), QStringLiteral("Партия"));
    EXPECT_EQ(sel["Currency"].toInt(), 1) << "the settings' currency";
    EXPECT_EQ(sel["CurrencyName"].toString(), QStringLiteral("руб."));

    // Every position of the three orders, referenced under the orders folder with "%".
    std::map<QString, double> quantity, cost;
    // Sums the totals of the one-order selections. The three-order total must match this sum to
    // within a cent.
    double sumTotals = 0;
    int positions = 0;
    for (const QString &n : names) {
        const QString one = selectionFile(n + ".kfs370");
        // Each one-order selection is made without extra options, so it uses the same
        // configuration currency and rates as the combined one.
        ASSERT_EQ(create(one, {orderFile(n.toUtf8().constData())}).code, 0);
        const KvfRun r = show(one);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QJsonObject o = r.json();
        // The combined selection must hold exactly as many items as the three single ones
        // together, so no position is merged away or dropped.
        positions += o["Items"].toArray().size();
        for (const QJsonValue &v : o["Items"].toArray())
            EXPECT_EQ(v.toObject()["OrderFileRef"].toString(), QStringLiteral("%/") + n + ".kfo370");
        for (const QJsonValue &v : o["Materials"].toArray()) {
            // Keyed by article, so the same article used in different orders adds up into a single
            // entry, as the merged list is expected to.
            quantity[v.toObject()["Article"].toString()] += v.toObject()["Quantity"].toDouble();
            cost[v.toObject()["Article"].toString()] += money(v.toObject()["Cost"]);
        }
        sumTotals += money(o["Total"]);
    }
    EXPECT_EQ(sel["Items"].toArray().size(), positions);
    const QJsonArray materials = sel["Materials"].toArray();
    // The merged list has one line for each distinct article.
    ASSERT_EQ(materials.size(), int(quantity.size()));
    double sumCosts = 0;
    QString previous;
    for (const QJsonValue &v : materials) {
        const QJsonObject m = v.toObject();
        const QString article = m["Article"].toString();
        // The comparison is strict. The empty start value is below any article, and any article
        // that appeared twice would fail, which proves the lines are merged.
        EXPECT_LT(previous, article) << "sorted by article, merged";
        previous = article;
        EXPECT_NEAR(m["Quantity"].toDouble(), quantity[article], 1e-4) << article.toStdString();
        // One rounding per article instead of one per order.
        EXPECT_NEAR(money(m["Cost"]), cost[article], 3e-4) << article.toStdString();
        sumCosts += money(m["Cost"]);
    }
    // The selection's Total is the plain sum of its material costs.
    EXPECT_NEAR(money(sel["Total"]), sumCosts, 1e-6);
    // A tolerance of 0.01 leaves room for the per-article and per-order roundings to drift apart.
    EXPECT_NEAR(money(sel["Total"]), sumTotals, 0.01);
    // VAT is expected to be Total times 0.2, rounded to four decimals. For example, 123.45678
    // gives 24.691356, which rounds to 24.6914.
    EXPECT_NEAR(money(sel["VATAmount"]), std::round(money(sel["Total"]) * 0.2 * 10000) / 10000, 1e-6);
    EXPECT_NEAR(money(sel["TotalWithVAT"]), money(sel["Total"]) + money(sel["VATAmount"]), 1e-6);

    // The doors order is priced in euros; in the selection its articles are in roubles at the selection's rate.
    const KvfRun doors = kvf({"show", orderFile("07_doors")});
    ASSERT_EQ(doors.code, 0);
    // The doors order must really be in currency 2. Otherwise the conversion check below would
    // prove nothing.
    ASSERT_EQ(doors.json()["Currency"].toInt(), 2);
    // The rate stays 0 if the selection lists no rate with ID 2. The assertion below then fails,
    // and it also rejects a rate of 1, which would hide a missing conversion.
    double eurRate = 0;
    for (const QJsonValue &r : sel["Rates"].toArray())
        if (r.toObject()["ID"].toInt() == 2)
            eurRate = r.toObject()["Rate"].toDouble();
    ASSERT_GT(eurRate, 1.0);
    // Takes the first material of the first sash of the first position. Its article must also
    // appear in the merged list.
    const QJsonObject doorMaterial =
        doors.json()["Positions"].toArray()[0].toObject()["Sashes"].toArray()[0].toObject()["Materials"].toArray()[0].toObject();
    const QString article = doorMaterial["Article"].toString();
    bool found = false;
    for (const QJsonValue &v : materials)
        if (v.toObject()["Article"].toString() == article) {
            found = true;
            // The price in the selection is the catalogue price times the rate, within a relative
            // 1e-4. For example, 10 at a rate of 100 must give 1000 plus or minus 0.1.
            EXPECT_NEAR(money(v.toObject()["Price"]), money(doorMaterial["CatalogPrice"]) * eurRate,
                        money(doorMaterial["CatalogPrice"]) * eurRate * 1e-4)
                << article.toStdString();
        }
    EXPECT_TRUE(found) << article.toStdString();
}

TEST_F(KvfSelection, ShowTakesCurrentPricesAndSkipsAMovedOrder)
{
    const QString file = selectionFile("prices.kfs370");
    ASSERT_EQ(create(file, {orderFile("01_rectangle"), orderFile("04_trapezoids")}).code, 0);
    // Materials come sorted by article, so first is the lowest article of the two orders.
    const QJsonObject before = show(file).json();
    const QJsonObject first = before["Materials"].toArray()[0].toObject();
    const QString article = first["Article"].toString();
    ASSERT_FALSE(article.isEmpty());

    // A new price in the catalogue: the selection shows it, the order files are not touched.
    const QString sql = root + QStringLiteral("/price.sql");
    // The script doubles the price of that single article, and catalog import applies it to the
    // configuration's catalogue folder.
    kvtest::writeFile(sql, QStringLiteral("UPDATE Catalog SET Price = Price * 2 WHERE ID = '%1';").arg(article).toUtf8());
    const KvfRun imported = kvf({"catalog", "import", root + QStringLiteral("/catalog"), sql});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    // The bytes are read after the import but before the next show. An equal read afterwards
    // therefore shows that show does not rewrite the order file.
    const QByteArray orderBytes = kvtest::readFile(orderFile("01_rectangle"));
    const QJsonObject after = show(file).json();
    const QJsonObject again = after["Materials"].toArray()[0].toObject();
    EXPECT_EQ(again["Article"].toString(), article);
    // The price is converted into the selection's currency and rounded there.
    EXPECT_NEAR(money(again["Price"]), 2 * money(first["Price"]), 2e-4);
    // A doubled price doubles that article's cost, so Total grows by the old cost. For example, 3
    // units at 5 cost 15, then 30, so Total rises by 15.
    EXPECT_NEAR(money(after["Total"]) - money(before["Total"]), money(first["Cost"]), 1e-3);
    EXPECT_EQ(kvtest::readFile(orderFile("01_rectangle")), orderBytes);

    // A moved order: its items stay, its materials go, its load error is told once.
    const QString moved = root + QStringLiteral("/04_moved.kfo370");
    ASSERT_TRUE(QFile::rename(orderFile("04_trapezoids"), moved));
    const KvfRun r = show(file);
    // The file is renamed back before any expectation can fail, so the suite's order files stay in
    // place.
    QFile::rename(moved, orderFile("04_trapezoids"));
    EXPECT_EQ(r.code, 0);
    // Counted exactly once, although the moved order contributes several items.
    EXPECT_EQ(r.err.count(QStringLiteral("Ошибка загрузки заказа!")), 1) << r.err.toStdString();
    EXPECT_EQ(r.json()["Items"].toArray().size(), before["Items"].toArray().size());
    // The total falls because the moved order's materials are no longer priced. It stays above
    // zero because the first order still counts.
    EXPECT_LT(money(r.json()["Total"]), money(after["Total"]));
    EXPECT_GT(money(r.json()["Total"]), 0);
}

TEST_F(KvfSelection, RefusalsAndTheirExitCodes)
{
    const QString file = selectionFile("plain.kfs370");
    // Without a catalogue: no rates, references made against the given orders folder.
    const KvfRun plain = kvf({"selection", "create", file, orderFile("01_rectangle"), "--orders", orders,
                              "--date", "05.03.2024"});
    ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
    // --no-prices makes show leave out the Materials key entirely, not just return an empty list.
    const KvfRun shown = kvf({"selection", "show", file, "--orders", orders, "--no-prices"});
    ASSERT_EQ(shown.code, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.json()["SelDate"].toString(), QStringLiteral("05.03.2024"));
    EXPECT_TRUE(shown.json()["Rates"].toArray().isEmpty());
    EXPECT_FALSE(shown.json().contains("Materials"));
    EXPECT_EQ(shown.json()["Items"].toArray()[0].toObject()["OrderFileRef"].toString(),
              QStringLiteral("%/01_rectangle.kfo370"));
    // OrderFile resolves the "%" reference back to the full path under the given orders folder.
    EXPECT_EQ(shown.json()["Items"].toArray()[0].toObject()["OrderFile"].toString(), orderFile("01_rectangle"));

    // Each case is a command line with its expected exit code and a piece of its standard error.
    // Usage errors exit with 2, and failures on files or the catalogue exit with 1.
    struct Case
    {
        QStringList args;
        int code;
        const char *err; // in standard error
    } cases[] = {
        {{"selection"}, 2, "usage: kvf selection create"},
        {{"selection", "list"}, 2, "usage: kvf selection create"},
        {{"selection", "create", file}, 2, "usage: kvf selection create"},
        {{"selection", "show"}, 2, "usage:"},
        {{"selection", "show", file, file}, 2, "usage:"},
        {{"selection", "show", file, "--config", kConfig, "--catalog", root}, 2, "kvf: --config and --catalog"},
        {{"selection", "create", file, orderFile("01_rectangle"), "--date", "2024-03-05"}, 2, "kvf: --date"},
        {{"selection", "create", selectionFile("refused.kfs370"), orders + "/none.kfo370", "--orders", orders}, 1,
         "kvf: cannot read"},
        {{"selection", "show", orderFile("01_rectangle"), "--no-prices", "--orders", orders}, 1,
         "Данный файл не является файлом Velmar Tessaro!"},
        {{"selection", "show", file, "--catalog", root + "/nothing"}, 1, "kvf: no catalogue in"},
    };
    for (const Case &c : cases) {
        const KvfRun r = kvf(c.args);
        // The joined arguments are printed with each failure, so a failing case can be identified.
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << c.args.join(' ').toStdString() << ": "
                                                                 << r.err.toStdString();
    }
    // Without options the default configuration gives the orders folder, the
    // currency and the rates: a selection without rates would price euros as roubles.
    const KvfRun byDefault = kvf({"selection", "create", selectionFile("default.kfs370"), orderFile("07_doors")});
    ASSERT_EQ(byDefault.code, 0) << byDefault.err.toStdString();
    // The same order, created with an explicit --config. The default selection must match it in
    // rates and, below, in its priced total.
    const KvfRun named = create(selectionFile("named.kfs370"), {orderFile("07_doors")});
    ASSERT_EQ(named.code, 0) << named.err.toStdString();
    EXPECT_EQ(byDefault.json()["Currency"].toInt(), 1);
    EXPECT_FALSE(byDefault.json()["Rates"].toArray().isEmpty());
    // The two rate lists are compared as whole JSON arrays, so every ID and rate must agree.
    EXPECT_EQ(byDefault.json()["Rates"], named.json()["Rates"]);
    EXPECT_EQ(byDefault.json()["Items"].toArray()[0].toObject()["OrderFileRef"].toString(),
              QStringLiteral("%/07_doors.kfo370"));
    const KvfRun pricedDefault = show(selectionFile("default.kfs370"));
    ASSERT_EQ(pricedDefault.code, 0) << pricedDefault.err.toStdString();
    // Equal totals show that the default selection converts the euro order exactly as the named
    // one does.
    EXPECT_EQ(pricedDefault.json()["Total"], show(selectionFile("named.kfs370")).json()["Total"]);

    // A refused create leaves no file behind.
    EXPECT_FALSE(QFile::exists(selectionFile("refused.kfs370")));
}

} // namespace
