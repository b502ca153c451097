// Catalogue lookups, currency rates and article prices.
#include "support/CatalogFixture.h"
#include "support/QStringPrinter.h"
#include "core/PricingContext.h"
#include "engine/CatalogLookups.h"
#include "engine/CatalogPricing.h"
#include "model/CurrencyItem.h"
#include "tools/Errors.h"
#include "tools/RecordingMessages.h"

#include <gtest/gtest.h>
#include <functional>

using namespace kv;

namespace {

// Seed data for every lookup below. A1 to A6 cover price groups 5 and 6, group 0, a currency (7)
// and a group (77) that have no rows. 'a1' is a row of its own beside 'A1'. Each H row has a price
// whose conversion or price group lands exactly on a half of the fourth decimal. There is no
// currency 7 or 9, and ParamList row 501 sets every column to 5.
const char *const Catalogue =
    "insert into Currency(ID, Name, Value, Dec, Nominative, Genitive, GenitivePlural, Gender) values "
    "(1,'EUR',2.5,2,'евро','евро','евро',2),(2,'RUB',1.25,2,'рубль','рубля','рублей',0),"
    "(3,'CNY',0.1,1,'юань','юаня','юаней',0),(4,'BAS',1,4,'','','',0),(5,'THR',0.3,2,'','','',0),"
    "(6,'HLF',97.125,2,'','','',0),(8,'OCT',0.8,2,'','','',0);"
    "insert into PriceGrp(GroupID, Name, Reduce_1, Reduce_2) values (5,'Скидка',-10,3.25),(6,'Наценка',5.5,0),"
    "(7,'Скидка 12,5',-12.5,0),(8,'Наценка 12,5',12.5,0);"
    "insert into Catalog(ID, Name, Unit, ProdArticle, ProdArticle2, UseArticle, Price, Currency, PriceGrp, Virtual) values "
    "('A1','Петля','шт','P-1','P-2',2,10,1,5,0),"
    "('A2','Ручка','шт','H-1','H-2',1,10,1,0,1),"
    "('A3','Штанга','м','','',0,10,7,0,0),"
    "('A4','Винт','шт','','',0,100000,3,0,0),"
    "('A5','Упор','шт','','',0,10,1,77,0),"
    "('A6','Шайба','шт','','',0,1,3,6,0),"
    "('a1','строчные','шт','','',0,1,1,0,0),"
    // Exact halves of 1/10000 after conversion or price group.
    "('H1','','шт','','',0,3.45,6,0,0),('H2','','шт','','',0,3.47,6,0,0),('H3','','шт','','',0,-3.45,6,0,0),"
    "('H4','','шт','','',0,0.002,4,7,0),('H5','','шт','','',0,0.006,4,7,0),('H6','','шт','','',0,-0.002,4,7,0),"
    "('H7','','шт','','',0,0.0004,4,8,0),('H8','','шт','','',0,0.0012,4,8,0),"
    "('H9','','шт','','',0,0.0038,4,0,0),('H10','','шт','','',0,0.0034,4,0,0);"
    "insert into FrnComp(ID, Name, \"Group\", ScrColor, Image, Printable, PrintName) values "
    "('SET1','Основной',11,255,7,1,'Комплект 1'),('SET2','Без печати',12,0,0,0,'Скрытый');"
    "insert into FrnSide(ID, Side, HandleDirect) values ('SET1',1,2),('SET1',2,1);"
    "insert into SysList(ID, Name, CommonGrp, BaseColor) values ('SYS','Система',300,'W');"
    "insert into SysProf(SchlSysID, FurnSysID, Name) values ('PS','100','Ответные');"
    "insert into COLORSET(Color, Name) values ('W','Белый');"
    "insert into ParamList(ID, Name, FalzLuft, FalzSize, FalzPos, DornMass, StulpType, OpenType) values "
    "(112,'Фальц 12',12,20,9,0,0,0),(235,'Дорн 35',0,0,0,35.5,0,0),(302,'Штульп',0,0,0,0,2,0),"
    "(401,'Поворотное',0,0,0,0,0,3),(501,'Вне видов',5,5,5,5,5,5);";

// Each test gets a fresh catalogue database, rates read from its Currency table and a global
// pricing context whose document currency is 2 (RUB, rate 1.25).
class Lookups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rows are inserted first, so that opening the tables and LoadRates both see them.
        f.sql(QString::fromUtf8(Catalogue));
        ASSERT_TRUE(f.dm.OpenCatalogTables());
        // The lookup functions take no database argument, so the fixture's data module must be the
        // one TDM::instance() returns.
        ASSERT_EQ(TDM::instance(), &f.dm);
        // Fills rates with one entry per Currency row, in table order.
        LoadRates(&rates);
        // The context keeps a pointer to the rates member, which lives as long as the fixture.
        // GetArticlePrice and ConvertAmount read the document currency and the rates from it.
        pricingContext() = PricingContext{&rates, 2, 20.0f};
    }
    // Restores the default context, so no later test keeps a pointer into this fixture's rates.
    void TearDown() override { pricingContext() = PricingContext{}; }

    kvtest::CatalogFixture f;
    TkvfCurrencyList rates;
};

// Runs call and returns the text of the kv Error it throws, or "<no error>" when it returns
// normally, so a missing throw shows up as a string mismatch. Exceptions of other types escape and
// fail the test.
QString errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Error &e) {
        return e.text();
    }
    return QStringLiteral("<no error>");
}

// Text raised when a code is absent from Catalog during a name lookup. GetArticlePrice raises the
// same text for a missing article, which the price cases mark with "N".
const QString ErrN = QStringLiteral("В каталоге отсутствуют данные для [%1]!\r\n(Поиск [Наименование] через [Код])");

} // namespace

TEST_F(Lookups, ArticleReadsWithTheirDefaultsAndErrors)
{
    // 'a2' has no row at all. The case of a code matters: 'a1' and 'A1' return different names
    // below.
    EXPECT_TRUE(LocateArticle(QStringLiteral("A1")));
    EXPECT_FALSE(LocateArticle(QStringLiteral("a2")));
    EXPECT_EQ(GetArticleName(QStringLiteral("A1"), false), QStringLiteral("Петля"));
    EXPECT_EQ(GetArticleName(QStringLiteral("a1"), false), QStringLiteral("строчные"));
    // The bool is the silent flag. True turns a missing code into an empty result; false turns it
    // into an Error naming the code and the column being looked up.
    EXPECT_EQ(GetArticleName(QStringLiteral("ZZ"), true), QString());
    EXPECT_EQ(errorOf([] { GetArticleName(QStringLiteral("ZZ"), false); }), ErrN.arg(QStringLiteral("ZZ")));
    EXPECT_EQ(GetArticleUnit(QStringLiteral("A3")), QStringLiteral("м"));
    EXPECT_EQ(errorOf([] { GetArticleUnit(QStringLiteral("ZZ")); }),
              QStringLiteral("В каталоге отсутствуют данные для [ZZ]!\r\n(Поиск [Ед.изм] через [Код])"));

    const ArticleInfo info = GetArticleInfo(QStringLiteral("A1"), false);
    EXPECT_EQ(info.ProdArticle, QStringLiteral("P-1"));
    EXPECT_EQ(info.ProdArticle2, QStringLiteral("P-2"));
    EXPECT_EQ(info.Name, QStringLiteral("Петля"));
    EXPECT_EQ(info.Unit, QStringLiteral("шт"));
    // Silent and missing: every field comes back empty.
    const ArticleInfo none = GetArticleInfo(QStringLiteral("ZZ"), true);
    EXPECT_TRUE(none.ProdArticle.isEmpty() && none.Name.isEmpty() && none.Unit.isEmpty());
    const QString errA = QStringLiteral("В каталоге отсутствуют данные для [ZZ]!\r\n(Поиск [Артикул производителя] через [Код])");
    EXPECT_EQ(errorOf([] { GetArticleInfo(QStringLiteral("ZZ"), false); }), errA);

    // which picks the producer article: 1 reads ProdArticle, 2 reads ProdArticle2 and 3 yields
    // nothing. 0 follows the row's UseArticle, so UseArticle 2 on A1 gives P-2 and 1 on A2 gives
    // H-1. A missing code raises the same text as GetArticleInfo.
    struct MakerCase
    {
        const char *code;
        int which;
        const char *expected;
    } makers[] = {{"A1", 0, "P-2"}, {"A1", 1, "P-1"}, {"A1", 2, "P-2"}, {"A1", 3, ""},
                  {"A2", 0, "H-1"}, {"A2", 2, "H-2"}, {"ZZ", 1, ""}};
    for (const MakerCase &m : makers)
        EXPECT_EQ(GetMakerArticle(QString::fromLatin1(m.code), m.which, true), QString::fromUtf8(m.expected))
            << m.code << " " << m.which;
    EXPECT_EQ(errorOf([] { GetMakerArticle(QStringLiteral("ZZ"), 1, false); }), errA);

    // A field name that is not a Catalog column, an empty code or an empty field name gives an
    // invalid QVariant without raising, even when not silent. Only a missing article raises, and
    // with a message of its own.
    EXPECT_EQ(GetArticleField(QStringLiteral("A1"), QStringLiteral("Unit"), false).toString(), QStringLiteral("шт"));
    EXPECT_FALSE(GetArticleField(QStringLiteral("A1"), QStringLiteral("GOST"), false).isValid());
    EXPECT_FALSE(GetArticleField(QString(), QStringLiteral("Unit"), false).isValid());
    EXPECT_FALSE(GetArticleField(QStringLiteral("A1"), QString(), false).isValid());
    EXPECT_FALSE(GetArticleField(QStringLiteral("ZZ"), QStringLiteral("Unit"), true).isValid());
    EXPECT_EQ(errorOf([] { GetArticleField(QStringLiteral("ZZ"), QStringLiteral("Unit"), false); }),
              QStringLiteral("В каталоге не найден материал с кодом [ZZ]!"));

    // Virtual is read from its column; an unknown or empty code simply gives false.
    EXPECT_TRUE(IsVirtualArticle(QStringLiteral("A2")));
    EXPECT_FALSE(IsVirtualArticle(QStringLiteral("A1")));
    EXPECT_FALSE(IsVirtualArticle(QStringLiteral("ZZ")));
    EXPECT_FALSE(IsVirtualArticle(QString()));
}

TEST_F(Lookups, SetsSidesSystemsAndColours)
{
    // Set IDs are compared with case, so 'set1' is unknown and its group falls back to 0.
    EXPECT_EQ(GetComponentGroup(QStringLiteral("SET1")), 11);
    EXPECT_EQ(GetComponentGroup(QStringLiteral("set1")), 0);
    EXPECT_EQ(GetComponentScreenColor(QStringLiteral("SET1")), 255);
    // An unknown set gets 16777215 as its screen colour and 0 as its image.
    EXPECT_EQ(GetComponentScreenColor(QStringLiteral("NONE")), 16777215);
    EXPECT_EQ(GetComponentImage(QStringLiteral("SET1")), 7);
    EXPECT_EQ(GetComponentImage(QStringLiteral("NONE")), 0);
    // The Printable flag is returned, and PrintName is written through the reference even when
    // that flag is 0. For an unknown set the string is cleared, which the "old" seed makes
    // visible.
    QString printName = QStringLiteral("old");
    EXPECT_TRUE(GetComponentPrintInfo(QStringLiteral("SET1"), printName));
    EXPECT_EQ(printName, QStringLiteral("Комплект 1"));
    EXPECT_FALSE(GetComponentPrintInfo(QStringLiteral("SET2"), printName));
    EXPECT_EQ(printName, QStringLiteral("Скрытый"));
    EXPECT_FALSE(GetComponentPrintInfo(QStringLiteral("NONE"), printName));
    EXPECT_EQ(printName, QString());
    // HandleDirect is read per set and side; SET1 has no row for side 3, so the result is 0.
    EXPECT_EQ(GetHandleDirection(QStringLiteral("SET1"), 1), 2);
    EXPECT_EQ(GetHandleDirection(QStringLiteral("SET1"), 2), 1);
    EXPECT_EQ(GetHandleDirection(QStringLiteral("SET1"), 3), 0);

    // Only GetSystemGroup takes a silent flag. The name, base-colour, strike-system and colour
    // lookups return an empty string for an unknown key, and they also compare with case.
    EXPECT_EQ(GetSystemGroup(QStringLiteral("SYS"), false), 300);
    EXPECT_EQ(GetSystemGroup(QStringLiteral("sys"), true), 0);
    EXPECT_EQ(errorOf([] { GetSystemGroup(QStringLiteral("sys"), false); }),
              QStringLiteral("В БД отсутствуют данные для системы [sys]!"));
    EXPECT_EQ(GetSystemName(QStringLiteral("SYS")), QStringLiteral("Система"));
    EXPECT_EQ(GetSystemName(QStringLiteral("X")), QString());
    EXPECT_EQ(GetSystemBaseColor(QStringLiteral("SYS")), QStringLiteral("W"));
    EXPECT_EQ(GetStrikeSystemName(QStringLiteral("PS")), QStringLiteral("Ответные"));
    EXPECT_EQ(GetStrikeSystemName(QStringLiteral("ps")), QString());
    EXPECT_EQ(GetColorName(QStringLiteral("W")), QStringLiteral("Белый"));
    EXPECT_EQ(GetColorName(QString()), QString());
}

TEST_F(Lookups, ParameterCodesFillTheRecordOrRaise)
{
    // Each field is seeded with 99, so every getter is seen to overwrite exactly the fields it
    // owns.
    SashParams p;
    p.FalzLuft = p.FalzSize = p.FalzPos = 99;
    p.DornMass = 99;
    p.OpenType = 99;
    // Each code belongs to one kind: 112 carries the rebate triple, 235 the dorn measure, 302 the
    // stulp kind and 401 the opening kind.
    GetRebateParams(112, p, false);
    EXPECT_EQ(p.FalzLuft, 12);
    EXPECT_EQ(p.FalzSize, 20);
    EXPECT_EQ(p.FalzPos, 9);
    GetDornMass(235, p, false);
    EXPECT_FLOAT_EQ(p.DornMass, 35.5f);
    GetOpeningKind(401, p, false);
    EXPECT_EQ(p.OpenType, 3);
    EXPECT_EQ(GetStulpKind(302, false), 2);

    // Missing codes: zeros when silent, otherwise the code's own text. A row
    // outside a view's range (501) is missing for all of them.
    GetRebateParams(501, p, true);
    EXPECT_EQ(p.FalzLuft + p.FalzSize + p.FalzPos, 0);
    GetDornMass(501, p, true);
    EXPECT_EQ(p.DornMass, 0.0f);
    GetOpeningKind(501, p, true);
    EXPECT_EQ(p.OpenType, 0);
    EXPECT_EQ(GetStulpKind(501, true), 0);
    SashParams q;
    // 235 and 112 exist in ParamList but belong to the other kind, so each getter reports them as
    // missing. Code 0 has no row at all.
    EXPECT_EQ(errorOf([&] { GetRebateParams(235, q, false); }),
              QStringLiteral("В БД параметров фальца отсутствуют данные для кода [235]!"));
    EXPECT_EQ(errorOf([&] { GetDornMass(112, q, false); }),
              QStringLiteral("В БД параметров дорнмасса отсутствуют данные для кода [112]!"));
    EXPECT_EQ(errorOf([] { GetStulpKind(501, false); }),
              QStringLiteral("В БД типов штульпа отсутствуют данные для кода [501]!"));
    EXPECT_EQ(errorOf([&] { GetOpeningKind(0, q, false); }),
              QStringLiteral("В БД типов открываний створок отсутствуют данные для кода [0]!"));

    // Name lookups follow the same kinds: 112 is not an opening code, so its opening name is
    // empty.
    EXPECT_EQ(GetRebateName(112), QStringLiteral("Фальц 12"));
    EXPECT_EQ(GetDornName(235), QStringLiteral("Дорн 35"));
    EXPECT_EQ(GetStulpName(302), QStringLiteral("Штульп"));
    EXPECT_EQ(GetOpeningName(401), QStringLiteral("Поворотное"));
    EXPECT_EQ(GetOpeningName(112), QString());
}

TEST_F(Lookups, CurrencyReads)
{
    // An unknown currency gives an empty name and falls back to 2 decimals.
    EXPECT_EQ(GetCurrencyName(1), QStringLiteral("EUR"));
    EXPECT_EQ(GetCurrencyName(9), QString());
    EXPECT_EQ(GetCurrencyDecimals(3), 1);
    EXPECT_EQ(GetCurrencyDecimals(9), 2);
    CurrencyWords words;
    // Gender maps 0 to Masculine and 2 to Neuter; decimals are copied from Dec.
    EXPECT_TRUE(GetCurrencyWords(2, words));
    EXPECT_EQ(words.nominative, QStringLiteral("рубль"));
    EXPECT_EQ(words.genitive, QStringLiteral("рубля"));
    EXPECT_EQ(words.genitivePlural, QStringLiteral("рублей"));
    EXPECT_EQ(words.gender, WordGender::Masculine);
    EXPECT_EQ(words.decimals, 2);
    EXPECT_TRUE(GetCurrencyWords(1, words));
    EXPECT_EQ(words.gender, WordGender::Neuter);
    // On failure the out-parameter keeps its previous contents and is not reset.
    CurrencyWords untouched;
    untouched.nominative = QStringLiteral("keep");
    untouched.decimals = 7;
    EXPECT_FALSE(GetCurrencyWords(9, untouched));
    EXPECT_EQ(untouched.nominative, QStringLiteral("keep"));
    EXPECT_EQ(untouched.decimals, 7);
}

TEST_F(Lookups, RatesFromTheCurrencyTable)
{
    // The seven Currency rows (IDs 1 to 6 and 8) give seven entries in table order, so index 2 is
    // CNY.
    ASSERT_EQ(rates.count(), 7);
    EXPECT_EQ(rates.at(0).ID, 1);
    EXPECT_EQ(rates.at(0).Rate, 2.5f);
    EXPECT_EQ(rates.at(2).Rate, 0.1f); // single precision
    // GetRate tells an unknown currency (-1) apart from a null list (0); FindRateIndex returns -1
    // for both.
    EXPECT_EQ(GetRate(&rates, 2), 1.25f);
    EXPECT_EQ(GetRate(&rates, 9), -1.0f);
    EXPECT_EQ(GetRate(nullptr, 2), 0.0f);
    EXPECT_EQ(FindRateIndex(&rates, 3), 2);
    EXPECT_EQ(FindRateIndex(&rates, 9), -1);
    EXPECT_EQ(FindRateIndex(nullptr, 3), -1);

    // stale starts with a foreign entry, which shows that LoadRates empties the list before
    // filling it.
    TkvfCurrencyList stale;
    stale.add(18, 8.0f);
    LoadRates(&stale); // replaces, does not append
    EXPECT_EQ(stale.count(), 7);
    EXPECT_EQ(stale.FindRateIndex(18), -1);
    // A null list is accepted without throwing.
    LoadRates(nullptr);
}

// Worked example for A1: 10 EUR at 2.5 is 25, and divided by the document rate 1.25 it is 20.0000.
// Group 5's Reduce_1 of -10 percent then gives 18.0000; its Reduce_2 of 3.25 plays no part. A6
// shows the order of steps: 1 CNY at 0.1 over 0.3 is rounded to 0.3333, then 0.3333 × 1.055 =
// 0.3516, whereas the unrounded 0.33333 would give 0.3517.
TEST_F(Lookups, ArticlePrices)
{
    // Templates for a rate that is absent from the document's list or negative; %1 names the
    // currency and %2 the article.
    const QString missing = QStringLiteral("В курсах валют документа нет курса %1!\r\n(Цена артикула [%2])");
    const QString negative = QStringLiteral("Курс %1 в документе отрицательный!\r\n(Цена артикула [%2])");
    // dropRate removes that currency's entry from the case's copy of the rates, and negateRate
    // flips its sign; 0 leaves the list as loaded.
    struct Case
    {
        const char *what;
        const char *code;
        qint32 documentCurrency;
        bool withRates;
        bool silent;
        QString price; // or the error text
        qint32 dropRate = 0;   // currency taken out of the document's rates
        qint32 negateRate = 0; // currency whose rate is made negative
    } cases[] = {
        {"worked example: 10 at 2.5 into 1.25, Reduce_1 -10", "A1", 2, true, false, "18.0000"},
        {"price group 0 leaves the converted price", "A2", 2, true, false, "20.0000"},
        {"single-precision 0.1 rate", "A4", 4, true, false, "10000.0001"},
        {"converted price rounded before the group is applied", "A6", 5, true, false, "0.3516"},
        // 3.4500 × 97.125 = 335.08125: the half goes down to the even neighbour.
        {"conversion, half down", "H1", 4, true, false, "335.0812"},
        {"conversion, half up", "H2", 4, true, false, "337.0238"},        // 337.02375
        {"conversion of a negative price", "H3", 4, true, false, "-335.0812"},
        // 0.0020 × 0.875 = 0.00175
        {"discount, half up", "H4", 4, true, false, "0.0018"},
        {"discount, half down", "H5", 4, true, false, "0.0052"},           // 0.00525
        {"discount of a negative price", "H6", 4, true, false, "-0.0018"},
        {"surcharge, half down", "H7", 4, true, false, "0.0004"},          // 0.00045
        {"surcharge, half up", "H8", 4, true, false, "0.0014"},            // 0.00135
        // The document rate 0.8 (single) counts as 0.8000: 0.0038 / 0.8 = 0.00475.
        {"document rate, half up", "H9", 8, true, false, "0.0048"},
        {"document rate, half down", "H10", 8, true, false, "0.0042"},     // 0.00425
        {"missing article, silent", "ZZ", 2, true, true, "0.0000"},
        {"missing article", "ZZ", 2, true, false, "N"},
        {"missing article before the missing rate list", "ZZ", 2, false, false, "N"},
        {"missing article, silent, no rate list", "ZZ", 2, false, true, "0.0000"},
        {"no active document", "A1", 2, false, true, "Значение текущей валюты = 0!"},
        {"missing price group, even silent", "A5", 2, true, true,
         "В каталоге ценовых групп отсутствуют данные для группы [77]!"},
        {"document currency unknown to the catalogue", "A2", 9, true, false,
         missing.arg(QStringLiteral("валюты документа с кодом [9]"), QStringLiteral("A2"))},
        {"document currency missing from the rates", "A2", 2, true, true,
         missing.arg(QStringLiteral("валюты документа [RUB] (код 2)"), QStringLiteral("A2")), 2},
        {"article currency unknown to the catalogue", "A3", 2, true, false,
         missing.arg(QStringLiteral("валюты с кодом [7]"), QStringLiteral("A3"))},
        {"article currency missing from the rates, even silent", "A1", 2, true, true,
         missing.arg(QStringLiteral("валюты [EUR] (код 1)"), QStringLiteral("A1")), 1},
        {"negative article rate", "A1", 2, true, false,
         negative.arg(QStringLiteral("валюты [EUR] (код 1)"), QStringLiteral("A1")), 0, 1},
        {"negative document rate", "A1", 2, true, false,
         negative.arg(QStringLiteral("валюты документа [RUB] (код 2)"), QStringLiteral("A1")), 0, 2},
    };
    // The cases fix the order of checks. A missing article is reported before a missing rate list,
    // and a silent missing article gives 0.0000. A missing price group, an absent rate list and a
    // currency absent from the rates all raise even when silent.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits its own copy, so the fixture's rates stay intact for the next case.
        TkvfCurrencyList caseRates = rates;
        if (c.dropRate)
            caseRates.removeAt(caseRates.FindRateIndex(c.dropRate));
        if (c.negateRate)
            caseRates.at(caseRates.FindRateIndex(c.negateRate)).Rate *= -1;
        // withRates false installs a null rate list, the state the cases call no active document.
        pricingContext() = PricingContext{c.withRates ? &caseRates : nullptr, c.documentCurrency, 0.0f};
        const QString code = QString::fromLatin1(c.code);
        QString got;
        try {
            got = GetArticlePrice(code, c.silent).toString();
        } catch (const Error &e) {
            got = e.text();
        }
        // "N" stands for ErrN filled in with the case's own code.
        EXPECT_EQ(got, c.price == QLatin1String("N") ? ErrN.arg(code) : c.price);
    }
}

// ConvertAmount takes the source currency, the amount and the target rate, and reads the source
// rate from the pricing context: 10 × 2.5 / 1.25 = 20.
TEST_F(Lookups, ConversionAndPriceGroupColumns)
{
    EXPECT_EQ(ConvertAmount(1, Money::fromUnits(10), Money::parse(QStringLiteral("1.25")).value()).toString(),
              QStringLiteral("20.0000"));
    // 1 × 0.1 (single) / 3 = 0.0333333338 → 0.0333
    EXPECT_EQ(ConvertAmount(3, Money::fromUnits(1), Money::fromUnits(3)).toString(), QStringLiteral("0.0333"));
    // A zero target rate raises, and so does a source currency with no entry in the context's
    // rates.
    EXPECT_EQ(errorOf([] { ConvertAmount(1, Money::fromUnits(1), Money()); }),
              QStringLiteral("Значение текущей валюты = 0!"));
    EXPECT_EQ(errorOf([] { ConvertAmount(7, Money::fromUnits(1), Money::fromUnits(1)); }),
              QStringLiteral("В курсах валют документа нет курса валюты с кодом [7]!"));
    // A rate near 1e9 times a count of 99999: beyond the 64-bit range.
    TkvfCurrencyList huge;
    // 2e9 is exact in single precision, so 99999 × 2e9 = 199998000000000 exactly. Scaled to four
    // decimals that is about 2e18, inside the signed 64-bit limit near 9.22e18; the amount 100
    // times larger is not.
    huge.add(1, 2e9f);
    huge.add(2, 1.0f);
    // ConvertAmount reads this list through the context, and TearDown restores the default
    // afterwards.
    pricingContext() = PricingContext{&huge, 2, 0.0f};
    EXPECT_EQ(errorOf([] { ConvertAmount(1, Money::fromUnits(99999) * std::int64_t(100), Money::fromUnits(1)); }),
              QStringLiteral("Денежная сумма выходит за допустимые пределы!"));
    EXPECT_EQ(ConvertAmount(1, Money::fromUnits(99999), Money::fromUnits(1)).toString(),
              QStringLiteral("199998000000000.0000"));
    // The second argument picks the column: 0 is Reduce_1 and 1 is Reduce_2. Group 0 has no row,
    // so it raises here, although a Catalog PriceGrp of 0 means no group in GetArticlePrice.
    EXPECT_DOUBLE_EQ(GetPriceGroupReduce(5, 0), -10.0);
    EXPECT_DOUBLE_EQ(GetPriceGroupReduce(5, 1), 3.25);
    EXPECT_EQ(errorOf([] { GetPriceGroupReduce(0, 0); }),
              QStringLiteral("В каталоге ценовых групп отсутствуют данные для группы [0]!"));
}
