#include "DocumentFile.h"

#include "Order.h"
#include "OrderSelection.h"

#include <QFile>
#include <QtEndian>

namespace kv {

namespace {

// The first value of a document file is its signature: a 32-bit length and
// that many bytes. Read here without the stream, which reports a short
// string as an error: a file that is no document is simply Unknown.
bool startsWith(const QByteArray &head, const QString &signature)
{
    const QByteArray wanted = signature.toLatin1();
    if (head.size() < 4 + wanted.size())
        return false;
    const qint32 n = qFromLittleEndian<qint32>(head.constData());
    if (n < wanted.size() || n > head.size() - 4)
        return false;
    // A string may be stored with zero bytes after its text.
    QByteArray text = head.mid(4, n);
    if (const qsizetype zero = text.indexOf('\0'); zero >= 0)
        text.truncate(zero);
    return text == wanted;
}

} // namespace

DocumentKind PeekDocumentKind(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return DocumentKind::Unknown;
    const QByteArray head = f.read(256);
    if (startsWith(head, TkvfOrderSelection::FileSignature))
        return DocumentKind::Selection;
    if (startsWith(head, TkvfOrder::FileSignature))
        return DocumentKind::Order;
    return DocumentKind::Unknown;
}

} // namespace kv
