// kvf explain on the demo documentation: the rows it keeps are the items kvf
// calc selects, for every demo order, from the JSON input and from the saved
// order file alike; its usage and its text form.
#include "DemoCatalogue.h"
#include "KvfRun.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QMap>
#include <gtest/gtest.h>

using kvtest::demoCatalogue;
using kvtest::KvfRun;
using kvtest::kvf;

namespace {

// Collects the full path of each *.json file in the demo orders folder, sorted by name, so that
// value(0) and value(1) always pick the same two orders.
QStringList demoOrders()
{
    const QDir orders(kvtest::sourcePath(QStringLiteral("data/demo/orders")));
    QStringList files;
    for (const QString &f : orders.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        files << orders.filePath(f);
    return files;
}

// Pieces per article, parent set and length of each sash ("pos/sash").
using Pieces = QMap<QString, QMap<QString, qint64>>;

// The length is printed with one decimal, so 800 becomes "800.0" and 1234.56 becomes "1234.6". The
// key for article A, set S and length 800 is "A | S | 800.0". Calc and explain therefore match on
// that text and not on raw doubles.
QString pieceKey(const QString &article, const QString &set, double length)
{
    return QStringLiteral("%1 | %2 | %3").arg(article, set, QString::number(length, 'f', 1));
}

// Removes the pieces whose summed quantity is zero, then any sash that is left with no pieces.
// After this, a sash that holds only zero counts compares equal to a sash that is absent. Each
// erase returns the next iterator, which keeps the walk valid.
void dropEmpty(Pieces &p)
{
    for (auto &sash : p)
        for (auto it = sash.begin(); it != sash.end();)
            it = it.value() == 0 ? sash.erase(it) : std::next(it);
    for (auto it = p.begin(); it != p.end();)
        it = it.value().isEmpty() ? p.erase(it) : std::next(it);
}

// Walks calc's Positions, then Sashes, then Items. It files each item under "PosNo/Sash", for
// example "002/1", and under its piece key. Items that share both keys have their quantities added
// together.
Pieces calcPieces(const QJsonObject &order)
{
    Pieces p;
    for (const QJsonValue &pos : order.value(QStringLiteral("Positions")).toArray())
        for (const QJsonValue &sash : pos.toObject().value(QStringLiteral("Sashes")).toArray()) {
            const QString where = pos.toObject().value(QStringLiteral("PosNo")).toString() + QLatin1Char('/')
                                + QString::number(sash.toObject().value(QStringLiteral("Sash")).toInt());
            for (const QJsonValue &v : sash.toObject().value(QStringLiteral("Items")).toArray()) {
                const QJsonObject it = v.toObject();
                // QMap::operator[] makes a missing entry with the value 0, so the first += starts
                // the count from zero.
                p[where][pieceKey(it.value(QStringLiteral("Article")).toString(),
                                  it.value(QStringLiteral("ParentSet")).toString(),
                                  it.value(QStringLiteral("Length")).toDouble())] +=
                    it.value(QStringLiteral("Quantity")).toInt();
            }
        }
    // Without this step, items with quantity 0 would make calc's map differ from explain's map,
    // which never files such rows.
    dropEmpty(p);
    return p;
}

// The kept rows that found an article (candidate rows only name the article
// of the row they belong to).
Pieces explainPieces(const QJsonObject &order)
{
    // Builds the same shape as calcPieces, but from explain's Rows. Explain names the set field
    // "Set" where calc names it "ParentSet".
    Pieces p;
    for (const QJsonValue &pos : order.value(QStringLiteral("Positions")).toArray())
        for (const QJsonValue &sash : pos.toObject().value(QStringLiteral("Sashes")).toArray()) {
            const QString where = pos.toObject().value(QStringLiteral("PosNo")).toString() + QLatin1Char('/')
                                + QString::number(sash.toObject().value(QStringLiteral("Sash")).toInt());
            for (const QJsonValue &v : sash.toObject().value(QStringLiteral("Rows")).toArray()) {
                const QJsonObject r = v.toObject();
                // Only kept rows that carry a Quantity add to the count. Dropped rows, and kept
                // rows without a Quantity, would add keys that calc never produces.
                if (!r.value(QStringLiteral("Kept")).toBool() || !r.contains(QStringLiteral("Quantity")))
                    continue;
                p[where][pieceKey(r.value(QStringLiteral("Article")).toString(),
                                  r.value(QStringLiteral("Set")).toString(),
                                  r.value(QStringLiteral("Length")).toDouble())] +=
                    r.value(QStringLiteral("Quantity")).toInt();
            }
        }
    dropEmpty(p);
    return p;
}

TEST(KvfExplain, KeptRowsAreTheItemsOfKvfCalcOnEveryDemoOrder)
{
    const QStringList orders = demoOrders();
    // With at least ten orders on disk, an empty folder cannot turn the loop into a pass that
    // checks nothing.
    ASSERT_GE(orders.size(), 10);
    for (const QString &file : orders) {
        SCOPED_TRACE(file.toStdString());
        // Calc's exit code is checked first, so a calc failure is not reported as a mismatch with
        // explain.
        const KvfRun calc = kvf({"calc", file, "--catalog", demoCatalogue()});
        ASSERT_EQ(calc.code, 0) << calc.err.toStdString();
        const KvfRun explain = kvf({"explain", file, "--catalog", demoCatalogue(), "--json"});
        ASSERT_EQ(explain.code, 0) << explain.err.toStdString();
        const Pieces calculated = calcPieces(calc.json());
        // An empty calc result would make the equality below pass with both sides empty.
        ASSERT_FALSE(calculated.isEmpty());
        EXPECT_EQ(explainPieces(explain.json()), calculated);

        // Every dropped row names its test and what it compared.
        int dropped = 0;
        // Second walk over the same explain JSON, this time over every row and not only the kept
        // ones.
        for (const QJsonValue &pos : explain.json().value(QStringLiteral("Positions")).toArray())
            for (const QJsonValue &sash : pos.toObject().value(QStringLiteral("Sashes")).toArray())
                for (const QJsonValue &v : sash.toObject().value(QStringLiteral("Rows")).toArray()) {
                    const QJsonObject r = v.toObject();
                    const bool kept = r.value(QStringLiteral("Kept")).toBool();
                    const QString test = r.value(QStringLiteral("Test")).toString();
                    // A candidate article that fits but was not taken has no test.
                    if (kept || r.value(QStringLiteral("Stage")).toString() != QLatin1String("Article")) {
                        EXPECT_EQ(test.isEmpty(), kept) << r.value(QStringLiteral("Key")).toString().toStdString();
                    }
                    // Any row that names a test counts as dropped and must also carry a non-empty
                    // Detail.
                    if (!test.isEmpty()) {
                        ++dropped;
                        EXPECT_FALSE(r.value(QStringLiteral("Detail")).toString().isEmpty());
                    }
                }
        // Each demo order must drop at least one row, so the test and Detail checks are never left
        // with nothing to check.
        EXPECT_GT(dropped, 0);
    }
}

TEST(KvfExplain, AStoredOrderIsExplainedAsItsInput)
{
    // This is the second demo order by name. The first test already requires at least ten files,
    // so value(1) is a real path there.
    const QString json = demoOrders().value(1);
    const QString stored = QDir(kvtest::scratchDir()).filePath(QStringLiteral("explain.kfo370"));
    // Calc saves the order into the scratch folder as a .kfo370 file. That file is then explained
    // in place of the JSON.
    ASSERT_EQ(kvf({"calc", json, "--catalog", demoCatalogue(), "--save", stored}).code, 0);
    const KvfRun fromJson = kvf({"explain", json, "--catalog", demoCatalogue(), "--json"});
    const KvfRun fromFile = kvf({"explain", stored, "--catalog", demoCatalogue(), "--json"});
    ASSERT_EQ(fromJson.code, 0) << fromJson.err.toStdString();
    ASSERT_EQ(fromFile.code, 0) << fromFile.err.toStdString();
    // Only the Positions arrays are compared as whole JSON values. Fields outside Positions are
    // not required to match.
    EXPECT_EQ(fromFile.json().value(QStringLiteral("Positions")), fromJson.json().value(QStringLiteral("Positions")));
    // The plain-text form must also be identical, byte for byte, for both inputs.
    EXPECT_EQ(kvf({"explain", stored, "--catalog", demoCatalogue()}).out,
              kvf({"explain", json, "--catalog", demoCatalogue()}).out);
}

TEST(KvfExplain, OnePositionAsText)
{
    const QString json = demoOrders().value(0);
    const KvfRun all = kvf({"explain", json, "--catalog", demoCatalogue()});
    // --pos keeps only the block for position 002. The output must begin with that position's
    // heading for sash 1 and must not mention position 001.
    const KvfRun one = kvf({"explain", json, "--catalog", demoCatalogue(), "--pos", "002"});
    ASSERT_EQ(one.code, 0) << one.err.toStdString();
    EXPECT_TRUE(one.out.startsWith(QStringLiteral("Позиция 002, створка 1")));
    EXPECT_FALSE(one.out.contains(QStringLiteral("Позиция 001")));
    // The same block as in the explanation of the whole order.
    EXPECT_TRUE(all.out.contains(one.out));
    // Indented below its headings: the rows of a set, their candidates deeper.
    EXPECT_TRUE(one.out.contains(QStringLiteral("\n  Комплект ")));
    // Indents of 4 spaces mark kept (+) and dropped (-) set rows under the 2-space set heading. A
    // 6-space "+ FrnArt" line is a candidate row nested below them.
    EXPECT_TRUE(one.out.contains(QStringLiteral("\n    + FrnSet ")));
    EXPECT_TRUE(one.out.contains(QStringLiteral("\n      + FrnArt ")));
    EXPECT_TRUE(one.out.contains(QStringLiteral("\n    - FrnSet ")));
}

TEST(KvfExplain, Usage)
{
    const QString order = demoOrders().value(0);
    const QString missing = QDir(kvtest::scratchDir()).filePath(QStringLiteral("missing.json"));
    // Usage errors are expected to exit with 2. Failures met at run time, such as an unknown
    // position or an unreadable file, are expected to exit with 1.
    struct Case
    {
        QStringList args;
        int code;
        const char *message;
    } cases[] = {
        {{"explain"}, 2, "не указан файл заказа"},
        {{"explain", order, "--catalog", demoCatalogue(), "--pos"}, 2, "для --pos не указано значение"},
        {{"explain", order, "--catalog", demoCatalogue(), "--config", "X"}, 2, "исключают друг друга"},
        {{"explain", order, "--catalog", demoCatalogue(), "--sash", "1"}, 2, "--sash"},
        {{"explain", order, "--catalog", demoCatalogue(), "--pos", "999"}, 1, "в заказе нет позиции 999"},
        {{"explain", missing, "--catalog", demoCatalogue()}, 1, "cannot read"},
    };
    // Every case must also leave stdout empty. Its message is matched as a substring of stderr,
    // after the UTF-8 literal has been turned into a QString.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const KvfRun r = kvf(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

} // namespace
