// Fitting compositions: items, the selection run, choices on sashes, the
// partner rule and the order in which a position's sashes are set.
#include "FakeModelServices.h"
#include "model/Construction.h"

#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include <limits>

using namespace kv;
using kvtest::FakeModelServices;

namespace {

// Builds a shape with only width B and height H filled in. Every other field keeps its default,
// and tests that need X and Y set them on the returned copy.
TShapeRecord rect(qint32 b, qint32 h)
{
    TShapeRecord s;
    s.B = b;
    s.H = h;
    return s;
}

// A choice that does not touch the side table: no main set.
TSashChoice handleOnly(const QString &handle)
{
    TSashChoice c;
    c.Handle = handle;
    // Dorn 4 lets CalculateRefillsItemsOrLeavesNone check that SetComposition copies the choice's
    // dorn onto the sash.
    c.Dorn = 4;
    return c;
}

} // namespace

TEST(Composition, AddItemMergesEqualItemsUnlessSeparate)
{
    FakeModelServices services;
    services.virtualArticles << QStringLiteral("VIRT");
    TkvfFurnComp comp(nullptr);

    // Adds with equal article, set, comment, length and side merge into one item. Their quantities
    // add up (2 + 3 = 5), and the merged item's history is cleared instead of keeping either text.
    comp.AddItem("A", "SET", "first history", false, 0, "", 2, 1);
    comp.AddItem("A", "SET", "second history", false, 0, "", 3, 1);
    ASSERT_EQ(comp.Count(), 1);
    EXPECT_EQ(comp.Item(0).Quantity, 5);
    EXPECT_EQ(comp.Item(0).History, QString());
    EXPECT_EQ(comp.Item(0).Owner, &comp);

    struct Case { const char *name; QString article, parent, comment; float length; qint32 side; };
    // Each case differs from the first item in exactly one key field, so each must append a new
    // item. The article compare is case-sensitive, so "a" is not "A".
    const Case differing[] = {
        {"other set", "A", "SET2", "", 0, 1},
        {"other comment", "A", "SET", "note", 0, 1},
        {"other length", "A", "SET", "", 0.5f, 1},
        {"other side", "A", "SET", "", 0, 2},
        {"other letter case", "a", "SET", "", 0, 1},
    };
    for (const Case &c : differing) {
        const int before = comp.Count();
        comp.AddItem(c.article, c.parent, "h", false, c.length, c.comment, 1, c.side);
        EXPECT_EQ(comp.Count(), before + 1) << c.name;
        // A new item goes to the end, so FindItem must return the count taken before the add.
        EXPECT_EQ(comp.FindItem(c.article, c.parent, c.comment, c.length, c.side), before) << c.name;
    }

    // With the separate flag set, items merge neither with the existing A nor with each other, and
    // each keeps its own history.
    comp.AddItem("A", "SET", "kept apart 1", true, 0, "", 1, 1);
    comp.AddItem("A", "SET", "kept apart 2", true, 0, "", 1, 1);
    // The count is 1 merged item, 5 differing ones and 2 separate ones.
    ASSERT_EQ(comp.Count(), 8);
    EXPECT_EQ(comp.Item(6).History, QStringLiteral("kept apart 1"));
    EXPECT_EQ(comp.Item(7).History, QStringLiteral("kept apart 2"));
    EXPECT_EQ(comp.Item(0).Quantity, 5) << "separate items never merge into others";

    // Nothing is added for an empty article, no pieces or a virtual article.
    comp.AddItem("", "SET", "", false, 0, "", 1, 0);
    comp.AddItem("B", "SET", "", false, 0, "", 0, 0);
    // VIRT is listed in services.virtualArticles, so it is skipped even though it is marked
    // separate.
    comp.AddItem("VIRT", "SET", "", true, 0, "", 1, 0);
    EXPECT_EQ(comp.Count(), 8);
    EXPECT_EQ(comp.FindArticle("VIRT"), -1);
    // The letter-case case was the fifth differing add, after the first item, which puts it at
    // index 5.
    EXPECT_EQ(comp.FindArticle("a"), 5);
    // Length is matched exactly, so 0.0001 does not find the item of length 0.
    EXPECT_EQ(comp.FindItem("A", "SET", "", 0.0001f, 1), -1);

    // A merged quantity that leaves the 32-bit range is an error, not a wrap.
    comp.AddItem("BIG", "", "", false, 0, "", 2000000000, 0);
    EXPECT_THROW(comp.AddItem("BIG", "", "", false, 0, "", 2000000000, 0), Error);
    // The failed add leaves the stored quantity as it was, not a partial or wrapped sum.
    EXPECT_EQ(comp.Item(comp.FindArticle("BIG")).Quantity, 2000000000);
}

// A selection run merges through a hash; the list must come out as the walk
// over the items makes it, also after the list was reordered or shortened.
TEST(Composition, MergingThroughTheHashMatchesTheWalk)
{
    FakeModelServices services;
    struct Add
    {
        QString article, parent, comment;
        float length;
        qint32 side;
        bool separate = false;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // These items exist before BeginMerging, including a separate A that the hash must pass over
    // when later A adds arrive.
    const Add before[] = {{"A", "S", "", 0, 1}, {"A", "S", "", 0, 1, true}, {"B", "S", "", 0, 1}};
    const Add during[] = {
        {"A", "S", "", 0, 1},       // into the first A, not the separate one
        {"A", "S", QString(), -0.0f, 1}, // no comment and -0 are the same item
        {"A", "S", "", 0, 2},
        {"B", "S", "x", 0, 1},
        {"N", "S", "", nan, 1},     // a length that equals nothing never merges
        {"N", "S", "", nan, 1},
        {"A", "S", "", 0, 2},
    };
    // Renders each item's key fields and quantity as one string, so the two lists compare item by
    // item and in order.
    auto items = [](const TkvfFurnComp &c) {
        QStringList out;
        for (int i = 0; i < c.Count(); ++i) {
            const TkvfFurnItem &it = c.Item(i);
            out << QStringLiteral("%1/%2/%3/%4/%5 x%6")
                       .arg(it.Article, it.ParentSet, it.Comment)
                       .arg(double(it.Length))
                       .arg(it.SideNo)
                       .arg(it.Quantity);
        }
        return out;
    };
    // Adds one piece with an empty history, passing the case's separate flag.
    auto add = [](TkvfFurnComp &c, const Add &a) {
        c.AddItem(a.article, a.parent, "", a.separate, a.length, a.comment, 1, a.side);
    };
    // Each way ends with a step that reorders or removes items during the run.
    const std::function<void(TkvfFurnComp &)> changes[] = {
        [](TkvfFurnComp &) {},
        [](TkvfFurnComp &c) { c.SortItemsByArticle(); },
        [](TkvfFurnComp &c) { c.DeleteItem(0); },
        [](TkvfFurnComp &c) { c.ClearItems(); },
    };
    // For each change, one composition takes the adds plainly and the other takes them between
    // BeginMerging and EndMerging. The during-adds run twice, and the change is applied to both
    // after the first round, so the second round must merge into whatever items the change left
    // behind.
    for (size_t k = 0; k < std::size(changes); ++k) {
        SCOPED_TRACE(k);
        TkvfFurnComp walked(nullptr), hashed(nullptr);
        for (const Add &a : before)
            add(walked, a), add(hashed, a);
        hashed.BeginMerging();
        for (int round = 0; round < 2; ++round) {
            for (const Add &a : during)
                add(walked, a), add(hashed, a);
            if (round == 0)
                changes[k](walked), changes[k](hashed);
        }
        // Merging is ended before the lists are compared.
        hashed.EndMerging();
        EXPECT_EQ(items(hashed), items(walked));
    }
}

TEST(Composition, SortItemsByArticleUsesWindows1251Codes)
{
    FakeModelServices services;
    TkvfFurnComp comp(nullptr);
    // Latin capitals, Latin lower case and two Cyrillic letters are added in a scrambled order, so
    // the expected result shows how code-page order ranks all three kinds.
    for (const char *a : {"b", "\u0451", "B", "\u044F", "A"})
        comp.AddItem(QString::fromUtf8(a), "", "", false, 0, "", 1, 0);
    comp.SortItemsByArticle();
    QStringList order;
    for (int i = 0; i < comp.Count(); ++i)
        order << comp.Item(i).Article;
    // Upper case first; ё (0xB8) before я (0xFF) in the code page.
    EXPECT_EQ(order, (QStringList{"A", "B", "b", QStringLiteral("ё"), QStringLiteral("я")}));
}

TEST(Composition, CalculateRefillsItemsOrLeavesNone)
{
    FakeModelServices services;
    TkvfConstruction pos;
    pos.SetShape(rect(1000, 1400), 0);
    int runs = 0;
    // The fake selection runs once per calculation. The first run adds X; the second adds X and Y
    // and then throws.
    services.selection = [&](TkvfFurnComp &c) {
        EXPECT_EQ(c.Count(), 0) << "old items are gone before the run";
        c.AddItem("X", "H1", "", false, 0, "", 1, 0);
        if (++runs == 2) {
            c.AddItem("Y", "H1", "", false, 0, "", 1, 0);
            throw Error(QStringLiteral("Комплект фурнитуры [] не найден в документации!"));
        }
    };
    // SetComposition runs the first selection. The composition then holds X and takes the system,
    // colour and the choice's dorn.
    pos.Sash1().SetComposition("SYS", "PROF", handleOnly("H1"), "COL");
    TkvfFurnComp *comp = pos.Sash1().Composition();
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->Count(), 1);
    EXPECT_EQ(pos.Sash1().Dorn, 4);
    EXPECT_EQ(comp->FurnSys, QStringLiteral("SYS"));
    EXPECT_EQ(comp->FurnColor, QStringLiteral("COL"));

    // A second Calculate clears the items before its run. The thrown error reaches the caller with
    // its text unchanged, and the X and Y that the failing run had added are gone afterwards.
    try {
        comp->Calculate();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Комплект фурнитуры [] не найден в документации!"));
    }
    EXPECT_EQ(comp->Count(), 0);
}

TEST(Composition, FailedSelectionRemovesOnlyANewComposition)
{
    FakeModelServices services;
    TkvfConstruction pos;
    pos.SetShape(rect(1000, 1400), 0);
    bool fail = true;
    services.selection = [&](TkvfFurnComp &c) {
        c.AddItem("X", "", "", false, 0, "", 1, 0);
        if (fail)
            throw Error(QStringLiteral("Не определена величина 'Дормасс'!"));
    };
    // When the sash has no composition yet, a failing run leaves it with none.
    EXPECT_THROW(pos.Sash1().SetComposition("SYS", "", handleOnly("H1"), ""), Error);
    EXPECT_EQ(pos.Sash1().Composition(), nullptr);

    fail = false;
    pos.Sash1().SetComposition("SYS", "", handleOnly("H1"), "");
    ASSERT_NE(pos.Sash1().Composition(), nullptr);
    fail = true;
    // When the sash already has a composition, a failing run keeps that object but leaves it
    // empty.
    EXPECT_THROW(pos.Sash1().SetComposition("SYS", "", handleOnly("H2"), ""), Error);
    ASSERT_NE(pos.Sash1().Composition(), nullptr) << "an existing composition stays";
    EXPECT_EQ(pos.Sash1().Composition()->Count(), 0);

    // An empty choice clears the composition and the side marks.
    pos.Sash1().Line(0).HingeSide = true;
    pos.Sash1().Line(0).RotSideIndex = 2;
    pos.Sash1().SetComposition("SYS", "", TSashChoice(), "");
    EXPECT_EQ(pos.Sash1().Composition(), nullptr);
    EXPECT_FALSE(pos.Sash1().Line(0).HingeSide);
    // -1 is the cleared value of RotSideIndex, as the next test also checks.
    EXPECT_EQ(pos.Sash1().Line(0).RotSideIndex, -1);
}

TEST(Composition, AdditionalSetsAloneKeepTheCompositionButNoSideMarks)
{
    FakeModelServices services;
    services.images = {{"", 0}};
    services.colours = {{"", 0x00FF00}};
    TkvfConstruction pos;
    pos.SetShape(rect(1000, 1400), 0);
    // Every side mark on all four lines is set first, so the test can see each one reset.
    for (int i = 0; i < 4; ++i) {
        TkvfLine &l = pos.Sash1().Line(i);
        l.HingeSide = l.Handled = l.Banded = l.Drived = true;
        l.RotSideIndex = 1;
        l.HandleHeight = 500;
    }
    TSashChoice choice;
    choice.AdditionalSets = QStringList{"ADD1"};
    // The choice carries only an additional set. The composition still exists and keeps that set,
    // while the side marks are cleared.
    pos.Sash1().SetComposition("SYS", "", choice, "");
    const TkvfFurnComp *comp = pos.Sash1().Composition();
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->AdditionalSets, QStringList{"ADD1"});
    EXPECT_EQ(comp->HingeImage, 20) << "no hinge set";
    EXPECT_EQ(comp->HingeColour, 0x00FF00) << "the main set's colour stands in";
    for (int i = 0; i < 4; ++i) {
        const TkvfLine &l = pos.Sash1().Line(i);
        EXPECT_FALSE(l.HingeSide || l.Handled || l.Banded || l.Drived) << i;
        EXPECT_EQ(l.RotSideIndex, -1);
        EXPECT_EQ(l.HandleHeight, 0);
    }
}

TEST(Composition, ImagesAndColoursComeFromTheComponents)
{
    FakeModelServices services;
    services.images = {{"H1", 7}, {"CL", 9}, {"HG", 11}};
    services.colours = {{"H1", 0x123456}, {"CL", 0x654321}, {"HG", 0x0000FF}};
    TkvfFurnComp comp(nullptr);
    TSashChoice c;
    c.Handle = "H1";
    c.Closer = "CL";
    c.HingeSet = "HG";
    // AssignMarks takes each component's image and colour from the services without starting a
    // selection run. With no main set in the choice, MainImage stays 0.
    comp.AssignMarks(c);
    EXPECT_EQ(comp.HandleImage, 7);
    EXPECT_EQ(comp.CloserImage, 9);
    EXPECT_EQ(comp.HingeImage, 11);
    EXPECT_EQ(comp.MainImage, 0);
    EXPECT_EQ(comp.HandleColour, 0x123456);
    EXPECT_EQ(comp.HingeColour, 0x0000FF);
    EXPECT_EQ(comp.CloserColour, 0x654321);
    EXPECT_EQ(services.selectionRuns, 0);

    comp.AddItem("X", "", "", false, 0, "", 1, 0);
    // Clear empties the items, resets the names, puts the images back to -1 and the colours back
    // to 0.
    comp.Clear();
    EXPECT_EQ(comp.Count(), 0);
    EXPECT_EQ(comp.Handle, QString());
    EXPECT_EQ(comp.HandleImage, -1);
    EXPECT_EQ(comp.ReservedImage, -1);
    EXPECT_EQ(comp.HingeColour, 0);
}

TEST(Composition, PartnerRule)
{
    FakeModelServices services;
    struct Case {
        const char *name;
        quint8 arrangement;
        bool setFirst;           // which sash is set last, with system "B"
        bool sash1Kept, sash2Kept;
    };
    // Both sashes get system A, then one gets system B. Sash1 is the main sash for arrangement 0
    // and Sash2 for arrangement 1. Only a changed system on the main sash drops the other sash's
    // composition.
    const Case cases[] = {
        {"left main: a new system on the main sash drops the secondary", 0, true, true, false},
        {"left main: setting the secondary never touches the main sash", 0, false, true, true},
        {"right main: a new system on the main sash drops the secondary", 1, false, false, true},
        {"right main: setting the secondary never touches the main sash", 1, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TkvfConstruction pos;
        pos.Arrangement = c.arrangement;
        TShapeRecord s = rect(0, 1400);
        s.X = 600;
        s.Y = 400;
        pos.SetShape(s, 0);
        pos.Sash1().SetComposition("A", "", handleOnly("H"), "");
        pos.Sash2().SetComposition("A", "", handleOnly("H"), "");
        ASSERT_NE(pos.Sash1().Composition(), nullptr);
        ASSERT_NE(pos.Sash2().Composition(), nullptr);
        TkvfFlugel &target = c.setFirst ? pos.Sash1() : pos.Sash2();
        target.SetComposition("B", "", handleOnly("H"), "");
        EXPECT_EQ(pos.Sash1().Composition() != nullptr, c.sash1Kept);
        EXPECT_EQ(pos.Sash2().Composition() != nullptr, c.sash2Kept);
    }

    // The same system keeps both; clearing the main sash drops the secondary.
    TkvfConstruction pos;
    pos.Arrangement = 0;
    TShapeRecord s = rect(0, 1400);
    s.X = 600;
    s.Y = 400;
    pos.SetShape(s, 0);
    // Sash2 is set first. Setting Sash1 to the same system A then leaves Sash2's composition in
    // place.
    pos.Sash2().SetComposition("A", "", handleOnly("H"), "");
    pos.Sash1().SetComposition("A", "", handleOnly("H"), "");
    EXPECT_NE(pos.Sash2().Composition(), nullptr);
    // Clearing the main sash's composition also removes the secondary sash's composition.
    pos.Sash1().ClearComposition();
    EXPECT_EQ(pos.Sash2().Composition(), nullptr);

    // A single sash has no partner.
    TkvfConstruction single;
    single.SetShape(rect(1000, 1400), 0);
    single.Sash2().SetComposition("A", "", handleOnly("H"), "");
    single.Sash1().SetComposition("B", "", handleOnly("H"), "");
    // Sash1 got a different system here, yet Sash2 keeps its composition because a single-sash
    // position has no partner.
    EXPECT_NE(single.Sash2().Composition(), nullptr);
}

TEST(Composition, ApplyFittingsChoiceSetsTheMainSashFirst)
{
    FakeModelServices services;
    // Sash1's run adds M1, priced at 10 units, and Sash2's run adds S2, priced at 1. UnitCost
    // therefore shows which sashes were calculated: 11 for both, 10 for Sash1 alone.
    services.prices = {{"M1", Money::fromUnits(10)}, {"S2", Money::fromUnits(1)}};
    struct Case { quint8 arrangement; std::vector<int> order; bool sash2Composition; };
    const Case cases[] = {
        {TkvfConstruction::LeftMain, {1, 2}, true},
        {TkvfConstruction::RightMain, {2, 1}, true},
        {TkvfConstruction::SingleSash, {1}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.arrangement));
        TkvfConstruction pos;
        pos.Arrangement = c.arrangement;
        TShapeRecord s = rect(1000, 1400);
        s.X = 600;
        s.Y = 400;
        pos.SetShape(s, 0);
        pos.Count = 2;
        std::vector<int> order;
        // Records which sash each run belongs to by comparing the composition's Sash pointer with
        // Sash1.
        services.selection = [&](TkvfFurnComp &comp) {
            const int n = comp.Sash == &pos.Sash1() ? 1 : 2;
            order.push_back(n);
            comp.AddItem(n == 1 ? "M1" : "S2", "", "", false, 0, "", 1, 0);
        };
        // A single sash's second sash keeps its sides when its composition goes.
        pos.Sash2().SetComposition("OLD", "", handleOnly("H"), "");
        if (c.arrangement == TkvfConstruction::SingleSash) {
            // An outline for the unused second sash, to see that its sides stay.
            pos.Sash2().BuildOutline(rect(10000, 14000), 0);
            pos.Sash2().Line(0).Banded = true;
        }
        // Drops the run recorded for the OLD setup, so only the runs made by ApplyFittingsChoice
        // are compared.
        order.clear();
        // The first choice goes to Sash1, which ends with handle H1. The main sash is calculated
        // first, so RightMain runs Sash2 before Sash1, and SingleSash runs Sash1 only and removes
        // Sash2's composition.
        pos.ApplyFittingsChoice("SYS", "PROF", "COL", 1, 2, 3, 68, 76, handleOnly("H1"),
                                handleOnly("H2"));
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(pos.FurnSys, QStringLiteral("SYS"));
        EXPECT_EQ(pos.OpenType, 3);
        EXPECT_FLOAT_EQ(pos.ProfThickness, 76);
        EXPECT_EQ(pos.Sash2().Composition() != nullptr, c.sash2Composition);
        ASSERT_NE(pos.Sash1().Composition(), nullptr);
        EXPECT_EQ(pos.Sash1().Composition()->Handle, QStringLiteral("H1"));
        EXPECT_EQ(pos.UnitCost, c.sash2Composition ? Money::fromUnits(11) : Money::fromUnits(10));
        // pos.Count is 2, so the position cost is twice the unit cost.
        EXPECT_EQ(pos.PositionCost(), pos.UnitCost + pos.UnitCost);
        if (c.arrangement == TkvfConstruction::SingleSash) {
            EXPECT_TRUE(pos.Sash2().Line(0).Banded);
        }
    }
    // Resets the selection hook, because its lambda captured this loop's locals by reference.
    services.selection = nullptr;
}

TEST(Composition, UpdateFittingsMarksRunsNoSelection)
{
    FakeModelServices services;
    TkvfConstruction pos;
    pos.Arrangement = TkvfConstruction::LeftMain;
    TShapeRecord s = rect(0, 1400);
    s.X = 600;
    s.Y = 400;
    pos.SetShape(s, 0);
    pos.FurnSys = "KEEP";
    TSashChoice first = handleOnly("H1");
    first.Properties = QStringList{"0=1"};
    first.AdditionalSets = QStringList{"ADD"};
    first.OwnHandleHeight = true;
    first.HandleHeight = 900;
    // Only marks are updated: no selection runs and FurnSys is left alone. The handle and the own
    // handle height are copied, while properties, additional sets and the dorn are not.
    pos.UpdateFittingsMarks(first, handleOnly("H2"));
    EXPECT_EQ(services.selectionRuns, 0);
    EXPECT_EQ(pos.FurnSys, QStringLiteral("KEEP"));
    ASSERT_NE(pos.Sash1().Composition(), nullptr);
    EXPECT_EQ(pos.Sash1().Composition()->Handle, QStringLiteral("H1"));
    EXPECT_EQ(pos.Sash1().Composition()->HandleHeight, 900);
    EXPECT_TRUE(pos.Sash1().Composition()->OwnHandleHeight);
    EXPECT_TRUE(pos.Sash1().Composition()->Properties.isEmpty());
    EXPECT_TRUE(pos.Sash1().Composition()->AdditionalSets.isEmpty());
    EXPECT_EQ(pos.Sash1().Dorn, 0) << "the dorn is not part of a preview";
    ASSERT_NE(pos.Sash2().Composition(), nullptr);

    // An empty second choice removes Sash2's composition.
    pos.UpdateFittingsMarks(handleOnly("H1"), TSashChoice());
    EXPECT_EQ(pos.Sash2().Composition(), nullptr);
}

TEST(Composition, IterationVisitsTheSashesOfAPosition)
{
    FakeModelServices services;
    TkvfConstruction pos;
    pos.Arrangement = TkvfConstruction::RightMain;
    TShapeRecord s = rect(0, 1400);
    s.X = 600;
    s.Y = 400;
    pos.SetShape(s, 0);
    pos.Sash1().SetComposition("A", "", handleOnly("H"), "");
    pos.Sash2().SetComposition("A", "", handleOnly("H"), "");
    // FirstComposition starts at Sash1, NextComposition then moves to Sash2, and after that it
    // returns nullptr.
    EXPECT_EQ(pos.FirstComposition(), pos.Sash1().Composition());
    EXPECT_EQ(pos.NextComposition(), pos.Sash2().Composition());
    EXPECT_EQ(pos.NextComposition(), nullptr);

    // Changing only the arrangement to SingleSash stops iteration after Sash1, although Sash2
    // still holds a composition.
    pos.Arrangement = TkvfConstruction::SingleSash;
    EXPECT_EQ(pos.FirstComposition(), pos.Sash1().Composition());
    EXPECT_EQ(pos.NextComposition(), nullptr);
}
