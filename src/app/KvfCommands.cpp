/*
 * Keeps a table of kvf commands sorted by name, and reads a command's usage text to find out which
 * "--options" it names and whether each one takes a value. checkKvfArguments uses that list before
 * a command runs. It takes out "--yes", notes "--help" or "-h", records the first unknown option,
 * and passes through the value that follows an option taking one. kvfUsageLines turns the same
 * usage text into the help lines.
 */
#include "KvfCommands.h"

#include <QRegularExpression>

#include <algorithm>

namespace kv {

namespace {

// A function-local static is built on first call, so a registration made from another file's
// static initialiser finds the table ready whatever order those initialisers run in.
std::vector<KvfCommand> &table()
{
    static std::vector<KvfCommand> commands;
    return commands;
}

bool isOptionLike(const QString &a)
{
    // "-h", "--name"; not "-", "-5" or a file name.
    return a.size() > 1 && a.at(0) == QLatin1Char('-') && (a.at(1) == QLatin1Char('-') || a.at(1).isLetter());
}

} // namespace

bool registerKvfCommand(KvfCommand command)
{
    auto &t = table();
    // lower_bound finds the first entry whose name is not less than the new one. A duplicate name
    // is therefore inserted before the existing entry, and findKvfCommand's front-to-back scan
    // returns the one registered last.
    auto pos = std::lower_bound(t.begin(), t.end(), command.name,
                                [](const KvfCommand &c, const QString &n) { return c.name < n; });
    t.insert(pos, std::move(command));
    return true;
}

const std::vector<KvfCommand> &kvfCommands() { return table(); }

const KvfCommand *findKvfCommand(const QString &name)
{
    for (const KvfCommand &c : table())
        if (c.name == name)
            return &c;
    return nullptr;
}

std::vector<KvfOption> kvfUsageOptions(const QString &usage)
{
    // An option, its closing brackets, and a look at the word after it (not
    // taken, it may be the next option): a value name ("NAME", "dd.mm.yyyy",
    // "DIR]") or a bracket, a bar or nothing.
    static const QRegularExpression re(
        QStringLiteral("(--[A-Za-z0-9][A-Za-z0-9-]*)(\\]*)(?=(?:[ \\t]+([^ \\t\\n]+))?)"));
    std::vector<KvfOption> options;
    for (const QString &line : usage.split(QLatin1Char('\n'))) {
        auto it = re.globalMatch(line);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString next = m.captured(3);
            // "--save OUT.kfo370" gives next "OUT.kfo370" and an empty bracket group, so it takes
            // a value. "[--debug]" captures "]" and takes none. In "--a --b" the word after "--a"
            // starts with "-", so "--a" takes none.
            const bool value = m.captured(2).isEmpty() && !next.isEmpty() && !next.startsWith(QLatin1Char('|'))
                               && !next.startsWith(QLatin1Char('[')) && !next.startsWith(QLatin1Char('('))
                               && !next.startsWith(QLatin1Char('-'));
            const QString name = m.captured(1);
            auto known = std::find_if(options.begin(), options.end(), [&](const KvfOption &o) { return o.name == name; });
            if (known == options.end())
                options.push_back({name, value});
            else
                known->takesValue = known->takesValue && value;
        }
    }
    return options;
}

KvfArguments checkKvfArguments(const KvfCommand &command, const QStringList &args)
{
    const std::vector<KvfOption> options = kvfUsageOptions(command.usage);
    KvfArguments r;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // "--yes" is removed before the usage is consulted, so it is accepted whether or not the
        // usage names it.
        if (a == QLatin1String("--yes")) {
            r.yes = true;
            continue;
        }
        // Every other argument, including "--help" and unknown options, stays in the list for the
        // command.
        r.args << a;
        if (!isOptionLike(a))
            continue;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            r.help = true;
            continue;
        }
        auto known = std::find_if(options.begin(), options.end(), [&](const KvfOption &o) { return o.name == a; });
        if (known == options.end()) {
            // Only the first unknown option is kept for the message.
            if (r.unknown.isEmpty())
                r.unknown = a;
            continue;
        }
        // The value is the command's to check, whatever it looks like.
        if (known->takesValue && i + 1 < args.size())
            r.args << args.at(++i);
    }
    return r;
}

QString kvfUsageLines(const KvfCommand &command)
{
    QString text;
    const QStringList lines = command.usage.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Empty lines are skipped. For "a\nb" the result is "usage: kvf a" and then "       kvf b",
    // each ending in a line break.
    for (qsizetype i = 0; i < lines.size(); ++i)
        text += (i == 0 ? QStringLiteral("usage: kvf ") : QStringLiteral("       kvf ")) + lines.at(i) + QLatin1Char('\n');
    return text;
}

} // namespace kv
