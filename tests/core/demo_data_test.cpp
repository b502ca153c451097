// The demo documentation in data/demo: it loads into the catalogue schema,
// every reference in it resolves, it is consistent in the ways the engine and
// the dialogs rely on, it uses every documented mechanism, and the sample
// orders only choose what the fittings dialog would offer.
#include "CatalogChecks.h"
#include "support/TestSupport.h"

#include "core/Database.h"
#include "core/TableDefs.h"
#include "tools/Errors.h"
#include "tools/Expression.h"
#include "tools/Win1251.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// One connection name shared by the suite setup and the checker, so every query reads the
// catalogue loaded below.
const QString kConnection = QStringLiteral("demo_data_test");

// The demo documentation folder in the source tree.
QString demoDir() { return kvtest::sourcePath(QStringLiteral("data/demo")); }

// Lists the demo scripts in file-name order, which is the order SetUpTestSuite runs them.
QStringList demoScripts()
{
    // QDir::Name sorts by name, so renaming a file changes when its rows are loaded relative to
    // the other scripts.
    QStringList files = QDir(demoDir()).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // reports.sql is loaded separately into a report database in DemoReportList.
    files.removeAll(QStringLiteral("reports.sql")); // the report list lives in the report database
    return files;
}

// A single checker, bound to kConnection, is used by all tests in this file. rows and count below
// forward to it so the test bodies stay short.
kvtest::CatalogChecker checker(kConnection);
QStringList rows(const QString &sql) { return checker.rows(sql); }
qint64 count(const QString &sql) { return checker.count(sql); }

// All DemoData tests share one catalogue that is loaded once per suite.
class DemoData : public ::testing::Test
{
protected:
    // Creates a catalogue in the scratch folder, opens it under kConnection, and runs every demo
    // script in turn. A kv::Error is stored instead of propagating, and SetUp then reports it in
    // every test.
    static void SetUpTestSuite()
    {
        const QString dir = QDir(kvtest::scratchDir()).filePath(QStringLiteral("demo-catalog"));
        // mkpath's result is not checked here; a failure to create the folder would show up
        // through createDatabase.
        QDir().mkpath(dir);
        try {
            kv::createDatabase(kv::DatabaseKind::Catalog, dir);
            kv::openDatabase(kv::DatabaseKind::Catalog, dir, kConnection);
            for (const QString &file : demoScripts()) {
                // The script bytes are decoded as UTF-8 here, unlike importSqlFile, which also
                // accepts Windows-1251. The demo scripts must therefore be UTF-8.
                const QString script = QString::fromUtf8(kvtest::readFile(QDir(demoDir()).filePath(file)));
                // Each script runs in its own transaction. A failing file leaves the earlier
                // scripts' rows in place, and the loop stops at that file.
                kv::runSqlScript(kConnection, script, file);
            }
        } catch (const kv::Error &e) {
            // Only the first error is kept, because the throw ends the loading loop.
            loadError() = e.text();
        }
    }
    // A function-local static gives the static setup and the per-test SetUp one shared string
    // without a separate static member definition.
    static QString &loadError()
    {
        static QString text;
        return text;
    }
    // A failed load stops each test at the start with the script error, instead of producing many
    // failures from an empty or partial catalogue.
    void SetUp() override { ASSERT_TRUE(loadError().isEmpty()) << loadError().toStdString(); }
};

TEST_F(DemoData, LoadsWithTheScriptsInOrder)
{
    // Exactly five catalogue scripts besides reports.sql are expected. The row counts below are
    // lower bounds that catch a load stopping early.
    EXPECT_EQ(demoScripts().size(), 5);
    EXPECT_GE(count(QStringLiteral("select count(*) from Catalog")), 200);
    EXPECT_GE(count(QStringLiteral("select count(*) from FrnComp")), 40);
}

TEST_F(DemoData, EveryReferenceResolves)
{
    // All failures are joined one per line into a single message, so every unresolved reference is
    // listed in one run.
    const QStringList failed = checker.failures(kvtest::referenceChecks());
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoData, DocumentationIsConsistent)
{
    // Same reporting as above, for the consistency rules.
    const QStringList failed = checker.failures(kvtest::consistencyChecks());
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
}

// Every text fits its field and the Windows-1251 code page of the file
// boundaries; every small integer fits 16 bits.
TEST_F(DemoData, ValuesFitTheirFields)
{
    // Only catalogue tables are loaded here, so definitions belonging to other databases are
    // skipped.
    for (const kv::TableDef &t : kv::tableDefs()) {
        if (t.database != kv::DatabaseKind::Catalog)
            continue;
        for (const kv::FieldDef &f : t.columns) {
            // Only Data columns are read; columns of any other kind are skipped.
            if (f.kind != kv::FieldKind::Data)
                continue;
            QSqlQuery q(QSqlDatabase::database(kConnection));
            // Table and column names are double-quoted because some, such as Group and Default,
            // are SQL keywords.
            ASSERT_TRUE(q.exec(QStringLiteral("select \"%1\" from \"%2\"").arg(f.name, t.name))) << t.name.toStdString() << "." << f.name.toStdString();
            while (q.next()) {
                const QVariant v = q.value(0);
                // Labels each failure with table, column and offending value, such as "FrnSet.Note
                // = ...".
                const std::string where = (t.name + QLatin1Char('.') + f.name + QStringLiteral(" = ") + v.toString()).toStdString();
                if (f.type == kv::FieldType::String) {
                    const QString s = v.toString();
                    // A size of 0 means no length limit. Length is counted in UTF-16 units of the
                    // QString.
                    if (f.size > 0) {
                        EXPECT_LE(s.size(), f.size) << where;
                    }
                    // Every text must be representable in Windows-1251, since the files at the
                    // program's boundaries use that code page.
                    EXPECT_TRUE(kv::cp1251::isEncodable(s)) << where;
                } else if (f.type == kv::FieldType::SmallInt) {
                    // SmallInt values must lie in the signed 16-bit range, from -32768 to 32767.
                    EXPECT_TRUE(v.toLongLong() >= -32768 && v.toLongLong() <= 32767) << where;
                }
            }
        }
    }
}

TEST_F(DemoData, LengthFormulasParse)
{
    // Only distinct non-empty formulas are parsed. The assertion ensures the demo contains
    // formulas at all, so the loop is not empty.
    const QStringList formulas = rows(QStringLiteral("select distinct LenFormula from FrnSet where LenFormula <> ''"));
    ASSERT_FALSE(formulas.isEmpty());
    for (const QString &f : formulas) {
        try {
            // Expression::parse throws kv::Error on a bad formula. Each failure is recorded with
            // its formula and error text, and the loop goes on to the next one.
            kv::Expression::parse(f);
        } catch (const kv::Error &e) {
            ADD_FAILURE() << f.toStdString() << ": " << e.text().toStdString();
        }
    }
    // Rows that compute a length must also say to use it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from FrnSet where LenFormula <> '' and UseLen <> 1")), 0);
}

// Each mechanism of the documentation is used at least once, so the demo shows
// (and the engine's end-to-end runs exercise) all of them.
TEST_F(DemoData, EveryMechanismIsUsed)
{
    // Each entry pairs a description with a count query that must find at least one row. Some need
    // explanation. The ColorCondition queries union FrnSet with FrnItoI, so a use in either table
    // counts. "Alternative articles" groups FrnArt by ID and every filter column, so it finds IDs
    // with rows that no filter tells apart. CommonGrp encodes a group in its hundreds: for example
    // 1201 and 1203 share group 12, because integer division by 100 gives 12 for both. A value
    // divisible by 100 means the whole group, and 0 means every system.
    const std::vector<kvtest::CatalogCheck> used = {
        {"width range in cm", "select count(*) from FrnSet where FFBMin > 0 or FFBMax > 0"},
        {"height range in cm", "select count(*) from FrnSet where FFHMin > 0 or FFHMax > 0"},
        {"side-length condition", "select count(*) from FrnSet where FFL1No > 0 or FFL2No > 0"},
        {"partner side 1 condition", "select count(*) from FrnSet where FFL21No > 0"},
        {"partner side 2 condition", "select count(*) from FrnSet where FFL22No > 0"},
        {"radius range with a segment-arc mask", "select count(*) from FrnSet where FFR1Type = 4"},
        {"radius range with a semicircle mask", "select count(*) from FrnSet where FFR1Type = 2"},
        {"radius range for any side (mask 1)", "select count(*) from FrnSet where FFR1Type = 1 and FFR1Max > 0"},
        {"second radius condition", "select count(*) from FrnSet where FFR2No > 0"},
        {"corner-angle range", "select count(*) from FrnSet where FFANo > 0"},
        {"stulp mask", "select count(*) from FrnSet where StulpType > 1"},
        {"stulp mask on composite parts", "select count(*) from FrnItoI where StulpType > 1"},
        {"partner article (UseIfArt)", "select count(*) from FrnSet where UseIfArt <> ''"},
        {"quantity by FFB with ScaleStep", "select count(*) from FrnSet where ScaleCondition = 1 and ScaleScheme = ''"},
        {"quantity by FFB with ScaleScheme", "select count(*) from FrnSet where ScaleCondition = 1 and ScaleScheme <> ''"},
        {"quantity by FFH with ScaleStep", "select count(*) from FrnSet where ScaleCondition = 2 and ScaleScheme = ''"},
        {"quantity by FFH with ScaleScheme", "select count(*) from FrnSet where ScaleCondition = 2 and ScaleScheme <> ''"},
        {"quantity by side length with ScaleStep", "select count(*) from FrnSet where ScaleCondition in (3, 4) and ScaleScheme = ''"},
        {"quantity by side length with ScaleScheme", "select count(*) from FrnSet where ScaleCondition in (3, 4) and ScaleScheme <> ''"},
        {"formula with FFB", "select count(*) from FrnSet where LenFormula like 'FFB%'"},
        {"formula with FFН (Cyrillic Н)", "select count(*) from FrnSet where LenFormula like '%FFН%'"},
        {"formula with FН (Cyrillic Н)", "select count(*) from FrnSet where LenFormula like 'FН %'"},
        {"formula with FRH", "select count(*) from FrnSet where LenFormula like '%FRH%'"},
        {"formula with FFL(n)", "select count(*) from FrnSet where LenFormula like '%FFL(%'"},
        {"formula with FFG(n)", "select count(*) from FrnSet where LenFormula like '%FFG(%'"},
        {"minimum length", "select count(*) from FrnSet where MinLen > 0"},
        {"handle height by FFB (Condition 1)", "select count(*) from FrnSet where DefineHandleHeight = 1 and Condition = 1"},
        {"handle height by FFH (Condition 2)", "select count(*) from FrnSet where DefineHandleHeight = 1 and Condition = 2"},
        {"handle at half the rebate height (Condition 2, article without a height)",
         "select count(*) from FrnSet s join FrnArt a on a.ID = s.Item where s.DefineHandleHeight = 1 and s.Condition = 2 "
         "and coalesce(a.HandleHeight, 0) = 0"},
        {"handle height by side length (Condition 4)", "select count(*) from FrnSet where DefineHandleHeight = 1 and Condition = 4"},
        {"handle on the first handled side (no HandleSideNo)", "select count(*) from FrnSet where DefineHandleHeight = 1 and HandleSideNo = 0"},
        {"article search by width and height (Condition 3)", "select count(*) from FrnSet where Condition = 3"},
        {"article search by corner angle (Condition 7)", "select count(*) from FrnSet where Condition = 7"},
        {"article search by radius (Condition 8)", "select count(*) from FrnSet where Condition = 8"},
        {"outer colour (ColorCondition 1)", "select count(*) from (select ColorCondition from FrnSet union all select ColorCondition from FrnItoI) where ColorCondition = 1"},
        {"inner colour (ColorCondition 2)", "select count(*) from (select ColorCondition from FrnSet union all select ColorCondition from FrnItoI) where ColorCondition = 2"},
        {"colour by opening kind (ColorCondition 3)", "select count(*) from (select ColorCondition from FrnSet union all select ColorCondition from FrnItoI) where ColorCondition = 3"},
        {"cover colour for a coloured element",
         "select count(*) from FrnSet s join FrnItem i on i.ID = s.Item where i.HasColor = 1 and s.ColorCondition = 0"},
        {"uncoloured fallback of a coloured element",
         "select count(*) from FrnArt a join FrnItem i on i.ID = a.ID where i.HasColor = 1 and a.Color = ''"},
        {"required with own alert", "select count(*) from FrnSet where Required = 1 and AlertIfNoArt <> ''"},
        {"required without own alert", "select count(*) from FrnSet where Required = 1 and AlertIfNoArt = ''"},
        {"note", "select count(*) from FrnSet where Note <> ''"},
        {"item side number", "select count(*) from FrnSet where ItemSideNo > 0"},
        {"part side number", "select count(*) from FrnItoI where ItemSideNo > 0"},
        {"virtual element in a set", "select count(*) from FrnSet s join FrnItem i on i.ID = s.Item where i.Virtual = 1"},
        {"composite element", "select count(*) from FrnSet where Item in (select ID from FrnItoI)"},
        {"virtual article", "select count(*) from FrnArt where CatalogID in (select ID from Catalog where Virtual = 1)"},
        {"test flag HasFalzLuft", "select count(*) from FrnItem where HasFalzLuft = 1"},
        {"test flag HasFalzSize", "select count(*) from FrnItem where HasFalzSize = 1"},
        {"test flag HasFalzPos", "select count(*) from FrnItem where HasFalzPos = 1"},
        {"test flag HasDornMass", "select count(*) from FrnItem where HasDornMass = 1"},
        {"test flag CheckWeight", "select count(*) from FrnItem where CheckWeight = 1"},
        {"test flag CheckThickness", "select count(*) from FrnItem where CheckThickness = 1"},
        {"test flag CheckProfWidth", "select count(*) from FrnItem where CheckProfWidth = 1"},
        {"test flag HasProfSys", "select count(*) from FrnItem where HasProfSys = 1"},
        {"test flag CheckStulpType", "select count(*) from FrnItem where CheckStulpType = 1"},
        {"test flag CheckDirect", "select count(*) from FrnItem where CheckDirect = 1"},
        {"article for both hands (Direct 3)", "select count(*) from FrnArt where Direct = 3"},
        {"strike plate for one system (CommonGrp mod 100 <> 0)",
         "select count(*) from FrnSchl s join FrnItem i on i.ID = s.Item where i.CommonGrp % 100 <> 0"},
        {"strike plate for a system group", "select count(*) from FrnSchl s join FrnItem i on i.ID = s.Item where i.CommonGrp <> 0 and i.CommonGrp % 100 = 0"},
        {"strike plate for every system", "select count(*) from FrnSchl s join FrnItem i on i.ID = s.Item where i.CommonGrp = 0"},
        {"strike plate for one parent set", "select count(*) from FrnSchl where ItemComplectID <> ''"},
        {"strike plate for one side", "select count(*) from FrnSchl where ItemSideNo <> 0"},
        {"strike plate for one stulp kind", "select count(*) from FrnSchl where StulpType <> 0"},
        {"strike plate under a property", "select count(*) from FrnSchl where PropKey <> 0"},
        {"coloured cover with an uncoloured fallback",
         "select count(*) from FrnAbd a where a.Color <> '' and exists (select 1 from FrnAbd b where b.CatalogID = a.CatalogID and b.Color = '')"},
        {"cover of a strike plate", "select count(*) from FrnAbd where CatalogID in (select CatalogID from FrnArt where ID in (select Item from FrnSchl))"},
        {"accessory of a cover", "select count(*) from FrnDop where CatalogID in (select AccessoryID from FrnAbd)"},
        {"accessory for one stulp kind", "select count(*) from FrnDop where StulpType <> 0"},
        {"accessory under a property", "select count(*) from FrnDop where PropKey <> 0"},
        {"accessory for one parent set", "select count(*) from FrnDop where ItemComplectID <> ''"},
        {"set rows restricted by properties", "select count(*) from FrnSet where PropKey <> 0"},
        {"composite parts restricted by properties", "select count(*) from FrnItoI where PropKey <> 0"},
        // Two rows of one element that no filter tells apart: the alternatives list.
        {"alternative articles",
         "select count(*) from (select ID from FrnArt group by ID, Color, FalzLuft, FalzSize, FalzPos, DornMassMin, DornMassMax, "
         "WeightMin, WeightMax, ThicknessMin, ThicknessMax, ProfWidthMin, ProfWidthMax, ProfSys, FFBMin, FFBMax, FFHMin, FFHMax, "
         "FFL1Min, FFL1Max, FFAMin, FFAMax, FFR1Min, FFR1Max, StulpType, Direct having count(*) > 1)"},
        {"set allowed on a T-shaped sash", "select count(*) from FrnComp where TFlugelAvailable = 1 and \"Group\" in (10, 12)"},
        {"set not allowed on a T-shaped sash", "select count(*) from FrnComp where TFlugelAvailable = 0 and \"Group\" in (10, 12)"},
        {"T-shaped sash opening type", "select count(*) from ParamList where ID between 400 and 499 and OpenType = 2"},
        {"segment-arc side", "select count(*) from FrnSide where HalfRadius = 1"},
        {"semicircle side", "select count(*) from FrnSide where FullRadius = 1"},
        {"hinge side with opening mark", "select count(*) from FrnSide where OpenMode = 1 and RotSide > 0"},
        {"handle measured from the side start", "select count(*) from FrnSide where Handled = 1 and HandleDirect = 0"},
        {"handle measured from the side end", "select count(*) from FrnSide where Handled = 1 and HandleDirect = 1"},
        {"banded side", "select count(*) from FrnSide where Banded = 1"},
        {"driven side", "select count(*) from FrnSide where Drived = 1"},
        {"main sets of both hands", "select count(*) from (select distinct Direct from FrnComp where \"Group\" in (10, 11) and Direct in (1, 2)) having count(*) = 2"},
        {"variant system in the same group",
         "select count(*) from SysList a join SysList b on a.ID < b.ID and a.CommonGrp / 100 = b.CommonGrp / 100 where a.Use = 1 and b.Use = 1"},
        {"system not offered", "select count(*) from SysList where Use = 0"},
        {"positive and negative price groups",
         "select count(*) from PriceGrp a, PriceGrp b where a.Reduce_1 > 0 and b.Reduce_1 < 0"},
        {"prices in three currencies", "select count(*) from (select distinct Currency from Catalog) having count(*) >= 3"},
        {"second maker article printed (UseArticle 2)", "select count(*) from Catalog where UseArticle = 2"},
        {"default property values", "select count(*) from FrnProp where \"Default\" = 1"},
    };
    // Each mechanism must count more than zero rows, and a failure names the mechanism's
    // description.
    for (const kvtest::CatalogCheck &c : used)
        EXPECT_GT(count(QString::fromUtf8(c.sql)), 0) << c.what;

    // Image codes 1 to 5 draw the handle symbol; each one appears on a main set.
    EXPECT_EQ(count(QStringLiteral("select count(distinct Image) from FrnComp where \"Group\" in (10, 11, 12) and Image between 1 and 5")), 5);
    // Every sub-group of the two-sash main-set filter is served.
    EXPECT_EQ(rows(QStringLiteral("select distinct SubGroup from FrnComp where \"Group\" in (10, 11, 12) order by SubGroup")),
              QStringList({"0", "11", "12", "13", "21", "22", "23"}));
}

// Sample orders: every set they name exists and is one the fittings dialog
// would offer for that figure, sash and product type, with codes and property
// values the dialogs can produce.
TEST_F(DemoData, SampleOrdersChooseOnlyWhatTheDialogsOffer)
{
    // Sample orders are JSON files in the orders subfolder, and at least eight are required.
    const QDir dir(QDir(demoDir()).filePath(QStringLiteral("orders")));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 8);
    // kinds collects the Shape.Kind of every position in every order, and chosen collects every
    // set ID named by either sash.
    QSet<int> kinds;
    QSet<QString> chosen;
    for (const QString &file : files) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(kvtest::readFile(dir.filePath(file)), &error);
        // A JSON file that fails to parse stops the test, naming the file and the parser's error.
        ASSERT_EQ(error.error, QJsonParseError::NoError) << file.toStdString() << ": " << error.errorString().toStdString();
        // The checker's list of problems for this order must be empty, and all of them are
        // reported together.
        const QStringList problems = checker.orderProblems(doc.object(), file);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        for (const QJsonValue &pv : doc.object().value(QStringLiteral("Positions")).toArray()) {
            const QJsonObject pos = pv.toObject();
            // toInt(-1) turns a missing or non-numeric Kind into -1, which is outside the expected
            // set, so the comparison at the end fails.
            kinds.insert(pos.value(QStringLiteral("Shape")).toObject().value(QStringLiteral("Kind")).toInt(-1));
            for (const char *sash : {"Sash1", "Sash2"}) {
                // A missing sash reads as an empty object, so each of its slots adds an empty
                // string to chosen.
                const QJsonObject choice = pos.value(QLatin1String(sash)).toObject();
                for (const char *slot : {"MainSet", "Handle", "HingeSet", "Lock", "Cylinder", "Closer", "Latch"})
                    chosen.insert(choice.value(QLatin1String(slot)).toString());
                // Sets listed under AdditionalSets count as chosen just like the fixed slots.
                for (const QJsonValue &extra : choice.value(QStringLiteral("AdditionalSets")).toArray())
                    chosen.insert(extra.toString());
            }
        }
    }
    // The figures must be exactly 0 to 7, with each appearing in at least one position and no
    // other value.
    EXPECT_EQ(kinds, QSet<int>({0, 1, 2, 3, 4, 5, 6, 7})) << "every figure has a sample order";
    // Running the samples exercises every set of the documentation.
    QStringList unused;
    // Every FrnComp ID must be chosen by some order, so running all the samples exercises every
    // set.
    for (const QString &set : rows(QStringLiteral("select ID from FrnComp order by ID")))
        if (!chosen.contains(set))
            unused << set;
    EXPECT_TRUE(unused.isEmpty()) << "sets no sample order chooses: " << unused.join(QLatin1Char(' ')).toStdString();
}

// reports.sql must load into a new report database. It must contain only groups 11 and 12, each
// with a default document and with every template path starting with "%/".
TEST(DemoReportList, LoadsIntoTheReportDatabase)
{
    const QString dir = QDir(kvtest::scratchDir()).filePath(QStringLiteral("demo-reports"));
    QDir().mkpath(dir);
    const QString conn = QStringLiteral("demo_reports_test");
    // The report list goes into its own database kind in a separate scratch folder, apart from the
    // DemoData catalogue.
    kv::createDatabase(kv::DatabaseKind::Report, dir);
    kv::openDatabase(kv::DatabaseKind::Report, dir, conn);
    kv::runSqlScript(conn, QString::fromUtf8(kvtest::readFile(QDir(demoDir()).filePath(QStringLiteral("reports.sql")))),
                     QStringLiteral("reports.sql"));
    {
        QSqlQuery q(QSqlDatabase::database(conn));
        // Per group, this reads the row count, the number of default rows, and the minimum of a
        // LIKE test. With escape '\', the pattern \%/% matches names that begin with a literal
        // "%/", so the minimum is 1 only if every FileName in the group does.
        ASSERT_TRUE(q.exec(QStringLiteral("select \"Group\", count(*), sum(\"Default\"), min(FileName like '\\%/%' escape '\\') from Report group by \"Group\" order by \"Group\"")));
        QStringList groups;
        while (q.next()) {
            groups << q.value(0).toString();
            // Each group needs at least one row marked Default, for the group print command.
            EXPECT_GE(q.value(2).toInt(), 1) << "a document of group " << q.value(0).toInt() << " is printed by \"Печать группы\"";
            EXPECT_EQ(q.value(3).toInt(), 1) << "templates of group " << q.value(0).toInt() << " lie in the report directory";
        }
        // Exactly the groups 11 and 12 are present, and in that order.
        EXPECT_EQ(groups, QStringList({"11", "12"}));
    }
    // Closing releases the connection name for any later test.
    kv::closeDatabase(conn);
}

} // namespace
