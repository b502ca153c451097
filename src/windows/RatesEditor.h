#pragma once
// The currency part of the order and selection properties dialogs: the
// currency choice, the document's own copy of the exchange rates shown one
// row per currency with an in-place rate field, and the button that takes
// the rates of the currency table again. The dialogs place the widgets.
#include "model/CurrencyItem.h"

#include <QObject>

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace kv {

class TNumEdit;

class TRatesEditor : public QObject
{
    Q_OBJECT
public:
    explicit TRatesEditor(QObject *parent = nullptr);
    ~TRatesEditor() override;

    // Takes a working copy of the rates and selects the currency.
    void Open(const TkvfCurrencyList &rates, qint32 currency);
    // Reloads the working rates from the currency table and selects the
    // currency the dialog was opened with.
    void SetCurrentRates();
    // Shows the in-place rate editor over a row of the rate list.
    void EditRate(int row);
    // Ends an open rate edit, keeping its value (before OK).
    void FinishOpenEdit();

    const TkvfCurrencyList &rates() const { return m_rates; }
    qint32 openedCurrency() const { return m_openedCurrency; }
    // The currency of the combo's entry; fallback when none is chosen.
    qint32 chosenCurrency(qint32 fallback) const;

    QComboBox *CurrencyCombo;
    QTreeWidget *ListView;
    TNumEdit *RateEdit;
    QPushButton *CurrencyBut;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillRates();
    void FinishRateEdit();

    TkvfCurrencyList m_rates;
    qint32 m_openedCurrency = 0;
    int m_editRow = -1;
    bool m_rateCancelled = false;
};

// The refusal of a negative rate typed for the currency.
QString NegativeRateText(const QString &currencyName);

} // namespace kv
