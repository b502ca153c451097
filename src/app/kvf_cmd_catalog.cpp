// kvf catalog init DIR|URI | kvf catalog import DIR|URI FILE.sql |
// kvf catalog import-paradox SOURCE_DIR DIR|URI [--replace] |
// kvf catalog lint DIR|URI [--json]
// Creates an empty catalogue database, loads SQL scripts into it (a
// maker's documentation, demo data, test fixtures) and checks one. A server
// URI (postgresql://...) stands for a folder: the catalogue's tables go there.
#include "KvfCommands.h"

#include "core/Data.h"
#include "core/Database.h"
#include "core/ParadoxImport.h"
#include "core/SqlDialect.h"
#include "engine/CatalogLint.h"
#include "tools/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Shared by every malformed catalog call. Exit code 2 keeps wrong usage apart from failures, which
// exit 1.
int usage(QTextStream &err)
{
    err << "usage: kvf catalog init DIR|URI\n"
        << "       kvf catalog import DIR|URI FILE.sql\n"
        << "       kvf catalog import-paradox SOURCE_DIR DIR|URI [--replace]\n"
        << "       kvf catalog lint DIR|URI [--json]\n";
    return 2;
}

// 0 without errors, 1 with errors or when the catalogue cannot be read.
int lint(const QString &location, bool json, QTextStream &out, QTextStream &err)
{
    // Never create a database just to check it.
    if (!kv::isServerLocation(location)
        && !QFileInfo::exists(kv::databasePath(kv::DatabaseKind::Catalog, location))) {
        // Only local locations are checked for the catalogue file. A server location goes straight
        // to opening, as there is no file to look for.
        err << "kvf: no catalogue in " << location << "\n";
        return 1;
    }
    kv::TDM dm;
    dm.OpenDatabase(kv::DatabaseKind::Catalog, location);
    // A catalogue that opens but whose tables cannot be opened exits 1 with no findings written.
    if (!dm.OpenCatalogTables())
        return 1;
    const std::vector<kv::LintFinding> findings = kv::LintCatalog(dm);
    int errors = 0;
    for (const kv::LintFinding &f : findings)
        errors += f.severity == kv::LintSeverity::Error;
    // Every finding of another severity counts as a warning; for example, 5 findings with 2 errors
    // give 3 warnings.
    const int warnings = int(findings.size()) - errors;
    if (json) {
        QJsonArray list;
        for (const kv::LintFinding &f : findings)
            list.append(QJsonObject{{QStringLiteral("Severity"), kv::LintSeverityName(f.severity)},
                                    {QStringLiteral("Code"), f.code},
                                    {QStringLiteral("Table"), f.table},
                                    {QStringLiteral("Key"), f.key},
                                    {QStringLiteral("Message"), f.message}});
        const QJsonObject doc{{QStringLiteral("Findings"), list},
                              {QStringLiteral("Errors"), errors},
                              {QStringLiteral("Warnings"), warnings}};
        // Writes one indented JSON document holding the findings and both counts.
        out << QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
    } else {
        for (const kv::LintFinding &f : findings)
            out << kv::LintSeverityName(f.severity) << " " << f.code << " " << f.table << " [" << f.key
                << "]: " << f.message << "\n";
        out << errors << " errors, " << warnings << " warnings\n";
    }
    // Warnings alone still exit 0.
    return errors > 0 ? 1 : 0;
}

// The summary goes to the output, one line a table; the warnings to the
// error stream. 0 when the import was written, 1 when it was refused.
int importParadox(const QStringList &args, QTextStream &out, QTextStream &err)
{
    bool replace = false;
    QStringList positional;
    // --replace may stand anywhere among the arguments; any other option is a usage error.
    for (const QString &a : args) {
        if (a == QLatin1String("--replace"))
            replace = true;
        else if (a.startsWith(QLatin1String("--")))
            return usage(err);
        else
            positional << a;
    }
    // Expects exactly the source folder and then the target location.
    if (positional.size() != 2)
        return usage(err);
    const kv::ParadoxImportReport report = kv::importParadoxCatalog(positional.at(0), positional.at(1), replace);
    for (const QString &w : report.warnings)
        err << "kvf: warning: " << w << "\n";
    for (const kv::ParadoxImportedTable &t : report.tables)
        out << t.file << " -> " << t.table << ": " << t.read << " read, " << t.written << " written\n";
    // Returns 0 once the report is written. A kv::Error thrown by the import reaches run, which
    // returns 1.
    return 0;
}

int run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.isEmpty())
        return usage(err);
    // Each action is matched together with its argument count, so a wrong count falls through to
    // usage at the end.
    const QString action = args.at(0);
    try {
        if (action == QLatin1String("init") && args.size() == 2) {
            const QString dir = args.at(1);
            // For a server URI the database is created on the server and echoed by its display
            // name; no folder is made.
            if (kv::isServerLocation(dir)) {
                kv::createDatabase(kv::DatabaseKind::Catalog, dir);
                out << kv::locationDisplayName(dir) << "\n";
                return 0;
            }
            // mkpath also succeeds when the folder already exists, so init can be run on an
            // existing directory.
            if (!QDir().mkpath(dir)) {
                err << "kvf: cannot create directory " << dir << "\n";
                return 1;
            }
            kv::createDatabase(kv::DatabaseKind::Catalog, dir);
            out << kv::databasePath(kv::DatabaseKind::Catalog, dir) << "\n";
            return 0;
        }
        if (action == QLatin1String("import") && args.size() == 3) {
            // Runs the script against the catalogue at the given location and prints the statement
            // count it returns.
            const int n = kv::importSqlFile(kv::DatabaseKind::Catalog, args.at(1), args.at(2));
            out << n << " statements\n";
            return 0;
        }
        if (action == QLatin1String("import-paradox"))
            return importParadox(args.mid(1), out, err);
        if (action == QLatin1String("lint") && (args.size() == 2 || args.size() == 3)) {
            // A third argument must be --json; for example, 'lint DIR --text' is refused.
            const bool json = args.size() == 3;
            if (json && args.at(2) != QLatin1String("--json"))
                return usage(err);
            return lint(args.at(1), json, out, err);
        }
    } catch (const kv::Error &e) {
        QString text = e.text();
        // CRLF line ends in the error text become plain newlines before printing.
        err << "kvf: " << text.replace(QLatin1String("\r\n"), QLatin1String("\n")) << "\n";
        return 1;
    }
    return usage(err);
}

const bool registered = kv::registerKvfCommand(
    {QStringLiteral("catalog"), QStringLiteral("catalog init DIR|URI\ncatalog import DIR|URI FILE.sql\n"
                                           "catalog import-paradox SOURCE_DIR DIR|URI [--replace]\ncatalog lint DIR|URI [--json]"),
     QStringLiteral("create a catalogue database; run an SQL script against it in one transaction; "
                    "import a documentation's Paradox tables; check a documentation"),
     &run});

} // namespace
