#include "fittings/ButtonBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace kv {

QDialogButtonBox *OkCancelBox(QDialog *dialog, const QString &okText, const QString &cancelText, QPushButton *&ok,
                              QPushButton *&cancel)
{
    // No parent yet: the row joins the tab order where the layout puts it.
    auto *box = new QDialogButtonBox;
    ok = box->addButton(okText, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkBut"));
    cancel = box->addButton(cancelText, QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBut"));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

} // namespace kv
