#include "model/SelectionFill.h"

#include "core/PricingContext.h"

namespace kv {

std::vector<TkvfAddedItem> AddOrderPositions(TkvfOrderSelection &selection, const TkvfOrder &order,
                                             const QString &orderFile)
{
    std::vector<TkvfAddedItem> added;
    const QString ref = selection.FileRefOf(orderFile);
    for (int i = 0; i < order.PositionCount(); ++i) {
        const TkvfConstruction &p = order.Position(i);
        TkvfAddedItem a;
        a.Index = selection.IndexOf(order.OrderNo, p.PosNo);
        a.Appended = a.Index < 0;
        TkvfOrderSelectionItem &item = a.Appended ? selection.AddItem() : selection.Item(a.Index);
        if (a.Appended)
            a.Index = selection.ItemCount() - 1;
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

std::vector<TkvfAddedItem> AddOrderFile(TkvfOrderSelection &selection, const QString &orderFile)
{
    TkvfOrder order;
    if (!order.LoadFromFile(orderFile).loaded)
        return {};
    return AddOrderPositions(selection, order, orderFile);
}

namespace {

// Puts the pricing context back when the totals are done or an error passes.
class PricingScope
{
public:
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
