/*
 * Shared helpers for the supplier export writers. They build the export file name, turn a material
 * quantity into the whole number of units requested, and prepare the target directory and file
 * before writing.
 */
#include "ExportData.h"

#include "tools/Errors.h"
#include "tools/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace kv {

QString exportFileName(const QString &exportDir, const QString &firmId, int number,
                       const QString &extension)
{
    // Like "%.4d": at least four digits, the sign in front of the zeros.
    const qint64 n = number;
    // The magnitude is formed in 64 bits, so the lowest int negates without overflow; -7 gives
    // -0007, and 12345 stays 12345.
    QString digits = QString::number(n < 0 ? -n : n).rightJustified(4, QLatin1Char('0'));
    if (n < 0)
        digits.prepend(QLatin1Char('-'));
    QString dir = exportDir;
    // An empty directory yields a bare file name.
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QLatin1Char('Z') + firmId + digits + QLatin1Char('.') + extension;
}

qint64 requestedQuantity(const ExportMaterial &m)
{
    const double q = m.quantity;
    if (!std::isfinite(q) || std::abs(q) > 1e15)
        throw Error(QStringLiteral("Неверное количество материала [%1]: %2").arg(m.article).arg(q));
    const double whole = std::round(q);
    // The tolerance grows with size: 1500000.4 lies within 1.5 of 1500000 and is requested as
    // 1500000.
    if (std::abs(q - whole) <= 1e-6 * std::max(1.0, std::abs(q)))
        return qint64(whole);
    return qint64(std::ceil(q));
}

bool prepareExportTarget(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString dir = info.absolutePath();
    if (!QDir().mkpath(dir))
        throw Error(QStringLiteral("Не удалось создать каталог [%1]").arg(QDir::toNativeSeparators(dir)));
    if (info.exists())
        return AskOkCancel(QStringLiteral("Файл [%1] уже существует!\r\nПереписать?").arg(fileName));
    return true;
}

} // namespace kv
