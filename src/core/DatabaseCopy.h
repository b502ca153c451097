#pragma once
// Copying the catalogue, the register and the report list between two
// locations (a folder of SQLite files or a server URI), both directions,
// row identities included, so that a shop moves its data in one step.
#include "core/TableDefs.h"

#include <QList>
#include <QString>

namespace kv {

struct CopiedDatabase
{
    DatabaseKind kind = DatabaseKind::Catalog;
    bool copied = false; // false: the source has no such database
    int tables = 0;
    qint64 rows = 0;
};

// Copies every database the source has. A target database that holds rows
// is refused (nothing is copied then) unless replace is set, when its rows
// are deleted first. Each database is copied in one transaction. Throws
// kv::Error naming the database and the location (never a password).
QList<CopiedDatabase> copyDatabases(const QString &source, const QString &target, bool replace);

// Where each database lives: one folder or server for all, or a
// configuration's three folders.
struct DatabaseLocations
{
    QString catalog, registry, report;
    static DatabaseLocations all(const QString &location) { return {location, location, location}; }
    const QString &of(DatabaseKind kind) const
    {
        return kind == DatabaseKind::Catalog ? catalog : kind == DatabaseKind::Registry ? registry : report;
    }
};
QList<CopiedDatabase> copyDatabases(const DatabaseLocations &source, const DatabaseLocations &target, bool replace);

// Whether the location has the database (a file in the folder, or its tables
// on the server).
bool databaseExists(DatabaseKind kind, const QString &location);

} // namespace kv
