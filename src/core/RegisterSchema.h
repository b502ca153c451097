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
#include <QStringList>
#include <QVariantMap>
#include <functional>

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

// The file a stored reference names ("%" resolved against the orders folder).
using RegisterFileResolver = std::function<QString(const QString &fileRef)>;

// Whether two stored references name one file: the same text with either
// separator, or the same file name (letter case aside) of one existing file,
// however the folder is written (full path, a share that ignores case).
bool sameRegisterFileRef(const QString &a, const QString &b, const RegisterFileResolver &resolve);

// One file holds one order: the rows of other numbers than keepNo that name
// the file fileRef names lose that reference (the file now holds keepNo's
// order), so deleting or archiving them never moves that order's file. In
// the caller's transaction; returns the numbers of the rows changed.
QStringList releaseRegisterFileRef(QSqlDatabase &db, const QString &fileRef, const QString &keepNo,
                                   const RegisterFileResolver &resolve);

// Gives every row written without its keys (by another tool) the keys, in
// the caller's transaction; numbers that differ only in letter case stop it
// with kv::Error listing them.
void completeRegisterKeys(QSqlDatabase &db);

// Brings an older register up to date: adds the key columns, fills them and
// creates their indexes, in one transaction. Numbers that differ only in
// letter case stop it: kv::Error lists them and the register stays as it was.
void upgradeRegisterSchema(const QString &connectionName);

} // namespace kv
