/*
 * Computes printed amounts in whole steps of the last shown decimal. Each function scales a raw
 * Money value into a 128-bit product and divides once with ties-to-even rounding. It then
 * multiplies the step count back into raw units and throws when the result leaves the 64-bit
 * range. A percent is first turned into an exact decimal fraction from its shortest printed
 * digits, so it acts like the figure the document shows.
 */
#include "reports/DocumentAmounts.h"

#include "model/FurnComp.h"
#include "tools/Errors.h"
#include "tools/Geometry.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kv {

namespace {

using Wide = __int128;

// Raw units per step, indexed by 4 - decimals: 2 decimals picks 100, 0 decimals picks 10000.
constexpr std::int64_t kPowers[] = {1, 10, 100, 1000, 10000};

// The Money units of one step at decimals places.
std::int64_t stepOf(int decimals)
{
    // Decimals outside 0..4 are clamped, so 7 acts as 4 and -1 as 0.
    const int d = decimals < 0 ? 0 : decimals > 4 ? 4 : decimals;
    return kPowers[4 - d];
}

// num / den rounded to the nearest integer, ties to even; den > 0.
Wide divideTiesEven(Wide num, Wide den)
{
    const bool negative = num < 0;
    const Wide n = negative ? -num : num;
    Wide q = n / den;
    const Wide r = n % den;
    // With den 10, 25 gives q 2 and r 5, a tie with even q, so 2 stays; 35 gives 4. Negatives
    // round on their magnitude, so -25 gives -2.
    if (2 * r > den || (2 * r == den && (q & 1) != 0))
        ++q;
    return negative ? -q : q;
}

Money fromSteps(Wide steps, std::int64_t step)
{
    const Wide raw = steps * step;
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw Error(QStringLiteral("Сумма документа вне допустимого диапазона"));
    return Money::fromRaw(std::int64_t(raw));
}

// The percent as digits / scale with scale a power of ten.
struct Decimal
{
    Wide digits = 0;
    Wide scale = 1;
};

Decimal decimalOf(float value)
{
    if (!std::isfinite(value) || std::fabs(value) > 1.0e6f)
        throw Error(QStringLiteral("Недопустимая ставка: %1").arg(double(value)));
    char buffer[64];
    // Fixed format without a precision writes the shortest digits that read back as the float, so
    // 13.3f yields "13.3": digits 133, scale 10.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    Decimal d;
    bool negative = false, fraction = false;
    int places = 0;
    for (const char *p = buffer; p != result.ptr; ++p) {
        if (*p == '-') {
            negative = true;
        } else if (*p == '.') {
            fraction = true;
        } else if (!fraction || ++places <= 12) { // a rate has no use for more places
            d.digits = d.digits * 10 + (*p - '0');
            if (fraction)
                d.scale *= 10;
        }
    }
    if (negative)
        d.digits = -d.digits;
    return d;
}

} // namespace

Money RoundToDecimals(Money amount, int decimals)
{
    const std::int64_t step = stepOf(decimals);
    return fromSteps(divideTiesEven(amount.raw(), step), step);
}

Money DocumentCost(Money price, qint64 thousandths, int decimals)
{
    const std::int64_t step = stepOf(decimals);
    // Price 12.345 (raw 123450) for 2.5 units (2500) at 2 decimals: 308625000 / 100000 is the tie
    // 3086.25, kept at the even 3086 steps, so 30.86.
    return fromSteps(divideTiesEven(Wide(price.raw()) * thousandths, Wide(1000) * step), step);
}

Money DocumentPercentOf(Money amount, float percent, int decimals)
{
    const Decimal p = decimalOf(percent);
    const std::int64_t step = stepOf(decimals);
    // Amount 100.00 (raw 1000000) at 13.3 percent, 2 decimals: 1000000 × 133 / (100 × 10 × 100) is
    // 1330 steps, so 13.30.
    return fromSteps(divideTiesEven(Wide(amount.raw()) * p.digits, Wide(100) * p.scale * step), step);
}

Money DocumentIncludedPercent(Money gross, float percent, int decimals)
{
    const Decimal p = decimalOf(percent);
    // Percent 20 gives den 120, and gross 120.00 then contains 20.00; a percent of -100 or lower
    // makes den zero or negative and yields zero money.
    const Wide den = Wide(100) * p.scale + p.digits;
    if (den <= 0)
        return Money();
    const std::int64_t step = stepOf(decimals);
    return fromSteps(divideTiesEven(Wide(gross.raw()) * p.digits, den * step), step);
}

double ShortestDecimal(float value)
{
    if (!std::isfinite(value))
        return double(value);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    double back = 0;
    std::from_chars(buffer, result.ptr, back);
    return back;
}

qint64 QuantityThousandths(float quantity)
{
    // llround rounds halves away from zero, unlike the ties-to-even rounding of the amounts.
    return std::llround(double(quantity) * 1000.0);
}

qint64 ItemThousandths(const TkvfFurnItem &item)
{
    // Only a positive length counts; a zero or negative length falls back to pieces × 1000.
    if (item.Length > 0)
        return qint64(item.Quantity) * RoundHalfAway(double(item.Length));
    return qint64(item.Quantity) * 1000;
}

} // namespace kv
