// kvf catalog lint, driven as a process: the demo documentation passes, a
// broken copy fails with its findings, and usage mistakes are told apart.
#include "DemoCatalogue.h"
#include "KvfRun.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

using kvtest::KvfRun;
using kvtest::kvf;

namespace {

// A copy of the demo catalogue with faults added through kvf catalog import.
QString brokenDemo(const QString &name, const QString &sql)
{
    // Each call gets its own folder under the scratch directory, named by the caller, so the two
    // broken copies made in one test never share a database.
    const QString dir = QDir(kvtest::scratchDir()).filePath(name);
    QDir().mkpath(dir);
    const QString db = dir + QStringLiteral("/catalog.sqlite");
    // QFile::copy does not overwrite an existing file, so a database left by an earlier run is
    // removed first; without this the copy fails and the faults would go into a stale catalogue.
    QFile::remove(db);
    // The faults go into a copy and never into the demo catalogue, which
    // DemoDocumentationHasNoFindings needs to stay without findings.
    EXPECT_TRUE(QFile::copy(kvtest::demoCatalogue() + QStringLiteral("/catalog.sqlite"), db));
    const QString script = dir + QStringLiteral("/faults.sql");
    kvtest::writeFile(script, sql.toUtf8());
    // The faults are loaded with kvf catalog import, the same path a user's script takes; a failed
    // import is reported, but the folder is still returned.
    const KvfRun r = kvf({"catalog", "import", dir, script});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    return dir;
}

} // namespace

TEST(KvfCatalogLint, DemoDocumentationHasNoFindings)
{
    // In plain mode with no findings, the output holds only the summary line.
    const KvfRun r = kvf({"catalog", "lint", kvtest::demoCatalogue()});
    EXPECT_EQ(r.code, 0) << r.out.toStdString() << r.err.toStdString();
    // Exact equality proves that nothing is printed before the summary when the catalogue is
    // clean.
    EXPECT_EQ(r.out, QStringLiteral("0 errors, 0 warnings\n"));

    const KvfRun j = kvf({"catalog", "lint", kvtest::demoCatalogue(), "--json"});
    EXPECT_EQ(j.code, 0) << j.err.toStdString();
    // The --json form reports the findings as an array and the error count as a number; toInt(-1)
    // makes a missing Errors key read as -1, so only a real zero passes.
    EXPECT_EQ(j.json().value(QStringLiteral("Findings")).toArray().size(), 0);
    EXPECT_EQ(j.json().value(QStringLiteral("Errors")).toInt(-1), 0);
}

TEST(KvfCatalogLint, ErrorsFailTheRunWarningsAloneDoNot)
{
    // An element nobody defined, used by an existing set.
    const QString broken = brokenDemo(QStringLiteral("lint-broken"),
        QStringLiteral("insert into FrnSet (ID, Item) select ID, 'NO-SUCH-ITEM' from FrnComp order by ID limit 1;\n"
                       "insert into Catalog (ID, Name, Price, Currency) values ('LINT-FREE', 'Без цены', 0, 1);\n"));
    // One error is enough to fail the run with exit code 1, even though a warning comes with it.
    KvfRun r = kvf({"catalog", "lint", broken});
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("error set-row-element FrnSet [")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Элемент «NO-SUCH-ITEM» отсутствует в списке элементов")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("warning article-no-price Catalog [LINT-FREE]: У артикула нет цены\n")));
    // The summary closes the output. Its counts, 1 error and 1 warning, match the two faults:
    // `limit 1` adds only one bad FrnSet row, and the script adds one article priced 0.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("1 errors, 1 warnings\n"))) << r.out.toStdString();

    r = kvf({"catalog", "lint", broken, "--json"});
    EXPECT_EQ(r.code, 1);
    const QJsonArray findings = r.json().value(QStringLiteral("Findings")).toArray();
    // ASSERT, not EXPECT, because at(0) and at(1) below must exist.
    ASSERT_EQ(findings.size(), 2) << r.out.toStdString();
    // In this run the error comes before the warning, and the checks below rely on that order.
    const QJsonObject first = findings.at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("Severity")).toString(), QStringLiteral("error"));
    EXPECT_EQ(first.value(QStringLiteral("Code")).toString(), QStringLiteral("set-row-element"));
    EXPECT_EQ(first.value(QStringLiteral("Table")).toString(), QStringLiteral("FrnSet"));
    // The key of the bad FrnSet row carries the unknown item between semicolons, so the item is
    // neither the first nor the last part of the key.
    EXPECT_TRUE(first.value(QStringLiteral("Key")).toString().contains(QStringLiteral(";NO-SUCH-ITEM;")));
    EXPECT_EQ(findings.at(1).toObject().value(QStringLiteral("Severity")).toString(), QStringLiteral("warning"));

    // A warning alone passes.
    const QString priceless = brokenDemo(QStringLiteral("lint-warning"),
        QStringLiteral("insert into Catalog (ID, Name, Price, Currency) values ('LINT-FREE', 'Без цены', 0, 1);\n"));
    // The same price fault alone gives only a warning, so the run passes with exit code 0 but
    // still counts the warning.
    r = kvf({"catalog", "lint", priceless});
    EXPECT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("0 errors, 1 warnings\n"))) << r.out.toStdString();
}

// Usage mistakes exit with 2 and a missing catalogue exits with 1. Standard output stays empty in
// every case, so no findings or summary are printed for a run that was refused.
TEST(KvfCatalogLint, UsageAndMissingCatalogue)
{
    struct Case
    {
        QStringList args;
        int code;
    };
    // The folder exists, so the failure comes from the missing catalogue and not from a missing
    // path.
    const QString empty = QDir(kvtest::scratchDir()).filePath(QStringLiteral("lint-empty"));
    QDir().mkpath(empty);
    // The usage cases are: no folder, "json" given without dashes, --json given twice, and an
    // option lint does not know.
    const Case cases[] = {
        {{"catalog", "lint"}, 2},
        {{"catalog", "lint", kvtest::demoCatalogue(), "json"}, 2},
        {{"catalog", "lint", kvtest::demoCatalogue(), "--json", "--json"}, 2},
        {{"catalog", "lint", kvtest::demoCatalogue(), "--verbose"}, 2},
        // A folder without a catalogue is not checked, and stays without one.
        {{"catalog", "lint", empty}, 1},
    };
    for (const Case &c : cases) {
        const KvfRun r = kvf(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // Lint must not create a database in the folder it checks.
    EXPECT_FALSE(QFileInfo::exists(empty + QStringLiteral("/catalog.sqlite")));
}
