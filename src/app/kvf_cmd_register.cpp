// kvf register: the order register of a configuration without the window:
// registering order files, listing, refreshing and removing rows, emptying,
// importing the register table of the program a shop used before.
#include "KvfCommands.h"
#include "KvfSession.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/Globals.h"
#include "core/ParadoxImport.h"
#include "core/Setup.h"
#include "model/OrderRegister.h"
#include "tools/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <optional>

namespace {

using namespace kv;

// Exit codes. Usage comes from usage() whenever parse rejects the arguments.
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;

// Turns CRLF line ends in error texts into LF for the console.
QString plain(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

// Returns Usage so run can return it directly.
int usage(QTextStream &err)
{
    err << "usage: kvf register [--config NAME | --data DIR] ORDER.kfo370...\n"
        << "       kvf register [--config NAME | --data DIR] list\n"
        << "       kvf register [--config NAME | --data DIR] refresh NO...\n"
        << "       kvf register [--config NAME | --data DIR] remove NO... [--archive | --recycle | --keep]\n"
        << "       kvf register [--config NAME | --data DIR] clear\n"
        << "       kvf register import-paradox ORDERLST.DB [--config NAME | --data DIR] [--skip-duplicates]\n";
    return Usage;
}

struct Options
{
    QString config, data;
    QString action; // "", "list", "refresh", "remove", "clear", "import-paradox"
    QStringList items;
    // Settings leaves the choice of moving removed files to the configuration's setup (see run).
    // The others are set by --archive, --recycle and --keep, and the last one given wins.
    enum class Files { Settings, Archive, Recycle, Keep } files = Files::Settings;
    bool skipDuplicates = false;
};

// Options may appear anywhere. The remaining words go to rest, and the first of them becomes the
// action if it is one of the action names. Several rejections return nullopt without a message,
// relying on run to print usage.
std::optional<Options> parse(const QStringList &args, QTextStream &err)
{
    Options o;
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--config") || a == QLatin1String("--data")) {
            if (i + 1 >= args.size()) {
                err << "kvf: " << a << " needs a value\n";
                return std::nullopt;
            }
            (a == QLatin1String("--config") ? o.config : o.data) = args.at(++i);
        } else if (a == QLatin1String("--archive")) {
            o.files = Options::Files::Archive;
        } else if (a == QLatin1String("--recycle")) {
            o.files = Options::Files::Recycle;
        } else if (a == QLatin1String("--keep")) {
            o.files = Options::Files::Keep;
        } else if (a == QLatin1String("--skip-duplicates")) {
            o.skipDuplicates = true;
        } else {
            rest << a;
        }
    }
    if (!o.config.isEmpty() && !o.data.isEmpty()) {
        err << "kvf: --config and --data exclude each other\n";
        return std::nullopt;
    }
    static const QStringList actions{QStringLiteral("list"), QStringLiteral("refresh"), QStringLiteral("remove"),
                                     QStringLiteral("clear"), QStringLiteral("import-paradox")};
    // Only the first plain word can be an action. "list" gives action list with no items, whereas
    // "a.kfo370 list" registers two files named a.kfo370 and list.
    if (!rest.isEmpty() && actions.contains(rest.first()))
        o.action = rest.takeFirst();
    o.items = rest;
    const bool needsItems = o.action.isEmpty() || o.action == QLatin1String("refresh")
                            || o.action == QLatin1String("remove") || o.action == QLatin1String("import-paradox");
    // Rejects both missing and surplus items. "clear X" gives false==false and is refused, "list"
    // gives false==true and passes, and a bare "refresh" gives true==true and is refused.
    if (needsItems == o.items.isEmpty())
        return std::nullopt;
    // The file options only make sense with remove.
    if (o.files != Options::Files::Settings && o.action != QLatin1String("remove"))
        return std::nullopt;
    const bool importing = o.action == QLatin1String("import-paradox");
    // import-paradox takes exactly one file, and --skip-duplicates is accepted only with it.
    if ((importing && o.items.size() != 1) || (o.skipDuplicates && !importing))
        return std::nullopt;
    return o;
}

// The directories of a registered configuration (the default one unless
// named) or of a data directory given directly.
class Configuration : public ConfigChooser
{
public:
    // Removes the TempDir set while choosing, if any.
    ~Configuration()
    {
        if (!TempDir.isEmpty())
            QDir(TempDir).removeRecursively();
    }

    // With --data the directories are derived from that folder without any registered
    // configuration. Otherwise ChooseConfiguration picks one, calling back choose(names, selected)
    // below.
    bool choose(const Options &o, QTextStream &err)
    {
        if (!o.data.isEmpty()) {
            if (!KvfExistingDirectory(o.data, "data directory", err))
                return false;
            // Example: --data shop gives the absolute, normalised form of shop followed by
            // /Orders, /Selection, /Recycled, /Archive and /Registry.
            DataDir = NormaliseDirectory(QFileInfo(o.data).absoluteFilePath());
            OrdersDir = DataDir + QStringLiteral("/Orders");
            SelectionDir = DataDir + QStringLiteral("/Selection");
            RecycledDir = DataDir + QStringLiteral("/Recycled");
            ArchiveDir = DataDir + QStringLiteral("/Archive");
            RegistryDir = DataDir + QStringLiteral("/Registry");
            return true;
        }
        m_name = o.config;
        if (ChooseConfiguration(*this))
            // An unmounted share must not get a new register of its own.
            return KvfExistingDirectory(DataDir, "data directory", err);
        // m_unknown is set only when a name was given and not found. Other failures of
        // ChooseConfiguration print nothing here.
        if (m_unknown)
            err << "kvf: configuration " << m_name << " is not registered\n";
        return false;
    }

    // With no name it takes the preselected entry (value() gives an empty string for an index out
    // of range). With a name it needs an exact match.
    std::optional<QString> choose(const QStringList &names, int selected) override
    {
        if (m_name.isEmpty())
            return names.value(selected);
        if (names.contains(m_name))
            return m_name;
        m_unknown = true;
        return std::nullopt;
    }

private:
    QString m_name;
    bool m_unknown = false;
};

// C locale with four decimals and no group separator: 12.5 becomes "12.5000".
QString money(double v)
{
    return QLocale::c().toString(v, 'f', 4);
}

int list(const TOrderRegister &reg, QTextStream &out)
{
    // One row a line, tab-separated, in the order of the numbers.
    for (const RegisterRow &r : reg.rows()) {
        // An invalid registration date leaves its field empty. Otherwise it is day.month.year with
        // two-digit day and month.
        out << r.No << '\t' << (r.RegDate.isValid() ? r.RegDate.toString(QStringLiteral("dd.MM.yyyy")) : QString())
            << '\t' << r.Customer << '\t' << r.Object << '\t' << money(r.Cost) << '\t' << r.Currency << '\t'
            << RegisteredFilePath(r.OrderFile) << '\n';
    }
    return Done;
}

int run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const std::optional<Options> o = parse(args, err);
    if (!o)
        return usage(err);
    Configuration configuration;
    if (!configuration.choose(*o, err))
        return Failed;
    // A file register needs its directory and it is created here. With a database URI no directory
    // is made.
    if (DatabaseUri.isEmpty() && !QFileInfo(RegistryDir).isDir() && !QDir().mkpath(RegistryDir)) {
        err << "kvf: cannot create directory " << RegistryDir << "\n";
        return Failed;
    }
    try {
        // Only the register is opened: no catalogue is needed to read orders' headers.
        TDM dm;
        dm.OpenDatabase(DatabaseKind::Registry, RegistryLocation());
        TOrderRegister reg(dm.connectionName(DatabaseKind::Registry));

        if (o->action == QLatin1String("list"))
            return list(reg, out);
        // Done only when EmptyRegister reports success.
        if (o->action == QLatin1String("clear"))
            return EmptyRegister(reg) ? Done : Failed;
        if (o->action == QLatin1String("import-paradox")) {
            // The single item is the Paradox table. RegisteredFilePath is passed as the path
            // function, as list uses it for the order file column.
            const ParadoxImportReport report = importParadoxRegister(
                o->items.first(), dm.connectionName(DatabaseKind::Registry), o->skipDuplicates, RegisteredFilePath);
            for (const QString &w : report.warnings)
                err << "kvf: warning: " << plain(w) << "\n";
            for (const ParadoxImportedTable &t : report.tables)
                out << t.file << " -> " << t.table << ": " << t.read << " read, " << t.written << " written\n";
            // Warnings do not change the result.
            return Done;
        }
        if (o->action == QLatin1String("refresh")) {
            // Every number is tried. Each one not refreshed counts as failed, but only a missing
            // row is reported here.
            int failed = 0;
            for (const QString &no : o->items) {
                const RefreshResult r = RefreshRegisterRow(reg, no);
                if (r == RefreshResult::NoRow)
                    err << "kvf: " << no << " is not registered\n";
                if (r != RefreshResult::Refreshed)
                    ++failed;
            }
            return failed ? Failed : Done;
        }
        if (o->action == QLatin1String("remove")) {
            // Exact numbers, as the rows are deleted; a number in another letter
            // case names the row it matches.
            QStringList numbers;
            int missing = 0;
            for (const QString &no : o->items) {
                // find matches a number in another letter case, and the stored spelling is what
                // gets removed.
                if (const std::optional<RegisterRow> row = reg.find(no))
                    numbers << row->No;
                else {
                    err << "kvf: " << no << " is not registered\n";
                    ++missing;
                }
            }
            // --recycle gives true. With no file option and a named configuration, the setup's
            // MoveToRecycled decides. --keep, --archive, and --data without an option give false.
            bool recycle = o->files == Options::Files::Recycle;
            if (o->files == Options::Files::Settings && !o->config.isEmpty()) {
                TkvfSetup settings;
                settings.SettingsLoaded = false; // read, never written back
                recycle = settings.MoveToRecycled;
            }
            const QStringList moved =
                RemoveRegisterRows(reg, numbers, o->files == Options::Files::Archive, recycle);
            // Prints each path RemoveRegisterRows returns, one per line.
            for (const QString &m : moved)
                out << m << '\n';
            // Rows that were found are removed even when some numbers were missing, but the result
            // is then Failed.
            return missing ? Failed : Done;
        }
        // No action word: the items are order files to register. The count is printed even when
        // some were refused or the run aborted.
        const RegisterFilesResult r = RegisterOrderFiles(reg, o->items);
        out << r.added << " registered\n";
        return r.refused || r.aborted ? Failed : Done;
    } catch (const Error &e) {
        err << "kvf: " << plain(e.text()) << "\n";
        return Failed;
    }
}

// Registers the command under "register" during static initialisation, with one usage line per
// form.
const bool registered = registerKvfCommand(
    {QStringLiteral("register"),
     QStringLiteral("register [--config NAME | --data DIR] ORDER.kfo370...\n"
                    "register [--config NAME | --data DIR] list | clear\n"
                    "register [--config NAME | --data DIR] refresh NO...\n"
                    "register [--config NAME | --data DIR] remove NO... [--archive | --recycle | --keep]\n"
                    "register import-paradox ORDERLST.DB [--config NAME | --data DIR] [--skip-duplicates]"),
     QStringLiteral("the order register: register order files, list, refresh, remove rows (moving files), empty, "
                    "import a Paradox register"),
     &run});

} // namespace
