// Every dialog of the order windows works from the keyboard alone: Tab visits
// its fields in the order the layout shows them, top to bottom and left to
// right, and the position dialog's figure is chosen with keys.
#include "windows/AboutDlgs.h"
#include "windows/CatalogForm.h"
#include "windows/CfgList.h"
#include "windows/NumEdit.h"
#include "windows/Currency.h"
#include "windows/FirmForm.h"
#include "windows/Options.h"
#include "windows/OrdProp.h"
#include "windows/PosPropS.h"
#include "windows/PriceGrp.h"
#include "windows/QtMessages.h"
#include "windows/SelProp.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "support/QStringPrinter.h"
#include "WindowsFixture.h"
#include "WindowsTestSupport.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QGraphicsView>
#include <QTabWidget>
#include <QTest>

using namespace kv;

namespace {

QStringList names(const char *spaced) { return QString::fromLatin1(spaced).split(QLatin1Char(' ')); }

struct DialogCase
{
    const char *dialog;
    std::function<std::unique_ptr<QDialog>()> make;
    const char *chain; // object names, from the first field on
    // Enter in a field confirms the dialog as OK does; false where Enter has
    // a job of its own in every field (the catalogue: find next, post a cell).
    bool enterConfirms = true;
};

std::vector<DialogCase> dialogCases(TkvfOrder &order, TkvfOrderSelection &selection)
{
    return {
        {"TConfigListDlg",
         [] {
             auto d = std::make_unique<TConfigListDlg>();
             d->setConfigurations({QStringLiteral("Демо"), QStringLiteral("Цех")}, 0);
             return d;
         },
         "ConfigCombo OkBut CancelBut"},
        {"TSimplePosPropDlg",
         [] {
             auto d = std::make_unique<TSimplePosPropDlg>();
             d->Open(PositionDefaults(), 0);
             d->setFigure(7); // every size field enabled
             return d;
         },
         "PosNoEdit NumEdit ObjTypeCombo NameEdit FigScroll WidthEdit HeightEdit HXEdit RadiusEdit OkBut CancelBut"},
        {"TOrderPropDlg",
         [&] {
             auto d = std::make_unique<TOrderPropDlg>();
             d->Open(order);
             d->RegDateCheck->setChecked(true);
             return d;
         },
         "OrderNoEdit RegDateCheck RegDateEdit AltOrderNoEdit CustomerEdit ObjectNameEdit AddressEdit PhonesEdit "
         "RemEdit OkBut CancelBut qt_tabwidget_tabbar"},
        {"TSelectionPropDlg",
         [&] {
             auto d = std::make_unique<TSelectionPropDlg>();
             d->Open(selection);
             return d;
         },
         "SelectionNoEdit RegDateEdit NameEdit NDSTaxEdit RoundModeCombo CurrencyCombo ListView CurrencyBut OkBut "
         "CancelBut HelpBut qt_tabwidget_tabbar"},
        {"TCurrencyDlg", [] { return std::make_unique<TCurrencyDlg>(); }, "CurrencyGrid OkBut CancelBut"},
        {"TOptionsDlg", [] { return std::make_unique<TOptionsDlg>(); },
         "AlertIfNotFullCheck AutoLoadCurrencyCheck AutoRegCheck AutoOpenRegCheck MoveToRecycledCheck OKBut CancelBut"},
        {"TFirmInfoDlg", [] { return std::make_unique<TFirmInfoDlg>(); },
         "NameEdit LogoEdit LogoBrowseBut AddressEdit JustAddressEdit ZipCodeEdit Phone1Edit Phone2Edit Phone3Edit "
         "FaxEdit EMailEdit InternetEdit INNEdit AccountEdit DirectorEdit BookKeeperEdit OkBut CancelBut"},
        {"TPriceGroupDlg", [] { return std::make_unique<TPriceGroupDlg>(); },
         "qt_tabwidget_tabbar PriceGroupGrid OkBut"},
        {"TCatalogDlg", [] { return std::make_unique<TCatalogDlg>(); },
         "SearchFieldCombo SearchEdit CatalogGrid PrintBut OkBut", false},
        {"TAboutDlg", [] { return std::make_unique<TAboutDlg>(); }, "OkBut"},
        {"TPresentationZuviDlg", [] { return std::make_unique<TPresentationZuviDlg>(); }, "OkBut"},
        {"TwoButtonDialog",
         [] {
             return std::make_unique<TwoButtonDialog>(QStringLiteral("Сохранить изменения?"), QStringLiteral("Сохранить"),
                                                      QStringLiteral("Не сохранять"), QStringLiteral("Вопрос"), nullptr);
         },
         "button1 button2"},
    };
}

} // namespace

TEST(KeyboardTest, TabFollowsTheLayoutInEveryDialog)
{
    kvtest::WindowsFixture w;
    TkvfOrder order;
    TkvfOrderSelection selection;
    for (const DialogCase &c : dialogCases(order, selection)) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<QDialog> d = c.make();
        const QStringList expected = names(c.chain);
        QWidget *first = d->findChild<QWidget *>(expected.first());
        ASSERT_NE(first, nullptr) << expected.first().toStdString();
        const QStringList chain = kvtest::tabChain(d.get(), first);
        EXPECT_EQ(chain, expected) << chain.join(' ').toStdString();
    }
}

TEST(KeyboardTest, ThePositionsFigureIsChosenWithKeys)
{
    TSimplePosPropDlg d;
    d.Open(PositionDefaults(), 0);
    d.show();
    QApplication::setActiveWindow(&d);
    // Tab from the name reaches the figure.
    d.NameEdit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.NameEdit, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.FigScroll);
    const struct
    {
        Qt::Key key;
        int figure;
    } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1},      {Qt::Key_PageDown, 4},
                 {Qt::Key_End, 7},  {Qt::Key_Down, 7}, {Qt::Key_Home, 0}, {Qt::Key_PageDown, 3}};
    for (const auto &s : steps) {
        QTest::keyClick(d.FigScroll, s.key);
        EXPECT_EQ(d.figure(), s.figure) << QKeySequence(s.key).toString().toStdString();
    }
    // The figure's name and sizes follow as with the mouse.
    EXPECT_EQ(d.NameEdit->text(), QStringLiteral("Окно: ") + TSimplePosPropDlg::FigureName(3));
    EXPECT_TRUE(d.HXEdit->isEnabled());
    // A click on the picture gives the keys to the figure as well.
    d.NameEdit->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(d.FigImage, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), d.FigScroll);
}

// Enter in any field of a dialog confirms it as OK does, and Escape from
// where the focus is on opening cancels it.
TEST(KeyboardTest, EnterConfirmsAndEscapeCancelsEveryDialog)
{
    kvtest::WindowsFixture w;
    TkvfOrder order;
    TkvfOrderSelection selection;
    order.OrderNo = QStringLiteral("17"); // OK refuses documents without a number
    selection.SelectionNo = QStringLiteral("4");
    for (const DialogCase &c : dialogCases(order, selection)) {
        SCOPED_TRACE(c.dialog);
        {
            std::unique_ptr<QDialog> d = c.make();
            EXPECT_EQ(kvtest::resultOfKey(d.get(), nullptr, Qt::Key_Escape), QDialog::Rejected);
        }
        if (!c.enterConfirms)
            continue;
        for (const QString &name : names(c.chain)) {
            std::unique_ptr<QDialog> d = c.make();
            QWidget *field = d->findChild<QWidget *>(name);
            ASSERT_NE(field, nullptr) << name.toStdString();
            if (!kvtest::isEntryField(field))
                continue;
            EXPECT_EQ(kvtest::resultOfKey(d.get(), field, Qt::Key_Return), QDialog::Accepted) << name.toStdString();
        }
        std::unique_ptr<QDialog> d = c.make();
        EXPECT_EQ(kvtest::resultOfKey(d.get(), nullptr, Qt::Key_Return), QDialog::Accepted) << "focus on opening";
    }
}

// The catalogue's print preview: Tab visits every control of its tool bar,
// left to right ("Сохранить..." last), and then the pages; Escape closes it.
TEST(KeyboardTest, TheCataloguePreviewWorksFromTheKeyboardAlone)
{
    kvtest::WindowsFixture w;
    const PreparedReport report = PrepareCatalogReport(w.dm->T_Catalog);
    QStringList expected, chain;
    bool closed = false;
    kvtest::ModalDriver preview([&](QWidget *d) {
        QToolBar *bar = d->findChild<QToolBar *>();
        ASSERT_NE(bar, nullptr);
        expected = kvtest::toolBarControls(bar) << kvtest::widgetName(d->findChild<QGraphicsView *>());
        QWidget *first = bar->widgetForAction(bar->actions().value(0));
        ASSERT_NE(first, nullptr);
        chain = kvtest::tabChain(d, first);
        kvtest::saveShot(d, QStringLiteral("catalogue-preview"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        closed = !d->isVisible();
    });
    PreviewReport(report, nullptr);
    ASSERT_TRUE(preview.ran());
    EXPECT_TRUE(closed);
    EXPECT_GT(expected.size(), 8) << "the preview's own buttons are there";
    EXPECT_EQ(expected.value(expected.size() - 2), QStringLiteral("(QToolButton Сохранить в файл)"));
    EXPECT_EQ(chain, expected);
}

// Every dialog fits a screen of 1024 by 768 with room for its title bar.
TEST(SmallScreenTest, EveryDialogFitsA1024By768Screen)
{
    kvtest::WindowsFixture w;
    TkvfOrder order;
    TkvfOrderSelection selection;
    for (const DialogCase &c : dialogCases(order, selection)) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<QDialog> d = c.make();
        const QSize least = d->minimumSizeHint().expandedTo(d->minimumSize());
        EXPECT_LE(least.width(), 1024);
        EXPECT_LE(least.height(), 768 - 40);
    }
}
