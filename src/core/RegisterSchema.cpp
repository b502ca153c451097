/*
 * Keeps the order register's derived key columns in step with its data: NoKey holds the
 * upper-cased order number and FileKey the upper-cased bare file name of OrderFile. derivedColumns
 * supplies those keys for values being written, releaseRegisterFileRef uses FileKey to find and
 * clear other rows naming the same file, and upgradeRegisterSchema adds the columns, fills blank
 * or stale keys through completeRegisterKeys and builds the indexes inside one write transaction.
 */
#include "RegisterSchema.h"

#include "core/Database.h"
#include "core/SqlDialect.h"
#include "tools/Errors.h"
#include "tools/FileState.h"
#include "tools/Win1251.h"

#include <QMap>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <utility>

namespace kv {

namespace {

// Executes sql on q and throws the backend's error text on failure.
void run(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        throw Error(SqlErrorText(q.lastError()));
}

bool hasColumn(QSqlDatabase &db, const QString &column)
{
    QSqlQuery q(db);
    if (sqlBackend(db) == SqlBackend::SQLite) {
        q.prepare(QStringLiteral("SELECT count(*) FROM pragma_table_info('OrderLst') WHERE name = ?"));
    } else {
        q.prepare(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = current_schema() "
                                 "AND table_name = 'OrderLst' AND column_name = ?"));
    }
    q.addBindValue(column);
    if (!q.exec())
        throw Error(SqlErrorText(q.lastError()));
    return q.next() && q.value(0).toInt() > 0;
}

// The first column of the first row, or 0 when the query returns no row.
qint64 countOf(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    run(q, sql);
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

// Upper-cased with cp1251 rules, so "a-1" and "A-1" share a key, which the unique index on NoKey
// then keeps to one row.
QString registerNumberKey(const QString &no)
{
    return cp1251::toUpper(no);
}

// Empty stays empty; " C:\Orders\a-12.doc" becomes "A-12.DOC"; a reference ending in a separator
// becomes "/", keeping it apart from the empty key of rows without a file.
QString registerFileKey(const QString &fileRef)
{
    if (fileRef.isEmpty())
        return QString::fromLatin1("");
    // The name as the comparison of references sees it: trimmed, after the last separator of either kind.
    const QString ref = fileRef.trimmed();
    const qsizetype cut = std::max(ref.lastIndexOf(QLatin1Char('/')), ref.lastIndexOf(QLatin1Char('\\')));
    const QString name = ref.mid(cut + 1);
    return name.isEmpty() ? QStringLiteral("/") : cp1251::toUpper(name);
}

// Only for OrderLst: a "No" key in any letter case yields NoKey and "OrderFile" yields FileKey, so
// {"no": "a1"} gives {"NoKey": "A1"}; any other table gives an empty map.
QVariantMap derivedColumns(const QString &table, const QVariantMap &values)
{
    if (table.compare(QLatin1String("OrderLst"), Qt::CaseInsensitive) != 0)
        return {};
    QVariantMap derived;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.key().compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
            derived.insert(QStringLiteral("NoKey"), registerNumberKey(it.value().toString()));
        else if (it.key().compare(QLatin1String("OrderFile"), Qt::CaseInsensitive) == 0)
            derived.insert(QStringLiteral("FileKey"), registerFileKey(it.value().toString()));
    }
    return derived;
}

// Backslashes become slashes and an empty reference never matches; identical text matches at once,
// otherwise the bare names must match ignoring case and both resolved paths must be one file.
bool sameRegisterFileRef(const QString &a, const QString &b, const RegisterFileResolver &resolve)
{
    QString na = a.trimmed(), nb = b.trimmed();
    na.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nb.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (na.isEmpty() || nb.isEmpty())
        return false;
    if (na == nb)
        return true;
    // Only rows whose file name matches cost a look at the disk.
    return cp1251::equalsIgnoreCase(na.mid(na.lastIndexOf(QLatin1Char('/')) + 1),
                                    nb.mid(nb.lastIndexOf(QLatin1Char('/')) + 1))
           && SameFile(resolve(a), resolve(b));
}

// Returns the numbers of the rows cleared; the row numbered keepNo is never touched, and a blank
// fileRef clears nothing.
QStringList releaseRegisterFileRef(QSqlDatabase &db, const QString &fileRef, const QString &keepNo,
                                   const RegisterFileResolver &resolve)
{
    if (fileRef.trimmed().isEmpty())
        return {};
    QStringList others;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Only rows with the same file name can name the file; rows another
        // tool wrote without their file key are looked at too.
        q.prepare(QStringLiteral("SELECT \"No\", \"OrderFile\" FROM \"OrderLst\" WHERE (\"FileKey\" = ? OR "
                                 "(\"FileKey\" = '' AND \"OrderFile\" > '')) AND \"No\" <> ? ORDER BY \"No\""));
        q.addBindValue(registerFileKey(fileRef));
        q.addBindValue(keepNo);
        if (!q.exec())
            throw Error(SqlErrorText(q.lastError()));
        while (q.next())
            if (sameRegisterFileRef(q.value(1).toString(), fileRef, resolve))
                others << q.value(0).toString();
    }
    // The matches are gathered first and the select closed with its scope, so the updates do not
    // run while that select still reads the table.
    for (const QString &no : others) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE \"OrderLst\" SET \"OrderFile\" = '', \"FileKey\" = '' WHERE \"No\" = ?"));
        q.addBindValue(no);
        if (!q.exec())
            throw Error(SqlErrorText(q.lastError()));
    }
    return others;
}

// Reads every row, fills each blank NoKey and rewrites each FileKey that differs from the key its
// OrderFile gives now.
void completeRegisterKeys(QSqlDatabase &db)
{
    QSqlQuery q(db);
    run(q, QStringLiteral("SELECT \"No\", \"NoKey\", \"OrderFile\", \"FileKey\" FROM \"OrderLst\" ORDER BY \"No\""));
    QMap<QString, QStringList> byKey;
    QStringList missing;
    QList<std::pair<QString, QString>> fileKeys; // number, file key
    while (q.next()) {
        const QString no = q.value(0).toString();
        byKey[registerNumberKey(no)] << no;
        if (q.value(1).toString().isEmpty())
            missing << no;
        // A reference another tool changed keeps a stale key: every one is checked.
        const QString fileKey = registerFileKey(q.value(2).toString());
        if (q.value(3).toString() != fileKey)
            fileKeys.append({no, fileKey});
    }
    // Ends the read before the updates below run against the same table.
    q.finish();
    // Numbers differing only in letter case, such as a1 and A1, would share a key and break the
    // unique index, so they are listed joined by " / " and the upgrade stops; the check runs only
    // when some NoKey is still blank.
    if (!missing.isEmpty()) {
        QStringList clashes;
        for (auto it = byKey.constBegin(); it != byKey.constEnd(); ++it)
            if (it.value().size() > 1)
                clashes << it.value().join(QStringLiteral(" / "));
        if (!clashes.isEmpty())
            throw Error(QStringLiteral("В реестре заказов есть номера, которые различаются только регистром букв:\r\n%1\r\n"
                                       "Измените или удалите лишние записи (например, sqlite3) и откройте реестр снова.")
                            .arg(clashes.join(QStringLiteral("\r\n"))));
    }
    QSqlQuery u(db);
    u.prepare(QStringLiteral("UPDATE \"OrderLst\" SET \"NoKey\" = ? WHERE \"No\" = ?"));
    for (const QString &no : missing) {
        u.addBindValue(registerNumberKey(no));
        u.addBindValue(no);
        if (!u.exec())
            throw Error(SqlErrorText(u.lastError()));
    }
    QSqlQuery f(db);
    f.prepare(QStringLiteral("UPDATE \"OrderLst\" SET \"FileKey\" = ? WHERE \"No\" = ?"));
    for (const auto &[no, key] : fileKeys) {
        f.addBindValue(key);
        f.addBindValue(no);
        if (!f.exec())
            throw Error(SqlErrorText(f.lastError()));
    }
}

void upgradeRegisterSchema(const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    const bool hasNoKey = hasColumn(db, QStringLiteral("NoKey"));
    const bool hasFileKey = hasColumn(db, QStringLiteral("FileKey"));
    // Nothing to do when both columns exist, no NoKey is blank and every row with a file reference
    // has a FileKey.
    if (hasNoKey && hasFileKey
        && countOf(db, QStringLiteral("SELECT count(*) FROM \"OrderLst\" WHERE \"NoKey\" = ''")) == 0
        && countOf(db, QStringLiteral("SELECT count(*) FROM \"OrderLst\" WHERE \"FileKey\" = '' AND \"OrderFile\" > ''"))
               == 0)
        return;
    WriteTransaction tr(db);
    QSqlQuery q(db);
    if (!hasNoKey)
        run(q, QStringLiteral("ALTER TABLE \"OrderLst\" ADD COLUMN \"NoKey\" TEXT NOT NULL DEFAULT ''"));
    if (!hasFileKey)
        run(q, QStringLiteral("ALTER TABLE \"OrderLst\" ADD COLUMN \"FileKey\" TEXT NOT NULL DEFAULT ''"));
    completeRegisterKeys(db);
    // The unique index covers only non-blank keys, so rows not yet keyed cannot collide on ''.
    run(q, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS \"OrderLst_NoKey\" ON \"OrderLst\" (\"NoKey\") "
                          "WHERE \"NoKey\" <> ''"));
    run(q, QStringLiteral("CREATE INDEX IF NOT EXISTS \"OrderLst_FileKey\" ON \"OrderLst\" (\"FileKey\", \"OrderFile\")"));
    tr.commit();
}

} // namespace kv
