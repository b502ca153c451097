// Reading rows of a select for loading tables: SQLite's own calls must give
// every cell exactly as Qt's SQLite driver does, whatever SQLite stored in
// the column, also where a text repeats the row before.
#include "support/CatalogFixture.h"
#include "support/QStringPrinter.h"
#include "core/Database.h"
#include "core/SqlDialect.h"
#include "tools/Errors.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstring>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class SqliteConnection
{
public:
    SqliteConnection() : m_name(QStringLiteral("rowreader%1").arg(++serial()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QDir(kvtest::freshDir(QStringLiteral("rows"))).filePath(QStringLiteral("t.sqlite")));
        EXPECT_TRUE(db.open());
    }
    ~SqliteConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    void exec(const QString &sql) const
    {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

private:
    static int &serial()
    {
        static int n = 0;
        return n;
    }
    QString m_name;
};

QString describe(const QString &s)
{
    return s.isNull() ? QStringLiteral("<null>") : QStringLiteral("[%1] %2").arg(s, QString::number(s.size()));
}

quint64 bits(double x)
{
    quint64 b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

} // namespace

// Each value in a text, an integer, a real and an untyped column, each row
// twice in a row (the second shares the first's text), read as text, real
// and integer by both readers.
TEST(RowReader, SqliteCellsReadAsTheDriverReadsThem)
{
    SqliteConnection c;
    c.exec(QStringLiteral("create table t (k integer primary key, s text, i integer, r real, u)"));
    const QStringList values{
        QStringLiteral("'abc'"),
        QStringLiteral("''"),
        QStringLiteral("null"),
        QStringLiteral("12"),
        QStringLiteral("-7"),
        QStringLiteral("1.5"),
        QStringLiteral("0.1"),
        QStringLiteral("1e300"),
        QStringLiteral("9223372036854775807"),
        QStringLiteral("' 12'"),
        QStringLiteral("'12abc'"),
        QStringLiteral("'1e3'"),
        QStringLiteral("'2024-05-06'"),
        QStringLiteral("'Ёжик в тумане'"),
        QStringLiteral("'AbcdefghЖ'"),
        QStringLiteral("'abcdefgh'"),
        QStringLiteral("x'00ff41'"),
        QStringLiteral("cast(x'ff41' as text)"),         // not UTF-8
        QStringLiteral("cast(x'efbbbf41' as text)"),     // a byte order mark first
        QStringLiteral("cast(x'eda080' as text)"),       // an encoded surrogate
        QStringLiteral("cast(x'c0af' as text)"),         // an overlong form
        QStringLiteral("cast(x'41004243' as text)"),     // a zero inside
        QStringLiteral("cast(x'f09f9880' as text)"),     // outside the basic plane
    };
    int k = 0;
    for (const QString &v : values)
        for (int twice = 0; twice < 2; ++twice)
            c.exec(QStringLiteral("insert into t values (%1, %2, %2, %2, %2)").arg(++k).arg(v));

    const QString sql = QStringLiteral("select k, s, i, r, u from t order by k");
    QSqlDatabase db = c.db();
    const std::unique_ptr<RowReader> direct = selectRows(db, sql, QStringLiteral("select count(*) from t"));
    EXPECT_EQ(direct->sizeHint(), k);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    ASSERT_TRUE(q.exec(sql));
    QueryRowReader driver(q);
    int rows = 0;
    while (driver.next()) {
        ASSERT_TRUE(direct->next());
        ++rows;
        const QString value = values[(rows - 1) / 2];
        for (int col = 1; col <= 4; ++col) {
            SCOPED_TRACE(QStringLiteral("%1 in column %2").arg(value).arg(col).toStdString());
            const QString a = direct->text(col), b = driver.text(col);
            EXPECT_EQ(describe(a), describe(b));
            EXPECT_EQ(bits(direct->real(col)), bits(driver.real(col)));
            EXPECT_EQ(direct->integer(col), driver.integer(col));
        }
    }
    EXPECT_FALSE(direct->next());
    EXPECT_EQ(rows, k);
}

// A statement SQLite refuses fails in the driver's words, and a failure in
// the middle of reading is reported, not taken for the end of the rows.
TEST(RowReader, FailuresAreReportedInTheDatabasesWords)
{
    SqliteConnection c;
    QSqlDatabase db = c.db();
    try {
        selectRows(db, QStringLiteral("select x from missing"))->next();
        FAIL() << "no error";
    } catch (const Error &e) {
        QSqlQuery q(db);
        EXPECT_FALSE(q.exec(QStringLiteral("select x from missing")));
        EXPECT_EQ(e.text(), SqlErrorText(q.lastError()));
    }

    c.exec(QStringLiteral("create table n (v integer)"));
    c.exec(QStringLiteral("insert into n values (0), (5), (1), (3)")); // the third overflows
    const std::unique_ptr<RowReader> r = selectRows(db, QStringLiteral("select abs(-9223372036854775807 - v) from n"));
    int rows = 0;
    EXPECT_THROW(
        {
            while (r->next())
                ++rows;
        },
        Error);
    EXPECT_EQ(rows, 2);
}

namespace {

// A connection to a fresh database of the test server.
class ServerConnection
{
public:
    ServerConnection() : m_name(QStringLiteral("rowreader_pg%1").arg(++serial()))
    {
        if (m_db.ok())
            openServerConnection(m_db.uri(), m_name);
    }
    ~ServerConnection()
    {
        if (m_db.ok())
            closeDatabase(m_name);
    }
    const kvtest::ServerDatabase &location() const { return m_db; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    void exec(const QString &sql) const
    {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

private:
    static int &serial()
    {
        static int n = 0;
        return n;
    }
    kvtest::ServerDatabase m_db;
    QString m_name;
};

} // namespace

// The server's cells read through libpq give what Qt's driver gives of each
// column type the catalogue may hold, also nulls and the special doubles.
TEST(RowReader, ServerCellsReadAsTheDriverReadsThem)
{
    ServerConnection c;
    KVTEST_NEED_STORAGE(c.location());
    const struct
    {
        QString type;
        QStringList values;
    } cases[] = {
        {QStringLiteral("text"),
         {QStringLiteral("'abc'"), QStringLiteral("''"), QStringLiteral("null"), QStringLiteral("' 12'"),
          QStringLiteral("'12abc'"), QStringLiteral("'1e3'"), QStringLiteral("'2024-05-06'"),
          QStringLiteral("'Ёжик в тумане'"), QStringLiteral("'AbcdefghЖ'"), QStringLiteral("'-7'"),
          QStringLiteral("'9223372036854775807'"), QStringLiteral("'0.1'")}},
        {QStringLiteral("varchar(20)"), {QStringLiteral("'Ж'"), QStringLiteral("''"), QStringLiteral("'12'")}},
        {QStringLiteral("char(4)"), {QStringLiteral("'ab'"), QStringLiteral("null")}},
        {QStringLiteral("bigint"),
         {QStringLiteral("0"), QStringLiteral("-7"), QStringLiteral("12"), QStringLiteral("null"),
          QStringLiteral("9223372036854775807"), QStringLiteral("-9223372036854775808"),
          QStringLiteral("5000000000")}},
        {QStringLiteral("integer"), {QStringLiteral("2147483647"), QStringLiteral("-2147483648"), QStringLiteral("null")}},
        {QStringLiteral("smallint"), {QStringLiteral("-32768"), QStringLiteral("5")}},
        {QStringLiteral("double precision"),
         {QStringLiteral("0"), QStringLiteral("'-0'"), QStringLiteral("1.5"), QStringLiteral("0.1"),
          QStringLiteral("1e300"), QStringLiteral("-2.5e-300"), QStringLiteral("'NaN'"), QStringLiteral("'Infinity'"),
          QStringLiteral("'-Infinity'"), QStringLiteral("null"), QStringLiteral("123456789012345678")}},
        {QStringLiteral("real"), {QStringLiteral("0.1"), QStringLiteral("3.4e38"), QStringLiteral("'NaN'")}},
        {QStringLiteral("boolean"), {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("null")}},
    };
    int table = 0;
    for (const auto &tc : cases) {
        const QString name = QStringLiteral("t%1").arg(++table);
        c.exec(QStringLiteral("create table %1 (k serial primary key, v %2)").arg(name, tc.type));
        for (const QString &v : tc.values)
            c.exec(QStringLiteral("insert into %1 (v) values (%2)").arg(name, v));
        const QString sql = QStringLiteral("select k, v from %1 order by k").arg(name);
        QSqlDatabase db = c.db();
        const std::unique_ptr<RowReader> direct = selectRows(db, sql);
        EXPECT_EQ(direct->sizeHint(), tc.values.size());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql));
        QueryRowReader driver(q);
        int rows = 0;
        while (driver.next()) {
            ASSERT_TRUE(direct->next());
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(tc.type, tc.values.value(rows)).toStdString());
            ++rows;
            EXPECT_EQ(direct->integer(0), driver.integer(0));
            EXPECT_EQ(describe(direct->text(1)), describe(driver.text(1)));
            EXPECT_EQ(bits(direct->real(1)), bits(driver.real(1)));
            EXPECT_EQ(direct->integer(1), driver.integer(1));
        }
        EXPECT_FALSE(direct->next());
        EXPECT_EQ(rows, tc.values.size());
    }
}

// Several selects in one round trip: each result in turn; after a failing
// one nothing more, and the connection serves the next query.
TEST(RowBatch, GivesEachResultInTurnAndStopsAtAFailure)
{
    ServerConnection c;
    KVTEST_NEED_STORAGE(c.location());
    c.exec(QStringLiteral("create table a (v text); insert into a values ('x'), ('y')"));
    QSqlDatabase db = c.db();
    {
        RowBatch batch(db, {QStringLiteral("select v from a order by v"), QStringLiteral("select count(*) from a"),
                            QStringLiteral("select v from missing"), QStringLiteral("select 1")});
        std::unique_ptr<RowReader> r = batch.next();
        ASSERT_TRUE(r);
        QStringList texts;
        while (r->next())
            texts << r->text(0);
        EXPECT_EQ(texts, (QStringList{"x", "y"}));
        r = batch.next();
        ASSERT_TRUE(r);
        ASSERT_TRUE(r->next());
        EXPECT_EQ(r->integer(0), 2);
        EXPECT_FALSE(batch.next()); // the missing table
        EXPECT_FALSE(batch.next());
    }
    {
        // Left before its end, a batch frees the connection as well.
        RowBatch batch(db, {QStringLiteral("select 1"), QStringLiteral("select 2")});
        ASSERT_TRUE(batch.next());
    }
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from a"))) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);

    // Inside a transaction nothing goes past the driver.
    ASSERT_TRUE(q.exec(QStringLiteral("begin")));
    EXPECT_FALSE(RowBatch(db, {QStringLiteral("select 1")}).next());
    ASSERT_TRUE(q.exec(QStringLiteral("rollback")));

    SqliteConnection file;
    QSqlDatabase sqlite = file.db();
    EXPECT_FALSE(RowBatch(sqlite, {QStringLiteral("select 1")}).next());
}
