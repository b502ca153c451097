/*
 * Tests the Qt message sink: the error, warning and info boxes, the OK-cancel and OK-abort
 * questions, the two-button dialog, and the Russian texts of Qt's own dialogs. The fixture keeps a
 * QtMessageSink installed for each test's lifetime, with a sound player that records each
 * requested sound in a vector. Every test runs the function under test while a ModalDriver looks
 * at the modal widget that comes up and answers it. What the driver sees is copied into SeenBox or
 * SeenDialog and checked after the call returns. The driver is always created before the call that
 * opens the dialog.
 */
#include "windows/QtMessages.h"
#include "windows/YesNoCancel.h"
#include "tools/QtTranslations.h"
#include "tools/RecordingMessages.h"
#include "support/QStringPrinter.h"
#include "WindowsTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

using namespace kv;
using kvtest::ModalDriver;
using Sound = QtMessageSink::Sound;

namespace {
// Source literals are UTF-8; converting them explicitly keeps the Cyrillic texts intact when they
// are compared with QStrings.
QString u(const char *s) { return QString::fromUtf8(s); }

// Sends only a key press. QDialog handles Escape on press by rejecting, so the box or dialog is
// rejected as if the user pressed Escape.
void pressEscape(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// A snapshot of the modal widget taken inside the driver, since the box is gone once the call
// returns. cursor is the override cursor at that moment and is null when there is none.
// cursorShape starts as BitmapCursor, which none of the checks expect.
struct SeenBox
{
    bool isBox = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString text, cancelText, abortText;
    const QCursor *cursor = nullptr;
    Qt::CursorShape cursorShape = Qt::BitmapCursor;
};

class QtMessagesTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so sink exists before installed puts it in place.
    // They are destroyed in reverse, so the sink is removed before it goes away. The sound player
    // records each sound the sink asks for.
    QtMessagesTest() : installed(sink)
    {
        sink.setSoundPlayer([this](Sound s) { sounds.push_back(s); });
    }

    // Runs call while a driver looks at the box and answers it with `how`.
    template <typename Call>
    auto drive(std::function<void(QMessageBox *)> how, Call call, SeenBox &seen)
    {
        // If the modal widget is not a QMessageBox, isBox stays false and the dialog is rejected
        // so the call can still return. The cursor is read while the box is up, before it is
        // answered.
        ModalDriver driver([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            seen.isBox = box != nullptr;
            seen.cursor = QGuiApplication::overrideCursor();
            seen.cursorShape = seen.cursor ? seen.cursor->shape() : Qt::BitmapCursor;
            if (!box) {
                qobject_cast<QDialog *>(w)->reject();
                return;
            }
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            seen.text = box->text();
            if (auto *b = box->button(QMessageBox::Cancel))
                seen.cancelText = b->text();
            if (auto *b = box->button(QMessageBox::Abort))
                seen.abortText = b->text();
            how(box);
        });
        // call runs the modal loop, and the driver acts inside it. Its result is handed back
        // unchanged.
        auto result = call();
        EXPECT_TRUE(driver.ran());
        return result;
    }

    QtMessageSink sink;
    ScopedMessageSink installed;
    std::vector<Sound> sounds;
};

// button() gives null for a button the box lacks, so this answer is only used with buttons the
// expected box has.
auto click(QMessageBox::StandardButton which)
{
    return [which](QMessageBox *box) { box->button(which)->click(); };
}

} // namespace

TEST_F(QtMessagesTest, BoxesHaveTheirKindButtonsAndSounds)
{
    struct Case
    {
        const char *name;
        std::function<int()> call;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        std::vector<Sound> sounds;
        const char *shownText;
    };
    // Info and ok-cancel make no sound. Error, error detail and ok-abort play Information, and
    // warning plays Exclamation. The error detail is shown in brackets after a CRLF.
    const Case cases[] = {
        {"error", [] { ShowErrorBox(u("Ошибка!")); return 0; }, QMessageBox::Critical,
         QMessageBox::Ok, {Sound::Information}, "Ошибка!"},
        {"error detail", [] { ShowErrorDetail(u("Ошибка"), u("нет файла")); return 0; },
         QMessageBox::Critical, QMessageBox::Ok, {Sound::Information}, "Ошибка\r\n[нет файла]"},
        {"warning", [] { ShowWarningBox(u("Внимание")); return 0; }, QMessageBox::Warning,
         QMessageBox::Ok, {Sound::Exclamation}, "Внимание"},
        {"info", [] { ShowInfoBox(u("Готово")); return 0; }, QMessageBox::Information,
         QMessageBox::Ok, {}, "Готово"},
        {"ok-cancel", [] { return int(AskOkCancel(u("Удалить запись?"))); }, QMessageBox::Question,
         QMessageBox::Ok | QMessageBox::Cancel, {}, "Удалить запись?"},
        {"ok-abort", [] { return int(AskOkAbort(u("Продолжить?"))); }, QMessageBox::Question,
         QMessageBox::Ok | QMessageBox::Abort, {Sound::Information}, "Продолжить?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        SeenBox seen;
        // Every case is answered with OK. The question cases return their bool as an int, so 1
        // means true.
        const int result = drive(click(QMessageBox::Ok), c.call, seen);
        ASSERT_TRUE(seen.isBox);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.text, u(c.shownText));
        EXPECT_EQ(sounds, c.sounds);
        if (c.buttons & QMessageBox::Cancel) {
            EXPECT_EQ(seen.cancelText, u("Отмена"));
        }
        if (c.buttons & QMessageBox::Abort) {
            EXPECT_EQ(seen.abortText, u("Прервать"));
        }
        // One-button cases return a constant 0 from their lambda, so the result is only checked
        // for the questions.
        if (c.buttons != QMessageBox::Ok) {
            EXPECT_EQ(result, 1); // OK chosen
        }
    }
}

TEST_F(QtMessagesTest, QuestionsAreTrueOnlyForOk)
{
    SeenBox seen;
    // Cancel, Abort, Escape and closing the window all give false.
    EXPECT_FALSE(drive(click(QMessageBox::Cancel), [] { return AskOkCancel(u("?")); }, seen));
    EXPECT_FALSE(drive(click(QMessageBox::Abort), [] { return AskOkAbort(u("?")); }, seen));
    EXPECT_FALSE(drive([](QMessageBox *b) { pressEscape(b); }, [] { return AskOkCancel(u("?")); }, seen));
    EXPECT_FALSE(drive([](QMessageBox *b) { pressEscape(b); }, [] { return AskOkAbort(u("?")); }, seen));
    EXPECT_FALSE(drive([](QMessageBox *b) { b->close(); }, [] { return AskOkCancel(u("?")); }, seen));
}

TEST_F(QtMessagesTest, ArrowCursorWhileABoxIsUp)
{
    SeenBox seen;
    // Stands in for a busy operation. Inside the box the shape must be Arrow, and afterwards the
    // wait cursor must be on top again.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    drive(click(QMessageBox::Ok), [] { ShowErrorBox(u("x")); return 0; }, seen);
    EXPECT_EQ(seen.cursorShape, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    seen = {};
    // The empty answer is never used: a TwoButtonDialog is not a QMessageBox, so drive rejects it
    // itself. Only the cursor matters here.
    drive([](QMessageBox *) {}, [] { return AskTwoButtons(u("x"), u("a"), u("b")); }, seen);
    EXPECT_EQ(seen.cursorShape, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Pops the test's own wait cursor so the last part starts with none.
    QGuiApplication::restoreOverrideCursor();

    // No busy cursor: nothing is pushed, nothing left behind.
    seen = {};
    drive(click(QMessageBox::Ok), [] { ShowInfoBox(u("x")); return 0; }, seen);
    // With no override cursor there is none during the box either, and none is left behind.
    EXPECT_EQ(seen.cursor, nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

namespace {
struct SeenDialog
{
    QString title, text, caption1, caption2;
    bool fixedSize = false, wordWrap = false, hasPicture = false, pictureLeft = false;
    Qt::Alignment alignment;
    int width1 = 0, width2 = 0;
    QRect geometry;
};

// Returns defaults and records a failure when the widget is not the two-button dialog. fixedSize
// needs minimum equal to maximum and the current size equal to both. pictureLeft means the
// picture's right edge lies left of the text's left edge.
SeenDialog look(QWidget *w)
{
    SeenDialog s;
    auto *d = qobject_cast<TwoButtonDialog *>(w);
    if (!d) {
        ADD_FAILURE() << "not the two-button dialog";
        return s;
    }
    s.title = d->windowTitle();
    s.text = d->textLabel()->text();
    s.caption1 = d->button1()->text();
    s.caption2 = d->button2()->text();
    s.fixedSize = d->minimumSize() == d->maximumSize() && d->size() == d->minimumSize();
    s.wordWrap = d->textLabel()->wordWrap();
    s.alignment = d->textLabel()->alignment();
    s.hasPicture = !d->pictureLabel()->pixmap().isNull();
    s.pictureLeft = d->pictureLabel()->geometry().right() < d->textLabel()->geometry().left();
    s.width1 = d->button1()->width();
    s.width2 = d->button2()->width();
    s.geometry = d->frameGeometry();
    return s;
}
} // namespace

TEST_F(QtMessagesTest, TwoButtonDialogAnswers)
{
    // The result is 1 for the first button, 2 for the second, and 0 when the dialog is rejected by
    // Escape or closed.
    struct Case { const char *name; std::function<void(TwoButtonDialog *)> act; int result; };
    const Case cases[] = {
        {"first", [](TwoButtonDialog *d) { d->button1()->click(); }, 1},
        {"second", [](TwoButtonDialog *d) { d->button2()->click(); }, 2},
        {"escape", [](TwoButtonDialog *d) { pressEscape(d); }, 0},
        {"closed", [](TwoButtonDialog *d) { d->close(); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        ModalDriver driver([&](QWidget *w) {
            if (auto *d = qobject_cast<TwoButtonDialog *>(w))
                c.act(d);
        });
        EXPECT_EQ(AskTwoButtons(u("Сохранить изменения?"), u("Сохранить"), u("Не сохранять")), c.result);
        EXPECT_TRUE(driver.ran());
        // Each question plays exactly one Question sound, whatever the answer.
        EXPECT_EQ(sounds, std::vector<Sound>{Sound::Question});
    }
}

TEST_F(QtMessagesTest, TwoButtonDialogLayout)
{
    const QString longText = u("Позиция изменена, но фурнитура ещё не подобрана. Подобрать "
                               "фурнитуру сейчас или сохранить позицию без неё и вернуться к "
                               "подбору позже?");
    SeenDialog seen;
    // The answer is irrelevant here; the dialog is only inspected and rejected.
    ModalDriver driver([&](QWidget *w) {
        seen = look(w);
        static_cast<QDialog *>(w)->reject();
    });
    AskTwoButtons(longText, u("Да"), u("Подобрать позже"));
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(seen.title, u("Диалог"));
    EXPECT_EQ(seen.text, longText);
    EXPECT_EQ(seen.caption1, u("Да"));
    EXPECT_EQ(seen.caption2, u("Подобрать позже"));
    EXPECT_TRUE(seen.fixedSize);
    EXPECT_TRUE(seen.wordWrap);
    EXPECT_EQ(seen.alignment, Qt::AlignCenter);
    EXPECT_TRUE(seen.hasPicture);
    EXPECT_TRUE(seen.pictureLeft);
    EXPECT_EQ(seen.width1, seen.width2); // equal despite captions of different length
    // For a text of about 150 characters, a frame narrower than 600 px shows that the label
    // wrapped.
    EXPECT_LT(seen.geometry.width(), 600); // long text wraps instead of widening the dialog

    ModalDriver titled([&](QWidget *w) {
        seen = look(w);
        static_cast<QDialog *>(w)->reject();
    });
    // The fourth argument replaces the default title checked above.
    AskTwoButtons(u("?"), u("1"), u("2"), u("Сохранение"));
    EXPECT_EQ(seen.title, u("Сохранение"));
}

TEST_F(QtMessagesTest, TwoButtonDialogIsCentredOverTheOwner)
{
    QWidget owner;
    // The owner is placed away from the screen origin, so a dialog centred on the screen or left
    // at the origin would fail. The owner provider is how the sink finds the parent.
    owner.setGeometry(130, 170, 900, 640);
    owner.show();
    sink.setOwnerProvider([&owner] { return &owner; });
    SeenDialog seen;
    QWidget *parent = nullptr;
    ModalDriver driver([&](QWidget *w) {
        seen = look(w);
        parent = w->parentWidget();
        static_cast<QDialog *>(w)->reject();
    });
    AskTwoButtons(u("Текст"), u("Да"), u("Нет"));
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(parent, &owner);
    const QPoint delta = seen.geometry.center() - owner.frameGeometry().center();
    // Allows 2 px of rounding between the two centres.
    EXPECT_LE(delta.manhattanLength(), 2) << delta.x() << "," << delta.y();
}

// Qt's own dialogs and buttons take their words from Qt's Russian catalogue,
// which the test main installs as the program does.
TEST(QtTranslationsTest, QtsOwnTextsAreRussian)
{
    // The failure message prints the catalogue file that was looked for.
    ASSERT_TRUE(InstallQtTranslations()) << QtTranslationsFile().toStdString();

    // The question on closing an unsaved document.
    QStringList answers;
    ModalDriver driver([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            answers << box->button(b)->text();
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(AskYesNoCancel(u("Сохранить заказ?")), YesNoCancel::Cancel);
    ASSERT_TRUE(driver.ran());
    // Yes and No carry mnemonic ampersands and Cancel has none, as Qt's catalogue gives them.
    EXPECT_EQ(answers, (QStringList{u("&Да"), u("&Нет"), u("Отмена")}));

    // A file dialog's buttons and labels.
    QFileDialog files(nullptr, u("Открыть..."));
    // Only the widget-based dialog has child labels and buttons to inspect.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QStringList shown;
    for (const QLabel *l : files.findChildren<QLabel *>())
        shown << l->text();
    for (const QPushButton *b : files.findChildren<QPushButton *>())
        shown << b->text();
    // Checks that the English captions are gone rather than listing every Russian one; only Отмена
    // is checked by its text.
    for (const char *english : {"Look in:", "File &name:", "&Open", "Cancel", "Files of type:"})
        EXPECT_FALSE(shown.contains(u(english))) << english;
    EXPECT_TRUE(shown.contains(u("Отмена"))) << shown.join('|').toStdString();

    // The context menu of a text field.
    QLineEdit edit(u("текст"));
    // createStandardContextMenu returns a new menu that the caller owns. The text after a tab is
    // the shortcut and is cut off.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            items << a->text().section(QLatin1Char('\t'), 0, 0);
    for (const char *english : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
        EXPECT_FALSE(items.contains(u(english))) << english;
    // Seven items, as many as the English list, so none went missing in translation.
    EXPECT_EQ(items.size(), 7) << items.join('|').toStdString();
}
