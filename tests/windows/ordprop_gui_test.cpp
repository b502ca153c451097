// The order properties dialog: what it shows of an order, the lists and
// their filters, the rate list, the checks on OK and what OK writes into the
// order and into the defaults of new orders.
#include "windows/OrdProp.h"
#include "core/Globals.h"
#include "core/Setup.h"
#include "windows/DBLookupCombo.h"
#include "windows/LastOrderNo.h"
#include "windows/NumEdit.h"
#include "model/Order.h"
#include "tools/OleDate.h"
#include "support/QStringPrinter.h"
#include "WindowsFixture.h"
#include "WindowsTestSupport.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

QStringList keysOf(const TDBLookupCombo *c)
{
    QStringList out;
    for (const auto &r : c->rows())
        out << r.first.toString();
    return out;
}

struct OrderProps : kvtest::WindowsFixture
{
    OrderProps()
    {
        order.OrderNo = QStringLiteral("Z-17");
        order.Customer = u("Иванов");
        order.ObjectName = u("Дача");
        order.OrderDate = toOleDate(QDate(2024, 3, 5));
        order.OrderDateSet = true;
        order.FurnSys = QStringLiteral("1101");
        order.ProfSys = QStringLiteral("P1");
        order.FurnColor = QStringLiteral("WH");
        order.Handle = QStringLiteral("H1");
        order.FalzType = 102;
        order.DornType = 201;
        order.StulpType = 301;
        order.OpenType = 402;
        order.Material = 2;
        order.NDSTax = 18;
        order.Currency = 2;
        order.Rates.add(1, 1.0f);
        order.Rates.add(2, 95.5f);
        order.Notes = QStringList{u("первая строка"), u("вторая")};
    }
    TkvfOrder order;
};

} // namespace

TEST(OrderPropDlg, OpeningShowsTheOrder)
{
    OrderProps f;
    TOrderPropDlg dlg;
    dlg.Open(f.order);
    EXPECT_EQ(dlg.windowTitle(), u("Заказ"));
    EXPECT_EQ(dlg.Pages->currentIndex(), 0);
    QStringList tabs;
    for (int i = 0; i < dlg.Pages->count(); ++i)
        tabs << dlg.Pages->tabText(i);
    EXPECT_EQ(tabs, (QStringList{u("Реквизиты"), u("Тех. данные"), u("Валюта"), u("Примечания")}));
    EXPECT_EQ(dlg.OrderNoEdit->text(), QStringLiteral("Z-17"));
    EXPECT_EQ(dlg.RegDateEdit->date(), QDate(2024, 3, 5));
    EXPECT_TRUE(dlg.RegDateCheck->isChecked());
    EXPECT_EQ(dlg.CustomerEdit->text(), u("Иванов"));
    EXPECT_EQ(dlg.FurnSysEdit->currentText(), u("Система А"));
    EXPECT_EQ(dlg.ProfSysEdit->currentText(), u("Планки 1100"));
    EXPECT_EQ(dlg.FurnColorEdit->currentText(), u("Белый"));
    EXPECT_EQ(dlg.HandleEdit->currentText(), u("Ручка своя"));
    EXPECT_EQ(dlg.FalzCombo->currentText(), u("Фальц 14"));
    EXPECT_EQ(dlg.OpenTypeCombo->currentText(), u("Поворотная"));
    EXPECT_EQ(dlg.MaterialEdit->currentText(), u("Дерево"));
    EXPECT_EQ(dlg.NDSTaxEdit->text(), QStringLiteral("18,00"));
    EXPECT_EQ(dlg.CurrencyCombo->currentText(), QStringLiteral("EUR"));
    ASSERT_EQ(dlg.ListView->topLevelItemCount(), 2);
    EXPECT_EQ(dlg.ListView->topLevelItem(1)->text(1), QStringLiteral("EUR"));
    EXPECT_EQ(dlg.ListView->topLevelItem(1)->text(2), QStringLiteral("95,5000"));
    EXPECT_EQ(dlg.Memo->toPlainText(), u("первая строка\nвторая"));
    EXPECT_EQ(dlg.RemEdit->maxLength(), 15);
    kvtest::saveShot(&dlg, QStringLiteral("order_properties"));
    dlg.Pages->setCurrentIndex(1);
    kvtest::saveShot(&dlg, QStringLiteral("order_properties_tech"));
    dlg.Pages->setCurrentIndex(2);
    kvtest::saveShot(&dlg, QStringLiteral("order_properties_currency"));
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.texts().join('|').toStdString();
}

// Only the two lookup lists and the currency list are filtered here. Every key each list may offer
// depends on the fixture's catalogue rows, so a change there changes these expectations.
TEST(OrderPropDlg, DropDownListsAreNarrowedToTheFittingsSystem)
{
    OrderProps f;
    TOrderPropDlg dlg;
    dlg.Open(f.order);
    // fill(true) reloads the combo's rows from the catalogue with the current fittings system
    // applied as a filter, so the keys below are what a user would see when opening the list.
    dlg.FurnSysEdit->fill(true);
    EXPECT_EQ(keysOf(dlg.FurnSysEdit), (QStringList{"1101", "1301"})); // group 1 and in use
    dlg.ProfSysEdit->fill(true);
    EXPECT_EQ(keysOf(dlg.ProfSysEdit), (QStringList{"", "P1"})); // whole hundred of 1101; clearable
    dlg.FurnColorEdit->fill(true);
    EXPECT_EQ(keysOf(dlg.FurnColorEdit), (QStringList{"BR", "WH"}));
    dlg.HandleEdit->fill(true);
    EXPECT_EQ(keysOf(dlg.HandleEdit), (QStringList{"", "H1", "H2", "H5"}));
    // Another system: its own handles and colours; the current key stays visible.
    dlg.FurnSysEdit->setKey(QStringLiteral("1301"));
    dlg.FurnColorEdit->fill(true);
    EXPECT_EQ(keysOf(dlg.FurnColorEdit), (QStringList{"WH", "BR"}));
    dlg.HandleEdit->fill(true);
    EXPECT_EQ(keysOf(dlg.HandleEdit), (QStringList{"", "H1", "H2"}));
    // The shared tables are unfiltered again.
    for (TDataTable *t : {&f.dm->T_SysList, &f.dm->T_SysProf, &f.dm->T_SysColor, &f.dm->T_FrnComp})
        EXPECT_FALSE(t->isFiltered()) << t->name().toStdString();
    // A system the catalogue does not know: the handle list says so and stays unfiltered.
    dlg.FurnSysEdit->setKey(QStringLiteral("9999"));
    // After a failed lookup the handle list keeps all 7 catalogue entries, more than any filtered
    // list above, which shows no system filter was applied.
    dlg.HandleEdit->fill(true);
    EXPECT_EQ(f.messages.texts(Kind::Error), QStringList{u("В БД отсутствуют данные для системы [9999]!")});
    EXPECT_EQ(dlg.HandleEdit->count(), 7);
}

// Apply copies every control into the order, trimming text fields. Only values the user changed in
// the dialog are copied into the setup as defaults for new orders.
TEST(OrderPropDlg, OkWritesTheOrderAndWhatWasChangedBecomesTheDefaultOfNewOrders)
{
    OrderProps f;
    f.setup->DefHandle = QStringLiteral("H2");
    TOrderPropDlg dlg;
    dlg.Open(f.order);
    // The spaces around the number and customer name are there to check that Apply trims them: "
    // Z-18 " is stored as "Z-18".
    dlg.OrderNoEdit->setText(QStringLiteral("  Z-18 "));
    dlg.CustomerEdit->setText(u(" Петров "));
    // Unchecking the date box clears OrderDateSet; the date value itself is not checked here.
    dlg.RegDateCheck->setChecked(false);
    dlg.FurnSysEdit->setKey(QStringLiteral("1301"));
    // An empty key is a valid choice. It is written to the order and, being a change, overwrites
    // the DefHandle of "H2" set above.
    dlg.HandleEdit->setKey(QString());
    dlg.DornCombo->setKey(QStringLiteral("202"));
    dlg.MaterialEdit->setKey(QStringLiteral("1"));
    dlg.Memo->setPlainText(u("одна"));
    EXPECT_FALSE(dlg.Apply(f.order)); // neither VAT nor currency changed
    EXPECT_EQ(f.order.OrderNo, QStringLiteral("Z-18"));
    EXPECT_EQ(f.order.Customer, u("Петров"));
    EXPECT_FALSE(f.order.OrderDateSet);
    EXPECT_EQ(f.order.FurnSys, QStringLiteral("1301"));
    EXPECT_EQ(f.order.Handle, QString());
    EXPECT_EQ(f.order.DornType, 202);
    // The opening type was not touched, so the order keeps its own 402.
    EXPECT_EQ(f.order.OpenType, 402);
    EXPECT_EQ(f.order.Material, 1);
    EXPECT_EQ(f.order.Notes, QStringList{u("одна")});
    // Changed here: the defaults of new orders.
    EXPECT_EQ(f.setup->DefFurnSys, QStringLiteral("1301"));
    EXPECT_EQ(f.setup->DefHandle, QString());
    EXPECT_EQ(f.setup->DefDornType, 202);
    EXPECT_EQ(f.setup->DefMaterial, 1);
    // Shown but left alone: the order's own values are nobody's new default.
    EXPECT_EQ(f.setup->DefFlugelType, 401);
    // The order has falz type 102 but the default stays 101, because the falz control was only
    // shown, never changed.
    EXPECT_EQ(f.setup->DefFalzType, 101);
    EXPECT_EQ(f.setup->CurCurrency, 2);
    EXPECT_DOUBLE_EQ(f.setup->NDSTax, 20.0);
}

// Opening a loaded order and pressing OK with no edits must leave all fourteen setup defaults as
// they were. This holds even though the order's material is 0 and its colours are empty.
TEST(OrderPropDlg, AReopenedOrderConfirmedAsItIsLeavesTheDefaultsAlone)
{
    OrderProps f;
    f.setup->DefMaterial = 1;
    f.setup->DefInnerProfColor = QStringLiteral("WH");
    f.setup->DefOuterProfColor = QStringLiteral("BR");
    f.setup->DefHandle = QStringLiteral("H2");
    // The order's file keeps no material and this order has no profile colours.
    const QString file = OrdersDir + QStringLiteral("/z17.kfo370");
    // Saving and reloading produces an order whose material and colours the dialog shows as unset,
    // unlike the fixture order.
    ASSERT_TRUE(f.order.SaveToFile(file));
    TkvfOrder reopened;
    ASSERT_TRUE(reopened.LoadFromFile(file).loaded);
    ASSERT_EQ(reopened.Material, 0);
    ASSERT_TRUE(reopened.InnerColor.isEmpty());

    // The lambda captures every setup default the dialog could write as strings, in a fixed order.
    // Index 1 is DefInnerProfColor and index 10 is DefMaterial, which the second run below expects
    // to change.
    const auto settings = [&f] {
        const TkvfSetup &s = *f.setup;
        return QStringList{s.DefProfSys, s.DefInnerProfColor, s.DefOuterProfColor, s.DefFurnSys, s.DefFurnColor,
                           s.DefHandle, QString::number(s.DefFalzType), QString::number(s.DefDornType),
                           QString::number(s.DefStulpFalzType), QString::number(s.DefFlugelType),
                           QString::number(s.DefMaterial), QString::number(s.CurCurrency),
                           QString::number(s.NDSTax), QString::number(s.PriceGrpNo)};
    };
    const QStringList before = settings();
    {
        TOrderPropDlg dlg;
        // ModalDriver calls the lambda with the dialog once Run has shown it modally, so the
        // button click ends the modal loop and Run returns.
        kvtest::ModalDriver driver([](QWidget *w) { qobject_cast<TOrderPropDlg *>(w)->OkBut->click(); });
        // changed starts true so the test can see that Run resets it to false when neither VAT nor
        // currency changed.
        bool changed = true;
        EXPECT_TRUE(dlg.Run(reopened, changed));
        EXPECT_FALSE(changed);
    }
    // The defaults stay the same: 1, WH and BR are not replaced by the reopened order's 0 and
    // empty colours, because those controls were never edited.
    EXPECT_EQ(settings(), before);

    // Choosing a material and one colour makes those two, and only those, the defaults.
    {
        TOrderPropDlg dlg;
        kvtest::ModalDriver driver([](QWidget *w) {
            auto *d = qobject_cast<TOrderPropDlg *>(w);
            d->MaterialEdit->setKey(QStringLiteral("2"));
            // Only the inner colour is chosen, so the outer colour default BR must stay as it was.
            d->InnerProfColorEdit->setKey(QStringLiteral("BR"));
            d->OkBut->click();
        });
        bool changed = true;
        EXPECT_TRUE(dlg.Run(reopened, changed));
    }
    // Expected is the snapshot with only those two slots replaced: the inner colour becomes BR and
    // the material becomes 2.
    QStringList expected = before;
    expected[1] = QStringLiteral("BR");
    expected[10] = QStringLiteral("2");
    EXPECT_EQ(settings(), expected);
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.texts().join('|').toStdString();
}

// Apply returns true only when the VAT rate or the order currency differs from what the dialog
// opened with. Editing an exchange rate in the list is written to the order but does not count.
TEST(OrderPropDlg, OnlyTheVatRateAndTheCurrencyCountAsPriceChanges)
{
    {
        OrderProps f; // a rate edited in the list changes no price setting
        TOrderPropDlg dlg;
        dlg.Open(f.order);
        // EditRate(1) opens the inline editor on list row 1, the EUR rate.
        dlg.EditRate(1);
        // The editor can only be visible when the dialog itself is shown, which a dialog opened
        // without Run need not be.
        ASSERT_TRUE(dlg.RateEdit->isVisible() || !dlg.isVisible());
        dlg.RateEdit->setText(QStringLiteral("100,2500"));
        // Return commits the text back into the list row, which is shown with four decimals.
        QTest::keyClick(dlg.RateEdit, Qt::Key_Return);
        EXPECT_EQ(dlg.ListView->topLevelItem(1)->text(2), QStringLiteral("100,2500"));
        // Esc keeps the old rate.
        dlg.EditRate(0);
        dlg.RateEdit->setText(QStringLiteral("7,0000"));
        QTest::keyClick(dlg.RateEdit, Qt::Key_Escape);
        EXPECT_EQ(dlg.ListView->topLevelItem(0)->text(2), QStringLiteral("1,0000"));
        // A negative rate is refused with a message; the rate stays.
        EXPECT_TRUE(f.messages.isEmpty());
        // Rows 0 and 1 now hold 1,0000 and 100,2500, so the refused value must leave 100,2500 in
        // place.
        dlg.EditRate(1);
        dlg.RateEdit->setText(QStringLiteral("-90,0000"));
        QTest::keyClick(dlg.RateEdit, Qt::Key_Return);
        EXPECT_EQ(f.messages.texts(Kind::Error), QStringList{u("Курс валюты [EUR] не может быть отрицательным!")});
        EXPECT_EQ(dlg.ListView->topLevelItem(1)->text(2), QStringLiteral("100,2500"));
        // Apply returns false but still writes the list's rates into the order: 100.25 for
        // currency 2 and an unchanged 1.0 for currency 1.
        EXPECT_FALSE(dlg.Apply(f.order));
        EXPECT_FLOAT_EQ(f.order.Rates.GetRate(2), 100.25f);
        EXPECT_FLOAT_EQ(f.order.Rates.GetRate(1), 1.0f);
    }
    {
        OrderProps f;
        TOrderPropDlg dlg;
        dlg.Open(f.order);
        // Index 0 of the currency list is currency 1, the order then holds 1 and that becomes
        // CurCurrency.
        dlg.CurrencyCombo->setCurrentIndex(0);
        EXPECT_TRUE(dlg.Apply(f.order));
        EXPECT_EQ(f.order.Currency, 1);
        EXPECT_EQ(f.setup->CurCurrency, 1);
    }
    {
        OrderProps f;
        // Setup VAT is 10 and the order's is 18. Entering 20 is a change, so both the order and
        // the setup take 20.
        f.setup->NDSTax = 10;
        TOrderPropDlg dlg;
        dlg.Open(f.order);
        dlg.NDSTaxEdit->setFloat(20);
        EXPECT_TRUE(dlg.Apply(f.order));
        EXPECT_FLOAT_EQ(f.order.NDSTax, 20.0f);
        EXPECT_DOUBLE_EQ(f.setup->NDSTax, 20.0);
    }
    {
        // Cancel: the order keeps its own rates whatever was edited.
        OrderProps f;
        TOrderPropDlg dlg;
        bool changed = true;
        kvtest::ModalDriver driver([&](QWidget *w) {
            auto *d = qobject_cast<TOrderPropDlg *>(w);
            // SetCurrentRates replaces the dialog's working rates, but Cancel must leave the
            // order's own two rates in place.
            d->SetCurrentRates();
            d->CancelBut->click();
        });
        EXPECT_FALSE(dlg.Run(f.order, changed));
        EXPECT_FALSE(changed);
        EXPECT_EQ(f.order.Rates.count(), 2);
        EXPECT_FLOAT_EQ(f.order.Rates.GetRate(2), 95.5f);
    }
}

// SetCurrentRates rebuilds the working rate list from the currency table, three rates with EUR at
// 90, and keeps the order's currency selected.
TEST(OrderPropDlg, CurrentRatesComeFromTheCurrencyTable)
{
    OrderProps f;
    TOrderPropDlg dlg;
    dlg.Open(f.order);
    dlg.SetCurrentRates();
    ASSERT_EQ(dlg.workingRates().count(), 3);
    EXPECT_FLOAT_EQ(dlg.workingRates().GetRate(2), 90.0f);
    EXPECT_EQ(dlg.CurrencyCombo->currentText(), QStringLiteral("EUR"));
    EXPECT_EQ(dlg.ListView->topLevelItemCount(), 3);

    // The order's currency gone from the table: no currency is selected.
    f.dm->T_Currency.locate(QStringLiteral("ID"), 2);
    f.dm->T_Currency.deleteRecord();
    dlg.SetCurrentRates();
    EXPECT_EQ(dlg.CurrencyCombo->currentIndex(), -1);
    EXPECT_EQ(dlg.workingRates().count(), 2);
    // OK then keeps the order's currency.
    dlg.Apply(f.order);
    EXPECT_EQ(f.order.Currency, 2);
}

// On OK an empty or blank number is refused. A number already in the register under another order
// is also refused, with its registration date shown as dd.MM.yyyy. After either warning the dialog
// stays open.
TEST(OrderPropDlg, OkChecksTheNumberAgainstTheRegister)
{
    OrderProps f;
    // The register holds "z-17" in lower case. The "a-1" case matches "A-1", so the number
    // comparison ignores case.
    f.registerSql(QStringLiteral("insert into OrderLst(No, RegDate) values ('z-17','2024-03-05'),('A-1','2023-12-31');"));
    const struct
    {
        const char *number;
        const char *warning; // empty: the dialog closes
    } cases[] = {
        {"", "Не указан номер заказа!"},
        {"   ", "Не указан номер заказа!"},
        {"a-1", "Заказ с номером a-1 был зарегистрирован 31.12.2023!\r\nУкажите другой номер заказа."},
        {"Z-17", ""}, // its own number, registered or not
        {"B-2", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        f.messages.clear();
        TOrderPropDlg dlg;
        bool closed = false;
        kvtest::ModalDriver driver([&](QWidget *w) {
            auto *d = qobject_cast<TOrderPropDlg *>(w);
            d->OrderNoEdit->setText(QString::fromUtf8(c.number));
            d->OkBut->click();
            // The dialog's visibility right after the click tells whether OK was accepted. When it
            // is still open, reject() ends the modal loop so Run can return.
            closed = !d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        bool changed = false;
        const bool ok = dlg.Run(f.order, changed);
        // Run returns true exactly when OK closed the dialog, and each refusal produces exactly
        // one warning.
        EXPECT_EQ(closed, *c.warning == 0);
        EXPECT_EQ(ok, *c.warning == 0);
        if (*c.warning)
            EXPECT_EQ(f.messages.texts(Kind::Warning), QStringList{QString::fromUtf8(c.warning)});
        else
            EXPECT_TRUE(f.messages.isEmpty());
    }
    // The register is left as it was: closed.
    EXPECT_FALSE(f.dm->T_OrderList.isActive());
}

TEST(OrderPropDlg, LastNumberComesFromItsFile)
{
    OrderProps f;
    TOrderPropDlg dlg;
    dlg.Open(f.order);
    dlg.ShowLastOrderNo();
    WriteLastOrderNo(u("Б-2024/0001"));
    // Ctrl+Return gives the second of the three info messages, reading the number just written.
    QTest::keyClick(dlg.OrderNoEdit, Qt::Key_Return, Qt::ControlModifier);
    dlg.ShowLastOrderNo();
    EXPECT_EQ(f.messages.texts(Kind::Info),
              (QStringList{u("Номер последнего заказа: ???"), u("Номер последнего заказа: Б-2024/0001"),
                           u("Номер последнего заказа: Б-2024/0001")}));
}
