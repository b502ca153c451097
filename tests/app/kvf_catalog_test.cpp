// kvf catalog init / import, driven as a process.
#include "KvfRun.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using kvtest::KvfRun;
using kvtest::kvf;

namespace {

// Reads COLORSET straight from the SQLite file as "Color=Name" strings, sorted by Color, so a test
// can see exactly what init and import left behind.
QStringList colours(const QString &dir)
{
    QStringList out;
    {
        // The connection name "probe" is fixed. Removing it at the end lets the next call add it
        // again.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(dir + QStringLiteral("/catalog.sqlite"));
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("select Color || '=' || Name from COLORSET order by Color")));
        while (q.next())
            out << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return out;
}

} // namespace

TEST(KvfCatalog, InitCreatesAnEmptyCatalogueAndImportLoadsScripts)
{
    // The path has a parent that does not exist yet, so init must create the missing folders as
    // well.
    const QString dir = QDir(kvtest::scratchDir()).filePath(QStringLiteral("new/catalogue"));
    KvfRun r = kvf({QStringLiteral("catalog"), QStringLiteral("init"), dir});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/catalog.sqlite")));
    EXPECT_EQ(colours(dir), QStringList());

    // Never over an existing database.
    r = kvf({QStringLiteral("catalog"), QStringLiteral("init"), dir});
    // A second init over an existing database is refused with exit code 1, and the data checked
    // later is untouched.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("уже существует")));

    const QString good = dir + QStringLiteral("/good.sql");
    // The comment line is not counted as a statement, so the two inserts give "2 statements".
    kvtest::writeFile(good, QStringLiteral("-- colours\ninsert into COLORSET values ('B', 'Чёрный');\n"
                                           "insert into COLORSET(Color) values ('W');\n")
                                .toUtf8());
    r = kvf({QStringLiteral("catalog"), QStringLiteral("import"), dir, good});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("2 statements\n"));
    EXPECT_EQ(colours(dir), (QStringList{"B=Чёрный", "W="}));

    // One bad statement: nothing of the script stays, and the statement is named.
    const QString bad = dir + QStringLiteral("/bad.sql");
    kvtest::writeFile(bad, QByteArray("insert into COLORSET values ('R', 'Red');\n"
                                      "insert into COLORSET values ('W', 'White');\n"));
    // The second statement reuses colour W. Nothing of the script stays: R is rolled back with it.
    r = kvf({QStringLiteral("catalog"), QStringLiteral("import"), dir, bad});
    EXPECT_EQ(r.code, 1);
    // The message gives the statement number, its line, the script file name, the statement text
    // without its semicolon, and the database's own message.
    EXPECT_EQ(r.err, QStringLiteral("kvf: Ошибка в операторе 2 (строка 2) сценария [bad.sql]:\n"
                                    "insert into COLORSET values ('W', 'White')\n"
                                    "(UNIQUE constraint failed: COLORSET.Color)\n"));
    EXPECT_EQ(colours(dir), (QStringList{"B=Чёрный", "W="}));
}

TEST(KvfCatalog, WrongUsage)
{
    // The command alone, import with only a folder, and an unknown subcommand are usage mistakes,
    // each with exit code 2.
    EXPECT_EQ(kvf({QStringLiteral("catalog")}).code, 2);
    EXPECT_EQ(kvf({QStringLiteral("catalog"), QStringLiteral("import"), QStringLiteral("x")}).code, 2);
    EXPECT_EQ(kvf({QStringLiteral("catalog"), QStringLiteral("drop"), QStringLiteral("x")}).code, 2);
    const KvfRun r = kvf({QStringLiteral("catalog"), QStringLiteral("import"), kvtest::scratchDir(),
                       QStringLiteral("none.sql")});
    // A well-formed command that fails while it runs exits with 1, which keeps it apart from the
    // usage code 2.
    EXPECT_EQ(r.code, 1); // no database there
    EXPECT_TRUE(kvf({QStringLiteral("help")}).out.contains(QStringLiteral("kvf catalog import DIR|URI FILE.sql")));
}
