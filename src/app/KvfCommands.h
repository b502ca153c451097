#pragma once
// The command table of kvf. Each command lives in its own kvf_cmd_*.cpp and
// registers itself there, so commands are added without touching the others:
//
//   static const bool registered = kv::registerKvfCommand({
//       QStringLiteral("name"), QStringLiteral("name ARGS"), QStringLiteral("what it does"), &run});
//
// The usage lines are also the list of the command's options: kvf refuses any
// other "--option" before the command runs, and answers "--help" itself.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <vector>

namespace kv {

struct KvfCommand
{
    QString name;    // first argument of kvf
    QString usage;   // lines of the help text, without "kvf "
    QString summary; // one line
    // args: the arguments after the command name. Returns the exit code:
    // 0 done, 1 failed, 2 wrong usage.
    std::function<int(const QStringList &args, QTextStream &out, QTextStream &err)> run;
};

bool registerKvfCommand(KvfCommand command);
// Sorted by name.
const std::vector<KvfCommand> &kvfCommands();
const KvfCommand *findKvfCommand(const QString &name);

// An option a usage text names: "[--save OUT.kfo370]" takes a value,
// "[--debug]" does not.
struct KvfOption
{
    QString name; // with the dashes
    bool takesValue = false;
};
// Every option of a usage text, once; an option written with a value in one
// line and without in another counts as taking none.
std::vector<KvfOption> kvfUsageOptions(const QString &usage);

// What kvf does with a command's arguments before running it.
struct KvfArguments
{
    QStringList args;     // for the command: "--yes" taken out
    bool help = false;    // "--help" or "-h" was given
    bool yes = false;     // "--yes" was given
    QString unknown;      // the first option the usage does not name
};
KvfArguments checkKvfArguments(const KvfCommand &command, const QStringList &args);

// "usage: kvf LINE" and "       kvf LINE" for every usage line.
QString kvfUsageLines(const KvfCommand &command);

} // namespace kv
