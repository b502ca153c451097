/*
 * Imports Paradox tables into the program's database: a folder of .db files into the catalogue's
 * tables, or one order list into the register table. Each source file is read whole by prepare. It
 * pairs schema columns with source fields by name, ignoring letter case, converts every value
 * through fitted, and drops with a warning any row holding a value that does not fit. Nothing is
 * written until all preparing is done. Progress counts every row twice, once when read and once
 * when written, so totals are twice the row count; Steps.finish closes the count even when dropped
 * rows left it short.
 */
#include "ParadoxImport.h"

#include "core/BulkInsert.h"
#include "core/Database.h"
#include "core/ParadoxTable.h"
#include "core/RegisterSchema.h"
#include "core/SqlDialect.h"
#include "core/TableDefs.h"
#include "tools/Errors.h"
#include "tools/OleDate.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

namespace kv {

namespace {

// Each call gives a new connection name ("kv_paradox_1", "kv_paradox_2", …), so two imports never
// share a connection; the atomic counter keeps the increment consistent across threads.
QString connectionNameForImport()
{
    static std::atomic<int> serial{0};
    return QStringLiteral("kv_paradox_%1").arg(++serial);
}

// A column the import writes: the schema's name and type and, when the
// program binds it, the size and kind it reads it as.
struct Target
{
    QString name;
    QString type; // TEXT, INTEGER, REAL
    // Null when the table has no definition or the column is not in it; fitted then checks only
    // against the SQL type and allows the full 64-bit range.
    const FieldDef *def = nullptr;
};

// The rows of one source table made fit for its catalogue or register table.
struct PreparedTable
{
    QString file, table;
    // columns, sourceFields and each row's values run in parallel, one entry per written column.
    QList<Target> columns;   // in the order of each row's values
    QList<int> sourceFields; // the source field of each column
    QList<QVariantList> rows;
    // Parallel to rows; read counts every source row, including those dropped.
    QList<int> rowNumbers;   // 1-based row of the source file
    qint64 read = 0;
};

// Formats a rejected value for a warning: byte arrays give only their size, longer texts are cut
// to 40 characters plus an ellipsis, and the result is put in guillemets.
QString shown(const QVariant &v)
{
    QString s;
    if (v.typeId() == QMetaType::QByteArray)
        return QStringLiteral("%1 байт").arg(v.toByteArray().size());
    if (v.typeId() == QMetaType::Double)
        s = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    else if (v.typeId() == QMetaType::QDate)
        s = v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    else
        s = v.toString();
    if (s.size() > 40)
        s = s.left(40) + QStringLiteral("…");
    return QStringLiteral("«%1»").arg(s);
}

struct Range
{
    // Inclusive bounds.
    qint64 low, high;
};

// SmallInt gives the 16-bit range and Integer or AutoInc the 32-bit one; anything else, a missing
// definition included, allows all of qint64. For example, 40000 in a SmallInt field is out of
// range.
Range integerRange(const FieldDef *def)
{
    if (def && def->type == FieldType::SmallInt)
        return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    if (def && (def->type == FieldType::Integer || def->type == FieldType::AutoInc))
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
}

// The value as it goes into the column, or the reason why it does not fit.
// A null source value takes the column's default.
std::optional<QVariant> fitted(const QVariant &v, const Target &t, QString &why)
{
    // An invalid QVariant counts as null as well.
    const bool null = v.isNull() || !v.isValid();
    const int id = v.typeId();
    if (t.type == QLatin1String("TEXT")) {
        // A null goes into a text column as an empty string, not as SQL NULL.
        if (null)
            return QVariant(QString::fromLatin1(""));
        QString s;
        // Date fields accept a QDate, a QDateTime (its time dropped), or a string in ISO or
        // dd.MM.yyyy form, so "05.03.2021" becomes "2021-03-05". Numbers and other types give an
        // invalid date and are rejected; a blank string becomes empty text.
        if (t.def && t.def->type == FieldType::Date) {
            // Register dates are ISO dates.
            QDate d;
            if (id == QMetaType::QDate)
                d = v.toDate();
            else if (id == QMetaType::QDateTime)
                d = v.toDateTime().date();
            else if (id == QMetaType::QString) {
                const QString text = v.toString().trimmed();
                if (text.isEmpty())
                    return QVariant(QString::fromLatin1(""));
                d = QDate::fromString(text, Qt::ISODate);
                if (!d.isValid())
                    d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
            }
            if (!d.isValid()) {
                why = QStringLiteral("не дата");
                return std::nullopt;
            }
            return QVariant(d.toString(Qt::ISODate));
        }
        switch (id) {
        case QMetaType::QString: s = v.toString(); break;
        case QMetaType::LongLong: s = QString::number(v.toLongLong()); break;
        // Shortest round-trip text, so 0.1 is written as "0.1" and not with seventeen digits.
        case QMetaType::Double: s = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest); break;
        case QMetaType::Bool: s = v.toBool() ? QStringLiteral("1") : QStringLiteral("0"); break;
        case QMetaType::QDate: s = v.toDate().toString(Qt::ISODate); break;
        case QMetaType::QTime: s = v.toTime().toString(Qt::ISODate); break;
        case QMetaType::QDateTime: s = v.toDateTime().toString(Qt::ISODate); break;
        default: why = QStringLiteral("двоичные данные в текстовом поле"); return std::nullopt;
        }
        // Length is counted in QString characters and checked only for String fields with a
        // positive size: with size 10, a 12-character value is rejected.
        if (t.def && t.def->type == FieldType::String && t.def->size > 0 && s.size() > t.def->size) {
            why = QStringLiteral("длиннее %1 знаков (%2)").arg(t.def->size).arg(s.size());
            return std::nullopt;
        }
        return QVariant(s);
    }

    // Every type other than TEXT is treated as numeric: INTEGER, or else real.
    const bool integer = t.type == QLatin1String("INTEGER");
    if (null)
        return integer ? QVariant(qint64(0)) : QVariant(0.0);
    double real = 0;
    // Set only when the source value is an exact integer, so 64-bit values beyond 2^53 never pass
    // through a double and lose digits.
    std::optional<qint64> whole;
    switch (id) {
    case QMetaType::LongLong: whole = v.toLongLong(); real = double(*whole); break;
    case QMetaType::Bool: whole = v.toBool() ? 1 : 0; real = double(*whole); break;
    case QMetaType::Double: real = v.toDouble(); break;
    case QMetaType::QDate: real = toOleDate(v.toDate()); break;
    case QMetaType::QDateTime: real = toOleDate(v.toDateTime()); break;
    // A time becomes a fraction of a day: 12:00 gives 0.5.
    case QMetaType::QTime: real = v.toTime().msecsSinceStartOfDay() / 86400000.0; break;
    case QMetaType::QString: {
        const QString text = v.toString().trimmed();
        if (text.isEmpty())
            return integer ? QVariant(qint64(0)) : QVariant(0.0);
        bool ok = false;
        // A string is tried as an integer first, then as a real with every comma turned into a
        // point, so "3,5" gives 3.5.
        const qint64 n = text.toLongLong(&ok);
        if (ok) {
            whole = n;
            real = double(n);
            break;
        }
        real = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (!ok) {
            why = QStringLiteral("не число");
            return std::nullopt;
        }
        break;
    }
    default: why = QStringLiteral("двоичные данные в числовом поле"); return std::nullopt;
    }
    // Only reals can be infinite or NaN; they are refused as not numbers.
    if (!whole && !std::isfinite(real)) {
        why = QStringLiteral("не число");
        return std::nullopt;
    }
    if (integer) {
        if (!whole) {
            // Accepts only reals with no fraction and within ±9e18, which lies inside qint64, so
            // the cast below is defined. 2.0 becomes 2; 2.5 is rejected.
            if (real != std::floor(real) || std::fabs(real) > 9.0e18) {
                why = QStringLiteral("дробное число в целом поле");
                return std::nullopt;
            }
            whole = qint64(real);
        }
        const Range r = integerRange(t.def);
        if (*whole < r.low || *whole > r.high) {
            why = QStringLiteral("вне диапазона %1…%2").arg(r.low).arg(r.high);
            return std::nullopt;
        }
        return QVariant(*whole);
    }
    // For Decimal the definition's size is the number of fraction digits. With size 2, 1.235
    // scales to 123.5 and is rejected, while 0.1 scales to 10.000000000000002 and passes, since
    // the tolerance is relative 1e-9 to absorb binary rounding.
    if (t.def && t.def->type == FieldType::Decimal) {
        // More fraction digits than the field keeps would be rounded away.
        const double scale = std::pow(10.0, t.def->size);
        const double scaled = real * scale;
        if (std::fabs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, std::fabs(scaled))) {
            why = QStringLiteral("больше %1 знаков после запятой").arg(t.def->size);
            return std::nullopt;
        }
    }
    // A real-typed column whose definition is SmallInt or Integer is still held to that integer
    // range, though fractions are kept.
    if ((t.def && t.def->type == FieldType::SmallInt) || (t.def && t.def->type == FieldType::Integer)) {
        const Range r = integerRange(t.def);
        if (real < double(r.low) || real > double(r.high)) {
            why = QStringLiteral("вне диапазона %1…%2").arg(r.low).arg(r.high);
            return std::nullopt;
        }
    }
    return QVariant(real);
}

// Reads the whole source table and fits its rows to the table's columns;
// excluded columns are the program's own (the register's keys).
PreparedTable prepare(ParadoxTable &source, const QString &table, const QStringList &excluded,
                      QStringList &warnings, const std::function<void()> &rowRead)
{
    PreparedTable p;
    p.file = QFileInfo(source.path()).fileName();
    p.table = table;
    // def may be null; then every Target gets a null def.
    const TableDef *def = findTableDef(table);
    const QList<SchemaColumn> schema = schemaColumns(table);
    const QString where = QStringLiteral("%1 → %2").arg(p.file, table);

    if (source.codePageAssumed())
        warnings << QStringLiteral("%1: кодовая страница в заголовке не указана, текст прочитан как Windows-1251")
                        .arg(p.file);

    QSet<int> used;
    // Each schema column not excluded takes the first source field with the same name, ignoring
    // case. A column the source lacks is left out of the insert with a warning.
    for (const SchemaColumn &c : schema) {
        if (excluded.contains(c.name))
            continue;
        int found = -1;
        for (int f = 0; f < source.fields().size(); ++f)
            if (source.fields().at(f).name.compare(c.name, Qt::CaseInsensitive) == 0) {
                found = f;
                break;
            }
        if (found < 0) {
            warnings << QStringLiteral("%1: в источнике нет поля [%2], оно получает значение по умолчанию")
                            .arg(where, c.name);
            continue;
        }
        used.insert(found);
        p.columns << Target{c.name, c.type, def ? def->column(c.name) : nullptr};
        p.sourceFields << found;
    }
    // Source fields no column took are reported and dropped, including a second field with an
    // already matched name.
    for (int f = 0; f < source.fields().size(); ++f)
        if (!used.contains(f))
            warnings << QStringLiteral("%1: поле [%2] (%3) в таблице неизвестно и не переносится")
                            .arg(where, source.fields().at(f).name, paradoxTypeName(source.fields().at(f).type));

    // A null value in the integer key column rejects the row instead of becoming 0 as other nulls
    // do.
    const QString key = integerKeyColumn(table);
    for (int i = 0; i < source.rowCount(); ++i) {
        const QVariantList values = source.row(i);
        ++p.read;
        // Called for every row read, dropped ones included, so the first half of progress always
        // advances by the row count.
        rowRead();
        QVariantList row;
        row.reserve(p.columns.size());
        bool fits = true;
        // Stops at the first column that does not fit; the warning gives the 1-based row, the
        // column, the shown value and the reason.
        for (int c = 0; c < p.columns.size() && fits; ++c) {
            const QVariant &v = values.at(p.sourceFields.at(c));
            const Target &t = p.columns.at(c);
            QString why;
            std::optional<QVariant> value;
            if (t.name == key && v.isNull())
                why = QStringLiteral("ключ записи пуст");
            else
                value = fitted(v, t, why);
            if (!value) {
                warnings << QStringLiteral("%1, запись %2, поле [%3]: значение %4 не помещается (%5); запись не перенесена")
                                .arg(where).arg(i + 1).arg(t.name, shown(v), why);
                fits = false;
                break;
            }
            row << *value;
        }
        if (fits) {
            p.rows << row;
            p.rowNumbers << i + 1;
        }
    }
    return p;
}

// Same order as the Targets, and so as each prepared row's values.
QStringList quotedNames(SqlBackend backend, const QList<Target> &columns)
{
    QStringList out;
    for (const Target &t : columns)
        out << quoteName(backend, t.name);
    return out;
}

// Throws Error with the SQL error text when the count cannot be read.
qint64 rowsIn(QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(sqlBackend(db), table))) || !q.next())
        throw Error(SqlErrorText(q.lastError()));
    return q.value(0).toLongLong();
}

void exec(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        throw Error(SqlErrorText(q.lastError()));
}

// A connection closed when the scope ends.
class ImportConnection
{
public:
    // Opens the database under a fresh name; the destructor closes it. db() passes false, so it
    // only returns the connection already opened here.
    ImportConnection(DatabaseKind kind, const QString &location) : name(connectionNameForImport())
    {
        openDatabase(kind, location, name);
    }
    ~ImportConnection() { closeDatabase(name); }
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
    const QString name;
};

// Throttles progress reports to every 64th step, the last step, and each change of label. With a
// total of 200 and one label, it reports at 64, 128, 192 and 200. It keeps a reference to the
// callback, so it must not outlive the caller's progress object.
class Steps
{
public:
    Steps(const ParadoxProgress &progress, qint64 total) : m_progress(progress), m_total(total) {}
    void step(const QString &what)
    {
        ++m_done;
        if (m_progress && (m_done % 64 == 0 || m_done == m_total || what != m_what))
            m_progress(m_done, m_total, what);
        m_what = what;
    }
    // Forces a final total-of-total report, because dropped or skipped rows never step and can
    // leave m_done below m_total.
    void finish(const QString &what)
    {
        if (m_progress)
            m_progress(m_total, m_total, what);
    }

private:
    const ParadoxProgress &m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    QString m_what;
};

} // namespace

ParadoxImportReport importParadoxCatalog(const QString &sourceDir, const QString &target, bool replace,
                                         const ParadoxProgress &progress)
{
    // The source must be a folder. The target must be one too, unless it names a server.
    if (!QFileInfo(sourceDir).isDir())
        throw Error(QStringLiteral("Каталог [%1] не найден").arg(QDir::toNativeSeparators(sourceDir)));
    if (!isServerLocation(target) && !QFileInfo(target).isDir())
        throw Error(QStringLiteral("Каталог [%1] не найден").arg(QDir::toNativeSeparators(target)));

    ParadoxImportReport report;
    const QStringList tables = schemaTables(DatabaseKind::Catalog);
    QList<std::pair<QString, QString>> matched; // file, table
    QHash<QString, QString> fileOfTable;
    const QFileInfoList files = QDir(sourceDir).entryInfoList(QDir::Files, QDir::Name);
    // Only files with a .db suffix, any letter case, are taken. The base name is matched to a
    // catalogue table ignoring case; "a.b.db" gives "a.b". Unmatched files are reported and
    // skipped.
    for (const QFileInfo &fi : files) {
        if (fi.suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) != 0)
            continue;
        QString table;
        for (const QString &t : tables)
            if (t.compare(fi.completeBaseName(), Qt::CaseInsensitive) == 0)
                table = t;
        if (table.isEmpty()) {
            report.warnings << QStringLiteral("%1: таблицы с таким именем в каталоге нет, файл не переносится")
                                   .arg(fi.fileName());
            continue;
        }
        // Two files for one table, such as Items.db and ITEMS.DB on a case-sensitive file system,
        // stop the import before anything is read.
        if (fileOfTable.contains(table))
            throw Error(QStringLiteral("Таблице [%1] соответствуют два файла: [%2] и [%3]")
                            .arg(table, fileOfTable.value(table), fi.fileName()));
        fileOfTable.insert(table, fi.fileName());
        matched.append({fi.filePath(), table});
    }
    // In the schema's order, whatever the file names' letter case.
    std::sort(matched.begin(), matched.end(),
              [&](const auto &a, const auto &b) { return tables.indexOf(a.second) < tables.indexOf(b.second); });
    // Nothing to import is an error, not an empty report.
    if (matched.isEmpty())
        throw Error(QStringLiteral("В [%1] нет таблиц Paradox с именами таблиц каталога")
                        .arg(QDir::toNativeSeparators(sourceDir)));

    // Every file is opened (its header and length checked) before any is read.
    std::vector<std::unique_ptr<ParadoxTable>> sources;
    qint64 total = 0;
    // Opening every file first means a bad header or length fails the whole import before any rows
    // are read; the row counts give the progress total.
    for (const auto &[file, table] : matched) {
        sources.push_back(std::make_unique<ParadoxTable>(file));
        total += sources.back()->rowCount();
    }
    Steps steps(progress, 2 * total);
    QList<PreparedTable> prepared;
    for (size_t i = 0; i < sources.size(); ++i) {
        const QString &table = matched.at(int(i)).second;
        prepared << prepare(*sources[i], table, {}, report.warnings, [&] { steps.step(table); });
        // The source is closed once its rows are prepared; only the prepared rows are kept.
        sources[i].reset();
    }

    try {
        ImportConnection connection(DatabaseKind::Catalog, target);
        QSqlDatabase db = connection.db();
        const SqlBackend backend = sqlBackend(db);
        // Without replace, any non-empty target table aborts before anything is deleted.
        if (!replace)
            for (const PreparedTable &p : prepared)
                if (rowsIn(db, p.table) > 0)
                    throw Error(QStringLiteral("Таблица [%1] каталога [%2] не пуста; замените её содержимое явно (--replace)")
                                    .arg(p.table, locationDisplayName(target)));
        // One write transaction covers every table; commit is reached only after all of them are
        // filled. Declared after the connection, it is destroyed before the connection closes.
        WriteTransaction tr(db);
        for (const PreparedTable &p : prepared) {
            try {
                QSqlQuery del(db);
                // Existing rows go first, so the table ends up holding exactly the kept source
                // rows.
                exec(del, QStringLiteral("DELETE FROM %1").arg(quoteName(backend, p.table)));
                // Rows keep the file's order as their identity where no integer
                // key gives one: the documentation's order of equal keys counts.
                const bool ownIdentity = integerKeyColumn(p.table).isEmpty();
                QStringList columns = quotedNames(backend, p.columns);
                if (ownIdentity)
                    columns << quoteName(backend, QStringLiteral("rowid"));
                BulkInsert insert(db, p.table, columns);
                qint64 identity = 0;
                for (const QVariantList &row : p.rows) {
                    for (const QVariant &v : row)
                        insert.add(v);
                    if (ownIdentity)
                        insert.add(++identity);
                    insert.endRow();
                    steps.step(p.table);
                }
                // Records the rows read and insert.finish()'s result for this table.
                report.tables << ParadoxImportedTable{p.file, p.table, p.read, insert.finish()};
            } catch (const Error &e) {
                throw Error(QStringLiteral("Таблица [%1] (из %2): %3").arg(p.table, p.file, e.text()));
            }
        }
        // Runs after every table is filled and before the commit.
        resumeKeySequences(db);
        tr.commit();
    } catch (const Error &e) {
        throw Error(QStringLiteral("Ошибка импорта в каталог [%1]:\r\n%2").arg(locationDisplayName(target), e.text()));
    }
    steps.finish(QString());
    return report;
}

ParadoxImportReport importParadoxRegister(const QString &file, const QString &connectionName, bool skipDuplicates,
                                          const RegisterFileResolver &resolve, const ParadoxProgress &progress)
{
    // Imports a single order-list file into the register table OrderLst, through the caller's
    // already open connection.
    const QString table = QStringLiteral("OrderLst");
    ParadoxImportReport report;
    ParadoxTable source(file);
    Steps steps(progress, 2 * qint64(source.rowCount()));
    // The register's keys are excluded from the source and computed per row by derivedColumns.
    const QStringList keys{QStringLiteral("NoKey"), QStringLiteral("FileKey")};
    PreparedTable p = prepare(source, table, keys, report.warnings, [&] { steps.step(table); });
    // Index of a prepared column by exact schema name, or -1 when the source lacked that field. No
    // is required; OrderFile is optional.
    const auto columnOf = [&](const char *name) {
        for (int c = 0; c < p.columns.size(); ++c)
            if (p.columns.at(c).name == QLatin1String(name))
                return c;
        return -1;
    };
    const int noColumn = columnOf("No");
    const int fileColumn = columnOf("OrderFile");
    if (noColumn < 0)
        throw Error(QStringLiteral("Файл [%1]: нет поля [No] с номером заказа").arg(QDir::toNativeSeparators(file)));

    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    const SqlBackend backend = sqlBackend(db);
    WriteTransaction tr(db);
    // The register's own numbers, read inside the write lock.
    QHash<QString, QString> taken; // number key -> where it is
    {
        QSqlQuery q(db);
        // Every existing number is stored under registerNumberKey, so numbers that normalize alike
        // collide; the value is the place named in a clash message.
        exec(q, QStringLiteral("SELECT \"No\" FROM %1").arg(quoteName(backend, table)));
        while (q.next())
            taken.insert(registerNumberKey(q.value(0).toString()), QStringLiteral("в реестре"));
    }
    QStringList clashes;
    struct Written
    {
        QString no, fileRef;
        int sourceRow = 0;
    };
    QList<Written> written;
    QStringList columns = quotedNames(backend, p.columns);
    for (const QString &k : keys)
        columns << quoteName(backend, k);
    BulkInsert insert(db, table, columns);
    // A blank number is skipped with a warning. A clashing one is recorded and skipped, and an
    // accepted one claims its key for this file row. If rows 3 and 7 share a number, row 7 clashes
    // with the entry for row 3.
    for (int r = 0; r < p.rows.size(); ++r) {
        const QVariantList &row = p.rows.at(r);
        const QString no = row.at(noColumn).toString();
        const int sourceRow = p.rowNumbers.at(r);
        if (no.trimmed().isEmpty()) {
            report.warnings << QStringLiteral("%1, запись %2: нет номера заказа; запись не перенесена")
                                   .arg(p.file).arg(sourceRow);
            continue;
        }
        const QString key = registerNumberKey(no);
        if (taken.contains(key)) {
            clashes << QStringLiteral("№ %1 (запись %2): номер уже есть %3").arg(no).arg(sourceRow).arg(taken.value(key));
            continue;
        }
        taken.insert(key, QStringLiteral("в записи %1 файла").arg(sourceRow));
        // The written values, by column name, feed derivedColumns; a key it does not return is
        // written as an empty string.
        QVariantMap values;
        for (int c = 0; c < p.columns.size(); ++c) {
            insert.add(row.at(c));
            values.insert(p.columns.at(c).name, row.at(c));
        }
        const QVariantMap derived = derivedColumns(table, values);
        for (const QString &k : keys)
            insert.add(derived.value(k, QString::fromLatin1("")));
        insert.endRow();
        // The order's number, its file reference (empty without an OrderFile column) and source
        // row, for the reference pass below.
        written << Written{no, fileColumn < 0 ? QString() : row.at(fileColumn).toString(), sourceRow};
        steps.step(table);
    }
    // Clashes without skipDuplicates throw before insert.finish() and tr.commit() are reached.
    if (!clashes.isEmpty() && !skipDuplicates)
        throw Error(QStringLiteral("Номера заказов повторяются, импорт не выполнен (пропустить такие записи: "
                                   "--skip-duplicates):\r\n%1")
                        .arg(clashes.join(QStringLiteral("\r\n"))));
    for (const QString &c : clashes)
        report.warnings << QStringLiteral("%1: %2; запись не перенесена").arg(p.file, c);
    report.tables << ParadoxImportedTable{p.file, table, p.read, insert.finish()};
    // As though the rows were registered one after another: the last row
    // naming a file keeps it. Walked from the end, a row that lost its
    // reference to a later one takes nothing from anybody.
    QSet<QString> released;
    QStringList releaseWarnings;
    // Walks the written rows from last to first. releaseRegisterFileRef returns the numbers whose
    // reference to the same file was removed; those go into released and are skipped when reached.
    // With rows A and B both naming file f, B is visited first and removes A's reference, and A is
    // then skipped. prepend puts the warnings back in file order.
    for (qsizetype i = written.size() - 1; i >= 0; --i) {
        const Written &w = written.at(i);
        if (released.contains(w.no))
            continue;
        for (const QString &other : releaseRegisterFileRef(db, w.fileRef, w.no, resolve)) {
            released.insert(other);
            releaseWarnings.prepend(QStringLiteral("%1, запись %2: файл %3 хранит заказ № %4; у заказа № %5 "
                                                   "ссылка на этот файл снята")
                                        .arg(p.file)
                                        .arg(w.sourceRow)
                                        .arg(w.fileRef, w.no, other));
        }
    }
    report.warnings << releaseWarnings;
    // The commit comes after the reference pass, so the inserted rows and the removed references
    // are committed together.
    tr.commit();
    steps.finish(QString());
    return report;
}

} // namespace kv
