// The data grid over table objects: edits written when the row is left,
// new records, cell editors, the common grid keys with their questions, and
// the record navigator.
#include "RefDlgTestSupport.h"
#include "support/QStringPrinter.h"
#include "core/DataEditor.h"
#include "core/RecClipBoard.h"
#include "tools/RecordingMessages.h"
#include "windows/DBGrid.h"
#include "windows/DBNavigator.h"

#include <functional>
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kv;
using namespace kvtest;

namespace {

using Kind = RecordingMessageSink::Kind;

// Key presses carrying any characters (Cyrillic too).
void typeText(QWidget *w, const QString &text)
{
    // A letter is sent under the key code of its upper-case form while the event text keeps the
    // typed character, e.g. 'ш' goes as key U+0428 with text "ш"; each character gets a press and
    // a release, sent directly to w.
    for (const QChar ch : text) {
        const int code = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// A grid in a shown, active window, so keys reach it as they reach a user's.
class GridTest : public ::testing::Test
{
protected:
    // The grid is parented to the window and owned by it. The test waits until the window is
    // active so key clicks reach the grid; if that fails, the expectation records it and the test
    // carries on.
    TDBGrid *make(TDataTable &t, const QList<TDBGridColumn> &columns)
    {
        grid = new TDBGrid(t, columns, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        window.resize(700, 400);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        return grid;
    }
    // Over the price groups, whose four rows the tests start from: column 0 is GroupID, column 1
    // Name, column 2 Reduce_1.
    TDBGrid *priceGroups()
    {
        return make(c.dm.T_PriceGrp, {{QStringLiteral("GroupID"), QStringLiteral("Код группы")},
                                      {QStringLiteral("Name"), QStringLiteral("Наименование")},
                                      {QStringLiteral("Reduce_1"), QStringLiteral("Скидка, %")}});
    }
    QModelIndex cell(int row, int column) const { return grid->model()->index(row, column); }
    QString shown(int row, int column) const { return cell(row, column).data().toString(); }
    // A plain click on a cell: it becomes current and the only marked row.
    void go(int row, int column)
    {
        // This sets the current index through the selection model, which is how a click behaves,
        // without sending any mouse events.
        grid->selectionModel()->setCurrentIndex(cell(row, column),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // F2 on the current cell, the text typed over what it held, Enter.
    void type(const QString &text)
    {
        // F2 opens the editor, which takes the focus. A failed assertion leaves only this helper.
        // The text replaces the content only in a line editor; any other editor just gets the
        // Enter that commits it.
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid) << "no cell editor opened";
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->selectAll();
            typeText(line, text);
        }
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The cast lets callers pass plain key codes and Qt::Key values alike.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(grid, Qt::Key(k), mods); }

    // gtest builds a new fixture for every test, so each test starts with its own catalogue and an
    // empty message recorder.
    ShopCatalog c;
    RecordingMessages messages;
    QWidget window;
    TDBGrid *grid = nullptr;
};

} // namespace

TEST_F(GridTest, ShowsTheViewWithDisplayConventions)
{
    make(c.dm.T_Catalog, {{QStringLiteral("Article")},
                          {QStringLiteral("Price")},
                          {QStringLiteral("CurrencyLookup"), QStringLiteral("Цена")},
                          {QStringLiteral("Virtual")}});
    ASSERT_EQ(grid->model()->rowCount(), 12);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Артикул")) << "the field's label";
    EXPECT_EQ(shown(5, 0), QStringLiteral("KV-1006"));
    // Row 5 holds a price of 310; the third column shows the currency lookup under the header
    // given here instead of the field's label.
    EXPECT_EQ(shown(5, 1), QStringLiteral("310,0000")) << "amounts with four decimals and a comma";
    EXPECT_EQ(shown(5, 2), QStringLiteral("руб"));
    EXPECT_EQ(cell(9, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(cell(8, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_TRUE(shown(9, 3).isEmpty()) << "a check box column shows no text";

    c.sql(QStringLiteral("update Catalog set Price = 1234567.5 where ID = 'K-1001';"));
    // The grid shows only what the table holds, so a row written through SQL appears after the
    // refresh; the amount is then grouped in threes with spaces.
    c.dm.T_Catalog.refresh();
    EXPECT_EQ(shown(0, 1), QStringLiteral("1 234 567,5000"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("\u25BA")) << "the current row";
}

TEST_F(GridTest, EditIsWrittenWhenTheRowIsLeft)
{
    priceGroups();
    go(1, 1);
    type(QStringLiteral("Ручки офисные"));
    EXPECT_EQ(shown(1, 1), QStringLiteral("Ручки офисные"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("\u270E"));
    EXPECT_EQ(c.stored(QStringLiteral("select Name from PriceGrp where GroupID = 2")), QStringList{QStringLiteral("Ручки")})
        << "nothing written while the row is current";
    go(1, 2);
    // The comma is the decimal separator when typing; the database stores -4.5 with a point.
    type(QStringLiteral("-4,5"));
    // Leaving the row posts both edited fields in one write, and the table's current record moves
    // with the grid to row 2, GroupID 3.
    key(Qt::Key_Down);
    EXPECT_EQ(c.stored(QStringLiteral("select Name, Reduce_1 from PriceGrp where GroupID = 2")),
              QStringList{QStringLiteral("Ручки офисные|-4.5")});
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(c.dm.T_PriceGrp.asInteger(QStringLiteral("GroupID")), 3) << "the table follows the grid";
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(GridTest, UnchangedCellStartsNoChange)
{
    priceGroups();
    go(0, 1);
    // Row 0 already holds "Фурнитура", so typing the same text leaves the editor out of edit
    // state.
    type(QStringLiteral("Фурнитура"));
    EXPECT_FALSE(grid->editor().isEditing());
}

TEST_F(GridTest, RefusedValueIsShownAndNotTaken)
{
    priceGroups();
    go(0, 0);
    // 70000 is outside the range of the key field (-32768 to 32767), so it is refused with an
    // error and the cell keeps 1.
    type(QStringLiteral("70000"));
    EXPECT_EQ(messages.texts(Kind::Error),
              QStringList{QStringLiteral("Значение 70000 поля [GroupID] вне допустимого диапазона (от -32768 до 32767)")});
    EXPECT_EQ(shown(0, 0), QStringLiteral("1"));
}

TEST_F(GridTest, InsertKeyStartsNewRecordThatIsSortedInWhenPosted)
{
    priceGroups();
    go(2, 0);
    // The row count goes from 4 to 5, and the new row takes position 2.
    key(Qt::Key_Insert);
    ASSERT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->currentIndex().row(), 2) << "the new row stands before the current one";
    EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("*"));
    EXPECT_TRUE(shown(2, 1).isEmpty());
    type(QStringLiteral("9"));
    go(2, 1);
    type(QStringLiteral("Замки"));
    // Both fields are typed, yet nothing is written while the new row stays current.
    EXPECT_EQ(c.stored(QStringLiteral("select count(*) from PriceGrp")), QStringList{QStringLiteral("4")});
    key(Qt::Key_Up); // leaving the row posts it
    EXPECT_EQ(c.stored(QStringLiteral("select GroupID, Name, Reduce_1 from PriceGrp where GroupID = 9")),
              QStringList{QStringLiteral("9|Замки|0")});
    ASSERT_EQ(grid->model()->rowCount(), 5);
    // GroupID 9 is above 1 to 4, so the posted record sorts to the last row, and Reduce_1 is
    // stored as 0 because it was left empty.
    EXPECT_EQ(shown(4, 1), QStringLiteral("Замки")) << "sorted by its key";
    EXPECT_EQ(shown(1, 1), QStringLiteral("Ручки"));
    EXPECT_EQ(grid->currentIndex().row(), 1) << "on the row the user moved to";
}

TEST_F(GridTest, RecordThatCannotBeWrittenKeepsTheGridOnIt)
{
    priceGroups();
    go(0, 0);
    key(Qt::Key_Insert);
    // Posting fails when the row is left: the grid stays on the new row, still in Insert state,
    // until Escape drops it.
    type(QStringLiteral("3")); // the key of "Уплотнители"
    key(Qt::Key_Down);
    EXPECT_EQ(messages.texts(Kind::Error),
              QStringList{QStringLiteral("Запись с таким ключом уже есть в таблице [PriceGrp]")});
    EXPECT_EQ(grid->currentIndex().row(), 0) << "back on the new row";
    EXPECT_EQ(grid->editor().state(), TDataEditor::State::Insert);
    key(Qt::Key_Escape); // drops it
    EXPECT_FALSE(grid->editor().isEditing());
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(c.stored(QStringLiteral("select count(*) from PriceGrp")), QStringList{QStringLiteral("4")});
}

TEST_F(GridTest, CheckBoxAndDropDownColumns)
{
    // The currency column is a drop-down over T_Currency that shows Name and stores ID.
    const TDBGridColumn currency = TDBGridColumn::lookup(QStringLiteral("CurrencyLookup"), QStringLiteral("Цена"), 0,
                                                         &c.dm.T_Currency, QStringLiteral("Name"), QStringLiteral("ID"));
    make(c.dm.T_Catalog, {{QStringLiteral("Article")}, currency, {QStringLiteral("PriceGroupLookup")},
                          {QStringLiteral("Virtual")}});
    go(0, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr) << "a lookup column edits with a drop-down";
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("руб"), QStringLiteral("EUR"), QStringLiteral("USD")}));
    EXPECT_EQ(box->currentText(), QStringLiteral("EUR"));
    // Index 2 is "USD"; the field takes its ID, 3, which the final query reads back.
    box->setCurrentIndex(2);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(shown(0, 1), QStringLiteral("USD"));

    // The price group drop-down comes from the lookup's own table.
    go(0, 2);
    QTest::keyClick(grid, Qt::Key_F2);
    box = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 4);
    // Picking "Петли" stores GroupID 4, the middle value of the result below.
    box->setCurrentIndex(box->findText(QStringLiteral("Петли")));
    QTest::keyClick(box, Qt::Key_Return);

    go(0, 3);
    // Space toggles the check box of the current cell; the Down key then posts all three changes
    // together.
    key(Qt::Key_Space);
    EXPECT_EQ(cell(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    key(Qt::Key_Down);
    EXPECT_EQ(c.stored(QStringLiteral("select Currency, PriceGrp, Virtual from Catalog where ID = 'K-1001'")),
              QStringList{QStringLiteral("3|4|1")});
}

TEST_F(GridTest, IdColumnsAreTypedInUpperCase)
{
    c.sql(QStringLiteral("insert into FrnItem(ID, Name) values ('EL-1', 'Угловой привод'), ('EL-9', 'Ножницы');"));
    c.dm.T_FrnItem.refresh();
    make(c.dm.T_FrnItem, {{QStringLiteral("ID")}, {QStringLiteral("Name")}});
    go(0, 0);
    // Lower-case Latin and Cyrillic letters are both raised, so "el-2ш" overwrites EL-1 in row 0
    // as "EL-2Ш".
    type(QStringLiteral("el-2ш"));
    EXPECT_EQ(shown(0, 0), QStringLiteral("EL-2Ш"));
    key(Qt::Key_Down);
    EXPECT_EQ(c.stored(QStringLiteral("select ID from FrnItem order by ID")),
              (QStringList{QStringLiteral("EL-2Ш"), QStringLiteral("EL-9")}));
}

TEST_F(GridTest, FixedColumnsStayReadOnly)
{
    make(c.dm.T_Catalog, {{QStringLiteral("Article")}, {QStringLiteral("ProdArticle")}, {QStringLiteral("Name")}});
    // The first two columns become read-only and are drawn by a separate view named
    // "FixedColumns", which hides the rest and is exactly as wide as the two columns together.
    grid->setFixedColumns(2);
    EXPECT_FALSE(grid->model()->flags(cell(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->model()->flags(cell(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(cell(0, 2)) & Qt::ItemIsEditable);
    auto *fixed = grid->findChild<QTableView *>(QStringLiteral("FixedColumns"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_FALSE(fixed->isColumnHidden(1));
    EXPECT_TRUE(fixed->isColumnHidden(2));
    EXPECT_EQ(fixed->width(), grid->columnWidth(0) + grid->columnWidth(1));
}

// A second view over the grid's rows, sorted by name the other way round,
// sees every change the grid makes in the order the model announces it; the
// model tester aborts on any change announced after it happened.
TEST_F(GridTest, ModelAnnouncesEveryChangeBeforeItIsSeen)
{
    priceGroups();
    QAbstractItemModelTester gridTester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSortFilterProxyModel byName;
    byName.setSourceModel(grid->model());
    // Sorting in descending order lets each step derive the proxy's expected rows by sorting its
    // own expectation with std::greater.
    byName.sort(1, Qt::DescendingOrder);
    QAbstractItemModelTester proxyTester(&byName, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto names = [](const QAbstractItemModel &m) {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.index(r, 1).data().toString();
        return out;
    };

    struct Step
    {
        const char *what;
        std::function<void()> act;
        QStringList rows; // the grid's names in its own order
    };
    // Read once from the four starting rows; every step begins where the step before it left off.
    const QStringList start = names(*grid->model());
    const Step steps[] = {
        {"insert", [&] { go(2, 0); key(Qt::Key_Insert); },
         {start[0], start[1], QString(), start[2], start[3]}},
        {"type into the new record", [&] { go(2, 1); type(QStringLiteral("Замки")); },
         {start[0], start[1], QStringLiteral("Замки"), start[2], start[3]}},
        {"cancel", [&] { key(Qt::Key_Escape); }, start},
        {"insert again and post", [&] {
             go(0, 0);
             key(Qt::Key_Insert);
             type(QStringLiteral("9"));
             go(0, 1);
             type(QStringLiteral("Замки"));
             // GroupID 9 sorts after every other key, so "Замки" ends up last.
             key(Qt::Key_Down);
         },
         start + QStringList{QStringLiteral("Замки")}},
        {"change a name", [&] { go(1, 1); type(QStringLiteral("Ручки офисные")); key(Qt::Key_Down); },
         {start[0], QStringLiteral("Ручки офисные"), start[2], start[3], QStringLiteral("Замки")}},
        {"delete the current record", [&] {
             grid->setConfirmDelete(false);
             go(0, 0);
             key(Qt::Key_Delete, Qt::ControlModifier);
         },
         {QStringLiteral("Ручки офисные"), start[2], start[3], QStringLiteral("Замки")}},
        {"insert, then delete the new record", [&] {
             go(1, 0);
             key(Qt::Key_Insert);
             key(Qt::Key_Delete, Qt::ControlModifier);
         },
         {QStringLiteral("Ручки офисные"), start[2], start[3], QStringLiteral("Замки")}},
        {"sort by name", [&] { c.dm.T_PriceGrp.setIndexFieldNames(QStringLiteral("Name")); },
         {QStringLiteral("Замки"), start[3], QStringLiteral("Ручки офисные"), start[2]}},
        {"filter", [&] {
             // "Ручки офисные" has GroupID 2, so only it drops out of the three remaining rows.
             c.dm.T_PriceGrp.setFilter(QStringLiteral("GroupID > 2"));
             c.dm.T_PriceGrp.setFiltered(true);
         },
         {QStringLiteral("Замки"), start[3], start[2]}},
        {"insert under the filter, then cancel", [&] { go(1, 0); key(Qt::Key_Insert); key(Qt::Key_Escape); },
         {QStringLiteral("Замки"), start[3], start[2]}},
        {"filter off, own order", [&] {
             c.dm.T_PriceGrp.setFiltered(false);
             // An empty index name list restores the key order.
             c.dm.T_PriceGrp.setIndexFieldNames(QString());
         },
         {QStringLiteral("Ручки офисные"), start[2], start[3], QStringLiteral("Замки")}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(names(*grid->model()), s.rows);
        QStringList sorted = s.rows;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        EXPECT_EQ(names(byName), sorted) << "the sorted view holds the same rows";
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
}

// A proxy and a second view over it follow every change of the grid's table,
// whoever makes it: each change is announced while the grid still shows the
// rows as they were, the proxy holds the grid's rows afterwards, and a new
// order keeps the second view on its record.
TEST_F(GridTest, ProxyAndSecondViewFollowEveryChangeOfTheTable)
{
    priceGroups();
    TDataTable &t = c.dm.T_PriceGrp;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(grid->model());
    QAbstractItemModelTester gridTester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto *second = new QTableView(&window);
    second->setModel(&proxy);
    window.layout()->addWidget(second);
    // The new view is laid out before the watches take their first snapshot of the rows.
    QApplication::processEvents();
    ModelChangeWatch gridWatch(*grid->model()), proxyWatch(proxy);
    auto names = [](const QAbstractItemModel &m) {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.index(r, 1).data().toString();
        return out;
    };

    struct Step
    {
        const char *what;
        std::function<void()> act;
        QStringList rows;     // the grid's names afterwards
        bool keepsPlace = false; // the second view stays on its record
    };
    const QString fittings = QStringLiteral("Фурнитура"), handles = QStringLiteral("Ручки"),
                  seals = QStringLiteral("Уплотнители"), hinges = QStringLiteral("Петли"),
                  locks = QStringLiteral("Замки"), posts = QStringLiteral("Стулпы"), anchors = QStringLiteral("Анкеры");
    const Step steps[] = {
        {"sort by name", [&] { t.setIndexFieldNames(QStringLiteral("Name")); }, {hinges, handles, seals, fittings},
         true},
        {"filter", [&] {
             t.setFilter(QStringLiteral("GroupID > 1"));
             t.setFiltered(true);
         },
         {hinges, handles, seals}},
        {"refresh after another workplace wrote", [&] {
             // Another workplace adds 7 "Замки" and removes GroupID 2 ("Ручки"); with the filter
             // GroupID > 1 and the Name order, the result is Замки, Петли, Уплотнители.
             c.sql(QStringLiteral("insert into PriceGrp(GroupID, Name) values (7, 'Замки');"
                                  "delete from PriceGrp where GroupID = 2;"));
             t.refresh();
         },
         {locks, hinges, seals}},
        {"insert", [&] { go(1, 0); key(Qt::Key_Insert); }, {locks, QString(), hinges, seals}},
        {"type into the new record", [&] { go(1, 1); type(posts); }, {locks, posts, hinges, seals}},
        {"cancel", [&] { key(Qt::Key_Escape); }, {locks, hinges, seals}},
        {"insert and post", [&] {
             go(0, 0);
             key(Qt::Key_Insert);
             type(QStringLiteral("9"));
             go(0, 1);
             type(posts);
             key(Qt::Key_Down);
         },
         {locks, hinges, posts, seals}},
        {"change a name and leave the row", [&] { go(1, 1); type(anchors); key(Qt::Key_Down); },
         {anchors, locks, posts, seals}},
        {"delete", [&] {
             grid->setConfirmDelete(false);
             go(0, 0);
             key(Qt::Key_Delete, Qt::ControlModifier);
         },
         {locks, posts, seals}},
        {"filter off", [&] { t.setFiltered(false); }, {locks, posts, seals, fittings}},
        {"own order", [&] { t.setIndexFieldNames(QString()); }, {fittings, seals, locks, posts}, true},
        {"insert, then delete the new record with a marked one", [&] {
             go(1, 0);
             key(Qt::Key_Insert);
             // In the own order, row 1 is "Уплотнители"; the insert pushes it to row 2, where it
             // is marked. Ctrl+Delete then drops the new record and deletes the marked one,
             // leaving Фурнитура, Замки, Стулпы. Deletion confirmation has stayed off since the
             // earlier delete step.
             grid->selectionModel()->select(cell(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
             key(Qt::Key_Delete, Qt::ControlModifier);
         },
         {fittings, locks, posts}},
        {"delete two marked rows", [&] {
             go(1, 0);
             // The current row "Замки" and the marked row "Стулпы" are deleted together.
             grid->selectionModel()->select(cell(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
             key(Qt::Key_Delete, Qt::ControlModifier);
         },
         {fittings}},
        {"close", [&] { t.close(); }, {}},
        {"open", [&] { t.open(); }, {fittings}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        QString place;
        // The second view is put on proxy row 1 before the step, and the same record must still be
        // current after it. Only the two reordering steps check this.
        if (s.keepsPlace) {
            second->setCurrentIndex(proxy.index(1, 1));
            place = second->currentIndex().data().toString();
            ASSERT_FALSE(place.isEmpty());
        }
        s.act();
        QApplication::processEvents(); // both views paint what they were told
        EXPECT_EQ(names(*grid->model()), s.rows);
        EXPECT_EQ(modelRows(proxy), modelRows(*grid->model())) << "the proxy holds the grid's rows";
        // Every change that was announced has also been finished.
        EXPECT_FALSE(gridWatch.isOpen());
        if (s.keepsPlace) {
            EXPECT_EQ(second->currentIndex().data().toString(), place);
        }
    }
    EXPECT_EQ(gridWatch.faults(), QStringList());
    EXPECT_EQ(proxyWatch.faults(), QStringList());
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
}

// --------------------------------------------------------------- grid keys

TEST_F(GridTest, DeleteKeysAskFirst)
{
    struct Case
    {
        const char *what;
        Qt::KeyboardModifiers mods;
        QList<int> marked; // rows marked besides the current one
        bool confirm;      // the grid confirms deletions
        bool answer;
        QString question;
        QStringList left;  // GroupIDs that stay
    };
    const Case cases[] = {
        {"current, cancelled", Qt::ControlModifier, {}, true, false, QStringLiteral("Удалить запись?"),
         {"1", "2", "3", "4"}},
        {"current", Qt::ControlModifier, {}, true, true, QStringLiteral("Удалить запись?"), {"1", "3", "4"}},
        {"current, no confirmation", Qt::ControlModifier, {}, false, true, QString(), {"1", "3", "4"}},
        {"three marked", Qt::ControlModifier, {0, 3}, true, true, QStringLiteral("Удалить 3 записей?"), {"3"}},
        {"three marked, cancelled", Qt::ControlModifier, {0, 3}, true, false, QStringLiteral("Удалить 3 записей?"),
         {"1", "2", "3", "4"}},
        {"all", Qt::ControlModifier | Qt::ShiftModifier, {}, true, true, QStringLiteral("Удалить все записи?"), {}},
        {"all, cancelled", Qt::ControlModifier | Qt::ShiftModifier, {}, true, false,
         QStringLiteral("Удалить все записи?"), {"1", "2", "3", "4"}},
    };
    priceGroups();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Each case begins from the same four rows, and the current row 1 is GroupID 2.
        c.sql(QStringLiteral("delete from PriceGrp; insert into PriceGrp(GroupID, Name) values (1,'a'),(2,'b'),(3,'c'),(4,'d');"));
        c.dm.T_PriceGrp.refresh();
        messages.clear();
        grid->setConfirmDelete(k.confirm);
        go(1, 0);
        for (int r : k.marked)
            grid->selectionModel()->select(cell(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // An answer is queued only when the case expects the grid to ask a question.
        if (!k.question.isEmpty())
            messages.queueAnswer(k.answer);
        // "three marked": the current row 1 plus rows 0 and 3 deletes GroupIDs 1, 2 and 4, which
        // leaves only 3; with Shift, every row goes.
        key(Qt::Key_Delete, k.mods);
        EXPECT_EQ(messages.texts(Kind::OkCancel), k.question.isEmpty() ? QStringList() : QStringList{k.question});
        EXPECT_EQ(c.stored(QStringLiteral("select GroupID from PriceGrp order by GroupID")), k.left);
        EXPECT_EQ(grid->model()->rowCount(), k.left.size());
    }
}

TEST_F(GridTest, ReadOnlyGridChangesNothing)
{
    priceGroups();
    grid->setReadOnly(true);
    int copies = 0, pastes = 0;
    // The paste and clone handlers share one counter, so pastes counts any change through the
    // clipboard keys.
    grid->setClipboardHandlers([&] { ++copies; }, [&] { ++pastes; }, [&] { ++pastes; });
    go(1, 1);
    key(Qt::Key_Delete, Qt::ControlModifier);
    key(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Insert);
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_B, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_FALSE(grid->editor().isEditing());
    EXPECT_EQ(pastes, 0);
    EXPECT_EQ(copies, 1) << "copying changes nothing";
}

TEST_F(GridTest, ClipboardHandlerKeysInBothLayouts)
{
    priceGroups();
    QStringList calls;
    grid->setClipboardHandlers([&] { calls << QStringLiteral("copy"); }, [&] { calls << QStringLiteral("paste"); },
                               [&] { calls << QStringLiteral("clone"); });
    key(Qt::Key_C, Qt::ControlModifier);
    // Ctrl+Shift+C calls the copy handler too, as the second entry of the expected list shows.
    key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_B, Qt::ControlModifier);
    // The same keys with the Russian layout: С, М, И.
    EXPECT_TRUE(HandleGridKey(*grid, 0x0421, Qt::ControlModifier, [&] { calls << QStringLiteral("copy"); }));
    EXPECT_TRUE(HandleGridKey(*grid, 0x041C, Qt::ControlModifier, {}, [&] { calls << QStringLiteral("paste"); }));
    EXPECT_TRUE(HandleGridKey(*grid, 0x0418, Qt::ControlModifier, {}, {}, [&] { calls << QStringLiteral("clone"); }));
    EXPECT_FALSE(HandleGridKey(*grid, Qt::Key_V, Qt::ControlModifier)) << "no handler: the key is not used";
    EXPECT_EQ(calls, (QStringList{QStringLiteral("copy"), QStringLiteral("copy"), QStringLiteral("paste"),
                                  QStringLiteral("clone"), QStringLiteral("copy"), QStringLiteral("paste"),
                                  QStringLiteral("clone")}));
}

TEST_F(GridTest, CtrlAndShiftInsertCopyAndPasteTheField)
{
    make(c.dm.T_Catalog, {{QStringLiteral("Article")}, {QStringLiteral("CurrencyLookup")}, {QStringLiteral("Price")}});
    go(7, 1);
    key(Qt::Key_Insert, Qt::ControlModifier);
    // Row 7 shows the currency's name, but Ctrl+Insert copies the stored key.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3")) << "a lookup field copies its key";
    go(7, 2);
    key(Qt::Key_Insert, Qt::ControlModifier);
    // The amount is copied without the trailing zeros the cell shows.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("14,6"));

    go(0, 2);
    // Shift+Insert pastes the copied "14,6" into row 0 and starts Edit; the value is posted only
    // when the row is left.
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(grid->editor().state(), TDataEditor::State::Edit);
    EXPECT_EQ(shown(0, 2), QStringLiteral("14,6000"));
    go(0, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("3"));
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(shown(0, 1), QStringLiteral("USD"));
    key(Qt::Key_Down);
    EXPECT_EQ(c.stored(QStringLiteral("select Price, Currency from Catalog where ID = 'K-1001'")),
              QStringList{QStringLiteral("14.6|3")});

    // Not while a cell editor is open: the editor has the keys then.
    go(1, 0);
    QTest::keyClick(grid, Qt::Key_F2);
    // Neither key is handled while the editor is open, so no record is added and the row count
    // stays at 12.
    EXPECT_FALSE(HandleGridKey(*grid, Qt::Key_Insert, Qt::NoModifier));
    EXPECT_FALSE(HandleGridKey(*grid, Qt::Key_Insert, Qt::ShiftModifier));
    EXPECT_EQ(grid->model()->rowCount(), 12);
}

TEST_F(GridTest, InsertIsRefusedWhereNewRecordsAreNot)
{
    priceGroups();
    grid->setAllowInsert(false);
    key(Qt::Key_Insert);
    EXPECT_FALSE(grid->editor().isEditing());
    grid->setAllowDelete(false);
    // With both insert and delete switched off, Ctrl+Delete neither asks a question nor removes a
    // row.
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(grid->model()->rowCount(), 4);
}

// --------------------------------------------------------------- navigator

TEST_F(GridTest, NavigatorMovesEditsAndFollowsTheState)
{
    // 25 price groups: pages of ten rows.
    QString script = QStringLiteral("delete from PriceGrp;");
    for (int i = 1; i <= 25; ++i)
        script += QStringLiteral("insert into PriceGrp(GroupID, Name) values (%1, 'Группа %1');").arg(i);
    c.sql(script);
    c.dm.T_PriceGrp.refresh();
    priceGroups();
    TDBNavigator nav(&window);
    nav.setGrid(grid);
    auto enabled = [&nav](TDBNavigator::Button b) { return nav.button(b)->isEnabled(); };

    EXPECT_FALSE(enabled(TDBNavigator::First));
    EXPECT_FALSE(enabled(TDBNavigator::Prior));
    EXPECT_TRUE(enabled(TDBNavigator::Next));
    EXPECT_FALSE(enabled(TDBNavigator::Post));
    nav.button(TDBNavigator::NextPage)->click();
    EXPECT_EQ(grid->currentIndex().row(), 10);
    nav.button(TDBNavigator::NextPage)->click();
    nav.button(TDBNavigator::NextPage)->click();
    // Three pages from row 0 would reach row 30; the third press stops at row 24, the last.
    EXPECT_EQ(grid->currentIndex().row(), 24) << "no further than the last row";
    EXPECT_FALSE(enabled(TDBNavigator::Last));
    nav.button(TDBNavigator::PriorPage)->click();
    // One page back from row 24 is row 14; Prior then lands on row 13, which is GroupID 14.
    EXPECT_EQ(grid->currentIndex().row(), 14);
    nav.button(TDBNavigator::Prior)->click();
    EXPECT_EQ(c.dm.T_PriceGrp.asInteger(QStringLiteral("GroupID")), 14);

    grid->setCurrentIndex(cell(13, 1));
    nav.button(TDBNavigator::Edit)->click();
    EXPECT_EQ(grid->editor().state(), TDataEditor::State::Edit);
    EXPECT_TRUE(enabled(TDBNavigator::Post));
    EXPECT_FALSE(enabled(TDBNavigator::Edit));
    EXPECT_FALSE(enabled(TDBNavigator::Refresh));
    // The new name is set only if a line editor took the focus; otherwise the stored-name check
    // below fails.
    if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        line->setText(QStringLiteral("Четырнадцатая"));
    nav.button(TDBNavigator::Post)->click();
    EXPECT_EQ(c.stored(QStringLiteral("select Name from PriceGrp where GroupID = 14")),
              QStringList{QStringLiteral("Четырнадцатая")});

    nav.button(TDBNavigator::Insert)->click();
    EXPECT_EQ(grid->editor().state(), TDataEditor::State::Insert);
    nav.button(TDBNavigator::Cancel)->click();
    EXPECT_FALSE(grid->editor().isEditing());
    EXPECT_EQ(grid->model()->rowCount(), 25);

    EXPECT_EQ(c.dm.T_PriceGrp.asInteger(QStringLiteral("GroupID")), 14);
    EXPECT_EQ(grid->currentIndex().row(), 13);
    nav.setConfirmDelete(false);
    // Called on the navigator itself, with confirmation off, so the deletion happens without a
    // question.
    nav.click(TDBNavigator::Delete);
    EXPECT_TRUE(messages.isEmpty()) << "the navigator deletes without asking";
    EXPECT_EQ(c.stored(QStringLiteral("select count(*) from PriceGrp where GroupID = 14")), QStringList{QStringLiteral("0")});
    nav.button(TDBNavigator::First)->click();
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

// "Обновить экран" from the keyboard: F5 in the grid reads what another
// workplace wrote; not while a record is being edited (the button is grey
// then), and not when the navigator does not offer the button.
TEST_F(GridTest, F5RefreshesLikeTheNavigatorButton)
{
    priceGroups();
    TDBNavigator nav(&window);
    nav.setGrid(grid);
    EXPECT_TRUE(nav.button(TDBNavigator::Refresh)->toolTip().endsWith(QStringLiteral("(F5)")))
        << nav.button(TDBNavigator::Refresh)->toolTip().toStdString();
    const int before = grid->model()->rowCount();
    int added = 0;
    // Each call writes a new row under the next ID: 901, then 902, then 903.
    const auto writeElsewhere = [&] {
        ++added;
        c.sql(QStringLiteral("insert into PriceGrp(GroupID, Name) values (%1, 'Снаружи')").arg(900 + added));
    };
    struct Step
    {
        const char *what;
        std::function<void()> setUp;
        // This count is cumulative over the steps, so a step that reads nothing repeats the
        // previous number.
        int shownAfterF5; // rows beyond the first count
    };
    const Step steps[] = {
        {"a row written elsewhere, F5 in the grid", [&] { writeElsewhere(); }, 1},
        {"while a record is edited nothing is read",
         [&] {
             writeElsewhere();
             go(0, 1);
             nav.click(TDBNavigator::Edit);
             ASSERT_TRUE(grid->editor().isEditing());
         },
         1},
        {"edit dropped: F5 reads it", [&] { nav.click(TDBNavigator::Cancel); }, 2},
        {"button not offered",
         [&] {
             writeElsewhere();
             // Row 903 is written, but with the Refresh button hidden F5 does not read it.
             nav.setVisibleButtons({TDBNavigator::First, TDBNavigator::Last});
         },
         2},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.setUp();
        QWidget *focus = QApplication::focusWidget();
        // F5 goes to whatever has the focus inside the grid, such as an open cell editor.
        ASSERT_TRUE(focus == grid || grid->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_F5);
        EXPECT_EQ(grid->model()->rowCount(), before + s.shownAfterF5);
    }
    nav.setVisibleButtons({TDBNavigator::Refresh});
    QTest::keyClick(grid, Qt::Key_F5);
    // The button is offered again, so F5 now reads row 903 as well.
    EXPECT_EQ(grid->model()->rowCount(), before + 3);
}

TEST_F(GridTest, AskedValueComesFromTheInputBox)
{
    priceGroups();
    go(3, 0); // "Петли"
    TRecClipBoard clip;
    clip.AskValue = QtInputQuery;
    // The current record, "Петли", is copied; pasting asks for a new GroupID with this prompt
    // through QtInputQuery.
    clip.CopyRecords(&c.dm.T_PriceGrp, {}, false, QStringLiteral("Код новой группы:"), QStringLiteral("GroupID"), {},
                     grid->rowSelection());
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        QString prompt;
        // PasteRecords blocks inside the input box, so the driver fills in 8 and closes the box
        // from within its event loop.
        ModalDriver driver([&](QWidget *w) {
            auto *box = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(box, nullptr);
            prompt = box->labelText();
            box->setTextValue(QStringLiteral("8"));
            ok ? box->accept() : box->reject();
        });
        // The first pass accepts and inserts a copy under GroupID 8. The second rejects and
        // inserts nothing, so there are still five rows, and the row found for GroupID 8 is the
        // one from the first pass.
        clip.PasteRecords(&c.dm.T_PriceGrp, true);
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(prompt, QStringLiteral("Код новой группы:"));
        EXPECT_FALSE(grid->editor().isEditing());
        EXPECT_EQ(grid->model()->rowCount(), 5);
        // Reduce_2 shows that fields other than the asked key are taken from the copied record.
        EXPECT_EQ(c.stored(QStringLiteral("select GroupID, Name, Reduce_2 from PriceGrp where GroupID = 8")),
                  QStringList{QStringLiteral("8|Петли|2")});
    }
}
