// The selection window over order files: adding orders and their positions,
// the material list and totals of the checked items, refreshing from changed
// and from missing order files, the register as the source of a new
// selection, sorting and moving, the properties dialog, and saving and
// reopening a selection with every field.
#include "windows/OrderSel.h"
#include "windows/Main.h"
#include "windows/NumEdit.h"
#include "windows/OrderForm.h"
#include "windows/RatesEditor.h"
#include "windows/SelProp.h"
#include "windows/WindowHooks.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "model/SelectionFill.h"
#include "core/PricingContext.h"
#include "engine/CatalogPricing.h"
#include "tools/OleDate.h"
#include "../model/FakeModelServices.h"
#include "support/QStringPrinter.h"
#include "WindowsFixture.h"
#include "WindowsTestSupport.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>

#include <map>

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

// Turns a UTF-8 literal into a QString. The Cyrillic names and expected messages go through it,
// while ASCII-only literals use QStringLiteral or fromLatin1.
QString u(const char *s) { return QString::fromUtf8(s); }

// One position to write into a test order: its number, product name, piece count, the order's own
// check mark and the materials stored on its first sash.
struct Pos
{
    const char *no;
    const char *name;
    qint32 count;
    bool checked;
    std::vector<std::pair<const char *, float>> materials; // article, quantity per product
};

// Three order files in the orders folder; every position carries a stored
// material list at a price that is not the catalogue's, so repricing shows.
struct SelectionWindows : kvtest::WindowsFixture
{
    // The catalogue prices are set before any order or window exists, because repricing and
    // SelectionTotals read them. Every expected cost below is a quantity times A1 at 10, B1 at 3
    // or C1 at 7 units.
    SelectionWindows()
    {
        services.prices = {{"A1", Money::fromUnits(10)}, {"B1", Money::fromUnits(3)}, {"C1", Money::fromUnits(7)}};
        InstallOrderSelectionForm();
        // fileA sits one folder down, so its stored reference keeps that folder: "%/2024/a.kfo370"
        // rather than a bare name.
        fileA = OrdersDir + QStringLiteral("/2024/a.kfo370");
        fileB = OrdersDir + QStringLiteral("/b.kfo370");
        fileC = OrdersDir + QStringLiteral("/c.kfo370");
        // The subfolder must exist before writeOrder saves into it. mkpath also creates the orders
        // folder itself if it is missing.
        QDir(OrdersDir).mkpath(QStringLiteral("2024"));
        // b's second position is unchecked in its order, yet the first test expects every added
        // item to be checked. c has one position with two materials.
        writeOrder(fileA, "A-1", {{"001", "Окно", 2, true, {{"A1", 1.5f}, {"B1", 4}}},
                                  {"002", "Дверь", 1, true, {{"C1", 1}}}});
        writeOrder(fileB, "B-7", {{"001", "Балкон", 3, true, {{"A1", 1}}},
                                  {"002", "Окно 2", 1, false, {{"B1", 2}}}});
        writeOrder(fileC, "C-3", {{"010", "Фрамуга", 4, true, {{"B1", 0.5f}, {"C1", 2}}}});
    }
    // Puts back default window hooks, so export and report callbacks set by one test do not
    // outlive it.
    ~SelectionWindows() { windowHooks() = WindowHooks(); }

    // Writes an order file with one position per Pos, in the given order. Each position's
    // materials go on its first sash's list. A failed save fails the test, but ASSERT_TRUE in a
    // void helper returns only from the helper, so the caller goes on.
    void writeOrder(const QString &file, const char *orderNo, const std::vector<Pos> &positions)
    {
        TkvfOrder o;
        o.OrderNo = u(orderNo);
        int width = 600;
        for (const Pos &p : positions) {
            TkvfConstruction &c = o.AddPosition();
            c.PosNo = u(p.no);
            c.PosName = u(p.name);
            c.Count = p.count;
            c.Checked = p.checked;
            TShapeRecord shape;
            // The addition happens before the assignment, so the first position is 700 wide, the
            // next 800, and so on. The refresh test expects 700 for b's first position.
            shape.B = width += 100;
            shape.H = 1200;
            c.SetShape(shape, 201);
            for (const auto &[article, quantity] : p.materials) {
                TkvfMatListItem m;
                m.Article = QString::fromLatin1(article);
                m.Quantity = quantity;
                m.CatalogPrice = m.Price = Money::fromUnits(1); // a stored price, not the catalogue's
                // The cost agrees with the stored price of 1. The totals test only matches if the
                // selection reprices at catalogue prices instead of summing these stored costs.
                m.Cost = m.Price * double(quantity);
                c.Sash1().MatList().push_back(m);
            }
        }
        ASSERT_TRUE(o.SaveToFile(file));
    }

    // Creates a selection through the frame, the same path a user command takes, and checks the
    // list's model contract on the new window. The properties dialog of a new selection shows only
    // once events are processed. A caller must have a ModalDriver in place by then, as
    // namedSelection and the save test do.
    TOrderSelectionForm *newSelection()
    {
        TMainForm &main = mainForm();
        main.NewSelection();
        auto *form = qobject_cast<TOrderSelectionForm *>(main.activeChild());
        EXPECT_NE(form, nullptr);
        // EXPECT_NE does not stop the helper, so the null case is guarded before the contract
        // check.
        if (form)
            kvtest::checkModelContract(form->ListView);
        return form;
    }
    // A new selection with its properties answered.
    TOrderSelectionForm *namedSelection(const QString &number)
    {
        // The driver must exist before the window is created, because the dialog opens modally
        // during processEvents. ran() confirms it was actually shown and answered.
        kvtest::ModalDriver driver([number](QWidget *w) {
            auto *d = qobject_cast<TSelectionPropDlg *>(w);
            ASSERT_NE(d, nullptr);
            d->SelectionNoEdit->setText(number);
            d->OkBut->click();
        });
        TOrderSelectionForm *form = newSelection();
        QCoreApplication::processEvents();
        EXPECT_TRUE(driver.ran());
        return form;
    }
    // Returns columns 1 to 7 of a row, so index 0 of the result is the order number and index 6
    // the file reference. Column 0 carries only the check mark.
    static QStringList rowTexts(TOrderSelectionForm &form, int row)
    {
        QStringList out;
        for (int c = 1; c < 8; ++c)
            out << form.ListView->topLevelItem(row)->text(c);
        return out;
    }
    // Collects one column's text from every top-level row, top to bottom, so the expected list
    // shows the row order as well as the values.
    static QStringList column(TOrderSelectionForm &form, int c)
    {
        QStringList out;
        for (int r = 0; r < form.ListView->topLevelItemCount(); ++r)
            out << form.ListView->topLevelItem(r)->text(c);
        return out;
    }
    // The checked positions' materials of one order file, repriced: what the
    // order's own material list holds at current catalogue prices.
    static void addRepriced(std::map<QString, std::pair<double, Money>> &sum, const QString &file)
    {
        // Loads the file the same way the selection reads it, so the expected sums follow the
        // order's own rules for which positions count.
        TkvfOrder o;
        ASSERT_TRUE(o.LoadFromFile(file).loaded);
        TkvfMatList list;
        o.CollectMaterials(&list);
        RepriceMaterials(list);
        // Summing into a shared map by article lets several files add up into one expected list.
        // The cost is added as computed by RepriceMaterials, not recomputed here.
        for (const TkvfMatListItem &m : list) {
            sum[m.Article].first += m.Quantity;
            sum[m.Article].second += m.Cost;
        }
    }

    kvtest::FakeModelServices services;
    QString fileA, fileB, fileC;
};

} // namespace

TEST(SelectionWindow, ThreeOrdersGiveTheirPositionsMaterialsAndTotals)
{
    SelectionWindows f;
    TOrderSelectionForm *form = f.namedSelection(QStringLiteral("S-1"));
    ASSERT_NE(form, nullptr);
    // A new window keeps the placeholder file name until it is saved under a chosen one.
    EXPECT_EQ(form->FileName(), QStringLiteral("NewSel.kfs370"));
    EXPECT_EQ(form->StatusPanels[0]->text(), QStringLiteral("S-1"));
    // A new selection takes the currency and VAT of the settings and the table's rates.
    EXPECT_EQ(form->selection().Currency, 2);
    EXPECT_FLOAT_EQ(form->selection().NDSTax, 20.0f);
    EXPECT_EQ(form->selection().RateCount(), 3);
    // Print stays off while the selection has no checked items. It turns on once orders are added
    // and turns off again when all are unchecked.
    EXPECT_FALSE(f.mainForm().PrintBut->isEnabled());

    // Through the open dialog, which offers the current order files too.
    f.fileAnswers.push_back({{f.fileA, f.fileB, f.fileC}, 0});
    f.mainForm().NewPosBut->trigger(); // the frame's "Добавить" reaches the window
    ASSERT_EQ(f.dialogs.size(), 1);
    EXPECT_EQ(f.dialogs[0].title, u("Открыть заказ..."));
    EXPECT_EQ(f.dialogs[0].directory, OrdersDir);
    EXPECT_TRUE(f.dialogs[0].multiSelect);
    EXPECT_EQ(f.dialogs[0].filterIndex, 1);
    EXPECT_TRUE(f.dialogs[0].filter.startsWith(u("Заказ (*.kfo *.kfo370)|*.kfo;*.kfo370|")));

    // Five items: two from a, two from b (including the one unchecked in its order) and one from
    // c.
    ASSERT_EQ(form->selection().ItemCount(), 5);
    TkvfOrder a;
    ASSERT_TRUE(a.LoadFromFile(f.fileA).loaded);
    // The expected width and height come from the loaded order's rebate size instead of being
    // written out, so the check follows however that size is derived.
    const TkvfFlugel::Size size = a.Position(0).RebateSize();
    ASSERT_GT(size.Width, 0);
    // Sizes without decimals on an appended row; the file under the orders folder with "%".
    EXPECT_EQ(f.rowTexts(*form, 0),
              (QStringList{"A-1", "001", QString::number(size.Width), QString::number(size.Height), "2", u("Окно"),
                           "%/2024/a.kfo370"}));
    EXPECT_EQ(f.column(*form, 1), (QStringList{"A-1", "A-1", "B-7", "B-7", "C-3"}));
    EXPECT_EQ(f.column(*form, 7),
              (QStringList{"%/2024/a.kfo370", "%/2024/a.kfo370", "%/b.kfo370", "%/b.kfo370", "%/c.kfo370"}));
    // A new item is checked whatever its position's mark in the order.
    EXPECT_EQ(form->selection().CheckedCount(), 5);
    EXPECT_FALSE(form->isSaved());
    EXPECT_TRUE(f.mainForm().PrintBut->isEnabled());
    EXPECT_TRUE(f.mainForm().SaveItem->isEnabled());
    EXPECT_FALSE(f.mainForm().EditPosBut->isEnabled());

    // Uncheck the position the order itself leaves out, as the user would.
    form->ListView->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(form->selection().Item(3).Checked);

    // The selection's list is the sum of the orders' lists at catalogue prices.
    std::map<QString, std::pair<double, Money>> expected;
    // The expected list is built independently from each order file, then compared article by
    // article with what the selection totals produce.
    for (const QString &file : {f.fileA, f.fileB, f.fileC})
        SelectionWindows::addRepriced(expected, file);
    const TkvfSelectionTotals totals = SelectionTotals(form->selection());
    ASSERT_EQ(totals.Materials.size(), expected.size());
    Money sum;
    for (const TkvfMatListItem &m : totals.Materials) {
        ASSERT_TRUE(expected.count(m.Article)) << m.Article.toStdString();
        EXPECT_FLOAT_EQ(m.Quantity, float(expected[m.Article].first)) << m.Article.toStdString();
        EXPECT_EQ(m.Cost, expected[m.Article].second) << m.Article.toStdString();
        EXPECT_EQ(m.Price, f.services.prices.value(m.Article));
        sum += m.Cost;
    }
    EXPECT_EQ(totals.Net, sum);
    // A1: 2*1.5 + 3*1 = 6 pieces at 10; B1: 2*4 + 4*0.5 = 10 at 3; C1: 1 + 4*2 = 9 at 7.
    EXPECT_EQ(totals.Net, Money::fromUnits(60 + 30 + 63));
    // VAT is 20 percent of the net 153 units, the rate the new selection took from the settings.
    EXPECT_EQ(totals.VAT, Money::fromUnits(153) * 0.2);
    EXPECT_EQ(totals.Gross, totals.Net + totals.VAT);
    // Building the list leaves the window's pricing context as it was.
    EXPECT_EQ(pricingContext().CurrentRates, &form->selection().Rates);
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.texts().join('|').toStdString();
}

TEST(SelectionWindow, AddingAnOrderAgainUpdatesItsItemsIgnoringCase)
{
    SelectionWindows f;
    TOrderSelectionForm *form = f.namedSelection(QStringLiteral("S-2"));
    ASSERT_NE(form, nullptr);
    // a alone gives two items, 001 and 002.
    form->AddOrderFiles({f.fileA});
    ASSERT_EQ(form->selection().ItemCount(), 2);
    // The same order, renumbered in lower case and with a new name, from another file.
    const QString copy = OrdersDir + QStringLiteral("/copy.kfo370");
    // The lower-case "a-1" still matches "A-1", so position 001 is rewritten in place instead of
    // appended, and 003 is new. Empty material lists are enough for this check.
    f.writeOrder(copy, "a-1", {{"001", "Окно новое", 5, true, {}}, {"003", "Новая", 1, true, {}}});
    form->AddOrderFiles({copy});
    ASSERT_EQ(form->selection().ItemCount(), 3) << "001 was updated, 003 appended";
    EXPECT_EQ(f.rowTexts(*form, 0)[5], u("Окно новое"));
    EXPECT_EQ(f.rowTexts(*form, 0)[4], QStringLiteral("5"));
    EXPECT_EQ(f.rowTexts(*form, 0)[6], QStringLiteral("%/copy.kfo370"));
    // The row written in place and the appended row format sizes differently: "700,0" against
    // "700". Both forms are checked.
    EXPECT_TRUE(f.rowTexts(*form, 0)[2].endsWith(QStringLiteral(",0"))) << "rewritten in place: one decimal";
    EXPECT_EQ(f.rowTexts(*form, 2)[1], QStringLiteral("003"));
    EXPECT_FALSE(f.rowTexts(*form, 2)[2].contains(QLatin1Char(','))) << "appended: no decimals";
    // The remembered row points at the last row touched, here the appended 003 at index 2.
    EXPECT_EQ(form->rememberedRow(), 2);

    // A damaged order file adds nothing; the order's load error tells why.
    const QString bad = OrdersDir + QStringLiteral("/bad.kfo370");
    // The first 200 bytes of a valid order make a truncated file that fails to load.
    kvtest::writeFile(bad, kvtest::readFile(f.fileB).left(200));
    form->AddOrderFiles({bad});
    EXPECT_EQ(form->selection().ItemCount(), 3);
    const QStringList errors = f.messages.texts(Kind::Error);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.last().startsWith(u("Ошибка загрузки заказа!"))) << errors.join('|').toStdString();
}

TEST(SelectionWindow, RefreshTakesChangedOrdersAndKeepsItemsOfMissingFiles)
{
    SelectionWindows f;
    TOrderSelectionForm *form = f.namedSelection(QStringLiteral("S-3"));
    ASSERT_NE(form, nullptr);
    form->AddOrderFiles({f.fileA, f.fileB});
    // Items of a interleaved with those of b: a's file is met twice in a row of reads.
    form->Sort(TOrderSelectionForm::SortKey::Positions);
    // After sorting by positions the rows alternate between the two files, which the single-error
    // check after the refresh depends on.
    ASSERT_EQ(f.column(*form, 1), (QStringList{"A-1", "B-7", "A-1", "B-7"}));
    EXPECT_TRUE(f.rowTexts(*form, 0)[2].endsWith(QStringLiteral(",0"))) << "after sorting: one decimal";

    // b changes: a position renamed, recounted and unchecked in the order.
    f.writeOrder(f.fileB, "B-7", {{"001", "Балкон большой", 6, false, {}}, {"002", "Окно 2", 1, false, {}}});
    // a goes away.
    ASSERT_TRUE(QFile::rename(f.fileA, f.root + QStringLiteral("/a-moved.kfo370")));
    // a's first row before the refresh, to show its texts survive a's file being gone.
    const QStringList aBefore = f.rowTexts(*form, 0);

    // The first refresh is answered Cancel: it asks once and leaves every row unchanged, including
    // b's old name in row 1.
    f.messages.queueAnswer(false);
    form->RefreshItems();
    EXPECT_EQ(f.messages.texts(Kind::OkCancel), QStringList{u("Обновить данные выборки?")});
    EXPECT_EQ(f.rowTexts(*form, 1)[5], u("Балкон")) << "Cancel changes nothing";
    EXPECT_EQ(f.messages.count(Kind::Error), 0);

    f.messages.clear();
    // Saving first makes isSaved true, so the false at the end shows the refresh itself marks the
    // window as changed.
    ASSERT_TRUE(form->SaveDocument(SelectionDir + QStringLiteral("/s3.kfs370")));
    ASSERT_TRUE(form->isSaved());
    f.messages.queueAnswer(true);
    form->RefreshItems();
    // The rebate size is read again (the first position of b is 700 x 1200 mm).
    EXPECT_EQ(f.rowTexts(*form, 1), (QStringList{"B-7", "001", "700,0", "1200,0", "6", u("Балкон большой"), "%/b.kfo370"}));
    // The refresh takes over the order's unchecked mark, unlike adding, which always checks.
    EXPECT_EQ(form->ListView->topLevelItem(1)->checkState(0), Qt::Unchecked) << "the order's mark is taken over";
    EXPECT_FALSE(form->selection().Item(1).Checked);
    // Row 0 is a's first item. Its file was renamed away, so its texts and count stay as before
    // the refresh.
    EXPECT_EQ(f.rowTexts(*form, 0)[5], aBefore[5]);
    EXPECT_EQ(form->selection().Item(0).Count, 2) << "items of a missing file stay";
    EXPECT_NE(form->selection().Item(0).Width, 0.0f);
    // Exactly one load error, although a's file is referenced by two rows.
    const QStringList errors = f.messages.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1) << errors.join('|').toStdString();
    EXPECT_TRUE(errors[0].startsWith(u("Ошибка загрузки заказа!"))) << errors[0].toStdString();
    EXPECT_FALSE(form->isSaved());
}

TEST(SelectionWindow, SortsByTheFourKeysAndMovesRows)
{
    SelectionWindows f;
    TOrderSelectionForm *form = f.namedSelection(QStringLiteral("S-4"));
    ASSERT_NE(form, nullptr);
    form->AddOrderFiles({f.fileC, f.fileB, f.fileA});
    // Each case names the header section to click, the menu action for the same key, the column to
    // inspect and its expected top-to-bottom texts.
    struct Case
    {
        int header;
        QAction *TOrderSelectionForm::*item;
        int column;
        QStringList expected;
    } cases[] = {
        {1, &TOrderSelectionForm::SortByOrdersItem, 1, {"A-1", "A-1", "B-7", "B-7", "C-3"}},
        {2, &TOrderSelectionForm::SortByPositionsItem, 2, {"001", "001", "002", "002", "010"}},
        {6, &TOrderSelectionForm::SortByProductsItem, 6, {u("Балкон"), u("Дверь"), u("Окно"), u("Окно 2"), u("Фрамуга")}},
        {7, &TOrderSelectionForm::SortByFilesItem, 7,
         {"%/2024/a.kfo370", "%/2024/a.kfo370", "%/b.kfo370", "%/b.kfo370", "%/c.kfo370"}},
    };
    for (const Case &c : cases) {
        for (bool byHeader : {true, false}) {
            // Start from an order other than the wanted one each time.
            form->MoveItem(4, 0);
            if (byHeader)
                Q_EMIT form->ListView->header()->sectionClicked(c.header);
            else
                (form->*c.item)->trigger();
            EXPECT_EQ(f.column(*form, c.column), c.expected) << c.header << " " << byHeader;
            // After every sort the model items and the tree rows must stay in the same order. The
            // file reference is compared because it differs between orders.
            for (int r = 0; r < 5; ++r)
                EXPECT_EQ(form->selection().Item(r).OrderFileRef, form->ListView->topLevelItem(r)->text(7))
                    << "rows follow the items";
        }
    }
    // Moving: the item and its row go together, the others shift.
    form->Sort(TOrderSelectionForm::SortKey::Orders);
    // Sorted by orders the rows are A-1, A-1, B-7, B-7, C-3. Moving row 0 to 3 shifts rows 1 to 3
    // up by one, giving A-1, B-7, B-7, A-1, C-3.
    form->MoveItem(0, 3);
    EXPECT_EQ(f.column(*form, 1), (QStringList{"A-1", "B-7", "B-7", "A-1", "C-3"}));
    EXPECT_EQ(form->selection().Item(3).PosName, u("Окно"));
    EXPECT_EQ(form->rememberedRow(), 3);
    // Moving row 4 to 1 inserts C-3 after the first A-1 and pushes the rest down by one.
    form->MoveItem(4, 1);
    EXPECT_EQ(f.column(*form, 1), (QStringList{"A-1", "C-3", "B-7", "B-7", "A-1"}));
    EXPECT_EQ(form->selection().Item(1).PosNo, QStringLiteral("010"));
}

TEST(SelectionWindow, CheckMarksDeleteAndTheFrameCommands)
{
    SelectionWindows f;
    TOrderSelectionForm *form = f.namedSelection(QStringLiteral("S-5"));
    ASSERT_NE(form, nullptr);
    form->AddOrderFiles({f.fileA, f.fileC});
    ASSERT_EQ(form->selection().ItemCount(), 3);

    // The header "[..]" toggles from the first row's mark.
    form->ToggleAllChecks();
    EXPECT_EQ(form->selection().CheckedCount(), 0);
    EXPECT_FALSE(f.mainForm().PrintBut->isEnabled());
    form->ListView->topLevelItem(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(form->selection().CheckedCount(), 1);
    EXPECT_TRUE(f.mainForm().PrintBut->isEnabled());
    // Row 0 is unchecked here, so the toggle checks all rows, including row 2, which was already
    // checked.
    form->ToggleAllChecks();
    EXPECT_EQ(form->selection().CheckedCount(), 3);

    // Delete asks; nothing selected leaves the command off.
    form->ListView->clearSelection();
    // The commands are refreshed by hand after clearing, so the next checks see the state for no
    // selected row.
    form->UpdateCommands();
    EXPECT_FALSE(form->DeletePosItem->isEnabled());
    EXPECT_FALSE(f.mainForm().DeletePosBut->isEnabled());
    // Making a row current enables delete in the window and on the frame without a manual
    // UpdateCommands.
    form->ListView->setCurrentItem(form->ListView->topLevelItem(1));
    EXPECT_TRUE(form->DeletePosItem->isEnabled());
    EXPECT_TRUE(f.mainForm().DeletePosBut->isEnabled());
    // The first delete is answered Cancel and must leave all three items.
    f.messages.queueAnswer(false);
    form->DeletePosition();
    EXPECT_EQ(form->selection().ItemCount(), 3);
    f.messages.queueAnswer(true);
    // The frame's button reaches the same delete and asks the same question. Row 1 (a's 002) goes,
    // leaving 001 and 010.
    f.mainForm().DeletePosBut->trigger();
    EXPECT_EQ(f.messages.texts(Kind::OkCancel), (QStringList{u("Удалить позицию?"), u("Удалить позицию?")}));
    ASSERT_EQ(form->selection().ItemCount(), 2);
    EXPECT_EQ(form->ListView->topLevelItemCount(), 2);
    EXPECT_EQ(f.column(*form, 2), (QStringList{"001", "010"}));

    // Menus merged into the frame while the window is active.
    QStringList bar;
    for (QAction *a : f.mainForm().menuBar()->actions())
        bar << a->text();
    // While the selection window is active, its own menu sits between the frame's file menu and
    // the service menu.
    EXPECT_EQ(bar, (QStringList{u("&Файл"), u("&Выборка"), u("Сервис"), u("&Установки"), u("&Окно"), u("&Помощь")}));
    // Only one export entry is visible. The two hidden ones still work when triggered, as the next
    // test shows.
    EXPECT_FALSE(form->ExportTBMItem->isVisible());
    EXPECT_FALSE(form->ExportXMLItem->isVisible());
    EXPECT_TRUE(form->ExportVorneItem->isVisible());
    EXPECT_TRUE(f.mainForm().OrderToolBar->isVisibleTo(&f.mainForm()));
}

TEST(SelectionWindow, PrintAndExportGoThroughTheirHooksAfterTheQuestions)
{
    SelectionWindows f;
    TOrderSelectionForm *form = f.namedSelection(QStringLiteral("S-6"));
    ASSERT_NE(form, nullptr);
    QList<int> exports;
    int prints = 0;
    // The hooks replace the real export and report dialogs. They record the format and count the
    // calls, and check that the window passes its own selection.
    windowHooks().RunSelectionExportDlg = [&](SupplierExport format, TkvfOrderSelection &s, QWidget *) {
        EXPECT_EQ(&s, &form->selection());
        exports << int(format);
    };
    windowHooks().RunSelectionReportList = [&](TkvfOrderSelection &s, QWidget *) {
        EXPECT_EQ(&s, &form->selection());
        ++prints;
    };
    // Nothing included: no question, no export.
    form->ExportVorneItem->trigger();
    EXPECT_TRUE(f.messages.isEmpty());
    EXPECT_TRUE(exports.isEmpty());

    form->AddOrderFiles({f.fileA});
    // The frame's Print button reaches the report hook once a and its checked items are present.
    f.mainForm().PrintBut->click();
    EXPECT_EQ(prints, 1);

    // Each case sets the setting that warns on partial inclusion and whether item 1 is unchecked.
    // It lists the answers to queue and the questions expected in order, and whether the export
    // hook runs.
    struct Case
    {
        bool alert;
        bool partial;
        std::vector<bool> answers;
        QStringList questions;
        bool exported;
    } cases[] = {
        {false, false, {false}, {u("Экспортировать данные в формат \"Ворне Бела\"?")}, false},
        {false, true, {true}, {u("Экспортировать данные в формат \"Ворне Бела\"?")}, true},
        {true, false, {true}, {u("Экспортировать данные в формат \"Ворне Бела\"?")}, true},
        {true, true, {true, false},
         {u("Экспортировать данные в формат \"Ворне Бела\"?"),
          u("Выборка включена в расчет не полностью!\r\nПродолжать работу с частью позиций?")},
         false},
        {true, true, {true, true},
         {u("Экспортировать данные в формат \"Ворне Бела\"?"),
          u("Выборка включена в расчет не полностью!\r\nПродолжать работу с частью позиций?")},
         true},
    };
    for (const Case &c : cases) {
        f.setup->AlertIfNotFull = c.alert;
        // Item 1 is a's second position. Unchecking it in the model makes the selection only
        // partly included.
        form->selection().Item(1).Checked = !c.partial;
        f.messages.clear();
        exports.clear();
        for (bool a : c.answers)
            f.messages.queueAnswer(a);
        form->ExportVorneItem->trigger();
        // The partial-inclusion question comes only after Yes to the export question, and only
        // when the setting is on and an item is unchecked. No to either stops the export.
        EXPECT_EQ(f.messages.texts(Kind::OkCancel), c.questions) << c.alert << c.partial;
        EXPECT_EQ(exports, c.exported ? QList<int>{int(SupplierExport::Vorne)} : QList<int>{});
    }
    // The hidden entries work alike with their own question.
    f.setup->AlertIfNotFull = false;
    f.messages.clear();
    exports.clear();
    f.messages.queueAnswer(true);
    // The hidden XML entry asks its own question and passes the VBH format to the hook.
    form->ExportXMLItem->trigger();
    EXPECT_EQ(f.messages.texts(Kind::OkCancel), QStringList{u("Экспортировать данные в формат \"XML\"?")});
    EXPECT_EQ(exports.value(0), int(SupplierExport::VBH));
}

// A register window stand-in: the rows it hands over as marked.
class FakeRegister : public TChildForm, public OrderFileSource
{
public:
    QStringList files;
    Kind kind() const override { return Kind::Register; }
    QList<QMenu *> childMenus() const override { return {}; }
    void UpdateCommands() override {}
    QStringList SelectedOrderFiles() const override { return files; }
    void ClearOrderMarks() override { ++cleared; }
    int cleared = 0;
};

TEST(SelectionWindow, NewSelectionFromTheRegistersMarkedOrders)
{
    SelectionWindows f;
    // An order-list row names Z-9 for the missing file, so the error can quote the order number
    // with the full path.
    f.registerSql(QStringLiteral("insert into OrderLst(No, OrderFile) values ('Z-9', '%/gone.kfo370');"));
    TMainForm &main = f.mainForm();
    auto *reg = new FakeRegister;
    // Stored references and full paths; one file is gone.
    reg->files = {QStringLiteral("%/2024/a.kfo370"), f.fileB, OrdersDir + QStringLiteral("/gone.kfo370"), f.fileC};
    // Adding the register makes it the active child, which NewSelection checks for marked orders.
    main.addChild(reg);
    ASSERT_EQ(main.activeChild(), reg);

    f.messages.queueAnswer(true); // "Создать выборку на основании выделенных заказов?"
    kvtest::ModalDriver driver([](QWidget *w) {
        auto *d = qobject_cast<TSelectionPropDlg *>(w);
        ASSERT_NE(d, nullptr);
        d->SelectionNoEdit->setText(QStringLiteral("R-1"));
        d->OkBut->click();
    });
    main.NewSelection();
    auto *form = qobject_cast<TOrderSelectionForm *>(main.activeChild());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->hasSource());
    QCoreApplication::processEvents(); // the properties, then the filling they post
    QCoreApplication::processEvents();
    EXPECT_TRUE(driver.ran());
    // Once the posted filling has run, the window no longer holds the register as its source, so a
    // later action cannot fill it again.
    EXPECT_FALSE(form->hasSource()) << "used once";
    EXPECT_EQ(reg->cleared, 1) << "the register's marks go once the orders are taken";
    EXPECT_EQ(f.column(*form, 1), (QStringList{"A-1", "A-1", "B-7", "B-7", "C-3"}));
    const QStringList errors = f.messages.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    // The missing file adds nothing and is reported once. The other three files give the usual
    // five rows.
    EXPECT_EQ(errors[0], u("Невозможно найти файл заказа № Z-9!\r\nФайл: ") + OrdersDir
                             + QStringLiteral("/gone.kfo370."));
}

TEST(SelectionWindow, PropertiesDialogEditsTheHeaderOnly)
{
    SelectionWindows f;
    // Two price group names fill the hidden group combo, so its count is 2 even though it is not
    // shown.
    f.setup->PriceGroupNames = {u("Группа 0"), u("Группа 1")};
    TkvfOrderSelection s;
    s.SelectionNo = QStringLiteral("P-1");
    s.NDSTax = 18;
    s.Currency = 3;
    // LoadRates fills the table's three rates, which the dialog lists as three rows.
    LoadRates(&s.Rates);
    s.Notes = QStringList{u("первая"), u("вторая")};
    TSelectionPropDlg dlg;
    dlg.Open(s);
    EXPECT_EQ(dlg.windowTitle(), u("Выборка"));
    EXPECT_EQ(dlg.CurrencyCombo->currentText(), QStringLiteral("USD"));
    EXPECT_EQ(dlg.ListView->topLevelItemCount(), 3);
    // The stored 18 shows with two decimals and a comma separator.
    EXPECT_EQ(dlg.NDSTaxEdit->text(), QStringLiteral("18,00"));
    EXPECT_EQ(dlg.RoundModeCombo->count(), 2);
    EXPECT_EQ(dlg.RoundModeCombo->itemText(1), u("До мин. торговой величины"));
    EXPECT_FALSE(dlg.PriceGrpNoCombo->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.PriceGrpNoCombo->count(), 2);
    EXPECT_EQ(dlg.Memo->toPlainText(), u("первая\nвторая"));

    // Each case applies one edit to the open dialog and says whether Apply should report a change
    // that affects prices.
    struct Case
    {
        const char *what;
        std::function<void(TSelectionPropDlg &)> edit;
        bool priceChanged;
    } cases[] = {
        {"nothing", [](TSelectionPropDlg &) {}, false},
        {"name", [](TSelectionPropDlg &d) { d.NameEdit->setText(QStringLiteral("  Партия  ")); }, false},
        {"rounding", [](TSelectionPropDlg &d) { d.RoundModeCombo->setCurrentIndex(1); }, true},
        {"vat", [](TSelectionPropDlg &d) { d.NDSTaxEdit->setText(QStringLiteral("20,00")); }, true},
        {"currency", [](TSelectionPropDlg &d) { d.CurrencyCombo->setCurrentIndex(1); }, true},
    };
    for (const Case &c : cases) {
        // A fresh copy per case keeps one case's edit out of the next. The name alone, even padded
        // with spaces, does not count as a price change, while rounding, VAT and currency do.
        TkvfOrderSelection copy;
        copy.SelectionNo = s.SelectionNo;
        copy.NDSTax = s.NDSTax;
        copy.Currency = s.Currency;
        copy.Rates = s.Rates;
        dlg.Open(copy);
        c.edit(dlg);
        EXPECT_EQ(dlg.Apply(copy), c.priceChanged) << c.what;
    }
    // Settings stay as they were.
    EXPECT_EQ(f.setup->CurCurrency, 2);
    EXPECT_DOUBLE_EQ(f.setup->NDSTax, 20);

    // An empty number keeps the dialog open with a warning.
    {
        kvtest::ModalDriver driver([](QWidget *w) {
            auto *d = qobject_cast<TSelectionPropDlg *>(w);
            ASSERT_NE(d, nullptr);
            // A number of spaces counts as empty. The warning keeps the dialog visible, so the
            // second click with " P-2 " is what closes it.
            d->SelectionNoEdit->setText(QStringLiteral("   "));
            d->OkBut->click();
            EXPECT_TRUE(d->isVisible());
            d->SelectionNoEdit->setText(QStringLiteral(" P-2 "));
            d->OkBut->click();
        });
        // changed starts true so the call must set it. Only the outcome and the trimmed number are
        // checked.
        bool changed = true;
        EXPECT_TRUE(dlg.Run(s, changed));
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_EQ(f.messages.texts(Kind::Warning), QStringList{u("Не указан номер выборки!")});
    EXPECT_EQ(s.SelectionNo, QStringLiteral("P-2"));
}

TEST(SelectionWindow, SaveAsAnywhereAndReopenKeepsEveryField)
{
    SelectionWindows f;
    TMainForm &main = f.mainForm();
    // The driver fills every header field, including one rate edited in place and confirmed with
    // Return, so the reopened file can be compared field by field.
    kvtest::ModalDriver driver([](QWidget *w) {
        auto *d = qobject_cast<TSelectionPropDlg *>(w);
        ASSERT_NE(d, nullptr);
        d->SelectionNoEdit->setText(QStringLiteral("S/7"));
        d->RegDateEdit->setDate(QDate(2024, 3, 5));
        d->NameEdit->setText(u("Партия март"));
        d->NDSTaxEdit->setText(QStringLiteral("12,50"));
        d->RoundModeCombo->setCurrentIndex(1);
        d->CurrencyCombo->setCurrentIndex(2);
        d->rates().EditRate(1);
        d->RateEdit->setText(QStringLiteral("91,2500"));
        QTest::keyClick(d->RateEdit, Qt::Key_Return);
        d->Memo->setPlainText(u("строка 1\nстрока 2"));
        d->OkBut->click();
    });
    main.NewSelection();
    auto *form = qobject_cast<TOrderSelectionForm *>(main.activeChild());
    ASSERT_NE(form, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(driver.ran());
    // Combo index 2 is stored as currency 3, as the reopened file shows. OK publishes it to the
    // pricing context at once.
    EXPECT_EQ(pricingContext().CurrentCurrency, 3) << "published again after OK";
    form->AddOrderFiles({f.fileA, f.fileC});
    // Changing the model directly does not redraw the rows, so RebuildList follows.
    form->selection().Item(1).Checked = false;
    form->RebuildList();
    // The default file name replaces the slash in "S/7", since a slash cannot appear in a file
    // name.
    EXPECT_EQ(form->GetDefaultFileName(), QStringLiteral("S_7"));

    // Save As into a folder of the user's choice: the selection stays there.
    const QString elsewhere = f.root + QStringLiteral("/elsewhere/batch");
    // The answer has no extension. The window adds ".kfs370" and keeps the folder the user chose,
    // not the selections folder.
    f.fileAnswers.push_back({{elsewhere}, 1});
    main.Save();
    ASSERT_EQ(f.dialogs.size(), 1);
    EXPECT_EQ(f.dialogs[0].title, u("Сохранить выборку..."));
    EXPECT_EQ(f.dialogs[0].directory, SelectionDir);
    EXPECT_EQ(f.dialogs[0].fileName, QStringLiteral("S_7"));
    const QString saved = elsewhere + QStringLiteral(".kfs370");
    EXPECT_EQ(form->FileName(), saved);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(form->isSaved());
    EXPECT_FALSE(form->IsNewDocument());
    EXPECT_EQ(form->windowTitle(), saved);
    // The window lives in an MDI subwindow, so closing that parent closes it. A saved window
    // closes without the save question.
    form->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.questions.isEmpty()) << "a saved window closes without a question";

    // Open(3) shows the file dialog in the selections folder, and the queued answer points at the
    // saved file elsewhere.
    f.fileAnswers.push_back({{saved}, 3});
    main.Open(3);
    EXPECT_EQ(f.dialogs.last().directory, SelectionDir);
    auto *again = qobject_cast<TOrderSelectionForm *>(main.activeChild());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isSaved());
    const TkvfOrderSelection &s = again->selection();
    EXPECT_EQ(s.SelectionNo, QStringLiteral("S/7"));
    EXPECT_EQ(s.SelDate, toOleDate(QDate(2024, 3, 5)));
    EXPECT_EQ(s.Name, u("Партия март"));
    EXPECT_FLOAT_EQ(s.NDSTax, 12.5f);
    EXPECT_EQ(s.RoundMode, 1);
    EXPECT_EQ(s.Currency, 3);
    ASSERT_EQ(s.RateCount(), 3);
    EXPECT_FLOAT_EQ(s.Rates.GetRate(2), 91.25f);
    EXPECT_EQ(s.Notes, (QStringList{u("строка 1"), u("строка 2")}));
    ASSERT_EQ(s.ItemCount(), 3);
    EXPECT_TRUE(s.Item(0).Checked);
    EXPECT_FALSE(s.Item(1).Checked);
    EXPECT_EQ(s.Item(2).OrderFileRef, QStringLiteral("%/c.kfo370"));
    EXPECT_EQ(again->StatusPanels[1]->text(), u("Партия март"));
    EXPECT_EQ(again->ListView->topLevelItem(1)->checkState(0), Qt::Unchecked);
    // A reopened window builds its rows the way appended rows are built, so sizes show without
    // decimals.
    EXPECT_FALSE(f.rowTexts(*again, 0)[2].contains(QLatin1Char(','))) << "after reopening: no decimals";
    // Activation publishes the selection's own pricing context.
    EXPECT_EQ(pricingContext().CurrentRates, &s.Rates);
    EXPECT_EQ(pricingContext().CurrentCurrency, 3);
    EXPECT_FLOAT_EQ(pricingContext().CurrentVAT, 12.5f);

    // Only the rounding mode changed: the selection counts as changed, nothing is recalculated or asked.
    {
        kvtest::ModalDriver props([](QWidget *w) {
            auto *d = qobject_cast<TSelectionPropDlg *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->RoundModeCombo->currentIndex(), 1);
            d->RoundModeCombo->setCurrentIndex(0);
            d->OkBut->click();
        });
        // The frame's properties button opens the dialog for the active selection. The driver sees
        // the stored rounding mode 1 before setting it to 0.
        f.mainForm().OrderPropBut->trigger();
        EXPECT_TRUE(props.ran());
    }
    EXPECT_EQ(s.RoundMode, 0);
    EXPECT_FALSE(again->isSaved());
    EXPECT_TRUE(f.mainForm().SaveItem->isEnabled());
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.texts().join('|').toStdString();
}

TEST(SelectionWindow, AFileThatCannotBeReadIsNeverWrittenOver)
{
    SelectionWindows f;
    TMainForm &main = f.mainForm();
    TkvfOrderSelection stored;
    stored.SelectionNo = QStringLiteral("N-1");
    const QString good = SelectionDir + QStringLiteral("/good.kfs370");
    // A valid saved selection supplies the bytes for the two copies that cannot be read.
    ASSERT_TRUE(stored.SaveToFile(good));
    QByteArray newerBytes = kvtest::readFile(good);
    ASSERT_TRUE(newerBytes.contains("06.10.2015"));
    // One marker text in the copy is replaced. This file, like the truncated one, is expected to
    // be refused at open with one error or warning.
    newerBytes.replace("06.10.2015", "01.06.2030");
    const QString newer = SelectionDir + QStringLiteral("/newer.kfs370");
    const QString damaged = SelectionDir + QStringLiteral("/damaged.kfs370");
    const QString order = SelectionDir + QStringLiteral("/order.kfs370");
    kvtest::writeFile(newer, newerBytes);
    // Only the first 60 bytes are kept, which cannot load as a selection.
    kvtest::writeFile(damaged, kvtest::readFile(good).left(60));
    // An order's bytes under a selection's extension, used at the end to show the content, not the
    // extension, picks the window.
    kvtest::writeFile(order, kvtest::readFile(f.fileC));

    int n = 0;
    for (const QString &file : {newer, damaged}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray before = kvtest::readFile(file);
        f.messages.clear();
        auto *form = qobject_cast<TOrderSelectionForm *>(main.OpenDocumentFile(file, TChildForm::Kind::Selection));
        ASSERT_NE(form, nullptr);
        // Each refused file gives exactly one message, whether it is an error or a warning.
        EXPECT_EQ(f.messages.count(Kind::Error) + f.messages.count(Kind::Warning), 1)
            << f.messages.texts().join('|').toStdString();
        // The window is a new, empty selection: saving must ask for a name.
        EXPECT_TRUE(form->IsNewDocument());
        // The refused file's name is dropped, so the first save must go through the save dialog
        // instead of writing over it.
        EXPECT_EQ(form->FileName(), TOrderSelectionForm::NewFileName);
        EXPECT_EQ(form->windowTitle(), TOrderSelectionForm::NewFileName);
        EXPECT_EQ(form->selection().ItemCount(), 0);

        // The user carries on: numbers it, adds an order and saves.
        form->selection().SelectionNo = QStringLiteral("X-%1").arg(++n);
        form->AddOrderFiles({f.fileC});
        const QString chosen = SelectionDir + QStringLiteral("/x%1.kfs370").arg(n);
        f.fileAnswers.push_back({{chosen}, 1});
        main.Save();
        // The refused file still holds its original bytes after the save.
        EXPECT_EQ(kvtest::readFile(file), before) << "the file that could not be read is untouched";
        ASSERT_FALSE(f.dialogs.isEmpty());
        EXPECT_EQ(f.dialogs.last().title, u("Сохранить выборку..."));
        EXPECT_EQ(form->FileName(), chosen);
        form->parentWidget()->close();
        QCoreApplication::processEvents();
    }
    // An order under a selection's name is read by an order window, not refused.
    f.messages.clear();
    TChildForm *opened = main.OpenDocumentFile(order, TChildForm::Kind::Selection);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->kind(), TChildForm::Kind::Order);
    EXPECT_EQ(opened->FileName(), order);
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.texts().join('|').toStdString();
}

TEST(SelectionWindow, SaveChecksTheNumberAndRenamesAfterAChange)
{
    SelectionWindows f;
    TMainForm &main = f.mainForm();
    TOrderSelectionForm *form = nullptr;
    {
        // Rejecting the properties leaves the new selection without a number, which the first save
        // below relies on.
        kvtest::ModalDriver driver([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        form = f.newSelection();
        ASSERT_NE(form, nullptr);
        QCoreApplication::processEvents(); // the properties of the new selection, cancelled
        EXPECT_TRUE(driver.ran());
    }
    form->AddOrderFiles({f.fileC});

    // No number: the error, the properties again, nothing written.
    {
        kvtest::ModalDriver driver([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        // Saving without a number fails at once and opens the properties again. The driver rejects
        // them, and no file is written.
        EXPECT_FALSE(form->SaveDocument(SelectionDir + QStringLiteral("/x.kfs370")));
        QCoreApplication::processEvents();
        EXPECT_TRUE(driver.ran()) << "the properties open";
    }
    // The save checks for an empty number and reports it with the order wording.
    EXPECT_EQ(f.messages.texts(Kind::Error), QStringList{u("Не указан номер заказа!")});
    EXPECT_FALSE(QFile::exists(SelectionDir + QStringLiteral("/x.kfs370")));

    form->selection().SelectionNo = QStringLiteral("N1");
    const QString first = SelectionDir + QStringLiteral("/N1.kfs370");
    ASSERT_TRUE(form->SaveDocument(first));
    f.messages.clear();

    // Each case sets a new number and the answer to the rename question. chosen is the save
    // dialog's answer (empty means Cancel), result is what SaveDocument returns, and file is the
    // window's file afterwards.
    struct Case
    {
        const char *number;
        bool rename;       // answer to the rename question
        QStringList chosen; // save dialog answer, empty: Cancel
        bool result;
        QString file;      // file name afterwards
    } cases[] = {
        {"N2", false, {}, true, first},                                                        // keeps the name
        {"N3", true, {}, false, first},                                                        // dialog cancelled
        {"N3", true, {SelectionDir + QStringLiteral("/N3")}, true, SelectionDir + QStringLiteral("/N3.kfs370")},
        {"N4", true, {f.root + QStringLiteral("/N1.kfs370")}, true, f.root + QStringLiteral("/N1.kfs370")},
    };
    // The last number saved successfully, which lastSelectionNo must report. A cancelled rename
    // leaves it unchanged.
    QString last = QStringLiteral("N1");
    for (const Case &c : cases) {
        f.messages.clear();
        form->selection().SelectionNo = QString::fromLatin1(c.number);
        f.messages.queueAnswer(c.rename);
        if (!c.chosen.isEmpty())
            f.fileAnswers.push_back({c.chosen, 1});
        // An empty path saves under the current name. A changed number always asks about renaming
        // first, whatever the answer.
        EXPECT_EQ(form->SaveDocument(QString()), c.result) << c.number;
        EXPECT_EQ(f.messages.texts(Kind::OkCancel),
                  QStringList{u("Изменился номер выборки. Переименовать файл согласно нового номера?")});
        EXPECT_EQ(form->FileName(), c.file) << c.number;
        EXPECT_TRUE(QFile::exists(c.file));
        if (c.result)
            last = QString::fromLatin1(c.number);
        EXPECT_EQ(form->lastSelectionNo(), last);
    }
    // The N4 case moved the file from the selections folder to the root. The N3 file is gone, so
    // the rename moved it rather than copying.
    EXPECT_FALSE(QFile::exists(SelectionDir + QStringLiteral("/N3.kfs370"))) << "moved on, not copied";

    // A target that exists is not replaced: the move fails, the old name stays.
    kvtest::writeFile(SelectionDir + QStringLiteral("/taken.kfs370"), QByteArray("keep"));
    form->selection().SelectionNo = QStringLiteral("N5");
    f.messages.clear();
    f.messages.queueAnswer(true);
    f.fileAnswers.push_back({{SelectionDir + QStringLiteral("/taken.kfs370")}, 1});
    EXPECT_TRUE(form->SaveDocument(QString()));
    EXPECT_EQ(f.messages.texts(Kind::Error), QStringList{u("Ошибка переноса файла!")});
    EXPECT_EQ(form->FileName(), f.root + QStringLiteral("/N1.kfs370"));
    EXPECT_EQ(kvtest::readFile(SelectionDir + QStringLiteral("/taken.kfs370")), QByteArray("keep"));

    // Closing a changed window asks; Cancel keeps it.
    form->selection().Item(0).Checked = false;
    form->ToggleAllChecks();
    // The queued Cancel answers the save question, so the close is refused and the window stays
    // among the frame's children.
    f.answers.push_back(YesNoCancel::Cancel);
    form->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.questions, QStringList{u("Сохранить выборку?")});
    EXPECT_EQ(main.children().size(), 1);
    EXPECT_EQ(form->Tag, 1);
}
