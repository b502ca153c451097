#pragma once
// The register's keys, written by the program beside the values they come
// from. Every row carries its number upper-cased as Windows does it for the
// code page ("NoKey"), and a unique index on that column lets the database
// itself refuse a number that a row already has in another letter case, on
// either back end. "FileKey" is the upper-cased file name of the row's file
// reference, so the rows that may name the same file are found by an index
// instead of reading the whole register.
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace kv {

// The key stored for a number.
QString registerNumberKey(const QString &no);
// The key stored for a file reference: its file name ("\" and "/" both
// separate) upper-cased; "" for no reference, "/" for one without a name.
QString registerFileKey(const QString &fileRef);

// The columns the program derives from written values: the number key and
// the file key of a register row whose number or file reference is written.
// Empty for every other table.
QVariantMap derivedColumns(const QString &table, const QVariantMap &values);

// Gives every row written without its keys (by another tool) the keys, in
// the caller's transaction; numbers that differ only in letter case stop it
// with kv::Error listing them.
void completeRegisterKeys(QSqlDatabase &db);

// Brings an older register up to date: adds the key columns, fills them and
// creates their indexes, in one transaction. Numbers that differ only in
// letter case stop it: kv::Error lists them and the register stays as it was.
void upgradeRegisterSchema(const QString &connectionName);

} // namespace kv
