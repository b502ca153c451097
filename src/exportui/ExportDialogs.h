#pragma once
// Installs the supplier export dialogs and the FTP settings dialog as the
// order window, the selection window and the main window open them.
#include "windows/WindowHooks.h"

namespace kv {

void InstallExportDialogs(WindowHooks &hooks = windowHooks());

} // namespace kv
