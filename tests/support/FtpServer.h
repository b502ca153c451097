/*
 * Runs pyftpdlib as a child process on loopback with one account and a writable root. It asks for
 * port 0, so the system picks a free port, which start() then reads from the server's startup
 * line. log() piles up everything the process has written, and waitForLog() polls it. port() and
 * settings() are only useful after start() returns true. The destructor calls stop(), which
 * terminates the process and then kills it if needed.
 */
#pragma once
// A real FTP server for upload tests: pyftpdlib on a free loopback port with
// a throw-away account and directory, stopped by its process id.
#include "export/FtpUpload.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <csignal>
#include <sys/types.h>

namespace kvtest {

class FtpServer
{
public:
    static inline const QString User = QStringLiteral("exporter");
    static inline const QString Password = QStringLiteral("S3cret-pw-7731");

    explicit FtpServer(const QString &root) : m_root(root) {}
    ~FtpServer() { stop(); }

    bool start()
    {
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        // -w grants the account write access, which uploads need.
        m_process.setArguments({QStringLiteral("-m"), QStringLiteral("pyftpdlib"),
                                QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                                QStringLiteral("-p"), QStringLiteral("0"), QStringLiteral("-w"),
                                QStringLiteral("-d"), m_root, QStringLiteral("-u"), User,
                                QStringLiteral("-P"), Password});
        // Merging the channels lets log() see the startup line and the command log whichever
        // stream carries them.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        static const QRegularExpression started(QStringLiteral(">>> starting FTP server on 127\\.0\\.0\\.1:(\\d+)"));
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            const auto match = started.match(log());
            if (match.hasMatch()) {
                m_port = match.captured(1).toInt();
                return true;
            }
            // A process that has already exited, such as when the module is absent, fails at once
            // instead of waiting out the 15 seconds.
            if (m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(100);
        }
        return false;
    }

    // Stops the server by its process id and waits until it is gone.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        const pid_t pid = pid_t(m_process.processId());
        ::kill(pid, SIGTERM);
        QDeadlineTimer deadline(5000);
        // Polls in 100 ms steps for up to 5 seconds after SIGTERM, then falls back to SIGKILL.
        while (!m_process.waitForFinished(100) && !deadline.hasExpired()) {
        }
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid, SIGKILL);
            m_process.waitForFinished(5000);
        }
    }

    int port() const { return m_port; }
    QString root() const { return m_root; }

    QString log()
    {
        // readAll() returns only bytes not yet read, so m_log keeps the whole history.
        m_log += QString::fromUtf8(m_process.readAll());
        return m_log;
    }
    // The log once it holds text count times (the server writes it a moment
    // after its reply).
    QString waitForLog(const QString &text, qsizetype count = 1)
    {
        QDeadlineTimer deadline(10000);
        // With count 2 this waits until text occurs twice or 10 seconds pass, and it returns the
        // log either way.
        while (log().count(text) < count && !deadline.hasExpired())
            m_process.waitForReadyRead(100);
        return m_log;
    }

    kv::FtpSettings settings(const QString &remoteDir = QString()) const
    {
        kv::FtpSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = m_port;
        s.userName = User;
        s.password = Password;
        s.remoteDir = remoteDir;
        s.timeoutSeconds = 20;
        return s;
    }

private:
    QString m_root;
    QProcess m_process;
    QString m_log;
    int m_port = 0;
};

} // namespace kvtest
