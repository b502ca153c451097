/*
 * Edits the FTP settings held in the setup object. Execute copies the six stored values into the
 * fields, runs the dialog modally and, only on OK, builds a fresh settings record from the fields,
 * assigns it whole and asks the setup to save its changes. The parameterless Execute looks up the
 * process's settings object and hands it to the first. Cancelling leaves the setup untouched.
 */
#include "FTPSetup.h"

#include "core/Setup.h"
#include "tools/Errors.h"
#include "windows/DialogParts.h"
#include "windows/NumEdit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

// Asks for a fixed-size frame on Windows with only a title and a close button.
TFTPSetupDlg::TFTPSetupDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FTPSetupDlg"));
    setWindowTitle(QStringLiteral("Настройка FTP"));

    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    HostEdit = edit("HostEdit");
    PortEdit = new TNumEdit(TNumEdit::nsInteger, 8, 0, this);
    PortEdit->setObjectName(QStringLiteral("PortEdit"));
    // A port has at most five digits, so the field is capped at twelve digit widths and
    // left-aligned instead of stretching with the column.
    PortEdit->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    UserNameEdit = edit("UserNameEdit");
    // The password is shown as typed, as the user keeps it on the settings sheet.
    PasswordEdit = edit("PasswordEdit");
    ftpDirEdit = edit("ftpDirEdit");
    UploadFTPCheck = new QCheckBox(QStringLiteral("Загружать файл экспорта на FTP"), this);
    UploadFTPCheck->setObjectName(QStringLiteral("UploadFTPCheck"));

    auto *grid = new QGridLayout;
    // Column 1, the fields, takes all spare width, and the labels keep their natural width.
    grid->setColumnStretch(1, 1);
    int row = 0;
    // Adds one label/field row and advances row. The buddy link ties the label to its field.
    auto addRow = [&](const QString &caption, QWidget *field, Qt::Alignment align = {}) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, align);
        ++row;
    };
    addRow(QStringLiteral("Сервер"), HostEdit);
    addRow(QStringLiteral("Порт"), PortEdit, Qt::AlignLeft);
    addRow(QStringLiteral("Учетная запись"), UserNameEdit);
    addRow(QStringLiteral("Пароль"), PasswordEdit);
    addRow(QStringLiteral("Удаленный каталог"), ftpDirEdit);
    // The checkbox has no label and goes in the field column, on the row after the last addRow.
    grid->addWidget(UploadFTPCheck, row, 1);

    QDialogButtonBox *buttons = OkCancelButtons(this, OKBut, CancelBut, QStringLiteral("&OK"), QStringLiteral("&Cancel"));
    OKBut->setObjectName(QStringLiteral("OKBut"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // A minimum of 55 digit widths keeps host and directory readable in any font size.
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 55);
}

bool TFTPSetupDlg::Execute(TkvfSetup &setup)
{
    const TFtpSettings &f = setup.Ftp;
    HostEdit->setText(f.ftpHost);
    PortEdit->setInteger(f.ftpPort);
    UserNameEdit->setText(f.ftpUserName);
    PasswordEdit->setText(f.ftpPassword);
    ftpDirEdit->setText(f.ftpDir);
    UploadFTPCheck->setChecked(f.ftpUpload);
    // Cancel or close returns before any field is read, so the setup keeps its old values.
    if (exec() != QDialog::Accepted)
        return false;
    TFtpSettings result;
    result.ftpHost = HostEdit->text();
    // A port text that does not convert keeps the previously stored port, and OK still goes
    // through.
    try {
        result.ftpPort = PortEdit->asInteger();
    } catch (const Error &) {
        result.ftpPort = f.ftpPort;
    }
    result.ftpUserName = UserNameEdit->text();
    result.ftpPassword = PasswordEdit->text();
    result.ftpDir = ftpDirEdit->text();
    result.ftpUpload = UploadFTPCheck->isChecked();
    // The record is replaced as a whole and then saved, and true comes back only after
    // SaveChanges.
    setup.Ftp = result;
    setup.SaveChanges();
    return true;
}

bool TFTPSetupDlg::Execute()
{
    TkvfSetup *setup = kvfSetup();
    // Without a settings object nothing is shown and false comes back.
    return setup && Execute(*setup);
}

} // namespace kv
