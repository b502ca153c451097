// The catalogue data module: views, orders, fields, locate, filtered scans,
// writing through, and the open/close helpers.
#include "support/CatalogFixture.h"
#include "support/QStringPrinter.h"
#include "core/Data.h"
#include "core/DataEditor.h"
#include "tools/Errors.h"
#include "tools/RecordingMessages.h"
#include "tools/Win1251.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <algorithm>
#include <thread>
#include <tuple>

using namespace kv;
using kvtest::CatalogFixture;

namespace {

// Values of one field over the whole current view, in iteration order.
QStringList column(TDataTable &t, const QString &field)
{
    // Moves the current record: it starts with first(), and afterwards the table stands at eof.
    // Callers that need a particular record must locate it again.
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.fieldByName(field).asString();
    return out;
}

// The RecordingMessages member is built before the constructor body runs. Any message raised while
// the script runs or the tables open is therefore recorded.
struct Opened : CatalogFixture
{
    explicit Opened(const QString &script)
    {
        sql(script);
        // EXPECT rather than ASSERT: a failed open is recorded, and the test still goes on.
        EXPECT_TRUE(dm.OpenCatalogTables());
    }
    RecordingMessages messages;
};

} // namespace

// Each suite below is parameterised. Its tests read the parameter through GetParam() and
// onServer(), which picks the server's or SQLite's wording in the expected messages.
KVTEST_BOTH_BACKENDS(CatalogViews);
KVTEST_BOTH_BACKENDS(CatalogFields);
KVTEST_BOTH_BACKENDS(CatalogOrder);
KVTEST_BOTH_BACKENDS(CatalogLocate);
KVTEST_BOTH_BACKENDS(CatalogOpen);
KVTEST_BOTH_BACKENDS(FilteredScanGuard);
KVTEST_BOTH_BACKENDS(DataSetChanges);
KVTEST_BOTH_BACKENDS(CatalogWrite);
KVTEST_BOTH_BACKENDS(DataSetHelpers);
KVTEST_BOTH_BACKENDS(CatalogQueries);
KVTEST_BOTH_BACKENDS(Register);

TEST_P(CatalogViews, ParamListRangesHideEveryOtherRowFromEveryView)
{
    // IDs 99 and 500 fall outside every view. Every other view gets exactly the two rows at the
    // ends of its hundred: for example, FalzList holds 100 and 199 but not 99 or 200.
    Opened f(QStringLiteral(
        "insert into ParamList(ID, Name, FalzLuft, DornMass, StulpType, OpenType) values"
        "(99,'n99',1,1.5,1,1),(100,'f100',12,0,0,0),(199,'f199',13,0,0,0),(200,'d200',0,7.5,0,0),"
        "(299,'d299',0,9,0,0),(300,'s300',0,0,2,0),(399,'s399',0,0,3,0),(400,'o400',0,0,0,4),"
        "(499,'o499',0,0,0,5),(500,'n500',0,0,0,6);"));
    struct Case
    {
        TDataTable *view;
        QStringList names;
    } cases[] = {
        {&f.dm.T_FalzList, {"f100", "f199"}},
        {&f.dm.T_DornList, {"d200", "d299"}},
        {&f.dm.T_StulpList, {"s300", "s399"}},
        {&f.dm.T_OpenList, {"o400", "o499"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view->name().toStdString());
        EXPECT_EQ(column(*c.view, QStringLiteral("Name")), c.names);
        // The row exists in the table, but locate on a view never reaches outside that view's
        // range.
        EXPECT_FALSE(c.view->locate(QStringLiteral("ID"), 99));
        EXPECT_FALSE(c.view->locate(QStringLiteral("ID"), 500));
        // A filter of its own narrows the fixed range, never widens it.
        FilteredScan scan(*c.view, QStringLiteral("ID < 1000"));
        // The scan's own filter would admit 99 and 500. A count of 2 shows that it is combined
        // with the fixed range.
        EXPECT_EQ(scan.count(), 2);
        EXPECT_FALSE(c.view->locate(QStringLiteral("ID"), 500));
    }
    // Nothing in this test should have raised a user message.
    EXPECT_TRUE(f.messages.isEmpty());
}

TEST_P(CatalogViews, EachParamListViewBindsItsOwnFields)
{
    Opened f(QStringLiteral("insert into ParamList(ID, Name, FalzLuft, DornMass) values (150,'f',12,0),(250,'d',0,7.5);"));
    // Each view binds only its own parameter column, and findField gives nullptr for a column that
    // belongs to another view.
    EXPECT_NE(f.dm.T_FalzList.findField(QStringLiteral("FalzLuft")), nullptr);
    EXPECT_EQ(f.dm.T_FalzList.findField(QStringLiteral("DornMass")), nullptr);
    EXPECT_EQ(f.dm.T_DornList.findField(QStringLiteral("FalzLuft")), nullptr);
    ASSERT_TRUE(f.dm.T_DornList.locate(QStringLiteral("ID"), 250));
    EXPECT_DOUBLE_EQ(f.dm.T_DornList.asFloat(QStringLiteral("DornMass")), 7.5);
    QStringList openFields;
    for (const auto &fld : f.dm.T_OpenList.fields())
        openFields << fld->fieldName();
    // The Open view's fields come in the order ID, OpenType, Name, which is not the order the
    // columns have in the table.
    EXPECT_EQ(openFields, (QStringList{"ID", "OpenType", "Name"}));
}

TEST_P(CatalogFields, UnboundColumnReadsAsNoValueWithoutError)
{
    Opened f(QStringLiteral("insert into Catalog(ID, Name, GOST, ShortName) values ('A1', 'Петля', 'ГОСТ 5088', 'П');"));
    TDataTable &c = f.dm.T_Catalog;
    ASSERT_TRUE(c.locate(QStringLiteral("ID"), QStringLiteral("A1")));
    EXPECT_EQ(c.findField(QStringLiteral("GOST")), nullptr);
    // fieldValue returns an invalid QVariant for a column the table object does not bind, without
    // raising an error.
    EXPECT_FALSE(c.fieldValue(QStringLiteral("GOST")).isValid());
    EXPECT_FALSE(c.fieldValue(QStringLiteral("ShortName")).isValid());
    EXPECT_EQ(c.fieldValue(QStringLiteral("Name")).toString(), QStringLiteral("Петля"));
    EXPECT_EQ(c.fieldValue(QStringLiteral("name")).toString(), QStringLiteral("Петля")); // names ignore case
    // The typed reads are for fields the code knows to be bound.
    EXPECT_THROW(c.asString(QStringLiteral("GOST")), Error);
}

TEST_P(CatalogFields, LookupFieldsReadOtherTablesWithoutMovingThem)
{
    // Some rows are left without a match on purpose: set item E9 has no element, colour X has no
    // COLORSET row, and catalogue row B has currency 2 with no Currency row.
    Opened f(QStringLiteral(
        "insert into FrnItem(ID, Name) values ('E1','Угловой привод'),('E2','Ножницы');"
        "insert into FrnSet(ID, Item) values ('S','E2'),('S','E9');"
        "insert into COLORSET(Color, Name) values ('W','Белый');"
        "insert into SysColor(ID, System) values ('W','SYS'),('X','SYS');"
        "insert into Currency(ID, Name) values (1,'EUR');"
        "insert into PriceGrp(GroupID, Name) values (3,'Скидка');"
        "insert into Catalog(ID, Currency, PriceGrp) values ('A',1,3),('B',2,0);"));
    TDataTable &items = f.dm.T_FrnItem;
    ASSERT_TRUE(items.locate(QStringLiteral("ID"), QStringLiteral("E1")));

    TDataTable &set = f.dm.T_FrnSet;
    set.first();
    // ItemLookup shows the Name of the FrnItem row whose ID equals the set row's Item, here E2.
    EXPECT_EQ(set.asString(QStringLiteral("ItemLookup")), QStringLiteral("Ножницы"));
    set.next();
    EXPECT_TRUE(set.findField(QStringLiteral("ItemLookup"))->isNull()); // E9 is not an element
    // The element table still stands on E1, so a lookup reads another table without moving it.
    EXPECT_EQ(items.asString(QStringLiteral("ID")), QStringLiteral("E1"));

    // Declared but never computed.
    for (const char *calc : {"Selected", "StulpTypeLookup", "RadiusType1Lookup", "RadiusType2Lookup"}) {
        const TField *fld = set.findField(QString::fromLatin1(calc));
        ASSERT_NE(fld, nullptr) << calc;
        EXPECT_TRUE(fld->isNull()) << calc;
        EXPECT_EQ(fld->asString(), QString()) << calc;
    }

    f.dm.T_SysColor.first();
    // ColorName is looked up in COLORSET by colour. It is empty for X, which has no match.
    EXPECT_EQ(f.dm.T_SysColor.asString(QStringLiteral("ColorName")), QStringLiteral("Белый"));
    f.dm.T_SysColor.next();
    EXPECT_EQ(f.dm.T_SysColor.asString(QStringLiteral("ColorName")), QString());

    TDataTable &c = f.dm.T_Catalog;
    ASSERT_TRUE(c.locate(QStringLiteral("ID"), QStringLiteral("A")));
    // Catalogue row A has Currency 1 and PriceGrp 3, so both of its lookups find a name.
    EXPECT_EQ(c.asString(QStringLiteral("CurrencyLookup")), QStringLiteral("EUR"));
    EXPECT_EQ(c.asString(QStringLiteral("PriceGroupLookup")), QStringLiteral("Скидка"));
    ASSERT_TRUE(c.locate(QStringLiteral("ID"), QStringLiteral("B")));
    EXPECT_TRUE(c.findField(QStringLiteral("CurrencyLookup"))->isNull());
}

TEST_P(CatalogOrder, TablesIterateInTheirIndexOrderWhateverTheInsertionOrder)
{
    // Rows are inserted out of order on purpose. Each of the expectations below follows the
    // table's index, not the insertion order.
    Opened f(QStringLiteral(
        "insert into FrnSet(ID, Item, Note) values ('S2','B','1'),('S1','C','2'),('S1','A','3'),"
        "('S1','C','4'),('S1','B','5'),('S1','A','6');"
        "insert into FrnArt(ID, CatalogID, Color) values ('E','Z','1'),('E','A','2'),('D','Z','3'),('E','A','4');"
        "insert into FrnSchl(CatalogID, Item) values ('K2','1'),('K1','2'),('K2','3'),('K1','4');"
        "insert into FrnAbd(CatalogID, AccessoryID) values ('K2','1'),('K1','2'),('K2','3');"
        "insert into ParamList(ID, Name) values (120,'b'),(110,'a'),(130,'c');"
        "insert into Catalog(ID) values ('b'),('B'),('a'),('A');"));
    // Sorted by ID, then Item, then as entered. S1 gives A(3), A(6), B(5), C(2), C(4), and S2's
    // B(1) follows.
    EXPECT_EQ(column(f.dm.T_FrnSet, QStringLiteral("Note")), (QStringList{"3", "6", "5", "2", "4", "1"}));
    {
        // The rows of one set come by Item, then as entered.
        FilteredScan scan(f.dm.T_FrnSet, QStringLiteral("ID = 'S1'"));
        // The filter only drops S2's row; the remaining order is unchanged.
        EXPECT_EQ(column(f.dm.T_FrnSet, QStringLiteral("Note")), (QStringList{"3", "6", "5", "2", "4"}));
    }
    // Sorted by ID, then CatalogID: D Z(3), then E A(2), E A(4), E Z(1).
    EXPECT_EQ(column(f.dm.T_FrnArt, QStringLiteral("Color")), (QStringList{"3", "2", "4", "1"}));
    EXPECT_EQ(column(f.dm.T_FrnSchl, QStringLiteral("Item")), (QStringList{"2", "4", "1", "3"}));
    EXPECT_EQ(column(f.dm.T_FrnAbd, QStringLiteral("AccessoryID")), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(column(f.dm.T_FalzList, QStringLiteral("Name")), (QStringList{"a", "b", "c"}));
    // The primary key compares case-sensitively, so the capitals A and B come before a and b.
    EXPECT_EQ(column(f.dm.T_Catalog, QStringLiteral("ID")), (QStringList{"A", "B", "a", "b"}));
}

// Rows stored in runs that are each in key order, in many lengths and in odd
// and even numbers of runs, iterate exactly as one sort of all of them would
// give (bytes of Windows-1251, then the key, then the identity).
TEST_P(CatalogOrder, RowsStoredInPartlyOrderedRunsIterateAsOneSortGivesThem)
{
    // Cyrillic IDs, Ё and the two-letter AB sit among Latin ones, so that Windows-1251 byte order
    // and Unicode order can give different sequences.
    const QStringList ids{"A", "B", "Б", "Ё", "а", "b", "Я", "AB"};
    const QStringList items{"1", "2", "10", "Ж", "x"};
    struct Row
    {
        QByteArray idBytes, itemBytes;
        int key;
        QString note;
    };
    for (int runs : {1, 2, 3, 7, 40}) {
        SCOPED_TRACE(runs);
        // The seed depends on the number of runs, so each case is different but the same every
        // time it runs.
        quint32 seed = 12345u + quint32(runs);
        auto random = [&seed](int n) {
            // A linear congruential step. Its upper bits, taken modulo n, give a value from 0 to
            // n-1.
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 16) % quint32(n));
        };
        QStringList values;
        std::vector<Row> rows;
        int key = 0;
        for (int r = 0; r < runs; ++r) {
            // One run: ascending by ID, then Item, as a maker enters a block.
            std::vector<std::pair<int, int>> run;
            // random(9) is at least 0, so every run has at least three rows and at most eleven.
            for (int i = 0; i < 3 + random(9); ++i)
                run.emplace_back(random(int(ids.size())), random(int(items.size())));
            // Each run is sorted by the Windows-1251 bytes of ID, then of Item, as the rows of one
            // run are stored in key order.
            std::sort(run.begin(), run.end(), [&](auto a, auto b) {
                const QByteArray ia = cp1251::encode(ids[a.first]), ib = cp1251::encode(ids[b.first]);
                if (ia != ib)
                    return ia < ib;
                return cp1251::encode(items[a.second]) < cp1251::encode(items[b.second]);
            });
            for (auto [i, t] : run) {
                // Keys keep rising across all runs. They record the insertion order and break ties
                // in the expected sort.
                ++key;
                const QString note = QString::number(key);
                values << QStringLiteral("(%1,'%2','%3','%4')").arg(key).arg(ids[i], items[t], note);
                rows.push_back({cp1251::encode(ids[i]), cp1251::encode(items[t]), key, note});
            }
        }
        Opened f(QStringLiteral("insert into FrnSet(Key, ID, Item, Note) values %1;").arg(values.join(',')));
        // The expected order is one sort of all rows together: the ID bytes, then the Item bytes,
        // then the key.
        std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
            return std::tie(a.idBytes, a.itemBytes, a.key) < std::tie(b.idBytes, b.itemBytes, b.key);
        });
        QStringList expected;
        for (const Row &r : rows)
            expected << r.note;
        EXPECT_EQ(column(f.dm.T_FrnSet, QStringLiteral("Note")), expected);
    }
}

TEST_P(CatalogOrder, SortingBySecondaryIndexOrFieldsAndBack)
{
    Opened f(QStringLiteral("insert into Catalog(ID, Name, \"Group\") values "
                            "('1','beta',2),('2','Alpha',3),('3','gamma',1),('4','Бета',1),('5','альфа',2);"));
    TDataTable &c = f.dm.T_Catalog;
    // Positions on ID 3 before the index changes, to show that the change keeps the current
    // record.
    ASSERT_TRUE(c.locate(QStringLiteral("ID"), QStringLiteral("3")));
    c.setIndexName(QStringLiteral("NameIndex"));
    EXPECT_EQ(c.asString(QStringLiteral("ID")), QStringLiteral("3")); // the current record stays
    // NameIndex ignores case and puts Latin before Cyrillic: Alpha, beta, gamma, альфа, Бета,
    // which gives IDs 2, 1, 3, 5, 4.
    EXPECT_EQ(column(c, QStringLiteral("ID")), (QStringList{"2", "1", "3", "5", "4"}));
    c.setIndexFieldNames(QStringLiteral("Group;ID"));
    // Sorted by Group, then ID: group 1 holds 3 and 4, group 2 holds 1 and 5, and group 3 holds 2.
    EXPECT_EQ(column(c, QStringLiteral("ID")), (QStringList{"3", "4", "1", "5", "2"}));
    // A lookup field cannot be used as an order field, and an unknown index name is refused.
    EXPECT_THROW(c.setIndexFieldNames(QStringLiteral("CurrencyLookup")), Error);
    EXPECT_THROW(c.setIndexName(QStringLiteral("NoSuchIndex")), Error);
    EXPECT_EQ(c.indexFieldNames(), QStringLiteral("Group;ID")); // a refused order changes nothing
    c.setIndexFieldNames(QString());
    // An empty field list returns to the primary order by ID.
    EXPECT_EQ(column(c, QStringLiteral("ID")), (QStringList{"1", "2", "3", "4", "5"}));
}

// A case-insensitive index compares the Windows-1251 bytes of the upper-cased
// texts: Ё, Ї, І and № come before А (not in the order of their Unicode
// code points), Latin before Cyrillic, and digits compare as characters.
TEST_P(CatalogOrder, CaseInsensitiveIndexesFollowTheWindows1251Bytes)
{
    struct Case
    {
        const char *index, *field;
        QStringList values;   // for the IDs "1", "2", ... in this order
        QStringList expected; // IDs in the index order
    } cases[] = {
        {"NameIndex", "Name", {"ель", "Ёж", "ёлка", "Яблоко", "zeta", "№ 5", "ірис", "Їжак"},
         {"5", "2", "3", "8", "7", "6", "1", "4"}},
        {"ArtIndex", "Article", {"10-b", "10-A", "9", "Ж1", "ж0"}, {"2", "1", "3", "5", "4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        QStringList rows;
        for (int i = 0; i < c.values.size(); ++i)
            rows << QStringLiteral("('%1','%2')").arg(i + 1).arg(c.values[i]);
        // Each case opens a fresh fixture, so only that case's rows are loaded.
        Opened f(QStringLiteral("insert into Catalog(ID, %1) values %2;").arg(QLatin1String(c.field), rows.join(',')));
        TDataTable &t = f.dm.T_Catalog;
        t.setIndexName(QLatin1String(c.index));
        EXPECT_EQ(column(t, QStringLiteral("ID")), c.expected);
    }
}

TEST_P(CatalogLocate, ExactCaseSensitiveOnOneOrTwoFields)
{
    Opened f(QStringLiteral(
        "insert into Catalog(ID, Name) values ('AB','upper'),('ABC','longer'),('ab ','blank');"
        "insert into FrnSide(ID, Side, HandleDirect) values ('S',1,10),('S',2,20),('T',2,30);"
        "insert into FrnProp(PropKey, ID) values (7, 11),(7, 12),(8, 12);"));
    TDataTable &c = f.dm.T_Catalog;
    ASSERT_TRUE(c.locate(QStringLiteral("ID"), QStringLiteral("ABC")));
    // The comparison is exact: "ab" does not match the stored "ab ", whose trailing blank counts.
    EXPECT_FALSE(c.locate(QStringLiteral("ID"), QStringLiteral("ab")));
    EXPECT_FALSE(c.locate(QStringLiteral("ID"), QStringLiteral("A"))); // no partial keys
    // The two missed locates leave the table on ABC, where the first locate put it.
    EXPECT_EQ(c.asString(QStringLiteral("ID")), QStringLiteral("ABC")); // a miss leaves the position
    EXPECT_TRUE(c.locate(QStringLiteral("ID"), QStringLiteral("ab ")));
    // With both options, "ab" matches AB, ABC and "ab ", and the table lands on AB.
    EXPECT_TRUE(c.locate(QStringLiteral("ID"), QStringLiteral("ab"), LocateOption::CaseInsensitive | LocateOption::PartialKey));
    EXPECT_EQ(c.asString(QStringLiteral("ID")), QStringLiteral("AB"));

    TDataTable &s = f.dm.T_FrnSide;
    // Two fields are separated by ";" and take a list of values in the same order.
    ASSERT_TRUE(s.locate(QStringLiteral("ID;Side"), {QStringLiteral("T"), 2}));
    EXPECT_EQ(s.asInteger(QStringLiteral("HandleDirect")), 30);
    EXPECT_FALSE(s.locate(QStringLiteral("ID;Side"), {QStringLiteral("T"), 1}));
    // findKey searches the table's current index by its values alone, without naming fields.
    ASSERT_TRUE(s.findKey({QStringLiteral("S"), 2}));
    EXPECT_EQ(s.asInteger(QStringLiteral("HandleDirect")), 20);

    TDataTable &p = f.dm.T_FrnProp;
    EXPECT_TRUE(p.locate(QStringLiteral("PropKey;ID"), {8, 12}));
    EXPECT_FALSE(p.locate(QStringLiteral("PropKey;ID"), {8, 11}));
    // An unknown field name, or a text value given for an integer field, throws instead of
    // returning false.
    EXPECT_THROW(p.locate(QStringLiteral("PropKey;Nope"), {8, 11}), Error);
    EXPECT_THROW(p.locate(QStringLiteral("PropKey"), QStringLiteral("x")), Error);
}

TEST_P(CatalogLocate, SeesOnlyTheFilteredRows)
{
    Opened f(QStringLiteral("insert into FrnSchl(CatalogID, Item, StulpType) values ('K','a',1),('K','b',2),('L','c',2);"));
    TDataTable &t = f.dm.T_FrnSchl;
    FilteredScan scan(t, QStringLiteral("StulpType = 2"));
    // Only K's row with StulpType 2 is visible, so locate lands on b. recNo 1 is its place in the
    // filtered view.
    ASSERT_TRUE(t.locate(QStringLiteral("CatalogID"), QStringLiteral("K")));
    EXPECT_EQ(t.asString(QStringLiteral("Item")), QStringLiteral("b"));
    EXPECT_EQ(t.recNo(), 1);
    // Row a exists but is filtered out, so it cannot be found.
    EXPECT_FALSE(t.locate(QStringLiteral("Item"), QStringLiteral("a")));
}

// The rows a key reads straight from the index are the rows a filter
// "field = value" shows, in the same order, inside the view's fixed range,
// whatever record filter the table object has at the time.
TEST_P(CatalogLocate, RowsWhereAKeyEqualsAreWhatItsFilterShows)
{
    Opened f(QStringLiteral(
        "insert into ParamList(ID, Name, FalzLuft) values (99,'n99',12),(150,'f150',12),(120,'f120',12),"
        "(130,'f130',13),(300,'s300',12);"
        "insert into FrnSchl(CatalogID, Item, StulpType) values ('K','b',2),('K','a',1),('k','c',2),('L','d',2);"));
    // Reads a field directly from the row numbers that rowsWhere returns, so the current record
    // does not move.
    auto names = [](const TDataTable &t, const char *field, const TDataTable::KeyRows &rows) {
        QStringList out;
        for (int i = 0; i < rows.size(); ++i)
            out << t.fieldByName(QLatin1String(field)).asStringOfRow(rows.row(i));
        return out;
    };
    // The scan is removed when the lambda returns, so the table comes back unfiltered for the next
    // read.
    auto shown = [](TDataTable &t, const QString &filter, const char *field) {
        FilteredScan scan(t, filter);
        return column(t, QLatin1String(field));
    };
    struct Case
    {
        TDataTable *table;
        const char *field, *shown;
        QVariant value;
        QString filter;
        QStringList expected;
    } cases[] = {
        {&f.dm.T_FalzList, "FalzLuft", "Name", 12, "FalzLuft = 12", {"f120", "f150"}},
        {&f.dm.T_FalzList, "FalzLuft", "Name", QStringLiteral(" 12"), "FalzLuft = 12", {"f120", "f150"}},
        {&f.dm.T_FalzList, "FalzLuft", "Name", 14, "FalzLuft = 14", {}},
        {&f.dm.T_FrnSchl, "CatalogID", "Item", QStringLiteral("K"), "CatalogID = 'K'", {"b", "a"}},
        {&f.dm.T_FrnSchl, "CatalogID", "Item", QStringLiteral("X"), "CatalogID = 'X'", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter.toStdString() + " " + c.value.toString().toStdString());
        const int columnIndex = c.table->data().columnIndex(QLatin1String(c.field));
        auto rows = [&] {
            // Chooses the text or the number overload of rowsWhere from the variant's type.
            return c.value.metaType().id() == QMetaType::QString
                       ? c.table->rowsWhere(columnIndex, c.value.toString())
                       : c.table->rowsWhere(columnIndex, c.value.toDouble());
        };
        EXPECT_EQ(shown(*c.table, c.filter, c.shown), c.expected);
        EXPECT_EQ(names(*c.table, c.shown, rows()), c.expected);
        // This filter hides every row. rowsWhere must still return the same rows, because it
        // ignores the table's record filter.
        FilteredScan hidden(*c.table, QLatin1String(c.shown) + QStringLiteral(" = 'none'"));
        EXPECT_EQ(names(*c.table, c.shown, rows()), c.expected);
    }
}

TEST_P(CatalogOpen, MissingTableIsReportedOnceAndTheOthersOpen)
{
    CatalogFixture f;
    // Drops FrnDop and gives FrnItoI a single row to count later.
    f.sql(QStringLiteral("drop table FrnDop; insert into FrnItoI(ID, Item) values ('C','P');"));
    RecordingMessages messages;
    EXPECT_TRUE(f.dm.OpenCatalogTables()); // the result is the last table's
    // There is exactly one message: the table name, then "\r\n" and the database's own reason in
    // parentheses.
    ASSERT_EQ(messages.texts(), QStringList{onServer() ? QStringLiteral("Ошибка открытия файла [FrnDop]\r\n(relation \"FrnDop\" does not exist)")
                                                       : QStringLiteral("Ошибка открытия файла [FrnDop]\r\n(no such table: FrnDop)")});
    // Every catalogue table except the dropped one is open.
    for (TDataTable *t : f.dm.catalogTables())
        EXPECT_EQ(t->isActive(), t != &f.dm.T_FrnDop) << t->name().toStdString();
    // Using the table that failed to open throws instead of reading nothing.
    EXPECT_THROW(f.dm.T_FrnDop.first(), Error);
    EXPECT_THROW(f.dm.T_FrnDop.locate(QStringLiteral("CatalogID"), QStringLiteral("x")), Error);
    EXPECT_EQ(f.dm.T_FrnItoI.recordCount(), 1);
}

TEST_P(CatalogOpen, ResultIsWhetherTheLastTableOpened)
{
    CatalogFixture f;
    // Drops a column that the FrnItoI object binds, so that only this table fails to open.
    f.sql(QStringLiteral("alter table FrnItoI drop column Note;"));
    RecordingMessages messages;
    // The result is false although only FrnItoI failed, while FrnAbd and the others open.
    EXPECT_FALSE(f.dm.OpenCatalogTables());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().at(0).startsWith(QStringLiteral("Ошибка открытия файла [FrnItoI]\r\n(")));
    EXPECT_TRUE(messages.texts().at(0).contains(QStringLiteral("Note")));
    EXPECT_TRUE(f.dm.T_FrnAbd.isActive());
}

TEST_P(CatalogOpen, MissingDatabaseFileIsCreatedFromTheSchema)
{
    const QString dir = kvtest::freshDir();
    TDM dm;
    // The same empty directory serves for all three databases.
    dm.OpenDatabases(dir, dir, dir);
    RecordingMessages messages;
    EXPECT_TRUE(dm.OpenCatalogTables());
    EXPECT_TRUE(messages.isEmpty());
    // Each database file exists after opening: catalogue, register and reports.
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/catalog.sqlite")));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/register.sqlite")));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/reports.sqlite")));
    EXPECT_TRUE(OpenDataSet(dm.T_OrderList));
    // Opening a catalogue at a path that does not exist throws.
    EXPECT_THROW(TDM().OpenDatabase(DatabaseKind::Catalog, dir + QStringLiteral("/missing")), Error);
}

TEST_P(FilteredScanGuard, RestoresTheTableOnEveryWayOut)
{
    Opened f(QStringLiteral("insert into FrnArt(ID, CatalogID) values ('E','1'),('E','2'),('F','3');"));
    TDataTable &t = f.dm.T_FrnArt;
    int changed = 0;
    // Counts the refreshes the table sends to its controls.
    QObject::connect(&t, &TDataSet::dataChanged, [&changed] { ++changed; });
    {
        FilteredScan scan(t, QStringLiteral("ID = 'E'"));
        // The scan disables the controls and applies its filter for as long as it lives.
        EXPECT_TRUE(t.controlsDisabled());
        EXPECT_TRUE(t.isFiltered());
        EXPECT_EQ(scan.count(), 2);
        // setFilter replaces the filter while the same scan goes on.
        scan.setFilter(QStringLiteral("ID = 'F'"));
        EXPECT_EQ(scan.count(), 1);
        EXPECT_EQ(changed, 0); // controls are quiet during the scan
    }
    // Leaving the scope clears the filter text, switches filtering off and turns the controls back
    // on.
    EXPECT_FALSE(t.isFiltered());
    EXPECT_EQ(t.filter(), QString());
    EXPECT_FALSE(t.controlsDisabled());
    EXPECT_EQ(changed, 1); // one refresh when updates resume
    EXPECT_EQ(t.recordCount(), 3);

    try {
        // The exception unwinds the scope, and the scan's destructor still restores the table.
        FilteredScan scan(t, QStringLiteral("ID = 'E'"));
        throw Error(QStringLiteral("stop"));
    } catch (const Error &) {
    }
    EXPECT_FALSE(t.isFiltered());
    EXPECT_FALSE(t.controlsDisabled());
    EXPECT_EQ(t.recordCount(), 3);

    // A broken filter text fails before the scan starts and leaves nothing behind.
    EXPECT_THROW(FilteredScan(t, QStringLiteral("ID = ")), Error);
    EXPECT_FALSE(t.isFiltered());
    EXPECT_FALSE(t.controlsDisabled());
    EXPECT_FALSE(t.scanActive());
    EXPECT_EQ(t.filter(), QString());

    // Scans of different tables nest.
    FilteredScan outer(t, QStringLiteral("ID = 'E'"));
    {
        // A scan of another table is opened and closed while the outer scan is alive, without
        // disturbing it.
        FilteredScan inner(f.dm.T_FrnSchl, QStringLiteral("Number = 1"));
    }
    // The outer scan still counts its two E rows.
    EXPECT_EQ(outer.count(), 2);
}

namespace {

// What a table object tells its controls: each announcement of a change
// ("rows?" or "order?") with the values of a field it still showed then,
// each end of a change ("changed") and each move of its current record.
class ChangeRecorder
{
public:
    ChangeRecorder(TDataTable &t, const QString &field) : m_t(t), m_field(field)
    {
        // m_context is the receiver, so Qt removes these connections when the recorder is
        // destroyed, even if the table lives on.
        QObject::connect(&t, &TDataSet::dataAboutToChange, &m_context, [this](TDataSet::Change c) {
            log << (c == TDataSet::Change::Order ? QStringLiteral("order?") : QStringLiteral("rows?"));
            // Takes a snapshot of the rows at the moment of the announcement, to compare with the
            // state before the change.
            seen << rows();
        });
        QObject::connect(&t, &TDataSet::dataChanged, &m_context, [this] { log << QStringLiteral("changed"); });
        QObject::connect(&t, &TDataSet::currentChanged, &m_context, [this] { log << QStringLiteral("current"); });
    }
    // The field over the view, read without moving the current record.
    QStringList rows() const
    {
        QStringList out;
        // A closed table reads as no rows, which is what the close and empty cases expect.
        if (!m_t.isActive())
            return out;
        const TField &f = m_t.fieldByName(m_field);
        for (int i = 0; i < m_t.recordCount(); ++i)
            out << f.valueAt(i).toString();
        return out;
    }
    void clear()
    {
        log.clear();
        seen.clear();
    }

    QStringList log;
    QList<QStringList> seen;

private:
    TDataTable &m_t;
    QString m_field;
    QObject m_context;
};

} // namespace

// Every way the rows of a table object change is announced while it still
// reads as before, and ends in exactly one dataChanged(); a move of the
// current record made during the change is told after it.
TEST_P(DataSetChanges, AnnouncedWhileTheTableStillReadsAsBefore)
{
    // Three rows in groups 2, 3 and 1. The filter Group > 1 below shows IDs 1 and 2.
    const QString rows = QStringLiteral("insert into Catalog(ID, Name, \"Group\") values "
                                        "('1','beta',2),('2','Alpha',3),('3','gamma',1);");
    using Act = std::function<void(Opened &, TDataTable &)>;
    const Act none = [](Opened &, TDataTable &) {};
    const Act filtered = [](Opened &, TDataTable &t) {
        t.setFilter(QStringLiteral("Group > 1"));
        t.setFiltered(true);
    };
    struct Case
    {
        const char *what;
        Act prepare, act;
        QStringList log;
        QStringList after; // IDs in view order
    };
    // A change that moves the current record tells of the move only after dataChanged.
    const QStringList movedAfter{"rows?", "changed", "current"};
    // Sorting, refreshing, emptying and closing report no move of the current record.
    const QStringList rowsOnly{"rows?", "changed"};
    const Case cases[] = {
        {"filter on", none, filtered, movedAfter, {"1", "2"}},
        {"another filter text", filtered,
         [](Opened &, TDataTable &t) { t.setFilter(QStringLiteral("Group < 3")); }, movedAfter, {"1", "3"}},
        {"filter off", filtered, [](Opened &, TDataTable &t) { t.setFiltered(false); }, movedAfter, {"1", "2", "3"}},
        {"sort by fields", none, [](Opened &, TDataTable &t) { t.setIndexFieldNames(QStringLiteral("Group;ID")); },
         {"order?", "changed"}, {"3", "1", "2"}},
        {"sort by an index", none, [](Opened &, TDataTable &t) { t.setIndexName(QStringLiteral("NameIndex")); },
         {"order?", "changed"}, {"2", "1", "3"}},
        {"sort a filtered view", filtered,
         [](Opened &, TDataTable &t) { t.setIndexFieldNames(QStringLiteral("Name")); }, {"order?", "changed"},
         {"2", "1"}},
        {"append", none,
         [](Opened &, TDataTable &t) {
             t.appendRecord({{QStringLiteral("ID"), QStringLiteral("0")}, {QStringLiteral("Name"), QStringLiteral("d")}});
         },
         movedAfter, {"0", "1", "2", "3"}},
        {"change a key", [](Opened &, TDataTable &t) { ASSERT_TRUE(t.locate(QStringLiteral("ID"), QStringLiteral("1"))); },
         [](Opened &, TDataTable &t) { t.updateRecord({{QStringLiteral("ID"), QStringLiteral("9")}}); }, movedAfter,
         {"2", "3", "9"}},
        {"delete", [](Opened &, TDataTable &t) { ASSERT_TRUE(t.locate(QStringLiteral("ID"), QStringLiteral("2"))); },
         [](Opened &, TDataTable &t) { t.deleteRecord(); }, movedAfter, {"1", "3"}},
        {"refresh after another workplace wrote", none,
         [](Opened &f, TDataTable &t) {
             f.sql(QStringLiteral("delete from Catalog where ID = '2'; "
                                  "insert into Catalog(ID, Name) values ('4','x'),('5','y');"));
             t.refresh();
         },
         rowsOnly, {"1", "3", "4", "5"}},
        {"empty", none, [](Opened &, TDataTable &t) { t.emptyTable(); }, rowsOnly, {}},
        {"close", none, [](Opened &, TDataTable &t) { t.close(); }, rowsOnly, {}},
        {"open", [](Opened &, TDataTable &t) { t.close(); }, [](Opened &, TDataTable &t) { t.open(); }, movedAfter,
         {"1", "2", "3"}},
        // While the controls are suspended the first change is announced
        // and the rest are part of it.
        {"several changes with the controls suspended", none,
         [](Opened &, TDataTable &t) {
             DisabledControls off(t);
             t.setIndexFieldNames(QStringLiteral("Name"));
             t.setFilter(QStringLiteral("Group > 1"));
             t.setFiltered(true);
             t.appendRecord({{QStringLiteral("ID"), QStringLiteral("7")}, {QStringLiteral("Name"), QStringLiteral("zeta")},
                             {QStringLiteral("Group"), 5}});
         },
         rowsOnly, {"2", "1", "7"}},
        {"controls resumed with nothing changed", none, [](Opened &, TDataTable &t) { DisabledControls off(t); },
         rowsOnly, {"1", "2", "3"}},
        {"a refused order", none,
         [](Opened &, TDataTable &t) {
             EXPECT_THROW(t.setIndexFieldNames(QStringLiteral("CurrencyLookup")), Error);
         },
         {}, {"1", "2", "3"}},
        {"a refused filter", filtered,
         [](Opened &, TDataTable &t) { EXPECT_THROW(t.setFilter(QStringLiteral("Group = ")), Error); }, {},
         {"1", "2"}},
        {"a refused write", none,
         [](Opened &, TDataTable &t) {
             EXPECT_THROW(t.appendRecord({{QStringLiteral("ID"), QStringLiteral("1")}}), Error);
         },
         {}, {"1", "2", "3"}},
    };
    // Each case starts from a fresh fixture. The recorder is attached after prepare, so signals
    // sent while preparing are not logged.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Opened f(rows);
        TDataTable &t = f.dm.T_Catalog;
        c.prepare(f, t);
        ChangeRecorder seen(t, QStringLiteral("ID"));
        // Every snapshot taken at an announcement must equal this read taken before the act.
        const QStringList before = seen.rows();
        c.act(f, t);
        EXPECT_EQ(seen.log, c.log);
        for (const QStringList &s : std::as_const(seen.seen))
            EXPECT_EQ(s, before) << "read when the change was announced";
        EXPECT_EQ(seen.rows(), c.after);
    }
}

// A write through one table object is announced in every open view of the
// table before the loaded rows change, each view still reading as before.
TEST_P(DataSetChanges, AWriteIsAnnouncedInEveryViewOfTheTable)
{
    // Row 150 belongs to FalzList and row 250 to DornList.
    Opened f(QStringLiteral("insert into ParamList(ID, Name) values (150,'f'),(250,'d');"));
    ChangeRecorder falz(f.dm.T_FalzList, QStringLiteral("Name"));
    ChangeRecorder dorn(f.dm.T_DornList, QStringLiteral("Name"));
    struct Step
    {
        const char *what;
        std::function<void()> act;
        QStringList falz, dorn; // each view's names before
    };
    const Step steps[] = {
        {"append through one view",
         [&] {
             // Row 260 falls in DornList's range and is appended through that view.
             f.dm.T_DornList.appendRecord({{QStringLiteral("ID"), 260}, {QStringLiteral("Name"), QStringLiteral("e")}});
         },
         {"f"}, {"d"}},
        {"delete through the other",
         [&] {
             f.dm.T_FalzList.first();
             // Deletes FalzList's only row, f.
             f.dm.T_FalzList.deleteRecord();
         },
         {"f"}, {"d", "e"}},
        {"refresh one of them", [&] { f.dm.T_FalzList.refresh(); }, {}, {"d", "e"}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        falz.clear();
        dorn.clear();
        s.act();
        for (ChangeRecorder *r : {&falz, &dorn}) {
            QStringList changes = r->log;
            // Only some views move their current record, so those entries are removed before the
            // logs are compared.
            changes.removeAll(QStringLiteral("current"));
            EXPECT_EQ(changes, (QStringList{"rows?", "changed"}));
        }
        EXPECT_EQ(falz.seen, QList<QStringList>{s.falz});
        EXPECT_EQ(dorn.seen, QList<QStringList>{s.dorn});
    }
}

// A query's rows are replaced when it opens and dropped when it closes; both
// are announced while it still holds the old ones.
TEST_P(DataSetChanges, QueryOpenAndCloseAreAnnounced)
{
    Opened f(QStringLiteral("insert into Currency(ID, Name, Value) values (1,'RUB',1),(3,'USD',90);"));
    TQuery q(f.dm.connectionName(DatabaseKind::Catalog));
    q.setSql(QStringLiteral("select \"Name\" from \"Currency\" order by \"ID\""));
    QStringList log;
    // Logs the record count at each signal: the count before the change at the announcement, and
    // the count after it at dataChanged.
    QObject::connect(&q, &TDataSet::dataAboutToChange, [&] { log << QStringLiteral("rows? %1").arg(q.recordCount()); });
    QObject::connect(&q, &TDataSet::dataChanged, [&] { log << QStringLiteral("changed %1").arg(q.recordCount()); });
    q.open();
    EXPECT_EQ(log, (QStringList{"rows? 0", "changed 2"}));
    log.clear();
    q.close();
    EXPECT_EQ(log, (QStringList{"rows? 2", "changed 0"}));
    log.clear();
    q.setSql(QStringLiteral("select nothing from nowhere"));
    // A failed open sends neither signal.
    EXPECT_THROW(q.open(), Error);
    EXPECT_TRUE(log.isEmpty());
}

TEST_P(FilteredScanGuard, NestingOnTheSameTableIsRefused)
{
    Opened f(QStringLiteral("insert into FrnItoI(ID, Item) values ('C','P'),('D','Q');"));
    TDataTable &t = f.dm.T_FrnItoI;
    FilteredScan outer(t, QStringLiteral("ID = 'C'"));
#ifdef QT_NO_DEBUG
    // In release builds, a nested scan on the same table throws.
    EXPECT_THROW(FilteredScan(t, QStringLiteral("ID = 'D'")), Error);
#else
    // In debug builds, the process dies with a message containing "nested".
    EXPECT_DEATH(FilteredScan(t, QStringLiteral("ID = 'D'")), "nested");
#endif
    // The outer scan keeps its filter.
    EXPECT_EQ(outer.count(), 1);
    // The refused inner scan leaves the outer scan's filter in place.
    EXPECT_TRUE(t.isFiltered());
}

TEST_P(CatalogWrite, InsertUpdateDeleteGoThroughAndKeepTheViewConsistent)
{
    Opened f(QStringLiteral("insert into Currency(ID, Name, Value) values (1,'RUB',1),(3,'USD',90);"));
    TDataTable &t = f.dm.T_Currency;
    t.appendRecord({{QStringLiteral("ID"), 2}, {QStringLiteral("Name"), QStringLiteral("EUR")},
                    {QStringLiteral("Value"), 98.12345}});
    EXPECT_EQ(t.asString(QStringLiteral("Name")), QStringLiteral("EUR")); // the new record is current
    // EUR, with ID 2, is placed between RUB (1) and USD (3), so it becomes record 2.
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_DOUBLE_EQ(t.asFloat(QStringLiteral("Value")), 98.1235); // decimal 4
    EXPECT_EQ(t.asInteger(QStringLiteral("Dec")), 0);                // defaults for the rest
    EXPECT_EQ(column(t, QStringLiteral("Name")), (QStringList{"RUB", "EUR", "USD"}));

    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 1));
    // Changing ID 1 to 5 moves RUB to the end, and the current record follows it there.
    t.updateRecord({{QStringLiteral("ID"), 5}, {QStringLiteral("Nominative"), QStringLiteral("рубль")}});
    EXPECT_EQ(t.asString(QStringLiteral("Name")), QStringLiteral("RUB")); // followed to its new place
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(column(t, QStringLiteral("ID")), (QStringList{"2", "3", "5"}));

    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 2));
    t.deleteRecord();
    // Deleting EUR makes the following record, USD, current.
    EXPECT_EQ(t.asString(QStringLiteral("Name")), QStringLiteral("USD")); // the next one is current
    EXPECT_EQ(t.recordCount(), 2);

    // A key violation changes nothing, in memory or on disk.
    EXPECT_THROW(t.appendRecord({{QStringLiteral("ID"), 3}}), Error);
    EXPECT_THROW(t.updateRecord({{QStringLiteral("Name"), QStringLiteral("TOOLONG")}}), Error); // string 5
    EXPECT_THROW(t.updateRecord({{QStringLiteral("Dec"), 40000}}), Error);                      // int16
    EXPECT_THROW(t.updateRecord({{QStringLiteral("CurrencyLookup"), QStringLiteral("x")}}), Error);
    // None of the refused writes left a row behind.
    EXPECT_EQ(t.recordCount(), 2);

    // Another data module on the same files reads what was written.
    TDM other;
    // A second data module opened on the same files sees only what was written to disk.
    other.OpenDatabases(f.location(), f.location(), f.location());
    ASSERT_TRUE(OpenDataSet(other.T_Currency));
    EXPECT_EQ(column(other.T_Currency, QStringLiteral("Name")), (QStringList{"USD", "RUB"}));
    ASSERT_TRUE(other.T_Currency.locate(QStringLiteral("ID"), 5));
    EXPECT_EQ(other.T_Currency.asString(QStringLiteral("Nominative")), QStringLiteral("рубль"));
}

// A column with one value in every loaded row, and one whose rows differ
// only after the first few, read back row for row; writing a different value
// into one row changes that row only, also for rows added afterwards.
TEST_P(CatalogWrite, AColumnWithOneValueInEveryRowTakesOtherValuesRowByRow)
{
    // Every row has Name X and Value 2.5; Nominative differs only in row 3.
    Opened f(QStringLiteral("insert into Currency(ID, Name, Value, Nominative) values "
                            "(1,'X',2.5,''),(2,'X',2.5,''),(3,'X',2.5,'a'),(4,'X',2.5,''),(5,'X',2.5,'');"));
    TDataTable &t = f.dm.T_Currency;
    EXPECT_EQ(column(t, QStringLiteral("Name")), (QStringList{"X", "X", "X", "X", "X"}));
    EXPECT_EQ(column(t, QStringLiteral("Nominative")), (QStringList{"", "", "a", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("Value")), (QStringList{"2.5", "2.5", "2.5", "2.5", "2.5"}));

    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 4));
    // Only row 4 changes; its neighbours keep X and 2.5.
    t.updateRecord({{QStringLiteral("Name"), QStringLiteral("Y")}, {QStringLiteral("Value"), 7}});
    t.appendRecord({{QStringLiteral("ID"), 6}, {QStringLiteral("Name"), QStringLiteral("X")},
                    {QStringLiteral("Value"), 2.5}});
    // Value is left out of this row, so it reads 0.
    t.appendRecord({{QStringLiteral("ID"), 7}, {QStringLiteral("Name"), QStringLiteral("Z")}});
    EXPECT_EQ(column(t, QStringLiteral("Name")), (QStringList{"X", "X", "X", "Y", "X", "X", "Z"}));
    EXPECT_EQ(column(t, QStringLiteral("Value")), (QStringList{"2.5", "2.5", "2.5", "7", "2.5", "2.5", "0"}));
    // The first X in key order is ID 1.
    ASSERT_TRUE(t.locate(QStringLiteral("Name"), QStringLiteral("X")));
    EXPECT_EQ(t.asInteger(QStringLiteral("ID")), 1);
    {
        FilteredScan scan(t, QStringLiteral("Name = 'X'"));
        // Row 4, now Y, and row 7, Z, are left out of the filter.
        EXPECT_EQ(column(t, QStringLiteral("ID")), (QStringList{"1", "2", "3", "5", "6"}));
    }

    // Read again: the same rows from the database.
    t.refresh();
    EXPECT_EQ(column(t, QStringLiteral("Name")), (QStringList{"X", "X", "X", "Y", "X", "X", "Z"}));
    EXPECT_EQ(column(t, QStringLiteral("Value")), (QStringList{"2.5", "2.5", "2.5", "7", "2.5", "2.5", "0"}));

    // Emptied and filled anew, a column starts over.
    EmptyTableReopen(t);
    t.appendRecord({{QStringLiteral("ID"), 8}, {QStringLiteral("Name"), QStringLiteral("Q")}});
    t.appendRecord({{QStringLiteral("ID"), 9}, {QStringLiteral("Name"), QStringLiteral("R")}});
    EXPECT_EQ(column(t, QStringLiteral("Name")), (QStringList{"Q", "R"}));
}

// Integer columns are kept in 32 bits until a value does not fit: such a
// value (from an imported script) reads back exactly, wherever it comes in
// the rows, and so do the values before it.
TEST_P(CatalogWrite, IntegerValuesBeyondThirtyTwoBitsReadBackExactly)
{
    // An empty script: each case below writes its own rows.
    Opened f{QString()};
    TDataTable &t = f.dm.T_Currency;
    const int dec = t.data().columnIndex(QStringLiteral("Dec"));
    ASSERT_GE(dec, 0);
    const struct
    {
        const char *what;
        std::vector<qint64> values;
    } cases[] = {
        {"all fit", {7, -3, 0, 7}},
        {"the limits fit", {2147483647, -2147483648LL, 2147483647}},
        {"first row beyond", {5000000000LL, 1, 1}},
        {"beyond after one value", {1, 1, 1, -2147483649LL}},
        {"beyond after several", {1, 2, 3, 2147483648LL, 4}},
        {"every row beyond", {9007199254740993LL, -9007199254740993LL}},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.what);
        QStringList rows;
        for (size_t i = 0; i < tc.values.size(); ++i)
            rows << QStringLiteral("(%1, %2)").arg(i + 1).arg(tc.values[i]);
        // Rows are written directly in the database and then loaded again with refresh.
        f.sql(QStringLiteral("delete from Currency; insert into Currency(ID, Dec) values %1;").arg(rows.join(", ")));
        t.refresh();
        ASSERT_EQ(t.recordCount(), int(tc.values.size()));
        int i = 0;
        for (t.first(); !t.eof(); t.next(), ++i) {
            const qint64 v = tc.values[size_t(i)];
            // number() reads the column as a double, whatever width the value is stored in.
            EXPECT_EQ(t.data().number(dec, t.currentRow()), double(v)) << "row " << i;
            // The check is true only when v survives a cast to 32 bits. Only such values are read
            // through asInteger.
            if (v == qint32(v)) { // a field reads 32 bits
                EXPECT_EQ(t.asInteger(QStringLiteral("Dec")), v) << "row " << i;
            }
        }
        for (qint64 v : tc.values) {
            // Values repeat, for example 7 twice in the first case. Both rowsWhere and a filter
            // must find every copy.
            const auto expected = std::count(tc.values.begin(), tc.values.end(), v);
            EXPECT_EQ(t.rowsWhere(dec, double(v)).size(), expected) << v;
            FilteredScan scan(t, QStringLiteral("Dec = %1").arg(v));
            EXPECT_EQ(scan.count(), expected) << v;
        }
    }
}

// Rows are found by their identity also after a changed integer key has
// put the identities out of order, and a row deleted and inserted again
// with its old key is the new one.
TEST_P(CatalogWrite, RowsAreFoundByIdentityAfterKeysChange)
{
    Opened f(QStringLiteral("insert into Currency(ID, Name) values (10,'a'),(20,'b'),(30,'c'),(40,'d');"));
    TDataTable &t = f.dm.T_Currency;
    // gotoBookmark finds a row by its identity. For these rows the identity follows the integer
    // ID, as the bookmark checks show.
    const auto nameAt = [&t](qint64 id) {
        return t.gotoBookmark(id) ? t.asString(QStringLiteral("Name")) : QStringLiteral("<none>");
    };
    const auto reinsert = [&t](int id, const QString &name) {
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), id));
        t.deleteRecord();
        // Right after the delete, the old identity is no longer found, until the append creates it
        // again.
        EXPECT_EQ(t.gotoBookmark(id), false) << id;
        t.appendRecord({{QStringLiteral("ID"), id}, {QStringLiteral("Name"), name}});
    };

    reinsert(40, QStringLiteral("d2")); // the last identity again, while they are in order
    EXPECT_EQ(nameAt(40), QStringLiteral("d2"));
    EXPECT_EQ(nameAt(10), QStringLiteral("a"));

    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 30));
    // Changing 30 to 5 moves row c to the front, so the loaded identities are no longer in
    // ascending order.
    t.updateRecord({{QStringLiteral("ID"), 5}});
    EXPECT_EQ(t.bookmark(), 5);
    EXPECT_EQ(column(t, QStringLiteral("Name")), (QStringList{"c", "a", "b", "d2"}));
    const struct
    {
        qint64 id;
        QString name;
    } found[] = {{5, "c"}, {10, "a"}, {20, "b"}, {30, "<none>"}, {40, "d2"}, {41, "<none>"}};
    for (const auto &c : found)
        EXPECT_EQ(nameAt(c.id), c.name) << c.id;

    reinsert(10, QStringLiteral("a2")); // and once they are not
    EXPECT_EQ(nameAt(10), QStringLiteral("a2"));
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 20));
    // Changing 20 to 50 makes 50 findable and 20 gone.
    t.updateRecord({{QStringLiteral("ID"), 50}});
    EXPECT_EQ(nameAt(50), QStringLiteral("b"));
    EXPECT_EQ(nameAt(20), QStringLiteral("<none>"));
    EXPECT_EQ(column(t, QStringLiteral("ID")), (QStringList{"5", "10", "40", "50"}));

    t.refresh(); // read again: in order once more
    for (const auto &c : {std::pair<qint64, const char *>{5, "c"}, {10, "a2"}, {40, "d2"}, {50, "b"}, {20, "<none>"}})
        EXPECT_EQ(nameAt(c.first), QString::fromUtf8(c.second)) << c.first;
}

// A key that a row has already is told by the database's error code: the
// user reads the same words whatever language the server writes its
// messages in, and other refusals keep the database's own words.
TEST_P(CatalogWrite, AKeyClashReadsTheSameInEveryServerLanguage)
{
    Opened f(QStringLiteral("insert into PriceGrp(GroupID, Name) values (1,'a'),(2,'b');"));
    QSqlDatabase db = QSqlDatabase::database(f.dm.connectionName(DatabaseKind::Catalog));
    // The helper is expected to return an empty string when it succeeds. Afterwards, an insert
    // with GroupID 9 fails with the text закрыто.
    ASSERT_EQ(kvtest::refuseWrites(db, QStringLiteral("PriceGrp"), QStringLiteral("INSERT"), QStringLiteral("GroupID"),
                                   QStringLiteral("9"), QStringLiteral("закрыто")),
              QString());
    const QString clash = QStringLiteral("Запись с таким ключом уже есть в таблице [PriceGrp]");
    TDataTable &t = f.dm.T_PriceGrp;
    TDataEditor &ed = TDataEditor::of(t);
    // Posts and expects it to fail, returning the error text. The edit is cancelled either way, so
    // the next append starts clean.
    auto posted = [&](const char *what) {
        SCOPED_TRACE(what);
        try {
            ed.post();
            ADD_FAILURE() << "posted";
        } catch (const Error &e) {
            ed.cancel();
            return e.text();
        }
        ed.cancel();
        return QString();
    };
    // SQLite's words are English only; the server speaks the session's language.
    const QStringList languages = onServer() ? QStringList{QStringLiteral("C"), QStringLiteral("ru_RU.UTF-8")}
                                             : QStringList{QString()};
    for (const QString &language : languages) {
        SCOPED_TRACE(language.toStdString());
        // An empty language means SQLite, where the session has nothing to set.
        if (!language.isEmpty()) {
            QSqlQuery set(db);
            ASSERT_TRUE(set.exec(QStringLiteral("SET lc_messages TO '%1'").arg(language)))
                << set.lastError().text().toStdString() << " (scripts/setup.sh makes ru_RU.UTF-8)";
            // The server's own text is in that language.
            QSqlQuery raw(db);
            // A direct duplicate insert: its text contains "duplicate key" only in the C locale,
            // which shows the language setting took effect.
            ASSERT_FALSE(raw.exec(QStringLiteral("insert into \"PriceGrp\" (\"GroupID\") values (1)")));
            EXPECT_EQ(raw.lastError().databaseText().contains(QStringLiteral("duplicate key")), language == QLatin1String("C"))
                << raw.lastError().databaseText().toStdString();
        }
        // A new row with the key 2, which already exists.
        ed.append();
        ed.setValue(QStringLiteral("GroupID"), 2);
        EXPECT_EQ(posted("a new row"), clash);
        ASSERT_TRUE(t.locate(QStringLiteral("GroupID"), 1));
        // Edits row 1 to take key 2, which clashes on an update.
        ed.edit();
        ed.setValue(QStringLiteral("GroupID"), 2);
        EXPECT_EQ(posted("a changed key"), clash);
        ed.append();
        ed.setValue(QStringLiteral("GroupID"), 9);
        // This refusal is not a key clash, so the database's own text passes through.
        EXPECT_EQ(posted("refused otherwise"), QStringLiteral("закрыто"));
    }
    t.refresh();
    // Every refused post left the table unchanged.
    EXPECT_EQ(column(t, QStringLiteral("GroupID")), (QStringList{"1", "2"}));
}

TEST_P(CatalogWrite, AutoincKeyAssignedAndOtherViewsOfTheTableFollow)
{
    Opened f(QStringLiteral("insert into ParamList(ID, Name) values (150,'f'),(250,'d');"));
    // 160 falls in FalzList's range. 260 is written through FalzList, but it belongs to DornList's
    // range.
    f.dm.T_FalzList.appendRecord({{QStringLiteral("ID"), 160}, {QStringLiteral("Name"), QStringLiteral("g")}});
    f.dm.T_FalzList.appendRecord({{QStringLiteral("ID"), 260}, {QStringLiteral("Name"), QStringLiteral("e")}});
    EXPECT_EQ(f.dm.T_FalzList.recordCount(), 2);
    EXPECT_EQ(f.dm.T_FalzList.asString(QStringLiteral("Name")), QStringLiteral("g")); // 260 is not in this view
    EXPECT_EQ(column(f.dm.T_DornList, QStringLiteral("Name")), (QStringList{"d", "e"}));

    TDataTable &set = f.dm.T_FrnSet;
    set.appendRecord({{QStringLiteral("ID"), QStringLiteral("S")}, {QStringLiteral("Item"), QStringLiteral("B")}});
    // Key is given by the database and rises with each append.
    const int k1 = set.asInteger(QStringLiteral("Key"));
    set.appendRecord({{QStringLiteral("ID"), QStringLiteral("S")}, {QStringLiteral("Item"), QStringLiteral("A")}});
    const int k2 = set.asInteger(QStringLiteral("Key"));
    EXPECT_GT(k1, 0);
    EXPECT_GT(k2, k1);
    // A value given by the database cannot be written.
    EXPECT_THROW(set.updateRecord({{QStringLiteral("Key"), 99}}), Error);
}

TEST_P(CatalogWrite, EmptyTableReopenEmptiesAndReopensEvenWhenEmptyingFails)
{
    Opened f(QStringLiteral("insert into COLORSET(Color) values ('A'),('B'); insert into Material(ID) values (1),(2);"));
    // Emptying an open table leaves it open, with no rows.
    EmptyTableReopen(f.dm.T_Material);
    EXPECT_TRUE(f.dm.T_Material.isActive());
    EXPECT_EQ(f.dm.T_Material.recordCount(), 0);

    // Deleting from COLORSET fails from now on.
    {
        QSqlQuery q(QSqlDatabase::database(f.dm.connectionName(DatabaseKind::Catalog)));
        // The trigger makes every delete from COLORSET fail. The server uses a statement trigger
        // with a plpgsql function, and SQLite uses RAISE(ABORT).
        if (onServer()) {
            ASSERT_TRUE(q.exec(QStringLiteral("create function keep() returns trigger language plpgsql as "
                                              "$$ begin raise exception 'locked'; end $$")));
            ASSERT_TRUE(q.exec(QStringLiteral("create trigger keep before delete on \"COLORSET\" "
                                              "for each statement execute function keep()")));
        } else {
            ASSERT_TRUE(q.exec(QStringLiteral("create trigger keep before delete on COLORSET begin "
                                              "select raise(abort, 'locked'); end")));
        }
    }
    // The failure is thrown again, and the table is reopened with its two rows.
    EXPECT_THROW(EmptyTableReopen(f.dm.T_Color), Error);
    EXPECT_TRUE(f.dm.T_Color.isActive());
    EXPECT_EQ(f.dm.T_Color.recordCount(), 2);

    // A closed table is emptied and stays closed.
    f.dm.T_Material.appendRecord({{QStringLiteral("ID"), 3}});
    f.dm.T_Material.close();
    // A closed table is emptied but left closed; opening it shows no rows.
    EmptyTableReopen(f.dm.T_Material);
    EXPECT_FALSE(f.dm.T_Material.isActive());
    ASSERT_TRUE(OpenDataSet(f.dm.T_Material));
    EXPECT_EQ(f.dm.T_Material.recordCount(), 0);
}

TEST_P(CatalogWrite, RefreshShowsChangesMadeElsewhere)
{
    Opened f(QStringLiteral("insert into SysList(ID, Name) values ('A','a'),('C','c');"));
    TDataTable &t = f.dm.T_SysList;
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), QStringLiteral("C")));
    // The bookmark is taken before another connection changes the rows.
    const qint64 mark = t.bookmark();
    // Writes directly to the database, outside the table object.
    f.sql(QStringLiteral("insert into SysList(ID, Name) values ('B','b'); delete from SysList where ID = 'A';"));
    EXPECT_EQ(t.recordCount(), 2); // nothing is re-read by itself
    t.refresh();
    EXPECT_EQ(column(t, QStringLiteral("ID")), (QStringList{"B", "C"}));
    // After the refresh, the same bookmark still finds row C.
    ASSERT_TRUE(t.gotoBookmark(mark));
    EXPECT_EQ(t.asString(QStringLiteral("Name")), QStringLiteral("c"));
}

TEST_P(DataSetHelpers, OpenAndCloseReportEachKindInItsOwnWords)
{
    CatalogFixture f;
    RecordingMessages messages;
    TQuery q(f.dm.connectionName(DatabaseKind::Catalog));
    // The list of lines is joined with "\n", as the expected message shows.
    q.setSql(QStringList{QStringLiteral("select *"), QStringLiteral("from NoSuchTable")});
    EXPECT_FALSE(OpenDataSet(q));

    // A data set that is neither a table nor a query. The helpers report its kind, not the texts
    // it throws.
    class Other : public TDataSet
    {
    public:
        void open() override { throw Error(QStringLiteral("x")); }
        void close() override { throw Error(QStringLiteral("y")); }
        bool isActive() const override { return false; }
    } other;
    EXPECT_FALSE(OpenDataSet(other));
    EXPECT_FALSE(CloseDataSet(other));

    f.sql(QStringLiteral("drop table Material;"));
    EXPECT_FALSE(OpenDataSet(f.dm.T_Material));
    // The server folds the unquoted name to lower case in its message; the quoted Material keeps
    // its case.
    const QString noQueryTable = onServer() ? QStringLiteral("relation \"nosuchtable\" does not exist")
                                            : QStringLiteral("no such table: NoSuchTable");
    const QString noMaterial = onServer() ? QStringLiteral("relation \"Material\" does not exist")
                                          : QStringLiteral("no such table: Material");
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("Ошибка открытия SQL-запроса:\r\n(%1)\r\nSQL:\r\n"
                                          "(select *\nfrom NoSuchTable)").arg(noQueryTable),
                           QStringLiteral("Неопределенный тип объекта TDBDataSet"),
                           QStringLiteral("Неопределенный тип объекта TDBDataSet"),
                           QStringLiteral("Ошибка открытия файла [Material]\r\n(%1)").arg(noMaterial)}));
}

TEST_P(CatalogQueries, PropertyValuesComeGroupedByValueId)
{
    CatalogFixture f;
    f.sql(QStringLiteral(
        "insert into SysProp(ID, GroupName, ValueName) values (11,'Цвет','белый'),(12,'Цвет','коричневый'),"
        "(21,'Ручка','да'),(31,'Прочее','x');"
        "insert into FrnProp(PropKey, ID, \"Default\") values (5,21,0),(5,12,1),(6,11,0),(6,21,1),(9,31,0);"));
    TQuery q(f.dm.connectionName(DatabaseKind::Catalog));
    // Only property keys 5 and 6 are asked for, so value 31, which has key 9 only, is left out.
    q.setSql(TDM::PropertyValuesSql({5, 6}));
    ASSERT_TRUE(OpenDataSet(q));
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << QStringLiteral("%1/%2/%3").arg(q.fieldValue(QStringLiteral("ID")).toString(),
                                              q.fieldValue(QStringLiteral("PropKey")).toString(),
                                              q.fieldValue(QStringLiteral("Default")).toString());
    // Rows are ordered by value ID, then by key, joined to their SysProp names.
    EXPECT_EQ(rows, (QStringList{"11/6/0", "12/5/1", "21/5/0", "21/6/1"}));
    EXPECT_EQ(q.fieldNames(), (QStringList{"ID", "GroupName", "ValueName", "Default", "PropKey"}));
}

TEST_P(CatalogQueries, ReportLists)
{
    CatalogFixture f;
    f.reportSql(QStringLiteral("insert into Report(Name, \"Group\", SubGroup, USE) values "
                               "('a',11,31,1),('b',11,40,0),('c',12,32,1),('d',11,34,0);"));
    auto names = [&](const QString &sql) {
        TQuery q(f.dm.connectionName(DatabaseKind::Report));
        q.setSql(sql);
        EXPECT_TRUE(OpenDataSet(q));
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldValue(QStringLiteral("Name")).toString();
        return out;
    };
    // Only a and d are listed; b and c are not.
    EXPECT_EQ(names(TDM::ReportSubGroupSql()), (QStringList{"a", "d"}));
    EXPECT_EQ(names(TDM::ReportListSql(11, true)), (QStringList{"a", "b", "d"}));
    // With false, only the row with USE 1 remains.
    EXPECT_EQ(names(TDM::ReportListSql(11, false)), (QStringList{"a"}));
}

TEST_P(Register, ConcurrentWorkplacesLoseNoRow)
{
    const kvtest::StorageLocation storage(GetParam(), kvtest::freshDir());
    const QString dir = storage.location();
    {
        TDM init; // creates the register database once
        init.OpenDatabase(DatabaseKind::Registry, dir);
    }
    // Each of the two workers appends 40 rows.
    constexpr int perWorker = 40;
    std::atomic<int> failures{0};
    // Each thread has its own data module and connection to the same register.
    auto worker = [&](int w) {
        TDM dm;
        dm.OpenDatabase(DatabaseKind::Registry, dir);
        dm.T_OrderList.open();
        for (int i = 0; i < perWorker; ++i) {
            try {
                dm.T_OrderList.appendRecord({{QStringLiteral("No"), QStringLiteral("%1-%2").arg(w).arg(i)},
                                             {QStringLiteral("RegDate"), QDate(2024, 1, 1 + i % 28)},
                                             {QStringLiteral("Cost"), 10.5 * i}});
            } catch (const Error &) {
                // Failures are counted atomically, so both threads can report them.
                ++failures;
            }
        }
    };
    std::thread a(worker, 1), b(worker, 2);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);

    TDM dm;
    dm.OpenDatabase(DatabaseKind::Registry, dir);
    ASSERT_TRUE(OpenDataSet(dm.T_OrderList));
    EXPECT_EQ(dm.T_OrderList.recordCount(), 2 * perWorker);
    // Worker 2, row 7 has day 1 + 7 = 8 and cost 10.5 × 7 = 73.5.
    ASSERT_TRUE(dm.T_OrderList.locate(QStringLiteral("No"), QStringLiteral("2-7")));
    EXPECT_EQ(dm.T_OrderList.fieldValue(QStringLiteral("RegDate")).toDate(), QDate(2024, 1, 8));
    EXPECT_EQ(dm.T_OrderList.asMoney(QStringLiteral("Cost")), Money::fromDouble(73.5));
    // Under the Date index, the first row has day 1, which both workers wrote at i = 0.
    dm.T_OrderList.setIndexName(QStringLiteral("Date"));
    dm.T_OrderList.first();
    EXPECT_EQ(dm.T_OrderList.fieldValue(QStringLiteral("RegDate")).toDate(), QDate(2024, 1, 1));

    // The journal mode check below applies only to SQLite.
    if (onServer())
        return;
    QSqlQuery mode(QSqlDatabase::database(dm.connectionName(DatabaseKind::Registry)));
    ASSERT_TRUE(mode.exec(QStringLiteral("PRAGMA journal_mode")) && mode.next());
    EXPECT_EQ(mode.value(0).toString(), QStringLiteral("wal"));
}
