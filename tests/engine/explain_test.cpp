// The trace of a selection run: every row a test drops is named by that
// test with the values it compared, kept rows tell their quantity, length
// and article, and tracing changes nothing in the items.
#include "EngineTestSupport.h"
#include "engine/SelectionTrace.h"

#include <set>

using namespace kv;
using kvtest::Catalogue;
using kvtest::items;
using kvtest::mainSet;
using kvtest::makePosition;
using kvtest::select;

namespace {

// Set T (hand 1) with the element E on side 3 and its article ART-E; the
// passive set P of two-sash cases; one table row per fault below.
const char *const kBase = R"(
INSERT INTO FrnComp (ID, Name, Direct) VALUES ('T', 'Тестовый', 1), ('P', 'Пассивный', 2);
INSERT INTO FrnItem (ID, Name, HasFalzLuft, HasFalzSize, HasFalzPos, CheckWeight, HasDornMass, CheckThickness,
  CheckProfWidth, HasProfSys, CheckStulpType, CheckDirect, HasColor)
  VALUES ('E', 'Элемент', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
INSERT INTO FrnArt (ID, CatalogID, FalzLuft, FalzSize, FalzPos, WeightMin, WeightMax, DornMassMin, DornMassMax,
  ThicknessMin, ThicknessMax, ProfWidthMin, ProfWidthMax, ProfSys, StulpType, Direct, Color, FFBMin, FFBMax)
  VALUES ('E', 'ART-E', 12, 20, 9, 0, 10, 10, 20, 60, 80, 0, 200, 'PS1', 6, 1, 'SILBER', 0, 200);
INSERT INTO FrnItem (ID, Name) VALUES ('PE', 'Пассивный элемент'), ('SP', 'Планка'), ('PART', 'Часть');
INSERT INTO FrnArt (ID, CatalogID) VALUES ('PE', 'ART-PE'), ('SP', 'ART-SP'), ('PART', 'ART-PART');
INSERT INTO FrnSet (ID, Item, Number) VALUES ('P', 'PE', 1);
INSERT INTO FrnProp (PropKey, ID) VALUES (7, 121);
)";

// The same article row as ART-E with one field changed: the candidate ART-X.
QString candidate(const char *field, const QString &value)
{
    // The values match ART-E field for field, so each candidate differs from it only in the one
    // field replaced. A test that drops the candidate therefore names just that clause.
    QString values = QStringLiteral(
        "'E', 'ART-X', 12, 20, 9, 0, 10, 10, 20, 60, 80, 0, 200, 'PS1', 6, 1, 'SILBER', 0, 200");
    // Column names are listed in the same order as the values, so a column's index in this list is
    // the index of its value in parts. The field argument must be one of these names.
    const QStringList fields = QStringLiteral("ID, CatalogID, FalzLuft, FalzSize, FalzPos, WeightMin, WeightMax, "
                                              "DornMassMin, DornMassMax, ThicknessMin, ThicknessMax, ProfWidthMin, "
                                              "ProfWidthMax, ProfSys, StulpType, Direct, Color, FFBMin, FFBMax")
                                   .split(QStringLiteral(", "));
    // Example: candidate("FalzLuft", "4") finds FalzLuft at index 2 and puts 4 in place of 12. The
    // value goes into the SQL as written, so text values carry their own quotes, as in "'PS2'".
    QStringList parts = values.split(QStringLiteral(", "));
    parts[fields.indexOf(QLatin1String(field))] = value;
    // Every column is written out, so the new row needs nothing from the table's defaults.
    return QStringLiteral("INSERT INTO FrnArt (%1) VALUES (%2);").arg(fields.join(QStringLiteral(", ")),
                                                                     parts.join(QStringLiteral(", ")));
}

// One scenario in which selecting set T drops exactly one trace row. The remaining fields give the
// stage, element, test and detail text that row is expected to carry.
struct DropCase
{
    // Shown by SCOPED_TRACE when a check inside the case fails.
    const char *name;
    QString sql;        // added to the documentation
    QVariantMap row;    // the FrnSet row of T (with Item E and Number 1 unless given)
    bool twoSash;       // 1000 x 1400 sashes side by side, the right one main; else one of 1000 x 1400
    // Choices in the form "category=value" handed to mainSet; "0=122" picks value 122 in category
    // 0, which PropKey 7 does not allow.
    QStringList properties;
    TraceStage stage;   // of the dropped row
    // Compared with the dropped row's Element: the set's item, the candidate's article, or the
    // hanging item's ID.
    const char *element;
    // Besides naming the expected test, this field lets EveryTestHasACase count which tests are
    // covered.
    DocTest test;
    // The exact detail text the engine writes, with the values it compared.
    const char *detail;
};

// Replaces every FrnSet row of set T with a single row, so state from an earlier case does not
// carry over when a Catalogue is reused.
void setRow(Catalogue &cat, const QVariantMap &fields)
{
    // locate finds one row at a time, so the loop keeps deleting until no row with ID T is left.
    while (cat.dm.T_FrnSet.locate(QStringLiteral("ID"), QStringLiteral("T")))
        cat.dm.T_FrnSet.deleteRecord();
    // Defaults are ID T, Item E and Number 1. Keys in fields overwrite them, so {"Item", "UC"}
    // puts another item in the set.
    QVariantMap row{{"ID", "T"}, {"Item", "E"}, {"Number", 1}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        row[it.key()] = it.value();
    cat.dm.T_FrnSet.appendRecord(row);
}

// Each case adds one thing to the base data: a set-row field, a candidate article or a hanging
// row. Only that thing should fail its test, so exactly one row drops.
std::vector<DropCase> dropCases()
{
    // %1 is a column and %2 its value. plate.arg("ItemSideNo").arg(4) gives a strike plate SP
    // hanging on ART-E with ItemSideNo 4, while the set row puts E on side 3.
    const QString plate = QStringLiteral("INSERT INTO FrnSchl (CatalogID, Item, Number, %1) VALUES ('ART-E', 'SP', 1, %2);");
    // The three groups follow the trace stages: Set, then Article, then the rows hanging on the
    // found article (StrikePlate, Accessory, Cover, Part).
    return {
        // Set contents, in the order the engine tests them.
        {"property key", {}, {{"PropKey", 7}}, false, {"0=122"}, TraceStage::Set, "E", DocTest::PropKey,
         "PropKey 7 не допускает выбранное значение 122 (категория 0)"},
        {"partner article", {}, {{"UseIfArt", "ART-OTHER"}}, true, {}, TraceStage::Set, "E", DocTest::UseIfArt,
         "UseIfArt ART-OTHER: нет в составе смежной створки"},
        {"width", {}, {{"FFBMin", 101}}, false, {}, TraceStage::Set, "E", DocTest::FFB, "FFB 100 вне [101; 0]"},
        {"height", {}, {{"FFHMin", 50}, {"FFHMax", 139}}, false, {}, TraceStage::Set, "E", DocTest::FFH,
         "FFH 140 вне [50; 139]"},
        {"side 1 length", {}, {{"FFL1No", 1}, {"FFL1Min", 1401}}, false, {}, TraceStage::Set, "E", DocTest::FFL1,
         "FFL1 сторона 1: 1400 вне [1401; 0]"},
        {"side 2 length", {}, {{"FFL2No", 2}, {"FFL2Max", 999}}, false, {}, TraceStage::Set, "E", DocTest::FFL2,
         "FFL2 сторона 2: 1000 вне [0; 999]"},
        {"side 1 arc kind", {}, {{"FFR1No", 2}, {"FFR1Type", 2}}, false, {}, TraceStage::Set, "E", DocTest::FFR1,
         "FFR1 сторона 2: радиус 0, [0; 0], тип дуги 2, сторона: прямая"},
        {"side 2 radius", {}, {{"FFR2No", 4}, {"FFR2Min", 10}}, false, {}, TraceStage::Set, "E", DocTest::FFR2,
         "FFR2 сторона 4: радиус 0, [10; 0], тип дуги 0, сторона: прямая"},
        {"corner angle", {}, {{"FFANo", 1}, {"FFAMax", 89.99}}, false, {}, TraceStage::Set, "E", DocTest::FFA,
         "FFA угол 1: 90 вне [0; 89.99]"},
        {"stulp mask", {}, {{"StulpType", 2}}, false, {}, TraceStage::Set, "E", DocTest::StulpType,
         "StulpType 2 не допускает тип штульпа 6"},
        {"partner side 1", {}, {{"FFL21No", 1}, {"FFL21Min", 1401}}, true, {}, TraceStage::Set, "E", DocTest::FFL21,
         "FFL21 сторона 1 смежной створки: 1400 вне [1401; 0]"},
        {"partner side 2", {}, {{"FFL22No", 2}, {"FFL22Max", 999}}, true, {}, TraceStage::Set, "E", DocTest::FFL22,
         "FFL22 сторона 2 смежной створки: 1000 вне [0; 999]"},
        // Candidate articles of the element, one clause of the search each.
        {"article width", candidate("FFBMin", "101"), {{"Condition", 1}}, false, {}, TraceStage::Article, "ART-X",
         DocTest::FFB, "FFB 100 вне [101; 200]"},
        {"rebate air", candidate("FalzLuft", "4"), {}, false, {}, TraceStage::Article, "ART-X", DocTest::FalzLuft,
         "FalzLuft 4 ≠ 12"},
        {"rebate size", candidate("FalzSize", "18"), {}, false, {}, TraceStage::Article, "ART-X", DocTest::FalzSize,
         "FalzSize 18 ≠ 20"},
        {"rebate position", candidate("FalzPos", "13"), {}, false, {}, TraceStage::Article, "ART-X",
         DocTest::FalzPos, "FalzPos 13 ≠ 9"},
        {"weight", candidate("WeightMin", "1"), {}, false, {}, TraceStage::Article, "ART-X", DocTest::Weight,
         "Weight 0 вне [1; 10]"},
        {"dorn", candidate("DornMassMin", "20"), {}, false, {}, TraceStage::Article, "ART-X", DocTest::DornMass,
         "DornMass 15 вне [20; 20]"},
        {"thickness", candidate("ThicknessMax", "69"), {}, false, {}, TraceStage::Article, "ART-X",
         DocTest::Thickness, "Thickness 70 вне [60; 69]"},
        {"profile width", candidate("ProfWidthMin", "101"), {}, false, {}, TraceStage::Article, "ART-X",
         DocTest::ProfWidth, "ProfWidth 100 вне [101; 200]"},
        {"strike system", candidate("ProfSys", "'PS2'"), {}, false, {}, TraceStage::Article, "ART-X",
         DocTest::ProfSys, "ProfSys 'PS2' ≠ 'PS1'"},
        {"article stulp kind", candidate("StulpType", "1"), {}, false, {}, TraceStage::Article, "ART-X",
         DocTest::StulpType, "StulpType 1 ≠ 6"},
        {"hand", candidate("Direct", "2"), {}, false, {}, TraceStage::Article, "ART-X", DocTest::Direct,
         "Direct 2 ≠ 3 и ≠ 1"},
        {"colour", candidate("Color", "'GOLD'"), {}, false, {}, TraceStage::Article, "ART-X", DocTest::Color,
         "Color 'GOLD' ≠ 'SILBER'"},
        // Rows hanging on the article ART-E (side 3 of set T).
        {"strike plate side", plate.arg("ItemSideNo").arg(4), {{"ItemSideNo", 3}}, false, {},
         TraceStage::StrikePlate, "SP", DocTest::ItemSideNo, "ItemSideNo 4 ≠ 3 (сторона элемента) и ≠ 0"},
        {"strike plate set", plate.arg("ItemComplectID").arg("'OTHER'"), {}, false, {}, TraceStage::StrikePlate,
         "SP", DocTest::ItemComplectID, "ItemComplectID 'OTHER' ≠ 'T' (комплект элемента) и ≠ ''"},
        {"strike plate stulp kind", plate.arg("StulpType").arg(1), {}, false, {}, TraceStage::StrikePlate, "SP",
         DocTest::StulpType, "StulpType 1 ≠ 6 (тип штульпа створки) и ≠ 0"},
        {"strike plate system group",
         QStringLiteral("INSERT INTO FrnSchl (CatalogID, Item, Number) VALUES ('ART-E', 'SP', 1);"
                        "UPDATE FrnItem SET CommonGrp = 1300 WHERE ID = 'SP';"),
         {},
         false, {}, TraceStage::StrikePlate, "SP", DocTest::CommonGrp, "CommonGrp 1300 не подходит системе '1205'"},
        {"accessory property",
         QStringLiteral("INSERT INTO FrnDop (CatalogID, AccessoryID, Number, PropKey) VALUES ('ART-E', 'DOP', 1, 7);"),
         {}, false, {"0=123"}, TraceStage::Accessory, "DOP", DocTest::PropKey,
         "PropKey 7 не допускает выбранное значение 123 (категория 0)"},
        {"cover colour",
         QStringLiteral("INSERT INTO FrnAbd (CatalogID, Color, AccessoryID, Number) VALUES ('ART-E', 'GOLD', "
                        "'ABD-G', 1), ('ART-E', 'SILBER', 'ABD-S', 1);"),
         {}, false, {}, TraceStage::Cover, "ABD-G", DocTest::Color, "Color 'GOLD' ≠ 'SILBER'"},
        {"part stulp kind",
         QStringLiteral("INSERT INTO FrnItoI (ID, Item, Number, StulpType) VALUES ('E', 'PART', 1, 2);"), {}, false,
         {}, TraceStage::Part, "PART", DocTest::StulpType, "StulpType 2 не допускает тип штульпа 6"},
        {"part property",
         QStringLiteral("INSERT INTO FrnItoI (ID, Item, Number, PropKey) VALUES ('E', 'PART', 1, 7);"), {}, false,
         {"0=124"}, TraceStage::Part, "PART", DocTest::PropKey,
         "PropKey 7 не допускает выбранное значение 124 (категория 0)"},
    };
}

// Every test the engine can name has a case that drops a row by it.
TEST(SelectionTrace, EveryTestHasACase)
{
    // Gathers the tests that at least one case expects.
    std::set<DocTest> covered;
    for (const DropCase &c : dropCases())
        covered.insert(c.test);
    // Walks DocTest by integer from PropKey to CommonGrp, so only values inside that range are
    // checked. DocTestName names the missing test in the failure message.
    for (int t = int(DocTest::PropKey); t <= int(DocTest::CommonGrp); ++t)
        EXPECT_TRUE(covered.count(DocTest(t))) << DocTestName(DocTest(t));
}

TEST(SelectionTrace, NamesTheTestThatDropsARowWithTheValuesCompared)
{
    for (const DropCase &c : dropCases()) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh catalogue built from the base data plus its own SQL.
        Catalogue cat(QString::fromUtf8(kBase) + c.sql);
        setRow(cat, c.row);
        // Two-sash cases give set T to the right, main sash. The partner tests (UseIfArt, FFL21,
        // FFL22) then have a neighbouring sash to look at.
        auto p = c.twoSash ? makePosition(2000, 1400, 1, TkvfConstruction::RightMain, 1000, 1000)
                           : makePosition(1000, 1400);
        // The reference picks the sash that the trace hook and the item comparison below both use.
        TkvfFlugel &sash = c.twoSash ? p->Sash2() : p->Sash1();
        if (c.twoSash) {
            // The left sash gets the passive set P first, so its contents exist when T is selected
            // next to it.
            ASSERT_EQ(select(p->Sash1(), mainSet("P")), QString());
        }
        // The properties only matter for the PropKey cases, where they pick a value the key does
        // not allow.
        const TSashChoice choice = mainSet("T", c.properties);

        // Untraced first: what the items are without anybody asking.
        ASSERT_EQ(select(sash, choice), QString());
        // This baseline is compared with the traced run's items below, so any change caused by
        // tracing shows up as a mismatch.
        const QStringList untraced = items(sash);

        SelectionTrace trace;
        // The hook hands out the trace only for components on the chosen sash; for anything else
        // it returns nullptr.
        cat.services.Trace = [&](const TkvfFurnComp &comp) { return comp.Sash == &sash ? &trace : nullptr; };
        ASSERT_EQ(select(sash, choice), QString());
        // The lambda captures trace and sash by reference, and both end with this loop pass.
        // Clearing the hook keeps later selections from reaching them.
        cat.services.Trace = nullptr;
        EXPECT_EQ(items(sash), untraced);

        // On failure, the whole trace text is printed so it shows which rows dropped.
        const QList<int> dropped = TraceDroppedRows(trace);
        ASSERT_EQ(dropped.size(), 1) << TraceText(trace, QString()).toStdString();
        // TraceDroppedRows returns indices into trace.Rows, not the rows themselves.
        const TraceRow &row = trace.Rows.at(dropped.front());
        EXPECT_EQ(row.Stage, c.stage);
        EXPECT_EQ(row.Element, QLatin1String(c.element));
        EXPECT_EQ(row.Test, c.test);
        EXPECT_EQ(row.Detail, QString::fromUtf8(c.detail));
        EXPECT_FALSE(row.Kept);
        // The set row of E itself is traced first, in engine order.
        ASSERT_FALSE(trace.Rows.isEmpty());
        EXPECT_EQ(trace.Rows.front().Stage, TraceStage::Set);
        EXPECT_EQ(trace.Rows.front().Element, QStringLiteral("E"));
        // No error is expected in any drop case; a drop is not a fault.
        EXPECT_TRUE(trace.Error.isEmpty());
        // Both runs, traced and untraced, must leave filteredTables() empty.
        EXPECT_TRUE(cat.filteredTables().isEmpty());
    }
}

TEST(SelectionTrace, KeptRowsTellQuantityLengthAndArticle)
{
    // NC has only a gold article. UC has a gold article and one with an empty colour; the last
    // case picks the empty-colour one.
    Catalogue cat(QString::fromUtf8(kBase) + QStringLiteral(R"(
INSERT INTO FrnItem (ID, Name, HasColor) VALUES ('NC', 'Только золотой', 1);
INSERT INTO FrnArt (ID, CatalogID, Color) VALUES ('NC', 'ART-NC', 'GOLD');
INSERT INTO FrnItem (ID, Name, HasColor) VALUES ('UC', 'Накладка', 1);
INSERT INTO FrnArt (ID, CatalogID, Color) VALUES ('UC', 'ART-UC-G', 'GOLD'), ('UC', 'ART-UC', '');
)"));
    // Expected contents of the first trace row, which is the kept set row of E or of the item that
    // replaces it.
    struct Case
    {
        const char *name;
        QVariantMap row;
        bool found;
        // When found is false, this holds the filter text that matched nothing instead of an
        // article.
        const char *article;
        qint32 quantity;
        // The detail shows how the quantity was reached. In the first case, (100 − 80) div 40 is
        // 0; adding Number 1 and 1 gives 2, and × ScaleNum 1 leaves 2.
        const char *detail;
    } cases[] = {
        {"scale steps by FFB",
         {{"ScaleCondition", 1}, {"ScaleStart", 80}, {"ScaleStep", 40}, {"ScaleNum", 1}, {"Number", 1}}, true,
         "ART-E", 2, "кол-во 2 = ((FFB 100 − ScaleStart 80) div ScaleStep 40 + Number 1 + 1) × ScaleNum 1"},
        {"below the start",
         {{"ScaleCondition", 2}, {"ScaleStart", 150}, {"ScaleStep", 40}, {"ScaleNum", 1}, {"Number", 3}}, true,
         "ART-E", 3, "кол-во 3 = Number (FFH 140 < ScaleStart 150)"},
        {"scheme by side 1",
         {{"ScaleCondition", 3}, {"Side1No", 1}, {"ScaleScheme", "1000;2000"}, {"ScaleNum", 2}, {"Number", 1}}, true,
         "ART-E", 3, "кол-во 3 = 1 × ScaleNum 2 + Number 1 (1 из ScaleScheme '1000;2000' не больше: длина стороны 1 1400)"},
        {"length by formula", {{"UseLen", 1}, {"LenFormula", "FFB - 10"}, {"Number", 2}}, true, "ART-E", 2,
         "кол-во 2 = Number; длина 990 = LenFormula 'FFB - 10'"},
        // Not required and no article of the colour: the filter that found none.
        {"no article", {{"Item", "NC"}, {"ColorCondition", 1}}, false, "ID='NC' and Color = 'WEISS' ", 0,
         "кол-во 1 = Number"},
        {"uncoloured fallback", {{"Item", "UC"}}, true, "ART-UC", 1, "кол-во 1 = Number"},
    };
    // The one catalogue is shared by all cases; setRow swaps T's row each time.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setRow(cat, c.row);
        // A new position each pass, so items from the previous case are gone.
        auto p = makePosition(1000, 1400);
        SelectionTrace trace;
        // Every component is traced here, since this is a single-sash position.
        cat.services.Trace = [&](const TkvfFurnComp &) { return &trace; };
        ASSERT_EQ(select(p->Sash1(), mainSet("T")), QString());
        cat.services.Trace = nullptr;
        ASSERT_FALSE(trace.Rows.isEmpty());
        // The set row is always traced first, so the front row is the one the case describes.
        const TraceRow &row = trace.Rows.front();
        EXPECT_TRUE(row.Kept);
        EXPECT_EQ(row.Found, c.found);
        EXPECT_EQ(row.Article, QLatin1String(c.article));
        EXPECT_EQ(row.Detail, QString::fromUtf8(c.detail));
        // Only a found article has a candidate row under the set row; the no-article case has none
        // to check.
        if (c.found) {
            EXPECT_EQ(row.Quantity, c.quantity);
            // The kept candidate sits under its row and is the article found.
            const QList<int> rows = TraceRowsOfItem(trace, QLatin1String(c.article), QStringLiteral("T"));
            // The two rows are the set row itself at index 0 and its kept candidate, whose Parent
            // is 0.
            ASSERT_EQ(rows.size(), 2);
            EXPECT_EQ(rows.at(0), 0);
            EXPECT_EQ(trace.Rows.at(rows.at(1)).Parent, 0);
            EXPECT_EQ(trace.Rows.at(rows.at(1)).Element, QLatin1String(c.article));
        }
    }
    // The uncoloured fallback says why the coloured candidate was left.
    setRow(cat, {{"Item", "UC"}});
    auto p = makePosition(1000, 1400);
    SelectionTrace trace;
    cat.services.Trace = [&](const TkvfFurnComp &) { return &trace; };
    ASSERT_EQ(select(p->Sash1(), mainSet("T")), QString());
    cat.services.Trace = nullptr;
    // The one drop is the gold candidate; the uncoloured one is kept.
    const QList<int> dropped = TraceDroppedRows(trace);
    ASSERT_EQ(dropped.size(), 1);
    // The gold candidate is compared with an empty colour, not with the sash colour.
    EXPECT_EQ(trace.Rows.at(dropped.front()).Detail, QStringLiteral("Color 'GOLD' ≠ ''"));
    const QList<int> taken = TraceRowsOfItem(trace, QStringLiteral("ART-UC"), QStringLiteral("T"));
    ASSERT_EQ(taken.size(), 2);
    // The kept candidate's detail says the sash colour SILBER had no article, which is why the
    // uncoloured one was taken.
    EXPECT_EQ(trace.Rows.at(taken.at(1)).Detail, QStringLiteral("без цвета: артикула цвета 'SILBER' нет"));
}

TEST(SelectionTrace, AFaultEndsTheTraceWithItsText)
{
    Catalogue cat(QString::fromUtf8(kBase));
    // This first row fails FFB, since FFB 100 is below FFBMin 200, and it is traced as dropped.
    setRow(cat, {{"FFBMin", 200}});
    // A second row for T, naming side 9; selecting with it is expected to end in an error.
    cat.dm.T_FrnSet.appendRecord({{"ID", "T"}, {"Item", "E"}, {"Number", 1}, {"FFL1No", 9}, {"FFL1Min", 1}});
    auto p = makePosition(1000, 1400);
    SelectionTrace trace;
    cat.services.Trace = [&](const TkvfFurnComp &) { return &trace; };
    // select returns the error text; it is empty only on success.
    const QString error = select(p->Sash1(), mainSet("T"));
    ASSERT_FALSE(error.isEmpty());
    // The trace keeps the same text that select returns.
    EXPECT_EQ(trace.Error, error);
    // The row before the fault is there; the text ends with the fault.
    ASSERT_EQ(trace.Rows.size(), 1);
    EXPECT_EQ(trace.Rows.front().Test, DocTest::FFB);
    // TraceText, with an empty second argument, ends with the fault text under the "Ошибка"
    // prefix.
    EXPECT_TRUE(TraceText(trace, QString()).contains(QStringLiteral("Ошибка: В БД наборов фурнитуры")));
}

} // namespace
