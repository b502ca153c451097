/*
 * Connects the window hooks to the report dialogs; each one opens modally over the given owner and
 * is destroyed when it closes.
 */
#include "ReportWindows.h"

#include "ReportDesigner.h"
#include "ReportList.h"
#include "windows/Main.h"
#include "windows/OrderForm.h"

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
        // Without a main window as owner, or without an active order window, the designer opens
        // with no order chosen for the preview.
        TReportDesignerDlg dialog(owner);
        // The preview shows the order of the active order window when there is one.
        if (auto *main = qobject_cast<TMainForm *>(owner))
            if (auto *form = dynamic_cast<TOrderForm *>(main->activeChild()))
                dialog.UseOrder(form->order());
        dialog.exec();
    };
}

} // namespace kv
