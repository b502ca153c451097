#pragma once
// Runs the kvf program built with the tests. The child inherits
// KARVELO_REGISTRY, so it reads and writes the calling test's registry.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kvtest {

struct KvfRun
{
    int code; // -1 when kvf crashed or did not finish
    QString out, err;
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

// Any program (pdftotext, ...) the same way.
inline KvfRun runProgram(const QString &program, const QStringList &args, int timeoutMs = 120000)
{
    QProcess p;
    p.start(program, args);
    const bool finished = p.waitForFinished(timeoutMs);
    return {finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

inline KvfRun kvf(const QStringList &args, int timeoutMs = 120000)
{
    return runProgram(QStringLiteral(KVF_EXECUTABLE), args, timeoutMs);
}

} // namespace kvtest
