/*
 * Stores the number of the last saved order as a fixed 31-byte record: one length byte, then the
 * Windows-1251 bytes, zero-padded. LastOrderNoFile gives reader and writer the same path. The
 * writer builds the whole record in memory and hands it to WriteFileAtomically.
 */
#include "windows/LastOrderNo.h"

#include "core/Globals.h"
#include "tools/Errors.h"
#include "tools/Files.h"
#include "tools/Messages.h"
#include "tools/Win1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv {

QString LastOrderNoFile()
{
    const QString dir = OrdersDir.isEmpty() ? QCoreApplication::applicationDirPath() : OrdersDir;
    return JoinPath(dir, QStringLiteral("Karvelo.lon"));
}

std::optional<QString> ReadLastOrderNo()
{
    QFile f(LastOrderNoFile());
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.read(31);
    if (bytes.isEmpty())
        return std::nullopt;
    // The length byte is capped by both 30 and the bytes actually read, so a short or damaged file
    // is never read past its end. For example, a length byte of 200 with 11 bytes read gives
    // min(200, min(30, 10)), so 10 bytes are decoded.
    const int n = qMin<int>(quint8(bytes.at(0)), qMin<int>(30, int(bytes.size()) - 1));
    return cp1251::decode(bytes.mid(1, n));
}

bool WriteLastOrderNo(const QString &orderNo)
{
    QByteArray number = cp1251::encode(orderNo);
    // The cut counts encoded bytes, one per Windows-1251 character, so the count fits the single
    // length byte.
    number.truncate(30);
    QByteArray bytes(31, '\0');
    bytes[0] = char(quint8(number.size()));
    std::copy(number.begin(), number.end(), bytes.begin() + 1);
    const QString path = LastOrderNoFile();
    // Creates the folder, so the first write into a new orders folder has somewhere to go.
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        WriteFileAtomically(path, bytes);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
        return false;
    }
    return true;
}

} // namespace kv
