// The report data module over real model objects and a small catalogue:
// how its record sources walk orders and selections, which variables answer
// when, its user functions, and how lookup errors end a report.
#include "../model/FakeModelServices.h"
#include "support/CatalogFixture.h"
#include "support/QStringPrinter.h"

#include "core/Globals.h"
#include "core/Setup.h"
#include "model/Construction.h"
#include "model/FurnComp.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "reports/Data_Rep.h"
#include "reports/ReportExport.h"
#include "tools/Errors.h"
#include "tools/RecordingMessages.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Kind 0 a single sash B wide; 1 and 2 two sashes of B / 2 each, the right
// or the left one main.
TShapeRecord shape(qint32 b, qint32 h)
{
    // Both X and Y take half the width, so the 1200 wide shape that addPosition uses gets 600 for
    // each; the height is stored as given.
    TShapeRecord s;
    s.B = b;
    s.H = h;
    s.X = s.Y = b / 2;
    return s;
}

// Every choice names SET1 as its main set, the one FrnComp row the fixture inserts; the handle ID
// is what the fake selection run turns into an article.
TSashChoice handle(const QString &id)
{
    TSashChoice c;
    c.MainSet = QStringLiteral("SET1");
    c.Handle = id;
    return c;
}

// Each test builds a fresh catalogue fixture, fake model services, report module and order. SetUp
// seeds the catalogue and the fakes. TearDown releases the module's report data, so a hooked
// template, an attached source or a material list does not carry over.
class DataRepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rows serve the cases below. C3 has an empty ProdArticle and the unit м. SysProp 12
        // is not printable. Row 21 shares its print name with 11, so the print name list shows
        // that value once. Currency 1 has two decimals for the printed amounts.
        fixture.sql(QStringLiteral(R"(
INSERT INTO Catalog (ID, Article, Name, Unit, ProdArticle, Price) VALUES
  ('A1', '10.01', 'Привод', 'шт', 'PA-1', 10), ('B2', '20.02', 'Ножницы', 'шт', 'PB-2', 5),
  ('C3', '30.03', 'Альфа-планка', 'м', '', 7);
INSERT INTO FrnComp (ID, Name, PrintName, Printable) VALUES ('SET1', 'Комплект один', 'Печатное имя', 1);
INSERT INTO SysProp (ID, GroupName, ValueName, Printable, PrintName) VALUES
  (11, 'Защита', 'RC1', 1, 'Защита: RC1'), (12, 'Защита', 'RC2', 0, 'Защита: RC2'),
  (21, 'Цвет', 'Белый', 1, 'Защита: RC1');
INSERT INTO FrnItem (ID, Name, HasDornMass) VALUES ('E1', 'Угловой привод', 1);
INSERT INTO Currency (ID, Name, Nominative, Genitive, GenitivePlural, Gender, Dec) VALUES
  (1, 'руб.', 'рубль', 'рубля', 'рублей', 0, 2);
)"));
        // The tables are opened only after the rows are inserted; a test that adds rows later
        // closes and reopens them, as the test adding a second currency does.
        ASSERT_TRUE(fixture.dm.OpenCatalogTables());
        // The fake services keep their own names and prices beside the catalogue; tests add or
        // remove entries here to make a lookup fail while the catalogue stays as seeded.
        services.names = {{"A1", "Привод"}, {"B2", "Ножницы"}, {"C3", "Альфа-планка"}};
        services.prices = {{"A1", Money::fromUnits(10)}, {"B2", Money::fromUnits(5)}, {"C3", Money::fromUnits(7)}};
        // The selection run puts the composition's handle ID in as one article.
        services.selection = [](TkvfFurnComp &c) { c.AddItem(c.Handle, QStringLiteral("SET1"), QString(), false, 0, QString(), 1, 1); };
        // Currency 1 is the seeded row, so _ORDER_CURRENCY prints its name and amounts round to
        // its two decimals.
        order.OrderNo = QStringLiteral("З-17");
        order.Currency = 1;
    }
    void TearDown() override { module.ReleaseReportData(); }

    // A position with a composition on the sashes named by their first article.
    TkvfConstruction &addPosition(const QString &no, bool checked, quint8 kind, const QString &sash1,
                                  const QString &sash2 = QString())
    {
        TkvfConstruction &p = order.AddPosition();
        p.PosNo = no;
        p.PosName = QStringLiteral("Окно ") + no;
        // Count 2 is what _POS_NUMBER prints and what multiplies each article in the material
        // list; B2 on one sash gives the row B2:2:10,00.
        p.Count = 2;
        p.Checked = checked;
        // Kind 0 maps to a single sash and 1 to right main; any other value, 2 included, gives
        // left main.
        p.Arrangement = kind == 0 ? TkvfConstruction::SingleSash
                      : kind == 1 ? TkvfConstruction::RightMain : TkvfConstruction::LeftMain;
        p.SetShape(shape(1200, 1400), 0);
        // An empty article leaves that sash without a composition, which is how the cases build
        // sashes without fittings.
        if (!sash1.isEmpty())
            p.Sash1().SetComposition(QStringLiteral("S"), QStringLiteral("P"), handle(sash1), QStringLiteral("C"));
        if (!sash2.isEmpty())
            p.Sash2().SetComposition(QStringLiteral("S"), QStringLiteral("P"), handle(sash2), QStringLiteral("C"));
        // Costs are recalculated after the compositions are set, so the position cost includes
        // them: two sashes with A1 and C3 cost 2 x (10 + 7) = 34,00.
        p.RecalcCost();
        return p;
    }

    // Walks a record source from its first record to its end.
    int count(const char *source)
    {
        ReportRecordSource *s = module.recordSource(QString::fromLatin1(source));
        EXPECT_NE(s, nullptr) << source;
        int n = 0;
        // The cap of 100 records keeps a source that never reaches its end from hanging the test;
        // the count then reads 100.
        for (s->first(); !s->eof() && n < 100; s->next())
            ++n;
        return n;
    }

    QString text(const char *name)
    {
        const auto v = module.value(QString::fromUtf8(name));
        return v ? DisplayFormat().format(*v) : QStringLiteral("<none>");
    }

    // Runs a template with the module as its data and gives the body as plain text.
    QString render(const QString &body)
    {
        // HookReport has to come before PrepareReport; the output is flattened to plain text and
        // trimmed, so tests compare only the band text.
        module.HookReport(ReportTemplate::parse(body, QStringLiteral("test.html")));
        return toPlainText(module.PrepareReport()).trimmed();
    }

    kvtest::CatalogFixture fixture;
    kvtest::FakeModelServices services;
    TDM_Report module;
    TkvfOrder order;
};

// Each case uses one position. The nested loops collect the sash number and article of every item
// in every composition record, so a sash without fittings adds no record at all.
TEST_F(DataRepTest, CompositionRecordsFollowSashesAndArrangement)
{
    struct Case
    {
        const char *name;
        quint8 kind; // 0 single sash, 1 and 2 two sashes
        const char *sash1, *sash2;
        QStringList articles; // sash number and article, one per composition record
    };
    const Case cases[] = {
        {"single sash", 0, "A1", "", {"1:A1"}},
        {"two sashes", 1, "A1", "B2", {"1:A1", "2:B2"}},
        {"second sash only", 2, "", "B2", {"2:B2"}},
        {"second sash only, right main", 1, "", "A1", {"2:A1"}},
        {"first sash only", 1, "A1", "", {"1:A1"}},
        {"no fittings", 1, "", "", {}},
        {"single sash without fittings", 0, "", "", {}},
    };
    // Positions are cleared and the source attached again for each case, so earlier cases leave no
    // records behind.
    for (const Case &c : cases) {
        order.ClearPositions();
        addPosition(QStringLiteral("1"), true, c.kind, QString::fromLatin1(c.sash1), QString::fromLatin1(c.sash2));
        module.SetReportSource(&order);
        ReportRecordSource *pos = module.recordSource(QStringLiteral("frdOrderPosSpec"));
        ReportRecordSource *comp = module.recordSource(QStringLiteral("FRDFRAMEFURNCOMPSPEC"));
        ReportRecordSource *item = module.recordSource(QStringLiteral("frdFurnCompItemSpec"));
        // The position source must stand on its first record before the composition source is
        // walked, because compositions follow the current position.
        pos->first();
        ASSERT_FALSE(pos->eof()) << c.name;
        QStringList seen;
        // At most five composition records are read, so a source that does not end still lets the
        // case fail on its list.
        for (comp->first(); !comp->eof() && seen.size() < 5; comp->next())
            for (item->first(); !item->eof(); item->next())
                seen << text("_CFCS_SASHNO") + QLatin1Char(':') + text("_FCIS_ID");
        EXPECT_EQ(seen, c.articles) << c.name;
    }
}

// Only marked positions are walked; unmarked ones before, between and after marked ones are
// skipped, and with no position at all the source is empty.
TEST_F(DataRepTest, OrderPositionsSkipUnmarkedOnes)
{
    module.SetReportSource(&order);
    EXPECT_EQ(count("frdOrderPosSpec"), 0) << "no positions";
    addPosition(QStringLiteral("1"), false, 0, QStringLiteral("A1"));
    EXPECT_EQ(count("frdOrderPosSpec"), 0) << "only an unmarked position";
    addPosition(QStringLiteral("2"), true, 0, QStringLiteral("A1"));
    addPosition(QStringLiteral("3"), false, 0, QStringLiteral("A1"));
    addPosition(QStringLiteral("4"), true, 0, QStringLiteral("B2"));
    // The two marked positions print 2;4;, and the #empty part is left out because the band has
    // records.
    EXPECT_EQ(render(QStringLiteral("<!--#band frdOrderPosSpec-->[_POS_NO];<!--#empty-->пусто<!--#endband-->")),
              QStringLiteral("2;4;"));
    // Without an order nothing is walked and position names are not answered.
    module.SetReportSource(static_cast<TkvfOrder *>(nullptr));
    EXPECT_EQ(count("frdOrderPosSpec"), 0);
    EXPECT_EQ(text("_POS_NO"), QStringLiteral("<none>"));
    EXPECT_FALSE(bool(module.drawing(QStringLiteral("KVFImage")))) << "no position: the object shows its sketch caption";
}

// Order variables answer as soon as the order is attached. Position, composition and item
// variables need their source's current record. An unknown name answers nothing.
TEST_F(DataRepTest, VariablesAnswerInAnyLetterCaseWhileTheirRecordIsCurrent)
{
    TkvfConstruction &p = addPosition(QStringLiteral("7"), true, 1, QStringLiteral("A1"), QStringLiteral("C3"));
    p.Notes = QStringList{QStringLiteral("первая"), QStringLiteral("вторая")};
    order.OrderDate = 45000;
    order.NDSTax = 20;
    module.SetReportSource(&order);
    EXPECT_EQ(text("_order_no"), QStringLiteral("З-17"));
    EXPECT_EQ(text("_Order_Date"), QStringLiteral("15.03.2023"));
    EXPECT_EQ(text("_ORDER_NDSTAX"), QStringLiteral("20"));
    EXPECT_EQ(text("_ORDER_CURRENCY"), QStringLiteral("руб."));
    EXPECT_EQ(text("_pos_no"), QStringLiteral("<none>")) << "no current position before First";
    EXPECT_EQ(text("_FCIS_ID"), QStringLiteral("<none>"));
    EXPECT_EQ(text("_NOBODY"), QStringLiteral("<none>"));

    // Each sash is 600 wide, half of 1200, and 1400 high. The print name and printable flag come
    // from the SET1 row, the item columns from the catalogue, and the two notes join with a line
    // break.
    EXPECT_EQ(render(QStringLiteral(
                  "<!--#band frdOrderPosSpec-->[_pos_no]|[_POS_NUMBER]|[_pos_note]|[_POS_COST]"
                  "<!--#band frdFrameFurnCompSpec--><p>[_CFCS_SASHNO]:[_CFCS_COMPLECTNAME]:[_cfcs_printable]:"
                  "[_CFCS_FALZSIZE_WIDTH]x[_CFCS_FALZSIZE_HEIGHT]"
                  "<!--#band frdFurnCompItemSpec-->/[_FCIS_INDEX] [_fcis_id] [_FCIS_ARTICLE] [_FCIS_NAME] [_FCIS_UNIT] "
                  "[_FCIS_SIDENO] [_FCIS_PARENTCOMPLECT] [_FCIS_PARENTCOMPLECT_NAME] [_FCIS_PRICE]"
                  "<!--#endband--></p><!--#endband--><!--#endband-->")),
              QStringLiteral("7|2|первая\nвторая|34,00\n"
                             "1:Печатное имя:Да:600x1400/0 A1 10.01 Привод шт 1 SET1 Комплект один 10,00\n"
                             "2:Печатное имя:Да:600x1400/0 C3 30.03 Альфа-планка м 1 SET1 Комплект один 7,00"));
}

// The first row has length 1250 and quantity 2, so it costs 2 x 1.25 m x 10 = 25,00. The rows 3 x
// 5 = 15,00 and 1 x 10 = 10,00 follow, and the sash cost 50,00 is their sum.
TEST_F(DataRepTest, ItemPricesAndCostsAddUpToTheSashCost)
{
    // A cut item is priced per metre; the same article twice gives two rows.
    services.selection = [](TkvfFurnComp &c) {
        c.AddItem(QStringLiteral("A1"), QStringLiteral("SET1"), QString(), false, 1250, QString(), 2, 1);
        c.AddItem(QStringLiteral("B2"), QStringLiteral("SET1"), QString(), false, 0, QString(), 3, 2);
        c.AddItem(QStringLiteral("A1"), QStringLiteral("SET1"), QString(), false, 0, QString(), 1, 0);
    };
    addPosition(QStringLiteral("1"), true, 0, QStringLiteral("A1"));
    module.SetReportSource(&order);
    EXPECT_EQ(render(QStringLiteral("<!--#band frdOrderPosSpec--><!--#band frdFrameFurnCompSpec-->"
                                    "<!--#band frdFurnCompItemSpec-->[_FCIS_ID] [_FCIS_PRICE] [_FCIS_COST];<!--#endband-->"
                                    "=[_CFCS_COST]<!--#endband--><!--#endband-->")),
              QStringLiteral("A1 10,00 25,00;B2 5,00 15,00;A1 10,00 10,00;=50,00"));
}

TEST_F(DataRepTest, FirmPhonesJoinOnlyThePhonesThatAreSet)
{
    // SettingsFile is emptied only while the setup object is built and restored straight after;
    // the firm fields are then set directly for each case.
    const QString saved = SettingsFile;
    SettingsFile.clear();
    TkvfSetup setup;
    setup.SettingsLoaded = false;
    SettingsFile = saved;
    // The zip code comes first with one space, then the phones that are set, joined by commas with
    // the fax last; with nothing set the result is empty, zip code included.
    struct Case { const char *p1, *p2, *p3, *fax, *expected; };
    const Case cases[] = {
        {"", "22-22", "", "44-44", "(812) 22-22,44-44"},
        {"11-11", "22-22", "33-33", "44-44", "(812) 11-11,22-22,33-33,44-44"},
        {"", "", "", "44-44", "(812) 44-44"},
        {"", "", "", "", ""},
    };
    // One setup object serves every case; each case overwrites all four numbers, so none carries
    // over.
    for (const Case &c : cases) {
        setup.Firm.ZipCode = QStringLiteral("(812)");
        setup.Firm.Phone1 = QString::fromUtf8(c.p1);
        setup.Firm.Phone2 = QString::fromUtf8(c.p2);
        setup.Firm.Phone3 = QString::fromUtf8(c.p3);
        setup.Firm.Fax = QString::fromUtf8(c.fax);
        EXPECT_EQ(text("_kvf_phones"), QString::fromUtf8(c.expected));
    }
    setup.Firm.Name = QStringLiteral("ООО «Ромашка»");
    EXPECT_EQ(text("_KVF_FIRMNAME"), QStringLiteral("ООО «Ромашка»")) << "firm details answer without a source";
}

TEST_F(DataRepTest, CatalogueFunctions)
{
    struct Case { const char *expression, *expected; };
    const Case cases[] = {
        {"_GETCATALOG_FIELDBYID('A1', 'Name')", "Привод"},
        {"_GETCATALOG_FIELDBYID('A1', 'Price')", "10"},
        {"_GETCATALOG_FIELDBYID('ZZ', 'Name')", "???"},
        {"_GETCATALOG_FIELDBYID('A1', 'NoSuchField')", "???"},
        {"_GETCATALOG_FIELDBYID('', 'Name')", "???"},
        // The second code is unknown: the separator still follows it.
        {"_GETCATALOG_FIELDLISTBYID('A1;ZZ', 'Article;-;Unit', '|')", "10.01-шт||"},
        {"_GETCATALOG_FIELDLISTBYID('', 'Name', '|')", "???"},
        {"_GETCATALOG_FIELDLISTBYID('B2;B2', 'Name', '')", "Ножницы\nНожницы"},
        // Equal values once; unknown IDs add nothing.
        {"_GETSYSPROP_FIELDLISTBYID('11;99;12;21', 'PrintName', '; ')", "Защита: RC1; Защита: RC2"},
        // Every field's value is a part of its own; a field SysProp lacks stands as written.
        {"_GETSYSPROP_FIELDLISTBYID('11;12;21', 'GroupName;ValueName', ', ')", "Защита, RC1, RC2, Цвет, Белый"},
        {"_GETSYSPROP_FIELDLISTBYID('11;12', 'ValueName;кл.', '')", "RC1\nкл.\nRC2"},
        {"_GETSYSPROP_FIELDLISTBYID('', 'Name', '|')", "???"},
        {"_REPLACESTR('a-b-c', '-', '+')", "a+b+c"},
        {"_REPLACESTR('abc', '', '+')", ""},
        {"_GETFURNITEM_FIELDBYID('NONE', 'Name')", "???"},
        {"_GETFURNITEM_FIELDBYID('E1', 'Name')", "Угловой привод"},
        {"_GETFURNITEM_FIELDBYID('E1', 'HasDornMass')", "1"},
        {"_GETFURNITEM_FIELDBYID('E1', 'NoSuchField')", "???"},
        {"_GETFURNITEM_FIELDBYID('', 'Name')", "???"},
    };
    // Each expression is rendered as a one-field template, so it passes through the same
    // evaluation a report uses.
    for (const Case &c : cases)
        EXPECT_EQ(render(QStringLiteral("[%1]").arg(QString::fromUtf8(c.expression))), QString::fromUtf8(c.expected))
            << c.expression;
}

// Catalogue columns the program does not bind (and names that are no column
// at all) print empty, even when the row holds a value; the property lists
// keep known values once each, in their order of choice.
TEST_F(DataRepTest, CompositionAndItemVariablesReadTheCatalogue)
{
    // The values are written and the table refreshed, so an empty GOST or ShortName cannot come
    // from a stale row.
    fixture.sql(QStringLiteral("UPDATE Catalog SET GOST = 'ГОСТ 5088', ShortName = 'Пр' WHERE ID = 'A1';"));
    fixture.dm.T_Catalog.refresh();
    TkvfConstruction &p = addPosition(QStringLiteral("1"), true, 0, QStringLiteral("A1"));
    // Properties are stored as number=ID strings in order of choice; the variables print only the
    // IDs, joined by semicolons.
    p.Sash1().Composition()->Properties = QStringList{QStringLiteral("1=12"), QStringLiteral("2=11"), QStringLiteral("3=99"),
                                                      QStringLiteral("4=21"), QStringLiteral("5=11")};
    module.SetReportSource(&order);
    // The three sources are set to their first records in nesting order, so each variable below
    // has a current position, composition and item.
    module.recordSource(QStringLiteral("frdOrderPosSpec"))->first();
    module.recordSource(QStringLiteral("frdFrameFurnCompSpec"))->first();
    module.recordSource(QStringLiteral("frdFurnCompItemSpec"))->first();
    struct Case { const char *name, *expected; };
    const Case cases[] = {
        {"_FCIS_ID", "A1"},
        {"_FCIS_ARTICLE", "10.01"},
        {"_FCIS_PRODARTICLE", "PA-1"},
        {"_FCIS_PRODARTICLE1", ""},
        {"_FCIS_NAME", "Привод"},
        {"_FCIS_UNIT", "шт"},
        {"_FCIS_GOST", ""},
        {"_FCIS_SHORTNAME", ""},
        {"_FCIS_PRINTABLE", ""},
        // 99 is no property value, 12 is not printable, 11 comes twice.
        {"_CFCS_ALLPROPERTY", "12;11;21"},
        {"_CFCS_PROPERTY", "11;21"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(c.name), QString::fromUtf8(c.expected)) << c.name;
}

// Rendering _LOADLOGO fills the picture object named LogoPicture. An empty logo name, a missing
// file or an object with another name leaves no picture.
TEST_F(DataRepTest, LogoIsLoadedFromTheCatalogueDirectoryIntoLogoPicture)
{
    // CatalogDir points at the fixture directory, where the logo file is saved below; both globals
    // are put back.
    const QString savedDir = CatalogDir, savedFile = SettingsFile;
    CatalogDir = fixture.dir;
    SettingsFile.clear();
    TkvfSetup setup;
    setup.SettingsLoaded = false;
    SettingsFile = savedFile;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(fixture.dir + QStringLiteral("/logo.png")));
    const QString withObject =
        QStringLiteral("[_LOADLOGO()]<img src=\"kv:picture\" name=\"LogoPicture\" width=\"40\" height=\"20\">");
    struct Case { const char *name, *logoName, *body; bool loaded; };
    const Case cases[] = {
        {"logo file beside the catalogue", "logo.png", nullptr, true},
        {"no logo set", "", nullptr, false},
        {"logo file missing", "none.png", nullptr, false},
        {"no picture object of that name", "logo.png",
         "[_loadlogo()]<img src=\"kv:picture\" name=\"Stamp\" width=\"40\" height=\"20\">", false},
    };
    for (const Case &c : cases) {
        setup.ReportLogo = QString::fromUtf8(c.logoName);
        module.HookReport(ReportTemplate::parse(c.body ? QString::fromUtf8(c.body) : withObject, QStringLiteral("t.html")));
        const PreparedReport r = module.PrepareReport();
        // Pictures are keyed by the object name in upper case.
        const QImage picture = r.pictures.value(QStringLiteral("LOGOPICTURE"));
        EXPECT_EQ(!picture.isNull(), c.loaded) << c.name;
        if (c.loaded) {
            // A pixel inside the 40 x 20 blue image confirms that the file's content was loaded,
            // not just some picture.
            EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::blue)) << c.name;
        }
    }
    CatalogDir = savedDir;
}

// _MONEYBYWORD_RUS writes nothing without an attached order, and also nothing when a selection is
// the source. With the order, 1234.5 gives the whole units in words and the fraction as the digits
// 50.
TEST_F(DataRepTest, MoneyInWordsNeedsAnAttachedOrder)
{
    EXPECT_EQ(render(QStringLiteral("[_MONEYBYWORD_RUS(1234.5)]")), QString());
    module.SetReportSource(&order);
    EXPECT_EQ(render(QStringLiteral("[_MONEYBYWORD_RUS(1234.5)]")),
              QStringLiteral("Одна тысяча двести тридцать четыре рубля 50"));
    EXPECT_EQ(render(QStringLiteral("[_MONEYBYWORD_RUS('дом')]")), QStringLiteral("Ноль рублей 00"))
        << "an amount that is no number counts as 0";
    TkvfOrderSelection selection;
    module.SetReportSource(&selection);
    EXPECT_EQ(render(QStringLiteral("[_MONEYBYWORD_RUS(5)]")), QString());
}

// Sorted by name, the rows follow Альфа-планка, Ножницы, Привод, that is C3, B2, A1; any other
// argument sorts by code. Each article stands once in a position of count 2, so C3 costs 2 x 7 =
// 14,00.
TEST_F(DataRepTest, MaterialListIsFilledSortedAndFreed)
{
    addPosition(QStringLiteral("1"), true, 1, QStringLiteral("B2"), QStringLiteral("C3"));
    addPosition(QStringLiteral("2"), true, 0, QStringLiteral("A1"));
    module.SetReportSource(&order);
    const QString band = QStringLiteral("<!--#band frdOrderMatList-->[_OMS_ID]:[_OMS_NUMBER]:[_OMS_COST];<!--#endband-->");
    EXPECT_EQ(render(QStringLiteral("[_INIT_ORDERMATLIST('SORT_BY_NAME')]") + band),
              QStringLiteral("C3:2:14,00;B2:2:10,00;A1:2:20,00;"));
    EXPECT_EQ(render(QStringLiteral("[_init_ordermatlist('by code')]") + band),
              QStringLiteral("A1:2:20,00;B2:2:10,00;C3:2:14,00;"));
    // The list built by the render stays in the module until it is released.
    ASSERT_NE(module.MaterialList(), nullptr);

    // The list walks back as well as forward; before the first record is the end.
    ReportRecordSource *list = module.recordSource(QStringLiteral("frdOrderMatList"));
    // After sorting by code the list is A1, B2, C3. Two steps forward reach C3, and three steps
    // back from there go past A1.
    list->first();
    list->next();
    list->next();
    EXPECT_EQ(text("_OMS_ID"), QStringLiteral("C3"));
    list->prior();
    EXPECT_EQ(text("_OMS_ID"), QStringLiteral("B2"));
    list->prior();
    list->prior();
    EXPECT_TRUE(list->eof());
    // Positions only walk forward: prior keeps the current one.
    ReportRecordSource *pos = module.recordSource(QStringLiteral("frdOrderPosSpec"));
    pos->first();
    pos->next();
    const QString second = text("_POS_NO");
    pos->prior();
    EXPECT_EQ(text("_POS_NO"), second);

    // Releasing drops the list, the attached order and the hooked template together.
    module.ReleaseReportData();
    EXPECT_EQ(module.MaterialList(), nullptr);
    EXPECT_EQ(module.Order(), nullptr);
    EXPECT_FALSE(module.IsHooked());
}

// The article GONE has a price in the fakes but no catalogue row or name. Evaluating a variable
// that needs a missing row throws Error with the message, which ends the preparation.
TEST_F(DataRepTest, LookupErrorsEndThePreparationWithTheirMessage)
{
    services.prices.insert(QStringLiteral("GONE"), Money::fromUnits(1));
    addPosition(QStringLiteral("1"), true, 0, QStringLiteral("GONE"));
    module.SetReportSource(&order);
    struct Case { const char *name, *body, *message; };
    const Case cases[] = {
        {"item's set", "<!--#band frdOrderPosSpec--><!--#band frdFrameFurnCompSpec--><!--#band frdFurnCompItemSpec-->"
                       "[_FCIS_PARENTCOMPLECT_NAME]<!--#endband--><!--#endband--><!--#endband-->", nullptr},
        {"material name", "[_INIT_ORDERMATLIST('SORT_BY_CODE')]<!--#band frdOrderMatList-->[_OMS_NAME]<!--#endband-->",
         "В каталоге отсутствуют данные для [GONE]!\r\n(Поиск [Наименование] через [Код])"},
        {"material unit", "[_INIT_ORDERMATLIST('SORT_BY_CODE')]<!--#band frdOrderMatList-->[_OMS_UNIT]<!--#endband-->",
         "В каталоге отсутствуют данные для [GONE]!\r\n(Поиск [Ед.изм] через [Код])"},
    };
    // The item's set exists; make the item point to a missing one.
    order.Position(0).Sash1().Composition()->Item(0).ParentSet = QStringLiteral("NOSET");
    for (const Case &c : cases) {
        // A case without a message expects the missing-set text for NOSET.
        const QString expected = c.message ? QString::fromUtf8(c.message)
                                           : QStringLiteral("В БД комплектов фурнитур отсутствуют\r\nданные для комплекта [NOSET]");
        // The render has to throw; if it returns, the case fails with no error.
        try {
            render(QString::fromUtf8(c.body));
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error &e) {
            EXPECT_EQ(e.text(), expected) << c.name;
        }
    }
}

// Filling the list by name reports the missing name through the message sink and still builds the
// list, so the band prints A1.
TEST_F(DataRepTest, MaterialListErrorsAreShownAndTheReportGoesOn)
{
    addPosition(QStringLiteral("1"), true, 0, QStringLiteral("A1"));
    services.names.remove(QStringLiteral("A1")); // the name sort cannot find it
    module.SetReportSource(&order);
    RecordingMessageSink messages;
    // The recording sink replaces the current one for this render only; the previous sink is put
    // back before the check.
    MessageSink *previous = setMessageSink(&messages);
    EXPECT_EQ(render(QStringLiteral("[_INIT_ORDERMATLIST('SORT_BY_NAME')]<!--#band frdOrderMatList-->[_OMS_ID]<!--#endband-->.")),
              QStringLiteral("A1."));
    setMessageSink(previous);
    EXPECT_EQ(messages.texts(RecordingMessageSink::Kind::Error),
              QStringList{QStringLiteral("В каталоге отсутствуют данные для [A1]!\r\n(Поиск [Наименование] через [Код])")});
}

// The selection reads each checked item's position from its order file. An unchecked item is
// skipped. An item whose file is missing prints its order number with empty position fields. A
// two-sash position walks two compositions.
TEST_F(DataRepTest, SelectionItemsReadTheirPositionsFromOrderFiles)
{
    addPosition(QStringLiteral("1"), true, 0, QStringLiteral("A1"));
    addPosition(QStringLiteral("2"), true, 1, QStringLiteral("A1"), QStringLiteral("B2"));
    // The order is saved with both positions into a fresh directory, which becomes the selection's
    // OrdersDir; the render shows that the % file references are read from there.
    const QString dir = kvtest::freshDir(QStringLiteral("orders"));
    ASSERT_TRUE(order.SaveToFile(dir + QStringLiteral("/z17.kfo370")));
    TkvfOrderSelection selection;
    selection.OrdersDir = dir;
    selection.SelectionNo = QStringLiteral("В-3");
    struct Item { const char *orderNo, *posNo, *file; bool checked; };
    // Items are added in this order: position 2 checked, position 1 unchecked, a missing file,
    // then position 1 checked.
    for (const Item &i : {Item{"З-17", "2", "%/z17.kfo370", true}, Item{"З-17", "1", "%/z17.kfo370", false},
                          Item{"З-99", "5", "%/missing.kfo370", true}, Item{"З-17", "1", "%/z17.kfo370", true}}) {
        TkvfOrderSelectionItem &item = selection.AddItem();
        item.OrderNo = QString::fromUtf8(i.orderNo);
        item.PosNo = QString::fromUtf8(i.posNo);
        item.OrderFileRef = QString::fromUtf8(i.file);
        item.Checked = i.checked;
    }
    module.SetReportSource(&selection);
    EXPECT_EQ(render(QStringLiteral("[_SEL_NO] <!--#band frdSelPosSpec-->[_POS_ORDERNO]/[_POS_NO]/[_POS_NAME]"
                                    "<!--#band frdFrameFurnCompSpec-->+<!--#endband-->;<!--#endband-->")),
              QStringLiteral("В-3 З-17/2/Окно 2++;З-99//;З-17/1/Окно 1+;"));
    EXPECT_EQ(text("_ORDER_NO"), QStringLiteral("<none>")) << "a selection attaches no order";
    // Each order file once per run of equal files; a missing file names no order.
    EXPECT_EQ(text("_SEL_ORDERLIST"), QStringLiteral("З-17,З-17"));

    // The drawing object keeps its own copy of the position: the item's order
    // file is released when the walk moves on.
    ReportRecordSource *items = module.recordSource(QStringLiteral("frdSelPosSpec"));
    // The drawing routine is taken while the first item is current; it is called only after the
    // walk has moved on and the report data was released.
    items->first();
    const DrawRoutine draw = module.drawing(QStringLiteral("KVFImage"));
    ASSERT_TRUE(bool(draw));
    items->next();
    EXPECT_FALSE(bool(module.drawing(QStringLiteral("KVFImage")))) << "an item without position draws nothing";
    module.ReleaseReportData();
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        draw(painter, QRectF(0, 0, 400, 300));
    }
    // Pixels with a gray value below 128 count as dark on the white background; more than 500
    // means the drawing reached the image.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500) << "the outline and its dimension chains are painted";
}

// Amounts with four decimals print as the document's own figures: prices
// rounded once, ties to even, every product and sum built from what is
// printed, so the page multiplies out and adds up.
TEST_F(DataRepTest, PrintedAmountsMultiplyAndAddUp)
{
    // B2 at 5.0050 is a half at two decimals and prints 5,00, the even neighbour.
    services.prices = {{"A1", *Money::parse(QStringLiteral("12.3456"))},
                       {"B2", *Money::parse(QStringLiteral("5.0050"))},
                       {"C3", *Money::parse(QStringLiteral("7.1250"))}};
    // Handle A1: three drives and two rods of 734.5 mm, printed as 735 mm;
    // handle B2: one piece.
    services.selection = [](TkvfFurnComp &c) {
        if (c.Handle == QStringLiteral("A1")) {
            c.AddItem(QStringLiteral("A1"), QStringLiteral("SET1"), QString(), false, 0, QString(), 3, 1);
            c.AddItem(QStringLiteral("C3"), QStringLiteral("SET1"), QString(), false, 734.5f, QString(), 2, 2);
        } else {
            c.AddItem(c.Handle, QStringLiteral("SET1"), QString(), false, 0, QString(), 1, 1);
        }
    };
    // Position 1 is counted three times, position 2 has fittings only on the second sash, and
    // position 3 is unmarked, so it adds nothing to the totals.
    addPosition(QStringLiteral("1"), true, 0, QStringLiteral("A1")).Count = 3;
    addPosition(QStringLiteral("2"), true, 2, QString(), QStringLiteral("B2")); // first sash without fittings
    addPosition(QStringLiteral("3"), false, 0, QStringLiteral("A1"));           // not marked
    // With GetTotalNDS set, the tax is added on top: 20% of 152,56 is 30,512, printed 30,51. The
    // included share 152,56 x 20 / 120 = 25,4267 prints 25,43.
    order.NDSTax = 20;
    order.GetTotalNDS = true;
    // The material list later sums its own rounded rows, 111,15 + 10,00 + 31,38 = 152,53, so its
    // total differs from the order total 152,56; its rod row is 6 x 734.5 mm = 4.407 m at 7,12.
    module.SetReportSource(&order);
    // 12.3456 prints as 12.35 and three cost 37.05 (not 37.04 from 37.0368);
    // 7.125 is a half and prints as 7.12, 2 x 735 mm of it 10.4664, 10.47.
    EXPECT_EQ(render(QStringLiteral(
                  "<!--#band frdOrderPosSpec-->[_POS_NO]:<!--#band frdFrameFurnCompSpec-->[_CFCS_SASHNO]"
                  "<!--#band frdFurnCompItemSpec-->([_FCIS_ID] [_FCIS_COUNT] [_FCIS_LENGTH #N0] [_FCIS_PRICE] [_FCIS_COST])"
                  "<!--#endband-->=[_CFCS_COST];<!--#endband-->[_POS_UNITCOST]x[_POS_NUMBER]=[_POS_COST]|<!--#endband-->"
                  "[_ORDER_TOTAL]+[_ORDER_NDSSUM]=[_ORDER_TOTALWITHNDS] ([_ORDER_NDSTAX]%; incl. [_ORDER_NDSINCLUDED])")),
              QStringLiteral("1:1(A1 3 0 12,35 37,05)(C3 2 735 7,12 10,47)=47,52;47,52x3=142,56|"
                             "2:2(B2 1 0 5,00 5,00)=5,00;5,00x2=10,00|"
                             "152,56+30,51=183,07 (20%; incl. 25,43)"));

    // The material list: 9 drives, 4.407 m of rod, 2 pieces; its total adds its rows.
    EXPECT_EQ(render(QStringLiteral("[_INIT_ORDERMATLIST('SORT_BY_CODE')]<!--#band frdOrderMatList-->"
                                    "[_OMS_ID] [_OMS_NUMBER #N3] [_OMS_PRICE] [_OMS_COST];<!--#footer-->=[_OMS_TOTAL]<!--#endband-->")),
              QStringLiteral("A1 9,000 12,35 111,15;B2 2,000 5,00 10,00;C3 4,407 7,12 31,38;=152,53"));

    // Prices that include VAT; a currency without decimals rounds to whole units.
    order.GetTotalNDS = false;
    // Without GetTotalNDS nothing is added: the sum is 0,00 and the total stays 152,56. The
    // included part is 152,56 x 13.3 / 113.3 = 17,9086, printed 17,91, and the rate prints as
    // 13,3.
    order.NDSTax = 13.3f;
    EXPECT_EQ(render(QStringLiteral("[_ORDER_TOTAL] [_ORDER_NDSSUM] [_ORDER_TOTALWITHNDS] [_ORDER_NDSTAX] [_ORDER_NDSINCLUDED]")),
              QStringLiteral("152,56 0,00 152,56 13,3 17,91"));
    // The new currency row is seen only after the catalogue tables are closed and opened again.
    fixture.sql(QStringLiteral("INSERT INTO Currency (ID, Name, Dec) VALUES (2, 'иена', 0);"));
    fixture.dm.CloseCatalogTables();
    ASSERT_TRUE(fixture.dm.OpenCatalogTables());
    order.Currency = 2;
    // 12, 7 (7.125) and 5 (5.005): 36 + 10 (10.29) per piece.
    EXPECT_EQ(render(QStringLiteral("<!--#band frdOrderPosSpec-->[_POS_UNITCOST]x[_POS_NUMBER]=[_POS_COST];<!--#endband-->[_ORDER_TOTAL]")),
              QStringLiteral("46,00x3=138,00;5,00x2=10,00;148,00"));
}

// The shipped quotation over a two-sash position: the second sash's fittings
// print when the first sash has none; the note of no fittings only when
// neither sash has any.
TEST_F(DataRepTest, ShippedQuotationPrintsEverySashWithFittings)
{
    // Each case renders the shipped template over a single left-main position and collects which
    // sash headings appear.
    struct Case
    {
        const char *name;
        const char *sash1, *sash2;
        QStringList sashes; // "Створка N" headings printed
        bool note;          // "Фурнитура для позиции не подобрана."
    };
    const Case cases[] = {
        {"second sash only", "", "B2", {"Створка 2"}, false},
        {"both sashes", "A1", "B2", {"Створка 1", "Створка 2"}, false},
        {"first sash only", "A1", "", {"Створка 1"}, false},
        {"no fittings", "", "", {}, true},
    };
    // The template is parsed once and hooked anew for each case.
    const ReportTemplate quotation =
        ReportTemplate::load(QStringLiteral(KARVELO_SOURCE_DIR "/data/demo/reports/order_quotation.html"));
    for (const Case &c : cases) {
        order.ClearPositions();
        addPosition(QStringLiteral("1"), true, 2, QString::fromLatin1(c.sash1), QString::fromLatin1(c.sash2));
        module.SetReportSource(&order);
        module.HookReport(quotation);
        const QString text = toPlainText(module.PrepareReport());
        QStringList sashes;
        static const QRegularExpression heading(QStringLiteral("Створка \\d"));
        for (auto it = heading.globalMatch(text); it.hasNext();)
            sashes << it.next().captured(0);
        // Duplicates are removed so the check compares which sashes appear, not how often their
        // heading prints.
        sashes.removeDuplicates();
        EXPECT_EQ(sashes, c.sashes) << c.name;
        EXPECT_EQ(text.contains(QStringLiteral("Фурнитура для позиции не подобрана.")), c.note) << c.name;
    }
}

} // namespace
