/*
 * Writes a deterministic test catalogue of fittings into a new catalogue database, and builds
 * matching order JSON without touching the database. Both sides start from makePlan, which depends
 * only on the set count, so the set IDs an order names exist in a catalogue written with the same
 * options. Writer::run registers every table and writes the shared reference rows. Then, for each
 * system group, it writes the elements with their articles, the strike plates, covers and
 * accessories hung on those articles, and finally the sets, whose rows pick from that group's
 * pools. All random choices come from one Rng seeded by the options, so equal options give equal
 * rows in equal order.
 */
#include "SyntheticCatalog.h"

#include "core/Database.h"
#include "tools/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <array>
#include <map>
#include <vector>

namespace kv {

namespace {

// splitmix64: the same numbers on every platform and Qt version, so a seed
// names one catalogue for good.
class Rng
{
public:
    // The seed is the whole state, so equal seeds give equal sequences.
    explicit Rng(quint64 seed) : m_state(seed) {}
    // Each call steps the counter by a constant and mixes it, so an output depends only on the
    // seed and how many calls came before.
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo..hi inclusive
    int range(int lo, int hi) { return lo + int(next() % quint64(hi - lo + 1)); }
    // True for p of every 100 residues: p 0 never holds, p 100 always does.
    bool percent(int p) { return int(next() % 100) < p; }
    // The vector must not be empty; each pool it is used on gains elements of every kind in each
    // round.
    template <typename T>
    const T &pick(const std::vector<T> &v) { return v[size_t(next() % v.size())]; }

private:
    quint64 m_state;
};

// ---------------------------------------------------------------------------
// The plan: system groups and the IDs of their sets by role. It depends only
// on the set count, so the order generator finds the same sets as the writer.

enum Role {
    // sets() loops in this order, and setRows tests "role <= DoorMain", so the six sash roles must
    // stay first.
    MainSingle, MainLeft, MainRight, SecondaryLeft, SecondaryRight, DoorMain, HingeSet, HandleSet,
    WindowLock, DoorLock, CylinderSet, CloserSet, LatchSet, ExtraSet, RoleCount
};

struct RoleInfo
{
    const char *code;
    int weight; // share of a group's sets, percent
    int group;  // FrnComp.Group
};

// The weights sum to 100, so the shares add up to the group size before the minimum of one per
// role; each code goes into setId.
constexpr std::array<RoleInfo, RoleCount> kRoles = {{
    {"PO", 28, 10}, {"GL", 4, 10}, {"GR", 4, 10}, {"VL", 5, 10}, {"VR", 5, 10}, {"DV", 6, 11},
    {"PT", 10, 20}, {"RU", 10, 30}, {"ZO", 2, 40}, {"ZD", 3, 41}, {"CL", 3, 45}, {"DO", 2, 50},
    {"SH", 4, 46}, {"DP", 14, 70},
}};

// Below 1000 sets there is one group, and a further group comes with each full 500.
constexpr int kSetsPerGroup = 500;

struct GroupPlan
{
    // 3000 for the first group, plus 100 for each later one.
    int base = 0;                              // system group, a multiple of 100
    std::array<int, RoleCount> count{};        // sets per role
    // For example, base 3100, MainLeft and k 7 give "S031-GL-0007".
    QString setId(Role r, int k) const
    {
        return QStringLiteral("S%1-%2-%3").arg(base / 100, 3, 10, QLatin1Char('0'))
            .arg(QLatin1String(kRoles[r].code)).arg(k, 4, 10, QLatin1Char('0'));
    }
    // Every tenth single-sash main set belongs to the first system of the group only.
    int commonGrp(Role r, int k) const { return r == MainSingle && k % 10 == 9 ? base + 1 : base; }
    // Group 3000 has systems "3001" and "3002". These are the numbers SysList uses as CommonGrp,
    // so commonGrp's base+1 means the first system.
    QString system(int i) const { return QString::number(base + 1 + i); }
    // For base 3000 this gives "P30A", "P30B" and "P30C".
    QString profSys(int i) const { return QStringLiteral("P%1%2").arg(base / 100).arg(QLatin1Char(char('A' + i))); }
};

// Splits the sets evenly over the groups, with earlier groups taking the remainder. Each role gets
// its weight's share, with at least one set.
std::vector<GroupPlan> makePlan(int sets)
{
    const int groups = std::max(1, sets / kSetsPerGroup);
    std::vector<GroupPlan> plan(static_cast<size_t>(groups));
    for (int g = 0; g < groups; ++g) {
        GroupPlan &p = plan[size_t(g)];
        p.base = 3000 + 100 * g;
        // For 1001 sets there are two groups, the first with 501 sets and the second with 500.
        const int n = sets / groups + (g < sets % groups ? 1 : 0);
        int used = 0;
        for (int r = 0; r < RoleCount; ++r) {
            p.count[size_t(r)] = std::max(1, n * kRoles[size_t(r)].weight / 100);
            // For n 501 the floored shares total 500, so MainSingle takes the extra one and ends
            // at 141. For n 14 the minimums push the total to 16, so MainSingle drops from 3 to 1.
            used += p.count[size_t(r)];
        }
        // The rest goes to (or comes from) the single-sash main sets, the largest role.
        p.count[MainSingle] += n - used;
    }
    return plan;
}

// ---------------------------------------------------------------------------
// Elements and their articles

enum Kind { Gear, Scissors, Corner, Coloured, Hinge, Lock, Plate, Stulp, Rod, SideLen, Thickness, Weight, DoorLockEl, Composite, KindCount };

// One round of elements: the mix a group's documentation grows by.
constexpr std::array<std::pair<Kind, int>, 14> kRound = {{
    {Lock, 6}, {Coloured, 4}, {Plate, 3}, {Rod, 2}, {Gear, 1}, {Scissors, 1}, {Corner, 1}, {Hinge, 1},
    {Stulp, 1}, {SideLen, 1}, {Thickness, 1}, {Weight, 1}, {DoorLockEl, 1}, {Composite, 2},
}};

// Order matters: the first six colours are offered by every system, and the first four get
// coloured covers on hinges and scissors.
const QStringList kColours = {QStringLiteral("SL"), QStringLiteral("WH"), QStringLiteral("BR"), QStringLiteral("TI"),
                              QStringLiteral("GD"), QStringLiteral("AN"), QStringLiteral("ZD"), QStringLiteral("OR")};
// Paired with kColours by index.
const QStringList kColourNames = {QStringLiteral("серебро"), QStringLiteral("белый"), QStringLiteral("коричневый"),
                                  QStringLiteral("титан"), QStringLiteral("золото"), QStringLiteral("антрацит"),
                                  QStringLiteral("золотой дуб"), QStringLiteral("орех")};

// lo and hi are inclusive; handle is the handle height used by gear articles.
struct Range
{
    int lo, hi, handle;
};
const std::vector<Range> kGearRanges = {{30, 59, 250}, {60, 89, 400}, {90, 139, 600}, {140, 199, 800}, {200, 300, 1000}};
const std::vector<Range> kScissorRanges = {{30, 59, 0}, {60, 89, 0}, {90, 129, 0}, {130, 200, 0}};
const std::vector<Range> kSideRanges = {{300, 799, 0}, {800, 1299, 0}, {1300, 1999, 0}, {2000, 3000, 0}};
const std::vector<Range> kThicknessRanges = {{40, 64, 0}, {65, 84, 0}, {85, 150, 0}};
// One door-lock article per value, used as both DornMassMin and DornMassMax.
const std::vector<int> kDoorDorns = {25, 30, 35, 45};

// The number of articles element() writes for one element of a kind, which must match its loops
// because the article budget counts with it; for example, Gear gives two axes times five ranges,
// 10.
int articlesOf(Kind k)
{
    switch (k) {
    case Gear: return int(kGearRanges.size()) * 2;
    case Scissors: return int(kScissorRanges.size()) * 2;
    case Corner: return 2;
    case Coloured: return int(kColours.size()) + 1;
    case Hinge: return 4;
    case Lock: return 1;
    case Plate: return 3;
    case Stulp: return 3;
    case Rod: return 1;
    case SideLen: return int(kSideRanges.size());
    case Thickness: return int(kThicknessRanges.size());
    case Weight: return 2;
    case DoorLockEl: return int(kDoorDorns.size());
    case Composite: return 0; // virtual element, or one virtual article (counted below)
    case KindCount: break;
    }
    return 0;
}

// With the tables above, a round writes 93 articles for its elements plus the one virtual
// composite article, 94 in all.
int roundArticles()
{
    int n = 1; // the second composite of a round carries a virtual article
    for (const auto &[k, count] : kRound)
        n += articlesOf(k) * count;
    return n;
}

// Covers (two designs in every colour plus an uncoloured one each), fasteners.
constexpr int kFixedGroupArticles = 2 * 9 + 4;

// ---------------------------------------------------------------------------
// Writing

class Table
{
public:
    // Prepares one INSERT per table and reuses it for every row. Quoting lets names such as Group
    // and Default be columns. An unknown table or column fails at prepare with an Error.
    Table(QSqlDatabase &db, const QString &name, const QStringList &columns) : m_columns(columns), m_query(db)
    {
        QStringList quoted, marks;
        for (const QString &c : columns) {
            quoted << QLatin1Char('"') + c + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        if (!m_query.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(name, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
            throw Error(m_query.lastError().text());
        m_name = name;
    }
    // Values by column name; missing columns take their default (0 or '').
    void insert(const QHash<QString, QVariant> &values)
    {
        // Binds by position in column order; an absent column would bind an invalid QVariant, but
        // Writer::insert always passes a full row built from the defaults.
        for (int i = 0; i < m_columns.size(); ++i) {
            const QVariant v = values.value(m_columns.at(i), QVariant());
            // A null QString binds as NULL; the columns are NOT NULL with '' meaning none.
            m_query.bindValue(i, v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(QStringLiteral("")) : v);
        }
        // The message names the table; rows() counts only successful inserts, and these feed the
        // summary.
        if (!m_query.exec())
            throw Error(QStringLiteral("%1: %2").arg(m_name, m_query.lastError().text()));
        ++m_rows;
    }
    int rows() const { return m_rows; }

private:
    QStringList m_columns;
    QSqlQuery m_query;
    QString m_name;
    int m_rows = 0;
};

using Row = QHash<QString, QVariant>;

// Columns with their defaults: the insert binds every listed column.
QStringList columnsWithDefaults(QSqlDatabase &db, const QString &table, Row *defaults)
{
    // SQLite's table_info gives one row per column: field 1 is the name and field 2 the declared
    // type.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        throw Error(q.lastError().text());
    QStringList cols;
    while (q.next()) {
        const QString name = q.value(1).toString();
        if (name == QLatin1String("Key"))
            continue; // assigned by the database in insertion order
        cols << name;
        // A declared type containing TEXT defaults to a null QString, which Table::insert binds as
        // ''; any other type defaults to 0.
        const QString type = q.value(2).toString().toUpper();
        (*defaults)[name] = type.contains(QLatin1String("TEXT")) ? QVariant(QString()) : QVariant(0);
    }
    return cols;
}

// Holds the inserters and default rows keyed by table name, the Rng, and the article and element
// serials. These serve all groups, so IDs stay unique across the catalogue.
class Writer
{
public:
    Writer(QSqlDatabase &db, const SyntheticCatalogOptions &options) : m_db(db), m_rng(options.seed), m_options(options) {}

    SyntheticCatalogSummary run();

private:
    // A fresh Pools is made for each group, so sets only ever name elements of their own group.
    struct Pools
    {
        std::array<std::vector<QString>, KindCount> elements;
        std::map<QString, std::vector<QString>> articles; // of each element
        // Each design holds one article per colour in kColours order, followed by the uncoloured
        // one.
        std::vector<QString> coverDesign[2];              // coloured covers, then the uncoloured one
        std::vector<QString> fasteners;
        // The only article of the group's first lock element.
        QString stulpLockArticle;
    };

    // Must run for a table before any insert into it, since insert looks up its defaults and
    // inserter with at().
    void table(const QString &name)
    {
        Row defaults;
        const QStringList cols = columnsWithDefaults(m_db, name, &defaults);
        m_defaults[name] = defaults;
        m_tables.emplace(name, std::make_unique<Table>(m_db, name, cols));
    }
    // Starts from the full default row and overwrites the given columns; keys that are not columns
    // of the table are skipped by Table::insert.
    void insert(const QString &name, const Row &values)
    {
        Row row = m_defaults.at(name);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row[it.key()] = it.value();
        m_tables.at(name)->insert(row);
    }
    int rows(const QString &name) const { return m_tables.at(name)->rows(); }

    QString article(const QString &name, int group, const QString &system, double price, int currency = 2, bool isVirtual = false);
    void reference(const std::vector<GroupPlan> &plan);
    void elements(const GroupPlan &g, int budget, Pools &pools);
    QString element(const GroupPlan &g, Kind kind, Pools &pools);
    void plates(const GroupPlan &g, Pools &pools);
    void sets(const GroupPlan &g, const Pools &pools);
    void setRows(const GroupPlan &g, Role role, int k, const Pools &pools);
    // Writes an FrnSet row tying item to set, with Number 1 unless the values give one; an
    // explicit 0 stays 0.
    void row(const QString &set, const QString &item, Row values)
    {
        values[QStringLiteral("ID")] = set;
        values[QStringLiteral("Item")] = item;
        if (!values.contains(QStringLiteral("Number")))
            values[QStringLiteral("Number")] = 1;
        insert(QStringLiteral("FrnSet"), values);
    }

    QSqlDatabase &m_db;
    Rng m_rng;
    SyntheticCatalogOptions m_options;
    std::map<QString, std::unique_ptr<Table>> m_tables;
    std::map<QString, Row> m_defaults;
    int m_articleSerial = 0, m_elementSerial = 0;
};

// Serial 42 gives ID "A0000042", Article "0000042", ProdArticle "SY 0000042" and ProdArticle2
// "D-000042". Every 17th serial has UseArticle 2, and PriceGrp follows the serial modulo 5 as 0,
// 1, 2, 0, 0.
QString Writer::article(const QString &name, int group, const QString &system, double price, int currency, bool isVirtual)
{
    const QString id = QStringLiteral("A%1").arg(++m_articleSerial, 7, 10, QLatin1Char('0'));
    insert(QStringLiteral("Catalog"),
           {{QStringLiteral("ID"), id}, {QStringLiteral("Group"), group}, {QStringLiteral("System"), system},
            {QStringLiteral("Article"), id.mid(1)}, {QStringLiteral("ProdArticle"), QStringLiteral("SY ") + id.mid(1)},
            {QStringLiteral("ProdArticle2"), QStringLiteral("D-") + id.mid(2)},
            {QStringLiteral("UseArticle"), m_articleSerial % 17 == 0 ? 2 : 0}, {QStringLiteral("Name"), name.left(100)},
            {QStringLiteral("Unit"), QStringLiteral("шт")}, {QStringLiteral("Integer"), 1}, {QStringLiteral("MinTrade"), 1.0},
            {QStringLiteral("Price"), price}, {QStringLiteral("PriceGrp"), m_articleSerial % 5 < 3 ? m_articleSerial % 5 : 0},
            {QStringLiteral("Currency"), currency}, {QStringLiteral("Use"), 1}, {QStringLiteral("Virtual"), isVirtual ? 1 : 0}});
    return id;
}

// Rows shared by all groups, written once before any group. They cover colours, currencies, price
// groups, materials, parameter lists, properties with their keys, and for each group two systems
// with their colours and three profile systems.
void Writer::reference(const std::vector<GroupPlan> &plan)
{
    for (int i = 0; i < kColours.size(); ++i)
        insert(QStringLiteral("COLORSET"), {{QStringLiteral("Color"), kColours[i]}, {QStringLiteral("Name"), kColourNames[i]}});
    const QString C = QStringLiteral("Currency");
    insert(C, {{QStringLiteral("ID"), 1}, {QStringLiteral("Name"), QStringLiteral("руб.")}, {QStringLiteral("Value"), 1.0}, {QStringLiteral("Dec"), 2},
               {QStringLiteral("Nominative"), QStringLiteral("рубль")}, {QStringLiteral("Genitive"), QStringLiteral("рубля")},
               {QStringLiteral("GenitivePlural"), QStringLiteral("рублей")}, {QStringLiteral("Gender"), 0},
               {QStringLiteral("DecNominative"), QStringLiteral("копейка")}, {QStringLiteral("DecGenitive"), QStringLiteral("копейки")},
               {QStringLiteral("DecGenitivePlural"), QStringLiteral("копеек")}, {QStringLiteral("DecGender"), 1}});
    insert(C, {{QStringLiteral("ID"), 2}, {QStringLiteral("Name"), QStringLiteral("EUR")}, {QStringLiteral("Value"), 98.45}, {QStringLiteral("Dec"), 2}});
    insert(C, {{QStringLiteral("ID"), 3}, {QStringLiteral("Name"), QStringLiteral("USD")}, {QStringLiteral("Value"), 91.3}, {QStringLiteral("Dec"), 2}});
    const double reduce[] = {12.0, -7.5, 0.0};
    for (int i = 0; i < 3; ++i)
        insert(QStringLiteral("PriceGrp"), {{QStringLiteral("GroupID"), i + 1}, {QStringLiteral("Name"), QStringLiteral("Группа %1").arg(i + 1)},
                                            {QStringLiteral("Reduce_1"), reduce[i]}});
    for (int i = 0; i < 4; ++i)
        insert(QStringLiteral("Material"), {{QStringLiteral("ID"), i}, {QStringLiteral("Name"), QStringLiteral("Материал %1").arg(i)}});
    // The parameter IDs 101–103, 201–205, 301–303 and 401–403 are the ones syntheticOrder uses for
    // FalzType, Dorn, StulpType and OpenType.
    const QString P = QStringLiteral("ParamList");
    insert(P, {{QStringLiteral("ID"), 101}, {QStringLiteral("Group"), 1}, {QStringLiteral("Name"), QStringLiteral("12/20-9")},
               {QStringLiteral("FalzLuft"), 12}, {QStringLiteral("FalzSize"), 20}, {QStringLiteral("FalzPos"), 9}});
    insert(P, {{QStringLiteral("ID"), 102}, {QStringLiteral("Group"), 1}, {QStringLiteral("Name"), QStringLiteral("12/18-13")},
               {QStringLiteral("FalzLuft"), 12}, {QStringLiteral("FalzSize"), 18}, {QStringLiteral("FalzPos"), 13}});
    insert(P, {{QStringLiteral("ID"), 103}, {QStringLiteral("Group"), 1}, {QStringLiteral("Name"), QStringLiteral("4/18-13")},
               {QStringLiteral("FalzLuft"), 4}, {QStringLiteral("FalzSize"), 18}, {QStringLiteral("FalzPos"), 13}});
    const int dorns[] = {15, 25, 30, 35, 45};
    for (int i = 0; i < 5; ++i)
        insert(P, {{QStringLiteral("ID"), 201 + i}, {QStringLiteral("Group"), 2}, {QStringLiteral("Name"), QStringLiteral("D%1").arg(dorns[i])},
                   {QStringLiteral("DornMass"), double(dorns[i])}});
    for (int i = 0; i < 3; ++i)
        insert(P, {{QStringLiteral("ID"), 301 + i}, {QStringLiteral("Group"), 3}, {QStringLiteral("Name"), QStringLiteral("Штульп %1").arg(i + 2)},
                   {QStringLiteral("StulpType"), i + 2}});
    for (int i = 0; i < 3; ++i)
        insert(P, {{QStringLiteral("ID"), 401 + i}, {QStringLiteral("Group"), 4}, {QStringLiteral("Name"), QStringLiteral("Открывание %1").arg(i)},
                   {QStringLiteral("OpenType"), i}});

    // Property values and keys: 10 main sets (defaults 111, 121, 131), 11 RC,
    // 13 microlift, 16 secondary sashes, 20 handles, 21/22 handle variants, 30 hinges.
    const std::vector<std::pair<int, QString>> props = {
        {111, QStringLiteral("Базовая")}, {112, QStringLiteral("RC1")}, {113, QStringLiteral("RC2")},
        {121, QStringLiteral("Без микролифта")}, {122, QStringLiteral("С микролифтом")},
        {131, QStringLiteral("Нет")}, {132, QStringLiteral("Да")},
        {211, QStringLiteral("Стандартная")}, {212, QStringLiteral("С ключом")},
        {311, QStringLiteral("до 100 кг")}, {312, QStringLiteral("до 130 кг")}};
    // GroupName rounds the ID down to tens, so 112 and 113 both fall under "Свойство 110".
    for (const auto &[id, name] : props)
        insert(QStringLiteral("SysProp"), {{QStringLiteral("ID"), id}, {QStringLiteral("GroupName"), QStringLiteral("Свойство %1").arg(id / 10 * 10)},
                                           {QStringLiteral("ValueName"), name}, {QStringLiteral("Printable"), 1}, {QStringLiteral("Use"), 1}});
    // Each tuple holds the PropKey, a SysProp ID, and whether that value is the key's default.
    const std::vector<std::tuple<int, int, int>> keys = {
        {10, 111, 1}, {10, 112, 0}, {10, 113, 0}, {10, 121, 1}, {10, 122, 0}, {10, 131, 1}, {10, 132, 0},
        {11, 112, 0}, {11, 113, 0}, {13, 122, 0}, {16, 111, 1}, {16, 112, 0}, {16, 121, 1}, {16, 122, 0},
        {20, 211, 1}, {20, 212, 0}, {21, 211, 0}, {22, 212, 0}, {30, 311, 1}, {30, 312, 0}};
    for (const auto &[key, id, def] : keys)
        insert(QStringLiteral("FrnProp"), {{QStringLiteral("PropKey"), key}, {QStringLiteral("ID"), id}, {QStringLiteral("Default"), def}});

    // The CommonGrp of system s is base+1+s, the value commonGrp returns for sets of system 0.
    for (const GroupPlan &g : plan) {
        for (int s = 0; s < 2; ++s) {
            insert(QStringLiteral("SysList"), {{QStringLiteral("ID"), g.system(s)}, {QStringLiteral("Group"), 1},
                                               {QStringLiteral("Name"), QStringLiteral("Синтетическая система %1").arg(g.system(s))},
                                               {QStringLiteral("ShortName"), g.system(s)}, {QStringLiteral("Use"), 1},
                                               {QStringLiteral("CommonGrp"), g.base + 1 + s}, {QStringLiteral("BaseColor"), kColours[0]}});
            // Only the first six colours become system colours, the same range syntheticOrder
            // draws FurnColor from.
            for (int c = 0; c < 6; ++c)
                insert(QStringLiteral("SysColor"), {{QStringLiteral("ID"), kColours[c]}, {QStringLiteral("System"), g.system(s)}});
        }
        for (int i = 0; i < 3; ++i)
            insert(QStringLiteral("SysProf"), {{QStringLiteral("SchlSysID"), g.profSys(i)}, {QStringLiteral("FurnSysID"), QString::number(g.base)},
                                               {QStringLiteral("Name"), QStringLiteral("Профиль %1").arg(g.profSys(i))}});
    }
}

// Writes one element of the kind, first its articles (Catalog plus FrnArt) and then its FrnItem
// row. It records the ID in the pool for that kind and returns it.
QString Writer::element(const GroupPlan &g, Kind kind, Pools &pools)
{
    // Indexed by kind, so there is one name per Kind before KindCount, in enum order.
    static const char *const names[] = {"Привод", "Ножницы", "Угловой переключатель", "Накладка", "Петля", "Запор средний",
                                        "Планка ответная", "Механизм штульповый", "Тяга", "Привод по длине стороны",
                                        "Цилиндр", "Петля скрытая", "Замок дверной", "Узел"};
    // Built from the 3-digit base/100 and a six-digit serial that runs across all groups, for
    // example "E030-000001".
    const QString id = QStringLiteral("E%1-%2").arg(g.base / 100, 3, 10, QLatin1Char('0')).arg(++m_elementSerial, 6, 10, QLatin1Char('0'));
    const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(names[kind])).arg(m_elementSerial);
    const QString sys = QString::number(g.base);
    Row item = {{QStringLiteral("ID"), id}, {QStringLiteral("Name"), name}};
    std::vector<QString> &arts = pools.articles[id];
    // Each article goes into Catalog group 200+kind under the group's base system. It is linked
    // through FrnArt with the given condition columns and added to the element's article pool.
    auto art = [&](const QString &suffix, double price, Row values) {
        const QString a = article(name + QStringLiteral(", ") + suffix, 200 + int(kind), sys, price);
        values[QStringLiteral("ID")] = id;
        values[QStringLiteral("CatalogID")] = a;
        insert(QStringLiteral("FrnArt"), values);
        arts.push_back(a);
    };
    // Each element has one price for all its articles, from 1.00 to 41.00 in steps of 0.01; door
    // locks take four times that.
    const double price = 1.0 + double(m_rng.range(0, 4000)) / 100.0;
    switch (kind) {
    case Gear:
        item[QStringLiteral("HasDornMass")] = 1;
        item[QStringLiteral("HasFalzPos")] = 1;
        // For each axis there is one article per FFH range, carrying that range's handle height.
        for (int axis : {9, 13})
            for (const Range &r : kGearRanges)
                art(QStringLiteral("FFH %1-%2, ось %3").arg(r.lo).arg(r.hi).arg(axis), price,
                    {{QStringLiteral("FFHMin"), r.lo}, {QStringLiteral("FFHMax"), r.hi}, {QStringLiteral("HandleHeight"), r.handle},
                     {QStringLiteral("FalzPos"), axis}, {QStringLiteral("DornMassMin"), 15.0}, {QStringLiteral("DornMassMax"), 15.0}});
        break;
    case Scissors:
        item[QStringLiteral("CheckDirect")] = 1;
        for (int d : {1, 2})
            for (const Range &r : kScissorRanges)
                art(QStringLiteral("FFB %1-%2, рука %3").arg(r.lo).arg(r.hi).arg(d), price,
                    {{QStringLiteral("FFBMin"), r.lo}, {QStringLiteral("FFBMax"), r.hi}, {QStringLiteral("Direct"), d}});
        break;
    case Corner:
        item[QStringLiteral("HasFalzLuft")] = 1;
        for (int luft : {12, 4})
            art(QStringLiteral("фальцлюфт %1").arg(luft), price, {{QStringLiteral("FalzLuft"), luft}});
        break;
    case Coloured:
        item[QStringLiteral("HasColor")] = 1;
        for (int c = 0; c < kColours.size(); ++c)
            art(kColourNames[c], price, {{QStringLiteral("Color"), kColours[c]}});
        art(QStringLiteral("без цвета"), price, {{QStringLiteral("Color"), QString()}});
        break;
    case Hinge:
        item[QStringLiteral("CheckDirect")] = 1;
        item[QStringLiteral("HasFalzLuft")] = 1;
        for (int d : {1, 2})
            for (int luft : {12, 4})
                art(QStringLiteral("рука %1, фальцлюфт %2").arg(d).arg(luft), price, {{QStringLiteral("Direct"), d}, {QStringLiteral("FalzLuft"), luft}});
        break;
    case Lock:
    case Rod:
        art(QStringLiteral("исполнение 1"), price, {});
        break;
    case Plate: {
        item[QStringLiteral("HasProfSys")] = 1;
        // System-group test: mostly the whole group, some one system, some every system.
        const int n = m_elementSerial % 4;
        // Serial 6 gives CommonGrp base+1, serial 7 gives 0, and serials 4 and 5 give base.
        item[QStringLiteral("CommonGrp")] = n == 2 ? g.base + 1 : n == 3 ? 0 : g.base;
        for (int i = 0; i < 3; ++i)
            art(g.profSys(i), price, {{QStringLiteral("ProfSys"), g.profSys(i)}});
        break;
    }
    case Stulp:
        item[QStringLiteral("CheckStulpType")] = 1;
        // Stulp types 2, 3 and 4 match the StulpType values of ParamList.
        for (int kind2 : {2, 3, 4})
            art(QStringLiteral("штульп %1").arg(kind2), price, {{QStringLiteral("StulpType"), kind2}});
        break;
    case SideLen:
        for (const Range &r : kSideRanges)
            art(QStringLiteral("сторона %1-%2 мм").arg(r.lo).arg(r.hi), price,
                {{QStringLiteral("FFL1Min"), r.lo}, {QStringLiteral("FFL1Max"), r.hi}});
        break;
    case Thickness:
        item[QStringLiteral("CheckThickness")] = 1;
        for (const Range &r : kThicknessRanges)
            art(QStringLiteral("профиль %1-%2 мм").arg(r.lo).arg(r.hi), price,
                {{QStringLiteral("ThicknessMin"), r.lo}, {QStringLiteral("ThicknessMax"), r.hi}});
        break;
    case Weight:
        item[QStringLiteral("CheckWeight")] = 1;
        art(QStringLiteral("до 100 кг"), price, {{QStringLiteral("WeightMin"), 0.0}, {QStringLiteral("WeightMax"), 100.0}});
        // The second range starts just above 100, so a weight of exactly 100 matches only the
        // first.
        art(QStringLiteral("до 200 кг"), price, {{QStringLiteral("WeightMin"), 100.01}, {QStringLiteral("WeightMax"), 200.0}});
        break;
    case DoorLockEl:
        item[QStringLiteral("HasDornMass")] = 1;
        for (int d : kDoorDorns)
            art(QStringLiteral("D%1").arg(d), price * 4,
                {{QStringLiteral("FFHMin"), 150}, {QStringLiteral("FFHMax"), 300}, {QStringLiteral("HandleHeight"), 1050},
                 {QStringLiteral("DornMassMin"), double(d)}, {QStringLiteral("DornMassMax"), double(d)}});
        break;
    case Composite:
        // Every other composite is a virtual element; the rest carry a virtual
        // article. Either way only the parts become items.
        if (pools.elements[Composite].size() % 2 == 0) {
            // Parity counts this group's earlier composites, and each round adds two. So the first
            // composite of a round is the virtual element, and the second carries a virtual
            // article in Catalog group 220 with price 0.
            item[QStringLiteral("Virtual")] = 1;
        } else {
            const QString a = article(name + QStringLiteral(", набор"), 220, sys, 0.0, 2, true);
            insert(QStringLiteral("FrnArt"), {{QStringLiteral("ID"), id}, {QStringLiteral("CatalogID"), a}});
            arts.push_back(a);
        }
        break;
    case KindCount:
        break;
    }
    // The item is pooled only after this point, so the parity test above sees only earlier
    // composites.
    insert(QStringLiteral("FrnItem"), item);
    pools.elements[kind].push_back(id);
    return id;
}

// Spends the group's article budget in order: the 22 fixed cover and fastener articles, then whole
// rounds of elements, then filler articles for the rest, and finally the composite parts.
void Writer::elements(const GroupPlan &g, int budget, Pools &pools)
{
    const QString sys = QString::number(g.base);
    for (int design = 0; design < 2; ++design) {
        for (int c = 0; c < kColours.size(); ++c)
            pools.coverDesign[design].push_back(
                article(QStringLiteral("Накладка декоративная %1, %2").arg(design + 1).arg(kColourNames[c]), 214, sys, 0.8));
        pools.coverDesign[design].push_back(article(QStringLiteral("Накладка декоративная %1, универсальная").arg(design + 1), 214, sys, 0.7));
    }
    // Fasteners have no system, Catalog group 1000, currency 1 and prices from 3 to 6.
    for (int i = 0; i < 4; ++i)
        pools.fasteners.push_back(article(QStringLiteral("Крепёж %1").arg(i + 1), 1000, QString(), 3.0 + i, 1));
    budget -= kFixedGroupArticles;
    const int perRound = roundArticles();
    // The loop writes at least one round. checkOptions guarantees 22 + 94 per group, so the budget
    // cannot go negative. With budget 400, 378 is left after the fixed articles, and rounds leave
    // 284, 190, 96 and then 2, so four rounds and two filler articles.
    do {
        for (const auto &[kind, n] : kRound)
            for (int i = 0; i < n; ++i)
                element(g, kind, pools);
        budget -= perRound;
    } while (budget >= perRound);
    // Articles of the catalogue that the documentation does not name.
    for (int i = 0; i < budget; ++i)
        article(QStringLiteral("Материал прочий %1").arg(i + 1), 1000, QString(), 0.5 + (i % 50), 1 + i % 3);
    // The front lock exists because each round writes six locks, and a lock has exactly one
    // article.
    pools.stulpLockArticle = pools.articles[pools.elements[Lock].front()].front();

    // Composite parts: elements whose article needs no size (locks, colours,
    // corner drives), so that a part always resolves.
    for (const QString &c : pools.elements[Composite]) {
        // Each composite gets 2 to 4 parts. The first is a required lock and the second a coloured
        // element. A third is a corner or lock under PropKey 13, and a fourth carries a stulp
        // condition.
        const int parts = m_rng.range(2, 4);
        for (int p = 0; p < parts; ++p) {
            const Kind k = p == 0 ? Lock : (p == 1 ? Coloured : (m_rng.percent(50) ? Corner : Lock));
            Row part = {{QStringLiteral("ID"), c}, {QStringLiteral("Item"), m_rng.pick(pools.elements[k])},
                        {QStringLiteral("Number"), m_rng.range(1, 2)}, {QStringLiteral("Required"), p == 0 ? 1 : 0},
                        {QStringLiteral("ColorCondition"), m_rng.range(0, 3)}};
            if (p == 2)
                part[QStringLiteral("PropKey")] = 13;
            if (p == 3)
                part[QStringLiteral("StulpType")] = m_rng.percent(50) ? 4 + 8 + 16 : 64;
            if (m_rng.percent(30))
                part[QStringLiteral("ItemSideNo")] = 2;
            insert(QStringLiteral("FrnItoI"), part);
        }
    }
}

// Links articles of the group's pools to strike plates (FrnSchl), covers (FrnAbd) and fasteners
// (FrnDop).
void Writer::plates(const GroupPlan &, Pools &pools)
{
    const std::vector<QString> &plateElements = pools.elements[Plate];
    int n = 0;
    for (Kind k : {Lock, Corner, Gear}) {
        for (const QString &el : pools.elements[k]) {
            for (const QString &a : pools.articles[el]) {
                ++n;
                // Plates rotate over the group's plate elements by a running count that starts at
                // 1. Every 5th, 7th and 11th row also gets a side, stulp or property condition.
                Row r = {{QStringLiteral("CatalogID"), a}, {QStringLiteral("Item"), plateElements[size_t(n) % plateElements.size()]},
                         {QStringLiteral("Number"), 1}};
                if (n % 5 == 0)
                    r[QStringLiteral("ItemSideNo")] = 3;
                if (n % 7 == 0)
                    r[QStringLiteral("StulpType")] = 6;
                if (n % 11 == 0)
                    r[QStringLiteral("PropKey")] = 11;
                insert(QStringLiteral("FrnSchl"), r);
            }
        }
    }
    // Covers: hinges take design 1, scissors design 2; the uncoloured cover
    // serves the colours that have none.
    for (int design = 0; design < 2; ++design) {
        // Rows go out for the first four colours only, followed by one with an empty Color that
        // names the design's last cover.
        for (const QString &el : pools.elements[design == 0 ? Hinge : Scissors]) {
            for (const QString &a : pools.articles[el]) {
                for (int c = 0; c < 4; ++c)
                    insert(QStringLiteral("FrnAbd"), {{QStringLiteral("CatalogID"), a}, {QStringLiteral("Color"), kColours[c]},
                                                      {QStringLiteral("AccessoryID"), pools.coverDesign[design][size_t(c)]}, {QStringLiteral("Number"), 1}});
                insert(QStringLiteral("FrnAbd"), {{QStringLiteral("CatalogID"), a}, {QStringLiteral("Color"), QString()},
                                                  {QStringLiteral("AccessoryID"), pools.coverDesign[design].back()}, {QStringLiteral("Number"), 1}});
            }
        }
    }
    // Accessories: fasteners of strike plates and coloured parts, and of covers.
    n = 0;
    for (Kind k : {Plate, Coloured}) {
        for (const QString &el : pools.elements[k]) {
            for (const QString &a : pools.articles[el]) {
                ++n;
                // Fasteners rotate by n mod 4, starting at the second; plate articles take two,
                // coloured ones one.
                Row r = {{QStringLiteral("CatalogID"), a}, {QStringLiteral("AccessoryID"), pools.fasteners[size_t(n) % 4]},
                         {QStringLiteral("Number"), k == Plate ? 2 : 1}};
                if (n % 13 == 0)
                    r[QStringLiteral("PropKey")] = 11;
                if (n % 17 == 0)
                    r[QStringLiteral("StulpType")] = 3;
                insert(QStringLiteral("FrnDop"), r);
            }
        }
    }
    // Every cover, coloured or not, takes two of the first fastener.
    for (int design = 0; design < 2; ++design)
        for (const QString &cover : pools.coverDesign[design])
            insert(QStringLiteral("FrnDop"), {{QStringLiteral("CatalogID"), cover}, {QStringLiteral("AccessoryID"), pools.fasteners[0]},
                                              {QStringLiteral("Number"), 2}});
}

// Indices k run from 0 below the plan's count for each role, the same indices setId and
// syntheticOrder use.
void Writer::sets(const GroupPlan &g, const Pools &pools)
{
    for (int r = 0; r < RoleCount; ++r)
        for (int k = 0; k < g.count[size_t(r)]; ++k)
            setRows(g, Role(r), k, pools);
}

void Writer::setRows(const GroupPlan &g, Role role, int k, const Pools &pools)
{
    const QString id = g.setId(role, k);
    // Covers the six sash roles up to DoorMain, the secondary ones included; only these get
    // FrnSide rows.
    const bool main = role <= DoorMain;
    const bool handled = role == MainSingle || role == MainLeft || role == MainRight || role == DoorMain;
    // Hand: main sets alternate; two-sash sets have the hand of their side.
    int direct = 0;
    // MainSingle with k 4 has hand 1, hinges on side 1 and the handle on side 3. With k 5 it has
    // hand 2, hinges on 3 and the handle on 1.
    if (role == MainSingle || role == DoorMain)
        direct = 1 + k % 2;
    else if (role == MainLeft || role == SecondaryLeft)
        direct = 1;
    else if (role == MainRight || role == SecondaryRight)
        direct = 2;
    const int hinge = direct == 2 ? 3 : 1;   // side carrying the hinges
    const int handle = direct == 2 ? 1 : 3;  // handle side; the stulp side of a two-sash sash
    // Two-sash main sets get 11 and 21. Secondary sets alternate by k between 12 and 13 on the
    // left, and between 22 and 23 on the right.
    int sub = 0;
    if (role == MainLeft)
        sub = 11;
    else if (role == MainRight)
        sub = 21;
    else if (role == SecondaryLeft)
        sub = 12 + k % 2;
    else if (role == SecondaryRight)
        sub = 22 + k % 2;
    // Tilting sets are the three window main roles plus the odd-k secondary sets (sub 13 and 23);
    // door sets and even-k secondary sets do not tilt.
    const bool tilt = role == MainSingle || role == MainLeft || role == MainRight || sub == 13 || sub == 23;
    // Ties the set to a FrnProp key written by reference: 10 main, 16 secondary, 20 handles, 30
    // hinges, and 0 for all other roles.
    int propKey = 0;
    if (role == MainSingle || role == MainLeft || role == MainRight)
        propKey = 10;
    else if (role == SecondaryLeft || role == SecondaryRight)
        propKey = 16;
    else if (role == HandleSet)
        propKey = 20;
    else if (role == HingeSet)
        propKey = 30;
    // For handled sets Image is the hand, plus 3 when the set tilts, so MainRight gives 5 and
    // DoorMain with k 0 gives 1; other sets get 0.
    insert(QStringLiteral("FrnComp"),
           {{QStringLiteral("ID"), id}, {QStringLiteral("Group"), kRoles[size_t(role)].group}, {QStringLiteral("SubGroup"), sub},
            {QStringLiteral("Kipp"), tilt ? 1 : 0}, {QStringLiteral("Name"), QStringLiteral("Комплект %1").arg(id)},
            {QStringLiteral("Image"), handled ? (tilt ? 3 + direct : direct) : 0}, {QStringLiteral("MaxWeight"), 130},
            {QStringLiteral("ScrColor"), 12632256}, {QStringLiteral("TFlugelAvailable"), tilt ? 0 : 1}, {QStringLiteral("Use"), 1},
            {QStringLiteral("CommonGrp"), g.commonGrp(role, k)}, {QStringLiteral("Direct"), direct}, {QStringLiteral("Printable"), 1},
            {QStringLiteral("PrintName"), QStringLiteral("Комплект %1").arg(id)}, {QStringLiteral("PropKey"), propKey},
            {QStringLiteral("DispHingeNum"), 2}});
    if (main) {
        const bool door = role == DoorMain;
        // Sides 1 and 3 are vertical. Door sides take door sizes, and horizontal sides of two-sash
        // sets stop at 1500 instead of 2000.
        for (int side = 1; side <= 4; ++side) {
            const bool vertical = side == 1 || side == 3;
            Row s = {{QStringLiteral("ID"), id}, {QStringLiteral("Side"), side},
                     {QStringLiteral("MinSize"), vertical ? (door ? 1800 : 400) : (door ? 600 : 400)},
                     {QStringLiteral("MaxSize"), vertical ? (door ? 2600 : 3000) : (door ? 1400 : (sub ? 1500 : 2000))},
                     {QStringLiteral("MinAngle"), 89.5}, {QStringLiteral("MaxAngle"), 90.5}};
            // The hinge side is 1 or 3 and never side 4, so the tilt settings below never
            // overwrite it; every side but the hinge side is driven.
            if (side == hinge) {
                s[QStringLiteral("OpenMode")] = 1;
                s[QStringLiteral("RotSide")] = handle;
                s[QStringLiteral("Banded")] = 1;
            }
            // HandleDirect is 0 when the handle is on side 1 and 1 when it is on side 3.
            if (side == handle && handled) {
                s[QStringLiteral("Handled")] = 1;
                s[QStringLiteral("HandleDirect")] = handle == 1 ? 0 : 1;
            }
            if (side != hinge)
                s[QStringLiteral("Drived")] = 1;
            if (side == 4 && tilt) {
                s[QStringLiteral("OpenMode")] = 1;
                s[QStringLiteral("RotSide")] = 2;
            }
            insert(QStringLiteral("FrnSide"), s);
        }
    }
    auto any = [&](Kind kind) { return m_rng.pick(pools.elements[kind]); };
    // Writes count lock rows, each with one of nine condition patterns chosen by range(0, 8);
    // single selects the stulp-type value for single-sash sets.
    auto lockRows = [&](int count, bool single) {
        for (int i = 0; i < count; ++i) {
            Row r;
            // Cases 0–3 set scale columns with a size condition, 4 and 5 a property key, 6 an
            // angle range, 7 a stulp type, and the default only size maxima.
            switch (m_rng.range(0, 8)) {
            case 0: r = {{QStringLiteral("FFBMin"), 80}, {QStringLiteral("ScaleCondition"), 1}, {QStringLiteral("ScaleStart"), 80},
                         {QStringLiteral("ScaleStep"), 40}, {QStringLiteral("Number"), 0}, {QStringLiteral("ScaleNum"), 1}, {QStringLiteral("ItemSideNo"), 2}}; break;
            case 1: r = {{QStringLiteral("FFHMin"), 120}, {QStringLiteral("ScaleCondition"), 2}, {QStringLiteral("ScaleScheme"), QStringLiteral("120;170;220")},
                         {QStringLiteral("Number"), 0}, {QStringLiteral("ScaleNum"), 1}, {QStringLiteral("ItemSideNo"), hinge}}; break;
            case 2: r = {{QStringLiteral("FFL1No"), handle}, {QStringLiteral("FFL1Min"), 900}, {QStringLiteral("ScaleCondition"), 3},
                         {QStringLiteral("Side1No"), handle}, {QStringLiteral("ScaleScheme"), QStringLiteral("1000;1600")},
                         {QStringLiteral("Number"), 1}, {QStringLiteral("ScaleNum"), 1}, {QStringLiteral("ItemSideNo"), handle}}; break;
            case 3: r = {{QStringLiteral("FFL2No"), 4}, {QStringLiteral("FFL2Min"), 700}, {QStringLiteral("ScaleCondition"), 4},
                         {QStringLiteral("Side2No"), 4}, {QStringLiteral("ScaleStart"), 700}, {QStringLiteral("ScaleStep"), 600},
                         {QStringLiteral("Number"), 0}, {QStringLiteral("ScaleNum"), 1}, {QStringLiteral("ItemSideNo"), 4}}; break;
            case 4: r = {{QStringLiteral("PropKey"), 11}, {QStringLiteral("Number"), 2}}; break;
            case 5: r = {{QStringLiteral("PropKey"), 13}, {QStringLiteral("ItemSideNo"), handle}}; break;
            case 6: r = {{QStringLiteral("FFANo"), 1}, {QStringLiteral("FFAMin"), 89.0}, {QStringLiteral("FFAMax"), 91.0}}; break;
            case 7: r = {{QStringLiteral("StulpType"), single ? 64 : 4 + 8 + 16}}; break;
            default: r = {{QStringLiteral("FFHMax"), 150}, {QStringLiteral("FFBMax"), 100}}; break;
            }
            row(id, any(Lock), r);
        }
    };
    // withHandle: the sash has a handle placed by its gear, so a length may follow it.
    auto rodRows = [&](int count, bool withHandle) {
        for (int i = 0; i < count; ++i) {
            Row r = {{QStringLiteral("UseLen"), 1}};
            // Without a handle the draw stops at 3, so the FFG formula of the default case appears
            // only on handled sashes.
            switch (m_rng.range(0, withHandle ? 4 : 3)) {
            case 0: r.insert({{QStringLiteral("FFBMin"), 80}, {QStringLiteral("LenFormula"), QStringLiteral("FFB - 400")}, {QStringLiteral("MinLen"), 100}}); break;
            case 1: r.insert({{QStringLiteral("FFHMin"), 120}, {QStringLiteral("LenFormula"), QStringLiteral("FFН - 700")}, {QStringLiteral("MinLen"), 100}}); break;
            case 2: r.insert({{QStringLiteral("FFL1No"), handle}, {QStringLiteral("FFL1Min"), 400},
                              {QStringLiteral("LenFormula"), QStringLiteral("FFL(%1) - 250").arg(handle)}, {QStringLiteral("MinLen"), 50}}); break;
            case 3: r.insert({{QStringLiteral("LenFormula"), QStringLiteral("FRH - 200")}, {QStringLiteral("MinLen"), 100}}); break;
            default: r.insert({{QStringLiteral("FFHMin"), 100}, {QStringLiteral("LenFormula"), QStringLiteral("FFG(%1) - 150").arg(handle)},
                               {QStringLiteral("MinLen"), 0}}); break;
            }
            row(id, any(Rod), r);
        }
    };

    // Every element kind drawn here has at least one element in each group's pool.
    switch (role) {
    case MainSingle:
    case MainLeft:
    case MainRight: {
        const bool single = role == MainSingle;
        // The gear sits on the handle side and defines the handle height.
        row(id, any(Gear), {{QStringLiteral("Condition"), 2}, {QStringLiteral("DefineHandleHeight"), 1}, {QStringLiteral("HandleSideNo"), handle},
                            {QStringLiteral("Required"), 1}, {QStringLiteral("ItemSideNo"), handle}});
        row(id, any(Corner), {{QStringLiteral("Number"), 2}, {QStringLiteral("Required"), 1}, {QStringLiteral("ItemSideNo"), handle}});
        row(id, any(Scissors), {{QStringLiteral("Condition"), 1}, {QStringLiteral("Required"), 1}, {QStringLiteral("ItemSideNo"), 2},
                                {QStringLiteral("AlertIfNoArt"), QStringLiteral("Нет ножниц для этой ширины.")}});
        row(id, any(SideLen), {{QStringLiteral("Condition"), 4}, {QStringLiteral("Side1No"), hinge}, {QStringLiteral("Required"), 1},
                               {QStringLiteral("ItemSideNo"), hinge}});
        for (int i = m_rng.range(1, 2); i > 0; --i)
            row(id, any(Coloured), {{QStringLiteral("ColorCondition"), m_rng.range(0, 3)}, {QStringLiteral("Required"), 1}});
        lockRows(m_rng.range(6, 10), single);
        rodRows(2, true);
        row(id, any(Composite), {{QStringLiteral("Note"), QStringLiteral("узел")}});
        // Two-sash main sets also take the group's first lock element, whose only article is
        // stulpLockArticle, the one the secondary sets' UseIfArt names.
        if (!single) {
            row(id, pools.elements[Lock].front(), {{QStringLiteral("Required"), 1}, {QStringLiteral("ItemSideNo"), handle},
                                                   {QStringLiteral("StulpType"), 4 + 8 + 16}});
            row(id, any(Lock), {{QStringLiteral("FFL21No"), role == MainLeft ? 1 : 3}, {QStringLiteral("FFL21Min"), 1000}, {QStringLiteral("ItemSideNo"), handle}});
        }
        break;
    }
    case SecondaryLeft:
    case SecondaryRight:
        row(id, any(Stulp), {{QStringLiteral("Required"), 1}, {QStringLiteral("ItemSideNo"), handle}});
        // This plate depends on the lock article that the two-sash main sets add.
        row(id, any(Plate), {{QStringLiteral("UseIfArt"), pools.stulpLockArticle}, {QStringLiteral("Required"), 1}, {QStringLiteral("ItemSideNo"), handle}});
        row(id, any(Lock), {{QStringLiteral("FFL22No"), 4}, {QStringLiteral("FFL22Min"), 500}, {QStringLiteral("ItemSideNo"), handle}});
        if (tilt) {
            row(id, any(Corner), {{QStringLiteral("Number"), 2}, {QStringLiteral("Required"), 1}, {QStringLiteral("ItemSideNo"), handle}});
            row(id, any(Scissors), {{QStringLiteral("Condition"), 1}, {QStringLiteral("Required"), 1}, {QStringLiteral("ItemSideNo"), 2}});
            lockRows(m_rng.range(2, 4), false);
        }
        break;
    case DoorMain:
        lockRows(m_rng.range(3, 5), true);
        row(id, any(Rod), {{QStringLiteral("UseLen"), 1}, {QStringLiteral("LenFormula"), QStringLiteral("FRH - 40")}, {QStringLiteral("MinLen"), 1500},
                           {QStringLiteral("ItemSideNo"), handle}});
        row(id, any(Coloured), {{QStringLiteral("ColorCondition"), 1}, {QStringLiteral("Required"), 1}});
        break;
    case HingeSet:
        row(id, any(Composite), {});
        row(id, any(Hinge), {{QStringLiteral("Required"), 1}, {QStringLiteral("ItemSideNo"), 4}});
        row(id, any(Hinge), {{QStringLiteral("ScaleCondition"), 2}, {QStringLiteral("ScaleScheme"), QStringLiteral("170;230")},
                             {QStringLiteral("Number"), 0}, {QStringLiteral("ScaleNum"), 1}});
        row(id, any(Coloured), {{QStringLiteral("ColorCondition"), 2}});
        break;
    case HandleSet:
        row(id, any(Coloured), {{QStringLiteral("PropKey"), 21}, {QStringLiteral("Required"), 1}});
        row(id, any(Coloured), {{QStringLiteral("PropKey"), 22}, {QStringLiteral("Required"), 1}});
        row(id, any(Lock), {});
        break;
    case WindowLock:
        row(id, any(Lock), {{QStringLiteral("Required"), 1}});
        break;
    case DoorLock:
        row(id, any(DoorLockEl), {{QStringLiteral("Condition"), 2}, {QStringLiteral("DefineHandleHeight"), 1}, {QStringLiteral("Required"), 1}});
        row(id, any(Rod), {{QStringLiteral("UseLen"), 1}, {QStringLiteral("LenFormula"), QStringLiteral("FН - FFG(3) - FFG(1) - 450")},
                           {QStringLiteral("MinLen"), 100}});
        break;
    case CylinderSet:
        row(id, any(Thickness), {{QStringLiteral("Required"), 1}});
        break;
    case CloserSet:
        row(id, any(Weight), {{QStringLiteral("Required"), 1}});
        row(id, any(Coloured), {});
        break;
    case LatchSet:
        row(id, any(Stulp), {{QStringLiteral("Required"), 1}});
        row(id, any(Rod), {{QStringLiteral("FFHMin"), 160}, {QStringLiteral("UseLen"), 1}, {QStringLiteral("LenFormula"), QStringLiteral("FRH - 1400")},
                           {QStringLiteral("MinLen"), 100}});
        break;
    case ExtraSet:
        lockRows(m_rng.range(1, 3), false);
        rodRows(1, false);
        break;
    case RoleCount:
        break;
    }
}

// Tables are registered before reference and the groups. The article budget is split over the
// groups the way makePlan splits sets, so 251 articles over 2 groups give 126 and 125.
SyntheticCatalogSummary Writer::run()
{
    for (const char *t : {"COLORSET", "Currency", "PriceGrp", "SysList", "SysColor", "SysProp", "SysProf", "Catalog", "Material",
                          "ParamList", "FrnComp", "FrnSide", "FrnItem", "FrnSet", "FrnArt", "FrnSchl", "FrnDop", "FrnAbd", "FrnProp", "FrnItoI"})
        table(QString::fromLatin1(t));
    const std::vector<GroupPlan> plan = makePlan(m_options.sets);
    reference(plan);
    const int groups = int(plan.size());
    for (int i = 0; i < groups; ++i) {
        const GroupPlan &g = plan[size_t(i)];
        Pools pools;
        elements(g, m_options.articles / groups + (i < m_options.articles % groups ? 1 : 0), pools);
        plates(g, pools);
        sets(g, pools);
    }
    // The counts are the rows inserted in this run, per table.
    SyntheticCatalogSummary s;
    s.articles = rows(QStringLiteral("Catalog"));
    s.elements = rows(QStringLiteral("FrnItem"));
    s.elementArticles = rows(QStringLiteral("FrnArt"));
    s.sets = rows(QStringLiteral("FrnComp"));
    s.setRows = rows(QStringLiteral("FrnSet"));
    s.sideRows = rows(QStringLiteral("FrnSide"));
    s.strikePlates = rows(QStringLiteral("FrnSchl"));
    s.covers = rows(QStringLiteral("FrnAbd"));
    s.accessories = rows(QStringLiteral("FrnDop"));
    s.compositeParts = rows(QStringLiteral("FrnItoI"));
    for (const GroupPlan &g : plan)
        s.systems << g.system(0) << g.system(1);
    return s;
}

// Both checks throw an Error before anything is written.
void checkOptions(const SyntheticCatalogOptions &o)
{
    if (o.sets < syntheticMinimumSets())
        throw Error(QStringLiteral("Число комплектов должно быть не меньше %1").arg(syntheticMinimumSets()));
    if (o.articles < syntheticMinimumArticles(o.sets))
        throw Error(QStringLiteral("Для %1 комплектов нужно не меньше %2 артикулов").arg(o.sets).arg(syntheticMinimumArticles(o.sets)));
}

} // namespace

// With 14 sets the shares come to 16 and MainSingle drops from 3 to 1; with 13 it would be left
// with none.
int syntheticMinimumSets() { return RoleCount; }

// Each group needs its fixed articles plus one full round, 116 per group, so 1000 sets need 232.
int syntheticMinimumArticles(int sets)
{
    const int groups = std::max(1, sets / kSetsPerGroup);
    return groups * (kFixedGroupArticles + roundArticles());
}

// Validates the options, creates the database, and writes all rows in one transaction on a
// connection named for this call. When an Error occurs it deletes the database file.
SyntheticCatalogSummary generateSyntheticCatalog(const QString &dir, const SyntheticCatalogOptions &options)
{
    checkOptions(options);
    createDatabase(DatabaseKind::Catalog, dir);
    // Each call gets its own connection name, so repeated calls in one process never share one.
    static int serial = 0;
    const QString conn = QStringLiteral("kv_synthetic_%1").arg(++serial);
    SyntheticCatalogSummary summary;
    try {
        openDatabase(DatabaseKind::Catalog, dir, conn);
        {
            // The handle lives in an inner scope, so none is held when closeDatabase runs.
            QSqlDatabase db = QSqlDatabase::database(conn);
            if (!db.transaction())
                throw Error(db.lastError().text());
            try {
                Writer writer(db, options);
                summary = writer.run();
            } catch (...) {
                db.rollback();
                throw;
            }
            if (!db.commit())
                throw Error(db.lastError().text());
        }
        closeDatabase(conn);
    } catch (const Error &e) {
        closeDatabase(conn);
        // A half-written file is removed, so a new attempt starts again from createDatabase.
        QFile::remove(databasePath(DatabaseKind::Catalog, dir));
        throw Error(QStringLiteral("Ошибка создания синтетического каталога [%1]:\r\n%2").arg(dir, e.text()));
    }
    return summary;
}

// Builds an order of two-sash windows from the plan alone. Its set IDs refer to a catalogue
// written with the same set count, and equal seeds give an equal order.
QJsonObject syntheticOrder(const SyntheticCatalogOptions &options, int positions, quint64 orderSeed)
{
    checkOptions(options);
    const std::vector<GroupPlan> plan = makePlan(options.sets);
    // Both seeds feed the order's Rng, so one orderSeed gives different orders for different
    // catalogue seeds.
    Rng rng(orderSeed ^ (options.seed * 0x9E3779B97F4A7C15ull));
    auto props = [](const QStringList &lines) { return QJsonArray::fromStringList(lines); };
    QJsonArray list;
    for (int p = 0; p < positions; ++p) {
        // Each position picks a group, one of its two systems, and the side that holds the main
        // sash.
        const GroupPlan &g = plan[size_t(rng.range(0, int(plan.size()) - 1))];
        const int systemIndex = rng.range(0, 1);
        const bool rightMain = rng.percent(50);
        // Draws indices until a set fits the system: base sets suit both systems, and the k%10==9
        // single-sash sets suit only system 0. Every role picked here has CommonGrp base, so the
        // first draw is kept.
        auto pick = [&](Role r) {
            // A set of the role that the chosen system is offered.
            for (;;) {
                const int k = rng.range(0, g.count[size_t(r)] - 1);
                const int common = g.commonGrp(r, k);
                if (common == g.base || common == g.base + 1 + systemIndex)
                    return g.setId(r, k);
            }
        };
        // Sizes go in steps of 10: x and y run from 400 to 1000 and h from 800 to 2200, and the
        // shape's width B is x+y.
        const int x = rng.range(40, 100) * 10, y = rng.range(40, 100) * 10, h = rng.range(80, 220) * 10;
        auto sash = [&](bool main, Role role) {
            QJsonObject s;
            s[QStringLiteral("MainSet")] = pick(role);
            // Only the main sash gets a handle set, and only the secondary sash gets a latch set.
            s[QStringLiteral("Handle")] = main ? pick(HandleSet) : QString();
            s[QStringLiteral("HingeSet")] = pick(HingeSet);
            s[QStringLiteral("Lock")] = QString();
            s[QStringLiteral("Cylinder")] = QString();
            s[QStringLiteral("Closer")] = QString();
            s[QStringLiteral("Latch")] = main ? QString() : pick(LatchSet);
            s[QStringLiteral("OwnHandleHeight")] = false;
            s[QStringLiteral("HandleHeight")] = 0;
            s[QStringLiteral("Dorn")] = 201;
            // The numbers after '=' match SysProp IDs that reference writes. The main sash gets
            // four entries and the secondary two, and both get 311.
            QStringList lines = main ? QStringList{QStringLiteral("0=111"), QStringLiteral("0=121"), QStringLiteral("0=131"), QStringLiteral("1=211")}
                                     : QStringList{QStringLiteral("0=111"), QStringLiteral("0=121")};
            lines << QStringLiteral("2=311");
            s[QStringLiteral("Properties")] = props(lines);
            s[QStringLiteral("AdditionalSets")] = QJsonArray();
            return s;
        };
        QJsonObject pos;
        // Three digits, so the seventh position is "007".
        pos[QStringLiteral("PosNo")] = QStringLiteral("%1").arg(p + 1, 3, 10, QLatin1Char('0'));
        pos[QStringLiteral("PosName")] = QStringLiteral("Окно: Комплект штульповый");
        pos[QStringLiteral("Count")] = rng.range(1, 3);
        pos[QStringLiteral("ObjectType")] = 0;
        pos[QStringLiteral("Checked")] = true;
        pos[QStringLiteral("Shape")] = QJsonObject{{QStringLiteral("Kind"), rightMain ? 1 : 2}, {QStringLiteral("B"), x + y},
                                                   {QStringLiteral("H"), h}, {QStringLiteral("X"), x}, {QStringLiteral("Y"), y},
                                                   {QStringLiteral("R"), 0}};
        pos[QStringLiteral("FurnSys")] = g.system(systemIndex);
        pos[QStringLiteral("ProfSys")] = g.profSys(rng.range(0, 2));
        // FurnColor comes from the first six colours, the ones SysColor gives every system.
        pos[QStringLiteral("FurnColor")] = kColours[rng.range(0, 5)];
        pos[QStringLiteral("FalzType")] = 101 + rng.range(0, 2);
        pos[QStringLiteral("StulpType")] = 301 + rng.range(0, 2);
        pos[QStringLiteral("OpenType")] = 401;
        pos[QStringLiteral("ProfWidth")] = 70.0;
        pos[QStringLiteral("ProfThickness")] = 70.0;
        // With the main sash on the right, Sash1 is the left secondary and Sash2 the right main;
        // otherwise the roles are mirrored. Shape Kind 1 and 2 follow the same choice.
        if (rightMain) {
            pos[QStringLiteral("Sash1")] = sash(false, SecondaryLeft);
            pos[QStringLiteral("Sash2")] = sash(true, MainRight);
        } else {
            pos[QStringLiteral("Sash1")] = sash(true, MainLeft);
            pos[QStringLiteral("Sash2")] = sash(false, SecondaryRight);
        }
        list.append(pos);
    }
    // The header takes the first group's first system and profile system, along with parameter IDs
    // written by reference.
    const GroupPlan &first = plan.front();
    QJsonObject order{
        {QStringLiteral("OrderNo"), QStringLiteral("BENCH-%1").arg(positions)}, {QStringLiteral("AltOrderNo"), QString()},
        {QStringLiteral("Customer"), QStringLiteral("Синтетический заказ")}, {QStringLiteral("ObjectName"), QString()},
        {QStringLiteral("Address"), QString()}, {QStringLiteral("Phone"), QString()}, {QStringLiteral("Remark"), QString()},
        {QStringLiteral("OrderDate"), QStringLiteral("01.04.2024")}, {QStringLiteral("ProfSys"), first.profSys(0)},
        {QStringLiteral("InnerColor"), QStringLiteral("WH")}, {QStringLiteral("OuterColor"), QStringLiteral("AN")},
        {QStringLiteral("FurnSys"), first.system(0)}, {QStringLiteral("FurnColor"), QStringLiteral("SL")},
        {QStringLiteral("Handle"), QString()}, {QStringLiteral("FalzType"), 101}, {QStringLiteral("DornType"), 201},
        {QStringLiteral("StulpType"), 301}, {QStringLiteral("OpenType"), 401}, {QStringLiteral("PriceGroupNo"), 0},
        {QStringLiteral("NDSTax"), 20.0}, {QStringLiteral("GetTotalNDS"), true}, {QStringLiteral("ShowIncludeNDS"), false},
        {QStringLiteral("Currency"), 1}, {QStringLiteral("Notes"), QJsonArray()}, {QStringLiteral("Positions"), list}};
    return order;
}

} // namespace kv
