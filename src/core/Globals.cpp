/*
 * Defines the run's global directory and switch values, the helpers that trim and join directory
 * paths, and one process-wide random generator.
 */
#include "Globals.h"

namespace kv {

QString ConfigName;
QString CatalogDir;
QString DataDir;
QString ReportDir;
QString TempDir;
QString LastTempDir;
QString SettingsFile;
QString OrdersDir;
QString SelectionDir;
QString RecycledDir;
QString ArchiveDir;
QString RegistryDir;
QString ExportDir;
QString DatabaseUri;
bool DeveloperMode = false;
bool PresentationEnabled = true;

static bool isSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

QString NormaliseDirectory(const QString &value)
{
    // Blanks as the Windows configuration tools leave them: any control
    // character or space at either end.
    qsizetype first = 0, last = value.size();
    // For example, " \tC:\\Data\\\r" trims to "C:\\Data\\", and removing the single trailing
    // separator then gives "C:\\Data".
    while (first < last && value.at(first).unicode() <= ' ')
        ++first;
    while (last > first && value.at(last - 1).unicode() <= ' ')
        --last;
    QString s = value.mid(first, last - first);
    if (!s.isEmpty() && isSeparator(s.back()))
        s.chop(1);
    return s;
}

QString JoinPath(const QString &dir, const QString &name)
{
    // A dir that already ends in "\" or "/" gets no second separator; an empty dir gives "/name".
    if (!dir.isEmpty() && isSeparator(dir.back()))
        return dir + name;
    return dir + QLatin1Char('/') + name;
}

void ClearGlobals()
{
    // DeveloperMode and PresentationEnabled are not reset here.
    for (QString *s : {&ConfigName, &CatalogDir, &DataDir, &ReportDir, &TempDir, &LastTempDir,
                       &SettingsFile, &OrdersDir, &SelectionDir, &RecycledDir, &ArchiveDir,
                       &RegistryDir, &ExportDir, &DatabaseUri})
        s->clear();
}

QString CatalogLocation() { return DatabaseUri.isEmpty() ? CatalogDir : DatabaseUri; }
QString RegistryLocation() { return DatabaseUri.isEmpty() ? RegistryDir : DatabaseUri; }
QString ReportLocation() { return DatabaseUri.isEmpty() ? ReportDir : DatabaseUri; }

static QRandomGenerator &generator()
{
    // Default-constructed with Qt's fixed default seed, so the numbers repeat between runs until
    // seedProcessRandom is called.
    static QRandomGenerator g;
    return g;
}

QRandomGenerator &processRandom() { return generator(); }

void seedProcessRandom(quint64 seed)
{
    // The 64-bit seed is folded into 32 bits by XOR of its two halves.
    generator().seed(quint32(seed) ^ quint32(seed >> 32));
}

} // namespace kv
