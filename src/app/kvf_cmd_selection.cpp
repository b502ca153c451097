// kvf selection create / show: selections of order positions for scripts and
// tests. create gathers every position of the given order files, as the
// selection window's "Добавить заказ..." does; show prints a selection with
// its items, its material list at current catalogue prices in the
// selection's currency, and the totals.
#include "KvfCommands.h"
#include "KvfSession.h"

#include "core/Globals.h"
#include "engine/CalcJson.h"
#include "engine/CatalogLookups.h"
#include "engine/CatalogPricing.h"
#include "model/Order.h"
#include "model/SelectionFill.h"
#include "tools/Errors.h"
#include "tools/OleDate.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace {

using namespace kv;

// Exit codes of both subcommands: Done on success, Failed when a file, the catalogue or pricing
// fails, and Usage when the arguments themselves are refused.
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;

// Holds the two usage lines. On a usage error each newline is replaced, so every line after the
// first lines up under "usage: kvf".
const char *const kUsage =
    "selection create OUT.kfs370 ORDER.kfo370... [--config NAME | --catalog DIR|URI] [--orders DIR] [--no NUMBER] "
    "[--name TEXT] [--date dd.mm.yyyy]\n"
    "selection show FILE.kfs370 [--config NAME | --catalog DIR|URI] [--orders DIR] [--no-prices]";

// Holds the parsed arguments of either subcommand. files keeps the positional arguments in the
// order given: for create the output selection and then the order files, for show the one
// selection.
struct Options
{
    QStringList files;
    QString config, catalog, orders, number, name, date;
    bool noPrices = false;
};

// Walks the arguments once. A value option takes the next argument, and anything not starting with
// "--" is a file. The create flag decides what is accepted, so show refuses --no, --name and
// --date, and create refuses --no-prices, as unexpected arguments. After writing the reason to err
// it returns nothing.
std::optional<Options> parseOptions(const QStringList &args, bool create, QTextStream &err)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        QString *target = nullptr;
        if (a == QLatin1String("--config"))
            target = &o.config;
        else if (a == QLatin1String("--catalog"))
            target = &o.catalog;
        else if (a == QLatin1String("--orders"))
            target = &o.orders;
        else if (create && a == QLatin1String("--no"))
            target = &o.number;
        else if (create && a == QLatin1String("--name"))
            target = &o.name;
        else if (create && a == QLatin1String("--date"))
            target = &o.date;
        // A value option at the end has nothing to take. For example, "show X.kfs370 --config"
        // stops here instead of reading past the list.
        if (target) {
            if (i + 1 >= args.size()) {
                err << "kvf: " << a << " needs a value\n";
                return std::nullopt;
            }
            *target = args.at(++i);
        } else if (!create && a == QLatin1String("--no-prices")) {
            o.noPrices = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            err << "kvf: unexpected argument " << a << "\n";
            return std::nullopt;
        } else {
            o.files << a;
        }
    }
    // create needs the output file plus at least one order file, and show takes exactly one file.
    if (o.files.size() < (create ? 2 : 1) || (!create && o.files.size() > 1)) {
        err << "usage: kvf " << QString::fromUtf8(kUsage).replace(QLatin1String("\n"), QLatin1String("\n       kvf "))
            << "\n";
        return std::nullopt;
    }
    // Both options name the catalogue source, so only one of them may be given.
    if (!o.config.isEmpty() && !o.catalog.isEmpty()) {
        err << "kvf: --config and --catalog exclude each other\n";
        return std::nullopt;
    }
    return o;
}

// The configuration and catalogue of the run; the orders folder of the
// configuration unless one is given.
struct Run
{
    KvfConfiguration configuration;
    // Emplaced only when a catalogue is needed, so it stays empty for create with a bare --orders
    // and for show --no-prices.
    std::optional<KvfSession> session;

    bool open(const Options &o, bool needCatalogue, QTextStream &err)
    {
        // Without a catalogue the configuration still gives the orders folder.
        const bool wantConfig = needCatalogue || !o.config.isEmpty() || !o.catalog.isEmpty() || o.orders.isEmpty();
        // A failed choice stops the run only when the catalogue is needed. Otherwise the run goes
        // on, relying on --orders or on OrdersDir as it stands.
        if (wantConfig && !configuration.choose(o.config, o.catalog, err)) {
            if (needCatalogue)
                return false;
        }
        if (!o.orders.isEmpty()) {
            if (!KvfExistingDirectory(o.orders, "orders directory", err))
                return false;
            // Set after the configuration is chosen, so the given folder replaces the one the
            // configuration provided.
            OrdersDir = NormaliseDirectory(o.orders);
        }
        if (!needCatalogue)
            return true;
        session.emplace(false, err);
        return session->open();
    }
};

// Turns one item into JSON. OrderFile is the path the selection resolves through PathOf, next to
// the stored reference OrderFileRef.
QJsonObject itemJson(const TkvfOrderSelection &s, const TkvfOrderSelectionItem &item)
{
    return QJsonObject{
        {QStringLiteral("Checked"), item.Checked},
        {QStringLiteral("OrderNo"), item.OrderNo},
        {QStringLiteral("PosNo"), item.PosNo},
        {QStringLiteral("Width"), double(item.Width)},
        {QStringLiteral("Height"), double(item.Height)},
        {QStringLiteral("Count"), item.Count},
        {QStringLiteral("PosName"), item.PosName},
        {QStringLiteral("OrderFileRef"), item.OrderFileRef},
        {QStringLiteral("OrderFile"), s.PathOf(item)},
    };
}

// Builds the header, rates and items. SelDate is converted from its OLE day number to dd.MM.yyyy,
// and float fields are widened to double for QJsonValue.
QJsonObject selectionJson(const TkvfOrderSelection &s)
{
    QJsonArray rates;
    for (int i = 0; i < s.RateCount(); ++i)
        rates.append(QJsonObject{{QStringLiteral("ID"), s.Rate(i).ID}, {QStringLiteral("Rate"), double(s.Rate(i).Rate)}});
    QJsonArray items;
    for (int i = 0; i < s.ItemCount(); ++i)
        items.append(itemJson(s, s.Item(i)));
    return QJsonObject{
        {QStringLiteral("SelectionNo"), s.SelectionNo},
        {QStringLiteral("SelDate"), dateFromOle(s.SelDate).toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("Name"), s.Name},
        {QStringLiteral("Currency"), s.Currency},
        {QStringLiteral("PriceGroupNo"), s.PriceGroupNo},
        {QStringLiteral("NDSTax"), double(s.NDSTax)},
        {QStringLiteral("RoundMode"), int(s.RoundMode)},
        {QStringLiteral("Rates"), rates},
        {QStringLiteral("Notes"), QJsonArray::fromStringList(s.Notes)},
        {QStringLiteral("Items"), items},
    };
}

// Parses, opens the configuration and catalogue, fills a new selection from the order files, saves
// it to the first file, and echoes it as JSON.
int create(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const auto o = parseOptions(args, true, err);
    if (!o)
        return Usage;
    // Left empty without --date, so SelDate keeps the value TkvfOrderSelection starts with.
    std::optional<QDate> date;
    if (!o->date.isEmpty()) {
        date = QDate::fromString(o->date, QStringLiteral("dd.MM.yyyy"));
        // QDate::fromString gives an invalid date both for text not in the format and for a day
        // that does not exist.
        if (!date->isValid()) {
            err << "kvf: --date: dd.mm.yyyy expected\n";
            return Usage;
        }
    }
    Run run;
    // The catalogue gives the rates; the settings the currency and VAT rate.
    // They come from the configuration in use, the default one when none is
    // named: a selection without rates would price every currency as one.
    // Only a bare orders folder (--orders alone) reads no configuration.
    const bool catalogue = !o->catalog.isEmpty() || !o->config.isEmpty() || o->orders.isEmpty();
    if (!run.open(*o, catalogue, err))
        return Failed;

    TkvfOrderSelection s;
    s.OrdersDir = OrdersDir;
    s.SelectionNo = o->number;
    s.Name = o->name;
    if (date)
        s.SelDate = toOleDate(*date);
    // With no session (only --orders given), Currency, NDSTax and Rates keep their defaults.
    if (run.session) {
        if (const TkvfSetup *settings = run.session->settings()) {
            s.Currency = settings->CurCurrency;
            s.NDSTax = float(settings->NDSTax);
        }
        LoadRates(&s.Rates);
    }
    TkvfSelectionMerger merger(s);
    // mid(1) skips the output path. Orders are merged in command-line order, and the first
    // unreadable file stops the run before anything is saved.
    for (const QString &file : o->files.mid(1)) {
        if (!QFileInfo(file).isFile()) {
            err << "kvf: cannot read " << file << "\n";
            return Failed;
        }
        // The reference is made from the full path, as a file dialog gives it.
        TkvfOrder order;
        if (!order.LoadFromFile(file).loaded)
            return Failed; // the order's load error is on standard error
        merger.add(order, QFileInfo(file).absoluteFilePath());
    }
    const QString target = o->files.first();
    // Creates missing parent folders of the output. The result is not checked; a failure surfaces
    // through SaveToFile.
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!s.SaveToFile(target))
        return Failed;
    out << QString::fromUtf8(QJsonDocument(selectionJson(s)).toJson(QJsonDocument::Indented));
    return Done;
}

// Loads one selection and prints it. Unless --no-prices is given, it also adds the priced material
// list and totals.
int show(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const auto o = parseOptions(args, false, err);
    if (!o)
        return Usage;
    Run run;
    // A catalogue is opened only when prices are wanted, so --no-prices works without one.
    if (!run.open(*o, !o->noPrices, err))
        return Failed;
    TkvfOrderSelection s;
    s.OrdersDir = OrdersDir;
    if (!s.LoadFromFile(o->files.first()).loaded)
        return Failed;
    QJsonObject json = selectionJson(s);
    if (!o->noPrices) {
        // Pricing and the name lookups report failure by throwing Error. The text goes to err as
        // one plain line, and no JSON is printed at all.
        try {
            const TkvfSelectionTotals t = SelectionTotals(s);
            QJsonArray materials;
            for (const TkvfMatListItem &m : t.Materials)
                materials.append(QJsonObject{
                    {QStringLiteral("Article"), m.Article},
                    {QStringLiteral("Name"), GetArticleName(m.Article, true)},
                    {QStringLiteral("Quantity"), double(m.Quantity)},
                    {QStringLiteral("Price"), MoneyJson(m.Price)},
                    {QStringLiteral("Cost"), MoneyJson(m.Cost)},
                });
            // These keys appear only in priced output.
            json.insert(QStringLiteral("CurrencyName"), GetCurrencyName(s.Currency));
            json.insert(QStringLiteral("Materials"), materials);
            json.insert(QStringLiteral("Total"), MoneyJson(t.Net));
            json.insert(QStringLiteral("VATAmount"), MoneyJson(t.VAT));
            json.insert(QStringLiteral("TotalWithVAT"), MoneyJson(t.Gross));
        } catch (const Error &e) {
            err << "kvf: " << KvfPlainText(e.text()) << "\n";
            return Failed;
        }
    }
    out << QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented));
    return Done;
}

// The first argument picks the subcommand, and the rest is passed on. Anything else, including no
// argument at all (value(0) is then empty), prints the usage.
int selection(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const QString sub = args.value(0);
    if (sub == QLatin1String("create"))
        return create(args.mid(1), out, err);
    if (sub == QLatin1String("show"))
        return show(args.mid(1), out, err);
    err << "usage: kvf " << QString::fromUtf8(kUsage).replace(QLatin1String("\n"), QLatin1String("\n       kvf "))
        << "\n";
    return Usage;
}

// Registers the command during static initialisation; the stored flag itself is never read.
const bool registered = registerKvfCommand(
    {QStringLiteral("selection"), QString::fromUtf8(kUsage),
     QStringLiteral("make a selection of the positions of order files; show one with its priced material list"),
     &selection});

} // namespace
