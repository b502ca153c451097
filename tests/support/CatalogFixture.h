#pragma once
// A throw-away configuration for tests: a fresh directory with empty
// catalogue, register and report databases created from the schemas, and a
// data module connected to them. Fixtures are a few SQL lines per case.
#include "Backends.h"
#include "TestSupport.h"
#include "core/Data.h"
#include "core/Database.h"

#include <QDir>

namespace kvtest {

inline QString freshDir(const QString &prefix = QStringLiteral("cfg"))
{
    static int serial = 0;
    const QString dir = QDir(scratchDir()).filePath(QStringLiteral("%1%2").arg(prefix).arg(++serial));
    QDir().mkpath(dir);
    return dir;
}

class CatalogFixture
{
public:
    // On the back end of the running test: a folder, or a fresh server database.
    CatalogFixture() : dir(freshDir()), storage(currentBackend(), dir)
    {
        if (storage.ok())
            dm.OpenDatabases(location(), location(), location());
    }
    // Where the databases live: the folder or the server URI.
    QString location() const { return storage.location(); }

    // Runs SQL statements against the catalogue database.
    void sql(const QString &script)
    {
        kv::runSqlScript(dm.connectionName(kv::DatabaseKind::Catalog), script, QStringLiteral("fixture"));
    }
    void registerSql(const QString &script)
    {
        kv::runSqlScript(dm.connectionName(kv::DatabaseKind::Registry), script, QStringLiteral("fixture"));
    }
    void reportSql(const QString &script)
    {
        kv::runSqlScript(dm.connectionName(kv::DatabaseKind::Report), script, QStringLiteral("fixture"));
    }

    const QString dir;
    StorageLocation storage;
    kv::TDM dm;
};

} // namespace kvtest
