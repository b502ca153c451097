// What the fittings dialog offers per slot: the set groups of each slot by
// product type and chosen handle, the system group and its family, the
// catalogue use flag, the material, the main-set sub-groups by the sash's
// role and the outline test; the property values of a chosen set; the
// stored choice of a sash.
#include "EngineTestSupport.h"
#include "engine/FittingsOffer.h"
#include "model/FurnComp.h"

#include <algorithm>

using namespace kv;
using kvtest::Catalogue;
using kvtest::makePosition;

namespace {

using Cat = TkvfFurnComp::Category;

// Side rows that admit any rectangle.
QString anySides(const QString &id)
{
    QStringList rows;
    for (int side = 1; side <= 4; ++side)
        rows << QStringLiteral("('%1', %2, 0, 99999, 0, 360, 0, 0)").arg(id).arg(side);
    return QStringLiteral("INSERT INTO FrnSide (ID, Side, MinSize, MaxSize, MinAngle, MaxAngle, MinRadius, MaxRadius) "
                          "VALUES %1;\n")
        .arg(rows.join(QStringLiteral(", ")));
}

// One set per group, all of system 1205, in use, of any material; the
// main sets fit any rectangle.
QString everyGroup()
{
    QString sql;
    for (int g : {10, 11, 12, 20, 21, 22, 30, 31, 32, 33, 34, 40, 41, 42, 43, 44, 45, 46, 50}) {
        const QString id = QStringLiteral("G%1").arg(g);
        sql += QStringLiteral("INSERT INTO FrnComp (ID, \"Group\", SubGroup, Use, CommonGrp, Name, Material) "
                              "VALUES ('%1', %2, 0, 1, 1205, 'Комплект %2', 0);\n")
                   .arg(id)
                   .arg(g);
        if (g < 20)
            sql += anySides(id);
    }
    return sql;
}

QStringList ids(const QList<OfferedSet> &sets)
{
    QStringList out;
    for (const OfferedSet &s : sets)
        out << s.Id;
    out.sort();
    return out;
}

SashOfferScope singleSash(const TkvfConstruction &p, quint8 objectType = TkvfConstruction::Window)
{
    SashOfferScope s;
    s.SystemGroup = 1205;
    s.ObjectType = objectType;
    s.Arrangement = p.Arrangement;
    s.Flugel = &p.Sash1();
    return s;
}

TEST(FittingsOffer, EachSlotOffersItsGroupsByProductTypeAndHandle)
{
    Catalogue cat(everyGroup());
    auto p = makePosition(1000, 1400);
    const quint8 W = TkvfConstruction::Window, D = TkvfConstruction::DoorWithThreshold;
    struct Case
    {
        int slot;
        quint8 type;
        const char *handle;
        QStringList offered;
    } cases[] = {
        {Cat::MainSetCat, W, "", {"G10", "G12"}},
        {Cat::MainSetCat, D, "", {"G11", "G12"}},
        {Cat::HandleCat, W, "", {"G30", "G32"}},
        {Cat::HandleCat, D, "", {"G31", "G32", "G33", "G34"}},
        {Cat::HingeSetCat, W, "", {"G20", "G22"}},
        {Cat::HingeSetCat, D, "", {"G21", "G22"}},
        {Cat::LockCat, W, "", {"G40", "G42"}},
        {Cat::LockCat, D, "", {"G41", "G42", "G43", "G44"}},
        {Cat::LockCat, D, "G31", {"G41", "G42", "G43", "G44"}},
        // A cylinder handle takes cylinder locks, a pull bar bar locks; also on a window.
        {Cat::LockCat, D, "G33", {"G41", "G42", "G43"}},
        {Cat::LockCat, D, "G34", {"G41", "G42", "G44"}},
        {Cat::LockCat, W, "G33", {"G41", "G42", "G43"}},
        {Cat::LockCat, W, "G30", {"G40", "G42"}},
        {Cat::LockCat, W, "UNKNOWN", {"G40", "G42"}},
        {Cat::CylinderCat, W, "", {"G45"}},
        {Cat::CylinderCat, D, "", {"G45"}},
        {Cat::CloserCat, D, "", {"G50"}},
        {Cat::LatchCat, W, "", {"G46"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " type " << int(c.type) << " handle " << c.handle);
        TSashChoice choice;
        choice.Handle = QString::fromUtf8(c.handle);
        EXPECT_EQ(ids(OfferedSets(singleSash(*p, c.type), c.slot, choice)), c.offered);
    }
    // The shared table is left as it was found.
    EXPECT_TRUE(cat.filteredTables().isEmpty());
}

TEST(FittingsOffer, SystemFamilyUseAndMaterialNarrowTheList)
{
    // Handles (group 30) that differ in one column each.
    Catalogue cat(QStringLiteral(
        "INSERT INTO FrnComp (ID, \"Group\", Use, CommonGrp, Material) VALUES"
        " ('OWN', 30, 1, 1205, 0), ('FAMILY', 30, 1, 1200, 0), ('ALL', 30, 1, 0, 0),"
        " ('SIBLING', 30, 1, 1206, 0), ('OTHER', 30, 1, 1300, 0), ('UNUSED', 30, 0, 1205, 0),"
        " ('PVC', 30, 1, 1205, 1), ('WOOD', 30, 1, 1205, 2),"
        " ('LATCH-PVC', 46, 1, 1205, 1), ('LATCH-WOOD', 46, 1, 1205, 2);"));
    auto p = makePosition(1000, 1400);
    struct Case
    {
        qint32 group;
        qint32 material;
        QStringList handles, latches;
    } cases[] = {
        {1205, 0, {"ALL", "FAMILY", "OWN"}, {"LATCH-PVC", "LATCH-WOOD"}},
        {1205, 1, {"ALL", "FAMILY", "OWN", "PVC"}, {"LATCH-PVC", "LATCH-WOOD"}},
        {1205, 2, {"ALL", "FAMILY", "OWN", "WOOD"}, {"LATCH-PVC", "LATCH-WOOD"}},
        {1206, 0, {"ALL", "FAMILY", "SIBLING"}, {}},
        {1300, 0, {"ALL", "OTHER"}, {}},
        {0, 0, {"ALL"}, {}}, // no system chosen: only the sets of every system
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " material " << c.material);
        SashOfferScope s = singleSash(*p);
        s.SystemGroup = c.group;
        s.Material = c.material;
        EXPECT_EQ(ids(OfferedHandles(s, {})), c.handles);
        // Latches are offered whatever the material.
        EXPECT_EQ(ids(OfferedLatches(s, {})), c.latches);
    }
}

TEST(FittingsOffer, MainSetsFollowTheSashRoleAndMustFitTheOutline)
{
    QString sql;
    for (int sub : {0, 11, 12, 13, 14, 21, 22, 23, 24}) {
        const QString id = QStringLiteral("S%1").arg(sub);
        sql += QStringLiteral("INSERT INTO FrnComp (ID, \"Group\", SubGroup, Use, CommonGrp) VALUES ('%1', 10, %2, 1, 1205);\n")
                   .arg(id)
                   .arg(sub);
        sql += anySides(id);
    }
    // Single-sash sets that do not fit: no side rows, or only three.
    sql += QStringLiteral("INSERT INTO FrnComp (ID, \"Group\", SubGroup, Use, CommonGrp) VALUES ('NOSIDES', 10, 0, 1, 1205),"
                          " ('THREE', 10, 0, 1, 1205), ('SMALL', 10, 0, 1, 1205);\n"
                          "INSERT INTO FrnSide (ID, Side, MaxSize, MaxAngle) VALUES ('THREE', 1, 99999, 360),"
                          " ('THREE', 2, 99999, 360), ('THREE', 3, 99999, 360);\n");
    // SMALL fits sashes up to 900 mm wide and 1400 high only.
    sql += QStringLiteral("INSERT INTO FrnSide (ID, Side, MinSize, MaxSize, MinAngle, MaxAngle) VALUES"
                          " ('SMALL', 1, 0, 1400, 0, 360), ('SMALL', 2, 0, 900, 0, 360),"
                          " ('SMALL', 3, 0, 1400, 0, 360), ('SMALL', 4, 0, 900, 0, 360);\n");
    // A handle without side rows is never narrowed by the outline.
    sql += QStringLiteral("INSERT INTO FrnComp (ID, \"Group\", Use, CommonGrp) VALUES ('H', 30, 1, 1205);");
    Catalogue cat(sql);

    struct Case
    {
        quint8 arrangement;
        int sash;
        std::array<int, 3> subGroups;
        QStringList offered;
    } cases[] = {
        {TkvfConstruction::SingleSash, 0, {0, 0, 0}, {"S0"}},
        {TkvfConstruction::LeftMain, 0, {11, 11, 11}, {"S11"}},
        {TkvfConstruction::LeftMain, 1, {22, 23, 24}, {"S22", "S23", "S24"}},
        {TkvfConstruction::RightMain, 1, {21, 21, 21}, {"S21"}},
        {TkvfConstruction::RightMain, 0, {12, 13, 14}, {"S12", "S13", "S14"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "arrangement " << int(c.arrangement) << " sash " << c.sash);
        EXPECT_EQ(MainSetSubGroups(c.arrangement, c.sash), c.subGroups);
        const quint8 kind = c.arrangement == TkvfConstruction::SingleSash ? 0
                          : c.arrangement == TkvfConstruction::RightMain  ? 1
                                                                          : 2;
        auto p = makePosition(c.arrangement == TkvfConstruction::SingleSash ? 1000 : 2000, 1400, kind,
                              c.arrangement, 1000, 1000);
        const SashOfferScope scope = OfferScopeOf(*p, c.sash, QString(), 0);
        EXPECT_EQ(scope.Sash, c.sash);
        EXPECT_EQ(scope.Flugel, c.sash == 0 ? &p->Sash1() : &p->Sash2());
        SashOfferScope s = scope;
        s.SystemGroup = 1205;
        EXPECT_EQ(ids(OfferedMainSets(s, {})), c.offered);
    }

    // The outline decides between sashes of one arrangement.
    auto narrow = makePosition(900, 1400);
    auto wide = makePosition(901, 1400);
    EXPECT_EQ(ids(OfferedMainSets(singleSash(*narrow), {})), (QStringList{"S0", "SMALL"}));
    EXPECT_EQ(ids(OfferedMainSets(singleSash(*wide), {})), QStringList{"S0"});
    EXPECT_EQ(ids(OfferedHandles(singleSash(*wide), {})), QStringList{"H"});
    // Without a sash no main set fits.
    SashOfferScope none = singleSash(*wide);
    none.Flugel = nullptr;
    EXPECT_TRUE(OfferedMainSets(none, {}).isEmpty());
    EXPECT_TRUE(cat.filteredTables().isEmpty());
}

TEST(FittingsOffer, ScopeNamesTheSystemGroupOrRefusesAnUnknownSystem)
{
    Catalogue cat(QStringLiteral("INSERT INTO SysList (ID, \"Group\", Use, CommonGrp) VALUES ('1205', 1, 1, 1207);"));
    auto p = makePosition(1000, 1400);
    EXPECT_EQ(OfferScopeOf(*p, 0, QStringLiteral("1205"), 3).SystemGroup, 1207);
    EXPECT_EQ(OfferScopeOf(*p, 0, QStringLiteral("1205"), 3).Material, 3);
    // A single sash has no second one to show.
    EXPECT_EQ(OfferScopeOf(*p, 1, QString(), 0).Flugel, &p->Sash1());
    EXPECT_EQ(kvtest::errorText([&] { OfferScopeOf(*p, 0, QStringLiteral("9999"), 0); }),
              QStringLiteral("В БД отсутствуют данные для системы [9999]!"));
}

TEST(FittingsOffer, StrikePlatesAndCoverColoursFollowTheSystem)
{
    EXPECT_EQ(StrikeSystemFilter(QStringLiteral("1205")), QStringLiteral("FurnSysID='1200'"));
    EXPECT_EQ(StrikeSystemFilter(QString()), QString());
    // A system code cannot end the literal.
    EXPECT_EQ(CoverColourFilter(QStringLiteral("12'05")), QStringLiteral("System='12''05'"));
}

TEST(FittingsOffer, PropertiesShowTheStoredValueElseTheDefaultElseTheFirst)
{
    Catalogue cat(QStringLiteral(
        "INSERT INTO FrnComp (ID, \"Group\", Use, PropKey) VALUES ('M', 10, 1, 10), ('NOKEY', 10, 1, 0);"
        "INSERT INTO SysProp (ID, GroupName, ValueName) VALUES (111, 'Взлом', 'Базовая'), (112, 'Взлом', 'RC1'),"
        " (113, 'Взлом', 'RC2'), (121, 'Микролифт', 'Нет'), (122, 'Микролифт', 'Есть'), (131, 'Цвет', 'Белый');"
        "INSERT INTO FrnProp (PropKey, ID, \"Default\") VALUES (10, 113, 0), (10, 111, 0), (10, 112, 1),"
        " (10, 121, 0), (10, 122, 0), (20, 131, 1);"));
    EXPECT_EQ(PropertyKeyOf(QStringLiteral("M")), 10);
    EXPECT_EQ(PropertyKeyOf(QStringLiteral("NOKEY")), 0);
    EXPECT_EQ(PropertyKeyOf(QStringLiteral("MISSING")), 0);
    EXPECT_TRUE(OfferedProperties(QStringLiteral("NOKEY")).isEmpty());

    const QList<PropertyOffer> groups = OfferedProperties(QStringLiteral("M"));
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].GroupKey, 110);
    EXPECT_EQ(groups[0].GroupName, QStringLiteral("Взлом"));
    // Values by ID whatever the order of the key's rows.
    EXPECT_EQ(groups[0].Values, (QList<PropertyValueOffer>{{111, "Базовая"}, {112, "RC1"}, {113, "RC2"}}));
    EXPECT_EQ(groups[0].Preset, 1); // the default
    EXPECT_EQ(groups[1].GroupKey, 120);
    EXPECT_EQ(groups[1].Preset, 0); // no default: the first

    // Two keys in one read; unknown keys give nothing.
    const auto byKey = PropertyOffersByKey({10, 0, 20, 99});
    EXPECT_EQ(byKey.value(10).size(), 2);
    EXPECT_EQ(byKey.value(20).size(), 1);
    EXPECT_FALSE(byKey.contains(99));

    struct Case
    {
        int category;
        QStringList lines;
        int stored, shown;
    } cases[] = {
        {0, {}, -1, 1},
        {0, {"0=113"}, 2, 2},
        {0, {"0=113", "0=111"}, 0, 0},     // the later line wins
        {0, {"1=113"}, -1, 1},             // a line of another category
        {1, {"1=113"}, 2, 2},              // the same group under another category
        {0, {"0=114"}, -1, 1},             // a value the set does not offer
        {0, {"0=122"}, -1, 1},             // a value of another group
        {0, {"bad", "0=x", "0=112"}, 1, 1}, // lines that cannot be read are skipped
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(StoredPropertyValue(groups[0], c.category, c.lines), c.stored);
        EXPECT_EQ(ShownPropertyValue(groups[0], c.category, c.lines), c.shown);
    }
}

TEST(FittingsOffer, StoredChoiceKeepsTheDornAlsoWithoutComposition)
{
    Catalogue cat(QString{});
    auto p = makePosition(1000, 1400);
    ASSERT_EQ(p->Sash1().Composition(), nullptr);
    const TSashChoice c = StoredChoice(p->Sash1());
    EXPECT_EQ(c.Dorn, 200);
    EXPECT_TRUE(c.IsEmpty());
}

} // namespace
