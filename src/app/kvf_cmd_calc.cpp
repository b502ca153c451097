// kvf calc / show / recalc: batch pricing of orders given as JSON or stored
// in order files, with the result as JSON on standard output.
#include "KvfCommands.h"
#include "KvfSession.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/Globals.h"
#include "core/Setup.h"
#include "core/PricingContext.h"
#include "engine/ArticleChooser.h"
#include "engine/CalcJson.h"
#include "engine/CatalogPricing.h"
#include "engine/EngineServices.h"
#include "engine/NewOrder.h"
#include "model/Order.h"

#include <QDir>
#include <optional>

namespace {

using namespace kv;

// Exit codes of these commands.
constexpr int Done = 0;
constexpr int Failed = 1;    // unreadable or invalid input, no catalogue, failed save
constexpr int Selection = 2; // the engine refused a position; also wrong usage

// Engine error texts go through KvfPlainText before they reach the error stream.
QString plain(const QString &text) { return KvfPlainText(text); }

// Holds the parsed command line of calc and recalc. save is an output path that only calc fills.
// saveInPlace is the recalc form of --save, which writes the order back to file.
struct Options
{
    QString file;
    QString config;
    QString catalog;
    QString save;
    bool saveInPlace = false;
    bool debug = false;
};

// Options after the file argument; nothing (after a message) on a wrong one.
std::optional<Options> parseOptions(const QStringList &args, bool calc, QTextStream &err)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Reads the argument after a value option and moves the loop index past it, so the value
        // is never taken as the input file. At the end of the list it reports the option and
        // fails.
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) {
                err << "kvf: " << a << " needs a value\n";
                return std::nullopt;
            }
            return args.at(++i);
        };
        // --save takes a value only for calc. For recalc, 'a.kfo370 --save' sets saveInPlace,
        // while 'a.kfo370 --save b.kfo370' fails because b.kfo370 is then a second file.
        if (a == QLatin1String("--config") || a == QLatin1String("--catalog") || (calc && a == QLatin1String("--save"))) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            (a == QLatin1String("--config") ? o.config : a == QLatin1String("--catalog") ? o.catalog : o.save) = *v;
        } else if (!calc && a == QLatin1String("--save")) {
            o.saveInPlace = true;
        } else if (a == QLatin1String("--debug")) {
            o.debug = true;
        } else if (a.startsWith(QLatin1String("--")) || !o.file.isEmpty()) {
            err << "kvf: unexpected argument " << a << "\n";
            return std::nullopt;
        } else {
            o.file = a;
        }
    }
    if (o.file.isEmpty()) {
        err << "kvf: no input file given\n";
        return std::nullopt;
    }
    // Both options choose where the catalogue comes from, so giving both is a usage error.
    if (!o.config.isEmpty() && !o.catalog.isEmpty()) {
        err << "kvf: --config and --catalog exclude each other\n";
        return std::nullopt;
    }
    return o;
}

// Selection errors of a position: the engine's text and the position number.
int selectionFailed(const TkvfConstruction &p, const Error &e, QTextStream &err)
{
    err << "kvf: позиция " << p.PosNo << ":\n" << plain(e.text()) << "\n";
    return Selection;
}

int print(const TkvfOrder &order, QTextStream &out)
{
    // Written as it goes: a large order's output is never held whole.
    JsonStreamWriter writer([&out](const QByteArray &chunk) { out << QString::fromUtf8(chunk); });
    WriteOrderJson(writer, order);
    // Flushed so the whole JSON is on standard output before the exit code is returned.
    out.flush();
    return Done;
}

int calc(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const auto o = parseOptions(args, true, err);
    // Usage errors share exit code 2 with selection refusals.
    if (!o)
        return Selection;
    KvfOrderInput input;
    // calc opens the input before it chooses a configuration, so an input that open rejects fails
    // before any catalogue is touched.
    if (!input.open(o->file, KvfOrderInput::Json, err))
        return Failed;
    KvfConfiguration configuration;
    if (!configuration.choose(o->config, o->catalog, err))
        return Failed;
    KvfSession session(o->debug, err);
    if (!session.open() || !input.load(session, err))
        return Failed;
    TkvfOrder &order = input.order;
    for (int i = 0; i < order.PositionCount(); ++i) {
        TkvfConstruction &p = order.Position(i);
        // Set before each position's build and selection. The first position that fails ends the
        // command: later positions stay unpriced, and nothing is saved or printed.
        session.position = p.PosNo;
        // Only calc builds positions from its JSON input; recalc selects on the stored positions
        // as loaded.
        if (!input.build(i, err))
            return Failed;
        try {
            input.select(i);
        } catch (const Error &e) {
            return selectionFailed(p, e, err);
        }
    }
    // The save comes before the print, so a failed save exits 1 with no JSON on the output.
    if (!o->save.isEmpty() && !order.SaveToFile(o->save))
        return Failed;
    return print(order, out);
}

int show(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // Takes exactly one argument, the stored order, and no options.
    if (args.size() != 1 || args.at(0).startsWith(QLatin1String("--"))) {
        err << "usage: kvf show ORDER.kfo370\n";
        return Selection;
    }
    TkvfOrder order;
    // Prints the order as loaded, with no configuration, session or selection.
    if (!order.LoadFromFile(args.at(0)).loaded)
        return Failed;
    return print(order, out);
}

int recalc(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const auto o = parseOptions(args, false, err);
    if (!o)
        return Selection;
    KvfConfiguration configuration;
    if (!configuration.choose(o->config, o->catalog, err))
        return Failed;
    KvfSession session(o->debug, err);
    if (!session.open())
        return Failed;
    KvfOrderInput input;
    // Here the configuration and session are set up before the stored order is opened, the reverse
    // of calc's order.
    if (!input.open(o->file, KvfOrderInput::Stored, err) || !input.load(session, err))
        return Failed;
    TkvfOrder &order = input.order;
    for (int i = 0; i < order.PositionCount(); ++i) {
        TkvfConstruction &p = order.Position(i);
        session.position = p.PosNo;
        try {
            input.select(i);
        } catch (const Error &e) {
            return selectionFailed(p, e, err);
        }
    }
    // With --save the repriced order overwrites its own input file before it is printed.
    if (o->saveInPlace && !order.SaveToFile(o->file))
        return Failed;
    return print(order, out);
}

// The registration runs during static initialisation; the bool only gives the call a place to
// happen.
const bool registeredCalc = registerKvfCommand(
    {QStringLiteral("calc"), QStringLiteral("calc INPUT.json [--config NAME | --catalog DIR|URI] [--save OUT.kfo370] [--debug]"),
     QStringLiteral("select and price the fittings of an order given as JSON; the result as JSON"), &calc});
const bool registeredShow = registerKvfCommand({QStringLiteral("show"), QStringLiteral("show ORDER.kfo370"),
                                                QStringLiteral("print a stored order as JSON, as it was priced"),
                                                &show});
const bool registeredRecalc = registerKvfCommand(
    {QStringLiteral("recalc"), QStringLiteral("recalc ORDER.kfo370 [--config NAME | --catalog DIR|URI] [--save] [--debug]"),
     QStringLiteral("select and price a stored order again; --save writes it back"), &recalc});

} // namespace
