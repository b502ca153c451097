// kvf export tbm|vorne|xml: the supplier requests of an order or selection
// file, written as the export dialogs write them, with the values the dialog
// would propose unless options give others.
#include "KvfCommands.h"
#include "KvfSession.h"

#include "export/ExportParameters.h"
#include "export/ExportSources.h"
#include "export/VbhExport.h"
#include "model/Order.h"
#include "model/OrderSelection.h"

#include <QDate>
#include <optional>

namespace {

using namespace kv;

constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;

// Also serves as the registered usage line, so the help and the error text stay the same.
const char *const UsageText =
    "export tbm|vorne|xml ORDER.kfo370|SELECTION.kfs370 [--config NAME] [--firm-id ID] "
    "[--firm-name NAME] [--number N] [--date dd.mm.yyyy] [--out FILE] [--upload]";

// Optional fields left empty mean the value the export dialog would propose; each one overrides
// that value only when given.
struct Options
{
    ExportFormat format = ExportFormat::TBM;
    QString file;
    QString config;
    std::optional<QString> firmId, firmName, out;
    std::optional<int> number;
    std::optional<QDate> date;
    bool upload = false;
};

int usage(QTextStream &err, const QString &problem)
{
    err << "kvf: " << problem << "\n" << "usage: kvf " << UsageText << "\n";
    return Usage;
}

std::optional<Options> parse(const QStringList &args, QTextStream &err)
{
    Options o;
    // The format must come first and the file anywhere after it, for example 'xml a.kfo370
    // --upload'.
    if (args.size() < 2) {
        usage(err, QStringLiteral("a format and a file are needed"));
        return std::nullopt;
    }
    const QString format = args.at(0);
    if (format == QLatin1String("tbm"))
        o.format = ExportFormat::TBM;
    else if (format == QLatin1String("vorne"))
        o.format = ExportFormat::Vorne;
    else if (format == QLatin1String("xml"))
        o.format = ExportFormat::VBH;
    else {
        usage(err, QStringLiteral("unknown format ") + format);
        return std::nullopt;
    }
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Value options consume the next argument, so a file name placed right after one of them
        // is taken as its value.
        const bool takesValue = a == QLatin1String("--config") || a == QLatin1String("--firm-id")
                                || a == QLatin1String("--firm-name") || a == QLatin1String("--number")
                                || a == QLatin1String("--date") || a == QLatin1String("--out");
        if (takesValue) {
            if (i + 1 >= args.size()) {
                usage(err, a + QStringLiteral(" needs a value"));
                return std::nullopt;
            }
            const QString v = args.at(++i);
            if (a == QLatin1String("--config")) {
                o.config = v;
            } else if (a == QLatin1String("--firm-id")) {
                o.firmId = v;
            } else if (a == QLatin1String("--firm-name")) {
                o.firmName = v;
            } else if (a == QLatin1String("--out")) {
                o.out = v;
            } else if (a == QLatin1String("--number")) {
                bool ok = false;
                const int n = v.toInt(&ok);
                // Non-numbers and negative numbers are refused; 0 is accepted.
                if (!ok || n < 0) {
                    usage(err, QStringLiteral("--number takes a whole number, not ") + v);
                    return std::nullopt;
                }
                o.number = n;
            } else {
                // Text that does not parse, or a day the month does not have, gives an invalid
                // QDate and is refused.
                const QDate d = QDate::fromString(v, QStringLiteral("dd.MM.yyyy"));
                if (!d.isValid()) {
                    usage(err, QStringLiteral("--date takes dd.mm.yyyy, not ") + v);
                    return std::nullopt;
                }
                o.date = d;
            }
        } else if (a == QLatin1String("--upload")) {
            o.upload = true;
        } else if (a.startsWith(QLatin1String("--")) || !o.file.isEmpty()) {
            usage(err, QStringLiteral("unexpected argument ") + a);
            return std::nullopt;
        } else {
            o.file = a;
        }
    }
    if (o.file.isEmpty()) {
        usage(err, QStringLiteral("no order or selection file given"));
        return std::nullopt;
    }
    // Only the VBH format, chosen by 'xml', can be uploaded.
    if (o.upload && o.format != ExportFormat::VBH) {
        usage(err, QStringLiteral("--upload is for the xml request only"));
        return std::nullopt;
    }
    return o;
}

bool isSelectionFile(const QString &file)
{
    // The check ignores case, so .KFS370 is a selection too; any other name is loaded as an order.
    return file.endsWith(QLatin1String(".kfs370"), Qt::CaseInsensitive);
}

int run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const std::optional<Options> o = parse(args, err);
    if (!o)
        return Usage;

    KvfConfiguration configuration;
    if (!configuration.choose(o->config, QString(), err))
        return Failed;
    KvfSession session(false, err);
    if (!session.open())
        return Failed;

    // The document lives until the export is done; the material list is
    // built from it while the file is written.
    TkvfOrder order;
    // The order is a plain local and the selection is optional, so whichever is loaded outlives
    // materials, which is built from it.
    std::optional<TkvfOrderSelection> selection;
    QString documentNumber;
    MaterialProvider materials;
    if (isSelectionFile(o->file)) {
        selection.emplace();
        if (!selection->LoadFromFile(o->file).loaded)
            return Failed;
        // The session is priced from the selection's own rates, currency and tax, or from the
        // order below, before the materials and the request are made.
        session.price(selection->Rates, selection->Currency, selection->NDSTax);
        documentNumber = selection->SelectionNo;
        materials = SelectionMaterials(*selection);
    } else {
        if (!order.LoadFromFile(o->file).loaded)
            return Failed;
        session.price(order);
        documentNumber = order.OrderNo;
        materials = OrderMaterials(order);
    }

    // The proposal uses today's date and the document number; the options then override it field
    // by field.
    ExportRequest request = ProposeExportRequest(o->format, session.settings(), documentNumber,
                                                 QDate::currentDate());
    if (o->firmId)
        request.firmId = *o->firmId;
    if (o->firmName)
        request.firmName = *o->firmName;
    if (o->number)
        request.number = *o->number;
    if (o->date)
        request.date = *o->date;
    // Without --out the file name comes from the firm id and number after the overrides, so
    // --number also changes the proposed name.
    const QString fileName = o->out ? *o->out : ProposedExportFile(o->format, request.firmId, request.number);

    // As after OK in the dialog: the next export proposes the next number.
    StoreExportParameters(o->format, request, fileName);
    const CatalogExportData catalog;
    const ExportResult result = RunSupplierExport(o->format, fileName, request, materials, catalog);
    if (result == ExportResult::Failed)
        return Failed;
    // A result other than Written or Failed means an existing file was kept. It is reported as
    // kept, and the command still exits 1 at the end.
    out << (result == ExportResult::Written ? "written " : "kept ") << fileName << "\n";
    if (o->upload) {
        // Without settings the upload is tried with default-constructed FTP settings.
        const FtpSettings ftp = session.settings() ? FtpSettingsOf(session.settings()->Ftp) : FtpSettings{};
        // The upload also runs when the file was kept rather than written.
        if (!UploadExportFile(ftp, fileName))
            return Failed;
        out << "uploaded " << fileName << "\n";
    }
    return result == ExportResult::Written ? Done : Failed;
}

const bool registered = registerKvfCommand(
    {QStringLiteral("export"), QString::fromLatin1(UsageText),
     QStringLiteral("write the TBM, Vorne or VBH XML request of an order or selection file"), &run});

} // namespace
