// The reference dialogs as the main window opens them: the items of the
// "&Установки" menu and the currency-rates message.
#include "RefDlgTestSupport.h"
#include "WindowsFixture.h"
#include "support/QStringPrinter.h"
#include "windows/CatalogForm.h"
#include "windows/Currency.h"
#include "windows/DocCheck.h"
#include "windows/FirmForm.h"
#include "windows/PriceGrp.h"
#include "windows/RefDialogs.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace kv;
using kvtest::ModalDriver;

namespace {

class RefDlgMenuTest : public ::testing::Test
{
protected:
    // Installs the reference dialogs for each test; the destructor resets windowHooks() to a
    // default WindowHooks so nothing set here carries into the next test.
    RefDlgMenuTest() { InstallReferenceDialogs(); }
    ~RefDlgMenuTest() override { windowHooks() = WindowHooks(); }

    // Triggers the item and returns the class of the dialog that opened;
    // the dialog is handled by act (closed when act leaves it open).
    QString open(QAction *item, std::function<void(QDialog *)> act = {})
    {
        QString kind;
        bool closed = false;
        // The driver's callback gets the modal widget, records its class name, lets act work on
        // it, and rejects it if act left it visible, so the dialog always ends and the trigger
        // below can return.
        ModalDriver driver([&](QWidget *w) {
            kind = QString::fromLatin1(w->metaObject()->className());
            auto *d = qobject_cast<QDialog *>(w);
            // ASSERT_NE returns only from the lambda, so a widget that is not a QDialog leaves
            // closed false and the wait below reports "no dialog".
            ASSERT_NE(d, nullptr);
            if (act)
                act(d);
            if (d->isVisible())
                d->reject();
            closed = true;
        });
        item->trigger();
        // Keeps processing events for up to 5000 ms until the driver has run; a dialog that never
        // appears fails here, not by hanging.
        EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000)) << "no dialog";
        return kind;
    }

    kvtest::WindowsFixture f;
};

} // namespace

TEST_F(RefDlgMenuTest, SettingsMenuItemsOpenTheirDialogs)
{
    TMainForm &main = f.mainForm();
    EXPECT_EQ(open(main.FirmInfoItem), QStringLiteral("kv::TFirmInfoDlg"));
    EXPECT_EQ(open(main.PriceGroupItem), QStringLiteral("kv::TPriceGroupDlg"));
    QRect placed;
    EXPECT_EQ(open(main.CatalogItem, [&](QDialog *d) { placed = QRect(d->pos(), d->size()); }),
              QStringLiteral("kv::TCatalogDlg"));
    QWidget *client = main.centralWidget();
    ASSERT_NE(client, nullptr);
    // The catalogue dialog is inset 50 px on each side of the central widget: an 800×600 client
    // gives a 700×500 dialog whose corner is at the client's global (50,50).
    EXPECT_EQ(placed.size(), client->size() - QSize(100, 100));
    EXPECT_EQ(placed.topLeft(), client->mapToGlobal(QPoint(50, 50)));
}

TEST_F(RefDlgMenuTest, ServiceMenuRunsTheDocumentationCheck)
{
    TMainForm &main = f.mainForm();
    // The dialog must list exactly the findings LintCatalog gives for the data module, one
    // top-level row each.
    const std::vector<LintFinding> expected = LintCatalog(DM());
    ASSERT_FALSE(expected.empty()); // the small catalogue's main set has no side table
    int shown = -1;
    EXPECT_EQ(open(main.DocCheckItem, [&](QDialog *d) { shown = static_cast<TDocCheckDlg *>(d)->FindingsList->topLevelItemCount(); }),
              QStringLiteral("kv::TDocCheckDlg"));
    EXPECT_EQ(shown, int(expected.size()));
}

TEST_F(RefDlgMenuTest, ConfirmedRatesAreRememberedForTheDayWhenOfferedDaily)
{
    TMainForm &main = f.mainForm();
    const QString lcu = TMainForm::LastCurrencyFile();
    struct Case
    {
        bool autoLoad;
        bool ok;
        bool written;
    };
    // Only auto-load on with OK writes the last-currency file; auto-load with Cancel, or OK
    // without auto-load, leaves it absent.
    for (const Case k : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "AutoLoadCurrency " << k.autoLoad << ", OK " << k.ok);
        // Removing the file first makes each case's existence check depend on that case alone.
        QFile::remove(lcu);
        f.setup->AutoLoadCurrency = k.autoLoad;
        QString title;
        EXPECT_EQ(open(main.CurrencyRatesItem,
                       [&](QDialog *d) {
                           title = d->windowTitle();
                           auto *rates = qobject_cast<TCurrencyDlg *>(d);
                           ASSERT_NE(rates, nullptr);
                           (k.ok ? rates->OkBut : rates->CancelBut)->click();
                       }),
                  QStringLiteral("kv::TCurrencyDlg"));
        EXPECT_EQ(title, main.CurrencyRatesItem->text()) << "the menu item's caption";
        EXPECT_TRUE(title.startsWith(QStringLiteral("Курсы валют на ")));
        EXPECT_EQ(QFile::exists(lcu), k.written);
    }
    // The last case wrote the file, so the remembered date is today's.
    EXPECT_EQ(TMainForm::ReadLastCurrencyDate(), QDate::currentDate()) << "no rates prompt again today";
}
