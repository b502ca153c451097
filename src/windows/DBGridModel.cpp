/*
 * Presents the rows of a table object's view plus the record being entered, reading the edited row
 * from the editor's buffer and every other row from its fields. It keeps m_rows and m_pending as
 * the views were last told and turns table and editor signals into Qt model notifications. A new
 * order becomes a layout change that moves persistent indexes by bookmark, any other table change
 * becomes a reset, and starting or dropping a new record inserts or removes a single row. Edits go
 * through setCellValue, which converts the value, skips unchanged cells and starts editing the
 * row's record through beginEditAt before setting the field in the editor.
 */
#include "DBGridModel.h"

#include "core/Data.h"
#include "core/DataEditor.h"
#include "core/DataSet.h"
#include "core/TableData.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/Win1251.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QPalette>

namespace kv {

namespace {

// Groups of three digits separated by blanks.
QString withThousands(const QString &number)
{
    // Blanks are inserted from the right so that earlier positions stay valid, and never after the
    // minus sign. For "-1234567,5000": sign 1, end 8; a blank at 5 gives "-1234 567,5000", then
    // one at 2 gives "-1 234 567,5000"; i = -1 stops.
    const int sign = number.startsWith(QLatin1Char('-')) ? 1 : 0;
    int end = number.indexOf(QLatin1Char(','));
    if (end < 0)
        end = number.size();
    QString out = number;
    for (int i = end - 3; i > sign; i -= 3)
        out.insert(i, QLatin1Char(' '));
    return out;
}

// A real in the program's display convention (decimal comma); decimals < 0
// gives the shortest exact form.
QString commaNumber(double x, int decimals)
{
    // Adding zero turns a negative zero into a positive one before formatting.
    x += 0.0; // no "-0"
    QString s = decimals < 0 ? QLocale::c().toString(x, 'f', QLocale::FloatingPointShortest)
                             : QLocale::c().toString(x, 'f', decimals);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    // A small negative amount rounded away, such as -0.00001 with four decimals, formats as
    // "-0,0000"; the sign is dropped.
    if (decimals > 0 && (s == QLatin1String("-0,") + QString(decimals, QLatin1Char('0'))))
        s.remove(0, 1);
    return s;
}

// forEditing picks the form a cell editor starts with: money without thousand groups and in its
// shortest exact form.
QString valueText(const TField *field, const QVariant &v, bool forEditing)
{
    if (!field || !v.isValid())
        return {};
    // A lookup field's value is already the looked-up text, shown as is.
    if (field->fieldKind() == FieldKind::Lookup)
        return v.toString();
    switch (field->dataType()) {
    case FieldType::String:
        return v.toString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
        return QString::number(v.toLongLong());
    case FieldType::Decimal:
        return commaNumber(v.toDouble(), -1);
    case FieldType::Money:
        // Amounts in lists carry four decimals; no currency name follows.
        return forEditing ? commaNumber(v.toDouble(), -1) : withThousands(commaNumber(v.toDouble(), 4));
    case FieldType::Date: {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    case FieldType::Boolean:
        // Booleans show as "1" or "0"; check columns draw them as check boxes instead.
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    }
    // Types without a case of their own fall back to the variant's text.
    return v.toString();
}

} // namespace

const QString TDBGridModel::IndicatorBrowse = QStringLiteral("\u25BA");
const QString TDBGridModel::IndicatorEdit = QStringLiteral("\u270E");
const QString TDBGridModel::IndicatorInsert = QStringLiteral("*");

bool TDBGridModel::isNumberType(FieldType t)
{
    switch (t) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Decimal:
    case FieldType::Money:
        return true;
    default:
        return false;
    }
}

// m_fields runs parallel to m_columns; a column whose field the table lacks gets a null entry,
// which every accessor checks.
TDBGridModel::TDBGridModel(TDataTable &table, const QList<TDBGridColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_editor(TDataEditor::of(table)), m_columns(columns)
{
    for (const TDBGridColumn &c : m_columns)
        m_fields << table.findField(c.fieldName);
    // The starting counts are read once here; after that they change only as the views are told.
    m_rows = recordRows();
    m_pending = livePendingRow();

    connect(&m_table, &TDataSet::dataAboutToChange, this, &TDBGridModel::beginChange);
    connect(&m_table, &TDataSet::dataChanged, this, &TDBGridModel::endChange);
    // Every row header is refreshed because the current-row indicator moves with the record.
    connect(&m_table, &TDataSet::currentChanged, this, [this] {
        if (m_rows > 0)
            Q_EMIT headerDataChanged(Qt::Vertical, 0, m_rows - 1);
        Q_EMIT currentMoved();
    });
    connect(&m_editor, &TDataEditor::stateAboutToChange, this,
            [this](TDataEditor::State next) { stateAboutToChange(int(next)); });
    // While the table changes, the end of the change tells the views all.
    connect(&m_editor, &TDataEditor::stateChanged, this, [this] {
        // During a table change or while the controls are disabled these updates are skipped; the
        // end of the change or a later reload brings the views up to date.
        if (!m_table.controlsDisabled() && m_changing == Changing::None)
            stateChanged();
    });
    connect(&m_editor, &TDataEditor::valueChanged, this, [this] {
        if (!m_table.controlsDisabled() && m_changing == Changing::None)
            rowChanged();
    });
}

namespace {
// The new record among the records persistent indexes stood on.
constexpr qint64 PendingRecord = -2;
} // namespace

// The table is about to change and still reads as before: the views are
// told now, while the rows they know can still be read. A new order keeps
// the views' current cells and selections on their records.
void TDBGridModel::beginChange(TDataSet::Change change)
{
    // Only the first announcement of a change is acted on; nested ones wait for the same end.
    if (m_changing != Changing::None)
        return;
    if (change == TDataSet::Change::Order) {
        m_changing = Changing::Layout;
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // The persistent indexes and the records under them are captured while the old order can
        // still be read. The new record has no bookmark (bookmarkOfRow gives -1 for it), so it is
        // marked with PendingRecord.
        m_layoutFrom = persistentIndexList();
        m_layoutRecords.clear();
        for (const QModelIndex &i : std::as_const(m_layoutFrom))
            m_layoutRecords << (i.row() == m_pending ? PendingRecord : bookmarkOfRow(i.row()));
        return;
    }
    m_changing = Changing::Reset;
    // Any change other than a new order is handled as a full reset, finished in endChange.
    beginResetModel();
}

void TDBGridModel::endChange()
{
    const Changing was = m_changing;
    m_changing = Changing::None;
    switch (was) {
    case Changing::None: // announced before this model was made
        reload();
        return;
    case Changing::Reset:
        recount();
        endResetModel();
        return;
    case Changing::Layout:
        break;
    }
    QModelIndexList to;
    // When the number of rows changed, the old positions cannot be mapped: every persistent index
    // becomes invalid and a reload follows.
    const bool sameRows = recordRows() == m_rows;
    if (sameRows)
        recount();
    for (qsizetype k = 0; k < m_layoutFrom.size(); ++k) {
        const qint64 record = m_layoutRecords.at(k);
        // A record that has left the view maps to -1 and so to an invalid index.
        const int row = !sameRows ? -1 : record == PendingRecord ? m_pending : rowOfBookmark(record);
        to << (row < 0 ? QModelIndex() : index(row, m_layoutFrom.at(k).column()));
    }
    changePersistentIndexList(m_layoutFrom, to);
    m_layoutFrom.clear();
    m_layoutRecords.clear();
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    if (!sameRows) // a new order brought other rows: no view may keep any
        reload();
}

void TDBGridModel::recount()
{
    m_rows = recordRows();
    m_pending = livePendingRow();
}

void TDBGridModel::reload()
{
    beginResetModel();
    recount();
    endResetModel();
}

// A new record that is dropped is announced while the editor still holds
// it, so that its row reads as it did until it goes. With the controls
// suspended, the end of the suspension tells the rest.
void TDBGridModel::stateAboutToChange(int next)
{
    // Ignored during a table change, during a removal already begun, without a new record, or when
    // the next state is Insert, since that starts a record rather than dropping one.
    if (m_changing != Changing::None || m_dropping || m_pending < 0
        || TDataEditor::State(next) == TDataEditor::State::Insert)
        return;
    // With the controls disabled, a reset is begun instead; m_changing makes the next endChange
    // finish it.
    if (m_table.controlsDisabled()) {
        m_changing = Changing::Reset;
        beginResetModel();
        return;
    }
    m_dropping = true;
    // The removal begins while the editor still holds the record; stateChanged ends it.
    beginRemoveRows({}, m_pending, m_pending);
}

// The editor has already moved on when it says so. Rows are mapped by what
// the views were told (m_rows, m_pending) until an insertion is announced,
// so no view or proxy sees the new record before its row exists; a drop not
// announced beforehand is announced here the same way. Starting or dropping
// a change touches one row only: a reset would close the cell editor that
// started it.
void TDBGridModel::stateChanged()
{
    // Ends the removal begun in stateAboutToChange, bringing the told counts in line first.
    if (m_dropping) {
        m_dropping = false;
        --m_rows;
        m_pending = -1;
        endRemoveRows();
    }
    const int rows = recordRows();
    const int pending = livePendingRow();
    // Example: 5 rows, no new record, and the editor starts one at position 2: rows 6, pending 2,
    // so row 2 is inserted and the rows from 2 on move down one.
    if (rows == m_rows + 1 && pending >= 0 && m_pending < 0) {
        beginInsertRows({}, pending, pending);
        m_rows = rows;
        m_pending = pending;
        endInsertRows();
    } else if (rows == m_rows - 1 && pending < 0 && m_pending >= 0) {
        beginRemoveRows({}, m_pending, m_pending);
        m_rows = rows;
        m_pending = -1;
        endRemoveRows();
    } else if (rows != m_rows || pending != m_pending) {
        reload();
        return;
    }
    // All cells and headers are refreshed, since a change of state can alter values and the
    // indicator anywhere.
    if (m_rows > 0) {
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
        Q_EMIT headerDataChanged(Qt::Vertical, 0, m_rows - 1);
    }
    Q_EMIT currentMoved();
}

void TDBGridModel::rowChanged()
{
    // A field's value change touches only the edited row; rows outside the told range are ignored.
    const int row = editedRow();
    if (row < 0 || row >= m_rows)
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

bool TDBGridModel::canModify() const { return !m_readOnly && m_table.isActive(); }

int TDBGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int TDBGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

int TDBGridModel::recordRows() const
{
    if (!m_table.isActive())
        return 0;
    // The new record counts as one extra row beyond the table's records.
    return m_table.recordCount() + (livePendingRow() >= 0 ? 1 : 0);
}

int TDBGridModel::livePendingRow() const
{
    return m_table.isActive() ? m_editor.insertPosition() : -1;
}

// Example with the new record at row 2: view index 1 stays row 1, view index 2 becomes row 3.
int TDBGridModel::rowOfView(int viewIndex) const
{
    return m_pending >= 0 && viewIndex >= m_pending ? viewIndex + 1 : viewIndex;
}

// -1 in Browse; Edit finds its row through the edited record's bookmark.
int TDBGridModel::editedRow() const
{
    switch (m_editor.state()) {
    case TDataEditor::State::Insert:
        return m_pending;
    case TDataEditor::State::Edit:
        return rowOfBookmark(m_editor.editBookmark());
    case TDataEditor::State::Browse:
        break;
    }
    return -1;
}

int TDBGridModel::currentRow() const
{
    if (!m_table.isActive())
        return -1;
    // While a record is entered, the current row is the new record's row.
    if (m_editor.state() == TDataEditor::State::Insert && m_pending >= 0)
        return m_pending;
    const int rec = m_table.recNo();
    // recNo counts from 1; zero or less means there is no current record.
    return rec > 0 ? rowOfView(rec - 1) : -1;
}

// The inverse of rowOfView: with the new record at row 2, row 2 gives -1 and row 3 gives view
// index 2.
int TDBGridModel::viewIndex(int row) const
{
    const int p = m_pending;
    if (p < 0 || row < p)
        return row;
    return row == p ? -1 : row - 1;
}

qint64 TDBGridModel::bookmarkOfRow(int row) const
{
    const int vi = viewIndex(row);
    return vi < 0 || !m_table.isActive() ? -1 : m_table.bookmarkAt(vi);
}

int TDBGridModel::rowOfBookmark(qint64 bookmark) const
{
    if (bookmark < 0 || !m_table.isActive())
        return -1;
    const int vi = m_table.viewIndexOfBookmark(bookmark);
    return vi < 0 ? -1 : rowOfView(vi);
}

bool TDBGridModel::isCheckColumn(int column) const
{
    // value() gives null for a column out of range, so such a column is no check column.
    const TField *f = m_fields.value(column);
    return f && f->def().checkBox;
}

bool TDBGridModel::isLookupColumn(int column) const
{
    const TField *f = m_fields.value(column);
    return f && f->fieldKind() == FieldKind::Lookup;
}

bool TDBGridModel::isEditable(int column) const
{
    const TField *f = m_fields.value(column);
    // Fixed columns and columns marked read-only are never edited. A lookup column is editable
    // when it has choices or when the table holds its key field.
    if (!f || column < m_fixed || m_columns.at(column).readOnly)
        return false;
    if (f->fieldKind() == FieldKind::Lookup)
        return !lookupItems(column).isEmpty() || m_table.findField(f->def().keyField) != nullptr;
    return !f->isReadOnly();
}

QString TDBGridModel::targetField(int column) const
{
    const TField *f = m_fields.value(column);
    if (!f)
        return {};
    // A lookup column writes to its key field; any other column writes to its own field.
    return f->fieldKind() == FieldKind::Lookup ? f->def().keyField : f->fieldName();
}

QVariant TDBGridModel::fieldValue(int row, int column) const
{
    const TField *f = m_fields.value(column);
    if (!f || !m_table.isActive() || row < 0)
        return {};
    // The edited row reads the editor's buffer so that pending values show.
    if (row == editedRow())
        return m_editor.value(f->fieldName());
    const int vi = viewIndex(row);
    if (vi < 0 || vi >= m_table.recordCount())
        return {};
    return f->valueAt(vi);
}

QString TDBGridModel::displayText(int row, int column) const
{
    return valueText(m_fields.value(column), fieldValue(row, column), false);
}

QString TDBGridModel::editText(int row, int column) const
{
    // A lookup column edits its key, taken from the edited record's buffer or from the key field's
    // stored value.
    if (isLookupColumn(column)) {
        const TField *key = m_table.findField(targetField(column));
        if (!key || !m_table.isActive())
            return {};
        if (row == editedRow())
            return valueText(key, m_editor.value(key->fieldName()), true);
        const int vi = viewIndex(row);
        return vi < 0 ? QString() : valueText(key, key->valueAt(vi), true);
    }
    return valueText(m_fields.value(column), fieldValue(row, column), true);
}

QList<QPair<QString, QVariant>> TDBGridModel::lookupItems(int column) const
{
    QList<QPair<QString, QVariant>> items;
    const TField *f = m_fields.value(column);
    if (!f || f->fieldKind() != FieldKind::Lookup)
        return items;
    const TDBGridColumn &c = m_columns.at(column);
    // A given list table lists its own rows; an empty listField or listKey falls back to the
    // lookup's result or key field.
    if (c.listTable) {
        if (!c.listTable->isActive())
            return items;
        const TField *show = c.listTable->findField(c.listField.isEmpty() ? f->def().lookupResult : c.listField);
        const TField *key = c.listTable->findField(c.listKey.isEmpty() ? f->def().lookupKey : c.listKey);
        if (!show || !key)
            return items;
        for (int i = 0; i < c.listTable->recordCount(); ++i)
            items.append({show->valueAt(i).toString(), key->valueAt(i)});
        return items;
    }
    // Without a list table, the lookup table's loaded data is listed, skipping rows that are not
    // alive; unloaded data gives no choices.
    TDM *dm = TDM::instance();
    TTableData *data = dm ? dm->tableData(f->def().lookupTable) : nullptr;
    if (!data || !data->isLoaded())
        return items;
    const int show = data->columnIndex(f->def().lookupResult);
    const int key = data->columnIndex(f->def().lookupKey);
    if (show < 0 || key < 0)
        return items;
    for (int r = 0; r < data->rowCount(); ++r)
        if (data->isAlive(r))
            items.append({data->value(show, r).toString(), data->value(key, r)});
    return items;
}

QVariant TDBGridModel::data(const QModelIndex &index, int role) const
{
    // Rows beyond what the views were told read as empty.
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int row = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // Check columns carry no text, only a check state.
        return isCheckColumn(c) ? QVariant() : QVariant(displayText(row, c));
    case Qt::EditRole:
        return editText(row, c);
    case Qt::CheckStateRole:
        if (!isCheckColumn(c))
            return {};
        return fieldValue(row, c).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        const TField *f = m_fields.value(c);
        // Only data fields of number types stand right; lookups stay left even when they show
        // numbers.
        const bool right = f && f->fieldKind() == FieldKind::Data && isNumberType(f->dataType());
        return QVariant::fromValue(Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    case Qt::BackgroundRole:
        // Fixed columns get the button colour so that they read as headers.
        if (c < m_fixed)
            return QApplication::palette().brush(QPalette::Button);
        return {};
    default:
        return {};
    }
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size())
            return {};
        if (role == Qt::TextAlignmentRole) {
            const TField *f = m_fields.at(section);
            const bool right = f && f->fieldKind() == FieldKind::Data && isNumberType(f->dataType());
            // Column titles may wrap onto several lines.
            return QVariant::fromValue(Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter
                                                     | Qt::TextWordWrap));
        }
        if (role != Qt::DisplayRole)
            return {};
        const TDBGridColumn &c = m_columns.at(section);
        if (!c.title.isEmpty())
            return c.title;
        // Without a title or a field the column shows its field name.
        return m_fields.at(section) ? m_fields.at(section)->displayLabel() : c.fieldName;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    // In the vertical header only the current row carries a mark, chosen by the editor's state.
    if (role != Qt::DisplayRole || section != currentRow())
        return {};
    switch (m_editor.state()) {
    case TDataEditor::State::Insert: return IndicatorInsert;
    case TDataEditor::State::Edit: return IndicatorEdit;
    case TDataEditor::State::Browse: break;
    }
    return IndicatorBrowse;
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int c = index.column();
    if (canModify() && isEditable(c))
        f |= isCheckColumn(c) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool TDBGridModel::beginEditAt(int row)
{
    if (!canModify() || row < 0)
        return false;
    // Editing the row that is already being changed needs no new start.
    if (row == editedRow())
        return true;
    const qint64 bm = bookmarkOfRow(row);
    if (bm < 0)
        return false;
    try {
        // Writes any other pending record first; a failed write throws and is shown below.
        m_editor.checkBrowseMode();
        if (!m_table.gotoBookmark(bm))
            return false;
        m_editor.edit();
    } catch (const Error &e) {
        ShowErrorBox(e.text());
        return false;
    }
    return true;
}

bool TDBGridModel::setCellValue(int row, int column, const QVariant &value)
{
    if (!canModify() || !isEditable(column))
        return false;
    try {
        const TField *f = m_fields.at(column);
        const TField *target = m_table.findField(targetField(column));
        if (!target)
            return false;
        QVariant v = value;
        // Only string values are upper-cased, through the program's code page conversion.
        if (f->def().upperCase && v.metaType().id() == QMetaType::QString)
            v = cp1251::toUpper(v.toString());
        const QVariant converted = TDataEditor::convert(*target, v);
        // Leaving a cell unchanged does not start a change of the record.
        if (row != editedRow()) {
            const int vi = viewIndex(row);
            const QVariant now = vi < 0 ? QVariant() : target->valueAt(vi);
            // Unchanged means the converted value equals the stored one, or a text field already
            // empty is cleared; nothing then starts a change.
            if (now == converted || (!converted.isValid() && target->def().isText() && now.toString().isEmpty()))
                return true;
        }
        if (!beginEditAt(row))
            return false;
        m_editor.setValue(target->fieldName(), converted);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
        return false;
    }
    return true;
}

bool TDBGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole && isCheckColumn(index.column()))
        return setCellValue(index.row(), index.column(), value.toInt() == Qt::Checked ? 1 : 0);
    if (role == Qt::EditRole)
        return setCellValue(index.row(), index.column(), value);
    return false;
}

} // namespace kv
