/*
 * Exercises start-up and shut-down with fakes for the configuration dialog and the modules.
 * ProcessInitialise reads the command line and the previous run's temporary directory from the
 * registry. RunMainSequence removes that directory, asks a ConfigChooser for a configuration,
 * loads the settings file and drives a StartupModules object step by step. ProcessFinalise stores
 * this run's directory for the next start. FakeModules records each call as a string, so a test
 * compares the whole order with fullRun, and it can throw at one named step; the fixture gives
 * every test an empty program key and its own scratch root.
 */
#include "core/Config.h"
#include "core/Globals.h"
#include "core/Setup.h"
#include "core/Startup.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"
#include "tools/Errors.h"
#include "tools/RecordingMessages.h"
#include "tools/Registry.h"

#include <QDir>
#include <QFileInfo>
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Answers with the name at the preselected index, or with no choice when cancel is set; the cancel
// tests use that to end the run before any module step.
class FakeChooser : public ConfigChooser
{
public:
    bool cancel = false;
    std::optional<QString> choose(const QStringList &names, int selected) override
    {
        if (cancel)
            return std::nullopt;
        return names.at(selected);
    }
};

// Records the calls of the sequence; one step can be made to fail.
class FakeModules : public StartupModules
{
public:
    QStringList calls;
    // Step name as recorded, such as "progress 20", at which step() throws; left empty it matches
    // nothing, since every recorded name has text.
    QString failAt;
    bool settingsAliveAtRelease = false;
    const RecordingMessageSink *messages = nullptr;
    qsizetype messagesWhenSplashClosed = -1;

    // Every override goes through here, and the name is recorded before the throw, so the failing
    // step itself appears in calls, as the failure test expects.
    void step(const QString &name)
    {
        calls << name;
        if (name == failAt)
            throw Error(QStringLiteral("Сбой: ") + name);
    }
    void showSplash() override { step(QStringLiteral("splash")); }
    void setSplashStatus(const QString &text) override { step(QStringLiteral("status ") + text); }
    void setSplashProgress(int percent) override { step(QStringLiteral("progress %1").arg(percent)); }
    void closeSplash() override
    {
        if (messages)
            messagesWhenSplashClosed = messages->calls().size();
        step(QStringLiteral("close splash"));
    }
    void setApplicationTitle(const QString &title) override { step(QStringLiteral("title ") + title); }
    void createReportData() override { step(QStringLiteral("report data")); }
    void createCatalogData() override { step(QStringLiteral("catalog data")); }
    void createMainForm() override { step(QStringLiteral("main form")); }
    void createExportHolder() override { step(QStringLiteral("export holder")); }
    void runStartUpSequence() override { step(QStringLiteral("StartUpSequence")); }
    // Flipping AutoReg leaves the settings changed, so the failure test can see that they are
    // still written to the registry after a step threw.
    void runMessageLoop() override
    {
        step(QStringLiteral("loop"));
        // A preference the user changes during the run, stored at the end.
        if (TkvfSetup *setup = kvfSetup())
            setup->AutoReg = !setup->AutoReg;
    }
    // VoderivarMainWinState 2 is set here while the settings still exist and is read back from the
    // registry after a full run, which shows the settings are saved after the modules are
    // released.
    void releaseModules() override
    {
        settingsAliveAtRelease = kvfSetup() != nullptr;
        if (kvfSetup())
            kvfSetup()->VoderivarMainWinState = 2; // what the main window stores when it goes
        step(QStringLiteral("release"));
    }
};

// Progress climbs 0, 2, 20, 40, 100, the splash closes only after StartUpSequence, and release
// follows the loop; the failure test cuts this list after the failing step.
const QStringList fullRun = {
    "splash", "progress 0", "status Загрузка системы...", "progress 2", "title Karvelo ФУРНИТУРА",
    "report data", "catalog data", "progress 20", "main form", "progress 40", "export holder",
    "StartUpSequence", "progress 100", "close splash", "loop", "release"};

class StartupTest : public ::testing::Test
{
protected:
    // Removing the program key and clearing the globals keeps one test's configuration out of the
    // next. The counter numbers the root, so a test that calls SetUp again also gets a fresh one.
    // Only the catalogue directory is created here.
    void SetUp() override
    {
        RegistryKey::deleteKey(QStringLiteral("\\SoftWare\\Velmar"));
        ClearGlobals();
        root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("startup_%1").arg(++counter));
        QDir().mkpath(root + QStringLiteral("/cat"));
        auto key = RegistryKey::open(ConfigKey + QStringLiteral("\\Demo"), true);
        key->writeString(QStringLiteral("KVFCatalogDir"), root + QStringLiteral("/cat"));
        key->writeString(QStringLiteral("KVFServerName"), root + QStringLiteral("/data"));
        key->writeString(QStringLiteral("KVFReportDir"), root + QStringLiteral("/rep"));
        key->writeString(QStringLiteral("KVFTempDir"), root + QStringLiteral("/tmp"));
    }
    void TearDown() override { ClearGlobals(); }

    // Empty content is enough for a full run; the missing-settings test simply never calls this.
    void writeSettings(const QByteArray &content = QByteArray())
    {
        kvtest::writeFile(root + QStringLiteral("/cat/KVFurniture.ini"), content);
    }
    // A previous run's temporary directory with something in it.
    QString previousTempDir(const QString &name)
    {
        const QString dir = root + QStringLiteral("/tmp/") + name;
        QDir().mkpath(dir + QStringLiteral("/sub"));
        kvtest::writeFile(dir + QStringLiteral("/sub/file.tmp"), "x");
        // This value is what ProcessInitialise takes as the previous run's directory; the nested
        // file makes its removal a test of deleting a whole tree.
        RegistryKey::open(ConfigKey, true)->writeString(QStringLiteral("KVFLastTempDir"), dir);
        return dir;
    }
    static QString storedLastTempDir()
    {
        auto key = RegistryKey::open(ConfigKey, false);
        return key && key->valueExists(QStringLiteral("KVFLastTempDir"))
                   ? key->readString(QStringLiteral("KVFLastTempDir"))
                   : QStringLiteral("<none>");
    }

    QString root;
    static int counter;
};
int StartupTest::counter = 0;

} // namespace

// Only whole arguments made of /, - or -- plus exactly developer or nopresentation, in any case,
// are switches. A longer or shorter word, a bare word or a path holding the word is a document,
// and ---developer is neither. By default developer mode is off and presentation is on.
// DocumentArguments skips the first argument and drops empty ones.
TEST(ProcessInitialise, OnlyTheExactSwitchesCountAndNeverAsDocuments)
{
    struct Case
    {
        QStringList args;
        bool developer, presentation;
        QStringList documents;
    };
    const QString order = QStringLiteral("/home/developer/orders/a.kfo370");
    const Case cases[] = {
        {{"karvelo"}, false, true, {}},
        {{"karvelo", "/developer"}, true, true, {}},
        {{"karvelo", "-developer"}, true, true, {}},
        {{"karvelo", "--developer"}, true, true, {}},
        {{"karvelo", "/Developer", "/NOPRESENTATION"}, true, false, {}},
        {{"karvelo", "--NoPresentation"}, false, false, {}},
        // A folder or file whose name holds a switch's word is a document, never a switch.
        {{"karvelo", order}, false, true, {order}},
        {{"karvelo", "/srv/nopresentation/b.kfs370", "/developer"}, true, true, {"/srv/nopresentation/b.kfs370"}},
        {{"karvelo", "X/DEVELOPER:1"}, false, true, {"X/DEVELOPER:1"}},
        {{"karvelo", "/developers"}, false, true, {"/developers"}},
        {{"karvelo", "/develop"}, false, true, {"/develop"}},
        {{"karvelo", "---developer"}, false, true, {}}, // an option of no meaning, no document either
        {{"karvelo", "developer"}, false, true, {"developer"}},
        {{"/opt/developer/karvelo", "a.kfo370"}, false, true, {"a.kfo370"}}, // the program itself is no argument
        {{"karvelo", "a.kfo370", "", "b.kfs370"}, false, true, {"a.kfo370", "b.kfs370"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Each case reinitialises the same globals, so --NoPresentation after /Developer
        // /NOPRESENTATION checks that developer mode is reset.
        ProcessInitialise(c.args);
        EXPECT_EQ(DeveloperMode, c.developer);
        EXPECT_EQ(PresentationEnabled, c.presentation);
        EXPECT_EQ(DocumentArguments(c.args), c.documents);
    }
}

// A second ProcessInitialise sees the value written in between, so the registry is read at each
// initialisation, not once.
TEST_F(StartupTest, InitialisationReadsThePreviousTempDir)
{
    ProcessInitialise(QStringList{"karvelo"});
    EXPECT_TRUE(LastTempDir.isEmpty());
    RegistryKey::open(ConfigKey, true)->writeString(QStringLiteral("KVFLastTempDir"), QStringLiteral("/x/123"));
    ProcessInitialise(QStringList{"karvelo"});
    EXPECT_EQ(LastTempDir, QStringLiteral("/x/123"));
}

TEST_F(StartupTest, AFullRunInItsOrder)
{
    writeSettings();
    const QString previous = previousTempDir(QStringLiteral("4711"));
    RecordingMessages messages;
    ProcessInitialise(QStringList{"karvelo"});
    FakeChooser chooser;
    FakeModules modules;
    RunMainSequence(chooser, modules);
    EXPECT_EQ(modules.calls, fullRun);
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(previous));
    // The modules went while the settings still existed, and what they left was stored.
    EXPECT_TRUE(modules.settingsAliveAtRelease);
    EXPECT_EQ(kvfSetup(), nullptr);
    EXPECT_EQ(RegistryKey::open(TkvfSetup::RegistryKeyName)->readInteger(QStringLiteral("VoderivarMainWinState")), 2);

    // This run's directory outlives RunMainSequence; ProcessFinalise stores its path for the next
    // start to delete, then empties TempDir and ConfigName.
    const QString thisRun = TempDir;
    EXPECT_TRUE(QFileInfo(thisRun).isDir()); // lives on until the next start
    ProcessFinalise();
    EXPECT_EQ(storedLastTempDir(), thisRun);
    EXPECT_TRUE(TempDir.isEmpty());
    EXPECT_TRUE(ConfigName.isEmpty());
}

// A cancelled choice runs no module step and shows nothing, yet the old directory is already gone
// and an empty path is stored rather than left unset.
TEST_F(StartupTest, ACancelledStartStoresAnEmptyTempDir)
{
    writeSettings();
    const QString previous = previousTempDir(QStringLiteral("815"));
    RecordingMessages messages;
    ProcessInitialise(QStringList{"karvelo"});
    FakeChooser chooser;
    chooser.cancel = true;
    FakeModules modules;
    RunMainSequence(chooser, modules);
    ProcessFinalise();
    EXPECT_TRUE(modules.calls.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(previous)); // deleted before the choice
    EXPECT_EQ(storedLastTempDir(), QString());
}

// A registered directory named Documents is not a run directory, so it keeps its file. The cases
// show IsRunTempDirName wants a last component of one to six digits after / or \, allowing a
// trailing separator. 999999 and C:\Temp\0 pass, while 1234567, 12a, a bare 123 and the root do
// not.
TEST_F(StartupTest, OnlyTheProgramsOwnTempDirsAreDeleted)
{
    writeSettings();
    const QString notOurs = previousTempDir(QStringLiteral("Documents"));
    ProcessInitialise(QStringList{"karvelo"});
    FakeChooser chooser;
    chooser.cancel = true;
    FakeModules modules;
    RunMainSequence(chooser, modules);
    EXPECT_TRUE(QFileInfo::exists(notOurs + QStringLiteral("/sub/file.tmp")));

    struct Case { const char *dir; bool ours; };
    for (const Case &c : {Case{"/tmp/123", true}, Case{"C:\\Temp\\0", true}, Case{"/tmp/999999/", true},
                          Case{"/tmp/1234567", false}, Case{"/tmp/12a", false}, Case{"123", false},
                          Case{"/home/user", false}, Case{"/", false}})
        EXPECT_EQ(IsRunTempDirName(QString::fromLatin1(c.dir)), c.ours) << c.dir;
}

// Without KVFurniture.ini no module step runs, this warning is the only message, and the run does
// not create the file.
TEST_F(StartupTest, MissingSettingsFileEndsWithAWarning)
{
    RecordingMessages messages;
    ProcessInitialise(QStringList{"karvelo"});
    FakeChooser chooser;
    FakeModules modules;
    RunMainSequence(chooser, modules);
    EXPECT_TRUE(modules.calls.isEmpty());
    EXPECT_EQ(messages.texts(RecordingMessageSink::Kind::Warning),
              QStringList{QStringLiteral("Не найден файл конфигурации! Переустановите программу или произведите "
                                         "настройку вручную!")});
    EXPECT_EQ(messages.calls().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/cat/KVFurniture.ini")));
    // A configuration was loaded: its temporary directory is handed on.
    const QString thisRun = TempDir;
    ProcessFinalise();
    EXPECT_EQ(storedLastTempDir(), thisRun);
}

// Each pass calls SetUp again for a fresh root and registry, then fails one step: catalog data
// mid-run, StartUpSequence as the last step before progress 100, and splash as the very first
// call.
TEST_F(StartupTest, AFailingModuleIsShownAndTheLoopStillRuns)
{
    for (const char *failing : {"catalog data", "StartUpSequence", "splash"}) {
        SetUp();
        writeSettings();
        RecordingMessages messages;
        ProcessInitialise(QStringList{"karvelo"});
        FakeChooser chooser;
        FakeModules modules;
        modules.failAt = QString::fromUtf8(failing);
        modules.messages = &messages;
        RunMainSequence(chooser, modules);
        // The count is 0 even when the splash itself fails, so the error is reported only after
        // closeSplash.
        EXPECT_EQ(modules.messagesWhenSplashClosed, 0) << "the splash goes before the message comes";
        // For splash, at is 0, so the expected record is splash, close splash, loop, release: the
        // loop and the release run whatever step failed.
        const qsizetype at = fullRun.indexOf(modules.failAt);
        const QStringList expected = fullRun.mid(0, at + 1) + QStringList{"close splash", "loop", "release"};
        EXPECT_EQ(modules.calls, expected) << failing;
        EXPECT_EQ(messages.texts(RecordingMessageSink::Kind::Error),
                  QStringList{QStringLiteral("Сбой: ") + modules.failAt});
        // What changed during the run was still stored.
        EXPECT_TRUE(RegistryKey::open(TkvfSetup::RegistryKeyName)->valueExists(QStringLiteral("AutoReg")));
    }
}

// NDSTax=abc is not a number, so loading fails: no module step runs, exactly one error naming the
// value is shown, and no settings object remains.
TEST_F(StartupTest, AMalformedSettingsFileEndsTheRun)
{
    writeSettings("[Tax]\r\nNDSTax=abc\r\n");
    RecordingMessages messages;
    ProcessInitialise(QStringList{"karvelo"});
    FakeChooser chooser;
    FakeModules modules;
    RunMainSequence(chooser, modules);
    EXPECT_TRUE(modules.calls.isEmpty());
    const QStringList errors = messages.texts(RecordingMessageSink::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("abc")));
    EXPECT_EQ(kvfSetup(), nullptr);
}
