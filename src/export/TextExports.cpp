/*
 * Writes the fixed-column text requests of the TBM and Vorne formats. Both share a head with the
 * request data between dash rules, one line per material built by materialColumns, and a foot with
 * a signature line; Vorne adds four money columns and sorts by code. LineWriter encodes each line
 * to Windows-1251 with CR LF and throws on a short write. exportText runs a writer into a memory
 * buffer, stores the bytes atomically, and turns any Error into an error box and a Failed result.
 */
#include "TextExports.h"

#include "tools/Errors.h"
#include "tools/Files.h"
#include "tools/Messages.h"
#include "tools/Strings.h"
#include "tools/Win1251.h"

#include <QBuffer>
#include <QIODevice>
#include <QtNumeric>
#include <algorithm>

namespace kv {
namespace {

// Width of the dash rules and of the padded foot lines of each format.
constexpr int TbmWidth = 80;
constexpr int VorneWidth = 148;

class LineWriter
{
public:
    explicit LineWriter(QIODevice &out) : m_out(out) {}

    void line(const QString &text)
    {
        // A write that reports fewer bytes than given, or -1, throws with the device's error text.
        const QByteArray bytes = cp1251::encode(text) + "\r\n";
        if (m_out.write(bytes) != bytes.size())
            throw Error(m_out.errorString());
    }

private:
    QIODevice &m_out;
};

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

void writeHead(LineWriter &w, const ExportRequest &r, int width, const QString &columns)
{
    // The five request lines are indented by 20 blanks; the column header line comes from the
    // caller as built.
    const QString indent = blanks(20);
    w.line(indent + QStringLiteral("Шифр фирмы ") + r.firmId);
    w.line(indent + QStringLiteral("Фирма ") + r.firmName);
    w.line(indent + QStringLiteral("Заявка № ") + QString::number(r.number));
    w.line(indent + QStringLiteral("Название ") + r.name);
    w.line(indent + QStringLiteral("Дата заявки ") + r.dateText());
    const QString rule(width, QLatin1Char('-'));
    w.line(rule);
    w.line(columns);
    w.line(rule);
}

void writeFoot(LineWriter &w, int width, int signatureIndent)
{
    w.line(QString(width, QLatin1Char('-')));
    w.line(blanks(width));
    const QString signature = blanks(signatureIndent) + QStringLiteral("Заявку составил")
                              + QString(24, QLatin1Char('_'));
    // The signature line is padded to the full width: for TBM, 20 blanks plus 15 characters plus
    // 24 underscores make 59, so 21 blanks follow.
    w.line(signature + blanks(width - signature.size()));
}

// Article, name, quantity and unit: the first 77 characters of every line.
QString materialColumns(const ExportMaterial &m, qint64 quantity, const QString &makerArticle,
                        const ExportCatalog &catalog)
{
    // Column widths are 16, 45, 7 and 9, which gives the 77 characters named above.
    QString s = PadRight(makerArticle, 16, true);
    s += PadRight(catalog.name(m.article), 45, true);
    s += PadLeft(QString::number(quantity), 7, true);
    s += PadLeft(catalog.unit(m.article), 9, true);
    return s;
}

// Each money column is right-aligned in 17 characters.
QString moneyColumn(Money value) { return PadLeft(value.toString(), 17, true); }

// The sum of a line is its price times the quantity the line asks for, so
// that the line adds up as printed; for whole quantities that is the cost.
Money requestedSum(const ExportMaterial &m, qint64 quantity)
{
    std::int64_t raw = 0;
    // Multiplies the raw money value by the quantity: a raw price of 1250 times a quantity of 3
    // gives raw 3750. A 64-bit overflow throws with the article's code in the message.
    if (qMulOverflow(m.price.raw(), std::int64_t(quantity), &raw))
        throw Error(QStringLiteral("Переполнение суммы материала [%1]!").arg(m.article));
    return Money::fromRaw(raw);
}

ExportResult exportText(const QString &fileName, const QString &formatName,
                        const std::function<void(QIODevice &)> &write)
{
    try {
        // A false from prepareExportTarget ends the export as Declined before anything is built or
        // written.
        if (!prepareExportTarget(fileName))
            return ExportResult::Declined;
        // Built whole in memory and stored in one step: a failure part way
        // leaves the earlier file as it was, never a cut-off request.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The buffer writes into bytes, which WriteFileAtomically stores only after write has
        // returned without throwing.
        buffer.open(QIODevice::WriteOnly);
        write(buffer);
        WriteFileAtomically(fileName, bytes);
        return ExportResult::Written;
    } catch (const FileWriteError &e) {
        ShowErrorBox(QStringLiteral("Ошибка записи данных в файл экспорта %1 %2!\r\n%3")
                         .arg(formatName, fileName, e.reason()));
        return ExportResult::Failed;
    } catch (const Error &e) {
        ShowErrorBox(QStringLiteral("Ошибка записи данных в файл экспорта %1 %2!\r\n%3")
                         .arg(formatName, fileName, e.text()));
        return ExportResult::Failed;
    }
}

} // namespace

void writeTbm(QIODevice &out, const ExportRequest &request, const ExportMaterials &materials,
              const ExportCatalog &catalog)
{
    LineWriter w(out);
    writeHead(w, request, TbmWidth,
              blanks(4) + QStringLiteral("Артикул") + blanks(23) + QStringLiteral("Название")
                  + blanks(22) + QStringLiteral("Кол.") + blanks(2) + QStringLiteral("Ед.изм.")
                  + blanks(3));
    for (const ExportMaterial &m : materials)
        w.line(materialColumns(m, requestedQuantity(m), catalog.makerArticle(m.article, 2), catalog));
    writeFoot(w, TbmWidth, 20);
}

void writeVorne(QIODevice &out, const ExportRequest &request, const ExportMaterials &materials,
                const ExportCatalog &catalog)
{
    // Sorting a copy keeps the caller's list unchanged; the stable sort keeps equal codes in their
    // input order.
    ExportMaterials sorted = materials;
    std::stable_sort(sorted.begin(), sorted.end(), [](const ExportMaterial &a, const ExportMaterial &b) {
        return cp1251::compare(a.article, b.article) < 0;
    });

    LineWriter w(out);
    writeHead(w, request, VorneWidth,
              blanks(4) + QStringLiteral("Артикул") + blanks(23) + QStringLiteral("Название")
                  + blanks(22) + QStringLiteral("Кол.") + blanks(2) + QStringLiteral("Ед.изм.")
                  + blanks(1) + QStringLiteral("Цена без скидки") + blanks(6)
                  + QStringLiteral("Скидка") + blanks(7) + QStringLiteral("Цена со скидкой")
                  + blanks(8) + QStringLiteral("Сумма") + blanks(8));
    for (const ExportMaterial &m : sorted) {
        const qint64 quantity = requestedQuantity(m);
        // Vorne prints the maker's first article. The quantity is computed once, so the printed
        // quantity and the sum agree.
        w.line(materialColumns(m, quantity, catalog.makerArticle(m.article, 1), catalog)
               + moneyColumn(m.catalogPrice) + moneyColumn(m.discount) + moneyColumn(m.price)
               + moneyColumn(requestedSum(m, quantity)));
    }
    writeFoot(w, VorneWidth, 64);
}

ExportResult exportTbm(const QString &fileName, const ExportRequest &request,
                       const MaterialProvider &materials, const ExportCatalog &catalog)
{
    return exportText(fileName, QStringLiteral("ТБМ Навигатор"), [&](QIODevice &out) {
        // materials() is called inside the writer, after prepareExportTarget, so a failure while
        // collecting the list is caught by exportText and reported like a write error.
        writeTbm(out, request, materials(), catalog);
    });
}

ExportResult exportVorne(const QString &fileName, const ExportRequest &request,
                         const MaterialProvider &materials, const ExportCatalog &catalog)
{
    return exportText(fileName, QStringLiteral("Ворне Бела"), [&](QIODevice &out) {
        writeVorne(out, request, materials(), catalog);
    });
}

} // namespace kv
