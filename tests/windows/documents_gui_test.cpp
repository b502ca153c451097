// Document files under real use: a file opened a second time shows its first
// window, a file written by another workplace since it was read is not
// written over unasked, Save As onto an existing file asks first and leaves
// the register with one row per file, and a selection file picked under the
// order filter opens as a selection.
#include "windows/Main.h"
#include "windows/OrderForm.h"
#include "windows/OrderSel.h"
#include "windows/RecentFiles.h"
#include "windows/WindowHooks.h"
#include "model/Order.h"
#include "model/OrderRegister.h"
#include "model/OrderSelection.h"
#include "../model/FakeModelServices.h"
#include "support/QStringPrinter.h"
#include "WindowsFixture.h"
#include "WindowsTestSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

struct Documents : kvtest::WindowsFixture
{
    Documents()
    {
        InstallOrderSelectionForm();
        RecentFiles::Clear();
    }
    ~Documents()
    {
        RecentFiles::Clear();
        windowHooks() = WindowHooks();
    }

    // A document file as another workplace writes it: a number and a text
    // that tells the versions apart (customer of an order, name of a selection).
    static void writeOrder(const QString &path, const QString &no, const QString &text)
    {
        TkvfOrder o;
        o.OrderNo = no;
        o.Customer = text;
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(o.SaveToFile(path));
    }
    static void writeSelection(const QString &path, const QString &no, const QString &text)
    {
        TkvfOrderSelection s;
        s.SelectionNo = no;
        s.Name = text;
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(s.SaveToFile(path));
    }
    static QString orderText(const QString &path)
    {
        TkvfOrder o;
        return o.LoadFromFile(path).loaded ? o.Customer : QStringLiteral("<unreadable>");
    }
    static QString selectionText(const QString &path)
    {
        TkvfOrderSelection s;
        return s.LoadFromFile(path).loaded ? s.Name : QStringLiteral("<unreadable>");
    }
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    kvtest::FakeModelServices services;
};

} // namespace

// Three order files and a selection are written first, so each open below reads a real file and
// not a new document.
TEST(Documents, AFileOpenAlreadyShowsItsWindowInsteadOfASecondOne)
{
    Documents f;
    TMainForm &main = f.mainForm();
    const QString order = OrdersDir + QStringLiteral("/a.kfo370");
    const QString other = OrdersDir + QStringLiteral("/b.kfo370");
    const QString selection = SelectionDir + QStringLiteral("/s.kfs370");
    Documents::writeOrder(order, QStringLiteral("A"), u("Иванов"));
    Documents::writeOrder(other, QStringLiteral("B"), u("Петров"));
    Documents::writeSelection(selection, QStringLiteral("S"), u("Выборка"));
    // A link to the orders folder under the fixture root, so the same order file can be reached
    // through a path that differs as a string.
    ASSERT_TRUE(QFile::link(OrdersDir, f.root + QStringLiteral("/link")));

    // fileAnswers queues the reply of the next file dialog: the chosen paths and the filter
    // number. Open(1) takes this one.
    f.fileAnswers.push_back({{order}, 1});
    main.Open(1);
    // The fixture starts with no child windows, so the first open leaves exactly one.
    ASSERT_EQ(main.children().size(), 1);
    auto *first = qobject_cast<TOrderForm *>(main.children().first());
    ASSERT_NE(first, nullptr);
    // An edit not saved yet: reading the file again would lose it.
    first->order().Customer = u("Изменено");
    // The child that is active right after this open is the selection's window, which the
    // selection cases below expect to be reused.
    main.OpenDocumentFile(selection, TChildForm::Kind::Selection);
    TChildForm *firstSelection = main.activeChild();
    ASSERT_EQ(firstSelection->kind(), TChildForm::Kind::Selection);
    main.OpenDocumentFile(other, TChildForm::Kind::Order);
    // Three windows now: the first order, the selection and the other order.
    ASSERT_EQ(main.children().size(), 3);

    // Each way of opening names the window that must come to the front, and the number of windows
    // must stay at three for every way.
    struct Way
    {
        const char *what;
        std::function<void()> open;
        TChildForm *expected;
    };
    // The spelling with '..' and '.' and the path through the link name the same file with
    // different strings, so these rows pass only if such a path still finds the window already
    // open.
    const Way ways[] = {
        {"the open dialog", [&] { f.fileAnswers.push_back({{order}, 1}); main.Open(1); }, first},
        {"the recent files", [&] { main.OpenRecentFile(order); }, first},
        {"another spelling of the path", [&] { main.OpenRecentFile(OrdersDir + QStringLiteral("/../Orders/./a.kfo370")); }, first},
        {"a link to the folder", [&] { main.OpenRecentFile(f.root + QStringLiteral("/link/a.kfo370")); }, first},
        {"a path handed over (register, command line)", [&] { main.OpenDocumentFile(order, TChildForm::Kind::Order); }, first},
        {"the selection from the open dialog", [&] { f.fileAnswers.push_back({{selection}, 3}); main.Open(3); }, firstSelection},
        {"the selection from the recent files", [&] { main.OpenRecentFile(selection); }, firstSelection},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.what);
        // The window in front is the last child, not the expected one. Reusing a window is only
        // proven when that window is brought forward.
        main.ActivateChild(main.children().last()); // another window is in front
        w.open();
        // Pending events and deferred deletes are handled before the windows are counted.
        f.settle();
        EXPECT_EQ(main.children().size(), 3);
        EXPECT_EQ(main.activeChild(), w.expected);
    }
    // This is checked after all seven ways: none of them read the file again into the open window.
    EXPECT_EQ(first->order().Customer, u("Изменено"));
    // No way of reopening raised a message. On failure the joined texts show what was asked.
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.texts().join('|').toStdString();

    // A minimised window comes back when its file is opened again.
    qobject_cast<QMdiSubWindow *>(first->parentWidget())->showMinimized();
    // parentWidget of a child form is its QMdiSubWindow, which was minimised just above.
    main.OpenRecentFile(order);
    EXPECT_FALSE(first->parentWidget()->isMinimized());
    EXPECT_EQ(main.activeChild(), first);

    // Once the window is closed the file opens in a new one.
    f.answers.push_back(YesNoCancel::No); // should the edit count as unsaved: do not save it
    // Closing asks about the unsaved customer. The queued No lets the window close without
    // writing, which is why the reopened window below shows the customer from the file.
    first->parentWidget()->close();
    f.settle();
    // An unused answer is dropped, so it cannot answer a later question.
    f.answers.clear();
    main.OpenRecentFile(order);
    // Still three windows: the closed one is gone and the reopen adds a fresh one.
    ASSERT_EQ(main.children().size(), 3);
    EXPECT_EQ(qobject_cast<TOrderForm *>(main.activeChild())->order().Customer, u("Иванов"));
}

TEST(Documents, AFileWrittenElsewhereSinceItWasReadIsNotWrittenOverUnasked)
{
    // One row per document kind: where its files live, how another workplace writes one, how its
    // text is read back, how the window's copy is edited, and the question expected.
    struct Kind_
    {
        const char *what;
        QString dir;
        TChildForm::Kind kind;
        std::function<void(const QString &, const QString &)> write; // path, text (another workplace)
        std::function<QString(const QString &)> text;
        std::function<void(TChildForm &, const QString &)> edit;
        QString question; // "%1" file, "%2" time
    };
    Documents f;
    TMainForm &main = f.mainForm();
    // dynamic_cast to a reference throws std::bad_cast if the window is of another kind, so a
    // wrong kind fails the test with an exception.
    const Kind_ kinds[] = {
        {"order", OrdersDir, TChildForm::Kind::Order,
         [](const QString &p, const QString &t) { Documents::writeOrder(p, QStringLiteral("D-1"), t); },
         &Documents::orderText,
         [](TChildForm &c, const QString &t) { dynamic_cast<TOrderForm &>(c).order().Customer = t; },
         u("Файл %1\r\nизменен другим рабочим местом или программой (%2)!\r\n"
           "Переписать его или сохранить заказ под другим именем?")},
        {"selection", SelectionDir, TChildForm::Kind::Selection,
         [](const QString &p, const QString &t) { Documents::writeSelection(p, QStringLiteral("D-2"), t); },
         &Documents::selectionText,
         [](TChildForm &c, const QString &t) { dynamic_cast<TOrderSelectionForm &>(c).selection().Name = t; },
         u("Файл %1\r\nизменен другим рабочим местом или программой (%2)!\r\n"
           "Переписать его или сохранить выборку под другим именем?")},
    };
    struct Answer
    {
        const char *what;
        int button;          // of the question: 1 save as, 2 overwrite, 0 closed
        bool saved;
        const char *onDisk;  // what the file holds afterwards
        bool copy;           // ours went into another file
    };
    // The button number is the reply to the two-button question. Button 0 abandons the save, so
    // nothing is written and the file keeps the other workplace's text.
    const Answer answers[] = {
        {"overwrite", 2, true, "ours", false},
        {"save under another name", 1, true, "theirs", true},
        {"closed", 0, false, "theirs", false},
    };
    // Three answers for each of two kinds give six runs. The shared counter keeps their files
    // apart, for example d1.kfx and copy1.kfx for the first run.
    int n = 0;
    for (const Kind_ &k : kinds)
        for (const Answer &a : answers) {
            SCOPED_TRACE(std::string(k.what) + ": " + a.what);
            ++n;
            const QString file = k.dir + QStringLiteral("/d%1.kfx").arg(n);
            const QString copy = k.dir + QStringLiteral("/copy%1.kfx").arg(n);
            // The file already holds a first text when the window reads it.
            k.write(file, u("первая"));
            TChildForm *c = main.OpenDocumentFile(file, k.kind);
            ASSERT_NE(c, nullptr);
            ASSERT_EQ(c->FileName(), file);
            k.edit(*c, u("ours"));
            // Saving with nobody else in between asks nothing.
            f.messages.clear();
            // This is the first save after reading, with no other write in between, so no
            // two-button question may appear.
            ASSERT_TRUE(main.SaveChild(c));
            EXPECT_EQ(f.messages.count(Kind::TwoButtons), 0);
            // Another workplace writes the file after our save, and the next SaveChild must notice
            // this.
            k.write(file, u("theirs"));
            // The time is read right after the foreign write, because the question shows this time
            // as day, month, year and time to the second.
            const QDateTime written = QFileInfo(file).lastModified();
            f.messages.clear();
            // The queued button answers the two-button question. In the copy case, the following
            // file dialog returns the copy's path.
            f.messages.queueButton(a.button);
            if (a.copy)
                f.fileAnswers.push_back({{copy}, 1});
            EXPECT_EQ(main.SaveChild(c), a.saved);
            // Every case gives exactly one message, including 'closed', where nothing follows the
            // dismissed question.
            ASSERT_EQ(f.messages.calls().size(), 1) << f.messages.texts().join('|').toStdString();
            const RecordingMessageSink::Call &q = f.messages.calls().first();
            EXPECT_EQ(q.kind, Kind::TwoButtons);
            // %1 takes the path with native separators, and %2 the foreign write time in the same
            // format the question uses.
            EXPECT_EQ(q.text, k.question.arg(QDir::toNativeSeparators(file),
                                             written.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))));
            EXPECT_EQ(q.caption1, u("Сохранить как..."));
            EXPECT_EQ(q.caption2, u("Переписать"));
            EXPECT_EQ(k.text(file), QString::fromUtf8(a.onDisk));
            EXPECT_EQ(QFile::exists(copy), a.copy);
            if (a.copy) {
                EXPECT_EQ(k.text(copy), u("ours"));
            }
            // After saving under another name the window follows the copy. Otherwise it keeps the
            // original name.
            EXPECT_EQ(c->FileName(), a.copy ? copy : file);
            // Once the user has decided, the next save goes ahead quietly.
            if (a.saved) {
                f.messages.clear();
                // For 'overwrite', our write is now the latest one. For the copy, the window names
                // a file nobody else has written.
                EXPECT_TRUE(main.SaveChild(c));
                EXPECT_TRUE(f.messages.isEmpty()) << f.messages.texts().join('|').toStdString();
            }
            // Closing may ask about an edit left unsaved by the 'closed' case. No keeps the files
            // as they are, and clearing drops an answer not used.
            f.answers.push_back(YesNoCancel::No);
            c->parentWidget()->close();
            f.settle();
            f.answers.clear();
        }
}

TEST(Documents, AFileRemovedElsewhereIsWrittenAgainOnlyWhenTheUserSaysSo)
{
    Documents f;
    TMainForm &main = f.mainForm();
    const QString file = OrdersDir + QStringLiteral("/gone.kfo370");
    Documents::writeOrder(file, QStringLiteral("G-1"), u("Иванов"));
    TChildForm *c = main.OpenDocumentFile(file, TChildForm::Kind::Order);
    // The file disappears after the window has read it.
    ASSERT_TRUE(QFile::remove(file));
    // Button 0 dismisses the question: the save fails and the file is not created again.
    f.messages.queueButton(0);
    EXPECT_FALSE(main.SaveChild(c));
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EQ(f.messages.calls().size(), 1);
    // The question about a removed file has no time part. Only %1 is filled, with the path in
    // native separators.
    EXPECT_EQ(f.messages.calls()[0].text, u("Файл %1\r\nудален другим рабочим местом или программой!\r\n"
                                           "Записать его заново или сохранить заказ под другим именем?")
                                              .arg(QDir::toNativeSeparators(file)));
    EXPECT_EQ(f.messages.calls()[0].caption2, u("Записать"));
    // Button 2 writes the file again from the window's unchanged order, so it holds the original
    // customer.
    f.messages.queueButton(2);
    EXPECT_TRUE(main.SaveChild(c));
    EXPECT_EQ(Documents::orderText(file), u("Иванов"));
}

TEST(Documents, SaveAsOntoAnExistingFileAsksFirstAndTheRegisterKeepsOneRowPerFile)
{
    Documents f;
    // With AutoReg on, a successful save is expected to give the order a register row, which the
    // count of two below checks.
    f.setup->AutoReg = true;
    TMainForm &main = f.mainForm();
    const QString a = OrdersDir + QStringLiteral("/a.kfo370");
    const QString b = OrdersDir + QStringLiteral("/b.kfo370");
    Documents::writeOrder(a, QStringLiteral("A"), u("Иванов"));
    Documents::writeOrder(b, QStringLiteral("B"), u("Петров"));
    auto *formB = qobject_cast<TOrderForm *>(main.OpenDocumentFile(b, TChildForm::Kind::Order));
    auto *formA = qobject_cast<TOrderForm *>(main.OpenDocumentFile(a, TChildForm::Kind::Order));
    ASSERT_TRUE(formA && formB);
    ASSERT_TRUE(main.SaveChild(formB)); // both registered
    ASSERT_TRUE(main.SaveChild(formA));
    TOrderRegister reg;
    ASSERT_EQ(reg.count(), 2);
    // b's bytes are kept to prove that the refused saves below leave it untouched.
    const QByteArray bBytes = kvtest::readFile(b);

    // While b is open in its own window it is not written over at all.
    f.messages.clear();
    f.fileAnswers.push_back({{b}, 1});
    // Save As of A onto b while B's window holds b ends in an error, not in a question, and
    // returns false.
    EXPECT_FALSE(main.SaveChildAs(formA));
    EXPECT_EQ(f.messages.texts(Kind::Error),
              QStringList{u("Файл %1 открыт в другом окне!\r\nЗакройте его или сохраните документ под другим именем.")
                              .arg(QDir::toNativeSeparators(b))});
    EXPECT_EQ(kvtest::readFile(b), bBytes);
    EXPECT_EQ(main.activeChild(), formB); // the window holding it is shown
    // B's window is closed so that the following Save As attempts reach the overwrite question.
    formB->parentWidget()->close();
    f.settle();

    // Chosen in another folder: the order still goes to the orders folder, and
    // the question names the file there and whose file it is.
    const QString question = u("Файл %1 уже существует!\r\nЭто файл заказа № B из реестра заказов.\r\nПереписать поверх?").arg(b);
    // First refused, then accepted. The refused pass leaves both A's file name and b's bytes as
    // they were, and the accepted pass moves A's window onto b.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        f.messages.clear();
        f.messages.queueAnswer(yes);
        // The chosen path lies in another folder, yet the file name expected afterwards is b in
        // the orders folder.
        f.fileAnswers.push_back({{f.root + QStringLiteral("/elsewhere/b.kfo370")}, 1});
        EXPECT_EQ(main.SaveChildAs(formA), yes);
        EXPECT_EQ(f.messages.texts(Kind::OkCancel), QStringList{question});
        EXPECT_EQ(formA->FileName(), yes ? b : a);
        if (!yes) {
            EXPECT_EQ(kvtest::readFile(b), bBytes) << "refused: nothing replaced";
        }
    }
    // b now holds A's order, whose customer is the same as in A's first file.
    EXPECT_EQ(Documents::orderText(b), u("Иванов"));
    EXPECT_EQ(Documents::orderText(a), u("Иванов")); // the old file of A stays

    // A's row names b now; B's row has lost the file it no longer has.
    EXPECT_EQ(RegisteredFilePath(reg.find(QStringLiteral("A"))->OrderFile), b);
    // B's row keeps its order number but now names no file.
    EXPECT_EQ(reg.find(QStringLiteral("B"))->OrderFile, QString());
    // So deleting B into the recycled folder leaves A's file alone.
    RemoveRegisterRows(reg, {QStringLiteral("B")}, false, true);
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_EQ(Documents::orderText(b), u("Иванов"));

    // A file of nobody's row gets the plain question; a selection likewise.
    const QString free = OrdersDir + QStringLiteral("/free.kfo370");
    Documents::writeOrder(free, QStringLiteral("F"), u("Сидоров"));
    f.messages.clear();
    f.fileAnswers.push_back({{free}, 1});
    // No answer is queued, and the test expects the question to end as a refusal: free keeps its
    // text and A keeps its name.
    EXPECT_FALSE(main.SaveChildAs(formA));
    EXPECT_EQ(f.messages.texts(Kind::OkCancel), QStringList{u("Файл %1 уже существует! Переписать поверх?").arg(free)});
    EXPECT_EQ(Documents::orderText(free), u("Сидоров"));

    const QString s1 = SelectionDir + QStringLiteral("/s1.kfs370");
    const QString s2 = SelectionDir + QStringLiteral("/s2.kfs370");
    Documents::writeSelection(s1, QStringLiteral("S-1"), u("первая"));
    Documents::writeSelection(s2, QStringLiteral("S-2"), u("вторая"));
    TChildForm *sel = main.OpenDocumentFile(s1, TChildForm::Kind::Selection);
    f.messages.clear();
    f.fileAnswers.push_back({{s2}, 1});
    // A selection saved over another selection file gets the same plain question, and the refusal
    // leaves both the file and the window's name alone.
    EXPECT_FALSE(main.SaveChildAs(sel));
    EXPECT_EQ(f.messages.texts(Kind::OkCancel), QStringList{u("Файл %1 уже существует! Переписать поверх?").arg(s2)});
    EXPECT_EQ(Documents::selectionText(s2), u("вторая"));
    EXPECT_EQ(sel->FileName(), s1);
}

TEST(Documents, TheSignatureDecidesWhichWindowAFileOpensIn)
{
    Documents f;
    TMainForm &main = f.mainForm();
    // A selection saved under an order's extension, picked with the order filter,
    // and an order picked with the selection filter.
    const QString selection = OrdersDir + QStringLiteral("/looks-like-an-order.kfo370");
    const QString order = SelectionDir + QStringLiteral("/looks-like-a-selection.kfs370");
    Documents::writeSelection(selection, QStringLiteral("S-9"), u("выборка"));
    Documents::writeOrder(order, QStringLiteral("O-9"), u("заказ"));
    struct Case
    {
        QString file;
        int filter;
        TChildForm::Kind kind;
    };
    // The filter number is the one the file dialog reports. The window kind must follow the file's
    // contents, not the filter or the extension.
    const Case cases[] = {
        {selection, 1, TChildForm::Kind::Selection},
        {order, 3, TChildForm::Kind::Order},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        f.fileAnswers.push_back({{c.file}, c.filter});
        // Open is given the same filter number as the queued reply.
        main.Open(c.filter);
        TChildForm *w = main.activeChild();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->kind(), c.kind);
        EXPECT_EQ(w->FileName(), c.file);
        // The file was read from disk, so the window is not a new document.
        EXPECT_FALSE(w->IsNewDocument());
    }
    // Two windows, one for each case.
    EXPECT_EQ(main.children().size(), 2);
    // Read without the conversion question of an older order format.
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.texts().join('|').toStdString();
    // The first child is the window from the first case. Its selection number shows that it read
    // the selection written under the order extension.
    EXPECT_EQ(qobject_cast<TOrderSelectionForm *>(main.children().first())->selection().SelectionNo,
              QStringLiteral("S-9"));
}

TEST(Documents, ASelectionFileIsNoSourceOfPositionsForAnOrder)
{
    Documents f;
    TMainForm &main = f.mainForm();
    const QString order = OrdersDir + QStringLiteral("/m.kfo370");
    const QString selection = SelectionDir + QStringLiteral("/m.kfs370");
    Documents::writeOrder(order, QStringLiteral("M-1"), u("Иванов"));
    Documents::writeSelection(selection, QStringLiteral("S-1"), u("выборка"));
    auto *form = qobject_cast<TOrderForm *>(main.OpenDocumentFile(order, TChildForm::Kind::Order));
    ASSERT_NE(form, nullptr);
    // The merge's file dialog returns the selection file instead of an order.
    f.fileAnswers.push_back({{selection}, 1});
    form->MergeFromFile(); // "Добавить из файла..."
    // Exactly one message, compared in full, so the wording must match the window's own text
    // character for character.
    EXPECT_EQ(f.messages.texts(), QStringList{u("Ошибка добаления изделий из файла [%1]!\r\n"
                                                "(Файл является выборкой, а не заказом.)")
                                                  .arg(selection)});
    // No positions were taken from the selection, and the order still counts as unchanged.
    EXPECT_EQ(form->order().PositionCount(), 0);
    EXPECT_TRUE(form->isSaved());
}
