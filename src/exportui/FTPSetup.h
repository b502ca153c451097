#pragma once
// The FTP settings dialog of the main window's "Настройка FTP..." item: the
// server, account and remote directory the XML request is uploaded to, and
// whether the export dialog proposes the upload.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kv {

class TNumEdit;
class TkvfSetup;

class TFTPSetupDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TFTPSetupDlg(QWidget *parent = nullptr);

    // Fills the six fields from the settings and shows the dialog; on OK
    // stores them back and returns true, otherwise changes nothing.
    bool Execute(TkvfSetup &setup);
    // The same on the process's settings object; false without one.
    bool Execute();

    QLineEdit *HostEdit;
    TNumEdit *PortEdit;
    QLineEdit *UserNameEdit;
    QLineEdit *PasswordEdit;
    QLineEdit *ftpDirEdit;
    QCheckBox *UploadFTPCheck;
    QPushButton *OKBut;
    QPushButton *CancelBut;
};

} // namespace kv
