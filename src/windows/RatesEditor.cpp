/*
 * Builds the currency combo, a three-column rate list and an in-place numeric field on the list's
 * viewport, and keeps a working copy of the rates. Open and SetCurrentRates refill the combo and
 * the list from that copy, so combo index i and list row i always name rate i. EditRate lays
 * RateEdit over the rate column of one row and records that row. FinishRateEdit writes the typed
 * value back unless the edit was cancelled. The event filter starts an edit on Enter in the list
 * and ends it on Enter, Escape or focus loss in the field.
 */
#include "windows/RatesEditor.h"

#include "engine/CatalogLookups.h"
#include "engine/CatalogPricing.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "windows/DisplayFormats.h"
#include "windows/NumEdit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace kv {

TRatesEditor::TRatesEditor(QObject *parent) : QObject(parent)
{
    CurrencyCombo = new QComboBox;
    CurrencyCombo->setObjectName(QStringLiteral("CurrencyCombo"));
    ListView = new QTreeWidget;
    ListView->setColumnCount(3);
    ListView->setHeaderHidden(true);
    ListView->setRootIsDecorated(false);
    ListView->setUniformRowHeights(true);
    ListView->setAllColumnsShowFocus(true);
    // Column 0 is 28 px wide for the check box and column 1 is 90 px for the name; the rate column
    // gets the rest.
    ListView->header()->resizeSection(0, 28);
    ListView->header()->resizeSection(1, 90);
    // Filtering the list lets Enter open the editor on the current row, and lets focus coming back
    // clear a cancel.
    ListView->installEventFilter(this);
    connect(ListView, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { EditRate(ListView->indexOfTopLevelItem(item)); });
    // The field is a child of the viewport, so the item rectangles used in EditRate place it
    // directly; it stays hidden until an edit starts.
    RateEdit = new TNumEdit(TNumEdit::nsFloat, 8, 4, ListView->viewport());
    RateEdit->hide();
    RateEdit->installEventFilter(this);
    CurrencyBut = new QPushButton(QStringLiteral("Установить текущий курс"));
    connect(CurrencyBut, &QPushButton::clicked, this, &TRatesEditor::SetCurrentRates);
}

TRatesEditor::~TRatesEditor() = default;

void TRatesEditor::Open(const TkvfCurrencyList &rates, qint32 currency)
{
    m_rates = rates;
    m_openedCurrency = currency;
    FillRates();
    CurrencyCombo->setCurrentIndex(m_rates.FindRateIndex(currency));
}

qint32 TRatesEditor::chosenCurrency(qint32 fallback) const
{
    const int cur = CurrencyCombo->currentIndex();
    // currentIndex is -1 when nothing is chosen; that, or any index past the rates, gives
    // fallback.
    return cur >= 0 && cur < m_rates.count() ? m_rates.at(cur).ID : fallback;
}

void TRatesEditor::FillRates()
{
    CurrencyCombo->clear();
    ListView->clear();
    for (int i = 0; i < m_rates.count(); ++i) {
        const TkvfCurrencyItem &r = m_rates.at(i);
        const QString name = GetCurrencyName(r.ID);
        CurrencyCombo->addItem(name);
        // Column 0 shows only a check box, column 1 the name and column 2 the rate with four
        // decimals.
        auto *row = new QTreeWidgetItem(ListView, {QString(), name, FormatFixed(r.Rate, 4)});
        row->setCheckState(0, Qt::Unchecked);
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TRatesEditor::SetCurrentRates()
{
    // Edits made since Open are dropped, because the working copy is rebuilt from LoadRates.
    m_rates.clear();
    LoadRates(&m_rates);
    FillRates();
    // The selection goes back to the currency given to Open, not to the one chosen since.
    CurrencyCombo->setCurrentIndex(m_rates.FindRateIndex(m_openedCurrency));
}

void TRatesEditor::EditRate(int row)
{
    QTreeWidgetItem *item = ListView->topLevelItem(row);
    if (!item)
        return;
    // FinishRateEdit writes to this row; -1 means no edit is open.
    m_editRow = row;
    // Cleared so that an Escape from an earlier edit cannot cancel this one.
    m_rateCancelled = false;
    const QRect r = ListView->visualItemRect(item);
    const int left = ListView->header()->sectionPosition(2);
    // The field covers the rate column of the row. It is at least 80 px wide and 2 px taller than
    // the row.
    RateEdit->setGeometry(left, r.top(), qMax(80, ListView->header()->sectionSize(2)), r.height() + 2);
    RateEdit->setFloat(m_rates.at(row).Rate);
    RateEdit->show();
    RateEdit->setFocus();
    RateEdit->selectAll();
}

void TRatesEditor::FinishOpenEdit()
{
    if (RateEdit->isVisible())
        FinishRateEdit();
}

void TRatesEditor::FinishRateEdit()
{
    // The field is hidden before anything else. A FocusOut caused by hiding then finds it
    // invisible, and the filter does not finish the edit a second time.
    RateEdit->hide();
    // A row beyond a reloaded list, or -1 when no edit is open, writes nothing.
    if (m_editRow < 0 || m_editRow >= m_rates.count())
        return;
    if (!m_rateCancelled) {
        try {
            // Any Error, from reading the field or from the negative check, shows a message and
            // leaves the stored rate unchanged.
            const float rate = float(RateEdit->asFloat());
            // A negative rate would negate every price in that currency.
            if (rate < 0)
                throw Error(NegativeRateText(GetCurrencyName(m_rates.at(m_editRow).ID)));
            m_rates.at(m_editRow).Rate = rate;
        } catch (const Error &e) {
            ShowErrorBox(e.text());
        }
        // This runs after an error too, so the row again shows the stored rate and not the refused
        // text.
        ListView->topLevelItem(m_editRow)->setText(2, FormatFixed(m_rates.at(m_editRow).Rate, 4));
    }
    m_editRow = -1;
}

QString NegativeRateText(const QString &currencyName)
{
    return QStringLiteral("Курс валюты [%1] не может быть отрицательным!").arg(currencyName);
}

bool TRatesEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListView) {
        // Coming back to the list clears a cancel left by Escape.
        if (event->type() == QEvent::FocusIn)
            m_rateCancelled = false;
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && ListView->currentItem()) {
                EditRate(ListView->indexOfTopLevelItem(ListView->currentItem()));
                return true;
            }
        }
    } else if (watched == RateEdit) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
                // Escape cancels and Return or Enter keep the value; FinishRateEdit reads the
                // flag.
                m_rateCancelled = k->key() == Qt::Key_Escape;
                FinishRateEdit();
                ListView->setFocus();
                return true; // the dialog's default and cancel buttons do not see these keys
            }
        } else if (event->type() == QEvent::FocusOut && RateEdit->isVisible()) {
            // Clicking elsewhere keeps the typed value, because EditRate cleared the cancel flag.
            FinishRateEdit();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kv
