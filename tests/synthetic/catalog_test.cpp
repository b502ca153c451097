// The synthetic benchmark catalogue: exact sizes, the same catalogue for the
// same options, the checks every documentation passes, and orders that only
// choose sets the catalogue offers for their figures.
#include "../core/CatalogChecks.h"
#include "support/TestSupport.h"

#include "core/Database.h"
#include "synthetic/SyntheticCatalog.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// 3000 articles and 60 sets, small enough to generate once for the whole suite; the third value is
// varied in the determinism and refusal tests.
const kv::SyntheticCatalogOptions kSmall{3000, 60, 5};

// Removes whatever an earlier run left and recreates the directory, so each caller starts from an
// empty one.
QString freshDir(const QString &name)
{
    const QString dir = QDir(kvtest::scratchDir()).filePath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// Digest of every catalogue table, rows in their stored order.
QByteArray digest(const QString &dir)
{
    // The connection is named after the directory's last part, so the digests of det-a and det-b
    // use separate connections.
    const QString conn = QStringLiteral("digest_") + QFileInfo(dir).fileName();
    kv::openDatabase(kv::DatabaseKind::Catalog, dir, conn);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    {
        QSqlQuery tables(QSqlDatabase::database(conn));
        // Tables are taken by name and rows by rowid, so the digest depends only on content and
        // stored order.
        tables.exec(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
        while (tables.next()) {
            QSqlQuery q(QSqlDatabase::database(conn));
            q.setForwardOnly(true);
            q.exec(QStringLiteral("select * from \"%1\" order by rowid").arg(tables.value(0).toString()));
            const int columns = q.record().count();
            while (q.next())
                for (int i = 0; i < columns; ++i)
                    hash.addData(q.value(i).toString().toUtf8() + '\x1f');
        }
    }
    kv::closeDatabase(conn);
    return hash.result();
}

class SyntheticCatalog : public ::testing::Test
{
protected:
    // Runs once before all SyntheticCatalog tests: one generated catalogue and one open connection
    // named synthetic_test serve every test through the checker.
    static void SetUpTestSuite()
    {
        dir() = freshDir(QStringLiteral("synthetic"));
        summary() = kv::generateSyntheticCatalog(dir(), kSmall);
        kv::openDatabase(kv::DatabaseKind::Catalog, dir(), QStringLiteral("synthetic_test"));
    }
    // Function-local statics let the static setup and the individual tests share the directory and
    // the summary.
    static QString &dir()
    {
        static QString d;
        return d;
    }
    static kv::SyntheticCatalogSummary &summary()
    {
        static kv::SyntheticCatalogSummary s;
        return s;
    }
    // Uses the connection that SetUpTestSuite opened, so it relies on that setup having run.
    kvtest::CatalogChecker checker{QStringLiteral("synthetic_test")};
};

TEST_F(SyntheticCatalog, HasExactlyTheRequestedSizes)
{
    EXPECT_EQ(checker.count(QStringLiteral("select count(*) from Catalog")), kSmall.articles);
    EXPECT_EQ(checker.count(QStringLiteral("select count(*) from FrnComp")), kSmall.sets);
    EXPECT_EQ(summary().articles, kSmall.articles);
    EXPECT_EQ(summary().sets, kSmall.sets);
    // Most articles belong to elements; the documentation's sets have rows of their own.
    EXPECT_GT(summary().elementArticles, kSmall.articles * 9 / 10);
    EXPECT_GT(summary().setRows, kSmall.sets * 5);
}

TEST_F(SyntheticCatalog, PassesTheDocumentationChecks)
{
    QStringList failed = checker.failures(kvtest::referenceChecks());
    failed << checker.failures(kvtest::consistencyChecks());
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SyntheticCatalog, OrdersChooseOnlyOfferedSets)
{
    // Asks for 200 positions; the last argument changes the order, as IsDeterministicPerSeed
    // checks with 9 and 10.
    const QJsonObject order = kv::syntheticOrder(kSmall, 200, 3);
    const QJsonArray positions = order.value(QStringLiteral("Positions")).toArray();
    ASSERT_EQ(positions.size(), 200);
    const QStringList problems = checker.orderProblems(order, QStringLiteral("bench"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    // Two-sash positions of both arrangements, each sash with its own choice.
    QSet<int> kinds;
    for (const QJsonValue &p : positions) {
        kinds.insert(p.toObject().value(QStringLiteral("Shape")).toObject().value(QStringLiteral("Kind")).toInt());
        EXPECT_TRUE(p.toObject().contains(QStringLiteral("Sash2")));
    }
    // Both shape kinds must occur, and no other kind may.
    EXPECT_EQ(kinds, QSet<int>({1, 2}));
}

TEST_F(SyntheticCatalog, SecondarySetsReferToAnArticleOfTheMainSets)
{
    // The partner-article rows of the secondary sashes name an article that
    // the stulp main sets of the same group always produce.
    const QStringList missing = checker.rows(QStringLiteral(
        "select s.ID, s.UseIfArt from FrnSet s where s.UseIfArt <> '' and not exists ("
        "select 1 from FrnSet m join FrnArt a on a.ID = m.Item join FrnComp c on c.ID = m.ID "
        "where c.SubGroup in (11, 21) and a.CatalogID = s.UseIfArt and substr(m.ID, 1, 4) = substr(s.ID, 1, 4))"));
    // A main set is in the same group when its ID shares the first four characters; each listed
    // row is a secondary set's ID and UseIfArt for which no such article was found.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

TEST(SyntheticCatalogGeneration, IsDeterministicPerSeed)
{
    // Two catalogues from identical options and one from the next seed: identical options must
    // give equal digests, and a different seed must give a different one.
    const QString a = freshDir(QStringLiteral("det-a")), b = freshDir(QStringLiteral("det-b")), c = freshDir(QStringLiteral("det-c"));
    kv::generateSyntheticCatalog(a, kSmall);
    kv::generateSyntheticCatalog(b, kSmall);
    kv::SyntheticCatalogOptions other = kSmall;
    other.seed = kSmall.seed + 1;
    kv::generateSyntheticCatalog(c, other);
    EXPECT_EQ(digest(a), digest(b));
    EXPECT_NE(digest(a), digest(c));
    // Orders are compared as serialised JSON, so identical arguments must give byte-identical
    // text.
    EXPECT_EQ(QJsonDocument(kv::syntheticOrder(kSmall, 50, 9)).toJson(), QJsonDocument(kv::syntheticOrder(kSmall, 50, 9)).toJson());
    EXPECT_NE(QJsonDocument(kv::syntheticOrder(kSmall, 50, 9)).toJson(), QJsonDocument(kv::syntheticOrder(kSmall, 50, 10)).toJson());
}

TEST(SyntheticCatalogGeneration, RefusesWhatItCannotBuild)
{
    const QString dir = freshDir(QStringLiteral("refuse"));
    struct Case
    {
        kv::SyntheticCatalogOptions options;
        const char *why;
    };
    // Each case sits one below a minimum the generator itself reports, first for articles with 60
    // sets, then for sets.
    const Case cases[] = {
        {{kv::syntheticMinimumArticles(60) - 1, 60, 1}, "too few articles for the sets"},
        {{5000, kv::syntheticMinimumSets() - 1, 1}, "too few sets for one of each role"},
    };
    for (const Case &c : cases) {
        EXPECT_THROW(kv::generateSyntheticCatalog(dir, c.options), kv::Error) << c.why;
        // A refused generation must not leave a catalog.sqlite behind.
        EXPECT_FALSE(QFileInfo::exists(QDir(dir).filePath(QStringLiteral("catalog.sqlite")))) << c.why;
    }
    // An existing catalogue is never overwritten.
    kv::generateSyntheticCatalog(dir, kSmall);
    // Digests taken before and after show that the refused second generation changed no table.
    const QByteArray before = digest(dir);
    EXPECT_THROW(kv::generateSyntheticCatalog(dir, {kSmall.articles, kSmall.sets, 99}), kv::Error);
    EXPECT_EQ(digest(dir), before);
}

} // namespace
