// kvf init-demo and kvf gen-catalog, driven as processes: the demo data
// comes from the sources' data folder (kvf runs from the build tree), and the
// benchmark files are written where asked.
#include "KvfRun.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include "core/Globals.h"
#include "tools/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using kvtest::KvfRun;
using kvtest::kvf;

TEST(KvfInitDemo, InstallsTheDemoDataAndRegistersOnce)
{
    kv::RegistryKey::deleteKey(QStringLiteral("\\SoftWare\\Velmar"));
    const QString dir = QDir(kvtest::scratchDir()).filePath(QStringLiteral("demo config"));
    // The way the run script calls it on a machine without any configuration.
    KvfRun r = kvf({QStringLiteral("init-demo"), dir, QStringLiteral("--if-no-config")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/catalog/catalog.sqlite")));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/catalog/KVFurniture.ini")));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/samples/07_doors.json")));
    const std::unique_ptr<kv::RegistryKey> key = kv::RegistryKey::open(kv::ConfigKey + QStringLiteral("\\Демо"), false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readString(QStringLiteral("KVFCatalogDir")), QDir(dir).absolutePath() + QStringLiteral("/catalog"));

    // Every sample order is computed and saved under its number, priced.
    const QDir orders(dir + QStringLiteral("/data/Orders"));
    const QStringList samples =
        QDir(dir + QStringLiteral("/samples")).entryList({QStringLiteral("*.json")}, QDir::Files);
    EXPECT_EQ(orders.entryList({QStringLiteral("*.kfo370")}, QDir::Files).size(), samples.size()) << r.err.toStdString();
    const KvfRun shown = kvf({QStringLiteral("show"), orders.filePath(QStringLiteral("Д-007.kfo370"))});
    ASSERT_EQ(shown.code, 0) << shown.err.toStdString();
    const QJsonObject order = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    EXPECT_EQ(order.value(QLatin1String("OrderNo")).toString(), QStringLiteral("Д-007"));
    EXPECT_FALSE(order.value(QLatin1String("Positions")).toArray().isEmpty());
    // ... and registered.
    const KvfRun listed = kvf({QStringLiteral("register"), QStringLiteral("list")});
    ASSERT_EQ(listed.code, 0) << listed.err.toStdString();
    for (const char *no : {"Д-001", "Д-007", "Д-012"})
        EXPECT_TRUE(listed.out.contains(QString::fromUtf8(no))) << no << "\n" << listed.out.toStdString();

    // Now there is one: nothing happens, not even in a new directory.
    const QString other = QDir(kvtest::scratchDir()).filePath(QStringLiteral("second"));
    r = kvf({QStringLiteral("init-demo"), other, QStringLiteral("--if-no-config")});
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(QFileInfo::exists(other));
    // The same name for another directory is refused.
    r = kvf({QStringLiteral("init-demo"), other});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("уже существует"))) << r.err.toStdString();
    EXPECT_EQ(kvf({QStringLiteral("init-demo")}).code, 2);
}

TEST(KvfGenCatalog, WritesTheCatalogueAndTheBenchmarkOrders)
{
    const QString dir = QDir(kvtest::scratchDir()).filePath(QStringLiteral("bench"));
    KvfRun r = kvf({QStringLiteral("gen-catalog"), dir, QStringLiteral("--articles"), QStringLiteral("2500"), QStringLiteral("--sets"),
                    QStringLiteral("40"), QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--orders"), QStringLiteral("1,25")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("articles 2500"))) << r.out.toStdString();
    for (int n : {1, 25}) {
        const QJsonDocument doc = QJsonDocument::fromJson(kvtest::readFile(dir + QStringLiteral("/orders/bench-%1.json").arg(n)));
        EXPECT_EQ(doc.object().value(QStringLiteral("Positions")).toArray().size(), n);
    }
    // Too small for its sets, or arguments missing: nothing written.
    const QString small = QDir(kvtest::scratchDir()).filePath(QStringLiteral("small"));
    r = kvf({QStringLiteral("gen-catalog"), small, QStringLiteral("--articles"), QStringLiteral("10"), QStringLiteral("--sets"), QStringLiteral("40")});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(QFileInfo::exists(small + QStringLiteral("/catalog.sqlite")));
    EXPECT_EQ(kvf({QStringLiteral("gen-catalog"), small, QStringLiteral("--articles"), QStringLiteral("5000")}).code, 2);
    EXPECT_EQ(kvf({QStringLiteral("gen-catalog"), small, QStringLiteral("--articles"), QStringLiteral("x"), QStringLiteral("--sets"), QStringLiteral("40")}).code, 2);
}
