// The command lines of kvf and karvelo, driven as processes: help and version
// everywhere, options a command does not name refused before it runs, the
// options it names let through, and a run without any configuration told how
// to make one.
#include "KarveloVersion.h"
#include "KvfRun.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include "tools/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

using kvtest::KvfRun;
using kvtest::kvf;

namespace {

// A short helper that turns UTF-8 literals into QStrings.
QString s(const char *t) { return QString::fromUtf8(t); }

// The command names as kvf --help lists them.
QStringList listedCommands()
{
    // Reads the names from kvf --help. After the "commands:" line, a line indented by exactly two
    // spaces starts a command, and its first word is the name. Lines indented more deeply are
    // continuation text and are skipped. For example, "  calc INPUT.json" gives "calc".
    const KvfRun r = kvf({s("--help")});
    QStringList names;
    bool on = false;
    for (const QString &line : r.out.split(QLatin1Char('\n'))) {
        if (line == QLatin1String("commands:"))
            on = true;
        else if (on && line.startsWith(QLatin1String("  ")) && !line.startsWith(QLatin1String("   ")))
            names << line.trimmed().section(QLatin1Char(' '), 0, 0);
    }
    return names;
}

struct TopCase
{
    QStringList args;
    int code;
    // An empty string here matches any output, because contains("") is true.
    const char *inOut; // must appear on standard output
    const char *inErr; // must appear on standard error
};

TEST(KvfCommandLine, OwnOptionsAndHelp)
{
    const QString version = s(KARVELO_VERSION);
    // --version and -v print "kvf " followed by the version, while the version command prints the
    // bare version. Running with no arguments prints the command list but still exits with 2. Help
    // on an unknown command is a usage mistake.
    const TopCase cases[] = {
        {{s("--version")}, 0, "kvf " KARVELO_VERSION "\n", ""},
        {{s("-v")}, 0, "kvf " KARVELO_VERSION "\n", ""},
        {{s("version")}, 0, KARVELO_VERSION "\n", ""},
        {{s("--help")}, 0, "commands:", ""},
        {{s("help")}, 0, "commands:", ""},
        {{}, 2, "commands:", ""},
        {{s("--bogus")}, 2, "", "usage: kvf"},
        {{s("-x"), s("calc")}, 2, "", "usage: kvf"},
        {{s("nosuch")}, 2, "", "unknown command: nosuch"},
        {{s("help"), s("calc")}, 0, "usage: kvf calc INPUT.json", ""},
        {{s("--help"), s("register")}, 0, "usage: kvf register [--config NAME | --data DIR] ORDER.kfo370...\n"
                                          "       kvf register [--config NAME | --data DIR] list", ""},
        {{s("help"), s("nosuch")}, 2, "", "unknown command: nosuch"},
    };
    for (const TopCase &c : cases) {
        const KvfRun r = kvf(c.args);
        const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.code, c.code) << what << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(s(c.inOut))) << what << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(s(c.inErr))) << what << "\n" << r.err.toStdString();
    }
    EXPECT_TRUE(kvf({s("--version")}).out.contains(version));
}

// Every command answers --help itself and refuses what its usage does not name,
// before it does anything.
TEST(KvfCommandLine, EveryCommandHasHelpAndRefusesUnknownOptions)
{
    // The command list comes from --help, so a newly listed command is covered automatically. The
    // fixed names only check that none of them has dropped out.
    const QStringList commands = listedCommands();
    for (const char *expected : {"calc", "catalog", "export", "gen-catalog", "init-demo", "recalc", "register", "report",
                                 "selection", "show", "version"})
        EXPECT_TRUE(commands.contains(s(expected))) << expected << " not listed:\n"
                                                    << commands.join(QLatin1Char(' ')).toStdString();
    // This path contains a space and is never created. Each command gets it as a first argument
    // and must answer help or refuse the option without creating it.
    const QString untouched = QDir(kvtest::scratchDir()).filePath(s("never made"));
    for (const QString &c : commands) {
        for (const QString &help : {s("--help"), s("-h")}) {
            // The help option comes after a positional argument, so it is recognised anywhere on
            // the line.
            const KvfRun r = kvf({c, untouched, help});
            EXPECT_EQ(r.code, 0) << c.toStdString() << " " << help.toStdString() << "\n" << r.err.toStdString();
            EXPECT_TRUE(r.out.startsWith(s("usage: kvf ") + c)) << r.out.toStdString();
        }
        // An unknown option must name itself, repeat the command's usage on standard error, and
        // leave standard output empty.
        const KvfRun r = kvf({c, untouched, s("--no-such-option")});
        EXPECT_EQ(r.code, 2) << c.toStdString();
        EXPECT_TRUE(r.err.contains(s("unknown option --no-such-option"))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(s("usage: kvf ") + c)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(untouched));
}

// The options each usage names get through to the command, with their values,
// even a value that looks like an option; "--yes" may follow the command.
TEST(KvfCommandLine, NamedOptionsReachTheCommand)
{
    // The folder under "none" is never created, so these runs may fail on missing files. The test
    // checks only that every named option gets past the option check.
    const QString d = QDir(kvtest::scratchDir()).filePath(s("none"));
    const QString f = d + s("/x.kfo370");
    // Values such as "--dashes--" and "--weird" follow options that take a value, so they must be
    // read as values and not refused as options.
    const QList<QStringList> runs = {
        {s("calc"), d + s("/x.json"), s("--config"), s("C"), s("--catalog"), d, s("--save"), f, s("--debug")},
        {s("recalc"), f, s("--catalog"), d, s("--save"), s("--debug")},
        {s("show"), f, s("--yes")},
        {s("export"), s("tbm"), f, s("--config"), s("C"), s("--firm-id"), s("1"), s("--firm-name"), s("--dashes--"),
         s("--number"), s("2"), s("--date"), s("01.02.2026"), s("--out"), d + s("/o.txt"), s("--upload"), s("--yes")},
        {s("register"), s("--data"), d, s("remove"), s("1"), s("--archive")},
        {s("register"), s("--data"), d, s("remove"), s("1"), s("--recycle"), s("--keep")},
        {s("selection"), s("create"), d + s("/s.kfs370"), f, s("--orders"), d, s("--no"), s("1"), s("--name"), s("n"),
         s("--date"), s("01.02.2026")},
        {s("selection"), s("show"), d + s("/s.kfs370"), s("--catalog"), d, s("--no-prices")},
        {s("report"), f, s("--name"), s("--weird"), s("--template"), d, s("--out"), d + s("/r.pdf"), s("--config"), s("C")},
        {s("init-demo"), d, s("--name"), s("a/b"), s("--if-no-config")},
        {s("gen-catalog"), d, s("--articles"), s("x"), s("--sets"), s("y"), s("--seed"), s("z"), s("--orders"), s("w")},
    };
    for (const QStringList &args : runs) {
        const KvfRun r = kvf(args);
        EXPECT_FALSE(r.err.contains(s("unknown option"))) << args.join(QLatin1Char(' ')).toStdString() << "\n"
                                                          << r.err.toStdString();
        // The run must end with an exit code other than -1.
        EXPECT_NE(r.code, -1) << args.join(QLatin1Char(' ')).toStdString();
    }
}

// Without any configuration a command that needs one says how to make one.
TEST(KvfCommandLine, NoConfigurationPointsToInitDemo)
{
    // Deleting the configuration key leaves no configuration, so each command below that needs one
    // must stop.
    kv::RegistryKey::deleteKey(s("\\SoftWare\\Velmar"));
    const QString order = kvtest::sourcePath(s("data/demo/orders/01_rectangle.json"));
    const QString out = QDir(kvtest::scratchDir()).filePath(s("r.pdf"));
    const QList<QStringList> runs = {
        {s("calc"), order},
        {s("register"), s("list")},
        {s("report"), order, s("--name"), s("x"), s("--out"), out},
        {s("export"), s("tbm"), order},
    };
    for (const QStringList &args : runs) {
        const KvfRun r = kvf(args);
        const std::string what = args.join(QLatin1Char(' ')).toStdString();
        // Each run fails with exit code 1 and names the kvf init-demo command and the file that
        // backs the registry, not the install wording.
        EXPECT_EQ(r.code, 1) << what << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(s("kvf init-demo"))) << what << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(kv::RegistryKey::backingFile())) << what << "\n" << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(s("Инсталлируйте"))) << what << "\n" << r.err.toStdString();
    }
}

// Starts karvelo with DISPLAY and WAYLAND_DISPLAY removed. When display is true, the offscreen
// platform lets a Qt window start without a screen. When it is false, no platform is set, so only
// output that needs no window can succeed.
KvfRun karvelo(const QStringList &args, bool display)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(s("DISPLAY"));
    env.remove(s("WAYLAND_DISPLAY"));
    if (display)
        env.insert(s("QT_QPA_PLATFORM"), s("offscreen"));
    else
        env.remove(s("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(s(KARVELO_EXECUTABLE), args);
    // The process gets 60 seconds to finish and is killed if it does not.
    const bool finished = p.waitForFinished(60000);
    if (!finished)
        p.kill();
    // The result is -1 for a timeout or an abnormal exit; otherwise it is the process's own exit
    // code.
    return {finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// --help and --version need no display; an unknown option is refused
// before any window opens.
TEST(KarveloCommandLine, HelpVersionAndUnknownOptions)
{
    // --version is run without a display, so any success proves it needs none.
    KvfRun r = karvelo({s("--version")}, false);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, s("karvelo " KARVELO_VERSION "\n"));
    // The version after the program name matches kvf's, so both binaries carry the same version.
    EXPECT_EQ(r.out.section(QLatin1Char(' '), 1), kvf({s("--version")}).out.section(QLatin1Char(' '), 1));

    r = karvelo({s("-h")}, false);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(s("usage: karvelo"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(s("--no-presentation"))) << r.out.toStdString();

    for (const QString &bad : {s("--bogus"), s("-x")}) {
        // With the offscreen platform a window could start, so exit code 2 shows the option itself
        // was refused, not that the display was missing.
        r = karvelo({bad}, true);
        EXPECT_EQ(r.code, 2) << bad.toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(s("usage: karvelo"))) << r.err.toStdString();
    }
}

} // namespace
