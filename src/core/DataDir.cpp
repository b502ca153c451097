/*
 * Finds the folder of the data installed with the program: first the installed folder relative to
 * the executable, then, for a build that was never installed, the source tree's data folder. A
 * folder counts only when it holds a demo subfolder.
 */
#include "DataDir.h"

#include "KarveloPaths.h"
#include "tools/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kv {

namespace {

bool holdsDemo(const QString &dir) { return QFileInfo(QDir(dir).filePath(QStringLiteral("demo"))).isDir(); }

bool isBelow(const QString &path, const QString &dir)
{
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString d = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    // The appended slash keeps a sibling such as /work/build2 from counting as below /work/build,
    // and an empty dir is below nothing.
    return !d.isEmpty() && (p == d || p.startsWith(d + QLatin1Char('/')));
}

} // namespace

QString FindProgramDataDir(const QString &executableDir, const QString &fromExecutable, const QString &buildDir,
                           const QString &sourceDataDir)
{
    const QString installed = QDir::cleanPath(QDir(executableDir).filePath(fromExecutable));
    if (holdsDemo(installed))
        return installed;
    // Only a program that was never installed may reach into the sources.
    if (isBelow(executableDir, buildDir) && holdsDemo(sourceDataDir))
        return QDir::cleanPath(sourceDataDir);
    return {};
}

QString ProgramDataDir()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString dir = FindProgramDataDir(exeDir, QStringLiteral(KARVELO_DATA_FROM_BINDIR),
                                           QStringLiteral(KARVELO_BUILD_DIR), QStringLiteral(KARVELO_SOURCE_DATA_DIR));
    // The message names the installed folder, which is the first place searched.
    if (dir.isEmpty())
        throw Error(QStringLiteral("Не найдены данные программы [%1]")
                        .arg(QDir::cleanPath(QDir(exeDir).filePath(QStringLiteral(KARVELO_DATA_FROM_BINDIR)))));
    return dir;
}

} // namespace kv
