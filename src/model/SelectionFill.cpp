/*
 * Merges the positions of orders into an order selection, and works out the selection's material
 * totals. The merger builds a hash once. It maps the upper-cased order and position numbers of the
 * existing items to the first item index holding each pair. add() looks up each position, then
 * either updates that item or appends a new one and records it, so a later position with the same
 * key reaches the appended item. SelectionTotals installs the selection's rates, currency and VAT
 * as the pricing context and restores the previous context when it leaves, on an exception too.
 */
#include "model/SelectionFill.h"

#include "core/PricingContext.h"
#include "tools/Win1251.h"

namespace kv {

TkvfSelectionMerger::TkvfSelectionMerger(TkvfOrderSelection &selection) : m_selection(selection)
{
    m_first.reserve(selection.ItemCount());
    for (int i = 0; i < selection.ItemCount(); ++i) {
        const TkvfOrderSelectionItem &item = selection.Item(i);
        Key key(cp1251::toUpper(item.OrderNo), cp1251::toUpper(item.PosNo));
        // Only the first item holding a key is indexed; later duplicates in the selection are
        // never updated by add().
        if (!m_first.contains(key))
            m_first.insert(std::move(key), i);
    }
}

std::vector<TkvfAddedItem> TkvfSelectionMerger::add(const TkvfOrder &order, const QString &orderFile)
{
    std::vector<TkvfAddedItem> added;
    added.reserve(size_t(order.PositionCount()));
    // The file reference is worked out once and shared by every position of the order.
    const QString ref = m_selection.FileRefOf(orderFile);
    const QString orderKey = cp1251::toUpper(order.OrderNo);
    for (int i = 0; i < order.PositionCount(); ++i) {
        const TkvfConstruction &p = order.Position(i);
        TkvfAddedItem a;
        // The numbers written below keep the key: they equal it upper-cased.
        Key key(orderKey, cp1251::toUpper(p.PosNo));
        const auto it = m_first.constFind(key);
        a.Appended = it == m_first.constEnd();
        // A new item's index is taken as the item count before AddItem is called.
        a.Index = a.Appended ? m_selection.ItemCount() : it.value();
        if (a.Appended)
            m_first.insert(std::move(key), a.Index);
        TkvfOrderSelectionItem &item = a.Appended ? m_selection.AddItem() : m_selection.Item(a.Index);
        const TkvfFlugel::Size size = p.RebateSize();
        item.OrderNo = order.OrderNo;
        item.PosNo = p.PosNo;
        item.Width = float(size.Width);
        item.Height = float(size.Height);
        item.Count = p.Count;
        item.PosName = p.PosName;
        item.OrderFileRef = ref;
        added.push_back(a);
    }
    return added;
}

std::vector<TkvfAddedItem> AddOrderPositions(TkvfOrderSelection &selection, const TkvfOrder &order,
                                             const QString &orderFile)
{
    // A fresh merger rebuilds the hash from every item on each call.
    return TkvfSelectionMerger(selection).add(order, orderFile);
}

std::vector<TkvfAddedItem> TkvfSelectionMerger::addFile(const QString &orderFile)
{
    TkvfOrder order;
    // An order that fails to load yields an empty vector and leaves the selection untouched.
    if (!order.LoadFromFile(orderFile).loaded)
        return {};
    return add(order, orderFile);
}

namespace {

// Puts the pricing context back when the totals are done or an error passes.
class PricingScope
{
public:
    // The current context is copied into m_saved before any of it is overwritten.
    explicit PricingScope(const TkvfOrderSelection &s) : m_saved(pricingContext())
    {
        PricingContext &c = pricingContext();
        c.CurrentRates = &s.Rates;
        c.CurrentCurrency = s.Currency;
        c.CurrentVAT = s.NDSTax;
    }
    ~PricingScope() { pricingContext() = m_saved; }

private:
    PricingContext m_saved;
};

} // namespace

TkvfSelectionTotals SelectionTotals(const TkvfOrderSelection &selection)
{
    PricingScope scope(selection);
    TkvfSelectionTotals t;
    selection.CollectMaterials(&t.Materials);
    t.Net = MaterialsTotal(t.Materials);
    // The amount times the single-precision rate, exactly, rounded once, as for orders.
    t.VAT = Money::fromRaw(roundProduct(t.Net.raw(), double(selection.NDSTax), 100));
    t.Gross = t.Net + t.VAT;
    return t;
}

} // namespace kv
