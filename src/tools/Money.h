#pragma once
// Money: a 64-bit count of 1/10000 of a currency unit. Every sum, product,
// quotient and conversion lands on that unit, ties rounded to even, so the same
// order always prices to the same last digit. Products and quotients with reals
// work on the real's exact binary value in 128-bit integers and round once; a
// result outside the 64-bit range raises instead of wrapping.
#include "tools/Errors.h"

#include <QLocale>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace kv {

class Money
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) { Money m; m.m_raw = raw; return m; }
    // Nearest 1/10000, ties to even.
    static Money fromDouble(double value);
    static constexpr Money fromUnits(std::int64_t units) { return fromRaw(checkedMul(units, Scale)); }

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    constexpr bool isZero() const { return m_raw == 0; }

    constexpr Money operator+(Money o) const { return fromRaw(checkedAdd(m_raw, o.m_raw)); }
    constexpr Money operator-(Money o) const { return fromRaw(checkedSub(m_raw, o.m_raw)); }
    constexpr Money operator-() const { return fromRaw(checkedSub(0, m_raw)); }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }

    constexpr Money operator*(std::int64_t n) const { return fromRaw(checkedMul(m_raw, n)); }
    Money operator*(double factor) const;   // rounded once, ties to even
    Money operator/(double divisor) const;  // rounded once, ties to even
    double operator/(Money o) const { return double(m_raw) / double(o.m_raw); }
    Money &operator*=(double f) { return *this = *this * f; }
    Money &operator/=(double d) { return *this = *this / d; }

    constexpr auto operator<=>(const Money &) const = default;

    // Data form: point as decimal separator, four decimals ("-12.3400").
    QString toString() const;
    // Display form with the given number of decimals in the given locale.
    QString toDisplay(const QLocale &locale, int decimals = 4) const;
    // Accepts the data form (point or comma, up to four decimals, optional sign);
    // more decimals are rounded ties to even.
    static std::optional<Money> parse(const QString &text);

    // The error an amount outside the 64-bit range raises.
    [[noreturn]] static void overflow();

private:
    static constexpr std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r))
            overflow();
        return r;
    }
    static constexpr std::int64_t checkedSub(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            overflow();
        return r;
    }
    static constexpr std::int64_t checkedMul(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            overflow();
        return r;
    }

    std::int64_t m_raw = 0;
};

inline Money operator*(std::int64_t n, Money m) { return m * n; }
inline Money operator*(double f, Money m) { return m * f; }

// A finite real as its exact binary value mantissa × 2^exponent, the mantissa
// odd (or 0) so that a single-precision value keeps a 24-bit mantissa. Raises
// for infinities and NaN.
struct ExactReal
{
    std::int64_t mantissa = 0;
    int exponent = 0;
};
ExactReal exactReal(double value);

// The money rounding: numerator × 2^exp2 / denominator to the nearest integer,
// an exact half to the even neighbour, computed exactly. Raises when the
// denominator is 0 or the result leaves the 64-bit range.
std::int64_t roundRatio(__int128 numerator, int exp2, __int128 denominator);
// numerator × real / denominator, rounded as roundRatio.
std::int64_t roundProduct(__int128 numerator, double real, __int128 denominator);

// Round a real to the nearest integer, ties to even (the FPU's default mode).
std::int64_t roundTiesEven(long double x);

} // namespace kv
