// The report list: which documents it lists, what preview, print and print
// group do with them and every message on the way; the preview window with
// its export filters; the template editor's files and live preview.
#include "../windows/WindowsFixture.h"
#include "../windows/WindowsTestSupport.h"
#include "support/CatalogFixture.h"
#include "support/QStringPrinter.h"

#include "core/Globals.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "reports/Data_Rep.h"
#include "reports/FR_Export.h"
#include "reports/ReportExport.h"
#include "reportui/ReportDesigner.h"
#include "reportui/ReportList.h"
#include "reportui/ReportPreview.h"
#include "reportui/ReportWindows.h"
#include "windows/OrderForm.h"
#include "tools/RecordingMessages.h"
#include "tools/Win1251.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QGraphicsView>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// The catalogue holds five documents in two groups. The fixture supplies one order and one
// selection source, a dialog whose preview and print are captured, and a message recorder that
// also answers queued questions.
class ReportListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ReportDir is the global that the '%' in the stored file names stands for, as the
        // missing-file message shows by naming fixture.dir. TearDown clears it, so later tests do
        // not see this fixture's directory.
        ReportDir = fixture.dir;
        // Two order documents in use, one not in use, one missing; one
        // selection document.
        fixture.reportSql(QStringLiteral(R"(
INSERT INTO Report (Name, FileName, "Default", Copies, "Group", SubGroup, USE) VALUES
  ('Первый', '%/first.html', 1, 1, 11, 31, 1),
  ('Второй', '%/second.html', 0, 2, 11, 32, 1),
  ('Скрытый', '%/hidden.html', 1, 1, 11, 33, 0),
  ('Пропавший', '%/missing.html', 1, 1, 11, 34, 1),
  ('Выборка', '%/sel.html', 1, 3, 12, 31, 1);
)"));
        // In the rows above, group 11 is listed for an order and 12 for a selection. USE 0 hides a
        // row unless Show all is ticked, and Default gives the first Print tick. missing.html is
        // never written, so its row points at no file. Each template prints its own name and the
        // source's number, as in "first З-5".
        for (const char *name : {"first", "second", "hidden"})
            kvtest::writeFile(fixture.dir + QStringLiteral("/%1.html").arg(QLatin1String(name)),
                              QByteArray("<p>") + name + " [_ORDER_NO]</p>");
        kvtest::writeFile(fixture.dir + QStringLiteral("/sel.html"), "<p>sel [_SEL_NO]</p>");
        order.OrderNo = QStringLiteral("З-5");
        selection.SelectionNo = QStringLiteral("В-8");
        // The dialog's preview and print callbacks are replaced by recorders of the prepared
        // report's trimmed plain text. Print also appends the copy count, as in "second З-5 x4".
        dialog.ShowPreview = [this](const PreparedReport &r, const QString &) { shown << toPlainText(r).trimmed(); };
        dialog.PrintPrepared = [this](const PreparedReport &r, const QString &, int copies) {
            printed << QStringLiteral("%1 x%2").arg(toPlainText(r).trimmed()).arg(copies);
        };
    }
    void TearDown() override { ReportDir.clear(); }

    // The listed names, in grid row order, read from the name column.
    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < dialog.Grid->rowCount(); ++r)
            out << dialog.Grid->item(r, TReportListDlg::NameColumn)->text();
        return out;
    }
    // Returns -1 when the name is not listed.
    int rowOf(const QString &name) const { return int(names().indexOf(name)); }
    // Sets the Print check box of the named row directly, without key or mouse.
    void tick(const QString &name, bool on)
    {
        dialog.Grid->item(rowOf(name), TReportListDlg::PrintColumn)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    // Members are built in declaration order and destroyed in reverse. The scoped sink is
    // installed after its recorder exists and removed before it goes, and the dialog is built
    // last.
    kvtest::CatalogFixture fixture;
    TDM_Report module;
    RecordingMessageSink messages;
    ScopedMessageSink sink{messages};
    TkvfOrder order;
    TkvfOrderSelection selection;
    TReportListDlg dialog;
    QStringList shown, printed;
};

TEST_F(ReportListTest, ListsTheDocumentsOfTheSourcesGroup)
{
    dialog.SetSource(order);
    // An order source selects group 11. Only rows in use are listed, in the order they were
    // inserted.
    EXPECT_EQ(dialog.Group(), 11);
    EXPECT_EQ(names(), (QStringList{"Первый", "Второй", "Пропавший"}));
    // Show all adds the hidden row in its place between the others.
    dialog.ShowAllCheck->setChecked(true);
    EXPECT_EQ(names(), (QStringList{"Первый", "Второй", "Скрытый", "Пропавший"}));
    dialog.ShowAllCheck->setChecked(false);
    dialog.SetSource(selection);
    EXPECT_EQ(dialog.Group(), 12);
    EXPECT_EQ(names(), QStringList{"Выборка"});
    // With a single row, Preview uses it, and the selection's number fills [_SEL_NO].
    dialog.Preview();
    EXPECT_EQ(shown, QStringList{"sel В-8"});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Печать"));
    // Options stays disabled and Preview is the default button, so Enter in the dialog previews.
    EXPECT_FALSE(dialog.OptionsBut->isEnabled());
    EXPECT_TRUE(dialog.PreviewBut->isDefault());
    // The copies cell starts from the catalogue's Copies value, 3 for the selection document.
    EXPECT_EQ(dialog.Grid->item(0, TReportListDlg::CopiesColumn)->data(Qt::EditRole).toInt(), 3);
}

TEST_F(ReportListTest, PreviewAndPrintTheCurrentDocumentAndReleaseTheData)
{
    dialog.SetSource(order);
    // The current row decides which document Preview prepares.
    dialog.Grid->setCurrentCell(rowOf(QStringLiteral("Второй")), TReportListDlg::NameColumn);
    dialog.Preview();
    // The copy count edited in the grid, 4 instead of the catalogue's 2, is what Print must use.
    dialog.Grid->item(rowOf(QStringLiteral("Второй")), TReportListDlg::CopiesColumn)->setData(Qt::EditRole, 4);
    tick(QStringLiteral("Первый"), false);
    tick(QStringLiteral("Второй"), true);
    dialog.Print();
    EXPECT_EQ(shown, QStringList{"second З-5"});
    EXPECT_EQ(printed, QStringList{"second З-5 x4"}) << "the copies changed in the grid";
    EXPECT_EQ(module.Order(), nullptr) << "the data is released after each run";
    EXPECT_TRUE(messages.isEmpty());

    // Cached changes are gone when the list is opened again.
    TReportListDlg again;
    // A new dialog reads the catalogue again. The copies return to 2, and the ticks follow
    // Default: 1 for Первый, 0 for Второй.
    again.SetSource(order);
    EXPECT_EQ(again.Grid->item(1, TReportListDlg::CopiesColumn)->data(Qt::EditRole).toInt(), 2);
    EXPECT_EQ(again.Grid->item(0, TReportListDlg::PrintColumn)->checkState(), Qt::Checked);
    EXPECT_EQ(again.Grid->item(1, TReportListDlg::PrintColumn)->checkState(), Qt::Unchecked);
}

TEST_F(ReportListTest, MissingAndBrokenTemplatesAreReported)
{
    dialog.SetSource(order);
    dialog.Grid->setCurrentCell(rowOf(QStringLiteral("Пропавший")), TReportListDlg::NameColumn);
    dialog.Preview();
    dialog.Print();
    // Preview and Print on a missing current row report the same error, with the full resolved
    // path and a closing dot.
    const QString missing = QStringLiteral("Невозможно найти файл отчета!\r\nФайл: %1/missing.html.").arg(fixture.dir);
    EXPECT_EQ(messages.texts(RecordingMessageSink::Kind::Error), (QStringList{missing, missing}));
    messages.clear();

    // An unknown directive on the template's second line. The preparation error wraps the template
    // error in brackets after CRLF.
    kvtest::writeFile(fixture.dir + QStringLiteral("/first.html"), "<p>\n<!--#bnad x--></p>");
    dialog.Grid->setCurrentCell(rowOf(QStringLiteral("Первый")), TReportListDlg::NameColumn);
    dialog.Preview();
    EXPECT_EQ(messages.texts(RecordingMessageSink::Kind::Error),
              QStringList{QStringLiteral("Ошибка подготовки отчета\r\n[Ошибка в шаблоне отчета \"first.html\", строка 2: "
                                         "неизвестная директива #bnad]")});
    // A failed preparation shows nothing and still releases the order from the module.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(module.Order(), nullptr);

    // An empty list does nothing.
    TkvfOrderSelection none;
    // Removing group 12 leaves the selection list empty. Preview, Print and Print group then do
    // nothing and show no message.
    fixture.reportSql(QStringLiteral("DELETE FROM Report WHERE \"Group\" = 12"));
    dialog.SetSource(none);
    messages.clear();
    dialog.Preview();
    dialog.Print();
    dialog.PrintGroup();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ReportListTest, PrintGroupPrintsTheTickedDocumentsAndAsksOnProblems)
{
    // The unknown function makes first.html fail to prepare, so a print group that reaches it
    // raises a question.
    kvtest::writeFile(fixture.dir + QStringLiteral("/first.html"), "<p>[_NO_SUCH_FUNCTION(1)]</p>");
    struct Case
    {
        const char *name;
        QStringList ticked;
        QList<int> answers; // 1 "Продолжить", 2 "Остановить"
        QStringList printed;
        int questions;
    };
    // A missing file or a template error each ask once. Continue prints the remaining ticked
    // documents with their catalogue copies, as Второй gives x2, and Stop prints nothing further.
    // With nothing ticked, nothing is asked.
    const Case cases[] = {
        {"nothing ticked", {}, {}, {}, 0},
        {"missing file, go on", {"Второй", "Пропавший"}, {1}, {"second З-5 x2"}, 1},
        {"error, stop", {"Первый", "Второй"}, {2}, {}, 1},
        {"error, go on", {"Первый", "Второй"}, {1}, {"second З-5 x2"}, 1},
    };
    for (const Case &c : cases) {
        // Listing again resets the grid, and the loop below then sets every tick to the case's
        // choice.
        dialog.SetSource(order);
        for (const QString &n : names())
            tick(n, c.ticked.contains(n));
        // Row 2 is made current before the run and must still be current afterwards.
        dialog.Grid->setCurrentCell(2, TReportListDlg::NameColumn);
        messages.clear();
        // Answers are queued before the run, and each question takes the next one.
        for (int a : c.answers)
            messages.queueButton(a);
        printed.clear();
        dialog.PrintGroup();
        EXPECT_EQ(printed, c.printed) << c.name;
        EXPECT_EQ(messages.count(RecordingMessageSink::Kind::TwoButtons), c.questions) << c.name;
        EXPECT_EQ(dialog.Grid->currentRow(), 2) << c.name << ": the current row is kept";
        // Every message recorded in a case must be such a question, titled "Вопрос" with the
        // Continue and Stop captions.
        for (const RecordingMessageSink::Call &q : messages.calls()) {
            EXPECT_EQ(q.caption1, QStringLiteral("Продолжить"));
            EXPECT_EQ(q.caption2, QStringLiteral("Остановить"));
            EXPECT_EQ(q.title, QStringLiteral("Вопрос"));
        }
    }
    // After the loop the recorder holds the last case's question. It reports the template error in
    // first.html and names the unknown function.
    const QString error = messages.calls().front().text;
    EXPECT_TRUE(error.startsWith(QStringLiteral("Ошибка печати группы отчетов!\r\nОшибка в шаблоне отчета \"first.html\"")) &&
                error.contains(QStringLiteral("_NO_SUCH_FUNCTION")))
        << error.toStdString();
    messages.clear();
    messages.queueButton(1);
    // The ticks left by the last case are Первый and Второй, so the swap leaves Второй and
    // Пропавший. The only question is the missing file's, which in a group run gives the bare
    // path, without the single-document "Файл:" prefix and dot.
    tick(QStringLiteral("Первый"), false);
    tick(QStringLiteral("Пропавший"), true);
    dialog.PrintGroup();
    EXPECT_EQ(messages.texts(RecordingMessageSink::Kind::TwoButtons),
              QStringList{QStringLiteral("Невозможно найти файл отчета!\r\n%1/missing.html").arg(fixture.dir)});
}

// The list from the keyboard alone: Tab reads the printer, the list, the
// buttons of its column and the check box below, leaving the list with one
// press; arrows choose the document, Space ticks it, typed digits change its
// copies, Enter previews and Escape closes.
TEST_F(ReportListTest, WorksFromTheKeyboardAlone)
{
    dialog.SetSource(order);
    // The focus order from the printer combo must visit exactly these widgets by object name.
    EXPECT_EQ(kvtest::tabChain(&dialog, dialog.PrinterCombo),
              (QStringList{"PrinterCombo", "Grid", "PreviewBut", "PrintBut", "PrintGroupBut", "CancelBut",
                           "ShowAllCheck"}));
    dialog.Grid->setFocus(Qt::TabFocusReason);
    // Tab inside the grid must leave it rather than move between cells.
    QTest::keyClick(dialog.Grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.PreviewBut) << "one Tab leaves the list";

    dialog.Grid->setFocus(Qt::TabFocusReason);
    dialog.Grid->setCurrentCell(0, TReportListDlg::NameColumn);
    // Down moves from row 0 to row 1, Второй.
    QTest::keyClick(dialog.Grid, Qt::Key_Down);
    QTest::keyClick(dialog.Grid, Qt::Key_Home); // the tick of "Второй"
    QTest::keyClick(dialog.Grid, Qt::Key_Space);
    EXPECT_EQ(dialog.Grid->item(1, TReportListDlg::PrintColumn)->checkState(), Qt::Checked);
    QTest::keyClick(dialog.Grid, Qt::Key_Right); // its copies
    // The typed digit opens the copies cell's editor, which takes the focus, so the keys go to
    // whatever widget has it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the cell editor closes after its key
    EXPECT_EQ(dialog.Grid->item(1, TReportListDlg::CopiesColumn)->data(Qt::EditRole).toInt(), 5);
    EXPECT_TRUE(shown.isEmpty()) << "Enter that ends a cell edit previews nothing";
    ASSERT_EQ(QApplication::focusWidget(), dialog.Grid);
    // With the editor closed and the grid focused again, Return previews the current row, Второй.
    QTest::keyClick(dialog.Grid, Qt::Key_Return);
    EXPECT_EQ(shown, QStringList{"second З-5"});
    EXPECT_TRUE(dialog.isVisible());
    // Escape rejects and hides the dialog.
    QTest::keyClick(dialog.Grid, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportListTest, HooksOpenTheListAndThePreviewOffersTheExports)
{
    WindowHooks hooks;
    // InstallReportWindows fills the hooks the main windows call to open the report list and the
    // designer.
    InstallReportWindows(hooks);
    ASSERT_TRUE(hooks.RunOrderReportList && hooks.RunSelectionReportList && hooks.RunReportDesigner);
    QStringList listed;
    // ModalDriver runs its callback on the modal widget once it opens. The callback closes the
    // widget, so the hook's call returns.
    kvtest::ModalDriver driver([&](QWidget *w) {
        auto *list = qobject_cast<TReportListDlg *>(w);
        ASSERT_NE(list, nullptr);
        for (int r = 0; r < list->Grid->rowCount(); ++r)
            listed << list->Grid->item(r, TReportListDlg::NameColumn)->text();
        kvtest::saveShot(w, QStringLiteral("report-list"));
        list->reject();
    });
    // For an order the list shows group 11 without the hidden row.
    hooks.RunOrderReportList(order, nullptr);
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(listed, (QStringList{"Первый", "Второй", "Пропавший"}));

    // The preview window: pages of the report and the export button with
    // every filter of the export holder.
    TFR_Export holder;
    // The report is prepared through the module and released before the preview, so the preview
    // works from the PreparedReport alone.
    module.SetReportSource(&order);
    module.HookReport(ReportTemplate::parse(QStringLiteral("<h1>Заказ [_ORDER_NO]</h1><table><tr><td>а</td><td>б</td></tr></table>"), QStringLiteral("t.html")));
    const PreparedReport report = module.PrepareReport();
    module.ReleaseReportData();
    QStringList filters;
    // The callback collects the entries of the export button's menu and closes the preview.
    kvtest::ModalDriver preview([&](QWidget *w) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog *>(w), nullptr);
        if (auto *button = w->findChild<QToolButton *>(QStringLiteral("ExportBut")))
            for (QAction *a : button->menu()->actions())
                filters << a->text();
        kvtest::saveShot(w, QStringLiteral("report-preview"));
        qobject_cast<QDialog *>(w)->reject();
    });
    previewReport(report, QString(), nullptr);
    EXPECT_TRUE(preview.ran());
    // The menu must offer one entry per export filter.
    EXPECT_EQ(filters.size(), holder.Filters().size());
    // What each file begins with or holds.
    const QByteArray expected[] = {"%PDF", "PK", QStringLiteral("Заказ З-5").toUtf8(),
                                   cp1251::encode(QStringLiteral("Заказ З-5")), cp1251::encode(QStringLiteral("а;б\r\n"))};
    ASSERT_EQ(holder.Filters().size(), 5);
    for (int i = 0; i < holder.Filters().size(); ++i) {
        const QString file = QStringLiteral("%1/export.%2").arg(fixture.dir, holder.Filters()[i].extension);
        holder.Filters()[i].write(report, file);
        const QByteArray data = kvtest::readFile(file);
        // The two binary formats are checked at their start, and the text formats anywhere in the
        // file.
        EXPECT_TRUE(i < 2 ? data.startsWith(expected[i]) : data.contains(expected[i])) << file.toStdString();
    }
}

// The preview window from the keyboard alone: Tab visits every control of its
// tool bar from left to right (its own buttons, the zoom and page fields and
// the export button) and then the pages; Escape closes it.
TEST_F(ReportListTest, PreviewWorksFromTheKeyboardAlone)
{
    TFR_Export holder;
    module.SetReportSource(&order);
    module.HookReport(ReportTemplate::parse(QStringLiteral("<h1>Заказ [_ORDER_NO]</h1>"), QStringLiteral("t.html")));
    const PreparedReport report = module.PrepareReport();
    module.ReleaseReportData();
    QStringList expected, chain;
    bool closed = false;
    kvtest::ModalDriver preview([&](QWidget *w) {
        QToolBar *bar = w->findChild<QToolBar *>();
        ASSERT_NE(bar, nullptr);
        // The expected order is the tool bar's controls left to right, followed by the page view.
        expected = kvtest::toolBarControls(bar) << kvtest::widgetName(w->findChild<QGraphicsView *>());
        QWidget *first = bar->widgetForAction(bar->actions().value(0));
        ASSERT_NE(first, nullptr);
        // The chain starts at the tool bar's first widget and must match that order exactly.
        chain = kvtest::tabChain(w, first);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Escape is pressed inside the callback, so visibility is read while the preview is still
        // in its modal loop.
        closed = !w->isVisible();
    });
    previewReport(report, QString(), nullptr);
    ASSERT_TRUE(preview.ran());
    EXPECT_TRUE(closed);
    EXPECT_GT(expected.size(), 8) << "the preview's own buttons are there";
    EXPECT_TRUE(expected.contains(QStringLiteral("ExportBut")));
    EXPECT_EQ(chain, expected);
}

TEST_F(ReportListTest, DesignerEditsTemplatesWithALivePreview)
{
    const QString dir = kvtest::freshDir(QStringLiteral("orders"));
    // One position numbered 1, saved so the designer can open the order as a file.
    order.AddPosition().PosNo = QStringLiteral("1");
    ASSERT_TRUE(order.SaveToFile(dir + QStringLiteral("/a.kfo370")));
    TReportDesignerDlg designer;
    ASSERT_TRUE(designer.OpenData(dir + QStringLiteral("/a.kfo370")));
    ASSERT_TRUE(designer.OpenTemplate(fixture.dir + QStringLiteral("/first.html")));
    // The opened template with the opened data gives one preview page.
    EXPECT_EQ(designer.PreviewPageCount(), 1);
    // The status names the data file in use.
    EXPECT_TRUE(designer.StatusText().contains(QStringLiteral("a.kfo370"))) << designer.StatusText().toStdString();
    designer.Editor->setPlainText(QStringLiteral("<p>[_ORDER_NO] [_NOT_KNOWN]</p>"));
    designer.RefreshPreview();
    // A placeholder the data does not know is named in the status after a refresh.
    EXPECT_TRUE(designer.StatusText().contains(QStringLiteral("_NOT_KNOWN"))) << designer.StatusText().toStdString();
    designer.Editor->setPlainText(QStringLiteral("<p>\n<!--#endband--></p>"));
    designer.RefreshPreview();
    EXPECT_EQ(designer.PreviewPageCount(), 0);
    EXPECT_TRUE(designer.StatusText().contains(QStringLiteral("\"first.html\", строка 2"))) << designer.StatusText().toStdString();
    // Saving writes the editor text byte for byte, even when it does not parse, and FileName
    // switches to the new path.
    ASSERT_TRUE(designer.SaveTemplate(fixture.dir + QStringLiteral("/copy.html")));
    EXPECT_EQ(kvtest::readFile(fixture.dir + QStringLiteral("/copy.html")), QByteArray("<p>\n<!--#endband--></p>"));
    EXPECT_EQ(designer.FileName(), fixture.dir + QStringLiteral("/copy.html"));
    // The module holds no order once the previews are done.
    EXPECT_EQ(module.Order(), nullptr);
    designer.Editor->setPlainText(QStringLiteral("<img src=\"kv:drawing\" style=\"width:40mm;height:30mm\">"));
    designer.RefreshPreview();
    kvtest::saveShot(&designer, QStringLiteral("report-designer"));
}

// Red pixels of the designer's preview pages (the sketch caption).
int redPixels(const TReportDesignerDlg &designer)
{
    int red = 0;
    for (const QLabel *page : designer.findChildren<QLabel *>()) {
        const QImage image = page->pixmap().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                red += qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
            }
    }
    return red;
}

TEST_F(ReportListTest, DesignerInsertsTheDrawingPreviewsAGivenOrderAndKeepsEdits)
{
    TReportDesignerDlg designer;
    // Without data the drawing object shows the sketch caption.
    designer.Editor->setPlainText(QStringLiteral("<p>[_ORDER_NO]</p>\n"));
    designer.Editor->moveCursor(QTextCursor::End);
    // The action is found by object name, and its tooltip must name the shortcut.
    QAction *insert = designer.findChild<QAction *>(QStringLiteral("InsertDrawingAction"));
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->toolTip(), QStringLiteral("Вставить эскиз створки (Ctrl+Shift+E)"));
    // The drawing tag is inserted at the cursor, here at the end of the text, carrying the name
    // KVFImage.
    insert->trigger();
    EXPECT_TRUE(designer.Editor->toPlainText().contains(QStringLiteral("<img src=\"kv:drawing\" name=\"KVFImage\"")));
    designer.RefreshPreview();
    EXPECT_EQ(designer.PreviewPageCount(), 1);
    // With no data the drawing shows the sketch caption, which must paint more than 20 red pixels.
    EXPECT_GT(redPixels(designer), 20) << "ЭСКИЗ ИЗДЕЛИЯ in bold red";

    // The order the user works on, unsaved changes included, on a copy.
    TkvfConstruction &p = order.AddPosition();
    p.PosNo = QStringLiteral("1");
    TShapeRecord shape;
    shape.B = 800;
    shape.H = 1200;
    p.SetShape(shape, 0);
    // UseOrder takes the order as it stands in memory, and the status then reads "заказ З-5".
    designer.UseOrder(order);
    EXPECT_TRUE(designer.StatusText().contains(QStringLiteral("заказ З-5"))) << designer.StatusText().toStdString();
    designer.Editor->setPlainText(QStringLiteral("<!--#band frdOrderPosSpec--><img src=\"kv:drawing\" style=\"width:60mm;height:50mm\"><!--#endband-->"));
    designer.RefreshPreview();
    // With a shaped position in the band, the object is drawn and no red caption remains.
    EXPECT_EQ(redPixels(designer), 0) << "the position is drawn";
    EXPECT_EQ(module.Order(), nullptr) << "the module is released after each preview";

    // Closing with unsaved edits asks; no answer keeps the dialog open,
    // "Не сохранять" closes, "Сохранить" writes the file first.
    const QString file = fixture.dir + QStringLiteral("/edited.html");
    // Saving clears the modified flag.
    ASSERT_TRUE(designer.SaveTemplate(file));
    EXPECT_FALSE(designer.IsModified());
    // The dialog is shown so the effect of reject on visibility can be seen.
    designer.show();
    // Typed edits, unlike text set by the program, mark the template changed.
    const auto type = [&](const QString &text) {
        designer.Editor->selectAll();
        designer.Editor->insertPlainText(text);
    };
    type(QStringLiteral("<p>новый текст</p>"));
    ASSERT_TRUE(designer.IsModified());
    // Answer 0 stands for no answer. The dialog stays open after asking the question checked
    // below.
    messages.queueButton(0);
    designer.reject();
    EXPECT_TRUE(designer.isVisible());
    EXPECT_EQ(messages.texts(RecordingMessageSink::Kind::TwoButtons),
              QStringList{QStringLiteral("Шаблон \"edited.html\" изменен.\r\nСохранить изменения?")});
    // Answer 1 saves the typed text to the file, then closes.
    messages.queueButton(1);
    designer.reject();
    EXPECT_FALSE(designer.isVisible());
    EXPECT_EQ(kvtest::readFile(file), QByteArray("<p>новый текст</p>"));
    designer.show();
    type(QStringLiteral("<p>отброшено</p>"));
    // Answer 2 discards the edit. The dialog closes, and the file keeps the earlier text.
    messages.queueButton(2);
    designer.reject();
    EXPECT_FALSE(designer.isVisible());
    EXPECT_EQ(kvtest::readFile(file), QByteArray("<p>новый текст</p>"));
    // All three queued answers must have been used.
    EXPECT_EQ(messages.pendingAnswers(), 0);
}

// The designer opened from the main window previews the order of the active
// order window, as it is in the window.
// The template editor from the keyboard alone: every command of its tool bar
// has a key that works while the text has the focus; Tab is a character in the
// text, Shift+Tab goes to the pages and Tab from there back; Escape closes.
TEST_F(ReportListTest, DesignerWorksFromTheKeyboardAlone)
{
    TReportDesignerDlg designer;
    designer.show();
    QPlainTextEdit *text = designer.Editor;
    // "Preview" is the object name of the pages widget that Shift+Tab must reach.
    QWidget *pages = designer.findChild<QWidget *>(QStringLiteral("Preview"));
    ASSERT_NE(pages, nullptr);
    // Back in the editor (the offscreen platform leaves no window active when a dialog closes).
    const auto backToText = [&] {
        QApplication::setActiveWindow(&designer);
        text->setFocus(Qt::TabFocusReason);
    };

    // Commands that open a file dialog: the dialog each opens.
    const struct
    {
        QKeySequence key;
        const char *title;
    } fileCommands[] = {{QKeySequence(Qt::CTRL | Qt::Key_O), "Открыть шаблон отчета"},
                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "Сохранить шаблон отчета"},
                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), "Данные для просмотра"},
                        {QKeySequence(Qt::CTRL | Qt::Key_S), "Сохранить шаблон отчета"}}; // no file name yet
    // Each command opens a file dialog, which the driver closes at once, and its title shows which
    // command ran. Ctrl+S comes before any SaveTemplate here, so it has no file name and asks for
    // one.
    for (const auto &c : fileCommands) {
        SCOPED_TRACE(c.title);
        backToText();
        QString title;
        kvtest::ModalDriver driver([&](QWidget *w) {
            title = w->windowTitle();
            qobject_cast<QDialog *>(w)->reject();
        });
        QTest::keySequence(text, c.key);
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }

    backToText();
    // Tab stays in the editor and is typed as a character.
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), text);
    EXPECT_TRUE(text->toPlainText().contains(QLatin1Char('\t'))) << "Tab is typed into the template";
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_N)); // the typed Tab: save first?
    // One question is asked. No answer is queued for it, and the text with the Tab remains.
    ASSERT_EQ(messages.texts(RecordingMessageSink::Kind::TwoButtons).size(), 1);
    // With the modified flag cleared, Ctrl+N replaces the text without asking.
    text->document()->setModified(false);
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_FALSE(text->toPlainText().contains(QLatin1Char('\t'))) << "a new template";

    text->setPlainText(QStringLiteral("<p>[_ORDER_NO]</p>\n"));
    text->moveCursor(QTextCursor::End);
    // setPlainText does not refresh the preview. F5 does.
    EXPECT_EQ(designer.PreviewPageCount(), 0);
    QTest::keyClick(text, Qt::Key_F5);
    EXPECT_EQ(designer.PreviewPageCount(), 1);
    // Ctrl+Shift+E inserts the drawing tag while the text has the focus.
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("kv:drawing")));

    const QString file = fixture.dir + QStringLiteral("/keys.html");
    // Once SaveTemplate has given the template a file name, Ctrl+S writes it without a dialog and
    // clears the modified flag.
    ASSERT_TRUE(designer.SaveTemplate(file));
    QTest::keyClicks(text, QStringLiteral("<p>more</p>"));
    QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(kvtest::readFile(file).endsWith("<p>more</p>"));
    EXPECT_FALSE(designer.IsModified());

    // Shift+Tab leaves the editor for the pages, and Tab from the pages comes back.
    QTest::keyClick(text, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), pages);
    QTest::keyClick(pages, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), text);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(designer.isVisible());
    // The template was just saved, so Escape closes without a second question.
    EXPECT_EQ(messages.texts(RecordingMessageSink::Kind::TwoButtons).size(), 1);
}

TEST(ReportDesignerHook, PreviewsTheActiveOrderWindow)
{
    kvtest::WindowsFixture f;
    WindowHooks hooks;
    InstallReportWindows(hooks);
    TkvfOrder saved;
    saved.OrderNo = QStringLiteral("Н-1");
    const QString file = OrdersDir + QStringLiteral("/n1.kfo370");
    // The file on disk holds Н-1.
    ASSERT_TRUE(saved.SaveToFile(file));
    TMainForm &main = f.mainForm();
    auto *form = dynamic_cast<TOrderForm *>(main.OpenDocumentFile(file, TChildForm::Kind::Order));
    ASSERT_NE(form, nullptr);
    // Changed only in the open window, not saved, so the designer can be told apart from the file.
    form->order().OrderNo = QStringLiteral("Н-2");
    QString status;
    kvtest::ModalDriver driver([&](QWidget *w) {
        auto *designer = qobject_cast<TReportDesignerDlg *>(w);
        ASSERT_NE(designer, nullptr);
        status = designer->StatusText();
        designer->reject();
    });
    // The designer hook previews the active window's order as held in memory, so the status shows
    // Н-2 rather than Н-1.
    hooks.RunReportDesigner(&main);
    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(status.contains(QStringLiteral("заказ Н-2"))) << status.toStdString();
    // The window's own order is left as it was after the designer closes.
    EXPECT_EQ(form->order().OrderNo, QStringLiteral("Н-2"));
}

} // namespace
