/*
 * Converts catalogue prices into the active document's currency, using the rate list in the
 * process-wide pricing context. GetArticlePrice reads the article's price, currency and price
 * group from the catalogue table, checks the document's own rate, converts with convert and then
 * applies the group's Reduce_1 percentage. convert rejects a zero or negative current rate and a
 * missing or negative article-currency rate before it scales in 128-bit raw units. Every failure
 * is raised as kv::Error, and the article code is added when there is one.
 */
#include "CatalogPricing.h"

#include "core/Data.h"
#include "core/PricingContext.h"
#include "engine/CatalogLookups.h"
#include "engine/FieldCache.h"
#include "model/CurrencyItem.h"
#include "tools/Errors.h"

namespace kv {

namespace {

// "[EUR] (код 1)", or "с кодом [7]" for a currency the catalogue does not know.
QString currencyText(qint32 id)
{
    const QString name = GetCurrencyName(id);
    return name.isEmpty() ? QStringLiteral("с кодом [%1]").arg(id) : QStringLiteral("[%1] (код %2)").arg(name).arg(id);
}

QString priceOf(const QString &code)
{
    // An empty code gives an empty suffix, so messages raised through ConvertAmount name no
    // article.
    return code.isEmpty() ? QString() : QStringLiteral("\r\n(Цена артикула [%1])").arg(code);
}

// A rate that is missing or negative would price silently wrong bills (a
// missing rate reads as -1 and negates every price): refuse both.
void checkRate(const TkvfCurrencyList *rates, qint32 currencyId, bool document, const QString &code)
{
    if (!rates)
        return;
    const QString which = document ? QStringLiteral("валюты документа ") : QStringLiteral("валюты ");
    // Missing is tested before negative, so a currency that is absent is reported as absent even
    // though its rate would also read as negative.
    if (FindRateIndex(rates, currencyId) < 0)
        throw Error(QStringLiteral("В курсах валют документа нет курса %1%2!%3")
                        .arg(which, currencyText(currencyId), priceOf(code)));
    if (GetRate(rates, currencyId) < 0)
        throw Error(QStringLiteral("Курс %1%2 в документе отрицательный!%3")
                        .arg(which, currencyText(currencyId), priceOf(code)));
}

Money convert(qint32 currencyId, Money amount, Money currentRate, const QString &code)
{
    const TkvfCurrencyList *rates = pricingContext().CurrentRates;
    const float r = GetRate(rates, currencyId);
    // The zero divisor is caught first, even when there is no rate list; without a list checkRate
    // returns at once and r is 0, so the result is 0.
    if (currentRate.isZero())
        throw Error(QStringLiteral("Значение текущей валюты = 0!"));
    checkRate(rates, currencyId, false, code);
    if (currentRate < Money())
        throw Error(QStringLiteral("Курс валюты документа отрицательный!%1").arg(priceOf(code)));
    // amount × r / currentRate in 1/10000: raw × 10000 × r / currentRate.raw
    return Money::fromRaw(roundProduct(static_cast<__int128>(amount.raw()) * Money::Scale, double(r), currentRate.raw()));
}

} // namespace

float GetRate(const TkvfCurrencyList *list, qint32 currencyId)
{
    return list ? list->GetRate(currencyId) : 0.0f;
}

int FindRateIndex(const TkvfCurrencyList *list, qint32 currencyId)
{
    return list ? list->FindRateIndex(currencyId) : -1;
}

void LoadRates(TkvfCurrencyList *list)
{
    if (!list)
        return;
    // Clearing first means a currency that has left the catalogue keeps no old rate.
    list->clear();
    TDataTable &t = DM().T_Currency;
    for (t.first(); !t.eof(); t.next())
        list->add(t.asInteger(QStringLiteral("ID")), float(t.asFloat(QStringLiteral("Value"))));
}

Money ConvertAmount(qint32 currencyId, Money amount, Money currentRate)
{
    return convert(currencyId, amount, currentRate, {});
}

Money GetArticlePrice(const QString &code, bool silent)
{
    const PricingContext &ctx = pricingContext();
    // Without a rate list this is 0, so the document-rate check below is skipped and convert
    // raises on the zero rate.
    const Money current = Money::fromDouble(double(GetRate(ctx.CurrentRates, ctx.CurrentCurrency)));
    if (!LocateArticle(code)) {
        if (silent)
            return {};
        throw Error(QStringLiteral("В каталоге отсутствуют данные для [%1]!\r\n(Поиск [Наименование] через [Код])")
                        .arg(code));
    }
    // The three fields are read from the catalogue table's current row, which is the row left by
    // the lookup above.
    TDataTable &c = DM().T_Catalog;
    const Money price = CachedField(c, "Price").asMoney();
    const qint32 currency = CachedField(c, "Currency").asInteger();
    const int group = CachedField(c, "PriceGrp").asInteger();

    if (!current.isZero())
        checkRate(ctx.CurrentRates, ctx.CurrentCurrency, true, code);
    const Money converted = convert(currency, price, current, code);
    if (group == 0)
        return converted;
    // The percentage to 4 decimals, then c + c × d / 100 rounded once:
    // c × (1000000 + d × 10000) / 1000000.
    const std::int64_t reduce = Money::fromDouble(GetPriceGroupReduce(group, 0)).raw();
    constexpr std::int64_t hundredPercent = 100 * Money::Scale;
    return Money::fromRaw(roundRatio(static_cast<__int128>(converted.raw()) * (hundredPercent + static_cast<__int128>(reduce)),
                                     0, hundredPercent));
}

double GetPriceGroupReduce(int group, int column)
{
    TDataTable &t = DM().T_PriceGrp;
    if (!t.locate(QStringLiteral("GroupID"), group))
        throw Error(QStringLiteral("В каталоге ценовых групп отсутствуют данные для группы [%1]!").arg(group));
    return t.asFloat(QStringLiteral("Reduce_%1").arg(column + 1));
}

} // namespace kv
