// The server back end beside the SQLite one: connection URIs and their
// messages, a server that is down or drops the connection, scripts written
// for SQLite, the demo catalogue read the same from both, and copying the
// databases between a folder and a server.
#include "support/Backends.h"
#include "support/CatalogFixture.h"
#include "support/QStringPrinter.h"
#include "core/Data.h"
#include "core/DatabaseCopy.h"
#include "core/SqlDialect.h"
#include "tools/Errors.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <limits>

using namespace kv;

namespace {

QString demoDir() { return kvtest::sourcePath(QStringLiteral("data/demo")); }

// The demo catalogue and report list into the databases of a data module.
void loadDemo(TDM &dm)
{
    QStringList files = QDir(demoDir()).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    files.removeAll(QStringLiteral("reports.sql"));
    QString all;
    for (const QString &f : files)
        all += QString::fromUtf8(kvtest::readFile(QDir(demoDir()).filePath(f))) + QLatin1Char('\n');
    runSqlScript(dm.connectionName(DatabaseKind::Catalog), all, QStringLiteral("demo"));
    runSqlScript(dm.connectionName(DatabaseKind::Report),
                 QString::fromUtf8(kvtest::readFile(QDir(demoDir()).filePath(QStringLiteral("reports.sql")))),
                 QStringLiteral("reports.sql"));
}

// Every catalogue table object as the program sees it: rows in iteration
// order with every field, and the row identities.
QStringList contents(TDM &dm, bool withIdentities)
{
    QStringList out;
    for (TDataTable *t : dm.catalogTables()) {
        if (!t->isActive())
            t->open();
        out << QStringLiteral("%1 %2").arg(t->name()).arg(t->recordCount());
        for (t->first(); !t->eof(); t->next()) {
            QStringList row;
            if (withIdentities)
                row << QString::number(t->bookmark());
            for (const auto &f : t->fields())
                row << f->asString();
            out << row.join(QLatin1Char('|'));
        }
    }
    return out;
}

QStringList reportNames(TDM &dm)
{
    TQuery q(dm.connectionName(DatabaseKind::Report));
    q.setSql(TDM::ReportListSql(11, true));
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.fieldValue(QStringLiteral("Name")).toString();
    return out;
}

void addRegisterRow(TDM &dm, const QString &no)
{
    if (!dm.T_OrderList.isActive())
        dm.T_OrderList.open();
    dm.T_OrderList.appendRecord({{QStringLiteral("No"), no}, {QStringLiteral("RegDate"), QDate(2024, 1, 2)}});
}

// Statements run as the test server's superuser on its maintenance database.
void asAdmin(const QString &sql)
{
    const ServerAddress a = parseServerUri(kvtest::testServerUri());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
        db.setHostName(a.host);
        db.setPort(a.port);
        db.setUserName(a.user);
        db.setDatabaseName(a.database);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
}

} // namespace

TEST(ServerUri, PartsOptionsAndRefusals)
{
    struct Case
    {
        const char *uri;
        const char *display; // empty: refused
        const char *options;
    } cases[] = {
        {"postgresql://shop@db.local:5433/karvelo?sslmode=require", "db.local:5433/karvelo",
         "sslmode=require;connect_timeout=10"},
        {"postgres://shop@10.0.0.5/karvelo", "10.0.0.5:5432/karvelo", "connect_timeout=10"},
        {"postgresql://shop@h/k?sslmode=verify-full&connect_timeout=3", "h:5432/k", "sslmode=verify-full;connect_timeout=3"},
        {"postgresql://shop:secret@h:5432/k", "", ""},   // a password never comes from the configuration
        {"postgresql://shop@h:5432/", "", ""},           // no database
        {"postgresql://shop@h:5432/k?password=x", "", ""}, // nor as an option
        {"/srv/karvelo/catalog", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uri);
        const QString uri = QString::fromUtf8(c.uri);
        if (*c.display == 0) {
            try {
                parseServerUri(uri);
                ADD_FAILURE() << "accepted";
            } catch (const Error &e) {
                EXPECT_FALSE(e.text().contains(QStringLiteral("secret"))) << e.text().toStdString();
                EXPECT_FALSE(e.text().contains(QStringLiteral("=x"))) << e.text().toStdString();
            }
            continue;
        }
        const ServerAddress a = parseServerUri(uri);
        EXPECT_EQ(a.user, QStringLiteral("shop"));
        EXPECT_EQ(a.displayName(), QString::fromUtf8(c.display));
        EXPECT_EQ(a.options, QString::fromUtf8(c.options));
        EXPECT_EQ(parseServerUri(serverUri(a)).displayName(), a.displayName()); // written back the same
        EXPECT_EQ(locationDisplayName(uri), QString::fromUtf8(c.display));
    }
    EXPECT_EQ(locationDisplayName(QStringLiteral("/srv/karvelo/catalog")), QStringLiteral("/srv/karvelo/catalog"));
    EXPECT_EQ(locationDisplayName(QStringLiteral("postgresql://shop:secret@h/k")), QStringLiteral("postgresql://…"));
}

TEST(ServerScripts, NamesWrittenForSQLiteAreQuotedInTheirDefinedSpelling)
{
    struct Case
    {
        const char *in, *out;
    } cases[] = {
        {"insert into Catalog (ID, \"Group\", System) values ('a', 1, 'S')",
         "insert into \"Catalog\" (\"ID\", \"Group\", \"System\") values ('a', 1, 'S')"},
        // The column's spelling of the table the statement names ("USE" of Report, "Use" of SysList).
        {"update Report set USE = 1 where Name = 'catalog'", "update \"Report\" set \"USE\" = 1 where \"Name\" = 'catalog'"},
        {"update syslist set use = 0", "update \"SysList\" set \"Use\" = 0"},
        {"select [Key] from [FrnSet] order by Key", "select \"Key\" from \"FrnSet\" order by \"Key\""},
        // Keywords, literals, quoted names and unknown names stay.
        {"insert into COLORSET default values", "insert into \"COLORSET\" default values"},
        {"delete from Material where ID in (select 1) and 'Name' = \"Name\"",
         "delete from \"Material\" where \"ID\" in (select 1) and 'Name' = \"Name\""},
        {"select count(*) from FrnArt where Price > 1e5", "select count(*) from \"FrnArt\" where \"Price\" > 1e5"},
        // SQLite's char() with several codes; not inside a literal.
        {"update Catalog set Note = 'a' || char(13, 10) || 'char(9)'",
         "update \"Catalog\" set \"Note\" = 'a' || (chr(13) || chr(10)) || 'char(9)'"},
        {"create table T (Key integer primary key)", "create table T (\"Key\" integer primary key)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(adaptScriptStatement(SqlBackend::PostgreSQL, QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.in;
    EXPECT_EQ(adaptScriptStatement(SqlBackend::PostgreSQL, QStringLiteral("PRAGMA user_version = 1")), QString());
    EXPECT_EQ(adaptScriptStatement(SqlBackend::SQLite, QStringLiteral("select Key from FrnSet")),
              QStringLiteral("select Key from FrnSet"));
}

// What a refused statement tells: a key clash by the database's error code
// alone (the server's words follow its language), and the server's primary
// message without severity word, detail, context and code, in any language.
TEST(ServerErrors, KeyClashesByTheirCodeAndPrimaryMessagesInAnyLanguage)
{
    struct Case
    {
        const char *code, *text;
        bool clash;
        const char *plain;
    } cases[] = {
        {"23505",
         "ERROR:  duplicate key value violates unique constraint \"PriceGrp_pkey\"\n"
         "DETAIL:  Key (\"GroupID\")=(2) already exists.\n(23505)",
         true, "duplicate key value violates unique constraint \"PriceGrp_pkey\""},
        {"23505",
         "ОШИБКА:  повторяющееся значение ключа нарушает ограничение уникальности \"PriceGrp_pkey\"\n"
         "ПОДРОБНОСТИ:  Ключ \"(\"GroupID\")=(2)\" уже существует.\n(23505)",
         true, "повторяющееся значение ключа нарушает ограничение уникальности \"PriceGrp_pkey\""},
        // The words alone prove nothing.
        {"", "ERROR:  duplicate key value violates unique constraint \"x\"", false,
         "duplicate key value violates unique constraint \"x\""},
        {"23503",
         "ERROR:  insert or update on table \"a\" violates foreign key constraint \"b\"\n(23503)", false,
         "insert or update on table \"a\" violates foreign key constraint \"b\""},
        {"P0001", "ERROR:  закрыто\nCONTEXT:  PL/pgSQL function f() line 1 at RAISE\n(P0001)", false, "закрыто"},
        {"42601", "ОШИБКА:  ошибка синтаксиса (примерное положение: \"x\")\nСТРОКА 1: x\n        ^\n(42601)",
         false, "ошибка синтаксиса (примерное положение: \"x\")"},
        // SQLite: extended codes of a unique index and a primary key; its texts stay.
        {"2067", "UNIQUE constraint failed: PriceGrp.Name", true, "UNIQUE constraint failed: PriceGrp.Name"},
        {"1555", "UNIQUE constraint failed: PriceGrp.GroupID", true, "UNIQUE constraint failed: PriceGrp.GroupID"},
        {"1299", "NOT NULL constraint failed: PriceGrp.Name", false, "NOT NULL constraint failed: PriceGrp.Name"},
        {"", "connection to server at \"127.0.0.1\", port 1 failed: Connection refused", false,
         "connection to server at \"127.0.0.1\", port 1 failed: Connection refused"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QSqlError e(QStringLiteral("driver"), QString::fromUtf8(c.text), QSqlError::StatementError,
                          QString::fromLatin1(c.code));
        EXPECT_EQ(isUniqueViolation(e), c.clash);
        const DatabaseError d(e);
        EXPECT_EQ(d.isUniqueViolation(), c.clash);
        EXPECT_EQ(d.text(), QString::fromUtf8(c.plain));
    }
}

KVTEST_BOTH_BACKENDS(ServerFaults);

TEST_P(ServerFaults, AServerThatIsDownIsNamedByHostAndPortWithoutPassword)
{
    if (!onServer())
        GTEST_SKIP() << "the server case only";
    const int port = 1; // nobody listens there
    qputenv("PGPASSWORD", "s3cr3t-word");
    const QString uri = QStringLiteral("postgresql://shop@127.0.0.1:%1/karvelo?connect_timeout=2").arg(port);
    try {
        TDM dm;
        dm.OpenDatabase(DatabaseKind::Catalog, uri);
        ADD_FAILURE() << "opened";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("[127.0.0.1:%1]").arg(port))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("Нет связи с сервером баз данных"))) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains(QStringLiteral("s3cr3t"))) << e.text().toStdString();
    }
    qunsetenv("PGPASSWORD");
}

// The connection dies inside a write: nothing of it stays, the action
// reports the failure, and the next action works on a new connection.
TEST_P(ServerFaults, ALostConnectionRollsBackAndTheNextActionReconnects)
{
    if (!onServer())
        GTEST_SKIP() << "the server case only";
    kvtest::CatalogFixture f;
    ASSERT_TRUE(f.dm.OpenCatalogTables());
    const QString conn = f.dm.connectionName(DatabaseKind::Catalog);
    EXPECT_THROW(runSqlScript(conn,
                              QStringLiteral("insert into COLORSET(Color) values ('W');"
                                             "select pg_terminate_backend(pg_backend_pid());"
                                             "insert into COLORSET(Color) values ('B');"),
                              QStringLiteral("lost.sql")),
                 Error);
    // Reconnected by the next action; the first insert was rolled back.
    f.dm.T_Color.refresh();
    EXPECT_EQ(f.dm.T_Color.recordCount(), 0);
    f.dm.T_Color.appendRecord({{QStringLiteral("Color"), QStringLiteral("R")}});

    // Killed from outside between two actions: the next one goes through.
    asAdmin(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where datname = '%1' "
                           "and pid <> pg_backend_pid()")
                .arg(parseServerUri(f.location()).database));
    f.dm.T_Color.appendRecord({{QStringLiteral("Color"), QStringLiteral("G")}});
    ASSERT_TRUE(OpenDataSet(f.dm.T_OrderList));
    f.dm.T_OrderList.appendRecord({{QStringLiteral("No"), QStringLiteral("N-1")}});
    EXPECT_EQ(f.dm.T_OrderList.recordCount(), 1);
    f.dm.T_Color.refresh();
    EXPECT_EQ(f.dm.T_Color.recordCount(), 2);
}

KVTEST_BOTH_BACKENDS(DemoOnBothBackends);

// The catalogue contract does not depend on where the rows come from: the
// same rows in the same order, the same row identities, the same report list.
TEST_P(DemoOnBothBackends, ReadsRowForRowLikeTheFolder)
{
    kvtest::setCurrentBackend(kvtest::Backend::SQLite);
    kvtest::CatalogFixture folder;
    kvtest::setCurrentBackend(GetParam());
    kvtest::CatalogFixture f;
    loadDemo(folder.dm);
    loadDemo(f.dm);
    const QStringList expected = contents(folder.dm, true);
    ASSERT_GT(expected.size(), 1000);
    EXPECT_EQ(contents(f.dm, true), expected);
    EXPECT_EQ(reportNames(f.dm), reportNames(folder.dm));

    // Writing keeps them alike: an assigned key follows the largest one.
    for (TDM *dm : {&folder.dm, &f.dm})
        dm->T_FrnSet.appendRecord({{QStringLiteral("ID"), QStringLiteral("NEW")}, {QStringLiteral("Item"), QStringLiteral("X")}});
    EXPECT_EQ(f.dm.T_FrnSet.asInteger(QStringLiteral("Key")), folder.dm.T_FrnSet.asInteger(QStringLiteral("Key")));
}

// Copying between a folder and a server, both ways: everything arrives with
// its identities; a target with rows is refused unless it is replaced.
TEST_P(DemoOnBothBackends, CopiedBetweenFolderAndServerBothWays)
{
    kvtest::CatalogFixture source; // on this test's back end
    loadDemo(source.dm);
    addRegisterRow(source.dm, QStringLiteral("A-1"));
    const QStringList expected = contents(source.dm, true);

    // To the other back end and back to this one.
    const kvtest::Backend other = onServer() ? kvtest::Backend::SQLite : kvtest::Backend::Server;
    kvtest::StorageLocation middle(other, kvtest::freshDir());
    kvtest::StorageLocation back(GetParam(), kvtest::freshDir());
    KVTEST_NEED_STORAGE(middle);
    source.dm.CloseDatabases();

    const QList<CopiedDatabase> first = copyDatabases(source.location(), middle.location(), false);
    ASSERT_EQ(first.size(), 3);
    EXPECT_TRUE(first[0].copied && first[1].copied && first[2].copied);
    EXPECT_EQ(first[0].tables, 20);
    EXPECT_EQ(first[1].rows, 1);
    EXPECT_EQ(first[2].rows, 5);
    copyDatabases(middle.location(), back.location(), false);

    for (const QString &where : {middle.location(), back.location()}) {
        SCOPED_TRACE(locationDisplayName(where).toStdString());
        TDM dm;
        dm.OpenDatabases(where, where, where);
        EXPECT_EQ(contents(dm, true), expected);
        EXPECT_THROW(addRegisterRow(dm, QStringLiteral("a-1")), Error); // the number key came along
        EXPECT_EQ(dm.T_OrderList.recordCount(), 1);
    }

    // A target that holds rows: refused, and left as it was.
    try {
        copyDatabases(middle.location(), back.location(), false);
        ADD_FAILURE() << "copied over rows";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("--replace"))) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains(QStringLiteral("postgresql://"))) << e.text().toStdString();
    }
    {
        TDM dm;
        dm.OpenDatabases(middle.location(), middle.location(), middle.location());
        addRegisterRow(dm, QStringLiteral("B-2"));
    }
    const QList<CopiedDatabase> replaced = copyDatabases(middle.location(), back.location(), true);
    EXPECT_EQ(replaced[1].rows, 2);
    TDM dm;
    dm.OpenDatabases(back.location(), back.location(), back.location());
    ASSERT_TRUE(OpenDataSet(dm.T_OrderList));
    EXPECT_EQ(dm.T_OrderList.recordCount(), 2);
    EXPECT_EQ(contents(dm, true), expected);
}

// A table of more rows than several of the server's statements carry, with
// texts and numbers that a literal could spoil: every value arrives exactly,
// on the server and back in a folder.
TEST(ServerCopy, EveryValueArrivesExactlyAcrossStatementBoundaries)
{
    kvtest::StorageLocation server(kvtest::Backend::Server, kvtest::freshDir());
    KVTEST_NEED_STORAGE(server);
    const QString source = kvtest::freshDir(), back = kvtest::freshDir();
    const int perStatement =
        bulkInsertPlan(SqlBackend::PostgreSQL, int(schemaColumns(QStringLiteral("Catalog")).size()) + 1).rowsPerStatement;
    const int rows = 2 * perStatement + 1;
    const QStringList texts{QStringLiteral("O'Brien ''x''"), QStringLiteral("C:\\путь\\n \\' E'y'"),
                            QStringLiteral("$$ ; -- /* */"), QStringLiteral("строка\r\nвторая\tтаб"),
                            QString(), QStringLiteral("?, $1, :a, %1")};
    const QList<double> reals{0.1, 1.0 / 3, 1e-300, 1.7976931348623157e308, -2.5e-7, 123456789.12345679, 0};
    const QList<qint64> integers{0, -5, 9007199254740993LL, std::numeric_limits<qint64>::max()};
    const QString dump = QStringLiteral("SELECT rowid, %1, %2, %3, %4 FROM %5 ORDER BY rowid");
    auto contents = [&](const QString &location) {
        TDM dm;
        dm.OpenDatabase(DatabaseKind::Catalog, location);
        QSqlDatabase db = QSqlDatabase::database(dm.connectionName(DatabaseKind::Catalog));
        const SqlBackend b = sqlBackend(db);
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(dump.arg(quoteName(b, QStringLiteral("ID")), quoteName(b, QStringLiteral("Name")),
                                    quoteName(b, QStringLiteral("Price")), quoteName(b, QStringLiteral("Group")),
                                    quoteName(b, QStringLiteral("Catalog")))))
            << q.lastError().text().toStdString();
        QStringList out;
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               QString::number(q.value(3).toDouble(), 'g', 17), q.value(4).toString()}
                       .join(QLatin1Char('|'));
        return out;
    };
    {
        TDM dm;
        dm.OpenDatabase(DatabaseKind::Catalog, source);
        QSqlDatabase db = QSqlDatabase::database(dm.connectionName(DatabaseKind::Catalog));
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Catalog (rowid, ID, Name, Price, \"Group\") VALUES (?, ?, ?, ?, ?)")));
        for (int i = 0; i < rows; ++i) {
            q.bindValue(0, 3 * i + 7); // identities with gaps
            q.bindValue(1, QStringLiteral("K%1").arg(i));
            q.bindValue(2, texts.at(i % texts.size()) + QString::number(i));
            q.bindValue(3, reals.at(i % reals.size()));
            q.bindValue(4, integers.at(i % integers.size()));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        ASSERT_TRUE(db.commit());
    }
    const QStringList expected = contents(source);
    ASSERT_EQ(expected.size(), rows);

    EXPECT_EQ(copyDatabases(source, server.location(), false).value(0).rows, rows);
    EXPECT_EQ(contents(server.location()), expected);
    EXPECT_EQ(copyDatabases(server.location(), back, false).value(0).rows, rows);
    EXPECT_EQ(contents(back), expected);
}
