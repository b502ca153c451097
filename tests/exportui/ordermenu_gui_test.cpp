// The order window's "Экспорт в специальном формате" entries with the real
// export dialogs behind them: the confirmation, the question about an order
// that is only partly included, and the dialog of the chosen format opened
// on the order.
#include "exportui/ExportDialogs.h"
#include "exportui/ExportDlgs.h"

#include "model/Construction.h"
#include "model/Order.h"
#include "support/QStringPrinter.h"
#include "windows/OrdProp.h"
#include "windows/OrderForm.h"
#include "windows/WindowHooks.h"
#include "windows/WindowsFixture.h"
#include "windows/WindowsTestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// Exact text of the first confirmation every Vorne export asks. It is compared whole with the
// recorded OkCancel questions, so any change to the wording must be made here as well.
const QString VorneQuestion = u("Экспортировать данные в формат \"Ворне Бела\"?");
// Second question, with a literal \r\n inside the text. The cases below expect it only when
// AlertIfNotFull is on and one position is left out of the calculation.
const QString NotFull = u("Заказ включен в расчет не полностью!\r\nПродолжать работу с выборкой?");

// Windows fixture whose export hooks run the real dialogs, with a recorder in front that notes
// each format passed to RunExportDlg.
struct OrderMenu : kvtest::WindowsFixture
{
    OrderMenu()
    {
        InstallExportDialogs(windowHooks());
        // The installed function is copied before the hook is replaced, so the wrapper can still
        // forward to it. Installing the dialogs after this line would overwrite the recorder.
        const auto real = windowHooks().RunExportDlg;
        windowHooks().RunExportDlg = [this, real](SupplierExport format, TkvfOrder &order, QWidget *owner) {
            opened << int(format);
            real(format, order, owner);
        };
    }
    // Resets every hook so that no later code calls the wrapper, which captures this fixture.
    ~OrderMenu() { windowHooks() = WindowHooks(); }

    // A new order through its properties dialog, with two positions.
    TOrderForm *newOrder()
    {
        // Answers the order properties dialog when NewOrder runs it. The number typed here is the
        // name the Vorne dialog is expected to show later.
        kvtest::ModalDriver props([](QWidget *w) {
            auto *d = qobject_cast<TOrderPropDlg *>(w);
            ASSERT_NE(d, nullptr);
            d->OrderNoEdit->setText(QStringLiteral("Д-17"));
            d->OkBut->click();
        });
        TOrderForm *form = mainForm().NewOrder();
        QCoreApplication::processEvents();
        // Fails the test if NewOrder finished without the properties dialog having been driven.
        EXPECT_TRUE(props.ran());
        // Two positions, so that position 1 can be unchecked alone to make the order partly
        // included.
        for (const char *no : {"1", "2"})
            form->order().AddPosition().PosNo = QString::fromLatin1(no);
        return form;
    }

    QList<int> opened;
};

} // namespace

TEST(OrderExportMenu, ConfirmationsLeadToTheDialogOfTheFormat)
{
    OrderMenu f;
    TOrderForm *form = f.newOrder();
    ASSERT_NE(form, nullptr);
    // Drops whatever creating the order recorded, so only the export's own messages are checked.
    f.messages.clear();

    // Nothing included: no question, no dialog.
    for (int i = 0; i < form->order().PositionCount(); ++i)
        form->order().Position(i).Checked = false;
    // With every position unchecked, triggering the entry must record no message and open no
    // dialog.
    form->ExportVorneItem->trigger();
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(f.opened.isEmpty());

    // alert sets AlertIfNotFull; partial unchecks position 1; answers are queued for the OkCancel
    // questions in order; opens says whether the format dialog runs. For example, {true, true,
    // {true, false}} accepts the first question, declines the second, and no dialog opens.
    const struct
    {
        bool alert;
        bool partial;
        std::vector<bool> answers;
        QStringList questions;
        bool opens;
    } cases[] = {
        {false, false, {false}, {VorneQuestion}, false},
        {false, true, {true}, {VorneQuestion}, true},
        {true, false, {true}, {VorneQuestion}, true},
        {true, true, {true, false}, {VorneQuestion, NotFull}, false},
        {true, true, {true, true}, {VorneQuestion, NotFull}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "alert " << c.alert << " partial " << c.partial);
        f.setup->AlertIfNotFull = c.alert;
        form->order().Position(0).Checked = true;
        form->order().Position(1).Checked = !c.partial;
        f.messages.clear();
        f.opened.clear();
        // The check that pendingAnswers() is 0 afterwards proves each queued answer was used, so
        // no expected question was skipped.
        for (bool a : c.answers)
            f.messages.queueAnswer(a);
        QString title, name;
        std::unique_ptr<kvtest::ModalDriver> dialog;
        // The driver is made only when a dialog is expected. Being a unique_ptr, it goes away at
        // the end of each iteration.
        if (c.opens) {
            dialog = std::make_unique<kvtest::ModalDriver>([&](QWidget *w) {
                title = w->windowTitle();
                if (auto *d = qobject_cast<TKMExpVorneDlg *>(w))
                    name = d->OrderNameEdit->text();
                // Rejecting the dialog lets trigger() return so the recorded values can be
                // checked.
                qobject_cast<QDialog *>(w)->reject();
            });
        }
        form->ExportVorneItem->trigger();
        EXPECT_EQ(f.messages.texts(Kind::OkCancel), c.questions);
        EXPECT_EQ(f.messages.pendingAnswers(), 0);
        EXPECT_EQ(f.opened, c.opens ? QList<int>{int(SupplierExport::Vorne)} : QList<int>{});
        if (c.opens) {
            EXPECT_TRUE(dialog->ran());
            EXPECT_EQ(title, u("Экспорт \"Ворне Бела\""));
            EXPECT_EQ(name, QStringLiteral("Д-17")) << "the request is named after the order";
        }
    }

    // The hidden entries ask their own question and open their own dialog.
    const struct
    {
        QAction *item;
        SupplierExport format;
        const char *question, *title;
    } hidden[] = {
        {form->ExportTBMItem, SupplierExport::TBM, "Экспортировать данные в формат \"ТБМ Навигатор\"?",
         "Экспорт \"ТБМ Навигатор\""},
        {form->ExportXMLItem, SupplierExport::VBH, "Экспортировать данные в формат \"XML\"?", "Экспорт XML"},
    };
    // Alert on and both positions included, so only the format's own confirmation should appear.
    f.setup->AlertIfNotFull = true;
    form->order().Position(1).Checked = true;
    for (const auto &h : hidden) {
        SCOPED_TRACE(h.title);
        // The entries are hidden from the menu but still work when triggered directly.
        EXPECT_FALSE(h.item->isVisible());
        f.messages.clear();
        f.opened.clear();
        f.messages.queueAnswer(true);
        QString title;
        kvtest::ModalDriver dialog([&](QWidget *w) {
            title = w->windowTitle();
            qobject_cast<QDialog *>(w)->reject();
        });
        h.item->trigger();
        EXPECT_EQ(f.messages.texts(Kind::OkCancel), QStringList{u(h.question)});
        EXPECT_EQ(f.opened, QList<int>{int(h.format)});
        EXPECT_TRUE(dialog.ran());
        EXPECT_EQ(title, u(h.title));
    }
}
