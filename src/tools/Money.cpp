/*
 * Implements Money's rounding-sensitive operations: conversion from and multiplication or division
 * by doubles, text output, display rounding and parsing. A double is first split by exactReal into
 * an odd integer mantissa and a power of two. roundRatio then evaluates numerator × 2^exp2 /
 * denominator on unsigned 128-bit magnitudes and rounds once, to nearest with ties to even, and
 * roundProduct joins the two steps. Every overflow reaches Money::overflow, which throws Error.
 * Parsing works on the decimal digits themselves, so no binary rounding enters it.
 */
#include "Money.h"

#include <QRegularExpression>
#include <cmath>

namespace kv {

void Money::overflow()
{
    throw Error(QStringLiteral("Денежная сумма выходит за допустимые пределы!"));
}

ExactReal exactReal(double value)
{
    if (!std::isfinite(value))
        throw Error(QStringLiteral("Недопустимое число в денежном расчёте!"));
    if (value == 0)
        return {};
    int e = 0;
    const double f = std::frexp(value, &e); // value = f × 2^e, 0.5 <= |f| < 1
    // ldexp(f, 53) is an integer with magnitude in [2^52, 2^53), exact for a 53-bit significand;
    // 0.75 gives 3 × 2^51 with exponent -53, reduced below to 3 × 2^-2.
    ExactReal r{static_cast<std::int64_t>(std::ldexp(f, 53)), e - 53};
    // The mantissa is nonzero here because zero returned earlier, so the trailing-zero count is
    // defined.
    const int zeros = __builtin_ctzll(static_cast<unsigned long long>(r.mantissa));
    r.mantissa >>= zeros; // arithmetic shift: exact, the low bits are zero
    r.exponent += zeros;
    return r;
}

std::int64_t roundRatio(__int128 numerator, int exp2, __int128 denominator)
{
    using U = unsigned __int128;
    if (denominator == 0)
        throw Error(QStringLiteral("Деление денежной суммы на ноль!"));
    const bool negative = (numerator < 0) != (denominator < 0);
    // Magnitudes are taken in unsigned arithmetic so the most negative __int128 needs no signed
    // negation; the sign is reapplied at the end.
    U a = numerator < 0 ? U(0) - U(numerator) : U(numerator);
    const U d = denominator < 0 ? U(0) - U(denominator) : U(denominator);
    if (a == 0)
        return 0;

    U q = 0;
    if (exp2 >= 0) {
        // a must fit in 127 - exp2 bits so that after the shift it stays below 2^127.
        if (exp2 >= 127 || a > (~U(0) >> (exp2 + 1)))
            Money::overflow();
        a <<= exp2;
        q = a / d;
        const U r = a % d;
        // r < d, so 2r still fits.
        if (2 * r > d || (2 * r == d && (q & 1) != 0))
            ++q;
    } else {
        // The quotient a / d, then shifted right by k bits; the remainder of
        // the division only breaks a tie of the shift.
        const int k = -exp2;
        if (k > 128)
            return 0; // below a half: a / d < 2^128 <= 2^(k-1)
        const U q1 = a / d;
        const bool rest = a % d != 0;
        // The k shifted-out bits are compared with half = 2^(k-1); a nonzero remainder puts the
        // true value just above low, turning a tie into above-half. Example a 3, d 1, k 1: low 1
        // equals half, q 1 is odd, result 2.
        const U half = U(1) << (k - 1);
        const U low = k == 128 ? q1 : q1 & ((U(1) << k) - 1);
        q = k == 128 ? U(0) : q1 >> k;
        if (low > half || (low == half && (rest || (q & 1) != 0)))
            ++q;
    }
    // A negative result may reach magnitude 2^63, the most negative int64.
    const U limit = negative ? U(1) << 63 : (U(1) << 63) - 1;
    if (q > limit)
        Money::overflow();
    return negative ? static_cast<std::int64_t>(U(0) - q) : static_cast<std::int64_t>(q);
}

std::int64_t roundProduct(__int128 numerator, double real, __int128 denominator)
{
    const ExactReal x = exactReal(real);
    __int128 n = 0;
    // The numerator times a mantissa below 2^53 can exceed 128 bits, so the product is checked.
    if (__builtin_mul_overflow(numerator, static_cast<__int128>(x.mantissa), &n))
        Money::overflow();
    return roundRatio(n, x.exponent, denominator);
}

std::int64_t roundTiesEven(long double x)
{
    long double r = std::floor(x);
    const long double diff = x - r;
    // fmod is nonzero for odd r of either sign: 2.5 gives 2, 3.5 gives 4, -2.5 (floor -3) gives
    // -2.
    if (diff > 0.5L || (diff == 0.5L && std::fmod(r, 2.0L) != 0.0L))
        r += 1.0L;
    return static_cast<std::int64_t>(r);
}

Money Money::fromDouble(double value)
{
    // The value times 10000 with one rounding: 1.5 gives raw 15000.
    return fromRaw(roundProduct(Scale, value, 1));
}

Money Money::operator*(double factor) const
{
    return fromRaw(roundProduct(m_raw, factor, 1));
}

Money Money::operator/(double divisor) const
{
    const ExactReal x = exactReal(divisor);
    // raw / (m × 2^e) = raw × 2^-e / m
    return fromRaw(roundRatio(m_raw, -x.exponent, x.mantissa));
}

QString Money::toString() const
{
    // The magnitude is formed as (-(raw + 1)) + 1 in unsigned so the most negative raw is never
    // negated as a signed value.
    const std::uint64_t a = m_raw < 0 ? std::uint64_t(-(m_raw + 1)) + 1 : std::uint64_t(m_raw);
    // Example raw -123400 gives "12" and "3400", so "-12.3400"; raw 5 gives "0.0005".
    const QString frac = QString::number(a % Scale).rightJustified(4, QLatin1Char('0'));
    return (m_raw < 0 ? QStringLiteral("-") : QString()) + QString::number(a / Scale) + QLatin1Char('.') + frac;
}

QString Money::toDisplay(const QLocale &locale, int decimals) const
{
    // Four or more decimals go through the double and always print four.
    if (decimals >= 4)
        return locale.toString(toDouble(), 'f', 4);
    // Round the exact amount first so the display never shows a double's noise.
    std::int64_t div = 1;
    // div is 10^(4 - decimals); for 2 decimals raw 12345 rounds to 123 hundredths, shown as 1.23.
    for (int i = decimals; i < 4; ++i)
        div *= 10;
    const std::int64_t q = roundRatio(m_raw, 0, div);
    return locale.toString(double(q) / double(Scale / div), 'f', decimals);
}

std::optional<Money> Money::parse(const QString &text)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool neg = false;
    // Only a single leading sign is taken.
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        neg = s.at(0) == QLatin1Char('-');
        s.remove(0, 1);
    }
    // Only the first separator splits; a second one stays in fracPart and fails the digit check.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? s : s.left(dot);
    QString fracPart = dot < 0 ? QString() : s.mid(dot + 1);
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    // Digits of other scripts pass isDigit, so the code-point test keeps only ASCII digits for
    // toLongLong.
    for (QChar c : intPart + fracPart)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    // 14 digits times 10000 stays below 10^18, inside the 64-bit range.
    if (intPart.size() > 14)
        return std::nullopt;
    std::int64_t units = intPart.isEmpty() ? 0 : intPart.toLongLong();
    std::int64_t raw = units * Scale;
    if (fracPart.size() <= 4) {
        raw += fracPart.leftJustified(4, QLatin1Char('0')).toLongLong();
    } else {
        // Exact decimal rounding of the extra digits, ties to even.
        const std::int64_t head = fracPart.left(4).toLongLong();
        const QString tail = fracPart.mid(4);
        const QChar first = tail.at(0);
        const bool restNonZero = tail.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        std::int64_t f = head;
        // Example: "0.00025" has head 2 and tail "5", even, so raw 2; "0.00035" rounds to 4. A
        // head of 9999 carries into the units through the addition.
        if (first > QLatin1Char('5') || (first == QLatin1Char('5') && (restNonZero || (head + units * Scale) % 2 != 0)))
            ++f;
        raw += f;
    }
    // The magnitude is rounded first, so ties round the same for either sign.
    return fromRaw(neg ? -raw : raw);
}

} // namespace kv
