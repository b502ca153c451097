/*
 * Fills the main window's hooks with the currency, firm details, catalog, price group and
 * documentation check dialogs, so the window opens them through WindowHooks.
 */
#include "RefDialogs.h"

#include "CatalogForm.h"
#include "Currency.h"
#include "DocCheck.h"
#include "FirmForm.h"
#include "PriceGrp.h"

namespace kv {

void InstallReferenceDialogs(WindowHooks &hooks)
{
    // This is the only hook that passes a caption and returns the dialog's result.
    hooks.RunCurrencyDlg = [](const QString &caption, QWidget *owner) { return ShowCurrencyDlg(owner, caption); };
    hooks.RunFirmInfoDlg = [](QWidget *owner) { ShowFirmInfoDlg(owner); };
    hooks.RunCatalogDlg = [](QWidget *owner) { ShowCatalogDlg(owner); };
    hooks.RunPriceGroupDlg = [](QWidget *owner) { ShowPriceGroupDlg(owner); };
    hooks.RunDocCheckDlg = [](QWidget *owner) { ShowDocCheckDlg(owner); };
}

} // namespace kv
