#pragma once
// Amounts as a printed document shows them. A reader checks a document with
// the figures printed on it: a price times a quantity, rows added up to a
// total, a tax on that total. So every amount is rounded once to the
// currency's decimals (ties to even), and every product and sum is built
// from amounts already so rounded, never from the 1/10000 figures behind
// them. The order and its exports keep those figures unchanged.
#include "tools/Money.h"

#include <QtGlobal>

namespace kv {

class TkvfFurnItem;

// The amount at decimals places (0..4), ties to even.
Money RoundToDecimals(Money amount, int decimals);
// price × thousandths / 1000 at decimals places, rounded once, ties to even.
// kv::Error when the result leaves the range of Money.
Money DocumentCost(Money price, qint64 thousandths, int decimals);
// amount × percent / 100 at decimals places, rounded once, ties to even; the
// percent is taken as the decimal it is shown as (ShortestDecimal).
Money DocumentPercentOf(Money amount, float percent, int decimals);
// The part of gross that a tax of percent contains: gross × percent /
// (100 + percent), rounded once likewise.
Money DocumentIncludedPercent(Money gross, float percent, int decimals);
// The shortest decimal that reads back as the single-precision value:
// 13.3f gives 13.3, not 13.300000190734863.
double ShortestDecimal(float value);
// A material quantity in thousandths of its unit, as printed with three
// decimals (half away from zero).
qint64 QuantityThousandths(float quantity);
// A fittings item's quantity in thousandths of its unit: its pieces, or for
// an item cut to length its pieces times the length in whole millimetres
// (half away from zero), which is the length the documents print.
qint64 ItemThousandths(const TkvfFurnItem &item);

} // namespace kv
