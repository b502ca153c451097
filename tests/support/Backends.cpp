/*
 * Runs the shared machinery behind the back-end tests: it records which back end the running test
 * uses, makes and drops a throw-away server database, and installs triggers that refuse writes on
 * SQLite or on the server. A StorageLocation for the server builds a ServerDatabase. The
 * ServerDatabase uses onServer to run CREATE DATABASE on the maintenance database named by
 * testServerUri(), then builds its own URI from that address with the database swapped. Its
 * destructor drops the database again through onServer. g_current is process-wide state set and
 * reset by BackendTest.
 */
#include "Backends.h"

#include "core/SqlDialect.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace kvtest {

namespace {

// Runs one statement on the server's maintenance database; the error text or empty.
QString onServer(const QString &sql)
{
    // Qt keeps connections by name, so each call needs a name no other call uses; the atomic
    // counter keeps names distinct even when calls overlap.
    static std::atomic<int> serial{0};
    const QString conn = QStringLiteral("kvtest_admin_%1").arg(++serial);
    QString error;
    {
        const kv::ServerAddress a = kv::parseServerUri(testServerUri());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conn);
        db.setHostName(a.host);
        db.setPort(a.port);
        db.setUserName(a.user);
        db.setDatabaseName(a.database);
        db.setConnectOptions(a.options);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(sql))
                error = q.lastError().text();
        }
        db.close();
    }
    // Removal comes after the inner block has destroyed db and the query, so no handle to the
    // named connection is left when it goes.
    QSqlDatabase::removeDatabase(conn);
    return error.isEmpty() ? QString() : error;
}

} // namespace

namespace {
Backend g_current = Backend::SQLite;
}

Backend currentBackend() { return g_current; }
void setCurrentBackend(Backend b) { g_current = b; }

std::string backendName(const ::testing::TestParamInfo<Backend> &info)
{
    // This becomes the suffix of each parameterised test's name.
    return info.param == Backend::SQLite ? "SQLite" : "Server";
}

QString testServerUri()
{
    return qEnvironmentVariable("KARVELO_TEST_PG_URI");
}

ServerDatabase::ServerDatabase()
{
    if (testServerUri().isEmpty()) {
        m_why = QStringLiteral("KARVELO_TEST_PG_URI is not set: no test server (scripts/test.sh starts one)");
        return;
    }
    static std::atomic<int> serial{0};
    // The process id keeps parallel test processes on one server apart, and the serial keeps one
    // process's databases apart: pid 4321's second object gets kvtest_4321_2.
    m_name = QStringLiteral("kvtest_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
    const QString error = onServer(QStringLiteral("CREATE DATABASE \"%1\"").arg(m_name));
    if (!error.isEmpty()) {
        m_why = error;
        // Clearing the name keeps the destructor from dropping a database this object never made.
        m_name.clear();
        return;
    }
    kv::ServerAddress a = kv::parseServerUri(testServerUri());
    a.database = m_name;
    // The URI is set only here, so ok() holds only after the CREATE succeeded.
    m_uri = kv::serverUri(a);
}

ServerDatabase::~ServerDatabase()
{
    if (!m_name.isEmpty())
        onServer(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name));
}

QString refuseWrites(const QSqlDatabase &db, const QString &table, const QString &event, const QString &column,
                     const QString &value, const QString &message)
{
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("kvtest_refuse_%1").arg(++serial);
    // A deleted row exists only as OLD, while inserts and updates are tested on NEW.
    const QString row = event.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("OLD")
                                                                                          : QStringLiteral("NEW");
    // Doubles embedded quotes, so it's becomes 'it''s'.
    auto literal = [](QString text) {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    };
    QStringList statements;
    if (kv::sqlBackend(db) == kv::SqlBackend::SQLite) {
        statements << QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON \"%3\" WHEN %4.\"%5\" = %6 "
                                     "BEGIN SELECT RAISE(ABORT, %7); END")
                          .arg(name, event, table, row, column, literal(value), literal(message));
    } else {
        // The server needs the trigger function to exist before the trigger that calls it, so the
        // two statements run in this order under one name.
        statements << QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$$ BEGIN RAISE EXCEPTION USING MESSAGE = %2; END $$")
                          .arg(name, literal(message))
                   << QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON \"%3\" FOR EACH ROW WHEN (%4.\"%5\" = %6) "
                                     "EXECUTE FUNCTION %1()")
                          .arg(name, event, table, row, column, literal(value));
    }
    // The first failure returns at once, and any statement already run stays in place.
    for (const QString &sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            return q.lastError().text();
    }
    return {};
}

StorageLocation::StorageLocation(Backend backend, const QString &dir)
    : m_backend(backend), m_dir(dir)
{
    // SQLite needs no server object; with m_server null, ok() is true and location() is the
    // folder.
    if (backend == Backend::Server)
        m_server = std::make_unique<ServerDatabase>();
}

} // namespace kvtest
