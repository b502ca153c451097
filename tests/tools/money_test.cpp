/*
 * Checks the fixed-point amount type, which keeps a 64-bit count of ten-thousandths (raw 10000 is
 * one unit). Conversion from reals, arithmetic with integers and reals, and the helper roundRatio
 * must round exactly once, ties to even, from the exact value. Results outside the int64 range,
 * division by zero and non-finite reals must raise kv::Error with a fixed text instead of
 * wrapping. Parsing of stored text and display in a locale must round-trip. errorOf turns a raised
 * error into its text, so each case compares a single string.
 */
#include "tools/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using kv::Money;

namespace {

// The error text of call, or "" when it returns.
QString errorOf(const std::function<void()> &call)
{
    // Only kv::Error is caught; any other exception escapes and fails the test, and a call that
    // returns gives an empty QString, which never equals the expected texts.
    try {
        call();
    } catch (const kv::Error &e) {
        return e.text();
    }
    return {};
}

// Every range error is expected to carry exactly this text, compared verbatim with Error::text().
const QString Overflow = QStringLiteral("Денежная сумма выходит за допустимые пределы!");
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

} // namespace

TEST(Money, ConversionFromRealRoundsTiesToEven)
{
    struct Case { double in; qint64 raw; };
    // fromDouble scales by 10000 and rounds: 0.03125 gives exactly 312.5, and ties to even give
    // 312; 0.09375 gives 937.5, which goes to 938; 12.34567 gives about 123456.7, so 123457;
    // 0.00014999 gives 1.4999, so 1.
    const Case cases[] = {
        // 1/32 and 3/32 are exact binary values that land on a half of 1/10000.
        {1.0, 10000}, {0.03125, 312}, {0.09375, 938}, {-0.03125, -312}, {-0.09375, -938},
        {12.34567, 123457}, {-12.34564, -123456}, {0.0, 0}, {0.00014999, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Money::fromDouble(c.in).raw(), c.raw) << c.in;
}

TEST(Money, ArithmeticRoundsOnceTiesToEven)
{
    const Money a = Money::fromRaw(15); // 0.0015
    EXPECT_EQ((a * 0.5).raw(), 8);      // 7.5 -> 8
    EXPECT_EQ((Money::fromRaw(13) * 0.5).raw(), 6); // 6.5 -> 6
    EXPECT_EQ((Money::fromRaw(10) / 4.0).raw(), 2);  // 2.5 -> 2
    // Multiplying by an integer count scales raw exactly: 30000 × 7 = 210000.
    EXPECT_EQ((Money::fromUnits(3) * std::int64_t(7)).raw(), 210000);
    EXPECT_EQ((Money::fromUnits(3) + Money::fromRaw(1)).raw(), 30001);
    EXPECT_DOUBLE_EQ(Money::fromUnits(3) / Money::fromUnits(2), 1.5);
    EXPECT_LT(Money::fromRaw(-1), Money());
}

TEST(Money, ProductsWithRealsRoundTheExactValueOnce)
{
    // Hand-derived from the reals' exact binary values.
    struct Case { const char *what; std::int64_t raw; double factor; bool divide; std::int64_t expected; };
    // Expected values come from the exact product of raw and the real's binary value, not from a
    // double product: 5 × 0.1 computed in doubles is exactly 0.5 and would round to 0, but the
    // exact value lies just above 0.5 and gives 1. Raws such as 900000000000000001 exceed 2^53, so
    // any pass through a double would lose the last digit; 900000000000000001 × 0.5 is a tie at
    // ...000.5 and goes to the even 450000000000000000.
    const Case cases[] = {
        {"half up to even", 3, 0.5, false, 2},
        {"half down to even", 5, 0.5, false, 2},
        {"negative half towards even", -5, 0.5, false, -2},
        {"negative half away to even", -3, 0.5, false, -2},
        {"negative factor", 7, -0.5, false, -4},
        // 1.5 (single-precision quantity) × 0.0003 = 0.00045 -> 0.0004
        {"quantity times price, half down", 3, double(1.5f), false, 4},
        // 0.1 is 0.1000000000000000055…: 5 × 0.1 is just above 0.5
        {"0.1 is above a tenth", 5, 0.1, false, 1},
        // 0.3f is 0.300000011920928955…: 5 × 0.3f is just above 1.5
        {"single 0.3 is above", 5, double(0.3f), false, 2},
        // 0.7f is 0.699999988079071044…: 5 × 0.7f is just below 3.5
        {"single 0.7 is below", 5, double(0.7f), false, 3},
        {"divide, half down to even", 10, 4.0, true, 2},
        {"divide, half up to even", 14, 4.0, true, 4},
        {"divide by a negative", 14, -4.0, true, -4},
        // 1 / 0.1 (double) is 9.99999999999999944…
        {"divide by 0.1", 1, 0.1, true, 10},
        {"large amount keeps its last digit", 900000000000000001, 1.0, false, 900000000000000001},
        {"large amount times a half", 900000000000000001, 0.5, false, 450000000000000000},
        {"large amount times 3", 3000000000000000001, 3.0, false, 9000000000000000003},
    };
    for (const Case &c : cases) {
        const Money m = Money::fromRaw(c.raw);
        EXPECT_EQ((c.divide ? m / c.factor : m * c.factor).raw(), c.expected) << c.what;
    }
}

TEST(Money, RatioRoundingOnIntegers)
{
    // roundRatio(num, exp2, den) is expected to give num × 2^exp2 / den rounded to the nearest
    // integer with ties to even, with signs of num and den combined: {21, -3, 2} is 21 / 8 / 2 =
    // 1.3125, so 1; {-7, 0, -2} is 3.5, so 4; {3, 4, 1} is 3 × 16 = 48.
    struct Case { __int128 num; int exp2; __int128 den; std::int64_t expected; };
    const Case cases[] = {
        {5, 0, 2, 2}, {7, 0, 2, 4}, {-5, 0, 2, -2}, {5, 0, -2, -2}, {-7, 0, -2, 4},
        {10, -2, 1, 2},          // 2.5 -> 2
        {14, -2, 1, 4},          // 3.5 -> 4
        {21, -3, 2, 1},          // 21/16 = 1.3125
        {12, -3, 1, 2},          // 1.5 -> 2
        {25, -3, 3, 1},          // 25/24 = 1.04
        {3, -1, 1, 2},           // 1.5 -> 2
        {13, -2, 2, 2},          // 13/8 = 1.625
        {11, -2, 1, 3},          // 2.75
        {9, -2, 1, 2},           // 2.25
        {25, -4, 2, 1},          // 25/32 = 0.78125
        {17, -4, 2, 1},          // 17/32 = 0.53125: above the half only through the remainder
        {16, -4, 2, 0},          // 0.5 -> 0
        {48, -4, 2, 2},          // 1.5 -> 2
        {1, -200, 1, 0},
        {3, 4, 1, 48},
        {Max, 0, 1, Max},
        {Min, 0, 1, Min},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(kv::roundRatio(c.num, c.exp2, c.den), c.expected) << i;
    }
    // 2^64 - 1 halved is 2^63 - 0.5: an exact half just above the largest amount, rounds up to 2^63.
    EXPECT_EQ(errorOf([] { kv::roundRatio((__int128(1) << 64) - 1, -1, 1); }), Overflow);
    EXPECT_EQ(kv::roundRatio((__int128(1) << 64) - 3, -1, 1), Max - 1); // 2^63 - 1.5 -> 2^63 - 2
    // -(2^64) halved is exactly -2^63, the smallest amount, so it fits without an error.
    EXPECT_EQ(kv::roundRatio(-(__int128(1) << 64), -1, 1), Min);
    EXPECT_EQ(errorOf([] { kv::roundRatio(1, 0, 0); }), QStringLiteral("Деление денежной суммы на ноль!"));
    // 1 × 2^127 lies far beyond int64, and den = 0 in the previous call raises the separate
    // division-by-zero text.
    EXPECT_EQ(errorOf([] { kv::roundRatio(1, 127, 1); }), Overflow);
}

TEST(Money, AmountsOutsideTheRangeRaiseInsteadOfWrapping)
{
    const Money max = Money::fromRaw(Max), min = Money::fromRaw(Min), one = Money::fromRaw(1);
    struct Case { const char *what; std::function<Money()> call; };
    // In "times a count", 10^13 raw × 99999 still fits, and only the further × 1000 (about 10^21)
    // overflows; Max / 1000 units is about 9.2 × 10^19 raw; 1e16 × 10000 = 10^20 raw; each passes
    // the int64 limit of about 9.22 × 10^18.
    const Case cases[] = {
        {"sum", [&] { return max + one; }},
        {"difference", [&] { return min - one; }},
        {"negated minimum", [&] { return -min; }},
        {"adding in place", [&] { Money m = max; m += one; return m; }},
        {"subtracting in place", [&] { Money m = min; m -= one; return m; }},
        {"times a count", [&] { return Money::fromUnits(1000000000) * std::int64_t(99999) * std::int64_t(1000); }},
        {"count of units", [] { return Money::fromUnits(Max / 1000); }},
        {"times a rate near 1e9", [] { return Money::fromUnits(99999) * 1e9 * 1e3; }},
        {"divided by a tiny real", [] { return Money::fromUnits(1) / 1e-300; }},
        {"from a large real", [] { return Money::fromDouble(1e16); }},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorOf([&] { c.call(); }), Overflow) << c.what;
    // The edges themselves are amounts.
    EXPECT_EQ((max - one + one).raw(), Max);
    EXPECT_EQ((min + one - one).raw(), Min);
    // Max / 2 is 4611686018427387903, and times an exact 2.0 gives 9223372036854775806 = Max - 1,
    // which still fits.
    EXPECT_EQ((Money::fromRaw(Max / 2) * 2.0).raw(), Max - 1);
    EXPECT_EQ(errorOf([] { Money::fromUnits(1) / 0.0; }), QStringLiteral("Деление денежной суммы на ноль!"));
    // Infinity and NaN raise a text of their own rather than the range error.
    for (double bad : {std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_EQ(errorOf([&] { Money::fromUnits(1) * bad; }), QStringLiteral("Недопустимое число в денежном расчёте!"));
}

TEST(Money, DataTextRoundTrips)
{
    struct Case { const char *text; qint64 raw; const char *back; };
    // parse accepts a comma or a dot and a missing integer part, and rounds digits beyond the
    // fourth ties to even: 0.00005 is 0.5 raw, so 0; 0.00015 is 1.5, so 2; 1.00025 is 10002.5, so
    // 10002. toString always writes a dot and four decimals.
    const Case cases[] = {
        {"1234.56", 12345600, "1234.5600"}, {"-0.0001", -1, "-0.0001"}, {"0", 0, "0.0000"},
        {"7,5", 75000, "7.5000"}, {"0.00005", 0, "0.0000"}, {"0.00015", 2, "0.0002"},
        {"0.000151", 2, "0.0002"}, {"1.00025", 10002, "1.0002"}, {".5", 5000, "0.5000"},
    };
    for (const Case &c : cases) {
        auto m = Money::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->raw(), c.raw) << c.text;
        EXPECT_EQ(m->toString(), QString::fromLatin1(c.back)) << c.text;
    }
    // Empty text, letters, a second dot, a lone sign, an exponent and trailing garbage all give no
    // value instead of a partial amount.
    for (const char *bad : {"", "abc", "1.2.3", "-", "1e5", "12a"})
        EXPECT_FALSE(Money::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Money, DisplayUsesLocaleAndRequestedDecimals)
{
    QLocale ru(QLocale::Russian, QLocale::Russia);
    ru.setNumberOptions(QLocale::OmitGroupSeparator);
    // Without a decimals argument all four decimals are shown with the locale's separator.
    EXPECT_EQ(Money::fromRaw(12345678).toDisplay(ru), QStringLiteral("1234,5678"));
    EXPECT_EQ(Money::fromRaw(12345).toDisplay(QLocale::c(), 2), QStringLiteral("1.23"));
    // Two decimals round ties to even: 1.2350 is 123.5 hundredths, so 1.24; 1.2250 is 122.5, so
    // 1.22; 1.2345 is 123.45, so 1.23.
    EXPECT_EQ(Money::fromRaw(12350).toDisplay(QLocale::c(), 2), QStringLiteral("1.24"));
    EXPECT_EQ(Money::fromRaw(12250).toDisplay(QLocale::c(), 2), QStringLiteral("1.22"));
}
