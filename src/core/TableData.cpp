/*
 * Holds an in-memory copy of one table's rows, read by a select ordered by rowid and kept column
 * by column. Each column owns a slot in one of three vector families: texts, 32-bit integers or
 * doubles. A rowMask of 0 means one value is shared by every row until a different value arrives.
 * Rows are found by position: m_rowIds holds their identities, m_alive marks deleted rows until
 * the next load, and m_rowOfId is used once identities leave ascending order. acquire and release
 * count users, loading on the first and clearing after the last. Inserts, updates and deletes
 * write to the database first, then change the memory inside a RowsChange. RowsChange notifies
 * observers and bumps m_version.
 */
#include "TableData.h"

#include "core/Database.h"
#include "core/RegisterSchema.h"
#include "core/RowReaders.h"
#include "core/SqlDialect.h"

#include "core/DataSet.h"
#include "tools/Errors.h"
#include "tools/OleDate.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kv {

namespace {

// The connection is looked up without being opened, and names are quoted the way its back end
// quotes them.
QString quoted(const QString &connection, const QString &identifier)
{
    return quoteName(sqlBackend(QSqlDatabase::database(connection, false)), identifier);
}

QString errorText(const QSqlError &e) { return SqlErrorText(e); }

// For example, 1.2345 with 2 decimals gives p = 100, then 123.45 rounded, then 1.23. A negative
// count such as -1 takes pow: p = 0.1, so 1234 becomes 123.4, rounds to 123, and divides back to
// 1230.
double roundDecimals(double v, int decimals)
{
    // Exact powers of ten, as pow gives them, without a call per value.
    static constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double p = decimals >= 0 && decimals < 16 ? Powers[decimals] : std::pow(10.0, decimals);
    return std::round(v * p) / p;
}

// Filters compiled per table; old texts are dropped when there are too many.
constexpr int MaxCachedFilters = 8192;

// Read as whole numbers (see readRow).
bool isIntegerType(FieldType t)
{
    // Only called for non-text columns. Date, Decimal and Money are kept as doubles. Every other
    // type, including AutoInc and SmallInt, is read through the integer path.
    return t != FieldType::Date && t != FieldType::Decimal && t != FieldType::Money;
}

// The value as 32 bits when it is one exactly (not -0, which is kept apart).
bool asInt32(double v, qint32 *out)
{
    // The negated comparison also rejects NaN. 3.0 gives 3. 3.5 fails because double(3) differs
    // from it, and 3e9 fails the range check. -0.0 fails the sign check, so it goes to the double
    // store and keeps its sign.
    if (!(v >= double(std::numeric_limits<qint32>::min()) && v <= double(std::numeric_limits<qint32>::max())))
        return false;
    const qint32 i = qint32(v);
    if (double(i) != v || (i == 0 && std::signbit(v)))
        return false;
    *out = i;
    return true;
}

// Texts kept as one: null and empty differ.
bool sameText(const QString &one, const QString &v)
{
    // Size and nullness are compared first, so a null text and "" stay apart even though == calls
    // them equal. Shared data is then recognised by pointer, before any character is compared.
    return one.size() == v.size() && one.isNull() == v.isNull() && (one.constData() == v.constData() || one == v);
}

// One value for a column of one value per row (see ColumnStore).
template <class T, class Same>
void storeValue(std::vector<T> &v, int &rowMask, int row, int rows, int rowsHint, T &&value, Same same)
{
    // In single-value mode the vector holds one value for all rows. For example, rows 0 to 2 hold
    // "a" and row 3 (rowCount 4) brings "b". The vector becomes four copies of "a", grows to
    // rowsHint if that is larger, and then row 3 is overwritten with "b".
    if (rowMask == 0) {
        if (v.empty()) {
            v.push_back(std::move(value));
            return;
        }
        if (same(v.front(), value))
            return;
        // The front is copied first because assign overwrites the vector, and a reference to its
        // front would not survive that.
        const T kept = v.front();
        // While loading, sized for the rows expected (trimmed afterwards).
        v.reserve(std::max(rowsHint, rows));
        v.assign(rows, kept);
        if (rowsHint > rows)
            v.resize(size_t(rowsHint));
        // -1 marks one stored value per row. clear() sets it back to 0.
        rowMask = -1;
    }
    // A new row comes last: its identity is stored already.
    if (row < int(v.size()))
        v[row] = std::move(value);
    else
        v.push_back(std::move(value));
}

} // namespace

// Slots are numbered per family in column order. Text, Integer and Money columns each get slot 0
// of their own family. Both name maps are filled here so columnIndex can try the exact spelling
// before the upper-case one.
TTableData::TTableData(const TableDef &def) : m_def(def)
{
    const int n = columnCount();
    m_store.resize(n);
    m_isText.resize(n);
    m_load.resize(n);
    int texts = 0, nums = 0, ints = 0;
    for (int c = 0; c < n; ++c) {
        m_isText[c] = column(c).isText();
        const bool isInt = !m_isText[c] && isIntegerType(column(c).type);
        m_store[c] = ColumnStore{m_isText[c] ? texts++ : isInt ? ints++ : nums++, 0, isInt};
        m_load[c] = m_isText[c]                               ? Load::Text
            : column(c).type == FieldType::Date               ? Load::Date
            : column(c).type == FieldType::Decimal            ? Load::Decimal
            : column(c).type == FieldType::Money              ? Load::Money
                                                              : Load::Integer;
        m_columnByName.insert(column(c).name, c);
        m_columnByUpperName.insert(column(c).name.toUpper(), c);
    }
    m_text.resize(texts);
    m_num.resize(nums);
    m_int.resize(ints);
}

TTableData::~TTableData() = default;

// Announces a change of the loaded rows for a scope and reports it done on
// leaving, also when it fails half-way (the rows may then be gone).
class TTableData::RowsChange
{
public:
    explicit RowsChange(TTableData &d) : m_d(d) { m_d.aboutToChange(); }
    // changed() bumps m_version, which makes findFirst rebuild its index on its next call.
    ~RowsChange() { m_d.changed(); }
    RowsChange(const RowsChange &) = delete;
    RowsChange &operator=(const RowsChange &) = delete;

private:
    TTableData &m_d;
};

// Defined "Name" looked up as "name" misses the exact map, then finds "NAME" in the upper-case
// map. An unknown name gives -1.
int TTableData::columnIndex(const QString &name) const
{
    // Every filter's field names come through here: the name as defined first,
    // without building an upper-case copy.
    const auto exact = m_columnByName.constFind(name);
    if (exact != m_columnByName.constEnd())
        return exact.value();
    return m_columnByUpperName.value(name.toUpper(), -1);
}

// If load throws, the user count stays unchanged.
void TTableData::acquire()
{
    if (!m_loaded)
        load();
    ++m_users;
}

void TTableData::release()
{
    // An extra release with no users is ignored. The last user's release drops the rows, so the
    // next acquire reads them again.
    if (m_users > 0 && --m_users == 0) {
        RowsChange change(*this);
        clear();
        m_loaded = false;
    }
}

// Only a loaded table reloads. Otherwise checkLoaded throws.
void TTableData::reload()
{
    checkLoaded();
    load();
}

void TTableData::checkLoaded() const
{
    if (!m_loaded)
        throw Error(QStringLiteral("Таблица [%1] не открыта").arg(name()));
}

// rowid comes first, so readers take the identity from cell 0 and the defined columns from cell 1
// onwards.
QString TTableData::selectList() const
{
    QStringList cols{QStringLiteral("rowid")};
    for (const FieldDef &f : m_def.columns)
        cols << quoted(m_connection, f.name);
    return cols.join(QStringLiteral(", "));
}

// Every column returns to single-value mode. The slot assignments, including those moved by
// numbersAsDoubles, stay as they are.
void TTableData::clear()
{
    for (auto &v : m_text)
        v.clear();
    for (auto &v : m_num)
        v.clear();
    for (auto &v : m_int)
        v.clear();
    for (ColumnStore &s : m_store)
        s.rowMask = 0;
    m_rowIds.clear();
    m_alive.clear();
    m_rowOfId.clear();
    m_idsAscending = true;
    m_liveCount = 0;
}

// While identities ascend, no hash is kept. Ids 1, 2, 5 followed by 4 switch modes: the hash is
// filled with 1→0, 2→1 and 5→2, then 4→3 is added. The hash stays in use until clear().
void TTableData::appendRowId(qint64 id)
{
    if (m_idsAscending && !m_rowIds.empty() && id < m_rowIds.back()) {
        m_idsAscending = false;
        for (int r = 0; r < rowCount(); ++r)
            if (m_alive[r])
                m_rowOfId.insert(m_rowIds[r], r);
    }
    if (!m_idsAscending)
        m_rowOfId.insert(id, rowCount());
    m_rowIds.push_back(id);
    m_alive.push_back(true);
}

void TTableData::setRowId(int row, qint64 id)
{
    if (m_idsAscending) {
        // Only the neighbours are compared. For ids {1, 5, 9}, setting row 1 to 7 keeps the order,
        // while 10 breaks it and switches to the hash.
        const bool inOrder = (row == 0 || m_rowIds[row - 1] <= id) && (row + 1 == rowCount() || id <= m_rowIds[row + 1]);
        if (inOrder) {
            m_rowIds[row] = id;
            return;
        }
        m_idsAscending = false;
        for (int r = 0; r < rowCount(); ++r)
            if (m_alive[r] && r != row)
                m_rowOfId.insert(m_rowIds[r], r);
    } else {
        // In hash mode the old identity is removed before the new one is entered.
        m_rowOfId.remove(m_rowIds[row]);
    }
    m_rowIds[row] = id;
    m_rowOfId.insert(id, row);
}

// Binary search works because the ids ascend. A deleted row may share its id with a new row, so
// the run of equal ids is scanned for the live one. -1 when none is live.
int TTableData::rowOfRowId(qint64 id) const
{
    if (!m_idsAscending)
        return m_rowOfId.value(id, -1);
    // A deleted row keeps its identity until the next reload, and SQLite may
    // give it to a new row: the live one counts.
    for (auto it = std::lower_bound(m_rowIds.begin(), m_rowIds.end(), id); it != m_rowIds.end() && *it == id; ++it) {
        const int r = int(it - m_rowIds.begin());
        if (m_alive[r])
            return r;
    }
    return -1;
}

// Cell first + c holds column c. rows already counts this row, because the caller appended its
// identity first.
template <class Reader>
void TTableData::readRow(int row, Reader &r, int first)
{
    const int n = columnCount();
    const int rows = rowCount();
    ColumnStore *const store = m_store.data();
    const Load *const load = m_load.data();
    for (int c = 0; c < n; ++c) {
        const int cell = first + c;
        ColumnStore &s = store[c];
        switch (load[c]) {
        case Load::Text:
            storeValue(m_text[s.slot], s.rowMask, row, rows, m_rowsHint, r.text(cell), sameText);
            break;
        case Load::Integer: {
            const qint64 x = r.integer(cell);
            // A column that was already switched to doubles, or a value beyond 32 bits, goes
            // through setNumber. setNumber turns an integer column into doubles.
            if (s.isInt && x >= std::numeric_limits<qint32>::min() && x <= std::numeric_limits<qint32>::max())
                storeValue(m_int[s.slot], s.rowMask, row, rows, m_rowsHint, qint32(x),
                           [](qint32 a, qint32 b) { return a == b; });
            else
                setNumber(c, row, double(x));
            break;
        }
        case Load::Date: {
            // An empty or unparsable ISO text gives 0, which value() turns back into a null QDate.
            const QDate d = QDate::fromString(r.text(cell), Qt::ISODate);
            setNumber(c, row, d.isValid() ? toOleDate(d) : 0.0);
            break;
        }
        case Load::Decimal:
            setNumber(c, row, roundDecimals(r.real(cell), column(c).size));
            break;
        case Load::Money:
            setNumber(c, row, r.real(cell));
            break;
        }
    }
}

// The row count grows with each row read and is returned, so readAll can trim the columns to it.
template <class Reader>
int TTableData::readRows(Reader &r)
{
    int row = 0;
    while (r.next()) {
        appendRowId(r.integer(0));
        readRow(row, r, 1);
        ++row;
    }
    return row;
}

QString TTableData::selectSql() const
{
    // Ordering by rowid leaves the loaded identities ascending, so lookups start with binary
    // search.
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(selectList(), quoted(m_connection, name()));
}

// Fills a table from a reader supplied by the caller, such as one result of a RowBatch, without
// touching the user count. A loaded table ignores the reader.
void TTableData::preload(RowReader &rows)
{
    if (!m_loaded)
        readAll(rows);
}

void TTableData::load()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.isValid())
        reconnectIfLost(db); // a server connection lost since the last action
    if (!db.isValid() || !db.isOpen())
        throw Error(QStringLiteral("База данных таблицы [%1] не открыта").arg(name()));
    // The count query lets the reader report a size hint where the back end cannot know the row
    // count in advance.
    const std::unique_ptr<RowReader> r =
        selectRows(db, selectSql(), QStringLiteral("SELECT count(*) FROM %1").arg(quoted(m_connection, name())));
    readAll(*r);
}

void TTableData::readAll(RowReader &r)
{
    RowsChange change(*this);
    clear();
    // Sized once: grown by doubling, a third of a large table's columns stayed unused.
    const int expected = r.sizeHint();
    // m_rowsHint lets storeValue size a column once when it leaves single-value mode. It is reset
    // to 0 afterwards so later edits grow columns normally.
    m_rowsHint = std::max(expected, 0);
    m_rowIds.reserve(m_rowsHint);
    m_alive.reserve(m_rowsHint);
    int row = 0;
    try {
        // The readers called directly: a virtual call per cell showed.
        if (auto *sqlite = dynamic_cast<SqliteRowReader *>(&r))
            row = readRows(*sqlite);
        else if (auto *server = dynamic_cast<PgRowReader *>(&r))
            row = readRows(*server);
        else
            row = readRows(r);
    } catch (...) {
        m_rowsHint = 0;
        // After a failure the rows are dropped, and m_loaded keeps its previous value.
        clear(); // never a part of the rows
        throw;
    }
    m_rowsHint = 0;
    // Per-row columns may have been sized to the hint, so they are trimmed to the rows actually
    // read. Single-value columns need no trimming.
    for (int c = 0; c < columnCount(); ++c) {
        const ColumnStore &st = m_store[c];
        if (st.rowMask == 0)
            continue;
        if (m_isText[c])
            m_text[st.slot].resize(size_t(row));
        else if (st.isInt)
            m_int[st.slot].resize(size_t(row));
        else
            m_num[st.slot].resize(size_t(row));
    }
    m_liveCount = row;
    m_loaded = true;
}

// Both setters expect the row's identity to be stored already (rowCount()
// counts the row).
void TTableData::setText(int c, int row, QString value)
{
    ColumnStore &s = m_store[c];
    storeValue(m_text[s.slot], s.rowMask, row, rowCount(), m_rowsHint, std::move(value), sameText);
}

void TTableData::setNumber(int c, int row, double value)
{
    ColumnStore &s = m_store[c];
    // A value that is not exactly 32-bit, such as 2.5 or 3e9, turns the whole column into doubles.
    // clear() does not undo this.
    if (s.isInt) {
        qint32 i;
        if (asInt32(value, &i)) {
            storeValue(m_int[s.slot], s.rowMask, row, rowCount(), m_rowsHint, std::move(i),
                       [](qint32 a, qint32 b) { return a == b; });
            return;
        }
        numbersAsDoubles(c);
    }
    // Bit for bit: -0 is not 0 here.
    storeValue(m_num[s.slot], s.rowMask, row, rowCount(), m_rowsHint, std::move(value),
               [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; });
}

// An integer column with a value beyond 32 bits keeps doubles from then on.
void TTableData::numbersAsDoubles(int c)
{
    // The integer values move into a new double vector appended as a new slot, and the old integer
    // slot is left empty. A column in single-value mode stays in that mode, because its one value
    // is copied over.
    ColumnStore &s = m_store[c];
    std::vector<qint32> ints;
    ints.swap(m_int[s.slot]);
    std::vector<double> v(ints.begin(), ints.end());
    v.reserve(std::max(m_rowsHint, rowCount()));
    m_num.push_back(std::move(v));
    s.slot = int(m_num.size()) - 1;
    s.isInt = false;
}

QVariant TTableData::value(int c, int row) const
{
    const FieldDef &f = column(c);
    if (m_isText[c])
        return text(c, row);
    const double x = number(c, row);
    switch (f.type) {
    case FieldType::Date:
        // 0 is the stored form of a missing date.
        return x == 0 ? QVariant(QDate()) : QVariant(dateFromOle(x));
    case FieldType::Decimal:
    case FieldType::Money:
        return x;
    default:
        return qint32(x);
    }
}

// Converts an edit into the value bound to the statement, throwing kv::Error when it does not fit.
// Strings longer than a positive size are refused. Dates accept QDate, QDateTime, ISO text, or a
// number read as an OLE date (0 meaning none), and are sent as ISO text or an empty string.
// Decimal and Money text is parsed in the C locale, so "1,5" is refused. NaN and infinity are
// refused, and Boolean is always refused. Other types must be whole numbers in range: 40000 fails
// for SmallInt (-32768 to 32767).
QVariant TTableData::toDatabaseValue(int c, const QVariant &v) const
{
    const FieldDef &f = column(c);
    auto bad = [&]() {
        return Error(QStringLiteral("Недопустимое значение [%1] поля [%2] таблицы [%3]")
                         .arg(v.toString(), f.name, name()));
    };
    switch (f.type) {
    case FieldType::String: {
        const QString s = v.toString();
        if (f.size > 0 && s.size() > f.size)
            throw Error(QStringLiteral("Значение поля [%1] таблицы [%2] длиннее %3 символов:\r\n%4")
                            .arg(f.name, name())
                            .arg(f.size)
                            .arg(s));
        return s;
    }
    case FieldType::Date: {
        QDate d;
        if (v.metaType().id() == QMetaType::QDate)
            d = v.toDate();
        else if (v.metaType().id() == QMetaType::QDateTime)
            d = v.toDateTime().date();
        else if (v.metaType().id() == QMetaType::QString)
            d = QDate::fromString(v.toString(), Qt::ISODate);
        else if (v.isValid()) {
            bool ok = false;
            const double x = v.toDouble(&ok);
            if (!ok)
                throw bad();
            d = x == 0 ? QDate() : dateFromOle(x);
        }
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    }
    case FieldType::Decimal:
    case FieldType::Money: {
        bool ok = false;
        const double x = v.metaType().id() == QMetaType::QString ? QLocale::c().toDouble(v.toString(), &ok)
                                                                  : v.toDouble(&ok);
        if (!ok || !std::isfinite(x))
            throw bad();
        return f.type == FieldType::Decimal ? roundDecimals(x, f.size) : x;
    }
    case FieldType::Boolean:
        throw bad();
    default: {
        bool ok = false;
        const qlonglong x = v.toLongLong(&ok);
        if (!ok)
            throw bad();
        const qlonglong lo = f.type == FieldType::SmallInt ? -32768 : std::numeric_limits<qint32>::min();
        const qlonglong hi = f.type == FieldType::SmallInt ? 32767 : std::numeric_limits<qint32>::max();
        if (x < lo || x > hi)
            throw bad();
        return x;
    }
    }
}

int TTableData::insertRow(const QVariantMap &values)
{
    checkLoaded();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QStringList cols, marks;
    QVariantList binds;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const int c = columnIndex(it.key());
        if (c < 0)
            throw Error(QStringLiteral("Поле [%1] не найдено в таблице [%2]").arg(it.key(), name()));
        // An AutoInc field given no valid value is left out, so the database assigns the key.
        if (column(c).type == FieldType::AutoInc && !it.value().isValid())
            continue;
        cols << quoted(m_connection, column(c).name);
        marks << QStringLiteral("?");
        binds << toDatabaseValue(c, it.value());
    }
    const QVariantMap derived = derivedColumns(name(), values);
    for (auto it = derived.constBegin(); it != derived.constEnd(); ++it) {
        cols << quoted(m_connection, it.key());
        marks << QStringLiteral("?");
        binds << it.value();
    }
    // With no columns at all, DEFAULT VALUES still inserts a row.
    const QString sql = cols.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING rowid").arg(quoted(m_connection, name()))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING rowid")
              .arg(quoted(m_connection, name()), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));

    // The identity comes from RETURNING. The row is then read back inside the same transaction, so
    // defaults and derived values are stored in memory as the database holds them.
    WriteTransaction tr(db);
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw Error(errorText(q.lastError()));
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec() || !q.next())
        throw DatabaseError(q.lastError());
    const qint64 id = q.value(0).toLongLong();
    // The result is released before the next query runs on the same connection.
    q.finish();
    QSqlQuery r(db);
    r.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(selectList(), quoted(m_connection, name())));
    r.addBindValue(id);
    if (!r.exec() || !r.next())
        throw Error(errorText(r.lastError()));
    tr.commit();

    QueryRowReader reader(r);
    // Memory changes only after the commit, so a failure before it leaves the loaded rows
    // untouched. The new row's index is the row count before its identity is appended.
    RowsChange change(*this);
    const int row = rowCount();
    appendRowId(id);
    readRow(row, reader, 1);
    ++m_liveCount;
    return row;
}

qint64 TTableData::updateRow(int row, const QVariantMap &values)
{
    checkLoaded();
    if (row < 0 || row >= rowCount() || !isAlive(row))
        throw Error(QStringLiteral("Нет текущей записи в таблице [%1]").arg(name()));
    // An empty change touches neither the database nor memory.
    if (values.isEmpty())
        return rowId(row);
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QStringList sets;
    QVariantList binds;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const int c = columnIndex(it.key());
        if (c < 0)
            throw Error(QStringLiteral("Поле [%1] не найдено в таблице [%2]").arg(it.key(), name()));
        // AutoInc fields are refused here, while insertRow accepts them.
        if (column(c).type == FieldType::AutoInc)
            throw Error(QStringLiteral("Поле [%1] таблицы [%2] изменять нельзя").arg(column(c).name, name()));
        sets << QStringLiteral("%1 = ?").arg(quoted(m_connection, column(c).name));
        binds << toDatabaseValue(c, it.value());
    }
    const QVariantMap derived = derivedColumns(name(), values);
    for (auto it = derived.constBegin(); it != derived.constEnd(); ++it) {
        sets << QStringLiteral("%1 = ?").arg(quoted(m_connection, it.key()));
        binds << it.value();
    }
    WriteTransaction tr(db);
    QSqlQuery q(db);
    // An integer primary key is the row's identity in SQLite: changing it
    // changes the rowid, so the statement reports the row's new one.
    if (!q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? RETURNING rowid")
                       .arg(quoted(m_connection, name()), sets.join(QStringLiteral(", ")))))
        throw Error(errorText(q.lastError()));
    for (const QVariant &b : binds)
        q.addBindValue(b);
    q.addBindValue(rowId(row));
    if (!q.exec())
        throw DatabaseError(q.lastError());
    // If no row comes back, no row had this identity any more.
    if (!q.next())
        throw Error(QStringLiteral("Запись таблицы [%1] удалена другим пользователем").arg(name()));
    const qint64 id = q.value(0).toLongLong();
    q.finish();
    QSqlQuery r(db);
    r.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(selectList(), quoted(m_connection, name())));
    r.addBindValue(id);
    if (!r.exec() || !r.next())
        throw Error(errorText(r.lastError()));
    tr.commit();
    RowsChange change(*this);
    // The new identity is set before the row is re-read, keeping binary search or the hash
    // consistent with it.
    setRowId(row, id);
    QueryRowReader reader(r);
    readRow(row, reader, 1);
    return id;
}

void TTableData::deleteRow(int row)
{
    checkLoaded();
    if (row < 0 || row >= rowCount() || !isAlive(row))
        throw Error(QStringLiteral("Нет текущей записи в таблице [%1]").arg(name()));
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    WriteTransaction tr(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(m_connection, name())));
    q.addBindValue(rowId(row));
    if (!q.exec())
        throw Error(errorText(q.lastError()));
    tr.commit();
    RowsChange change(*this);
    // The row keeps its position, so rowCount is unchanged, and only m_liveCount drops. In
    // ascending mode its id stays in m_rowIds, and rowOfRowId skips it through m_alive.
    m_alive[row] = false;
    if (!m_idsAscending)
        m_rowOfId.remove(rowId(row));
    --m_liveCount;
}

// Works whether or not the rows are loaded. A loaded table stays loaded with no rows.
void TTableData::deleteAllRows()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.isValid())
        reconnectIfLost(db);
    if (!db.isValid() || !db.isOpen())
        throw Error(QStringLiteral("База данных таблицы [%1] не открыта").arg(name()));
    WriteTransaction tr(db);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("DELETE FROM %1").arg(quoted(m_connection, name()))))
        throw Error(errorText(q.lastError()));
    tr.commit();
    if (m_loaded) {
        RowsChange change(*this);
        clear();
    }
}

int TTableData::findFirst(int c, const QVariant &value) const
{
    if (!m_loaded || c < 0 || !value.isValid())
        return -1;
    // Any change of the rows bumps m_version, so every cached index is dropped and rebuilt on
    // demand.
    if (m_firstRowVersion != m_version) {
        m_firstRow.clear();
        m_firstRowVersion = m_version;
    }
    auto it = m_firstRow.find(c);
    if (it == m_firstRow.end()) {
        FirstRowIndex idx;
        // Rows are inserted from the last to the first, so each key ends up holding its first live
        // row.
        for (int r = rowCount() - 1; r >= 0; --r) {
            if (!m_alive[r])
                continue;
            if (m_isText[c])
                idx.text.insert(text(c, r), r);
            else
                idx.number.insert(numberKey(number(c, r)), r);
        }
        it = m_firstRow.insert(c, std::move(idx));
    }
    if (m_isText[c])
        return it->text.value(value.toString(), -1);
    bool ok = false;
    const double x = value.toDouble(&ok);
    // A value that does not convert to a number finds no row.
    return ok ? it->number.value(numberKey(x), -1) : -1;
}

// Compiled filters are cached by their text alone. The resolver maps field names through
// columnIndex and reports whether each column is text. Reaching MaxCachedFilters empties the whole
// cache before the new entry is stored.
std::shared_ptr<const CompiledFilter> TTableData::compiledFilter(const QString &text, const QString &objectName)
{
    auto it = m_filters.constFind(text);
    if (it != m_filters.constEnd())
        return it.value();
    const CompiledFilter::Resolver resolve = [this](const QString &n) -> std::optional<CompiledFilter::ColumnRef> {
        const int c = columnIndex(n);
        if (c < 0)
            return std::nullopt;
        return CompiledFilter::ColumnRef{c, m_isText[c]};
    };
    auto f = CompiledFilter::compile(text, resolve, objectName);
    if (m_filters.size() >= MaxCachedFilters)
        m_filters.clear();
    m_filters.insert(text, f);
    return f;
}

void TTableData::addObserver(TDataTable *t)
{
    // Adding an observer twice has no effect.
    if (!m_observers.contains(t))
        m_observers.append(t);
}

void TTableData::removeObserver(TDataTable *t) { m_observers.removeAll(t); }

void TTableData::aboutToChange()
{
    // The list is copied, so an observer that adds or removes itself during the notification does
    // not disturb the loop.
    const QList<TDataTable *> observers = m_observers;
    for (TDataTable *t : observers)
        t->storeAboutToChange();
}

void TTableData::changed()
{
    // The version is bumped before observers hear of the change, so a findFirst made from
    // storeChanged rebuilds its index.
    ++m_version;
    const QList<TDataTable *> observers = m_observers;
    for (TDataTable *t : observers)
        t->storeChanged();
}

} // namespace kv
