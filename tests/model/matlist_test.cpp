// Material lists: built from a sash's items, merged across sashes and
// positions, repriced, copied and sorted; position cost.
#include "FakeModelServices.h"
#include "model/Construction.h"
#include "tools/RecordingMessages.h"

#include <gtest/gtest.h>

using namespace kv;
using kvtest::FakeModelServices;

namespace {

// Turns a four-decimal literal into Money, so expected amounts can be written as text.
Money money(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// A sash whose composition holds the given items (article, length, quantity).
struct Item { const char *article; float length; qint32 quantity; };

// The selection callback hands the given items to the composition that SetComposition builds. It
// is cleared afterwards so a later composition made with the same services gets none of them. The
// items are captured by value.
void fill(TkvfFlugel &sash, FakeModelServices &services, std::vector<Item> items)
{
    services.selection = [items](TkvfFurnComp &c) {
        for (const Item &i : items)
            c.AddItem(QString::fromUtf8(i.article), "", "", true, i.length, "", i.quantity, 0);
    };
    TSashChoice choice;
    choice.Handle = QStringLiteral("H");
    sash.SetComposition("SYS", "", choice, "");
    services.selection = nullptr;
}

} // namespace

// Millimetre lengths become metres times quantity, so 1250 × 2 = 2.5, and a zero length counts
// pieces. Costs follow: 2.5 × 10 = 25 and 4 × 3.3333 = 13.3332. The total is 25 + 13.3332 + 3.33 =
// 41.6632.
TEST(MatList, SashMaterialsFromItems)
{
    FakeModelServices services;
    services.prices = {{"ROD", money("10.0000")}, {"PIECE", money("3.3333")}};
    TkvfFlugel sash;
    fill(sash, services, {{"ROD", 1250, 2}, {"PIECE", 0, 4}, {"ROD", 333, 1}});
    BuildSashMaterials(sash);
    const TkvfMatList &list = sash.MatList();
    ASSERT_EQ(list.size(), 3u) << "one material line per item, also for equal articles";
    EXPECT_FLOAT_EQ(list[0].Quantity, 2.5f);
    EXPECT_EQ(list[0].CatalogPrice, money("10.0000"));
    EXPECT_EQ(list[0].Price, money("10.0000"));
    EXPECT_EQ(list[0].Cost, money("25.0000"));
    EXPECT_FLOAT_EQ(list[1].Quantity, 4.0f);
    EXPECT_EQ(list[1].Cost, money("13.3332"));
    EXPECT_FLOAT_EQ(list[2].Quantity, 0.333f);
    // 0.333 is stored in single precision (0.33300000429...): 3.3300000429 -> 3.3300
    EXPECT_EQ(list[2].Cost, money("3.3300"));
    EXPECT_EQ(sash.MatTotal(), money("41.6632"));

    // Without a composition the list is empty.
    sash.DropComposition();
    // After DropComposition a rebuild clears the list rather than keeping the previous lines.
    BuildSashMaterials(sash);
    EXPECT_TRUE(sash.MatList().empty());
}

// NOPE has no price in the fake services, so RecalcCost must throw; FAIL catches the case where it
// returns normally.
TEST(MatList, MissingPriceRaisesTheCatalogueError)
{
    FakeModelServices services;
    TkvfConstruction pos;
    TShapeRecord shape;
    shape.B = 1000;
    shape.H = 1400;
    pos.SetShape(shape, 0);
    fill(pos.Sash1(), services, {{"NOPE", 0, 1}});
    try {
        pos.RecalcCost();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), QStringLiteral("В каталоге отсутствуют данные для [NOPE]!\r\n"
                                           "(Поиск [Наименование] через [Код])"));
    }
}

// Sash 1 costs 1.2345 + 0.5 m × 3 × 0.5 = 0.75, sash 2 costs 2 × 1.2345 + 2.0, and UnitCost is
// their sum. AddMaterials merges equal articles across both sashes and multiplies by Count 3. A is
// (1 + 2) × 3 = 9 at 1.2345 = 11.1105, B is 1.5 × 3 = 4.5, a is 1 × 3 = 3. Lines keep the order in
// which their articles first appear.
TEST(MatList, MergingSashesOfPositions)
{
    FakeModelServices services;
    services.prices = {{"A", money("1.2345")}, {"a", money("2.0000")}, {"B", money("0.5000")}};
    TkvfConstruction pos;
    pos.Arrangement = TkvfConstruction::LeftMain;
    TShapeRecord shape;
    shape.H = 1400;
    shape.X = 600;
    shape.Y = 400;
    pos.SetShape(shape, 0);
    fill(pos.Sash1(), services, {{"A", 0, 1}, {"B", 500, 3}});
    fill(pos.Sash2(), services, {{"A", 0, 2}, {"a", 0, 1}});
    pos.Count = 3;
    pos.RecalcCost();
    EXPECT_EQ(pos.UnitCost, money("1.2345") + money("0.7500") + money("2.4690") + money("2.0000"));

    TkvfMatList list;
    pos.AddMaterials(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Article, QStringLiteral("A"));
    EXPECT_FLOAT_EQ(list[0].Quantity, 9.0f);
    EXPECT_EQ(list[0].Cost, money("11.1105"));
    EXPECT_EQ(list[1].Article, QStringLiteral("B"));
    EXPECT_FLOAT_EQ(list[1].Quantity, 4.5f);
    EXPECT_EQ(list[1].Cost, money("2.2500"));
    EXPECT_EQ(list[2].Article, QStringLiteral("a")) << "letter case makes another material";
    EXPECT_FLOAT_EQ(list[2].Quantity, 3.0f);

    // A second position adds to what is there.
    pos.AddMaterials(list);
    EXPECT_FLOAT_EQ(list[0].Quantity, 18.0f);
    EXPECT_EQ(list[0].Cost, money("22.2210"));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_FLOAT_EQ(pos.Sash1().MatList()[0].Quantity, 1.0f) << "the sash's own list is unchanged";
}

TEST(MatList, CostsRoundExactHalvesToEven)
{
    // Quantity (single precision, metres for cut items) times price, exact halves of 1/10000.
    struct Case { const char *price; float length; qint32 quantity; const char *cost; };
    const Case cases[] = {
        {"0.0003", 500, 3, "0.0004"},   // 1.5 m × 0.0003 = 0.00045
        {"0.0001", 500, 5, "0.0002"},   // 0.00025
        {"0.0001", 500, 7, "0.0004"},   // 0.00035
        {"-0.0001", 500, 7, "-0.0004"},
        {"0.0001", 300, 5, "0.0002"},   // 5 × 0.3 m = 1.5 m: 0.00015
        {"12345.6789", 250, 1, "3086.4197"}, // 3086.419725
    };
    // A fresh services object per case, so each sash is priced with that case's price alone; the
    // cost is compared as text, sign and four decimals included.
    for (const Case &c : cases) {
        FakeModelServices services;
        services.prices = {{"A", money(c.price)}};
        TkvfFlugel sash;
        fill(sash, services, {{"A", c.length, c.quantity}});
        BuildSashMaterials(sash);
        ASSERT_EQ(sash.MatList().size(), 1u);
        EXPECT_EQ(sash.MatList()[0].Cost.toString(), QString::fromLatin1(c.cost)) << c.price << " " << c.length;
    }
}

// Each step doubles or triples a price of 5e18 raw units. The code must raise the range error
// rather than give a wrapped amount.
TEST(MatList, CostsBeyondTheRangeRaise)
{
    const QString overflow = QStringLiteral("Денежная сумма выходит за допустимые пределы!");
    const Money huge = Money::fromRaw(5000000000000000000); // 500 000 000 000 000 units
    FakeModelServices services;
    services.prices = {{"A", huge}, {"B", huge}};

    TkvfFlugel sash;
    fill(sash, services, {{"A", 0, 2}});
    try {
        BuildSashMaterials(sash);
        FAIL() << "cost of two";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), overflow);
    }

    // Each line here costs one price, so building succeeds; only adding the two lines together
    // goes out of range.
    fill(sash, services, {{"A", 0, 1}, {"B", 0, 1}});
    BuildSashMaterials(sash);
    try {
        MaterialsTotal(sash.MatList());
        FAIL() << "sum of the costs";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), overflow);
    }

    TkvfMatList merged;
    try {
        // Merging with multiplier 3 makes each line cost three prices, so the range error comes
        // from the merge itself.
        MergeMaterials(merged, sash, 3);
        FAIL() << "merged with a multiplier";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), overflow);
    }
}

TEST(MatList, PositionCostIsRoundedToTheCurrencyUnit)
{
    TkvfConstruction pos;
    pos.UnitCost = money("12.3457");
    pos.Count = 3;
    // 12.3457 × 3 = 37.0371 exactly, and a count of zero gives zero.
    EXPECT_EQ(pos.PositionCost(), money("37.0371"));
    pos.Count = 0;
    EXPECT_EQ(pos.PositionCost(), Money());
}

TEST(MatList, RepricingTakesCurrentPrices)
{
    FakeModelServices services;
    services.prices = {{"A", money("2.0000")}};
    TkvfMatList list(1);
    list[0].Article = "A";
    list[0].Quantity = 1.5f;
    list[0].CatalogPrice = list[0].Price = money("1.0000");
    list[0].Cost = money("1.5000");
    // Both CatalogPrice and Price take the current 2.0000, and Cost is recomputed as 1.5 × 2 = 3.
    // An article the services do not know throws.
    RepriceMaterials(list);
    EXPECT_EQ(list[0].CatalogPrice, money("2.0000"));
    EXPECT_EQ(list[0].Price, money("2.0000"));
    EXPECT_EQ(list[0].Cost, money("3.0000"));
    list[0].Article = "gone";
    EXPECT_THROW(RepriceMaterials(list), Error);
}

TEST(MatList, CopyAndFind)
{
    TkvfMatListItem source;
    source.Article = QStringLiteral("Ручка 7");
    source.Quantity = 2.25f;
    source.CatalogPrice = money("1.1111");
    source.Price = money("2.2222");
    source.Cost = money("5.0000");
    TkvfMatListItem target;
    RecordingMessages messages;
    CopyMaterial(target, source);
    // CopyMaterial copies all five fields and shows no message while doing it.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(target.Article, source.Article);
    EXPECT_EQ(target.Quantity, source.Quantity);
    EXPECT_EQ(target.CatalogPrice, source.CatalogPrice);
    EXPECT_EQ(target.Price, source.Price);
    EXPECT_EQ(target.Cost, source.Cost);

    TkvfMatList list = {source, target};
    list[1].Article = QStringLiteral("ручка 7");
    // The search is exact and case-sensitive. "Ручка 7" at index 0 differs only in case and is
    // passed over, and a prefix matches nothing.
    EXPECT_EQ(FindMaterial(list, QStringLiteral("ручка 7")), &list[1]);
    EXPECT_EQ(FindMaterial(list, QStringLiteral("Ручка")), nullptr);
}

TEST(MatList, SortOrders)
{
    FakeModelServices services;
    // Names come from the fake services by article, so the article sort and the name sort give
    // different orders.
    services.names = {{"1", QStringLiteral("ёлка")}, {"2", QStringLiteral("Яблоко")},
                      {"3", QStringLiteral("ящик")}, {"4", QStringLiteral("Zeta")}};
    TkvfMatList list(4);
    const char *articles[] = {"3", "1", "4", "2"};
    for (int i = 0; i < 4; ++i)
        list[size_t(i)].Article = QString::fromLatin1(articles[i]);

    auto articlesOf = [&] {
        QStringList r;
        for (const auto &m : list)
            r << m.Article;
        return r;
    };
    SortMaterialsByArticle(list);
    EXPECT_EQ(articlesOf(), (QStringList{"1", "2", "3", "4"}));
    // Names compare by their Windows-1251 bytes: Latin, ё (0xB8), Я (0xDF), я (0xFF).
    SortMaterialsByName(list);
    EXPECT_EQ(articlesOf(), (QStringList{"4", "1", "2", "3"}));

    // An article without a name makes the name sort throw, and the list must keep its prior order.
    list[0].Article = "unknown";
    const QStringList before = articlesOf();
    EXPECT_THROW(SortMaterialsByName(list), Error);
    EXPECT_EQ(articlesOf(), before) << "a failed sort leaves the list as it was";
}
