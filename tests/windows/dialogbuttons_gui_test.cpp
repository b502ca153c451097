// The OK / Cancel rows of the dialogs: the captions they have always shown,
// also with the toolkit's Russian translation loaded, OK the default and left
// of Cancel, Tab from OK to Cancel, and Cancel rejects.
#include "WindowsFixture.h"
#include "support/QStringPrinter.h"
#include "windows/CfgList.h"
#include "windows/Currency.h"
#include "windows/FirmForm.h"
#include "windows/KMLookup2.h"
#include "windows/Options.h"
#include "windows/OrdProp.h"
#include "windows/PosPropS.h"
#include "windows/SelProp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kv;

TEST(DialogButtons, OkAndCancelKeepTheirCaptionsPlaceAndRoles)
{
    kvtest::WindowsFixture f;
    // The toolkit's own words for standard buttons would read "Отмена" here.
    QTranslator russian;
    // The && short-circuits, so the translator is installed only when the file loads; if it is
    // missing, the captions are checked without the translation.
    const bool translated =
        russian.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(&russian);

    // okName varies per dialog: the options dialog names its button "OKBut", the others "OkBut".
    // The first four dialogs expect captions with an ampersand mnemonic, the last four plain text.
    struct Case
    {
        const char *name;
        std::function<QDialog *()> make;
        const char *okName;
        const char *ok;
        const char *cancel;
    } cases[] = {
        {"order properties", [] { return new TOrderPropDlg; }, "OkBut", "&OK", "&Cancel"},
        {"selection properties", [] { return new TSelectionPropDlg; }, "OkBut", "&OK", "&Cancel"},
        {"position properties", [] { return new TSimplePosPropDlg; }, "OkBut", "&OK", "&Cancel"},
        {"options", [] { return new TOptionsDlg; }, "OKBut", "&OK", "&Cancel"},
        {"configurations", [] { return new TConfigListDlg; }, "OkBut", "OK", "Cancel"},
        {"currency rates", [] { return new TCurrencyDlg; }, "OkBut", "OK", "Cancel"},
        {"firm", [] { return new TFirmInfoDlg; }, "OkBut", "OK", "Cancel"},
        {"lookup", [] { return new TDBLookup2Dlg; }, "OkBut", "OK", "Cancel"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The unique_ptr deletes each dialog at the end of its iteration, or earlier if an ASSERT
        // leaves the test.
        std::unique_ptr<QDialog> d(c.make());
        auto *ok = d->findChild<QPushButton *>(QString::fromLatin1(c.okName));
        auto *cancel = d->findChild<QPushButton *>(QStringLiteral("CancelBut"));
        // A failed ASSERT leaves the whole test, so the cases after it are not checked.
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(ok->text(), QString::fromLatin1(c.ok));
        EXPECT_EQ(cancel->text(), QString::fromLatin1(c.cancel));
        EXPECT_TRUE(ok->isDefault());
        // Widget positions are only meaningful once the dialog is shown and pending layout events
        // are processed.
        d->show();
        QApplication::processEvents();
        // mapTo with QPoint() gives each button's top-left corner in dialog coordinates: a smaller
        // x means further left, and an equal y means the same row.
        const QPoint okAt = ok->mapTo(d.get(), QPoint());
        const QPoint cancelAt = cancel->mapTo(d.get(), QPoint());
        EXPECT_LT(okAt.x(), cancelAt.x());
        EXPECT_EQ(okAt.y(), cancelAt.y());
        EXPECT_GT(okAt.y(), d->height() / 2) << "the row is at the bottom";
        // The next widget in the focus chain is where Tab moves, so OK must lead straight to
        // Cancel.
        EXPECT_EQ(ok->nextInFocusChain(), cancel);
        cancel->click();
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_FALSE(d->isVisible());
    }
    // Only a translator that was actually installed is removed.
    if (translated)
        QCoreApplication::removeTranslator(&russian);
}
