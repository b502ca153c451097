#pragma once
// Windows and dialogs of other parts of the program that the main window and
// the order window open: the fittings selection dialog, the report list, the
// supplier exports, the register and selection windows and the reference
// dialogs. Each part installs its entry point here at start-up; an entry
// that is not installed leaves its command without effect (the fittings
// dialog: the position is taken with its outline only).
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace kv {

class TChildForm;
class TMainForm;
class TkvfConstruction;
class TkvfOrder;
class TkvfOrderSelection;

enum class SupplierExport { TBM, Vorne, VBH };

// A window whose rows stand for order files (the register): a new selection
// made from it takes the orders of its marked rows.
class OrderFileSource
{
public:
    virtual ~OrderFileSource() = default;
    virtual QStringList SelectedOrderFiles() const = 0;
    // Called once the orders have been taken over.
    virtual void ClearOrderMarks() {}
};

struct WindowHooks
{
    // Fittings selection for one position; true on OK.
    std::function<bool(TkvfConstruction &position, QWidget *owner)> RunSetFurnDlg;
    // The report list of an order (print, preview, export).
    std::function<void(TkvfOrder &order, QWidget *owner)> RunOrderReportList;
    // The report list of a selection (report group 12).
    std::function<void(TkvfOrderSelection &selection, QWidget *owner)> RunSelectionReportList;
    // The supplier export dialogs, each run for an order.
    std::function<void(SupplierExport format, TkvfOrder &order, QWidget *owner)> RunExportDlg;
    // The same dialogs for a selection's material list.
    std::function<void(SupplierExport format, TkvfOrderSelection &selection, QWidget *owner)>
        RunSelectionExportDlg;
    // The register window and the selection window, created empty; the
    // selection window receives the register window as its source (an
    // OrderFileSource), or nullptr.
    std::function<TChildForm *(TMainForm &main)> CreateOrderListForm;
    std::function<TChildForm *(TMainForm &main, TChildForm *source)> CreateOrderSelectionForm;
    // Reference and settings dialogs of the "&Установки" menu.
    std::function<bool(const QString &caption, QWidget *owner)> RunCurrencyDlg; // true on OK
    std::function<void(QWidget *owner)> RunFirmInfoDlg;
    std::function<void(QWidget *owner)> RunCatalogDlg;
    std::function<void(QWidget *owner)> RunPriceGroupDlg;
    // "Сервис" → "Проверка документации": the documentation check's findings.
    std::function<void(QWidget *owner)> RunDocCheckDlg;
    std::function<void(QWidget *owner)> RunFTPSetupDlg;
    std::function<void(QWidget *owner)> RunReportDesigner;
};

WindowHooks &windowHooks();

} // namespace kv
