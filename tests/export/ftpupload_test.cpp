// Upload against a real FTP server (pyftpdlib on a loopback port with a
// throw-away account and directory).
#include "export/FtpUpload.h"
#include "export/VbhExport.h"

#include "FakeCatalog.h"
#include "support/FtpServer.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"
#include "tools/RecordingMessages.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <sys/types.h>

using namespace kv;
using namespace kvtest;
using Kind = RecordingMessageSink::Kind;

namespace {

// The account the test server accepts; Password is also searched for in logs and messages, where
// it must never appear.
const QString User = FtpServer::User;
const QString Password = FtpServer::Password;
// Every failure message begins with this prefix and must carry some reason after it.
const QString FailurePrefix = QStringLiteral("Неудачная попытка отправки файла на сервер. ");
// The single Info message a successful upload shows.
const QString Stored = QStringLiteral("Заявка сохранена на сервер FTP.");

// Removes anything left from an earlier run and recreates the folder under scratchDir, so a test
// never sees stale files.
QString freshDir(const QString &name)
{
    const QString dir = QDir(scratchDir()).filePath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// Every file below dir, relative to it.
QStringList filesBelow(const QString &dir)
{
    // Hidden files are included and the list is sorted, so the comparisons see every file the
    // server kept, in a fixed order.
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

class FtpUploadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is named after the running test, so each test gets its own server root and
        // local folder.
        const QString base = freshDir(QStringLiteral("ftp-") + QString::fromLatin1(
            testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Only root/in/orders exists on the server; a later test asks for "in/absent", which does
        // not.
        QDir().mkpath(base + QStringLiteral("/root/in/orders"));
        m_local = base + QStringLiteral("/local");
        QDir().mkpath(m_local);
        m_server = std::make_unique<FtpServer>(base + QStringLiteral("/root"));
        // When the server fails to start, its log is printed with the failure.
        ASSERT_TRUE(m_server->start()) << m_server->log().toStdString();

        // Every byte value, bare LF and CR LF: a text-mode transfer would change it.
        for (int i = 0; i < 800; ++i) {
            for (int b = 0; b < 256; ++b)
                m_payload.append(char(b));
            m_payload.append("\n\r\n");
        }
    }

    // Writes the payload anew on every call and returns the path; the default name is the one an
    // XML export gives firm "0001", number 1.
    QString localFile(const QString &name = QStringLiteral("Z00010001.xml"))
    {
        const QString path = m_local + QLatin1Char('/') + name;
        writeFile(path, m_payload);
        return path;
    }

    FtpServer &server() { return *m_server; }

    QString m_local;
    QByteArray m_payload;
    std::unique_ptr<FtpServer> m_server;
};

} // namespace

TEST_F(FtpUploadTest, StoresUnderTemporaryNameThenRenames)
{
    // Cases: a relative folder, an absolute one, a trailing slash in active mode, and an empty
    // folder meaning the server root; arrivesIn is where the file must appear, relative to that
    // root.
    const struct { const char *remoteDir; bool passive; const char *arrivesIn; } cases[] = {
        {"in", true, "in"},
        {"/in/orders", true, "in/orders"},
        {"in/orders/", false, "in/orders"},
        {"", true, ""},
    };
    const QString file = localFile();
    int sessions = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.remoteDir);
        RecordingMessages rec;
        FtpSettings settings = server().settings(QString::fromLatin1(c.remoteDir));
        settings.passive = c.passive;
        EXPECT_TRUE(UploadExportFile(settings, file));
        EXPECT_EQ(rec.texts(), QStringList{Stored});
        EXPECT_EQ(rec.count(Kind::Info), 1);

        const QString dir = QString::fromLatin1(c.arrivesIn);
        const QString arrived = (dir.isEmpty() ? QString() : dir + QLatin1Char('/')) + QStringLiteral("Z00010001.xml");
        // Only the final name is below the root: the temporary "~" file was renamed, not copied.
        EXPECT_EQ(filesBelow(server().root()), QStringList{arrived});
        EXPECT_TRUE(readFile(server().root() + QLatin1Char('/') + arrived) == m_payload);

        // Stored as "name~" first, then renamed.
        ++sessions;
        const QString log = server().waitForLog(QStringLiteral("FTP session closed"), sessions);
        const QStringList lines = log.split(QLatin1Char('\n'));
        qsizetype stor = -1, rnfr = -1, rnto = -1;
        // Each match overwrites its index, so the indices are those of the latest session: STOR of
        // the "~" name must precede RNFR (350), and RNFR must precede RNTO (250).
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(QStringLiteral(" STOR ")) && lines[i].contains(QStringLiteral("/Z00010001.xml~ completed=1")))
                stor = i;
            if (lines[i].contains(QStringLiteral(" RNFR ")) && lines[i].contains(QStringLiteral("/Z00010001.xml~ 350")))
                rnfr = i;
            if (lines[i].contains(QStringLiteral(" RNTO ")) && lines[i].contains(QStringLiteral("/Z00010001.xml 250")))
                rnto = i;
        }
        EXPECT_GE(stor, 0) << log.toStdString();
        EXPECT_LT(stor, rnfr);
        EXPECT_LT(rnfr, rnto);
        EXPECT_FALSE(log.contains(Password));

        // Removing the file keeps the next case's listing down to its own upload.
        QFile::remove(server().root() + QLatin1Char('/') + arrived);
    }
}

TEST_F(FtpUploadTest, MissingRemoteDirectoryFailsBeforeAnythingIsStored)
{
    RecordingMessages rec;
    // "in/absent" does not exist below the server root.
    EXPECT_FALSE(UploadExportFile(server().settings(QStringLiteral("in/absent")), localFile()));
    ASSERT_EQ(rec.calls().size(), 1);
    EXPECT_EQ(rec.calls().at(0).kind, Kind::Error);
    EXPECT_TRUE(rec.calls().at(0).text.startsWith(FailurePrefix)) << rec.calls().at(0).text.toStdString();
    EXPECT_GT(rec.calls().at(0).text.size(), FailurePrefix.size());
    // Nothing was stored: the change into the folder failed with 550, logged before any STOR could
    // be sent.
    EXPECT_TRUE(filesBelow(server().root()).isEmpty());
    const QString log = server().waitForLog(QStringLiteral("FTP session closed"));
    EXPECT_TRUE(log.contains(QStringLiteral("absent 550"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral(" STOR ")));
}

TEST_F(FtpUploadTest, WrongPasswordFailsWithoutShowingAnyPassword)
{
    RecordingMessages rec;
    FtpSettings settings = server().settings(QStringLiteral("in"));
    settings.password = QStringLiteral("Wrong-pw-9931");
    EXPECT_FALSE(UploadExportFile(settings, localFile()));
    ASSERT_EQ(rec.calls().size(), 1);
    const QString text = rec.calls().at(0).text;
    EXPECT_EQ(rec.calls().at(0).kind, Kind::Error);
    EXPECT_TRUE(text.startsWith(FailurePrefix)) << text.toStdString();
    EXPECT_GT(text.size(), FailurePrefix.size());
    // Neither the wrong password nor the right one may appear in the message.
    EXPECT_FALSE(text.contains(settings.password));
    EXPECT_FALSE(text.contains(Password));
    EXPECT_TRUE(filesBelow(server().root()).isEmpty());
}

TEST_F(FtpUploadTest, BadSettingsAndMissingFileFailWithoutConnecting)
{
    const int port = server().port();
    // Cases: an empty or blank host; ports 65536, 0 and -21, outside 1..65535; a host with a user
    // part or a path; a password holding CR LF, which would end the PASS command and begin
    // another; and a local file that does not exist. Each must fail before the server is
    // contacted.
    const struct { const char *host; int port; const char *password; const char *file; } cases[] = {
        {"", 21, nullptr, nullptr},
        {"   ", port, nullptr, nullptr},
        {"127.0.0.1", 65536, nullptr, nullptr},
        {"127.0.0.1", 0, nullptr, nullptr},
        {"127.0.0.1", -21, nullptr, nullptr},
        {"exporter@127.0.0.1", port, nullptr, nullptr},
        {"127.0.0.1/in", port, nullptr, nullptr},
        {"127.0.0.1", port, "pw\r\nDELE x", nullptr},
        {"127.0.0.1", port, nullptr, "absent.xml"},
    };
    const QString file = localFile();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.host << ":" << c.port);
        RecordingMessages rec;
        FtpSettings settings = server().settings(QStringLiteral("in"));
        settings.host = QString::fromLatin1(c.host);
        settings.port = c.port;
        if (c.password)
            settings.password = QString::fromLatin1(c.password);
        // c.file names a file that was never written into the local folder.
        const QString upload = c.file ? m_local + QLatin1Char('/') + QString::fromLatin1(c.file) : file;
        EXPECT_FALSE(UploadExportFile(settings, upload));
        ASSERT_EQ(rec.calls().size(), 1);
        EXPECT_EQ(rec.calls().at(0).kind, Kind::Error);
        EXPECT_TRUE(rec.calls().at(0).text.startsWith(FailurePrefix)) << rec.calls().at(0).text.toStdString();
        EXPECT_GT(rec.calls().at(0).text.size(), FailurePrefix.size());
        EXPECT_FALSE(rec.calls().at(0).text.contains(settings.password));
    }
    {
        RecordingMessages rec;
        // Default settings have no host, which gives exactly the prefix followed by the no-server
        // reason.
        FtpSettings settings;
        EXPECT_FALSE(UploadExportFile(settings, file));
        EXPECT_EQ(rec.texts(), QStringList{FailurePrefix + QStringLiteral("Не задан сервер FTP")});
    }
    // A good upload afterwards is the only session the server saw.
    RecordingMessages rec;
    EXPECT_TRUE(UploadExportFile(server().settings(QStringLiteral("in")), file));
    // Waiting for the rename means the good session is fully logged; one opened session there
    // shows none of the failed cases reached the server.
    const QString log = server().waitForLog(QStringLiteral(" RNTO "));
    EXPECT_EQ(log.count(QStringLiteral("FTP session opened")), 1) << log.toStdString();
    EXPECT_EQ(filesBelow(server().root()), QStringList{QStringLiteral("in/Z00010001.xml")});
}

TEST_F(FtpUploadTest, XmlExportUploadsWrittenOrKeptFileButNotAfterAFailure)
{
    // One article: maker's article "P-100", no second article, then a name and a unit.
    FakeCatalog catalog;
    catalog.add(QStringLiteral("A-100"), {QStringLiteral("P-100"), QString(), QStringLiteral("Ручка"), QStringLiteral("шт")});
    ExportRequest request;
    request.firmId = QStringLiteral("0001");
    request.number = 1;
    request.date = QDate(2024, 3, 5);
    // The local file lies in a folder "export" that does not exist yet; remote is where an upload
    // into "in" lands.
    const QString file = exportFileName(m_local + QStringLiteral("/export"), request.firmId, 1, QStringLiteral("xml"));
    const QString remote = server().root() + QStringLiteral("/in/Z00010001.xml");
    const FtpSettings settings = server().settings(QStringLiteral("in"));
    ExportMaterials materials;
    ExportMaterial m;
    m.article = QStringLiteral("A-100");
    m.quantity = 2;
    materials << m;
    // Captures materials by reference, so the "X-404" entry appended later is in the list the
    // third export builds.
    const auto provider = [&] { return materials; };

    {
        RecordingMessages rec;
        // Written: the file is written, then uploaded, leaving one Info message and the same bytes
        // on both sides.
        EXPECT_EQ(exportVbhAndUpload(file, request, provider, catalog, &settings), ExportResult::Written);
        EXPECT_EQ(rec.texts(), QStringList{Stored});
        EXPECT_EQ(readFile(remote), readFile(file));
        // The XML carries the maker's article "P-100" in place of the code "A-100".
        EXPECT_TRUE(readFile(file).contains("Article=\"P-100\""));
    }
    {
        // Kept after the overwrite question: the kept file goes up.
        writeFile(file, "<Order kept=\"1\"/>");
        RecordingMessages rec;
        // Answering no to the overwrite question keeps the local file: the result is Declined, yet
        // the kept file is still uploaded.
        rec.queueAnswer(false);
        EXPECT_EQ(exportVbhAndUpload(file, request, provider, catalog, &settings), ExportResult::Declined);
        EXPECT_EQ(rec.count(Kind::OkCancel), 1);
        EXPECT_EQ(rec.texts(Kind::Info), QStringList{Stored});
        EXPECT_EQ(readFile(remote), QByteArray("<Order kept=\"1\"/>"));
    }
    {
        // A failed export uploads nothing.
        m.article = QStringLiteral("X-404");
        materials << m;
        RecordingMessages rec;
        // Yes to the overwrite question, so the failure comes from the missing article rather than
        // a refusal; the remote copy stays as it was.
        rec.queueAnswer(true);
        EXPECT_EQ(exportVbhAndUpload(file, request, provider, catalog, &settings), ExportResult::Failed);
        EXPECT_EQ(rec.count(Kind::Error), 1);
        EXPECT_EQ(rec.count(Kind::Info), 0);
        EXPECT_EQ(readFile(remote), QByteArray("<Order kept=\"1\"/>"));
    }
    // A plain upload afterwards makes the third session; the failed export had none.
    RecordingMessages rec;
    EXPECT_TRUE(UploadExportFile(settings, file));
    // Three sessions: the written export, the declined export and this upload.
    const QString log = server().waitForLog(QStringLiteral(" RNTO "), 3);
    EXPECT_EQ(log.count(QStringLiteral("FTP session opened")), 3) << log.toStdString();
}
