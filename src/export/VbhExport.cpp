/*
 * Builds and writes the XML request of the VBH format, then uploads it if asked. buildVbhXml
 * produces the whole document in memory: an Order root carrying the file name, one Property
 * element with the request fields, and an ItemList with one Item per material. exportVbh prepares
 * the target, collects the materials, and stores the document atomically. exportVbhAndUpload then
 * sends the file over FTP unless the export failed.
 */
#include "VbhExport.h"

#include "export/FtpUpload.h"
#include "tools/Errors.h"
#include "tools/Files.h"
#include "tools/Messages.h"

#include <QFileInfo>
#include <QXmlStreamWriter>
#include <limits>

namespace kv {
namespace {

QString articleOrCode(const QString &makerArticle, const QString &code)
{
    // An empty maker's article falls back to the internal code, so every Article attribute carries
    // a value: an empty article with code "A1" gives "A1".
    return makerArticle.isEmpty() ? code : makerArticle;
}

// "Number" is a 32-bit integer for the readers of the document: a larger
// request stops the export instead of going out as a number they refuse.
QString itemNumber(const ExportMaterial &m)
{
    const qint64 n = requestedQuantity(m);
    // The whole requested count is checked against the qint32 range: 3000000000 exceeds 2147483647
    // and throws.
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        throw Error(QStringLiteral("Неверное количество материала [%1]: %2").arg(m.article).arg(m.quantity));
    return QString::number(n);
}

} // namespace

QByteArray buildVbhXml(const ExportRequest &request, const QString &fileName,
                       const ExportMaterials &materials, const ExportCatalog &catalog)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // Without auto formatting the whole document is written with no added line breaks or
    // indentation.
    xml.setAutoFormatting(false);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("Order"));
    xml.writeAttribute(QStringLiteral("Type"), QStringLiteral("XML Order File"));
    xml.writeAttribute(QStringLiteral("FileName"), fileName);

    xml.writeStartElement(QStringLiteral("Property"));
    xml.writeAttribute(QStringLiteral("CustomerID"), request.firmId);
    xml.writeAttribute(QStringLiteral("Customer"), request.firmName);
    xml.writeAttribute(QStringLiteral("No"), QString::number(request.number));
    xml.writeAttribute(QStringLiteral("OrderList"), request.orderList);
    xml.writeAttribute(QStringLiteral("Comment"), request.comment);
    xml.writeAttribute(QStringLiteral("Date"), request.dateText());
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("ItemList"));
    for (const ExportMaterial &m : materials) {
        const QString &code = m.article;
        xml.writeStartElement(QStringLiteral("Item"));
        xml.writeAttribute(QStringLiteral("Article"), articleOrCode(catalog.makerArticle(code, 1), code));
        xml.writeAttribute(QStringLiteral("Article2"), articleOrCode(catalog.makerArticle(code, 2), code));
        // CatalogExportData answers empty for article 3, so with that catalogue Article3 always
        // carries the internal code.
        xml.writeAttribute(QStringLiteral("Article3"), articleOrCode(catalog.makerArticle(code, 3), code));
        xml.writeAttribute(QStringLiteral("Name"), catalog.name(code));
        xml.writeAttribute(QStringLiteral("Number"), itemNumber(m));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    // hasError reports a failure of the writer's device; the incomplete bytes are then discarded
    // through the throw.
    if (xml.hasError())
        throw Error(QStringLiteral("Ошибка формирования XML"));
    return bytes;
}

ExportResult exportVbh(const QString &fileName, const ExportRequest &request,
                       const MaterialProvider &materials, const ExportCatalog &catalog)
{
    try {
        if (!prepareExportTarget(fileName))
            return ExportResult::Declined;
        const QByteArray document =
            buildVbhXml(request, QFileInfo(fileName).fileName(), materials(), catalog);
        WriteFileAtomically(fileName, document);
        return ExportResult::Written;
    } catch (const FileWriteError &e) {
        ShowErrorBox(QStringLiteral("Ошибка записи данных в файл экспорта XML %1!\r\n%2").arg(fileName, e.reason()));
        return ExportResult::Failed;
    } catch (const Error &e) {
        ShowErrorBox(QStringLiteral("Ошибка записи данных в файл экспорта XML %1!\r\n%2")
                         .arg(fileName, e.text()));
        return ExportResult::Failed;
    }
}

ExportResult exportVbhAndUpload(const QString &fileName, const ExportRequest &request,
                                const MaterialProvider &materials, const ExportCatalog &catalog,
                                const FtpSettings *upload)
{
    const ExportResult result = exportVbh(fileName, request, materials, catalog);
    // Declined still uploads the file that was kept; Failed never uploads. The upload's own
    // outcome does not change the result.
    if (upload && result != ExportResult::Failed)
        UploadExportFile(*upload, fileName);
    return result;
}

} // namespace kv
