/*
 * Keeps one pending record per table object and writes it through the table. edit(), insert() or
 * append() starts a pending record. setValue() converts each typed value and stores it by field
 * name, and value() shows either the pending value or the table's. post() writes the record as a
 * new row or as changes to the remembered record, while cancel() drops it. Each state change sends
 * stateAboutToChange() while the old buffer is still readable, and stateChanged() after it.
 */
#include "DataEditor.h"

#include "core/SqlDialect.h"

#include "core/Data.h"
#include "core/TableData.h"
#include "tools/Errors.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

namespace {


// The database's key violation in the user's words.
Error readableWriteError(const DatabaseError &e, const TDataTable &table)
{
    if (e.isUniqueViolation())
        return Error(QStringLiteral("Запись с таким ключом уже есть в таблице [%1]").arg(table.tableName()));
    return e;
}

// Text typed for a number: blanks (thousands) dropped, comma or point.
QString numberText(const QString &text)
{
    // Example: "1 234,5", with an ordinary or a no-break space, becomes "1234.5", which the C
    // locale can then read.
    QString s = text.trimmed();
    s.remove(QLatin1Char(' '));
    s.remove(QChar(0x00A0));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

} // namespace

TDataEditor &TDataEditor::of(TDataTable &table)
{
    // The editor is a direct child of its table, so the table owns it and later calls find the
    // same one.
    if (auto *e = table.findChild<TDataEditor *>(QString(), Qt::FindDirectChildrenOnly))
        return *e;
    return *new TDataEditor(table);
}

TDataEditor::TDataEditor(TDataTable &table) : QObject(&table), m_table(table)
{
    // A table closed under a pending record loses it.
    connect(&table, &TDataSet::dataChanged, this, [this] {
        // Every data change of the table reaches here, but only one that leaves the table inactive
        // (close()) drops the pending record.
        if (isEditing() && !m_table.isActive())
            cancel();
    });
}

void TDataEditor::setState(State s)
{
    if (m_state == s)
        return;
    Q_EMIT stateAboutToChange(s);
    m_state = s;
    Q_EMIT stateChanged();
}

void TDataEditor::edit()
{
    if (isEditing())
        return;
    // The record is remembered by its bookmark (row id) rather than its position, so it is found
    // again after the view re-sorts or filters.
    const qint64 bm = m_table.bookmark();
    if (bm < 0)
        throw Error(QStringLiteral("Нет текущей записи в таблице [%1]").arg(m_table.tableName()));
    m_values.clear();
    m_bookmark = bm;
    setState(State::Edit);
}

void TDataEditor::insert() { startNew(false); }

void TDataEditor::append() { startNew(true); }

void TDataEditor::startNew(bool atEnd)
{
    checkBrowseMode();
    if (!m_table.isActive())
        throw Error(QStringLiteral("Операция невозможна: таблица [%1] закрыта").arg(m_table.tableName()));
    m_values.clear();
    m_bookmark = -1;
    const int count = m_table.recordCount();
    // Example: with 10 records and the fourth current, this gives 3, the view position before the
    // current record. Append gives 10, past the last, and an empty table gives 0.
    m_insertAt = atEnd || count == 0 ? count : m_table.recNo() - 1;
    // A second insert in a row moves the pending record, so say so.
    if (m_state == State::Insert)
        Q_EMIT stateChanged();
    setState(State::Insert);
}

int TDataEditor::insertPosition() const
{
    if (m_state != State::Insert || m_writing)
        return -1;
    // Clamped because records deleted since the insert began can leave m_insertAt past the end of
    // the view.
    return std::clamp(m_insertAt, 0, m_table.recordCount());
}

void TDataEditor::checkBrowseMode()
{
    if (isEditing())
        post();
}

void TDataEditor::post()
{
    // Someone told of the write while it happens may ask to post again.
    if (m_state == State::Browse || m_writing)
        return;
    // The table announces the write before and after it happens. Before,
    // the pending record still reads as pending; after, a new record is the
    // table's own and no longer shown at the place where it was entered.
    m_writing = true;
    // On failure the flag is reset and the state, values and bookmark stay as they were, so the
    // user can correct the record and post again.
    try {
        if (m_state == State::Insert)
            writeNew();
        else
            writeChanges();
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
    // setState() is not used here because the buffer is cleared between the two signals; listeners
    // of stateAboutToChange can still read the posted values.
    Q_EMIT stateAboutToChange(State::Browse);
    m_state = State::Browse;
    m_values.clear();
    m_bookmark = -1;
    m_insertAt = -1;
    Q_EMIT stateChanged();
}

void TDataEditor::writeNew()
{
    QVariantMap values;
    // Fields cleared back to no value are left out of the new row.
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        if (it.value().isValid())
            values.insert(it.key(), it.value());
    try {
        m_table.appendRecord(values);
    } catch (const DatabaseError &e) {
        throw readableWriteError(e, m_table);
    }
}

void TDataEditor::writeChanges()
{
    // When nothing changed there is no write, and the table is not moved.
    if (m_values.isEmpty())
        return;
    QVariantMap values;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        QVariant v = it.value();
        if (!v.isValid()) { // a cleared field takes the empty value of its type
            const TField *f = m_table.findField(it.key());
            // Example: a cleared integer or money field is written as 0, and a cleared text or
            // date field as an empty string.
            const bool number = f && !f->def().isText() && f->dataType() != FieldType::Date;
            v = number ? QVariant(0) : QVariant(QString());
        }
        values.insert(it.key(), v);
    }
    // The table writes only its current record, so the editor moves to the edited record and back
    // again. The suspended controls do not show the jump.
    DisabledControls off(m_table);
    const qint64 current = m_table.bookmark();
    if (!m_table.gotoBookmark(m_bookmark))
        throw Error(QStringLiteral("Запись таблицы [%1] удалена другим пользователем").arg(m_table.tableName()));
    try {
        m_table.updateRecord(values);
    } catch (const DatabaseError &e) {
        // Each failure path returns to the record that was current before re-throwing, just as the
        // success path does.
        if (current != m_bookmark)
            m_table.gotoBookmark(current);
        throw readableWriteError(e, m_table);
    } catch (const Error &) {
        if (current != m_bookmark)
            m_table.gotoBookmark(current);
        throw;
    }
    if (current != m_bookmark)
        m_table.gotoBookmark(current);
}

void TDataEditor::cancel()
{
    if (!isEditing())
        return;
    Q_EMIT stateAboutToChange(State::Browse);
    m_values.clear();
    m_bookmark = -1;
    m_insertAt = -1;
    m_state = State::Browse;
    Q_EMIT stateChanged();
}

void TDataEditor::deleteCurrent()
{
    switch (m_state) {
    case State::Insert:
        cancel();
        return;
    case State::Edit: {
        const qint64 bm = m_bookmark;
        cancel();
        // The edited record is made current first; if it has gone from the view, nothing is
        // deleted.
        if (!m_table.gotoBookmark(bm))
            return;
        break;
    }
    case State::Browse:
        break;
    }
    m_table.deleteRecord();
}

bool TDataEditor::isModified(const QString &fieldName) const
{
    const TField *f = m_table.findField(fieldName);
    // The stored key is the field's declared name, so any spelling that findField() accepts finds
    // it.
    return isEditing() && f && m_values.contains(f->fieldName());
}

QVariant TDataEditor::value(const QString &fieldName) const
{
    const TField *f = m_table.findField(fieldName);
    if (!f)
        return {};
    if (!isEditing())
        return f->value();
    switch (f->fieldKind()) {
    case FieldKind::Calculated:
        return {};
    case FieldKind::Lookup:
        return lookupValue(*f);
    case FieldKind::Data:
        break;
    }
    auto it = m_values.constFind(f->fieldName());
    if (it != m_values.constEnd())
        return it.value();
    // A new record has no stored value for any field the user has not set.
    if (m_state == State::Insert)
        return {};
    // While editing, the table may have moved off the edited record. The value is then read at
    // that record's view position, and is invalid when the record is out of the view.
    if (m_table.bookmark() == m_bookmark)
        return f->value();
    return f->valueAt(m_table.viewIndexOfBookmark(m_bookmark));
}

QVariant TDataEditor::lookupValue(const TField &field) const
{
    const FieldDef &d = field.def();
    // The key is read through value(), so a pending change of the key field changes what the
    // lookup shows before it is posted.
    const QVariant key = value(d.keyField);
    if (!key.isValid())
        return {};
    TDM *dm = TDM::instance();
    TTableData *data = dm ? dm->tableData(d.lookupTable) : nullptr;
    if (!data || !data->isLoaded())
        return {};
    // The row that findFirst() gives for the key in the lookup-key column supplies the result
    // column. A missing row or column reads as no value.
    const int row = data->findFirst(data->columnIndex(d.lookupKey), key);
    const int result = data->columnIndex(d.lookupResult);
    return row < 0 || result < 0 ? QVariant() : data->value(result, row);
}

void TDataEditor::setValue(const QString &fieldName, const QVariant &value)
{
    if (!isEditing())
        throw Error(QStringLiteral("Таблица [%1] не в режиме редактирования").arg(m_table.tableName()));
    const TField *f = m_table.findField(fieldName);
    if (!f)
        throw Error(QStringLiteral("Поле [%1] не найдено в таблице [%2]").arg(fieldName, m_table.tableName()));
    if (f->fieldKind() == FieldKind::Lookup) { // the key decides what a lookup field shows
        // The key field receives the value and sends its own valueChanged(), then the lookup field
        // reports a change too.
        setValue(f->def().keyField, value);
        Q_EMIT valueChanged(f->fieldName());
        return;
    }
    if (f->isReadOnly())
        throw Error(QStringLiteral("Поле [%1] таблицы [%2] изменять нельзя").arg(f->fieldName(), m_table.tableName()));
    m_values.insert(f->fieldName(), convert(*f, value));
    Q_EMIT valueChanged(f->fieldName());
}

QVariant TDataEditor::convert(const TField &field, const QVariant &value)
{
    const FieldDef &d = field.def();
    const bool isString = value.metaType().id() == QMetaType::QString;
    // A blank string for a non-text field means no value. writeChanges() turns it into 0 or an
    // empty string, and writeNew() leaves it out.
    if (!value.isValid() || (isString && value.toString().trimmed().isEmpty() && !d.isText()))
        return {};
    switch (d.type) {
    case FieldType::String: {
        const QString s = value.toString();
        if (d.size > 0 && s.size() > d.size)
            throw Error(QStringLiteral("Значение поля [%1] длиннее %2 символов:\r\n%3")
                            .arg(d.displayLabel())
                            .arg(d.size)
                            .arg(s));
        return s;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc: {
        bool ok = false;
        qlonglong x = 0;
        if (isString) {
            // Text must be a whole number after numberText(): "12 345" gives 12345, while "12,5"
            // becomes "12.5" and is refused.
            x = numberText(value.toString()).toLongLong(&ok);
        } else {
            const double v = value.toDouble(&ok);
            // Non-text numbers must be finite and whole: 7.0 passes and 7.5 is refused. The 1e18
            // bound keeps the cast to qlonglong in range.
            ok = ok && std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e18;
            x = ok ? qlonglong(v) : 0;
        }
        if (!ok)
            throw Error(QStringLiteral("'%1' не является целым числом").arg(value.toString()));
        const qlonglong lo = d.type == FieldType::SmallInt ? -32768 : std::numeric_limits<qint32>::min();
        const qlonglong hi = d.type == FieldType::SmallInt ? 32767 : std::numeric_limits<qint32>::max();
        if (x < lo || x > hi)
            throw Error(QStringLiteral("Значение %1 поля [%2] вне допустимого диапазона (от %3 до %4)")
                            .arg(x)
                            .arg(d.displayLabel())
                            .arg(lo)
                            .arg(hi));
        return qint32(x);
    }
    case FieldType::Decimal:
    case FieldType::Money: {
        bool ok = false;
        const double x = isString ? QLocale::c().toDouble(numberText(value.toString()), &ok) : value.toDouble(&ok);
        if (!ok || !std::isfinite(x))
            throw Error(QStringLiteral("'%1' не является числом").arg(value.toString()));
        if (d.type == FieldType::Decimal) {
            // Decimal rounds to d.size places. With size 2, 3.14159 becomes round(314.159) / 100 =
            // 3.14.
            const double p = std::pow(10.0, d.size);
            return std::round(x * p) / p;
        }
        return x;
    }
    case FieldType::Date: {
        if (value.metaType().id() == QMetaType::QDate)
            return value;
        const QString s = value.toString().trimmed();
        // Day.month.year text is tried first, then the ISO form.
        QDate date = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid())
            date = QDate::fromString(s, Qt::ISODate);
        if (!date.isValid())
            throw Error(QStringLiteral("'%1' не является датой").arg(s));
        return date;
    }
    case FieldType::Boolean:
        return value.toBool();
    }
    return value;
}

} // namespace kv
