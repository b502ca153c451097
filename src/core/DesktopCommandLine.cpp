/*
 * Parses the desktop program's command line into a DesktopCommandLine with QCommandLineParser and
 * supplies the usage and help texts. The options are declared in Options, registered on the parser
 * and read back after parsing.
 */
#include "DesktopCommandLine.h"

#include <QCommandLineParser>

namespace kv {

namespace {

// The help text below describes them.
struct Options
{
    // "h" and "help" name one option, so -h and --help both set it.
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringList{QStringLiteral("v"), QStringLiteral("version")}};
    QCommandLineOption developer{QStringLiteral("developer")};
    // Both spellings name one option, so either one sets noPresentation.
    QCommandLineOption noPresentation{QStringList{QStringLiteral("no-presentation"), QStringLiteral("nopresentation")}};
};

} // namespace

DesktopCommandLine ParseDesktopCommandLine(const QStringList &arguments)
{
    const Options o;
    QCommandLineParser parser;
    // "-developer" reads as the option, not as "-d -e -v ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({o.help, o.version, o.developer, o.noPresentation});
    DesktopCommandLine c;
    // parse takes the first element as the program's name, so an empty list is given one to skip.
    if (!parser.parse(arguments.isEmpty() ? QStringList{QStringLiteral("karvelo")} : arguments))
        c.error = parser.errorText();
    c.help = parser.isSet(o.help);
    c.version = parser.isSet(o.version);
    c.developer = parser.isSet(o.developer);
    c.noPresentation = parser.isSet(o.noPresentation);
    return c;
}

QString DesktopUsageLine()
{
    return QStringLiteral("usage: karvelo [/developer | --developer] [/nopresentation | --no-presentation] "
                          "[FILE.kfo370 | FILE.kfs370 ...]\n"
                          "       karvelo --help | --version\n");
}

QString DesktopHelpText()
{
    // The help text starts with the usage line, so the two texts stay in step.
    return DesktopUsageLine()
           + QStringLiteral("\nKarvelo ФУРНИТУРА: fittings selection and pricing for window and door orders.\n"
                            "Order and selection files named on the command line open after the start.\n\n"
                            "  -h, --help            print this help and exit\n"
                            "  -v, --version         print the version and exit\n"
                            "  /developer, --developer\n"
                            "                        developer mode: report designer, components reference\n"
                            "                        and FTP settings in the menus\n"
                            "  /nopresentation, --no-presentation\n"
                            "                        no presentation window at start\n\n"
                            "Configurations: ~/.config/Karvelo/registry.ini, or the file KARVELO_REGISTRY names;\n"
                            "kvf init-demo DIR installs the demo one. See karvelo(1) and kvf(1).\n");
}

} // namespace kv
