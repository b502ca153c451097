#pragma once
// The register's number key: every row carries its number upper-cased as
// Windows does it for the code page ("NoKey"), and a unique index on that
// column lets the database itself refuse a number that a row already has in
// another letter case, on either back end.
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace kv {

// The key stored for a number.
QString registerNumberKey(const QString &no);

// The columns the program derives from written values: the number key of
// a register row whose number is written. Empty for every other table.
QVariantMap derivedColumns(const QString &table, const QVariantMap &values);

// Gives every row written without its key (by another tool) the key, in the
// caller's transaction; numbers that differ only in letter case stop it
// with kv::Error listing them.
void completeRegisterKeys(QSqlDatabase &db);

// Brings an older register up to date: adds the key column, fills it and
// creates its unique index, in one transaction. Numbers that differ only in
// letter case stop it: kv::Error lists them and the register stays as it was.
void upgradeRegisterSchema(const QString &connectionName);

} // namespace kv
