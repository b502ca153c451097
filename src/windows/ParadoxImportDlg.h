#pragma once
// The catalogue import from a folder of Paradox tables (the documentation as
// the program a shop used before kept it), offered in developer mode: the
// folder, whether non-empty tables are replaced, a progress bar while the
// import runs and its summary at the end. The import itself is
// kv::importParadoxCatalog, the same as kvf catalog import-paradox.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kv {

class TParadoxImportDlg : public QDialog
{
    Q_OBJECT
public:
    // target: the catalogue folder or server URI written into.
    explicit TParadoxImportDlg(const QString &target, QWidget *parent = nullptr);

    // Imports from the folder in SourceEdit; the summary (or the error) goes
    // into SummaryMemo. True when the import was written.
    bool RunImport();
    // Whether any import of this dialog was written.
    bool anyWritten() const { return m_anyWritten; }

    QLineEdit *SourceEdit;
    QPushButton *BrowseBut;
    QCheckBox *ReplaceCheck;
    QProgressBar *Progress;
    QPlainTextEdit *SummaryMemo;
    QPushButton *ImportBut, *CloseBut;

private:
    QString m_target;
    bool m_anyWritten = false;
};

// Runs the dialog on the active configuration's catalogue and reads the
// catalogue tables again after an import.
void RunParadoxImportDlg(QWidget *parent);

} // namespace kv
