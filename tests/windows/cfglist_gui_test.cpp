/*
 * Checks the configuration dialog's fixed look, what TConfigListChooser::choose returns for OK,
 * Cancel and Escape, and the storage line that the dialog builds from registry keys. whenShown has
 * to be called before each choose: it queues a zero-delay timer, which fires only once choose's
 * modal loop is running, and then acts on the dialog that loop shows. The cases that need no modal
 * loop build the dialog directly and read its widgets.
 */
#include "windows/CfgList.h"

#include "core/Globals.h"
#include "tools/Registry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

// Runs act on the configuration dialog once it is shown modally.
void whenShown(std::function<void(TConfigListDlg *)> act)
{
    // A zero delay is enough: the test spins no events of its own before choose, so the timer
    // fires inside the dialog's modal loop. A failed assertion returns from this lambda only, and
    // act is then skipped.
    QTimer::singleShot(0, [act] {
        auto *dlg = qobject_cast<TConfigListDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr) << "the configuration dialog was not shown";
        act(dlg);
    });
}

} // namespace

TEST(ConfigListDlg, LooksAsDesigned)
{
    TConfigListDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Конфигурация"));
    EXPECT_EQ(dlg.Label1->text(), QStringLiteral("Конфигурация"));
    EXPECT_EQ(dlg.ConfigCombo->maxVisibleItems(), 15);
    EXPECT_FALSE(dlg.ConfigCombo->isEditable());
    EXPECT_EQ(dlg.OkBut->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dlg.OkBut->isDefault());
    EXPECT_EQ(dlg.CancelBut->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(dlg.CancelBut->isDefault());
}

TEST(ConfigListDlg, OfferesTheNamesWithThePreselectedOne)
{
    QStringList seen;
    int current = -1;
    // The lambda copies the items and the current index while the dialog is still shown, then
    // confirms with OK.
    whenShown([&](TConfigListDlg *dlg) {
        for (int i = 0; i < dlg->ConfigCombo->count(); ++i)
            seen << dlg->ConfigCombo->itemText(i);
        current = dlg->ConfigCombo->currentIndex();
        dlg->OkBut->click();
    });
    TConfigListChooser chooser;
    // The second argument preselects an item: index 1 of the three names is "Beta", which OK then
    // returns unchanged.
    EXPECT_EQ(chooser.choose({"Alpha", "Beta", "Gamma"}, 1), std::optional<QString>(QStringLiteral("Beta")));
    EXPECT_EQ(seen, (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(current, 1);
}

TEST(ConfigListDlg, ReturnsTheNameTheUserPicked)
{
    whenShown([](TConfigListDlg *dlg) {
        // The user's pick overrides the preselected index 0, and a Cyrillic name comes back
        // intact.
        dlg->ConfigCombo->setCurrentIndex(2);
        dlg->OkBut->click();
    });
    TConfigListChooser chooser;
    EXPECT_EQ(chooser.choose({"Alpha", "Beta", "Цех 2"}, 0), std::optional<QString>(QStringLiteral("Цех 2")));
}

TEST(ConfigListDlg, ASingleNameIsShownToo)
{
    bool shown = false;
    whenShown([&](TConfigListDlg *dlg) {
        shown = true;
        dlg->OkBut->click();
    });
    TConfigListChooser chooser;
    // Even a list of one name opens the dialog instead of returning that name at once.
    EXPECT_EQ(chooser.choose({"Only"}, 0), std::optional<QString>(QStringLiteral("Only")));
    EXPECT_TRUE(shown);
}

TEST(ConfigListDlg, CancelAndEscapeGiveNothing)
{
    TConfigListChooser chooser;
    whenShown([](TConfigListDlg *dlg) { dlg->CancelBut->click(); });
    EXPECT_EQ(chooser.choose({"Alpha", "Beta"}, 0), std::nullopt);
    // reject is what Escape triggers in a QDialog, so this call stands for the Escape key.
    whenShown([](TConfigListDlg *dlg) { dlg->reject(); });
    EXPECT_EQ(chooser.choose({"Alpha", "Beta"}, 0), std::nullopt);
}

// Configurations on a server are told apart from those with files, by host,
// port and database only; the dialog reads the registry and connects nowhere.
TEST(ConfigListDlg, ShowsWhichConfigurationsUseAServer)
{
    const QString base = kv::ConfigKey + QLatin1Char('\\');
    kv::RegistryKey::open(base + QStringLiteral("Files"), true)->writeString(QStringLiteral("KVFCatalogDir"), QStringLiteral("/srv/c"));
    kv::RegistryKey::open(base + QStringLiteral("Shop"), true)
        ->writeString(QStringLiteral("KVFDatabase"), QStringLiteral("postgresql://shop@db.local:5433/karvelo?sslmode=require"));
    struct Case
    {
        int index;
        QString text;
    } cases[] = {
        {0, QStringLiteral("Базы данных: файлы в каталогах конфигурации")},
        {1, QStringLiteral("Базы данных: сервер db.local:5433/karvelo")},
        {0, QStringLiteral("Базы данных: файлы в каталогах конфигурации")},
    };
    TConfigListDlg dlg;
    // Preselecting index 1 must already show Shop's text before any change; the cases then move 0,
    // 1, 0, so the label is checked in both directions, along with each item's tool tip.
    dlg.setConfigurations({QStringLiteral("Files"), QStringLiteral("Shop")}, 1);
    EXPECT_EQ(dlg.StorageLabel->text(), cases[1].text);
    for (const Case &c : cases) {
        dlg.ConfigCombo->setCurrentIndex(c.index);
        EXPECT_EQ(dlg.StorageLabel->text(), c.text);
        EXPECT_EQ(dlg.ConfigCombo->itemData(c.index, Qt::ToolTipRole).toString(), c.text);
        EXPECT_EQ(dlg.ConfigCombo->currentText(), c.index == 1 ? QStringLiteral("Shop") : QStringLiteral("Files"));
    }
    // These are non-fatal expectations, so the keys are still deleted even when an earlier check
    // failed.
    EXPECT_TRUE(kv::RegistryKey::deleteKey(base + QStringLiteral("Files")));
    EXPECT_TRUE(kv::RegistryKey::deleteKey(base + QStringLiteral("Shop")));
}
