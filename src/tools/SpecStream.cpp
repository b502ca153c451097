/*
 * Implements conversions of the variant Value, an in-memory byte stream with a cursor, the binary
 * value format read and written through it, and date-stamp keys for ordering. A non-string value
 * takes a 16-byte record: a little-endian kind code at offset 0 and the payload from offset 8. A
 * string is a 32-bit little-endian length followed by cp1251 bytes and carries no kind code, so
 * reading is driven by the kind the caller expects. Conversions that would not fit a narrower
 * integer throw StreamReadError through outOfRange.
 */
#include "SpecStream.h"

#include "tools/Files.h"
#include "tools/Messages.h"
#include "tools/Win1251.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

namespace kv {

// ---- Value conversions ---------------------------------------------------

namespace {

// Damaged data may hold any number where a field expects a small one; the
// conversion refuses what the field cannot hold instead of wrapping it.
[[noreturn]] void outOfRange(const QString &value)
{
    throw StreamReadError(QStringLiteral("Значение вне допустимого диапазона: %1.").arg(value));
}

qint32 toInt32(long double d)
{
    // The bounds admit exactly what rounds into int32: -2147483648.5 rounds to even -2147483648,
    // while 2147483647.5 would round to 2^31 and is refused; the negated test also refuses NaN.
    if (!(d >= -2147483648.5L && d < 2147483647.5L))
        outOfRange(QString::number(double(d), 'g', 17));
    return qint32(roundTiesEven(d));
}

qint32 toInt32(qint64 v)
{
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        outOfRange(QString::number(v));
    return qint32(v);
}

} // namespace

qint64 Value::intPayload() const
{
    if (auto p = std::get_if<qint64>(&m_data))
        return *p;
    if (auto d = std::get_if<double>(&m_data)) {
        // 9.2e18 is just under the int64 maximum, so the rounded value converts without overflow;
        // NaN fails the test.
        if (!(std::fabs(*d) < 9.2e18))
            outOfRange(QString::number(*d, 'g', 17));
        return roundTiesEven(*d);
    }
    // Strings and empty payloads give 0.
    return 0;
}

double Value::toDouble() const
{
    switch (m_kind) {
    case ValueKind::Currency:
        // A Currency payload counts 1/10000 units.
        return double(std::get<qint64>(m_data)) / double(Money::Scale);
    case ValueKind::String: {
        bool ok = false;
        const double d = std::get<QString>(m_data).trimmed().toDouble(&ok);
        // Unparsable text gives 0.
        return ok ? d : 0.0;
    }
    default:
        break;
    }
    if (auto p = std::get_if<qint64>(&m_data))
        return double(*p);
    if (auto d = std::get_if<double>(&m_data))
        return *d;
    return 0.0;
}

qint32 Value::toInt() const
{
    switch (m_kind) {
    case ValueKind::Currency:
        // Raw 25000 is 2.5, which rounds to even 2.
        return toInt32(static_cast<long double>(std::get<qint64>(m_data)) / Money::Scale);
    case ValueKind::String: {
        const double d = toDouble();
        // Non-finite values give 0 instead of throwing.
        return std::isfinite(d) ? toInt32(static_cast<long double>(d)) : 0;
    }
    default:
        break;
    }
    if (auto d = std::get_if<double>(&m_data))
        return std::isfinite(*d) ? toInt32(static_cast<long double>(*d)) : 0;
    return toInt32(intPayload());
}

Money Value::toMoney() const
{
    if (m_kind == ValueKind::Currency)
        return Money::fromRaw(std::get<qint64>(m_data));
    if (auto d = std::get_if<double>(&m_data)) {
        if (!std::isfinite(*d))
            return Money();
        // Checked here so an oversized double raises the stream error with its value rather than
        // Money's overflow error.
        if (!(std::fabs(static_cast<long double>(*d) * Money::Scale) < 9.2e18L))
            outOfRange(QString::number(*d, 'g', 17));
        return Money::fromDouble(*d);
    }
    if (auto p = std::get_if<qint64>(&m_data)) {
        // Keeps fromUnits' multiplication by Scale from overflowing.
        constexpr qint64 limit = std::numeric_limits<qint64>::max() / Money::Scale;
        if (*p > limit || *p < -limit)
            outOfRange(QString::number(*p));
        return Money::fromUnits(*p);
    }
    if (m_kind == ValueKind::String)
        return Money::parse(std::get<QString>(m_data)).value_or(Money());
    return Money();
}

bool Value::toBool() const
{
    if (auto p = std::get_if<qint64>(&m_data))
        return *p != 0;
    if (auto d = std::get_if<double>(&m_data))
        return *d != 0.0;
    if (auto s = std::get_if<QString>(&m_data))
        return s->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return false;
}

// toInt refuses what int32 cannot hold; the cast keeps the low 8 bits, e.g. 300 becomes 44.
quint8 Value::toByte() const { return quint8(toInt()); }

QString Value::toString() const
{
    if (auto s = std::get_if<QString>(&m_data))
        return *s;
    switch (m_kind) {
    case ValueKind::Empty:
    case ValueKind::Null:
        return QString();
    case ValueKind::Currency:
        return toMoney().toString();
    case ValueKind::Boolean:
        // Boolean is handled before the numeric payload, so -1 shows as "True".
        return toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    if (auto d = std::get_if<double>(&m_data))
        return QString::number(*d, 'g', 15);
    return QString::number(intPayload());
}

// ---- Stream ----------------------------------------------------------------

void TSpecStream::write(const char *data, qsizetype size)
{
    // A zero or negative size writes nothing.
    if (size <= 0)
        return;
    const qsizetype end = m_pos + size;
    // Bytes at the cursor are overwritten in place; the buffer grows only past its end.
    if (end > m_buffer.size())
        m_buffer.resize(end);
    std::memcpy(m_buffer.data() + m_pos, data, size_t(size));
    m_pos = end;
}

qsizetype TSpecStream::read(char *data, qsizetype size)
{
    // The count is clamped to what is left; the cursor advances by the bytes copied, which the
    // caller must check.
    const qsizetype n = qBound<qsizetype>(0, size, remaining());
    if (n > 0)
        std::memcpy(data, m_buffer.constData() + m_pos, size_t(n));
    m_pos += n;
    return n;
}

void TSpecStream::loadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(f.errorString());
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw Error(f.errorString());
    // The buffer and cursor change only after the whole file was read, so a failed load leaves
    // them as they were.
    m_buffer = std::move(bytes);
    m_pos = 0;
}

void TSpecStream::saveToFile(const QString &path) const
{
    // The whole buffer is written regardless of the cursor.
    WriteFileAtomically(path, m_buffer);
}

// ---- Values ----------------------------------------------------------------

namespace {
constexpr int RecordSize = 16;

// The kind codes a record may carry; any other code is refused on read.
bool isPlainRecordKind(quint16 k)
{
    switch (ValueKind(k)) {
    case ValueKind::Empty: case ValueKind::Null: case ValueKind::SmallInt: case ValueKind::Integer:
    case ValueKind::Single: case ValueKind::Real: case ValueKind::Currency: case ValueKind::DateTime:
    case ValueKind::Boolean: case ValueKind::ShortInt: case ValueKind::Byte: case ValueKind::Word:
    case ValueKind::LongWord: case ValueKind::Int64:
        return true;
    default:
        return false;
    }
}
} // namespace

void WriteValue(TSpecStream &stream, const Value &value)
{
    // The length prefix counts encoded bytes, not characters.
    if (value.kind() == ValueKind::String) {
        const QByteArray bytes = cp1251::encode(value.toString());
        char len[4];
        qToLittleEndian<qint32>(qint32(bytes.size()), len);
        stream.write(len, 4);
        stream.write(bytes.constData(), bytes.size());
        return;
    }
    // Bytes not set below stay zero.
    char rec[RecordSize] = {};
    qToLittleEndian<quint16>(quint16(value.kind()), rec);
    switch (value.kind()) {
    case ValueKind::Integer:
        qToLittleEndian<qint32>(qint32(value.intPayload()), rec + 8);
        break;
    case ValueKind::Real:
    case ValueKind::DateTime: {
        const double d = value.toDouble();
        quint64 bits;
        std::memcpy(&bits, &d, 8);
        qToLittleEndian<quint64>(bits, rec + 8);
        break;
    }
    case ValueKind::Currency:
        qToLittleEndian<qint64>(value.intPayload(), rec + 8);
        break;
    case ValueKind::Boolean:
        // True is stored as 0xFFFF, false as 0.
        qToLittleEndian<quint16>(value.toBool() ? 0xFFFF : 0x0000, rec + 8);
        break;
    case ValueKind::Byte:
        rec[8] = char(value.toByte());
        break;
    default:
        break; // empty: kind code only
    }
    stream.write(rec, RecordSize);
}

Value ReadValue(TSpecStream &stream, ValueKind templateKind)
{
    if (templateKind == ValueKind::String) {
        char len[4] = {};
        const qsizetype got = stream.read(len, 4);
        // No bytes at all means end of data, read as an empty string.
        if (got == 0)
            return Value::string(QString());
        if (got < 4)
            throw StreamReadError(QStringLiteral("Обрыв данных в потоке: неполная длина строки."));
        const qint32 n = qFromLittleEndian<qint32>(len);
        if (n < 0)
            throw StreamReadError(QStringLiteral("Неверная длина строки в потоке: %1.").arg(n));
        if (n == 0)
            return Value::string(QString());
        // Never allocate more than the data that is actually there.
        const qsizetype avail = qMin<qsizetype>(n, stream.remaining());
        QByteArray bytes(avail, Qt::Uninitialized);
        const qsizetype read = stream.read(bytes.data(), avail);
        if (read < n) {
            // The error is shown to the user before the read is aborted.
            ShowErrorBox(QStringLiteral("Ошибка чтения строки из потока!\r\nЗаказано: [") + QString::number(n)
                         + QStringLiteral(" символов], Считано: [") + QString::number(read)
                         + QStringLiteral(" символов]!"));
            throw StreamReadError(QStringLiteral("Обрыв данных в потоке: строка короче заявленной длины."));
        }
        // An embedded NUL ends the text.
        const qsizetype zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        return Value::string(cp1251::decode(bytes));
    }

    char rec[RecordSize] = {};
    const qsizetype got = stream.read(rec, RecordSize);
    // End of data reads as an empty value.
    if (got == 0)
        return Value();
    if (got < RecordSize)
        throw StreamReadError(QStringLiteral("Обрыв данных в потоке: неполная запись значения."));
    const quint16 code = qFromLittleEndian<quint16>(rec);
    if (!isPlainRecordKind(code))
        throw StreamReadError(QStringLiteral("Неизвестный тип значения в потоке: %1.").arg(code));
    const char *p = rec + 8;
    auto asDouble = [p] {
        const quint64 bits = qFromLittleEndian<quint64>(p);
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    };
    const ValueKind kind = ValueKind(code);
    switch (kind) {
    case ValueKind::Empty:
    case ValueKind::Null:
        return Value();
    case ValueKind::SmallInt:
        // Each kind has its own payload width and signedness, all widened to qint64.
        return Value(kind, qint64(qFromLittleEndian<qint16>(p)));
    case ValueKind::Integer:
        return Value(kind, qint64(qFromLittleEndian<qint32>(p)));
    case ValueKind::Single: {
        const quint32 bits = qFromLittleEndian<quint32>(p);
        float f;
        std::memcpy(&f, &bits, 4);
        return Value(kind, double(f));
    }
    case ValueKind::Real:
    case ValueKind::DateTime:
        return Value(kind, asDouble());
    case ValueKind::Currency:
    case ValueKind::Int64:
        return Value(kind, qint64(qFromLittleEndian<qint64>(p)));
    case ValueKind::Boolean:
        // Any nonzero word becomes -1.
        return Value(kind, qint64(qFromLittleEndian<quint16>(p) != 0 ? -1 : 0));
    case ValueKind::ShortInt:
        return Value(kind, qint64(qint8(p[0])));
    case ValueKind::Byte:
        return Value(kind, qint64(quint8(p[0])));
    case ValueKind::Word:
        return Value(kind, qint64(qFromLittleEndian<quint16>(p)));
    case ValueKind::LongWord:
        return Value(kind, qint64(qFromLittleEndian<quint32>(p)));
    default:
        return Value();
    }
}

// ---- Stamps ----------------------------------------------------------------

namespace {

// Stamps are read once per item of every loaded position, so the usual
// "dd.mm.yyyy" shape is decoded directly; anything else takes the lenient path.
bool WellFormedStampKey(const QString &stamp, int &key)
{
    // The fast path takes only the exact "dd.mm.yyyy" shape.
    if (stamp.size() != 10)
        return false;
    const QChar *c = stamp.constData();
    int v[8];
    int n = 0;
    for (int i = 0; i < 10; ++i) {
        const char16_t u = c[i].unicode();
        if (i == 2 || i == 5) {
            if (u != u'.')
                return false;
        } else if (u >= u'0' && u <= u'9') {
            v[n++] = u - u'0';
        } else {
            return false;
        }
    }
    const int day = v[0] * 10 + v[1];
    const int month = v[2] * 10 + v[3];
    const int year = ((v[4] * 10 + v[5]) * 10 + v[6]) * 10 + v[7];
    // Example: "05.03.2024" gives 2024 × 365 + 3 × 31 + 5 = 738858.
    key = year * 365 + month * 31 + day;
    return true;
}

} // namespace

int StampKey(const QString &stamp)
{
    int key = 0;
    if (WellFormedStampKey(stamp, key))
        return key;
    // Missing or non-numeric parts count as 0, so "5.3.2024" gets the same key as "05.03.2024".
    const QStringList parts = stamp.split(QLatin1Char('.'));
    auto part = [&parts](int i) { return i < parts.size() ? parts.at(i).trimmed().toInt() : 0; };
    return part(2) * 365 + part(1) * 31 + part(0);
}

// Compares keys only, so stamps with equal keys are both not older than each other.
bool IsStampNotOlder(const QString &a, const QString &b) { return StampKey(a) >= StampKey(b); }
bool IsStampOlder(const QString &a, const QString &b) { return StampKey(a) < StampKey(b); }

} // namespace kv
