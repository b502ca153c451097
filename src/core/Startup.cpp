/*
 * Runs the process from its start to its end. ProcessInitialise reads the switches from the
 * arguments, seeds the random numbers and reads the previous run's temporary directory from the
 * registry into LastTempDir. RunMainSequence deletes that directory when its name passes
 * IsRunTempDirName, has a configuration chosen and loads the settings. It then builds the modules
 * behind the splash window, runs the message loop and releases the modules before the settings go.
 * ProcessFinalise writes LastTempDir back and clears the globals. Every failure becomes text
 * through errorText and is shown in a message box instead of escaping.
 */
#include "Startup.h"

#include "Config.h"
#include "Globals.h"
#include "Setup.h"
#include "tools/Errors.h"
#include "tools/Files.h"
#include "tools/Messages.h"
#include "tools/Registry.h"
#include "tools/Strings.h"
#include "tools/WaitCursor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <exception>
#include <memory>

namespace kv {

namespace {

const QString sLastTempDir = QStringLiteral("KVFLastTempDir");

// kv::Error carries its own text. Any other exception's what() is read in the local 8-bit
// encoding.
QString errorText(const std::exception &e)
{
    if (const auto *err = dynamic_cast<const Error *>(&e))
        return err->text();
    return QString::fromLocal8Bit(e.what());
}

// The steps run in this fixed order, with the splash progress set between them: 0, 2, 20, 40, and
// 100 after the main window's start-up sequence. An exception from any step skips the steps after
// it and is caught by RunMainSequence.
void createModules(StartupModules &m)
{
    m.showSplash();
    m.setSplashProgress(0);
    m.setSplashStatus(QStringLiteral("Загрузка системы..."));
    m.setSplashProgress(2);
    m.setApplicationTitle(QStringLiteral("Karvelo ФУРНИТУРА"));
    m.createReportData();
    m.createCatalogData();
    m.setSplashProgress(20);
    m.createMainForm();
    m.setSplashProgress(40);
    m.createExportHolder();
    m.runStartUpSequence();
    m.setSplashProgress(100);
}

} // namespace

// Trailing separators are stripped first, so "/tmp/4711/" gives the name "4711" and passes.
// "/tmp/1234567" has seven digits and fails. A bare "123" fails because it has no separator (cut
// is -1).
bool IsRunTempDirName(const QString &dir)
{
    QString d = dir;
    while (d.endsWith(QLatin1Char('/')) || d.endsWith(QLatin1Char('\\')))
        d.chop(1);
    // Either separator may end the parent path, so the later of the two marks where the last name
    // begins.
    const qsizetype cut = std::max(d.lastIndexOf(QLatin1Char('/')), d.lastIndexOf(QLatin1Char('\\')));
    const QString name = d.mid(cut + 1);
    if (name.isEmpty() || name.size() > 6 || cut < 0)
        return false;
    for (QChar c : name)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool IsStartupSwitch(const QString &argument, const QString &name)
{
    // The size check means nothing may follow the name. For "--developer" (11 characters), the "-"
    // prefix gives 1 + 9 = 10 and does not match, but the "--" prefix gives 2 + 9 = 11 and does.
    for (const QLatin1String prefix : {QLatin1String("/"), QLatin1String("-"), QLatin1String("--")})
        if (argument.size() == prefix.size() + name.size() && argument.startsWith(prefix)
            && QStringView(argument).mid(prefix.size()).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {

const QString sDeveloper = QStringLiteral("developer");
const QString sNoPresentation = QStringLiteral("nopresentation");

bool switchGiven(const QStringList &arguments, const QString &name)
{
    // The first argument is the program itself, wherever it lies.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (IsStartupSwitch(arguments.at(i), name))
            return true;
    return false;
}

} // namespace

// Empty arguments and anything beginning with '-' are skipped. "/developer" and "/nopresentation"
// are dropped by the switch check, but any other argument beginning with '/', such as an absolute
// path, is kept as a document.
QStringList DocumentArguments(const QStringList &arguments)
{
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a.isEmpty() || a.startsWith(QLatin1Char('-')) || IsStartupSwitch(a, sDeveloper)
            || IsStartupSwitch(a, sNoPresentation))
            continue;
        files << a;
    }
    return files;
}

void ProcessInitialise() { ProcessInitialise(QCoreApplication::arguments()); }

void ProcessInitialise(const QStringList &arguments)
{
    DeveloperMode = switchGiven(arguments, sDeveloper);
    PresentationEnabled = !switchGiven(arguments, sNoPresentation);
    // The clock, and the process id for runs started within the same millisecond.
    seedProcessRandom(quint64(QDateTime::currentMSecsSinceEpoch())
                      ^ (quint64(QCoreApplication::applicationPid()) << 40));

    WaitCursor wait;
    try {
        // A missing key or value leaves LastTempDir empty. A failure is shown, and initialisation
        // still finishes.
        std::unique_ptr<RegistryKey> key = RegistryKey::open(ConfigKey, true);
        LastTempDir = key && key->valueExists(sLastTempDir) ? key->readString(sLastTempDir) : QString();
    } catch (const std::exception &e) {
        ShowErrorBox(errorText(e));
    }
}

void RunMainSequence(ConfigChooser &chooser, StartupModules &modules)
{
    try {
        // The stored path is deleted only if it still is a directory and its last name is a number
        // of at most six digits.
        if (!LastTempDir.isEmpty() && QFileInfo(LastTempDir).isDir() && IsRunTempDirName(LastTempDir))
            DeleteDirectoryTree(LastTempDir); // reports its own failure; the start goes on

        // If no configuration is chosen, the run ends here, before any settings or modules exist.
        if (!ChooseConfiguration(chooser))
            return;

        auto setup = std::make_unique<TkvfSetup>();
        // Without loaded settings, nothing is created, and the run ends after the warning.
        if (!setup->SettingsLoaded) {
            ShowWarningBox(QStringLiteral("Не найден файл конфигурации! Переустановите программу "
                                          "или произведите настройку вручную!"));
            return;
        }

        // The text stays empty when no step throws. An exception with an empty text gets a fixed
        // message, so it is still reported.
        QString failure;
        try {
            createModules(modules);
        } catch (const std::exception &e) {
            failure = errorText(e);
            if (failure.isEmpty())
                failure = QStringLiteral("Ошибка загрузки системы");
        }
        // Also after a failure, and before its message: the splash must
        // neither hide the message box nor stay over the main window.
        modules.closeSplash();
        if (!failure.isEmpty())
            ShowErrorBox(failure);

        // This also runs after a failed start; per the StartupModules contract it returns at once
        // when no main window exists.
        modules.runMessageLoop();
        // The modules are released before the settings object is destroyed, so what they store on
        // destruction reaches settings that still exist.
        modules.releaseModules();
        setup.reset(); // stores what changed and is not stored yet
    } catch (const std::exception &e) {
        ShowErrorBox(errorText(e));
    }
}

// Unlike ProcessInitialise, a key that cannot be opened is reported as an error here. The write
// cursor scope ends before ClearGlobals empties the process-wide strings.
void ProcessFinalise()
{
    {
        WaitCursor wait;
        try {
            std::unique_ptr<RegistryKey> key = RegistryKey::open(ConfigKey, true);
            if (!key)
                throw Error(QStringLiteral("Раздел ") + ConfigKey + QStringLiteral(" не открыт"));
            key->writeString(sLastTempDir, LastTempDir);
        } catch (const std::exception &e) {
            ShowErrorBox(errorText(e));
        }
    }
    ClearGlobals();
}

} // namespace kv
