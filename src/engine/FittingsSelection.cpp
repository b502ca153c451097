#include "FittingsSelection.h"

#include "ArticleResolution.h"
#include "CatalogLookups.h"
#include "PropertyConditions.h"
#include "Quantities.h"
#include "SashContext.h"
#include "SetExpansion.h"
#include "DocTests.h"
#include "ElementInfo.h"
#include "FieldCache.h"
#include "core/Data.h"
#include "model/Construction.h"
#include "model/Order.h"
#include "tools/Errors.h"
#include "tools/Geometry.h"

#include <optional>
#include <utility>

namespace kv {

namespace {

// An item as a later stage sees it when it visits it.
struct ItemView
{
    QString Article, Comment, ParentSet, History;
    qint32 Quantity, SideNo;
};

ItemView viewOf(const TkvfFurnItem &item)
{
    return {item.Article, item.Comment, item.ParentSet, item.History, item.Quantity, item.SideNo};
}

// The attachment rows of an article are the table's rows for its CatalogID,
// straight from the table's index; which of them belong to the item is
// tested row by row, each test named by the field it compares.
struct AttachmentColumns
{
    explicit AttachmentColumns(const TDataTable &t)
        : CatalogID(t, "CatalogID"), Number(t, "Number"), ItemSideNo(t, "ItemSideNo"),
          ItemComplectID(t, "ItemComplectID")
    {
    }
    Column CatalogID, Number, ItemSideNo, ItemComplectID;
};

struct PlateColumns : AttachmentColumns
{
    explicit PlateColumns(const TDataTable &t)
        : AttachmentColumns(t), Item(t, "Item"), StulpType(t, "StulpType"), PropKey(t, "PropKey")
    {
    }
    Column Item, StulpType, PropKey;
};

struct AccessoryColumns : AttachmentColumns
{
    explicit AccessoryColumns(const TDataTable &t)
        : AttachmentColumns(t), AccessoryID(t, "AccessoryID"), StulpType(t, "StulpType"), PropKey(t, "PropKey")
    {
    }
    Column AccessoryID, StulpType, PropKey;
};

struct CoverColumns : AttachmentColumns
{
    explicit CoverColumns(const TDataTable &t) : AttachmentColumns(t), AccessoryID(t, "AccessoryID"), Color(t, "Color")
    {
    }
    Column AccessoryID, Color;
};

DocTest sideTest(const AttachmentColumns &col, int row, const ItemView &item)
{
    const qint32 side = col.ItemSideNo.integer(row);
    return side == item.SideNo || side == 0 ? DocTest::None : DocTest::ItemSideNo;
}

// Rows for the sash's stulp kind or none, the item's side or none, and the
// item's parent set or none.
DocTest attachedRowTest(const AttachmentColumns &col, const Column &stulpType, int row, const ItemView &item,
                        quint8 stulpKind)
{
    const qint32 stulp = stulpType.integer(row);
    if (stulp != stulpKind && stulp != 0)
        return DocTest::StulpType;
    if (const DocTest side = sideTest(col, row, item); side != DocTest::None)
        return side;
    const QString set = col.ItemComplectID.text(row);
    return set == item.ParentSet || set.isEmpty() ? DocTest::None : DocTest::ItemComplectID;
}

// A strike-plate element restricted to a system group applies to the
// composition's system: CommonGrp = G exactly, or for a whole hundred
// (CommonGrp mod 100 = 0) the same hundred as G.
bool systemGroupApplies(const QString &elementId, const QString &furnSys)
{
    const ElementInfo element = GetElementInfo(elementId);
    if (!element.found || element.commonGrp == 0)
        return true;
    const qint32 group = element.commonGrp;
    qint32 system = 0;
    if (!ParseInteger(furnSys, system))
        system = group;
    if (group % 100 != 0)
        return group == system;
    return system / 100 * 100 == group / 100 * 100;
}

// Suspends the table's controls for a stage, as any walk over it does.
struct StageOn
{
    explicit StageOn(TDataTable &t) : t(t) { t.disableControls(); }
    ~StageOn() { t.enableControls(); }
    TDataTable &t;
};

void addStrikePlates(const SashContext &c, TkvfFurnComp &comp)
{
    TDataTable &plates = DM().T_FrnSchl;
    const StageOn stage(plates);
    const PlateColumns &col = ColumnsOf<PlateColumns>(plates);
    const int n = comp.Count();
    for (int i = 0; i < n; ++i) {
        const ItemView item = viewOf(std::as_const(comp).Item(i));
        const TDataTable::KeyRows rows = plates.rowsWhere(col.CatalogID.index(), item.Article);
        for (int k = 0; k < rows.size(); ++k) {
            const int row = rows.row(k);
            const QString element = col.Item.text(row);
            auto firstFailing = [&] {
                if (const DocTest t = attachedRowTest(col, col.StulpType, row, item, c.StulpKind); t != DocTest::None)
                    return t;
                if (!CheckProperties(col.PropKey.integer(row), comp.Properties, 0))
                    return DocTest::PropKey;
                if (!systemGroupApplies(element, comp.FurnSys))
                    return DocTest::CommonGrp;
                return DocTest::None;
            };
            if (firstFailing() != DocTest::None)
                continue;
            const qint32 number = col.Number.integer(row);
            ArticleRequest q;
            q.ElementId = element;
            q.SetName = QStringLiteral("Подбор ответных планок");
            q.StrikeSystem = comp.ProfSys;
            q.Required = true;
            q.Hand = c.Hand;
            q.StulpKind = c.StulpKind;
            q.Params = c.Params;
            ResolvedArticle found;
            if (!ResolveArticle(q, found, c.Chooser))
                continue;
            comp.AddItem(found.Article, item.ParentSet,
                         c.DebugMode ? QStringLiteral("%1 -> Элемент:%2 -> Артикул:%3")
                                           .arg(item.History, element, found.Article)
                                     : QString(),
                         c.DebugMode, 0, item.Comment, QuantityProduct(number, item.Quantity, element), item.SideNo);
        }
    }
}

void addCovers(const SashContext &c, TkvfFurnComp &comp)
{
    TDataTable &covers = DM().T_FrnAbd;
    const StageOn stage(covers);
    const CoverColumns &col = ColumnsOf<CoverColumns>(covers);
    const int n = comp.Count();
    for (int i = 0; i < n; ++i) {
        const ItemView item = viewOf(std::as_const(comp).Item(i));
        const TDataTable::KeyRows rows = covers.rowsWhere(col.CatalogID.index(), item.Article);
        auto test = [&](int row, const QString &colour) {
            return col.Color.text(row) != colour ? DocTest::Color : sideTest(col, row, item);
        };
        // Uncoloured covers serve every colour, but only when none of the chosen colour exists.
        QString colour;
        for (int k = 0; k < rows.size(); ++k)
            if (test(rows.row(k), c.CoverColour) == DocTest::None) {
                colour = c.CoverColour;
                break;
            }
        for (int k = 0; k < rows.size(); ++k) {
            const int row = rows.row(k);
            if (test(row, colour) != DocTest::None)
                continue;
            const QString accessory = col.AccessoryID.text(row);
            const qint32 number = col.Number.integer(row);
            comp.AddItem(accessory, item.ParentSet,
                         c.DebugMode ? QStringLiteral("%1 -> Артикул:%2").arg(item.History, accessory) : QString(),
                         c.DebugMode, 0, item.Comment, QuantityProduct(number, item.Quantity, accessory),
                         item.SideNo);
        }
    }
}

void addAccessories(const SashContext &c, TkvfFurnComp &comp)
{
    TDataTable &accessories = DM().T_FrnDop;
    const StageOn stage(accessories);
    const AccessoryColumns &col = ColumnsOf<AccessoryColumns>(accessories);
    const int n = comp.Count();
    for (int i = 0; i < n; ++i) {
        const ItemView item = viewOf(std::as_const(comp).Item(i));
        const TDataTable::KeyRows rows = accessories.rowsWhere(col.CatalogID.index(), item.Article);
        for (int k = 0; k < rows.size(); ++k) {
            const int row = rows.row(k);
            auto firstFailing = [&] {
                if (const DocTest t = attachedRowTest(col, col.StulpType, row, item, c.StulpKind); t != DocTest::None)
                    return t;
                if (!CheckProperties(col.PropKey.integer(row), comp.Properties, 0))
                    return DocTest::PropKey;
                return DocTest::None;
            };
            if (firstFailing() != DocTest::None)
                continue;
            const QString accessory = col.AccessoryID.text(row);
            const qint32 number = col.Number.integer(row);
            comp.AddItem(accessory, item.ParentSet,
                         c.DebugMode ? QStringLiteral("%1 -> Артикул:%2").arg(item.History, accessory) : QString(),
                         c.DebugMode, 0, item.Comment, QuantityProduct(number, item.Quantity, accessory),
                         item.SideNo);
        }
    }
}

} // namespace

bool SelectFittings(TkvfFurnComp &comp, const SelectionSettings &settings)
{
    TkvfFlugel *sash = comp.Sash;
    TkvfConstruction *construction = sash ? sash->Construction : nullptr;
    if (!construction)
        throw Error(QStringLiteral("Фурнитура рассчитывается только для створки позиции заказа!"));

    SashContext c;
    c.Sash = sash;
    if (construction->Arrangement == TkvfConstruction::LeftMain
        || construction->Arrangement == TkvfConstruction::RightMain)
        c.Partner = sash->OtherSash();
    c.DebugMode = settings.DebugMode;
    c.Chooser = settings.Chooser;

    c.Params.ProfWidth = construction->ProfWidth;
    c.Params.ProfThickness = construction->ProfThickness;
    GetRebateParams(construction->FalzType, c.Params, false);
    GetDornMass(sash->Dorn, c.Params, false);
    GetOpeningKind(construction->OpenType, c.Params, false);
    if (!(c.Params.DornMass > 0))
        throw Error(QStringLiteral("Не определена величина 'Дормасс'!"));
    if (c.Params.FalzLuft < 1 || c.Params.FalzSize < 1 || c.Params.FalzPos < 1)
        throw Error(QStringLiteral("В документации не установлены\r\nпараметры фальца %1/%2-%3!")
                        .arg(c.Params.FalzLuft)
                        .arg(c.Params.FalzSize)
                        .arg(c.Params.FalzPos));

    TDataTable &sets = DM().T_FrnComp;
    if (!sets.locate(QStringLiteral("ID"), comp.MainSet))
        throw Error(QStringLiteral("Комплект фурнитуры [%1] не найден в документации!").arg(comp.MainSet));
    c.Hand = RowView(sets).integer("Direct");

    if (const TkvfOrder *order = construction->Order) {
        c.OuterColour = order->OuterColor;
        c.InnerColour = order->InnerColor;
    }
    c.CoverColour = comp.FurnColor;
    c.StulpKind = construction->Arrangement == TkvfConstruction::SingleSash
                      ? quint8(6)
                      : GetStulpKind(construction->StulpType, false);
    const TkvfFlugel::Size rebate = sash->RebateSize();
    c.FFB = RoundHalfAway(double(rebate.Width) / 10.0);
    c.FFH = RoundHalfAway(double(rebate.Height) / 10.0);
    c.RebateWidth = rebate.Width;
    c.RebateHeight = rebate.Height;

    // The catalogue holds still during the run: what it has read once it keeps.
    SelectionCache cache(comp.Properties);

    // Until the stages are done only AddItem changes the items.
    struct Merging
    {
        TkvfFurnComp &comp;
        explicit Merging(TkvfFurnComp &comp) : comp(comp) { comp.BeginMerging(); }
        ~Merging() { comp.EndMerging(); }
    };
    std::optional<Merging> merging(std::in_place, comp);

    // Sets, in slot order; the slot's index is its property category.
    const QString slots[] = {comp.MainSet, comp.Handle, comp.HingeSet, comp.Lock,
                             comp.Cylinder, comp.Closer, comp.Latch};
    for (int category = 0; category < 7; ++category)
        if (!slots[category].isEmpty())
            ExpandSet(c, slots[category], category, category == 0 && comp.OwnHandleHeight, 1);
    for (const QString &set : QStringList(comp.AdditionalSets))
        if (!set.isEmpty())
            ExpandSet(c, set, 0, false, 1);

    // Each stage visits the items present when it starts.
    addStrikePlates(c, comp);
    addCovers(c, comp);
    addAccessories(c, comp);
    merging.reset();

    for (int i = comp.Count() - 1; i >= 0; --i)
        if (comp.Item(i).Quantity == 0)
            comp.DeleteItem(i);
    comp.SortItemsByArticle();
    return true;
}

} // namespace kv
