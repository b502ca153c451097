#pragma once
// The data installed with the programs: the demo configuration that
// kvf init-demo installs and the SQL schema of the databases.
#include <QString>

namespace kv {

// <prefix>/share/karvelo of the installed program, found from the executable's
// own folder so the installed tree can move; for a program run from its build
// folder, the source tree's data folder. Throws kv::Error naming the folder it
// expected when there is none.
QString ProgramDataDir();

// The rule behind it, over given folders: the installed folder
// (executableDir/fromExecutable) when it holds the demo data, else
// sourceDataDir when the executable lies below buildDir, else empty.
QString FindProgramDataDir(const QString &executableDir, const QString &fromExecutable, const QString &buildDir,
                           const QString &sourceDataDir);

} // namespace kv
