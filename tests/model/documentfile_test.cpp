// Document files: the kind a file holds, told by its signature whatever its
// name, and the register's rule that one file belongs to one row, so that
// removing a row can never move the file of another order.
#include "model/DocumentFile.h"
#include "model/Order.h"
#include "model/OrderRegister.h"
#include "model/OrderSelection.h"

#include "core/Database.h"
#include "core/RegisterSchema.h"
#include "core/Globals.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"
#include "tools/RecordingMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace kv;

namespace {

// Deletes whatever an earlier run left in this scratch folder and creates it again, so tests that
// list or probe its files see only what they wrote themselves.
QString freshDir(const QString &name)
{
    const QString path = QDir(kvtest::scratchDir()).filePath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

} // namespace

// Each model's file is also saved under the other model's extension. A kind judged by extension
// would fail those cross cases. Text, empty, truncated and absent files must all come back
// Unknown.
TEST(DocumentFile, TheSignatureTellsTheKindWhateverTheName)
{
    const QString dir = freshDir(QStringLiteral("dockind"));
    TkvfOrder order;
    order.OrderNo = QStringLiteral("O-1");
    TkvfOrderSelection selection;
    selection.SelectionNo = QStringLiteral("S-1");
    ASSERT_TRUE(order.SaveToFile(dir + QStringLiteral("/order.kfo370")));
    ASSERT_TRUE(order.SaveToFile(dir + QStringLiteral("/order.kfs370")));
    ASSERT_TRUE(selection.SaveToFile(dir + QStringLiteral("/sel.kfs370")));
    ASSERT_TRUE(selection.SaveToFile(dir + QStringLiteral("/sel.kfo370")));
    const QByteArray orderBytes = kvtest::readFile(dir + QStringLiteral("/order.kfo370"));
    // Plain text that begins with the signature words but has no length field before them, unlike
    // a stored string. A reader matching the words alone would take it for an order.
    kvtest::writeFile(dir + QStringLiteral("/text.kfo370"), "Karvelo Furniture Order File, typed by hand\r\n");
    kvtest::writeFile(dir + QStringLiteral("/empty.kfo370"), QByteArray());
    // Only the first five bytes of a real order: the length field and one byte, too short to hold
    // the signature that the length announces.
    kvtest::writeFile(dir + QStringLiteral("/cut.kfo370"), orderBytes.left(5));

    struct Case { const char *file; DocumentKind kind; };
    const Case cases[] = {
        {"order.kfo370", DocumentKind::Order},
        {"order.kfs370", DocumentKind::Order},
        {"sel.kfs370", DocumentKind::Selection},
        {"sel.kfo370", DocumentKind::Selection},
        {"text.kfo370", DocumentKind::Unknown},
        {"empty.kfo370", DocumentKind::Unknown},
        {"cut.kfo370", DocumentKind::Unknown},
        {"missing.kfo370", DocumentKind::Unknown},
    };
    // Collects every message shown while the cases run. The check after the loop requires that
    // there are none, so peeking at a broken or missing file stays silent.
    RecordingMessages messages;
    for (const Case &c : cases)
        EXPECT_EQ(PeekDocumentKind(dir + QLatin1Char('/') + QString::fromLatin1(c.file)), c.kind) << c.file;
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join('|').toStdString(); // a look, never a complaint
}

namespace {

// Each test gets its own data tree and its own registry connection. The static serial gives both a
// new name for each test in the process, so no test reopens a folder or connection that another
// test used.
class OneFileOneRow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int serial = 0;
        // Globals are cleared before the folder paths are set, so no path from a previous test
        // carries over into this one.
        ClearGlobals();
        const QString root = freshDir(QStringLiteral("onefile%1").arg(++serial));
        DataDir = root + QStringLiteral("/data");
        OrdersDir = DataDir + QStringLiteral("/Orders");
        // RecycledDir is only named here, not created. A test that finds it without files
        // therefore also passes when nothing was ever moved there.
        RecycledDir = DataDir + QStringLiteral("/Recycled");
        RegistryDir = DataDir + QStringLiteral("/Registry");
        QDir().mkpath(OrdersDir);
        QDir().mkpath(RegistryDir);
        conn = QStringLiteral("onefile%1").arg(serial);
        openDatabase(DatabaseKind::Registry, RegistryDir, conn);
        // The register is built after the connection is open because it is given only the
        // connection name. TearDown destroys it before closing that connection, the reverse of
        // this order.
        reg.emplace(conn);
    }
    void TearDown() override
    {
        reg.reset();
        closeDatabase(conn);
        ClearGlobals();
    }
    QString orderFile(const QString &name, const QString &no)
    {
        TkvfOrder o;
        o.OrderNo = no;
        const QString path = OrdersDir + QLatin1Char('/') + name;
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_TRUE(o.SaveToFile(path));
        return path;
    }
    RegisterRow row(const QString &no, const QString &ref)
    {
        RegisterRow r;
        r.No = no;
        // Every row gets the same fixed date; within these tests only No and OrderFile vary from
        // row to row.
        r.RegDate = QDate(2024, 6, 1);
        r.OrderFile = ref;
        return r;
    }
    // A missing row and a row without a file both give an empty string here. The tests therefore
    // check the row count where they must tell the two apart.
    QString refOf(const QString &no) { return reg->find(no).value_or(RegisterRow()).OrderFile; }

    QString conn;
    std::optional<TOrderRegister> reg;
    RecordingMessages messages;
};

} // namespace

// A and B each have their own file, then A registers b.kfo370, which B held. The save is expected
// to report false. Even so, A takes the reference, and B keeps its row with an empty reference.
TEST_F(OneFileOneRow, AnOrderSavedOverAnotherOrdersFileTakesItsReference)
{
    const QString a = orderFile(QStringLiteral("a.kfo370"), QStringLiteral("A"));
    const QString b = orderFile(QStringLiteral("b.kfo370"), QStringLiteral("B"));
    ASSERT_TRUE(reg->add(row(QStringLiteral("A"), QStringLiteral("%/a.kfo370"))));
    ASSERT_TRUE(reg->add(row(QStringLiteral("B"), QStringLiteral("%/b.kfo370"))));

    // Order A was saved as b.kfo370 over order B's file and registers again.
    EXPECT_FALSE(reg->save(row(QStringLiteral("A"), QStringLiteral("%/b.kfo370")), QStringLiteral("A")));
    EXPECT_EQ(refOf(QStringLiteral("A")), QStringLiteral("%/b.kfo370"));
    EXPECT_EQ(refOf(QStringLiteral("B")), QString());
    ASSERT_EQ(reg->count(), 2); // B's row stays with its other values

    // Deleting B into the recycled folder leaves A's file where it is.
    RemoveRegisterRows(*reg, {QStringLiteral("B")}, false, true);
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(QDir(RecycledDir).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(refOf(QStringLiteral("A")), QStringLiteral("%/b.kfo370"));
}

// OLD holds some spelling of a reference, then NEW registers %/b.kfo370. released says whether the
// two count as the same file, which empties OLD's reference. Separator style, a full path in place
// of %, and surrounding spaces make no difference. Letter case does, because B.kfo370 exists here
// as a separate file.
TEST_F(OneFileOneRow, WhichReferencesNameTheSameFile)
{
    orderFile(QStringLiteral("b.kfo370"), QStringLiteral("B"));
    orderFile(QStringLiteral("B.kfo370"), QStringLiteral("B2")); // another file, names keep their case here
    struct Case
    {
        const char *what;
        QString other; // the reference of the row that was there first
        bool released;
    };
    const Case cases[] = {
        {"the same text", QStringLiteral("%/b.kfo370"), true},
        {"written with the Windows separator", QStringLiteral("%\\b.kfo370"), true},
        {"the full path of the same file", OrdersDir + QStringLiteral("/b.kfo370"), true},
        {"with spaces around", QStringLiteral(" %/b.kfo370 "), true},
        {"another file differing in letter case", QStringLiteral("%/B.kfo370"), false},
        {"another file", QStringLiteral("%/c.kfo370"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The register is cleared before each of the two ways, so the second starts without the
        // rows the first one left.
        reg->clear();
        ASSERT_TRUE(reg->add(row(QStringLiteral("OLD"), c.other)));
        // Both ways of writing a row keep the rule: registering a file and saving an order.
        ASSERT_TRUE(reg->add(row(QStringLiteral("NEW"), QStringLiteral("%/b.kfo370"))));
        EXPECT_EQ(refOf(QStringLiteral("OLD")), c.released ? QString() : c.other);
        reg->clear();
        ASSERT_TRUE(reg->add(row(QStringLiteral("OLD"), c.other)));
        ASSERT_TRUE(reg->save(row(QStringLiteral("NEW"), QStringLiteral("%/b.kfo370")), QString()));
        EXPECT_EQ(refOf(QStringLiteral("OLD")), c.released ? QString() : c.other);
        EXPECT_EQ(refOf(QStringLiteral("NEW")), QStringLiteral("%/b.kfo370"));
    }
    // A row without a file takes nobody's reference away.
    reg->clear();
    // Two empty references are not taken for one file: both rows keep theirs and both remain.
    ASSERT_TRUE(reg->add(row(QStringLiteral("OLD"), QString())));
    ASSERT_TRUE(reg->add(row(QStringLiteral("NEW"), QString())));
    EXPECT_EQ(reg->count(), 2);
}

// The rows that may name the file are looked up by their file name: a row
// whose reference came about in any of these ways must still be found.
TEST_F(OneFileOneRow, ARowLosesTheReferenceHoweverItWasWritten)
{
    // Three ways of giving OLD the full path of b.kfo370. After each one, NEW registering
    // %/b.kfo370 must empty OLD's reference.
    orderFile(QStringLiteral("b.kfo370"), QStringLiteral("B"));
    const QString full = OrdersDir + QStringLiteral("/b.kfo370");
    struct Case
    {
        const char *how;
        std::function<void()> write; // gives the row OLD the reference full
    };
    const Case cases[] = {
        {"registered with it", [&] { ASSERT_TRUE(reg->add(row(QStringLiteral("OLD"), full))); }},
        {"given it afterwards",
         [&] {
             ASSERT_TRUE(reg->add(row(QStringLiteral("OLD"), QStringLiteral("%/c.kfo370"))));
             ASSERT_TRUE(reg->updateFields(QStringLiteral("OLD"), {{QStringLiteral("OrderFile"), full}}));
         }},
        {"written by another tool without the program's keys",
         [&] {
             QSqlQuery q(QSqlDatabase::database(conn));
             // This INSERT fills only No, NoKey and OrderFile and leaves every other column as the
             // table gives it. The release must therefore work without any value that only the
             // register's own writes store.
             q.prepare(QStringLiteral("INSERT INTO \"OrderLst\" (\"No\", \"NoKey\", \"OrderFile\") VALUES ('OLD', 'OLD', ?)"));
             q.addBindValue(full);
             ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        reg->clear();
        c.write();
        // Stops the case at once if OLD did not get the reference, since the release check would
        // then prove nothing.
        ASSERT_EQ(refOf(QStringLiteral("OLD")), full);
        ASSERT_TRUE(reg->add(row(QStringLiteral("NEW"), QStringLiteral("%/b.kfo370"))));
        EXPECT_EQ(refOf(QStringLiteral("OLD")), QString());
    }
}

// The key is the name after the last slash or backslash, trimmed and upper-cased, Cyrillic
// included: "%\2024\Д-1.kfo370" becomes "Д-1.KFO370". An empty reference gives an empty key. A
// reference with no name after its last separator, or with only spaces, gives "/".
TEST(RegisterFileKey, TheFileNameUpperCased)
{
    struct Case
    {
        const char *ref, *key;
    } cases[] = {
        {"", ""},
        {"%/a.kfo370", "A.KFO370"},
        {"%\\2024\\Д-1.kfo370", "Д-1.KFO370"},
        {"/srv/orders/2024/ёлка.kfo", "ЁЛКА.KFO"},
        {" %/b.kfo370 ", "B.KFO370"},
        {"a.kfo370", "A.KFO370"},
        {"%/2024/", "/"},
        {"   ", "/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(registerFileKey(QString::fromUtf8(c.ref)), QString::fromUtf8(c.key)) << c.ref;
}
