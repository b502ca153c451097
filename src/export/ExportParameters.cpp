/*
 * Proposes, remembers and dispatches the parameters of a supplier export. ProposeExportRequest
 * starts from defaults taken from the setup and the given date, then replaces them with values
 * stored under the format's registry key. StoreExportParameters writes back the same value names,
 * so the next proposal continues from the last stored request. ProposedExportFile derives the
 * target path from firm code and number, and RunSupplierExport hands the request to the writer of
 * the format. Registry errors on both sides are shown in an error box and never leave these
 * functions.
 */
#include "ExportParameters.h"

#include "core/Globals.h"
#include "core/Setup.h"
#include "export/TextExports.h"
#include "export/VbhExport.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/Registry.h"

#include <limits>

namespace kv {
namespace {

// The reading and writing sides share these value names; renaming one breaks the carry-over of
// stored parameters from one export to the next.
const QString FirmIdValue = QStringLiteral("FirmID");
const QString FirmNameValue = QStringLiteral("FirmName");
const QString OrderNoValue = QStringLiteral("OrderNo");
const QString OrderDateValue = QStringLiteral("OrderDate");
const QString FileNameValue = QStringLiteral("FileName");

} // namespace

QString ExportParametersKey(ExportFormat format)
{
    // TBM and Vorne each have a fixed key of their own; VBH falls through to ConfigKey, so its
    // parameters sit under the program's general configuration key.
    switch (format) {
    case ExportFormat::TBM:
        return QStringLiteral("\\SoftWare\\Velmar\\Karvelo\\Zurozirod380\\TBM");
    case ExportFormat::Vorne:
        return QStringLiteral("\\SoftWare\\Velmar\\Karvelo\\Zurozirod380\\VORNE");
    case ExportFormat::VBH:
        break;
    }
    return ConfigKey;
}

QString ExportExtension(ExportFormat format)
{
    return format == ExportFormat::VBH ? QStringLiteral("xml") : QStringLiteral("txt");
}

ExportRequest ProposeExportRequest(ExportFormat format, const TkvfSetup *setup,
                                   const QString &documentNumber, const QDate &today)
{
    const bool xml = format == ExportFormat::VBH;
    ExportRequest r;
    // The VBH default firm code is the firm's INN from the setup, or empty without a setup; the
    // text formats start from "0000".
    r.firmId = xml ? (setup ? setup->Firm.INN : QString()) : QStringLiteral("0000");
    r.firmName = setup ? setup->Firm.Name : QString();
    r.number = 1;
    r.date = today;
    (xml ? r.orderList : r.name) = documentNumber;
    try {
        // The same open call is used on the writing side; a null key means nothing can be read,
        // and the defaults are returned unchanged.
        const std::unique_ptr<RegistryKey> key = RegistryKey::open(ExportParametersKey(format), true);
        if (!key)
            return r;
        if (key->valueExists(FirmIdValue)) {
            const QString id = key->readString(FirmIdValue);
            // For VBH a stored empty code does not replace the INN default; the text formats take
            // any stored code, the empty one included.
            if (!xml || !id.isEmpty())
                r.firmId = id;
        }
        if (key->valueExists(FirmNameValue))
            r.firmName = key->readString(FirmNameValue);
        if (key->valueExists(OrderNoValue)) {
            // For example, a stored 41 proposes request number 42.
            const int stored = key->readInteger(OrderNoValue);
            // The largest number has no successor; it is proposed again.
            r.number = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
        }
        if (key->valueExists(OrderDateValue)) {
            // An invalid stored date leaves the given date in place.
            const QDate stored = key->readDateTime(OrderDateValue).date();
            if (stored.isValid())
                r.date = stored;
        }
    } catch (const Error &e) {
        // Values read before the exception keep their stored values, and the rest keep their
        // defaults, so the dialog still opens with a complete request.
        ShowErrorBox(QStringLiteral("Ошибка загрузки параметров из системного реестра!\r\n(%1)").arg(e.text()));
    }
    return r;
}

QString ProposedExportFile(ExportFormat format, const QString &firmId, int number)
{
    return exportFileName(ExportDir, firmId, number, ExportExtension(format));
}

void StoreExportParameters(ExportFormat format, const ExportRequest &request, const QString &fileName)
{
    try {
        const std::unique_ptr<RegistryKey> key = RegistryKey::open(ExportParametersKey(format), true);
        // A key that does not open becomes an Error, so it is reported through the same box as a
        // failed write.
        if (!key)
            throw Error(QStringLiteral("Раздел %1 не открыт").arg(ExportParametersKey(format)));
        key->writeString(FirmIdValue, request.firmId);
        key->writeString(FirmNameValue, request.firmName);
        key->writeInteger(OrderNoValue, request.number);
        // The date is stored as a date-time at midnight; ProposeExportRequest keeps only its date
        // part.
        key->writeDateTime(OrderDateValue, QDateTime(request.date, QTime(0, 0)));
        // The file name is written, but ProposeExportRequest never reads it back; the proposal
        // rebuilds the name from firm code and number.
        key->writeString(FileNameValue, fileName);
    } catch (const Error &e) {
        ShowErrorBox(QStringLiteral("Ошибка записи параметров в системный реестр!\r\n(%1)").arg(e.text()));
    }
}

ExportResult RunSupplierExport(ExportFormat format, const QString &fileName,
                               const ExportRequest &request, const MaterialProvider &materials,
                               const ExportCatalog &catalog, const FtpSettings *upload)
{
    // VBH falls through to exportVbhAndUpload, the only writer that takes the upload settings; the
    // text formats ignore upload.
    switch (format) {
    case ExportFormat::TBM:
        return exportTbm(fileName, request, materials, catalog);
    case ExportFormat::Vorne:
        return exportVorne(fileName, request, materials, catalog);
    case ExportFormat::VBH:
        break;
    }
    return exportVbhAndUpload(fileName, request, materials, catalog, upload);
}

} // namespace kv
