// The selection run for one sash: preparation checks, the set slots, strike
// plates, covers, accessories, zero quantities and the final order.
#include "EngineTestSupport.h"
#include "engine/FittingsSelection.h"

using namespace kv;
using kvtest::Catalogue;
using kvtest::items;
using kvtest::mainSet;
using kvtest::makePosition;
using kvtest::select;

namespace {

// Main set M puts two locking pieces ART-1 on side 3. The strike-plate rows of
// ART-1 test every condition of the strike-plate filter; covers and
// accessories hang off ART-1, the strike plate and the cover.
const char *const kDoc = R"(
INSERT INTO FrnComp (ID, Name, Direct) VALUES ('M', 'Основной', 1), ('H', 'Ручка', 0), ('A', 'Дополнительный', 0);
INSERT INTO FrnItem (ID, Name) VALUES ('E1', 'Запор'), ('E2', 'Ручка'), ('E3', 'Доп');
INSERT INTO FrnArt (ID, CatalogID) VALUES ('E1', 'ART-1'), ('E2', 'ART-2'), ('E3', 'ART-3');
INSERT INTO FrnSet (ID, Item, Number, ItemSideNo, Note) VALUES ('M', 'E1', 2, 3, 'запор');
INSERT INTO FrnSet (ID, Item, Number, PropKey) VALUES ('H', 'E2', 1, 7), ('A', 'E3', 1, 7);
INSERT INTO FrnProp (PropKey, ID) VALUES (7, 121);

INSERT INTO FrnItem (ID, Name, HasProfSys) VALUES ('SP', 'Ответная планка', 1);
INSERT INTO FrnItem (ID, Name) VALUES ('SP-SIDE4', 'Планка стороны 4'), ('SP-STULP1', 'Планка штульпа 1'),
  ('SP-STULP6', 'Планка одностворчатая'), ('SP-SET', 'Планка чужого комплекта'), ('SP-PROP', 'Планка по свойству');
INSERT INTO FrnItem (ID, Name, CommonGrp) VALUES ('SP-G1200', 'Планка группы 12', 1200),
  ('SP-G1206', 'Планка системы 1206', 1206), ('SP-G1205', 'Планка системы 1205', 1205),
  ('SP-G1300', 'Планка группы 13', 1300);
INSERT INTO FrnArt (ID, CatalogID, ProfSys) VALUES ('SP', 'SCHL-1', 'PS1');
INSERT INTO FrnArt (ID, CatalogID) VALUES ('SP-SIDE4', 'SCHL-SIDE4'), ('SP-STULP1', 'SCHL-STULP1'),
  ('SP-STULP6', 'SCHL-STULP6'), ('SP-SET', 'SCHL-SET'), ('SP-PROP', 'SCHL-PROP'), ('SP-G1200', 'SCHL-G1200'),
  ('SP-G1206', 'SCHL-G1206'), ('SP-G1205', 'SCHL-G1205'), ('SP-G1300', 'SCHL-G1300');
INSERT INTO FrnSchl (CatalogID, Item, Number) VALUES ('ART-1', 'SP', 1), ('ART-1', 'SP-G1200', 1),
  ('ART-1', 'SP-G1206', 1), ('ART-1', 'SP-G1205', 1), ('ART-1', 'SP-G1300', 1);
INSERT INTO FrnSchl (CatalogID, Item, Number, ItemSideNo) VALUES ('ART-1', 'SP-SIDE4', 1, 4);
INSERT INTO FrnSchl (CatalogID, Item, Number, StulpType) VALUES ('ART-1', 'SP-STULP1', 1, 1), ('ART-1', 'SP-STULP6', 3, 6);
INSERT INTO FrnSchl (CatalogID, Item, Number, ItemComplectID) VALUES ('ART-1', 'SP-SET', 1, 'OTHER');
INSERT INTO FrnSchl (CatalogID, Item, Number, PropKey) VALUES ('ART-1', 'SP-PROP', 1, 7);
-- a strike plate listed for a cover article is never looked at
INSERT INTO FrnSchl (CatalogID, Item, Number) VALUES ('ABD-S', 'SP', 1);

INSERT INTO FrnAbd (CatalogID, Color, AccessoryID, Number) VALUES ('ART-1', 'SILBER', 'ABD-S', 1),
  ('ART-1', '', 'ABD-0', 1), ('ART-1', 'GOLD', 'ABD-G', 1), ('SCHL-1', '', 'ABD-SCHL', 2),
  ('SCHL-STULP6', 'GOLD', 'ABD-STULP6-G', 1);
INSERT INTO FrnDop (CatalogID, AccessoryID, Number) VALUES ('ART-1', 'DOP-1', 2), ('ABD-S', 'DOP-ABD', 1);
INSERT INTO FrnDop (CatalogID, AccessoryID, Number, PropKey) VALUES ('ART-1', 'DOP-PROP', 1, 7);
INSERT INTO FrnDop (CatalogID, AccessoryID, Number, StulpType) VALUES ('ART-1', 'DOP-STULP1', 1, 1);
)";

// Runs main set M on a single sash with property value 122 and checks which strike-plate rows of
// ART-1 pass. SCHL-SIDE4 is left out because its side 4 differs from the pieces' side 3.
// SCHL-STULP1 is left out because the single sash tests stulp kind 6. SCHL-SET is left out because
// it belongs to set OTHER, not M. SCHL-PROP is left out because key 7 admits only 121. SCHL-G1206
// and SCHL-G1300 are left out by the system test. The gold covers ABD-G and ABD-STULP6-G are left
// out by the colour.
TEST(SelectFittings, StrikePlatesCoversAndAccessories)
{
    Catalogue cat(QString::fromUtf8(kDoc));
    auto p = makePosition(1000, 1400);
    p->StulpType = 301; // a single sash tests stulp kind 6 whatever the code
    // select returns an empty string on success and the error text otherwise, so ASSERT stops the
    // test before the item list is read.
    ASSERT_EQ(select(p->Sash1(), mainSet("M", {"0=122"})), QString());
    // Quantities multiply down the chain. There are 2 pieces of ART-1, so 2 × 1 SCHL-1 and 2 × 2
    // ABD-SCHL = 4. Every derived item keeps side 3, set M and note запор from the set row of
    // ART-1.
    EXPECT_EQ(items(p->Sash1()), (QStringList{
                                     // cover in the chosen colour SILBER, so not the uncoloured ABD-0
                                     "ABD-S x2 L0.0 S3 P:M C:запор",
                                     // cover of the strike plate: 2 per plate
                                     "ABD-SCHL x4 L0.0 S3 P:M C:запор",
                                     // the set's own element: 2 pieces on side 3
                                     "ART-1 x2 L0.0 S3 P:M C:запор",
                                     // accessory of ART-1, 2 per piece; of the cover, 1 per cover
                                     "DOP-1 x4 L0.0 S3 P:M C:запор",
                                     "DOP-ABD x2 L0.0 S3 P:M C:запор",
                                     // strike plate for any side, stulp and set, system profile PS1
                                     "SCHL-1 x2 L0.0 S3 P:M C:запор",
                                     // system group 1200 admits 1205; 1205 exactly
                                     "SCHL-G1200 x2 L0.0 S3 P:M C:запор",
                                     "SCHL-G1205 x2 L0.0 S3 P:M C:запор",
                                     // stulp kind 6 of the single sash, 3 per piece
                                     "SCHL-STULP6 x6 L0.0 S3 P:M C:запор",
                                 }));
    // The property admits SP-PROP and DOP-PROP with the main set's value 121 only.
    ASSERT_EQ(select(p->Sash1(), mainSet("M", {"0=121"})), QString());
    // The second run replaces the composition, so the list shows only this run. SCHL-PROP and
    // DOP-PROP each come out as 1 per piece × 2 pieces.
    const QStringList withProperty = items(p->Sash1());
    EXPECT_TRUE(withProperty.contains(QStringLiteral("SCHL-PROP x2 L0.0 S3 P:M C:запор")));
    EXPECT_TRUE(withProperty.contains(QStringLiteral("DOP-PROP x2 L0.0 S3 P:M C:запор")));
    // The check expects that no table is left filtered once the run has finished.
    EXPECT_TRUE(cat.filteredTables().isEmpty());
}

// On the main sash of a left-main pair, stulp code 300 maps to kind 1. This admits SCHL-STULP1 and
// DOP-STULP1 (1 per piece × 2) and drops SCHL-STULP6.
TEST(SelectFittings, TwoSashStulpKindAndUncolouredCovers)
{
    Catalogue cat(QString::fromUtf8(kDoc));
    auto p = makePosition(2000, 1400, 2, TkvfConstruction::LeftMain, 1000, 1000);
    // ABD-S is not chosen, so its accessory DOP-ABD is missing too. ABD-SCHL stays because its row
    // has an empty colour.
    p->FurnColor = QStringLiteral("WEISS"); // no cover of this colour: the uncoloured one
    // Only SCHL-G1200 survives the system test. SCHL-G1205, SCHL-G1206 and SCHL-G1300 all drop
    // out.
    p->FurnSys = QStringLiteral("1299");    // outside 1205 and 1206, inside group 1200
    // No value of the property chosen: the rows with its key apply.
    ASSERT_EQ(select(p->Sash1(), mainSet("M")), QString());
    EXPECT_EQ(items(p->Sash1()), (QStringList{
                                     "ABD-0 x2 L0.0 S3 P:M C:запор",
                                     "ABD-SCHL x4 L0.0 S3 P:M C:запор",
                                     "ART-1 x2 L0.0 S3 P:M C:запор",
                                     "DOP-1 x4 L0.0 S3 P:M C:запор",
                                     "DOP-PROP x2 L0.0 S3 P:M C:запор",
                                     // stulp kind 1 of code 300
                                     "DOP-STULP1 x2 L0.0 S3 P:M C:запор",
                                     "SCHL-1 x2 L0.0 S3 P:M C:запор",
                                     "SCHL-G1200 x2 L0.0 S3 P:M C:запор",
                                     "SCHL-PROP x2 L0.0 S3 P:M C:запор",
                                     "SCHL-STULP1 x2 L0.0 S3 P:M C:запор",
                                 }));
    // A system number that is no number passes every group test.
    p->FurnSys = QStringLiteral("SYS");
    // The same run is repeated with only FurnSys changed, so the four group plates are the only
    // difference from the list above.
    ASSERT_EQ(select(p->Sash1(), mainSet("M")), QString());
    const QStringList any = items(p->Sash1());
    for (const char *a : {"SCHL-G1200", "SCHL-G1205", "SCHL-G1206", "SCHL-G1300"})
        EXPECT_TRUE(any.contains(QStringLiteral("%1 x2 L0.0 S3 P:M C:запор").arg(QLatin1String(a)))) << a;
}

// One choice feeds three slots, and each slot reads the property lines of its own category. Key 7
// admits value 121 only. The rows of H and A carry no side or note, hence S0 and an empty C: part.
TEST(SelectFittings, SlotsAndTheirCategories)
{
    Catalogue cat(QString::fromUtf8(kDoc));
    auto p = makePosition(1000, 1400);
    // Category 1 holds 121 for the handle and category 0 holds 122 for the additional set. The
    // main set's own row has no property key, so its value does not matter here.
    TSashChoice choice = mainSet("M", {"1=121", "0=122"});
    choice.Handle = QStringLiteral("H");
    choice.AdditionalSets = QStringList{"", "A"};
    // The handle slot reads category 1 (admitted), the additional set category 0 (not).
    ASSERT_EQ(select(p->Sash1(), choice), QString());
    QStringList got = items(p->Sash1());
    EXPECT_TRUE(got.contains(QStringLiteral("ART-2 x1 L0.0 S0 P:H C:")));
    EXPECT_FALSE(got.join(QLatin1Char(' ')).contains(QStringLiteral("ART-3")));
    // Swapping the two values reverses the result: the handle drops out and set A is admitted.
    choice.Properties = QStringList{"1=122", "0=121"};
    ASSERT_EQ(select(p->Sash1(), choice), QString());
    got = items(p->Sash1());
    EXPECT_FALSE(got.join(QLatin1Char(' ')).contains(QStringLiteral("ART-2")));
    EXPECT_TRUE(got.contains(QStringLiteral("ART-3 x1 L0.0 S0 P:A C:")));
}

// Each case starts from the passing codes 100, 200, 400 and 300 and breaks one of them. The
// exception is the dorn-value case, which breaks both the rebate and the dorn. It expects the dorn
// message, which shows the dorn value is checked before the rebate parameters.
TEST(SelectFittings, PreparationChecksInOrder)
{
    // Rebate code 102 has a luft of 12 and a size of 20 but position 0. That row yields the
    // message ending 12/20-0.
    Catalogue cat(QString::fromUtf8(kDoc) + QStringLiteral(R"(
INSERT INTO ParamList (ID, Name, FalzLuft, FalzSize, FalzPos) VALUES (102, 'Фальц без позиции', 12, 20, 0);
)"));
    struct Case
    {
        const char *name;
        qint32 falz, dorn, open, stulp;
        quint8 arrangement;
        const char *mainSet;
        QString text;
    } cases[] = {
        {"rebate code missing", 150, 200, 400, 300, 2, "M",
         "В БД параметров фальца отсутствуют данные для кода [150]!"},
        {"dorn code missing", 100, 299, 400, 300, 2, "M",
         "В БД параметров дорнмасса отсутствуют данные для кода [299]!"},
        {"opening code missing", 100, 200, 499, 300, 2, "M",
         "В БД типов открываний створок отсутствуют данные для кода [499]!"},
        {"dorn 0 before the rebate", 101, 201, 400, 300, 2, "M", "Не определена величина 'Дормасс'!"},
        {"rebate luft 0", 101, 200, 400, 300, 2, "M", "В документации не установлены\r\nпараметры фальца 0/20-9!"},
        {"rebate position 0", 102, 200, 400, 300, 2, "M",
         "В документации не установлены\r\nпараметры фальца 12/20-0!"},
        {"main set missing", 100, 200, 400, 300, 2, "NOPE", "Комплект фурнитуры [NOPE] не найден в документации!"},
        {"no main set", 100, 200, 400, 300, 2, "", "Комплект фурнитуры [] не найден в документации!"},
        {"stulp code missing on two sashes", 100, 200, 400, 399, 0, "M",
         "В БД типов штульпа отсутствуют данные для кода [399]!"},
        {"stulp code not read for a single sash", 100, 200, 400, 399, 2, "M", ""},
    };
    // A fresh position is built per case, so a failure left by one case cannot carry into the
    // next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto p = c.arrangement == TkvfConstruction::SingleSash
                     ? makePosition(1000, 1400)
                     : makePosition(2000, 1400, 2, c.arrangement, 1000, 1000);
        p->FalzType = c.falz;
        p->OpenType = c.open;
        // The last two cases share stulp code 399 and differ only in the arrangement. Only the
        // two-sash case reads the stulp code and fails.
        p->StulpType = c.stulp;
        TSashChoice choice = mainSet(QString::fromUtf8(c.mainSet));
        choice.Dorn = c.dorn;
        choice.Handle = QStringLiteral("H"); // so that a choice without main set is still a choice
        EXPECT_EQ(select(p->Sash1(), choice), c.text);
        // A failing run leaves the sash without a composition, and a passing run always leaves
        // one.
        EXPECT_EQ(p->Sash1().Composition() == nullptr, !c.text.isEmpty());
        EXPECT_TRUE(cat.filteredTables().isEmpty());
    }
}

// SP is flagged to need the profile system, so its article search adds a ProfSys test. The only
// article row has PS1, so PS2 finds nothing and the error quotes the query.
TEST(SelectFittings, StrikePlateErrors)
{
    Catalogue cat(QString::fromUtf8(kDoc));
    auto p = makePosition(1000, 1400);
    p->ProfSys = QStringLiteral("PS2");
    EXPECT_EQ(select(p->Sash1(), mainSet("M")),
              QStringLiteral("В БД артикулов фурнитуры не найден подходящий\r\nартикул для элемента фурнитуры "
                             "[Ответная планка]!\r\n\r\nИскомый запрос:\r\nProfSys = 'PS2' and ID='SP' "));
    // With no profile system at all, the run fails earlier. The error names the strike-plate set
    // instead of a query.
    p->ProfSys.clear();
    // Both errors come from SP, the first strike plate of ART-1, before any other plate is tried.
    EXPECT_EQ(select(p->Sash1(), mainSet("M")),
              QStringLiteral("Для комплекта фурнитуры [Подбор ответных планок]\r\nне указана система ответных планок!"));
    EXPECT_TRUE(cat.filteredTables().isEmpty());
}

// The profile-width test of an article search compares 100 for set rows and
// composite parts and 0 for strike plates, never the construction's own
// profile width (64 here); the weight test always compares 0.
TEST(SelectFittings, WidthAndWeightArgumentsBySource)
{
    Catalogue cat(QString::fromUtf8(R"(
INSERT INTO FrnComp (ID, Name) VALUES ('S', 'Набор');
INSERT INTO FrnItem (ID, Name, CheckProfWidth) VALUES ('W', 'По ширине профиля', 1), ('WP', 'Часть по ширине', 1),
  ('WS', 'Планка по ширине', 1);
INSERT INTO FrnItem (ID, Name, CheckWeight) VALUES ('G', 'По весу', 1);
INSERT INTO FrnItem (ID, Name) VALUES ('K', 'Составной');
INSERT INTO FrnArt (ID, CatalogID, ProfWidthMin, ProfWidthMax) VALUES
  ('W', 'W-0', 0, 0), ('W', 'W-64', 64, 64), ('W', 'W-100', 100, 100),
  ('WP', 'WP-0', 0, 0), ('WP', 'WP-64', 64, 64), ('WP', 'WP-100', 100, 100),
  ('WS', 'WS-0', 0, 0), ('WS', 'WS-64', 64, 64), ('WS', 'WS-100', 100, 100);
INSERT INTO FrnArt (ID, CatalogID, WeightMin, WeightMax) VALUES ('G', 'G-0', 0, 0), ('G', 'G-HEAVY', 0.01, 200);
INSERT INTO FrnArt (ID, CatalogID) VALUES ('K', 'K-1');
INSERT INTO FrnItoI (ID, Item, Number) VALUES ('K', 'WP', 1);
INSERT INTO FrnSchl (CatalogID, Item, Number) VALUES ('K-1', 'WS', 1);
INSERT INTO FrnSet (ID, Item, Number) VALUES ('S', 'W', 1), ('S', 'K', 1), ('S', 'G', 1);
)"));
    auto p = makePosition(1000, 1400);
    ASSERT_EQ(p->ProfWidth, 64);
    ASSERT_EQ(select(p->Sash1(), mainSet("S")), QString());
    // W-100 comes from the set row and WP-100 from the composite part of K. WS-0 is the strike
    // plate of K-1. G-HEAVY's weight range starts at 0.01, so a weight of 0 admits only G-0. K
    // itself appears as its article K-1.
    EXPECT_EQ(items(p->Sash1()), (QStringList{"G-0 x1 L0.0 S0 P:S C:", "K-1 x1 L0.0 S0 P:S C:",
                                              "W-100 x1 L0.0 S0 P:S C:", "WP-100 x1 L0.0 S0 P:S C:",
                                              "WS-0 x1 L0.0 S0 P:S C:"}));
    EXPECT_TRUE(cat.filteredTables().isEmpty());
}

// Merged quantities are summed before zero lines are dropped. The remaining articles are ordered
// by raw code, so uppercase B (0x42) precedes lowercase a (0x61). Cyrillic letters, with codes
// above 0x7F, follow all Latin ones.
TEST(SelectFittings, ZeroQuantitiesGoAndArticlesSortByCharacterCode)
{
    Catalogue cat(QString::fromUtf8(R"(
INSERT INTO FrnComp (ID, Name) VALUES ('S', 'Сортировка');
INSERT INTO FrnItem (ID, Name) VALUES ('I1', '1'), ('I2', '2'), ('I3', '3'), ('I4', '4'), ('I5', '5'), ('I6', '6');
INSERT INTO FrnArt (ID, CatalogID) VALUES ('I1', 'b'), ('I2', 'Я'), ('I3', 'B'), ('I4', 'a'), ('I5', 'ZERO'),
  ('I6', 'ё');
INSERT INTO FrnSet (ID, Item, Number) VALUES ('S', 'I1', 1), ('S', 'I2', 1), ('S', 'I3', 1), ('S', 'I4', 1),
  ('S', 'I5', 2), ('S', 'I5', -2), ('S', 'I6', 1);
)"));
    auto p = makePosition(1000, 1400);
    // I5 has rows of 2 and -2 pieces, which cancel to 0, so ZERO is missing from the list below.
    ASSERT_EQ(select(p->Sash1(), mainSet("S")), QString());
    // Two rows of I5 merge to 0 pieces and are dropped. The codes are those
    // of Windows-1251: ё (0xB8) comes before Я (0xDF).
    EXPECT_EQ(items(p->Sash1()), (QStringList{"B x1 L0.0 S0 P:S C:", "a x1 L0.0 S0 P:S C:", "b x1 L0.0 S0 P:S C:",
                                              "ё x1 L0.0 S0 P:S C:", "Я x1 L0.0 S0 P:S C:"}));
}

// Edits the in-memory tables between runs to show that each selection reads the catalogue again
// rather than reusing an earlier result.
TEST(SelectFittings, CatalogueChangesBetweenRunsAreSeen)
{
    Catalogue cat(QString::fromUtf8(R"(
INSERT INTO FrnComp (ID, Name) VALUES ('S', 'Набор');
INSERT INTO FrnItem (ID, Name) VALUES ('I1', 'Элемент');
INSERT INTO FrnArt (ID, CatalogID) VALUES ('I1', 'A1');
INSERT INTO FrnSet (ID, Item, Number) VALUES ('S', 'I1', 1);
INSERT INTO Catalog (ID, Name) VALUES ('A1', 'Артикул');
)"));
    auto p = makePosition(1000, 1400);
    ASSERT_EQ(select(p->Sash1(), mainSet("S")), QString());
    EXPECT_EQ(items(p->Sash1()), QStringList{"A1 x1 L0.0 S0 P:S C:"});
    // A virtual article never becomes an item.
    ASSERT_TRUE(cat.dm.T_Catalog.locate(QStringLiteral("ID"), QStringLiteral("A1")));
    cat.dm.T_Catalog.updateRecord({{"Virtual", 1}});
    ASSERT_EQ(select(p->Sash1(), mainSet("S")), QString());
    // The run still succeeds: a virtual article is skipped silently rather than raising an error.
    EXPECT_EQ(items(p->Sash1()), QStringList{});
    // The element turned virtual: no article search, no item.
    cat.dm.T_Catalog.updateRecord({{"Virtual", 0}});
    ASSERT_TRUE(cat.dm.T_FrnItem.locate(QStringLiteral("ID"), QStringLiteral("I1")));
    cat.dm.T_FrnItem.updateRecord({{"Virtual", 1}});
    ASSERT_EQ(select(p->Sash1(), mainSet("S")), QString());
    EXPECT_EQ(items(p->Sash1()), QStringList{});
    // Back to a real element, now with its article row removed: articleless.
    cat.dm.T_FrnItem.updateRecord({{"Virtual", 0}});
    ASSERT_TRUE(cat.dm.T_FrnArt.locate(QStringLiteral("ID"), QStringLiteral("I1")));
    // Without any FrnArt row the element has no article. The run still returns no error and simply
    // yields no item.
    cat.dm.T_FrnArt.deleteRecord();
    ASSERT_EQ(select(p->Sash1(), mainSet("S")), QString());
    EXPECT_EQ(items(p->Sash1()), QStringList{});
}

// With debug mode on, each item records the chain of steps that produced it.
TEST(SelectFittings, DebugModeHistories)
{
    Catalogue cat(QString::fromUtf8(kDoc));
    cat.debugMode = true;
    auto p = makePosition(1000, 1400);
    // This is the same choice as the first test, so the 9 histories match its 9 items.
    ASSERT_EQ(select(p->Sash1(), mainSet("M", {"0=122"})), QString());
    const TkvfFurnComp &comp = *p->Sash1().Composition();
    QStringList got;
    for (int i = 0; i < comp.Count(); ++i)
        got << comp.Item(i).Article + QStringLiteral(" | ") + comp.Item(i).History;
    const QString set = QStringLiteral("Комплект:M -> Элемент:E1 -> Артикул:ART-1");
    // A strike plate extends the history of its source article with its own element and article
    // steps.
    const QString plate = set + QStringLiteral(" -> Элемент:SP -> Артикул:SCHL-1");
    EXPECT_TRUE(got.contains(QStringLiteral("ART-1 | ") + set));
    EXPECT_TRUE(got.contains(QStringLiteral("SCHL-1 | ") + plate));
    // A cover adds only an article step, since it is read straight from the article it hangs off.
    EXPECT_TRUE(got.contains(QStringLiteral("ABD-SCHL | ") + plate + QStringLiteral(" -> Артикул:ABD-SCHL")));
    // An accessory of a cover goes through the set article, then the cover article, then its own.
    EXPECT_TRUE(got.contains(QStringLiteral("DOP-ABD | ") + set + QStringLiteral(" -> Артикул:ABD-S -> Артикул:DOP-ABD")));
    EXPECT_EQ(got.size(), 9);
}

} // namespace
