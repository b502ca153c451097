// kvf register, driven as a process on a data directory: registering files,
// the listing, refusals and exit codes, refreshing, removing with the files
// kept, recycled or archived, emptying, and wrong usage.
#include "KvfRun.h"
#include "support/QStringPrinter.h"
#include "support/Backends.h"
#include "support/TestSupport.h"

#include "core/Globals.h"
#include "model/Order.h"
#include "tools/Registry.h"
#include "tools/OleDate.h"
#include "tools/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

// Texts in failure messages.
inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }

using kvtest::KvfRun;
using kvtest::kvf;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// On the server the register is reached through a configuration that names
// it; in a folder through --data.
class KvfRegister : public kvtest::BackendTest
{
protected:
    void SetUp() override
    {
        kvtest::BackendTest::SetUp();
        // A skipped backend or a fatal failure in the base SetUp ends this SetUp early. The
        // ASSERTs below also leave only SetUp, not the test.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The counter is static, so it keeps counting across every test in the process and is
        // incremented before use. For example, the third SetUp gives the root kvfreg3 and, on the
        // server, the configuration kvfreg3. Each run therefore gets fresh folders and a fresh
        // configuration name.
        static int serial = 0;
        root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("kvfreg%1").arg(++serial));
        data = root + QStringLiteral("/data");
        // Orders lies inside the data folder. The "other" folder lies outside it, so tests can
        // register files from either place.
        QDir().mkpath(data + QStringLiteral("/Orders"));
        QDir().mkpath(root + QStringLiteral("/other"));
        if (onServer()) {
            server = std::make_unique<kvtest::ServerDatabase>();
            ASSERT_TRUE(server->ok()) << server->why().toStdString();
            // The configuration is named with the same serial as the root, already incremented
            // above.
            config = QStringLiteral("kvfreg%1").arg(serial);
            // The configuration key lives under kv::ConfigKey. Its server name points at the data
            // folder and its database at the URI of the server this fixture started, so --config
            // reaches the same register that --data reaches in folder runs.
            const auto key = kv::RegistryKey::open(kv::ConfigKey + QLatin1Char('\\') + config, true);
            ASSERT_TRUE(key);
            for (const char *sub : {"catalog", "reports", "temp"})
                QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
            key->writeString(QStringLiteral("KVFCatalogDir"), root + QStringLiteral("/catalog"));
            key->writeString(QStringLiteral("KVFServerName"), data);
            key->writeString(QStringLiteral("KVFReportDir"), root + QStringLiteral("/reports"));
            key->writeString(QStringLiteral("KVFTempDir"), root + QStringLiteral("/temp"));
            key->writeString(QStringLiteral("KVFDatabase"), server->uri());
        }
    }
    void TearDown() override
    {
        // The server database is destroyed before the base class tears down. In folder runs the
        // pointer is null and reset does nothing.
        server.reset();
        kvtest::BackendTest::TearDown();
    }
    // Writes an order with a fixed object name, date and currency, and returns the path so a call
    // can be used inline as an argument. A failed save is only an EXPECT, so the test goes on and
    // the later register call shows the failure.
    QString order(const QString &path, const QString &no, const QString &customer)
    {
        kv::TkvfOrder o;
        o.OrderNo = no;
        o.Customer = customer;
        o.ObjectName = u("Дом");
        o.OrderDate = kv::toOleDate(QDate(2024, 5, 17));
        o.Currency = 3;
        EXPECT_TRUE(o.SaveToFile(path));
        return path;
    }
    // Each prepend goes in front, so they run in reverse. For example, args {"list"} in a folder
    // run become {"register", "--data", data, "list"}.
    KvfRun reg(QStringList args)
    {
        args.prepend(onServer() ? config : data);
        args.prepend(onServer() ? QStringLiteral("--config") : QStringLiteral("--data"));
        args.prepend(QStringLiteral("register"));
        return kvf(args);
    }
    // Runs list and returns one tab-separated column per nonempty output line. The listing checked
    // below gives the columns: 0 number, 1 date, 2 customer, 3 object, 4 amount, 5 currency, 6
    // absolute path. An empty register gives an empty list.
    QStringList listed(int column)
    {
        const KvfRun r = reg({QStringLiteral("list")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        QStringList out;
        for (const QString &line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << line.section(QLatin1Char('\t'), column, column);
        return out;
    }

    QString root, data, config;
    std::unique_ptr<kvtest::ServerDatabase> server;
};

// Every test runs once per backend, and the test names come from backendName.
INSTANTIATE_TEST_SUITE_P(Backends, KvfRegister, kvtest::kBothBackends, kvtest::backendName);

TEST_P(KvfRegister, RegistersListsAndRefusesKnownNumbers)
{
    const QString a = order(data + QStringLiteral("/Orders/a.kfo370"), u("Ж-2"), u("Иванов"));
    const QString b = order(root + QStringLiteral("/other/b.kfo370"), u("Ж-1"), u("Петров"));
    // Both files go in one call, and stdout reports only the count.
    KvfRun r = reg({a, b});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("2 registered\n"));

    r = reg({QStringLiteral("list")});
    // The rows come in order of number, not of argument: Ж-1, given second, is listed first. Each
    // row ends with the absolute path of its file, whether the file lies inside the data folder or
    // outside it.
    EXPECT_EQ(r.out, u("Ж-1\t17.05.2024\tПетров\tДом\t0.0000\t3\t%1\n"
                       "Ж-2\t17.05.2024\tИванов\tДом\t0.0000\t3\t%2\n")
                         .arg(QFileInfo(b).absoluteFilePath(), QFileInfo(a).absoluteFilePath()));

    // This number differs from the registered Ж-1 only in letter case and is still refused.
    const QString again = order(root + QStringLiteral("/other/c.kfo370"), u("ж-1"), u("Сидоров"));
    r = reg({again});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, QStringLiteral("0 registered\n"));
    EXPECT_TRUE(r.err.contains(u("Загружаемый заказ № ж-1 уже существует"))) << r.err;
    // The customer column is unchanged, so nothing of the refused file reached the register.
    EXPECT_EQ(listed(2), (QStringList{u("Петров"), u("Иванов")}));
}

TEST_P(KvfRegister, RefreshReadsTheFileAgain)
{
    const QString a = order(data + QStringLiteral("/Orders/a.kfo370"), QStringLiteral("R-1"), u("Иванов"));
    ASSERT_EQ(reg({a}).code, 0);
    // Overwrites the registered file in place, keeping the number and changing the customer. Only
    // refresh can then bring the new name into the listing.
    order(a, QStringLiteral("R-1"), u("Иванова"));
    KvfRun r = reg({QStringLiteral("refresh"), QStringLiteral("R-1")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(listed(2), QStringList{u("Иванова")});
    r = reg({QStringLiteral("refresh"), QStringLiteral("NONE")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("NONE is not registered"))) << r.err;
}

TEST_P(KvfRegister, RemovingKeepsRecyclesOrArchivesTheFile)
{
    const struct
    {
        const char *option; // nullptr: no option (no settings with --data: the file stays)
        const char *folder; // nullptr: the file stays
    } cases[] = {
        {nullptr, nullptr},
        {"--keep", nullptr},
        {"--recycle", "Recycled"},
        {"--archive", "Archive"},
    };
    // Every case re-creates and registers X-1, removes it, and leaves the register empty, so the
    // cases do not depend on one another.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option ? c.option : "(none)");
        const QString f = order(data + QStringLiteral("/Orders/x.y.kfo370"), QStringLiteral("X-1"), u("Иванов"));
        ASSERT_EQ(reg({f}).code, 0);
        // The base name holds a dot, which shows up as an underscore in the moved name.
        QStringList args{QStringLiteral("remove"), QStringLiteral("x-1")}; // letter case of the row ignored
        if (c.option)
            args << QString::fromLatin1(c.option);
        const KvfRun r = reg(args);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(listed(0).isEmpty());
        // The file stays where it was exactly when the case names no target folder.
        EXPECT_EQ(QFileInfo::exists(f), c.folder == nullptr);
        if (c.folder) {
            // The moved file lands in the named folder under the data folder, with x.y turned into
            // x_y, and its path is the only stdout line.
            const QString moved = data + QLatin1Char('/') + QString::fromLatin1(c.folder) + QStringLiteral("/x_y.kfo370");
            EXPECT_EQ(r.out, moved + QLatin1Char('\n'));
            // Deletes the moved copy, so the folder holds nothing from an earlier case.
            EXPECT_TRUE(QFile::remove(moved));
        }
    }
    // By now the register is empty, so X-9 is unknown.
    const KvfRun r = reg({QStringLiteral("remove"), QStringLiteral("X-9")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("X-9 is not registered"))) << r.err;
}

TEST_P(KvfRegister, ClearEmptiesTheRegisterAndKeepsTheFiles)
{
    const QString a = order(data + QStringLiteral("/Orders/a.kfo370"), QStringLiteral("C-1"), u("Иванов"));
    const QString b = order(data + QStringLiteral("/Orders/b.kfo370"), QStringLiteral("C-2"), u("Петров"));
    ASSERT_EQ(reg({a, b}).code, 0);
    EXPECT_EQ(reg({QStringLiteral("clear")}).code, 0);
    EXPECT_TRUE(listed(0).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
}

TEST_P(KvfRegister, WrongUsage)
{
    // An empty list runs register with only the data option. The last case adds --config to --data
    // in folder runs.
    const QStringList cases[] = {
        {},
        {QStringLiteral("list"), QStringLiteral("extra")},
        {QStringLiteral("remove")},
        {QStringLiteral("refresh")},
        {QStringLiteral("list"), QStringLiteral("--archive")},
        {QStringLiteral("--config"), QStringLiteral("X"), QStringLiteral("list")},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        // In server runs reg already supplies --config, so a second one would test something else.
        if (onServer() && args.contains(QStringLiteral("--config")))
            continue; // the server case names its configuration already
        const KvfRun r = reg(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: kvf register"))) << r.err.toStdString();
    }
}

// A misspelt data folder (or a configuration whose share is not mounted)
// is refused; nothing is created there.
TEST_P(KvfRegister, AMissingDataDirectoryIsRefusedAndNotCreated)
{
    if (onServer())
        GTEST_SKIP() << "folders only";
    // A valid order in the real data folder, used as the argument against each bad data directory.
    const QString a = order(data + QStringLiteral("/Orders/a.kfo370"), QStringLiteral("M-1"), u("Иванов"));
    const QString missing = root + QStringLiteral("/dta");
    const QString file = root + QStringLiteral("/other/plain.txt");
    kvtest::writeFile(file, "x");
    const struct
    {
        QString dir;
        const char *message;
    } cases[] = {
        {missing, " does not exist (kvf init-demo creates one)"},
        {file, " is not a directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dir.toStdString());
        // Registering a file and listing fail alike: exit 1, nothing on stdout and an exact stderr
        // line.
        for (const QStringList &args : {QStringList{a}, QStringList{QStringLiteral("list")}}) {
            // kvf is called directly, because reg would add the fixture's own data folder.
            const KvfRun r = kvf(QStringList{QStringLiteral("register"), QStringLiteral("--data"), c.dir} + args);
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.out, QString());
            EXPECT_EQ(r.err, QStringLiteral("kvf: data directory ") + c.dir + QString::fromLatin1(c.message) + QLatin1Char('\n'));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(missing));

    // The same through a registered configuration.
    const QString key = QStringLiteral("\\SoftWare\\Velmar\\Karvelo\\Zurozirod380\\DBConfig\\ZUVI");
    // A configuration named Share is written straight into the registry with a missing server
    // folder. Resetting the pointer destroys the key object before kvf starts.
    auto config = kv::RegistryKey::open(key + QStringLiteral("\\Share"), true);
    ASSERT_TRUE(config);
    config->writeString(QStringLiteral("KVFCatalogDir"), root);
    config->writeString(QStringLiteral("KVFServerName"), missing);
    config->writeString(QStringLiteral("KVFTempDir"), root + QStringLiteral("/temp"));
    config.reset();
    const KvfRun r = kvf({QStringLiteral("register"), QStringLiteral("--config"), QStringLiteral("Share"), a});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("kvf: data directory ") + missing + QStringLiteral(" does not exist"))) << r.err;
    EXPECT_FALSE(QFileInfo::exists(missing));

    // The orders folder of a selection likewise.
    const KvfRun s = kvf({QStringLiteral("selection"), QStringLiteral("create"), root + QStringLiteral("/s.kfs370"), a,
                          QStringLiteral("--orders"), missing});
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.err, QStringLiteral("kvf: orders directory ") + missing + QStringLiteral(" does not exist (kvf init-demo creates one)\n"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/s.kfs370")));

    // The right folder still works.
    EXPECT_EQ(reg({a}).code, 0);
}

// A long legal name and number go in and are listed whole.
TEST_P(KvfRegister, LongNamesAreListedWhole)
{
    const QString customer = u("Общество с ограниченной ответственностью «Производственно-коммерческая фирма „Окна Севера“»");
    const QString no = u("ПКФ-ОКНА-СЕВЕРА-2024-ДОГОВОР-000987");
    // Lengths are counted in UTF-16 units. The guards ensure the values really are long, so the
    // test cannot pass on short ones.
    ASSERT_GT(customer.size(), 40);
    ASSERT_GT(no.size(), 30);
    const KvfRun r = reg({order(data + QStringLiteral("/Orders/long.kfo370"), no, customer)});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(listed(0), QStringList{no});
    EXPECT_EQ(listed(2), QStringList{customer});
}

// A configuration whose server is down: the command fails and names host
// and port, never the password.
TEST_P(KvfRegister, AServerThatIsDownIsNamed)
{
    if (!onServer())
        GTEST_SKIP() << "the server case only";
    const auto key = kv::RegistryKey::open(kv::ConfigKey + QStringLiteral("\\down"), true);
    ASSERT_TRUE(key);
    key->writeString(QStringLiteral("KVFCatalogDir"), root + QStringLiteral("/catalog"));
    key->writeString(QStringLiteral("KVFServerName"), data);
    key->writeString(QStringLiteral("KVFReportDir"), root + QStringLiteral("/reports"));
    key->writeString(QStringLiteral("KVFTempDir"), root + QStringLiteral("/temp"));
    key->writeString(QStringLiteral("KVFDatabase"), QStringLiteral("postgresql://shop@127.0.0.1:1/karvelo"));
    // Starts the executable directly with QProcess instead of kvf(), so the environment can carry
    // PGPASSWORD. stderr must then name host and port in brackets and must not contain that
    // password.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcess p;
    env.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("s3cr3t-word"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KVF_EXECUTABLE), {QStringLiteral("register"), QStringLiteral("--config"), QStringLiteral("down"),
                                             QStringLiteral("list")});
    // A run still going after 60 seconds fails the test here.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << err;
    EXPECT_TRUE(err.contains(QStringLiteral("[127.0.0.1:1]"))) << err;
    EXPECT_FALSE(err.contains(QStringLiteral("s3cr3t"))) << err;
}

} // namespace
