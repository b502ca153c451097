#pragma once
// Installs the report list of orders and selections and the template editor
// into the window hooks.
#include "windows/WindowHooks.h"

namespace kv {

void InstallReportWindows(WindowHooks &hooks = windowHooks());

} // namespace kv
