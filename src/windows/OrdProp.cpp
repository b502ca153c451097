/*
 * Builds and runs the order properties dialog, whose four tabs Open fills from a TkvfOrder and
 * Apply writes back into it. The technical tab uses lookup combos over catalogue tables, and
 * several of their drop-down lists are narrowed by the fittings system chosen at that moment. The
 * currency tab embeds a TRatesEditor that holds the rates and currency while they are edited. Open
 * records the key each lookup shows, so that Apply copies into the shared setup's defaults only
 * what the user changed. Run chains Open, exec, Apply and a setup save, and accept rejects an
 * empty order number or one the register already holds.
 */
#include "windows/OrdProp.h"

#include "core/Data.h"
#include "core/Setup.h"
#include "engine/CatalogLookups.h"
#include "engine/CatalogPricing.h"
#include "model/Order.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/OleDate.h"
#include "windows/DBLookupCombo.h"
#include "windows/DialogParts.h"
#include "windows/DisplayFormats.h"
#include "windows/LastOrderNo.h"
#include "windows/NumEdit.h"
#include "windows/RatesEditor.h"
#include "windows/RegisterTable.h"
#include "windows/TabOrder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

// Makes a bold caption whose buddy takes the focus when the caption's mnemonic is used.
QLabel *boldLabel(const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setBuddy(buddy);
    return l;
}

// Reads a lookup key as an integer through its text; any text that does not parse yields 0 instead
// of failing.
int toInt(const QVariant &v)
{
    bool ok = false;
    const int i = v.toString().toInt(&ok);
    return ok ? i : 0;
}

} // namespace

// The pages are built first because they assign every widget pointer that the naming loop and the
// tab chain below read.
TOrderPropDlg::TOrderPropDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Заказ"));
    // The title bar has no system buttons, so the dialog closes only through its own buttons or
    // Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Pages = new QTabWidget(this);
    Pages->addTab(CreatePropsPage(), QStringLiteral("Реквизиты"));
    Pages->addTab(CreateTechPage(), QStringLiteral("Тех. данные"));
    Pages->addTab(CreateMoneyPage(), QStringLiteral("Валюта"));
    // NotesPage is handed Memo and ClearBut, and the names and tab chain below read both once it
    // returns.
    Pages->addTab(NotesPage(Memo, ClearBut), QStringLiteral("Примечания"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addWidget(OkCancelButtons(this, OkBut, CancelBut, QStringLiteral("&OK"), QStringLiteral("&Cancel")));
    resize(520, 420);

    // Tab follows the pages as they read; the notes take Tab as a move, not as text.
    const std::pair<QWidget *, const char *> names[] = {
        {Pages, "Pages"}, {RegDateCheck, "RegDateCheck"}, {RegDateEdit, "RegDateEdit"},
        {AltOrderNoEdit, "AltOrderNoEdit"}, {CustomerEdit, "CustomerEdit"}, {ObjectNameEdit, "ObjectNameEdit"},
        {AddressEdit, "AddressEdit"}, {PhonesEdit, "PhonesEdit"}, {RemEdit, "RemEdit"},
        {ProfSysEdit, "ProfSysEdit"}, {InnerProfColorEdit, "InnerProfColorEdit"},
        {OuterProfColorEdit, "OuterProfColorEdit"}, {FurnSysEdit, "FurnSysEdit"}, {FurnColorEdit, "FurnColorEdit"},
        {HandleEdit, "HandleEdit"}, {FalzCombo, "FalzCombo"}, {StulpTypeCombo, "StulpTypeCombo"},
        {DornCombo, "DornCombo"}, {OpenTypeCombo, "OpenTypeCombo"}, {MaterialEdit, "MaterialEdit"},
        {ListView, "ListView"}, {CurrencyBut, "CurrencyBut"}, {NDSTaxEdit, "NDSTaxEdit"}, {Memo, "Memo"},
        {ClearBut, "ClearBut"}, {OkBut, "OkBut"}, {CancelBut, "CancelBut"}};
    // A widget that already has a name keeps it, as OrderNoEdit does; every other widget takes the
    // name of its member.
    for (const auto &[w, name] : names)
        if (w->objectName().isEmpty())
            w->setObjectName(QString::fromLatin1(name));
    Memo->setTabChangesFocus(true);
    // The chain starts at the number field, runs through the four pages in their order and ends on
    // the tab bar. CurrencyCombo, which comes from the rates editor, is part of the chain even
    // though the naming loop skips it.
    SetTabChain({OrderNoEdit, RegDateCheck, RegDateEdit, AltOrderNoEdit, CustomerEdit, ObjectNameEdit,
                 AddressEdit, PhonesEdit, RemEdit, ProfSysEdit, InnerProfColorEdit, OuterProfColorEdit, FurnSysEdit,
                 FurnColorEdit, HandleEdit, FalzCombo, StulpTypeCombo, DornCombo, OpenTypeCombo, MaterialEdit,
                 CurrencyCombo, ListView, CurrencyBut, NDSTaxEdit, Memo, ClearBut, OkBut, CancelBut, Pages->tabBar()});
}

// Lays out the first page as a four-column grid: the number and the date share row 0, the other
// texts span columns 1 to 3, and the mark field stays in column 1 only.
QWidget *TOrderPropDlg::CreatePropsPage()
{
    auto *props = new QWidget;
    OrderNoEdit = new QLineEdit;
    OrderNoEdit->setObjectName(QStringLiteral("OrderNoEdit"));
    OrderNoEdit->setToolTip(QStringLiteral("Ctrl+Enter: номер последнего заказа"));
    OrderNoEdit->installEventFilter(this); // Ctrl+Enter: the last number
    RegDateCheck = new QCheckBox;
    RegDateEdit = new QDateEdit;
    RegDateEdit->setCalendarPopup(true);
    RegDateEdit->setDisplayFormat(displayFormats().ShortDateFormat);
    // The date is editable only while its box is checked. Open also sets the enabled state
    // directly, because setChecked emits no toggled signal when the state does not change.
    connect(RegDateCheck, &QCheckBox::toggled, RegDateEdit, &QWidget::setEnabled);
    AltOrderNoEdit = new QLineEdit;
    CustomerEdit = new QLineEdit;
    ObjectNameEdit = new QLineEdit;
    AddressEdit = new QLineEdit;
    PhonesEdit = new QLineEdit;
    RemEdit = new QLineEdit;
    // The mark is capped at 15 typed characters, and Apply trims it before storing.
    RemEdit->setMaxLength(15);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(RegDateCheck);
    dateRow->addWidget(RegDateEdit, 1);
    auto *propsLayout = new QGridLayout(props);
    propsLayout->addWidget(boldLabel(QStringLiteral("Заказ №"), OrderNoEdit), 0, 0);
    propsLayout->addWidget(OrderNoEdit, 0, 1);
    propsLayout->addWidget(boldLabel(QStringLiteral("От"), RegDateEdit), 0, 2);
    propsLayout->addLayout(dateRow, 0, 3);
    auto addRow = [&](int row, const QString &caption, QWidget *w) {
        auto *l = new QLabel(caption);
        l->setBuddy(w);
        propsLayout->addWidget(l, row, 0);
        propsLayout->addWidget(w, row, 1, 1, 3);
    };
    addRow(1, QStringLiteral("Служебный №"), AltOrderNoEdit);
    addRow(2, QStringLiteral("Заказчик"), CustomerEdit);
    addRow(3, QStringLiteral("Наименование объекта"), ObjectNameEdit);
    addRow(4, QStringLiteral("Адрес объекта"), AddressEdit);
    addRow(5, QStringLiteral("Контактный телефон"), PhonesEdit);
    auto *remLabel = new QLabel(QStringLiteral("Метка"));
    remLabel->setBuddy(RemEdit);
    propsLayout->addWidget(remLabel, 6, 0);
    propsLayout->addWidget(RemEdit, 6, 1);
    propsLayout->setColumnStretch(1, 1);
    propsLayout->setColumnStretch(3, 1);
    // An empty stretching row under the fields keeps them at the top of the page.
    propsLayout->setRowStretch(7, 1);
    return props;
}

// Creates one lookup combo per technical setting, each given its catalogue table, a key field and
// a shown field. All of them are created here before any drop-down filter refers to FurnSysEdit.
QWidget *TOrderPropDlg::CreateTechPage()
{
    TDM &dm = DM();
    auto *tech = new QWidget;
    ProfSysEdit = new TDBLookupCombo(&dm.T_SysProf, QStringLiteral("SchlSysID"), QStringLiteral("Name"), true);
    InnerProfColorEdit = new TDBLookupCombo(&dm.T_Color, QStringLiteral("Color"), QStringLiteral("Name"));
    OuterProfColorEdit = new TDBLookupCombo(&dm.T_Color, QStringLiteral("Color"), QStringLiteral("Name"));
    FurnSysEdit = new TDBLookupCombo(&dm.T_SysList, QStringLiteral("ID"), QStringLiteral("Name"));
    FurnColorEdit = new TDBLookupCombo(&dm.T_SysColor, QStringLiteral("ID"), QStringLiteral("ColorName"));
    HandleEdit = new TDBLookupCombo(&dm.T_FrnComp, QStringLiteral("ID"), QStringLiteral("Name"), true);
    FalzCombo = new TDBLookupCombo(&dm.T_FalzList, QStringLiteral("ID"), QStringLiteral("Name"));
    StulpTypeCombo = new TDBLookupCombo(&dm.T_StulpList, QStringLiteral("ID"), QStringLiteral("Name"));
    DornCombo = new TDBLookupCombo(&dm.T_DornList, QStringLiteral("ID"), QStringLiteral("Name"));
    OpenTypeCombo = new TDBLookupCombo(&dm.T_OpenList, QStringLiteral("ID"), QStringLiteral("Name"));
    MaterialEdit = new TDBLookupCombo(&dm.T_Material, QStringLiteral("ID"), QStringLiteral("Name"));
    auto *techLayout = new QFormLayout(tech);
    techLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    techLayout->addRow(QStringLiteral("Система отв. планок"), ProfSysEdit);
    techLayout->addRow(QStringLiteral("Цвет профиля (изнутри)"), InnerProfColorEdit);
    techLayout->addRow(QStringLiteral("Цвет профиля (снаружи)"), OuterProfColorEdit);
    techLayout->addRow(QStringLiteral("Фурнитура"), FurnSysEdit);
    techLayout->addRow(QStringLiteral("Цвет декор. накладок"), FurnColorEdit);
    techLayout->addRow(QStringLiteral("Ручка"), HandleEdit);
    techLayout->addRow(QStringLiteral("Параметры фальца: "), FalzCombo);
    techLayout->addRow(QStringLiteral("Тип штульпа: "), StulpTypeCombo);
    techLayout->addRow(QStringLiteral("Дорнмасс: "), DornCombo);
    techLayout->addRow(QStringLiteral("Тип створки: "), OpenTypeCombo);
    techLayout->addRow(QStringLiteral("Материал"), MaterialEdit);

    // The lists that depend on the fittings system are narrowed to it while open.
    ProfSysEdit->setDropDownFilter([this]() -> QString {
        // Strike-plate systems are narrowed to the hundred of the fittings key. For example, key
        // "1234" gives 1234 / 100 * 100 = 1200, so the filter is FurnSysID='1200'. With no
        // fittings key the lambda returns an empty filter.
        const QString furnSys = FurnSysEdit->keyText();
        if (furnSys.isEmpty())
            return {};
        return QStringLiteral("FurnSysID='%1'").arg(furnSys.toInt() / 100 * 100);
    });
    // Fittings systems are offered only where Group is 1 and Use is 1, whatever else is chosen.
    FurnSysEdit->setDropDownFilter([] { return QStringLiteral("Group=%1 and Use=%2").arg(1).arg(1); });
    FurnColorEdit->setDropDownFilter(
        [this] { return QStringLiteral("System='%1'").arg(escapeFilterString(FurnSysEdit->keyText())); });
    // Handles depend on the fittings system as well, and each time the list drops down the filter
    // is rebuilt through HandleFilter.
    HandleEdit->setDropDownFilter([this] { return HandleFilter(); });
    return tech;
}

// Builds the currency page around a TRatesEditor and copies its widgets into this dialog's
// members, so the layout and the tab chain can place them. RateEdit is copied but not laid out
// here.
QWidget *TOrderPropDlg::CreateMoneyPage()
{
    auto *money = new QWidget;
    m_ratesEditor = new TRatesEditor(this);
    CurrencyCombo = m_ratesEditor->CurrencyCombo;
    ListView = m_ratesEditor->ListView;
    RateEdit = m_ratesEditor->RateEdit;
    CurrencyBut = m_ratesEditor->CurrencyBut;
    // The VAT rate field, which Apply reads through asFloat.
    NDSTaxEdit = new TNumEdit(TNumEdit::nsFloat, 5, 2);
    NDSTaxEdit->setAlignment(Qt::AlignRight);
    NDSTaxEdit->setMaximumWidth(90);
    PriceGrpNoCombo = new QComboBox(this); // kept hidden, so no layout owns it
    PriceGrpNoCombo->hide();
    auto *moneyLayout = new QGridLayout(money);
    auto *curLabel = new QLabel(QStringLiteral("Валюта"));
    curLabel->setBuddy(CurrencyCombo);
    moneyLayout->addWidget(curLabel, 0, 0);
    moneyLayout->addWidget(CurrencyCombo, 0, 1);
    auto *ratesLabel = new QLabel(QStringLiteral("Курсы валют"));
    ratesLabel->setBuddy(ListView);
    moneyLayout->addWidget(ratesLabel, 1, 0, Qt::AlignTop);
    moneyLayout->addWidget(ListView, 1, 1);
    moneyLayout->addWidget(CurrencyBut, 2, 1, Qt::AlignLeft);
    auto *vatLabel = new QLabel(QStringLiteral("Ставка НДС, %"));
    vatLabel->setBuddy(NDSTaxEdit);
    moneyLayout->addWidget(vatLabel, 3, 0);
    moneyLayout->addWidget(NDSTaxEdit, 3, 1, Qt::AlignLeft);
    moneyLayout->setColumnStretch(1, 1);
    return money;
}

TOrderPropDlg::~TOrderPropDlg() = default;

// Lists the same eleven combos that Open fills. Open records their keys through this list, and
// Apply compares against those recorded keys.
QList<TDBLookupCombo *> TOrderPropDlg::defaultFields() const
{
    return {ProfSysEdit, InnerProfColorEdit, OuterProfColorEdit, FurnSysEdit, FurnColorEdit, HandleEdit,
            FalzCombo,   StulpTypeCombo,     DornCombo,          OpenTypeCombo, MaterialEdit};
}

QString TOrderPropDlg::HandleFilter() const
{
    // Handles of the system's common group, of its whole hundred, and the common ones.
    const qint32 g = GetSystemGroup(FurnSysEdit->keyText(), false);
    // For example, a system group g = 1234 admits CommonGrp 1234, 1200 or 0, together with the
    // fixed Group and Use values.
    return QStringLiteral("(Group=%1 or Group=%2 or Group=%3) and Use=%4 and (CommonGrp=%5 or CommonGrp=%6 or CommonGrp=%7)")
        .arg(30).arg(31).arg(32).arg(1).arg(g).arg(g / 100 * 100).arg(0);
}

// Fills every field from the order. The lookup lists are filled before their keys are set, so each
// key is looked up in freshly loaded rows.
void TOrderPropDlg::Open(TkvfOrder &order)
{
    m_order = &order;
    OrderNoEdit->setText(order.OrderNo);
    RegDateCheck->setChecked(order.OrderDateSet);
    RegDateEdit->setEnabled(order.OrderDateSet);
    const QDate date = dateFromOle(order.OrderDate);
    // An order date that does not convert to a valid date shows today instead. Apply writes back
    // the shown date even when the box is unchecked.
    RegDateEdit->setDate(date.isValid() ? date : QDate::currentDate());
    AltOrderNoEdit->setText(order.AltOrderNo);
    CustomerEdit->setText(order.Customer);
    ObjectNameEdit->setText(order.ObjectName);
    AddressEdit->setText(order.Address);
    PhonesEdit->setText(order.Phone);
    RemEdit->setText(order.Remark);
    // Notes are held as a list of lines and shown joined by newlines, and Apply splits them back
    // on the same character.
    Memo->setPlainText(order.Notes.join(QLatin1Char('\n')));

    for (TDBLookupCombo *c : {ProfSysEdit, InnerProfColorEdit, OuterProfColorEdit, FurnSysEdit, FurnColorEdit,
                              HandleEdit, FalzCombo, StulpTypeCombo, DornCombo, OpenTypeCombo, MaterialEdit})
        c->fill(false);
    ProfSysEdit->setKey(order.ProfSys);
    InnerProfColorEdit->setKey(order.InnerColor);
    OuterProfColorEdit->setKey(order.OuterColor);
    FurnSysEdit->setKey(order.FurnSys);
    FurnColorEdit->setKey(order.FurnColor);
    HandleEdit->setKey(order.Handle);
    // Integer settings are shown through their text as keys; Apply turns the keys back into
    // integers with toInt.
    FalzCombo->setKey(QString::number(order.FalzType));
    StulpTypeCombo->setKey(QString::number(order.StulpType));
    DornCombo->setKey(QString::number(order.DornType));
    OpenTypeCombo->setKey(QString::number(order.OpenType));
    MaterialEdit->setKey(QString::number(order.Material));

    NDSTaxEdit->setFloat(order.NDSTax);
    // The rates editor receives the order's rates and currency, and Apply later assigns the
    // editor's rates and chosen currency back to the order.
    m_ratesEditor->Open(order.Rates, order.Currency);
    // The number as opened, so that accept consults the register only for a number the user
    // changed.
    m_openedNo = order.OrderNo;
    // What the lists show now, to tell at OK which of them the user changed.
    m_shownKeys.clear();
    for (const TDBLookupCombo *c : defaultFields())
        m_shownKeys.insert(c, c->keyText());
    // Each opening starts on the first page with the cursor in the number field.
    Pages->setCurrentIndex(0);
    OrderNoEdit->setFocus();
}

// Clears priceChanged first, so a cancelled run reports no price change; on Cancel the function
// returns false before Apply runs.
bool TOrderPropDlg::Run(TkvfOrder &order, bool &priceChanged)
{
    priceChanged = false;
    Open(order);
    if (exec() != QDialog::Accepted)
        return false;
    // Apply runs only after accept has passed its number checks.
    priceChanged = Apply(order);
    // The defaults just confirmed are shared with every workplace now, not at exit.
    if (TkvfSetup *s = kvfSetup())
        s->SaveChanges();
    return true;
}

void TOrderPropDlg::ShowLastOrderNo()
{
    // With no value read, the box shows question marks instead of a number.
    const std::optional<QString> last = ReadLastOrderNo();
    ShowInfoBox(QStringLiteral("Номер последнего заказа: ") + (last ? *last : QStringLiteral("???")));
}

void TOrderPropDlg::SetCurrentRates()
{
    m_ratesEditor->SetCurrentRates();
}

void TOrderPropDlg::EditRate(int row)
{
    m_ratesEditor->EditRate(row);
}

// Returns the rates as edited so far, before Apply assigns them to the order.
const TkvfCurrencyList &TOrderPropDlg::workingRates() const
{
    return m_ratesEditor->rates();
}

// Ctrl with Return or keypad Enter on the number field shows the last order number. The key is
// consumed so it goes no further.
bool TOrderPropDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == OrderNoEdit && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
            ShowLastOrderNo();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// On an empty number, or on one the register already holds, the dialog stays open and returns to
// the number field. Only after both checks pass does QDialog::accept close it as Accepted.
void TOrderPropDlg::accept()
{
    // Runs before the checks, so it happens even when a check keeps the dialog open.
    m_ratesEditor->FinishOpenEdit();
    const QString no = OrderNoEdit->text().trimmed();
    if (no.isEmpty()) {
        ShowWarningBox(QStringLiteral("Не указан номер заказа!"));
        Pages->setCurrentIndex(0);
        OrderNoEdit->setFocus();
        return;
    }
    // Only a number that differs from the opened one is looked up, with both sides trimmed. For
    // example, reopening order " 15 " and leaving it as "15" needs no lookup.
    if (no != m_openedNo.trimmed()) {
        std::optional<QDate> registered;
        try {
            registered = FindRegisteredOrder(no);
        } catch (const Error &) {
            // No register to compare with: nothing can clash.
        }
        if (registered) {
            ShowWarningBox(RegisteredNumberText(no, *registered));
            Pages->setCurrentIndex(0);
            OrderNoEdit->setFocus();
            return;
        }
    }
    QDialog::accept();
}

// Every text is trimmed before it is stored in the order.
bool TOrderPropDlg::Apply(TkvfOrder &order)
{
    order.OrderNo = OrderNoEdit->text().trimmed();
    order.AltOrderNo = AltOrderNoEdit->text().trimmed();
    order.Customer = CustomerEdit->text().trimmed();
    order.ObjectName = ObjectNameEdit->text().trimmed();
    order.Address = AddressEdit->text().trimmed();
    order.Phone = PhonesEdit->text().trimmed();
    order.Remark = RemEdit->text().trimmed();
    order.OrderDate = toOleDate(RegDateEdit->date());
    order.OrderDateSet = RegDateCheck->isChecked();
    const QString notes = Memo->toPlainText();
    // An empty memo stores no lines, whereas splitting an empty text would produce one empty line.
    order.Notes = notes.isEmpty() ? QStringList() : notes.split(QLatin1Char('\n'));

    order.ProfSys = ProfSysEdit->keyText();
    order.InnerColor = InnerProfColorEdit->keyText();
    order.OuterColor = OuterProfColorEdit->keyText();
    order.FurnSys = FurnSysEdit->keyText();
    order.FurnColor = FurnColorEdit->keyText();
    order.Handle = HandleEdit->keyText();
    order.FalzType = toInt(FalzCombo->key());
    order.DornType = toInt(DornCombo->key());
    order.StulpType = toInt(StulpTypeCombo->key());
    order.OpenType = toInt(OpenTypeCombo->key());
    order.Material = toInt(MaterialEdit->key());

    float vat = order.NDSTax;
    try {
        vat = float(NDSTaxEdit->asFloat());
    } catch (const Error &) {
        // A text the field cannot hold: the rate stays.
    }
    // Only a real change counts: typing 20 over a stored 20 leaves vatChanged false.
    const bool vatChanged = vat != order.NDSTax;
    bool priceChanged = vatChanged;
    order.NDSTax = vat;

    order.Rates = m_ratesEditor->rates();
    order.Currency = m_ratesEditor->chosenCurrency(order.Currency);
    // The currency counts as a price change when it differs from the one the editor was opened
    // with.
    priceChanged = priceChanged || order.Currency != m_ratesEditor->openedCurrency();

    // The defaults of new orders, shared by every workplace, take only what the
    // user changed here. The values of a reopened order (and its material,
    // which the order file does not keep) were nobody's choice of defaults.
    if (TkvfSetup *s = kvfSetup()) {
        // A combo counts as changed when its key differs from the key Open recorded for it.
        const auto changed = [this](const TDBLookupCombo *c) { return c->keyText() != m_shownKeys.value(c); };
        // The VAT rate and the currency become defaults by the same rule, each through its own
        // comparison.
        if (vatChanged)
            s->NDSTax = order.NDSTax;
        if (order.Currency != m_ratesEditor->openedCurrency())
            s->CurCurrency = order.Currency;
        if (changed(ProfSysEdit))
            s->DefProfSys = order.ProfSys;
        if (changed(InnerProfColorEdit))
            s->DefInnerProfColor = order.InnerColor;
        if (changed(OuterProfColorEdit))
            s->DefOuterProfColor = order.OuterColor;
        if (changed(FurnSysEdit))
            s->DefFurnSys = order.FurnSys;
        if (changed(FurnColorEdit))
            s->DefFurnColor = order.FurnColor;
        if (changed(HandleEdit))
            s->DefHandle = order.Handle;
        if (changed(FalzCombo))
            s->DefFalzType = order.FalzType;
        if (changed(DornCombo))
            s->DefDornType = order.DornType;
        if (changed(StulpTypeCombo))
            s->DefStulpFalzType = order.StulpType;
        if (changed(OpenTypeCombo))
            s->DefFlugelType = order.OpenType;
        if (changed(MaterialEdit))
            s->DefMaterial = order.Material;
    }
    return priceChanged;
}

} // namespace kv
