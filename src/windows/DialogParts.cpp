/*
 * Builds the shared OK/Cancel button rows and the notes page. The button functions return the
 * created buttons through reference parameters and give each row its dialog as parent. NotesPage
 * returns its widget without a parent, for the caller to place.
 */
#include "windows/DialogParts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

QDialogButtonBox *OkButton(QDialog *dialog, QPushButton *&ok, const QString &okText)
{
    auto *box = new QDialogButtonBox(dialog);
    // Own captions rather than standard buttons: the translated "Отмена" of
    // the toolkit would change the words the dialogs have always shown.
    ok = box->addButton(okText, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkBut"));
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    ok->setDefault(true);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    return box;
}

QDialogButtonBox *OkCancelButtons(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, const QString &okText,
                                  const QString &cancelText)
{
    // Built on the OK row, so OK keeps its default state, name and accept link.
    QDialogButtonBox *box = OkButton(dialog, ok, okText);
    cancel = box->addButton(cancelText, QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBut"));
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

QWidget *NotesPage(QPlainTextEdit *&memo, QPushButton *&clear)
{
    auto *notes = new QWidget;
    memo = new QPlainTextEdit;
    // The scrollbar is always shown, so the text width does not change when the text grows past
    // one page.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    clear = new QPushButton(QStringLiteral("Очистить"));
    QObject::connect(clear, &QPushButton::clicked, memo, &QPlainTextEdit::clear);
    auto *layout = new QVBoxLayout(notes);
    // The memo takes all the extra height, while the button keeps its own size at the left.
    layout->addWidget(memo, 1);
    layout->addWidget(clear, 0, Qt::AlignLeft);
    return notes;
}

} // namespace kv
