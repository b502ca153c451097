#pragma once
// Tool bar pictures: the icon theme's picture where the desktop has one,
// otherwise the program's own, drawn as lines and shapes at whatever size
// and pixel density the bar asks for, so they stay sharp on dense screens.
#include <QIcon>
#include <QString>

namespace kv {

// kind: "register", "new", "open", "save", "print", "props", "add", "edit",
// "delete", "archive", "check".
QIcon ToolIcon(const QString &kind);
// The program's own picture only, without the theme.
QIcon DrawnToolIcon(const QString &kind);

} // namespace kv
