#pragma once
// The two storage back ends of the databases: SQLite files in a folder (the
// default) and a PostgreSQL server named by a connection URI. Everything that
// differs between their SQL lives here: name quoting, the write lock, the
// schema's column types and row identities, names in imported scripts and
// the recognition of lost connections. Everything else writes one SQL text
// for both.
#include "core/TableDefs.h"
#include "tools/Errors.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>

class QSqlError;
class QSqlQuery;

struct pg_conn; // libpq's connection

namespace kv {

enum class SqlBackend { SQLite, PostgreSQL };

// A database location is a folder of SQLite files or a server URI
// (postgresql://USER@HOST:PORT/DBNAME?sslmode=...).
bool isServerLocation(const QString &location);

struct ServerAddress
{
    QString user;
    QString host;
    int port = 5432;
    QString database;
    QString options; // libpq options ("sslmode=require;connect_timeout=5")

    // "HOST:PORT/DBNAME": what messages show. Never a password.
    QString displayName() const;
};

// Parses a server URI. A password in it is refused: passwords come from
// ~/.pgpass or PGPASSWORD only. kv::Error names what is wrong (never the
// password).
ServerAddress parseServerUri(const QString &uri);
// The URI of an address (the same form parseServerUri reads).
QString serverUri(const ServerAddress &a);
// The text for a location in messages: the folder, or HOST:PORT/DBNAME.
QString locationDisplayName(const QString &location);

SqlBackend sqlBackend(const QSqlDatabase &db);

// A table or column name as the back end quotes it.
QString quoteName(SqlBackend backend, const QString &name);

// The statements that open a write transaction holding the database's write
// lock, so that writers of all workplaces follow one another.
QStringList beginWriteStatements(SqlBackend backend);

// The schema of a database for a back end: on the server the column types
// become its own, every table gets a "rowid" column (the row's identity, as
// SQLite has one), an integer primary key is that identity, and
// case-insensitive index collations go (the program compares itself).
QString schemaSqlFor(SqlBackend backend, DatabaseKind kind);

// A statement of an imported script made fit for the back end: on the
// server, unquoted and bracketed names of known tables and columns are
// quoted in their defined spelling (the server folds unquoted names to lower
// case). Empty for a statement that has no meaning there (PRAGMA).
QString adaptScriptStatement(SqlBackend backend, const QString &statement);

// How a bulk copy writes rows. The SQLite driver names every parameter and
// SQLite looks names up one by one, so a statement of many rows costs
// quadratic time there; a prepared one-row statement, run again for every
// row inside the transaction, is its fastest. The server pays a round trip
// per statement and the driver's binding costs more than the values, so it
// gets many rows per statement with their values written as literals.
struct BulkInsertPlan
{
    int rowsPerStatement = 1;
    bool literals = false; // sqlLiteral() text instead of bound parameters
};
BulkInsertPlan bulkInsertPlan(SqlBackend backend, int columns);
// A text, integer or real value (or NULL) as a literal that the server reads
// back exactly.
QString sqlLiteral(const QVariant &value);

// After rows were written with explicit keys: the server's key sequences
// continue after the largest key. Throws kv::Error.
void resumeKeySequences(QSqlDatabase &db);

// A server's error text as users see it: its primary message, without the
// severity word and the lines that follow it (detail, context, statement
// excerpt, error code), in whatever language the server writes. Other texts
// stay as they are.
QString plainServerText(const QString &text);

// Whether the failure is a lost or refused connection (the next action
// should connect again) or a unique key that a row has already. The key is
// told by the database's error code, never by its message, which follows
// the server's language.
bool isConnectionFailure(const QSqlDatabase &db, const QSqlError &e);
bool isUniqueViolation(const QSqlError &e);

// A statement the database refused: the user's text, and what callers
// that turn a key clash into their own words need to know.
class DatabaseError : public Error
{
public:
    explicit DatabaseError(const QSqlError &e);
    bool isUniqueViolation() const noexcept { return m_uniqueViolation; }

private:
    bool m_uniqueViolation;
};

// Reconnects a server connection that was lost; a no-op for SQLite or a
// working connection. Throws kv::Error naming host and port when the server
// cannot be reached.
void reconnectIfLost(QSqlDatabase &db);

// While one lives, reconnectIfLost asks the server no more: only a
// connection known to be closed (Qt closes one whose statement found it
// broken) is opened again. For a run of reads checked once at its start,
// such as opening every catalogue table.
class ConnectionsChecked
{
public:
    ConnectionsChecked();
    ~ConnectionsChecked();
    ConnectionsChecked(const ConnectionsChecked &) = delete;
    ConnectionsChecked &operator=(const ConnectionsChecked &) = delete;
};

// The tables of a database kind as its schema defines them, in order, and
// each table's columns (with their SQLite types TEXT, INTEGER, REAL).
struct SchemaColumn
{
    QString name;
    QString type;
};
QStringList schemaTables(DatabaseKind kind);
QList<SchemaColumn> schemaColumns(const QString &table);
// The integer primary key that is the row identity, or empty.
QString integerKeyColumn(const QString &table);

// The tables of a database kind that exist in the connected database.
QStringList existingTables(QSqlDatabase &db, DatabaseKind kind);

// The rows of a select, read cell by cell as the loaded tables keep them:
// text(), real() and integer() give what QVariant::toString(), toDouble()
// and toLongLong() give of the value the connection's Qt driver reads.
class RowReader
{
public:
    virtual ~RowReader() = default;
    // Moves to the next row; false after the last. Throws kv::Error.
    virtual bool next() = 0;
    virtual QString text(int column) = 0;
    virtual double real(int column) = 0;
    virtual qint64 integer(int column) = 0;
    // The number of rows when known before reading them, else -1.
    virtual int sizeHint() const { return -1; }
};

// Runs a select to be read to its end. SQLite is read through its own
// library on the connection's handle: a QVariant per cell cost more than the
// rest of opening a large catalogue. The server's rows come in one result
// instead of one result per row. countSql, when given, counts the rows
// beforehand where the back end cannot tell. Throws kv::Error with the
// database's text.
std::unique_ptr<RowReader> selectRows(QSqlDatabase &db, const QString &sql, const QString &countSql = {});

// Several selects sent to a server in one round trip, read in turn (all
// of them from one snapshot). next() gives the reader of the next result, or
// nullptr: on SQLite, inside a transaction, after the last one and once one
// failed; the caller then runs what is left one by one, which reports any
// failure in the driver's words. The connection serves nothing else until
// the batch has finished (at the latest when it is destroyed).
class RowBatch
{
public:
    RowBatch(QSqlDatabase &db, const QStringList &selects);
    ~RowBatch();
    RowBatch(const RowBatch &) = delete;
    RowBatch &operator=(const RowBatch &) = delete;
    std::unique_ptr<RowReader> next();
    void finish();

private:
    ::pg_conn *m_conn = nullptr;
};

// The current row of a query the caller has executed and moved; next()
// moves the query.
class QueryRowReader final : public RowReader
{
public:
    explicit QueryRowReader(QSqlQuery &q) : m_q(q) {}
    bool next() override;
    QString text(int column) override;
    double real(int column) override;
    qint64 integer(int column) override;
    int sizeHint() const override;

private:
    QSqlQuery &m_q;
};

} // namespace kv
