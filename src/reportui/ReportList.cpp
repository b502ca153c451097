/*
 * Drives the print dialog for an order or a selection. SetSource stores one of the two as the data
 * source, picks the register group and fills the grid from the report register, one row per
 * document with a tick, a copy count and a name. Preview, Print and PrintGroup all go through
 * runRow. It loads the row's template into the report module, prepares it with the source that
 * ReportRun hands over, and passes the result to ShowPreview or PrintPrepared. The source objects
 * must outlive any row run.
 */
#include "ReportList.h"

#include "ReportPreview.h"
#include "core/Data.h"
#include "core/DataSet.h"
#include "core/Globals.h"
#include "reports/Data_Rep.h"
#include "reports/ReportTemplate.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

// Head shared by the single-row error box and the group question; the path is appended after its
// line break.
const QString kMissingFile = QStringLiteral("Невозможно найти файл отчета!\r\n");
// Role on the tick cell that keeps the register's template file name, so no hidden column is
// needed.
constexpr int FileNameRole = Qt::UserRole + 1;

// Hands the module its data for one run and takes it back afterwards, also
// when the run fails.
class ReportRun
{
public:
    // The constructor hands the source over and the destructor takes the data back, so every
    // return and every thrown Error in runRow leaves the module released.
    ReportRun(TDM_Report &module, TkvfOrder *order, TkvfOrderSelection *selection) : m(module)
    {
        // A non-null order wins; otherwise the selection is passed, which is null as well only
        // before any SetSource call.
        if (order)
            m.SetReportSource(order);
        else
            m.SetReportSource(selection);
    }
    ~ReportRun() { m.ReleaseReportData(); }
    // A copy would release the module a second time.
    ReportRun(const ReportRun &) = delete;
    ReportRun &operator=(const ReportRun &) = delete;

private:
    TDM_Report &m;
};

} // namespace

TReportListDlg::TReportListDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportListDlg"));
    setWindowTitle(QStringLiteral("Печать"));
    resize(560, 380);

    auto *printerLabel = new QLabel(QStringLiteral("Принтер"), this);
    PrinterCombo = new QComboBox(this);
    PrinterCombo->setObjectName(QStringLiteral("PrinterCombo"));
    // The combo starts on the system's default printer; its text is what runRow passes on, and it
    // is empty when no printer is installed.
    PrinterCombo->addItems(QPrinterInfo::availablePrinterNames());
    PrinterCombo->setCurrentText(QPrinterInfo::defaultPrinterName());
    printerLabel->setBuddy(PrinterCombo);

    Grid = new QTableWidget(0, 3, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Печать"), QStringLiteral("Копий"), QStringLiteral("Документ")});
    Grid->setAlternatingRowColors(true);
    // Alternate rows take the tool-tip background colour of the current palette.
    QPalette pal = Grid->palette();
    pal.setColor(QPalette::AlternateBase, pal.color(QPalette::ToolTipBase));
    Grid->setPalette(pal);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(PrintColumn, QHeaderView::ResizeToContents);
    Grid->horizontalHeader()->setSectionResizeMode(CopiesColumn, QHeaderView::ResizeToContents);
    Grid->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    // These triggers reach only the copies cell: the tick and name items are created without
    // Qt::ItemIsEditable.
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // Arrows move between the cells; Tab goes on to the buttons.
    Grid->setTabKeyNavigation(false);

    PreviewBut = new QPushButton(QStringLiteral("Просмотр"), this);
    PreviewBut->setObjectName(QStringLiteral("PreviewBut"));
    PreviewBut->setDefault(true);
    PrintBut = new QPushButton(QStringLiteral("Печать"), this);
    PrintBut->setObjectName(QStringLiteral("PrintBut"));
    PrintGroupBut = new QPushButton(QStringLiteral("Печать группы"), this);
    PrintGroupBut->setObjectName(QStringLiteral("PrintGroupBut"));
    OptionsBut = new QPushButton(QStringLiteral("Настройка..."), this);
    OptionsBut->setObjectName(QStringLiteral("OptionsBut"));
    OptionsBut->setEnabled(false);
    CancelBut = new QPushButton(QStringLiteral("Отмена"), this);
    CancelBut->setObjectName(QStringLiteral("CancelBut"));
    ShowAllCheck = new QCheckBox(QStringLiteral("Показать все"), this);
    ShowAllCheck->setObjectName(QStringLiteral("ShowAllCheck"));

    auto *top = new QHBoxLayout;
    top->addWidget(printerLabel);
    top->addWidget(PrinterCombo, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {PreviewBut, PrintBut, PrintGroupBut, OptionsBut})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(CancelBut);
    auto *middle = new QHBoxLayout;
    middle->addWidget(Grid, 1);
    middle->addLayout(buttons);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(middle, 1);
    main->addWidget(ShowAllCheck);

    connect(PreviewBut, &QPushButton::clicked, this, &TReportListDlg::Preview);
    connect(PrintBut, &QPushButton::clicked, this, &TReportListDlg::Print);
    connect(PrintGroupBut, &QPushButton::clicked, this, &TReportListDlg::PrintGroup);
    connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
    // Toggling "Показать все" reloads the list from the register, dropping ticks and copy counts
    // changed in the grid.
    connect(ShowAllCheck, &QCheckBox::toggled, this, &TReportListDlg::FillList);
    // Only the name column previews on double-click; on the copies column the double click opens
    // its editor.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == NameColumn)
            Preview();
    });

    // The default outlets are the preview window owned by this dialog and direct printing; either
    // can be replaced before rows run.
    ShowPreview = [this](const PreparedReport &report, const QString &printer) { previewReport(report, printer, this); };
    PrintPrepared = [](const PreparedReport &report, const QString &printer, int copies) {
        printReport(report, printer, copies);
    };
}

TReportListDlg::~TReportListDlg() = default;

// Setting one source clears the other pointer, so runRow never sees both, and reloads the grid for
// the matching group.
void TReportListDlg::SetSource(TkvfOrder &order)
{
    m_order = &order;
    m_selection = nullptr;
    m_group = OrderGroup;
    FillList();
}

void TReportListDlg::SetSource(TkvfOrderSelection &selection)
{
    m_order = nullptr;
    m_selection = &selection;
    m_group = SelectionGroup;
    FillList();
}

int TReportListDlg::Execute(TkvfOrder &order)
{
    SetSource(order);
    return exec();
}

int TReportListDlg::Execute(TkvfOrderSelection &selection)
{
    SetSource(selection);
    return exec();
}

void TReportListDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Grid->setFocus();
}

// Uses the program's module when DM_Report gives one. Otherwise it creates a private module on
// first use and keeps it for the dialog's lifetime, so later rows reuse it.
TDM_Report &TReportListDlg::module()
{
    if (TDM_Report *m = DM_Report())
        return *m;
    if (!m_ownModule)
        m_ownModule = std::make_unique<TDM_Report>();
    return *m_ownModule;
}

void TReportListDlg::FillList()
{
    // Clearing first means a failed open leaves an empty grid rather than the previous list.
    Grid->setRowCount(0);
    TQuery query(DM().connectionName(DatabaseKind::Report));
    // The SQL comes from TDM for the current group and tick state; the rows must carry Default,
    // FileName, Copies and Name.
    query.setSql(TDM::ReportListSql(m_group, ShowAllCheck->isChecked()));
    {
        // The inner scope ends the wait cursor once the query is open, before the rows are copied.
        WaitCursor wait(true);
        if (!OpenDataSet(query))
            return;
    }
    for (query.first(); !query.eof(); query.next()) {
        const int row = Grid->rowCount();
        Grid->insertRow(row);
        auto *tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Only a Default value of exactly 1 ticks a row for PrintGroup.
        tick->setCheckState(query.fieldValue(QStringLiteral("Default")).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
        tick->setData(FileNameRole, query.fieldValue(QStringLiteral("FileName")).toString());
        Grid->setItem(row, PrintColumn, tick);
        auto *copies = new QTableWidgetItem;
        // An int stored under EditRole gives the copies cell a numeric editor.
        copies->setData(Qt::EditRole, query.fieldValue(QStringLiteral("Copies")).toInt());
        copies->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid->setItem(row, CopiesColumn, copies);
        auto *name = new QTableWidgetItem(query.fieldValue(QStringLiteral("Name")).toString());
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Grid->setItem(row, NameColumn, name);
    }
    query.close();
    // Starting on the first name cell lets Preview and Print work without a click.
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, NameColumn);
}

QString TReportListDlg::FileNameOf(int row) const
{
    const QTableWidgetItem *item = Grid->item(row, PrintColumn);
    return item ? item->data(FileNameRole).toString() : QString();
}

TReportListDlg::Outcome TReportListDlg::runRow(int row, bool print, bool inGroup)
{
    const QString path = ExpandReportFileName(ReportDir, FileNameOf(row));
    // In a group run, answer 2 ("Остановить") gives Stop and any other answer gives Done, so the
    // loop goes on to the next ticked row.
    auto askGoOn = [](const QString &text) {
        return AskTwoButtons(text, QStringLiteral("Продолжить"), QStringLiteral("Остановить"), QStringLiteral("Вопрос")) == 2
                   ? Outcome::Stop
                   : Outcome::Done;
    };
    // The file is checked before the module is touched. A single row shows an error with the path,
    // while a group run asks whether to continue.
    if (!QFileInfo(path).isFile()) {
        if (inGroup)
            return askGoOn(kMissingFile + path);
        ShowErrorBox(kMissingFile + QStringLiteral("Файл: %1.").arg(path));
        return Outcome::Done;
    }
    const QString printer = PrinterCombo->currentText();
    // An empty or non-numeric cell reads as 0, and any count below 1 prints once.
    const int copies = qMax(1, Grid->item(row, CopiesColumn)->data(Qt::EditRole).toInt());
    TDM_Report &m = module();
    // The guard lives until runRow returns, so the data stays handed over through ShowPreview
    // below and is released only after the preview closes.
    ReportRun run(m, m_order, m_selection);
    PreparedReport prepared;
    // The wait cursor belongs to the try block, so it is gone before any error box or question
    // appears.
    try {
        WaitCursor wait;
        // Loading, preparing and printing share one try block, so a printer Error is handled like
        // a preparation Error.
        m.HookReport(ReportTemplate::load(path));
        prepared = m.PrepareReport();
        if (print)
            PrintPrepared(prepared, printer, copies);
    } catch (const Error &e) {
        if (inGroup)
            return askGoOn(QStringLiteral("Ошибка печати группы отчетов!\r\n") + e.text());
        // Without a prepared report there is nothing to show.
        ShowErrorDetail(QStringLiteral("Ошибка подготовки отчета"), e.text());
        return Outcome::Done;
    }
    // The preview runs outside the try, so its errors are not turned into group questions.
    if (!print)
        ShowPreview(prepared, printer);
    return Outcome::Done;
}

void TReportListDlg::Preview()
{
    // currentRow is -1 when nothing is selected.
    if (Grid->rowCount() == 0 || Grid->currentRow() < 0)
        return;
    runRow(Grid->currentRow(), false, false);
}

void TReportListDlg::Print()
{
    if (Grid->rowCount() == 0 || Grid->currentRow() < 0)
        return;
    runRow(Grid->currentRow(), true, false);
}

void TReportListDlg::PrintGroup()
{
    if (Grid->rowCount() == 0)
        return;
    const int current = Grid->currentRow();
    // Repaints are held back for the whole run and restored afterwards, whether the loop finished
    // or stopped.
    Grid->setUpdatesEnabled(false);
    for (int row = 0; row < Grid->rowCount(); ++row) {
        if (Grid->item(row, PrintColumn)->checkState() != Qt::Checked)
            continue;
        // Each ticked row becomes current before it runs.
        Grid->setCurrentCell(row, NameColumn);
        if (runRow(row, true, true) == Outcome::Stop)
            break;
    }
    // The user's selection comes back; with none before, the last row run stays current.
    if (current >= 0)
        Grid->setCurrentCell(current, NameColumn);
    Grid->setUpdatesEnabled(true);
}

} // namespace kv
