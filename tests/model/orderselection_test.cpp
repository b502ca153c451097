// Selections: the selection file (layout, signature, stamps, damage, failed
// save), order file references in both path styles, and the work over real
// order files: refresh, order numbers, materials, positions, lookup and sorts.
#include "FakeModelServices.h"
#include "core/Globals.h"
#include "model/OrderSelection.h"
#include "model/SelectionFill.h"
#include "tools/RecordingMessages.h"
#include "tools/Win1251.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>
#include <cmath>
#include <csignal>
#include <optional>
#include <sys/resource.h>

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

// Parses a fixed-point literal and dereferences the optional result without a check, so every
// literal passed in the tests must be one that Money::parse accepts.
Money money(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

const QString kSignature = QStringLiteral("Karvelo Furniture Selection File");

// Writes a selection stream field by field: signature, stamp, three reserved ints around two
// creation times, selection number, date, name, one rate (id, value), currency, price group, tax,
// round mode, notes joined by CRLF, then an item count and two items. Each item holds checked,
// order number, position number, width, height, count, name and file reference. itemCount
// overrides only the count, so damaged counts can be written while both items still follow.
QByteArray selectionBytes(const QString &stamp, const QString &signature = kSignature,
                          std::optional<qint32> itemCount = {})
{
    TSpecStream s;
    WriteString(s, signature);
    WriteString(s, stamp);
    WriteInt(s, 11);
    WriteInt(s, 12);
    WriteDateTime(s, 45000.5);
    WriteDateTime(s, 45000.75);
    WriteInt(s, 13);
    WriteString(s, QStringLiteral("В-5"));
    WriteDateTime(s, 45010.0);
    WriteString(s, QStringLiteral("Квартал"));
    WriteInt(s, 1);
    WriteInt(s, 840);
    WriteReal(s, 90.5);
    WriteInt(s, 840);
    WriteInt(s, 2);
    WriteReal(s, 20.0);
    WriteByte(s, 1);
    // The trailing CRLF must not yield an empty third note: the check below expects exactly two
    // lines.
    WriteString(s, QStringLiteral("n1\r\nn2\r\n"));
    // With no override the count matches the two items written below.
    WriteInt(s, itemCount.value_or(2));
    WriteBool(s, true);
    WriteString(s, QStringLiteral("З-1"));
    WriteString(s, QStringLiteral("001"));
    WriteReal(s, 1200.0);
    WriteReal(s, 1400.5);
    WriteInt(s, 2);
    WriteString(s, QStringLiteral("Окно"));
    // The first item keeps a Windows-style relative reference, and the second keeps an absolute
    // POSIX one. Both must come back exactly as written.
    WriteString(s, QStringLiteral("%\\2024\\A.KFO"));
    WriteBool(s, false);
    WriteString(s, QStringLiteral("З-2"));
    WriteString(s, QStringLiteral("002"));
    WriteReal(s, 0.0);
    WriteReal(s, 0.0);
    WriteInt(s, 1);
    WriteString(s, QStringLiteral("Дверь"));
    WriteString(s, QStringLiteral("/srv/orders/b.kfo370"));
    return s.data();
}

// Checks every field written by selectionBytes with its default arguments. Both items must point
// back at the selection that loaded them.
void expectWrittenSelection(const TkvfOrderSelection &sel)
{
    EXPECT_EQ(sel.Reserved1, 11);
    EXPECT_EQ(sel.Reserved2, 12);
    EXPECT_EQ(sel.Created, 45000.5);
    EXPECT_EQ(sel.Created2, 45000.75);
    EXPECT_EQ(sel.Reserved3, 13);
    EXPECT_EQ(sel.SelectionNo, QStringLiteral("В-5"));
    EXPECT_EQ(sel.SelDate, 45010.0);
    EXPECT_EQ(sel.Name, QStringLiteral("Квартал"));
    ASSERT_EQ(sel.RateCount(), 1);
    EXPECT_EQ(sel.Rate(0).ID, 840);
    EXPECT_EQ(sel.Rate(0).Rate, 90.5f);
    EXPECT_EQ(sel.Currency, 840);
    EXPECT_EQ(sel.PriceGroupNo, 2);
    EXPECT_EQ(sel.NDSTax, 20.0f);
    EXPECT_EQ(sel.RoundMode, 1);
    EXPECT_EQ(sel.Notes, (QStringList{"n1", "n2"}));
    ASSERT_EQ(sel.ItemCount(), 2);
    const TkvfOrderSelectionItem &a = sel.Item(0);
    EXPECT_EQ(a.Selection, &sel);
    EXPECT_TRUE(a.Checked);
    EXPECT_EQ(a.OrderNo, QStringLiteral("З-1"));
    EXPECT_EQ(a.PosNo, QStringLiteral("001"));
    EXPECT_EQ(a.Width, 1200.0f);
    EXPECT_EQ(a.Height, 1400.5f);
    EXPECT_EQ(a.Count, 2);
    EXPECT_EQ(a.PosName, QStringLiteral("Окно"));
    EXPECT_EQ(a.OrderFileRef, QStringLiteral("%\\2024\\A.KFO"));
    const TkvfOrderSelectionItem &b = sel.Item(1);
    EXPECT_EQ(b.Selection, &sel);
    EXPECT_FALSE(b.Checked);
    EXPECT_EQ(b.PosName, QStringLiteral("Дверь"));
    EXPECT_EQ(b.OrderFileRef, QStringLiteral("/srv/orders/b.kfo370"));
}

// Gives a selection a recognisable state, which a failed load must leave untouched. The state
// includes a number, one item and one rate.
void fillKeeper(TkvfOrderSelection &sel)
{
    sel.SelectionNo = QStringLiteral("KEEP");
    sel.AddItem().PosNo = QStringLiteral("P1");
    sel.Rates.add(1, 1.0f);
}

// The back-pointer check catches a load that rebuilt or moved the items even though their values
// look the same.
void expectKeeper(const TkvfOrderSelection &sel)
{
    EXPECT_EQ(sel.SelectionNo, QStringLiteral("KEEP"));
    ASSERT_EQ(sel.ItemCount(), 1);
    EXPECT_EQ(sel.Item(0).PosNo, QStringLiteral("P1"));
    EXPECT_EQ(sel.Item(0).Selection, &sel);
    EXPECT_EQ(sel.RateCount(), 1);
}

// Empties the directory first, so that leftovers from an earlier run cannot affect file lists or
// loads.
QString freshDir(const QString &name)
{
    const QString dir = QDir(kvtest::scratchDir()).filePath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

} // namespace

TEST(SelectionFile, LayoutRoundTripsByteForByte)
{
    RecordingMessages messages;
    const QByteArray original = selectionBytes(stamps::Selection);
    TkvfOrderSelection sel;
    // A first field of true means loaded and a second of false means no conversion. A load at the
    // current stamp asks nothing, so no message is recorded.
    ASSERT_EQ(sel.LoadFromData(original), (TkvfLoadResult{true, false}));
    EXPECT_TRUE(messages.isEmpty());
    expectWrittenSelection(sel);
    TSpecStream out;
    sel.SaveToStream(out);
    // Comparing hex makes a mismatch print as readable bytes. Saving must reproduce every byte,
    // including the reserved fields and the notes' trailing CRLF.
    EXPECT_EQ(out.data().toHex(), original.toHex());
}

TEST(SelectionFile, NewSelectionThroughAFile)
{
    RecordingMessages messages;
    TkvfOrderSelection sel;
    // A new selection carries the current stamp, and its date has no fraction of a day.
    EXPECT_EQ(sel.Stamp, QStringLiteral("06.10.2015"));
    EXPECT_EQ(sel.SelDate, std::floor(sel.SelDate));
    EXPECT_GT(sel.Created, 40000.0);
    sel.Name = QStringLiteral("Имя");
    sel.RoundMode = 1;
    sel.NDSTax = 18.5f;
    TkvfOrderSelectionItem &item = sel.AddItem();
    item.PosNo = QStringLiteral("7");
    item.Width = 812.5f;
    const QString file = QDir(freshDir(QStringLiteral("newsel"))).filePath(QStringLiteral("s.kfs370"));
    // The round trip goes through a real file in a fresh directory, so both SaveToFile and
    // LoadFromFile are covered, not just the stream methods.
    ASSERT_TRUE(sel.SaveToFile(file));
    TkvfOrderSelection back;
    EXPECT_EQ(back.LoadFromFile(file), (TkvfLoadResult{true, false}));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(back.Name, sel.Name);
    EXPECT_EQ(back.Created, sel.Created);
    EXPECT_EQ(back.SelDate, sel.SelDate);
    EXPECT_EQ(back.RoundMode, 1);
    EXPECT_EQ(back.NDSTax, 18.5f);
    ASSERT_EQ(back.ItemCount(), 1);
    EXPECT_TRUE(back.Item(0).Checked) << "default of a new item";
    EXPECT_EQ(back.Item(0).Width, 812.5f);

    // References are relative to the configuration's orders directory.
    const QString previous = kv::OrdersDir;
    kv::OrdersDir = QStringLiteral("/data/Orders");
    // The selection copies the global orders directory when it is constructed. Restoring the
    // global at once shows that the object keeps the value it saw.
    TkvfOrderSelection configured;
    kv::OrdersDir = previous;
    EXPECT_EQ(configured.OrdersDir, QStringLiteral("/data/Orders"));
}

TEST(SelectionFile, OtherFilesAreNotASelection)
{
    TSpecStream otherSignature;
    WriteString(otherSignature, QStringLiteral("Karvelo Furniture Selection"));
    WriteString(otherSignature, stamps::Selection);
    // The cases are an order file with its own signature, a selection signature that is a prefix
    // of the real one, and an empty file. Each must be rejected before the stamp is examined.
    const QByteArray cases[] = {
        selectionBytes(stamps::Order, QStringLiteral("Karvelo Furniture Order File")),
        otherSignature.data(),
        QByteArray(), // an empty file
    };
    for (const QByteArray &data : cases) {
        SCOPED_TRACE(data.left(40).toStdString());
        RecordingMessages messages;
        // Any question would be answered yes, so the single recorded Error proves that no question
        // was asked at all.
        messages.setDefaultAnswer(true);
        TkvfOrderSelection sel;
        fillKeeper(sel);
        // Neither flag is set, and the kept state is checked next.
        EXPECT_EQ(sel.LoadFromData(data), (TkvfLoadResult{false, false}));
        expectKeeper(sel);
        ASSERT_EQ(messages.calls().size(), 1);
        EXPECT_EQ(messages.calls()[0].kind, Kind::Error);
        EXPECT_EQ(messages.calls()[0].text, QStringLiteral("Данный файл не является файлом Velmar Tessaro!"));
    }
}

// The stamps are day-first. The older stamp has a larger day than the current one, so a plain text
// comparison would call it newer. One newer stamp has a smaller day, which a text comparison would
// call older. Only a comparison by year, month and day gives the expected results.
TEST(SelectionFile, StampsOlderAskNewerAreRefused)
{
    const QString question = QStringLiteral(
        "Необходимо конвертировать файл выборки!\r\nЗагружаемая версия: 10.12.2009\r\nТекущая версия: 06.10.2015");
    {
        SCOPED_TRACE("older, OK");
        RecordingMessages messages;
        // The queued true acts as OK on the conversion question. The load then succeeds with the
        // converted flag, and Stamp keeps the file's own value.
        messages.queueAnswer(true);
        TkvfOrderSelection sel;
        EXPECT_EQ(sel.LoadFromData(selectionBytes(QStringLiteral("10.12.2009"))), (TkvfLoadResult{true, true}));
        EXPECT_EQ(messages.texts(), QStringList{question});
        EXPECT_EQ(sel.Stamp, QStringLiteral("10.12.2009"));
        expectWrittenSelection(sel);
    }
    {
        SCOPED_TRACE("older, Cancel");
        RecordingMessages messages;
        // Cancel refuses the load, and the selection keeps its earlier state.
        messages.queueAnswer(false);
        TkvfOrderSelection sel;
        fillKeeper(sel);
        EXPECT_EQ(sel.LoadFromData(selectionBytes(QStringLiteral("10.12.2009"))), (TkvfLoadResult{false, false}));
        EXPECT_EQ(messages.texts(Kind::OkCancel), QStringList{question});
        expectKeeper(sel);
    }
    // A newer stamp is refused with a Warning, without a question, even when the default answer is
    // yes.
    for (const char *newer : {"01.06.2020", "26.12.2019"}) {
        SCOPED_TRACE(newer);
        RecordingMessages messages;
        messages.setDefaultAnswer(true);
        TkvfOrderSelection sel;
        fillKeeper(sel);
        // No conversion happened, so both flags are false.
        EXPECT_EQ(sel.LoadFromData(selectionBytes(QString::fromLatin1(newer))), (TkvfLoadResult{false, false}));
        expectKeeper(sel);
        ASSERT_EQ(messages.calls().size(), 1);
        EXPECT_EQ(messages.calls()[0].kind, Kind::Warning);
        EXPECT_EQ(messages.calls()[0].text,
                  QStringLiteral("Вы пытаетесь открыть выборку, созданную более новой версией программы, "
                                 "чем текущая.\r\nДанный модуль поддерживает файлы выборки\r\n"
                                 "версии не старше: 06.10.2015!\r\nЗагружаемая версия: ")
                      + QString::fromLatin1(newer));
    }
}

TEST(SelectionFile, DamagedFilesGiveTheLoadErrorAndChangeNothing)
{
    const QByteArray good = selectionBytes(stamps::Selection);
    struct Case {
        const char *name;
        QByteArray data;
        bool converted = false;
    };
    // The cases cover a truncated signature, a stamp in the wrong format, a cut final string,
    // counts too large or negative, and two patched bytes at a fixed offset. A last case has an
    // older stamp cut after the conversion question. That case reports converted even though the
    // load failed, so the converted flag does not by itself mean that data was taken.
    const Case cases[] = {
        {"signature cut off", good.left(10)},
        {"not a stamp", selectionBytes(QStringLiteral("06/10/2015"))},
        {"last string cut off", good.chopped(3)},
        {"absurd item count", selectionBytes(stamps::Selection, kSignature, 50000000)},
        {"negative item count", selectionBytes(stamps::Selection, kSignature, -1)},
        {"unknown value kind", QByteArray(good).replace(36 + 14, 2, QByteArray::fromHex("0d00"))},
        {"older file, damaged after the question", selectionBytes(QStringLiteral("10.12.2009")).chopped(20), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages messages;
        messages.setDefaultAnswer(true);
        TkvfOrderSelection sel;
        fillKeeper(sel);
        // Every case must leave the kept state intact. An earlier question may precede the final
        // message, which is why only the last message is checked to be the load error.
        EXPECT_EQ(sel.LoadFromData(c.data), (TkvfLoadResult{false, c.converted}));
        expectKeeper(sel);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.calls().back().kind, Kind::Error);
        EXPECT_TRUE(messages.calls().back().text.startsWith(QStringLiteral("Ошибка загрузки выборки!\r\n(")))
            << messages.calls().back().text.toStdString();
    }

    RecordingMessages messages;
    TkvfOrderSelection sel;
    fillKeeper(sel);
    // A file that does not exist gives exactly one Error.
    EXPECT_EQ(sel.LoadFromFile(QDir(kvtest::scratchDir()).filePath("none.kfs370")), (TkvfLoadResult{false, false}));
    EXPECT_EQ(messages.count(Kind::Error), 1);
    messages.clear();
    // An empty path fails both load and save quietly, with no message, and still changes nothing.
    EXPECT_EQ(sel.LoadFromFile(QString()), (TkvfLoadResult{false, false}));
    EXPECT_FALSE(sel.SaveToFile(QString()));
    EXPECT_TRUE(messages.isEmpty());
    expectKeeper(sel);
}

// The file size limit makes the second save fail partway. The earlier file must survive byte for
// byte, and no extra file may be left behind in the directory.
TEST(SelectionFile, FailedWriteKeepsThePreviousFile)
{
    RecordingMessages messages;
    const QString dir = freshDir(QStringLiteral("selsave"));
    const QString file = QDir(dir).filePath(QStringLiteral("s.kfs370"));
    TkvfOrderSelection sel;
    ASSERT_TRUE(sel.SaveToFile(file));
    const QByteArray before = kvtest::readFile(file);
    for (int i = 0; i < 5; ++i)
        sel.AddItem().PosName = QStringLiteral("item %1").arg(i);

    // The current limits are saved, so they can be restored before any assertion runs.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which would end the test process. With the signal
    // ignored, the write fails with an error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // One hundred bytes is enough for the first, empty save but not for one with five named items.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = sel.SaveToFile(file);
    // Limits and the signal handler are restored straight after the save, so later saves and the
    // scratch files are not cut short.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(ok);
    EXPECT_EQ(kvtest::readFile(file).toHex(), before.toHex());
    ASSERT_EQ(messages.count(Kind::Error), 1);
    EXPECT_TRUE(messages.texts(Kind::Error)[0].startsWith(QStringLiteral("Ошибка сохранения выборки!\r\n(")));
    // Only the original file remains, so any intermediate file used during the save has been
    // removed.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"s.kfs370"});
}

TEST(SelectionPaths, WindowsStyleUpperCasesAndUsesBackslashes)
{
    const QString base = QStringLiteral("D:\\Orders");
    struct Case { const char *path, *ref; };
    // Under the Windows style, a path below the base becomes '%' plus the rest, upper-cased with
    // backslashes, whatever its letter case or slash direction. A path on another drive stays
    // absolute. So does a sibling such as ORDERS2, whose text merely begins with the base. The
    // base itself also stays absolute and is not turned into a bare '%'. A reference that is
    // already relative is just upper-cased.
    const Case make[] = {
        {"D:\\ORDERS\\2024\\A.KFO", "%\\2024\\A.KFO"},
        {"d:/orders/2024/a.kfo", "%\\2024\\A.KFO"},
        {"D:\\Orders\\заказ.kfo", "%\\ЗАКАЗ.KFO"},
        {"E:\\ORDERS\\A.KFO", "E:\\ORDERS\\A.KFO"},
        {"D:\\ORDERS2\\A.KFO", "D:\\ORDERS2\\A.KFO"},
        {"D:\\ORDERS", "D:\\ORDERS"},
        {"%\\x.kfo", "%\\X.KFO"},
    };
    for (const Case &c : make)
        EXPECT_EQ(MakeRelativePath(base, QString::fromUtf8(c.path), PathStyle::Windows), QString::fromUtf8(c.ref))
            << c.path;
    // The base's final separator is ignored, which avoids a doubled or missing separator after
    // '%'.
    EXPECT_EQ(MakeRelativePath(QStringLiteral("D:\\Orders\\"), QStringLiteral("D:\\ORDERS\\A.KFO"), PathStyle::Windows),
              QStringLiteral("%\\A.KFO"))
        << "a base with a final separator";

    // Expanding under the Windows style always gives an upper-cased path with backslashes. That
    // holds for forward-slash references and for absolute references as well.
    const Case expand[] = {
        {"D:\\ORDERS\\2024\\A.KFO", "%\\2024\\A.KFO"},
        {"D:\\ORDERS\\ЗАКАЗ.KFO", "%\\заказ.kfo"},
        {"D:\\ORDERS\\2024\\A.KFO", "%/2024/a.kfo"},
        {"E:\\A.KFO", "e:\\a.kfo"},
    };
    for (const Case &c : expand)
        EXPECT_EQ(ExpandRelativePath(base, QString::fromUtf8(c.ref), PathStyle::Windows), QString::fromUtf8(c.path))
            << c.ref;
}

// References made on Windows name Windows directories: under such a base the
// Windows rules hold whatever the platform the program runs on.
TEST(SelectionPaths, WindowsBasesTakeTheWindowsRulesOnEveryPlatform)
{
    struct Case { const char *base, *path, *ref; };
    // Windows bases include drive-letter and UNC forms, and one is given with forward slashes and
    // a final separator. Each is tested with the default style and with Posix forced. Both must
    // give the same reference.
    const Case cases[] = {
        {"D:\\Orders", "D:\\ORDERS\\2024\\A.KFO", "%\\2024\\A.KFO"},
        {"D:\\Orders", "d:\\orders\\2024\\a.kfo", "%\\2024\\A.KFO"},
        {"D:\\Orders", "E:\\Orders\\A.KFO", "E:\\ORDERS\\A.KFO"}, // another drive stays absolute
        {"d:/orders/", "D:\\ORDERS\\Б\\В.KFO", "%\\Б\\В.KFO"},
        {"\\\\srv\\Orders", "\\\\SRV\\ORDERS\\A.KFO", "%\\A.KFO"},
    };
    for (const Case &c : cases) {
        const QString base = QString::fromUtf8(c.base);
        const QString path = QString::fromUtf8(c.path);
        SCOPED_TRACE(c.path);
        EXPECT_EQ(MakeRelativePath(base, path), QString::fromUtf8(c.ref));
        EXPECT_EQ(MakeRelativePath(base, path, PathStyle::Posix), QString::fromUtf8(c.ref));
        // Back to the full path, upper-cased.
        const QString expanded = ExpandRelativePath(base, QString::fromUtf8(c.ref));
        // The full path comes back upper-cased with backslashes, so it equals the input only in
        // those terms.
        EXPECT_EQ(expanded, cp1251::toUpper(path).replace(QLatin1Char('/'), QLatin1Char('\\')));
        EXPECT_EQ(ExpandRelativePath(base, QString::fromUtf8(c.ref), PathStyle::Posix), expanded);
    }
    // A directory of this system keeps its own rules.
    EXPECT_EQ(MakeRelativePath(QStringLiteral("/srv/Orders"), QStringLiteral("/srv/Orders/a.kfo370"), PathStyle::Posix),
              QStringLiteral("%/a.kfo370"));
    // Under a POSIX base the letter case matters: the upper-cased path is a different directory
    // and stays absolute.
    EXPECT_EQ(MakeRelativePath(QStringLiteral("/srv/Orders"), QStringLiteral("/SRV/ORDERS/a.kfo370"), PathStyle::Posix),
              QStringLiteral("/SRV/ORDERS/a.kfo370"));
}

TEST(SelectionPaths, PosixStyleKeepsCase)
{
    const QString base = QStringLiteral("/home/u/Orders");
    struct Case { const char *path, *ref; };
    // Under the POSIX style, case is kept both in the reference and in the comparison with the
    // base. A directory differing only in case, a sibling whose text begins with the base, and an
    // outside path all stay absolute. A reference already starting with '%' passes through
    // unchanged.
    const Case make[] = {
        {"/home/u/Orders/2024/a.kfo370", "%/2024/a.kfo370"},
        {"/home/u/Orders/Заказ.kfo370", "%/Заказ.kfo370"},
        {"/home/u/orders/a.kfo370", "/home/u/orders/a.kfo370"}, // another directory here
        {"/home/u/Orders2/a.kfo370", "/home/u/Orders2/a.kfo370"},
        {"/mnt/a.kfo370", "/mnt/a.kfo370"},
        {"%/x.kfo370", "%/x.kfo370"},
    };
    for (const Case &c : make)
        EXPECT_EQ(MakeRelativePath(base, QString::fromUtf8(c.path), PathStyle::Posix), QString::fromUtf8(c.ref))
            << c.path;
    // As on Windows, a trailing slash on the base makes no difference.
    EXPECT_EQ(MakeRelativePath(QStringLiteral("/home/u/Orders/"), QStringLiteral("/home/u/Orders/a"), PathStyle::Posix),
              QStringLiteral("%/a"));

    // A reference written by a Windows installation expands with forward slashes, and its
    // upper-case letters are kept. An absolute Windows path is not under '%' and is left exactly
    // as stored.
    const Case expand[] = {
        {"/home/u/Orders/2024/a.kfo370", "%/2024/a.kfo370"},
        {"/home/u/Orders/2024/A.KFO", "%\\2024\\A.KFO"}, // written by a Windows installation
        {"/home/u/Orders/Заказ.kfo370", "%/Заказ.kfo370"},
        {"/mnt/A.kfo370", "/mnt/A.kfo370"},
        {"D:\\ORDERS\\A.KFO", "D:\\ORDERS\\A.KFO"},
    };
    for (const Case &c : expand)
        EXPECT_EQ(ExpandRelativePath(base, QString::fromUtf8(c.ref), PathStyle::Posix), QString::fromUtf8(c.path))
            << c.ref;
}

namespace {

// Two order files under an orders directory of the scratch area, and one
// outside it; each position's first sash has one material at a stored price.
class SelectionOverOrders : public ::testing::Test
{
protected:
    // Each test gets a directory named after itself, so tests in this fixture never share or
    // overwrite order files.
    void SetUp() override
    {
        ordersDir = freshDir(QStringLiteral("orders_") + QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir(ordersDir).mkpath(QStringLiteral("2024"));
        fileA = ordersDir + QStringLiteral("/2024/a.kfo370");
        fileB = ordersDir + QStringLiteral("/b.kfo370");
        fileMissing = ordersDir + QStringLiteral("/missing.kfo370");
        // This is meant to keep any messages from writing the fixture files out of the messages
        // recorded by each test.
        RecordingMessages quiet;
        // A01 (count 2, quantity 1.5, checked) and A02 (unchecked, two sashes) live in a
        // subdirectory. B01 and B02 have no outline, because their width stays zero. Every
        // material is stored at a price of 2.0000, so repricing can be told apart from stored
        // values.
        writeOrder(fileA, "A-1", {{"A01", true, 2, "Окно", "ART1", 1.5f, 1180, 1420},
                                  {"A02", false, 1, "Дверь", "ART9", 1, 1400, 1300, true}});
        writeOrder(fileB, "B-7", {{"B01", true, 1, "Балкон", "ART1", 1}, {"B02", true, 3, "Окно 2", "ART0", 2}});
        // References made by add are relative to this directory.
        sel.OrdersDir = ordersDir;
    }

    // width and height (mm) build the outline; two sashes share the width.
    struct Pos
    {
        // These are the position's own numbers, mark, count and name. The article and quantity
        // describe the single material placed on the first sash.
        const char *no;
        bool checked;
        qint32 count;
        const char *name, *article;
        float quantity;
        qint32 width = 0, height = 0;
        bool twoSash = false;
    };

    // A position gets an outline only when a width is given. The two-sash variant places its split
    // at 600 mm from one side, and the test below expects the full width back. A material's stored
    // cost is its price times its quantity, for example 2.0000 × 1.5 = 3.0000 for A01.
    static void writeOrder(const QString &file, const char *orderNo, std::vector<Pos> positions)
    {
        TkvfOrder o;
        o.OrderNo = QString::fromLatin1(orderNo);
        for (const Pos &p : positions) {
            TkvfConstruction &c = o.AddPosition();
            c.PosNo = QString::fromLatin1(p.no);
            c.Checked = p.checked;
            c.Count = p.count;
            c.PosName = QString::fromUtf8(p.name);
            if (p.width > 0) {
                TShapeRecord shape;
                shape.B = p.width;
                shape.H = p.height;
                if (p.twoSash) {
                    c.Arrangement = TkvfConstruction::RightMain;
                    shape.Kind = 1;
                    shape.X = 600;
                    shape.Y = p.width - 600;
                }
                c.SetShape(shape, 0);
            }
            TkvfMatListItem m;
            m.Article = QString::fromLatin1(p.article);
            m.Quantity = p.quantity;
            // CatalogPrice and Price start equal, so a changed CatalogPrice after collection shows
            // that the services' price was used.
            m.CatalogPrice = m.Price = money("2.0000");
            m.Cost = m.Price * double(p.quantity);
            c.Sash1().MatList().push_back(m);
        }
        ASSERT_TRUE(o.SaveToFile(file));
    }

    // Returns a reference into the selection's items. A later AddItem must not invalidate it,
    // because the tests keep several such references alive.
    TkvfOrderSelectionItem &add(const QString &file, const char *posNo, bool checked = true)
    {
        TkvfOrderSelectionItem &item = sel.AddItem();
        item.OrderFileRef = sel.FileRefOf(file);
        item.PosNo = QString::fromLatin1(posNo);
        item.Checked = checked;
        return item;
    }

    QString ordersDir, fileA, fileB, fileMissing;
    TkvfOrderSelection sel;
};

} // namespace

TEST_F(SelectionOverOrders, ReferencesUnderTheOrdersDirectoryAreRelative)
{
    // On POSIX the reference keeps the file's case with forward slashes. On Windows it is
    // upper-cased with backslashes, per MakeRelativePath's Windows rules.
    if (NativePathStyle() == PathStyle::Posix) {
        EXPECT_EQ(sel.FileRefOf(fileA), QStringLiteral("%/2024/a.kfo370"));
        EXPECT_EQ(sel.FileRefOf(QStringLiteral("/elsewhere/x.kfo370")), QStringLiteral("/elsewhere/x.kfo370"));
    } else {
        EXPECT_EQ(sel.FileRefOf(fileA), QStringLiteral("%\\2024\\A.KFO370"));
    }
    TkvfOrderSelectionItem &own = add(fileA, "A02");
    const Qt::CaseSensitivity fileSystem =
        NativePathStyle() == PathStyle::Posix ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The comparison follows the file system's case rule, because on Windows PathOf may return the
    // upper-cased form.
    EXPECT_EQ(QDir::fromNativeSeparators(sel.PathOf(own)).compare(fileA, fileSystem), 0)
        << "the path comes back";

    // A reference as a Windows installation wrote it reaches the same file.
    RecordingMessages messages;
    // A lower-case reference with backslashes and a lower-case position number must still find
    // A01. So expansion maps the name onto the file's own case, and position lookup ignores case.
    TkvfOrderSelectionItem &item = sel.AddItem();
    item.OrderFileRef = QStringLiteral("%\\2024\\a.kfo370");
    item.PosNo = QStringLiteral("a01");
    // The expanded path matches the actual file name exactly, not merely up to case.
    EXPECT_EQ(sel.PathOf(item), fileA);
    TkvfItemPosition found = sel.GetItemPosition(item);
    ASSERT_TRUE(found);
    EXPECT_EQ(found.Position->PosName, QStringLiteral("Окно"));
    EXPECT_TRUE(messages.isEmpty());
}

// Order numbers are collected per run of consecutive items from one file. For example A, A, B, A
// gives runs A, B, A, so the text is "A-1,B-7,A-1". An unchecked item still belongs to its run.
TEST_F(SelectionOverOrders, OrderNumbersOncePerRunOfTheSameFile)
{
    RecordingMessages messages;
    add(fileA, "A01");
    add(fileA, "A02", false); // unchecked items count too
    add(fileB, "B01");
    add(fileA, "A01");
    EXPECT_EQ(sel.OrderNumbersText(), QStringLiteral("A-1,B-7,A-1"));
    EXPECT_TRUE(messages.isEmpty());

    // A file that cannot be read is reported once and contributes nothing.
    sel.ClearItems();
    // The two missing-file items form one run, so exactly one load error is raised. That run adds
    // nothing to the text.
    add(fileMissing, "X");
    add(fileMissing, "Y");
    add(fileB, "B01");
    EXPECT_EQ(sel.OrderNumbersText(), QStringLiteral("B-7"));
    ASSERT_EQ(messages.count(Kind::Error), 1);
    EXPECT_TRUE(messages.texts(Kind::Error)[0].startsWith(QStringLiteral("Ошибка загрузки заказа!\r\n(")));

    // With no items the text is empty.
    sel.ClearItems();
    EXPECT_EQ(sel.OrderNumbersText(), QString());
}

TEST_F(SelectionOverOrders, RefreshTakesThePositionsAsTheyAreNow)
{
    RecordingMessages messages;
    // Items 0 to 6 mix a stale A01 written as "a01", A02 checked, an absent A99, and missing-file
    // items at indices 3, 4 and 6. The missing-file items are not contiguous.
    TkvfOrderSelectionItem &stale = add(fileA, "a01", false);
    stale.OrderNo = QStringLiteral("old");
    stale.Width = 1200;
    stale.Height = 1400;
    stale.Count = 9;
    stale.PosName = QStringLiteral("stale");
    add(fileA, "A02", true);
    TkvfOrderSelectionItem &gone = add(fileA, "A99");
    gone.PosName = QStringLiteral("gone");
    gone.Width = 5;
    TkvfOrderSelectionItem &missing = add(fileMissing, "A01");
    missing.Count = 4;
    add(fileMissing, "A02");
    add(fileA, "A01");
    add(fileMissing, "A01");

    // Without takeChecked, each found item takes the order number, the position number in the
    // position's own spelling, the size, the count and the name from the order file. Items whose
    // position or file is not found keep all their values, including an empty order number.
    sel.Refresh(false);
    EXPECT_EQ(stale.OrderNo, QStringLiteral("A-1"));
    EXPECT_EQ(stale.PosNo, QStringLiteral("A01")) << "the position's own spelling";
    EXPECT_EQ(stale.Width, 1180.0f) << "the position's rebate size";
    EXPECT_EQ(stale.Height, 1420.0f);
    EXPECT_EQ(stale.Count, 2);
    EXPECT_EQ(stale.PosName, QStringLiteral("Окно"));
    EXPECT_FALSE(stale.Checked) << "marks kept without takeChecked";
    EXPECT_TRUE(sel.Item(1).Checked);
    EXPECT_EQ(sel.Item(1).PosName, QStringLiteral("Дверь"));
    // A02 has two sashes on a 1400 mm outline, and the item takes the whole width rather than one
    // sash's share.
    EXPECT_EQ(sel.Item(1).Width, 1400.0f) << "both sashes side by side";
    EXPECT_EQ(sel.Item(1).Height, 1300.0f);
    EXPECT_EQ(gone.PosName, QStringLiteral("gone")) << "position not found: unchanged";
    EXPECT_EQ(gone.Width, 5.0f);
    EXPECT_EQ(gone.OrderNo, QString());
    EXPECT_EQ(missing.Count, 4);
    EXPECT_EQ(missing.OrderNo, QString());
    EXPECT_EQ(sel.Item(5).OrderNo, QStringLiteral("A-1"));
    // The unreadable file gives one error even though its items are separated, so failures are
    // remembered per file for the whole refresh.
    EXPECT_EQ(messages.count(Kind::Error), 1) << "one error for the unreadable file, though its items are apart";

    // With takeChecked, the marks are copied from the positions: A01 is checked and A02 unchecked,
    // whatever the items held before.
    sel.Refresh(true);
    EXPECT_TRUE(stale.Checked);
    EXPECT_FALSE(sel.Item(1).Checked);
}

TEST_F(SelectionOverOrders, MaterialsOfCheckedItemsAtCurrentPrices)
{
    RecordingMessages messages;
    kvtest::FakeModelServices services;
    // Current prices differ from the stored 2.0000, so every price in the result must come from
    // the services.
    services.prices = {{"ART0", money("1.0000")}, {"ART1", money("3.0000")}, {"ART9", money("7.0000")}};
    add(fileB, "B02");
    add(fileA, "A01");
    add(fileA, "A02", false);
    add(fileB, "B01");
    add(fileMissing, "A01");

    // A null list returns at once, before any file is read, which is why not even the missing file
    // is reported.
    sel.CollectMaterials(nullptr);
    EXPECT_TRUE(messages.isEmpty()) << "nothing read without a list";

    TkvfMatList list;
    sel.CollectMaterials(&list);
    // Only checked items contribute, so A02's ART9 is absent. Materials with the same article are
    // merged, and the list is sorted by article.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Article, QStringLiteral("ART0")) << "sorted by article";
    EXPECT_FLOAT_EQ(list[0].Quantity, 6.0f) << "2 times the position's Count 3";
    EXPECT_EQ(list[0].Price, money("1.0000"));
    EXPECT_EQ(list[0].Cost, money("6.0000"));
    EXPECT_EQ(list[1].Article, QStringLiteral("ART1"));
    // ART1 is 1.5 × count 2 from A01, plus 1 × count 1 from B01, giving 4. At the current price of
    // 3.0000, the cost is 4 × 3 = 12.0000.
    EXPECT_FLOAT_EQ(list[1].Quantity, 4.0f) << "1.5 x 2 from A01 and 1 from B01";
    EXPECT_EQ(list[1].CatalogPrice, money("3.0000")) << "repriced, not the stored 2.0000";
    EXPECT_EQ(list[1].Cost, money("12.0000"));
    EXPECT_EQ(messages.count(Kind::Error), 1) << "the missing file";

    // With ART1 unpriced, collection throws, so a caller gets no partial list.
    services.prices.remove("ART1");
    TkvfMatList again;
    EXPECT_THROW(sel.CollectMaterials(&again), Error) << "a missing price reaches the caller";
}

// The Windows program stores references upper-cased with backslashes; the
// files here keep their own (lower-case) names. Such a selection must price
// what one made here prices, and refresh from the same files.
TEST_F(SelectionOverOrders, ReferencesWrittenOnWindowsReachTheFilesInTheirOwnCase)
{
    // On a case-insensitive file system this test would prove nothing, so it is skipped.
    if (NativePathStyle() != PathStyle::Posix)
        GTEST_SKIP() << "the file system ignores letter case itself";
    RecordingMessages messages;
    kvtest::FakeModelServices services;
    services.prices = {{"ART0", money("1.0000")}, {"ART1", money("3.0000")}, {"ART9", money("7.0000")}};
    add(fileA, "A01");
    add(fileB, "B02");
    TkvfMatList own;
    sel.CollectMaterials(&own);
    ASSERT_EQ(own.size(), 2u);

    TkvfOrderSelection windows;
    windows.OrdersDir = ordersDir;
    // These references are upper-cased with backslashes, as the Windows program writes them. They
    // point at the same two files as the items added through add above.
    for (const auto &[ref, pos] : {std::pair{"%\\2024\\A.KFO370", "A01"}, std::pair{"%\\B.KFO370", "B02"}}) {
        TkvfOrderSelectionItem &item = windows.AddItem();
        item.OrderFileRef = QString::fromLatin1(ref);
        item.PosNo = QString::fromLatin1(pos);
    }
    EXPECT_EQ(windows.PathOf(windows.Item(0)), fileA);
    EXPECT_EQ(windows.PathOf(windows.Item(1)), fileB);
    TkvfMatList list;
    // The list must match the one built from native references article for article, in quantity
    // and in cost.
    windows.CollectMaterials(&list);
    ASSERT_EQ(list.size(), own.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].Article, own[i].Article);
        EXPECT_FLOAT_EQ(list[i].Quantity, own[i].Quantity);
        EXPECT_EQ(list[i].Cost, own[i].Cost);
    }
    windows.Refresh(false);
    EXPECT_EQ(windows.Item(0).PosName, QStringLiteral("Окно"));
    EXPECT_EQ(windows.Item(1).OrderNo, QStringLiteral("B-7"));
    EXPECT_EQ(windows.OrderNumbersText(), QStringLiteral("A-1,B-7"));
    // Any error text is printed on failure, which shows which file could not be reached.
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    // Stored as read: saving writes the references back unchanged.
    EXPECT_EQ(windows.Item(0).OrderFileRef, QStringLiteral("%\\2024\\A.KFO370"));
}

// The result of a lookup owns its order. It stays valid after the selection that made it has been
// destroyed.
TEST_F(SelectionOverOrders, ItemPositionLivesWithItsHandle)
{
    RecordingMessages messages;
    TkvfItemPosition found;
    {
        // The lower-case position number "b02" still finds B02, because lookup ignores case.
        TkvfOrderSelection other;
        other.OrdersDir = ordersDir;
        TkvfOrderSelectionItem &item = other.AddItem();
        item.OrderFileRef = other.FileRefOf(fileB);
        item.PosNo = QStringLiteral("b02");
        found = other.GetItemPosition(item);
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found.Position->PosName, QStringLiteral("Окно 2"));
    // The position points at the order held inside the result, not at a copy that has since been
    // freed.
    EXPECT_EQ(found.Position->Order, found.Order.get());
    EXPECT_EQ(found.Order->OrderNo, QStringLiteral("B-7"));

    // An absent position and a missing file both give an empty result. Unlike Refresh and
    // OrderNumbersText, this lookup reports nothing.
    EXPECT_FALSE(sel.GetItemPosition(add(fileB, "B99")));
    EXPECT_FALSE(sel.GetItemPosition(add(fileMissing, "A01")));
    EXPECT_TRUE(messages.isEmpty()) << "a missing file is no error here";
}

TEST(Selection, IndexOfIgnoresCase)
{
    TkvfOrderSelection sel;
    // Items 1 and 3 differ only in case, so IndexOf must return the first of them. Item 2 checks
    // case folding of Cyrillic letters.
    for (auto [o, p] : {std::pair{"B-1", "001"}, {"A-1", "001"}, {"Я-1", "Ж"}, {"a-1", "001"}}) {
        TkvfOrderSelectionItem &item = sel.AddItem();
        item.OrderNo = QString::fromUtf8(o);
        item.PosNo = QString::fromUtf8(p);
    }
    EXPECT_EQ(sel.IndexOf(QStringLiteral("a-1"), QStringLiteral("001")), 1);
    EXPECT_EQ(sel.IndexOf(QStringLiteral("я-1"), QStringLiteral("ж")), 2);
    // A position number that does not exist gives -1.
    EXPECT_EQ(sel.IndexOf(QStringLiteral("A-1"), QStringLiteral("002")), -1);
    // The order number and position number are matched in their own roles, so swapped arguments
    // find nothing.
    EXPECT_EQ(sel.IndexOf(QStringLiteral("001"), QStringLiteral("A-1")), -1);
    sel.Item(0).Checked = false;
    // New items default to checked, so unchecking one of four leaves three.
    EXPECT_EQ(sel.CheckedCount(), 3);
    sel.DeleteItem(1);
    // Deleting index 1 shifts the former item 3 down to 2, and it is now the first match.
    EXPECT_EQ(sel.IndexOf(QStringLiteral("a-1"), QStringLiteral("001")), 2);
}

// Adding orders: a position finds the first item with its numbers in any
// letter case (Windows-1251 rules) and updates it; otherwise it is appended.
// One merger serves several orders, so items appended by an earlier order are
// found by a later one.
TEST(Selection, MergerUpdatesTheFirstItemWithTheNumbersAndAppendsTheRest)
{
    using Numbers = std::pair<const char *, const char *>;
    // Each case lists the numbers already in the selection and the orders added in turn through
    // one merger. It also gives the index and appended flag expected for every position, and the
    // numbers of every item afterwards.
    struct Order { const char *no; std::vector<const char *> positions; };
    struct Case
    {
        const char *name;
        std::vector<Numbers> before;          // items already in the selection
        std::vector<Order> orders;            // added through one merger
        std::vector<TkvfAddedItem> added;     // of every order, in turn
        std::vector<Numbers> after;           // the items' numbers afterwards
    };
    // An updated item takes the order's spelling of both numbers, for example "a-1/p1" becomes
    // "A-1/P1". For "a position twice", "k" is appended at 0 and "K" then finds it and updates it.
    // For "the same order added again", the second order finds the item it shares with the first
    // and appends the rest.
    const Case cases[] = {
        {"empty selection", {}, {{"A-1", {"1", "2"}}}, {{0, true}, {1, true}}, {{"A-1", "1"}, {"A-1", "2"}}},
        {"latin letter case", {{"B-1", "001"}, {"a-1", "p1"}}, {{"A-1", {"P1", "p2"}}},
         {{1, false}, {2, true}}, {{"B-1", "001"}, {"A-1", "P1"}, {"A-1", "p2"}}},
        {"cyrillic letter case", {{"я-1", "ж"}}, {{"Я-1", {"Ж", "ё"}}},
         {{0, false}, {1, true}}, {{"Я-1", "Ж"}, {"Я-1", "ё"}}},
        {"order and position numbers are not swapped", {{"001", "A-1"}}, {{"A-1", {"001"}}},
         {{1, true}}, {{"001", "A-1"}, {"A-1", "001"}}},
        {"first of twins is updated", {{"C", "1"}, {"x", "0"}, {"c", "1"}}, {{"C", {"1"}}},
         {{0, false}}, {{"C", "1"}, {"x", "0"}, {"c", "1"}}},
        {"a position twice in one order", {}, {{"D", {"k", "K"}}}, {{0, true}, {0, false}}, {{"D", "K"}}},
        {"the same order added again", {}, {{"E-2", {"1", "2"}}, {"e-2", {"2", "3"}}},
         {{0, true}, {1, true}, {1, false}, {2, true}}, {{"E-2", "1"}, {"e-2", "2"}, {"e-2", "3"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TkvfOrderSelection sel;
        for (auto [o, p] : c.before) {
            TkvfOrderSelectionItem &item = sel.AddItem();
            item.OrderNo = QString::fromUtf8(o);
            item.PosNo = QString::fromUtf8(p);
        }
        // One merger serves every order of a case, so items appended for an earlier order can be
        // found by a later one.
        TkvfSelectionMerger merger(sel);
        std::vector<TkvfAddedItem> added;
        for (const Order &o : c.orders) {
            TkvfOrder order;
            order.OrderNo = QString::fromUtf8(o.no);
            for (const char *p : o.positions)
                order.AddPosition().PosNo = QString::fromUtf8(p);
            // The file path is built from the order number, and the merger's results for each
            // order are appended in turn.
            for (const TkvfAddedItem &a : merger.add(order, QStringLiteral("/o/") + order.OrderNo))
                added.push_back(a);
        }
        // The size is asserted first, so the indexed comparisons below cannot read past either
        // vector.
        ASSERT_EQ(added.size(), c.added.size());
        for (size_t i = 0; i < added.size(); ++i) {
            EXPECT_EQ(added[i].Index, c.added[i].Index) << "position " << i;
            EXPECT_EQ(added[i].Appended, c.added[i].Appended) << "position " << i;
        }
        ASSERT_EQ(sel.ItemCount(), int(c.after.size()));
        for (int i = 0; i < sel.ItemCount(); ++i) {
            EXPECT_EQ(sel.Item(i).OrderNo, QString::fromUtf8(c.after[size_t(i)].first)) << "item " << i;
            EXPECT_EQ(sel.Item(i).PosNo, QString::fromUtf8(c.after[size_t(i)].second)) << "item " << i;
        }
    }
}

// Each row's id is stored in Count, because the sorts compare only the text fields. Reading the
// counts back then shows the resulting order.
TEST(Selection, FourSortsWithByteWiseKeys)
{
    // id, OrderNo, PosNo, PosName, OrderFileRef
    struct Row { qint32 id; const char *orderNo, *posNo, *posName, *ref; };
    const Row rows[] = {
        {1, "B", "1", "Окно", "%/b"},
        {2, "A", "2", "Дверь", "%/a"},
        {3, "A", "10", "Окно", "%/a"},
        {4, "a", "1", "№ 5", "/x"},
        {5, "№", "1", "Дверь", "%/b"},
    };
    auto order = [](TkvfOrderSelection &sel) {
        std::vector<qint32> ids;
        for (int i = 0; i < sel.ItemCount(); ++i)
            ids.push_back(sel.Item(i).Count);
        return ids;
    };
    struct Case { const char *name; void (TkvfOrderSelection::*sort)(); std::vector<qint32> ids; };
    // Keys compare as bytes, not as numbers. "10" sorts before "2", and capital letters sort
    // before lower case, so "B" precedes "a". In the expected orders, "№" comes after "a" but
    // before the Cyrillic names. Ties fall through to the listed keys, so for position "1" the
    // order numbers B, a, № decide. For files, '%' sorts before '/', so "/x" comes last.
    const Case cases[] = {
        {"order, position", &TkvfOrderSelection::SortByOrderNo, {3, 2, 1, 4, 5}},
        {"position, order", &TkvfOrderSelection::SortByPosNo, {1, 4, 5, 3, 2}},
        {"name, order, position", &TkvfOrderSelection::SortByPosName, {4, 2, 5, 3, 1}},
        {"file, order, position", &TkvfOrderSelection::SortByOrderFile, {3, 2, 1, 5, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TkvfOrderSelection sel;
        for (const Row &r : rows) {
            TkvfOrderSelectionItem &item = sel.AddItem();
            item.Count = r.id;
            item.OrderNo = QString::fromUtf8(r.orderNo);
            item.PosNo = QString::fromUtf8(r.posNo);
            item.PosName = QString::fromUtf8(r.posName);
            item.OrderFileRef = QString::fromUtf8(r.ref);
        }
        (sel.*c.sort)();
        EXPECT_EQ(order(sel), c.ids);
    }
}
