#pragma once
// The readers selectRows() gives, visible to the loader of the tables so
// that its loop over the cells calls them directly.
#include "core/SqlDialect.h"
#include "tools/Errors.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringDecoder>
#include <QVariant>
#include <charconv>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

namespace kv {

// The texts of one column seen so far: repeated ones (codes, groups, units)
// share one copy. A column with many different texts stops remembering them.
struct RepeatedTexts
{
    static constexpr int MaxSeen = 4096;
    QString last;
    QHash<QByteArray, QString> seen;
    bool shared = true;
    int lookups = 0, hits = 0;

    void remember(const QByteArray &bytes, const QString &text)
    {
        if (seen.size() < MaxSeen) {
            seen.insert(bytes, text);
        } else if (hits < lookups / 8) {
            shared = false;
            seen.clear();
        }
    }

    // The copy kept for the n bytes at p, or null: the text of the row
    // before, or one seen earlier.
    const QString *find(const char *p, int n, bool ascii);
    // s decoded from the n bytes at p: the copy to give out and keep.
    [[gnu::always_inline]] QString keep(const char *p, int n, bool ascii, QString s)
    {
        if (!ascii && s == last)
            return last;
        if (shared)
            remember(QByteArray(p, n), s);
        last = s;
        return s;
    }
};

// Whether s holds exactly the n Latin-1 characters at p.
inline bool sameLatin1(const QString &s, const char *p, int n)
{
    if (s.size() != n)
        return false;
    const QChar *q = s.constData();
    // Codes of consecutive rows differ at their end.
    if (n > 0 && q[n - 1].unicode() != static_cast<unsigned char>(p[n - 1]))
        return false;
    for (int i = 0; i < n; ++i)
        if (q[i].unicode() != static_cast<unsigned char>(p[i]))
            return false;
    return true;
}

inline bool isAsciiText(const char *p, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

[[gnu::always_inline]] inline const QString *RepeatedTexts::find(const char *p, int n, bool ascii)
{
    if (ascii && sameLatin1(last, p, n))
        return &last;
    if (shared) {
        ++lookups;
        const auto it = seen.constFind(QByteArray::fromRawData(p, n));
        if (it != seen.constEnd()) {
            ++hits;
            last = it.value();
            return &last;
        }
    }
    return nullptr;
}

// A select read with SQLite's own calls. The common cells (text in UTF-8,
// integers, reals) are converted here; every other cell becomes the QVariant
// Qt's SQLite driver would make of it and is converted as that.
class SqliteRowReader final : public RowReader
{
public:
    SqliteRowReader(sqlite3 *db, sqlite3_stmt *stmt, int size)
        : m_db(db), m_stmt(stmt), m_size(size), m_texts(size_t(sqlite3_column_count(stmt)))
    {
    }
    ~SqliteRowReader() override { sqlite3_finalize(m_stmt); }

    bool next() override
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw Error(plainServerText(QString::fromUtf8(sqlite3_errmsg(m_db)).trimmed()));
    }

    // Texts that repeat in a column (codes, groups, units) share one copy:
    // the one of the row before, or one seen earlier while the column has
    // few different texts.
    QString text(int column) override
    {
        sqlite3_value *v = cell(column);
        if (sqlite3_value_type(v) == SQLITE_TEXT) {
            const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
            const int n = sqlite3_value_bytes(v);
            if (n == 0) {
                // Empty, not null: what the driver gives.
                static const QString empty = QString::fromLatin1("", 0);
                return empty;
            }
            RepeatedTexts &t = m_texts[size_t(column)];
            const bool ascii = isAsciiText(p, n);
            if (const QString *kept = t.find(p, n, ascii))
                return *kept;
            if (ascii)
                return t.keep(p, n, ascii, QString::fromLatin1(p, n));
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            QString s = utf8(QByteArrayView(p, n));
            // Not valid UTF-8: SQLite's own conversion decides, as for the driver.
            if (utf8.hasError())
                return driverValue(column).toString();
            return t.keep(p, n, ascii, std::move(s));
        }
        return driverValue(column).toString();
    }

    double real(int column) override
    {
        sqlite3_value *v = cell(column);
        switch (sqlite3_value_type(v)) {
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_INTEGER:
            return double(sqlite3_value_int64(v));
        default:
            return driverValue(column).toDouble();
        }
    }

    qint64 integer(int column) override
    {
        sqlite3_value *v = cell(column);
        if (sqlite3_value_type(v) == SQLITE_INTEGER)
            return sqlite3_value_int64(v);
        return driverValue(column).toLongLong();
    }

    int sizeHint() const override { return m_size; }

private:
    // One call per cell: the value is read with the calls that take no lock,
    // as the connection is read by this thread only while loading.
    sqlite3_value *cell(int column) { return sqlite3_column_value(m_stmt, column); }

    // The value as Qt's SQLite driver reads it.
    QVariant driverValue(int column)
    {
        switch (sqlite3_column_type(m_stmt, column)) {
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                              sqlite3_column_bytes(m_stmt, column));
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(m_stmt, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_stmt, column);
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        default:
            return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(m_stmt, column)),
                           sqlite3_column_bytes16(m_stmt, column) / qsizetype(sizeof(QChar)));
        }
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
    int m_size;
    std::vector<RepeatedTexts> m_texts;
};


// One result of the server read with libpq's own calls: the cells of the
// common types (text, integers, doubles) are converted here; every other
// cell becomes the QVariant Qt's PostgreSQL driver would make of it and is
// converted as that.
class PgRowReader final : public RowReader
{
public:
    // Takes the result, which must hold rows.
    explicit PgRowReader(PGresult *result);
    ~PgRowReader() override;
    // Whether every column has a type this reader reads as the driver does.
    static bool readable(const PGresult *result);

    bool next() override { return ++m_row < m_rows; }

    QString text(int column) override
    {
        if (m_kinds[size_t(column)] == Kind::Text && !PQgetisnull(m_result, m_row, column)) {
            const char *p = PQgetvalue(m_result, m_row, column);
            const int n = PQgetlength(m_result, m_row, column);
            if (n > 0)
                return sharedText(m_texts[size_t(column)], p, n);
        }
        return driverValue(column).toString();
    }

    double real(int column) override
    {
        const Kind k = m_kinds[size_t(column)];
        if ((k == Kind::Float || k == Kind::Integer) && !PQgetisnull(m_result, m_row, column)) {
            const char *p = PQgetvalue(m_result, m_row, column);
            const char *end = p + PQgetlength(m_result, m_row, column);
            if (k == Kind::Integer) {
                qint64 x;
                const auto r = std::from_chars(p, end, x);
                if (r.ec == std::errc() && r.ptr == end)
                    return double(x);
            } else {
                double x;
                const auto r = std::from_chars(p, end, x);
                if (r.ec == std::errc() && r.ptr == end && std::isfinite(x))
                    return x;
            }
        }
        return driverValue(column).toDouble();
    }

    qint64 integer(int column) override
    {
        if (m_kinds[size_t(column)] == Kind::Integer && !PQgetisnull(m_result, m_row, column)) {
            const char *p = PQgetvalue(m_result, m_row, column);
            const char *end = p + PQgetlength(m_result, m_row, column);
            qint64 x;
            const auto r = std::from_chars(p, end, x);
            if (r.ec == std::errc() && r.ptr == end)
                return x;
        }
        return driverValue(column).toLongLong();
    }

    int sizeHint() const override { return m_rows; }

private:
    enum class Kind : quint8 { Text, Integer, Float, Other };

    QString sharedText(RepeatedTexts &t, const char *p, int n)
    {
        const bool ascii = isAsciiText(p, n);
        if (const QString *kept = t.find(p, n, ascii))
            return *kept;
        return t.keep(p, n, ascii, ascii ? QString::fromLatin1(p, n) : QString::fromUtf8(p, n));
    }

    // The value as Qt's driver makes it of the cell.
    QVariant driverValue(int column) const;

    PGresult *m_result;
    int m_rows;
    int m_row = -1;
    std::vector<Kind> m_kinds;
    std::vector<RepeatedTexts> m_texts;
};

} // namespace kv
