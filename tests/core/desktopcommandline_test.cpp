// The desktop program's command line: what is accepted, what is refused.
// The slash switches are the start-up's; here they are plain arguments.
#include "core/DesktopCommandLine.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    QStringList args; // after the program's name
    bool help, version, developer, noPresentation, refused;
};

class DesktopCommandLineTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(DesktopCommandLineTest, Parses)
{
    const Case &c = GetParam();
    // The program's name is put in front of the case's arguments, so each case lists only the real
    // arguments, the way argv starts with the program.
    const kv::DesktopCommandLine r = kv::ParseDesktopCommandLine(QStringList{QStringLiteral("karvelo")} + c.args);
    // Each expectation prints the joined arguments, so a failure shows which case broke.
    EXPECT_EQ(r.help, c.help) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(r.version, c.version) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(r.developer, c.developer) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(r.noPresentation, c.noPresentation) << c.args.join(QLatin1Char(' ')).toStdString();
    // A case counts as refused exactly when the parse result carries a non-empty error text. This
    // is checked apart from the flags, so one input can be refused and still set a flag, as the
    // last case shows.
    EXPECT_EQ(!r.error.isEmpty(), c.refused) << c.args.join(QLatin1Char(' ')).toStdString() << ": "
                                             << r.error.toStdString();
}

// Turns UTF-8 literals into QString, so the Cyrillic file name in the cases below arrives intact.
QString s(const char *t) { return QString::fromUtf8(t); }

// Each entry becomes one run of Parses. The empty list checks that giving no arguments sets no
// flag and gives no error.
INSTANTIATE_TEST_SUITE_P(
    Arguments, DesktopCommandLineTest,
    ::testing::Values(Case{{}, false, false, false, false, false},
                      Case{{s("--help")}, true, false, false, false, false},
                      Case{{s("-h")}, true, false, false, false, false},
                      Case{{s("--version")}, false, true, false, false, false},
                      Case{{s("-v")}, false, true, false, false, false},
                      Case{{s("--developer")}, false, false, true, false, false},
                      Case{{s("-developer")}, false, false, true, false, false},
                      Case{{s("--no-presentation")}, false, false, false, true, false},
                      Case{{s("--nopresentation")}, false, false, false, true, false},
                      // Read by the start-up, and never an error here.
                      Case{{s("/developer"), s("/NOPRESENTATION")}, false, false, false, false, false},
                      Case{{s("/home/user/Заказ 1.kfo370"), s("--developer"), s("b.kfs370")}, false, false, true, false,
                           false},
                      Case{{s("--bogus")}, false, false, false, false, true},
                      Case{{s("-x")}, false, false, false, false, true},
                      // An unknown option does not hide a known one.
                      Case{{s("--bogus"), s("--help")}, true, false, false, false, true}));

TEST(DesktopCommandLine, HelpNamesEverySwitch)
{
    const QString help = kv::DesktopHelpText();
    // A switch missing from the help text fails under its own name. The list mixes slash and dash
    // forms with an environment variable name and a command.
    for (const char *sw : {"--help", "--version", "/developer", "--developer", "/nopresentation", "--no-presentation",
                           "KARVELO_REGISTRY", "kvf init-demo"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(sw))) << sw;
    // The usage line must open the help text, not just appear somewhere in it.
    EXPECT_TRUE(help.startsWith(kv::DesktopUsageLine()));
}

} // namespace
