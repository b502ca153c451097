// Karvelo.lon and Karvelo.lcu on a full disk: the earlier file stays byte
// for byte, and the failure is shown with the file and the system's reason.
#include "core/Globals.h"
#include "windows/LastOrderNo.h"
#include "windows/Main.h"
#include "support/FullDisk.h"
#include "support/QStringPrinter.h"
#include "tools/RecordingMessages.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <cerrno>
#include <cstring>
#include <functional>

using namespace kv;

namespace {

// Clears the globals and points both DataDir and OrdersDir at the small test disk, so any file
// placed under either folder lands there.
class LastFilesOnAFullDisk : public kvtest::FullDiskTest
{
protected:
    void SetUp() override
    {
        kvtest::FullDiskTest::SetUp();
        // When the base fixture skips the test, the globals are left as they are.
        if (IsSkipped())
            return;
        ClearGlobals();
        DataDir = disk();
        OrdersDir = disk();
    }
    void TearDown() override
    {
        // The globals are cleared before the disk is taken down, so no later test inherits a path
        // on it.
        ClearGlobals();
        kvtest::FullDiskTest::TearDown();
    }
};

} // namespace

TEST_F(LastFilesOnAFullDisk, TheEarlierFileStaysAndTheFailureIsShown)
{
    // Each case writes a first value, writes a different one on a full disk, and then writes it
    // again with room. Only the file, the two writes and the read differ between cases.
    const struct {
        const char *name;
        QString file;
        std::function<bool()> writeFirst, writeAgain;
        std::function<QString()> read;
    } cases[] = {
        {"last order number", LastOrderNoFile(), [] { return WriteLastOrderNo(QStringLiteral("Д-001")); },
         [] { return WriteLastOrderNo(QStringLiteral("Д-002")); }, [] { return ReadLastOrderNo().value_or(QString()); }},
        {"last rates date", TMainForm::LastCurrencyFile(),
         [] { return TMainForm::WriteLastCurrencyDate(QDate(2026, 12, 1)); },
         [] { return TMainForm::WriteLastCurrencyDate(QDate(2026, 12, 13)); },
         [] { return TMainForm::ReadLastCurrencyDate().toString(Qt::ISODate); }},
    };
    // The expected reason is the system text for ENOSPC, decoded in the local encoding.
    const QString fullDisk = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The filler is emptied so that the first write has room.
        emptyFiller();
        RecordingMessages messages;
        ASSERT_TRUE(c.writeFirst());
        const QByteArray earlier = kvtest::readFile(c.file);
        const QString before = c.read();
        // The earlier file must have content, or the byte comparison after the failed write would
        // prove nothing.
        ASSERT_FALSE(earlier.isEmpty());

        // With the disk full, the second write must fail, raise one error and leave the earlier
        // bytes and value in place.
        ASSERT_TRUE(fillDisk());
        EXPECT_FALSE(c.writeAgain());
        EXPECT_EQ(messages.texts(RecordingMessageSink::Kind::Error),
                  QStringList{QStringLiteral("Ошибка записи файла %1\r\n(%2)").arg(c.file, fullDisk)});
        EXPECT_EQ(kvtest::readFile(c.file), earlier);
        EXPECT_EQ(c.read(), before);

        // With room again, the same write succeeds without a message and the value read back
        // changes.
        emptyFiller();
        messages.clear();
        EXPECT_TRUE(c.writeAgain());
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_NE(c.read(), before);
    }
}
