#pragma once
// The desktop program's command line besides the start-up switches
// "/developer" and "/nopresentation", which the start-up reads itself:
// --help, --version, --developer and --no-presentation, and the refusal of
// any other option.
#include <QString>
#include <QStringList>

namespace kv {

struct DesktopCommandLine
{
    bool help = false;
    bool version = false;
    bool developer = false;      // --developer
    bool noPresentation = false; // --no-presentation (or --nopresentation)
    QString error;               // an unknown option; empty when none
};

// arguments: the program's name first, as QCoreApplication::arguments() gives
// them (Qt's own options already taken out).
DesktopCommandLine ParseDesktopCommandLine(const QStringList &arguments);

// "usage: karvelo ..." and the options, for --help.
QString DesktopHelpText();
// The usage line alone, after an error.
QString DesktopUsageLine();

} // namespace kv
