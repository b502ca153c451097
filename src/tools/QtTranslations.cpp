/*
 * Locates the Russian catalogue in Qt's installed translations directory and installs it into the
 * running application at most once, marking the installed translator by object name so repeated
 * calls find it and return.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace kv {

QString QtTranslationsFile()
{
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_ru.qm"));
}

bool InstallQtTranslations()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // One catalogue per application object, whoever asks first.
    if (app->findChild<QTranslator *>(QStringLiteral("QtRussian"), Qt::FindDirectChildrenOnly))
        return true;
    // Parented to the application so it lives as long as the application; on a failed load it is
    // deleted, so a later call tries again.
    auto *translator = new QTranslator(app);
    translator->setObjectName(QStringLiteral("QtRussian"));
    if (!translator->load(QtTranslationsFile())) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace kv
