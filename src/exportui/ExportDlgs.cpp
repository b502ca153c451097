/*
 * Implements the export dialogs. TKMExpDlgBase owns the fields common to all formats, fills them
 * from ProposeExportRequest, and keeps the file name in step with firm code and number. After OK
 * it stores the parameters and calls the derived exportAfterOk. TKMExpTextDlg adds the request
 * name for TBM and Vorne; TKMExpVBHDlg adds order list, comment and the FTP upload check, and
 * offers to open the written file. Each derived Request and SetRequest calls the base version and
 * then handles its own fields.
 */
#include "ExportDlgs.h"

#include "core/Setup.h"
#include "export/ExportSources.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "windows/DialogParts.h"
#include "windows/DisplayFormats.h"
#include "windows/NumEdit.h"
#include "windows/TabOrder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kv {
namespace {

QLineEdit *edit(QWidget *parent, const char *name)
{
    // The dialog is the edit's Qt parent, so the edit is destroyed with the dialog.
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

// ------------------------------------------------------------ common part

TKMExpDlgBase::TKMExpDlgBase(ExportFormat format, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_format(format)
{
    FirmIDEdit = edit(this, "FirmIDEdit");
    FirmNameEdit = edit(this, "FirmNameEdit");
    OrderNoEdit = new TNumEdit(TNumEdit::nsInteger, 4, 0, this);
    OrderNoEdit->setObjectName(QStringLiteral("OrderNoEdit"));
    // The number field is limited to the width of ten digits. This finite maximum width also makes
    // buildLayout align it left instead of stretching it.
    OrderNoEdit->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
    OrderDateEdit = new QDateEdit(this);
    OrderDateEdit->setObjectName(QStringLiteral("OrderDateEdit"));
    OrderDateEdit->setCalendarPopup(true);
    OrderDateEdit->setDisplayFormat(displayFormats().ShortDateFormat);
    FileNameEdit = edit(this, "FileNameEdit");
    // A long path shows its end, the file name; the whole path is one hover away.
    connect(FileNameEdit, &QLineEdit::textChanged, FileNameEdit, &QWidget::setToolTip);

    m_buttons = OkCancelButtons(this, OkBut, CancelBut, QStringLiteral("&OK"), QStringLiteral("&Cancel"));

    // Any change to firm code or number rebuilds the proposed file name and replaces a name the
    // user typed.
    connect(FirmIDEdit, &QLineEdit::textChanged, this, &TKMExpDlgBase::RecomputeFileName);
    connect(OrderNoEdit, &QLineEdit::textChanged, this, &TKMExpDlgBase::RecomputeFileName);
}

void TKMExpDlgBase::buildLayout(const QList<QPair<QString, QWidget *>> &rows, QWidget *below)
{
    auto *grid = new QGridLayout;
    // Only the field column stretches, so labels keep their width.
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (const auto &r : rows) {
        auto *label = new QLabel(r.first, this);
        label->setBuddy(r.second);
        grid->addWidget(label, row, 0);
        // Short fields keep their width; the texts take the whole row.
        if (r.second->maximumWidth() < QWIDGETSIZE_MAX || r.second == OrderDateEdit)
            grid->addWidget(r.second, row, 1, Qt::AlignLeft);
        else
            grid->addWidget(r.second, row, 1);
        ++row;
    }
    if (below)
        grid->addWidget(below, row++, 1);
    // Fields are made before the rows are known, some by the derived dialog
    // after the buttons: Tab follows the rows as laid out here.
    QList<QWidget *> chain;
    for (const auto &r : rows)
        chain << r.second;
    chain << below << OkBut << CancelBut;
    SetTabChain(chain);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(m_buttons);
    // The minimum width is seventy digit widths.
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 70);
}

ExportRequest TKMExpDlgBase::Request() const
{
    ExportRequest r;
    r.firmId = FirmIDEdit->text();
    r.firmName = FirmNameEdit->text();
    try {
        // A number the edit cannot read becomes 0, and that 0 is both stored and exported.
        r.number = OrderNoEdit->asInteger();
    } catch (const Error &) {
        r.number = 0;
    }
    r.date = OrderDateEdit->date();
    // The request carries the dialog's short date format along with the date.
    r.dateFormat = displayFormats().ShortDateFormat;
    return r;
}

void TKMExpDlgBase::SetRequest(const ExportRequest &r)
{
    FirmIDEdit->setText(r.firmId);
    FirmNameEdit->setText(r.firmName);
    OrderNoEdit->setInteger(r.number);
    OrderDateEdit->setDate(r.date);
    // Called directly because setText emits no textChanged when the text stays the same, and the
    // file name must still be filled.
    RecomputeFileName();
}

void TKMExpDlgBase::RecomputeFileName()
{
    int number = 0;
    try {
        number = OrderNoEdit->asInteger();
    } catch (const Error &) {
        // A half-typed number names no file yet; the last name stays.
        return;
    }
    // Following the header's rule, firm "0000" and number 7 give ExportDir plus "/Z00000007.txt"
    // for the text formats.
    FileNameEdit->setText(ProposedExportFile(m_format, FirmIDEdit->text(), number));
}

bool TKMExpDlgBase::run(const QString &documentNumber, const MaterialProvider &materials)
{
    SetRequest(ProposeExportRequest(m_format, kvfSetup(), documentNumber, QDate::currentDate()));
    if (exec() != QDialog::Accepted)
        return false;
    const ExportRequest request = Request();
    const QString fileName = FileNameEdit->text();
    // The parameters are stored before the export runs, so a failed or declined export still
    // advances the next proposed number.
    StoreExportParameters(m_format, request, fileName);
    exportAfterOk(fileName, request, materials);
    return true;
}

// ------------------------------------------------------------ text requests

TKMExpTextDlg::TKMExpTextDlg(ExportFormat format, const QString &formatName, QWidget *parent)
    : TKMExpDlgBase(format, parent)
{
    setWindowTitle(QStringLiteral("Экспорт \"%1\"").arg(formatName));
    OrderNameEdit = edit(this, "OrderNameEdit");
    buildLayout({{QStringLiteral("Шифр фирмы"), FirmIDEdit},
                 {QStringLiteral("Наименование фирмы"), FirmNameEdit},
                 {QStringLiteral("Номер заявки"), OrderNoEdit},
                 {QStringLiteral("Наименование заявки"), OrderNameEdit},
                 {QStringLiteral("Дата"), OrderDateEdit},
                 {QStringLiteral("Файл экспорта"), FileNameEdit}});
}

ExportRequest TKMExpTextDlg::Request() const
{
    ExportRequest r = TKMExpDlgBase::Request();
    r.name = OrderNameEdit->text();
    return r;
}

void TKMExpTextDlg::SetRequest(const ExportRequest &r)
{
    TKMExpDlgBase::SetRequest(r);
    OrderNameEdit->setText(r.name);
}

bool TKMExpTextDlg::Execute(TkvfOrder *order)
{
    // A null order returns false without showing the dialog.
    return order && run(order->OrderNo, OrderMaterials(*order));
}

bool TKMExpTextDlg::Execute(TkvfOrderSelection *selection)
{
    return selection && run(selection->SelectionNo, SelectionMaterials(*selection));
}

void TKMExpTextDlg::exportAfterOk(const QString &fileName, const ExportRequest &request,
                                  const MaterialProvider &materials)
{
    // The catalogue exists only for the duration of this export call.
    const CatalogExportData catalog;
    RunSupplierExport(format(), fileName, request, materials, catalog);
}

TKMExpTBMDlg::TKMExpTBMDlg(QWidget *parent)
    : TKMExpTextDlg(ExportFormat::TBM, QStringLiteral("ТБМ Навигатор"), parent)
{
    setObjectName(QStringLiteral("KMExpTBMDlg"));
}

TKMExpVorneDlg::TKMExpVorneDlg(QWidget *parent)
    : TKMExpTextDlg(ExportFormat::Vorne, QStringLiteral("Ворне Бела"), parent)
{
    setObjectName(QStringLiteral("KMExpVorneDlg"));
}

// ------------------------------------------------------------ XML request

TKMExpVBHDlg::TKMExpVBHDlg(QWidget *parent) : TKMExpDlgBase(ExportFormat::VBH, parent)
{
    setObjectName(QStringLiteral("KMExpVBHDlg"));
    setWindowTitle(QStringLiteral("Экспорт XML"));
    OrderListEdit = edit(this, "OrderListEdit");
    OrderCommentEdit = edit(this, "OrderCommentEdit");
    UploadFTPCheck = new QCheckBox(QStringLiteral("Загружать файл экспорта на FTP"), this);
    UploadFTPCheck->setObjectName(QStringLiteral("UploadFTPCheck"));
    buildLayout({{QStringLiteral("Шифр фирмы"), FirmIDEdit},
                 {QStringLiteral("Наименование фирмы"), FirmNameEdit},
                 {QStringLiteral("Номер заявки"), OrderNoEdit},
                 {QStringLiteral("Дата"), OrderDateEdit},
                 {QStringLiteral("Список заказов"), OrderListEdit},
                 {QStringLiteral("Комментарии"), OrderCommentEdit},
                 {QStringLiteral("Файл экспорта"), FileNameEdit}},
                UploadFTPCheck);
    OpenFile = [](const QString &fileName) { QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)); };
}

ExportRequest TKMExpVBHDlg::Request() const
{
    ExportRequest r = TKMExpDlgBase::Request();
    r.orderList = OrderListEdit->text();
    r.comment = OrderCommentEdit->text();
    return r;
}

void TKMExpVBHDlg::SetRequest(const ExportRequest &r)
{
    TKMExpDlgBase::SetRequest(r);
    OrderListEdit->setText(r.orderList);
    OrderCommentEdit->setText(r.comment);
}

bool TKMExpVBHDlg::Execute(TkvfOrder *order)
{
    if (!order)
        return false;
    // The upload check starts from the stored setting on each run; its state after the dialog is
    // not written back.
    UploadFTPCheck->setChecked(kvfSetup() && kvfSetup()->Ftp.ftpUpload);
    return run(order->OrderNo, OrderMaterials(*order));
}

bool TKMExpVBHDlg::Execute(TkvfOrderSelection *selection)
{
    if (!selection)
        return false;
    UploadFTPCheck->setChecked(kvfSetup() && kvfSetup()->Ftp.ftpUpload);
    return run(selection->SelectionNo, SelectionMaterials(*selection));
}

void TKMExpVBHDlg::exportAfterOk(const QString &fileName, const ExportRequest &request,
                                 const MaterialProvider &materials)
{
    const CatalogExportData catalog;
    // Without a setup and with the box checked, an empty FtpSettings is passed to the upload.
    const FtpSettings ftp = kvfSetup() ? FtpSettingsOf(kvfSetup()->Ftp) : FtpSettings{};
    const ExportResult result = RunSupplierExport(format(), fileName, request, materials, catalog,
                                                  UploadFTPCheck->isChecked() ? &ftp : nullptr);
    // Only a file that is there can be shown; after a failed write what is
    // there is not this request.
    if (result != ExportResult::Failed && QFileInfo(fileName).isFile()
        && AskTwoButtons(QStringLiteral("Откыть файл экспорта для просмотра?"), QStringLiteral("Открыть"),
                         QStringLiteral("Не открывать"), QStringLiteral("Вопрос")) == 1
        && OpenFile)
        OpenFile(fileName);
}

} // namespace kv
