// kvf report: renders a report template for an order or a selection file
// without a window, as the report list of the program would print it.
#include "KvfCommands.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/Globals.h"
#include "core/PricingContext.h"
#include "core/Setup.h"
#include "engine/ArticleChooser.h"
#include "engine/EngineServices.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "reports/Data_Rep.h"
#include "reports/ReportExport.h"
#include "reports/ReportTemplate.h"
#include "tools/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>

namespace {

using namespace kv;

// Exit codes. report writes nothing to out, only to err and the --out file.
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;

// Printed after option errors.
const char *const kUsage =
    "usage: kvf report ORDER.kfo370|SELECTION.kfs370 (--name NAME | --template FILE) --out OUT"
    " [--config NAME]\n";

QString plain(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

struct Options
{
    QString file, name, templateFile, out, config;
};

// --name, --template, --out and --config take the next word. The first plain word is the input
// file, and a second plain word or any other "--" word is refused.
std::optional<Options> parseOptions(const QStringList &args, QTextStream &err)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Picks the field the option fills, or null for anything else.
        QString *target = a == QLatin1String("--name")       ? &o.name
                        : a == QLatin1String("--template") ? &o.templateFile
                        : a == QLatin1String("--out")      ? &o.out
                        : a == QLatin1String("--config")   ? &o.config
                                                           : nullptr;
        if (target) {
            if (i + 1 >= args.size()) {
                err << "kvf: " << a << " needs a value\n" << kUsage;
                return std::nullopt;
            }
            *target = args.at(++i);
        } else if (a.startsWith(QLatin1String("--")) || !o.file.isEmpty()) {
            err << "kvf: unexpected argument " << a << "\n" << kUsage;
            return std::nullopt;
        } else {
            o.file = a;
        }
    }
    // Exactly one of --name and --template is required: both empty or both given make the
    // comparison true.
    if (o.file.isEmpty() || o.out.isEmpty() || o.name.isEmpty() == o.templateFile.isEmpty()) {
        err << kUsage;
        return std::nullopt;
    }
    return o;
}

// Chooses the named registered configuration, or the preselected one when no name is given. An
// unknown name makes choose return nullopt.
class Configuration : public ConfigChooser
{
public:
    explicit Configuration(QString name) : m_name(std::move(name)) {}
    // Removes the TempDir set while choosing, if any.
    ~Configuration()
    {
        if (!TempDir.isEmpty())
            QDir(TempDir).removeRecursively();
    }
    std::optional<QString> choose(const QStringList &names, int selected) override
    {
        if (m_name.isEmpty())
            return names.value(selected);
        if (names.contains(m_name))
            return m_name;
        return std::nullopt;
    }

private:
    QString m_name;
};

// The template file the report register names, preferring the rows of the
// document's group.
std::optional<QString> registeredTemplate(const TDM &dm, const QString &name, int group, QTextStream &err)
{
    QSqlQuery q(QSqlDatabase::database(dm.connectionName(DatabaseKind::Report)));
    // Rows of the given group sort first, then by rowid, and only the first row is used. For an
    // order (group 11) named in groups 11 and 12, the group 11 row wins.
    q.prepare(QStringLiteral("SELECT \"FileName\" FROM \"Report\" WHERE \"Name\" = ? "
                             "ORDER BY (\"Group\" = ?) DESC, rowid"));
    q.addBindValue(name);
    q.addBindValue(group);
    // A failed query and a missing name give the same message.
    if (!q.exec() || !q.next()) {
        err << "kvf: the report list of " << ReportDir << " has no document \"" << name << "\"\n";
        return std::nullopt;
    }
    // The stored file name is expanded against ReportDir.
    return ExpandReportFileName(ReportDir, q.value(0).toString());
}

// The format follows the lower-cased suffix, so OUT.PDF gives PDF. txt and csv are written as
// UTF-8, and any other suffix throws Error, which report catches.
void write(const PreparedReport &report, const QString &out)
{
    const QString ext = QFileInfo(out).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        writePdf(report, out);
    else if (ext == QLatin1String("odt"))
        writeOdt(report, out);
    else if (ext == QLatin1String("html") || ext == QLatin1String("htm"))
        writeHtml(report, out);
    else if (ext == QLatin1String("txt"))
        writeText(report, out, TextEncoding::Utf8);
    else if (ext == QLatin1String("csv"))
        writeCsv(report, out, TextEncoding::Utf8);
    else
        throw Error(QStringLiteral("unknown output format \"%1\" (pdf, odt, html, txt, csv)").arg(ext));
}

int report(const QStringList &args, QTextStream &, QTextStream &err)
{
    const auto o = parseOptions(args, err);
    if (!o)
        return Usage;
    Configuration configuration(o->config);
    if (!ChooseConfiguration(configuration)) {
        err << "kvf: no configuration" << (o->config.isEmpty() ? QString() : QStringLiteral(" ") + o->config)
            << " is registered\n";
        return Failed;
    }

    // Engine services are set up before any order is loaded.
    FirstArticleChooser chooser;
    EngineServices services;
    services.Chooser = &chooser;
    services.DebugMode = [] { return false; };
    ScopedModelServices installed(services);
    // Held in an optional so its construction can happen inside the try and an Error from it is
    // caught.
    std::optional<TkvfSetup> settings;
    TDM dm;
    TDM_Report module;
    TkvfOrder order;
    TkvfOrderSelection selection;
    try {
        settings.emplace();
        settings->SettingsLoaded = false; // read, never written
        dm.OpenDatabase(DatabaseKind::Catalog, CatalogLocation());
        // The report list is opened only for --name, since only registeredTemplate reads it.
        if (!o->name.isEmpty())
            dm.OpenDatabase(DatabaseKind::Report, ReportLocation());
    } catch (const Error &e) {
        err << "kvf: " << plain(e.text()) << "\n";
        return Failed;
    }
    // Fails without a message from this function.
    if (!dm.OpenCatalogTables())
        return Failed;

    QFile file(o->file);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "kvf: cannot read " << o->file << "\n";
        return Failed;
    }
    const QByteArray data = file.readAll();
    // The signature is the file's first value; an order that merely mentions
    // it in a note or a name is still an order.
    const bool isSelection = data.left(64).contains(TkvfOrderSelection::FileSignature.toLatin1());
    // The shared pricing context takes the rates, currency and tax of the loaded document.
    PricingContext &pricing = pricingContext();
    if (isSelection) {
        // The selection needs the orders folder before its data is loaded.
        selection.OrdersDir = OrdersDir;
        if (!selection.LoadFromData(data).loaded)
            return Failed;
        pricing = {&selection.Rates, selection.Currency, selection.NDSTax};
        module.SetReportSource(&selection);
    } else {
        if (!order.LoadFromData(data).loaded)
            return Failed;
        pricing = {&order.Rates, order.Currency, order.NDSTax};
        module.SetReportSource(&order);
    }

    QString templatePath = o->templateFile;
    if (!o->name.isEmpty()) {
        // Group 12 is passed for a selection, 11 for an order.
        const auto registered = registeredTemplate(dm, o->name, isSelection ? 12 : 11, err);
        if (!registered)
            return Failed;
        templatePath = *registered;
    }
    int code = Done;
    try {
        // The error text uses CRLF, which plain turns into LF.
        if (!QFileInfo(templatePath).isFile())
            throw Error(QStringLiteral("Невозможно найти файл отчета!\r\nФайл: %1.").arg(templatePath));
        module.HookReport(ReportTemplate::load(templatePath));
        const PreparedReport prepared = module.PrepareReport();
        // Unknown names are only reported. The report is still written with them empty.
        if (!prepared.unknownNames.isEmpty())
            err << "kvf: names nobody answers (shown empty): " << prepared.unknownNames.join(QStringLiteral(", "))
                << "\n";
        write(prepared, o->out);
    } catch (const Error &e) {
        err << "kvf: " << plain(e.text()) << "\n";
        code = Failed;
    }
    // Reached both after writing and after a caught Error. It releases the report data and resets
    // the pricing context.
    module.ReleaseReportData();
    pricing = PricingContext{};
    return code;
}

// Registers the command under "report" during static initialisation.
const bool registered = registerKvfCommand(
    {QStringLiteral("report"),
     QStringLiteral("report ORDER.kfo370|SELECTION.kfs370 (--name NAME | --template FILE) --out OUT.pdf|.odt|.html|.txt|.csv [--config NAME]"),
     QStringLiteral("render a report of an order or a selection to a file"), &report});

} // namespace
