#pragma once
// Puts the fittings dialog behind the order window's add and edit commands.
namespace kv {

void InstallFittingsDialogs();

} // namespace kv
