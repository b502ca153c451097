// The list pick dialog over a catalogue table: what it shows, where it
// leaves the table, the target field, and the caller's filter afterwards.
#include "windows/KMLookup2.h"
#include "support/CatalogFixture.h"
#include "support/QStringPrinter.h"
#include "tools/Errors.h"
#include "tools/RecordingMessages.h"
#include "WindowsTestSupport.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace kv;
using kvtest::ModalDriver;

namespace {

// Four currencies and two materials. Material 1 is named 'eur', which differs from the currency
// 'EUR' only in letter case, and the target-field test relies on this.
struct LookupFixture : kvtest::CatalogFixture
{
    LookupFixture()
    {
        sql(QStringLiteral("insert into Currency(ID, Name, Value, Dec) values"
                           "(1,'RUB',1,2),(2,'EUR',90,2),(3,'USD',80,2),(4,'UAH',2.5,2);"
                           "insert into Material(ID, Name) values (1,'eur'),(2,'Дерево');"));
        // A failure to open the tables is recorded, but construction continues.
        EXPECT_TRUE(dm.OpenCatalogTables());
    }
    // Reads one column of the grid's model as display text, from the top row down.
    QStringList gridColumn(QTableView *grid, int column)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, column).data().toString();
        return out;
    }
    RecordingMessages messages;
};

} // namespace

TEST(LookupDialog, PickingARowLeavesTheTableOnItAndPutsTheCallersFilterBack)
{
    LookupFixture f;
    TDataTable &cur = f.dm.T_Currency;
    cur.setFilter(QStringLiteral("ID < 4"));
    cur.setFiltered(false); // a filter text that is switched off must stay off

    TDBLookup2Dlg dlg;
    QStringList shownNames, headers;
    QString memo, caption;
    // The driver's function gets the shown dialog. It records the caption, memo, names and
    // headers, and then drives the keys.
    ModalDriver driver([&](QWidget *w) {
        auto *d = qobject_cast<TDBLookup2Dlg *>(w);
        ASSERT_NE(d, nullptr);
        caption = d->windowTitle();
        kvtest::saveShot(d, QStringLiteral("lookup_dialog"));
        memo = d->memo()->toPlainText();
        shownNames = f.gridColumn(d->grid(), 1);
        for (int c = 0; c < d->grid()->model()->columnCount(); ++c)
            headers << d->grid()->model()->headerData(c, Qt::Horizontal).toString();
        // Down twice from the first row, then Enter.
        QTest::keyClick(d->grid(), Qt::Key_Down);
        QTest::keyClick(d->grid(), Qt::Key_Down);
        // Starting on EUR, the first of EUR, USD and UAH, two Downs land on UAH, whose ID 4
        // becomes the result.
        QTest::keyClick(d->grid(), Qt::Key_Return);
    });
    TDataSource source(&cur);
    // The dialog filter 'Value > 1' drops RUB (value 1) and keeps EUR (90), USD (80) and UAH
    // (2.5). The caller's 'ID < 4' is switched off, so it does not hide UAH.
    const bool ok = dlg.Run(source, QStringLiteral("ID"), QStringLiteral("Выберите валюту."), QStringLiteral("Валюты"),
                            QStringLiteral("Value > 1"), {}, 1, {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Value")});
    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(ok);
    EXPECT_EQ(caption, QStringLiteral("Валюты"));
    EXPECT_EQ(memo, QStringLiteral("Выберите валюту."));
    EXPECT_EQ(shownNames, (QStringList{"EUR", "USD", "UAH"}));
    EXPECT_EQ(headers, (QStringList{"ID", QStringLiteral("Валюта")})); // two columns: last index 1
    // The result is the key field ID of the picked row, and the table is left standing on that
    // row.
    EXPECT_EQ(dlg.resultValue().toInt(), 4);
    EXPECT_EQ(cur.asString(QStringLiteral("Name")), QStringLiteral("UAH"));
    // The caller's filter text comes back still switched off, so all four currencies count again.
    EXPECT_EQ(cur.filter(), QStringLiteral("ID < 4"));
    EXPECT_FALSE(cur.isFiltered());
    EXPECT_EQ(cur.recordCount(), 4);
    EXPECT_TRUE(f.messages.isEmpty());
}

TEST(LookupDialog, TargetFieldStartsTheGridOnItsValueAndTakesThePickedKey)
{
    LookupFixture f;
    TDataTable &mat = f.dm.T_Material;
    // Material 1 is the target row, and its Name 'eur' is the value the grid starts on.
    ASSERT_TRUE(mat.locate(QStringLiteral("ID"), 1));
    TDataSource source(&f.dm.T_Currency);

    // Cancel: the grid started on "EUR" (the target's "eur", letter case
    // ignored), the target keeps its value.
    {
        TDBLookup2Dlg dlg;
        int startRow = -1;
        ModalDriver driver([&](QWidget *w) {
            auto *d = qobject_cast<TDBLookup2Dlg *>(w);
            startRow = d->grid()->currentIndex().row();
            QTest::keyClick(d->grid(), Qt::Key_Down);
            // The move down before Cancel checks that a move alone writes nothing into the target.
            d->cancelButton()->click();
        });
        EXPECT_FALSE(dlg.Run(source, QStringLiteral("Name"), {}, {}, {}, {&mat, QStringLiteral("Name")}, 0,
                             {QStringLiteral("Name")}));
        // Row 1 is EUR: RUB is row 0 and no dialog filter is given here.
        EXPECT_EQ(startRow, 1);
        EXPECT_FALSE(dlg.resultValue().isValid());
        // After Cancel the result is empty and the material keeps 'eur'.
        EXPECT_EQ(mat.asString(QStringLiteral("Name")), QStringLiteral("eur"));
    }
    // OK after a double click on "USD".
    {
        TDBLookup2Dlg dlg;
        ModalDriver driver([&](QWidget *w) {
            auto *d = qobject_cast<TDBLookup2Dlg *>(w);
            // Row 2 is USD in the unfiltered list of currencies.
            const QModelIndex usd = d->grid()->model()->index(2, 0);
            d->grid()->setCurrentIndex(usd);
            Q_EMIT d->grid()->doubleClicked(usd);
        });
        EXPECT_TRUE(dlg.Run(source, QStringLiteral("Name"), {}, {}, {}, {&mat, QStringLiteral("Name")}, 0,
                            {QStringLiteral("Name")}));
        EXPECT_EQ(dlg.resultValue().toString(), QStringLiteral("USD"));
        // The material table is read again and row 1 is located again before the written name is
        // checked.
        mat.refresh();
        ASSERT_TRUE(mat.locate(QStringLiteral("ID"), 1));
        EXPECT_EQ(mat.asString(QStringLiteral("Name")), QStringLiteral("USD"));
    }
    EXPECT_TRUE(f.messages.isEmpty());
}

TEST(LookupDialog, CancelStillMovesTheTableButRestoresAFilterThatWasOn)
{
    // The engine takes whatever row is current when the dialog closes.
    LookupFixture f;
    TDataTable &cur = f.dm.T_Currency;
    cur.setFilter(QStringLiteral("ID >= 2"));
    cur.setFiltered(true);
    TDataSource source(&cur);
    TDBLookup2Dlg dlg;
    bool wholeRowsAfterF3 = true;
    ModalDriver driver([&](QWidget *w) {
        auto *d = qobject_cast<TDBLookup2Dlg *>(w);
        // The dialog's filter replaces the caller's: rows 1, 2, 3.
        QTest::keyClick(d->grid(), Qt::Key_Down);
        QTest::keyClick(d->grid(), Qt::Key_Down);
        // After two Downs the current row is ID 3. F3 is expected to switch the grid away from
        // selecting whole rows.
        QTest::keyClick(d->grid(), Qt::Key_F3);
        wholeRowsAfterF3 = d->grid()->selectionBehavior() == QAbstractItemView::SelectRows;
        QTest::keyClick(d->grid(), Qt::Key_Escape);
        // If Escape did not close the dialog, reject makes Run return.
        if (d->isVisible())
            d->reject();
    });
    EXPECT_FALSE(dlg.Run(source, QStringLiteral("ID"), {}, {}, QStringLiteral("ID <= 3"), {}, 0, {QStringLiteral("ID")}));
    EXPECT_FALSE(wholeRowsAfterF3);
    // The caller's 'ID >= 2' is back on, so IDs 2, 3 and 4 are counted, and the table stays on ID
    // 3, the row current when the dialog closed.
    EXPECT_EQ(cur.filter(), QStringLiteral("ID >= 2"));
    EXPECT_TRUE(cur.isFiltered());
    EXPECT_EQ(cur.recordCount(), 3);
    EXPECT_EQ(cur.asInteger(QStringLiteral("ID")), 3);
}

TEST(LookupDialog, ABrokenFilterRaisesAndLeavesTheTableAsItWas)
{
    LookupFixture f;
    TDataTable &cur = f.dm.T_Currency;
    TDataSource source(&cur);
    TDBLookup2Dlg dlg;
    // The filter cannot be parsed, so Run is expected to throw Error. No driver is set up for this
    // call.
    EXPECT_THROW(dlg.Run(source, QStringLiteral("ID"), {}, {}, QStringLiteral("NoSuchField = (("), {}, 0,
                         {QStringLiteral("ID")}),
                 Error);
    // The table has no filter text and all four rows, as before the call.
    EXPECT_FALSE(cur.isFiltered());
    EXPECT_EQ(cur.filter(), QString());
    EXPECT_EQ(cur.recordCount(), 4);
}

// From the keyboard alone: the list has the focus on opening, arrows move in
// it, one Tab goes on to OK and Tab then visits the buttons in their row.
TEST(LookupDialog, TabLeavesTheListForTheButtons)
{
    LookupFixture f;
    TDataSource source(&f.dm.T_Currency);
    TDBLookup2Dlg dlg;
    QStringList chain;
    QString afterOneTab;
    ModalDriver driver([&](QWidget *w) {
        auto *d = qobject_cast<TDBLookup2Dlg *>(w);
        ASSERT_NE(d, nullptr);
        // The list holds the focus as soon as the dialog is shown.
        ASSERT_EQ(QApplication::focusWidget(), d->grid());
        QTest::keyClick(d->grid(), Qt::Key_Tab);
        afterOneTab = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // The tab chain is collected starting from the list, and the expected names are Grid,
        // OkBut and CancelBut.
        chain = kvtest::tabChain(d, d->grid());
        // Focus goes back to the list so that Escape reaches it and closes the dialog.
        d->grid()->setFocus();
        QTest::keyClick(d->grid(), Qt::Key_Escape);
    });
    EXPECT_FALSE(dlg.Run(source, QStringLiteral("ID"), {}, {}, {}, {}, 1, {QStringLiteral("ID"), QStringLiteral("Name")}));
    EXPECT_EQ(afterOneTab, QStringLiteral("OkBut"));
    EXPECT_EQ(chain, QStringList({"Grid", "OkBut", "CancelBut"}));
}
