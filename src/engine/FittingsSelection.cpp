/*
 * Computes the fittings items of one sash's composition. SelectFittings checks that the sash
 * belongs to a position, sets up a SashContext and runs selectFittings. That reads the profile,
 * rebate, dorn and opening parameters, expands each chosen set into items, and then runs three
 * attachment stages: strike plates, covers and accessories. Each stage looks up the rows for every
 * item's article in its own table and tests them in a fixed order, where the first failing test
 * decides. With a trace attached, every row is recorded with that test and, when kept, its
 * quantity. Finally zero-quantity items are removed and the rest sorted by article.
 */
#include "FittingsSelection.h"

#include "ArticleResolution.h"
#include "CatalogLookups.h"
#include "PropertyConditions.h"
#include "Quantities.h"
#include "SashContext.h"
#include "SelectionTrace.h"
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
    // A copy is taken before the stage adds items to the same composition, so the compared values
    // do not depend on the item list staying as it is while AddItem runs.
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
    // Each Column resolves its field once, and ColumnsOf keeps the set per table object, so this
    // runs once per table.
    explicit AttachmentColumns(const TDataTable &t)
        : CatalogID(t, "CatalogID"), Number(t, "Number"), ItemSideNo(t, "ItemSideNo"),
          ItemComplectID(t, "ItemComplectID")
    {
    }
    // CatalogID's data column index is the key passed to rowsWhere; the other columns are read per
    // row.
    Column CatalogID, Number, ItemSideNo, ItemComplectID;
};

struct PlateColumns : AttachmentColumns
{
    explicit PlateColumns(const TDataTable &t)
        : AttachmentColumns(t), Item(t, "Item"), StulpType(t, "StulpType"), PropKey(t, "PropKey"), Key(t, "Key")
    {
    }
    Column Item, StulpType, PropKey, Key;
};

struct AccessoryColumns : AttachmentColumns
{
    explicit AccessoryColumns(const TDataTable &t)
        : AttachmentColumns(t), AccessoryID(t, "AccessoryID"), StulpType(t, "StulpType"), PropKey(t, "PropKey"),
          Key(t, "Key")
    {
    }
    Column AccessoryID, StulpType, PropKey, Key;
};

struct CoverColumns : AttachmentColumns
{
    explicit CoverColumns(const TDataTable &t) : AttachmentColumns(t), AccessoryID(t, "AccessoryID"), Color(t, "Color")
    {
    }
    Column AccessoryID, Color;
};

// Side 0 on the row matches any side. For example, a row for side 2 and an item on side 1 fails
// with ItemSideNo.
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
    // The tests run in the order stulp, side, then parent set, and the first failure is reported.
    // A 0 or an empty set on the row matches anything.
    const qint32 stulp = stulpType.integer(row);
    if (stulp != stulpKind && stulp != 0)
        return DocTest::StulpType;
    if (const DocTest side = sideTest(col, row, item); side != DocTest::None)
        return side;
    const QString set = col.ItemComplectID.text(row);
    return set == item.ParentSet || set.isEmpty() ? DocTest::None : DocTest::ItemComplectID;
}

// A strike-plate element missing from the element list, or without a
// system group, applies to every system.
bool systemGroupApplies(const QString &elementId, const QString &furnSys)
{
    const ElementInfo element = GetElementInfo(elementId);
    return !element.found || SystemGroupApplies(element.commonGrp, furnSys);
}

// What an attachment row was compared with, for the explanation of a drop.
QString attachmentDetail(DocTest test, const AttachmentColumns &col, int row, const ItemView &item,
                         qint32 stulp, quint8 stulpKind)
{
    switch (test) {
    case DocTest::StulpType:
        return QStringLiteral("StulpType %1 ≠ %2 (тип штульпа створки) и ≠ 0").arg(stulp).arg(stulpKind);
    case DocTest::ItemSideNo:
        return QStringLiteral("ItemSideNo %1 ≠ %2 (сторона элемента) и ≠ 0")
            .arg(col.ItemSideNo.integer(row))
            .arg(item.SideNo);
    case DocTest::ItemComplectID:
        return QStringLiteral("ItemComplectID '%1' ≠ '%2' (комплект элемента) и ≠ ''")
            .arg(col.ItemComplectID.text(row), item.ParentSet);
    // Other tests get no detail here; callers write their own for PropKey, CommonGrp and Color.
    default:
        return QString();
    }
}

// Suspends the table's controls for a stage, as any walk over it does.
struct StageOn
{
    // The controls come back in the destructor, even when a stage throws.
    explicit StageOn(TDataTable &t) : t(t) { t.disableControls(); }
    ~StageOn() { t.enableControls(); }
    TDataTable &t;
};

// The traced row of an attachment (nothing when the run is not traced).
int traceAttachment(const SashContext &c, TraceStage stage, const QString &key, const QString &element,
                    const ItemView &item, DocTest test, QString detail)
{
    // Callers reach this only with c.Trace set, and the returned index lets them fill in the row
    // later.
    TraceRow t;
    t.Stage = stage;
    t.Set = item.ParentSet;
    t.Key = key;
    t.Element = element;
    t.From = item.Article;
    t.Kept = test == DocTest::None;
    t.Test = test;
    t.Detail = std::move(detail);
    return c.Trace->add(std::move(t));
}

QString attachedQuantity(qint32 number, const ItemView &item, qint32 quantity)
{
    return QStringLiteral("кол-во %1 = Number %2 × %3 (кол-во %4)").arg(quantity).arg(number).arg(item.Quantity).arg(item.Article);
}

// The traced rows of covers and accessories; their code is the article.
void traceKept(const SashContext &c, int traced, const QString &code, qint32 quantity)
{
    // Only kept rows get a quantity and the article found for their code.
    TraceRow &t = c.Trace->Rows[traced];
    t.Quantity = quantity;
    TraceFoundArticle(t, code);
}

[[gnu::noinline]] void traceCover(const SashContext &c, const CoverColumns &col, int row, const ItemView &item, DocTest failing,
                const QString &colour)
{
    const QString code = col.AccessoryID.text(row);
    const qint32 number = col.Number.integer(row);
    QString detail;
    // colour is the one the stage tested: the chosen cover colour, or empty when no row of that
    // colour passed. The detail says which.
    if (failing == DocTest::Color)
        detail = colour == c.CoverColour ? QStringLiteral("Color '%1' ≠ '%2'").arg(col.Color.text(row), colour)
                                         : QStringLiteral("Color '%1' ≠ '' (накладок цвета '%2' нет)")
                                               .arg(col.Color.text(row), c.CoverColour);
    else if (failing != DocTest::None)
        detail = attachmentDetail(failing, col, row, item, 0, c.StulpKind);
    else
        detail = attachedQuantity(number, item, QuantityProduct(number, item.Quantity, code));
    // The row's colour is its key in the trace.
    const int traced = traceAttachment(c, TraceStage::Cover, col.Color.text(row), code, item, failing, detail);
    if (failing == DocTest::None)
        traceKept(c, traced, code, QuantityProduct(number, item.Quantity, code));
}

[[gnu::noinline]] void traceAccessory(const SashContext &c, const AccessoryColumns &col, int row, const ItemView &item,
                    DocTest failing, const QStringList &properties)
{
    const QString code = col.AccessoryID.text(row);
    const qint32 number = col.Number.integer(row);
    QString detail;
    // Property failures are explained against the composition's list under category 0.
    if (failing == DocTest::PropKey)
        detail = PropKeyDetail(col.PropKey.integer(row), properties, 0);
    else if (failing != DocTest::None)
        detail = attachmentDetail(failing, col, row, item, col.StulpType.integer(row), c.StulpKind);
    else
        detail = attachedQuantity(number, item, QuantityProduct(number, item.Quantity, code));
    const int traced = traceAttachment(c, TraceStage::Accessory, col.Key.text(row), code, item, failing, detail);
    if (failing == DocTest::None)
        traceKept(c, traced, code, QuantityProduct(number, item.Quantity, code));
}

[[gnu::noinline]] int tracePlate(const SashContext &c, const PlateColumns &col, int row, const ItemView &item,
                                 DocTest failing, const TkvfFurnComp &comp)
{
    const QString element = col.Item.text(row);
    QString detail;
    if (failing == DocTest::PropKey)
        detail = PropKeyDetail(col.PropKey.integer(row), comp.Properties, 0);
    else if (failing == DocTest::CommonGrp)
        detail = CommonGrpDetail(GetElementInfo(element).commonGrp, comp.FurnSys);
    else if (failing != DocTest::None)
        detail = attachmentDetail(failing, col, row, item, col.StulpType.integer(row), c.StulpKind);
    // The quantity is not known yet. addStrikePlates fills it in once the element resolves to an
    // article.
    return traceAttachment(c, TraceStage::StrikePlate, col.Key.text(row), element, item, failing, detail);
}

void addStrikePlates(const SashContext &c, TkvfFurnComp &comp)
{
    TDataTable &plates = DM().T_FrnSchl;
    const StageOn stage(plates);
    // Columns are resolved once per table object and reused by every later run.
    const PlateColumns &col = ColumnsOf<PlateColumns>(plates);
    const int n = comp.Count();
    for (int i = 0; i < n; ++i) {
        const ItemView item = viewOf(std::as_const(comp).Item(i));
        // Only the rows for the item's article, found through the CatalogID column's index.
        const TDataTable::KeyRows rows = plates.rowsWhere(col.CatalogID.index(), item.Article);
        for (int k = 0; k < rows.size(); ++k) {
            const int row = rows.row(k);
            const QString element = col.Item.text(row);
            // The tests run in the order attachment row, properties under category 0, then the
            // element's system group. The first to fail names the drop.
            auto firstFailing = [&] {
                if (const DocTest t = attachedRowTest(col, col.StulpType, row, item, c.StulpKind); t != DocTest::None)
                    return t;
                if (!CheckProperties(col.PropKey.integer(row), comp.Properties, 0))
                    return DocTest::PropKey;
                if (!systemGroupApplies(element, comp.FurnSys))
                    return DocTest::CommonGrp;
                return DocTest::None;
            };
            const DocTest failing = firstFailing();
            // The trace row is added before resolution so it can parent the rows ResolveArticle
            // traces. It is -1 without a trace.
            const int traced = c.Trace ? tracePlate(c, col, row, item, failing, comp) : -1;
            if (failing != DocTest::None)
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
            q.Trace = c.Trace;
            q.TraceParent = traced;
            ResolvedArticle found;
            // An element that resolves to no article is skipped, and its trace row then keeps no
            // quantity.
            if (!ResolveArticle(q, found, c.Chooser))
                continue;
            const qint32 quantity = QuantityProduct(number, item.Quantity, element);
            if (traced >= 0) {
                c.Trace->Rows[traced].Quantity = quantity;
                // Prepended so that the quantity line reads first in the row's detail.
                c.Trace->Rows[traced].Detail.prepend(attachedQuantity(number, item, quantity));
            }
            // The new item keeps the source item's parent set, comment and side, so later stages
            // test it against the same set and side.
            comp.AddItem(found.Article, item.ParentSet,
                         c.DebugMode ? QStringLiteral("%1 -> Элемент:%2 -> Артикул:%3")
                                           .arg(item.History, element, found.Article)
                                     : QString(),
                         c.DebugMode, 0, item.Comment, quantity, item.SideNo);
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
        // Colour is tested first, then side; covers have no stulp, parent-set or property test.
        auto test = [&](int row, const QString &colour) {
            return col.Color.text(row) != colour ? DocTest::Color : sideTest(col, row, item);
        };
        // Uncoloured covers serve every colour, but only when none of the chosen colour exists.
        QString colour;
        // The first pass checks whether any row of the chosen colour passes the side test. For
        // example, with 'white' chosen and rows 'white' for side 2 and '' for side 0, an item on
        // side 1 fails the first row on side, so colour stays empty and only the '' row is kept.
        for (int k = 0; k < rows.size(); ++k)
            if (test(rows.row(k), c.CoverColour) == DocTest::None) {
                colour = c.CoverColour;
                break;
            }
        for (int k = 0; k < rows.size(); ++k) {
            const int row = rows.row(k);
            const DocTest failing = test(row, colour);
            if (c.Trace)
                traceCover(c, col, row, item, failing, colour);
            if (failing != DocTest::None)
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
            // These are the same tests as for strike plates without the system-group check. The
            // accessory code is added as it is, with no article resolution.
            auto firstFailing = [&] {
                if (const DocTest t = attachedRowTest(col, col.StulpType, row, item, c.StulpKind); t != DocTest::None)
                    return t;
                if (!CheckProperties(col.PropKey.integer(row), comp.Properties, 0))
                    return DocTest::PropKey;
                return DocTest::None;
            };
            const DocTest failing = firstFailing();
            if (c.Trace)
                traceAccessory(c, col, row, item, failing, comp.Properties);
            if (failing != DocTest::None)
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

void selectFittings(SashContext &c, TkvfFurnComp &comp, const TkvfConstruction *construction, TkvfFlugel *sash)
{
    c.Params.ProfWidth = construction->ProfWidth;
    c.Params.ProfThickness = construction->ProfThickness;
    GetRebateParams(construction->FalzType, c.Params, false);
    GetDornMass(sash->Dorn, c.Params, false);
    GetOpeningKind(construction->OpenType, c.Params, false);
    // Written as !(x > 0), so a zero, negative or NaN dorn mass is refused.
    if (!(c.Params.DornMass > 0))
        throw Error(QStringLiteral("Не определена величина 'Дормасс'!"));
    // Each rebate parameter must be at least 1.
    if (c.Params.FalzLuft < 1 || c.Params.FalzSize < 1 || c.Params.FalzPos < 1)
        throw Error(QStringLiteral("В документации не установлены\r\nпараметры фальца %1/%2-%3!")
                        .arg(c.Params.FalzLuft)
                        .arg(c.Params.FalzSize)
                        .arg(c.Params.FalzPos));

    TDataTable &sets = DM().T_FrnComp;
    // locate makes the main set the table's current record, which RowView reads below for Direct.
    if (!sets.locate(QStringLiteral("ID"), comp.MainSet))
        throw Error(QStringLiteral("Комплект фурнитуры [%1] не найден в документации!").arg(comp.MainSet));
    // Hand comes from the main set's Direct field and is passed on to every strike-plate request.
    c.Hand = RowView(sets).integer("Direct");

    if (const TkvfOrder *order = construction->Order) {
        c.OuterColour = order->OuterColor;
        c.InnerColour = order->InnerColor;
    }
    c.CoverColour = comp.FurnColor;
    // A single sash gets stulp kind 6; two sashes take theirs from the stulp type.
    c.StulpKind = construction->Arrangement == TkvfConstruction::SingleSash
                      ? quint8(6)
                      : GetStulpKind(construction->StulpType, false);
    const TkvfFlugel::Size rebate = sash->RebateSize();
    // The rebate size is divided by ten with halves rounded away from zero, so a width of 1234
    // gives 123 and 1235 gives 124.
    c.FFB = RoundHalfAway(double(rebate.Width) / 10.0);
    c.FFH = RoundHalfAway(double(rebate.Height) / 10.0);
    c.RebateWidth = rebate.Width;
    c.RebateHeight = rebate.Height;
    if (c.Trace)
        c.Trace->Context = TraceContext(c, comp);

    // The catalogue holds still during the run: what it has read once it keeps.
    SelectionCache cache(comp.Properties);

    // Until the stages are done only AddItem changes the items.
    struct Merging
    {
        TkvfFurnComp &comp;
        explicit Merging(TkvfFurnComp &comp) : comp(comp) { comp.BeginMerging(); }
        ~Merging() { comp.EndMerging(); }
    };
    // Held in an optional so that reset() ends merging before zero items are removed and the rest
    // sorted. If a stage throws, the destructor still ends it.
    std::optional<Merging> merging(std::in_place, comp);

    // Sets, in slot order; the slot's index is its property category.
    const QString slots[] = {comp.MainSet, comp.Handle, comp.HingeSet, comp.Lock,
                             comp.Cylinder, comp.Closer, comp.Latch};
    for (int category = 0; category < 7; ++category)
        if (!slots[category].isEmpty())
            ExpandSet(c, slots[category], category, category == 0 && comp.OwnHandleHeight, 1);
    // Additional sets expand under category 0, like the main set, but never with the own handle
    // height.
    for (const QString &set : QStringList(comp.AdditionalSets))
        if (!set.isEmpty())
            ExpandSet(c, set, 0, false, 1);

    // Each stage visits the items present when it starts.
    addStrikePlates(c, comp);
    addCovers(c, comp);
    addAccessories(c, comp);
    merging.reset();

    // Runs backwards so that deleting an item does not shift those still to be checked.
    for (int i = comp.Count() - 1; i >= 0; --i)
        if (comp.Item(i).Quantity == 0)
            comp.DeleteItem(i);
    comp.SortItemsByArticle();
}

} // namespace

bool SelectFittings(TkvfFurnComp &comp, const SelectionSettings &settings)
{
    TkvfFlugel *sash = comp.Sash;
    // A missing sash, or a sash without a construction, is refused.
    TkvfConstruction *construction = sash ? sash->Construction : nullptr;
    if (!construction)
        throw Error(QStringLiteral("Фурнитура рассчитывается только для створки позиции заказа!"));

    SashContext c;
    c.Sash = sash;
    // A partner sash is set only for the two main-sash arrangements.
    if (construction->Arrangement == TkvfConstruction::LeftMain
        || construction->Arrangement == TkvfConstruction::RightMain)
        c.Partner = sash->OtherSash();
    c.DebugMode = settings.DebugMode;
    c.Chooser = settings.Chooser;
    c.Trace = settings.Trace;
    // The trace is cleared so that it holds this run only.
    if (c.Trace)
        c.Trace->clear();
    try {
        selectFittings(c, comp, construction, sash);
    } catch (const Error &e) {
        // The error text is kept in the trace and the error is rethrown unchanged.
        if (c.Trace)
            c.Trace->Error = e.text();
        throw;
    }
    // Every path that does not throw returns true.
    return true;
}

} // namespace kv
