#pragma once
// A full disk for one test: a 1 MB tmpfs mounted on a scratch directory and
// filled to the last byte, so a writer meets "No space left on device" where a
// user's disk would give it. Mounting needs root (the CI runs tests as root);
// elsewhere the test is skipped with the reason. The file system is unmounted
// after the test, also when it failed.
#include "support/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace kvtest {

class SmallDisk
{
public:
    SmallDisk() = default;
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    ~SmallDisk() { unmount(); }

    // Mounts a fresh 1 MB tmpfs. Empty on success, else why it cannot be had.
    QString mount()
    {
        if (::geteuid() != 0)
            return QStringLiteral("a full disk needs a tmpfs mount, which needs root");
        static int counter = 0;
        m_dir = QDir(scratchDir()).filePath(QStringLiteral("small-disk-%1").arg(++counter));
        QDir().mkpath(m_dir);
        const QByteArray where = QFile::encodeName(m_dir);
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=1m") != 0)
            return QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
        m_mounted = true;
        return {};
    }

    void unmount()
    {
        if (!m_mounted)
            return;
        const QByteArray where = QFile::encodeName(m_dir);
        // Detached if something still holds a file there; gone either way.
        if (::umount(where.constData()) != 0)
            ::umount2(where.constData(), MNT_DETACH);
        m_mounted = false;
    }

    QString dir() const { return m_dir; }
    QString file(const QString &name) const { return QDir(m_dir).filePath(name); }

    // Takes every free byte with a filler file. True when a write of a single
    // byte was refused with ENOSPC.
    bool fill() const
    {
        const QByteArray name = QFile::encodeName(file(QStringLiteral("filler")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        bool full = false;
        const QByteArray chunk(64 * 1024, 'x');
        for (qsizetype size : {qsizetype(64 * 1024), qsizetype(4096), qsizetype(1)}) {
            while (::write(fd, chunk.constData(), size_t(size)) >= 0) {
            }
            full = errno == ENOSPC;
        }
        ::close(fd);
        return full;
    }

    // Gives the filler's room back.
    void emptyFiller() const { QFile::remove(file(QStringLiteral("filler"))); }

private:
    QString m_dir;
    bool m_mounted = false;
};

// A fixture with a small disk mounted for every test.
class FullDiskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString why = m_disk.mount(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
    void TearDown() override { m_disk.unmount(); }

    QString disk() const { return m_disk.dir(); }
    QString onDisk(const QString &name) const { return m_disk.file(name); }
    bool fillDisk() const { return m_disk.fill(); }
    void emptyFiller() const { m_disk.emptyFiller(); }

private:
    SmallDisk m_disk;
};

} // namespace kvtest
