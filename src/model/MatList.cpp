/*
 * Builds and prices the material lists of sashes from their fittings items. BuildSashMaterials
 * turns one sash's items into priced materials, and MergeMaterials adds a sash's list into a
 * combined one, scaled by a multiplier and matched by article. The remaining functions reprice,
 * total and sort such lists by article code or by article name.
 */
#include "MatList.h"

#include "model/FurnComp.h"
#include "model/ModelServices.h"
#include "model/Sash.h"
#include "tools/Messages.h"
#include "tools/Win1251.h"

#include <algorithm>
#include <utility>

namespace kv {

void TkvfMatListItem::SaveToStream(TSpecStream &s) const
{
    WriteString(s, Article);
    WriteReal(s, Quantity);
    WriteMoney(s, CatalogPrice);
    WriteReal(s, ReservedReal);
    WriteMoney(s, ReservedAmount);
    WriteMoney(s, Price);
    WriteMoney(s, Cost);
}

void TkvfMatListItem::LoadFromStream(TSpecStream &s, const QString &)
{
    Article = ReadString(s);
    Quantity = ReadSingle(s);
    CatalogPrice = ReadMoney(s);
    ReservedReal = ReadSingle(s);
    ReservedAmount = ReadMoney(s);
    Price = ReadMoney(s);
    Cost = ReadMoney(s);
}

// Copies by writing to a stream and reading it back with the current stamp. Errors are shown in a
// box and not thrown.
void CopyMaterial(TkvfMatListItem &target, const TkvfMatListItem &source)
{
    try {
        TSpecStream stream;
        source.SaveToStream(stream);
        stream.seek(0);
        target.LoadFromStream(stream, stamps::Order);
    } catch (const Error &e) {
        ShowErrorBox(QStringLiteral("Ошибка копирования материала!\r\n(%1)").arg(e.text()));
    }
}

const TkvfMatListItem *FindMaterial(const TkvfMatList &list, const QString &article)
{
    for (const TkvfMatListItem &item : list)
        if (item.Article == article)
            return &item;
    return nullptr;
}

TkvfMatListItem *FindMaterial(TkvfMatList &list, const QString &article)
{
    // The list is non-const here, so the result of the const overload may be written through.
    return const_cast<TkvfMatListItem *>(FindMaterial(std::as_const(list), article));
}

float MaterialQuantity(const TkvfFurnItem &item)
{
    // For cut items, the length in mm is turned into metres times the count: 3 pieces of 1500 mm
    // give 4.5. Pieces of length 0 give their quantity.
    return item.Length > 0 ? float(double(item.Quantity) * double(item.Length) / 1000.0) : float(item.Quantity);
}

void BuildSashMaterials(TkvfFlugel &sash)
{
    TkvfMatList &list = sash.MatList();
    // A sash without a composition ends up with an empty list.
    list.clear();
    const TkvfFurnComp *comp = sash.Composition();
    if (!comp)
        return;
    ModelServices &services = modelServices();
    list.reserve(size_t(comp->Count()));
    for (int i = 0; i < comp->Count(); ++i) {
        const TkvfFurnItem &fi = comp->Item(i);
        TkvfMatListItem m;
        m.Article = fi.Article;
        m.Quantity = MaterialQuantity(fi);
        const Money p = services.ArticlePrice(fi.Article);
        m.CatalogPrice = p;
        // The price starts at the catalog price, and the cost is that price times the quantity.
        m.Price = p;
        m.Cost = p * double(m.Quantity);
        list.push_back(std::move(m));
    }
}

void MergeMaterials(TkvfMatList &target, const TkvfFlugel &sash, qint32 multiplier)
{
    for (const TkvfMatListItem &m : sash.MatList()) {
        TkvfMatListItem *t = FindMaterial(target, m.Article);
        if (t) {
            // An existing entry keeps its own price. For example, 2.0 already in the target plus
            // 1.5 from the sash with multiplier 3 gives 6.5.
            t->Quantity = float(double(t->Quantity) + double(m.Quantity) * multiplier);
        } else {
            target.emplace_back();
            t = &target.back();
            CopyMaterial(*t, m);
            t->Quantity = float(double(multiplier) * double(t->Quantity));
        }
        // The cost is recomputed from the entry's price after every addition.
        t->Cost = t->Price * double(t->Quantity);
    }
}

void RepriceMaterials(TkvfMatList &list)
{
    ModelServices &services = modelServices();
    for (TkvfMatListItem &m : list) {
        const Money p = services.ArticlePrice(m.Article);
        m.CatalogPrice = p;
        // Overwrites any changed price with the catalog price.
        m.Price = p;
        m.Cost = p * double(m.Quantity);
    }
}

Money MaterialsTotal(const TkvfMatList &list)
{
    Money total;
    for (const TkvfMatListItem &m : list)
        total += m.Cost;
    return total;
}

void SortMaterialsByArticle(TkvfMatList &list)
{
    // std::sort does not keep the order of equal articles.
    std::sort(list.begin(), list.end(), [](const TkvfMatListItem &a, const TkvfMatListItem &b) {
        return cp1251::compare(a.Article, b.Article) < 0;
    });
}

void SortMaterialsByName(TkvfMatList &list)
{
    // Names are looked up once per item, before anything moves, so a missing
    // article leaves the list as it was.
    ModelServices &services = modelServices();
    std::vector<std::pair<QString, TkvfMatListItem>> keyed;
    keyed.reserve(list.size());
    for (const TkvfMatListItem &m : list)
        keyed.emplace_back(services.ArticleName(m.Article), m);
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        return cp1251::compare(a.first, b.first) < 0;
    });
    // keyed holds exactly one entry per list item, so each position is overwritten once.
    for (size_t i = 0; i < keyed.size(); ++i)
        list[i] = std::move(keyed[i].second);
}

} // namespace kv
