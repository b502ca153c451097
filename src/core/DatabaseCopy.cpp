/*
 * Copies the three databases of a configuration between locations that may be SQLite folders or a
 * database server, table by table through BulkInsert. copyDatabases first checks every location
 * and finds which source databases exist. Unless replace is set, it then refuses any target table
 * that holds rows, before anything is written. Only then does it copy each database in its own
 * write transaction. copyTable reads rows in rowid order and writes converted values, carrying the
 * rowid across when the table has no integer key column. Connection gives each open a unique name
 * from newConnectionName and closes it when its scope ends.
 */
#include "DatabaseCopy.h"

#include "core/BulkInsert.h"
#include "core/Database.h"
#include "core/SqlDialect.h"
#include "tools/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace kv {

namespace {

// Each call gives a new name: kv_copy_1, then kv_copy_2, and so on. The atomic counter keeps names
// distinct across threads, so two open connections never share a name.
QString newConnectionName()
{
    static std::atomic<int> serial{0};
    return QStringLiteral("kv_copy_%1").arg(++serial);
}

// A connection closed when the scope ends.
class Connection
{
public:
    // name is initialised before the body runs, so openDatabase registers the connection under it,
    // and the destructor closes that same name.
    Connection(DatabaseKind kind, const QString &location) : name(newConnectionName())
    {
        openDatabase(kind, location, name);
    }
    ~Connection() { closeDatabase(name); }
    // false tells Qt not to open the connection again, since the constructor already opened it.
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
    const QString name;
};

// Coerces a read value to the column's declared type, so both backends get the same kind of value.
// For example, "12" becomes 12 in an INTEGER column and 12.0 in a REAL one. Any type other than
// TEXT or REAL is treated as an integer, and a null stays null.
QVariant converted(const QVariant &v, const QString &type)
{
    if (v.isNull())
        return v;
    if (type == QLatin1String("TEXT"))
        return v.toString();
    if (type == QLatin1String("REAL"))
        return v.toDouble();
    return v.toLongLong();
}

// Throws when the query fails or yields no row.
qint64 rowCount(QSqlDatabase db, const QString &table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(sqlBackend(db), table))) || !q.next())
        throw Error(SqlErrorText(q.lastError()));
    return q.value(0).toLongLong();
}

qint64 copyTable(QSqlDatabase from, QSqlDatabase to, const QString &table)
{
    const SqlBackend fb = sqlBackend(from), tb = sqlBackend(to);
    const QList<SchemaColumn> columns = schemaColumns(table);
    // Without an integer key column, the rowid is the row's only identity. It is therefore written
    // as an extra column, so the target keeps the same row identities.
    const bool ownIdentity = integerKeyColumn(table).isEmpty();
    // rowid is read first, so schema column i sits at value i + 1.
    QStringList readCols{QStringLiteral("rowid")}, writeCols;
    for (const SchemaColumn &c : columns) {
        readCols << quoteName(fb, c.name);
        writeCols << quoteName(tb, c.name);
    }
    if (ownIdentity)
        writeCols << quoteName(tb, QStringLiteral("rowid"));

    QSqlQuery read(from);
    // Forward-only avoids buffering the rows already read.
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                       .arg(readCols.join(QStringLiteral(", ")), quoteName(fb, table))))
        throw Error(SqlErrorText(read.lastError()));

    BulkInsert insert(to, table, writeCols);
    while (read.next()) {
        for (int i = 0; i < columns.size(); ++i)
            insert.add(converted(read.value(i + 1), columns.at(i).type));
        if (ownIdentity)
            insert.add(read.value(0).toLongLong());
        insert.endRow();
    }
    // next() also returns false on an error, so the error is checked here to tell a failure from
    // the end of the rows.
    if (read.lastError().isValid())
        throw Error(SqlErrorText(read.lastError()));
    // The count returned here is added to CopiedDatabase::rows.
    return insert.finish();
}

} // namespace

bool databaseExists(DatabaseKind kind, const QString &location)
{
    // A folder location has the database when its file exists; a server location needs a
    // connection to look.
    if (!isServerLocation(location))
        return QFileInfo::exists(databasePath(kind, location));
    const QString name = newConnectionName();
    bool exists = false;
    {
        QSqlDatabase db;
        try {
            // Opening creates a missing schema; look without opening through it.
            openServerConnection(location, name);
            db = QSqlDatabase::database(name, false);
            exists = !existingTables(db, kind).isEmpty();
        } catch (...) {
            // The handle is dropped before removeDatabase because Qt warns when a connection is
            // removed while a QSqlDatabase for it still exists. The inner scope ends db before the
            // later call for the same reason.
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return exists;
}

QList<CopiedDatabase> copyDatabases(const QString &source, const QString &target, bool replace)
{
    return copyDatabases(DatabaseLocations::all(source), DatabaseLocations::all(target), replace);
}

QList<CopiedDatabase> copyDatabases(const DatabaseLocations &sources, const DatabaseLocations &targets, bool replace)
{
    QList<CopiedDatabase> out;
    // Fixed order: catalogue, register, report. The out list follows this order.
    for (DatabaseKind kind : {DatabaseKind::Catalog, DatabaseKind::Registry, DatabaseKind::Report}) {
        const QString &source = sources.of(kind), &target = targets.of(kind);
        if (!isServerLocation(target) && !QFileInfo(target).isDir())
            throw Error(QStringLiteral("Каталог [%1] не найден").arg(target));
        if (!isServerLocation(source) && !QFileInfo(source).isDir())
            throw Error(QStringLiteral("Каталог [%1] не найден").arg(source));
        // cleanPath makes "/a/b/" and "/a/b" compare equal, so the same folder given two ways is
        // still refused.
        if (QDir::cleanPath(source) == QDir::cleanPath(target))
            throw Error(QStringLiteral("Источник и приёмник совпадают: [%1]").arg(locationDisplayName(source)));
        CopiedDatabase c;
        c.kind = kind;
        // A database missing from the source is reported with copied false and skipped by both
        // later passes.
        c.copied = databaseExists(kind, source);
        out << c;
    }
    // Every target is looked at before anything is written.
    if (!replace) {
        for (const CopiedDatabase &c : out) {
            const QString &target = targets.of(c.kind);
            // An absent target database has nothing to lose, so it passes the check.
            if (!c.copied || !databaseExists(c.kind, target))
                continue;
            Connection to(c.kind, target);
            QSqlDatabase tdb = to.db();
            for (const QString &t : existingTables(tdb, c.kind))
                if (rowCount(tdb, t) > 0)
                    throw Error(QStringLiteral("База данных [%1] в [%2] не пуста (таблица [%3]); "
                                               "замените её содержимое явно (--replace)")
                                    .arg(databaseAlias(c.kind), locationDisplayName(target), t));
        }
    }
    for (CopiedDatabase &c : out) {
        if (!c.copied)
            continue;
        const QString &source = sources.of(c.kind), &target = targets.of(c.kind);
        try {
            Connection from(c.kind, source);
            Connection to(c.kind, target);
            QSqlDatabase tdb = to.db();
            // The deletes and inserts for all tables of this database commit together at
            // tr.commit(). Databases committed in earlier passes of this loop stay copied when a
            // later one fails.
            WriteTransaction tr(tdb);
            for (const QString &t : schemaTables(c.kind)) {
                QSqlQuery del(tdb);
                // When replace is false, the check above has already made sure these tables hold
                // no rows.
                if (!del.exec(QStringLiteral("DELETE FROM %1").arg(quoteName(sqlBackend(tdb), t))))
                    throw Error(SqlErrorText(del.lastError()));
                c.rows += copyTable(from.db(), tdb, t);
                ++c.tables;
            }
            resumeKeySequences(tdb);
            tr.commit();
        } catch (const Error &e) {
            throw Error(QStringLiteral("Ошибка копирования базы данных [%1] из [%2] в [%3]:\r\n%4")
                            .arg(databaseAlias(c.kind), locationDisplayName(source), locationDisplayName(target),
                                 e.text()));
        }
    }
    return out;
}

} // namespace kv
