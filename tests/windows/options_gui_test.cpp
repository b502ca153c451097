/*
 * Runs the options dialog through its modal loop and checks what it does to a settings object.
 * whenShown queues a zero-delay timer that finds the active modal widget, clicks its check boxes
 * and buttons, and so must be called before Execute, whose modal loop fires the timer. Prefs packs
 * the five preferences so a setup and the dialog's boxes compare as one value. Most tests clear
 * the global SettingsFile first; the store test points it at an empty ini in a scratch folder and
 * clears it again at the end.
 */
#include "core/Globals.h"
#include "core/Setup.h"
#include "windows/Options.h"
#include "support/TestSupport.h"
#include "tools/Registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

// act is copied into the lambda so it outlives this call; a failing ASSERT_NE inside the lambda
// returns only from the lambda, not from the test.
void whenShown(std::function<void(TOptionsDlg *)> act)
{
    QTimer::singleShot(0, [act] {
        auto *dlg = qobject_cast<TOptionsDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr) << "the options dialog was not shown";
        act(dlg);
    });
}

// The field order matches both prefsOf and boxesOf; the defaulted == lets EXPECT_EQ compare them
// field by field.
struct Prefs
{
    bool alert, currency, reg, openReg, recycled;
    bool operator==(const Prefs &) const = default;
};

Prefs prefsOf(const TkvfSetup &s)
{
    return {s.AlertIfNotFull, s.AutoLoadCurrency, s.AutoReg, s.AutoOpenReg, s.MoveToRecycled};
}

Prefs boxesOf(const TOptionsDlg *d)
{
    return {d->AlertIfNotFullCheck->isChecked(), d->AutoLoadCurrencyCheck->isChecked(), d->AutoRegCheck->isChecked(),
            d->AutoOpenRegCheck->isChecked(), d->MoveToRecycledCheck->isChecked()};
}

// click() flips each box as a user would, emitting its click signals, rather than setting the
// state directly.
void toggleAll(TOptionsDlg *d)
{
    for (QCheckBox *b : {d->AlertIfNotFullCheck, d->AutoLoadCurrencyCheck, d->AutoRegCheck, d->AutoOpenRegCheck,
                         d->MoveToRecycledCheck})
        b->click();
}

// A settings object without a settings file: nothing of it is ever stored.
struct DetachedSetup
{
    DetachedSetup() { SettingsFile.clear(); }
    TkvfSetup setup;
};

} // namespace

// The dialog is built without Execute, so only its captions, its grouping and the default button
// are checked; OK being the default button means Enter accepts.
TEST(OptionsDlg, LooksAsDesigned)
{
    TOptionsDlg d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Параметры"));
    EXPECT_EQ(d.GeneralGroup->title(), QStringLiteral("Общие"));
    EXPECT_EQ(d.RegistryGroup->title(), QStringLiteral("Реестр и файлы заказов"));
    EXPECT_EQ(d.AlertIfNotFullCheck->text(), QStringLiteral("Выдавать сообщение при расчете неполного заказа"));
    EXPECT_EQ(d.AutoLoadCurrencyCheck->text(), QStringLiteral("Автозагрузка курсов валют"));
    EXPECT_EQ(d.AutoRegCheck->text(), QStringLiteral("Авторегистрация и обновление при сохранении заказа"));
    EXPECT_EQ(d.AutoOpenRegCheck->text(), QStringLiteral("Автоматическая загрузка реестра при загрузке"));
    EXPECT_EQ(d.MoveToRecycledCheck->text(), QStringLiteral("Перемещать удаленные из реестра заказы в мусорку"));
    EXPECT_EQ(d.AlertIfNotFullCheck->parentWidget(), d.GeneralGroup);
    EXPECT_EQ(d.AutoLoadCurrencyCheck->parentWidget(), d.GeneralGroup);
    EXPECT_EQ(d.MoveToRecycledCheck->parentWidget(), d.RegistryGroup);
    EXPECT_EQ(d.OKBut->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(d.OKBut->isDefault());
    EXPECT_EQ(d.CancelBut->text(), QStringLiteral("&Cancel"));
}

TEST(OptionsDlg, OkCopiesTheBoxesBack)
{
    DetachedSetup ds;
    TkvfSetup &s = ds.setup;
    // The two start states are complements, so every box is seen both checked and unchecked and
    // toggleAll flips each one in both directions.
    for (const Prefs &start : {Prefs{true, false, true, false, true}, Prefs{false, true, false, true, false}}) {
        s.AlertIfNotFull = start.alert;
        s.AutoLoadCurrency = start.currency;
        s.AutoReg = start.reg;
        s.AutoOpenReg = start.openReg;
        s.MoveToRecycled = start.recycled;
        // Filled by the timer inside the modal loop, so it holds the boxes as shown before any
        // click.
        Prefs shown{};
        whenShown([&](TOptionsDlg *d) {
            shown = boxesOf(d);
            toggleAll(d);
            d->OKBut->click();
        });
        TOptionsDlg d;
        EXPECT_TRUE(d.Execute(s));
        EXPECT_EQ(shown, start);
        // OK copies all five toggled boxes back: with the first start state, s ends as {false,
        // true, false, true, false}.
        EXPECT_EQ(prefsOf(s), (Prefs{!start.alert, !start.currency, !start.reg, !start.openReg, !start.recycled}));
    }
}

TEST(OptionsDlg, CancelChangesNothing)
{
    DetachedSetup ds;
    TkvfSetup &s = ds.setup;
    s.AlertIfNotFull = true;
    s.AutoLoadCurrency = false;
    s.AutoReg = true;
    s.AutoOpenReg = false;
    s.MoveToRecycled = true;
    const Prefs before = prefsOf(s);
    // Both the Cancel button and reject(), which QDialog calls on Escape, must make Execute return
    // false and leave s unchanged even after every box was toggled.
    for (bool viaEscape : {false, true}) {
        whenShown([viaEscape](TOptionsDlg *d) {
            toggleAll(d);
            viaEscape ? d->reject() : d->CancelBut->click();
        });
        TOptionsDlg d;
        EXPECT_FALSE(d.Execute(s));
        EXPECT_EQ(prefsOf(s), before);
    }
}

TEST(OptionsDlg, OkStoresTheChangedPreferencesAtOnce)
{
    // Deleting the key first means valueExists starts false whatever earlier runs stored.
    RegistryKey::deleteKey(QStringLiteral("\\SoftWare\\Velmar"));
    const QString dir = QDir(kvtest::scratchDir()).filePath(QStringLiteral("options-store"));
    QDir().mkpath(dir);
    // An empty ini in the scratch folder gives TkvfSetup a settings file to load, which the ASSERT
    // on SettingsLoaded checks.
    SettingsFile = dir + QStringLiteral("/KVFurniture.ini");
    kvtest::writeFile(SettingsFile, QByteArray());
    {
        TkvfSetup s;
        ASSERT_TRUE(s.SettingsLoaded);
        // Reopens the key on each call so every check reads what is stored at that moment.
        const auto prefs = [] { return RegistryKey::open(TkvfSetup::RegistryKeyName, true); };
        // Cancel runs first and must store nothing; the OK pass then flips AutoReg from the value
        // s still holds and must store it at once.
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(ok);
            whenShown([ok](TOptionsDlg *d) {
                d->AutoRegCheck->click();
                ok ? d->OKBut->click() : d->CancelBut->click();
            });
            TOptionsDlg d;
            EXPECT_EQ(d.Execute(s), ok);
            EXPECT_EQ(prefs()->valueExists(QStringLiteral("AutoReg")), ok);
        }
        // readBool with default true gives false only when false was written, so the click turned
        // AutoReg off.
        EXPECT_FALSE(prefs()->readBool(QStringLiteral("AutoReg"), true));
        EXPECT_FALSE(prefs()->valueExists(QStringLiteral("AlertIfNotFull"))) << "unchanged, not written";
    }
    // Cleared so later tests do not write into this scratch ini.
    SettingsFile.clear();
}

TEST(OptionsDlg, WorksOnTheProcessSettings)
{
    DetachedSetup ds;
    ds.setup.AutoReg = false;
    whenShown([](TOptionsDlg *d) {
        d->AutoRegCheck->setChecked(true);
        d->OKBut->click();
    });
    TOptionsDlg d;
    // Execute without an argument is expected to act on ds.setup, the setup this test created.
    EXPECT_TRUE(d.Execute());
    EXPECT_TRUE(ds.setup.AutoReg);
}
