/*
 * Implements a read-only combo box whose entries are (key, text) pairs. The pairs come from a
 * table's key and list columns or from a row source the owner supplies. fill rebuilds the entries,
 * optionally narrowed by a filter text and a per-key row test, and then selectKey makes the stored
 * key the current entry again. showPopup calls fill(true) each time the list opens, so the open
 * list reflects the filter as it is at that moment. m_key is the state every method shares: it
 * changes only through setKey or a user pick, and m_filling keeps rebuilding from counting as a
 * pick.
 */
#include "windows/DBLookupCombo.h"

#include "core/DataSet.h"
#include "tools/Errors.h"
#include "tools/Messages.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace kv {

TDBLookupCombo::TDBLookupCombo(TDataTable *table, const QString &keyField, const QString &listField,
                               bool clearable, QWidget *parent)
    : QComboBox(parent), m_table(table), m_keyField(keyField), m_listField(listField), m_clearable(clearable)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The field stays at least about twelve characters wide; longer names are elided by shownText
    // instead of widening the field.
    setMinimumContentsLength(12);
    // activated fires for user choices; index -1 and choices made during a rebuild are ignored, so
    // m_key and keyPicked follow real picks only.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (m_filling || index < 0)
            return;
        m_key = itemData(index);
        Q_EMIT keyPicked(m_key);
    });
    // The whole name on hovering, however narrow the field.
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { setToolTip(index >= 0 ? itemText(index) : QString()); });
}

QString TDBLookupCombo::textOfKey(const QVariant &key) const
{
    // Returns empty when the key is invalid, the table is missing or inactive, a field is missing,
    // or no row matches.
    if (!key.isValid() || !m_table || !m_table->isActive())
        return {};
    // Read without moving the shared table: scan its current view by value.
    TField *k = m_table->findField(m_keyField);
    TField *t = m_table->findField(m_listField);
    if (!k || !t)
        return {};
    // Keys compare as strings: an int key 42 matches a key column value of "42".
    const QString wanted = key.toString();
    for (int i = 0; i < m_table->recordCount(); ++i)
        if (k->valueAt(i).toString() == wanted)
            return t->valueAt(i).toString();
    return {};
}

void TDBLookupCombo::setKey(const QVariant &key)
{
    // An empty string counts as no key, so "" and an invalid QVariant both select the empty entry
    // of a clearable list.
    m_key = key.isValid() && !key.toString().isEmpty() ? key : QVariant();
    selectKey();
}

void TDBLookupCombo::selectKey()
{
    m_filling = true;
    int found = -1;
    for (int i = 0; i < count(); ++i)
        if (itemData(i).isValid() == m_key.isValid() && itemData(i).toString() == m_key.toString()) {
            found = i;
            break;
        }
    if (found < 0) {
        // A key outside the list as filled last is shown all the same. A
        // clearable list keeps its empty entry first, even before it was ever
        // filled; otherwise the key would land where no row is.
        if (m_clearable && (count() == 0 || itemData(0).isValid()))
            insertItem(0, QString(), QVariant());
        // The key's own entry goes right after the empty entry, or first in a list that is not
        // clearable.
        const int first = m_clearable ? 1 : 0;
        if (m_key.isValid()) {
            const QString text = textOfKey(m_key);
            // The text may be empty when the table has no such row; the entry still carries the
            // key.
            insertItem(first, text, m_key);
            setItemData(first, text, Qt::ToolTipRole);
            found = first;
        } else if (m_clearable) {
            found = 0;
        }
    }
    // With no match, no valid key and no empty entry, found stays -1 and the field shows nothing.
    setCurrentIndex(found);
    m_filling = false;
}

void TDBLookupCombo::fill(bool filtered)
{
    // Raised before clear(), because clearing and adding entries move the current index.
    m_filling = true;
    clear();
    if (m_clearable)
        addItem(QString(), QVariant());
    // A row source replaces the table completely; the filter and the row test are not consulted.
    if (filtered && m_source) {
        try {
            for (const auto &r : m_source()) {
                addItem(r.second, r.first);
                setItemData(count() - 1, r.second, Qt::ToolTipRole);
            }
        } catch (const Error &e) {
            ShowErrorBox(e.text());
        }
    } else if (m_table && m_table->isActive()) {
        QString filter;
        if (filtered && m_filter) {
            try {
                filter = m_filter();
            } catch (const Error &e) {
                ShowErrorBox(e.text());
                filter.clear();
            }
        }
        // The row test applies only to filtered fills; an unfiltered fill lists every row of the
        // table's current view.
        const auto test = filtered ? m_rowTest : std::function<bool(const QVariant &)>();
        auto addRows = [this, &test] {
            TField *k = m_table->findField(m_keyField);
            TField *t = m_table->findField(m_listField);
            if (!k || !t)
                return;
            // Collected first: the row test may read other tables, or this one.
            QList<QPair<QVariant, QString>> rows;
            for (int i = 0; i < m_table->recordCount(); ++i)
                rows << qMakePair(k->valueAt(i), t->valueAt(i).toString());
            for (const auto &r : rows)
                if (!test || test(r.first)) {
                    addItem(r.second, r.first);
                    setItemData(count() - 1, r.second, Qt::ToolTipRole);
                }
        };
        if (filter.isEmpty()) {
            addRows();
        } else {
            try {
                // The scan object lives only for this block, so the filter covers just the reading
                // of rows; a filter that throws leaves only the empty entry, if any.
                FilteredScan scan(*m_table, filter);
                addRows();
            } catch (const Error &e) {
                ShowErrorBox(e.text());
            }
        }
    }
    // Lowered before selectKey, which raises and lowers the flag on its own.
    m_filling = false;
    // Restores the stored key as current after the rebuild; a key the filter left out is added
    // back by selectKey.
    selectKey();
}

QList<QPair<QVariant, QString>> TDBLookupCombo::rows() const
{
    QList<QPair<QVariant, QString>> out;
    for (int i = 0; i < count(); ++i)
        out << qMakePair(itemData(i), itemText(i));
    return out;
}

void TDBLookupCombo::showPopup()
{
    // Rebuilt on every opening, with the filter and row test applied.
    fill(true);
    // The open list is as wide as its longest name, up to the screen's width.
    QAbstractItemView *list = view();
    // Example: a longest name of 200 px, a frame of 1 and a scrollbar of 16 give 200 + 2 + 16 + 8
    // = 226; a 1920-px screen keeps 226, and a 150-px field opens a 226-px list.
    int wanted = list->sizeHintForColumn(0) + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() + 8;
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        wanted = qMin(wanted, s->availableGeometry().width());
    list->setMinimumWidth(qMax(width(), wanted));
    QComboBox::showPopup();
}

QString TDBLookupCombo::shownText() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // Elided in the middle to the width of the edit area, so the start and the end of the name
    // both stay visible.
    return fontMetrics().elidedText(currentText(), Qt::ElideMiddle, field.width());
}

void TDBLookupCombo::paintEvent(QPaintEvent *)
{
    // Paints as QComboBox does, but puts the elided text into the style option in place of the
    // full current text.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = shownText();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void TDBLookupCombo::hidePopup()
{
    QComboBox::hidePopup();
}

} // namespace kv
