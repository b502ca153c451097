// The fittings dialog driven through its own API on a small catalogue: the
// arrangement of sashes, the lists offered per sash and product type, the
// property inspector, validation, applying with its backup, hand edits,
// additional sets, what an edited position keeps, and the question when the
// choice changed after the item list was edited by hand.
#include "fittings/ChgFurn.h"
#include "fittings/SetFurn.h"
#include "windows/DBLookupCombo.h"
#include "windows/NumEdit.h"
#include "windows/QtMessages.h"
#include "support/QStringPrinter.h"
#include "FittingsTestSupport.h"
#include "../windows/WindowsTestSupport.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

// Builds QStrings from UTF-8 literals, so the Cyrillic texts the dialog shows compare exactly.
QString u(const char *s) { return QString::fromUtf8(s); }

// Lists keys only, without names. Filling first gives the list for the combo's current filter, and
// the empty row is left out because its key is not valid.
QStringList keysOf(TDBLookupCombo *c)
{
    c->fill(true);
    QStringList out;
    for (const auto &r : c->rows())
        if (r.first.isValid())
            out << r.first.toString();
    return out;
}

// Holds one dialog at a time over the fixture's small catalogue. The fixture supplies the order,
// the positions, the message sink, the selection services, the data module and the setup used
// below.
struct Dialog : kvtest::FittingsFixture
{
    TSetFurnDlg &open(TkvfConstruction &p)
    {
        // A new open destroys the previous dialog, so a reference from an earlier open must not be
        // used after the next one.
        dlg = std::make_unique<TSetFurnDlg>();
        dlg->Open(p);
        // The dialog is shown so that checks of isVisible, such as those on the alert label, see
        // its real state.
        dlg->show();
        return *dlg;
    }
    std::unique_ptr<TSetFurnDlg> dlg;
};

} // namespace

TEST(SetFurnDlg, SingleSashDisablesTheSashSwitchAndAsksForTheOneMainSet)
{
    Dialog f;
    TSetFurnDlg &d = f.open(f.position(0));
    // Figure 0 has one sash, so the sash switch, the stulp type controls and the latch controls
    // are all disabled, and neither radio button is checked.
    for (QWidget *w : std::initializer_list<QWidget *>{d.LeftFlugelRadio, d.RightFlugelRadio, d.ShowLabel,
                                                       d.StulpTypeCombo, d.StulpTypeLabel, d.LatchCombo, d.LatchLabel})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_FALSE(d.LeftFlugelRadio->isChecked());
    EXPECT_FALSE(d.RightFlugelRadio->isChecked());
    EXPECT_EQ(d.LeftFlugelRadio->text(), u("Левая створка"));
    EXPECT_EQ(d.CurrentSash(), 0);
    // The rebate size label is formatted from the preview copy's first sash, width first and
    // height second.
    EXPECT_EQ(d.FalzSizeLab->text(), QStringLiteral("%1 x %2")
                                         .arg(d.Preview().Sash1().RebateSize().Width)
                                         .arg(d.Preview().Sash1().RebateSize().Height));

    // With no main set chosen, Validate fails and reports exactly one error.
    EXPECT_FALSE(d.Validate());
    EXPECT_EQ(f.messages.texts(Kind::Error), QStringList{u("Не указан комплект фурнитуры!")});
    // OK without a main set keeps the dialog open and the position untouched.
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(f.order.Position(0).Sash1().Composition(), nullptr);
}

// Which main sets are offered: system group, product type, sub-group by
// arrangement and shown sash, in catalogue use, material, and fitting the sash.
TEST(SetFurnDlg, MainSetListFollowsArrangementShownSashAndFit)
{
    // figure picks the fixture's position (0 one sash, 1 right main, 2 left main, as the other
    // tests show). sash is the one shown, type is the product type, and sets are the main-set keys
    // expected.
    struct Case
    {
        int figure;
        int sash;
        quint8 type;
        QStringList sets;
    } cases[] = {
        {0, 0, TkvfConstruction::Window, {"M10"}}, // MBIG does not fit, MOFF unused, MX other system, MWOOD other material
        {0, 0, TkvfConstruction::DoorWithThreshold, {"D11"}},
        {2, 0, TkvfConstruction::Window, {"M11"}},                // left main, left shown
        {2, 1, TkvfConstruction::Window, {"M22", "M23"}},         // left main, right shown
        {1, 1, TkvfConstruction::Window, {"M21"}},                // right main, right shown
        {1, 0, TkvfConstruction::Window, {"M12", "M13", "M14"}},  // right main, left shown
    };
    for (const Case &c : cases) {
        Dialog f;
        // Material 1 is set on the order in every case, which leaves out sets of another material,
        // as the first case's note says.
        f.order.Material = 1;
        TSetFurnDlg &d = f.open(f.position(c.figure, c.type));
        // Switching before reading makes the list the one for the shown sash, not the one the
        // dialog opened on.
        d.SwitchSash(c.sash);
        QStringList expected = c.sets;
        QStringList got = keysOf(d.ComplectCombo);
        // Both lists are sorted: the test checks which sets are offered, not their order.
        expected.sort();
        got.sort();
        EXPECT_EQ(got, expected) << "figure " << c.figure << " sash " << c.sash << " type " << int(c.type);
        // The shared table is left unfiltered.
        EXPECT_FALSE(f.dm->T_FrnComp.isFiltered());
    }
}

TEST(SetFurnDlg, TwoSashRightMainOpensOnTheRightSashAndValidatesBothSides)
{
    Dialog f;
    // With the right sash as main, the dialog opens on sash 1 with the latch combo enabled.
    TSetFurnDlg &d = f.open(f.position(1));
    EXPECT_EQ(d.RightFlugelRadio->text(), u("Правая створка (Главная)"));
    EXPECT_EQ(d.LeftFlugelRadio->text(), u("Левая створка"));
    EXPECT_TRUE(d.RightFlugelRadio->isChecked());
    EXPECT_FALSE(d.LeftFlugelRadio->isChecked());
    EXPECT_TRUE(d.LatchCombo->isEnabled());
    EXPECT_EQ(d.CurrentSash(), 1);
    // Only part of the filter is checked, with contains, so the rest of its text may change. The
    // sub-group term is the one for right main and right shown, which offers M21 in the list test.
    EXPECT_TRUE(d.FilterOf(d.ComplectCombo).contains(QStringLiteral("(SubGroup=21 or SubGroup=21 or SubGroup=21)")));

    // Only the right sash has a main set, so validation still fails on the empty left sash.
    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M21"));
    EXPECT_FALSE(d.Validate());
    d.SwitchSash(0);
    EXPECT_TRUE(d.LeftFlugelRadio->isChecked());
    EXPECT_FALSE(d.RightFlugelRadio->isChecked());
    // After the switch, the filter lists the three sub-groups for right main and left shown, the
    // ones the list test finds for figure 1, sash 0.
    EXPECT_TRUE(d.FilterOf(d.ComplectCombo).contains(QStringLiteral("(SubGroup=12 or SubGroup=13 or SubGroup=14)")));
    // The record of the sash left behind holds its choice; the shown one is empty.
    EXPECT_EQ(d.Choice(1).MainSet, QStringLiteral("M21"));
    EXPECT_TRUE(d.ComplectCombo->keyText().isEmpty());
    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M13"));
    d.SwitchSash(1);
    // Switching back loads M21 from the right sash's record into the combo.
    EXPECT_EQ(d.ComplectCombo->keyText(), QStringLiteral("M21"));
    // Both sashes now have a main set, so validation passes.
    EXPECT_TRUE(d.Validate());

    Dialog g;
    TSetFurnDlg &e = g.open(g.position(2));
    EXPECT_EQ(e.LeftFlugelRadio->text(), u("Левая створка (Главная)"));
    // The sink ends with one message per failed call. The first call, with both sashes empty,
    // gives the left-sash message. After M11 is picked for the left sash, the second call gives
    // the right-sash message.
    EXPECT_FALSE(e.Validate());
    e.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M11"));
    EXPECT_FALSE(e.Validate());
    EXPECT_EQ(g.messages.texts(Kind::Error),
              (QStringList{u("Не указан левый комплект фурнитуры!"), u("Не указан правый комплект фурнитуры!")}));
}

TEST(SetFurnDlg, DoorHandleDecidesTheLocksAndANewHandleClearsTheLock)
{
    Dialog f;
    TSetFurnDlg &d = f.open(f.position(0, TkvfConstruction::DoorWithThreshold));
    // A door lists door handles and handles common to all groups: six in this catalogue.
    QStringList handles = keysOf(d.HandleCombo);
    handles.sort();
    EXPECT_EQ(handles, (QStringList{"DH31", "DH32", "DH33", "DH34", "H2", "H5"})); // door and common handles
    // Door hinges come from groups 21 and 22 only. contains leaves the rest of the filter open.
    EXPECT_TRUE(d.FilterOf(d.HingeCombo).contains(QStringLiteral("(Group=21 or Group=22)")));

    // Each handle narrows the locks to its own list, and DH31 allows all four door locks.
    struct Case
    {
        const char *handle;
        QStringList locks;
    } cases[] = {{"DH34", {"L41", "L42", "L44"}}, {"DH33", {"L41", "L42", "L43"}}, {"DH31", {"L41", "L42", "L43", "L44"}}};
    for (const Case &c : cases) {
        // L42 is picked before each handle and is in every expected list, so an empty lock combo
        // afterwards proves that picking a handle clears the lock.
        d.PickComponent(TkvfFurnComp::LockCat, QStringLiteral("L42"));
        d.PickComponent(TkvfFurnComp::HandleCat, QString::fromUtf8(c.handle));
        EXPECT_TRUE(d.LockCombo->keyText().isEmpty()) << c.handle;
        QStringList locks = keysOf(d.LockCombo);
        locks.sort();
        EXPECT_EQ(locks, c.locks) << c.handle;
    }

    // The Delete key empties a component and removes its properties.
    d.PickComponent(TkvfFurnComp::HandleCat, QStringLiteral("DH31"));
    ASSERT_GT(d.TopRow(TkvfFurnComp::HandleCat)->childCount(), 0);
    // The key is sent to the combo itself, as a user would press it with the combo focused.
    QTest::keyClick(d.HandleCombo, Qt::Key_Delete);
    EXPECT_TRUE(d.HandleCombo->keyText().isEmpty());
    EXPECT_EQ(d.TopRow(TkvfFurnComp::HandleCat)->childCount(), 0);
    EXPECT_TRUE(d.Choice(0).Handle.isEmpty()); // the preview took the emptied record

    // A window lists window handles and locks only.
    Dialog w;
    // A window position from a fresh fixture, so the door choices above play no part.
    TSetFurnDlg &e = w.open(w.position(0));
    QStringList windowHandles = keysOf(e.HandleCombo);
    windowHandles.sort();
    EXPECT_EQ(windowHandles, (QStringList{"DH32", "H5"})); // groups 30/32 of the system group or common to all
    // This list is not sorted, so the window locks are also checked in their order.
    EXPECT_EQ(keysOf(e.LockCombo), (QStringList{"L40", "L42"}));
}

TEST(SetFurnDlg, PropertyInspectorShowsDefaultsKeepsChoicesAndCollectsTheList)
{
    Dialog f;
    TSetFurnDlg &d = f.open(f.position(0));
    // Before anything is chosen, each of the seven categories has an empty group row.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(d.TopRow(i)->childCount(), 0) << i;
    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
    // PropertyRow(category, group) finds a property row by category and group ID. Groups 110 and
    // 120 both come with M10.
    QTreeWidgetItem *burglar = d.PropertyRow(0, 110);
    QTreeWidgetItem *lift = d.PropertyRow(0, 120);
    ASSERT_NE(burglar, nullptr);
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(d.TopRow(0)->text(0), u("Свойства комплекта"));
    EXPECT_EQ(burglar->text(0), u("Взломостойкость"));
    EXPECT_EQ(d.PickList(burglar), (QStringList{u("Базовая"), "RC1", "RC2"}));
    EXPECT_EQ(d.PropertyValue(burglar), QStringLiteral("RC1")); // marked default
    EXPECT_EQ(d.PropertyValue(lift), u("Нет"));                 // no default: the first value
    // The group row opens expanded, so its properties are seen at once.
    EXPECT_TRUE(d.TopRow(0)->isExpanded());

    // List only: a value outside the pick list is refused.
    d.SetPropertyValue(lift, u("Может быть"));
    EXPECT_EQ(d.PropertyValue(lift), u("Нет"));
    // Sets lift to its second value, whose ID 122 appears in the collected list below.
    d.SetPropertyValue(lift, u("Есть"));
    d.PickComponent(TkvfFurnComp::HandleCat, QStringLiteral("DH31")); // a door handle with its own key 20
    EXPECT_EQ(d.PropertyValue(d.PropertyRow(1, 210)), u("С ключом"));
    d.SetPropertyValue(d.PropertyRow(1, 210), u("Стандарт"));
    // CollectProperties gives one "category=value ID" per row: burglar resistance at its default
    // 112, lift at 122 as just set, and the handle's group 210 at 211.
    EXPECT_EQ(d.CollectProperties(), (QStringList{"0=112", "0=122", "1=211"}));

    // A hinge set loads its own category and leaves the others as chosen.
    d.PickComponent(TkvfFurnComp::HingeSetCat, QStringLiteral("G20"));
    EXPECT_EQ(d.CollectProperties(), (QStringList{"0=112", "0=122", "1=211", "2=311"}));
    // Choosing the main set again reloads all seven and keeps the other categories' values.
    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
    // Category 0 is reset to its defaults. Lift falls back to its first value, 121, and burglar
    // resistance stays at its default 112. Categories 1 and 2 keep 211 and 311.
    EXPECT_EQ(d.CollectProperties(), (QStringList{"0=112", "0=121", "1=211", "2=311"}));
    // Emptying a component removes its rows.
    d.ClearComponent(TkvfFurnComp::HingeSetCat);
    EXPECT_EQ(d.TopRow(2)->childCount(), 0);
    // Emptying a category also collapses its group row.
    EXPECT_FALSE(d.TopRow(2)->isExpanded());
    EXPECT_EQ(d.CollectProperties(), (QStringList{"0=112", "0=121", "1=211"}));
}

// Two chosen sets with one property key: each shows and stores the key's
// groups under its own category; neither loses them to the other.
TEST(SetFurnDlg, SetsSharingAPropertyKeyEachKeepTheirProperties)
{
    Dialog f;
    // The catalogue is changed so that DH32 uses the same property key as M10. The refresh lets
    // the shared table see the change before the dialog opens.
    kv::runSqlScript(f.dm->connectionName(kv::DatabaseKind::Catalog),
                     QStringLiteral("update FrnComp set PropKey=10 where ID='DH32';"), QStringLiteral("shared key"));
    f.dm->T_FrnComp.refresh();
    TSetFurnDlg &d = f.open(f.position(0));
    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
    d.PickComponent(TkvfFurnComp::HandleCat, QStringLiteral("DH32"));
    // Both categories get their own rows for groups 110 and 120, each at the default RC1.
    for (int category : {0, 1}) {
        SCOPED_TRACE(category);
        ASSERT_NE(d.PropertyRow(category, 110), nullptr);
        ASSERT_NE(d.PropertyRow(category, 120), nullptr);
        EXPECT_EQ(d.PropertyValue(d.PropertyRow(category, 110)), QStringLiteral("RC1"));
    }
    // Changing the handle's lift row moves only category 1 to 122, while category 0 keeps 121.
    d.SetPropertyValue(d.PropertyRow(1, 120), u("Есть"));
    EXPECT_EQ(d.CollectProperties(), (QStringList{"0=112", "0=121", "1=112", "1=122"}));
}

TEST(SetFurnDlg, ApplyingStoresTheChoiceAndAFailedApplyLeavesThePositionAsItWas)
{
    Dialog f;
    TkvfConstruction &p = f.position(0);
    TSetFurnDlg &d = f.open(p);
    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
    d.PickComponent(TkvfFurnComp::HingeSetCat, QStringLiteral("G20"));
    // RC2 is value 113, which Apply stores as "0=113".
    d.SetPropertyValue(d.PropertyRow(0, 110), QStringLiteral("RC2"));
    // Choosing touches only the preview copy, never the position.
    ASSERT_NE(d.Preview().Sash1().Composition(), nullptr);
    EXPECT_EQ(d.Preview().Sash1().Composition()->MainSet, QStringLiteral("M10"));
    EXPECT_EQ(d.Preview().Sash1().Composition()->HingeSet, QStringLiteral("G20"));
    EXPECT_EQ(p.Sash1().Composition(), nullptr);
    // No selection runs while choosing; it runs only on Apply.
    EXPECT_EQ(f.services.selectionRuns, 0);
    // Position number and profile width reach the position only through Apply, as the checks below
    // show.
    d.PosNoEdit->setText(QStringLiteral("7а"));
    d.WidthEdit->setFloat(70);
    ASSERT_TRUE(d.Apply());
    ASSERT_NE(p.Sash1().Composition(), nullptr);
    const TkvfFurnComp &c = *p.Sash1().Composition();
    EXPECT_EQ(c.MainSet, QStringLiteral("M10"));
    EXPECT_EQ(c.HingeSet, QStringLiteral("G20"));
    // The system was never picked, so 1101 is the one the dialog opened with.
    EXPECT_EQ(c.FurnSys, QStringLiteral("1101"));
    // The stored properties are the dialog's collected list: burglar resistance at 113, lift at
    // its default 121, and the hinge set's 311.
    EXPECT_EQ(c.Properties, (QStringList{"0=113", "0=121", "2=311"}));
    // M10 and G20 each give one item line.
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(p.PosNo, u("7а"));
    EXPECT_EQ(p.ProfWidth, 70.0f);
    // 125 is 100 for the main set's item plus 2 × 12.5 for the hinge plates.
    EXPECT_EQ(p.UnitCost, Money::fromUnits(125));

    // From here on, selection throws. Apply reports the error text and returns false.
    f.services.selection = [](TkvfFurnComp &) { throw Error(u("Сбой подбора")); };
    // Clearing the hinge set would change the stored composition if Apply went through.
    d.PickComponent(TkvfFurnComp::HingeSetCat, QString());
    d.PosNoEdit->setText(QStringLiteral("8"));
    EXPECT_FALSE(d.Apply());
    EXPECT_EQ(f.messages.texts(Kind::Error).value(0), u("Сбой подбора"));
    // The failed Apply leaves the earlier composition, its two items and the position number in
    // place.
    ASSERT_NE(p.Sash1().Composition(), nullptr);
    EXPECT_EQ(p.Sash1().Composition()->HingeSet, QStringLiteral("G20"));
    EXPECT_EQ(p.Sash1().Composition()->Count(), 2);
    EXPECT_EQ(p.PosNo, u("7а"));
    // OK with a failing selection keeps the dialog open.
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
}

TEST(SetFurnDlg, ItemListPageListsBothSashesWithTotalOrReturnsWithoutMainSet)
{
    Dialog f;
    TkvfConstruction &p = f.position(2);
    TSetFurnDlg &d = f.open(p);
    // Without a main set the first page stays and nothing is applied.
    d.GoToItemList();
    // GoToItemList validates first. With no left set it stays on the main page, shows the one
    // error and runs no selection.
    EXPECT_EQ(d.PC->currentIndex(), int(TSetFurnDlg::MainPage));
    EXPECT_EQ(f.messages.texts(Kind::Error), QStringList{u("Не указан левый комплект фурнитуры!")});
    EXPECT_EQ(f.services.selectionRuns, 0);
    // The calculation label keeps its initial text, since no calculation started.
    EXPECT_EQ(d.CalcLabel->text(), u("Расчет комплекта фурнитуры..."));

    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M11"));
    d.PickComponent(TkvfFurnComp::HingeSetCat, QStringLiteral("G20"));
    // The right sash gets M22, while the left sash keeps M11 and G20 in its record.
    d.SwitchSash(1);
    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M22"));
    d.GoToItemList();
    ASSERT_EQ(d.PC->currentIndex(), int(TSetFurnDlg::SpecPage));
    EXPECT_EQ(d.SpecStack->currentWidget(), d.ItemList);
    // Left: drive and plates; an empty row; right: drive.
    ASSERT_EQ(d.ItemList->rowCount(), 4);
    // Reads columns 1 to 11 of a row. A missing item reads as empty, which the check of the
    // separator row relies on.
    auto rowText = [&](int r) {
        QStringList out;
        for (int c = 1; c < 12; ++c)
            out << (d.ItemList->item(r, c) ? d.ItemList->item(r, c)->text() : QString());
        return out;
    };
    // Row 0 is the M11 drive at 100 with a total of 100. Row 1 is the G20 plate, 2 at 12.5 for a
    // total of 25. Amounts show a comma decimal and four places.
    EXPECT_EQ(rowText(0), (QStringList{"1.", "ZA-1", "ZB-1", "", "1", "1", u("Привод"), "100,0000", "100,0000", "M11", ""}));
    EXPECT_EQ(rowText(1), (QStringList{"2.", "ZA-2", "", "", "2", "2", u("Планка"), "12,5000", "25,0000", "G20", ""}));
    // The row between the two sashes has no text in any column.
    EXPECT_EQ(rowText(2), QStringList(11, QString()));
    // The right sash's list restarts its numbering at "1."
    EXPECT_EQ(rowText(3).mid(0, 2), (QStringList{"1.", "ZA-1"}));
    // 100 + 25 for the left sash plus 100 for the right gives 225, which also becomes the
    // position's unit cost.
    EXPECT_EQ(d.TotalLabel->text(), QStringLiteral("225,0000"));
    EXPECT_EQ(p.UnitCost, Money::fromUnits(225));
}

TEST(SetFurnDlg, HandEditsTickNoRecalcAndOkKeepsThemWithNewTotals)
{
    Dialog f;
    TkvfConstruction &p = f.position(0);
    TSetFurnDlg &d = f.open(p);
    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
    d.GoToItemList();
    ASSERT_EQ(d.ItemList->rowCount(), 1);
    // Hand edits must not rerun selection; this count is compared after OK.
    const int runs = f.services.selectionRuns;

    // A hand-added cut item keeps the length entered.
    d.changeItem = [](FurnItemValues &v) {
        EXPECT_EQ(v.Article, QString());
        EXPECT_EQ(v.Quantity, 1);
        // The fields in order are article, side, comment, length and quantity: A3 on side 3,
        // length 1250.5, quantity 2.
        v = FurnItemValues{QStringLiteral("A3"), 3, u("по месту"), 1250.5, 2};
        return true;
    };
    d.AddArticle();
    // Any hand edit ticks the no-recalculate box.
    EXPECT_TRUE(d.NoRecalcCheck->isChecked());
    ASSERT_EQ(d.ItemList->rowCount(), 2);
    // Column 4 shows the length with a comma decimal.
    EXPECT_EQ(d.ItemList->item(1, 4)->text(), QStringLiteral("1250,5"));
    // The same article, comment, length and side adds to the quantity.
    d.AddArticle();
    // The second identical add merges into the same row, 2 + 2 = 4, so the count stays 2.
    ASSERT_EQ(p.Sash1().Composition()->Count(), 2);
    EXPECT_EQ(p.Sash1().Composition()->Item(1).Quantity, 4);

    // EditArticle edits the selected row, here A1.
    d.ItemList->selectRow(0);
    d.changeItem = [](FurnItemValues &v) {
        EXPECT_EQ(v.Article, QStringLiteral("A1"));
        v.Quantity = 3;
        v.Comment = u("заменить");
        return true;
    };
    d.EditArticle();
    // Without a selected row Delete changes nothing.
    d.ItemList->setCurrentCell(-1, -1);
    d.DeleteArticle();
    EXPECT_EQ(p.Sash1().Composition()->Count(), 2);

    // An empty article from the item dialog is ignored.
    d.changeItem = [](FurnItemValues &v) {
        v.Article.clear();
        return true;
    };
    d.AddArticle();
    EXPECT_EQ(p.Sash1().Composition()->Count(), 2);

    // Leaving and entering the page again does not throw the hand edits away.
    d.PC->setCurrentIndex(TSetFurnDlg::MainPage);
    d.GoToItemList();
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // OK applied without a new selection, so the hand-edited list is what was stored.
    EXPECT_EQ(f.services.selectionRuns, runs);
    const TkvfFurnComp &c = *p.Sash1().Composition();
    EXPECT_EQ(c.Item(0).Article, QStringLiteral("A1"));
    EXPECT_EQ(c.Item(0).Quantity, 3);
    EXPECT_EQ(c.Item(0).Comment, u("заменить"));
    // Editing keeps the parent set of the calculated item.
    EXPECT_EQ(c.Item(0).ParentSet, QStringLiteral("M10"));
    EXPECT_EQ(c.Item(1).Article, QStringLiteral("A3"));
    // The hand-added item keeps its length and side through OK.
    EXPECT_EQ(c.Item(1).Length, 1250.5f);
    EXPECT_EQ(c.Item(1).SideNo, 3);
    // The totals follow the hand edits (a cut item is priced by its metres).
    EXPECT_GT(p.UnitCost, Money::fromUnits(300));
    // The unit cost is the sash's material total, so both sums match.
    EXPECT_EQ(p.UnitCost, p.Sash1().MatTotal());

    // Deleting a row removes its item.
    Dialog g;
    TkvfConstruction &q = g.position(0);
    TSetFurnDlg &e = g.open(q);
    e.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
    e.PickComponent(TkvfFurnComp::HingeSetCat, QStringLiteral("G20"));
    e.GoToItemList();
    e.ItemList->selectRow(0);
    // Deleting the selected A1 row leaves only A2.
    e.DeleteArticle();
    EXPECT_TRUE(e.NoRecalcCheck->isChecked());
    ASSERT_EQ(q.Sash1().Composition()->Count(), 1);
    EXPECT_EQ(q.Sash1().Composition()->Item(0).Article, QStringLiteral("A2"));
    // The total is A2 alone: 2 × 12.5 = 25.
    EXPECT_EQ(e.TotalLabel->text(), QStringLiteral("25,0000"));
}

TEST(SetFurnDlg, AdditionalSetsListSelectionBannerAndUnknownSets)
{
    Dialog f;
    TSetFurnDlg &d = f.open(f.position(2));
    // The banner stays hidden while the sash has no additional sets.
    EXPECT_FALSE(d.AlertLabel->isVisible());
    // chooseSet stands in for the set choice dialog and answers from this list in turn. NOPE is
    // not in the catalogue.
    QStringList answers{"DOP1", "NOPE", "DOP2"};
    d.chooseSet = [&answers](QString &id) {
        id = answers.takeFirst();
        return true;
    };
    d.AddComplect();
    QTest::keyClick(d.ComplectList, Qt::Key_Insert); // Insert adds as the button does
    d.AddComplect();
    // The button, the Insert key and the button again give three rows, in answer order.
    ASSERT_EQ(d.ComplectList->rowCount(), 3);
    // Column 1 numbers the rows.
    EXPECT_EQ(d.ComplectList->item(1, 1)->text(), QStringLiteral("2."));
    EXPECT_EQ(d.ComplectList->item(0, 2)->text(), u("Ограничитель"));
    // An unknown ID still gets a row, with a warning text in place of the name.
    EXPECT_EQ(d.ComplectList->item(1, 2)->text(), u("------ НЕИЗВЕСТНЫЙ КОМПЛЕКТ: ПРОВЕРЬТЕ ДАННЫЕ ------"));
    EXPECT_TRUE(d.AlertLabel->isVisible());
    EXPECT_EQ(d.AlertLabel->text(), u(">> Смотри также дополнительную комплектацию <<"));
    // The sash record keeps the IDs as chosen, the unknown one included.
    EXPECT_EQ(d.Choice(0).AdditionalSets, (QStringList{"DOP1", "NOPE", "DOP2"}));

    // The other sash has its own list.
    d.SwitchSash(1);
    // Sash 2 has an empty list, so the banner hides there.
    EXPECT_EQ(d.ComplectList->rowCount(), 0);
    EXPECT_FALSE(d.AlertLabel->isVisible());
    d.SwitchSash(0);
    EXPECT_EQ(d.ComplectList->rowCount(), 3);

    // Deleting the last row moves the current row to the new last row.
    d.ComplectList->selectRow(2);
    d.DeleteComplect();
    EXPECT_EQ(d.ComplectList->rowCount(), 2);
    EXPECT_EQ(d.ComplectList->currentRow(), 1); // the new last row
    d.ComplectList->selectRow(0);
    // Deleting the first row keeps the current row at 0. DOP1, NOPE, DOP2 became DOP1, NOPE and
    // now NOPE.
    QTest::keyClick(d.ComplectList, Qt::Key_Delete);
    EXPECT_EQ(d.ComplectList->currentRow(), 0);
    EXPECT_EQ(d.Choice(0).AdditionalSets, QStringList{"NOPE"});
    // DeleteComplect removes the current row, the only one left, and the banner hides.
    d.DeleteComplect();
    EXPECT_EQ(d.ComplectList->rowCount(), 0);
    EXPECT_FALSE(d.AlertLabel->isVisible());
}

TEST(SetFurnDlg, EditedPositionShowsAndKeepsItsAdditionalSetsAndOwnHandleHeight)
{
    Dialog f;
    TkvfConstruction &p = f.position(0);
    // A stored choice with its own handle height, a dorn, two property values and one additional
    // set. It is given to the position directly, so the dialog opens as for an edited position.
    TSashChoice stored;
    stored.MainSet = QStringLiteral("M10");
    stored.Handle = QStringLiteral("H1");
    stored.OwnHandleHeight = true;
    stored.HandleHeight = 900;
    stored.Dorn = 202;
    stored.Properties = QStringList{"0=113", "0=122"};
    stored.AdditionalSets = QStringList{"DOP2"};
    // The second sash choice is empty, as figure 0 has one sash.
    p.ApplyFittingsChoice(QStringLiteral("1101"), QStringLiteral("P1"), QStringLiteral("BR"), 102, 0, 402, 68, 76,
                          stored, TSashChoice());

    TSetFurnDlg &d = f.open(p);
    EXPECT_EQ(d.ComplectCombo->keyText(), QStringLiteral("M10"));
    EXPECT_EQ(d.HandleCombo->keyText(), QStringLiteral("H1"));
    EXPECT_EQ(d.ColorCombo->keyText(), QStringLiteral("BR"));
    EXPECT_EQ(d.FalzCombo->keyText(), QStringLiteral("102"));
    EXPECT_EQ(d.OpenTypeCombo->keyText(), QStringLiteral("402"));
    EXPECT_EQ(d.DornCombo->keyText(), QStringLiteral("202"));
    // Stored value IDs are shown by name: 113 as RC2 and 122 as the second lift value.
    EXPECT_EQ(d.PropertyValue(d.PropertyRow(0, 110)), QStringLiteral("RC2"));
    EXPECT_EQ(d.PropertyValue(d.PropertyRow(0, 120)), u("Есть"));
    EXPECT_TRUE(d.UserDefineHeightCheck->isChecked());
    EXPECT_TRUE(d.UserDefineHeightEdit->isEnabled());
    EXPECT_EQ(d.UserDefineHeightEdit->text(), QStringLiteral("900"));
    EXPECT_EQ(d.ComplectList->rowCount(), 1);
    // The stored additional set gives one row and shows the banner.
    EXPECT_TRUE(d.AlertLabel->isVisible());

    // OK with nothing changed stores the loaded values back as they were.
    d.accept();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    const TkvfFurnComp &c = *p.Sash1().Composition();
    EXPECT_EQ(c.AdditionalSets, QStringList{"DOP2"});
    EXPECT_TRUE(c.OwnHandleHeight);
    EXPECT_EQ(c.HandleHeight, 900);
    EXPECT_EQ(c.Properties, (QStringList{"0=113", "0=122"}));
    EXPECT_EQ(p.Sash1().Dorn, 202);
    EXPECT_EQ(p.FurnColor, QStringLiteral("BR"));

    // Ticking the box anew starts at half the rebate height.
    d.UserDefineHeightCheck->setChecked(false);
    d.OwnHeightClicked();
    // Unticking the box sets the height to 0.
    EXPECT_EQ(d.UserDefineHeightEdit->text(), QStringLiteral("0"));
    d.UserDefineHeightCheck->setChecked(true);
    d.OwnHeightClicked();
    // Ticking it anew starts at half the first sash's rebate height, not at the earlier 900.
    EXPECT_EQ(d.UserDefineHeightEdit->text(), QString::number(p.Sash1().RebateSize().Height / 2));

    Dialog g;
    // Own handle heights are switched off in this fixture's settings.
    g.setup->UserDefineHeight = false;
    TkvfConstruction &q = g.position(0);
    q.ApplyFittingsChoice(QStringLiteral("1101"), QStringLiteral("P1"), QStringLiteral("WH"), 101, 0, 401, 0, 0, stored,
                          TSashChoice());
    // With own heights switched off in the settings nothing new can be set,
    // but the stored height is shown and survives OK.
    TSetFurnDlg &e = g.open(q);
    EXPECT_FALSE(e.UserDefineHeightCheck->isEnabled());
    EXPECT_TRUE(e.UserDefineHeightCheck->isChecked());
    EXPECT_FALSE(e.UserDefineHeightEdit->isEnabled());
    EXPECT_EQ(e.UserDefineHeightEdit->text(), QStringLiteral("900"));
    e.accept();
    ASSERT_EQ(e.result(), QDialog::Accepted);
    EXPECT_TRUE(q.Sash1().Composition()->OwnHandleHeight);
    EXPECT_EQ(q.Sash1().Composition()->HandleHeight, 900);
    // A new position under that setting gets no own height.
    TkvfConstruction &fresh = g.position(0);
    TSetFurnDlg &h = g.open(fresh);
    EXPECT_FALSE(h.UserDefineHeightCheck->isChecked());
    EXPECT_EQ(h.UserDefineHeightEdit->text(), QStringLiteral("0"));
    // The main set alone is enough for Apply to succeed here.
    h.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
    ASSERT_TRUE(h.Apply());
    EXPECT_FALSE(fresh.Sash1().Composition()->OwnHandleHeight);
}

TEST(SetFurnDlg, NewPositionStartsFromOrderDefaultsAndCancelStillStoresProfileSizes)
{
    Dialog f;
    // The order's handle and the setup's profile sizes should appear in a new position's dialog.
    f.order.Handle = QStringLiteral("H1");
    f.setup->DefProfWidth = 58;
    f.setup->DefProfThickness = 70;
    TkvfConstruction &p = f.position(0);
    TSetFurnDlg d;
    bool shown = false;
    // Execute shows the dialog modally. The callback checks the opening values on it and closes it
    // with Cancel.
    kvtest::ModalDriver driver([&](QWidget *w) {
        auto *dlg = qobject_cast<TSetFurnDlg *>(w);
        ASSERT_NE(dlg, nullptr);
        shown = true;
        EXPECT_EQ(dlg->windowTitle(), u("Фурнитура"));
        EXPECT_EQ(dlg->PC->tabText(0), u("Основной комплект"));
        EXPECT_EQ(dlg->HandleCombo->keyText(), QStringLiteral("H1"));
        EXPECT_EQ(dlg->FurnSysCombo->keyText(), QStringLiteral("1101"));
        EXPECT_EQ(dlg->FalzCombo->keyText(), QStringLiteral("101"));
        EXPECT_EQ(dlg->DornCombo->keyText(), QStringLiteral("201"));
        EXPECT_EQ(dlg->WidthEdit->asFloat(), 58.0);
        // Profile width and thickness are typed before Cancel.
        dlg->WidthEdit->setFloat(68.5);
        dlg->ThicknessEdit->setFloat(82);
        dlg->CancelBut->click();
    });
    // Execute returns false on Cancel.
    EXPECT_FALSE(d.Execute(&p));
    EXPECT_TRUE(shown);
    // The typed profile sizes are written to the setup defaults even though the dialog was
    // cancelled.
    EXPECT_EQ(f.setup->DefProfWidth, 68.5f);
    EXPECT_EQ(f.setup->DefProfThickness, 82.0f);
    // Cancel stores no composition.
    EXPECT_EQ(p.Sash1().Composition(), nullptr);
    // The shared tables are left unfiltered after the dialog closes.
    for (TDataTable *t : {&f.dm->T_SysList, &f.dm->T_SysProp, &f.dm->T_FrnComp})
        EXPECT_FALSE(t->isFiltered());

    TSetFurnDlg none;
    // A null position is refused: Execute returns false and reports one error.
    EXPECT_FALSE(none.Execute(nullptr));
    EXPECT_EQ(f.messages.texts(Kind::Error), QStringList{u("Указатель на текущий объект = nil!")});
}

TEST(SetFurnDlg, SystemChoiceNarrowsStrikePlatesAndColours)
{
    Dialog f;
    TSetFurnDlg &d = f.open(f.position(0));
    // The profile system list opens filtered on FurnSysID, which leaves P1 only.
    EXPECT_EQ(d.FilterOf(d.ProfSysCombo), QStringLiteral("FurnSysID='1100'"));
    EXPECT_EQ(keysOf(d.ProfSysCombo), QStringList{"P1"});
    QStringList colours = keysOf(d.ColorCombo);
    colours.sort();
    EXPECT_EQ(colours, (QStringList{"BR", "WH"}));
    d.FurnSysCombo->fill(true);
    QStringList systems;
    for (const auto &r : d.FurnSysCombo->rows())
        systems << r.first.toString();
    EXPECT_EQ(systems, (QStringList{"1101", "1301"})); // group 1 and in use

    // Picking another system empties the profile system and refilters the colours and handles for
    // it.
    d.PickSystem(QStringLiteral("1301"));
    EXPECT_TRUE(d.ProfSysCombo->keyText().isEmpty());
    EXPECT_EQ(d.FilterOf(d.ColorCombo), QStringLiteral("System='1301'"));
    d.ColorCombo->setKey(QVariant());
    EXPECT_EQ(keysOf(d.ColorCombo), QStringList{"BR"});
    // Handles are filtered on the new system's common group or on common group 0. Only the start
    // of the filter is checked.
    EXPECT_TRUE(d.FilterOf(d.HandleCombo).startsWith(QStringLiteral("(CommonGrp=1300 or CommonGrp=1300 or CommonGrp=0)")));
    // MX is the main set that the list test leaves out as belonging to another system.
    EXPECT_EQ(keysOf(d.ComplectCombo), QStringList{"MX"});
    // The system and colour tables are left unfiltered.
    EXPECT_FALSE(f.dm->T_SysList.isFiltered());
    EXPECT_FALSE(f.dm->T_SysColor.isFiltered());
}

namespace {

// A position whose item list was calculated and then edited by hand: a
// piece of A4 added to the first sash.
struct HandEdited : Dialog
{
    // Figure 0 gets M10. Other figures get M11 on the left and M22 on the right, so both sashes
    // validate and the item page opens.
    TSetFurnDlg &openEdited(int figure)
    {
        TkvfConstruction &p = position(figure);
        TSetFurnDlg &d = open(p);
        if (figure == 0) {
            d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
        } else {
            d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M11"));
            d.SwitchSash(1);
            d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M22"));
            d.SwitchSash(0);
        }
        // Calculates the item list, then adds A4 by hand on side 1, quantity 1, with the comment
        // handItemKept searches for.
        d.GoToItemList();
        EXPECT_EQ(d.PC->currentIndex(), int(TSetFurnDlg::SpecPage));
        d.changeItem = [](FurnItemValues &v) {
            v = FurnItemValues{QStringLiteral("A4"), 1, u("вручную"), 0, 1};
            return true;
        };
        d.AddArticle();
        EXPECT_TRUE(d.NoRecalcCheck->isChecked());
        EXPECT_TRUE(handItemKept());
        // Returns on the main page with the no-recalculate box ticked, the state the question
        // tests start from.
        d.PC->setCurrentIndex(TSetFurnDlg::MainPage);
        return d;
    }

    // Looks only at the first sash of position 0, and returns false when it has no composition.
    bool handItemKept() const
    {
        const TkvfFurnComp *c = order.Position(0).Sash1().Composition();
        for (int i = 0; c && i < c->Count(); ++i)
            if (c->Item(i).Article == QStringLiteral("A4") && c->Item(i).Comment == u("вручную"))
                return true;
        return false;
    }

    // Only two-button calls are questions; other messages are left out.
    QList<RecordingMessageSink::Call> questions() const
    {
        QList<RecordingMessageSink::Call> out;
        for (const auto &call : messages.calls())
            if (call.kind == Kind::TwoButtons)
                out << call;
        return out;
    }
};

} // namespace

// After a hand edit, a changed choice is either recalculated (the hand edits
// go) or the user goes back to it; the position never keeps an item list
// made for another choice than the one the dialog shows.
TEST(SetFurnDlg, ChangedChoiceAfterHandEditsAsksToRecalculateOrGoBack)
{
    // make changes the choice, and stored tells whether the position now carries that change.
    struct Change
    {
        const char *name;
        int figure;
        std::function<void(TSetFurnDlg &)> make;
        std::function<bool(const TkvfConstruction &)> stored; // the position carries the new choice
    };
    // The hinge set, a property value, an additional set, the profile width and the main set of
    // the other sash on figure 2 each count as a changed choice.
    const Change changes[] = {
        {"hinge set", 0, [](TSetFurnDlg &d) { d.PickComponent(TkvfFurnComp::HingeSetCat, QStringLiteral("G20")); },
         [](const TkvfConstruction &p) { return p.Sash1().Composition()->HingeSet == QStringLiteral("G20"); }},
        {"property value", 0, [](TSetFurnDlg &d) { d.SetPropertyValue(d.PropertyRow(0, 110), QStringLiteral("RC2")); },
         [](const TkvfConstruction &p) { return p.Sash1().Composition()->Properties.contains(QStringLiteral("0=113")); }},
        {"additional set", 0,
         [](TSetFurnDlg &d) {
             d.chooseSet = [](QString &id) {
                 id = QStringLiteral("DOP1");
                 return true;
             };
             d.AddComplect();
         },
         [](const TkvfConstruction &p) { return p.Sash1().Composition()->AdditionalSets == QStringList{"DOP1"}; }},
        {"profile width", 0, [](TSetFurnDlg &d) { d.WidthEdit->setFloat(72); },
         [](const TkvfConstruction &p) { return p.ProfWidth == 72.0f; }},
        {"main set of the other sash", 2,
         [](TSetFurnDlg &d) {
             d.SwitchSash(1);
             d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M23"));
         },
         [](const TkvfConstruction &p) { return p.Sash2().Composition()->MainSet == QStringLiteral("M23"); }},
    };
    struct Way
    {
        const char *name;
        bool onOk;  // the question comes from OK, else from opening the item page
        int answer; // 1 recalculate, 2 go back, 0 the question closed otherwise
    };
    const Way ways[] = {
        {"item page, recalculate", false, 1}, {"item page, go back", false, 2},
        {"item page, closed", false, 0},      {"OK, recalculate", true, 1},
        {"OK, go back", true, 2},
    };
    // Every change is tried with every answer, each on a fresh fixture: 5 × 5 runs.
    for (const Change &c : changes) {
        for (const Way &w : ways) {
            const std::string where = std::string(c.name) + " / " + w.name;
            HandEdited f;
            TSetFurnDlg &d = f.openEdited(c.figure);
            const TkvfConstruction &p = f.order.Position(0);
            const int runs = f.services.selectionRuns;
            c.make(d);
            // The answer is queued before the action that asks the question.
            f.messages.queueButton(w.answer);
            if (w.onOk)
                d.accept();
            else
                d.GoToItemList();

            const auto asked = f.questions();
            // Exactly one question is asked, with the changed-choice text and its two buttons.
            ASSERT_EQ(asked.size(), 1) << where;
            EXPECT_EQ(asked[0].text, TSetFurnDlg::ChangedChoiceQuestion) << where;
            EXPECT_EQ(asked[0].caption1, u("Пересчитать")) << where;
            EXPECT_EQ(asked[0].caption2, u("Вернуться")) << where;
            EXPECT_EQ(asked[0].title, u("Вопрос")) << where;

            // Only answer 1 recalculates. Answer 2 and a question closed otherwise both go back.
            const bool recalculated = w.answer == 1;
            // Recalculating drops the hand item, stores the new choice and runs selection. Going
            // back does none of these.
            EXPECT_EQ(f.handItemKept(), !recalculated) << where;
            EXPECT_EQ(c.stored(p), recalculated) << where;
            EXPECT_EQ(f.services.selectionRuns > runs, recalculated) << where;
            if (w.onOk) {
                // From OK, the dialog closes only after recalculating. From the item page, the
                // dialog lands on the item page after recalculating, or back on the main page
                // otherwise.
                EXPECT_EQ(d.result() == QDialog::Accepted, recalculated) << where;
            } else {
                EXPECT_EQ(d.PC->currentIndex(), recalculated ? int(TSetFurnDlg::SpecPage) : int(TSetFurnDlg::MainPage))
                    << where;
            }
            // After a recalculation the box is unticked, and nothing more is checked.
            if (recalculated) {
                EXPECT_FALSE(d.NoRecalcCheck->isChecked()) << where;
                continue;
            }
            // Back at the choice nothing was stored, and OK asks again until
            // the user decides.
            EXPECT_TRUE(d.NoRecalcCheck->isChecked()) << where;
            EXPECT_TRUE(d.isVisible()) << where;
            // Going back on the second OK as well gives a second question and leaves the dialog
            // open. The hand item is kept, nothing is stored and no selection runs.
            f.messages.queueButton(2);
            d.accept();
            EXPECT_EQ(f.questions().size(), 2) << where;
            EXPECT_NE(d.result(), QDialog::Accepted) << where;
            EXPECT_TRUE(f.handItemKept()) << where;
            EXPECT_FALSE(c.stored(p)) << where;
            EXPECT_EQ(f.services.selectionRuns, runs) << where;
        }
    }
}

// No question while the choice is the one the item list was made for,
// also when it was changed and changed back.
TEST(SetFurnDlg, HandEditsStayWithoutAQuestionWhileTheChoiceIsUnchanged)
{
    struct Case
    {
        const char *name;
        int figure;
        std::function<void(TSetFurnDlg &)> make;
    };
    // Choices that end where they began, and edits outside the choice.
    const Case cases[] = {
        {"nothing changed", 0, [](TSetFurnDlg &) {}},
        {"hinge set chosen and cleared", 0,
         [](TSetFurnDlg &d) {
             // Choosing a hinge set and clearing it again ends equal to the calculated choice, so
             // it is not a change.
             d.PickComponent(TkvfFurnComp::HingeSetCat, QStringLiteral("G20"));
             d.ClearComponent(TkvfFurnComp::HingeSetCat);
         }},
        {"property changed and changed back", 0,
         [](TSetFurnDlg &d) {
             // The value is read first so it can be put back exactly.
             const QString was = d.PropertyValue(d.PropertyRow(0, 110));
             d.SetPropertyValue(d.PropertyRow(0, 110), QStringLiteral("RC2"));
             d.SetPropertyValue(d.PropertyRow(0, 110), was);
         }},
        {"other sash looked at", 2,
         [](TSetFurnDlg &d) {
             // Looking at the other sash and switching back changes nothing.
             d.SwitchSash(1);
             d.SwitchSash(0);
         }},
        {"position number and count", 0,
         [](TSetFurnDlg &d) {
             // The position number and the count are not part of the choice.
             d.PosNoEdit->setText(QStringLiteral("5б"));
             d.NumEdit->setInteger(3);
         }},
    };
    for (const Case &c : cases) {
        HandEdited f;
        TSetFurnDlg &d = f.openEdited(c.figure);
        const int runs = f.services.selectionRuns;
        c.make(d);
        // Opening the item page again must not ask or recalculate; the page opens directly.
        d.GoToItemList();
        EXPECT_EQ(d.PC->currentIndex(), int(TSetFurnDlg::SpecPage)) << c.name;
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted) << c.name;
        EXPECT_TRUE(f.questions().isEmpty()) << c.name;
        EXPECT_TRUE(f.handItemKept()) << c.name;
        EXPECT_EQ(f.services.selectionRuns, runs) << c.name;
    }
}

// The question as the desktop program shows it.
TEST(SetFurnDlg, ChangedChoiceQuestionDialog)
{
    HandEdited f;
    TSetFurnDlg &d = f.openEdited(0);
    d.PickComponent(TkvfFurnComp::HingeSetCat, QStringLiteral("G20"));
    QtMessageSink desktop;
    // The sound is silenced so the desktop sink shows its dialog quietly.
    desktop.setSoundPlayer([](QtMessageSink::Sound) {});
    // The desktop sink is installed for this scope, so the real two-button dialog appears instead
    // of a recorded call.
    ScopedMessageSink installed(desktop);
    QString shown, first, second;
    kvtest::ModalDriver driver([&](QWidget *w) {
        auto *q = qobject_cast<TwoButtonDialog *>(w);
        ASSERT_NE(q, nullptr);
        shown = q->textLabel()->text();
        first = q->button1()->text();
        second = q->button2()->text();
        // Saves a screenshot of the question as shown.
        kvtest::saveShot(q, QStringLiteral("setfurn_changed_choice_question"));
        // The second button goes back, so the dialog stays open and the hand item is kept.
        q->button2()->click();
    });
    d.accept();
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(shown, TSetFurnDlg::ChangedChoiceQuestion);
    EXPECT_EQ(first, u("Пересчитать"));
    EXPECT_EQ(second, u("Вернуться"));
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(f.handItemKept());
}

// Hand edits of the item list are undone with Ctrl+Z and redone with Ctrl+Y,
// the "Не пересчитывать комплект" mark going back and forth with them.
TEST(SetFurnDlg, HandEditsOfTheItemListAreUndoneAndRedone)
{
    Dialog f;
    TkvfConstruction &p = f.position(0);
    TSetFurnDlg &d = f.open(p);
    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
    d.PickComponent(TkvfFurnComp::HingeSetCat, QStringLiteral("G20"));
    d.GoToItemList();
    // The dialog is made active and the list focused, so the Ctrl+Z and Ctrl+Y key clicks reach
    // the list.
    QApplication::setActiveWindow(&d);
    d.ItemList->setFocus();
    // Reads the first sash's items as "article x quantity", and checks that the list shows as many
    // rows.
    auto items = [&] {
        QStringList out;
        const TkvfFurnComp &c = *p.Sash1().Composition();
        for (int i = 0; i < c.Count(); ++i)
            out << QStringLiteral("%1x%2").arg(c.Item(i).Article).arg(c.Item(i).Quantity);
        // The list shows the items.
        EXPECT_EQ(d.ItemList->rowCount(), c.Count());
        return out;
    };
    const QStringList start = items();
    ASSERT_EQ(start, (QStringList{"A1x1", "A2x2"}));
    ASSERT_FALSE(d.NoRecalcCheck->isChecked());

    // Each case is one edit and the item list expected after it.
    const struct
    {
        const char *name;
        std::function<void()> edit;
        QStringList after;
    } edits[] = {
        {"add",
         [&] {
             d.changeItem = [](FurnItemValues &v) {
                 v = FurnItemValues{QStringLiteral("A3"), 1, QString(), 0, 2};
                 return true;
             };
             d.AddArticle();
         },
         {"A1x1", "A2x2", "A3x2"}},
        {"edit",
         [&] {
             d.ItemList->selectRow(1);
             d.changeItem = [](FurnItemValues &v) {
                 v.Quantity = 5;
                 return true;
             };
             d.EditArticle();
         },
         {"A1x1", "A2x5"}},
        {"delete",
         [&] {
             d.ItemList->selectRow(0);
             d.DeleteArticle();
         },
         {"A2x2"}},
    };
    for (const auto &e : edits) {
        SCOPED_TRACE(e.name);
        // Each edit is undone, redone and undone again, so the next case starts from start.
        e.edit();
        EXPECT_EQ(items(), e.after);
        EXPECT_TRUE(d.NoRecalcCheck->isChecked());
        QTest::keyClick(d.ItemList, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(items(), start);
        // Undoing back to the calculated list also unticks the no-recalculate box.
        EXPECT_FALSE(d.NoRecalcCheck->isChecked());
        QTest::keyClick(d.ItemList, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(items(), e.after);
        EXPECT_TRUE(d.NoRecalcCheck->isChecked());
        QTest::keyClick(d.ItemList, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(items(), start);
    }

    // Two edits go back one at a time, and OK keeps what is shown.
    d.ItemList->selectRow(0);
    // Deleting row 0 twice removes A1 and then A2. One undo brings back only A2x2.
    d.DeleteArticle();
    d.ItemList->selectRow(0);
    d.DeleteArticle();
    EXPECT_EQ(items(), QStringList());
    // The undo action does what Ctrl+Z does.
    d.SpecUndoAction->trigger();
    EXPECT_EQ(items(), QStringList{"A2x2"});
    // One hand edit remains, so the box stays ticked.
    EXPECT_TRUE(d.NoRecalcCheck->isChecked());
    const int runs = f.services.selectionRuns;
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // OK keeps the shown list without rerunning selection.
    EXPECT_EQ(f.services.selectionRuns, runs);
    EXPECT_EQ(items(), QStringList{"A2x2"});
}

// Long names: the closed list keeps both ends of the name and shows it whole
// as a tool tip, the open list is as wide as its longest entry.
TEST(SetFurnDlg, LongNamesAreShownWhole)
{
    Dialog f;
    TkvfConstruction &p = f.position(0);
    TSetFurnDlg &d = f.open(p);
    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
    TDBLookupCombo *c = d.ComplectCombo;
    const QString name = u("Окно одностворчатое");
    // The closed combo shows M10's name, and its tooltip is the whole name.
    ASSERT_EQ(c->currentText(), name);
    EXPECT_EQ(c->toolTip(), name);

    // Half the name's width forces shortening. The shown text keeps at least two characters at
    // each end, with an ellipsis (U+2026) between them.
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(name) / 2);
    const QString shown = c->shownText();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(name.left(2))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(name.right(2))) << shown.toStdString();
    // At twice the width the name is shown whole.
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(name) * 2);
    EXPECT_EQ(c->shownText(), name);

    // A narrow combo whose open list must still be as wide as its longest entry. Each entry's
    // tooltip equals its text.
    c->setFixedWidth(60);
    c->showPopup();
    int longest = 0;
    for (int i = 0; i < c->count(); ++i) {
        EXPECT_EQ(c->itemData(i, Qt::ToolTipRole).toString(), c->itemText(i));
        longest = qMax(longest, c->fontMetrics().horizontalAdvance(c->itemText(i)));
    }
    EXPECT_GE(c->view()->width(), longest);
    c->hidePopup();

    // The lists of the other pages shorten in the middle and show the whole text on hovering.
    EXPECT_EQ(d.ItemList->textElideMode(), Qt::ElideMiddle);
    EXPECT_EQ(d.ComplectList->textElideMode(), Qt::ElideMiddle);
    // M10 is added as an additional set, and its name cell keeps the whole name as its tooltip.
    d.chooseSet = [](QString &id) {
        id = QStringLiteral("M10");
        return true;
    };
    d.AddComplect();
    ASSERT_EQ(d.ComplectList->rowCount(), 1);
    EXPECT_EQ(d.ComplectList->item(0, 2)->toolTip(), name);
}

// Tab reads the fittings dialog column by column, the values of the property
// inspector after the inspector, then the buttons; Tab leaves the lists.
TEST(SetFurnDlg, TabFollowsTheColumnsOfTheDialog)
{
    Dialog f;
    TkvfConstruction &p = f.position(0);
    TSetFurnDlg &d = f.open(p);
    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
    QStringList properties;
    for (QComboBox *c : d.DI->findChildren<QComboBox *>())
        if (c->isVisibleTo(&d))
            properties << c->objectName();
    // Sorted, so the tab chain must visit the inspector's editors in object-name order, right
    // after DI.
    properties.sort();
    ASSERT_FALSE(properties.isEmpty());
    // The tab order is walked starting from PosNoEdit.
    const QStringList chain = kvtest::tabChain(&d, d.PosNoEdit);
    // A single sash: no sash switch, stulp type or latches; the own height is typed once its box is ticked.
    const QStringList expected = QStringList{"PosNoEdit", "NumEdit", "FurnSysCombo", "ProfSysCombo", "ColorCombo",
                                             "FalzCombo", "DornCombo", "OpenTypeCombo", "WidthEdit", "ThicknessEdit",
                                             "ComplectCombo", "HandleCombo", "UserDefineHeightCheck",
                                             "HingeCombo", "LockCombo",
                                             "CylinderCombo", "DriveCombo", "DI"}
                                 + properties + QStringList{"OkBut", "CancelBut", "qt_tabwidget_tabbar"};
    EXPECT_EQ(chain, expected) << chain.join(' ').toStdString();

    // The other pages: their list and buttons between the tab bar and OK.
    d.PC->setCurrentIndex(TSetFurnDlg::AdditionalPage);
    EXPECT_EQ(kvtest::tabChain(&d, d.ComplectList),
              (QStringList{"ComplectList", "AddComplectBut", "DeleteComplectBut", "OkBut", "CancelBut",
                           "qt_tabwidget_tabbar"}));
    // With M10 chosen, GoToItemList reaches the item page.
    d.GoToItemList();
    EXPECT_EQ(kvtest::tabChain(&d, d.ItemList),
              (QStringList{"ItemList", "AddArticleBut", "EditArticleBut", "DeleteArticleBut", "WhyBut",
                           "NoRecalcCheck", "OkBut", "CancelBut", "qt_tabwidget_tabbar"}));
}

// Enter in any field of the main page applies the choice as OK does;
// Escape from where the focus is on opening cancels.
TEST(SetFurnDlg, EnterInAFieldConfirmsAndEscapeCancels)
{
    Dialog f;
    QStringList fields;
    {
        TSetFurnDlg &d = f.open(f.position(0));
        d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
        for (const QString &name : kvtest::tabChain(&d, d.PosNoEdit))
            if (kvtest::isEntryField(d.findChild<QWidget *>(name)))
                fields << name;
        // A null widget leaves the key where the focus is on opening, and Escape there rejects.
        EXPECT_EQ(kvtest::resultOfKey(&d, nullptr, Qt::Key_Escape), QDialog::Rejected);
    }
    // More than ten entry fields must be found, so the loop below covers a real set of fields.
    ASSERT_GT(fields.size(), 10) << fields.join(' ').toStdString();
    // Each field gets a freshly opened dialog with M10 chosen. Return in that field must accept
    // and store M10.
    for (const QString &name : fields) {
        TkvfConstruction &p = f.position(0);
        TSetFurnDlg &d = f.open(p);
        d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M10"));
        EXPECT_EQ(kvtest::resultOfKey(&d, d.findChild<QWidget *>(name), Qt::Key_Return), QDialog::Accepted)
            << name.toStdString();
        ASSERT_NE(p.Sash1().Composition(), nullptr) << name.toStdString();
        EXPECT_EQ(p.Sash1().Composition()->MainSet, QStringLiteral("M10")) << name.toStdString();
    }
    // No message was shown in any of the runs.
    EXPECT_TRUE(f.messages.isEmpty());
}

// The dialog fits a screen of 1024 by 768 with room for its title bar, and
// opens no larger than the screen it is on.
TEST(SetFurnDlg, FitsASmallScreen)
{
    Dialog f;
    TkvfConstruction &p = f.position(1); // two sashes: every control shown
    TSetFurnDlg &d = f.open(p);
    d.PickComponent(TkvfFurnComp::MainSetCat, QStringLiteral("M21"));
    // The smallest size is the larger of the minimum size hint and the set minimum.
    const QSize least = d.minimumSizeHint().expandedTo(d.minimumSize());
    EXPECT_LE(least.width(), 1024);
    // 40 pixels are left for the title bar on a screen 768 pixels high.
    EXPECT_LE(least.height(), 768 - 40);
    const QRect screen = d.screen()->availableGeometry();
    // On a screen smaller than that minimum the dialog may still reach its minimum, hence the
    // larger of the two.
    EXPECT_LE(d.width(), qMax(screen.width(), least.width()));
    EXPECT_LE(d.height(), qMax(screen.height(), least.height()));
}
