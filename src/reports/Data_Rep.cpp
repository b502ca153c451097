/*
 * Feeds report templates with data through five named record sources: order positions, selection
 * items, the compositions of the current position's sashes, the items of the current composition,
 * and a material list. TDM_Report holds the cursors for all of them. The position and selection
 * walks set m_position, which the composition walk reads, and the composition walk sets m_comp for
 * the item walk, so outer bands must be entered before inner ones. value() tries firm, order,
 * selection-item, position, selection, material and composition/item fields in that order and
 * returns the first match. Printed prices and costs are rounded to the currency's decimals.
 */
#include "Data_Rep.h"

#include "core/Data.h"
#include "core/Globals.h"
#include "core/Setup.h"
#include "engine/ArticleResolution.h"
#include "engine/CatalogLookups.h"
#include "model/Construction.h"
#include "model/FurnComp.h"
#include "model/Order.h"
#include "model/Sash.h"
#include "model/SizeGrid.h"
#include "reports/DocumentAmounts.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/MoneyInWords.h"
#include "tools/WaitCursor.h"

#include <QFileInfo>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace kv {

namespace {

// The module most recently constructed; DM_Report() returns it, or null once that module is
// destroyed.
TDM_Report *g_module = nullptr;

// These values double as indexes into kSourceNames and m_sources, so the two orders must stay the
// same.
enum SourceIndex { OrderPos, SelPos, FrameComp, CompItem, MatList };

const char *const kSourceNames[5] = {"frdOrderPosSpec", "frdSelPosSpec", "frdFrameFurnCompSpec",
                                     "frdFurnCompItemSpec", "frdOrderMatList"};

ReportValue text(const QString &s) { return ReportValue::text(s); }

// A catalogue value as the report shows it: numbers keep their kind.
ReportValue fieldValue(const QVariant &v)
{
    // Invalid or null variants print as empty text, not as zero.
    if (!v.isValid() || v.isNull())
        return text(QString());
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return ReportValue::integer(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return ReportValue::real(v.toDouble());
    case QMetaType::Bool:
        return ReportValue::boolean(v.toBool());
    // Strings, dates and any other type print through toString.
    default:
        return text(v.toString());
    }
}

// A field's value as text for the list functions: numbers as the display shows them.
QString fieldText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    // Floating values use up to 15 significant digits and a comma as the decimal separator; e.g.
    // 2.5 becomes "2,5".
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        return QString::number(d, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return v.toString();
}

QString catalogText(const QString &code, const char *field)
{
    return fieldText(GetArticleField(code, QString::fromLatin1(field), true));
}

// The Catalog row of code is current afterwards; false for an unknown code.
bool locateCatalog(const QString &code) { return !code.isEmpty() && LocateArticle(code); }

// An argument of a user function; an argument that cannot be evaluated is empty.
QString argText(const ExprArguments &args, int i)
{
    // A missing argument and one whose evaluation throws Error both come back empty, so the user
    // functions treat them alike.
    if (i >= args.count())
        return {};
    try {
        return args.value(i).toString();
    } catch (const Error &) {
        return {};
    }
}

std::optional<ExprValue> argValue(const ExprArguments &args, int i)
{
    if (i >= args.count())
        return std::nullopt;
    try {
        // Returned as nullopt rather than empty text so that the caller can tell a number from
        // text.
        return args.value(i);
    } catch (const Error &) {
        return std::nullopt;
    }
}

// Empty parts are kept: "a;;b" gives three parts, and an empty string gives one empty part.
QStringList splitList(const QString &s) { return s.split(QLatin1Char(';')); }

int handleHeight(const TkvfFlugel &sash)
{
    // Takes the handle height of the first handled line; a sash without a handled line gives 0.
    for (int i = 0; i < sash.LineCount(); ++i)
        if (sash.Line(i).Handled)
            return sash.Line(i).HandleHeight;
    return 0;
}

// Chosen property values of a composition as SysProp IDs joined by ";",
// each once; only printable ones when printableOnly.
QString propertyIds(const TkvfFurnComp &comp, bool printableOnly)
{
    // The properties are joined first, so one entry may itself hold several ";"-separated tokens.
    const QString joined = comp.Properties.join(QLatin1Char(';'));
    if (joined.isEmpty())
        return {};
    TDataTable &props = DM().T_SysProp;
    QStringList ids;
    for (const QString &token : splitList(joined)) {
        // The first two characters of each token are skipped before the ID is read; e.g. "xx12 "
        // gives "12".
        const QString id = token.mid(2).trimmed();
        bool ok = false;
        const int key = id.toInt(&ok);
        // Tokens that are not integers, that repeat an ID already taken, or that have no SysProp
        // row are skipped; asInteger below reads the row findKey found.
        if (!ok || ids.contains(id) || !props.findKey({key}))
            continue;
        if (printableOnly && props.asInteger(QStringLiteral("Printable")) != 1)
            continue;
        ids << id;
    }
    return ids.join(QLatin1Char(';'));
}

ReportValue money(Money m) { return ReportValue::money(m); }

// Decimals of a currency for printed amounts: 0 to 4, 2 when unknown.
int currencyDecimals(int currency)
{
    try {
        // The currency's decimal count is clamped to 0..4, so 6 gives 4 and -1 gives 0; an Error
        // from the lookup gives 2.
        return std::clamp(GetCurrencyDecimals(currency), 0, 4);
    } catch (const Error &) {
        return 2;
    }
}

// The entry of a composition item in its sash's material list: the list has
// one entry per item in item order; a list that does not line up is
// searched by article.
const TkvfMatListItem *materialOf(const TkvfFurnComp &comp, int index)
{
    // A composition without a sash has no list, so its items are priced at zero.
    if (!comp.Sash)
        return nullptr;
    const TkvfMatList &list = comp.Sash->MatList();
    const QString &article = comp.Item(index).Article;
    // Fast path: the entry at the same index with the same article; otherwise FindMaterial looks
    // the article up in the whole list.
    if (index < int(list.size()) && list[size_t(index)].Article == article)
        return &list[size_t(index)];
    return FindMaterial(list, article);
}

// What a document prints for an item: its price (per piece, or per metre for
// items cut to length) and its cost for one piece of the position.
Money itemPrice(const TkvfFurnComp &comp, int index, int decimals)
{
    const TkvfMatListItem *entry = materialOf(comp, index);
    // An item without a list entry gets a zero price.
    return RoundToDecimals(entry ? entry->Price : Money(), decimals);
}

Money itemCost(const TkvfFurnComp &comp, int index, int decimals)
{
    // The cost is built from the already rounded price and the quantity in thousandths, so printed
    // price and cost agree.
    return DocumentCost(itemPrice(comp, index, decimals), ItemThousandths(comp.Item(index)), decimals);
}

Money compositionCost(const TkvfFurnComp &comp, int decimals)
{
    Money sum;
    for (int i = 0; i < comp.Count(); ++i)
        sum += itemCost(comp, i, decimals);
    return sum;
}

// The printed price of one piece: the costs of the compositions a document
// walks (the first sash's, and the second's of a two-sash position).
Money positionUnitCost(const TkvfConstruction &p, int decimals)
{
    Money sum;
    // The compositions are added in the same order as the composition walk: sash 1, then sash 2
    // only on a two-sash position.
    if (const TkvfFurnComp *c = p.Sash1().Composition())
        sum += compositionCost(*c, decimals);
    if (p.IsTwoSash())
        if (const TkvfFurnComp *c = p.Sash2().Composition())
            sum += compositionCost(*c, decimals);
    return sum;
}

Money positionCost(const TkvfConstruction &p, int decimals)
{
    // Unit cost times the piece count; e.g. a unit cost of 12.50 with Count 3 gives 37.50.
    return positionUnitCost(p, decimals) * std::int64_t(p.Count);
}

Money orderTotal(const TkvfOrder &o, int decimals)
{
    Money sum;
    // Only checked positions count, the same ones the position walk visits.
    for (int i = 0; i < o.PositionCount(); ++i)
        if (o.Position(i).Checked)
            sum += positionCost(o.Position(i), decimals);
    return sum;
}

// A material list row as printed: quantity in thousandths, price, cost.
Money materialPrice(const TkvfMatListItem &m, int decimals) { return RoundToDecimals(m.Price, decimals); }

Money materialCost(const TkvfMatListItem &m, int decimals)
{
    // Like item costs, built from the rounded price, so every row's cost matches its printed
    // price.
    return DocumentCost(materialPrice(m, decimals), QuantityThousandths(m.Quantity), decimals);
}

} // namespace

// ---- Record sources --------------------------------------------------------

class TDM_Report::Source : public ReportRecordSource
{
public:
    // which is a SourceIndex and picks the walk that each call drives.
    Source(TDM_Report &m, int which) : m(m), which(which) {}

    // The item and material cursors are reset to 0 without a bounds check; eof() decides whether a
    // row exists.
    void first() override
    {
        switch (which) {
        case OrderPos: m.orderPosFirst(); break;
        case SelPos: m.selPosFirst(); break;
        case FrameComp: m.compFirst(); break;
        case CompItem: m.m_itemCursor = 0; break;
        case MatList: m.m_matCursor = 0; break;
        }
    }
    void next() override
    {
        switch (which) {
        case OrderPos: m.orderPosNext(); break;
        case SelPos: m.selPosNext(); break;
        case FrameComp: m.compNext(); break;
        case CompItem: ++m.m_itemCursor; break;
        case MatList: ++m.m_matCursor; break;
        }
    }
    void prior() override
    {
        // Positions, selection items and compositions only walk forward.
        if (which == CompItem)
            --m.m_itemCursor;
        else if (which == MatList)
            --m.m_matCursor;
    }
    // Pointer walks end when their pointer is null. Index walks end when the cursor leaves
    // 0..count-1; e.g. with 3 items, cursor 3 is eof.
    bool eof() const override
    {
        switch (which) {
        case OrderPos: return !m.m_position;
        case SelPos: return !m.m_selItem;
        case FrameComp: return !m.m_comp;
        // Without a current composition the item source is empty at once.
        case CompItem: return !m.m_comp || m.m_itemCursor < 0 || m.m_itemCursor > m.m_comp->Count() - 1;
        case MatList:
            return !m.m_matList || m.m_matCursor < 0 || m.m_matCursor > int(m.m_matList->size()) - 1;
        }
        // Reached only for a which outside SourceIndex.
        return true;
    }

private:
    TDM_Report &m;
    int which;
};

TDM_Report::TDM_Report(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM_Report"));
    // One source per SourceIndex, each built with its own index.
    for (int i = 0; i < 5; ++i)
        m_sources[i] = std::make_unique<Source>(*this, i);
    g_module = this;
}

TDM_Report::~TDM_Report()
{
    // This check stops an older module's destruction from clearing a newer module's registration.
    if (g_module == this)
        g_module = nullptr;
}

TDM_Report *DM_Report() { return g_module; }

QString ExpandReportFileName(const QString &dir, const QString &fileName)
{
    // Surrounding spaces in the template's file name are ignored.
    return ExpandRelativePath(dir, fileName.trimmed(), PathStyle::Posix);
}

void TDM_Report::SetReportSource(TkvfOrder *order)
{
    // Clears all walk state and the selection through the other overload, then sets the order, so
    // an order and a selection are never set together.
    SetReportSource(static_cast<TkvfOrderSelection *>(nullptr));
    m_order = order;
}

void TDM_Report::SetReportSource(TkvfOrderSelection *selection)
{
    m_order = nullptr;
    m_selection = selection;
    m_position = nullptr;
    m_selItem = nullptr;
    m_itemPosition = {};
    // Cursors at -1 make the next walk start its scan at index 0.
    m_posCursor = m_selCursor = -1;
    m_comp = nullptr;
}

void TDM_Report::HookReport(const ReportTemplate &report) { m_report = report; }

PreparedReport TDM_Report::PrepareReport()
{
    // Preparing without a hooked template throws Error.
    if (!m_report)
        throw Error(QStringLiteral("Отчет не подключен к данным программы"));
    return prepareReport(*m_report, *this);
}

void TDM_Report::ReleaseReportData()
{
    // The selection goes too: its window may free it before the next run.
    SetReportSource(static_cast<TkvfOrder *>(nullptr));
    // The material list goes as well, and the next _INIT_ call rebuilds it.
    m_matList.reset();
    m_matCursor = 0;
    m_report.reset();
}

ReportRecordSource *TDM_Report::recordSource(const QString &name)
{
    // Names match without regard to case, e.g. "FRDORDERMATLIST"; an unknown name gives null.
    for (int i = 0; i < 5; ++i)
        if (name.compare(QLatin1String(kSourceNames[i]), Qt::CaseInsensitive) == 0)
            return m_sources[i].get();
    return nullptr;
}

// ---- Walks ------------------------------------------------------------------

void TDM_Report::orderPosFirst()
{
    m_posCursor = -1;
    // Clearing the selection item keeps value() from answering selection-item fields during an
    // order walk.
    m_selItem = nullptr;
    m_itemPosition = {};
    orderPosNext();
}

void TDM_Report::orderPosNext()
{
    m_position = nullptr;
    // The composition belonged to the previous position, so it is dropped before moving.
    m_comp = nullptr;
    if (!m_order)
        return;
    // Unchecked positions are skipped; e.g. with position 0 unchecked and 1 checked, the walk
    // stops at 1.
    for (int i = m_posCursor + 1; i < m_order->PositionCount(); ++i) {
        if (m_order->Position(i).Checked) {
            m_posCursor = i;
            m_position = &m_order->Position(i);
            return;
        }
    }
    // Parking the cursor past the end keeps later calls from finding anything, and m_position
    // stays null.
    m_posCursor = m_order->PositionCount();
}

void TDM_Report::selectItem(int index)
{
    m_selCursor = index;
    m_selItem = &m_selection->Item(index);
    m_itemPosition = m_selection->GetItemPosition(*m_selItem);
    // m_position takes whatever the lookup returns; value() checks it for null before use.
    m_position = m_itemPosition.Position;
}

void TDM_Report::selPosFirst()
{
    m_selCursor = -1;
    selPosNext();
}

void TDM_Report::selPosNext()
{
    m_selItem = nullptr;
    m_position = nullptr;
    m_comp = nullptr;
    // All item state is cleared first, so the walk's end leaves every pointer null.
    m_itemPosition = {};
    if (!m_selection)
        return;
    for (int i = m_selCursor + 1; i < m_selection->ItemCount(); ++i) {
        if (m_selection->Item(i).Checked) {
            selectItem(i);
            return;
        }
    }
    // As with positions, the cursor is parked past the end once no checked item remains.
    m_selCursor = m_selection->ItemCount();
}

void TDM_Report::compFirst()
{
    m_compOnSash2 = false;
    m_itemCursor = 0;
    // The walk starts on sash 1 with its item cursor at 0.
    m_comp = m_position ? m_position->Sash1().Composition() : nullptr;
    // A second sash with fittings is printed even when the first has none.
    if (!m_comp && m_position && m_position->IsTwoSash()) {
        m_compOnSash2 = true;
        m_comp = m_position->Sash2().Composition();
    }
}

void TDM_Report::compNext()
{
    m_itemCursor = 0;
    // The walk ends when there is no position, when sash 2 was already visited, or on a
    // single-sash position. For a two-sash position with fittings on both sashes, it visits sash
    // 1, then sash 2, then ends.
    if (!m_position || m_compOnSash2 || !m_position->IsTwoSash()) {
        m_comp = nullptr;
        return;
    }
    m_compOnSash2 = true;
    // A second sash without a composition leaves m_comp null, which ends the walk.
    m_comp = m_position->Sash2().Composition();
}

// ---- Value requests ---------------------------------------------------------

std::optional<ReportValue> TDM_Report::value(const QString &name)
{
    // Names are trimmed and upper-cased, so " _order_no " matches _ORDER_NO.
    const QString key = name.trimmed().toUpper();
    // The lookup order settles overlapping keys: during a selection walk, _POS_* fields come from
    // the item's position before order or selection fields are tried.
    if (auto v = firmValue(key))
        return v;
    if (m_order)
        if (auto v = orderValue(key))
            return v;
    if (m_selItem) {
        if (key == QLatin1String("_POS_ORDERNO"))
            return text(m_selItem->OrderNo);
        if (m_position)
            if (auto v = positionValue(key, *m_position))
                return v;
    }
    // During an order walk, position fields come from the current checked position.
    if (m_order && m_position)
        if (auto v = positionValue(key, *m_position))
            return v;
    if (m_selection)
        if (auto v = selectionValue(key))
            return v;
    // The total covers the whole list, whatever the cursor, and uses the same rounded costs as the
    // rows.
    if (m_matList && key == QLatin1String("_OMS_TOTAL")) {
        Money sum;
        for (const TkvfMatListItem &m : *m_matList)
            sum += materialCost(m, m_matDecimals);
        return money(sum);
    }
    // Row fields answer only while the cursor is on an existing row.
    if (m_matList && m_matCursor >= 0 && m_matCursor < int(m_matList->size()))
        if (auto v = materialValue(key))
            return v;
    if (m_comp) {
        if (auto v = compositionValue(key))
            return v;
        // Item fields need the item cursor inside the current composition.
        if (m_itemCursor >= 0 && m_itemCursor < m_comp->Count())
            if (auto v = itemValue(key))
                return v;
    }
    return std::nullopt;
}

std::optional<ReportValue> TDM_Report::firmValue(const QString &key) const
{
    // Any key without the _KVF_ prefix is rejected here, before the table is scanned.
    if (!key.startsWith(QLatin1String("_KVF_")))
        return std::nullopt;
    if (key == QLatin1String("_KVF_CONFIGNAME"))
        return text(ConfigName);
    // Without a setup an empty firm record is used, so every firm field prints as empty text.
    static const TFirmInfo none;
    const TkvfSetup *setup = kvfSetup();
    const TFirmInfo &f = setup ? setup->Firm : none;
    static const std::pair<const char *, QString TFirmInfo::*> fields[] = {
        {"_KVF_FIRMNAME", &TFirmInfo::Name},       {"_KVF_ADDRESS", &TFirmInfo::Address},
        {"_KVF_JUSTADDRESS", &TFirmInfo::JustAddress}, {"_KVF_ZIPCODE", &TFirmInfo::ZipCode},
        {"_KVF_PHONE_1", &TFirmInfo::Phone1},      {"_KVF_PHONE_2", &TFirmInfo::Phone2},
        {"_KVF_PHONE_3", &TFirmInfo::Phone3},      {"_KVF_FAX", &TFirmInfo::Fax},
        {"_KVF_EMAIL", &TFirmInfo::EMail},         {"_KVF_INTERNET", &TFirmInfo::Internet},
        {"_KVF_INN", &TFirmInfo::INN},             {"_KVF_ACCOUNT", &TFirmInfo::Account},
        {"_KVF_DIRECTOR", &TFirmInfo::Director},   {"_KVF_BOOKKEEPER", &TFirmInfo::BookKeeper},
    };
    for (const auto &[name, member] : fields)
        if (key == QLatin1String(name))
            return text(f.*member);
    if (key == QLatin1String("_KVF_PHONES")) {
        QString line;
        for (const QString *phone : {&f.Phone1, &f.Phone2, &f.Phone3, &f.Fax}) {
            if (phone->isEmpty())
                continue;
            // The zip code goes before the first non-empty number, and the others follow after
            // commas. For example, phones "1", "" and "3" with fax "4" give ZipCode + " 1,3,4".
            line += line.isEmpty() ? f.ZipCode + QLatin1Char(' ') + *phone : QLatin1Char(',') + *phone;
        }
        return text(line);
    }
    return std::nullopt;
}

std::optional<ReportValue> TDM_Report::orderValue(const QString &key) const
{
    const TkvfOrder &o = *m_order;
    if (key == QLatin1String("_ORDER_NO")) return text(o.OrderNo);
    if (key == QLatin1String("_ORDER_ALTNO")) return text(o.AltOrderNo);
    if (key == QLatin1String("_ORDER_CUSTOMER")) return text(o.Customer);
    if (key == QLatin1String("_ORDER_OBJ")) return text(o.ObjectName);
    if (key == QLatin1String("_ORDER_ADDRESS")) return text(o.Address);
    if (key == QLatin1String("_ORDER_PHONE")) return text(o.Phone);
    if (key == QLatin1String("_ORDER_REMARK")) return text(o.Remark);
    if (key == QLatin1String("_ORDER_DATE")) return ReportValue::date(o.OrderDate);
    if (key == QLatin1String("_ORDER_FURNSYS")) return text(GetSystemName(o.FurnSys));
    if (key == QLatin1String("_ORDER_FURNCOLOR")) return text(GetColorName(o.FurnColor));
    if (key == QLatin1String("_ORDER_PROFSYS")) return text(GetStrikeSystemName(o.ProfSys));
    if (key == QLatin1String("_ORDER_PRICEGROUPNO")) return ReportValue::integer(o.PriceGroupNo);
    if (key == QLatin1String("_ORDER_GETTOTALNDS")) return ReportValue::boolean(o.GetTotalNDS);
    if (key == QLatin1String("_ORDER_SHOWINCLUDENDS")) return ReportValue::boolean(o.ShowIncludeNDS);
    if (key == QLatin1String("_ORDER_NDSTAX")) return ReportValue::real(ShortestDecimal(o.NDSTax));
    if (key == QLatin1String("_ORDER_CURRENCY")) return text(GetCurrencyName(o.Currency));
    // Sums of the marked positions as printed, for quotations.
    if (key == QLatin1String("_ORDER_TOTAL") || key == QLatin1String("_ORDER_NDSSUM")
        || key == QLatin1String("_ORDER_TOTALWITHNDS") || key == QLatin1String("_ORDER_NDSINCLUDED")) {
        // The totals are recomputed from the positions on every request.
        const int decimals = currencyDecimals(o.Currency);
        const Money total = orderTotal(o, decimals);
        if (key == QLatin1String("_ORDER_TOTAL"))
            return money(total);
        if (key == QLatin1String("_ORDER_NDSINCLUDED"))
            return money(DocumentIncludedPercent(total, o.NDSTax, decimals));
        // VAT is added only when GetTotalNDS is set; otherwise _ORDER_NDSSUM is zero and
        // _ORDER_TOTALWITHNDS equals the total.
        const Money vat = o.GetTotalNDS ? DocumentPercentOf(total, o.NDSTax, decimals) : Money();
        return money(key == QLatin1String("_ORDER_NDSSUM") ? vat : total + vat);
    }
    if (key == QLatin1String("_ORDER_POSCOUNT")) return ReportValue::integer(o.CheckedCount());
    return std::nullopt;
}

std::optional<ReportValue> TDM_Report::positionValue(const QString &key, const TkvfConstruction &p) const
{
    if (key == QLatin1String("_POS_NO")) return text(p.PosNo);
    if (key == QLatin1String("_POS_NAME")) return text(p.PosName);
    if (key == QLatin1String("_POS_NUMBER")) return ReportValue::integer(p.Count);
    if (key == QLatin1String("_POS_OBJECTTYPE")) return ReportValue::integer(p.ObjectType);
    if (key == QLatin1String("_POS_NOTE")) return text(p.Notes.join(QLatin1String("\r\n")));
    if (key == QLatin1String("_POS_PROFSYS")) return text(GetStrikeSystemName(p.ProfSys));
    if (key == QLatin1String("_POS_FURNSYS")) return text(GetSystemName(p.FurnSys));
    if (key == QLatin1String("_POS_COLOR")) return text(GetColorName(p.FurnColor));
    // Sizes and prices of the position, for quotations.
    if (key == QLatin1String("_POS_WIDTH")) return ReportValue::integer(p.RebateSize().Width);
    if (key == QLatin1String("_POS_HEIGHT")) return ReportValue::integer(p.RebateSize().Height);
    // Rounded to the decimals of the currency that positionDecimals picks for this position.
    if (key == QLatin1String("_POS_UNITCOST")) return money(positionUnitCost(p, positionDecimals()));
    if (key == QLatin1String("_POS_COST")) return money(positionCost(p, positionDecimals()));
    return std::nullopt;
}

std::optional<ReportValue> TDM_Report::selectionValue(const QString &key) const
{
    const TkvfOrderSelection &s = *m_selection;
    if (key == QLatin1String("_SEL_NO")) return text(s.SelectionNo);
    if (key == QLatin1String("_SEL_DATE")) return ReportValue::date(s.SelDate);
    if (key == QLatin1String("_SEL_NAME")) return text(s.Name);
    if (key == QLatin1String("_SEL_NOTE")) return text(s.Notes.join(QLatin1String("\r\n")));
    if (key == QLatin1String("_SEL_ORDERLIST")) {
        // A wait cursor is shown while the text of order numbers is built.
        WaitCursor wait;
        return text(s.OrderNumbersText());
    }
    if (key == QLatin1String("_SEL_PRICEGROUPNO")) return ReportValue::integer(s.PriceGroupNo);
    if (key == QLatin1String("_SEL_NDSTAX")) return ReportValue::real(ShortestDecimal(s.NDSTax));
    if (key == QLatin1String("_SEL_CURRENCY")) return text(GetCurrencyName(s.Currency));
    return std::nullopt;
}

std::optional<ReportValue> TDM_Report::materialValue(const QString &key) const
{
    // value() calls this only with the cursor inside the list.
    const TkvfMatListItem &m = (*m_matList)[size_t(m_matCursor)];
    if (key == QLatin1String("_OMS_ID")) return text(m.Article);
    if (key == QLatin1String("_OMS_ARTICLE")) return text(catalogText(m.Article, "Article"));
    if (key == QLatin1String("_OMS_PRODARTICLE")) return text(catalogText(m.Article, "ProdArticle"));
    if (key == QLatin1String("_OMS_PRODARTICLE1")) return text(catalogText(m.Article, "ProdArticle1"));
    if (key == QLatin1String("_OMS_PRODARTICLE2")) return text(catalogText(m.Article, "ProdArticle2"));
    if (key == QLatin1String("_OMS_PRODARTICLE3")) return text(catalogText(m.Article, "ProdArticle3"));
    if (key == QLatin1String("_OMS_NAME")) return text(GetArticleName(m.Article, false));
    if (key == QLatin1String("_OMS_UNIT")) return text(GetArticleUnit(m.Article));
    // The quantity is held in thousandths; e.g. 2500 prints as 2.5.
    if (key == QLatin1String("_OMS_NUMBER")) return ReportValue::real(double(QuantityThousandths(m.Quantity)) / 1000.0);
    if (key == QLatin1String("_OMS_PRICE")) return money(materialPrice(m, m_matDecimals));
    if (key == QLatin1String("_OMS_COST")) return money(materialCost(m, m_matDecimals));
    return std::nullopt;
}

std::optional<ReportValue> TDM_Report::compositionValue(const QString &key) const
{
    const TkvfFurnComp &c = *m_comp;
    if (key == QLatin1String("_CFCS_FALZSIZE_WIDTH") || key == QLatin1String("_CFCS_FALZSIZE_HEIGHT")) {
        // A composition without a sash reports a size of 0 x 0.
        const TkvfFlugel::Size size = c.Sash ? c.Sash->RebateSize() : TkvfFlugel::Size{};
        return ReportValue::integer(key.endsWith(QLatin1String("WIDTH")) ? size.Width : size.Height);
    }
    if (key == QLatin1String("_CFCS_HANDLEHEIGHT")) return ReportValue::integer(c.Sash ? handleHeight(*c.Sash) : 0);
    if (key == QLatin1String("_CFCS_FURNSYS")) return text(GetSystemName(c.FurnSys));
    if (key == QLatin1String("_CFCS_PROFSYS")) return text(GetStrikeSystemName(c.ProfSys));
    if (key == QLatin1String("_CFCS_FURNCOLOR")) return text(GetColorName(c.FurnColor));
    if (key == QLatin1String("_CFCS_COMPLECTNAME") || key == QLatin1String("_CFCS_PRINTABLE")) {
        QString printName;
        // Both keys come from one lookup: the printable flag and the print name.
        const bool printable = GetComponentPrintInfo(c.MainSet, printName);
        return key == QLatin1String("_CFCS_PRINTABLE") ? ReportValue::boolean(printable) : text(printName);
    }
    if (key == QLatin1String("_CFCS_PROPERTY")) return text(propertyIds(c, true));
    if (key == QLatin1String("_CFCS_ALLPROPERTY")) return text(propertyIds(c, false));
    // Which sash and what its fittings cost, for quotations.
    if (key == QLatin1String("_CFCS_SASHNO")) return ReportValue::integer(m_compOnSash2 ? 2 : 1);
    if (key == QLatin1String("_CFCS_COST")) return money(compositionCost(c, positionDecimals()));
    return std::nullopt;
}

std::optional<ReportValue> TDM_Report::itemValue(const QString &key) const
{
    // value() calls this only with the item cursor inside the composition.
    const TkvfFurnItem &item = m_comp->Item(m_itemCursor);
    // The index is zero-based within the composition.
    if (key == QLatin1String("_FCIS_INDEX")) return ReportValue::integer(m_itemCursor);
    if (key == QLatin1String("_FCIS_ID")) return text(item.Article);
    static const std::pair<const char *, const char *> catalogFields[] = {
        {"_FCIS_ARTICLE", "Article"},         {"_FCIS_PRODARTICLE", "ProdArticle"},
        {"_FCIS_PRODARTICLE1", "ProdArticle1"}, {"_FCIS_PRODARTICLE2", "ProdArticle2"},
        {"_FCIS_PRODARTICLE3", "ProdArticle3"}, {"_FCIS_NAME", "Name"},
        {"_FCIS_SHORTNAME", "ShortName"},     {"_FCIS_GOST", "GOST"},
        {"_FCIS_UNIT", "Unit"},               {"_FCIS_PRINTABLE", "Printable"},
    };
    for (const auto &[name, field] : catalogFields)
        if (key == QLatin1String(name))
            return fieldValue(GetArticleField(item.Article, QString::fromLatin1(field), true));
    if (key == QLatin1String("_FCIS_SIDENO")) return ReportValue::integer(item.SideNo);
    if (key == QLatin1String("_FCIS_PARENTCOMPLECT")) return text(item.ParentSet);
    if (key == QLatin1String("_FCIS_PARENTCOMPLECT_NAME")) return text(GetSetName(item.ParentSet));
    if (key == QLatin1String("_FCIS_LENGTH")) return ReportValue::real(double(item.Length));
    if (key == QLatin1String("_FCIS_COUNT")) return ReportValue::integer(item.Quantity);
    if (key == QLatin1String("_FCIS_HISTORY")) return text(item.History);
    if (key == QLatin1String("_FCIS_COMMENT")) return text(item.Comment);
    // Price (per piece, or per metre for cut items) of the item's article in
    // its sash's material list, and the item's cost, as printed.
    if (key == QLatin1String("_FCIS_PRICE")) return money(itemPrice(*m_comp, m_itemCursor, positionDecimals()));
    if (key == QLatin1String("_FCIS_COST")) return money(itemCost(*m_comp, m_itemCursor, positionDecimals()));
    return std::nullopt;
}

int TDM_Report::positionDecimals() const
{
    // A selection item's position is priced in its own order's currency.
    if (m_selItem && m_itemPosition.Order)
        return currencyDecimals(m_itemPosition.Order->Currency);
    if (m_order)
        return currencyDecimals(m_order->Currency);
    return 2;
}

// ---- User functions -----------------------------------------------------------

void TDM_Report::initMaterialList(bool selection, const QString &sortMode)
{
    // The list is created on first use and reused afterwards.
    if (!m_matList)
        m_matList = std::make_unique<TkvfMatList>();
    m_matList->clear();
    m_matCursor = 0;
    // Without a matching source the decimals stay at 2.
    m_matDecimals = 2;
    if (selection && m_selection)
        m_matDecimals = currencyDecimals(m_selection->Currency);
    else if (!selection && m_order)
        m_matDecimals = currencyDecimals(m_order->Currency);
    try {
        if (selection && m_selection)
            m_selection->CollectMaterials(m_matList.get());
        else if (!selection && m_order)
            m_order->CollectMaterials(m_matList.get());
        else
            return;
        // Only the exact text "SORT_BY_NAME" sorts by name; any other argument, an empty one
        // included, sorts by article.
        if (sortMode == QLatin1String("SORT_BY_NAME"))
            SortMaterialsByName(*m_matList);
        else
            SortMaterialsByArticle(*m_matList);
    } catch (const Error &e) {
        // An Error while collecting or sorting is shown in a box, and the report carries on.
        ShowErrorBox(e.text());
    }
}

std::optional<ReportValue> TDM_Report::call(const QString &name, const ExprArguments &args,
                                            ReportServices &services)
{
    const QString key = name.trimmed().toUpper();
    const ReportValue nothing = text(QString());
    // Any key containing _INIT_ returns empty text. Only the two material-list keys build a list,
    // with argument 0 as the sort mode.
    if (key.contains(QLatin1String("_INIT_"))) {
        if (key == QLatin1String("_INIT_ORDERMATLIST") || key == QLatin1String("_INIT_SELMATLIST"))
            initMaterialList(key == QLatin1String("_INIT_SELMATLIST"), argText(args, 0));
        return nothing;
    }
    if (key == QLatin1String("_LOADLOGO")) {
        const QString logo = kvfSetup() ? kvfSetup()->ReportLogo : QString();
        const QString logoName = QStringLiteral("LogoPicture");
        // The logo is loaded only when the template has a picture object named LogoPicture, the
        // setup names a logo, and that file exists in CatalogDir.
        if (services.hasPictureObject(logoName) && !logo.isEmpty()) {
            const QString file = JoinPath(CatalogDir, logo);
            if (QFileInfo(file).isFile())
                services.loadPicture(logoName, file);
        }
        return nothing;
    }
    if (key == QLatin1String("_MONEYBYWORD_RUS")) {
        // The currency words come from the order, so a report without an order gets empty text.
        if (!m_order)
            return nothing;
        Money amount;
        if (const auto v = argValue(args, 0)) {
            // A numeric argument is converted directly, and text is parsed; a missing or
            // unparsable argument spells out a zero amount.
            if (v->isNumber())
                amount = Money::fromDouble(v->toNumber());
            else if (const auto parsed = Money::parse(v->toString().trimmed()))
                amount = *parsed;
        }
        CurrencyWords words;
        GetCurrencyWords(m_order->Currency, words);
        return text(MoneyInWords(words, false, amount));
    }
    if (key == QLatin1String("_GETCATALOG_FIELDBYID")) {
        const QString code = argText(args, 0), field = argText(args, 1);
        const QString unknown = QStringLiteral("???");
        if (code.isEmpty() || field.isEmpty() || !locateCatalog(code) || !DM().T_Catalog.findField(field))
            return text(unknown);
        return fieldValue(DM().T_Catalog.fieldValue(field));
    }
    if (key == QLatin1String("_GETCATALOG_FIELDLISTBYID")) {
        const QString codes = argText(args, 0), fields = argText(args, 1);
        QString sep = argText(args, 2);
        if (codes.isEmpty() || fields.isEmpty())
            return text(QStringLiteral("???"));
        if (sep.isEmpty())
            sep = QStringLiteral("\r\n");
        QString out;
        TDataTable &catalog = DM().T_Catalog;
        // Each code's field values are run together, and the separator follows every code, the
        // last one included. An unknown code adds only the separator, and an unknown field name
        // prints as itself.
        for (const QString &code : splitList(codes)) {
            if (locateCatalog(code))
                for (const QString &field : splitList(fields))
                    out += catalog.findField(field) ? fieldText(catalog.fieldValue(field)) : field;
            out += sep;
        }
        return text(out);
    }
    if (key == QLatin1String("_GETSYSPROP_FIELDLISTBYID")) {
        const QString ids = argText(args, 0), fields = argText(args, 1);
        QString sep = argText(args, 2);
        if (ids.isEmpty() || fields.isEmpty())
            return text(QStringLiteral("???"));
        if (sep.isEmpty())
            sep = QStringLiteral("\r\n");
        // Every field value is a part of its own: separators between them,
        // each distinct value once.
        TDataTable &props = DM().T_SysProp;
        QStringList parts;
        for (const QString &id : splitList(ids)) {
            bool ok = false;
            const int keyValue = id.trimmed().toInt(&ok);
            if (!ok || !props.findKey({keyValue}))
                continue;
            for (const QString &field : splitList(fields)) {
                const QString v = props.findField(field) ? fieldText(props.fieldValue(field)) : field;
                // A value is added unless some part already taken, once trimmed, equals it.
                if (std::none_of(parts.cbegin(), parts.cend(), [&](const QString &p) { return p.trimmed() == v; }))
                    parts << v;
            }
        }
        return text(parts.join(sep));
    }
    if (key == QLatin1String("_REPLACESTR")) {
        QString s = argText(args, 0);
        const QString from = argText(args, 1);
        // An empty subject or an empty search text gives empty text.
        if (s.isEmpty() || from.isEmpty())
            return nothing;
        // A missing third argument is an empty replacement, so every occurrence is deleted.
        return text(s.replace(from, argText(args, 2), Qt::CaseSensitive));
    }
    if (key == QLatin1String("_GETFURNITEM_FIELDBYID")) {
        const QString id = argText(args, 0), field = argText(args, 1);
        TDataTable &items = DM().T_FrnItem;
        if (id.isEmpty() || field.isEmpty() || !items.findKey({id}) || !items.findField(field))
            return text(QStringLiteral("???"));
        return fieldValue(items.fieldValue(field));
    }
    // Names that are not user functions are left to other handlers.
    return std::nullopt;
}

// ---- Drawing ------------------------------------------------------------------

DrawRoutine TDM_Report::drawing(const QString &)
{
    // With no current position there is nothing to draw, and an empty routine is returned.
    if (!m_position)
        return {};
    // Pages are painted after the walk has moved on (and a selection item's
    // order file may be gone): the routine keeps a copy of the position.
    auto copy = std::make_shared<TkvfConstruction>();
    copy->Copy(*m_position);
    return [copy](QPainter &painter, const QRectF &rect) { DrawPosition(painter, rect, *copy); };
}

void TDM_Report::DrawPosition(QPainter &painter, const QRectF &rect, const TkvfConstruction &position)
{
    // The drawing works in whole pixels of a 200 dpi sheet, scaled to the
    // device, so the picture and its labels keep their proportions at any
    // resolution and stay vectors on vector devices.
    constexpr double kDrawDpi = 200.0;
    const QPaintDevice *device = painter.device();
    // A painter without a device is treated as a 96 dpi screen.
    const double dpi = device ? device->logicalDpiX() : 96.0;
    // The scale from drawing units to device pixels; e.g. a 600 dpi printer gives 3, a 96 dpi
    // screen 0.48.
    const double f = dpi / kDrawDpi;
    // A non-positive scale or an empty rectangle draws nothing.
    if (!(f > 0) || rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(rect.topLeft());
    painter.scale(f, f);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(22); // about 8 pt at 200 dpi
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A margin of about 2 mm keeps the outline and the arrow heads of its
    // chains off the object's frame.
    const int w = int(rect.width() / f), h = int(rect.height() / f);
    // The margin is 16 units, or a tenth of the shorter side when that is smaller; e.g. 400 x 300
    // gives 16, 100 x 80 gives 8.
    const int margin = qMin(16, qMin(w, h) / 10);
    // The right and bottom coordinates are inclusive, hence the -1.
    position.Draw(painter, margin, margin, w - 1 - margin, h - 1 - margin, 1.0, SizeOptions::Full());
    // Restoring undoes the translation, scale, font and pen, so the caller's painter state is left
    // as it was.
    painter.restore();
}

} // namespace kv
