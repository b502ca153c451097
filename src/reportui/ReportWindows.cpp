#include "ReportWindows.h"

#include "ReportDesigner.h"
#include "ReportList.h"

namespace kv {

void InstallReportWindows(WindowHooks &hooks)
{
    hooks.RunOrderReportList = [](TkvfOrder &order, QWidget *owner) {
        TReportListDlg dialog(owner);
        dialog.Execute(order);
    };
    hooks.RunSelectionReportList = [](TkvfOrderSelection &selection, QWidget *owner) {
        TReportListDlg dialog(owner);
        dialog.Execute(selection);
    };
    hooks.RunReportDesigner = [](QWidget *owner) {
        TReportDesignerDlg dialog(owner);
        dialog.exec();
    };
}

} // namespace kv
