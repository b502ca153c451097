/*
 * Installs the demo configuration on disk and in the registry. installDemoConfiguration classifies
 * the given files by path into catalogue scripts, the settings file, the report list, report
 * templates and sample orders. It then makes each directory, database and file only when it is
 * missing, noting every path in DemoInstallResult's created or kept list. The catalogue is built
 * in a staging folder and renamed into place. With a server URI, placeDatabasesOnServer copies the
 * three databases there through copyDatabases and deletes the local files this run made. The
 * registry entry is written last, and readDemoFiles supplies the file list from a directory.
 */
#include "DemoInstaller.h"

#include "core/DatabaseCopy.h"
#include "core/SqlDialect.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/IniFile.h"
#include "tools/Errors.h"
#include "tools/Files.h"
#include "tools/Registry.h"
#include "tools/Win1251.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kv {

namespace {

// Throws only when the directory is missing and cannot be created; an existing directory passes.
void makeDir(const QString &path)
{
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
        throw Error(QStringLiteral("Не удалось создать каталог [%1]").arg(path));
}

void writeWhole(const QString &path, const QByteArray &data) { WriteFileAtomically(path, data); }

// The catalogue is built beside its place and moved in only when every script
// ran, so an interrupted or failed install never leaves half a catalogue.
void buildCatalogue(const QString &catalogDir, const QList<DemoFile> &scripts)
{
    const QString staging = QDir(catalogDir).filePath(QStringLiteral(".demo-install"));
    // A staging folder left by an earlier interrupted run is cleared first, so the new catalogue
    // starts empty.
    QDir(staging).removeRecursively();
    makeDir(staging);
    const QString conn = QStringLiteral("kv_demo_install");
    try {
        createDatabase(DatabaseKind::Catalog, staging);
        openDatabase(DatabaseKind::Catalog, staging, conn);
        // All scripts run as one script, in the given order. Each is followed by a newline, so the
        // end of one script never joins the first line of the next.
        QString all;
        for (const DemoFile &f : scripts)
            all += QString::fromUtf8(f.data) + QLatin1Char('\n');
        runSqlScript(conn, all, QStringLiteral("demo"));
        closeDatabase(conn);
    } catch (const Error &) {
        closeDatabase(conn);
        QDir(staging).removeRecursively();
        throw;
    }
    const QString target = databasePath(DatabaseKind::Catalog, catalogDir);
    // QFile::rename does not overwrite an existing file, so a catalogue that appeared meanwhile
    // makes this fail and throw below. The staging folder is removed in both cases.
    const bool moved = QFile::rename(databasePath(DatabaseKind::Catalog, staging), target);
    QDir(staging).removeRecursively();
    if (!moved)
        throw Error(QStringLiteral("Ошибка записи файла [%1]").arg(target));
}

// The settings file as the program reads it: Windows-1251 with CR LF.
QByteArray settingsFileBytes(const QByteArray &utf8)
{
    // CR LF is first folded to LF, so turning every LF back into CR LF never doubles it. For
    // example, "a\r\nb\nc" becomes "a\r\nb\r\nc".
    QString text = QString::fromUtf8(utf8);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // lossy reports characters that Windows-1251 cannot hold; any such character makes the
    // function throw instead of returning bytes.
    bool lossy = false;
    const QByteArray bytes = cp1251::encode(text, &lossy);
    if (lossy)
        throw Error(QStringLiteral("Файл настроек демо-конфигурации содержит символы вне кодовой страницы Windows-1251"));
    return bytes;
}

// The registry path of one configuration: ConfigKey, a backslash, then name.
QString configKey(const QString &name) { return ConfigKey + QLatin1Char('\\') + name; }

} // namespace

QList<DemoFile> readDemoFiles(const QString &dir)
{
    QList<DemoFile> files;
    const QDir base(dir);
    // Hidden files are included and subdirectories are walked, so files under reports/ and orders/
    // come back with relative paths joined by "/".
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Ошибка чтения файла [%1]").arg(path));
        files.append({base.relativeFilePath(path), f.readAll()});
    }
    // Sorting by relative path makes the result independent of the iterator's order.
    std::sort(files.begin(), files.end(), [](const DemoFile &a, const DemoFile &b) { return a.path < b.path; });
    return files;
}

bool anyConfigurationRegistered()
{
    // A missing key means no configuration; otherwise at least one sub-key is needed.
    if (!RegistryKey::keyExists(ConfigKey))
        return false;
    const std::unique_ptr<RegistryKey> key = RegistryKey::open(ConfigKey, false);
    // A null key from open counts as none registered.
    return key && !key->subKeys().isEmpty();
}

// The databases this run made in the folders are copied to the server and
// removed from the folders; a server that holds any of them already is left
// as it is.
static void placeDatabasesOnServer(DemoInstallResult &r, const QString &uri)
{
    // The register's folder, as installDemoConfiguration makes it.
    const QString registerDir = r.dataDir + QStringLiteral("/Registry");
    const QList<QPair<DatabaseKind, QString>> local{{DatabaseKind::Catalog, r.catalogDir},
                                                    {DatabaseKind::Registry, registerDir},
                                                    {DatabaseKind::Report, r.reportDir}};
    const QString where = locationDisplayName(uri);
    bool present = false;
    // present turns true once any of the three kinds exists on the server; the || skips the
    // remaining lookups after the first hit.
    for (const auto &[kind, dir] : local)
        present = present || databaseExists(kind, uri);
    // A server that holds any of the three databases is left untouched and listed in kept.
    if (present) {
        r.kept << where;
    } else {
        // copyDatabases takes one location for all three kinds, so the three files, which live in
        // different folders, are first copied into one staging folder.
        const QString stage = QDir(r.tempDir).filePath(QStringLiteral(".server-copy"));
        QDir(stage).removeRecursively();
        makeDir(stage);
        try {
            for (const auto &[kind, dir] : local)
                if (!QFile::copy(databasePath(kind, dir), databasePath(kind, stage)))
                    throw Error(QStringLiteral("Ошибка записи файла [%1]").arg(databasePath(kind, stage)));
            // With replace false, copyDatabases still refuses any server table that holds rows.
            copyDatabases(stage, uri, false);
        } catch (const Error &) {
            QDir(stage).removeRecursively();
            throw;
        }
        QDir(stage).removeRecursively();
        r.created << where;
    }
    // Only the server holds them now; files that were there before stay.
    for (const auto &[kind, dir] : local) {
        const QString path = databasePath(kind, dir);
        // created holds the paths noted by installDemoConfiguration, so membership marks a file
        // this run made.
        if (!r.created.contains(path))
            continue;
        // The SQLite -wal and -shm companions are removed with each database file; removal
        // failures are ignored.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        r.created.removeAll(path);
    }
}

DemoInstallResult installDemoConfiguration(const QString &dir, const QString &name, const QList<DemoFile> &files,
                                           const QString &databaseUri)
{
    // Rejects a blank name and any slash, since the name becomes a single sub-key under ConfigKey.
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')))
        throw Error(QStringLiteral("Недопустимое имя конфигурации [%1]").arg(name));
    // The root is made absolute and cleaned, so r.catalogDir compares directly with the registered
    // value below.
    const QString root = QDir::cleanPath(QDir(dir).absolutePath());
    DemoInstallResult r;
    r.catalogDir = root + QStringLiteral("/catalog");
    r.dataDir = root + QStringLiteral("/data");
    r.reportDir = root + QStringLiteral("/reports");
    r.tempDir = root + QStringLiteral("/temp");
    r.samplesDir = root + QStringLiteral("/samples");

    // A configuration of this name that points elsewhere belongs to someone:
    // never redirect it.
    if (const std::unique_ptr<RegistryKey> existing = RegistryKey::open(configKey(name), false)) {
        const QString current = NormaliseDirectory(existing->readString(QStringLiteral("KVFCatalogDir")));
        // An empty registered catalogue directory, or the same one, lets a rerun proceed.
        if (!current.isEmpty() && QDir::cleanPath(current) != r.catalogDir)
            throw Error(QStringLiteral("Конфигурация [%1] уже существует и использует каталог [%2]").arg(name, current));
    }

    QList<DemoFile> scripts, templates, samples;
    const DemoFile *settings = nullptr, *reportList = nullptr;
    // The first matching rule wins, so "reports.sql" is the report list, not a template. Files
    // under orders/ that are not JSON, and .sql files in subfolders other than reports/, are
    // ignored.
    for (const DemoFile &f : files) {
        if (f.path == QLatin1String("KVFurniture.ini"))
            settings = &f;
        else if (f.path == QLatin1String("reports.sql"))
            reportList = &f;
        else if (f.path.startsWith(QLatin1String("reports/")))
            templates.append(f);
        else if (f.path.startsWith(QLatin1String("orders/")) && f.path.endsWith(QLatin1String(".json")))
            samples.append(f);
        else if (!f.path.contains(QLatin1Char('/')) && f.path.endsWith(QLatin1String(".sql")))
            scripts.append(f);
    }
    // Without a catalogue script or the settings file there is nothing to install, and nothing has
    // been created yet.
    if (scripts.isEmpty() || !settings)
        throw Error(QStringLiteral("Нет данных демо-конфигурации"));
    // The scripts are sorted here as well because files need not come from readDemoFiles;
    // "01_a.sql" runs before "02_b.sql".
    std::sort(scripts.begin(), scripts.end(), [](const DemoFile &a, const DemoFile &b) { return a.path < b.path; });

    // Every checked path goes to created when this run makes it and to kept when it was already
    // there.
    auto note = [&r](bool made, const QString &what) { (made ? r.created : r.kept) << what; };

    for (const QString &d : {r.catalogDir, r.dataDir, r.reportDir, r.tempDir})
        makeDir(d);
    // The directories the program expects in the data directory; the register's
    // is not created by the program itself.
    for (const char *sub : {"Orders", "Selection", "Recycled", "Archive", "Registry", "Export"})
        makeDir(r.dataDir + QLatin1Char('/') + QLatin1String(sub));

    const QString catalogue = databasePath(DatabaseKind::Catalog, r.catalogDir);
    // Each item from here on is made only when absent, so a second run keeps what the first made
    // and reports it as kept.
    const bool newCatalogue = !QFileInfo::exists(catalogue);
    if (newCatalogue)
        buildCatalogue(r.catalogDir, scripts);
    note(newCatalogue, catalogue);

    const QString settingsPath = r.catalogDir + QLatin1Char('/') + QStringLiteral("KVFurniture.ini");
    const bool newSettings = !QFileInfo::exists(settingsPath);
    if (newSettings)
        IniFile(settingsFileBytes(settings->data)).save(settingsPath);
    note(newSettings, settingsPath);

    const QString registerDir = r.dataDir + QStringLiteral("/Registry");
    const bool newRegister = !QFileInfo::exists(databasePath(DatabaseKind::Registry, registerDir));
    if (newRegister)
        createDatabase(DatabaseKind::Registry, registerDir);
    note(newRegister, databasePath(DatabaseKind::Registry, registerDir));

    const QString reports = databasePath(DatabaseKind::Report, r.reportDir);
    const bool newReports = !QFileInfo::exists(reports);
    // The report list script runs only into a report database made by this run. A failure removes
    // that file, so the next run tries again.
    if (newReports) {
        createDatabase(DatabaseKind::Report, r.reportDir);
        if (reportList) {
            const QString conn = QStringLiteral("kv_demo_reports");
            try {
                openDatabase(DatabaseKind::Report, r.reportDir, conn);
                runSqlScript(conn, QString::fromUtf8(reportList->data), reportList->path);
                closeDatabase(conn);
            } catch (const Error &) {
                closeDatabase(conn);
                QFile::remove(reports);
                throw;
            }
        }
    }
    note(newReports, reports);
    for (const DemoFile &t : templates) {
        // Cutting "reports" keeps the slash, so "reports/a/b.rtf" becomes reportDir + "/a/b.rtf".
        const QString path = r.reportDir + t.path.mid(QStringLiteral("reports").size());
        const bool make = !QFileInfo::exists(path);
        if (make) {
            makeDir(QFileInfo(path).absolutePath());
            writeWhole(path, t.data);
        }
        note(make, path);
    }
    if (!samples.isEmpty())
        makeDir(r.samplesDir);
    for (const DemoFile &s : samples) {
        // Samples are flattened to their file name: "orders/sub/x.json" lands at
        // samplesDir/x.json.
        const QString path = r.samplesDir + QLatin1Char('/') + QFileInfo(s.path).fileName();
        const bool make = !QFileInfo::exists(path);
        if (make)
            writeWhole(path, s.data);
        note(make, path);
    }

    // This runs after every local database exists, since placeDatabasesOnServer copies all three
    // from the folders.
    if (!databaseUri.isEmpty())
        placeDatabasesOnServer(r, databaseUri);

    // Registered last: the program offers the configuration only once it is complete.
    const std::unique_ptr<RegistryKey> key = RegistryKey::open(configKey(name), true);
    // true creates the keys when missing. If either key fails to open, the function throws before
    // any value is written.
    const std::unique_ptr<RegistryKey> configs = RegistryKey::open(ConfigKey, true);
    if (!key || !configs)
        throw Error(QStringLiteral("Ошибка записи в системный реестр!\r\n(%1)").arg(configKey(name)));
    key->writeString(QStringLiteral("KVFCatalogDir"), r.catalogDir);
    key->writeString(QStringLiteral("KVFServerName"), r.dataDir);
    key->writeString(QStringLiteral("KVFReportDir"), r.reportDir);
    key->writeString(QStringLiteral("KVFTempDir"), r.tempDir);
    if (!databaseUri.isEmpty())
        key->writeString(QStringLiteral("KVFDatabase"), databaseUri);
    // The first configuration installed becomes the default; an existing default is never changed.
    if (configs->readString(QStringLiteral("DefaultConfig")).isEmpty()) {
        configs->writeString(QStringLiteral("DefaultConfig"), name);
        r.madeDefault = true;
    }
    return r;
}

} // namespace kv
