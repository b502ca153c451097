// The order register window in the main window: opening it once, the rows
// of other workplaces after a refresh, registering through the open dialog,
// marks by the "[...]" column, its title and Shift, the files handed to a new
// selection, deleting (asked, and Ctrl+Del unasked) and archiving with the
// files moved, sorting by menu and title, search by the current column,
// opening an order, emptying, the details page and the commands' state; on
// a register in a folder and on a database server.
#include "windows/OrderLst.h"

#include "core/Database.h"
#include "core/SqlDialect.h"
#include "model/Order.h"
#include "model/OrderRegister.h"
#include "support/QStringPrinter.h"
#include "windows/Main.h"
#include "windows/OrderForm.h"
#include "windows/WindowHooks.h"
#include "WindowsFixture.h"
#include "WindowsTestSupport.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

// Texts in failure messages.
inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

// Builds a QString from UTF-8 bytes, so the Cyrillic literals in these tests compare equal to the
// texts the window shows.
QString u(const char *s) { return QString::fromUtf8(s); }

// Fixture for every case: it puts the order list form in place, names the Recycled and Archive
// folders under the data folder, and gives helpers that write order files, open the register
// window, read a column, set the current cell and mark rows.
struct RegisterWindow : kvtest::WindowsFixture
{
    RegisterWindow()
    {
        // Deleting with MoveToRecycled set moves order files into the first folder, and archiving
        // moves them into the second; the cases list their contents by name.
        RecycledDir = DataDir + QStringLiteral("/Recycled");
        ArchiveDir = DataDir + QStringLiteral("/Archive");
        InstallOrderListForm();
        // The register really is where the test case says.
        const QSqlDatabase db = QSqlDatabase::database(dm->connectionName(DatabaseKind::Registry), false);
        // Both sides are booleans: the registry connection must use PostgreSQL exactly when the
        // case runs on the server backend, and must use something else otherwise.
        EXPECT_EQ(sqlBackend(db) == SqlBackend::PostgreSQL, kvtest::currentBackend() == kvtest::Backend::Server);
    }
    // Resets the window hooks, so a hook installed by one case, such as the selection factory in
    // the marks case, does not reach the next case.
    ~RegisterWindow() { windowHooks() = WindowHooks(); }

    // Writes an order file called name into OrdersDir with the given number, customer, object and
    // date, and returns its full path without registering it; the date is stored through
    // toOleDate, and the default serves cases where the date plays no part.
    QString order(const QString &name, const QString &no, const QString &customer, const QString &object,
                  const QDate &date = QDate(2024, 3, 1))
    {
        TkvfOrder o;
        o.OrderNo = no;
        o.Customer = customer;
        o.ObjectName = object;
        o.OrderDate = toOleDate(date);
        o.Currency = 1;
        const QString path = OrdersDir + QLatin1Char('/') + name;
        // A failed save is recorded but the path is still returned, so the case goes on and fails
        // later where it uses the file.
        EXPECT_TRUE(o.SaveToFile(path));
        return path;
    }
    // Three orders registered before the window opens.
    void threeOrders()
    {
        // files keeps the writing order: files[0] is b.kfo370 (B-2), files[1] is a.kfo370 (A-1)
        // and files[2] is c.kfo370 (C-3), while the grid lists them by number as A-1, B-2, C-3;
        // later cases index files with this mapping.
        files << order(QStringLiteral("b.kfo370"), QStringLiteral("B-2"), u("Петров"), u("Баня"), QDate(2024, 3, 3))
              << order(QStringLiteral("a.kfo370"), QStringLiteral("A-1"), u("Сидоров"), u("Дача"), QDate(2024, 3, 9))
              << order(QStringLiteral("c.kfo370"), QStringLiteral("C-3"), u("Антонов"), u("Веранда"), QDate(2024, 3, 1));
        // A register of its own writes the rows before any window exists, so the window has to
        // read them when it opens.
        TOrderRegister reg;
        ASSERT_EQ(RegisterOrderFiles(reg, files).added, 3);
    }
    // Asks the main window for the register window and returns the child that is then active;
    // processEvents lets the request finish first, and the model contract is checked on the grid
    // once it exists.
    TOrderListForm &open()
    {
        mainForm().ShowOrderList();
        QApplication::processEvents();
        auto *f = qobject_cast<TOrderListForm *>(mainForm().activeChild());
        EXPECT_NE(f, nullptr);
        if (f)
            kvtest::checkModelContract(f->OrderGrid);
        return *f;
    }
    // Reads column c of every row as display text, in the model's current row order, which is what
    // the sort and search cases compare.
    QStringList column(TOrderListForm &f, int c)
    {
        QStringList out;
        for (int r = 0; r < f.Model->rowCount(); ++r)
            out << f.Model->index(r, c).data().toString();
        return out;
    }
    // Makes the given row current; the column matters to search, which looks in the current
    // column.
    void setCurrent(TOrderListForm &f, int row, int col = TOrderListModel::NoCol)
    {
        f.OrderGrid->setCurrentIndex(f.Model->index(row, col));
    }
    void mark(TOrderListForm &f, int row)
    {
        // Marks go through setData with a check state on the "[...]" column, as a click there
        // would.
        f.Model->setData(f.Model->index(row, TOrderListModel::MarkCol), Qt::Checked, Qt::CheckStateRole);
    }
    // File names only, sorted by name, so comparisons do not depend on the order the file system
    // lists them.
    QStringList filesIn(const QString &dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

    // Paths of the files written by threeOrders, in writing order.
    QStringList files;
};

// Every case on a register in a folder and on the test server.
KVTEST_BOTH_BACKENDS(RegisterWindowTest);

TEST_P(RegisterWindowTest, OpensOnceWithItsMenusAndTheNumberOfOrders)
{
    RegisterWindow w;
    w.threeOrders();
    TOrderListForm &f = w.open();
    w.mainForm().ShowOrderList(); // a second request activates the first window
    QApplication::processEvents();
    // One child only: the repeated request made no second register window.
    EXPECT_EQ(w.mainForm().children().size(), 1);
    EXPECT_EQ(f.kind(), TChildForm::Kind::Register);
    // The first page is current on opening, and the two page titles follow.
    EXPECT_EQ(f.PC->currentIndex(), 0);
    EXPECT_EQ(f.PC->tabText(0), u("Реестр заказов"));
    EXPECT_EQ(f.PC->tabText(1), u("Реквизиты"));
    QStringList menus;
    for (QAction *a : w.mainForm().menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus.mid(0, 3), (QStringList{u("&Файл"), u("&Реестр заказов"), u("Сортировать")}));
    QStringList items;
    for (QAction *a : f.RegisterMenu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{u("Зарегистрировать заказ"), u("Открыть заказ"), u("&Удалить заказ"),
                                  u("Перенести в архив"), u("Обновить данные"), QStringLiteral("-"),
                                  u("Очистить реестр"), QStringLiteral("-"), u("Найти...")}));
    EXPECT_EQ(f.FindItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    // No sort item is checked on opening, even though the rows come in number order.
    for (QAction *a : f.SortMenu->actions())
        EXPECT_FALSE(a->isChecked()) << a->text();
    // Status field 0 counts the rows: three orders give "Заказов: 3".
    EXPECT_EQ(w.mainForm().statusText(0), u("Заказов: 3"));
    EXPECT_EQ(w.column(f, TOrderListModel::NoCol), (QStringList{"A-1", "B-2", "C-3"}));
    // Rows are still in number order, so the dates, shown as day.month.year, are not sorted here.
    EXPECT_EQ(w.column(f, TOrderListModel::DateCol), (QStringList{"09.03.2024", "03.03.2024", "01.03.2024"}));
    EXPECT_EQ(f.Model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("[...]"));
    EXPECT_TRUE(f.OrderGrid->alternatingRowColors());
    // The fixed column marks the current row only.
    w.setCurrent(f, 2);
    QStringList indicator;
    for (int r = 0; r < f.Model->rowCount(); ++r)
        indicator << f.Model->headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
    // Only row 2, the current one, shows the arrow in the vertical header; the other rows show an
    // empty string.
    EXPECT_EQ(indicator, (QStringList{QString(), QString(), u("►")}));
    EXPECT_TRUE(w.mainForm().OrderLstToolBar->isVisibleTo(&w.mainForm()));
    // Both save items are off while the register is active, and delete on the toolbar is on
    // because rows exist.
    EXPECT_FALSE(w.mainForm().SaveItem->isEnabled());
    EXPECT_FALSE(w.mainForm().SaveAsItem->isEnabled());
    EXPECT_TRUE(w.mainForm().DeleteRegOrderBut->isEnabled());
}

TEST_P(RegisterWindowTest, CommandsThatNeedRowsAreOffWhileTheRegisterIsEmpty)
{
    RegisterWindow w;
    TOrderListForm &f = w.open();
    EXPECT_EQ(w.mainForm().statusText(0), u("Заказов: 0"));
    // Every command that needs a row, refresh included, is off with no rows; registering, emptying
    // and search stay on.
    for (QAction *a : {f.OpenItem, f.DeleteItem, f.ArchiveItem, f.RefreshItem, w.mainForm().OpenRegOrderBut,
                       w.mainForm().DeleteRegOrderBut, w.mainForm().MoveToArchiveBut})
        EXPECT_FALSE(a->isEnabled()) << a->text();
    for (QAction *a : {f.RegisterItem, f.EmptyItem, f.FindItem})
        EXPECT_TRUE(a->isEnabled()) << a->text();
    EXPECT_TRUE(f.OrderFileEdit->isReadOnly());
    EXPECT_TRUE(f.Memo->isReadOnly());
    // Nothing to delete, archive or empty: no question is asked.
    f.DeleteOrders(true);
    f.ArchiveOrders(true);
    f.EmptyRegister();
    EXPECT_TRUE(w.messages.isEmpty());
}

TEST_P(RegisterWindowTest, RowsOfOtherWorkplacesShowAfterARefresh)
{
    RegisterWindow w;
    w.threeOrders();
    TOrderListForm &f = w.open();
    // Another workplace: its own connection to the same database.
    const QString other = QStringLiteral("other_workplace");
    openDatabase(DatabaseKind::Registry, RegistryLocation(), other);
    {
        // The inner block destroys reg before the connection it names is closed.
        TOrderRegister reg(other);
        const QString d = w.order(QStringLiteral("d.kfo370"), QStringLiteral("D-4"), u("Орлов"), u("Склад"));
        ASSERT_EQ(RegisterOrderFiles(reg, {d}).added, 1);
        ASSERT_TRUE(reg.remove(QStringLiteral("B-2")));
    }
    closeDatabase(other);
    // The window does not see the other workplace's writes until it refreshes: it still has the
    // three original rows.
    EXPECT_EQ(f.Model->rowCount(), 3);
    f.RefreshTable();
    f.UpdateCommands();
    // D-4 was added and B-2 removed by the other workplace; the count stays 3 because one row came
    // and one went.
    EXPECT_EQ(w.column(f, TOrderListModel::NoCol), (QStringList{"A-1", "C-3", "D-4"}));
    EXPECT_EQ(w.mainForm().statusText(0), u("Заказов: 3"));
}

// A proxy and a second view over the register's rows follow every command
// and every change of its table: each change is announced while the rows
// still read as before, the proxy holds the register's rows afterwards, and
// a new order keeps the second view on its order.
TEST_P(RegisterWindowTest, ProxyAndSecondViewFollowEveryChange)
{
    RegisterWindow w;
    w.threeOrders();
    TOrderListForm &f = w.open();
    TDataTable &t = f.Model->table();
    // The tester runs in fatal mode on the proxy, so any broken sequence of model signals aborts
    // the case at once.
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(f.Model);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A second view, shown, over the proxy, so its current index has to follow row moves and
    // removals.
    QTableView second;
    second.setModel(&proxy);
    second.resize(600, 300);
    second.show();
    QApplication::processEvents();
    // Watches on the model and the proxy collect faults in the change announcements; they are read
    // once after all steps.
    kvtest::ModelChangeWatch watch(*f.Model), proxyWatch(proxy);

    // Each step names an action, the number column it must leave, and whether the second view's
    // current order must survive it.
    struct Step
    {
        const char *what;
        std::function<void()> act;
        QStringList numbers;     // the register's rows afterwards
        bool keepsPlace = false; // the second view stays on its order
    };
    // Traced: by date 01.03 C-3, 03.03 B-2, 09.03 A-1; by object Баня B-2, Веранда C-3, Дача A-1;
    // E-5's Гараж falls between Веранда and Дача; the refresh adds D-4 (Склад, last) and drops
    // B-2; the filter hides A-1 (Сидоров); deleting row 0 removes C-3; filter off brings A-1 back
    // between E-5 and D-4; the empty sort name returns to number order.
    const Step steps[] = {
        {"sort by date", [&] { f.SortBy(QStringLiteral("Date")); }, {"C-3", "B-2", "A-1"}, true},
        {"sort by object by its title", [&] { f.TitleClicked(TOrderListModel::ObjectCol); }, {"B-2", "C-3", "A-1"},
         true},
        {"register an order", [&] {
             const QString e = w.order(QStringLiteral("e.kfo370"), QStringLiteral("E-5"), u("Жуков"), u("Гараж"));
             // The queued answer is handed to the next file dialog, which thereby selects
             // e.kfo370.
             w.fileAnswers.push_back({{e}, 0});
             f.RegisterOrderFiles();
         },
         {"B-2", "C-3", "E-5", "A-1"}},
        {"refresh after another workplace wrote", [&] {
             const QString other = QStringLiteral("other_workplace");
             openDatabase(DatabaseKind::Registry, RegistryLocation(), other);
             {
                 TOrderRegister reg(other);
                 const QString d = w.order(QStringLiteral("d.kfo370"), QStringLiteral("D-4"), u("Орлов"), u("Склад"));
                 ASSERT_EQ(RegisterOrderFiles(reg, {d}).added, 1);
                 ASSERT_TRUE(reg.remove(QStringLiteral("B-2")));
             }
             closeDatabase(other);
             f.RefreshTable();
         },
         {"C-3", "E-5", "A-1", "D-4"}},
        {"filter", [&] {
             // The filter is set on the table under the model, not through a window command; the
             // step checks that the model and proxy follow it too.
             t.setFilter(u("Customer <> 'Сидоров'"));
             t.setFiltered(true);
         },
         {"C-3", "E-5", "D-4"}},
        {"delete the current order", [&] {
             w.setCurrent(f, 0);
             // false deletes without asking.
             f.DeleteOrders(false);
         },
         {"E-5", "D-4"}},
        {"filter off", [&] { t.setFiltered(false); }, {"E-5", "A-1", "D-4"}},
        {"own order", [&] { f.SortBy(QString()); }, {"A-1", "D-4", "E-5"}, true},
        {"empty the register", [&] {
             // Emptying asks first; the queued yes lets it go on.
             w.messages.queueAnswer(true);
             f.EmptyRegister();
         },
         {}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        QString place;
        if (s.keepsPlace) {
            // The proxy neither sorts nor filters, so its row 1 is the register's row 1; that
            // order's number is kept to compare after the step.
            second.setCurrentIndex(proxy.index(1, TOrderListModel::NoCol));
            place = second.currentIndex().data().toString();
            ASSERT_FALSE(place.isEmpty());
        }
        s.act();
        // Both views handle the queued changes here, so painting from rows that no longer exist
        // would show up now.
        QApplication::processEvents(); // both views paint what they were told
        EXPECT_EQ(w.column(f, TOrderListModel::NoCol), s.numbers);
        EXPECT_EQ(kvtest::modelRows(proxy), kvtest::modelRows(*f.Model)) << "the proxy holds the register's rows";
        // No change announcement may still be open when a step ends.
        EXPECT_FALSE(watch.isOpen());
        if (s.keepsPlace) {
            EXPECT_EQ(second.currentIndex().data().toString(), place);
        }
    }
    // Faults gathered across all steps are checked once, after the last.
    EXPECT_EQ(watch.faults(), QStringList());
    EXPECT_EQ(proxyWatch.faults(), QStringList());
    EXPECT_EQ(w.messages.count(Kind::Error), 0) << w.messages.texts().join(QLatin1Char('\n'));
}

TEST_P(RegisterWindowTest, RegisteringAsksForFilesOfBothOrderExtensions)
{
    RegisterWindow w;
    TOrderListForm &f = w.open();
    // The second page is made current first, so the case can check that registering returns to the
    // first page.
    f.PC->setCurrentIndex(1);
    const QString a = w.order(QStringLiteral("a.kfo370"), QStringLiteral("A-1"), u("Сидоров"), u("Дача"));
    // Its number "a-1" differs from A-1 only in letter case.
    const QString b = w.order(QStringLiteral("b.kfo370"), QStringLiteral("a-1"), u("Петров"), u("Баня"));
    w.fileAnswers.push_back({{a, b}, 0});
    f.RegisterOrderFiles();
    ASSERT_EQ(w.dialogs.size(), 1);
    const FileDialogSetup &s = w.dialogs.first();
    EXPECT_EQ(s.title, u("Открыть заказ..."));
    EXPECT_EQ(s.directory, OrdersDir);
    EXPECT_TRUE(s.multiSelect);
    EXPECT_FALSE(s.save);
    EXPECT_EQ(s.filterIndex, 1);
    // The filter is split on '|', and its first section is the order entry checked below.
    const QString first = s.filter.section(QLatin1Char('|'), 0, 0);
    EXPECT_TRUE(first.startsWith(u("Заказ ("))) << first;
    EXPECT_TRUE(first.contains(QStringLiteral("*.kfo370"))) << first;
    // The trailing space makes sure *.kfo is a pattern of its own, not just the start of *.kfo370.
    EXPECT_TRUE(first.contains(QStringLiteral("*.kfo "))) << first;
    EXPECT_EQ(f.PC->currentIndex(), 0);
    // The second file's number differs only in letter case.
    EXPECT_EQ(w.column(f, TOrderListModel::NoCol), QStringList{"A-1"});
    // The duplicate by case is rejected with one error, and only A-1 is registered.
    EXPECT_EQ(w.messages.count(Kind::Error), 1);
    EXPECT_EQ(w.mainForm().statusText(0), u("Заказов: 1"));
    // A cancelled dialog registers nothing.
    f.RegisterOrderFiles();
    EXPECT_EQ(f.Model->rowCount(), 1);
}

TEST_P(RegisterWindowTest, MarksDecideWhichFilesANewSelectionTakes)
{
    RegisterWindow w;
    w.threeOrders(); // files: b (B-2), a, c (C-3)
    TOrderListForm &f = w.open();
    // The form is used through its OrderFileSource interface, as a new selection would use it.
    const OrderFileSource &source = f;
    // "Новый" / "Выборка" offers the register as the source only when rows
    // are marked; the current row alone is no choice of orders.
    QList<TChildForm *> sources;
    // The hook records which window is passed as source and creates nothing, so the case sees only
    // that choice.
    windowHooks().CreateOrderSelectionForm = [&](TMainForm &, TChildForm *from) -> TChildForm * {
        sources << from;
        return nullptr;
    };
    w.setCurrent(f, 1);
    EXPECT_TRUE(source.SelectedOrderFiles().isEmpty());
    w.mainForm().NewSelection();
    // No source and no question: the current row alone does not count as chosen orders.
    EXPECT_EQ(sources, QList<TChildForm *>{nullptr});
    EXPECT_TRUE(w.messages.isEmpty()) << w.messages.texts().join(QLatin1Char('\n'));

    w.mark(f, 2);
    w.mark(f, 0);
    // Row 2 is C-3 (files[2]) and row 0 is A-1 (files[1]); the list follows the order of marking,
    // not the row order.
    EXPECT_EQ(source.SelectedOrderFiles(), (QStringList{w.files[2], w.files[1]})); // in marking order
    // The same question is asked each time; with no the selection gets no source, with yes it gets
    // the register window itself.
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        sources.clear();
        w.messages.clear();
        w.messages.queueAnswer(answer);
        w.mainForm().NewSelection();
        EXPECT_EQ(w.messages.texts(Kind::OkCancel), QStringList{u("Создать выборку на основании выделенных заказов?")});
        EXPECT_EQ(sources, QList<TChildForm *>{answer ? &f : nullptr});
    }
    {
        // A selection that took the marked orders clears the marks.
        w.mark(f, 1);
        OrderFileSource &taker = f;
        // ClearOrderMarks empties the marks; rows 2 and 0 are then marked again so the checks
        // below start from two marked rows.
        taker.ClearOrderMarks();
        EXPECT_TRUE(f.Model->marks().isEmpty());
        EXPECT_TRUE(source.SelectedOrderFiles().isEmpty());
        w.mark(f, 2);
        w.mark(f, 0);
    }
    // The check state reads back through data: row 2 checked, row 1 not.
    EXPECT_EQ(f.Model->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(f.Model->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // The "[...]" title toggles: with any mark it clears all, with none it marks every row; the
    // third click clears again before the Shift checks.
    f.TitleClicked(TOrderListModel::MarkCol); // some marked: clears
    EXPECT_TRUE(f.Model->marks().isEmpty());
    f.TitleClicked(TOrderListModel::MarkCol); // none marked: marks every row
    EXPECT_EQ(f.Model->marks(), (QStringList{"A-1", "B-2", "C-3"}));
    f.TitleClicked(TOrderListModel::MarkCol);

    // Shift with the arrow keys marks the rows passed over.
    w.setCurrent(f, 0);
    f.OrderGrid->setFocus();
    // From row 0, Shift+Down moves to row 1 and marks both rows passed, A-1 and B-2.
    QTest::keyClick(f.OrderGrid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(f.Model->marks(), (QStringList{"A-1", "B-2"}));
    EXPECT_EQ(f.OrderGrid->currentIndex().row(), 1);
    // Shift with a click marks from the current row to the clicked one.
    f.TitleClicked(TOrderListModel::MarkCol);
    w.setCurrent(f, 0);
    const QRect cell = f.OrderGrid->visualRect(f.Model->index(2, TOrderListModel::CustomerCol));
    // Shift with a click on row 2's customer cell marks rows 0 to 2.
    QTest::mouseClick(f.OrderGrid->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
    EXPECT_EQ(f.Model->marks(), (QStringList{"A-1", "B-2", "C-3"}));
}

TEST_P(RegisterWindowTest, DeletingAsksThenMovesTheFilesOfTheMarkedRows)
{
    RegisterWindow w;
    w.threeOrders();
    // A fourth order whose file has the base name of A-1's file.
    QDir().mkpath(OrdersDir + QStringLiteral("/old"));
    // D-4's file is old/a.kfo370, the same base name as A-1's a.kfo370, so moving both into one
    // folder needs a second name.
    const QString twin = w.order(QStringLiteral("old/a.kfo370"), QStringLiteral("D-4"), u("Орлов"), u("Склад"));
    {
        TOrderRegister reg;
        ASSERT_EQ(RegisterOrderFiles(reg, {twin}).added, 1);
    }
    // With MoveToRecycled set, the files of deleted rows go into RecycledDir.
    w.setup->MoveToRecycled = true;
    TOrderListForm &f = w.open();
    // Rows by number are A-1, B-2, C-3, D-4; marking D-4 first gives its file the plain name
    // a.kfo370, and A-1's file becomes a~1.kfo370.
    w.mark(f, 3); // D-4 first: its file takes the plain name
    w.mark(f, 0);
    w.mark(f, 2);
    // Declining keeps all four rows and all three marks.
    w.messages.queueAnswer(false);
    f.DeleteOrders(true);
    EXPECT_EQ(w.messages.texts(Kind::OkCancel), QStringList{u("Удалить заказ?")});
    EXPECT_EQ(f.Model->rowCount(), 4);
    EXPECT_EQ(f.Model->marks().size(), 3);

    w.messages.queueAnswer(true);
    f.DeleteOrders(true);
    EXPECT_EQ(w.column(f, TOrderListModel::NoCol), QStringList{"B-2"});
    EXPECT_TRUE(f.Model->marks().isEmpty());
    EXPECT_EQ(w.filesIn(RecycledDir), (QStringList{"a.kfo370", "a~1.kfo370", "c.kfo370"}));
    {
        TkvfOrder moved;
        // The file under the plain name holds D-4, so files were moved in marking order.
        ASSERT_TRUE(moved.LoadFromFile(RecycledDir + QStringLiteral("/a.kfo370")).loaded);
        EXPECT_EQ(moved.OrderNo, QStringLiteral("D-4"));
    }
    // D-4's file left its folder: it was moved, not copied.
    EXPECT_FALSE(QFileInfo::exists(twin));
    EXPECT_EQ(w.mainForm().statusText(0), u("Заказов: 1"));

    // Ctrl+Del in the grid deletes without asking; the toolbar's "В архив" asks.
    w.messages.clear();
    // No answer is queued; the case expects the question and B-2 still in place.
    w.mainForm().MoveToArchiveBut->trigger();
    EXPECT_EQ(w.messages.texts(Kind::OkCancel),
              QStringList{u("Поместить заказ в архив и удалить его из реестра?")});
    EXPECT_EQ(f.Model->rowCount(), 1);
    w.setup->MoveToRecycled = false;
    w.setCurrent(f, 0);
    f.OrderGrid->setFocus();
    // Ctrl+Del deletes without a question: the archive question stays the only OkCancel text.
    QTest::keyClick(f.OrderGrid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.Model->rowCount(), 0);
    EXPECT_EQ(w.messages.count(Kind::OkCancel), 1);
    // files[0] is b.kfo370, the file of B-2.
    EXPECT_TRUE(QFileInfo::exists(w.files[0])); // MoveToRecycled cleared: the file stays
}

TEST_P(RegisterWindowTest, ArchivingMovesTheCurrentRowsFile)
{
    RegisterWindow w;
    w.threeOrders();
    w.setup->MoveToRecycled = false;
    TOrderListForm &f = w.open();
    w.setCurrent(f, 1); // B-2, file b.kfo370
    w.messages.queueAnswer(true);
    // true asks first and the queued yes archives; with no marks only the current row is taken.
    f.ArchiveOrders(true);
    EXPECT_EQ(w.column(f, TOrderListModel::NoCol), (QStringList{"A-1", "C-3"}));
    EXPECT_EQ(w.filesIn(ArchiveDir), QStringList{"b.kfo370"});
    // b.kfo370 is gone from OrdersDir and lies in ArchiveDir, even with MoveToRecycled off.
    EXPECT_FALSE(QFileInfo::exists(w.files[0]));
}

TEST_P(RegisterWindowTest, SortingByMenuAndColumnTitle)
{
    RegisterWindow w;
    w.threeOrders();
    TOrderListForm &f = w.open();
    // Traced: customers Антонов C-3, Петров B-2, Сидоров A-1; dates ascending C-3, B-2, A-1;
    // objects Баня B-2, Веранда C-3, Дача A-1; the cost title gives number order with the number
    // item checked.
    const struct
    {
        std::function<void()> choose;
        QAction *item;
        QStringList numbers;
    } cases[] = {
        {[&] { f.TitleClicked(TOrderListModel::CustomerCol); }, f.SortCustomerItem, {"C-3", "B-2", "A-1"}},
        {[&] { f.TitleClicked(TOrderListModel::DateCol); }, f.SortDateItem, {"C-3", "B-2", "A-1"}},
        {[&] { f.SortObjectItem->trigger(); }, f.SortObjectItem, {"B-2", "C-3", "A-1"}},
        {[&] { f.TitleClicked(TOrderListModel::CostCol); }, f.SortNoItem, {"A-1", "B-2", "C-3"}},
        {[&] { f.SortDateItem->trigger(); }, f.SortDateItem, {"C-3", "B-2", "A-1"}},
        {[&] { f.TitleClicked(TOrderListModel::NoCol); }, f.SortNoItem, {"A-1", "B-2", "C-3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item->text());
        c.choose();
        EXPECT_EQ(w.column(f, TOrderListModel::NoCol), c.numbers);
        // The sort item must become checked after a title click as well as after a menu trigger.
        EXPECT_TRUE(c.item->isChecked());
    }
}

TEST_P(RegisterWindowTest, SearchLooksInTheCurrentColumnByTheBeginningIgnoringCase)
{
    RegisterWindow w;
    w.threeOrders(); // A-1 Сидоров Дача, B-2 Петров Баня, C-3 Антонов Веранда
    TOrderListForm &f = w.open();
    QStringList prompts;
    QString answer;
    // inputRunner stands in for the input dialog: it records title and label and returns this
    // case's text as if accepted.
    f.inputRunner = [&](const QString &title, const QString &label, QString &value) {
        prompts << title + QLatin1Char('/') + label;
        value = answer;
        return true;
    };
    // Traced: "пет" finds Петров at row 1; "ВЕР" finds Веранда despite case; in the date column
    // the prompt and search use the number, so "a-" finds A-1 at row 0, above start row 1; no
    // number starts with "Б", so row 2 stays; "ача" is inside Дача but not at its start, so row 1
    // stays.
    const struct
    {
        int column;
        const char *text;
        const char *prompt;
        int start, row; // current row before and after
    } cases[] = {
        {TOrderListModel::CustomerCol, "пет", "Поиск/Заказчик", 0, 1},
        {TOrderListModel::ObjectCol, "ВЕР", "Поиск/Объект", 0, 2},
        {TOrderListModel::DateCol, "a-", "Поиск/Номер заказа", 1, 0},
        {TOrderListModel::NoCol, "Б", "Поиск/Номер заказа", 2, 2},   // no match: stays
        {TOrderListModel::ObjectCol, "ача", "Поиск/Объект", 1, 1}, // not at the beginning
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        prompts.clear();
        // Both row and column are set, since the column decides which field is searched.
        w.setCurrent(f, c.start, c.column);
        answer = u(c.text);
        f.Search();
        EXPECT_EQ(prompts, QStringList{u(c.prompt)});
        EXPECT_EQ(f.OrderGrid->currentIndex().row(), c.row);
    }
    // Neither a miss nor a hit shows a message.
    EXPECT_TRUE(w.messages.isEmpty());
}

TEST_P(RegisterWindowTest, OpeningAnOrderFromTheRegister)
{
    RegisterWindow w;
    w.threeOrders();
    TOrderListForm &f = w.open();
    // Enter, a double click on a row, and the message itself open the order of
    // the current row. Each opened window is closed again, so the register is
    // the window that the next gesture reaches.
    const std::function<void()> gestures[] = {
        [&] {
            w.setCurrent(f, 2); // C-3
            f.OrderGrid->setFocus();
            QTest::keyClick(f.OrderGrid, Qt::Key_Return);
        },
        [&] {
            const QRect cell = f.OrderGrid->visualRect(f.Model->index(1, TOrderListModel::CustomerCol));
            QTest::mouseDClick(f.OrderGrid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        },
        [&] {
            w.setCurrent(f, 0);
            PostWindowMessage(&f, UM_OPENREGORDER);
        },
    };
    // Expected files by row: row 2 is C-3 (files[2]), row 1 is B-2 (files[0]), row 0 is A-1
    // (files[1]).
    const QString expected[] = {w.files[2], w.files[0], w.files[1]};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        gestures[i]();
        QApplication::processEvents();
        auto *order = qobject_cast<TOrderForm *>(w.mainForm().activeChild());
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->FileName(), expected[i]);
        EXPECT_EQ(w.mainForm().children().size(), 2);
        w.mainForm().CloseChild();
        // Sending the deferred deletes now makes the child count drop to 1 before the next gesture
        // reaches the register.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(w.mainForm().children().size(), 1);
    }

    // The same row again while its order is open: that window comes to the front.
    w.setCurrent(f, 0);
    PostWindowMessage(&f, UM_OPENREGORDER);
    QApplication::processEvents();
    TChildForm *opened = w.mainForm().activeChild();
    ASSERT_NE(opened, &f);
    // With the register in front again, the same row must activate the open order window rather
    // than open a second one.
    w.mainForm().ActivateChild(&f);
    PostWindowMessage(&f, UM_OPENREGORDER);
    QApplication::processEvents();
    EXPECT_EQ(w.mainForm().children().size(), 2);
    EXPECT_EQ(w.mainForm().activeChild(), opened);
    w.mainForm().CloseChild();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(w.mainForm().children().size(), 1);

    // Removing b.kfo370 leaves B-2 in the register with no file behind it.
    QFile::remove(w.files[0]);
    w.setCurrent(f, 1); // B-2, its file gone
    PostWindowMessage(&f, UM_OPENREGORDER);
    QApplication::processEvents();
    EXPECT_EQ(w.messages.texts(Kind::Error),
              QStringList{u("Невозможно найти файл заказа № B-2!\r\nФайл: %1.").arg(w.files[0])});
    EXPECT_EQ(w.mainForm().children().size(), 1);
}

TEST_P(RegisterWindowTest, RefreshAndEmptyAskFirst)
{
    RegisterWindow w;
    w.threeOrders();
    TOrderListForm &f = w.open();
    // Rewrites A-1's file with another customer; the row keeps the old text until the current
    // order is refreshed.
    w.order(QStringLiteral("a.kfo370"), QStringLiteral("A-1"), u("Сидорова"), u("Дача"));
    w.setCurrent(f, 0);
    w.messages.queueAnswer(false);
    // Declined, so the row still shows Сидоров.
    f.RefreshOrder();
    EXPECT_EQ(w.column(f, TOrderListModel::CustomerCol)[0], u("Сидоров"));
    w.messages.queueAnswer(true);
    f.RefreshOrder();
    EXPECT_EQ(w.column(f, TOrderListModel::CustomerCol)[0], u("Сидорова"));
    EXPECT_EQ(w.messages.texts(Kind::OkCancel), (QStringList{u("Обновить данные по заказу?"), u("Обновить данные по заказу?")}));

    w.messages.clear();
    w.messages.queueAnswer(false);
    f.EmptyRegister();
    EXPECT_EQ(f.Model->rowCount(), 3);
    w.messages.queueAnswer(true);
    f.EmptyRegister();
    // value(0) reads the first question; only the yes empties the register.
    EXPECT_EQ(w.messages.texts(Kind::OkCancel).value(0), u("Очистить реестр заказов не удаляя файлы заказов?"));
    EXPECT_EQ(f.Model->rowCount(), 0);
    // Emptying removes rows only: the three order files stay in OrdersDir.
    EXPECT_EQ(w.filesIn(OrdersDir).size(), 3);
    EXPECT_EQ(w.mainForm().statusText(0), u("Заказов: 0"));
}

TEST_P(RegisterWindowTest, TheDetailsPageShowsTheCurrentRowAndKeepsItsNote)
{
    RegisterWindow w;
    w.threeOrders();
    TOrderListForm &f = w.open();
    w.setCurrent(f, 1);
    // The details page is shown with row 1, B-2, current.
    f.PC->setCurrentIndex(1);
    EXPECT_EQ(f.IDEdit->text(), QStringLiteral("B-2"));
    EXPECT_EQ(f.CustomerEdit->text(), u("Петров"));
    EXPECT_EQ(f.ObjectEdit->text(), u("Баня"));
    // The file is expected as "%/b.kfo370", not as the full path order() returned.
    EXPECT_EQ(f.OrderFileEdit->text(), QStringLiteral("%/b.kfo370"));
    for (QLineEdit *e : {f.IDEdit, f.CustomerEdit, f.PhoneEdit, f.ObjectEdit, f.AddressEdit})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    // Of the fields checked here, only the file field can be edited.
    EXPECT_FALSE(f.OrderFileEdit->isReadOnly());

    f.Memo->setFocus();
    f.Memo->setPlainText(u("позвонить в пятницу"));
    // setModified flags the note as changed, as typing would.
    f.Memo->document()->setModified(true);
    f.PC->setCurrentIndex(0); // leaving the page writes the note
    TOrderRegister reg;
    // A fresh register reads the note back, so leaving the page wrote it to the register itself.
    EXPECT_EQ(reg.find(QStringLiteral("B-2"))->Note, u("позвонить в пятницу"));
    // Moving to another row and back reloads the details, and the note comes back from the
    // register.
    w.setCurrent(f, 0);
    w.setCurrent(f, 1);
    EXPECT_EQ(f.Memo->toPlainText(), u("позвонить в пятницу"));
}

} // namespace

// On the smallest frame the register lies within the frame's area and its
// last column, the cost, can be scrolled into view.
TEST(RegisterWindowTest, TheCostColumnIsReachableOnTheSmallestFrame)
{
    RegisterWindow w;
    w.threeOrders();
    // The frame is made small before opening, so the window is laid out within 640x480.
    w.mainForm().resize(640, 480);
    TOrderListForm &f = w.open();
    QApplication::processEvents();
    // The form sits in an MDI subwindow, whose geometry is compared with the area's viewport.
    auto *sub = qobject_cast<QMdiSubWindow *>(f.parentWidget());
    ASSERT_NE(sub, nullptr);
    QWidget *area = w.mainForm().MdiArea->viewport();
    EXPECT_TRUE(area->rect().contains(sub->geometry())) << sub->geometry().width() << "x" << sub->geometry().height()
                                                        << " in " << area->width() << "x" << area->height();
    const QModelIndex cost = f.Model->index(0, TOrderListModel::CostCol);
    // After scrollTo, the cost cell of row 0 must lie wholly inside the grid's viewport.
    f.OrderGrid->scrollTo(cost);
    const QRect cell = f.OrderGrid->visualRect(cost);
    EXPECT_TRUE(f.OrderGrid->viewport()->rect().contains(cell))
        << cell.x() << "," << cell.y() << " " << cell.width() << "x" << cell.height();
    // The grid's own scroll bars are inside the window, not cut off by the frame.
    QWidget *bar = f.OrderGrid->horizontalScrollBar();
    // The bar is checked only when shown, since a grid that fits needs none.
    if (bar->isVisible()) {
        // Maps the bar's top-left into the area's coordinates, so it can be compared with the
        // area's rect.
        const QRect inArea(bar->mapTo(area, QPoint(0, 0)), bar->size());
        EXPECT_TRUE(area->rect().contains(inArea));
    }
}
