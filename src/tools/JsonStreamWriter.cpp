/*
 * Builds indented JSON text in a byte buffer as the caller issues begin, key, value and end calls.
 * The buffer goes to the sink whenever a closing bracket leaves it at or above the chunk size, and
 * once more at finish. A stack of per-container value counts decides whether a value needs a
 * leading comma and line break and how deep to indent it. A flag set by key() tells the next value
 * to skip that prefix, since it continues the key's line. Plain strings are encoded to UTF-8 here,
 * and anything that needs escaping is handed to Qt's own encoder; calls must nest, with finish
 * after the outermost end.
 */
#include "JsonStreamWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <cstring>

namespace kv {

JsonStreamWriter::JsonStreamWriter(Sink sink, qsizetype chunkSize)
    : m_sink(std::move(sink)), m_chunkSize(chunkSize)
{
    // The room past the chunk size covers bytes appended after the threshold is crossed but before
    // the next closing bracket flushes.
    m_buffer.reserve(m_chunkSize + 1024);
}

// Room for n more bytes at the end of the buffer, to be filled in place.
char *JsonStreamWriter::grow(qsizetype n)
{
    const qsizetype at = m_buffer.size();
    // The returned pointer stays valid only until the next append or resize, which may reallocate,
    // so callers fill it at once.
    m_buffer.resize(at + n);
    return m_buffer.data() + at;
}

void JsonStreamWriter::indent(qsizetype level)
{
    // Four spaces per level; level 0 grows by nothing.
    std::memset(grow(4 * level), ' ', size_t(4 * level));
}

void JsonStreamWriter::flushIfFull()
{
    // Only container ends and finish flush, so a chunk can exceed chunkSize by everything written
    // since the threshold was crossed.
    if (m_buffer.size() >= m_chunkSize) {
        m_sink(m_buffer);
        m_buffer.clear();
    }
}

void JsonStreamWriter::beforeValue()
{
    // A value after a key continues the key's line, so it gets no comma or indent; the flag is
    // consumed by exactly one value.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // A top-level value has no container and gets no prefix.
    if (m_counts.empty())
        return;
    const qsizetype spaces = 4 * qsizetype(m_counts.size());
    // The post-increment makes the first value at count 0 get only indentation, because open()
    // already ended the line; later values get ",\n" first, e.g. the second value at depth 2 gets
    // ",\n" plus 8 spaces.
    if (m_counts.back()++ > 0) {
        char *p = grow(2 + spaces);
        p[0] = ',';
        p[1] = '\n';
        std::memset(p + 2, ' ', size_t(spaces));
    } else {
        std::memset(grow(spaces), ' ', size_t(spaces));
    }
}

void JsonStreamWriter::open(char bracket)
{
    // The bracket is placed and counted like any value of the parent before its own count of 0 is
    // pushed.
    beforeValue();
    m_buffer.append(bracket);
    m_buffer.append('\n');
    m_counts.push_back(0);
}

// An empty container still gets its line break and closing indent, as Qt
// writes it.
void JsonStreamWriter::close(char bracket)
{
    // After at least one value the last value's line still needs ending; an empty container skips
    // this because open() already wrote the line break.
    if (m_counts.back() > 0)
        m_buffer.append('\n');
    m_counts.pop_back();
    // The closing bracket is indented at the parent's depth, after the pop.
    indent(qsizetype(m_counts.size()));
    m_buffer.append(bracket);
    flushIfFull();
}

void JsonStreamWriter::beginObject() { open('{'); }
void JsonStreamWriter::endObject() { close('}'); }
void JsonStreamWriter::beginArray() { open('['); }
void JsonStreamWriter::endArray() { close(']'); }

void JsonStreamWriter::key(QLatin1StringView name)
{
    beforeValue();
    // The name plus two quotes, a colon and a space: size + 4 bytes.
    char *p = grow(name.size() + 4);
    *p++ = '"';
    std::memcpy(p, name.data(), size_t(name.size()));
    p += name.size();
    std::memcpy(p, "\": ", 3);
    m_afterKey = true;
}

QByteArray JsonStreamWriter::qtString(const QString &text)
{
    // A one-element array compacted gives ["..."]; dropping the first and last byte leaves Qt's
    // quoted, escaped string, e.g. "a" becomes "a" in quotes.
    const QByteArray a = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2); // without the brackets
}

void JsonStreamWriter::value(const QString &text)
{
    beforeValue();
    // Plain text is encoded here; quotes, backslashes, control characters and
    // broken surrogate pairs are escaped by Qt itself.
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = p + text.size();
    // Remembered so the fast path can be rolled back.
    const qsizetype start = m_buffer.size();
    // At most three bytes per UTF-16 unit, and the quotes.
    char *const first = grow(3 * text.size() + 2);
    char *o = first;
    *o++ = '"';
    for (; p != end; ++p) {
        const char16_t u = *p;
        if (u < 0x80) {
            // These need escaping; breaking leaves p short of end, which selects the Qt fallback.
            if (u < 0x20 || u == u'"' || u == u'\\')
                break;
            *o++ = char(u);
        } else if (u < 0x800) {
            *o++ = char(0xC0 | (u >> 6));
            *o++ = char(0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A lone low surrogate, a high surrogate at the end, or one not followed by a low
            // surrogate all go to the fallback.
            if (u >= 0xDC00 || p + 1 == end || p[1] < 0xDC00 || p[1] > 0xDFFF)
                break;
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00);
            ++p;
            *o++ = char(0xF0 | (c >> 18));
            *o++ = char(0x80 | ((c >> 12) & 0x3F));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        } else {
            *o++ = char(0xE0 | (u >> 12));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        }
    }
    if (p != end) {
        // The partial bytes are discarded and the whole text is written by Qt instead.
        m_buffer.truncate(start);
        m_buffer.append(qtString(text));
        return;
    }
    *o++ = '"';
    // Shrinks to the bytes used: "é" reserves 5 bytes and uses 4.
    m_buffer.truncate(start + (o - first));
}

void JsonStreamWriter::value(qint64 number)
{
    beforeValue();
    m_buffer.append(QByteArray::number(number));
}

void JsonStreamWriter::value(double number)
{
    beforeValue();
    // Qt writes a whole number that a double holds exactly (below 2^53) in
    // full, without an exponent; everything else in the shortest form.
    constexpr double exact = 9007199254740992.0;
    // Zero is excluded so 0.0 and -0.0 take the 'g' path; 3.0 is written as "3", 2.5 in shortest
    // form.
    if (number != 0 && std::abs(number) < exact && std::trunc(number) == number)
        m_buffer.append(QByteArray::number(qint64(number)));
    else if (std::isfinite(number))
        m_buffer.append(QByteArray::number(number, 'g', QLocale::FloatingPointShortest));
    else
        m_buffer.append("null", 4);
}

void JsonStreamWriter::value(bool flag)
{
    beforeValue();
    if (flag)
        m_buffer.append("true", 4);
    else
        m_buffer.append("false", 5);
}

void JsonStreamWriter::finish()
{
    // The buffer is cleared after the last hand-over, so a later write starts a fresh buffer.
    m_buffer.append('\n');
    m_sink(m_buffer);
    m_buffer.clear();
}

} // namespace kv
