// The desktop's file types of order and selection files, as installed: the
// shared-mime-info package is compiled with update-mime-database and asked
// through QMimeDatabase about files the model really writes, so a wrong
// signature or offset in the magic shows here.
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString OrderType = QStringLiteral("application/x-karvelo-order");
const QString SelectionType = QStringLiteral("application/x-karvelo-selection");

QString copyAs(const QString &from, const QString &to)
{
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(from, to)) << to.toStdString();
    return to;
}

TEST(FileTypes, OrderAndSelectionFilesAreKnownByNameAndByContent)
{
    const QDir root(QDir(kvtest::scratchDir()).filePath(QStringLiteral("mime")));
    const QString share = root.filePath(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkpath(share + QStringLiteral("/mime/packages")));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("home"))));
    ASSERT_TRUE(QFile::copy(kvtest::sourcePath(QStringLiteral("packaging/example.karvelo.Furniture.mime.xml")),
                            share + QStringLiteral("/mime/packages/example.karvelo.Furniture.xml")));
    QProcess update;
    update.start(QStringLiteral("update-mime-database"), {share + QStringLiteral("/mime")});
    ASSERT_TRUE(update.waitForFinished(60000)) << "update-mime-database (shared-mime-info) did not run";
    ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
    // Only this database, before the first QMimeDatabase of the process.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(share));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));

    const QDir files(root.filePath(QStringLiteral("files")));
    ASSERT_TRUE(QDir().mkpath(files.path()));
    const QString order = files.filePath(QStringLiteral("Д-001.kfo370"));
    const QString selection = files.filePath(QStringLiteral("В-1.kfs370"));
    kv::TkvfOrder o;
    ASSERT_TRUE(o.SaveToFile(order));
    kv::TkvfOrderSelection sel;
    ASSERT_TRUE(sel.SaveToFile(selection));
    // The signature where a stored file has its length, not its text.
    const QString lookalike = files.filePath(QStringLiteral("lookalike"));
    kvtest::writeFile(lookalike, "Karvelo Furniture Order File\n26.12.2019\n");

    const struct
    {
        QString file;
        QString type; // empty: neither of the two
    } cases[] = {
        {order, OrderType},
        {copyAs(order, files.filePath(QStringLiteral("old.kfo"))), OrderType},
        {copyAs(order, files.filePath(QStringLiteral("order-without-extension"))), OrderType},
        {selection, SelectionType},
        {copyAs(selection, files.filePath(QStringLiteral("selection-without-extension"))), SelectionType},
        {lookalike, QString()},
    };
    QMimeDatabase db;
    for (const auto &c : cases) {
        const QString found = db.mimeTypeForFile(c.file).name();
        if (c.type.isEmpty()) {
            EXPECT_NE(found, OrderType) << c.file.toStdString();
            EXPECT_NE(found, SelectionType) << c.file.toStdString();
        } else {
            EXPECT_EQ(found, c.type) << c.file.toStdString();
        }
    }
    // Content alone, without any name.
    QFile f(order);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(db.mimeTypeForData(f.read(64)).name(), OrderType);
    EXPECT_EQ(db.mimeTypeForName(OrderType).comment().isEmpty(), false);
}

} // namespace
