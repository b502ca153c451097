#pragma once
// The values an export dialog proposes and remembers: firm code and name,
// request number and date, and the file they name. Each format keeps them
// under its own registry key, so the dialog and kvf export propose the same.
#include "export/ExportData.h"

namespace kv {

class TkvfSetup;
struct FtpSettings;

enum class ExportFormat { TBM, Vorne, VBH };

// Registry key of the remembered parameters.
QString ExportParametersKey(ExportFormat format);
// "txt" for the text requests, "xml" for VBH.
QString ExportExtension(ExportFormat format);

// The remembered values with the defaults for what was never stored: firm
// code "0000" (VBH: the firm's taxpayer number, also for a stored empty
// code), firm name from the settings, the stored number plus 1 or 1, the
// stored date or today. documentNumber becomes the request name (text
// formats) or the order list (VBH). A registry failure is shown and leaves
// the defaults.
ExportRequest ProposeExportRequest(ExportFormat format, const TkvfSetup *setup,
                                   const QString &documentNumber, const QDate &today);

// ExportDir + "/Z" + firm code + number (four digits at least) + extension.
QString ProposedExportFile(ExportFormat format, const QString &firmId, int number);

// Remembers firm code and name, number, date and the file. A registry
// failure is shown; the caller goes on with the export.
void StoreExportParameters(ExportFormat format, const ExportRequest &request,
                           const QString &fileName);

// The writing step of the format; for VBH with upload given, the upload
// afterwards (see exportVbhAndUpload).
ExportResult RunSupplierExport(ExportFormat format, const QString &fileName,
                               const ExportRequest &request, const MaterialProvider &materials,
                               const ExportCatalog &catalog, const FtpSettings *upload = nullptr);

} // namespace kv
