/*
 * Turns a prepared report into pages on a printer. printReportOn sets the printer to the report's
 * paper with no margins and paints each page ReportLayout produces. printReport runs it on a real
 * printer, and previewReport runs it on each repaint of the preview dialog, to whose tool bar it
 * adds an export menu.
 */
#include "ReportPreview.h"
#include "windows/ScreenFit.h"
#include "windows/TabOrder.h"

#include "reports/FR_Export.h"
#include "reports/ReportLayout.h"
#include "tools/Errors.h"
#include "tools/Messages.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QToolButton>

namespace kv {

void printReportOn(const PreparedReport &report, QPrinter &printer)
{
    printer.setFullPage(true);
    // Paper size and orientation come from the report, in millimetres with zero margins, so
    // drawing starts at the sheet corner.
    printer.setPageLayout(QPageLayout(QPageSize(report.page.size), report.page.orientation, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
    printer.setDocName(report.name);
    // The layout is built after the page setup, against this printer, so it works with the
    // printer's resolution and paper.
    const ReportLayout pages(report, &printer);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Принтер \"%1\" не готов к печати").arg(printer.printerName()));
    for (int i = 0; i < pages.pageCount(); ++i) {
        // A new page is started only between pages, so no blank sheet comes before the first.
        if (i > 0)
            printer.newPage();
        pages.paintPage(painter, i);
    }
    painter.end();
}

namespace {

// An empty or unknown name leaves QPrinter on its default printer.
void choosePrinter(QPrinter &printer, const QString &name)
{
    if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name))
        printer.setPrinterName(name);
}

} // namespace

void printReport(const PreparedReport &report, const QString &printerName, int copies)
{
    QPrinter printer(QPrinter::HighResolution);
    choosePrinter(printer, printerName);
    printer.setCopyCount(qMax(1, copies));
    printReportOn(report, printer);
}

void previewReport(const PreparedReport &report, const QString &printerName, QWidget *owner)
{
    QPrinter printer(QPrinter::HighResolution);
    choosePrinter(printer, printerName);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(report.page.size), report.page.orientation, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Просмотр: %1").arg(report.name));
    dialog.resize(1000, 800);
    FitIntoScreen(&dialog);
    // Each repaint prints onto the preview's own printer; an Error is shown in a box because
    // exceptions must not escape a Qt slot.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report](QPrinter *p) {
        try {
            printReportOn(report, *p);
        } catch (const Error &e) {
            ShowErrorBox(e.text());
        }
    });
    // The export filters, next to the preview's own print button.
    const TFR_Export *holder = FR_Export();
    // Export needs both the holder and a tool bar found inside QPrintPreviewDialog; without either
    // there is no export button.
    QToolBar *bar = dialog.findChild<QToolBar *>();
    if (holder && bar) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("ExportBut"));
        button->setText(QStringLiteral("Экспорт"));
        button->setToolTip(QStringLiteral("Сохранить отчет в файл"));
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        auto *menu = new QMenu(button);
        for (const ReportExportFilter &f : holder->Filters()) {
            QAction *a = menu->addAction(f.caption);
            // The references to report and dialog hold because exec() below blocks until the
            // dialog closes; the filter is captured by value.
            QObject::connect(a, &QAction::triggered, &dialog, [&report, &dialog, f] {
                QString path = QFileDialog::getSaveFileName(&dialog, QStringLiteral("Экспорт отчета"),
                                                            report.name + QLatin1Char('.') + f.extension, f.caption);
                if (path.isEmpty())
                    return;
                // A name typed without an extension gets the filter's extension.
                if (QFileInfo(path).suffix().isEmpty())
                    path += QLatin1Char('.') + f.extension;
                try {
                    f.write(report, path);
                } catch (const Error &e) {
                    ShowErrorBox(e.text());
                }
            });
        }
        button->setMenu(menu);
        bar->addSeparator();
        bar->addWidget(button);
    }
    // Paging, zooming, printing and exporting without a mouse.
    SetToolBarTabChain(bar, dialog.findChild<QGraphicsView *>());
    dialog.exec();
}

} // namespace kv
