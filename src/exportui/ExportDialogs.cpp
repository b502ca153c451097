/*
 * Connects the three supplier export dialogs and the FTP settings dialog to the window hooks.
 * runExport picks the dialog class for the format and runs it on the given order or selection.
 * Each hook call creates a new dialog on the stack, so no dialog state outlives one export.
 */
#include "ExportDialogs.h"

#include "ExportDlgs.h"
#include "FTPSetup.h"

namespace kv {
namespace {

// One template serves orders and selections because every export dialog has an Execute overload
// taking a pointer to either.
template <class Document>
void runExport(SupplierExport format, Document &document, QWidget *owner)
{
    switch (format) {
    case SupplierExport::TBM:
        TKMExpTBMDlg(owner).Execute(&document);
        break;
    case SupplierExport::Vorne:
        TKMExpVorneDlg(owner).Execute(&document);
        break;
    case SupplierExport::VBH:
        TKMExpVBHDlg(owner).Execute(&document);
        break;
    }
}

} // namespace

void InstallExportDialogs(WindowHooks &hooks)
{
    hooks.RunExportDlg = [](SupplierExport format, TkvfOrder &order, QWidget *owner) {
        runExport(format, order, owner);
    };
    hooks.RunSelectionExportDlg = [](SupplierExport format, TkvfOrderSelection &selection, QWidget *owner) {
        runExport(format, selection, owner);
    };
    hooks.RunFTPSetupDlg = [](QWidget *owner) { TFTPSetupDlg(owner).Execute(); };
}

} // namespace kv
