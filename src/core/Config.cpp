/*
 * Lets the user pick a registered configuration and sets the run's directory globals from it.
 * ChooseConfiguration clears those globals, lists the configuration names under ConfigKey,
 * pre-selects DefaultConfig and asks the chooser. readDirectories then reads the chosen key,
 * derives the settings file and data subfolders, and creates a fresh temporary directory. Any
 * failure is shown through ShowErrorBox, so callers see only false. ConfigurationDatabase reads a
 * single value and leaves the globals alone.
 */
#include "Config.h"

#include "Globals.h"
#include "core/SqlDialect.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace kv {

namespace {

// Chooses a directory name below base that no other run is using: a random
// decimal number, drawn again while such a directory already exists.
QString newTempDir(const QString &base)
{
    QString dir;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Draws at most 100 names from 0 to 999999. If every draw exists, the last name is
        // returned anyway.
        dir = JoinPath(base, QString::number(processRandom().bounded(1000000)));
        if (!QFileInfo::exists(dir))
            break;
    }
    return dir;
}

void readDirectories(const QString &name)
{
    std::unique_ptr<RegistryKey> key = RegistryKey::open(ConfigKey + QLatin1Char('\\') + name, false);
    // A missing key means the name is not registered.
    if (!key)
        throw Error(QStringLiteral("Ошибка открытия конфигурации ") + name
                    + QStringLiteral("!\r\nУказанная конфигурация не числиться в списке."));
    // Wraps every step, parseServerUri included, so any failure is rethrown as the registry-read
    // message with its cause in brackets.
    try {
        CatalogDir = NormaliseDirectory(key->readString(QStringLiteral("KVFCatalogDir")));
        DataDir = NormaliseDirectory(key->readString(QStringLiteral("KVFServerName")));
        ReportDir = NormaliseDirectory(key->readString(QStringLiteral("KVFReportDir")));
        const QString tempBase = NormaliseDirectory(key->readString(QStringLiteral("KVFTempDir")));
        // KVFDatabase is optional; when it is absent, DatabaseUri stays empty.
        DatabaseUri = key->valueExists(QStringLiteral("KVFDatabase"))
            ? key->readString(QStringLiteral("KVFDatabase")).trimmed()
            : QString();
        if (!DatabaseUri.isEmpty())
            parseServerUri(DatabaseUri); // refuses a malformed URI or one carrying a password

        // All of these derive by appending to a read directory. For example, DataDir "/srv/kv"
        // gives OrdersDir "/srv/kv/Orders".
        SettingsFile = CatalogDir + QStringLiteral("/KVFurniture.ini");
        OrdersDir = DataDir + QStringLiteral("/Orders");
        SelectionDir = DataDir + QStringLiteral("/Selection");
        RecycledDir = DataDir + QStringLiteral("/Recycled");
        ArchiveDir = DataDir + QStringLiteral("/Archive");
        RegistryDir = DataDir + QStringLiteral("/Registry");
        ExportDir = DataDir + QStringLiteral("/Export");

        // Without KVFTempDir, the temporary directory is placed below the program's own folder.
        TempDir = tempBase.isEmpty() ? newTempDir(QCoreApplication::applicationDirPath())
                                     : newTempDir(tempBase);
        // An existing directory is reused, which can happen after 100 taken draws; otherwise the
        // directory is created.
        if (!QFileInfo(TempDir).isDir() && !QDir().mkpath(TempDir))
            throw Error(QStringLiteral("Не удалось создать каталог ") + TempDir);

        LastTempDir = TempDir;
        // The storage engine keeps its temporary files in the run's directory;
        // it reads this before it opens its first database.
        qputenv("SQLITE_TMPDIR", QFile::encodeName(TempDir));
        // Set last, so it names a configuration only when every step above succeeded.
        ConfigName = name;
    } catch (const Error &e) {
        throw Error(QStringLiteral("Ошибка чтения системного реестра!\r\n(") + e.text() + QLatin1Char(')'));
    } catch (const std::exception &e) {
        throw Error(QStringLiteral("Ошибка чтения системного реестра!\r\n(")
                    + QString::fromLocal8Bit(e.what()) + QLatin1Char(')'));
    }
}

} // namespace

QString ConfigurationDatabase(const QString &name)
{
    const std::unique_ptr<RegistryKey> key = RegistryKey::open(ConfigKey + QLatin1Char('\\') + name, false);
    // Returns empty both for an unknown name and for a configuration without the value.
    if (!key || !key->valueExists(QStringLiteral("KVFDatabase")))
        return {};
    return key->readString(QStringLiteral("KVFDatabase")).trimmed();
}

bool ChooseConfiguration(ConfigChooser &chooser)
{
    // Clearing first means a cancelled or failed choice leaves no directories from an earlier
    // configuration. ExportDir becomes what DataDir + "/Export" gives with an empty DataDir.
    CatalogDir.clear();
    DataDir.clear();
    ReportDir.clear();
    DatabaseUri.clear();
    TempDir.clear();
    LastTempDir.clear();
    ExportDir = QStringLiteral("/Export");

    QStringList names;
    QString defaultConfig;
    if (RegistryKey::keyExists(ConfigKey)) {
        if (std::unique_ptr<RegistryKey> key = RegistryKey::open(ConfigKey, false)) {
            names = key->subKeys();
            if (key->valueExists(QStringLiteral("DefaultConfig")))
                defaultConfig = key->readString(QStringLiteral("DefaultConfig"));
        }
    }

    QString name;
    if (!names.isEmpty()) {
        // indexOf gives -1 when DefaultConfig is missing or names no listed configuration. max
        // turns that into 0, the first name.
        const int selected = std::max<int>(0, int(names.indexOf(defaultConfig)));
        const std::optional<QString> chosen = chooser.choose(names, selected);
        if (!chosen)
            return false;
        name = *chosen;
    }
    // Reached both when no configuration is registered and when the chooser returns an empty name.
    if (name.isEmpty()) {
        ShowErrorBox(NoConfigurationText());
        return false;
    }

    try {
        readDirectories(name);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
        return false;
    }
    return true;
}

QString NoConfigurationText()
{
    return QStringLiteral("В системе не установлены пути доступа к базам данных!\r\n"
                          "Инсталлируйте заново программу!");
}

} // namespace kv
