#pragma once
// Parts that several dialogs build alike: the OK / Cancel row (right-aligned,
// OK the default button, each button with the caption the dialog has always
// shown) and the notes page of the document properties.
#include <QDialogButtonBox>
#include <QString>

class QDialog;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kv {

// OK accepts, Cancel rejects. The buttons are named "OkBut" and "CancelBut".
QDialogButtonBox *OkCancelButtons(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel,
                                  const QString &okText = QStringLiteral("OK"),
                                  const QString &cancelText = QStringLiteral("Cancel"));
// A dialog that is only closed: one button that accepts.
QDialogButtonBox *OkButton(QDialog *dialog, QPushButton *&ok, const QString &okText = QStringLiteral("OK"));

// "Примечания": the memo over its "Очистить" button.
QWidget *NotesPage(QPlainTextEdit *&memo, QPushButton *&clear);

} // namespace kv
