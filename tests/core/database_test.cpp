// Database files, schemas and SQL scripts.
#include "support/CatalogFixture.h"
#include "support/QStringPrinter.h"
#include "core/Database.h"
#include "core/TableDefs.h"
#include "tools/Errors.h"
#include "tools/RecordingMessages.h"
#include "tools/Win1251.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Runs the query on an already open connection and returns column 0 of every row as text. A failed
// exec records a non-fatal failure that quotes the SQL, and it yields an empty list, so the
// caller's comparison fails too.
QStringList queryColumn(const QString &connection, const QString &sql)
{
    // QSqlDatabase::database looks a connection up by name. The names passed here come from the
    // fixture's connectionName or from an earlier openDatabase call.
    QSqlQuery q(QSqlDatabase::database(connection));
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

// For every table definition, this test reads the live schema and checks it two ways. First, each
// column except an integer primary key named Key must be NOT NULL with a default of '' for TEXT or
// 0 otherwise. Second, each defined column must exist with the storage type that its field type
// maps to.
TEST(Schema, EveryBoundColumnExistsWithItsDefaultAndEveryColumnIsNotNull)
{
    kvtest::CatalogFixture f;
    for (const TableDef &def : tableDefs()) {
        SCOPED_TRACE(def.name.toStdString());
        // Each definition names the database it belongs to, so registry and report tables are
        // inspected through their own connection rather than the catalogue's.
        const QString conn = f.dm.connectionName(def.database);
        QSqlQuery q(QSqlDatabase::database(conn));
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA table_info([%1])").arg(def.name)));
        // Filled while scanning so that the second loop can compare declared types against the
        // definitions.
        QHash<QString, std::pair<QString, QString>> columns; // name -> type, default
        while (q.next()) {
            const QString name = q.value(1).toString();
            const QString type = q.value(2).toString();
            const bool notNull = q.value(3).toBool();
            // The pk field is the column's 1-based position in the primary key and 0 when the
            // column is not part of it.
            const bool pk = q.value(5).toInt() > 0;
            columns.insert(name, {type, q.value(4).toString()});
            // Only a Key that is part of the primary key is exempt. A column named Key that is not
            // a key column must still be NOT NULL with a default.
            if (name == QLatin1String("Key") && pk)
                continue; // assigned by the database
            EXPECT_TRUE(notNull) << name.toStdString();
            // dflt_value comes back as SQL text, so a TEXT default is the two characters '' and
            // every other type expects 0. A REAL column also expects "0", not "0.0".
            EXPECT_EQ(q.value(4).toString(), type == QLatin1String("TEXT") ? QStringLiteral("''") : QStringLiteral("0"))
                << name.toStdString();
        }
        ASSERT_FALSE(columns.isEmpty());
        for (const FieldDef &col : def.columns) {
            ASSERT_TRUE(columns.contains(col.name)) << col.name.toStdString();
            // AutoInc columns are only checked for existence, because their declared type is not
            // covered by the mapping below.
            if (col.type == FieldType::AutoInc)
                continue;
            // String and Date are stored as TEXT, Decimal and Money as REAL, and every other field
            // type as INTEGER. A Date field is therefore expected to be declared TEXT.
            const QString expected = col.type == FieldType::String || col.type == FieldType::Date ? QStringLiteral("TEXT")
                                     : col.type == FieldType::Decimal || col.type == FieldType::Money ? QStringLiteral("REAL")
                                                                                                       : QStringLiteral("INTEGER");
            EXPECT_EQ(columns.value(col.name).first, expected) << col.name.toStdString();
        }
    }
    // The table names other tools rely on.
    EXPECT_EQ(queryColumn(f.dm.connectionName(DatabaseKind::Catalog),
                          QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite%' order by name")),
              (QStringList{"COLORSET", "Catalog", "Currency", "FrnAbd", "FrnArt", "FrnComp", "FrnDop", "FrnItem",
                           "FrnItoI", "FrnProp", "FrnSchl", "FrnSet", "FrnSide", "Material", "ParamList", "PriceGrp",
                           "SysColor", "SysList", "SysProf", "SysProp"}));
}

// Inserting rows that name only ID must work through the defaults. Keys are numbered by the
// database, FrnSet accepts a repeated ID, and Catalog refuses one.
TEST(Schema, RowsMayNameOnlySomeColumnsAndKeysAreAssigned)
{
    kvtest::CatalogFixture f;
    // The same FrnSet ID is inserted twice without error, so nothing makes FrnSet.ID unique. All
    // three statements are passed to f.sql as one string.
    f.sql(QStringLiteral("insert into FrnSet(ID) values ('S'); insert into FrnSet(ID) values ('S');"
                         "insert into Catalog(ID) values ('A');"));
    const QString conn = f.dm.connectionName(DatabaseKind::Catalog);
    // Keys 1 and 2 in insert order show that a fresh fixture's FrnSet starts numbering at 1.
    EXPECT_EQ(queryColumn(conn, QStringLiteral("select Key from FrnSet order by Key")), (QStringList{"1", "2"}));
    // The concatenation reads back the defaults: an empty Name, a REAL Price that SQLite renders
    // as 0.0, and an empty GOST. Together they give "|0.0|".
    EXPECT_EQ(queryColumn(conn, QStringLiteral("select Name || '|' || Price || '|' || GOST from Catalog")),
              QStringList{"|0.0|"});
    // A second row with ID 'A' in Catalog surfaces as kv::Error, so Catalog.ID must reject
    // duplicates.
    EXPECT_THROW(f.sql(QStringLiteral("insert into Catalog(ID) values ('A');")), Error);
}

// The splitter must not cut at semicolons inside quoted strings, double-quoted or bracketed names,
// line or block comments, or a trigger body. Each statement must also keep the line on which it
// starts.
TEST(SqlScript, SplitsAtSemicolonsOutsideLiteralsCommentsAndTriggers)
{
    const QString script = QStringLiteral(
        "-- a comment; with a semicolon\n"
        "insert into T values ('a;b', 'it''s');\n"
        "/* block; comment\n spanning */ insert into T values (\"x;y\");\n"
        "\n"
        "create trigger tr after insert on T begin\n"
        "  update T set a = 1;\n"
        "  delete from U;\n"
        "end;\n"
        "select [odd;name] from T;  -- trailing\n"
        "select 1");
    // Each SqlStatement holds the text with its terminator and surrounding comments and whitespace
    // removed, plus the 1-based line where that text begins.
    const std::vector<SqlStatement> st = splitSqlScript(script);
    // The script yields five statements: two inserts, the whole trigger as one, the bracketed
    // select, and the final select, which has no terminator.
    ASSERT_EQ(st.size(), 5u);
    EXPECT_EQ(st[0].text, QStringLiteral("insert into T values ('a;b', 'it''s')"));
    EXPECT_EQ(st[0].line, 2);
    EXPECT_EQ(st[1].text, QStringLiteral("insert into T values (\"x;y\")"));
    EXPECT_EQ(st[1].line, 4);
    EXPECT_TRUE(st[2].text.startsWith(QStringLiteral("create trigger tr")));
    // The semicolons after the trigger's update and delete stay inside one statement until "end;",
    // and only that final terminator is stripped.
    EXPECT_TRUE(st[2].text.endsWith(QStringLiteral("end")));
    EXPECT_EQ(st[2].line, 6);
    EXPECT_EQ(st[3].text, QStringLiteral("select [odd;name] from T"));
    EXPECT_EQ(st[3].line, 10);
    EXPECT_EQ(st[4].text, QStringLiteral("select 1"));
    EXPECT_EQ(st[4].line, 11);
    // A script that holds only comments and empty statements (";;") yields no statements at all.
    EXPECT_TRUE(splitSqlScript(QStringLiteral("-- only\n/* comments */ ;;\n")).empty());
}

// The script fails on its third statement. The error must name that statement, and the two inserts
// before it must be undone.
TEST(SqlScript, AFailingStatementRollsBackTheWholeScriptAndIsNamed)
{
    kvtest::CatalogFixture f;
    const QString conn = f.dm.connectionName(DatabaseKind::Catalog);
    try {
        runSqlScript(conn,
                     QStringLiteral("insert into COLORSET(Color) values ('W');\n"
                                    "insert into COLORSET(Color) values ('B');\n"
                                    "\n"
                                    "insert into COLORSET(Colour) values ('R');\n"),
                     QStringLiteral("colours.sql"));
        ADD_FAILURE() << "accepted";
    } catch (const Error &e) {
        // The message gives the statement ordinal, its line, and the script name in brackets, then
        // the statement text, then the database's own error in parentheses. The parts are
        // separated by CR LF.
        EXPECT_EQ(e.text(), QStringLiteral("Ошибка в операторе 3 (строка 4) сценария [colours.sql]:\r\n"
                                           "insert into COLORSET(Colour) values ('R')\r\n"
                                           "(table COLORSET has no column named Colour)"));
    }
    // A count of 0 means the two earlier inserts were rolled back too, so runSqlScript applies a
    // whole script as one transaction.
    EXPECT_EQ(queryColumn(conn, QStringLiteral("select count(*) from COLORSET")), QStringList{"0"});

    // A dump's own transaction lines are skipped; a ROLLBACK is refused.
    EXPECT_EQ(runSqlScript(conn, QStringLiteral("BEGIN TRANSACTION; insert into COLORSET(Color) values ('W'); COMMIT;"),
                           QStringLiteral("dump.sql")),
              1);
    // The dump call above returned 1 because its own BEGIN TRANSACTION and COMMIT are skipped and
    // not counted. An explicit ROLLBACK, by contrast, makes the script throw.
    EXPECT_THROW(runSqlScript(conn, QStringLiteral("insert into COLORSET(Color) values ('B'); ROLLBACK;"),
                              QStringLiteral("bad.sql")),
                 Error);
    // Only W from dump.sql remains. The B inserted before the refused ROLLBACK was undone along
    // with the rest of bad.sql.
    EXPECT_EQ(queryColumn(conn, QStringLiteral("select Color from COLORSET")), QStringList{"W"});
}

// Two scripts, one in UTF-8 with a byte-order mark and one in Windows-1251 without one, must both
// load and read back the same Cyrillic names. A missing file, or a folder without a database, must
// throw.
TEST(SqlScript, ImportReadsUtf8OrWindows1251Files)
{
    const QString dir = kvtest::freshDir();
    // createDatabase makes a new catalogue file in dir. The second call on the same folder throws
    // instead of replacing it.
    createDatabase(DatabaseKind::Catalog, dir);
    EXPECT_THROW(createDatabase(DatabaseKind::Catalog, dir), Error); // never over an existing one
    const QString utf8 = dir + QStringLiteral("/utf8.sql");
    const QString ansi = dir + QStringLiteral("/ansi.sql");
    // The file starts with the UTF-8 byte-order mark, followed by the statement in UTF-8.
    kvtest::writeFile(utf8, QByteArray("\xEF\xBB\xBF") + QStringLiteral("insert into COLORSET values ('W', 'Белый');").toUtf8());
    // This file has the same shape but is encoded in Windows-1251, so importSqlFile must tell the
    // encoding from the bytes. Each import reports 1 statement run.
    kvtest::writeFile(ansi, cp1251::encode(QStringLiteral("insert into COLORSET values ('B', 'Чёрный');")));
    EXPECT_EQ(importSqlFile(DatabaseKind::Catalog, dir, utf8), 1);
    EXPECT_EQ(importSqlFile(DatabaseKind::Catalog, dir, ansi), 1);
    EXPECT_THROW(importSqlFile(DatabaseKind::Catalog, dir, dir + QStringLiteral("/none.sql")), Error);
    // The script exists but the fresh folder has no catalogue, and importSqlFile throws rather
    // than creating one.
    EXPECT_THROW(importSqlFile(DatabaseKind::Catalog, kvtest::freshDir(), utf8), Error); // no database there

    // The rows are read back through TDM's T_Color dataset, a separate path from the SQL import,
    // to show both names were decoded to the same text.
    TDM dm;
    dm.OpenDatabase(DatabaseKind::Catalog, dir);
    ASSERT_TRUE(OpenDataSet(dm.T_Color));
    ASSERT_TRUE(dm.T_Color.locate(QStringLiteral("Color"), QStringLiteral("B")));
    EXPECT_EQ(dm.T_Color.asString(QStringLiteral("Name")), QStringLiteral("Чёрный"));
    ASSERT_TRUE(dm.T_Color.locate(QStringLiteral("Color"), QStringLiteral("W")));
    EXPECT_EQ(dm.T_Color.asString(QStringLiteral("Name")), QStringLiteral("Белый"));
}

TEST(Databases, FixedFileNamesAndAliases)
{
    // The file name and alias of each database kind are fixed; the last check compares the
    // compiled-in catalogue schema text with data/schema/catalog.sql, so changing one without the
    // other fails.
    EXPECT_EQ(databaseFileName(DatabaseKind::Catalog), QStringLiteral("catalog.sqlite"));
    EXPECT_EQ(databaseFileName(DatabaseKind::Registry), QStringLiteral("register.sqlite"));
    EXPECT_EQ(databaseFileName(DatabaseKind::Report), QStringLiteral("reports.sqlite"));
    EXPECT_EQ(databaseAlias(DatabaseKind::Catalog), QStringLiteral("KMDB_Catalog"));
    EXPECT_EQ(databaseAlias(DatabaseKind::Registry), QStringLiteral("KMDB_Registry"));
    EXPECT_EQ(databaseAlias(DatabaseKind::Report), QStringLiteral("KMDB_Report"));
    // The compiled-in schema is the file in data/schema.
    EXPECT_EQ(schemaSql(DatabaseKind::Catalog), QString::fromUtf8(kvtest::readFile(kvtest::sourcePath(QStringLiteral("data/schema/catalog.sql")))));
}

namespace {

QString journalMode(const QString &connection)
{
    const QStringList mode = queryColumn(connection, QStringLiteral("PRAGMA journal_mode"));
    return mode.value(0);
}

// Answers the file system type for every folder while it lives.
struct FakeFileSystem
{
    // Installs a probe that answers type for any path and keeps the probe that setFileSystemProbe
    // returns as the one it replaced.
    explicit FakeFileSystem(const QString &type)
        : previous(setFileSystemProbe([type](const QString &) { return type; }))
    {
    }
    // Restores the replaced probe, so later code sees the real file system again. Nested instances
    // unwind in reverse order.
    ~FakeFileSystem() { setFileSystemProbe(previous); }
    FileSystemProbe previous;
};

} // namespace

// WAL needs every process on one host; on a share the register keeps a
// rollback journal and says once per folder that the server is the safe way.
TEST(RegisterJournal, NetworkFileSystemsKeepARollbackJournalAndWarnOnce)
{
    // Each case pairs a file system type string with the answer IsNetworkFileSystem must give.
    // Note that "fuse" counts as network while "fuseblk" does not.
    const struct
    {
        const char *type;
        bool network;
    } cases[] = {
        {"nfs", true},  {"smb", true},   {"cifs", true},       {"smb2", true},  {"coda", true},
        {"afs", true},  {"9p", true},    {"fuse.sshfs", true}, {"fuse", true},  {"local", false},
        {"fuseblk", false},
    };
    for (const auto &c : cases) {
        const QString type = QString::fromLatin1(c.type);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(IsNetworkFileSystem(type), c.network);
        // RecordingMessages is created before the fake probe, so every message emitted while
        // opening and closing in this iteration is captured.
        RecordingMessages messages;
        FakeFileSystem fs(type);
        // Each case gets a fresh folder, so the once-per-folder warning can appear again for every
        // network type.
        const QString dir = kvtest::freshDir(QStringLiteral("journal"));
        // Two connections open the same folder in turn. Both must end in the same journal mode,
        // and the second open must not repeat the warning.
        for (const char *conn : {"journal_a", "journal_b"}) {
            openDatabase(DatabaseKind::Registry, dir, QString::fromLatin1(conn));
            EXPECT_EQ(journalMode(QString::fromLatin1(conn)), c.network ? QStringLiteral("delete") : QStringLiteral("wal"));
        }
        closeDatabase(QStringLiteral("journal_a"));
        closeDatabase(QStringLiteral("journal_b"));
        const QStringList warnings = messages.texts(RecordingMessageSink::Kind::Warning);
        // Every recorded message must be a warning; nothing else may be reported.
        EXPECT_EQ(messages.texts().size(), warnings.size());
        // Network types must give exactly one warning for the two opens, and local types none.
        ASSERT_EQ(warnings.size(), c.network ? 1 : 0);
        if (c.network) {
            // The warning must quote the type in parentheses, name the folder, and mention
            // PostgreSQL.
            EXPECT_TRUE(warnings.first().contains(QStringLiteral("(%1)").arg(type))) << warnings.first().toStdString();
            EXPECT_TRUE(warnings.first().contains(dir)) << warnings.first().toStdString();
            EXPECT_TRUE(warnings.first().contains(QStringLiteral("PostgreSQL"))) << warnings.first().toStdString();
        }
    }
}

// A register that ran in WAL on a local disk and is then opened from a share
// (the folder moved onto a server) leaves WAL; back on a local disk it returns to it.
TEST(RegisterJournal, AnExistingRegisterFollowsTheFileSystemItIsOpenedOn)
{
    RecordingMessages messages;
    const QString dir = kvtest::freshDir(QStringLiteral("moved"));
    int n = 0;
    // The same folder is opened three times as local, nfs, then local. Each iteration's
    // FakeFileSystem is destroyed at the end of the loop body, so only one fake probe is active at
    // a time.
    for (const char *type : {"local", "nfs", "local"}) {
        SCOPED_TRACE(type);
        FakeFileSystem fs(QString::fromLatin1(type));
        openDatabase(DatabaseKind::Registry, dir, QStringLiteral("moved"));
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("moved")));
        // One row is written per open, with No values 1, 2 and 3, so each journal mode actually
        // carries a write.
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO OrderLst (No) VALUES ('%1')").arg(++n)));
        // The mode goes wal, then delete, then back to wal: an existing register switches on every
        // open to suit the file system it is opened on.
        EXPECT_EQ(journalMode(QStringLiteral("moved")),
                  QString::fromLatin1(type) == QLatin1String("nfs") ? QStringLiteral("delete") : QStringLiteral("wal"));
        // Closing each time makes the next openDatabase choose the journal mode again.
        closeDatabase(QStringLiteral("moved"));
    }
    // Nothing written on one was lost on the next.
    openDatabase(DatabaseKind::Registry, dir, QStringLiteral("moved"));
    // Three rows show that no write was lost across the two journal mode switches.
    EXPECT_EQ(queryColumn(QStringLiteral("moved"), QStringLiteral("SELECT count(*) FROM OrderLst")), QStringList{"3"});
    closeDatabase(QStringLiteral("moved"));
}

// The real probe on this machine's scratch folder (a local disk or tmpfs).
TEST(RegisterJournal, TheScratchFolderIsNoShare)
{
    // No FakeFileSystem is active here, so this is the real probe's answer.
    const QString type = FileSystemTypeOf(kvtest::scratchDir());
    EXPECT_FALSE(IsNetworkFileSystem(type)) << type.toStdString();
}
