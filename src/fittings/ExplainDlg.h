#pragma once
// "Почему?" of the fittings dialog's item list: how the selected item came
// to be and every documentation row its sash dropped, in the words of kvf
// explain, in a window whose text can be copied and printed.
#include <QDialog>

class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace kv {

class TExplainDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TExplainDlg(const QString &text, QWidget *parent = nullptr);

    QString Text() const;
    // Prints the text on printer as it is set up.
    void PrintOn(QPrinter &printer) const;

    QPlainTextEdit *TextView;
    QPushButton *CopyBut;
    QPushButton *PrintBut;
    QPushButton *CloseBut;

private:
    void Copy();
    void Print();
};

} // namespace kv
