// The set and article choice dialogs and the item dialog: the group tree
// narrows the caller's table, search and column sorting, and the caller's
// filter and order come back whatever the user did.
#include "fittings/ChgFurn.h"
#include "fittings/KVSelectArticle.h"
#include "fittings/KVSelectComplect.h"
#include "windows/NumEdit.h"
#include "support/QStringPrinter.h"
#include "FittingsTestSupport.h"
#include "../windows/WindowsTestSupport.h"

#include <gtest/gtest.h>
#include <functional>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

// Turns UTF-8 literals into QString so Cyrillic titles and texts compare equal.
QString u(const char *s) { return QString::fromUtf8(s); }

// Values of one field for every record the table shows, in the table's current order, so they
// reflect its filter and index. Used to see what a group node left visible.
QStringList column(TDataTable &t, const QString &field)
{
    QStringList out;
    TField &f = t.fieldByName(field);
    for (int i = 0; i < t.recordCount(); ++i)
        out << f.valueAt(i).toString();
    return out;
}

} // namespace

TEST(SelectComplectDlg, GroupTreeFiltersAndTheCallersFilterComesBack)
{
    kvtest::FittingsFixture f;
    TDataTable &t = f.dm->T_FrnComp;
    // Counted before the caller's filter, because the root node is expected to show exactly this
    // many rows.
    const int allRows = t.recordCount();
    // The caller's own filter, which the dialog must hand back unchanged after it has replaced it.
    t.setFilter(QStringLiteral("Use=1"));
    t.setFiltered(true);
    const int callerRows = t.recordCount();

    struct Case
    {
        int code; // -1: the root
        int rows;
    } cases[] = {{30, 3}, {41, 1}, {46, 1}, {-1, allRows}}; // the root shows every row, also those the caller filtered out
    TSelectComplectDlg dlg;
    bool ran = false;
    kvtest::ModalDriver driver([&](QWidget *w) {
        auto *d = qobject_cast<TSelectComplectDlg *>(w);
        ASSERT_NE(d, nullptr);
        ran = true;
        EXPECT_EQ(d->windowTitle(), QString());
        EXPECT_EQ(d->Tree->topLevelItem(0)->text(0), u("Все комплекты"));
        EXPECT_EQ(d->Tree->topLevelItem(0)->childCount(), 16);
        for (const Case &c : cases) {
            d->chooseNode(c.code < 0 ? d->Tree->topLevelItem(0) : d->nodeOfCode(c.code));
            EXPECT_EQ(d->Grid->model()->rowCount(), c.rows) << c.code;
        }
        // Group 30 is chosen again so the screenshot shows a narrowed list rather than the root's.
        d->chooseNode(d->nodeOfCode(30));
        kvtest::saveShot(d, QStringLiteral("choice-set"));
        d->CancelBut->click();
    });
    // The driver clicks Cancel, so Execute returns false.
    EXPECT_FALSE(dlg.Execute(f.dm->DS_FrnComp, QStringLiteral("ID"), QString(), 0, 0, QString(), {QStringLiteral("Name")}));
    EXPECT_TRUE(ran);
    // Even though the root showed rows that Use=1 hides, the caller's filter, its filtered state
    // and its row count are all back.
    EXPECT_EQ(t.filter(), QStringLiteral("Use=1"));
    EXPECT_TRUE(t.isFiltered());
    EXPECT_EQ(t.recordCount(), callerRows);
}

// Cancel after narrowing and re-sorting: false, and the caller's own filter
// and order are back, for the set list and the article list alike.
TEST(ChoiceDialogs, CancelReturnsFalseAndLeavesTheCallersFilterAndOrder)
{
    // run drives one dialog modally and returns Execute's result; table names the table that
    // dialog works on, so the checks can read its state afterwards.
    struct Case
    {
        const char *what;
        const char *filter;
        const char *order;
        std::function<bool(kvtest::FittingsFixture &)> run;
        std::function<TDataTable &(kvtest::FittingsFixture &)> table;
    } cases[] = {
        {"sets", "Use=1", "Name",
         [](kvtest::FittingsFixture &f) {
             TSelectComplectDlg dlg;
             kvtest::ModalDriver driver([](QWidget *w) {
                 auto *d = static_cast<TSelectComplectDlg *>(w);
                 d->chooseNode(d->nodeOfCode(70));
                 d->CancelBut->click();
             });
             return dlg.Execute(f.dm->DS_FrnComp, QStringLiteral("ID"), QString(), 0, 0, QString(),
                                {QStringLiteral("Name")});
         },
         [](kvtest::FittingsFixture &f) -> TDataTable & { return f.dm->T_FrnComp; }},
        {"articles", "Use=1", "Name",
         [](kvtest::FittingsFixture &f) {
             TSelectArticleDlg dlg;
             kvtest::ModalDriver driver([&f](QWidget *w) {
                 auto *d = static_cast<TSelectArticleDlg *>(w);
                 d->chooseNode(d->nodeOfCode(1000));
                 // Sorting by column 0 puts the index on ID while the dialog is open, so Cancel
                 // has to bring back the caller's "Name" order.
                 d->SortByColumn(0);
                 EXPECT_EQ(f.dm->T_Catalog.indexFieldNames(), QStringLiteral("ID"));
                 d->CancelBut->click();
             });
             return dlg.Execute(f.dm->DS_Catalog, QStringLiteral("ID"), QString(), 0, 0, QString(), QString(),
                                QStringLiteral("ID"), {QStringLiteral("ID"), QStringLiteral("Name")});
         },
         [](kvtest::FittingsFixture &f) -> TDataTable & { return f.dm->T_Catalog; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture per case, so no filter or order left by one case reaches the next.
        kvtest::FittingsFixture f;
        TDataTable &t = c.table(f);
        t.setIndexFieldNames(QString::fromLatin1(c.order));
        t.setFilter(QString::fromLatin1(c.filter));
        t.setFiltered(true);
        const int callerRows = t.recordCount();
        EXPECT_FALSE(c.run(f));
        EXPECT_EQ(t.filter(), QString::fromLatin1(c.filter));
        EXPECT_TRUE(t.isFiltered());
        EXPECT_EQ(t.indexFieldNames(), QString::fromLatin1(c.order));
        EXPECT_EQ(t.recordCount(), callerRows);
    }
}

TEST(SelectComplectDlg, OkReturnsTheChosenKey)
{
    kvtest::FittingsFixture f;
    TSelectComplectDlg dlg;
    kvtest::ModalDriver driver([&](QWidget *w) {
        auto *d = static_cast<TSelectComplectDlg *>(w);
        d->chooseNode(d->nodeOfCode(70));
        // Group 70 holds DOP1 and DOP2, and the second row is the one expected as the result.
        ASSERT_EQ(d->Grid->model()->rowCount(), 2);
        d->moveToRow(1);
        QTest::keyClick(d->Grid, Qt::Key_Return); // Enter in the grid chooses
    });
    ASSERT_TRUE(dlg.Execute(f.dm->DS_FrnComp, QStringLiteral("ID"), QString(), -1, -1, QString(), {QStringLiteral("Name")}));
    EXPECT_EQ(dlg.resultText(), QStringLiteral("DOP2"));
    // The caller had no filter, so none may remain after OK.
    EXPECT_FALSE(f.dm->T_FrnComp.isFiltered());
}

TEST(SelectArticleDlg, TreeSearchAndSortingLeaveTheCallersOrder)
{
    kvtest::FittingsFixture f;
    TDataTable &t = f.dm->T_Catalog;
    const QString callerOrder = t.indexFieldNames();
    TSelectArticleDlg dlg;
    kvtest::ModalDriver driver([&](QWidget *w) {
        auto *d = qobject_cast<TSelectArticleDlg *>(w);
        ASSERT_NE(d, nullptr);
        // The search combo offers one entry per listed column, with the second column's data in
        // upper case.
        EXPECT_EQ(d->SearchFieldCombo->count(), 2);
        EXPECT_EQ(d->SearchFieldCombo->itemData(1).toString(), QStringLiteral("NAME"));
        EXPECT_EQ(d->FilterName->text(), u("Отключен"));

        // A1 (201), A2 (215) and A4 (208) fall in this range; A3 (1000) does not.
        d->chooseNode(d->nodeOfCode(200)); // groups 200..299
        EXPECT_EQ(column(t, "ID"), (QStringList{"A1", "A2", "A4"}));
        EXPECT_EQ(d->FilterName->text(), u("Фурнитура"));
        d->chooseNode(d->nodeOfCode(1000));
        EXPECT_EQ(column(t, "ID"), QStringList{"A3"});
        d->chooseNode(d->nodeOfCode(215));
        EXPECT_EQ(column(t, "ID"), QStringList{"A2"});
        EXPECT_EQ(d->FilterName->text(), u("Ответная планка"));

        d->chooseNode(d->nodeOfCode(200));
        // Sorting by a column also makes it the search column, as the combo's index shows.
        d->SortByColumn(1); // by name
        EXPECT_EQ(t.indexFieldNames(), QStringLiteral("Name"));
        EXPECT_EQ(d->SearchFieldCombo->currentIndex(), 1);
        // The upper-case "ШПИН" finds the lower-case "шпингалет верхний", which is third in name
        // order, so the lookup ignores case and moves the table's current record.
        d->LookupEdit->setText(u("ШПИН"));
        EXPECT_EQ(d->Grid->currentIndex().row(), 2); // Планка, Привод, шпингалет верхний
        EXPECT_EQ(t.fieldValue("ID").toString(), QStringLiteral("A4"));
        // "пр" moves to Привод (A1); that record is the one OK returns.
        d->LookupEdit->setText(u("пр"));
        EXPECT_EQ(t.fieldValue("ID").toString(), QStringLiteral("A1"));
        kvtest::saveShot(d, QStringLiteral("choice-article"));
        d->OkBut->click();
    });
    ASSERT_TRUE(dlg.Execute(f.dm->DS_Catalog, QStringLiteral("ID"), QString(), 0, 0, QString(), QString(),
                            QStringLiteral("ID"), {QStringLiteral("ID"), QStringLiteral("Name")}));
    EXPECT_EQ(dlg.resultText(), QStringLiteral("A1"));
    // After OK the caller's order is back, the table is unfiltered and all four articles show
    // again.
    EXPECT_EQ(t.indexFieldNames(), callerOrder);
    EXPECT_FALSE(t.isFiltered());
    EXPECT_EQ(t.recordCount(), 4);
}

// Sorting without a mouse: in the grid by the current cell's column (F3
// lets it move between columns), in the search row by the search column.
TEST(SelectArticleDlg, SortKeySortsByTheCurrentOrTheSearchColumn)
{
    kvtest::FittingsFixture f;
    TDataTable &t = f.dm->T_Catalog;
    TSelectArticleDlg dlg;
    struct Step
    {
        const char *what;
        // Each step starts from where the previous one left the focus and the current cell.
        std::function<QWidget *(TSelectArticleDlg *)> keys; // returns the widget with the focus
        const char *sortedBy;
        int searchColumn;
    };
    // Step by step: F3 and Right move the current cell to Name; Left moves it back to ID; Down in
    // the combo picks Name as the search column; the search field then sorts by the combo's
    // column, ID. Each expected sort field is matched by the same search column and the same
    // header sort indicator.
    const Step steps[] = {
        {"grid, cell one column to the right",
         [](TSelectArticleDlg *d) {
             d->Grid->setFocus(Qt::TabFocusReason);
             QTest::keyClick(d->Grid, Qt::Key_F3);
             QTest::keyClick(d->Grid, Qt::Key_Right);
             return static_cast<QWidget *>(d->Grid);
         },
         "Name", 1},
        {"grid, back to the first column",
         [](TSelectArticleDlg *d) {
             QTest::keyClick(d->Grid, Qt::Key_Left);
             return static_cast<QWidget *>(d->Grid);
         },
         "ID", 0},
        {"search column chosen with the arrow keys",
         [](TSelectArticleDlg *d) {
             d->SearchFieldCombo->setFocus(Qt::TabFocusReason);
             QTest::keyClick(d->SearchFieldCombo, Qt::Key_Down);
             return static_cast<QWidget *>(d->SearchFieldCombo);
         },
         "Name", 1},
        {"search field, search column first again",
         [](TSelectArticleDlg *d) {
             d->SearchFieldCombo->setCurrentIndex(0);
             d->LookupEdit->setFocus(Qt::TabFocusReason);
             return static_cast<QWidget *>(d->LookupEdit);
         },
         "ID", 0},
    };
    kvtest::ModalDriver driver([&](QWidget *w) {
        auto *d = static_cast<TSelectArticleDlg *>(w);
        // Keys reach the focus widget and the shortcuts only of the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        // The header's tooltip has to mention the Ctrl+F3 key.
        EXPECT_TRUE(d->Grid->horizontalHeader()->toolTip().contains(QStringLiteral("Ctrl+F3")))
            << d->Grid->horizontalHeader()->toolTip().toStdString();
        for (const Step &s : steps) {
            SCOPED_TRACE(s.what);
            QWidget *focus = s.keys(d);
            // The focus is asserted before Ctrl+F3, so the shortcut really reaches the widget the
            // step means.
            ASSERT_EQ(QApplication::focusWidget(), focus);
            QTest::keyClick(focus, Qt::Key_F3, Qt::ControlModifier);
            EXPECT_EQ(t.indexFieldNames(), QString::fromLatin1(s.sortedBy));
            EXPECT_EQ(d->SearchFieldCombo->currentIndex(), s.searchColumn);
            EXPECT_EQ(d->Grid->horizontalHeader()->sortIndicatorSection(), s.searchColumn);
        }
        d->CancelBut->click();
    });
    EXPECT_FALSE(dlg.Execute(f.dm->DS_Catalog, QStringLiteral("ID"), QString(), 0, 0, QString(), QString(),
                             QStringLiteral("ID"), {QStringLiteral("ID"), QStringLiteral("Name")}));
    EXPECT_TRUE(driver.ran());
}

TEST(SelectArticleDlg, ColumnThatCannotBeSortedIsReportedAndChangesNothing)
{
    kvtest::FittingsFixture f;
    TSelectArticleDlg dlg;
    kvtest::ModalDriver driver([&](QWidget *w) {
        auto *d = static_cast<TSelectArticleDlg *>(w);
        const QString before = f.dm->T_Catalog.indexFieldNames();
        // The second listed column is NoSuchField, which the table cannot index.
        d->SortByColumn(1); // a name the table does not know
        EXPECT_EQ(f.dm->T_Catalog.indexFieldNames(), before);
        d->CancelBut->click();
    });
    EXPECT_FALSE(dlg.Execute(f.dm->DS_Catalog, QStringLiteral("ID"), QString(), 0, 0, QString(), QString(), QString(),
                             {QStringLiteral("ID"), QStringLiteral("NoSuchField")}));
    // The one error is read after Execute returns; it must start with the fixed text and name the
    // field.
    ASSERT_EQ(f.messages.count(Kind::Error), 1);
    EXPECT_TRUE(f.messages.texts(Kind::Error).value(0).startsWith(u("Не могу установить индекс по данному полю")));
    EXPECT_TRUE(f.messages.texts(Kind::Error).value(0).contains(QStringLiteral("NoSuchField")));
}

TEST(ChangeFurnDlg, ReturnsTheValuesAsTypedAndTakesAnArticleFromTheChoice)
{
    kvtest::FittingsFixture f;
    TChangeFurnDlg dlg;
    // Stands in for the article choice: it must receive the dialog's current article and replaces
    // it with A3.
    dlg.chooseArticle = [](QString &a) {
        EXPECT_EQ(a, QStringLiteral("A1"));
        a = QStringLiteral("A3");
        return true;
    };
    kvtest::ModalDriver driver([&](QWidget *w) {
        auto *d = static_cast<TChangeFurnDlg *>(w);
        EXPECT_EQ(d->windowTitle(), u("Изменить"));
        EXPECT_EQ(d->ArticleEdit->text(), QStringLiteral("A1"));
        EXPECT_EQ(d->NumEdit->text(), QStringLiteral("1"));
        d->ArticleBut->click();
        // The length is typed with a decimal comma and comes back as 812.5.
        d->LenEdit->setText(QStringLiteral("812,5"));
        d->NumEdit->setText(QStringLiteral("3"));
        d->CommentEdit->setText(u(" по месту "));
        d->SideNoEdit->setText(QStringLiteral("4"));
        kvtest::saveShot(d, QStringLiteral("change-item"));
        d->OkBut->click();
    });
    FurnItemValues v{QStringLiteral("A1"), 2, QString(), 0, 1};
    ASSERT_TRUE(dlg.Execute(v));
    EXPECT_EQ(v.Article, QStringLiteral("A3"));
    EXPECT_EQ(v.Length, 812.5);
    EXPECT_EQ(v.Quantity, 3);
    // The comment comes back with its surrounding spaces kept.
    EXPECT_EQ(v.Comment, u(" по месту "));
    EXPECT_EQ(v.SideNo, 4);

    // A cleared article is still accepted: OK returns true and the article is empty.
    TChangeFurnDlg empty;
    kvtest::ModalDriver clear([&](QWidget *w) {
        auto *d = static_cast<TChangeFurnDlg *>(w);
        d->ArticleEdit->clear();
        d->OkBut->click();
    });
    FurnItemValues e{QStringLiteral("A1"), 0, QString(), 0, 1};
    ASSERT_TRUE(empty.Execute(e));
    EXPECT_EQ(e.Article, QString());

    TChangeFurnDlg cancelled;
    kvtest::ModalDriver cancel([&](QWidget *w) { static_cast<TChangeFurnDlg *>(w)->CancelBut->click(); });
    FurnItemValues c{QStringLiteral("A1"), 0, QString(), 0, 1};
    // Cancel returns false and leaves the values as they were.
    EXPECT_FALSE(cancelled.Execute(c));
    EXPECT_EQ(c.Article, QStringLiteral("A1"));
}

// ------------------------------------------------------------ keyboard

namespace {

// One of the three dialogs run modally over the fittings catalogue: action
// works on the open dialog, the result is what Execute returned.
struct KeyboardCase
{
    const char *dialog;
    // Builds and runs the dialog, passes the shown dialog to the action, and returns Execute's
    // result.
    std::function<bool(kvtest::FittingsFixture &, const std::function<void(QDialog *)> &)> run;
    const char *chain; // object names in Tab order, from the first field on
};

std::vector<KeyboardCase> keyboardCases()
{
    // Wraps an action in a ModalDriver. Each run keeps the returned pointer alive until Execute
    // returns, so the driver exists while the dialog is open.
    auto driven = [](const std::function<void(QDialog *)> &action) {
        return std::make_unique<kvtest::ModalDriver>([action](QWidget *w) { action(qobject_cast<QDialog *>(w)); });
    };
    return {
        {"TSelectComplectDlg",
         [driven](kvtest::FittingsFixture &f, const std::function<void(QDialog *)> &action) {
             TSelectComplectDlg dlg;
             auto driver = driven(action);
             return dlg.Execute(f.dm->DS_FrnComp, QStringLiteral("ID"), QString(), 0, 0, QString(),
                                {QStringLiteral("Name")});
         },
         "Tree Grid OkBut CancelBut"},
        {"TSelectArticleDlg",
         [driven](kvtest::FittingsFixture &f, const std::function<void(QDialog *)> &action) {
             TSelectArticleDlg dlg;
             auto driver = driven(action);
             return dlg.Execute(f.dm->DS_Catalog, QStringLiteral("ID"), QString(), 0, 0, QString(), QString(),
                                QStringLiteral("ID"), {QStringLiteral("ID"), QStringLiteral("Name")});
         },
         "Tree LookupEdit SearchFieldCombo Grid OkBut CancelBut"},
        {"TChangeFurnDlg",
         [driven](kvtest::FittingsFixture &, const std::function<void(QDialog *)> &action) {
             TChangeFurnDlg dlg;
             auto driver = driven(action);
             FurnItemValues v{QStringLiteral("A1"), 2, QString(), 640, 1};
             return dlg.Execute(v);
         },
         "ArticleEdit ArticleBut LenEdit NumEdit CommentEdit SideNoEdit OkBut CancelBut"},
    };
}

// Splits a chain on single spaces into object names.
QStringList names(const char *spaced) { return QString::fromLatin1(spaced).split(QLatin1Char(' ')); }

} // namespace

TEST(ChoiceDialogsKeyboard, TabFollowsTheLayout)
{
    kvtest::FittingsFixture f;
    for (const KeyboardCase &c : keyboardCases()) {
        SCOPED_TRACE(c.dialog);
        const QStringList expected = names(c.chain);
        QStringList chain;
        // The chain is collected from the first named field, and the dialog is then rejected, so
        // the run returns false.
        EXPECT_FALSE(c.run(f, [&](QDialog *d) {
            QWidget *first = d->findChild<QWidget *>(expected.first());
            ASSERT_NE(first, nullptr);
            chain = kvtest::tabChain(d, first);
            d->reject();
        }));
        EXPECT_EQ(chain, expected) << chain.join(' ').toStdString();
    }
}

TEST(ChoiceDialogsKeyboard, EnterInAFieldConfirmsAndEscapeCancels)
{
    kvtest::FittingsFixture f;
    for (const KeyboardCase &c : keyboardCases()) {
        SCOPED_TRACE(c.dialog);
        // Escape with no particular focus widget must cancel each dialog.
        EXPECT_FALSE(c.run(f, [](QDialog *d) { kvtest::resultOfKey(d, nullptr, Qt::Key_Escape); }));
        // A new dialog for each widget of the chain. Enter is checked only in entry fields; for
        // the others the dialog is simply rejected and the result is not checked.
        for (const QString &name : names(c.chain)) {
            bool entry = false;
            const bool ok = c.run(f, [&](QDialog *d) {
                QWidget *field = d->findChild<QWidget *>(name);
                ASSERT_NE(field, nullptr);
                entry = kvtest::isEntryField(field);
                if (entry)
                    kvtest::resultOfKey(d, field, Qt::Key_Return);
                else
                    d->reject();
            });
            if (entry) {
                EXPECT_TRUE(ok) << name.toStdString();
            }
        }
    }
}

// The set choice without a mouse: arrows in the group tree filter the grid as
// clicks do, Tab goes on to the grid (one press), arrows pick a row, Enter takes it.
TEST(ChoiceDialogsKeyboard, ASetIsChosenWithKeysAlone)
{
    kvtest::FittingsFixture f;
    const int allRows = f.dm->T_FrnComp.recordCount();
    TSelectComplectDlg dlg;
    struct Step
    {
        Qt::Key key;
        const char *node;
        int rows;
    };
    // "Все комплекты", then its children 10, 11, 12 and back up.
    const Step steps[] = {{Qt::Key_Down, "Комплект оконный", 12}, {Qt::Key_Down, "Комплект дверной", 1},
                          {Qt::Key_Down, "Комплект универсальный", 1}, {Qt::Key_Up, "Комплект дверной", 1},
                          {Qt::Key_Home, "Все комплекты", allRows}, {Qt::Key_End, "Прочее", 2}};
    kvtest::ModalDriver driver([&](QWidget *w) {
        auto *d = static_cast<TSelectComplectDlg *>(w);
        // The focus (and with it the tree's first current row) comes only to
        // the active window; on a busy machine it may still be on its way.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        // Taking the focus alone must not choose a group, as the next check shows.
        d->Tree->setFocus(Qt::TabFocusReason);
        // Taking the focus chooses no group: the table stays unfiltered.
        EXPECT_EQ(d->Grid->model()->rowCount(), allRows);
        for (const Step &s : steps) {
            QTest::keyClick(d->Tree, s.key);
            ASSERT_NE(d->Tree->currentItem(), nullptr);
            EXPECT_EQ(d->Tree->currentItem()->text(0), u(s.node));
            EXPECT_EQ(d->Grid->model()->rowCount(), s.rows) << s.node;
        }
        // One Tab from the tree has to land in the grid.
        QTest::keyClick(d->Tree, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), d->Grid);
        // Down moves to the second row of Прочее, so Enter takes DOP2.
        QTest::keyClick(d->Grid, Qt::Key_Down);
        QTest::keyClick(d->Grid, Qt::Key_Return);
    });
    ASSERT_TRUE(dlg.Execute(f.dm->DS_FrnComp, QStringLiteral("ID"), QString(), -1, 0, QString(), {QStringLiteral("Name")}));
    EXPECT_EQ(dlg.resultText(), QStringLiteral("DOP2"));
}
