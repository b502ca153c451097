// "Почему?" on the fittings dialog's item list tells, in the words of kvf
// explain, how the selected item came to be and every row its sash dropped;
// its window copies and prints that text. With KARVELO_SHOT_DIR set the
// window is kept there as a picture.
#include "core/Data.h"
#include "core/Globals.h"
#include "core/PricingContext.h"
#include "core/Setup.h"
#include "engine/ArticleChooser.h"
#include "engine/CalcJson.h"
#include "engine/EngineServices.h"
#include "engine/NewOrder.h"
#include "fittings/ChgFurn.h"
#include "fittings/ExplainDlg.h"
#include "fittings/SetFurn.h"
#include "model/Order.h"
#include "tools/RecordingMessages.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"
#include "../app/KvfRun.h"
#include "../windows/WindowsTestSupport.h"
#include "DemoSession.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace kv;

namespace {

QStringList trimmed(const QString &text)
{
    QStringList lines;
    for (const QString &l : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << l.trimmed();
    return lines;
}

// kvf explain's text of one sash of one position, lines trimmed.
QStringList kvfSashLines(const QString &out, const QString &posNo, int sash)
{
    QStringList lines;
    bool in = false;
    for (const QString &l : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (l.startsWith(QStringLiteral("Позиция ")))
            in = l.startsWith(QStringLiteral("Позиция %1, створка %2 ").arg(posNo).arg(sash + 1));
        else if (in)
            lines << l.trimmed();
    }
    return lines;
}

// The lines of a section of the window's text: after the heading, up to an empty line.
QStringList section(const QString &text, const QString &heading)
{
    QStringList lines;
    bool in = false;
    for (const QString &l : text.split(QLatin1Char('\n'))) {
        if (l.startsWith(heading))
            in = true;
        else if (in && l.isEmpty())
            break;
        else if (in)
            lines << l.trimmed();
    }
    return lines;
}

TEST(ExplainItem, TheWindowSaysWhatKvfExplainSaysForTheSash)
{
    kvtest::DemoSession demo(QStringLiteral("explain"));
    const QString file = kvtest::sourcePath(QStringLiteral("data/demo/orders/02_stulp_right_main.json"));
    const kvtest::KvfRun explain =
        kvtest::kvf({QStringLiteral("explain"), file, QStringLiteral("--catalog"), CatalogDir});
    ASSERT_EQ(explain.code, 0) << explain.err.toStdString();

    TkvfOrder order;
    const OrderInput input = demo.readOrder(file, order);
    TkvfConstruction &p = order.Position(0);
    BuildPositionShape(p, input.Positions[0]);
    ApplyPositionChoice(p, input.Positions[0]);
    ASSERT_TRUE(p.IsTwoSash());

    TSetFurnDlg d;
    QStringList shown;
    d.showExplanation = [&](const QString &text) { shown << text; };
    d.Open(p);
    d.show();
    d.GoToItemList();
    ASSERT_GT(d.ItemList->rowCount(), 2);

    int explained = 0;
    for (int row = 0; row < d.ItemList->rowCount(); ++row) {
        const QTableWidgetItem *number = d.ItemList->item(row, 1);
        if (!number || number->text().isEmpty())
            continue; // the row between the sashes
        d.ItemList->selectRow(row);
        const QString text = d.ExplanationText();
        SCOPED_TRACE(text.section(QLatin1Char('\n'), 0, 1).toStdString());
        ASSERT_FALSE(text.isEmpty());
        const int sash = text.section(QLatin1Char('\n'), 0, 0).endsWith(QLatin1Char('2')) ? 1 : 0;
        const QStringList kvfLines = kvfSashLines(explain.out, p.PosNo, sash);
        ASSERT_FALSE(kvfLines.isEmpty());

        // The values the rows were tested with, as kvf explain prints them.
        EXPECT_TRUE(kvfLines.contains(trimmed(text).value(2))) << trimmed(text).value(2).toStdString();
        // How the item came to be: rows of kvf explain's text, kept ones, the
        // last one giving the item's article.
        const QStringList made = section(text, QStringLiteral("Как получен:"));
        ASSERT_FALSE(made.isEmpty());
        for (const QString &l : made) {
            EXPECT_TRUE(kvfLines.contains(l)) << l.toStdString();
            EXPECT_TRUE(l.startsWith(QStringLiteral("+ "))) << l.toStdString();
        }
        const QString article = text.section(QLatin1Char('\n'), 1, 1).section(QLatin1Char(' '), 1, 1).remove(QLatin1Char(','));
        EXPECT_TRUE(std::any_of(made.begin(), made.end(), [&](const QString &l) {
            return l.endsWith(QStringLiteral("→ ") + article) || l.contains(QStringLiteral("] ") + article);
        })) << article.toStdString();
        // Every row the sash dropped, in kvf explain's order and words.
        QStringList dropped;
        for (const QString &l : kvfLines)
            if (l.startsWith(QStringLiteral("- ")))
                dropped << l;
        EXPECT_FALSE(dropped.isEmpty());
        EXPECT_EQ(section(text, QStringLiteral("Отброшенные строки створки")), dropped);
        ++explained;
    }
    EXPECT_GT(explained, 4);

    // The button and the item's context menu show the same text.
    d.ItemList->selectRow(0);
    const QString first = d.ExplanationText();
    d.WhyBut->click();
    ASSERT_TRUE(d.ItemList->actions().contains(d.WhyAction));
    d.WhyAction->trigger();
    EXPECT_EQ(shown, (QStringList{first, first}));
    // Both are reached with the keyboard: Tab after "Удалить", the menu key on the list.
    EXPECT_EQ(d.DeleteArticleBut->nextInFocusChain(), d.WhyBut);
    EXPECT_EQ(d.ItemList->contextMenuPolicy(), Qt::ActionsContextMenu);

    if (const QString dir = qEnvironmentVariable("KARVELO_SHOT_DIR"); !dir.isEmpty()) {
        TExplainDlg w(first);
        w.show();
        w.grab().save(QDir(dir).filePath(QStringLiteral("explain-demo.png")));
        d.grab().save(QDir(dir).filePath(QStringLiteral("explain-item-list.png")));
    }
}

TEST(ExplainItem, AnItemAddedByHandHasNoRows)
{
    kvtest::DemoSession demo(QStringLiteral("explain"));
    const QString file = kvtest::sourcePath(QStringLiteral("data/demo/orders/01_rectangle.json"));
    TkvfOrder order;
    const OrderInput input = demo.readOrder(file, order);
    TkvfConstruction &p = order.Position(0);
    BuildPositionShape(p, input.Positions[0]);
    ApplyPositionChoice(p, input.Positions[0]);

    TSetFurnDlg d;
    d.changeItem = [](FurnItemValues &v) {
        v.Article = QStringLiteral("ZV310101");
        v.Quantity = 1;
        v.Comment = QStringLiteral("вручную");
        return true;
    };
    d.Open(p);
    d.show();
    d.GoToItemList();
    d.AddArticle();
    int row = -1;
    for (int r = 0; r < d.ItemList->rowCount(); ++r)
        if (d.ItemList->item(r, 11) && d.ItemList->item(r, 11)->text() == QStringLiteral("вручную"))
            row = r;
    ASSERT_GE(row, 0);
    d.ItemList->selectRow(row);
    const QString text = d.ExplanationText();
    EXPECT_EQ(section(text, QStringLiteral("Как получен:")),
              QStringList{QStringLiteral("строк документации, дающих этот артикул, нет: добавлен вручную или изменён")});
    EXPECT_FALSE(section(text, QStringLiteral("Отброшенные строки створки")).isEmpty());
    // No item selected: nothing to explain.
    d.ItemList->setCurrentCell(-1, -1);
    EXPECT_EQ(d.ExplanationText(), QString());
}

TEST(ExplainItem, TheWindowCopiesAndPrintsItsText)
{
    const QString text = QStringLiteral("Позиция 001, створка 1\nАртикул A, комплект S\n\nКак получен:\n"
                                        "  + FrnSet 1 [S] E: кол-во 1 = Number → A\n");
    TExplainDlg w(text);
    w.show();
    EXPECT_EQ(w.Text(), text);
    EXPECT_TRUE(w.TextView->isReadOnly());
    // Select all and copy with the keyboard.
    QApplication::clipboard()->clear();
    w.TextView->setFocus();
    QTest::keyClick(w.TextView, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.TextView, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    // The button copies the whole text when nothing is selected.
    QApplication::clipboard()->clear();
    w.TextView->moveCursor(QTextCursor::Start);
    w.CopyBut->click();
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    // Tab goes from the text to the buttons.
    EXPECT_TRUE(w.TextView->tabChangesFocus());
    QWidget *next = w.TextView->nextInFocusChain();
    while (next && w.TextView->isAncestorOf(next))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, w.CopyBut);

    const QString pdf = QDir(kvtest::scratchDir()).filePath(QStringLiteral("explain.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    w.PrintOn(printer);
    const kvtest::KvfRun pdftotext = kvtest::runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_EQ(pdftotext.code, 0) << pdftotext.err.toStdString();
    EXPECT_TRUE(pdftotext.out.contains(QStringLiteral("Как получен:")));
    EXPECT_TRUE(pdftotext.out.contains(QStringLiteral("FrnSet 1 [S] E")));

    if (const QString dir = qEnvironmentVariable("KARVELO_SHOT_DIR"); !dir.isEmpty())
        w.grab().save(QDir(dir).filePath(QStringLiteral("explain-window.png")));
}

} // namespace
