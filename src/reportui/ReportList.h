#pragma once
// The report list of an order (documents of group 11) or of a selection
// (group 12): preview, print and print the group of default documents on a
// chosen printer. Ticks and copy counts changed in the grid hold only while
// the dialog is open.
#include "reports/ReportPrepare.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace kv {

class TDM_Report;
class TkvfOrder;
class TkvfOrderSelection;

class TReportListDlg : public QDialog
{
    Q_OBJECT
public:
    enum Column { PrintColumn = 0, CopiesColumn = 1, NameColumn = 2 };
    static constexpr int OrderGroup = 11;
    static constexpr int SelectionGroup = 12;

    explicit TReportListDlg(QWidget *parent = nullptr);
    ~TReportListDlg() override;

    // Remembers the source, fills the list and shows the dialog modally.
    int Execute(TkvfOrder &order);
    int Execute(TkvfOrderSelection &selection);
    // The same without showing the dialog.
    void SetSource(TkvfOrder &order);
    void SetSource(TkvfOrderSelection &selection);

    // Reads the documents of the group from the report register; unless
    // "Показать все" is ticked only those in use.
    void FillList();
    void Preview();
    void Print();
    void PrintGroup();

    int Group() const { return m_group; }
    // Template file of a row, as the register names it.
    QString FileNameOf(int row) const;

    // Where prepared reports go; the defaults show the preview window and
    // print on the chosen printer.
    std::function<void(const PreparedReport &report, const QString &printer)> ShowPreview;
    std::function<void(const PreparedReport &report, const QString &printer, int copies)> PrintPrepared;

    QComboBox *PrinterCombo = nullptr;
    QTableWidget *Grid = nullptr;
    QPushButton *PreviewBut = nullptr;
    QPushButton *PrintBut = nullptr;
    QPushButton *PrintGroupBut = nullptr;
    QPushButton *OptionsBut = nullptr;
    QPushButton *CancelBut = nullptr;
    QCheckBox *ShowAllCheck = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Outcome { Done, Stop };
    // Prepares the report of row and previews or prints it. In a group run
    // problems are questions whose "Остановить" gives Stop.
    Outcome runRow(int row, bool print, bool inGroup);
    TDM_Report &module();

    int m_group = OrderGroup;
    TkvfOrder *m_order = nullptr;
    TkvfOrderSelection *m_selection = nullptr;
    std::unique_ptr<TDM_Report> m_ownModule; // when the program has none
};

} // namespace kv
