#pragma once
// The two storage back ends for parameterised tests: one test body runs on a
// folder of SQLite files and on a fresh database of the test server
// (KARVELO_TEST_PG_URI, started by scripts/test.sh). Without the variable the
// server cases are skipped with a message, unless KARVELO_REQUIRE_TEST_SERVER
// is set (the test script sets it): then they fail.
#include <QSqlDatabase>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kvtest {

enum class Backend { SQLite, Server };

inline const auto kBothBackends = ::testing::Values(Backend::SQLite, Backend::Server);
std::string backendName(const ::testing::TestParamInfo<Backend> &info);

// The test server's URI of its maintenance database; empty when there is none.
QString testServerUri();

// A fresh, empty database on the test server with its URI, dropped (with
// every connection to it) when the object goes.
class ServerDatabase
{
public:
    ServerDatabase();
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;
    bool ok() const { return !m_uri.isEmpty(); }
    const QString &uri() const { return m_uri; }
    const QString &name() const { return m_name; }
    // Why there is none (no server, or the server's error).
    const QString &why() const { return m_why; }

private:
    QString m_name, m_uri, m_why;
};

// Makes the database refuse a write, on either back end: before each
// "INSERT", "UPDATE" or "DELETE" (event) of a row of table whose column holds
// value, a trigger raises message, which the failure then reads. Returns the
// database's error text when the trigger could not be made, else empty.
QString refuseWrites(const QSqlDatabase &db, const QString &table, const QString &event, const QString &column,
                     const QString &value, const QString &message);

// Where a test's databases live: dir itself for SQLite, a fresh server
// database for the server.
class StorageLocation
{
public:
    StorageLocation(Backend backend, const QString &dir);
    bool ok() const { return !m_server || m_server->ok(); }
    QString location() const { return m_server ? m_server->uri() : m_dir; }
    QString why() const { return m_server ? m_server->why() : QString(); }
    Backend backend() const { return m_backend; }

private:
    Backend m_backend;
    QString m_dir;
    std::unique_ptr<ServerDatabase> m_server;
};

// Skips (or fails, when the server is required) a test without its server.
#define KVTEST_NEED_STORAGE(loc)                                                                  \
    do {                                                                                          \
        if (!(loc).ok()) {                                                                        \
            if (!qEnvironmentVariableIsEmpty("KARVELO_REQUIRE_TEST_SERVER"))                      \
                GTEST_FAIL() << "test server required: " << (loc).why().toStdString();            \
            GTEST_SKIP() << (loc).why().toStdString();                                            \
        }                                                                                         \
    } while (0)

// The back end the running test uses (set by BackendTest); fixtures that
// make databases put them there.
Backend currentBackend();
void setCurrentBackend(Backend b);

// Base of parameterised tests over both back ends: the server case is
// skipped without a test server (or fails when one is required).
class BackendTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        setCurrentBackend(GetParam());
        if (GetParam() == Backend::Server && testServerUri().isEmpty()) {
            if (!qEnvironmentVariableIsEmpty("KARVELO_REQUIRE_TEST_SERVER"))
                GTEST_FAIL() << "test server required but KARVELO_TEST_PG_URI is not set";
            GTEST_SKIP() << "KARVELO_TEST_PG_URI is not set: no test server (scripts/test.sh starts one)";
        }
    }
    void TearDown() override { setCurrentBackend(Backend::SQLite); }
    bool onServer() const { return GetParam() == Backend::Server; }
};

// One suite name over both back ends.
#define KVTEST_BOTH_BACKENDS(Suite)                                                               \
    using Suite = ::kvtest::BackendTest;                                                          \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::kvtest::kBothBackends, ::kvtest::backendName)

} // namespace kvtest
