#pragma once
// The XML request for the supplier VBH: root "Order" with one "Property" and
// an "ItemList" of "Item" elements, UTF-8.
#include "export/ExportData.h"

#include <QByteArray>

namespace kv {

struct FtpSettings;

// The complete document. fileName is the name without directory that the
// document carries. Throws kv::Error (missing catalogue data, a quantity
// that is no number or whose request does not fit a 32-bit "Number").
QByteArray buildVbhXml(const ExportRequest &request, const QString &fileName,
                       const ExportMaterials &materials, const ExportCatalog &catalog);

// The export command: makes the directory, asks before replacing an existing
// file, builds the list and the document and stores it in one step
// (WriteFileAtomically), so an error (a full disk among them) leaves any
// earlier file as it was. Errors are shown in the error box.
ExportResult exportVbh(const QString &fileName, const ExportRequest &request,
                       const MaterialProvider &materials, const ExportCatalog &catalog);

// exportVbh followed, when upload is given, by the upload of the file (also of
// the kept file when the user declined to replace it, never after an error:
// a request that could not be written is not sent).
// The result is that of the export; the upload reports itself.
ExportResult exportVbhAndUpload(const QString &fileName, const ExportRequest &request,
                                const MaterialProvider &materials, const ExportCatalog &catalog,
                                const FtpSettings *upload);

} // namespace kv
