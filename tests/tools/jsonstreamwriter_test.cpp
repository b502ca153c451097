// The streaming JSON writer must give exactly the bytes QJsonDocument gives for
// the same document: kvf's output is compared byte for byte by its users.
#include "tools/JsonStreamWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using kv::JsonStreamWriter;

namespace {

// Builds the reference bytes from Qt's own indented output for the whole object, which every
// output of the writer below must equal exactly.
QByteArray qt(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Indented); }

// Runs write() on a writer that hands over chunks of chunkSize bytes and
// returns all it wrote.
template <typename F>
QByteArray written(F write, qsizetype chunkSize = 64 * 1024)
{
    QByteArray all;
    // The sink appends every chunk in the order it is handed over, so all ends up as the plain
    // concatenation; chunkSize only decides where the output is cut, and the comparisons require
    // the bytes to be the same for any size.
    JsonStreamWriter w([&all](const QByteArray &chunk) { all += chunk; }, chunkSize);
    write(w);
    // finish() comes last, after the closing endObject(), so the writer can hand over whatever it
    // still holds; every comparison needs the complete document in all.
    w.finish();
    return all;
}

} // namespace

TEST(JsonStreamWriter, ScalarsAreFormattedAsQtFormatsThem)
{
    // The doubles cover signed zero, fractions with no exact binary value, single-precision values
    // widened to double, both sides of 2^53 (9007199254740991 is 2^53 - 1, the largest odd integer
    // a double holds exactly), large exponents, the smallest subnormal 5e-324, the largest finite
    // value, and NaN and both infinities, whose expected text is whatever Qt writes for them.
    const double doubles[] = {0.0, -0.0, 1.0, 1400.0, -3.5, 0.1, double(0.7f), double(1234.567f), 1e-7,
                              123456789012.0, 1e15, -1e15, 9007199254740991.0, -9007199254740991.0,
                              9007199254740992.0, 9007199254740994.0, 1e16, 123.0 + 0.5, 1e20, 1e21, 1e300, 5e-324,
                              std::numeric_limits<double>::max(), std::nan(""),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double d : doubles) {
        const QByteArray mine = written([d](JsonStreamWriter &w) {
            w.beginObject();
            w.key(QLatin1StringView("v"));
            w.value(d);
            w.endObject();
        });
        // Each value sits in a one-key object because the reference serialiser only takes whole
        // documents; streaming d into the assertion names the failing value.
        EXPECT_EQ(mine, qt(QJsonObject{{"v", d}})) << d;
    }
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, and the two 64-bit limits are
    // included, so the writer has to give Qt's text for integers that no double conversion would
    // keep.
    const qint64 ints[] = {0, 1, -1, 2147483647, -2147483648LL, 9007199254740993LL,
                           std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    for (qint64 i : ints) {
        const QByteArray mine = written([i](JsonStreamWriter &w) {
            w.beginObject();
            w.key(QLatin1StringView("v"));
            w.value(i);
            w.endObject();
        });
        EXPECT_EQ(mine, qt(QJsonObject{{"v", i}})) << i;
    }
    // The strings cover a null QString, Cyrillic text, every character JSON escapes with a short
    // form, other control characters and DEL, the UTF-8 length boundaries at 0x80, 0x800 and
    // beyond the BMP, lone, reversed and unpaired surrogates, and an embedded NUL; for each, the
    // writer must produce what Qt produces, including for malformed UTF-16.
    const QString texts[] = {
        QString(),
        QStringLiteral("ZV111209"),
        QStringLiteral("Окно: Комплект стандартный"),
        QStringLiteral("quote \" backslash \\ slash / tab \t cr \r lf \n bs \b ff \f"),
        QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f) + QChar(0x80) + QChar(0x7ff) + QChar(0x800),
        QStringLiteral("€ № ½ \uFFFD \uFEFF"),
        QString::fromUtf8("emoji \xF0\x9F\x98\x80 end"),
        QString(QChar(0xD83D)) + QStringLiteral("lone high"),
        QStringLiteral("lone low") + QChar(0xDE00),
        QString(QChar(0xDE00)) + QChar(0xD83D),
        QString(QChar(0xD83D)),
        QString(QChar(0)),
    };
    for (const QString &t : texts) {
        const QByteArray mine = written([&t](JsonStreamWriter &w) {
            w.beginObject();
            w.key(QLatin1StringView("v"));
            w.value(t);
            w.endObject();
        });
        EXPECT_EQ(mine, qt(QJsonObject{{"v", t}})) << t.toStdString();
    }
    for (bool b : {false, true}) {
        const QByteArray mine = written([b](JsonStreamWriter &w) {
            w.beginObject();
            w.key(QLatin1StringView("v"));
            w.value(b);
            w.endObject();
        });
        EXPECT_EQ(mine, qt(QJsonObject{{"v", b}}));
    }
}

// Nesting, empty containers and sizes of chunks that split the document
// anywhere between values.
TEST(JsonStreamWriter, NestingAndChunksGiveQtsLayout)
{
    // QJsonObject keeps its keys sorted, so the key() calls below are made in the same sorted
    // order (Currency, Empty, None, Positions, Total; Items before Sash; Height before Width);
    // another order would give bytes that differ from the reference.
    const QJsonObject expected{
        {"Currency", 1},
        {"Empty", QJsonObject()},
        {"None", QJsonArray()},
        {"Positions",
         QJsonArray{QJsonObject{{"Sashes", QJsonArray{QJsonObject{{"Items", QJsonArray()}, {"Sash", 1}}}},
                                {"Size", QJsonObject{{"Height", 1400}, {"Width", 700}}}},
                    QJsonArray{1, QJsonArray{QJsonArray()}, QStringLiteral("x")}}},
        {"Total", QStringLiteral("15301.2130")}};
    // Writes the same document event by event: each begin is paired with its end, and inside an
    // object every value or container is preceded by key().
    auto write = [](JsonStreamWriter &w) {
        using L = QLatin1StringView;
        w.beginObject();
        w.key(L("Currency"));
        w.value(1);
        w.key(L("Empty"));
        w.beginObject();
        w.endObject();
        w.key(L("None"));
        w.beginArray();
        w.endArray();
        w.key(L("Positions"));
        w.beginArray();
        w.beginObject();
        w.key(L("Sashes"));
        w.beginArray();
        w.beginObject();
        w.key(L("Items"));
        w.beginArray();
        w.endArray();
        w.key(L("Sash"));
        w.value(1);
        w.endObject();
        w.endArray();
        w.key(L("Size"));
        w.beginObject();
        w.key(L("Height"));
        w.value(1400);
        w.key(L("Width"));
        w.value(700);
        w.endObject();
        w.endObject();
        // A second element of Positions holding 1, an array that holds only an empty array, and
        // "x" checks the indentation of empty and nested arrays.
        w.beginArray();
        w.value(1);
        w.beginArray();
        w.beginArray();
        w.endArray();
        w.endArray();
        w.value(QStringLiteral("x"));
        w.endArray();
        w.endArray();
        w.key(L("Total"));
        w.value(QStringLiteral("15301.2130"));
        w.endObject();
    };
    // Chunks of 1 and 7 bytes force splits inside tokens and indentation, while 64 KiB takes the
    // whole document at once; all three must give identical bytes.
    for (qsizetype chunk : {qsizetype(1), qsizetype(7), qsizetype(64 * 1024)})
        EXPECT_EQ(written(write, chunk), qt(expected)) << "chunks of " << chunk;
}
