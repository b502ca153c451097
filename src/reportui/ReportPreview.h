#pragma once
// Showing, printing and exporting prepared reports on the screen: the preview
// window with the export filters, and printing on a named printer.
#include "reports/ReportPrepare.h"

#include <QString>

class QPrinter;
class QWidget;

namespace kv {

// Paints every page of report on printer, which is set to full-page mode
// with the report's paper first. Throws kv::Error when nothing can be printed.
void printReportOn(const PreparedReport &report, QPrinter &printer);

// Prints on the printer of that name (the default printer when empty or
// unknown), copies times.
void printReport(const PreparedReport &report, const QString &printerName, int copies);

// The preview window, modal; its tool bar prints, and exports through the
// filters of the export holder (FR_Export) when the program has one.
void previewReport(const PreparedReport &report, const QString &printerName, QWidget *owner);

} // namespace kv
