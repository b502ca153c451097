/*
 * Keeps the shared register of orders in the SQL table OrderLst, where each row names an order
 * file relative to the orders folder. Every write runs inside a WriteTransaction. Number lookups
 * ignore letter case by going through the NoKey column that the program fills, and FileKey is
 * stored alongside each row's file reference. Rows can be removed while moving their files into
 * the archive or recycled folders without overwriting anything. The command functions at the end
 * load order files, call the register, show the messages and report what happened.
 */
#include "model/OrderRegister.h"

#include "core/Data.h"
#include "core/RegisterSchema.h"
#include "core/SqlDialect.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "tools/Errors.h"
#include "tools/FileState.h"
#include "tools/Messages.h"
#include "tools/OleDate.h"
#include "tools/StoredPath.h"
#include "tools/Strings.h"
#include "tools/WaitCursor.h"
#include "tools/Win1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace kv {

namespace {

// The quoted identifiers keep their letter case in SQL. kColumns fixes the column order that
// readRow and columnValues both rely on.
const QString kTable = QStringLiteral("\"OrderLst\"");
const QString kColumns =
    QStringLiteral("\"No\", \"RegDate\", \"Customer\", \"Object\", \"Address\", \"Phone\", \"Cost\", \"Currency\", "
                   "\"OrderFile\", \"Note\"");

QString sqlText(const QSqlError &e) { return SqlErrorText(e); }

QSqlDatabase database(const QString &connection)
{
    // The connection is looked up without being opened; it must already be open, or every register
    // call throws.
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    // A server connection lost since the last action is opened again.
    if (db.isValid())
        reconnectIfLost(db);
    if (!db.isValid() || !db.isOpen())
        throw Error(QStringLiteral("База данных реестра заказов не открыта"));
    return db;
}

void exec(QSqlQuery &q)
{
    // Every failed query turns into an Error with the database's text, which the command functions
    // catch and show.
    if (!q.exec())
        throw Error(sqlText(q.lastError()));
}

// A text as stored: whole, however long (names of legal persons routinely
// exceed the widths of the old table); a null text would be bound as NULL,
// and the columns hold '' for none.
QString fitted(const QString &value)
{
    return value.isNull() ? QString::fromLatin1("") : value;
}

QVariant dbValue(const QString &field, const QVariant &v)
{
    // Field names match here without regard to case. A date is stored as ISO text (yyyy-MM-dd),
    // and anything other than the three special fields is stored as fitted text.
    if (field.compare(QLatin1String("RegDate"), Qt::CaseInsensitive) == 0) {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(Qt::ISODate) : QString::fromLatin1(""); // '' when unknown, never NULL
    }
    if (field.compare(QLatin1String("Cost"), Qt::CaseInsensitive) == 0)
        return v.toDouble();
    if (field.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0)
        return v.toInt();
    return fitted(v.toString());
}

RegisterRow readRow(const QSqlQuery &q)
{
    RegisterRow r;
    r.No = q.value(0).toString();
    // Empty or malformed date text gives an invalid QDate.
    r.RegDate = QDate::fromString(q.value(1).toString(), Qt::ISODate);
    r.Customer = q.value(2).toString();
    r.Object = q.value(3).toString();
    r.Address = q.value(4).toString();
    r.Phone = q.value(5).toString();
    r.Cost = q.value(6).toDouble();
    r.Currency = q.value(7).toInt();
    r.OrderFile = q.value(8).toString();
    r.Note = q.value(9).toString();
    return r;
}

std::optional<RegisterRow> exactRow(const QSqlDatabase &db, const QString &no)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The number must match exactly, letter case included. Only the first row is read.
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE \"No\" = ?").arg(kColumns, kTable));
    q.addBindValue(no);
    exec(q);
    if (!q.next())
        return std::nullopt;
    return readRow(q);
}

// The row whose number equals no apart from letter case (Windows-1251
// rules), found by the key column the program fills.
std::optional<RegisterRow> findIn(const QSqlDatabase &db, const QString &no)
{
    const QString key = registerNumberKey(no);
    // The empty number has the empty key, which the key index leaves out.
    if (key.isEmpty())
        return exactRow(db, no);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The key index is partial: the planners use it only when the query
    // repeats its condition.
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE \"NoKey\" = ? AND \"NoKey\" <> ''").arg(kColumns, kTable));
    q.addBindValue(key);
    exec(q);
    if (!q.next())
        return std::nullopt;
    return readRow(q);
}

// Moves a file without replacing one that is there (another workplace may
// have taken the name meanwhile); 0 or the system's error code.
int moveWithoutReplacing(const QString &from, const QString &to)
{
    // An existing target is refused up front. The atomic no-replace rename below also covers a
    // target that appears after this check.
    if (QFileInfo::exists(to))
        return EEXIST;
    // EXDEV is the result if both renames fail and the fallback sets no errno of its own.
    int err = EXDEV;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return 0;
    err = errno;
    // Only cross-device moves or a missing flag fall through to the copy. Any other error, EEXIST
    // included, is returned as it is.
    if (err != EXDEV && err != EINVAL && err != ENOSYS)
        return err;
#endif
    // Another file system (or one without the flag): QFile copies and removes,
    // and never overwrites.
    errno = 0;
    QFile file(from);
    if (file.rename(to))
        return 0;
    // The target may have appeared between the first check and the copy.
    if (QFileInfo::exists(to))
        return EEXIST;
    return errno != 0 ? errno : err;
}

QString folderPath(RegisterFolder folder)
{
    // Any folder other than Archive maps to the recycled folder.
    return folder == RegisterFolder::Archive ? ArchiveDir : RecycledDir;
}

QString notMovedText(RegisterFolder folder, const QString &path)
{
    return (folder == RegisterFolder::Archive
                ? QStringLiteral("Заказ не был помещен в архив,\r\nт.к. не найден соответствующий ему файл:\r\n%1.")
                : QStringLiteral("Заказ не был помещен в мусорку,\r\nт.к. не найден соответствующий ему файл:\r\n%1."))
        .arg(path);
}

QString moveErrorText(int code, const QString &from, const QString &to)
{
    return QStringLiteral("Ошибка %1 переноса файла\r\n%2\r\nв %3!").arg(code).arg(from, to);
}

QVariantMap headerValues(const RegisterRow &r)
{
    // These are the header fields that a refresh rewrites. The number, file and note stay as they
    // are, and every key must be in updateFields' allowed list.
    return {{QStringLiteral("RegDate"), r.RegDate}, {QStringLiteral("Customer"), r.Customer},
            {QStringLiteral("Phone"), r.Phone},     {QStringLiteral("Object"), r.Object},
            {QStringLiteral("Address"), r.Address}, {QStringLiteral("Cost"), r.Cost},
            {QStringLiteral("Currency"), r.Currency}};
}

// A row's values in the order of kColumns.
QVariantList columnValues(const RegisterRow &row)
{
    // The note is last so that save can drop it with removeLast. Cost and Currency go in
    // unchanged.
    return {fitted(row.No),
            dbValue(QStringLiteral("RegDate"), row.RegDate),
            fitted(row.Customer),
            fitted(row.Object),
            fitted(row.Address),
            fitted(row.Phone),
            row.Cost,
            row.Currency,
            fitted(row.OrderFile),
            fitted(row.Note)};
}

// The file a row names must still be there once the write lock is held:
// another workplace may have moved it into the recycled or archive folder
// since it was read.
void requireFile(const RegisterRow &row)
{
    const QString path = RegisteredFilePath(row.OrderFile);
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("Невозможно найти файл заказа № %1!\r\nФайл: %2.").arg(row.No, path));
}

// One file holds one order (releaseRegisterFileRef), references resolved
// as the register resolves them.
void releaseFileRef(QSqlDatabase &db, const QString &fileRef, const QString &keepNo)
{
    // Given the number of the row that keeps the reference, and the path resolver used to compare
    // references.
    releaseRegisterFileRef(db, fileRef, keepNo, RegisteredFilePath);
}

} // namespace

RegisterRow RegisterRowOf(const TkvfOrder &order, const QString &fileRef)
{
    RegisterRow r;
    r.No = order.OrderNo;
    // The date comes from the order date even when OrderDateSet is off.
    r.RegDate = dateFromOle(order.OrderDate);
    r.Customer = order.Customer;
    r.Object = order.ObjectName;
    r.Address = order.Address;
    r.Phone = order.Phone;
    // The stored cost is the total including the tax, as a double, and the note stays empty.
    r.Cost = order.TotalWithVAT().toDouble();
    r.Currency = order.Currency;
    r.OrderFile = fileRef;
    return r;
}

// ------------------------------------------------------------------ register

TOrderRegister::TOrderRegister(const QString &connectionName) : m_connection(connectionName) {}

// Uses the connection that DM registers for the Registry database.
TOrderRegister::TOrderRegister() : m_connection(DM().connectionName(DatabaseKind::Registry)) {}

QList<RegisterRow> TOrderRegister::rows() const
{
    QSqlQuery q(database(m_connection));
    q.setForwardOnly(true);
    // Sorted by the number as the database orders text.
    q.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY \"No\"").arg(kColumns, kTable));
    exec(q);
    QList<RegisterRow> out;
    while (q.next())
        out << readRow(q);
    return out;
}

int TOrderRegister::count() const
{
    QSqlQuery q(database(m_connection));
    q.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(kTable));
    exec(q);
    // Zero if the query returns no row.
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<RegisterRow> TOrderRegister::find(const QString &no) const
{
    return findIn(database(m_connection), no);
}

// A file holds one order: add and save take the reference of the row's file
// away from every other row (releaseFileRef).
bool TOrderRegister::add(const RegisterRow &row)
{
    return insert(row, false);
}

bool TOrderRegister::addFile(const RegisterRow &row)
{
    return insert(row, true);
}

bool TOrderRegister::insert(const RegisterRow &row, bool fileMustExist)
{
    QSqlDatabase db = database(m_connection);
    // The values are built before the transaction, which keeps the locked part short.
    const QVariantList values = columnValues(row);
    WriteTransaction tr(db);
    // Checked inside the transaction: another workplace may have added the
    // number, or moved the file away, since this one last looked.
    if (findIn(db, row.No))
        return false;
    if (fileMustExist)
        requireFile(row);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO %1 (%2, \"NoKey\", \"FileKey\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(kTable, kColumns));
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.addBindValue(registerNumberKey(row.No));
    q.addBindValue(registerFileKey(fitted(row.OrderFile)));
    // Twelve binds: ten columns, then the two key columns.
    if (!q.exec()) {
        // The key index is the last word when a writer got past the check.
        if (isUniqueViolation(q.lastError()))
            return false;
        throw Error(sqlText(q.lastError()));
    }
    // The reference is released inside the same transaction, so the commit covers the new row and
    // the release together.
    releaseFileRef(db, row.OrderFile, row.No);
    tr.commit();
    return true;
}

bool TOrderRegister::save(const RegisterRow &row, const QString &lastNo)
{
    QSqlDatabase db = database(m_connection);
    // The note is the register's own: saving an order never writes it.
    QVariantList values = columnValues(row);
    // After dropping the note, nine values remain: UPDATE binds them, the two keys and the WHERE
    // number (twelve in all), and INSERT puts a literal '' for the note.
    values.removeLast();
    WriteTransaction tr(db);
    std::optional<RegisterRow> existing;
    // A lastNo that differs from the new number, apart from case, means renumbering. For example,
    // with lastNo "12" and new number "12a", the row "12" is updated to "12a" unless another row
    // already holds "12A".
    if (!lastNo.isEmpty() && !cp1251::equalsIgnoreCase(lastNo, row.No))
        existing = findIn(db, lastNo);
    if (existing) {
        // A renumbered order must not take the number of another row.
        const std::optional<RegisterRow> other = findIn(db, row.No);
        if (other && other->No != existing->No)
            throw Error(QStringLiteral("Заказ № %1 уже существует\r\nв реестре заказов!").arg(other->No));
    } else {
        // This runs with no lastNo, the same number, or a lastNo that is no longer in the table;
        // the save then updates or inserts by the new number.
        existing = findIn(db, row.No);
    }
    requireFile(row);
    QSqlQuery q(db);
    if (existing) {
        q.prepare(QStringLiteral("UPDATE %1 SET \"No\" = ?, \"RegDate\" = ?, \"Customer\" = ?, \"Object\" = ?, "
                                 "\"Address\" = ?, \"Phone\" = ?, \"Cost\" = ?, \"Currency\" = ?, \"OrderFile\" = ?, "
                                 "\"NoKey\" = ?, \"FileKey\" = ? WHERE \"No\" = ?")
                      .arg(kTable));
    } else {
        q.prepare(QStringLiteral("INSERT INTO %1 (%2, \"NoKey\", \"FileKey\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?)")
                      .arg(kTable, kColumns));
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.addBindValue(registerNumberKey(row.No));
    q.addBindValue(registerFileKey(fitted(row.OrderFile)));
    // The WHERE clause uses the number exactly as stored, which may differ in case from both
    // lastNo and row.No.
    if (existing)
        q.addBindValue(existing->No);
    exec(q);
    releaseFileRef(db, row.OrderFile, row.No);
    tr.commit();
    // Returns true when a row was inserted and false when an existing one was updated.
    return !existing;
}

bool TOrderRegister::updateHeader(const QString &no, const RegisterRow &values)
{
    return updateFields(no, headerValues(values));
}

bool TOrderRegister::updateFields(const QString &no, const QVariantMap &values)
{
    static const QStringList allowed{QStringLiteral("RegDate"), QStringLiteral("Customer"),
                                     QStringLiteral("Object"),  QStringLiteral("Address"),
                                     QStringLiteral("Phone"),   QStringLiteral("Cost"),
                                     QStringLiteral("Currency"), QStringLiteral("OrderFile"),
                                     QStringLiteral("Note")};
    // With nothing to change, no write happens; the result only tells whether a row with that
    // number exists, ignoring case.
    if (values.isEmpty())
        return find(no).has_value();
    QStringList sets;
    QVariantList binds;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const auto name = std::find_if(allowed.begin(), allowed.end(), [&](const QString &a) {
            return a.compare(it.key(), Qt::CaseInsensitive) == 0;
        });
        // An unknown key throws before any write. No, NoKey and FileKey cannot be set here.
        if (name == allowed.end())
            throw Error(QStringLiteral("Поле [%1] таблицы [OrderLst] изменять нельзя").arg(it.key()));
        // The SQL uses the allowed spelling, not the caller's letter case.
        sets << QStringLiteral("\"%1\" = ?").arg(*name);
        binds << dbValue(*name, it.value());
    }
    // Key columns that follow from the changed values are written in the same statement.
    const QVariantMap derived = derivedColumns(QStringLiteral("OrderLst"), values);
    for (auto it = derived.constBegin(); it != derived.constEnd(); ++it) {
        sets << QStringLiteral("\"%1\" = ?").arg(it.key());
        binds << it.value();
    }
    QSqlDatabase db = database(m_connection);
    WriteTransaction tr(db);
    QSqlQuery q(db);
    // Unlike find, the WHERE clause matches the number exactly, letter case included.
    q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE \"No\" = ?").arg(kTable, sets.join(QStringLiteral(", "))));
    for (const QVariant &b : binds)
        q.addBindValue(b);
    q.addBindValue(no);
    exec(q);
    // The result is whether a row matched the exact number.
    const bool found = q.numRowsAffected() > 0;
    tr.commit();
    return found;
}

bool TOrderRegister::remove(const QString &no)
{
    QSqlDatabase db = database(m_connection);
    WriteTransaction tr(db);
    QSqlQuery q(db);
    // Exact match on the number, and no file is touched.
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE \"No\" = ?").arg(kTable));
    q.addBindValue(no);
    exec(q);
    const bool found = q.numRowsAffected() > 0;
    tr.commit();
    return found;
}

std::optional<MovedFile> TOrderRegister::removeMovingFile(const QString &no, RegisterFolder folder)
{
    QSqlDatabase db = database(m_connection);
    // The write lock is taken before the file moves, so no other workplace can
    // register the file between the row going and the file going.
    WriteTransaction tr(db);
    // Exact match: a number that differs only in case finds no row and returns nullopt.
    const std::optional<RegisterRow> row = exactRow(db, no);
    if (!row)
        return std::nullopt;
    MovedFile m;
    m.from = RegisteredFilePath(row->OrderFile);
    // A missing file or a failed move still deletes the row. The result records which of these
    // happened so the caller can report it.
    if (!QFileInfo(m.from).isFile()) {
        m.missing = true;
    } else {
        const QString dir = folderPath(folder);
        QDir().mkpath(dir);
        const QString target = FreeTargetName(dir, m.from);
        m.error = moveWithoutReplacing(m.from, target);
        if (m.error == 0)
            m.to = target;
        else
            m.target = target;
    }
    try {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE \"No\" = ?").arg(kTable));
        q.addBindValue(no);
        exec(q);
        // The commit is inside the try, so a failed commit also moves the file back.
        tr.commit();
    } catch (const Error &e) {
        // The row stays, so its file goes back where the row says it is.
        if (!m.to.isEmpty() && moveWithoutReplacing(m.to, m.from) != 0)
            throw Error(QStringLiteral("%1\r\nФайл заказа остался в %2").arg(e.text(), m.to));
        // If the file went back, the original error goes up unchanged.
        throw;
    }
    return m;
}

void TOrderRegister::clear()
{
    QSqlDatabase db = database(m_connection);
    WriteTransaction tr(db);
    QSqlQuery q(db);
    // Every row goes, and no file is moved or removed.
    q.prepare(QStringLiteral("DELETE FROM %1").arg(kTable));
    exec(q);
    tr.commit();
}

// ------------------------------------------------------------------ files

QString RegisteredFilePath(const QString &fileRef)
{
    // Turns a stored reference into a path under the orders folder. RegisterFileRef builds
    // references the other way round.
    return ResolveStoredPath(ExpandRelativePath(OrdersDir, fileRef));
}

QString RegisterFileRef(const QString &path)
{
    return MakeRelativePath(OrdersDir, QFileInfo(path).absoluteFilePath());
}

QString MovedFileBaseName(const QString &fileName)
{
    // Both separators count: references written on Windows use "\".
    QString name = fileName;
    // A name without separators gives -1, so mid(0) keeps all of it.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(cut + 1);
    // Only the last extension is cut, and a name that starts with its only dot keeps it. For
    // example, "sub\Order.v2.kvf" becomes "Order.v2" and then "Order_v2".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return ReplaceUnsafeChars(name).replace(QLatin1Char('.'), QLatin1Char('_'));
}

QString FreeTargetName(const QString &folder, const QString &fileName)
{
    const QString base = MovedFileBaseName(fileName);
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension is the source name's text from its last dot, such as ".kvf".
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    QString target = JoinPath(folder, base + ext);
    // Tries "Order_v2.kvf", then "Order_v2~1.kvf" and so on up to ~10000. If all of those are
    // taken, the last one is returned and the move then fails with EEXIST.
    for (int n = 1; n <= 10000 && QFileInfo::exists(target); ++n)
        target = JoinPath(folder, QStringLiteral("%1~%2").arg(base).arg(n) + ext);
    return target;
}

QStringList MoveOrderFiles(const QStringList &paths, RegisterFolder folder)
{
    const QString dir = folderPath(folder);
    QStringList moved;
    // Each file is handled on its own: a missing file gets a warning, a failed move gets an error
    // box, and only the targets that were actually moved are returned.
    for (const QString &path : paths) {
        if (!QFileInfo(path).isFile()) {
            ShowWarningBox(notMovedText(folder, path));
            continue;
        }
        QDir().mkpath(dir);
        const QString target = FreeTargetName(dir, path);
        if (const int code = moveWithoutReplacing(path, target); code != 0) {
            ShowErrorBox(moveErrorText(code, path, target));
            continue;
        }
        moved << target;
    }
    return moved;
}

// ------------------------------------------------------------------ commands

RegisterFilesResult RegisterOrderFiles(TOrderRegister &reg, const QStringList &files)
{
    RegisterFilesResult result;
    // The wait cursor stays for the whole batch, message boxes included.
    WaitCursor wait;
    for (const QString &file : files) {
        TkvfOrder order;
        // Load failures have already been shown by the order.
        if (!order.LoadFromFile(file).loaded) { // the order has reported why
            ++result.refused;
            continue;
        }
        if (order.OrderNo.isEmpty()) {
            ShowErrorBox(QStringLiteral("Загружаемый заказ не имеет номера!\r\n"
                                        "Для учета заказа необходимо наличие номера."));
            ++result.refused;
            continue;
        }
        try {
            // Uses addFile, so the file must still exist inside the transaction; a duplicate
            // number returns false.
            if (reg.addFile(RegisterRowOf(order, RegisterFileRef(file)))) {
                ++result.added;
                continue;
            }
            ShowErrorBox(QStringLiteral("Загружаемый заказ № %1 уже существует\r\nв реестре заказов, Вы можете "
                                        "только\r\nобновить данные!")
                             .arg(order.OrderNo));
            ++result.refused;
        } catch (const Error &e) {
            ++result.refused;
            // Only register errors offer the choice to stop; aborting skips the files that remain.
            if (!AskOkAbort(QStringLiteral("Ошибка добавления заказа в реестр!\r\n(%1)\r\n\r\n"
                                           "Продолжать регистрацию?")
                                .arg(e.text()))) {
                result.aborted = true;
                break;
            }
        }
    }
    return result;
}

std::optional<QString> ExistingOrderFile(const RegisterRow &row)
{
    const QString path = RegisteredFilePath(row.OrderFile);
    if (QFileInfo(path).isFile())
        return path;
    ShowErrorBox(QStringLiteral("Невозможно найти файл заказа № %1!\r\nФайл: %2.").arg(row.No, path));
    return std::nullopt;
}

RefreshResult RefreshRegisterRow(TOrderRegister &reg, const QString &no)
{
    std::optional<RegisterRow> row;
    try {
        // The lookup ignores case, but the file's number must match the stored one exactly further
        // down.
        row = reg.find(no);
    } catch (const Error &e) {
        ShowErrorBox(QStringLiteral("Ошибка обновления заказа в реестр!\r\n(%1)").arg(e.text()));
        return RefreshResult::WriteFailed;
    }
    if (!row)
        return RefreshResult::NoRow;
    const std::optional<QString> path = ExistingOrderFile(*row);
    if (!path)
        return RefreshResult::MissingFile;
    WaitCursor wait;
    TkvfOrder order;
    if (!order.LoadFromFile(*path).loaded)
        return RefreshResult::LoadFailed;
    if (order.OrderNo != row->No) {
        ShowErrorBox(QStringLiteral("Изменился номер заказ, обновить данные невозможно!\r\n"
                                    "Перерегистрируйте заказ."));
        return RefreshResult::NumberChanged;
    }
    try {
        // The row keeps its stored file reference and is updated by its stored number.
        if (!reg.updateHeader(row->No, RegisterRowOf(order, row->OrderFile)))
            return RefreshResult::NoRow;
    } catch (const Error &e) {
        ShowErrorBox(QStringLiteral("Ошибка обновления заказа в реестр!\r\n(%1)").arg(e.text()));
        return RefreshResult::WriteFailed;
    }
    return RefreshResult::Refreshed;
}

QStringList DeleteRegisterRows(TOrderRegister &reg, const QStringList &numbers)
{
    QStringList files;
    try {
        for (const QString &no : numbers) {
            const std::optional<RegisterRow> row = reg.find(no);
            // A number that differs from the stored one only in case is skipped as well.
            if (!row || row->No != no)
                continue; // deleted by another workplace meanwhile
            // The files stay where they are; their paths are returned to the caller.
            reg.remove(no);
            files << RegisteredFilePath(row->OrderFile);
        }
    } catch (const Error &e) {
        ShowErrorBox(QStringLiteral("Ошибка удаления из реестра!\r\n(%1)").arg(e.text()));
        // The first error ends the loop and returns an empty list, even though rows removed before
        // it stay removed.
        return {};
    }
    return files;
}

QStringList RemoveRegisterRows(TOrderRegister &reg, const QStringList &numbers, bool archive, bool moveToRecycled)
{
    WaitCursor wait;
    // With neither flag set, rows are only deleted, and an empty list is returned.
    if (!archive && !moveToRecycled) {
        DeleteRegisterRows(reg, numbers);
        return {};
    }
    // Archive takes precedence when both flags are set.
    const RegisterFolder folder = archive ? RegisterFolder::Archive : RegisterFolder::Recycled;
    QStringList moved;
    for (const QString &no : numbers) {
        std::optional<MovedFile> m;
        try {
            // Each number runs in its own transaction, and the first register error stops the
            // rest.
            m = reg.removeMovingFile(no, folder);
        } catch (const Error &e) {
            ShowErrorBox(QStringLiteral("Ошибка удаления из реестра!\r\n(%1)").arg(e.text()));
            break;
        }
        // Shown after the transaction: a message box must never hold the
        // other workplaces' writes.
        if (!m)
            continue; // deleted by another workplace meanwhile
        if (m->missing)
            ShowWarningBox(notMovedText(folder, m->from));
        else if (m->error != 0)
            ShowErrorBox(moveErrorText(m->error, m->from, m->target));
        else
            moved << m->to;
    }
    return moved;
}

bool EmptyRegister(TOrderRegister &reg)
{
    try {
        reg.clear();
    } catch (const Error &e) {
        // Returns false after showing the error; any rows stay as the database left them.
        ShowErrorDetail(QStringLiteral("Ошибка очистки реестра"), e.text());
        return false;
    }
    return true;
}

} // namespace kv
