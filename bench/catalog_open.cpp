// Opening the catalogue (every table object loaded into memory) from a
// folder and from a PostgreSQL server: the demo catalogue and the large
// synthetic one (100,000 articles, 5,000 sets). The goal: the server costs at
// most 1.5 times the folder. The server is named by KARVELO_BENCH_PG_URI (a
// maintenance database where this program may create its own); without it
// only the folder cases run. bench/catalog-open.sh starts a private server
// and prints the ratios.
#include "core/Data.h"
#include "core/DataDir.h"
#include "core/Database.h"
#include "core/DatabaseCopy.h"
#include "core/SqlDialect.h"
#include "synthetic/SyntheticCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kv;

namespace {

// __FILE__ may be relative to the build folder: the data folder is found the
// way the programs find it.
QString demoDir() { return QDir(ProgramDataDir()).filePath(QStringLiteral("demo")); }

QString serverUri() { return qEnvironmentVariable("KARVELO_BENCH_PG_URI"); }

// Creates (again) a database on the server and returns its URI.
QString freshServerDatabase(const QString &name)
{
    const ServerAddress a = parseServerUri(serverUri());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_admin"));
        db.setHostName(a.host);
        db.setPort(a.port);
        db.setUserName(a.user);
        db.setDatabaseName(a.database);
        if (!db.open())
            qFatal("no server");
        QSqlQuery q(db);
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
        if (!q.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name)))
            qFatal("cannot create the database");
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
    ServerAddress b = a;
    b.database = name;
    return serverUri(b);
}

// Each catalogue is made when a benchmark first needs it, so that a filter
// (--benchmark_filter=Demo) skips the large one's making as well.
struct Demo
{
    QTemporaryDir dir;
    QString server;
    Demo()
    {
        createDatabase(DatabaseKind::Catalog, dir.path());
        openDatabase(DatabaseKind::Catalog, dir.path(), QStringLiteral("bench_demo"));
        QString all;
        QStringList files = QDir(demoDir()).entryList({QStringLiteral("0*.sql")}, QDir::Files, QDir::Name);
        for (const QString &f : files) {
            QFile file(QDir(demoDir()).filePath(f));
            file.open(QIODevice::ReadOnly);
            all += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
        }
        runSqlScript(QStringLiteral("bench_demo"), all, QStringLiteral("demo"));
        closeDatabase(QStringLiteral("bench_demo"));
        if (serverUri().isEmpty())
            return;
        server = freshServerDatabase(QStringLiteral("kv_bench_demo"));
        copyDatabases(dir.path(), server, false);
    }
};

struct Large
{
    QTemporaryDir dir;
    QString server;
    Large()
    {
        generateSyntheticCatalog(dir.path(), SyntheticCatalogOptions{});
        if (serverUri().isEmpty())
            return;
        server = freshServerDatabase(QStringLiteral("kv_bench_large"));
        copyDatabases(dir.path(), server, false);
    }
};

Demo &demo()
{
    static Demo d;
    return d;
}

Large &large()
{
    static Large l;
    return l;
}

// CPU time of the server process serving a connection so far, in
// milliseconds (the server runs on this machine); -1 when unknown.
double serverCpuMs(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT pg_backend_pid()")) || !q.next())
        return -1;
    QFile f(QStringLiteral("/proc/%1/schedstat").arg(q.value(0).toLongLong()));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const double ns = QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    return ok ? ns / 1e6 : -1;
}

void open(benchmark::State &state, const QString &location)
{
    if (location.isEmpty()) {
        state.SkipWithError("KARVELO_BENCH_PG_URI is not set");
        return;
    }
    const bool server = isServerLocation(location);
    qint64 rows = 0;
    double serverMs = 0;
    for (auto _ : state) {
        TDM dm;
        dm.OpenDatabase(DatabaseKind::Catalog, location);
        if (!dm.OpenCatalogTables())
            state.SkipWithError("a table did not open");
        rows = 0;
        for (TDataTable *t : dm.catalogTables())
            rows += t->recordCount();
        if (server) {
            // What the user waits for includes the server's work: counted
            // apart, as the benchmark's CPU time is this process's only.
            state.PauseTiming();
            const double ms = serverCpuMs(QSqlDatabase::database(dm.connectionName(DatabaseKind::Catalog), false));
            serverMs = serverMs < 0 || ms < 0 ? -1 : serverMs + ms;
            state.ResumeTiming();
        }
    }
    if (rows == 0)
        state.SkipWithError("the catalogue has no rows");
    state.counters["rows"] = double(rows);
    if (server && serverMs >= 0)
        state.counters["server_cpu_ms"] = benchmark::Counter(serverMs, benchmark::Counter::kAvgIterations);
}

void BM_OpenDemo_Folder(benchmark::State &s) { open(s, demo().dir.path()); }
void BM_OpenDemo_Server(benchmark::State &s) { open(s, demo().server); }
void BM_OpenLarge_Folder(benchmark::State &s) { open(s, large().dir.path()); }
void BM_OpenLarge_Server(benchmark::State &s) { open(s, large().server); }

BENCHMARK(BM_OpenDemo_Folder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDemo_Server)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLarge_Folder)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenLarge_Server)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

namespace {
// Connecting alone (no table loaded): the part of opening that a server adds
// before the first row.
void BM_ConnectOnly_Server(benchmark::State &state)
{
    if (demo().server.isEmpty()) {
        state.SkipWithError("KARVELO_BENCH_PG_URI is not set");
        return;
    }
    double serverMs = 0;
    for (auto _ : state) {
        TDM dm;
        dm.OpenDatabase(DatabaseKind::Catalog, demo().server);
        state.PauseTiming();
        const double ms = serverCpuMs(QSqlDatabase::database(dm.connectionName(DatabaseKind::Catalog), false));
        serverMs = serverMs < 0 || ms < 0 ? -1 : serverMs + ms;
        state.ResumeTiming();
    }
    if (serverMs >= 0)
        state.counters["server_cpu_ms"] = benchmark::Counter(serverMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ConnectOnly_Server)->Unit(benchmark::kMillisecond);
} // namespace
