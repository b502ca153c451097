/*
 * Converts between QString and Windows-1251 bytes, and upper-cases and orders text by that code
 * page, using tables built once from Qt's own windows-1251 decoder. Tables() fills a
 * byte-to-character table, its reverse hash and an upper-case byte map, and tables() hands out the
 * one shared instance. encode() turns characters outside the code page into '?', while decode()
 * maps each byte directly. toUpper(), compare() and equalsIgnoreCase() go through byte values, so
 * letter case and order follow the code page and not Unicode.
 */
#include "Win1251.h"

#include <cstring>

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace kv::cp1251 {
namespace {

// All three tables are indexed or keyed by the code page, and together they let any later call
// avoid the decoder.
struct Tables
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, unsigned char> fromUnicode;
    std::array<unsigned char, 256> upper{};

    Tables()
    {
        QStringDecoder dec("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString s = dec.decode(QByteArrayView(&byte, 1));
            // When the decoder gives nothing for a byte, that byte maps to the code point with the
            // same number.
            char16_t u = s.isEmpty() ? char16_t(b) : char16_t(s.at(0).unicode());
            // Byte 0x98 is unassigned; keep a distinct round-tripping character.
            toUnicode[b] = u;
            // QHash::insert replaces an existing key, so if two bytes ever decoded to one
            // character, the later byte would be the one encode() writes.
            fromUnicode.insert(u, static_cast<unsigned char>(b));
        }
        for (int b = 0; b < 256; ++b) {
            upper[b] = static_cast<unsigned char>(b);
            const QChar c(toUnicode[b]);
            const QString up = QString(c).toUpper();
            // An upper case is taken only when it is a single character that also lies in the code
            // page; otherwise the byte stays its own upper case.
            if (up.size() == 1 && up.at(0) != c) {
                auto it = fromUnicode.constFind(up.at(0).unicode());
                if (it != fromUnicode.constEnd())
                    upper[b] = it.value();
            }
        }
    }
};

// The static is built on the first call and reused by every function below.
const Tables &tables()
{
    static const Tables t;
    return t;
}

} // namespace

QByteArray encode(const QString &text, bool *lossy)
{
    const Tables &t = tables();
    QByteArray out;
    // Each UTF-16 unit gives one byte, so the output length always equals text.size(), and a
    // surrogate pair becomes two '?' bytes.
    out.resize(text.size());
    bool lost = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // ASCII is copied directly, without the hash lookup.
        if (u < 0x80) {
            out[i] = char(u);
            continue;
        }
        auto it = t.fromUnicode.constFind(u);
        if (it == t.fromUnicode.constEnd()) {
            out[i] = '?';
            lost = true;
        } else {
            out[i] = char(it.value());
        }
    }
    // lossy may be null when the caller only wants the bytes.
    if (lossy)
        *lossy = lost;
    return out;
}

QString decode(const char *bytes, qsizetype size)
{
    const Tables &t = tables();
    QString out(size, Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < size; ++i)
        d[i] = QChar(t.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return out;
}

QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

bool isEncodable(const QString &text)
{
    bool lossy = false;
    encode(text, &lossy);
    return !lossy;
}

QChar toUpper(QChar c)
{
    const Tables &t = tables();
    const char16_t u = c.unicode();
    auto it = t.fromUnicode.constFind(u);
    if (it == t.fromUnicode.constEnd())
        return c;
    // The mapping runs character to byte, byte to upper byte, upper byte back to character, so the
    // result always lies in the code page.
    return QChar(t.toUnicode[t.upper[it.value()]]);
}

QString toUpper(const QString &text)
{
    QString out = text;
    QChar *d = out.data();
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t u = d[i].unicode();
        // ASCII letters are shifted by 32 directly, other ASCII stays as it is, and only
        // characters from 0x80 up use the tables.
        if (u >= 'a' && u <= 'z')
            d[i] = QChar(char16_t(u - 32));
        else if (u >= 0x80)
            d[i] = toUpper(d[i]);
    }
    return out;
}

int compare(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const auto *pa = reinterpret_cast<const char16_t *>(a.constData());
    const auto *pb = reinterpret_cast<const char16_t *>(b.constData());
    // Equal characters are equal bytes: a shared text or a common start is
    // passed over without the table, four characters at a time.
    qsizetype i = pa == pb ? n : 0;
    for (; i + 4 <= n; i += 4)
        if (std::memcmp(pa + i, pb + i, 4 * sizeof(char16_t)) != 0)
            break;
    const Tables &t = tables();
    for (; i < n; ++i) {
        const char16_t ua = pa[i], ub = pb[i];
        if (ua == ub)
            continue;
        // Characters outside the code page both rank as '?', so two different such characters
        // compare equal at that position.
        auto byteOf = [&t](char16_t u) -> int {
            if (u < 0x80)
                return u;
            auto it = t.fromUnicode.constFind(u);
            return it == t.fromUnicode.constEnd() ? '?' : it.value();
        };
        const int ba = byteOf(ua), bb = byteOf(ub);
        if (ba != bb)
            return ba < bb ? -1 : 1;
    }
    // When one text is the start of the other, the shorter comes first: "AB" sorts before "ABC".
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalsIgnoreCase(const QString &a, const QString &b)
{
    // toUpper keeps the length, so texts of different sizes can never match and are rejected
    // before any upper-casing.
    return a.size() == b.size() && toUpper(a) == toUpper(b);
}

} // namespace kv::cp1251
