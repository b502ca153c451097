#pragma once
// The selection properties dialog: number, date and name of a selection,
// its VAT rate, rounding mode, currency with its own copy of the rates, and
// its notes. Unlike the order properties it changes no settings.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace kv {

class TNumEdit;
class TRatesEditor;
class TkvfOrderSelection;

class TSelectionPropDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TSelectionPropDlg(QWidget *parent = nullptr);
    ~TSelectionPropDlg() override;

    // Shows the dialog for the selection. True on OK; priceChanged then
    // tells whether the VAT rate, price group, rounding mode or currency changed.
    bool Run(TkvfOrderSelection &selection, bool &priceChanged);

    // The steps of Run, for callers that show the dialog themselves.
    void Open(const TkvfOrderSelection &selection);
    bool Apply(TkvfOrderSelection &selection);

    TRatesEditor &rates() const { return *m_rates; }

    QTabWidget *Pages;
    QPushButton *OkBut;
    QPushButton *CancelBut;
    QPushButton *HelpBut;
    // "Реквизиты"
    QLineEdit *SelectionNoEdit;
    QDateEdit *RegDateEdit;
    QLineEdit *NameEdit;
    TNumEdit *NDSTaxEdit;
    QLabel *PriceGrpNoLabel;
    QComboBox *PriceGrpNoCombo;
    QComboBox *RoundModeCombo;
    QComboBox *CurrencyCombo;
    QTreeWidget *ListView;
    TNumEdit *RateEdit;
    QPushButton *CurrencyBut;
    // "Примечания"
    QPlainTextEdit *Memo;
    QPushButton *ClearBut;

public Q_SLOTS:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TRatesEditor *m_rates;
};

} // namespace kv
