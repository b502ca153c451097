#include "RegisterSchema.h"

#include "core/Database.h"
#include "core/SqlDialect.h"
#include "tools/Errors.h"
#include "tools/Win1251.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace kv {

namespace {

void run(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        throw Error(SqlErrorText(q.lastError()));
}

bool hasKeyColumn(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (sqlBackend(db) == SqlBackend::SQLite) {
        run(q, QStringLiteral("SELECT count(*) FROM pragma_table_info('OrderLst') WHERE name = 'NoKey'"));
    } else {
        run(q, QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = current_schema() "
                              "AND table_name = 'OrderLst' AND column_name = 'NoKey'"));
    }
    return q.next() && q.value(0).toInt() > 0;
}

} // namespace

QString registerNumberKey(const QString &no)
{
    return cp1251::toUpper(no);
}

QVariantMap derivedColumns(const QString &table, const QVariantMap &values)
{
    if (table.compare(QLatin1String("OrderLst"), Qt::CaseInsensitive) != 0)
        return {};
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (it.key().compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
            return {{QStringLiteral("NoKey"), registerNumberKey(it.value().toString())}};
    return {};
}

void completeRegisterKeys(QSqlDatabase &db)
{
    QSqlQuery q(db);
    run(q, QStringLiteral("SELECT \"No\", \"NoKey\" FROM \"OrderLst\" ORDER BY \"No\""));
    QMap<QString, QStringList> byKey;
    QStringList missing;
    while (q.next()) {
        const QString no = q.value(0).toString();
        byKey[registerNumberKey(no)] << no;
        if (q.value(1).toString().isEmpty())
            missing << no;
    }
    if (missing.isEmpty())
        return;
    QStringList clashes;
    for (auto it = byKey.constBegin(); it != byKey.constEnd(); ++it)
        if (it.value().size() > 1)
            clashes << it.value().join(QStringLiteral(" / "));
    if (!clashes.isEmpty())
        throw Error(QStringLiteral("В реестре заказов есть номера, которые различаются только регистром букв:\r\n%1\r\n"
                                   "Измените или удалите лишние записи (например, sqlite3) и откройте реестр снова.")
                        .arg(clashes.join(QStringLiteral("\r\n"))));
    QSqlQuery u(db);
    u.prepare(QStringLiteral("UPDATE \"OrderLst\" SET \"NoKey\" = ? WHERE \"No\" = ?"));
    for (const QString &no : missing) {
        u.addBindValue(registerNumberKey(no));
        u.addBindValue(no);
        if (!u.exec())
            throw Error(SqlErrorText(u.lastError()));
    }
}

void upgradeRegisterSchema(const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    const bool hasColumn = hasKeyColumn(db);
    if (hasColumn) {
        QSqlQuery q(db);
        run(q, QStringLiteral("SELECT count(*) FROM \"OrderLst\" WHERE \"NoKey\" = ''"));
        if (!q.next() || q.value(0).toLongLong() == 0)
            return;
    }
    WriteTransaction tr(db);
    QSqlQuery q(db);
    if (!hasColumn)
        run(q, QStringLiteral("ALTER TABLE \"OrderLst\" ADD COLUMN \"NoKey\" TEXT NOT NULL DEFAULT ''"));
    completeRegisterKeys(db);
    run(q, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS \"OrderLst_NoKey\" ON \"OrderLst\" (\"NoKey\") "
                          "WHERE \"NoKey\" <> ''"));
    tr.commit();
}

} // namespace kv
