#pragma once
// Showing, printing and exporting prepared reports on the screen: the preview
// window with the export filters, and printing on a named printer.
#include "reports/ReportPrepare.h"

#include <QString>

class QPrinter;
class QWidget;

namespace kv {

// The export filters every preview offers, as a file dialog filter each.
struct ReportExportFilter
{
    QString caption;   // "PDF (*.pdf)"
    QString extension; // "pdf"
};
const QList<ReportExportFilter> &reportExportFilters();

// Writes report into path in the format of filter (index into
// reportExportFilters()); failures throw kv::Error.
void exportReport(const PreparedReport &report, int filter, const QString &path);

// Paints every page of report on printer, which is set to full-page mode
// with the report's paper first. Throws kv::Error when nothing can be printed.
void printReportOn(const PreparedReport &report, QPrinter &printer);

// Prints on the printer of that name (the default printer when empty or
// unknown), copies times.
void printReport(const PreparedReport &report, const QString &printerName, int copies);

// The preview window, modal; its tool bar prints and exports.
void previewReport(const PreparedReport &report, const QString &printerName, QWidget *owner);

} // namespace kv
