// kvf offer on the demo documentation: a chosen set outside the list is
// named as such, --pos and --sash narrow the output, and wrong options,
// positions and sashes end with the exit codes of kvf calc and a message.
#include "DemoCatalogue.h"
#include "KvfRun.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using kvtest::KvfRun;
using kvtest::demoCatalogue;
using kvtest::kvf;

namespace {

// Position 001 a window with a door main set, 002 two sashes with the right
// one main.
const char *const kOrder = R"({"ProfSys": "AR70", "FurnSys": "2101", "FalzType": 101, "DornType": 201,
 "StulpType": 301, "OpenType": 401, "Currency": 1, "FurnColor": "SL", "Positions": [
 {"Shape": {"Kind": 0, "B": 900, "H": 1450}, "Sash1": {"MainSet": "ZV-DV-R", "Handle": "ZV-RUCHKA-STD"}},
 {"Shape": {"Kind": 1, "B": 1400, "H": 1700, "X": 700, "Y": 700},
  "Sash1": {"MainSet": "ZV-SHT-VT-L1"}, "Sash2": {"MainSet": "ZV-SHT-GL-R", "Properties": ["0=122"]}}]})";

// Writes kOrder to the same scratch path on every call and returns that path, so each kvf run
// reads a fresh copy, and later calls overwrite what earlier ones wrote.
QString orderFile()
{
    const QString file = QDir(kvtest::scratchDir()).filePath(QStringLiteral("offer-order.json"));
    kvtest::writeFile(file, kOrder);
    return file;
}

KvfRun offer(QStringList args)
{
    // The order file and the demo catalogue always come first; callers add only options such as
    // --json, --pos or --sash after them.
    return kvf(QStringList{"offer", orderFile(), "--catalog", demoCatalogue()} + args);
}

// Looks a slot up by its "Slot" name in the sash's "Slots" array. When none matches it returns an
// empty object, so reading a field gives false, an empty string or an empty array, and the
// expectation fails instead of the test crashing.
QJsonObject slotOf(const QJsonObject &sash, const char *name)
{
    for (const QJsonValue &s : sash["Slots"].toArray())
        if (s["Slot"].toString() == QLatin1String(name))
            return s.toObject();
    return {};
}

} // namespace

TEST(KvfOffer, ChosenSetsAreCheckedAgainstTheListOffered)
{
    const KvfRun r = offer({"--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray positions = r.json()["Positions"].toArray();
    ASSERT_EQ(positions.size(), 2);
    // Position 001 has a single sash, so index 0 is its only sash, and a single sash is expected
    // to be flagged as main.
    const QJsonObject window = positions[0]["Sashes"].toArray()[0].toObject();
    EXPECT_TRUE(window["Main"].toBool());
    // A door set on a window: named, but not among the sets offered.
    const QJsonObject main = slotOf(window, "MainSet");
    EXPECT_EQ(main["Chosen"].toString(), QStringLiteral("ZV-DV-R"));
    EXPECT_FALSE(main["ChosenOffered"].toBool());
    EXPECT_FALSE(main["Offered"].toArray().isEmpty());
    // No offered ID may start with ZV-DV. This is how the test tells that the chosen door set is
    // absent from the window's list, not merely marked so.
    for (const QJsonValue &s : main["Offered"].toArray())
        EXPECT_FALSE(s["ID"].toString().startsWith(QLatin1String("ZV-DV"))) << s["ID"].toString().toStdString();
    EXPECT_TRUE(slotOf(window, "Handle")["ChosenOffered"].toBool());
    // An empty slot counts as offered and has no properties.
    EXPECT_TRUE(slotOf(window, "Lock")["ChosenOffered"].toBool());
    EXPECT_TRUE(slotOf(window, "Lock")["Properties"].toArray().isEmpty());

    // The right sash is the main one; its stored microlift line shows.
    const QJsonArray stulp = positions[1]["Sashes"].toArray();
    ASSERT_EQ(stulp.size(), 2);
    EXPECT_FALSE(stulp[0]["Main"].toBool());
    EXPECT_TRUE(stulp[1]["Main"].toBool());
    bool microlift = false;
    // The expected value 122 is the one stored as "0=122" in Sash2's Properties in kOrder. The
    // flag is needed because the loop alone would pass if group 120 were missing.
    for (const QJsonValue &g : slotOf(stulp[1].toObject(), "MainSet")["Properties"].toArray())
        if (g["GroupKey"].toInt() == 120) {
            microlift = true;
            EXPECT_EQ(g["Value"].toInt(), 122);
            EXPECT_EQ(g["Default"].toInt(), 121);
        }
    EXPECT_TRUE(microlift);
    EXPECT_FALSE(r.json()["AdditionalSetsOffered"].toArray().isEmpty());

    // Without --json the same content comes out as text. Whole fragments are matched, including
    // the leading blanks and the ">" in front of the chosen handle.
    const KvfRun text = offer({});
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Осн. комплект: ZV-DV-R (нет среди предлагаемых)"))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Позиция 002, створка 2 (правая, главная)")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("    > ZV-RUCHKA-STD  ")));
}

TEST(KvfOffer, PosAndSashNarrowTheOutput)
{
    // --pos takes the position number as it is written in the order ("002"), and --sash takes 1 or
    // 2. Together they leave one position holding one sash.
    const KvfRun r = offer({"--pos", "002", "--sash", "1", "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray positions = r.json()["Positions"].toArray();
    ASSERT_EQ(positions.size(), 1);
    EXPECT_EQ(positions[0]["PosNo"].toString(), QStringLiteral("002"));
    const QJsonArray sashes = positions[0]["Sashes"].toArray();
    ASSERT_EQ(sashes.size(), 1);
    EXPECT_EQ(sashes[0]["Sash"].toInt(), 1);
    // Sash 1 of position 002 is the left one, so its main set is the one stored in Sash1.
    EXPECT_EQ(slotOf(sashes[0].toObject(), "MainSet")["Chosen"].toString(), QStringLiteral("ZV-SHT-VT-L1"));
}

TEST(KvfOffer, RefusesWhatItCannotShow)
{
    const QString bad = QDir(kvtest::scratchDir()).filePath(QStringLiteral("offer-bad.json"));
    // Kind 9 is refused when the order is read. The message must name the JSON path of the field,
    // here Positions[0].Shape.Kind.
    kvtest::writeFile(bad, R"({"Positions": [{"Shape": {"Kind": 9}}]})");
    // Each case holds the full argument list, the expected exit code and a fragment of stderr.
    // Content errors (a missing position or sash, an unreadable or bad order file) end with 1.
    // Usage errors (a bad or missing option value, --catalog together with --config, an unknown
    // option, no order file) end with 2.
    struct Case
    {
        QStringList args;
        int code;
        const char *message;
    } cases[] = {
        {{"offer", orderFile(), "--catalog", demoCatalogue(), "--pos", "009"}, 1, "в заказе нет позиции 009"},
        {{"offer", orderFile(), "--catalog", demoCatalogue(), "--pos", "001", "--sash", "2"}, 1,
         "у позиции 001 одна створка"},
        {{"offer", orderFile(), "--catalog", demoCatalogue(), "--sash", "3"}, 2, "--sash принимает 1 или 2"},
        {{"offer", orderFile(), "--catalog", demoCatalogue(), "--pos"}, 2, "для --pos не указано значение"},
        {{"offer", orderFile(), "--catalog", demoCatalogue(), "--config", "X"}, 2, "исключают друг друга"},
        {{"offer", orderFile(), "--bogus"}, 2, "unknown option --bogus"},
        {{"offer", "--json"}, 2, "не указан файл заказа"},
        {{"offer", QDir(kvtest::scratchDir()).filePath(QStringLiteral("missing.json")), "--catalog", demoCatalogue()},
         1, "cannot read"},
        {{"offer", bad, "--catalog", demoCatalogue()}, 1, "Positions[0].Shape.Kind"},
    };
    for (const Case &c : cases) {
        // Labels every failure with the command line of its case.
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const KvfRun r = kvf(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        // A refused run must print nothing on stdout, so no partial output comes before the error.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}
