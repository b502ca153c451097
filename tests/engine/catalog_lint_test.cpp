// The documentation check: a clean catalogue has no findings, and each fault
// is reported once, with its code, table and row.
#include "EngineTestSupport.h"
#include "engine/CatalogLint.h"
#include "engine/ElementInfo.h"

using kvtest::Catalogue;

namespace {

// Every reference filled, so that each case below breaks exactly one. The
// virtual article has no price on purpose: it never reaches a composition.
const char *const kClean = R"(
INSERT INTO COLORSET (Color, Name) VALUES ('SL', 'Серебро');
INSERT INTO Currency (ID, Name, Value) VALUES (1, 'EUR', 1);
INSERT INTO PriceGrp (GroupID, Name) VALUES (5, 'Дилер');
INSERT INTO SysList (ID, Name, CommonGrp, BaseColor) VALUES ('2101', 'Орбита', 2101, 'SL');
INSERT INTO SysColor (ID, System, Article) VALUES ('SL', '2101', '');
INSERT INTO SysProp (ID, GroupName, ValueName) VALUES (110, 'Микропроветривание', 'Да');
INSERT INTO SysProf (SchlSysID, FurnSysID, Name) VALUES ('AR70', '2100', 'Ардена 70');
INSERT INTO Material (ID, Name) VALUES (1, 'ПВХ');
INSERT INTO Catalog (ID, Name, Price, Currency, PriceGrp) VALUES ('A1', 'Привод', 9.8, 1, 5);
INSERT INTO Catalog (ID, Name, Price, Currency) VALUES ('A2', 'Накладка', 1.5, 1);
INSERT INTO Catalog (ID, Name, Price, Currency, Virtual) VALUES ('V1', 'Без артикула', 0, 1, 1);
INSERT INTO FrnProp (PropKey, ID, "Default") VALUES (7, 110, 1);
INSERT INTO FrnComp (ID, Name, SymmetricID, PropKey, Material) VALUES ('S1', 'Комплект', 'S1', 7, 1);
INSERT INTO FrnSide (ID, Side, MinSize, MaxSize, MinAngle, MaxAngle) VALUES
  ('S1', 1, 300, 2400, 90, 90), ('S1', 2, 300, 2400, 90, 90), ('S1', 3, 300, 2400, 90, 90);
-- Main sets that fit only an arch, only a trapezoid, only a triangle and only the left (main)
-- sash of two: the fit search must find those sashes.
INSERT INTO FrnComp (ID, "Group", SubGroup, Name) VALUES ('ARCH', 10, 0, 'Арка'), ('TRAP', 12, 0, 'Трапеция'),
  ('TRI', 11, 0, 'Треугольник'), ('LEFT', 10, 11, 'Штульп, левая основная');
INSERT INTO FrnSide (ID, Side, MinSize, MaxSize, MinAngle, MaxAngle) VALUES
  ('TRI', 1, 500, 3000, 0, 360), ('TRI', 2, 300, 2000, 0, 360), ('TRI', 3, 300, 2000, 0, 360),
  ('LEFT', 1, 800, 2400, 90, 90), ('LEFT', 2, 300, 900, 90, 90), ('LEFT', 3, 800, 2400, 90, 90), ('LEFT', 4, 300, 900, 90, 90);
INSERT INTO FrnSide (ID, Side, MinSize, MaxSize, MinAngle, MaxAngle, MinRadius, MaxRadius, HalfRadius) VALUES
  ('ARCH', 1, 300, 2000, 0, 360, 0, 0, 0), ('ARCH', 2, 400, 1600, 0, 360, 300, 3000, 1),
  ('ARCH', 3, 300, 2000, 0, 360, 0, 0, 0), ('ARCH', 4, 400, 1600, 0, 360, 0, 0, 0);
INSERT INTO FrnSide (ID, Side, MinSize, MaxSize, MinAngle, MaxAngle) VALUES
  ('TRAP', 1, 300, 600, 0, 360), ('TRAP', 2, 600, 2500, 0, 360), ('TRAP', 3, 1000, 2000, 0, 360), ('TRAP', 4, 500, 1500, 0, 360);
INSERT INTO FrnItem (ID, Name) VALUES ('E1', 'Привод'), ('E2', 'Планка'), ('C1', 'Составной');
INSERT INTO FrnItem (ID, Name, CheckStulpType, CheckDirect, HasFalzLuft) VALUES ('E3', 'Штульповая планка', 1, 1, 1);
INSERT INTO FrnItem (ID, Name, Virtual) VALUES ('VE', 'Комплект петель', 1);
INSERT INTO FrnSet (ID, Item, PropKey, UseIfArt) VALUES ('S1', 'E1', 7, 'A1');
INSERT INTO FrnSet (ID, Item) VALUES ('S1', 'VE');
INSERT INTO FrnSet (ID, Item, FFBMin, FFBMax, FFHMin, FFHMax, ScaleCondition, ScaleStep, ScaleScheme)
  VALUES ('S1', 'E1', 40, 0, 60, 60, 2, 0, '80; 120');
INSERT INTO FrnSet (ID, Item, ScaleCondition, ScaleStep) VALUES ('S1', 'E1', 5, 0);
INSERT INTO FrnSet (ID, Item, StulpType, FFR1No, FFR1Type, FFR2No, FFR2Type) VALUES ('S1', 'E1', 4, 2, 6, 1, 1);
INSERT INTO FrnSet (ID, Item, StulpType) VALUES ('S1', 'E1', 64), ('S1', 'E1', 1);
INSERT INTO FrnArt (ID, CatalogID, Color, ProfSys, FFBMin, FFBMax, WeightMin, WeightMax)
  VALUES ('E1', 'A1', 'SL', 'AR70', 40, 80, 0, 0);
INSERT INTO FrnArt (ID, CatalogID, StulpType, Direct, FalzLuft) VALUES ('E3', 'A1', 2, 3, 12), ('E3', 'A2', 6, 3, 12);
-- Side, corner and radius numbers where the row uses them; the arch top is side 2.
INSERT INTO FrnSet (ID, Item, FFL1No, FFL1Min, FFANo, FFAMax, FFL21No, FFL21Max, Condition, Side1No, ItemSideNo)
  VALUES ('S1', 'E1', 4, 300, 4, 90, 4, 900, 8, 2, 4);
INSERT INTO FrnSet (ID, Item, Condition, AngleNo, DefineHandleHeight, HandleSideNo) VALUES ('S1', 'E1', 7, 3, 1, 0);
INSERT INTO FrnItoI (ID, Item, PropKey) VALUES ('C1', 'E1', 7);
INSERT INTO FrnSchl (CatalogID, Item, PropKey, ItemComplectID, StulpType, ItemSideNo) VALUES ('A1', 'E2', 7, 'S1', 6, 3);
-- Strike plates of the system's exact group and of its whole hundred.
INSERT INTO FrnItem (ID, Name, CommonGrp) VALUES ('G1', 'Планка 2101', 2101), ('G2', 'Планка 21xx', 2100);
INSERT INTO FrnSchl (CatalogID, Item) VALUES ('A1', 'G1'), ('A1', 'G2');
INSERT INTO FrnDop (CatalogID, AccessoryID, PropKey, ItemComplectID) VALUES ('A1', 'A2', 7, 'S1');
INSERT INTO FrnAbd (CatalogID, Color, AccessoryID, ItemComplectID) VALUES ('A1', 'SL', 'A2', 'S1');
)";

// One expected finding: the SQL that provokes it and the values the lint must report for it.
struct FaultCase
{
    // Identifier compared exactly against the finding's code; several cases share a code and
    // differ only in which column or table breaks it.
    const char *code;
    // Table the finding must name, compared exactly; for some codes it is the owning table rather
    // than the one the SQL inserts into, e.g. set-fits-no-sash names FrnComp although the case
    // also inserts FrnSide rows.
    const char *table;
    // The row's key; for tables with an automatic Key the expected text
    // ends before it.
    const char *key;
    // One or more statements appended after kClean; adjacent string literals join into one string,
    // so each statement carries its own closing semicolon.
    const char *sql;
    // Most cases expect an error; only the handle-side, fits-no-sash and no-price cases override
    // this with a warning.
    kv::LintSeverity severity = kv::LintSeverity::Error;
};

// Each case is applied to a fresh copy of kClean on its own, never on top of another case, so
// cases can reuse keys such as A2, S2, G3 or M1 freely. Each case breaks one rule and nothing
// else. For example, the FFBMin 120 / FFBMax 100 row reports only set-row-range because its
// element E1 has article rows and no other column is set.
const FaultCase kFaults[] = {
    {"set-row-set", "FrnSet", "GHOST;E1;", "INSERT INTO FrnSet (ID, Item) VALUES ('GHOST', 'E1');"},
    {"set-row-element", "FrnSet", "S1;NOPE;", "INSERT INTO FrnSet (ID, Item) VALUES ('S1', 'NOPE');"},
    {"set-row-partner-article", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, UseIfArt) VALUES ('S1', 'E1', 'NOPE');"},
    // An element without article rows; a composite one too: its parts still come, but its own
    // search finds nothing, so it should be virtual.
    {"set-element-no-article", "FrnSet", "S1;E2;", "INSERT INTO FrnSet (ID, Item) VALUES ('S1', 'E2');"},
    {"set-element-no-article", "FrnSet", "S1;C1;", "INSERT INTO FrnSet (ID, Item) VALUES ('S1', 'C1');"
                                                    "INSERT INTO FrnItoI (ID, Item) VALUES ('C1', 'E2');"},
    // A maximum of 0 is no limit, so only a real maximum below the minimum is a fault.
    {"set-row-range", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, FFBMin, FFBMax) VALUES ('S1', 'E1', 120, 100);"},
    {"set-row-range", "FrnSet", "S1;E1;",
     "INSERT INTO FrnSet (ID, Item, FFHMin, FFHMax, FFL1No, FFL1Min, FFL1Max) VALUES ('S1', 'E1', 50, 0, 1, 900, 800);"},
    {"set-row-range", "FrnSet", "S1;E1;",
     "INSERT INTO FrnSet (ID, Item, FFANo, FFAMin, FFAMax) VALUES ('S1', 'E1', 1, 95.5, 95.25);"},
    {"set-row-range", "FrnSet", "S1;E1;",
     "INSERT INTO FrnSet (ID, Item, FFR2No, FFR2Min, FFR2Max) VALUES ('S1', 'E1', 2, 400, 300);"},
    {"set-row-range", "FrnSet", "S1;E1;",
     "INSERT INTO FrnSet (ID, Item, FFL22No, FFL22Min, FFL22Max) VALUES ('S1', 'E1', 1, 10, 5);"},
    // Stulp kinds here: 1 and 2 from the stulp list, 6 for a single sash.
    {"set-row-mask", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, StulpType) VALUES ('S1', 'E1', 8);"},
    {"set-row-mask", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, FFR1No, FFR1Type) VALUES ('S1', 'E1', 2, 16);"},
    // No figure has an elliptic arc.
    {"set-row-mask", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, FFR2No, FFR2Type) VALUES ('S1', 'E1', 2, 8);"},
    // Numbers no figure has, each only where the row uses it.
    {"set-row-side-number", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, FFL1No, FFL1Min) VALUES ('S1', 'E1', 5, 300);"},
    {"set-row-side-number", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, FFL2No, FFL2Max) VALUES ('S1', 'E1', 0, 900);"},
    {"set-row-side-number", "FrnSet", "S1;E1;",
     "INSERT INTO FrnSet (ID, Item, FFR1No, FFR1Type) VALUES ('S1', 'E1', 5, 2);"},
    {"set-row-side-number", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, Condition, Side2No) VALUES ('S1', 'E1', 5, 0);"},
    {"set-row-side-number", "FrnSet", "S1;E1;",
     "INSERT INTO FrnSet (ID, Item, ScaleCondition, ScaleStep, Side2No) VALUES ('S1', 'E1', 4, 100, 6);"},
    {"set-row-side-number", "FrnSet", "S1;E1;",
     "INSERT INTO FrnSet (ID, Item, FFL22No, FFL22Min) VALUES ('S1', 'E1', 5, 200);"},
    {"set-row-corner-number", "FrnSet", "S1;E1;",
     "INSERT INTO FrnSet (ID, Item, FFANo, FFAMin, FFAMax) VALUES ('S1', 'E1', 5, 80, 100);"},
    {"set-row-corner-number", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, Condition, AngleNo) VALUES ('S1', 'E1', 7, 0);"},
    // Only the arch top is ever an arc.
    {"set-row-radius-side", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, FFR1No, FFR1Min) VALUES ('S1', 'E1', 1, 300);"},
    {"set-row-radius-side", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, FFR2No, FFR2Type) VALUES ('S1', 'E1', 4, 4);"},
    {"set-row-radius-side", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, Condition, Side1No, Side2No) VALUES ('S1', 'E1', 10, 3, 2);"
                                                 "INSERT INTO FrnSet (ID, Item, Condition, Side2No) VALUES ('S1', 'E1', 9, 2);"},
    {"set-row-handle-side", "FrnSet", "S1;E1;",
     "INSERT INTO FrnSet (ID, Item, DefineHandleHeight, HandleSideNo) VALUES ('S1', 'E1', 1, 5);", kv::LintSeverity::Warning},
    {"item-side-number", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, ItemSideNo) VALUES ('S1', 'E1', 5);"},
    {"item-side-number", "FrnItoI", "C1;E2", "INSERT INTO FrnItoI (ID, Item, ItemSideNo) VALUES ('C1', 'E2', -1);"},
    {"item-side-number", "FrnSchl", "A2;", "INSERT INTO FrnSchl (CatalogID, Item, ItemSideNo) VALUES ('A2', 'E2', 7);"},
    {"item-side-number", "FrnDop", "A2;A1;", "INSERT INTO FrnDop (CatalogID, AccessoryID, ItemSideNo) VALUES ('A2', 'A1', 5);"},
    {"item-side-number", "FrnAbd", "A2;SL;A1", "INSERT INTO FrnAbd (CatalogID, Color, AccessoryID, ItemSideNo) VALUES ('A2', 'SL', 'A1', 9);"},
    // Values a candidate article is compared with: stulp kinds 1, 2 and 6, hands 3 (both) and those of
    // the main sets (here none), rebate clearance 12 and 0.
    {"element-article-stulp", "FrnArt", "E3;A2;", "INSERT INTO FrnArt (ID, CatalogID, StulpType, Direct, FalzLuft) VALUES ('E3', 'A2', 3, 3, 12);"},
    {"element-article-direct", "FrnArt", "E3;A2;", "INSERT INTO FrnArt (ID, CatalogID, StulpType, Direct, FalzLuft) VALUES ('E3', 'A2', 1, 2, 12);"},
    {"element-article-rebate", "FrnArt", "E3;A2;", "INSERT INTO FrnArt (ID, CatalogID, StulpType, Direct, FalzLuft) VALUES ('E3', 'A2', 1, 3, 13);"},
    {"strike-stulp", "FrnSchl", "A2;", "INSERT INTO FrnSchl (CatalogID, Item, StulpType) VALUES ('A2', 'E2', 3);"},
    // The only system is 2101: another system of its hundred, and another hundred.
    {"strike-system-group", "FrnSchl", "A2;",
     "INSERT INTO FrnItem (ID, Name, CommonGrp) VALUES ('G3', 'Планка', 2105);"
     "INSERT INTO FrnSchl (CatalogID, Item) VALUES ('A2', 'G3');"},
    {"strike-system-group", "FrnSchl", "A2;",
     "INSERT INTO FrnItem (ID, Name, CommonGrp) VALUES ('G3', 'Планка', 2200);"
     "INSERT INTO FrnSchl (CatalogID, Item) VALUES ('A2', 'G3');"},
    {"accessory-stulp", "FrnDop", "A2;A1;", "INSERT INTO FrnDop (CatalogID, AccessoryID, StulpType) VALUES ('A2', 'A1', 4);"},
    // Main sets whose side table no sash of a figure fits: every corner 60 to 70 degrees; three sides
    // for the main sash of two (a rectangle); a sub-group no sash serves.
    {"set-fits-no-sash", "FrnComp", "M1",
     "INSERT INTO FrnComp (ID, \"Group\", Name) VALUES ('M1', 10, 'Ромб');"
     "INSERT INTO FrnSide (ID, Side, MinSize, MaxSize, MinAngle, MaxAngle) VALUES"
     " ('M1', 1, 300, 2400, 60, 70), ('M1', 2, 300, 2400, 60, 70), ('M1', 3, 300, 2400, 60, 70), ('M1', 4, 300, 2400, 60, 70);",
     kv::LintSeverity::Warning},
    {"set-fits-no-sash", "FrnComp", "M1",
     "INSERT INTO FrnComp (ID, \"Group\", SubGroup, Name) VALUES ('M1', 11, 11, 'Треугольник');"
     "INSERT INTO FrnSide (ID, Side, MinSize, MaxSize, MinAngle, MaxAngle) VALUES"
     " ('M1', 1, 300, 2400, 0, 180), ('M1', 2, 300, 2400, 0, 180), ('M1', 3, 300, 2400, 0, 180);",
     kv::LintSeverity::Warning},
    {"set-fits-no-sash", "FrnComp", "M1",
     "INSERT INTO FrnComp (ID, \"Group\", SubGroup, Name) VALUES ('M1', 12, 15, 'Прямоугольник');"
     "INSERT INTO FrnSide (ID, Side, MinSize, MaxSize, MinAngle, MaxAngle) VALUES"
     " ('M1', 1, 300, 2400, 90, 90), ('M1', 2, 300, 2400, 90, 90), ('M1', 3, 300, 2400, 90, 90), ('M1', 4, 300, 2400, 90, 90);",
     kv::LintSeverity::Warning},
    // A five-sided set: no figure has a fifth side.
    {"side-number", "FrnSide", "S2;5",
     "INSERT INTO FrnComp (ID, Name) VALUES ('S2', 'Пятиугольник');"
     "INSERT INTO FrnSide (ID, Side, MaxSize, MaxAngle) VALUES"
     " ('S2', 1, 1000, 180), ('S2', 2, 1000, 180), ('S2', 3, 1000, 180), ('S2', 4, 1000, 180), ('S2', 5, 1000, 180);"},
    {"composite-part-mask", "FrnItoI", "C1;E2", "INSERT INTO FrnItoI (ID, Item, StulpType) VALUES ('C1', 'E2', 32);"},
    {"set-row-scale-step", "FrnSet", "S1;E1;",
     "INSERT INTO FrnSet (ID, Item, ScaleCondition, ScaleStep, ScaleStart, Side1No) VALUES ('S1', 'E1', 3, 0, 500, 1);"},
    {"side-set", "FrnSide", "GHOST;1", "INSERT INTO FrnSide (ID, Side, MaxSize, MaxAngle) VALUES ('GHOST', 1, 1000, 90);"},
    {"side-number", "FrnSide", "S1;5", "INSERT INTO FrnSide (ID, Side, MaxSize, MaxAngle) VALUES ('S1', 5, 1000, 90);"},
    // A zero maximum is a real limit on a side row; a straight side has radius 0.
    {"side-range", "FrnSide", "S1;4", "INSERT INTO FrnSide (ID, Side, MaxSize, MaxAngle) VALUES ('S1', 4, 0, 90);"},
    {"side-range", "FrnSide", "S1;4", "INSERT INTO FrnSide (ID, Side, MaxSize, MaxAngle) VALUES ('S1', 4, 1000, 0);"},
    {"side-range", "FrnSide", "S1;4",
     "INSERT INTO FrnSide (ID, Side, MinSize, MaxSize, MaxAngle) VALUES ('S1', 4, 1200, 1000, 90);"},
    {"side-range", "FrnSide", "S1;4",
     "INSERT INTO FrnSide (ID, Side, MaxSize, MinAngle, MaxAngle) VALUES ('S1', 4, 1000, 90.5, 90.25);"},
    {"side-range", "FrnSide", "S1;4",
     "INSERT INTO FrnSide (ID, Side, MaxSize, MaxAngle, MinRadius, MaxRadius) VALUES ('S1', 4, 1000, 90, 400, 300);"},
    {"set-symmetric", "FrnComp", "S2", "INSERT INTO FrnComp (ID, Name, SymmetricID) VALUES ('S2', 'Левый', 'NOPE');"},
    {"set-material", "FrnComp", "S2", "INSERT INTO FrnComp (ID, Name, Material) VALUES ('S2', 'Дерево', 9);"},
    {"element-article-element", "FrnArt", "NOPE;A1;", "INSERT INTO FrnArt (ID, CatalogID) VALUES ('NOPE', 'A1');"},
    {"element-article", "FrnArt", "E1;NOPE;", "INSERT INTO FrnArt (ID, CatalogID) VALUES ('E1', 'NOPE');"},
    // An empty article row is found by the search and then refused.
    {"element-article", "FrnArt", "E2;;", "INSERT INTO FrnArt (ID, CatalogID) VALUES ('E2', '');"},
    {"element-article-colour", "FrnArt", "E1;A2;", "INSERT INTO FrnArt (ID, CatalogID, Color) VALUES ('E1', 'A2', 'XX');"},
    {"element-article-strike-system", "FrnArt", "E1;A2;",
     "INSERT INTO FrnArt (ID, CatalogID, ProfSys) VALUES ('E1', 'A2', 'XX');"},
    // Here a maximum of 0 is a limit like any other.
    {"element-article-range", "FrnArt", "E1;A2;", "INSERT INTO FrnArt (ID, CatalogID, FFBMin, FFBMax) VALUES ('E1', 'A2', 40, 0);"},
    {"element-article-range", "FrnArt", "E1;A2;",
     "INSERT INTO FrnArt (ID, CatalogID, DornMassMin, DornMassMax) VALUES ('E1', 'A2', 15.5, 15.25);"},
    {"element-article-range", "FrnArt", "E1;A2;",
     "INSERT INTO FrnArt (ID, CatalogID, FFR2Min, FFR2Max) VALUES ('E1', 'A2', 300, 200);"},
    {"composite-element", "FrnItoI", "NOPE;E1", "INSERT INTO FrnItoI (ID, Item) VALUES ('NOPE', 'E1');"},
    {"composite-part", "FrnItoI", "C1;NOPE", "INSERT INTO FrnItoI (ID, Item) VALUES ('C1', 'NOPE');"},
    {"strike-article", "FrnSchl", "NOPE;", "INSERT INTO FrnSchl (CatalogID, Item) VALUES ('NOPE', 'E2');"},
    {"strike-element", "FrnSchl", "A2;", "INSERT INTO FrnSchl (CatalogID, Item) VALUES ('A2', 'NOPE');"},
    {"strike-set", "FrnSchl", "A2;", "INSERT INTO FrnSchl (CatalogID, Item, ItemComplectID) VALUES ('A2', 'E2', 'NOPE');"},
    {"accessory-article", "FrnDop", "NOPE;A2;", "INSERT INTO FrnDop (CatalogID, AccessoryID) VALUES ('NOPE', 'A2');"},
    {"accessory-target", "FrnDop", "A1;NOPE;", "INSERT INTO FrnDop (CatalogID, AccessoryID) VALUES ('A1', 'NOPE');"},
    {"accessory-set", "FrnDop", "A2;A1;",
     "INSERT INTO FrnDop (CatalogID, AccessoryID, ItemComplectID) VALUES ('A2', 'A1', 'NOPE');"},
    {"cover-article", "FrnAbd", "NOPE;SL;A2", "INSERT INTO FrnAbd (CatalogID, Color, AccessoryID) VALUES ('NOPE', 'SL', 'A2');"},
    {"cover-target", "FrnAbd", "A1;SL;NOPE", "INSERT INTO FrnAbd (CatalogID, Color, AccessoryID) VALUES ('A1', 'SL', 'NOPE');"},
    {"cover-colour", "FrnAbd", "A1;XX;A2", "INSERT INTO FrnAbd (CatalogID, Color, AccessoryID) VALUES ('A1', 'XX', 'A2');"},
    {"cover-set", "FrnAbd", "A2;SL;A1",
     "INSERT INTO FrnAbd (CatalogID, Color, AccessoryID, ItemComplectID) VALUES ('A2', 'SL', 'A1', 'NOPE');"},
    {"property-value", "FrnProp", "7;999", "INSERT INTO FrnProp (PropKey, ID) VALUES (7, 999);"},
    {"property-key", "FrnComp", "S2", "INSERT INTO FrnComp (ID, Name, PropKey) VALUES ('S2', 'Ключ', 8);"},
    {"property-key", "FrnSet", "S1;E1;", "INSERT INTO FrnSet (ID, Item, PropKey) VALUES ('S1', 'E1', 8);"},
    {"property-key", "FrnItoI", "C1;E2", "INSERT INTO FrnItoI (ID, Item, PropKey) VALUES ('C1', 'E2', 8);"},
    {"property-key", "FrnSchl", "A2;", "INSERT INTO FrnSchl (CatalogID, Item, PropKey) VALUES ('A2', 'E2', 8);"},
    {"property-key", "FrnDop", "A2;A1;", "INSERT INTO FrnDop (CatalogID, AccessoryID, PropKey) VALUES ('A2', 'A1', 8);"},
    {"system-colour", "SysColor", "XX;2101", "INSERT INTO SysColor (ID, System) VALUES ('XX', '2101');"},
    {"system-colour-system", "SysColor", "SL;9999", "INSERT INTO SysColor (ID, System) VALUES ('SL', '9999');"},
    {"system-base-colour", "SysList", "2102", "INSERT INTO SysList (ID, Name, BaseColor) VALUES ('2102', 'Портал', 'XX');"},
    {"article-currency", "Catalog", "A3", "INSERT INTO Catalog (ID, Name, Price, Currency) VALUES ('A3', 'Ручка', 4, 9);"},
    {"article-price-group", "Catalog", "A3",
     "INSERT INTO Catalog (ID, Name, Price, Currency, PriceGrp) VALUES ('A3', 'Ручка', 4, 1, 9);"},
    {"article-no-price", "Catalog", "A3", "INSERT INTO Catalog (ID, Name, Price, Currency) VALUES ('A3', 'Ручка', 0, 1);",
     kv::LintSeverity::Warning},
};

// Renders findings as readable text for failure messages, one finding per line, so a failed
// expectation shows everything the lint reported.
QString describe(const std::vector<kv::LintFinding> &findings)
{
    // Empty input yields an empty list and so an empty string after the join.
    QStringList lines;
    // Fields appear in the order severity name, code, table, key in brackets, then message.
    for (const kv::LintFinding &f : findings)
        lines << QStringLiteral("%1 %2 %3 [%4] %5").arg(kv::LintSeverityName(f.severity), f.code, f.table, f.key, f.message);
    // Lines are separated by newlines with no trailing newline.
    return lines.join(u'\n');
}

} // namespace

// Guards the baseline that every fault case relies on: if kClean itself produced a finding, each
// case below would report two findings and fail the size check.
TEST(CatalogLint, CleanCatalogueHasNoFindings)
{
    // The helper builds a catalogue from the SQL text; its dm member is what the lint reads.
    Catalogue c(QString::fromUtf8(kClean));
    // LintCatalog returns all findings for the whole catalogue at once.
    const auto findings = kv::LintCatalog(c.dm);
    // The describe text is streamed only when the expectation fails, listing the unexpected
    // findings.
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    // A second, independent condition on the helper: loading the clean catalogue must leave its
    // filteredTables list empty.
    EXPECT_TRUE(c.filteredTables().isEmpty());
}

// Walks the whole fault table. Each case must give exactly one finding whose code, severity and
// table match and whose key starts with the expected prefix.
TEST(CatalogLint, EachFaultIsReportedOnceWithItsCodeAndRow)
{
    // Cases run in table order inside one test, so a case that stops the test hides the cases
    // after it.
    for (const FaultCase &f : kFaults) {
        // The trace adds the code and SQL to every failure inside this iteration. Codes repeat
        // across cases, so the SQL is what identifies the failing case.
        SCOPED_TRACE(std::string(f.code) + ": " + f.sql);
        // kClean comes first so that the references the fault row needs, such as set S1, element
        // E1 and article A1, already exist when its statements run.
        Catalogue c(QString::fromUtf8(kClean) + QString::fromUtf8(f.sql));
        const auto findings = kv::LintCatalog(c.dm);
        // ASSERT_EQ returns from the whole test function, not just this iteration. A case with
        // zero or several findings ends the loop, and describe shows what was found instead.
        ASSERT_EQ(findings.size(), 1u) << describe(findings).toStdString();
        // Safe to take the front only because the assertion above guaranteed exactly one element.
        const kv::LintFinding &got = findings.front();
        // The fixture strings are plain ASCII, so Latin-1 conversion gives the same text as UTF-8.
        EXPECT_EQ(got.code, QString::fromLatin1(f.code));
        // The default in FaultCase makes this an error check unless the case set a warning.
        EXPECT_EQ(got.severity, f.severity);
        EXPECT_EQ(got.table, QString::fromLatin1(f.table));
        // A prefix match because keys of tables with an automatic Key column carry it at the end.
        // For example, "S1;E1;" matches any key the FrnSet row receives after its ID and Item. On
        // failure the full key is printed.
        EXPECT_TRUE(got.key.startsWith(QString::fromLatin1(f.key))) << got.key.toStdString();
        // The test demands only that some message is present, not its wording.
        EXPECT_FALSE(got.message.isEmpty());
    }
}

// The match of a strike plate's system group, shared by the selection and
// the check: exact below a whole hundred, the hundred for a whole one.
TEST(CatalogLint, SystemGroupMatch)
{
    // Each case gives a strike plate's group, a system ID and whether the group should apply to
    // that system.
    const struct
    {
        // A group that is a whole hundred, such as 2100, covers every system from 2100 to 2199.
        // Any other nonzero group, such as 2101, must equal the system exactly. Group 0 applies to
        // any system.
        qint32 group;
        // A system ID may be non-numeric; the table expects group 1205 to apply to the system
        // "ALU".
        const char *system;
        // Expected result. Traced examples: 2100 with 2199 is true and with 2200 or 2099 is false,
        // because only the 21xx range counts. 1205 with 1200 is false, because an exact group does
        // not widen to its hundred.
        bool applies;
    } cases[] = {
        {0, "2101", true},     {2101, "2101", true},  {2101, "2102", false}, {2100, "2100", true},
        {2100, "2199", true},  {2100, "2200", false}, {2100, "2099", false}, {1200, "1299", true},
        {1205, "1200", false}, {1205, "ALU", true},   {2200, "", true},
    };
    // On failure the group and system are streamed so the failing pair is visible without a trace
    // scope.
    for (const auto &c : cases)
        EXPECT_EQ(kv::SystemGroupApplies(c.group, QString::fromLatin1(c.system)), c.applies)
            << c.group << " / '" << c.system << "'";
}

// With no system in the list, a strike plate restricted to any group is never used.
TEST(CatalogLint, StrikeSystemGroupWithoutSystems)
{
    // Removes every system. In kClean both strike plates, G1 (2101) and G2 (2100), fit system
    // 2101, which is why they give no finding there. Here neither fits anything.
    Catalogue c(QString::fromUtf8(kClean) + QStringLiteral("DELETE FROM SysColor; DELETE FROM SysList;"));
    // Other findings caused by the emptied tables are expected too, so the test filters by code
    // rather than counting everything.
    const auto findings = kv::LintCatalog(c.dm);
    // Collects only the messages, in report order.
    QStringList strikes;
    // Only strike-system-group findings are kept; any other code is ignored here.
    for (const kv::LintFinding &f : findings)
        if (f.code == QLatin1String("strike-system-group"))
            strikes << f.message;
    // QStringList comparison is order-sensitive: G1's finding must come before G2's, the order in
    // which kClean inserts their FrnSchl rows. Each message quotes the group number and the
    // element ID, and says no system fits so the row will not apply. The full findings list is
    // printed on failure.
    EXPECT_EQ(strikes, (QStringList{QStringLiteral("CommonGrp 2101 элемента «G1» не подходит ни одной системе, "
                                                   "строка не применится"),
                                    QStringLiteral("CommonGrp 2100 элемента «G2» не подходит ни одной системе, "
                                                   "строка не применится")}))
        << describe(findings).toStdString();
}

// Checks that messages quote the offending value itself, not just the column, and that findings
// come in a fixed order across tables.
TEST(CatalogLint, FindingsNameTheMissingValue)
{
    // Two independent faults: element ZV-123 is missing from FrnItem, and currency 42 is missing
    // from Currency, whose only row is ID 1. A missing element gives only the set-row-element
    // finding, with no second finding about missing articles.
    Catalogue c(QString::fromUtf8(kClean) + QStringLiteral("INSERT INTO FrnSet (ID, Item) VALUES ('S1', 'ZV-123');"
                                                           "INSERT INTO Catalog (ID, Name, Price, Currency) "
                                                           "VALUES ('A3', 'Ручка', 4, 42);"));
    // Lints the catalogue with both faulty rows present.
    const auto findings = kv::LintCatalog(c.dm);
    // Exactly one finding per added row; anything else stops the test before the indexed accesses
    // below.
    ASSERT_EQ(findings.size(), 2u) << describe(findings).toStdString();
    // The FrnSet finding is expected first even though both rows were added in the same text; the
    // test relies on that ordering.
    EXPECT_EQ(findings[0].message, QStringLiteral("Элемент «ZV-123» отсутствует в списке элементов"));
    // The currency is quoted as the bare number 42 as stored in the row, with no extra formatting.
    EXPECT_EQ(findings[1].message, QStringLiteral("Валюта 42 отсутствует в таблице валют"));
}
