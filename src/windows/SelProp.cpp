/*
 * A two-page dialog that edits a selection's properties. Open copies the selection into the fields
 * and hands its rates to a TRatesEditor, whose widgets the dialog places in its own grid. accept
 * ends any open rate edit and refuses a blank number. Apply writes the fields back and reports
 * whether the VAT rate, price group, rounding mode or currency changed. Run chains Open, exec and
 * Apply.
 */
#include "windows/SelProp.h"

#include "core/Setup.h"
#include "model/OrderSelection.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/OleDate.h"
#include "windows/DialogParts.h"
#include "windows/DisplayFormats.h"
#include "windows/NumEdit.h"
#include "windows/RatesEditor.h"
#include "windows/TabOrder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

// The buddy lets the label's mnemonic move focus to its field; bold marks the number and date
// labels.
QLabel *label(const QString &text, QWidget *buddy, bool bold = false)
{
    auto *l = new QLabel(text);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    l->setBuddy(buddy);
    return l;
}

} // namespace

TSelectionPropDlg::TSelectionPropDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Выборка"));
    // Only a title bar is asked for, so the frame offers no close or context help buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Pages = new QTabWidget(this);

    // "Реквизиты"
    auto *props = new QWidget;
    SelectionNoEdit = new QLineEdit;
    SelectionNoEdit->setObjectName(QStringLiteral("SelectionNoEdit"));
    RegDateEdit = new QDateEdit;
    RegDateEdit->setCalendarPopup(true);
    RegDateEdit->setDisplayFormat(displayFormats().ShortDateFormat);
    NameEdit = new QLineEdit;
    NDSTaxEdit = new TNumEdit(TNumEdit::nsFloat, 5, 2);
    NDSTaxEdit->setAlignment(Qt::AlignRight);
    NDSTaxEdit->setMaximumWidth(90);
    PriceGrpNoCombo = new QComboBox;
    // The group combo and its label are laid out but hidden; Apply still reads the combo.
    PriceGrpNoCombo->hide();
    RoundModeCombo = new QComboBox;
    RoundModeCombo->addItems({QStringLiteral("Нет"), QStringLiteral("До мин. торговой величины")});
    // The editor is a child of the dialog. The four pointers below only alias its widgets, which
    // the grid then places in this dialog.
    m_rates = new TRatesEditor(this);
    CurrencyCombo = m_rates->CurrencyCombo;
    ListView = m_rates->ListView;
    RateEdit = m_rates->RateEdit;
    CurrencyBut = m_rates->CurrencyBut;

    auto *grid = new QGridLayout(props);
    grid->addWidget(label(QStringLiteral("Выборка №"), SelectionNoEdit, true), 0, 0);
    grid->addWidget(SelectionNoEdit, 0, 1);
    grid->addWidget(label(QStringLiteral("От"), RegDateEdit, true), 0, 2);
    grid->addWidget(RegDateEdit, 0, 3);
    grid->addWidget(label(QStringLiteral("Наименование"), NameEdit), 1, 0);
    grid->addWidget(NameEdit, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Ставка НДС, %"), NDSTaxEdit), 2, 0);
    grid->addWidget(NDSTaxEdit, 2, 1, Qt::AlignLeft);
    PriceGrpNoLabel = label(QStringLiteral("Расчетная группа скидок"), PriceGrpNoCombo);
    PriceGrpNoLabel->hide();
    grid->addWidget(PriceGrpNoLabel, 3, 0);
    grid->addWidget(PriceGrpNoCombo, 3, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Режим округления"), RoundModeCombo), 4, 0);
    grid->addWidget(RoundModeCombo, 4, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Валюта"), CurrencyCombo), 5, 0);
    grid->addWidget(CurrencyCombo, 5, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Курсы валют"), ListView), 6, 0, Qt::AlignTop);
    grid->addWidget(ListView, 6, 1, 1, 3);
    grid->addWidget(CurrencyBut, 7, 1, 1, 3, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The rate list takes any extra height.
    grid->setRowStretch(6, 1);
    Pages->addTab(props, QStringLiteral("Реквизиты"));

    Pages->addTab(NotesPage(Memo, ClearBut), QStringLiteral("Примечания"));

    QDialogButtonBox *buttons = OkCancelButtons(this, OkBut, CancelBut, QStringLiteral("&OK"), QStringLiteral("&Cancel"));
    HelpBut = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addWidget(buttons);
    // With a fixed size constraint the dialog follows its contents and cannot be resized; the
    // minimum size of Pages sets its smallest size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Pages->setMinimumSize(480, 340);

    // Tab follows the pages as they read; the notes take Tab as a move, not as text.
    const std::pair<QWidget *, const char *> names[] = {
        {Pages, "Pages"}, {RegDateEdit, "RegDateEdit"}, {NameEdit, "NameEdit"}, {NDSTaxEdit, "NDSTaxEdit"},
        {PriceGrpNoCombo, "PriceGrpNoCombo"}, {RoundModeCombo, "RoundModeCombo"}, {ListView, "ListView"},
        {CurrencyBut, "CurrencyBut"}, {Memo, "Memo"}, {ClearBut, "ClearBut"}, {OkBut, "OkBut"},
        {CancelBut, "CancelBut"}, {HelpBut, "HelpBut"}};
    // Names are set only where none exists, so names given earlier, such as those on
    // SelectionNoEdit and CurrencyCombo, stay.
    for (const auto &[w, name] : names)
        if (w->objectName().isEmpty())
            w->setObjectName(QString::fromLatin1(name));
    Memo->setTabChangesFocus(true);
    // Focus moves down the first page, through the notes, then the buttons, and ends on the page
    // tabs.
    SetTabChain({SelectionNoEdit, RegDateEdit, NameEdit, NDSTaxEdit, PriceGrpNoCombo, RoundModeCombo,
                 CurrencyCombo, ListView, CurrencyBut, Memo, ClearBut, OkBut, CancelBut, HelpBut, Pages->tabBar()});
}

TSelectionPropDlg::~TSelectionPropDlg() = default;

void TSelectionPropDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing centres the dialog on the primary screen's free area, not over its parent.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void TSelectionPropDlg::Open(const TkvfOrderSelection &s)
{
    PriceGrpNoCombo->clear();
    // Group names come from the settings when they exist; otherwise the combo stays empty.
    if (const TkvfSetup *setup = kvfSetup())
        PriceGrpNoCombo->addItems(setup->PriceGroupNames);
    SelectionNoEdit->setText(s.SelectionNo);
    const QDate date = dateFromOle(s.SelDate);
    // An OLE date that converts to an invalid date shows today instead.
    RegDateEdit->setDate(date.isValid() ? date : QDate::currentDate());
    NameEdit->setText(s.Name);
    // An out-of-range group or rounding mode leaves no entry chosen, and Apply reads that as "keep
    // the old value".
    PriceGrpNoCombo->setCurrentIndex(s.PriceGroupNo < PriceGrpNoCombo->count() ? s.PriceGroupNo : -1);
    NDSTaxEdit->setFloat(s.NDSTax);
    RoundModeCombo->setCurrentIndex(s.RoundMode < 2 ? s.RoundMode : -1);
    // Note lines are joined with newlines; Apply splits them back.
    Memo->setPlainText(s.Notes.join(QLatin1Char('\n')));
    m_rates->Open(s.Rates, s.Currency);
    Pages->setCurrentIndex(0);
    SelectionNoEdit->setFocus();
}

bool TSelectionPropDlg::Run(TkvfOrderSelection &selection, bool &priceChanged)
{
    // Cleared first, so Cancel reports no change.
    priceChanged = false;
    Open(selection);
    if (exec() != QDialog::Accepted)
        return false;
    priceChanged = Apply(selection);
    return true;
}

void TSelectionPropDlg::accept()
{
    // A rate that was typed but not confirmed is written to the working copy before the check and
    // before Apply reads it.
    m_rates->FinishOpenEdit();
    // A number made only of blanks counts as missing, and the dialog stays open on the first page.
    if (SelectionNoEdit->text().trimmed().isEmpty()) {
        ShowWarningBox(QStringLiteral("Не указан номер выборки!"));
        Pages->setCurrentIndex(0);
        SelectionNoEdit->setFocus();
        return;
    }
    QDialog::accept();
}

bool TSelectionPropDlg::Apply(TkvfOrderSelection &s)
{
    s.SelectionNo = SelectionNoEdit->text().trimmed();
    s.Name = NameEdit->text().trimmed();
    s.SelDate = toOleDate(RegDateEdit->date());
    const QString notes = Memo->toPlainText();
    // Empty text gives an empty list, not one empty line.
    s.Notes = notes.isEmpty() ? QStringList() : notes.split(QLatin1Char('\n'));

    float vat = s.NDSTax;
    try {
        // If the field cannot be read, vat keeps the old rate and so does not count as a change.
        vat = float(NDSTaxEdit->asFloat());
    } catch (const Error &) {
        // A text the field cannot hold: the rate stays.
    }
    // The price group list is hidden; without entries the group stays.
    const qint32 group = PriceGrpNoCombo->currentIndex() >= 0 ? PriceGrpNoCombo->currentIndex() : s.PriceGroupNo;
    const quint8 round = RoundModeCombo->currentIndex() >= 0 ? quint8(RoundModeCombo->currentIndex()) : s.RoundMode;
    // The values are compared exactly. For example, a VAT of 20 edited to 18, or a rounding mode
    // moved from 0 to 1, makes this true.
    bool priceChanged = vat != s.NDSTax || group != s.PriceGroupNo || round != s.RoundMode;
    s.NDSTax = vat;
    s.PriceGroupNo = group;
    s.RoundMode = round;

    // The edited rates are always stored, but only a change of currency below feeds priceChanged.
    s.Rates = m_rates->rates();
    // Without a chosen entry the currency stays.
    s.Currency = m_rates->chosenCurrency(s.Currency);
    // The comparison uses the currency given to Open. For example, opening in currency 2 and
    // choosing 3 makes this true.
    priceChanged = priceChanged || s.Currency != m_rates->openedCurrency();
    return priceChanged;
}

} // namespace kv
