// kvf: the headless command-line tool. A QGuiApplication for the fonts that
// rendering reports needs, on the offscreen platform unless told otherwise,
// so it runs with no display.
// The commands themselves are in kvf_cmd_*.cpp (see KvfCommands.h); the
// options kvf itself knows, "--help" of every command and the refusal of
// options a command does not name are handled here for all of them.
#include "KvfCommands.h"

#include "KarveloVersion.h"
#include "core/Config.h"
#include "tools/ConsoleMessages.h"
#include "tools/Registry.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>
#include <QTextStream>

namespace {

const char *const UsageLine = "usage: kvf [--yes] COMMAND [ARGS]   (kvf --help lists the commands)\n";

void printHelp(QTextStream &out)
{
    out << "kvf " << KARVELO_VERSION << " - Karvelo fittings, headless\n"
        << "usage: kvf [--yes] COMMAND [ARGS]\n"
        << "       kvf COMMAND --help\n"
        << "       kvf --help | --version\n"
        << "  --yes          answer OK to every question (default: Cancel)\n"
        << "  -h, --help     this list; after a command: that command's usage\n"
        << "  -v, --version  print the version\n"
        << "commands:\n";
    for (const kv::KvfCommand &c : kv::kvfCommands()) {
        out << "  " << c.name.leftJustified(14) << " " << c.summary << "\n";
        for (const QString &line : c.usage.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << "      kvf " << line << "\n";
    }
    out << "configurations: " << kv::RegistryKey::backingFile() << " (KARVELO_REGISTRY names another file)\n"
        << "more: kvf(1), docs/kvf.md\n";
}

void printCommandHelp(const kv::KvfCommand &c, QTextStream &out)
{
    out << kv::kvfUsageLines(c) << "\n" << c.summary << "\n"
        << "--yes answers OK to every question (default: Cancel). More: kvf(1), docs/kvf.md\n";
}

// Standard error as everywhere in kvf, but a run without any configuration
// says how to make one: the desktop program's text would send the user to
// reinstall it.
class KvfMessageSink : public kv::ConsoleMessageSink
{
public:
    using ConsoleMessageSink::ConsoleMessageSink;
    void showError(const QString &text) override
    {
        if (text != kv::NoConfigurationText()) {
            ConsoleMessageSink::showError(text);
            return;
        }
        QTextStream err(stderr);
        err << "kvf: no configuration is registered in " << kv::RegistryKey::backingFile() << "\n"
            << "  make the demo one with:  kvf init-demo ~/Karvelo-Demo\n"
            << "  or name the directories with --catalog DIR or --data DIR where the command offers them\n";
        err.flush();
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's start-up notes (a runtime directory it dislikes) are no
    // output of kvf's; only its failures are.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(previous);
    QCoreApplication::setApplicationName(QStringLiteral("kvf"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KARVELO_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    // kvf's own options stand before the command; everything from the command
    // on belongs to it.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption yesOption(QStringLiteral("yes"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({yesOption, helpOption, versionOption});
    if (!parser.parse(app.arguments())) {
        err << "kvf: " << parser.errorText() << "\n" << UsageLine;
        return 2;
    }
    if (parser.isSet(versionOption)) {
        out << "kvf " << KARVELO_VERSION << "\n";
        return 0;
    }
    QStringList args = parser.positionalArguments();
    // "kvf help [COMMAND]", "kvf --help [COMMAND]".
    const bool helpWord = args.value(0) == QLatin1String("help");
    if (parser.isSet(helpOption) || helpWord) {
        const QString name = args.value(helpWord ? 1 : 0);
        if (name.isEmpty()) {
            printHelp(out);
            return 0;
        }
        if (const kv::KvfCommand *c = kv::findKvfCommand(name)) {
            printCommandHelp(*c, out);
            return 0;
        }
        err << "kvf: unknown command: " << name << "\n" << UsageLine;
        return 2;
    }
    if (args.isEmpty()) {
        printHelp(out);
        return 2;
    }
    const kv::KvfCommand *command = kv::findKvfCommand(args.at(0));
    if (!command) {
        err << "kvf: unknown command: " << args.at(0) << "\n" << UsageLine;
        return 2;
    }
    const kv::KvfArguments checked = kv::checkKvfArguments(*command, args.mid(1));
    if (checked.help) {
        printCommandHelp(*command, out);
        return 0;
    }
    if (!checked.unknown.isEmpty()) {
        err << "kvf " << command->name << ": unknown option " << checked.unknown << "\n" << kv::kvfUsageLines(*command);
        return 2;
    }
    // Questions the program would ask in a dialog take the answer chosen here;
    // every message goes to standard error.
    KvfMessageSink messages(parser.isSet(yesOption) || checked.yes);
    kv::setMessageSink(&messages);
    const int rc = command->run(checked.args, out, err);
    kv::setMessageSink(nullptr);
    return rc;
}
