// kvf init-demo DIR [--name NAME] [--database URI] [--if-no-config]
// Installs the demo configuration below DIR and registers it, so that the
// program starts on the demo documentation. Running it again keeps what is
// there. The sample orders are computed on the new catalogue and saved in
// the orders folder, so that the program opens with orders to look at.
#include "KvfCommands.h"

#include "core/DataDir.h"
#include "core/DemoInstaller.h"
#include "core/SqlDialect.h"
#include "tools/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// "Д-001" -> "Д-001.kfo370", with the characters a file name cannot hold replaced.
QString orderFileName(const QString &sample)
{
    QFile f(sample);
    QString no;
    if (f.open(QIODevice::ReadOnly))
        no = QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("OrderNo")).toString();
    if (no.trimmed().isEmpty())
        no = QFileInfo(sample).completeBaseName();
    static const QString unsafe = QStringLiteral("\\/:*?,;\"`!(){}[]<>|%'");
    for (QChar &c : no)
        if (unsafe.contains(c))
            c = QLatin1Char('_');
    return no + QStringLiteral(".kfo370");
}

// Computes every sample into the orders folder unless it holds orders
// already, and registers them.
void saveSampleOrders(const kv::DemoInstallResult &r, const QString &name, QTextStream &out, QTextStream &err)
{
    const QDir orders(QDir(r.dataDir).filePath(QStringLiteral("Orders")));
    if (!orders.entryList({QStringLiteral("*.kfo370")}, QDir::Files).isEmpty())
        return;
    const kv::KvfCommand *calc = kv::findKvfCommand(QStringLiteral("calc"));
    if (!calc)
        return;
    const QStringList samples = QDir(r.samplesDir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QStringList saved;
    for (const QString &sample : samples) {
        const QString input = QDir(r.samplesDir).filePath(sample);
        const QString target = orders.filePath(orderFileName(input));
        QString printed, problems;
        QTextStream quiet(&printed), notes(&problems);
        const int rc = calc->run({input, QStringLiteral("--config"), name, QStringLiteral("--save"), target}, quiet, notes);
        if (rc == 0 && QFile::exists(target)) {
            out << "created " << target << "\n";
            saved << target;
        } else {
            err << "kvf: sample order " << sample << " not saved:\n" << problems;
        }
    }
    // The saved orders go into the register, as the order window registers them.
    const kv::KvfCommand *enter = kv::findKvfCommand(QStringLiteral("register"));
    if (!enter || saved.isEmpty())
        return;
    QString printed, problems;
    QTextStream quiet(&printed), notes(&problems);
    if (enter->run(QStringList{QStringLiteral("--config"), name} + saved, quiet, notes) != 0)
        err << "kvf: sample orders not registered:\n" << problems;
}

int usage(QTextStream &err)
{
    err << "usage: kvf init-demo DIR [--name NAME] [--database URI] [--if-no-config]\n"
        << "  --database URI  put the catalogue, the register and the report list on a PostgreSQL server\n"
        << "                  (postgresql://USER@HOST:PORT/DBNAME?sslmode=...; password from ~/.pgpass or PGPASSWORD)\n"
        << "  --if-no-config  do nothing when any configuration is registered already\n";
    return 2;
}

int run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.isEmpty() || args.at(0).startsWith(QLatin1String("--")))
        return usage(err);
    const QString dir = args.at(0);
    QString name = QStringLiteral("Демо");
    QString database;
    bool ifNone = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--name") && i + 1 < args.size())
            name = args.at(++i);
        else if (args.at(i) == QLatin1String("--database") && i + 1 < args.size())
            database = args.at(++i);
        else if (args.at(i) == QLatin1String("--if-no-config"))
            ifNone = true;
        else
            return usage(err);
    }
    try {
        if (ifNone && kv::anyConfigurationRegistered()) {
            out << "a configuration is registered already; nothing done\n";
            return 0;
        }
        if (!database.isEmpty())
            kv::parseServerUri(database); // a malformed URI or one with a password stops here
        const kv::DemoInstallResult r = kv::installDemoConfiguration(
            dir, name, kv::readDemoFiles(kv::ProgramDataDir() + QStringLiteral("/demo")), database);
        for (const QString &path : r.created)
            out << "created " << path << "\n";
        for (const QString &path : r.kept)
            out << "kept    " << path << "\n";
        out << "configuration \"" << name << "\" registered" << (r.madeDefault ? " as the default" : "") << ":\n"
            << "  catalogue " << r.catalogDir << "\n  data      " << r.dataDir << "\n  reports   " << r.reportDir
            << "\n  temp      " << r.tempDir << "\n";
        if (!database.isEmpty())
            out << "  database  " << kv::locationDisplayName(database) << "\n";
        saveSampleOrders(r, name, out, err);
    } catch (const kv::Error &e) {
        QString text = e.text();
        err << "kvf: " << text.replace(QLatin1String("\r\n"), QLatin1String("\n")) << "\n";
        return 1;
    }
    return 0;
}

const bool registered = kv::registerKvfCommand(
    {QStringLiteral("init-demo"), QStringLiteral("init-demo DIR [--name NAME] [--database URI] [--if-no-config]"),
     QStringLiteral("install and register the demo configuration below DIR"), &run});

} // namespace
