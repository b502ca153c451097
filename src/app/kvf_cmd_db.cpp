// kvf db copy [--replace] SOURCE TARGET | kvf db copy [--replace] --config NAME TARGET
// Copies the catalogue, the register and the report list between a folder of
// SQLite databases and a PostgreSQL server (postgresql://...), either way.
// A target that holds rows is refused unless --replace is given.
#include "KvfCommands.h"
#include "KvfSession.h"

#include "core/Database.h"
#include "core/DatabaseCopy.h"
#include "core/Globals.h"
#include "core/SqlDialect.h"
#include "tools/Errors.h"

namespace {

// Exit code 2 is for any malformed call; copy failures exit 1.
int usage(QTextStream &err)
{
    err << "usage: kvf db copy [--replace] SOURCE TARGET\n"
        << "       kvf db copy [--replace] --config NAME TARGET\n"
        << "  SOURCE, TARGET  a folder of catalog.sqlite, register.sqlite, reports.sqlite, or a server URI\n"
        << "                  postgresql://USER@HOST:PORT/DBNAME?sslmode=... (password from ~/.pgpass or PGPASSWORD)\n"
        << "  --config NAME   the source is that configuration's databases (its folders or its server)\n"
        << "  --replace       delete what the target holds first\n";
    return 2;
}

int run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // copy is the only action. value(0) gives an empty string when there are no arguments, so that
    // case also ends in usage.
    if (args.value(0) != QLatin1String("copy"))
        return usage(err);
    bool replace = false;
    bool fromConfig = false;
    QString config;
    QStringList positional;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--replace"))
            replace = true;
        else if (args.at(i) == QLatin1String("--config") && i + 1 < args.size()) {
            fromConfig = true;
            config = args.at(++i);
        } else if (args.at(i).startsWith(QLatin1String("--")))
            return usage(err);
        else
            positional << args.at(i);
    }
    // With --config the single positional is the target; otherwise the first is the source and the
    // second the target.
    if (positional.size() != (fromConfig ? 1 : 2))
        return usage(err);

    kv::KvfConfiguration configuration;
    kv::DatabaseLocations source;
    if (fromConfig) {
        if (!configuration.choose(config, {}, err))
            return 1;
        // Once choose succeeds, the configuration's own catalogue, register and report locations
        // become the source.
        source = {kv::CatalogLocation(), kv::RegistryLocation(), kv::ReportLocation()};
    } else {
        source = kv::DatabaseLocations::all(positional.at(0));
    }
    // last() is the target in both forms of the command.
    const QString target = positional.last();
    try {
        const QList<kv::CopiedDatabase> copied =
            kv::copyDatabases(source, kv::DatabaseLocations::all(target), replace);
        for (const kv::CopiedDatabase &c : copied) {
            out << kv::databaseAlias(c.kind) << ": ";
            // A database that was not copied is listed with the source location it was looked for
            // at, instead of a row count.
            if (c.copied)
                out << c.tables << " tables, " << c.rows << " rows -> " << kv::locationDisplayName(target) << "\n";
            else
                out << "none at " << kv::locationDisplayName(source.of(c.kind)) << "\n";
        }
    } catch (const kv::Error &e) {
        err << "kvf: " << kv::KvfPlainText(e.text()) << "\n";
        return 1;
    }
    return 0;
}

const bool registered = kv::registerKvfCommand(
    {QStringLiteral("db"), QStringLiteral("db copy [--replace] SOURCE TARGET\ndb copy [--replace] --config NAME TARGET"),
     QStringLiteral("copy catalogue, register and report list between a folder and a PostgreSQL server"), &run});

} // namespace
