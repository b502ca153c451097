/*
 * Builds an SQL script that adds components, per-side size and angle limits, property values and
 * priced articles to the windows fixture's catalogue. FittingsFixture runs that script on the
 * catalogue connection and reopens the catalogue tables. It then loads currency rates into its own
 * member and points the pricing context at them. It also scripts the fake model services with
 * prices, names and a selection rule, and gives the order its systems and types. position() adds a
 * positioned construction that copies those order values. The destructor resets the pricing
 * context before the rates it points at are destroyed.
 */
#pragma once
// A configuration for the fittings dialog tests: the small window catalogue
// with sets, side tables, property values and priced articles added, the
// selection run scripted, and prices in roubles.
#include "../model/FakeModelServices.h"
#include "../windows/WindowsFixture.h"
#include "core/PricingContext.h"
#include "engine/CatalogPricing.h"
#include "model/CurrencyItem.h"
#include "model/Order.h"

namespace kvtest {

// Four sides of 100..3000 mm at right angles for each main set; "MBIG" only
// admits sides up to 200 mm, so it never fits the test sashes.
inline QString sideRows(const char *id, int maxSize)
{
    // One tuple per side 1..4, with values in FrnSide column order: MinSize 100, the given
    // MaxSize, angles 89..91, and zero for every radius column. For example, sideRows("MBIG", 200)
    // gives four tuples ('MBIG',n,100,200,89,91,0,0,0,0,0) joined by commas, with no statement
    // keyword around them.
    QStringList rows;
    for (int side = 1; side <= 4; ++side)
        rows << QStringLiteral("('%1',%2,100,%3,89,91,0,0,0,0,0)").arg(QString::fromUtf8(id)).arg(side).arg(maxSize);
    return rows.join(QLatin1Char(','));
}

inline QString fittingsCatalog()
{
    // Rows differ on purpose: MOFF has Use 0, MX has CommonGrp 1300, and M12, DH32, L42 and G22
    // have CommonGrp 0. PropKey links M10, DH31 and G20 to FrnProp groups 10, 20 and 30, and MWOOD
    // has Material 2. The last statement is left open after "values" for the side rows appended
    // below.
    QString sql = QString::fromUtf8(
        "insert into FrnComp(ID, \"Group\", SubGroup, Use, CommonGrp, Name, PropKey, Material) values"
        " ('M10',10,0,1,1100,'Окно одностворчатое',10,0),('MBIG',10,0,1,1100,'Окно маленькое',0,0),"
        " ('MOFF',10,0,0,1100,'Окно вне каталога',0,0),('MX',10,0,1,1300,'Чужая система',0,0),('MWOOD',10,0,1,1100,'Окно деревянное',0,2),"
        " ('M11',10,11,1,1100,'Главная левая',10,0),('M22',10,22,1,1100,'Вторая правая П',0,0),"
        " ('M23',10,23,1,1100,'Вторая правая ПО',0,0),('M21',10,21,1,1100,'Главная правая',0,0),"
        " ('M12',12,12,1,0,'Вторая левая П',0,0),('M13',10,13,1,1100,'Вторая левая ПО',0,0),"
        " ('M14',10,14,1,1100,'Вторая левая ПО2',0,0),('D11',11,0,1,1100,'Дверь',0,0),"
        " ('DH31',31,0,1,1100,'Ручка дверная',20,0),('DH33',33,0,1,1100,'Ручка с цилиндром',0,0),"
        " ('DH34',34,0,1,1100,'Ручка-скоба',0,0),('DH32',32,0,1,0,'Ручка балконная',0,0),"
        " ('L41',41,0,1,1100,'Замок дверной',0,0),('L43',43,0,1,1100,'Цилиндр-замок',0,0),"
        " ('L44',44,0,1,1100,'Замок под скобу',0,0),('L42',42,0,1,0,'Замок универсальный',0,0),"
        " ('L40',40,0,1,1100,'Замок оконный',0,0),('G20',20,0,1,1100,'Петли оконные',30,0),"
        " ('G21',21,0,1,1100,'Петли дверные',0,0),('G22',22,0,1,0,'Петли общие',0,0),"
        " ('C45',45,0,1,1100,'Цилиндр',0,0),('Z50',50,0,1,1100,'Доводчик',0,0),"
        " ('S46',46,0,1,1100,'Шпингалеты',0,0),('DOP1',70,0,1,1100,'Ограничитель',0,0),"
        " ('DOP2',70,0,1,1100,'Микропроветривание',0,0);"
        "insert into FrnSide(ID, Side, MinSize, MaxSize, MinAngle, MaxAngle, MinRadius, MaxRadius, FullRadius,"
        " HalfRadius, EllipseRadius) values ");
    // Only these sets and MBIG get side rows; the handle, lock, hinge and other components have
    // none.
    QStringList sides;
    for (const char *id : {"M10", "MX", "MOFF", "MWOOD", "M11", "M22", "M23", "M21", "M12", "M13", "M14", "D11"})
        sides << sideRows(id, 3000);
    sides << sideRows("MBIG", 200);
    // All side tuples go into a single insert statement, ended so that the next statement can
    // follow in the same script.
    sql += sides.join(QLatin1Char(',')) + QStringLiteral(";");
    // FrnProp maps PropKey 10 to five SysProp values and keys 20 and 30 to two each; Default is 1
    // only for 112 and 212. The Catalog groups 201, 215 and 208 lie in 200..299 and 1000 stands
    // apart, which the article choice tests rely on. A1's unit has a leading space.
    sql += QString::fromUtf8(
        "insert into SysProp(ID, GroupName, ValueName, Printable, Use) values"
        " (111,'Взломостойкость','Базовая',1,1),(112,'Взломостойкость','RC1',1,1),(113,'Взломостойкость','RC2',1,1),"
        " (121,'Микролифт','Нет',1,1),(122,'Микролифт','Есть',1,1),"
        " (211,'Исполнение ручки','Стандарт',1,1),(212,'Исполнение ручки','С ключом',1,1),"
        " (311,'Нагрузка петель','100 кг',1,1),(312,'Нагрузка петель','130 кг',1,1);"
        "insert into FrnProp(PropKey, ID, \"Default\") values (10,111,0),(10,112,1),(10,113,0),(10,121,0),(10,122,0),"
        " (20,211,0),(20,212,1),(30,311,0),(30,312,0);"
        "insert into Catalog(ID, \"Group\", ProdArticle, ProdArticle2, Name, Unit, Price, Currency, PriceGrp, Use)"
        " values ('A1',201,'ZA-1','ZB-1','Привод',' шт',100,1,0,1),('A2',215,'ZA-2','','Планка','шт',12.5,1,0,1),"
        " ('A3',1000,'ZA-3','','Уплотнитель','м',3,1,0,1),('A4',208,'ZA-4','','шпингалет верхний','шт',40,1,0,1);");
    return sql;
}

struct FittingsFixture : WindowsFixture
{
    FittingsFixture()
    {
        // The catalogue tables are closed and reopened after the script, so they are read again
        // with the inserted rows.
        kv::runSqlScript(dm->connectionName(kv::DatabaseKind::Catalog), fittingsCatalog(), QStringLiteral("fittings"));
        dm->CloseCatalogTables();
        dm->OpenCatalogTables();
        // The pricing context keeps a pointer to this member, which is why the destructor resets
        // the context.
        kv::LoadRates(&rates);
        kv::pricingContext().CurrentRates = &rates;
        kv::pricingContext().CurrentCurrency = 1;
        // The fake prices repeat the Catalog prices, and A2's 12.5 goes through fromDouble because
        // it is not a whole unit.
        services.prices = {{"A1", kv::Money::fromUnits(100)}, {"A2", kv::Money::fromDouble(12.5)},
                           {"A3", kv::Money::fromUnits(3)}, {"A4", kv::Money::fromUnits(40)}};
        services.names = {{"A1", "Привод"}, {"A2", "Планка"}, {"A3", "Уплотнитель"}, {"A4", "шпингалет верхний"}};
        // Every sash with a main set gets one drive; a hinge set adds two plates.
        services.selection = [](kv::TkvfFurnComp &c) {
            c.AddItem(QStringLiteral("A1"), c.MainSet, QString(), false, 0, QString(), 1, 1);
            if (!c.HingeSet.isEmpty())
                c.AddItem(QStringLiteral("A2"), c.HingeSet, QString(), false, 0, QString(), 2, 2);
        };
        // Values that position() copies into each new construction, so every position matches the
        // order.
        order.FurnSys = QStringLiteral("1101");
        order.ProfSys = QStringLiteral("P1");
        order.FurnColor = QStringLiteral("WH");
        order.FalzType = 101;
        order.DornType = 201;
        order.OpenType = 401;
        order.StulpType = 301;
    }
    ~FittingsFixture() { kv::pricingContext() = kv::PricingContext(); }

    // figure: 0 single sash, 1 two sashes right main, 2 two sashes left main.
    kv::TkvfConstruction &position(int figure, quint8 objectType = kv::TkvfConstruction::Window)
    {
        // Each call appends a further position, and every one gets PosNo "1".
        kv::TkvfConstruction &p = order.AddPosition();
        p.PosNo = QStringLiteral("1");
        p.Count = 1;
        p.ObjectType = objectType;
        p.Arrangement = figure == 1   ? kv::TkvfConstruction::RightMain
                        : figure == 2 ? kv::TkvfConstruction::LeftMain
                                      : kv::TkvfConstruction::SingleSash;
        p.FurnSys = order.FurnSys;
        p.ProfSys = order.ProfSys;
        p.FurnColor = order.FurnColor;
        p.FalzType = order.FalzType;
        p.OpenType = order.OpenType;
        kv::TShapeRecord shape;
        // 800 mm wide for one sash and 1400 mm for two; X and Y of 700 split 1400 into two equal
        // sashes. The figure number is stored as the shape kind.
        shape.B = figure == 0 ? 800 : 1400;
        shape.H = 1300;
        shape.Kind = quint8(figure);
        shape.X = shape.Y = 700; // the two sashes' widths
        p.SetShape(shape, order.DornType);
        return p;
    }

    kv::TkvfOrder order;
    kv::TkvfCurrencyList rates;
    FakeModelServices services;
};

} // namespace kvtest
