#pragma once
// The three SQLite databases: fixed file names in their directories, the
// schema each is created from, and the running of SQL scripts (the maker's
// documentation, demo data, test fixtures).
#include "core/TableDefs.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <vector>

class QSqlError;

namespace kv {

// "catalog.sqlite", "register.sqlite", "reports.sqlite": other tools rely on these names.
QString databaseFileName(DatabaseKind kind);
// "KMDB_Catalog", "KMDB_Registry", "KMDB_Report".
QString databaseAlias(DatabaseKind kind);
QString databasePath(DatabaseKind kind, const QString &dir);
// The schema (data/schema/*.sql, compiled in).
QString schemaSql(DatabaseKind kind);

// Creates the database file in dir from its schema. Throws kv::Error when the
// directory is missing, the file exists already or the schema fails.
void createDatabase(DatabaseKind kind, const QString &dir);

// Opens the database of dir as the Qt SQL connection connectionName, creating
// a missing file from the schema. Every connection waits for a busy database;
// the register runs in WAL mode so that several workplaces can write, except
// on a network file system, where WAL does not work (its index lives in
// memory shared by the processes of one host): there it keeps a rollback
// journal and warns once per folder that the PostgreSQL server is the safe
// way to share. Throws kv::Error naming the database.
void openDatabase(DatabaseKind kind, const QString &dir, const QString &connectionName);
void closeDatabase(const QString &connectionName);
// Opens a server connection of the URI under that name as it is, creating
// nothing. kv::Error names host and port, never a password.
void openServerConnection(const QString &uri, const QString &connectionName);

// The kind of file system dir lies on: "nfs", "smb", "cifs", "smb2", "coda",
// "afs", "9p", "ceph", "fuse.<subtype>" for a FUSE mount, "local" for the rest.
QString FileSystemTypeOf(const QString &dir);
// Whether a type of FileSystemTypeOf is shared over a network: every named
// one but "local", and FUSE mounts other than those on a block device.
bool IsNetworkFileSystem(const QString &type);
// Replaces the function that tells the file system of a folder (tests);
// an empty function restores FileSystemTypeOf. Returns the previous one.
using FileSystemProbe = std::function<QString(const QString &dir)>;
FileSystemProbe setFileSystemProbe(FileSystemProbe probe);

struct SqlStatement
{
    QString text;
    int line = 1; // where the statement begins in its script
};

// Splits a script at the semicolons outside literals, quoted names, comments
// and trigger bodies; comment-only pieces are dropped.
std::vector<SqlStatement> splitSqlScript(const QString &script);

// Runs every statement of a script in one transaction; BEGIN/COMMIT lines of
// a dump are skipped. On an error everything is rolled back and kv::Error
// names the statement. Returns the number of statements run.
int runSqlScript(const QString &connectionName, const QString &script, const QString &scriptName);

// Runs the script file (UTF-8, or Windows-1251 when it is not valid UTF-8)
// against the existing database of dir.
int importSqlFile(DatabaseKind kind, const QString &dir, const QString &file);

// The text users see for a failed statement: the database's own words when it has any.
QString SqlErrorText(const QSqlError &e);

// An explicit transaction that takes the write lock at once, so that a
// database busy with another workplace is waited for (the connection's busy
// timeout) instead of failing half-way. Rolled back unless committed;
// kv::Error on failure.
class WriteTransaction
{
public:
    explicit WriteTransaction(const QSqlDatabase &db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;
    void commit();

private:
    QSqlDatabase m_db;
    bool m_done = false;
};

} // namespace kv
