/*
 * Adapts the program's catalogue, material lists and FTP settings to the types the exporters take.
 * CatalogExportData answers the exporters' article lookups. Both material providers collect a
 * fresh list each time they are called and convert it with ToExportMaterials. FtpSettingsOf copies
 * the FTP fields one to one.
 */
#include "ExportSources.h"

#include "core/Setup.h"
#include "engine/CatalogLookups.h"
#include "model/Order.h"
#include "model/OrderSelection.h"

namespace kv {

QString CatalogExportData::makerArticle(const QString &code, int which) const
{
    // Only the two maker's articles exist; any other number reads as empty.
    if (which != 1 && which != 2)
        return {};
    // Every maker's article lookup passes true as the third argument, for both article numbers.
    return GetMakerArticle(code, which, true);
}

QString CatalogExportData::name(const QString &code) const { return GetArticleName(code, false); }

QString CatalogExportData::unit(const QString &code) const { return GetArticleUnit(code); }

ExportMaterials ToExportMaterials(const TkvfMatList &list)
{
    ExportMaterials out;
    out.reserve(qsizetype(list.size()));
    for (const TkvfMatListItem &m : list) {
        ExportMaterial e;
        e.article = m.Article;
        // The position's quantity is carried as a double; requestedQuantity later turns it into
        // the whole count that is printed.
        e.quantity = double(m.Quantity);
        e.catalogPrice = m.CatalogPrice;
        // The position's reserved amount becomes the export's discount column.
        e.discount = m.ReservedAmount;
        e.price = m.Price;
        e.cost = m.Cost;
        out.append(e);
    }
    return out;
}

MaterialProvider OrderMaterials(const TkvfOrder &order)
{
    // The lambda captures the order by reference and collects nothing until the exporter calls it,
    // which happens only after the user accepted the dialog.
    return [&order] {
        TkvfMatList list;
        order.CollectMaterials(&list);
        return ToExportMaterials(list);
    };
}

MaterialProvider SelectionMaterials(const TkvfOrderSelection &selection)
{
    return [&selection] {
        TkvfMatList list;
        selection.CollectMaterials(&list);
        return ToExportMaterials(list);
    };
}

FtpSettings FtpSettingsOf(const TFtpSettings &s)
{
    FtpSettings f;
    f.host = s.ftpHost;
    f.port = s.ftpPort;
    f.userName = s.ftpUserName;
    f.password = s.ftpPassword;
    f.remoteDir = s.ftpDir;
    f.uploadAfterExport = s.ftpUpload;
    return f;
}

} // namespace kv
