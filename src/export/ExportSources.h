#pragma once
// Where the supplier exports take their data from in the running program: the
// catalogue of the data module, the material list of an order or of a
// selection, and the FTP part of the settings.
#include "export/ExportData.h"
#include "export/FtpUpload.h"
#include "model/MatList.h"

namespace kv {

class TkvfOrder;
class TkvfOrderSelection;
struct TFtpSettings;

// The catalogue's article texts through the engine's lookups. name() and
// unit() raise the catalogue's own message for a missing code.
class CatalogExportData : public ExportCatalog
{
public:
    QString makerArticle(const QString &code, int which) const override;
    QString name(const QString &code) const override;
    QString unit(const QString &code) const override;
};

ExportMaterials ToExportMaterials(const TkvfMatList &list);

// The order's material list: every checked position, times its count, at
// the prices stored with the positions. Built when called; the order must
// outlive the provider.
MaterialProvider OrderMaterials(const TkvfOrder &order);
// The selection's material list: the checked items' positions read from
// their order files, sorted by code and repriced with the current pricing
// context.
MaterialProvider SelectionMaterials(const TkvfOrderSelection &selection);

FtpSettings FtpSettingsOf(const TFtpSettings &settings);

} // namespace kv
