// Printed amounts: one rounding to the currency's decimals with exact halves
// to the even neighbour in both directions, products and percentages rounded
// once from exact values (never through an intermediate 1/10000 step), and
// the quantities the documents print.
#include "model/FurnComp.h"
#include "reports/DocumentAmounts.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kv;

namespace {

Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

std::string show(Money v) { return v.toString().toStdString(); }

} // namespace

TEST(DocumentAmounts, RoundingToTheCurrencyDecimalsTiesToEven)
{
    struct Case { const char *amount; int decimals; const char *expected; };
    const Case cases[] = {
        {"12.3450", 2, "12.3400"},  // half, even neighbour below
        {"12.3550", 2, "12.3600"},  // half, even neighbour above
        {"12.3451", 2, "12.3500"},
        {"12.3449", 2, "12.3400"},
        {"-12.3450", 2, "-12.3400"},
        {"-12.3550", 2, "-12.3600"},
        {"-0.0050", 2, "0.0000"},
        {"0.0150", 2, "0.0200"},
        {"2.5000", 0, "2.0000"},
        {"3.5000", 0, "4.0000"},
        {"1.2345", 3, "1.2340"},
        {"1.2355", 3, "1.2360"},
        {"1.2345", 4, "1.2345"},
        {"1.2345", 9, "1.2345"},  // more than four: as stored
        {"1.2550", -1, "1.0000"}, // fewer than none: whole units
    };
    for (const Case &c : cases)
        EXPECT_EQ(show(RoundToDecimals(m(c.amount), c.decimals)), c.expected) << c.amount << " at " << c.decimals;
}

TEST(DocumentAmounts, CostIsThePrintedPriceTimesThePrintedQuantityRoundedOnce)
{
    struct Case { const char *price; qint64 thousandths; int decimals; const char *expected; };
    const Case cases[] = {
        {"12.3500", 3000, 2, "37.0500"},
        {"10.0000", 2500, 2, "25.0000"},
        {"12.5000", 1470, 2, "18.3800"},  // 18.375: half, up to the even 8
        {"12.3000", 1450, 2, "17.8400"},  // 17.835: half, up to the even 4
        {"12.1000", 1450, 2, "17.5400"},  // 17.545: half, down to the even 4
        // Once, not through 1/10000: 0.8233 x 1.5 = 1.23495 would be 1.2350
        // at 1/10000 and 1.24 from there; directly it is 1.23.
        {"0.8233", 1500, 2, "1.2300"},
        {"0.1000", 25, 2, "0.0000"},
        {"0.3000", 25, 2, "0.0100"},
        {"-12.5000", 1470, 2, "-18.3800"},
        {"7.1250", 1470, 4, "10.4738"},
        {"99.0000", 1, 0, "0.0000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(show(DocumentCost(m(c.price), c.thousandths, c.decimals)), c.expected)
            << c.price << " x " << c.thousandths << "/1000 at " << c.decimals;
    // Beyond the range of Money it is an error, never a wrapped amount.
    EXPECT_THROW(DocumentCost(Money::fromRaw(std::numeric_limits<std::int64_t>::max() / 2), 3000, 2), Error);
}

TEST(DocumentAmounts, PercentagesOfThePrintedRate)
{
    struct Case { const char *amount; float rate; const char *added, *included; };
    const Case cases[] = {
        {"100.0000", 20.0f, "20.0000", "16.6700"},
        {"120.0000", 20.0f, "24.0000", "20.0000"},
        {"0.0500", 10.0f, "0.0000", "0.0000"}, // 0.005: half, down to 0
        {"0.1500", 10.0f, "0.0200", "0.0100"}, // 0.015: half, up to 2; 0.01363...
        {"0.0300", 20.0f, "0.0100", "0.0000"}, // 0.006; 0.005: half, down to 0
        {"0.0900", 20.0f, "0.0200", "0.0200"}, // 0.018; 0.015: half, up to 2
        // 13.3 is no exact single-precision value; the rate as printed counts:
        // 13.3 % of 25.00 is exactly 3.325, a half, down to the even 2 (the
        // binary value of 13.3f lies above and would give 3.33).
        {"25.0000", 13.3f, "3.3200", "2.9300"},
        {"0.0200", 12.5f, "0.0000", "0.0000"}, // 0.0025
        {"33.3300", 18.0f, "6.0000", "5.0800"},
        {"-100.0000", 20.0f, "-20.0000", "-16.6700"},
        {"100.0000", 0.0f, "0.0000", "0.0000"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(show(DocumentPercentOf(m(c.amount), c.rate, 2)), c.added) << c.amount << " at " << c.rate << " %";
        EXPECT_EQ(show(DocumentIncludedPercent(m(c.amount), c.rate, 2)), c.included)
            << c.amount << " including " << c.rate << " %";
    }
    EXPECT_EQ(show(DocumentIncludedPercent(m("10.0000"), -100.0f, 2)), "0.0000") << "no division by zero";
}

TEST(DocumentAmounts, RatesShowAsTheirShortestDecimal)
{
    struct Case { float value; double expected; };
    const Case cases[] = {{13.3f, 13.3}, {20.0f, 20.0}, {0.1f, 0.1}, {18.5f, 18.5}, {0.0f, 0.0}, {-7.7f, -7.7}};
    for (const Case &c : cases)
        EXPECT_EQ(ShortestDecimal(c.value), c.expected) << c.value;
}

TEST(DocumentAmounts, QuantitiesAsPrinted)
{
    struct Item { qint32 quantity; float length; qint64 expected; };
    const Item items[] = {
        {3, 0.0f, 3000},
        {2, 1250.0f, 2500},
        {2, 1250.5f, 2502}, // the length prints as 1251 mm
        {2, 1250.4f, 2500},
        {1, 0.5f, 1},
        {0, 735.0f, 0},
    };
    for (const Item &c : items) {
        TkvfFurnItem item;
        item.Quantity = c.quantity;
        item.Length = c.length;
        EXPECT_EQ(ItemThousandths(item), c.expected) << c.quantity << " x " << c.length;
    }
    struct Quantity { float value; qint64 expected; };
    const Quantity quantities[] = {{2.5f, 2500}, {4.41f, 4410}, {0.0625f, 63}, {1.0f / 3.0f, 333}, {-0.0625f, -63}};
    for (const Quantity &c : quantities)
        EXPECT_EQ(QuantityThousandths(c.value), c.expected) << c.value;
}
