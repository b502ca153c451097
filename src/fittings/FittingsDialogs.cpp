/*
 * Registers a hook that opens TSetFurnDlg, owned by the given window, on a position and returns
 * its Execute result.
 */
#include "fittings/FittingsDialogs.h"

#include "fittings/SetFurn.h"
#include "windows/WindowHooks.h"

namespace kv {

void InstallFittingsDialogs()
{
    windowHooks().RunSetFurnDlg = [](TkvfConstruction &position, QWidget *owner) {
        TSetFurnDlg dlg(owner);
        return dlg.Execute(&position);
    };
}

} // namespace kv
