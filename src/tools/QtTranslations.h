#pragma once
// Qt's own texts (file, input and print dialogs, standard buttons, the
// context menus of text fields) in Russian, from the translations that come
// with Qt.
#include <QString>

namespace kv {

// Installs Qt's Russian catalogue into the running application once; true
// when it was found. Without it the program works with Qt's English texts.
bool InstallQtTranslations();
// The catalogue file that InstallQtTranslations loads.
QString QtTranslationsFile();

} // namespace kv
