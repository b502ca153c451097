#pragma once
// The OK / Cancel row of the fittings dialogs.
#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace kv {

// OK and Cancel with the dialog's own captions, wired to its accept() and
// reject(), named "OkBut" and "CancelBut". Make OK the default button once
// the row is in the dialog: a button outside it cannot tell the dialog so.
QDialogButtonBox *OkCancelBox(QDialog *dialog, const QString &okText, const QString &cancelText, QPushButton *&ok,
                              QPushButton *&cancel);

} // namespace kv
