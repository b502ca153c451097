/*
 * Builds the catalogue data module TDM. It holds one TTableData per table definition, shared by
 * the TDataTable views built on it (four views share ParamList). It also holds three named
 * database connections, and DM() returns the instance. The constructor names the connections,
 * binds each table's data to its database and resolves lookups. The first TDM constructed becomes
 * the global instance, and its destructor clears only itself. Closing a database kind closes that
 * kind's tables first. OpenCatalogTables opens every catalogue table, batching their rows into one
 * round trip on PostgreSQL.
 */
#include "Data.h"

#include "core/SqlDialect.h"
#include "tools/Errors.h"

#include <QSqlDatabase>

#include <algorithm>
#include <atomic>

namespace kv {

namespace {

// Holds the registered TDM. Compare-exchange keeps a later TDM from replacing it.
std::atomic<TDM *> g_instance{nullptr};
// Counts constructions so that every TDM gets distinct connection names.
std::atomic<int> g_serial{0};

// Keyed by table name, one TTableData for each definition.
std::map<QString, std::unique_ptr<TTableData>> makeData()
{
    std::map<QString, std::unique_ptr<TTableData>> m;
    for (const TableDef &d : tableDefs())
        m.emplace(d.name, std::make_unique<TTableData>(d));
    return m;
}

// The view name must have a definition; this is checked only by Q_ASSERT.
const ViewDef &viewDef(const char *objectName)
{
    const ViewDef *v = findViewDef(QString::fromLatin1(objectName));
    Q_ASSERT(v);
    return *v;
}

// The DatabaseKind value indexes m_connections directly.
int slot(DatabaseKind kind) { return int(kind); }

} // namespace

TTableData &TDM::data(const char *table)
{
    // std::map::at throws std::out_of_range for a table name without a definition.
    return *m_data.at(QString::fromLatin1(table));
}

// Stringises the member name to find its view. For example, KV_TABLE(T_Color, "COLORSET") becomes
// T_Color(viewDef("T_Color"), data("COLORSET")), so each member name must match a view definition.
#define KV_TABLE(obj, table) obj(viewDef(#obj), data(table))

TDM::TDM()
    : m_data(makeData()),
      KV_TABLE(T_Color, "COLORSET"), KV_TABLE(T_Currency, "Currency"), KV_TABLE(T_PriceGrp, "PriceGrp"),
      KV_TABLE(T_SysList, "SysList"), KV_TABLE(T_SysColor, "SysColor"), KV_TABLE(T_SysProp, "SysProp"),
      KV_TABLE(T_SysProf, "SysProf"), KV_TABLE(T_Catalog, "Catalog"), KV_TABLE(T_Material, "Material"),
      KV_TABLE(T_FalzList, "ParamList"), KV_TABLE(T_DornList, "ParamList"), KV_TABLE(T_StulpList, "ParamList"),
      KV_TABLE(T_OpenList, "ParamList"), KV_TABLE(T_FrnComp, "FrnComp"), KV_TABLE(T_FrnSide, "FrnSide"),
      KV_TABLE(T_FrnItem, "FrnItem"), KV_TABLE(T_FrnSet, "FrnSet"), KV_TABLE(T_FrnArt, "FrnArt"),
      KV_TABLE(T_FrnSchl, "FrnSchl"), KV_TABLE(T_FrnDop, "FrnDop"), KV_TABLE(T_FrnAbd, "FrnAbd"),
      KV_TABLE(T_FrnProp, "FrnProp"), KV_TABLE(T_FrnItoI, "FrnItoI"), KV_TABLE(T_OrderList, "OrderLst")
{
    // The first TDM uses the plain aliases, and later ones append "#serial". For example, the
    // third TDM's connections end in "#3".
    const int serial = ++g_serial;
    for (DatabaseKind k : {DatabaseKind::Catalog, DatabaseKind::Registry, DatabaseKind::Report})
        m_connections[slot(k)].name = serial == 1 ? databaseAlias(k)
                                                  : QStringLiteral("%1#%2").arg(databaseAlias(k)).arg(serial);
    for (auto &[name, d] : m_data)
        d->setConnectionName(m_connections[slot(d->def().database)].name);
    // Lookups find their tables by case-insensitive name through tableData.
    const auto byName = [this](const QString &n) { return tableData(n); };
    for (TDataTable *t : catalogTables())
        t->resolveLookups(byName);
    T_OrderList.resolveLookups(byName);
    // Registers this TDM only when none is registered yet.
    TDM *none = nullptr;
    g_instance.compare_exchange_strong(none, this);
}

#undef KV_TABLE

TDM::~TDM()
{
    // Tables are closed before the connections they read from.
    CloseCatalogTables();
    T_OrderList.close();
    CloseDatabases();
    TDM *self = this;
    // Clears the instance only when it still points at this TDM.
    g_instance.compare_exchange_strong(self, nullptr);
}

TDM *TDM::instance() { return g_instance; }

TDM &DM()
{
    TDM *dm = g_instance.load();
    // Thrown when no TDM is registered, whether none was ever made or the registered one was
    // destroyed.
    if (!dm)
        throw Error(QStringLiteral("Модуль данных каталога не создан"));
    return *dm;
}

void TDM::OpenDatabase(DatabaseKind kind, const QString &dir)
{
    Connection &c = m_connections[slot(kind)];
    // Reopening a kind closes it first, which also closes that kind's tables.
    if (c.open)
        CloseDatabase(kind);
    openDatabase(kind, dir, c.name);
    c.dir = dir;
    c.open = true;
}

void TDM::OpenDatabases(const QString &catalogDir, const QString &registryDir, const QString &reportDir)
{
    OpenDatabase(DatabaseKind::Catalog, catalogDir);
    OpenDatabase(DatabaseKind::Registry, registryDir);
    OpenDatabase(DatabaseKind::Report, reportDir);
}

void TDM::CloseDatabase(DatabaseKind kind)
{
    Connection &c = m_connections[slot(kind)];
    if (!c.open)
        return;
    for (TDataTable *t : catalogTables())
        if (t->data().def().database == kind)
            t->close();
    if (T_OrderList.data().def().database == kind)
        T_OrderList.close();
    closeDatabase(c.name);
    c.open = false;
}

void TDM::CloseDatabases()
{
    // Closes in the reverse order of OpenDatabases.
    for (DatabaseKind k : {DatabaseKind::Report, DatabaseKind::Registry, DatabaseKind::Catalog})
        CloseDatabase(k);
}

bool TDM::isDatabaseOpen(DatabaseKind kind) const { return m_connections[slot(kind)].open; }

QString TDM::connectionName(DatabaseKind kind) const { return m_connections[slot(kind)].name; }

QString TDM::databaseDir(DatabaseKind kind) const { return m_connections[slot(kind)].dir; }

// Lists all 23 catalogue views; T_OrderList is not among them. const_cast is needed because the
// pointers are handed out for mutation.
QList<TDataTable *> TDM::catalogTables() const
{
    auto *self = const_cast<TDM *>(this);
    return {&self->T_Color,    &self->T_Currency,  &self->T_PriceGrp, &self->T_SysList,  &self->T_SysColor,
            &self->T_SysProp,  &self->T_SysProf,   &self->T_Catalog,  &self->T_Material, &self->T_FalzList,
            &self->T_DornList, &self->T_StulpList, &self->T_OpenList, &self->T_FrnComp,  &self->T_FrnSide,
            &self->T_FrnItem,  &self->T_FrnSet,    &self->T_FrnArt,   &self->T_FrnSchl,  &self->T_FrnDop,
            &self->T_FrnAbd,   &self->T_FrnProp,   &self->T_FrnItoI};
}

TDataTable *TDM::table(const QString &objectName) const
{
    // T_OrderList is checked on its own because catalogTables omits it. Names compare
    // case-sensitively here, unlike in tableData, and an unknown name gives nullptr.
    if (objectName == T_OrderList.name())
        return const_cast<TDataTable *>(&T_OrderList);
    for (TDataTable *t : catalogTables())
        if (t->name() == objectName)
            return t;
    return nullptr;
}

TTableData *TDM::tableData(const QString &tableName) const
{
    // A linear, case-insensitive scan; it returns nullptr when nothing matches.
    for (const auto &[name, d] : m_data)
        if (name.compare(tableName, Qt::CaseInsensitive) == 0)
            return d.get();
    return nullptr;
}

bool TDM::OpenCatalogTables()
{
    // The connection is asked once, not before each of the tables.
    QSqlDatabase db = QSqlDatabase::database(connectionName(DatabaseKind::Catalog), false);
    if (db.isValid()) {
        try {
            reconnectIfLost(db);
        } catch (const Error &) {
            // Each table reports the closed database itself.
        }
    }
    const ConnectionsChecked checked;
    if (db.isValid() && db.isOpen())
        preloadTables(db);
    // Only the last table's result is returned, so earlier tables' results do not show in it.
    bool last = false;
    for (TDataTable *t : catalogTables())
        last = OpenDataSet(*t);
    return last;
}

// A server sends every table's rows in one round trip instead of one per
// table. A table that fails there is left to its own opening, which reports
// the failure as before.
void TDM::preloadTables(QSqlDatabase &db)
{
    if (sqlBackend(db) != SqlBackend::PostgreSQL)
        return;
    std::vector<TTableData *> pending;
    // Collects each TTableData only once, even when several views share it, and skips any that are
    // open or already loaded.
    for (TDataTable *t : catalogTables())
        if (!t->isActive() && !t->data().isLoaded()
            && std::find(pending.begin(), pending.end(), &t->data()) == pending.end())
            pending.push_back(&t->data());
    // With fewer than two tables, one batch saves nothing over each table's own opening.
    if (pending.size() < 2)
        return;
    QStringList selects;
    for (const TTableData *d : pending)
        selects << d->selectSql();
    RowBatch batch(db, selects);
    // Readers come back in the order of selects, so each matches its pending entry. A missing
    // reader or a failed preload stops the loop, and the remaining tables load when they open.
    for (TTableData *d : pending) {
        const std::unique_ptr<RowReader> rows = batch.next();
        if (!rows)
            break;
        try {
            d->preload(*rows);
        } catch (const Error &) {
            break;
        }
    }
}

void TDM::CloseCatalogTables()
{
    for (TDataTable *t : catalogTables())
        t->close();
}

// Always lists exactly seven keys: missing ones become 0 and keys past the seventh are dropped.
// For example, {4, 9} gives "IN (4, 9, 0, 0, 0, 0, 0)".
QString TDM::PropertyValuesSql(const QList<int> &propKeys)
{
    QStringList keys;
    for (int i = 0; i < 7; ++i)
        keys << QString::number(i < propKeys.size() ? propKeys.at(i) : 0);
    return QStringList{
        QStringLiteral("select T1.\"ID\", T1.\"GroupName\", T1.\"ValueName\", T.\"Default\", T.\"PropKey\""),
        QStringLiteral("from \"FrnProp\" T, \"SysProp\" T1"),
        QStringLiteral("where"),
        QStringLiteral("T.\"ID\" = T1.\"ID\""),
        QStringLiteral("and"),
        QStringLiteral("T.\"PropKey\" IN (%1)").arg(keys.join(QStringLiteral(", "))),
        QStringLiteral("order by T1.\"ID\", T.\"PropKey\""),
    }.join(QLatin1Char('\n'));
}

QString TDM::ReportSubGroupSql()
{
    // A fixed query for group 11, subgroups 31 to 34, in rowid order.
    return QStringList{
        QStringLiteral("SELECT *"),
        QStringLiteral("FROM \"Report\" T"),
        QStringLiteral("WHERE "),
        QStringLiteral("T.\"Group\" = 11"),
        QStringLiteral("AND"),
        QStringLiteral("T.\"SubGroup\" IN (31, 32, 33, 34)"),
        QStringLiteral("ORDER BY T.rowid"),
    }.join(QLatin1Char('\n'));
}

QString TDM::ReportListSql(int group, bool showAll)
{
    QStringList lines{QStringLiteral("SELECT *"), QStringLiteral("FROM \"Report\" T"), QStringLiteral("WHERE"),
                      QStringLiteral("T.\"Group\" = %1").arg(group)};
    // Without showAll, only rows whose USE column is 1 are listed.
    if (!showAll)
        lines << QStringLiteral("AND") << QStringLiteral("\"USE\" = 1");
    lines << QStringLiteral("ORDER BY T.rowid");
    return lines.join(QLatin1Char('\n'));
}

} // namespace kv
