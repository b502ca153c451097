#pragma once
// The program's title ("Karvelo ФУРНИТУРА"), for the boxes that carry it as
// their caption. Kept apart from Qt's application display name, which the
// window system would append to every window's caption.
#include <QString>

namespace kv {

QString ApplicationTitle();
void SetApplicationTitle(const QString &title);

} // namespace kv
