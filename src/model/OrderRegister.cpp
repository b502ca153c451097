#include "model/OrderRegister.h"

#include "core/Data.h"
#include "core/RegisterSchema.h"
#include "core/SqlDialect.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/TableDefs.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/OleDate.h"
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

const QString kTable = QStringLiteral("\"OrderLst\"");
const QString kColumns =
    QStringLiteral("\"No\", \"RegDate\", \"Customer\", \"Object\", \"Address\", \"Phone\", \"Cost\", \"Currency\", "
                   "\"OrderFile\", \"Note\"");

QString sqlText(const QSqlError &e) { return SqlErrorText(e); }

QSqlDatabase database(const QString &connection)
{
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
    if (!q.exec())
        throw Error(sqlText(q.lastError()));
}

// A text checked against the size of its field.
QString fitted(const QString &field, const QString &value)
{
    static const TableDef *def = findTableDef(QStringLiteral("OrderLst"));
    const FieldDef *f = def ? def->column(field) : nullptr;
    if (f && f->size > 0 && value.size() > f->size)
        throw Error(QStringLiteral("Значение поля [%1] таблицы [OrderLst] длиннее %2 символов:\r\n%3")
                        .arg(field)
                        .arg(f->size)
                        .arg(value));
    // A null text would be bound as NULL; the columns hold '' for none.
    return value.isNull() ? QString::fromLatin1("") : value;
}

QVariant dbValue(const QString &field, const QVariant &v)
{
    if (field.compare(QLatin1String("RegDate"), Qt::CaseInsensitive) == 0) {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(Qt::ISODate) : QString::fromLatin1(""); // '' when unknown, never NULL
    }
    if (field.compare(QLatin1String("Cost"), Qt::CaseInsensitive) == 0)
        return v.toDouble();
    if (field.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0)
        return v.toInt();
    return fitted(field, v.toString());
}

RegisterRow readRow(const QSqlQuery &q)
{
    RegisterRow r;
    r.No = q.value(0).toString();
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

// The row whose number equals no apart from letter case (Windows-1251
// rules), found by the key column the program fills.
std::optional<RegisterRow> findIn(const QSqlDatabase &db, const QString &no)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE \"NoKey\" = ?").arg(kColumns, kTable));
    q.addBindValue(registerNumberKey(no));
    exec(q);
    if (!q.next())
        return std::nullopt;
    return readRow(q);
}

// Moves a file without replacing one that is there (another workplace may
// have taken the name meanwhile); 0 or the system's error code.
int moveWithoutReplacing(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to))
        return EEXIST;
    int err = EXDEV;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return 0;
    err = errno;
    if (err != EXDEV && err != EINVAL && err != ENOSYS)
        return err;
#endif
    // Another file system (or one without the flag): QFile copies and removes,
    // and never overwrites.
    errno = 0;
    QFile file(from);
    if (file.rename(to))
        return 0;
    if (QFileInfo::exists(to))
        return EEXIST;
    return errno != 0 ? errno : err;
}

QVariantMap headerValues(const RegisterRow &r)
{
    return {{QStringLiteral("RegDate"), r.RegDate}, {QStringLiteral("Customer"), r.Customer},
            {QStringLiteral("Phone"), r.Phone},     {QStringLiteral("Object"), r.Object},
            {QStringLiteral("Address"), r.Address}, {QStringLiteral("Cost"), r.Cost},
            {QStringLiteral("Currency"), r.Currency}};
}

// A row's values in the order of kColumns, cut to the columns' sizes.
QVariantList columnValues(const RegisterRow &row)
{
    return {fitted(QStringLiteral("No"), row.No),
            dbValue(QStringLiteral("RegDate"), row.RegDate),
            fitted(QStringLiteral("Customer"), row.Customer),
            fitted(QStringLiteral("Object"), row.Object),
            fitted(QStringLiteral("Address"), row.Address),
            fitted(QStringLiteral("Phone"), row.Phone),
            row.Cost,
            row.Currency,
            fitted(QStringLiteral("OrderFile"), row.OrderFile),
            fitted(QStringLiteral("Note"), row.Note)};
}

} // namespace

RegisterRow RegisterRowOf(const TkvfOrder &order, const QString &fileRef)
{
    RegisterRow r;
    r.No = order.OrderNo;
    r.RegDate = dateFromOle(order.OrderDate);
    r.Customer = order.Customer;
    r.Object = order.ObjectName;
    r.Address = order.Address;
    r.Phone = order.Phone;
    r.Cost = order.TotalWithVAT().toDouble();
    r.Currency = order.Currency;
    r.OrderFile = fileRef;
    return r;
}

// ------------------------------------------------------------------ register

TOrderRegister::TOrderRegister(const QString &connectionName) : m_connection(connectionName) {}

TOrderRegister::TOrderRegister() : m_connection(DM().connectionName(DatabaseKind::Registry)) {}

QList<RegisterRow> TOrderRegister::rows() const
{
    QSqlQuery q(database(m_connection));
    q.setForwardOnly(true);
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
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<RegisterRow> TOrderRegister::find(const QString &no) const
{
    return findIn(database(m_connection), no);
}

bool TOrderRegister::add(const RegisterRow &row)
{
    QSqlDatabase db = database(m_connection);
    const QVariantList values = columnValues(row);
    WriteTransaction tr(db);
    // Checked inside the transaction: another workplace may have added the
    // number since this one last looked.
    if (findIn(db, row.No))
        return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO %1 (%2, \"NoKey\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(kTable, kColumns));
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.addBindValue(registerNumberKey(row.No));
    if (!q.exec()) {
        // The key index is the last word when a writer got past the check.
        if (isUniqueViolation(q.lastError()))
            return false;
        throw Error(sqlText(q.lastError()));
    }
    tr.commit();
    return true;
}

bool TOrderRegister::save(const RegisterRow &row, const QString &lastNo)
{
    QSqlDatabase db = database(m_connection);
    // The note is the register's own: saving an order never writes it.
    QVariantList values = columnValues(row);
    values.removeLast();
    WriteTransaction tr(db);
    std::optional<RegisterRow> existing;
    if (!lastNo.isEmpty() && !cp1251::equalsIgnoreCase(lastNo, row.No))
        existing = findIn(db, lastNo);
    if (existing) {
        // A renumbered order must not take the number of another row.
        const std::optional<RegisterRow> other = findIn(db, row.No);
        if (other && other->No != existing->No)
            throw Error(QStringLiteral("Заказ № %1 уже существует\r\nв реестре заказов!").arg(other->No));
    } else {
        existing = findIn(db, row.No);
    }
    QSqlQuery q(db);
    if (existing) {
        q.prepare(QStringLiteral("UPDATE %1 SET \"No\" = ?, \"RegDate\" = ?, \"Customer\" = ?, \"Object\" = ?, "
                                 "\"Address\" = ?, \"Phone\" = ?, \"Cost\" = ?, \"Currency\" = ?, \"OrderFile\" = ?, "
                                 "\"NoKey\" = ? WHERE \"No\" = ?")
                      .arg(kTable));
    } else {
        q.prepare(QStringLiteral("INSERT INTO %1 (%2, \"NoKey\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)")
                      .arg(kTable, kColumns));
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.addBindValue(registerNumberKey(row.No));
    if (existing)
        q.addBindValue(existing->No);
    exec(q);
    tr.commit();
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
    if (values.isEmpty())
        return find(no).has_value();
    QStringList sets;
    QVariantList binds;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const auto name = std::find_if(allowed.begin(), allowed.end(), [&](const QString &a) {
            return a.compare(it.key(), Qt::CaseInsensitive) == 0;
        });
        if (name == allowed.end())
            throw Error(QStringLiteral("Поле [%1] таблицы [OrderLst] изменять нельзя").arg(it.key()));
        sets << QStringLiteral("\"%1\" = ?").arg(*name);
        binds << dbValue(*name, it.value());
    }
    QSqlDatabase db = database(m_connection);
    WriteTransaction tr(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE \"No\" = ?").arg(kTable, sets.join(QStringLiteral(", "))));
    for (const QVariant &b : binds)
        q.addBindValue(b);
    q.addBindValue(no);
    exec(q);
    const bool found = q.numRowsAffected() > 0;
    tr.commit();
    return found;
}

bool TOrderRegister::remove(const QString &no)
{
    QSqlDatabase db = database(m_connection);
    WriteTransaction tr(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE \"No\" = ?").arg(kTable));
    q.addBindValue(no);
    exec(q);
    const bool found = q.numRowsAffected() > 0;
    tr.commit();
    return found;
}

void TOrderRegister::clear()
{
    QSqlDatabase db = database(m_connection);
    WriteTransaction tr(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM %1").arg(kTable));
    exec(q);
    tr.commit();
}

// ------------------------------------------------------------------ files

QString RegisteredFilePath(const QString &fileRef)
{
    return ExpandRelativePath(OrdersDir, fileRef);
}

QString RegisterFileRef(const QString &path)
{
    return MakeRelativePath(OrdersDir, QFileInfo(path).absoluteFilePath());
}

QString MovedFileBaseName(const QString &fileName)
{
    // Both separators count: references written on Windows use "\".
    QString name = fileName;
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(cut + 1);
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
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    QString target = JoinPath(folder, base + ext);
    for (int n = 1; n <= 10000 && QFileInfo::exists(target); ++n)
        target = JoinPath(folder, QStringLiteral("%1~%2").arg(base).arg(n) + ext);
    return target;
}

QStringList MoveOrderFiles(const QStringList &paths, RegisterFolder folder)
{
    const bool archive = folder == RegisterFolder::Archive;
    const QString dir = archive ? ArchiveDir : RecycledDir;
    QStringList moved;
    for (const QString &path : paths) {
        if (!QFileInfo(path).isFile()) {
            ShowWarningBox((archive ? QStringLiteral("Заказ не был помещен в архив,\r\nт.к. не найден "
                                                     "соответствующий ему файл:\r\n%1.")
                                    : QStringLiteral("Заказ не был помещен в мусорку,\r\nт.к. не найден "
                                                     "соответствующий ему файл:\r\n%1."))
                               .arg(path));
            continue;
        }
        QDir().mkpath(dir);
        const QString target = FreeTargetName(dir, path);
        if (const int code = moveWithoutReplacing(path, target); code != 0) {
            ShowErrorBox(QStringLiteral("Ошибка %1 переноса файла\r\n%2\r\nв %3!").arg(code).arg(path, target));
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
    WaitCursor wait;
    for (const QString &file : files) {
        TkvfOrder order;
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
            if (reg.add(RegisterRowOf(order, RegisterFileRef(file)))) {
                ++result.added;
                continue;
            }
            ShowErrorBox(QStringLiteral("Загружаемый заказ № %1 уже существует\r\nв реестре заказов, Вы можете "
                                        "только\r\nобновить данные!")
                             .arg(order.OrderNo));
            ++result.refused;
        } catch (const Error &e) {
            ++result.refused;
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
            if (!row || row->No != no)
                continue; // deleted by another workplace meanwhile
            reg.remove(no);
            files << RegisteredFilePath(row->OrderFile);
        }
    } catch (const Error &e) {
        ShowErrorBox(QStringLiteral("Ошибка удаления из реестра!\r\n(%1)").arg(e.text()));
        return {};
    }
    return files;
}

QStringList RemoveRegisterRows(TOrderRegister &reg, const QStringList &numbers, bool archive, bool moveToRecycled)
{
    WaitCursor wait;
    const QStringList files = DeleteRegisterRows(reg, numbers);
    if (archive)
        return MoveOrderFiles(files, RegisterFolder::Archive);
    if (moveToRecycled)
        return MoveOrderFiles(files, RegisterFolder::Recycled);
    return {};
}

bool EmptyRegister(TOrderRegister &reg)
{
    try {
        reg.clear();
    } catch (const Error &e) {
        ShowErrorDetail(QStringLiteral("Ошибка очистки реестра"), e.text());
        return false;
    }
    return true;
}

} // namespace kv
