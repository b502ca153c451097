// A shop moving to a server with kvf: the demo installed with its databases
// on the server prices every sample order exactly as the folder install
// does, and kvf db copy moves catalogue, register and report list from a
// configuration to a server and from a server to a folder.
#include "KvfRun.h"
#include "support/Backends.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include "core/Globals.h"
#include "tools/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using kvtest::KvfRun;
using kvtest::kvf;

namespace {

// A path inside the scratch directory.
QString scratch(const QString &name) { return QDir(kvtest::scratchDir()).filePath(name); }

// The demo in a folder and the demo on a server, installed once for the file.
class KvfServerDemo : public ::testing::Test
{
protected:
    // Runs once for the whole suite. It creates a server database and installs the demo twice:
    // once into a folder and once with its databases on the server. Failures are kept in installed
    // and problems, and every test's SetUp asserts on them.
    static void SetUpTestSuite()
    {
        server = new kvtest::ServerDatabase;
        // With no server the demo is not installed; SetUp then skips each test, or fails it.
        if (!server->ok())
            return;
        const KvfRun folder = kvf({"init-demo", scratch("folder"), "--name", "folder"});
        const KvfRun onServer = kvf({"init-demo", scratch("server"), "--name", "server", "--database", server->uri()});
        installed = folder.code == 0 && onServer.code == 0;
        problems = folder.err + onServer.err;
    }
    // Drops the suite's server database after all of its tests have run.
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // Without a server URI the tests are skipped. If KARVELO_REQUIRE_TEST_SERVER is set they
        // fail instead, and GTEST_FAIL returns before the skip is reached.
        if (kvtest::testServerUri().isEmpty()) {
            if (!qEnvironmentVariableIsEmpty("KARVELO_REQUIRE_TEST_SERVER"))
                GTEST_FAIL() << "test server required but KARVELO_TEST_PG_URI is not set";
            GTEST_SKIP() << "KARVELO_TEST_PG_URI is not set: no test server (scripts/test.sh starts one)";
        }
        ASSERT_TRUE(installed) << problems.toStdString();
    }
    // Static members are shared by every test in the suite and set once in SetUpTestSuite.
    static inline kvtest::ServerDatabase *server = nullptr;
    static inline bool installed = false;
    static inline QString problems;
};

TEST_F(KvfServerDemo, TheServerHoldsTheDatabasesAndTheFoldersTheFiles)
{
    // With the databases on the server, the folder holds no database file but still holds the
    // settings file and the report template.
    EXPECT_FALSE(QFileInfo::exists(scratch("server/catalog/catalog.sqlite")));
    EXPECT_FALSE(QFileInfo::exists(scratch("server/data/Registry/register.sqlite")));
    EXPECT_FALSE(QFileInfo::exists(scratch("server/reports/reports.sqlite")));
    EXPECT_TRUE(QFileInfo::exists(scratch("server/catalog/KVFurniture.ini")));
    EXPECT_TRUE(QFileInfo::exists(scratch("server/reports/order_quotation.html")));
    // The "server" configuration records the server URI under KVFDatabase.
    const auto key = kv::RegistryKey::open(kv::ConfigKey + QStringLiteral("\\server"), false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readString(QStringLiteral("KVFDatabase")), server->uri());

    // The same register listing, the sample orders registered on the server.
    const KvfRun a = kvf({"register", "list", "--config", "folder"});
    const KvfRun b = kvf({"register", "list", "--config", "server"});
    ASSERT_EQ(b.code, 0) << b.err.toStdString();
    // Twelve lines, matching the 12 sample orders counted below.
    EXPECT_EQ(b.out.count(QLatin1Char('\n')), 12);
    // The install folder is replaced with X in both listings, so they must differ in that path
    // alone.
    EXPECT_EQ(QString(b.out).replace(scratch("server"), "X"), QString(a.out).replace(scratch("folder"), "X"));

    // Installing again keeps what the server holds.
    const KvfRun again = kvf({"init-demo", scratch("server"), "--name", "server", "--database", server->uri()});
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("kept    127.0.0.1:"))) << again.out.toStdString();
    // The register on the server is unchanged by the second install.
    EXPECT_EQ(kvf({"register", "list", "--config", "server"}).out, b.out);
}

TEST_F(KvfServerDemo, EverySampleOrderPricesByteForByteAlike)
{
    // The samples are taken in name order, so SCOPED_TRACE names each order that fails.
    const QStringList samples = QDir(scratch("folder/samples")).entryList({"*.json"}, QDir::Files, QDir::Name);
    ASSERT_EQ(samples.size(), 12);
    for (const QString &s : samples) {
        SCOPED_TRACE(s.toStdString());
        const QString input = scratch("folder/samples/") + s;
        const KvfRun a = kvf({"calc", input, "--config", "folder"});
        const KvfRun b = kvf({"calc", input, "--config", "server"});
        ASSERT_EQ(a.code, 0) << a.err.toStdString();
        EXPECT_EQ(b.code, a.code);
        // The two outputs are compared as UTF-8 bytes, so prices must match character for
        // character.
        EXPECT_EQ(b.out.toUtf8(), a.out.toUtf8());
        EXPECT_EQ(b.err, a.err);
    }
}

TEST_F(KvfServerDemo, DbCopyFromAConfigurationToAServerAndBackToAFolder)
{
    // A fresh server database, kept apart from the suite's, receives the copy.
    kvtest::ServerDatabase target;
    ASSERT_TRUE(target.ok()) << target.why().toStdString();
    KvfRun r = kvf({"db", "copy", "--config", "folder", target.uri()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The summary gives one line per database, with table and row counts. It never shows the URI,
    // which would carry the password.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("KMDB_Catalog: 20 tables, "))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("KMDB_Registry: 1 tables, 12 rows"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("KMDB_Report: 1 tables, 5 rows"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("postgresql://"))) << r.out.toStdString();

    // Not over rows without --replace.
    r = kvf({"db", "copy", "--config", "folder", target.uri()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--replace"))) << r.err.toStdString();
    r = kvf({"db", "copy", "--replace", "--config", "folder", target.uri()});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();

    // From the server into an empty folder: three database files.
    const QString back = scratch("copied-back");
    QDir().mkpath(back);
    // Copying from the server into an empty folder writes the three database files.
    r = kvf({"db", "copy", target.uri(), back});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    for (const char *file : {"catalog.sqlite", "register.sqlite", "reports.sqlite"})
        EXPECT_TRUE(QFileInfo::exists(back + QLatin1Char('/') + QLatin1String(file))) << file;
    const QString sample = scratch("folder/samples/01_rectangle.json");
    const KvfRun a = kvf({"calc", sample, "--config", "folder"});
    // Pointing --catalog at the copied folder prices the sample exactly as the folder
    // configuration does.
    const KvfRun b = kvf({"calc", sample, "--catalog", back});
    ASSERT_EQ(b.code, 0) << b.err.toStdString();
    EXPECT_EQ(b.out, a.out);

    // The mistakes are: a missing target and an unknown verb (both 2), the same folder as source
    // and target, a source folder that does not exist, and a server on a port that cannot be
    // reached (each 1).
    const struct
    {
        QStringList args;
        int code;
    } wrong[] = {
        {{"db", "copy", back}, 2},
        {{"db", "move", back, target.uri()}, 2},
        {{"db", "copy", back, back}, 1},
        {{"db", "copy", scratch("nowhere"), target.uri()}, 1},
        {{"db", "copy", back, "postgresql://shop:pw@127.0.0.1:1/x"}, 1},
    };
    for (const auto &w : wrong) {
        SCOPED_TRACE(w.args.join(' ').toStdString());
        const KvfRun x = kvf(w.args);
        EXPECT_EQ(x.code, w.code) << x.err.toStdString();
        // The password from a URI must never appear in an error message.
        EXPECT_FALSE(x.err.contains(QStringLiteral(":pw@"))) << x.err.toStdString();
    }
}

// kvf catalog init and import take a server URI in place of a folder.
TEST_F(KvfServerDemo, CatalogInitAndImportOnAServer)
{
    kvtest::ServerDatabase db;
    ASSERT_TRUE(db.ok()) << db.why().toStdString();
    KvfRun r = kvf({"catalog", "init", db.uri()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("postgresql://"))) << r.out.toStdString();
    // As with folders, init over an existing catalogue on the server is refused.
    EXPECT_EQ(kvf({"catalog", "init", db.uri()}).code, 1); // never over an existing one
    const QString script = scratch("colours.sql");
    kvtest::writeFile(script, "insert into COLORSET values ('W', 'white');\ninsert into COLORSET(Color) values ('B');");
    r = kvf({"catalog", "import", db.uri(), script});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("2 statements\n"));
    // A server database on which catalog init never ran: import must refuse it instead of creating
    // tables.
    kvtest::ServerDatabase empty;
    r = kvf({"catalog", "import", empty.uri(), script});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("не создана"))) << r.err.toStdString();
}

} // namespace
