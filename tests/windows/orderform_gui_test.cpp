// The main window with order windows: a new order through its properties
// and a position into the orders folder and the register, reopening, the
// closing question, the register check of new numbers, recalculation, and
// the frame's commands and menus following the active window.
#include "windows/OrderForm.h"
#include "windows/DBLookupCombo.h"
#include "windows/DisplayFormats.h"
#include "windows/LastOrderNo.h"
#include "windows/Main.h"
#include "windows/OrdProp.h"
#include "windows/OrderLst.h"
#include "windows/PosPropS.h"
#include "windows/RecentFiles.h"
#include "windows/WindowHooks.h"
#include "model/Order.h"
#include "../model/FakeModelServices.h"
#include "support/QStringPrinter.h"
#include "WindowsFixture.h"
#include "WindowsTestSupport.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QMap>
#include <QMenu>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QStatusTipEvent>

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

// Turns a UTF-8 literal into a QString for comparison with the Cyrillic texts of the windows.
QString u(const char *s) { return QString::fromUtf8(s); }

// Fittings through a stand-in for the selection dialog: every sash gets the
// main set "M1", whose selection puts one piece of the article into it.
struct OrderWindows : kvtest::WindowsFixture
{
    OrderWindows()
    {
        // Prices per article: A1 costs 10 and B1 costs 5, so a position's unit cost shows which
        // article its fittings received.
        services.prices = {{"A1", Money::fromUnits(10)}, {"B1", Money::fromUnits(5)}};
        // The fittings dialog hook counts its runs, puts the current article into the position and
        // returns fittingsAnswer; false makes the caller drop the new position.
        windowHooks().RunSetFurnDlg = [this](TkvfConstruction &p, QWidget *) {
            ++fittingsRuns;
            applyFittings(p, article);
            return fittingsAnswer;
        };
    }
    // Resets every hook so later tests do not call a lambda that captures this destroyed fixture.
    ~OrderWindows() { windowHooks() = WindowHooks(); }

    void applyFittings(TkvfConstruction &p, const QString &art)
    {
        // The selection callback is set only for the duration of ApplyFittingsChoice and cleared
        // after it, so only this call adds the one piece of art.
        services.selection = [art](TkvfFurnComp &c) { c.AddItem(art, "", "", true, 0, "", 1, 0); };
        TSashChoice choice;
        choice.MainSet = QStringLiteral("M1");
        p.ApplyFittingsChoice(p.FurnSys, p.ProfSys, p.FurnColor, p.FalzType, p.StulpType, p.OpenType, 0, 0,
                              choice, TSashChoice());
        services.selection = nullptr;
    }
    // A position straight into the order, as the dialogs would have made it.
    TkvfConstruction &addPosition(TOrderForm &form, const QString &no, const QString &name, const QString &art)
    {
        // Goes straight to the order, bypassing both dialogs and the list; the tests call
        // RebuildList afterwards to show the rows.
        TkvfConstruction &p = form.order().AddPosition();
        p.PosNo = no;
        p.PosName = name;
        // A count of 2 makes a row's total twice its unit cost, e.g. 12 gives 24,0000 EUR.
        p.Count = 2;
        p.FurnSys = QStringLiteral("1101");
        p.FurnColor = QStringLiteral("WH");
        p.FalzType = 101;
        p.OpenType = 401;
        TShapeRecord shape;
        shape.B = 800;
        shape.H = 1200;
        p.SetShape(shape, 201);
        applyFittings(p, art);
        return p;
    }
    // Reads the eight columns of one top-level row; column 1 holds the position number, 6 the unit
    // cost and 7 the total.
    QStringList rowTexts(TOrderForm &form, int row)
    {
        QStringList out;
        for (int c = 0; c < 8; ++c)
            out << form.ListView->topLevelItem(row)->text(c);
        return out;
    }
    // Answers the properties dialog of a new order.
    void fillProperties(const QString &number)
    {
        // NewOrder queues its properties dialog, so the driver is set up after it and
        // processEvents lets that dialog run and be answered.
        kvtest::ModalDriver driver([number](QWidget *w) {
            auto *d = qobject_cast<TOrderPropDlg *>(w);
            ASSERT_NE(d, nullptr);
            d->OrderNoEdit->setText(number);
            d->CustomerEdit->setText(u("Иванов"));
            d->ObjectNameEdit->setText(u("Дача"));
            d->OkBut->click();
        });
        QCoreApplication::processEvents();
        EXPECT_TRUE(driver.ran());
    }

    // Prices and the selection callback come from here; article is what the fittings hook puts in,
    // fittingsAnswer what it returns and fittingsRuns how often it ran.
    kvtest::FakeModelServices services;
    QString article = QStringLiteral("A1");
    bool fittingsAnswer = true;
    int fittingsRuns = 0;
};

} // namespace

TEST(OrderWindow, NewOrderPositionSaveRegisterAndReopen)
{
    OrderWindows f;
    // With automatic registration the save below also writes the register row.
    f.setup->AutoReg = true;
    TMainForm &main = f.mainForm();
    TOrderForm *form = main.NewOrder();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->FileName(), QStringLiteral("NewOrder.kfo370"));
    EXPECT_TRUE(form->IsNewDocument());
    // The new order starts from the defaults and its properties open at once.
    EXPECT_EQ(form->order().FurnSys, QStringLiteral("1101"));
    EXPECT_EQ(form->order().FurnColor, QStringLiteral("WH")); // the system's base colour
    EXPECT_EQ(form->order().Rates.count(), 3);
    // The properties dialog NewOrder queued gets the number N/1 and the customer shown in status
    // panel 1.
    f.fillProperties(QStringLiteral("N/1"));
    EXPECT_EQ(form->order().OrderNo, QStringLiteral("N/1"));
    EXPECT_EQ(form->StatusPanels[0]->text(), QStringLiteral("N/1"));
    EXPECT_EQ(form->StatusPanels[1]->text(), u("Иванов"));
    // The slash of N/1 becomes an underscore, giving N_1 as the proposed file name.
    EXPECT_EQ(form->GetDefaultFileName(), QStringLiteral("N_1"));

    // A position: the position dialog, then the fittings.
    {
        // OK in the position dialog leads on to the fittings hook, which runs once.
        kvtest::ModalDriver driver([](QWidget *w) {
            auto *d = qobject_cast<TSimplePosPropDlg *>(w);
            ASSERT_NE(d, nullptr);
            d->OkBut->click();
        });
        form->AddPosition();
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_EQ(f.fittingsRuns, 1);
    ASSERT_EQ(form->order().PositionCount(), 1);
    // The new position gets number 001 and count 1, so its total equals its unit price of 10.
    EXPECT_EQ(f.rowTexts(*form, 0),
              (QStringList{"", "001", "700", "1400", "1", u("Окно: Комплект стандартный"), "10,0000 EUR", "10,0000 EUR"}));
    // A new position starts checked, which enables printing.
    EXPECT_EQ(form->ListView->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_FALSE(form->isSaved());
    EXPECT_TRUE(main.SaveItem->isEnabled());
    EXPECT_TRUE(main.PrintBut->isEnabled());
    EXPECT_TRUE(form->ConstructionInfo->toPlainText().startsWith(u("Фурнитура: Система А\nПрофиль: Планки 1100\nЦвет: Белый")));

    // Save as "elsewhere": the file lands in the orders folder under the chosen name.
    f.fileAnswers.push_back({{f.root + QStringLiteral("/elsewhere/mine")}, 1});
    // fileAnswers queues the file dialog's answers in order, each a list of names and a filter
    // index; dialogs records every dialog shown.
    main.Save();
    ASSERT_EQ(f.dialogs.size(), 1);
    EXPECT_EQ(f.dialogs[0].title, u("Сохранить заказ..."));
    EXPECT_EQ(f.dialogs[0].fileName, QStringLiteral("N_1"));
    EXPECT_EQ(f.dialogs[0].directory, OrdersDir);
    // The folder part of the answer is dropped: only the base name is kept, inside OrdersDir, and
    // the order extension is added.
    const QString saved = OrdersDir + QStringLiteral("/mine.kfo370");
    EXPECT_EQ(form->FileName(), saved);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(QFile::exists(f.root + QStringLiteral("/elsewhere/mine.kfo370")));
    EXPECT_TRUE(form->isSaved());
    EXPECT_FALSE(form->IsNewDocument());
    EXPECT_FALSE(main.SaveItem->isEnabled());
    // Saving stores the order number as the last one used.
    EXPECT_EQ(ReadLastOrderNo().value_or(QString()), QStringLiteral("N/1"));

    // Registered automatically.
    {
        TDataTable &reg = f.dm->T_OrderList;
        reg.open();
        ASSERT_EQ(reg.recordCount(), 1);
        EXPECT_EQ(reg.asString(QStringLiteral("No")), QStringLiteral("N/1"));
        EXPECT_EQ(reg.asString(QStringLiteral("Customer")), u("Иванов"));
        EXPECT_EQ(reg.asString(QStringLiteral("Object")), u("Дача"));
        // The register keeps the file as %/mine.kfo370 while it lies at OrdersDir/mine.kfo370, so
        // the orders folder is written as %.
        EXPECT_EQ(reg.asString(QStringLiteral("OrderFile")), QStringLiteral("%/mine.kfo370"));
        EXPECT_EQ(reg.asInteger(QStringLiteral("Currency")), 2);
        EXPECT_DOUBLE_EQ(reg.asFloat(QStringLiteral("Cost")), 12.0); // 10 plus 20 % VAT
        reg.close();
    }

    // A saved window closes without a question.
    form->parentWidget()->close();
    // Closing goes through events; processEvents lets it finish before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.questions.isEmpty());
    EXPECT_TRUE(main.children().isEmpty());

    // Reopened from the orders folder.
    f.fileAnswers.push_back({{saved}, 1});
    // Open(0) shows the dialog with filter index 1 and the orders folder, as the checks below
    // expect.
    main.Open(0);
    ASSERT_EQ(f.dialogs.size(), 2);
    EXPECT_EQ(f.dialogs[1].filterIndex, 1);
    EXPECT_EQ(f.dialogs[1].directory, OrdersDir);
    ASSERT_EQ(main.children().size(), 1);
    auto *again = qobject_cast<TOrderForm *>(main.children().first());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->FileName(), saved);
    EXPECT_TRUE(again->isSaved());
    EXPECT_EQ(again->order().OrderNo, QStringLiteral("N/1"));
    ASSERT_EQ(again->order().PositionCount(), 1);
    // The reopened position keeps its number and its total of 10,0000 EUR.
    EXPECT_EQ(f.rowTexts(*again, 0)[1], QStringLiteral("001"));
    EXPECT_EQ(f.rowTexts(*again, 0)[7], QStringLiteral("10,0000 EUR"));
    // No message of any kind appeared from creation through reopening.
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.texts().join('|').toStdString();
}

TEST(OrderWindow, ANewOrderStartsWithTheDefaultProfileColours)
{
    // Each default set here must reach the new order, whose properties dialog is cancelled so
    // nothing else changes it.
    OrderWindows f;
    // The strike-plate system P1 has no row in the systems list: the colours
    // can only come from the defaults.
    f.setup->DefInnerProfColor = QStringLiteral("WH");
    f.setup->DefOuterProfColor = QStringLiteral("BR");
    f.setup->DefMaterial = 2;
    f.setup->DefHandle = QStringLiteral("H1");
    TMainForm &main = f.mainForm();
    QStringList shown;
    kvtest::ModalDriver driver([&shown](QWidget *w) {
        auto *d = qobject_cast<TOrderPropDlg *>(w);
        ASSERT_NE(d, nullptr);
        // The combos show colour names, not the codes WH and BR stored in the order.
        shown << d->InnerProfColorEdit->currentText() << d->OuterProfColorEdit->currentText();
        d->CancelBut->click();
    });
    TOrderForm *form = main.NewOrder();
    QCoreApplication::processEvents();
    EXPECT_TRUE(driver.ran());
    const TkvfOrder &o = form->order();
    EXPECT_EQ(o.ProfSys, QStringLiteral("P1"));
    EXPECT_EQ(o.InnerColor, QStringLiteral("WH"));
    EXPECT_EQ(o.OuterColor, QStringLiteral("BR"));
    EXPECT_EQ(o.FurnColor, QStringLiteral("WH")); // the fittings system's base colour
    EXPECT_EQ(o.Material, 2);
    EXPECT_EQ(o.Handle, QStringLiteral("H1"));
    // The dialog showed the names of WH and BR in the inner and outer combos.
    EXPECT_EQ(shown, (QStringList{u("Белый"), u("Коричневый")}));
}

TEST(OrderWindow, CancelledDialogsDiscardTheNewPosition)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    TOrderForm *form = main.NewOrder();
    f.fillProperties(QStringLiteral("N-2"));
    {
        // Cancelling the position dialog stops before the fittings: the hook must not run.
        kvtest::ModalDriver driver([](QWidget *w) { qobject_cast<TSimplePosPropDlg *>(w)->CancelBut->click(); });
        form->AddPosition();
    }
    EXPECT_EQ(f.fittingsRuns, 0);
    // Now the position dialog is accepted but the fittings hook answers false.
    f.fittingsAnswer = false;
    {
        kvtest::ModalDriver driver([](QWidget *w) { qobject_cast<TSimplePosPropDlg *>(w)->OkBut->click(); });
        form->AddPosition();
    }
    // The fittings ran once and the position was still discarded, from the order and from the
    // list.
    EXPECT_EQ(f.fittingsRuns, 1);
    EXPECT_EQ(form->order().PositionCount(), 0);
    EXPECT_EQ(form->ListView->topLevelItemCount(), 0);
}

TEST(OrderWindow, ANewNumberAlreadyRegisteredIsRefusedAndThePropertiesReopen)
{
    OrderWindows f;
    // The register already holds R-5; the dialog accepted R-6, so the clash is made behind it.
    f.registerSql(QStringLiteral("insert into OrderLst(No, RegDate) values ('R-5','2024-01-09');"));
    TMainForm &main = f.mainForm();
    TOrderForm *form = main.NewOrder();
    f.fillProperties(QStringLiteral("R-6"));
    form->order().OrderNo = QStringLiteral("r-5"); // past the dialog's own check
    f.fileAnswers.push_back({{QStringLiteral("x.kfo370")}, 1});
    // The lower-case r-5 still clashes, so the register check ignores case; the save fails and no
    // file is written.
    EXPECT_FALSE(main.SaveChildAs(form));
    EXPECT_EQ(f.messages.texts(Kind::Error),
              QStringList{u("Заказ с номером r-5 был зарегистрирован 09.01.2024!\r\nУкажите другой номер заказа.")});
    EXPECT_FALSE(QFile::exists(OrdersDir + QStringLiteral("/x.kfo370")));
    // The properties dialog is on its way.
    kvtest::ModalDriver driver([](QWidget *w) { qobject_cast<TOrderPropDlg *>(w)->CancelBut->click(); });
    // The refusal queued the properties dialog again; this driver cancels it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(driver.ran());

    // An empty number is refused the same way.
    f.messages.clear();
    // An empty number is refused by SaveDocument itself, with its own error, and also reopens the
    // properties.
    form->order().OrderNo.clear();
    EXPECT_FALSE(form->SaveDocument(QStringLiteral("y.kfo370")));
    EXPECT_EQ(f.messages.texts(Kind::Error), QStringList{u("Не указан номер заказа!")});
    // Answers the properties dialog this refusal queued.
    kvtest::ModalDriver again([](QWidget *w) { qobject_cast<TOrderPropDlg *>(w)->CancelBut->click(); });
    QCoreApplication::processEvents();
}

TEST(OrderWindow, RenumberedOrderIsRenamedAndItsRegisterRowFollows)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    TOrderForm *form = main.NewOrder();
    f.fillProperties(QStringLiteral("K-1"));
    f.addPosition(*form, QStringLiteral("001"), u("Окно"), QStringLiteral("A1"));
    f.fileAnswers.push_back({{QStringLiteral("K-1.kfo370")}, 1});
    // The file is saved under the number K-1 before any registering.
    ASSERT_TRUE(main.SaveChildAs(form));
    // Register(true) asks before registering; the queued answer says yes.
    f.messages.queueAnswer(true); // register?
    form->Register(true);
    // Registering again after the number changed updates the row of the old
    // number instead of adding one.
    form->order().OrderNo = QStringLiteral("K-2");
    f.messages.queueAnswer(true);
    // The number changed to K-2, so this registration updates the existing row rather than adding
    // a second one.
    form->Register(true);
    {
        TDataTable &reg = f.dm->T_OrderList;
        reg.open();
        ASSERT_EQ(reg.recordCount(), 1);
        EXPECT_EQ(reg.asString(QStringLiteral("No")), QStringLiteral("K-2"));
        // The row's file is still K-1 until the save below renames it.
        EXPECT_EQ(reg.asString(QStringLiteral("OrderFile")), QStringLiteral("%/K-1.kfo370"));
        reg.close();
    }
    // Saving with the changed number: the file is renamed on request.
    f.messages.queueAnswer(true); // rename?
    // The rename runs a Save As whose proposed name is K-2; the answer lies in f.root but the file
    // lands in OrdersDir and the old K-1 file is removed.
    f.fileAnswers.push_back({{f.root + QStringLiteral("/K-2.kfo370")}, 1});
    ASSERT_TRUE(main.SaveChild(form));
    EXPECT_EQ(f.dialogs.last().fileName, QStringLiteral("K-2"));
    EXPECT_EQ(form->FileName(), OrdersDir + QStringLiteral("/K-2.kfo370"));
    EXPECT_TRUE(QFile::exists(OrdersDir + QStringLiteral("/K-2.kfo370")));
    EXPECT_FALSE(QFile::exists(OrdersDir + QStringLiteral("/K-1.kfo370")));
    EXPECT_EQ(ReadLastOrderNo().value_or(QString()), QStringLiteral("K-2"));
    // Refusing the rename keeps the file name but still stores the number.
    form->order().OrderNo = QStringLiteral("K-3");
    // Answering no to the rename keeps the K-2 file name, yet the number K-3 is still saved as the
    // last number.
    f.messages.queueAnswer(false);
    ASSERT_TRUE(main.SaveChild(form));
    EXPECT_EQ(form->FileName(), OrdersDir + QStringLiteral("/K-2.kfo370"));
    EXPECT_EQ(ReadLastOrderNo().value_or(QString()), QStringLiteral("K-3"));
    EXPECT_TRUE(f.messages.texts(Kind::Error).isEmpty());
}

TEST(OrderWindow, ANameTypedWithoutExtensionGetsTheOrderExtensionOnSaveAsAndOnRename)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    TOrderForm *form = main.NewOrder();
    f.fillProperties(QStringLiteral("E-1"));
    // A bare E-1 answer becomes OrdersDir/E-1.kfo370.
    f.fileAnswers.push_back({{QStringLiteral("E-1")}, 1});
    ASSERT_TRUE(main.SaveChildAs(form));
    EXPECT_EQ(form->FileName(), OrdersDir + QStringLiteral("/E-1.kfo370"));

    form->order().OrderNo = QStringLiteral("E-2");
    f.messages.queueAnswer(true); // rename?
    f.fileAnswers.push_back({{OrdersDir + QStringLiteral("/E-2")}, 1});
    ASSERT_TRUE(main.SaveChild(form));
    EXPECT_EQ(form->FileName(), OrdersDir + QStringLiteral("/E-2.kfo370"));
    EXPECT_TRUE(QFile::exists(OrdersDir + QStringLiteral("/E-2.kfo370")));
    // The renamed file gets the extension too; no file named plain E-2 is left.
    EXPECT_FALSE(QFile::exists(OrdersDir + QStringLiteral("/E-2")));
    EXPECT_FALSE(QFile::exists(OrdersDir + QStringLiteral("/E-1.kfo370")));
}

// A changed order that is not the active window (on exit, or "Закрыть все")
// is asked about with its own window brought to the front.
TEST(OrderWindow, TheOrderAskedAboutIsBroughtToTheFront)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    TOrderForm *first = main.NewOrder();
    f.fillProperties(QStringLiteral("F-1"));
    TOrderForm *second = main.NewOrder();
    f.fillProperties(QStringLiteral("F-2"));
    auto *firstSub = qobject_cast<QMdiSubWindow *>(first->parentWidget());
    auto *secondSub = qobject_cast<QMdiSubWindow *>(second->parentWidget());
    ASSERT_TRUE(firstSub && secondSub);
    // The first window is made active so the changed second one sits behind it.
    firstSub->mdiArea()->setActiveSubWindow(firstSub);
    ASSERT_EQ(main.activeChild(), first);
    QList<TChildForm *> inFront;
    // Replaces the fixture's answers for this test: records which window is active when the
    // question comes, then cancels.
    kv::setYesNoCancelAnswerer([&](const QString &) {
        inFront << main.activeChild();
        return YesNoCancel::Cancel;
    });
    secondSub->close();
    QCoreApplication::processEvents();
    // At question time the second window was active, not the first.
    EXPECT_EQ(inFront, (QList<TChildForm *>{second}));
    EXPECT_EQ(main.children().size(), 2); // Cancel keeps it
}

TEST(OrderWindow, ClosingAskesWhetherToSaveAndCancelKeepsTheWindow)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    TOrderForm *first = main.NewOrder();
    f.fillProperties(QStringLiteral("C-1"));
    TOrderForm *second = main.NewOrder();
    f.fillProperties(QStringLiteral("C-2"));
    EXPECT_FALSE(first->isSaved());
    // Closing the application: the last window answers Cancel, the first No.
    f.answers = {YesNoCancel::Cancel, YesNoCancel::No};
    // Each question takes the next answer; one window's Cancel does not stop the question to the
    // other, so the first closes on No while close() returns false and the frame stays.
    EXPECT_FALSE(main.close());
    QCoreApplication::processEvents();
    EXPECT_EQ(f.questions, (QStringList{u("Сохранить заказ?"), u("Сохранить заказ?")}));
    EXPECT_TRUE(main.isVisible());
    ASSERT_EQ(main.children().size(), 1);
    EXPECT_EQ(main.children().first(), second);
    EXPECT_EQ(second->Tag, 1);
    // Yes saves first; with a cancelled file dialog the window stays.
    f.answers = {YesNoCancel::Yes};
    // No file answer is queued, so the Save As that Yes starts ends cancelled and the window
    // stays.
    main.CloseChild();
    QCoreApplication::processEvents();
    EXPECT_EQ(main.children().size(), 1);
    // A new order that was never changed closes without a question.
    f.questions.clear();
    // Its properties are cancelled, so the order never changes and counts as saved.
    TOrderForm *fresh = main.NewOrder();
    kvtest::ModalDriver driver([](QWidget *w) { qobject_cast<TOrderPropDlg *>(w)->CancelBut->click(); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(fresh->isSaved());
    main.CloseChild();
    QCoreApplication::processEvents();
    // The fresh window closed without a question and only the second is left.
    EXPECT_TRUE(f.questions.isEmpty());
    EXPECT_EQ(main.children().size(), 1);
}

TEST(OrderWindow, RecalculationRestoresTheFailingPositionAndStops)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    TOrderForm *form = main.NewOrder();
    f.fillProperties(QStringLiteral("P-1"));
    f.addPosition(*form, QStringLiteral("001"), u("Окно А"), QStringLiteral("A1"));
    f.addPosition(*form, QStringLiteral("002"), u("Окно Б"), QStringLiteral("B1"));
    f.addPosition(*form, QStringLiteral("003"), u("Окно В"), QStringLiteral("A1"));
    form->RebuildList();
    // B1 is dropped from the prices and A1 goes up to 12 before the recalculation.
    f.services.prices = {{"A1", Money::fromUnits(12)}}; // B1 is gone from the catalogue
    // Recalculate asks first; the queued answer lets it go on.
    f.messages.queueAnswer(true);
    form->Recalculate();
    EXPECT_EQ(form->order().Position(0).UnitCost, Money::fromUnits(12));
    // The failing position keeps its old cost and its one material, as if never touched.
    EXPECT_EQ(form->order().Position(1).UnitCost, Money::fromUnits(5)); // as before
    EXPECT_EQ(form->order().Position(1).Sash1().MatList().size(), 1u);
    // Position 003 comes after the failure, so it keeps the old price of 10.
    EXPECT_EQ(form->order().Position(2).UnitCost, Money::fromUnits(10)); // never reached
    const QStringList errors = f.messages.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(u("В каталоге отсутствуют данные для [B1]!")));
    // The error names the missing article and ends with the number of the failing position.
    EXPECT_TRUE(errors[0].endsWith(u("\r\n[Позиция: 002]")));
    EXPECT_EQ(f.rowTexts(*form, 0)[6], QStringLiteral("12,0000 EUR"));
    // Row 0's total is 24 because its count is 2 and the new unit cost is 12.
    EXPECT_EQ(f.rowTexts(*form, 0)[7], QStringLiteral("24,0000 EUR"));
    EXPECT_FALSE(form->isSaved());
}

TEST(OrderWindow, ChecksSortingMovingAndDeleting)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    TOrderForm *form = main.NewOrder();
    kvtest::checkModelContract(form->ListView);
    f.fillProperties(QStringLiteral("S-1"));
    f.addPosition(*form, QStringLiteral("003"), u("Б"), QStringLiteral("A1"));
    f.addPosition(*form, QStringLiteral("001"), u("В"), QStringLiteral("A1"));
    f.addPosition(*form, QStringLiteral("002"), u("А"), QStringLiteral("A1"));
    form->RebuildList();
    // Pairs the order's number with the list's column 1, so each entry also proves that list and
    // order agree.
    auto posNos = [&] {
        QStringList out;
        for (int i = 0; i < form->order().PositionCount(); ++i)
            out << form->order().Position(i).PosNo + QLatin1Char('/') + form->ListView->topLevelItem(i)->text(1);
        return out;
    };
    // Sorting by number turns 003, 001, 002 into 001, 002, 003.
    form->SortByPositions();
    EXPECT_EQ(posNos(), (QStringList{"001/001", "002/002", "003/003"}));
    // Sorting by name puts А(002), Б(003), В(001) in that order.
    form->SortByProducts();
    EXPECT_EQ(posNos(), (QStringList{"002/002", "003/003", "001/001"}));
    // Moving index 2 to 0 takes 001 to the front: 001, 002, 003.
    form->MovePosition(2, 0);
    EXPECT_EQ(posNos(), (QStringList{"001/001", "002/002", "003/003"}));

    // Unchecking the first row, then "[..]" checks every row.
    form->ListView->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // Unchecking in the list writes through to the order's position.
    EXPECT_FALSE(form->order().Position(0).Checked);
    // With one row unchecked, the toggle checks every row; a second toggle then clears them all.
    form->ToggleAllChecks();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(form->order().Position(i).Checked);
    form->ToggleAllChecks();
    EXPECT_FALSE(form->order().HasChecked());
    // With nothing checked, both recalculation and printing are off.
    EXPECT_FALSE(form->RecalcItem->isEnabled());
    EXPECT_FALSE(main.PrintBut->isEnabled());

    form->ListView->setCurrentItem(form->ListView->topLevelItem(1));
    EXPECT_TRUE(form->DeletePosItem->isEnabled());
    // Answering no keeps all three positions; answering yes then removes the current row, 002.
    f.messages.queueAnswer(false);
    form->DeletePosition();
    EXPECT_EQ(form->order().PositionCount(), 3);
    f.messages.queueAnswer(true);
    form->DeletePosition();
    EXPECT_EQ(posNos(), (QStringList{"001/001", "003/003"}));
    f.messages.queueAnswer(true);
    form->DeleteAll();
    EXPECT_EQ(form->order().PositionCount(), 0);
    EXPECT_EQ(form->ListView->topLevelItemCount(), 0);
    // Each delete asked exactly one OK/Cancel question.
    EXPECT_EQ(f.messages.texts(Kind::OkCancel),
              (QStringList{u("Удалить позицию?"), u("Удалить позицию?"), u("Удалить все позиции?")}));
}

// Every change of the positions is one step of "Отменить" / "Повторить";
// undoing back to the saved state makes the window saved again.
TEST(OrderWindow, EachPositionActionIsUndoneAndRedone)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    TOrderForm *form = main.NewOrder();
    f.fillProperties(QStringLiteral("U-1"));
    f.addPosition(*form, QStringLiteral("003"), u("Б"), QStringLiteral("A1"));
    f.addPosition(*form, QStringLiteral("001"), u("В"), QStringLiteral("A1"));
    f.addPosition(*form, QStringLiteral("002"), u("А"), QStringLiteral("A1"));
    form->RebuildList();
    // Saving first makes the start state the clean one, with no undo or redo step.
    f.fileAnswers.push_back({{OrdersDir + QStringLiteral("/u1.kfo370")}, 1});
    main.Save();
    ASSERT_TRUE(form->isSaved());
    EXPECT_FALSE(form->UndoItem->isEnabled());
    EXPECT_FALSE(form->RedoItem->isEnabled());

    // The order and its list as the user sees them: number, mark and price of each row.
    auto shown = [&] {
        // Builds the rows from the order and from the list, checks that they match and returns the
        // order's view.
        QStringList out;
        for (int i = 0; i < form->order().PositionCount(); ++i) {
            const TkvfConstruction &p = form->order().Position(i);
            out << QStringLiteral("%1 %2 %3").arg(p.PosNo, p.Checked ? "x" : "-", FormatMoney(p.UnitCost));
        }
        QStringList rows;
        for (int i = 0; i < form->ListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = form->ListView->topLevelItem(i);
            rows << QStringLiteral("%1 %2 %3").arg(it->text(1), it->checkState(0) == Qt::Checked ? "x" : "-",
                                                     it->text(6));
        }
        EXPECT_EQ(out, rows) << "the list shows the order";
        return out;
    };
    // Selects a row as the current item, which the edit, delete and move actions work on.
    auto select = [&](int row) { form->ListView->setCurrentItem(form->ListView->topLevelItem(row)); };
    const QStringList start = shown();
    EXPECT_EQ(start, (QStringList{u("003 x 10,0000 EUR"), u("001 x 10,0000 EUR"), u("002 x 10,0000 EUR")}));

    // Each action with the rows it must leave; the loop below undoes, redoes and undoes it again.
    const struct
    {
        const char *name;
        std::function<void()> act;
        QStringList after;
    } actions[] = {
        {"add",
         [&] {
             // The new position gets number 004, after the highest number 003.
             kvtest::ModalDriver driver([](QWidget *w) {
                 if (auto *d = qobject_cast<TSimplePosPropDlg *>(w))
                     d->OkBut->click();
             });
             form->AddPosition();
         },
         {u("003 x 10,0000 EUR"), u("001 x 10,0000 EUR"), u("002 x 10,0000 EUR"), u("004 x 10,0000 EUR")}},
        {"edit",
         [&] {
             // Row 1 holds 001; switching the article to B1 makes its fittings cost 5, and the
             // article is set back so later actions use A1.
             select(1);
             f.article = QStringLiteral("B1");
             form->EditPosition();
             f.article = QStringLiteral("A1");
         },
         {u("003 x 10,0000 EUR"), u("001 x 5,0000 EUR"), u("002 x 10,0000 EUR")}},
        {"delete",
         [&] {
             // Row 0 holds 003, which is removed.
             select(0);
             f.messages.queueAnswer(true);
             form->DeletePosition();
         },
         {u("001 x 10,0000 EUR"), u("002 x 10,0000 EUR")}},
        {"delete all",
         [&] {
             f.messages.queueAnswer(true);
             form->DeleteAll();
         },
         {}},
        {"move",
         [&] {
             // Moving index 0 to 2 sends 003 to the end.
             select(0);
             form->MovePosition(0, 2);
         },
         {u("001 x 10,0000 EUR"), u("002 x 10,0000 EUR"), u("003 x 10,0000 EUR")}},
        {"sort by positions", [&] { form->SortByPositions(); },
         {u("001 x 10,0000 EUR"), u("002 x 10,0000 EUR"), u("003 x 10,0000 EUR")}},
        {"sort by products", [&] { form->SortByProducts(); },
         {u("002 x 10,0000 EUR"), u("003 x 10,0000 EUR"), u("001 x 10,0000 EUR")}},
        {"check mark", [&] { form->ListView->topLevelItem(1)->setCheckState(0, Qt::Unchecked); },
         {u("003 x 10,0000 EUR"), u("001 - 10,0000 EUR"), u("002 x 10,0000 EUR")}},
        {"all marks", [&] { form->ToggleAllChecks(); },
         {u("003 - 10,0000 EUR"), u("001 - 10,0000 EUR"), u("002 - 10,0000 EUR")}},
    };
    // After each action the window is unsaved; undo brings back the start and the saved state,
    // redo repeats the action and undo returns to the start.
    for (const auto &a : actions) {
        SCOPED_TRACE(a.name);
        a.act();
        EXPECT_EQ(shown(), a.after);
        EXPECT_FALSE(form->isSaved());
        EXPECT_TRUE(main.SaveItem->isEnabled());
        ASSERT_TRUE(form->UndoItem->isEnabled());
        form->UndoItem->trigger();
        EXPECT_EQ(shown(), start);
        EXPECT_TRUE(form->isSaved()); // back at the saved state
        EXPECT_FALSE(main.SaveItem->isEnabled());
        ASSERT_TRUE(form->RedoItem->isEnabled());
        form->RedoItem->trigger();
        EXPECT_EQ(shown(), a.after);
        EXPECT_FALSE(form->isSaved());
        form->UndoItem->trigger();
        EXPECT_EQ(shown(), start);
    }
    // Every queued answer was taken by its own delete; undo and redo asked nothing.
    EXPECT_EQ(f.messages.pendingAnswers(), 0);

    // Several steps go back in turn.
    form->SortByPositions();
    // Sorting gives 001, 002, 003, the move brings back 003, 001, 002 and the delete of row 0
    // leaves 001, 002; the undos below walk back through these in reverse.
    form->MovePosition(2, 0);
    select(0);
    f.messages.queueAnswer(true);
    form->DeletePosition();
    EXPECT_EQ(shown(), (QStringList{u("001 x 10,0000 EUR"), u("002 x 10,0000 EUR")}));
    form->UndoItem->trigger();
    EXPECT_EQ(shown(), (QStringList{u("003 x 10,0000 EUR"), u("001 x 10,0000 EUR"), u("002 x 10,0000 EUR")}));
    form->UndoItem->trigger();
    EXPECT_EQ(shown(), (QStringList{u("001 x 10,0000 EUR"), u("002 x 10,0000 EUR"), u("003 x 10,0000 EUR")}));
    form->UndoItem->trigger();
    EXPECT_EQ(shown(), start);
    EXPECT_TRUE(form->isSaved());

    // A change that is no undo step (the properties) keeps the window unsaved
    // whatever is undone afterwards; saving makes the present state the clean one.
    form->SortByPositions();
    // OK in the properties dialog changes the order without an undo step.
    kvtest::ModalDriver props([](QWidget *w) {
        if (auto *d = qobject_cast<TOrderPropDlg *>(w))
            d->OkBut->click();
    });
    form->ShowProperties();
    // Undoing the sort restores the start rows but the window stays unsaved because of the
    // properties.
    form->UndoItem->trigger();
    EXPECT_EQ(shown(), start);
    EXPECT_FALSE(form->isSaved());
    // Saving makes this state the clean one: the redo leaves it and the next undo comes back to
    // it.
    main.Save();
    EXPECT_TRUE(form->isSaved());
    form->RedoItem->trigger();
    EXPECT_FALSE(form->isSaved());
    form->UndoItem->trigger();
    EXPECT_TRUE(form->isSaved());

    // A document read from its file starts without steps.
    form->parentWidget()->close();
    // The window closes saved; the same file is then reopened.
    QCoreApplication::processEvents();
    f.fileAnswers.push_back({{OrdersDir + QStringLiteral("/u1.kfo370")}, 1});
    main.Open(0);
    auto *again = qobject_cast<TOrderForm *>(main.activeChild());
    ASSERT_NE(again, nullptr);
    // A freshly read document has nothing to undo and counts as saved.
    EXPECT_FALSE(again->UndoItem->isEnabled());
    EXPECT_TRUE(again->isSaved());
}

TEST(MainWindow, CommandsMenusAndToolBarsFollowTheActiveWindow)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    // Lists the captions of the menu bar's top-level menus.
    auto titles = [&] {
        QStringList out;
        for (QAction *a : main.menuBar()->actions())
            out << a->text();
        return out;
    };
    // Without a child window.
    EXPECT_FALSE(main.SaveItem->isEnabled());
    EXPECT_FALSE(main.SaveAsItem->isEnabled());
    EXPECT_FALSE(main.SaveAllItem->isEnabled());
    EXPECT_FALSE(main.CloseItem->isEnabled());
    EXPECT_FALSE(main.CloseAllItem->isEnabled());
    EXPECT_FALSE(main.PrintBut->isEnabled());
    EXPECT_FALSE(main.OrderToolBar->isVisible());
    EXPECT_FALSE(main.OrderLstToolBar->isVisible());
    EXPECT_TRUE(main.MainToolBar->isVisible());
    // The frame alone has five menus; an order window merges its own menus in.
    EXPECT_EQ(titles(), (QStringList{u("&Файл"), u("Сервис"), u("&Установки"), u("&Окно"), u("&Помощь")}));
    EXPECT_FALSE(main.ReportDesignerItem->isVisible()); // developer mode only
    // Without a child window, the service menu holds only the documentation check.
    EXPECT_EQ(main.ServiceMenu->actions(), QList<QAction *>{main.DocCheckItem});
    EXPECT_EQ(main.DocCheckItem->text(), u("Проверка документации"));
    EXPECT_TRUE(main.CurrencyRatesItem->text().startsWith(u("Курсы валют на ")));
    EXPECT_EQ(main.SaveBut->text(), u("Сохранить "));

    TOrderForm *form = main.NewOrder();
    f.fillProperties(QStringLiteral("M-1"));
    // The order window adds its edit and order menus between the file and service menus.
    EXPECT_EQ(titles(), (QStringList{u("&Файл"), u("&Редактировать"), u("&Заказ"), u("Сервис"), u("&Установки"),
                                     u("&Окно"), u("&Помощь")}));
    // One "Сервис": the order window's, with the documentation check at its end.
    EXPECT_EQ(form->ServiceMenu->actions().last(), main.DocCheckItem);
    EXPECT_TRUE(main.OrderToolBar->isVisible());
    EXPECT_TRUE(main.CloseItem->isEnabled());
    EXPECT_TRUE(main.SaveAsItem->isEnabled());
    EXPECT_TRUE(main.SaveItem->isEnabled()); // the properties changed the order
    EXPECT_FALSE(main.EditPosBut->isEnabled());
    EXPECT_TRUE(form->ExportVorneItem->isVisible());
    EXPECT_FALSE(form->ExportTBMItem->isVisible());
    EXPECT_FALSE(form->ExportXMLItem->isVisible());
    f.addPosition(*form, QStringLiteral("001"), u("Окно"), QStringLiteral("A1"));
    f.addPosition(*form, QStringLiteral("002"), u("Дверь"), QStringLiteral("B1"));
    form->RebuildList();
    EXPECT_TRUE(main.EditPosBut->isEnabled());
    // Sizing and maximizing make the saved screenshot show the order window filling the frame.
    main.resize(1000, 640);
    if (QMdiSubWindow *w = main.MdiArea->activeSubWindow())
        w->showMaximized();
    QCoreApplication::processEvents();
    kvtest::saveShot(&main, QStringLiteral("main_window_order"));

    // Panel 0: a menu hint shows while the mouse is on its item, then the
    // active window's message returns; another window does not inherit it.
    main.setStatusText(0, u("Заказов: 3"));
    // A status tip event puts a hint in panel 0; an empty one brings back the message that was
    // there.
    QStatusTipEvent hint(u("Exit application"));
    QCoreApplication::sendEvent(&main, &hint);
    EXPECT_EQ(main.statusText(0), u("Exit application"));
    QStatusTipEvent gone{QString()};
    QCoreApplication::sendEvent(&main, &gone);
    EXPECT_EQ(main.statusText(0), u("Заказов: 3"));
    main.NewOrder();
    f.fillProperties(QStringLiteral("M-2"));
    // The new active window M-2 shows its own empty panel 0, and an empty hint does not bring back
    // the earlier count.
    EXPECT_EQ(main.statusText(0), QString());
    QCoreApplication::sendEvent(&main, &gone);
    EXPECT_EQ(main.statusText(0), QString());

    // Closing it: back to the frame alone.
    f.answers = {YesNoCancel::No, YesNoCancel::No};
    // Both orders are unsaved, so each is asked once and answered No.
    main.CloseAll();
    QCoreApplication::processEvents();
    EXPECT_TRUE(main.children().isEmpty());
    EXPECT_EQ(titles(), (QStringList{u("&Файл"), u("Сервис"), u("&Установки"), u("&Окно"), u("&Помощь")}));
    EXPECT_FALSE(main.OrderToolBar->isVisible());
    EXPECT_FALSE(main.SaveItem->isEnabled());
    // Panel 2 is emptied once no window is left.
    EXPECT_EQ(main.statusText(2), QString());
}

// The register reads its table again after every save with automatic
// registration, after "Зарегистрировать" and on its own refresh; behind an
// active order window none of these may touch the frame's commands or its
// first status panel.
TEST(MainWindow, OnlyTheActiveWindowDecidesTheFramesCommands)
{
    OrderWindows f;
    InstallOrderListForm();
    f.setup->AutoReg = true;
    TMainForm &main = f.mainForm();
    // The register window opens and becomes active, showing its count in panel 0.
    main.ShowOrderList();
    QCoreApplication::processEvents();
    auto *reg = qobject_cast<TOrderListForm *>(main.activeChild());
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(main.statusText(0), u("Заказов: 0"));

    TOrderForm *form = main.NewOrder();
    f.fillProperties(QStringLiteral("R-1"));
    f.addPosition(*form, QStringLiteral("001"), u("Окно"), QStringLiteral("A1"));
    form->RebuildList();
    ASSERT_EQ(main.activeChild(), form);
    // A snapshot of the frame's save and print commands.
    struct State
    {
        bool save, saveAs, saveAll, saveBut, print;
    };
    auto state = [&] {
        return State{main.SaveItem->isEnabled(), main.SaveAsItem->isEnabled(), main.SaveAllItem->isEnabled(),
                     main.SaveBut->isEnabled(), main.PrintBut->isEnabled()};
    };
    // Save, save all and the save button follow the unsaved state; Save As and print stay on;
    // panel 0 never shows the register's count while the order is active.
    auto expectOrderState = [&](bool saved) {
        const State s = state();
        EXPECT_EQ(s.save, !saved);
        EXPECT_TRUE(s.saveAs);
        EXPECT_EQ(s.saveAll, !saved);
        EXPECT_EQ(s.saveBut, !saved);
        EXPECT_TRUE(s.print); // its position is marked
        EXPECT_FALSE(main.statusText(0).startsWith(u("Заказов"))) << main.statusText(0).toStdString();
    };
    expectOrderState(false);

    // Each entry makes the register reload behind the active order, with the order's saved state
    // expected afterwards.
    const struct
    {
        const char *name;
        std::function<void()> reload;
        bool saved; // the order's state afterwards
    } reloads[] = {
        {"save with automatic registration",
         [&] {
             f.fileAnswers.push_back({{OrdersDir + QStringLiteral("/r1.kfo370")}, 1});
             main.Save();
         },
         true},
        {"Зарегистрировать",
         [&] {
             f.messages.queueAnswer(true);
             form->RegisterItem->trigger();
         },
         true},
        {"register refresh after an edit",
         [&] {
             // Two toggles return to all checked but are two undo steps, so the order is changed.
             form->ToggleAllChecks();
             form->ToggleAllChecks(); // marked again, but changed
             f.dm->T_OrderList.refresh();
         },
         false},
    };
    // After each reload the order must still be active and still own the frame's commands.
    for (const auto &r : reloads) {
        SCOPED_TRACE(r.name);
        r.reload();
        QCoreApplication::processEvents();
        ASSERT_EQ(main.activeChild(), form);
        expectOrderState(r.saved);
    }
    // The register holds the one order saved and registered above.
    EXPECT_EQ(reg->Model->rowCount(), 1);

    // Switching windows: each shows its own commands and message.
    main.ActivateChild(reg);
    // Activating the register turns off the order's commands and shows its count, now 1.
    QCoreApplication::processEvents();
    EXPECT_FALSE(main.SaveItem->isEnabled());
    EXPECT_FALSE(main.SaveAsItem->isEnabled());
    EXPECT_FALSE(main.PrintBut->isEnabled());
    EXPECT_EQ(main.statusText(0), u("Заказов: 1"));
    main.ActivateChild(form);
    QCoreApplication::processEvents();
    expectOrderState(false);
    EXPECT_EQ(main.statusText(0), QString());

    // The register closing behind the order leaves no count behind.
    reg->parentWidget()->close();
    // Posting DeferredDelete now destroys the closed window before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_EQ(main.children().size(), 1);
    expectOrderState(false);
    EXPECT_EQ(main.statusText(0), QString());

    // Nor when it is the last window.
    main.ShowOrderList();
    // The register opens again, then the order is closed with No, so the register is last.
    QCoreApplication::processEvents();
    f.answers = {YesNoCancel::No};
    form->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_EQ(main.children().size(), 1);
    // With the register active again, its count returns to panel 0.
    EXPECT_EQ(main.statusText(0), u("Заказов: 1"));
    main.CloseChild();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // Closing the last window empties panel 0 and turns off Save As.
    EXPECT_TRUE(main.children().isEmpty());
    EXPECT_EQ(main.statusText(0), QString());
    EXPECT_FALSE(main.SaveAsItem->isEnabled());
    EXPECT_EQ(f.messages.pendingAnswers(), 0);
}

// "Сохранить все" saves the windows behind the active one too; their new
// state is not the active window's.
TEST(MainWindow, SaveAllLeavesTheActiveWindowsCommands)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    TOrderForm *behind = main.NewOrder();
    f.fillProperties(QStringLiteral("S-1"));
    // The order behind is saved, then changed again by the toggle.
    f.fileAnswers.push_back({{OrdersDir + QStringLiteral("/s1.kfo370")}, 1});
    main.Save();
    ASSERT_TRUE(behind->isSaved());
    behind->ToggleAllChecks(); // changed again
    TOrderForm *active = main.NewOrder();
    f.fillProperties(QStringLiteral("S-2"));
    ASSERT_EQ(main.activeChild(), active);
    // The new order's Save As is cancelled, the one behind is written.
    main.SaveAll();
    // No file answer is queued for the second order's Save As, so it stays unsaved.
    QCoreApplication::processEvents();
    EXPECT_TRUE(behind->isSaved());
    EXPECT_FALSE(active->isSaved());
    // The active order is still unsaved, so its save commands stay on although the order behind
    // was written.
    EXPECT_TRUE(main.SaveItem->isEnabled());
    EXPECT_TRUE(main.SaveBut->isEnabled());
    EXPECT_TRUE(main.SaveAllItem->isEnabled());
}

TEST(MainWindow, OpeningSeveralFilesGivesTheStoredStateToTheFirstOnly)
{
    OrderWindows f;
    f.setup->VoderivarOrderWinState = 1; // minimised
    TMainForm &main = f.mainForm();
    QStringList files;
    // Three order files written straight to the orders folder, to be picked in one dialog.
    for (const char *no : {"F-1", "F-2", "F-3"}) {
        TkvfOrder o;
        o.OrderNo = QString::fromLatin1(no);
        const QString path = OrdersDir + QLatin1Char('/') + o.OrderNo + QStringLiteral(".kfo370");
        ASSERT_TRUE(o.SaveToFile(path));
        files << path;
    }
    f.fileAnswers.push_back({files, 1});
    main.Open(3); // "Выборка" picked in the drop-down: the selection filter and folder
    ASSERT_EQ(f.dialogs.size(), 1);
    EXPECT_EQ(f.dialogs[0].filterIndex, 3);
    EXPECT_EQ(f.dialogs[0].directory, SelectionDir);
    // The filter is written as pairs of caption and mask; index 3 picks the third pair, the
    // selection files, and the dialog opens in SelectionDir.
    EXPECT_EQ(f.dialogs[0].filter, u("Заказ 370 (*.kfo370)|*.kfo370|Заказ 317 (*.kfo)|*.kfo|Выборка (*.kfs370)|*.kfs370"));
    ASSERT_EQ(main.children().size(), 3);
    const QList<QMdiSubWindow *> subs = main.MdiArea->subWindowList(QMdiArea::CreationOrder);
    // Only the first window opened gets the stored minimised state; the others open normally.
    EXPECT_TRUE(subs[0]->windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(subs[1]->windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(subs[2]->windowState() & Qt::WindowMinimized);
    QStringList numbers;
    for (TChildForm *c : main.children())
        numbers << qobject_cast<TOrderForm *>(c)->order().OrderNo;
    EXPECT_EQ(numbers, (QStringList{"F-1", "F-2", "F-3"}));

    // Files picked under the older order format open nothing, and the user is told.
    f.fileAnswers.push_back({{files[0]}, 2});
    // Filter 2 is the older format, so the .kfo370 file opens no window.
    main.Open(1);
    EXPECT_EQ(main.children().size(), 3);
    ASSERT_EQ(f.messages.texts(Kind::Warning).size(), 1) << f.messages.texts().join('|').toStdString();
    // The warning ends with the path in native separators.
    EXPECT_TRUE(f.messages.texts(Kind::Warning).first().endsWith(QDir::toNativeSeparators(files[0])));
}

TEST(MainWindow, CtrlNMakesANewDocumentAndCtrlF4ClosesTheActiveWindow)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    // The frame must be active for the key clicks to reach its shortcuts.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // Ctrl+N creates a new order, whose queued properties dialog fillProperties answers.
    QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
    f.fillProperties(QStringLiteral("K-7"));
    ASSERT_EQ(main.children().size(), 1);
    auto *form = qobject_cast<TOrderForm *>(main.activeChild());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->order().OrderNo, QStringLiteral("K-7"));

    // The order is unsaved: the key asks, and "No" closes without saving.
    f.answers.push_back(YesNoCancel::No);
    // The properties dialog took the activation away from the frame.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // Ctrl+F4 closes the active window after one question.
    QTest::keyClick(&main, Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.questions.size(), 1) << f.questions.join('|').toStdString();
    EXPECT_TRUE(main.children().isEmpty());
    // Hidden so the window does not stay on screen after the test.
    main.hide();
}

TEST(MainWindow, RecentFilesListOpenedAndSavedDocumentsNewestFirst)
{
    OrderWindows f;
    RecentFiles::Clear();
    TMainForm &main = f.mainForm();
    QStringList files;
    // One file more than the list holds, so opening all of them pushes the oldest out.
    for (int i = 1; i <= RecentFiles::MaxCount + 1; ++i) {
        TkvfOrder o;
        o.OrderNo = QStringLiteral("R-%1").arg(i);
        const QString path = OrdersDir + QLatin1Char('/') + o.OrderNo + QStringLiteral(".kfo370");
        ASSERT_TRUE(o.SaveToFile(path));
        files << path;
    }
    // Opened one by one; the oldest falls off the end of the list.
    for (const QString &file : files) {
        // Each open adds its file to the top of the list.
        f.fileAnswers.push_back({{file}, 1});
        main.Open(1);
    }
    QStringList recent = RecentFiles::Load();
    ASSERT_EQ(recent.size(), RecentFiles::MaxCount);
    EXPECT_EQ(recent.first(), files.last());
    EXPECT_FALSE(recent.contains(files.first()));

    // Opening an entry again moves it to the top instead of repeating it.
    main.OpenRecentFile(files[3]);
    recent = RecentFiles::Load();
    EXPECT_EQ(recent.first(), files[3]);
    EXPECT_EQ(recent.count(files[3]), 1);
    // The window opened from the list is the order R-4, the file at index 3.
    EXPECT_EQ(qobject_cast<TOrderForm *>(main.activeChild())->order().OrderNo, u("R-4"));

    // The menu lists them with accelerators, newest first.
    main.FillRecentMenu();
    const QList<QAction *> actions = main.RecentMenu->actions();
    ASSERT_GE(actions.size(), 2);
    // Entries are numbered from &1, followed by the path in native separators.
    EXPECT_EQ(actions[0]->text(), u("&1 ") + QDir::toNativeSeparators(files[3]));

    // A file that has gone is reported and leaves the list.
    ASSERT_TRUE(QFile::remove(files[5]));
    // The window count is taken so the failed open can be shown to add none.
    const int windows = main.children().size();
    f.messages.clear();
    main.OpenRecentFile(files[5]);
    EXPECT_EQ(main.children().size(), windows);
    ASSERT_EQ(f.messages.texts(Kind::Error).size(), 1);
    // The error quotes the path as given, not in native separators.
    EXPECT_EQ(f.messages.texts(Kind::Error).first(), u("Файл %1 не найден!").arg(files[5]));
    EXPECT_FALSE(RecentFiles::Load().contains(files[5]));

    // Saving under a new name records the new file.
    TChildForm *child = main.activeChild();
    // Saving under this new name should put it at the top of the list.
    const QString copy = OrdersDir + QStringLiteral("/Копия.kfo370");
    f.fileAnswers.push_back({{copy}, 1});
    ASSERT_TRUE(main.SaveChildAs(child));
    EXPECT_EQ(RecentFiles::Load().first(), copy);
    // Clears the stored list so later tests start without these entries.
    RecentFiles::Clear();
    EXPECT_TRUE(RecentFiles::Load().isEmpty());
}

TEST(OrderWindow, AFileThatCannotBeReadIsNeverWrittenOverNorListedAsRecent)
{
    OrderWindows f;
    RecentFiles::Clear();
    TMainForm &main = f.mainForm();
    // A valid order file, which the three unreadable files below are built from.
    TkvfOrder stored;
    stored.OrderNo = QStringLiteral("G-1");
    const QString good = OrdersDir + QStringLiteral("/good.kfo370");
    ASSERT_TRUE(stored.SaveToFile(good));
    QByteArray newerBytes = kvtest::readFile(good);
    ASSERT_TRUE(newerBytes.contains(stored.Stamp.toLatin1()));
    // The newer file differs from the good one only in its Stamp text.
    newerBytes.replace(stored.Stamp.toLatin1(), "01.06.2030");
    const QString newer = OrdersDir + QStringLiteral("/newer.kfo370");
    const QString damaged = OrdersDir + QStringLiteral("/damaged.kfo370");
    const QString notAnOrder = OrdersDir + QStringLiteral("/text.kfo370");
    kvtest::writeFile(newer, newerBytes);
    // The damaged file is the good one cut to its first 60 bytes.
    kvtest::writeFile(damaged, kvtest::readFile(good).left(60));
    kvtest::writeFile(notAnOrder, "just some text\r\n");

    // Numbers the orders saved after each failed read: X-1, X-2, X-3.
    int n = 0;
    for (const QString &file : {newer, damaged, notAnOrder}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray before = kvtest::readFile(file);
        f.messages.clear();
        // A failed read still returns an order window, but empty and new.
        auto *form = qobject_cast<TOrderForm *>(main.OpenDocumentFile(file, TChildForm::Kind::Order));
        ASSERT_NE(form, nullptr);
        // Each failure is reported at least once, as an error or a warning.
        EXPECT_GE(f.messages.count(Kind::Error) + f.messages.count(Kind::Warning), 1);
        EXPECT_TRUE(form->IsNewDocument());
        EXPECT_EQ(form->FileName(), QStringLiteral("NewOrder.kfo370"));
        EXPECT_EQ(form->order().PositionCount(), 0);
        // A file that could not be read is never added to the recent list.
        EXPECT_FALSE(RecentFiles::Load().contains(file));

        // The user carries on: numbers the order and saves; a name is asked for.
        form->order().OrderNo = QStringLiteral("X-%1").arg(++n);
        // The bare name x1 becomes OrdersDir/x1.kfo370.
        f.fileAnswers.push_back({{OrdersDir + QStringLiteral("/x%1").arg(n)}, 1});
        // The save must open exactly one Save As dialog rather than write to the file that was
        // opened.
        const int asked = f.dialogs.size();
        ASSERT_EQ(main.activeChild(), form);
        main.Save();
        // The file that failed to read keeps its bytes.
        EXPECT_EQ(kvtest::readFile(file), before) << "the file that could not be read is untouched";
        ASSERT_EQ(f.dialogs.size(), asked + 1);
        EXPECT_EQ(f.dialogs.last().title, u("Сохранить заказ..."));
        EXPECT_EQ(form->FileName(), OrdersDir + QStringLiteral("/x%1.kfo370").arg(n));
        form->parentWidget()->close();
        QCoreApplication::processEvents();
    }
    // A file that opens is listed.
    main.OpenDocumentFile(good, TChildForm::Kind::Order);
    // The good file opens and goes to the top of the recent list.
    EXPECT_EQ(RecentFiles::Load().value(0), good);
    RecentFiles::Clear();
}

namespace {
// Depth first: each action is added, then the actions of its submenu, so menu entries themselves
// are included too.
void collectActions(const QList<QAction *> &actions, QList<QAction *> &out)
{
    for (QAction *a : actions) {
        out << a;
        if (a->menu())
            collectActions(a->menu()->actions(), out);
    }
}
} // namespace

TEST(MainWindow, ShortcutsOfTheMergedMenuBarAreTheDocumentedOnesAndNeverClash)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    main.NewOrder();
    f.fillProperties(QStringLiteral("K-1"));
    ASSERT_NE(main.activeChild(), nullptr);

    QList<QAction *> all;
    collectActions(main.menuBar()->actions(), all);
    // Returns the shortcut of the first action with exactly this text; with none, the test fails
    // and an empty sequence is returned.
    auto shortcutOf = [&](const QString &text) {
        for (QAction *a : all)
            if (a->text() == text)
                return a->shortcut();
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return QKeySequence();
    };
    // Menu captions with the shortcuts they must carry.
    const struct {
        const char *item;
        QKeySequence keys;
    } table[] = {
        {"&Открыть...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Сохранить", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"&Выход", QKeySequence(Qt::ALT | Qt::Key_X)},
        {"&Копировать", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"&Вставить", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"&Выделить все", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"Новая позиция...", QKeySequence(Qt::Key_Insert)},
        {"&Удалить позицию", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {"Пересчитать", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"Отменить", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"Повторить", QKeySequence(Qt::CTRL | Qt::Key_Y)},
    };
    for (const auto &row : table)
        EXPECT_EQ(shortcutOf(QString::fromUtf8(row.item)), row.keys) << row.item;

    // Two items under one key would leave the key doing nothing at all.
    QMap<QString, QString> owners;
    for (QAction *a : all) {
        if (a->shortcut().isEmpty())
            continue;
        // owners maps each key sequence to the first action holding it; a second holder fails the
        // test.
        const QString keys = a->shortcut().toString();
        EXPECT_FALSE(owners.contains(keys)) << keys.toStdString() << ": " << owners.value(keys).toStdString()
                                            << " and " << a->text().toStdString();
        owners.insert(keys, a->text());
    }
}

// The product name takes the room the other columns leave, but a narrow
// window scrolls rather than squeezing the name to nothing.
TEST(OrderWindow, TheNameColumnStaysReadableAndFillsAWideWindow)
{
    OrderWindows f;
    TMainForm &main = f.mainForm();
    TOrderForm *form = main.NewOrder();
    f.fillProperties(QStringLiteral("W-1"));
    f.addPosition(*form, QStringLiteral("001"), u("Окно двустворчатое, вторая левая створка поворотно-откидная"),
                  QStringLiteral("A1"));
    form->RebuildList();
    // The order window sits in an MDI sub-window, which is maximised at each width.
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    ASSERT_NE(sub, nullptr);
    QHeaderView *h = form->ListView->header();
    // At 640 the columns need more than the view and must scroll; at 1400 the name column must
    // take up the spare room.
    for (const int width : {640, 1400}) {
        SCOPED_TRACE(width);
        main.resize(width, 600);
        sub->showMaximized();
        QCoreApplication::processEvents();
        const int viewport = form->ListView->viewport()->width();
        // Section 5 is the name column, which never drops below 160 pixels.
        EXPECT_GE(h->sectionSize(5), 160);
        // A header longer than the view must give a scroll range; otherwise it must end exactly at
        // the view's edge.
        if (h->length() > viewport)
            EXPECT_GT(form->ListView->horizontalScrollBar()->maximum(), 0);
        else
            EXPECT_EQ(h->length(), viewport); // no gap behind the last column
    }
}
