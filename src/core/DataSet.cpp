/*
 * Implements the data-set layer that the program reads the catalogue through. TDataSet batches
 * change notifications: dataAboutToChange and dataChanged come as a pair, and currentChanged waits
 * until a change ends or controls are re-enabled. TDataTable is a view over a shared TTableData.
 * On each access, sync() compares the data version, rebuilds the ordered base list of live rows,
 * applies the user filter and keeps the current record by row id. TField reads a column, or a
 * lookup through another table's data, at a row. TQuery holds a SQL result in memory, and
 * FilteredScan and the open/close helpers wrap these for callers.
 */
#include "DataSet.h"

#include "core/Database.h"
#include "core/SqlDialect.h"

#include "core/TableData.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/OleDate.h"
#include "tools/Win1251.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>

namespace kv {

// ---------------------------------------------------------------- TDataSet

void TDataSet::enableControls()
{
    // m_disabled counts nested disableControls() calls. Only the outermost enableControls() ends
    // the change, and a call made when not disabled does nothing.
    if (m_disabled > 0 && --m_disabled == 0)
        finishChange();
}

void TDataSet::notifyAboutToChange(Change change)
{
    // m_changing marks an announced change that is not yet finished, so nested announcements send
    // one dataAboutToChange for the whole change.
    if (m_changing)
        return;
    m_changing = true;
    // Whatever else happens while the controls are suspended ends in the
    // same dataChanged(): only a change of the rows covers it all.
    Q_EMIT dataAboutToChange(controlsDisabled() ? Change::Rows : change);
}

void TDataSet::notifyDataChanged()
{
    // While controls are suspended, the change is finished by the last enableControls() instead.
    if (!controlsDisabled())
        finishChange();
}

void TDataSet::finishChange()
{
    // Showing the data set anew with nothing changed still comes as a pair.
    if (!m_changing)
        Q_EMIT dataAboutToChange(Change::Rows);
    m_changing = false;
    Q_EMIT dataChanged();
    // A move of the current record recorded during the change is sent once, after dataChanged,
    // unless a slot has begun a new change.
    if (m_currentMoved && !m_changing) {
        m_currentMoved = false;
        Q_EMIT currentChanged();
    }
}

void TDataSet::notifyCurrentChanged()
{
    // Moves made while controls are suspended are not reported; the dataChanged sent at
    // re-enabling stands for them.
    if (controlsDisabled())
        return;
    if (m_changing) {
        m_currentMoved = true;
        return;
    }
    Q_EMIT currentChanged();
}

// ------------------------------------------------------------------ TField

QVariant TField::valueOfRow(int row) const
{
    // A negative row (no current record) reads as no value.
    if (row < 0)
        return {};
    switch (m_def->kind) {
    case FieldKind::Data:
        return m_table->data().value(m_column, row);
    case FieldKind::Lookup: {
        if (!m_lookupData || !m_lookupData->isLoaded() || m_lookupKey < 0 || m_lookupResult < 0)
            return {};
        // A lookup reads the key from this table's key column and returns the result column of the
        // lookup-data row that findFirst() gives. An unresolved or unloaded lookup reads as no
        // value.
        const int r = m_lookupData->findFirst(m_lookupKey, m_table->data().value(m_keyColumn, row));
        return r < 0 ? QVariant() : m_lookupData->value(m_lookupResult, r);
    }
    case FieldKind::Calculated:
        break;
    }
    // Calculated fields have no stored value here.
    return {};
}

QVariant TField::value() const
{
    return valueOfRow(m_table->currentRow());
}

QVariant TField::valueAt(int viewIndex) const
{
    // viewIndex counts records in the current order and filter, whereas row indexes the shared
    // data.
    if (viewIndex < 0 || viewIndex >= m_table->recordCount())
        return {};
    return valueOfRow(m_table->rowAtView(viewIndex));
}

QString TField::asString() const { return asStringOfRow(m_table->currentRow()); }

QString TField::asStringOfRow(int row) const
{
    const QVariant v = valueOfRow(row);
    if (!v.isValid())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Double:
        // 15 significant digits, so a stored double prints without the noise digits of its binary
        // form; for example, 0.1 prints as 0.1.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    default:
        return v.toString();
    }
}

qint32 TField::asInteger() const { return asIntegerOfRow(m_table->currentRow()); }

qint32 TField::asIntegerOfRow(int row) const
{
    const QVariant v = valueOfRow(row);
    if (!v.isValid())
        return 0;
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        // Blank text reads as 0; any other text that is not an integer throws, naming the field.
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        const int x = s.toInt(&ok);
        if (!ok)
            throw Error(QStringLiteral("'%1' не является целым числом (поле [%2])").arg(s, fieldName()));
        return x;
    }
    case QMetaType::Double:
        return qint32(roundTiesEven(v.toDouble()));
    case QMetaType::QDate:
        // A date converts to its OLE day number through toOleDate(), and an invalid date reads as
        // 0.
        return v.toDate().isValid() ? qint32(toOleDate(v.toDate())) : 0;
    default:
        return v.toInt();
    }
}

double TField::asFloat() const { return asFloatOfRow(m_table->currentRow()); }

double TField::asFloatOfRow(int row) const
{
    const QVariant v = valueOfRow(row);
    if (!v.isValid())
        return 0;
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        // Text is read in the C locale, so only a point separates decimals here.
        const double x = QLocale::c().toDouble(s, &ok);
        if (!ok)
            throw Error(QStringLiteral("'%1' не является числом (поле [%2])").arg(s, fieldName()));
        return x;
    }
    case QMetaType::QDate:
        return v.toDate().isValid() ? toOleDate(v.toDate()) : 0.0;
    default:
        return v.toDouble();
    }
}

Money TField::asMoney() const
{
    return Money::fromDouble(asFloat());
}

// -------------------------------------------------------------- TDataTable

TDataTable::TDataTable(const ViewDef &view, TTableData &data, QObject *parent)
    : TDataSet(parent), m_view(view), m_data(data), m_order(view.order)
{
    setObjectName(view.objectName);
    // Each field is registered twice: by upper-cased name for case-insensitive look-up, and by
    // exact name for the fast path in findField().
    auto add = [this](const FieldDef &def, int column) {
        auto f = std::make_unique<TField>();
        f->m_table = this;
        f->m_def = &def;
        f->m_column = column;
        m_fieldByName.insert(def.name.toUpper(), f.get());
        m_fieldByExact.insert(def.name, f.get());
        m_fields.push_back(std::move(f));
    };
    // An empty field list binds every column of the table data, in column order.
    if (view.fields.isEmpty()) {
        for (int c = 0; c < data.columnCount(); ++c)
            add(data.column(c), c);
    } else {
        for (const QString &n : view.fields) {
            const int c = data.columnIndex(n);
            Q_ASSERT_X(c >= 0, "TDataTable", "bound field missing from the table definition");
            if (c >= 0)
                add(data.column(c), c);
        }
    }
    // Extra fields have no column (-1). A lookup keeps the column of its key field, and its lookup
    // table is resolved later by resolveLookups().
    for (const FieldDef &def : view.extraFields) {
        add(def, -1);
        if (def.kind == FieldKind::Lookup)
            m_fields.back()->m_keyColumn = data.columnIndex(def.keyField);
    }
}

TDataTable::~TDataTable()
{
    // Only an open table holds a reference on the data and is registered as its observer.
    if (m_active) {
        m_data.removeObserver(this);
        m_data.release();
    }
}

const QString &TDataTable::tableName() const { return m_data.name(); }

void TDataTable::resolveLookups(const std::function<TTableData *(const QString &)> &tableByName)
{
    for (auto &f : m_fields) {
        if (f->m_def->kind != FieldKind::Lookup)
            continue;
        // tableByName may return null, in which case the field reads as no value.
        f->m_lookupData = tableByName(f->m_def->lookupTable);
        if (f->m_lookupData) {
            f->m_lookupKey = f->m_lookupData->columnIndex(f->m_def->lookupKey);
            f->m_lookupResult = f->m_lookupData->columnIndex(f->m_def->lookupResult);
        }
    }
}

void TDataTable::checkActive() const
{
    if (!m_active)
        throw Error(QStringLiteral("Операция невозможна: таблица [%1] закрыта").arg(tableName()));
}

void TDataTable::open()
{
    if (m_active)
        return;
    // The reference is taken first and released if compiling a filter or resolving the order
    // throws, so a failed open leaves the data's count as it was.
    m_data.acquire();
    try {
        m_fixed = m_view.fixedFilter.isEmpty() ? nullptr : m_data.compiledFilter(m_view.fixedFilter, name());
        m_compiledFilter = m_filterText.isEmpty() ? nullptr : m_data.compiledFilter(m_filterText, name());
        bool ci = false;
        m_orderColumns = resolveOrder(m_order, &ci);
    } catch (...) {
        m_data.release();
        throw;
    }
    ChangeScope change(*this);
    // The table registers as an observer only after everything that can throw, so
    // storeAboutToChange() and storeChanged() reach only fully opened tables.
    m_data.addObserver(this);
    m_active = true;
    m_syncedVersion = 0;
    m_currentId = -1;
    first();
}

void TDataTable::close()
{
    if (!m_active)
        return;
    ChangeScope change(*this);
    m_active = false;
    m_data.removeObserver(this);
    // The view caches are dropped together with the state; the next open() builds them again.
    m_base.clear();
    m_basePosOfRow.clear();
    m_buckets.clear();
    m_visible.clear();
    m_filterActive = false;
    m_syncedVersion = 0;
    m_data.release();
}

void TDataTable::storeAboutToChange()
{
    if (m_active)
        notifyAboutToChange();
}

void TDataTable::storeChanged()
{
    if (!m_active)
        return;
    // The view is rebuilt before dataChanged is sent, so listeners read the new order and filter.
    sync();
    notifyDataChanged();
}

std::vector<int> TDataTable::resolveOrder(const QStringList &names, bool *caseInsensitive) const
{
    std::vector<int> cols;
    for (const QString &n : names) {
        const int c = m_data.columnIndex(n);
        if (c < 0)
            throw Error(QStringLiteral("Поле [%1] не найдено в таблице [%2]").arg(n, tableName()));
        cols.push_back(c);
    }
    if (caseInsensitive)
        *caseInsensitive = false;
    return cols;
}

void TDataTable::sync() const
{
    // Every reader calls this first. It does nothing while the data version matches the one the
    // view was built from.
    if (m_syncedVersion == m_data.version())
        return;
    rebuildBase();
    m_filterActive = false;
    if (m_filtered && m_compiledFilter)
        applyFilter(m_compiledFilter);
    m_syncedVersion = m_data.version();
    const int size = viewSize();
    // The current record is kept by its row id. When it has gone from the view, the position is
    // clamped instead: position 4 of 5 records becomes 3 when the last record is deleted.
    const int row = m_data.rowOfRowId(m_currentId);
    const int vi = row >= 0 ? viewIndexOfRow(row) : -1;
    if (vi >= 0)
        m_pos = vi;
    else
        m_pos = std::clamp(m_pos, 0, std::max(0, size - 1));
    m_eof = m_bof = size == 0;
    m_currentId = size == 0 ? -1 : m_data.rowId(rowAtView(m_pos));
}

namespace {

// Merges the runs of v that are each in order (runs: their starts, then the end).
template <class Less>
void mergeRuns(std::vector<int> &v, std::vector<size_t> runs, Less less)
{
    // Each pass merges neighbouring pairs of runs, and a run without a partner is carried over.
    // Example: runs {0,3,5,9} merge [0,3) with [3,5) to give {0,5,9}, then [0,5) with [5,9) to
    // give {0,9}, a single sorted run.
    while (runs.size() > 2) {
        std::vector<size_t> merged{0};
        size_t k = 0;
        for (; k + 2 < runs.size(); k += 2) {
            std::inplace_merge(v.begin() + runs[k], v.begin() + runs[k + 1], v.begin() + runs[k + 2], less);
            merged.push_back(runs[k + 2]);
        }
        if (k + 1 < runs.size())
            merged.push_back(runs[k + 1]);
        runs.swap(merged);
    }
}

} // namespace

void TDataTable::rebuildBase() const
{
    const TTableData &d = m_data;
    m_base.clear();
    // m_base holds the rows that are alive and pass the view's fixed filter, as indexes into the
    // shared data.
    m_base.reserve(d.liveCount());
    for (int r = 0; r < d.rowCount(); ++r)
        if (d.isAlive(r) && (!m_fixed || m_fixed->matches(d, r)))
            m_base.push_back(r);

    // Case-insensitive indexes compare upper-cased copies, made once.
    std::vector<std::vector<QString>> upper(m_orderColumns.size());
    if (m_orderCaseInsensitive) {
        for (size_t k = 0; k < m_orderColumns.size(); ++k) {
            const int c = m_orderColumns[k];
            if (!d.isTextColumn(c))
                continue;
            // Indexed by row, not by base position, so the comparator can look up either row
            // directly.
            upper[k].resize(d.rowCount());
            for (int r : m_base)
                upper[k][r] = cp1251::toUpper(d.text(c, r));
        }
    }
    std::vector<char> textKey(m_orderColumns.size());
    for (size_t k = 0; k < m_orderColumns.size(); ++k)
        textKey[k] = d.isTextColumn(m_orderColumns[k]);
    const auto less = [&](int a, int b) {
        for (size_t k = 0; k < m_orderColumns.size(); ++k) {
            const int c = m_orderColumns[k];
            if (textKey[k]) {
                const QString &x = upper[k].empty() ? d.text(c, a) : upper[k][a];
                const QString &y = upper[k].empty() ? d.text(c, b) : upper[k][b];
                if (x.constData() == y.constData() && x.size() == y.size())
                    continue; // one shared text
                const int cmp = cp1251::compare(x, y);
                if (cmp != 0)
                    return cmp < 0;
            } else {
                const double x = d.number(c, a), y = d.number(c, b);
                if (x != y)
                    return x < y;
            }
        }
        // The row id breaks ties, so the order is total and equal keys keep a stable order.
        return d.rowId(a) < d.rowId(b);
    };
    // Rows mostly arrive in key order already: the runs in order are merged
    // instead of sorting the whole again (ties go by identity, so the order
    // is the same either way).
    std::vector<size_t> runs{0};
    // A new run starts wherever a row sorts before the row ahead of it.
    for (size_t i = 1; i < m_base.size(); ++i)
        if (less(m_base[i], m_base[i - 1]))
            runs.push_back(i);
    runs.push_back(m_base.size());
    mergeRuns(m_base, std::move(runs), less);
    indexBase();
}

void TDataTable::indexBase() const
{
    // m_basePosOfRow maps a data row to its base position, or -1. The buckets hold base positions,
    // so they are dropped along with the old order.
    m_basePosOfRow.assign(m_data.rowCount(), -1);
    for (size_t i = 0; i < m_base.size(); ++i)
        m_basePosOfRow[m_base[i]] = int(i);
    m_buckets.clear();
}

TDataTable::KeyRows::Positions TDataTable::bucket(int column, const QString &text, double number, bool isText) const
{
    auto it = m_buckets.find(column);
    // The bucket index of a column is built on first use and kept until the base is rebuilt.
    if (it == m_buckets.end()) {
        Bucket b;
        const TTableData &d = m_data;
        const int n = int(m_base.size());
        std::vector<int> runOf(m_base.size());
        std::vector<int> counts;
        // Runs are numbered from 1 in the hashes, so that a new value reads 0.
        // A row holding the value of the row before (rows in key order) needs
        // no look-up.
        const bool isTextColumn = d.isTextColumn(column);
        int previous = -1;
        for (int p = 0; p < n; ++p) {
            const int r = m_base[p];
            int run = 0;
            if (previous >= 0
                && (isTextColumn ? d.text(column, r) == d.text(column, previous)
                                 : TTableData::numberKey(d.number(column, r))
                                       == TTableData::numberKey(d.number(column, previous)))) {
                // runOf stores the zero-based run, so adding one gives back the hash number of the
                // row before.
                run = runOf[size_t(p - 1)] + 1;
            } else {
                int &known = isTextColumn ? b.text[d.text(column, r)]
                                          : b.number[TTableData::numberKey(d.number(column, r))];
                if (known == 0) {
                    counts.push_back(0);
                    known = int(counts.size());
                }
                run = known;
            }
            previous = r;
            ++counts[size_t(run - 1)];
            runOf[size_t(p)] = run - 1;
        }
        // This is a counting sort: start[k] is where the positions of run k begin. Example: values
        // A,A,B,A at positions 0 to 3 give counts {3,1}, start {0,3,4} and positions {0,1,3,2}, so
        // A finds positions 0, 1 and 3 in ascending order.
        b.start.resize(counts.size() + 1);
        for (size_t k = 0; k < counts.size(); ++k)
            b.start[k + 1] = b.start[k] + counts[k];
        std::vector<int> fill(b.start.begin(), b.start.end() - 1);
        b.positions.resize(size_t(n));
        for (int p = 0; p < n; ++p)
            b.positions[size_t(fill[size_t(runOf[size_t(p)])]++)] = p;
        it = m_buckets.insert(column, std::move(b));
    }
    // A value not in the hash reads as run 0 and returns an empty range.
    int run = 0;
    if (isText)
        run = it->text.value(text, 0);
    else
        run = it->number.value(TTableData::numberKey(number), 0);
    if (run == 0)
        return {};
    const int first = it->start[size_t(run - 1)];
    return {it->positions.data() + first, it->start[size_t(run)] - first};
}

void TDataTable::applyFilter(const std::shared_ptr<const CompiledFilter> &f) const
{
    m_visible.clear();
    m_filterActive = true;
    // A null or empty filter leaves the view unfiltered.
    if (!f || f->isEmpty()) {
        m_filterActive = false;
        return;
    }
    KeyRows::Positions best;
    bool found = false;
    for (const CompiledFilter::EqTerm &t : f->eqTerms()) {
        const KeyRows::Positions b = bucket(t.column, t.textValue, t.numberValue, t.text);
        // All terms must hold, so one value that no row has leaves m_filterActive set with nothing
        // visible.
        if (b.size == 0)
            return; // no row has that value: the view is empty
        // The smallest bucket of any equality term is scanned, since every match must lie in it.
        if (!found || b.size < best.size)
            best = b;
        found = true;
    }
    if (found) {
        // A single equality term with nothing else needs no row tests, because its bucket is the
        // view.
        if (f->onlyEqTerms() && f->eqTerms().size() == 1) {
            m_visible.assign(best.begin(), best.end());
            return;
        }
        for (int p : best)
            if (f->matches(m_data, m_base[p]))
                m_visible.push_back(p);
        return;
    }
    // Without equality terms, every base row is tested. On every path m_visible stays in ascending
    // base order, which viewIndexOfBase() relies on.
    for (int p = 0; p < int(m_base.size()); ++p)
        if (f->matches(m_data, m_base[p]))
            m_visible.push_back(p);
}

int TDataTable::viewSize() const
{
    return m_filterActive ? int(m_visible.size()) : int(m_base.size());
}

int TDataTable::viewIndexOfBase(int basePos) const
{
    if (basePos < 0)
        return -1;
    if (!m_filterActive)
        return basePos;
    // A binary search, valid because m_visible is ascending; a row hidden by the filter gives -1.
    auto it = std::lower_bound(m_visible.begin(), m_visible.end(), basePos);
    return it != m_visible.end() && *it == basePos ? int(it - m_visible.begin()) : -1;
}

int TDataTable::viewIndexOfRow(int row) const
{
    if (row < 0 || row >= int(m_basePosOfRow.size()))
        return -1;
    return viewIndexOfBase(m_basePosOfRow[row]);
}

void TDataTable::moveTo(int viewIndex)
{
    // There is no range check here; callers pass a position inside the view.
    m_pos = viewIndex;
    m_eof = m_bof = false;
    m_currentId = m_data.rowId(rowAtView(m_pos));
    notifyCurrentChanged();
}

// Fields

TField *TDataTable::findField(const QString &name) const
{
    // The exact name is tried first, and the upper-cased name only when it misses.
    if (TField *f = m_fieldByExact.value(name, nullptr))
        return f;
    return m_fieldByName.value(name.toUpper(), nullptr);
}

TField &TDataTable::fieldByName(const QString &name) const
{
    TField *f = findField(name);
    if (!f)
        throw Error(QStringLiteral("Поле [%1] не найдено в таблице [%2]").arg(name, this->name()));
    return *f;
}

QVariant TDataTable::fieldValue(const QString &name) const
{
    const TField *f = findField(name);
    return f ? f->value() : QVariant();
}

// Navigation

int TDataTable::currentRow() const
{
    checkActive();
    sync();
    return viewSize() == 0 ? -1 : rowAtView(m_pos);
}

void TDataTable::first()
{
    checkActive();
    sync();
    const int size = viewSize();
    m_pos = 0;
    // An empty view sets both ends and has no current record, yet currentChanged is still sent.
    m_eof = m_bof = size == 0;
    m_currentId = size == 0 ? -1 : m_data.rowId(rowAtView(0));
    notifyCurrentChanged();
}

void TDataTable::next()
{
    checkActive();
    sync();
    if (m_pos + 1 < viewSize())
        moveTo(m_pos + 1);
    else
        m_eof = true;
}

void TDataTable::prior()
{
    checkActive();
    sync();
    if (m_pos > 0 && viewSize() > 0)
        moveTo(m_pos - 1);
    else
        m_bof = true;
}

void TDataTable::last()
{
    checkActive();
    sync();
    const int size = viewSize();
    if (size == 0) {
        m_eof = m_bof = true;
        return;
    }
    moveTo(size - 1);
}

bool TDataTable::eof() const
{
    checkActive();
    sync();
    return m_eof || viewSize() == 0;
}

bool TDataTable::bof() const
{
    checkActive();
    sync();
    return m_bof || viewSize() == 0;
}

int TDataTable::recordCount() const
{
    checkActive();
    sync();
    return viewSize();
}

int TDataTable::recNo() const
{
    checkActive();
    sync();
    // The number is 1-based, and 0 for an empty view.
    return viewSize() == 0 ? 0 : m_pos + 1;
}

void TDataTable::setRecNo(int recNo)
{
    checkActive();
    sync();
    // Numbers outside 1 to the record count are ignored.
    if (recNo >= 1 && recNo <= viewSize())
        moveTo(recNo - 1);
}

qint64 TDataTable::bookmark() const
{
    const int row = currentRow();
    // A bookmark is the current row's id in the shared data, so it survives re-sorting and
    // filtering.
    return row < 0 ? -1 : m_data.rowId(row);
}

bool TDataTable::gotoBookmark(qint64 bookmark)
{
    checkActive();
    sync();
    // Fails when the row was deleted or is hidden by the filter; the position is then left
    // unchanged.
    const int vi = viewIndexOfRow(m_data.rowOfRowId(bookmark));
    if (vi < 0)
        return false;
    moveTo(vi);
    return true;
}

qint64 TDataTable::bookmarkAt(int viewIndex) const
{
    checkActive();
    sync();
    if (viewIndex < 0 || viewIndex >= viewSize())
        return -1;
    return m_data.rowId(rowAtView(viewIndex));
}

int TDataTable::viewIndexOfBookmark(qint64 bookmark) const
{
    checkActive();
    sync();
    return viewIndexOfRow(m_data.rowOfRowId(bookmark));
}

// Locate

bool TDataTable::locate(const QString &fieldNames, const QVariantList &values, LocateOptions options)
{
    checkActive();
    sync();
    // Called for every lookup by code: the names are walked in place, without
    // a list or a copy of each.
    qsizetype nameCount = 0;
    // A first pass only counts the names, so a count that differs from the number of values throws
    // before any key is built.
    for (QStringView part : QStringView(fieldNames).tokenize(u';', Qt::SkipEmptyParts)) {
        Q_UNUSED(part);
        ++nameCount;
    }
    if (nameCount == 0 || nameCount != values.size())
        throw Error(QStringLiteral("Неверные параметры поиска [%1] в таблице [%2]").arg(fieldNames, name()));
    struct Key
    {
        int column;
        bool text;
        QString s;
        double n;
    };
    QVarLengthArray<Key, 2> keys;
    qsizetype k = 0;
    for (QStringView part : QStringView(fieldNames).tokenize(u';', Qt::SkipEmptyParts)) {
        const QStringView trimmed = part.trimmed();
        // When trimming has left the whole string, it is used as it is and no copy is made.
        const QString n = trimmed.size() == fieldNames.size() ? fieldNames : trimmed.toString();
        const TField *f = findField(n);
        if (!f || f->fieldKind() != FieldKind::Data)
            throw Error(QStringLiteral("Поле [%1] не найдено в таблице [%2]").arg(n, name()));
        Key key{f->m_column, m_data.isTextColumn(f->m_column), {}, 0};
        const QVariant &v = values.at(k++);
        if (key.text) {
            key.s = v.toString();
        } else {
            // An invalid value for a numeric field matches nothing and returns false rather than
            // throwing.
            if (!v.isValid())
                return false; // no value: no row has it
            bool ok = false;
            key.n = v.metaType().id() == QMetaType::QString ? QLocale::c().toDouble(v.toString().trimmed(), &ok)
                                                             : v.toDouble(&ok);
            if (!ok)
                throw Error(QStringLiteral("Недопустимое значение [%1] для поля [%2] таблицы [%3]")
                                .arg(v.toString(), n, name()));
            key.n = TTableData::numberKey(key.n);
        }
        keys.push_back(std::move(key));
    }

    auto matches = [&](int row, qsizetype from) {
        for (qsizetype i = from; i < keys.size(); ++i) {
            const Key &key = keys[i];
            if (!key.text) {
                if (m_data.number(key.column, row) != key.n)
                    return false;
                continue;
            }
            const QString &v = m_data.text(key.column, row);
            // With no options, text compares exactly, case included. CaseInsensitive compares
            // upper-cased copies, and PartialKey accepts a prefix.
            if (!options) {
                if (v != key.s)
                    return false;
                continue;
            }
            const QString a = options.testFlag(LocateOption::CaseInsensitive) ? cp1251::toUpper(v) : v;
            const QString b = options.testFlag(LocateOption::CaseInsensitive) ? cp1251::toUpper(key.s) : key.s;
            if (options.testFlag(LocateOption::PartialKey) ? !a.startsWith(b) : a != b)
                return false;
        }
        return true;
    };

    if (!options) {
        // An exact search walks the first key's bucket, whose base positions ascend. The first row
        // that also matches the other keys and is in the view is therefore the first such record
        // in view order.
        for (int p : bucket(keys[0].column, keys[0].s, keys[0].n, keys[0].text)) {
            if (!matches(m_base[p], 1))
                continue;
            const int vi = viewIndexOfBase(p);
            if (vi < 0)
                continue;
            moveTo(vi);
            return true;
        }
        return false;
    }
    const int size = viewSize();
    // With options, no index helps, so every view record is tested in order.
    for (int vi = 0; vi < size; ++vi) {
        if (matches(rowAtView(vi), 0)) {
            moveTo(vi);
            return true;
        }
    }
    return false;
}

bool TDataTable::findKey(const QVariantList &values)
{
    // Searches by the view definition's order fields, not by an order set later with
    // setIndexFieldNames() or setIndexName().
    return locate(m_view.order.join(QLatin1Char(';')), values);
}

TDataTable::KeyRows TDataTable::rowsWhere(int column, const QString &value) const
{
    checkActive();
    sync();
    KeyRows rows;
    rows.m_base = &m_base;
    if (m_data.isTextColumn(column)) {
        rows.m_positions = bucket(column, value, 0, true);
    } else {
        bool ok = false;
        // Text that is not a number gives no rows.
        const double n = QLocale::c().toDouble(value.trimmed(), &ok);
        if (ok)
            rows.m_positions = bucket(column, {}, n, false);
    }
    return rows;
}

TDataTable::KeyRows TDataTable::rowsWhere(int column, double value) const
{
    checkActive();
    sync();
    // A number searched for in a text column is compared as its text form.
    if (m_data.isTextColumn(column))
        return rowsWhere(column, QVariant(value).toString());
    KeyRows rows;
    rows.m_base = &m_base;
    rows.m_positions = bucket(column, {}, value, false);
    return rows;
}

// Filter

void TDataTable::setFilter(const QString &text)
{
    if (text == m_filterText)
        return;
    // Only an open, filtered table shows the new filter at once. Otherwise the text is stored and
    // compiled when open() or setFiltered(true) needs it.
    if (m_active && m_filtered) {
        auto f = text.isEmpty() ? nullptr : m_data.compiledFilter(text, name()); // may throw: nothing changed yet
        ChangeScope change(*this);
        m_filterText = text;
        m_compiledFilter = f;
        sync();
        applyFilter(m_compiledFilter);
        first();
        return;
    }
    m_filterText = text;
    m_compiledFilter = nullptr;
}

void TDataTable::setFiltered(bool on)
{
    // A closed table only records the flag; open() compiles the filter text, and sync() applies
    // it.
    if (!m_active) {
        m_filtered = on;
        return;
    }
    if (on == m_filtered)
        return;
    // The filter is compiled before the change scope begins, so a bad filter throws with nothing
    // changed.
    auto f = on && !m_filterText.isEmpty() ? m_data.compiledFilter(m_filterText, name()) : nullptr;
    ChangeScope change(*this);
    if (on) {
        m_compiledFilter = f;
        m_filtered = true;
        sync();
        applyFilter(m_compiledFilter);
    } else {
        m_filtered = false;
        m_filterActive = false;
        m_visible.clear();
    }
    first();
}

// Order

void TDataTable::setIndexFieldNames(const QString &names)
{
    QStringList list;
    for (const QString &n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        list << n.trimmed();
    // An empty list returns to the view's own order.
    if (list.isEmpty())
        list = m_view.order;
    applyOrder(list, false);
}

void TDataTable::applyOrder(const QStringList &names, bool caseInsensitive)
{
    // Only data fields can order the view; lookup and calculated fields are refused before
    // anything changes.
    for (const QString &n : names) {
        const TField *f = findField(n);
        if (!f || f->fieldKind() != FieldKind::Data)
            throw Error(QStringLiteral("Поле [%1] таблицы [%2] не может быть ключом сортировки").arg(n, name()));
    }
    std::vector<int> cols = resolveOrder(names, nullptr);
    std::optional<ChangeScope> change;
    if (m_active)
        change.emplace(*this, Change::Order);
    m_order = names;
    m_orderColumns = std::move(cols);
    m_orderCaseInsensitive = caseInsensitive;
    if (m_active) {
        // Resetting the synced version is what makes sync() rebuild with the new order columns,
        // since the data version itself has not moved.
        m_syncedVersion = 0;
        sync();
    }
}

void TDataTable::setIndexName(const QString &indexName)
{
    if (indexName.isEmpty()) {
        setIndexFieldNames(QString());
        return;
    }
    const IndexDef *idx = m_data.def().index(indexName);
    if (!idx)
        throw Error(QStringLiteral("Индекс [%1] не найден в таблице [%2]").arg(indexName, tableName()));
    // A named index from the table definition brings its own case-insensitivity along with its
    // fields.
    applyOrder(idx->fields, idx->caseInsensitive);
}

// Writing

void TDataTable::appendRecord(const QVariantMap &values)
{
    checkActive();
    // The new row becomes current only when the view shows it; a row hidden by the filter leaves
    // the current record as it was.
    const int row = m_data.insertRow(values);
    sync();
    const int vi = viewIndexOfRow(row);
    if (vi >= 0)
        moveTo(vi);
}

void TDataTable::updateRecord(const QVariantMap &values)
{
    const int row = currentRow();
    if (row < 0)
        throw Error(QStringLiteral("Нет текущей записи в таблице [%1]").arg(tableName()));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const TField *f = findField(it.key());
        // All fields are checked before the write, so one read-only field refuses the whole
        // update.
        if (!f || f->isReadOnly())
            throw Error(QStringLiteral("Поле [%1] таблицы [%2] изменять нельзя").arg(it.key(), name()));
    }
    // updateRow() returns the row id that the record keeps afterwards. The record is followed to
    // its new view position, which a changed order field can move.
    m_currentId = m_data.updateRow(row, values);
    const int vi = viewIndexOfRow(m_data.rowOfRowId(m_currentId));
    if (vi >= 0)
        moveTo(vi);
}

void TDataTable::deleteRecord()
{
    const int row = currentRow();
    if (row < 0)
        throw Error(QStringLiteral("Нет текущей записи в таблице [%1]").arg(tableName()));
    m_data.deleteRow(row);
    // m_currentId still holds the deleted row's id. When sync() finds it no longer in the view, it
    // keeps the position, clamped to the view.
    notifyCurrentChanged();
}

void TDataTable::emptyTable()
{
    // There is no checkActive() here: EmptyTableReopen() empties a table after closing it.
    m_data.deleteAllRows();
}

void TDataTable::refresh()
{
    checkActive();
    // Reloads the shared data; the view follows at the next sync() once the data version differs.
    m_data.reload();
}

// ------------------------------------------------------------ FilteredScan

FilteredScan::FilteredScan(TDataTable &table, const QString &filter) : m_table(table)
{
    Q_ASSERT_X(!table.scanActive(), "FilteredScan", "a filter nested on the same table object");
    if (table.scanActive()) // release builds: refuse rather than clear the outer scan's filter
        throw Error(QStringLiteral("Вложенный фильтр таблицы [%1]:\r\n%2").arg(table.name(), filter));
    table.setScanActive(true);
    // Controls stay suspended for the whole scan, so moving through the filtered records is not
    // shown.
    table.disableControls();
    try {
        table.setFilter(filter);
        table.setFiltered(true);
        table.first();
    } catch (...) {
        // restore() undoes the flag and the suspension even when setting the filter failed
        // partway.
        restore();
        throw;
    }
}

FilteredScan::~FilteredScan() { restore(); }

void FilteredScan::setFilter(const QString &filter)
{
    m_table.setFilter(filter);
    m_table.first();
}

void FilteredScan::restore() noexcept
{
    try {
        // Filtering is switched off before the text is cleared, so setFilter() then only stores
        // the empty text without rebuilding the view.
        m_table.setFiltered(false);
        m_table.setFilter(QString());
    } catch (...) {
        // Switching a filter off cannot fail for an open table; a closed one has nothing to restore.
    }
    // Re-enabling shows the table anew once its outermost suspension ends.
    m_table.enableControls();
    m_table.setScanActive(false);
}

// ------------------------------------------------------------------ TQuery

TQuery::TQuery(const QString &connectionName, QObject *parent) : TDataSet(parent), m_connection(connectionName) {}

void TQuery::open()
{
    if (m_active)
        return;
    // false: an existing connection is looked up without being opened.
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.isValid())
        reconnectIfLost(db); // a server connection lost since the last action
    if (!db.isValid() || !db.isOpen())
        throw Error(QStringLiteral("База данных запроса не открыта"));
    // Forward-only, since every row is copied into memory before the state changes; a failed query
    // therefore leaves the data set as it was.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(m_sql))
        throw Error(SqlErrorText(q.lastError()));
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        rows.push_back(std::move(row));
    }
    ChangeScope change(*this);
    m_names = std::move(names);
    m_rows = std::move(rows);
    m_active = true;
    first();
}

void TQuery::close()
{
    if (!m_active)
        return;
    ChangeScope change(*this);
    m_active = false;
    m_rows.clear();
    m_names.clear();
    m_pos = 0;
    m_eof = true;
}

void TQuery::first()
{
    m_pos = 0;
    // An empty result is at its end at once.
    m_eof = m_rows.empty();
    notifyCurrentChanged();
}

void TQuery::next()
{
    if (m_pos + 1 < int(m_rows.size())) {
        ++m_pos;
        notifyCurrentChanged();
    } else {
        // After the last row, the position stays where it is and only eof is set.
        m_eof = true;
    }
}

bool TQuery::eof() const { return m_eof || m_rows.empty(); }

void TQuery::setRecNo(int recNo)
{
    if (recNo >= 1 && recNo <= int(m_rows.size())) {
        m_pos = recNo - 1;
        m_eof = false;
        notifyCurrentChanged();
    }
}

QVariant TQuery::fieldValue(const QString &name) const
{
    if (!m_active || m_rows.empty())
        return {};
    // Names match regardless of case, and the first column with the name wins.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return m_rows[m_pos].at(i);
    return {};
}

QVariant TQuery::valueAt(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= m_names.size())
        return {};
    return m_rows[row].at(column);
}

// ------------------------------------------------------- open/close helpers

namespace {

QString failureText(const std::exception &e)
{
    // kv::Error keeps its own text; other exceptions give their what() in the local 8-bit
    // encoding.
    if (auto *err = dynamic_cast<const Error *>(&e))
        return err->text();
    return QString::fromLocal8Bit(e.what());
}

void reportFailure(const TDataSet &ds, const QString &text, bool opening)
{
    switch (ds.kind()) {
    case TDataSet::Kind::Table: {
        const QString name = static_cast<const TDataTable &>(ds).tableName();
        ShowErrorBox((opening ? QStringLiteral("Ошибка открытия файла [%1]\r\n(%2)")
                              : QStringLiteral("Ошибка закрытия файла [%1]\r\n(%2)"))
                         .arg(name, text));
        break;
    }
    case TDataSet::Kind::Query:
        ShowErrorBox((opening ? QStringLiteral("Ошибка открытия SQL-запроса:\r\n(%1)\r\nSQL:\r\n(%2)")
                              : QStringLiteral("Ошибка закрытия SQL-запроса:\r\n(%1)\r\nSQL:\r\n(%2)"))
                         .arg(text, static_cast<const TQuery &>(ds).sqlText()));
        break;
    case TDataSet::Kind::Other:
        ShowErrorBox(QStringLiteral("Неопределенный тип объекта TDBDataSet"));
        break;
    }
}

} // namespace

bool OpenDataSet(TDataSet &ds)
{
    try {
        // Only std::exception failures are caught and shown. The return value says whether the
        // data set ended up open.
        ds.open();
    } catch (const std::exception &e) {
        reportFailure(ds, failureText(e), true);
    }
    return ds.isActive();
}

bool CloseDataSet(TDataSet &ds)
{
    try {
        ds.close();
    } catch (const std::exception &e) {
        reportFailure(ds, failureText(e), false);
        // A failed close reports false even when the data set is no longer active.
        return false;
    }
    return !ds.isActive();
}

void EmptyTableReopen(TDataTable &table)
{
    const bool wasOpen = table.isActive();
    // The table is closed around the emptying and reopened afterwards, also when emptying throws.
    if (wasOpen)
        table.close();
    try {
        table.emptyTable();
    } catch (...) {
        if (wasOpen)
            table.open();
        throw;
    }
    if (wasOpen)
        table.open();
}

} // namespace kv
