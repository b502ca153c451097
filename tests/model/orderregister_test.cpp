// The shared order register: registering order files inside and outside the
// orders folder, numbers in another letter case, refusals and the OK / Abort
// question, refreshing a row from its file, deleting and archiving with the
// files moved aside (safe names, "~N" suffixes, own extension), emptying,
// and two workplaces on one register database.
#include "model/OrderRegister.h"

#include "core/Database.h"
#include "core/RegisterSchema.h"
#include "core/SqlDialect.h"
#include "core/Globals.h"
#include "model/Order.h"
#include "support/QStringPrinter.h"
#include "support/Backends.h"
#include "support/TestSupport.h"
#include "tools/Errors.h"
#include "tools/RecordingMessages.h"
#include "tools/Win1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <barrier>
#include <cerrno>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

// Texts in failure messages.
inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

// Turns a UTF-8 literal into a QString; every Cyrillic number, name and expected message text in
// these tests goes through it.
QString u(const char *s) { return QString::fromUtf8(s); }

// Fixture run once per storage backend. Each test gets its own folder tree under the scratch
// directory, folder globals that point into it, a named register connection and a TOrderRegister
// on that connection. The messages member collects what the code under test shows, with its kind,
// and supplies queued answers to questions.
class RegisterTest : public kvtest::BackendTest
{
protected:
    // If the base class skipped this backend or failed fatally, setup stops here and conn stays
    // empty, which TearDown checks. The static serial gives each test a distinct folder "regN" and
    // connection "regtestN", so tests in one process never share files or a connection name.
    void SetUp() override
    {
        kvtest::BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        static int serial = 0;
        // Globals are cleared before DataDir and the folders below it are assigned, so no folder
        // setting from an earlier test is left over.
        ClearGlobals();
        root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("reg%1").arg(++serial));
        DataDir = root + QStringLiteral("/data");
        OrdersDir = DataDir + QStringLiteral("/Orders");
        RecycledDir = DataDir + QStringLiteral("/Recycled");
        ArchiveDir = DataDir + QStringLiteral("/Archive");
        RegistryDir = DataDir + QStringLiteral("/Registry");
        // Only Orders, Registry and "elsewhere" are created. Recycled and Archive start absent, so
        // a move into them must create the folder itself, as the deletion tests show.
        QDir().mkpath(OrdersDir);
        QDir().mkpath(RegistryDir);
        QDir().mkpath(root + QStringLiteral("/elsewhere"));
        conn = QStringLiteral("regtest%1").arg(serial);
        // The storage location depends on the backend parameter and sits under Registry. The
        // register is built only after openDatabase, because TOrderRegister is constructed from
        // the connection name.
        storage = std::make_unique<kvtest::StorageLocation>(GetParam(), RegistryDir);
        openDatabase(DatabaseKind::Registry, storage->location(), conn);
        reg.emplace(conn);
    }
    // Teardown runs in reverse order: register, then its connection, then the storage the
    // connection used. When SetUp returned early, conn is empty and there is no connection to
    // close.
    void TearDown() override
    {
        reg.reset();
        if (!conn.isEmpty())
            closeDatabase(conn);
        storage.reset();
        ClearGlobals();
        kvtest::BackendTest::TearDown();
    }

    // An order file with this number and customer.
    QString orderFile(const QString &path, const QString &no, const QString &customer = u("Иванов"))
    {
        // Fixed header fields that the first test reads back from the register row. The folder is
        // created first, so nested paths such as "sub/A1.kfo370" work. Calling this again on the
        // same path rewrites the file, which several tests use to change the number or the
        // customer.
        TkvfOrder o;
        o.OrderNo = no;
        o.Customer = customer;
        o.ObjectName = u("Дача");
        o.Address = u("ул. Озёрная, 5");
        o.Phone = QStringLiteral("123-45-67");
        o.OrderDate = toOleDate(QDate(2024, 3, 12));
        o.Currency = 2;
        QDir().mkpath(QFileInfo(path).absolutePath());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value. A failed save is reported with its path and the test goes on.
        EXPECT_TRUE(o.SaveToFile(path)) << path;
        return path;
    }
    // The name may contain subfolders, for example "sub/A1.kfo370".
    QString inOrders(const QString &name) { return OrdersDir + QLatin1Char('/') + name; }
    // Runs one statement on the test's own connection and stops the test with the driver's error
    // text if the statement fails.
    void sql(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database(conn));
        ASSERT_TRUE(q.exec(statement)) << q.lastError().text();
    }
    // Numbers of all rows, in the order rows() returns them. Tests compare whole lists, so that
    // order matters whenever more than one row is left.
    QStringList numbers() const
    {
        QStringList out;
        for (const RegisterRow &r : reg->rows())
            out << r.No;
        return out;
    }
    // Returns file names only, sorted by name, so "A_B_1_.kfo370" comes before "A~1.kfo370". A
    // folder that does not exist gives an empty list.
    static QStringList filesIn(const QString &dir)
    {
        return QDir(dir).entryList(QDir::Files, QDir::Name);
    }

    // conn also serves as the prefix for the connection names of further workplaces in the same
    // test.
    QString root, conn;
    std::unique_ptr<kvtest::StorageLocation> storage;
    // Optional, so the register can be built after the connection opens and destroyed before the
    // connection closes.
    std::optional<TOrderRegister> reg;
    RecordingMessages messages;
};

// Every TEST_P of this fixture runs once for each backend in kBothBackends and is named by
// backendName.
INSTANTIATE_TEST_SUITE_P(Backends, RegisterTest, kvtest::kBothBackends, kvtest::backendName);

TEST_P(RegisterTest, FilesInsideTheOrdersFolderAreStoredRelativeOthersWithTheirFullPath)
{
    const QString inside = orderFile(inOrders(QStringLiteral("sub/A1.kfo370")), QStringLiteral("A1"));
    const QString outside = orderFile(root + QStringLiteral("/elsewhere/B1.kfo370"), QStringLiteral("B1"));
    // Both files go in one call. The file inside the orders folder is stored as "%" plus its path
    // below that folder; the outside file is stored by its absolute path.
    const RegisterFilesResult r = RegisterOrderFiles(*reg, {inside, outside});
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.refused, 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(QLatin1Char('\n'));

    // Expected reference for each number. RegisteredFilePath must turn either form back into the
    // absolute path of the file.
    const struct
    {
        const char *no;
        QString ref;
        QString path;
    } cases[] = {
        {"A1", QStringLiteral("%/sub/A1.kfo370"), inside},
        {"B1", QFileInfo(outside).absoluteFilePath(), outside},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.no);
        const std::optional<RegisterRow> row = reg->find(QString::fromLatin1(c.no));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->OrderFile, c.ref);
        EXPECT_EQ(RegisteredFilePath(row->OrderFile), QFileInfo(c.path).absoluteFilePath());
        // These fields come from the header that orderFile wrote. The note is empty because a
        // registered file brings no note with it.
        EXPECT_EQ(row->Customer, u("Иванов"));
        EXPECT_EQ(row->Object, u("Дача"));
        EXPECT_EQ(row->Address, u("ул. Озёрная, 5"));
        EXPECT_EQ(row->Phone, QStringLiteral("123-45-67"));
        EXPECT_EQ(row->RegDate, QDate(2024, 3, 12));
        EXPECT_EQ(row->Currency, 2);
        EXPECT_EQ(row->Note, QString());
    }
}

TEST_P(RegisterTest, ANumberRegisteredInAnyLetterCaseIsRefusedAndOnlyRefreshIsOffered)
{
    // The first number mixes upper-case and lower-case Cyrillic letters; each later number differs
    // from it only in letter case.
    orderFile(inOrders(QStringLiteral("first.kfo370")), u("Д-001а"));
    ASSERT_EQ(RegisterOrderFiles(*reg, {inOrders(QStringLiteral("first.kfo370"))}).added, 1);
    // Cyrillic and Latin letters, fully and partly in the other case.
    for (const QString &no : {u("д-001А"), u("Д-001А"), u("д-001а")}) {
        SCOPED_TRACE(no);
        // Cleared for each case, so every case must produce exactly one error.
        messages.clear();
        // "again.kfo370" is rewritten for each case and differs from the registered file name, so
        // the refusal comes from the number alone.
        const QString file = orderFile(inOrders(QStringLiteral("again.kfo370")), no);
        const RegisterFilesResult r = RegisterOrderFiles(*reg, {file});
        EXPECT_EQ(r.added, 0);
        EXPECT_EQ(r.refused, 1);
        EXPECT_EQ(messages.texts(Kind::Error),
                  QStringList{u("Загружаемый заказ № %1 уже существует\r\nв реестре заказов, Вы можете только\r\n"
                                "обновить данные!")
                                  .arg(no)});
    }
    // Only the original row is left, in its original spelling. find matches it in another case,
    // but No keeps the spelling it was registered with.
    EXPECT_EQ(numbers(), QStringList{u("Д-001а")});
    EXPECT_EQ(reg->find(u("Д-001А"))->No, u("Д-001а"));
}

// Wildcard characters of the database's pattern matching are ordinary
// characters of a number.
TEST_P(RegisterTest, NumbersWithWildcardCharactersAreComparedAsText)
{
    // The number contains "_" and "%". If they were read as patterns, the first two cases below
    // would match the registered number and be refused. The backslash case covers an escape
    // character.
    orderFile(inOrders(QStringLiteral("w.kfo370")), u("Ж_1%"));
    ASSERT_EQ(RegisterOrderFiles(*reg, {inOrders(QStringLiteral("w.kfo370"))}).added, 1);
    const struct
    {
        const char *no;
        bool added;
    } cases[] = {
        {"ЖX1%", true},  // "_" is no wildcard
        {"Ж_1Z", true},  // nor is "%"
        {"Ж\\1%", true},
        {"ж_1%", false}, // the same number
    };
    // Each case reuses v.kfo370. find must succeed afterwards for every case; for the refused
    // lower-case case it finds the original row.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.no);
        const QString file = orderFile(inOrders(QStringLiteral("v.kfo370")), u(c.no));
        EXPECT_EQ(RegisterOrderFiles(*reg, {file}).added, c.added ? 1 : 0);
        EXPECT_EQ(reg->find(u(c.no)).has_value(), true);
    }
    // The original plus the three added numbers.
    EXPECT_EQ(reg->count(), 4);
    EXPECT_EQ(reg->find(u("ж_1%"))->No, u("Ж_1%"));
    // Lookup is exact apart from letter case, so a prefix of a registered number finds nothing.
    EXPECT_FALSE(reg->find(u("Ж_1")).has_value());
}

TEST_P(RegisterTest, FilesThatCannotBeRegisteredAreReportedAndTheOthersGoIn)
{
    // An order saved with an empty number, a file that is not an order at all, and a good order,
    // all given in one call.
    const QString noNumber = orderFile(inOrders(QStringLiteral("empty.kfo370")), QString());
    kvtest::writeFile(inOrders(QStringLiteral("junk.kfo370")), "not an order");
    const QString good = orderFile(inOrders(QStringLiteral("good.kfo370")), QStringLiteral("G1"));
    // Refusals do not end the call: the good file after two refused ones is still added, and
    // aborted stays false.
    const RegisterFilesResult r =
        RegisterOrderFiles(*reg, {noNumber, inOrders(QStringLiteral("junk.kfo370")), good});
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.refused, 2);
    EXPECT_FALSE(r.aborted);
    const QStringList errors = messages.texts(Kind::Error);
    // The damaged file is reported by the order's own load.
    ASSERT_GE(errors.size(), 2);
    EXPECT_EQ(errors.first(), u("Загружаемый заказ не имеет номера!\r\nДля учета заказа необходимо наличие номера."));
    EXPECT_TRUE(errors.last().startsWith(u("Ошибка загрузки заказа!"))) << errors.last();
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("G1")});
}

// A write the database refuses (here a trigger) asks whether to go on: OK
// takes the next file, Abort ends the command.
TEST_P(RegisterTest, AFailedWriteAsksWhetherToGoOn)
{
    // Makes the database refuse INSERTs into OrderLst whose No is "L1", with the error text
    // "refused". An empty return means the refusal was installed.
    ASSERT_EQ(kvtest::refuseWrites(QSqlDatabase::database(conn), QStringLiteral("OrderLst"), QStringLiteral("INSERT"),
                                   QStringLiteral("No"), QStringLiteral("L1"), QStringLiteral("refused")),
              QString());
    const QString tooLong = orderFile(inOrders(QStringLiteral("long.kfo370")), QStringLiteral("L1"));
    const QString next = orderFile(inOrders(QStringLiteral("next.kfo370")), QStringLiteral("N1"));
    // One round answers OK and one answers Abort. The register is cleared before each round, so
    // the second round starts from nothing.
    for (const bool goOn : {true, false}) {
        SCOPED_TRACE(goOn);
        reg->clear();
        messages.clear();
        // The queued answer is used by the single OK/Abort question that L1's failed insert
        // raises.
        messages.queueAnswer(goOn);
        const RegisterFilesResult r = RegisterOrderFiles(*reg, {tooLong, next});
        ASSERT_EQ(messages.count(Kind::OkAbort), 1);
        const QString q = messages.texts(Kind::OkAbort).first();
        // The question begins with the error and the database text in parentheses. A further part
        // follows that is not compared, then a blank line and the prompt. The part before the
        // first blank line is compared exactly, and the ending is checked on its own.
        EXPECT_EQ(q.left(q.indexOf(u("\r\n\r\n"))), u("Ошибка добавления заказа в реестр!\r\n(refused)")) << q;
        EXPECT_TRUE(q.endsWith(u(")\r\n\r\nПродолжать регистрацию?"))) << q;
        EXPECT_EQ(r.aborted, !goOn);
        // With OK, N1 after L1 is registered. With Abort, the command stops before N1 and no row
        // is added.
        EXPECT_EQ(numbers(), goOn ? QStringList{QStringLiteral("N1")} : QStringList());
    }
}

TEST_P(RegisterTest, RefreshRewritesTheHeaderButNotANumberThatChanged)
{
    const QString file = orderFile(inOrders(QStringLiteral("r.kfo370")), QStringLiteral("R1"));
    ASSERT_EQ(RegisterOrderFiles(*reg, {file}).added, 1);
    // Note is a column the register keeps for itself; it must survive the refresh below.
    ASSERT_TRUE(reg->updateFields(QStringLiteral("R1"), {{QStringLiteral("Note"), u("звонить после 18")}}));

    // Rewrites the same file with another customer under the same number R1.
    orderFile(file, QStringLiteral("R1"), u("Петров"));
    EXPECT_EQ(RefreshRegisterRow(*reg, QStringLiteral("R1")), RefreshResult::Refreshed);
    std::optional<RegisterRow> row = reg->find(QStringLiteral("R1"));
    EXPECT_EQ(row->Customer, u("Петров"));
    EXPECT_EQ(row->Note, u("звонить после 18")); // the note is the register's own
    EXPECT_TRUE(messages.isEmpty());

    // The same number in another letter case is another number for a refresh.
    for (const QString &other : {QStringLiteral("R2"), QStringLiteral("r1")}) {
        SCOPED_TRACE(other);
        messages.clear();
        // Unlike registration, a refresh compares the number exactly. Even "r1" counts as changed,
        // and the row keeps R1 and the previous customer.
        orderFile(file, other, u("Сидоров"));
        EXPECT_EQ(RefreshRegisterRow(*reg, QStringLiteral("R1")), RefreshResult::NumberChanged);
        EXPECT_EQ(messages.texts(Kind::Error),
                  QStringList{u("Изменился номер заказ, обновить данные невозможно!\r\nПеререгистрируйте заказ.")});
        row = reg->find(QStringLiteral("R1"));
        EXPECT_EQ(row->No, QStringLiteral("R1"));
        EXPECT_EQ(row->Customer, u("Петров"));
    }

    messages.clear();
    // Once the file is deleted, the refresh reports MissingFile. The error names the number and
    // the path of the file.
    QFile::remove(file);
    EXPECT_EQ(RefreshRegisterRow(*reg, QStringLiteral("R1")), RefreshResult::MissingFile);
    EXPECT_EQ(messages.texts(Kind::Error),
              QStringList{u("Невозможно найти файл заказа № R1!\r\nФайл: %1.").arg(file)});
}

// Saving an order from its window: a new number adds a row, a number in
// another letter case rewrites that row (keeping its note), a renumbered
// order rewrites the row of its last number, and a renumbering onto another
// row's number is refused without touching either row.
TEST_P(RegisterTest, SavedOrdersUpdateTheirRowOrTheRowOfTheirLastNumber)
{
    orderFile(inOrders(QStringLiteral("a.kfo370")), u("Ж-1"));
    orderFile(inOrders(QStringLiteral("b.kfo370")), u("Ж-2"));
    // A row built by hand, referring to a.kfo370 in its "%" form and saved with no last number.
    // save returns true when it added a row and false when it rewrote one.
    RegisterRow row;
    row.No = u("Ж-1");
    row.Customer = u("Иванов");
    row.RegDate = QDate(2024, 4, 1);
    row.OrderFile = QStringLiteral("%/a.kfo370");
    EXPECT_TRUE(reg->save(row, QString()));
    ASSERT_TRUE(reg->updateFields(u("Ж-1"), {{QStringLiteral("Note"), u("срочно")}}));

    // Same number in the other case, with last number Ж-1. The existing row is rewritten: No takes
    // the new spelling and the note stays.
    row.No = u("ж-1");
    row.Customer = u("Петров");
    EXPECT_FALSE(reg->save(row, u("Ж-1")));
    EXPECT_EQ(numbers(), QStringList{u("ж-1")});
    EXPECT_EQ(reg->find(u("ж-1"))->Customer, u("Петров"));
    EXPECT_EQ(reg->find(u("ж-1"))->Note, u("срочно"));

    // Renumbered to Ж-2 with last number Ж-1. The row, now spelled ж-1, is found regardless of
    // case and rewritten to Ж-2 with b.kfo370, still keeping the note.
    row.No = u("Ж-2");
    row.OrderFile = QStringLiteral("%/b.kfo370");
    EXPECT_FALSE(reg->save(row, u("Ж-1")));
    EXPECT_EQ(numbers(), QStringList{u("Ж-2")});
    EXPECT_EQ(reg->find(u("Ж-2"))->OrderFile, QStringLiteral("%/b.kfo370"));
    EXPECT_EQ(reg->find(u("Ж-2"))->Note, u("срочно"));

    // The last number's row is gone: the order's own number is added.
    row.No = u("Ж-3");
    // No row has the last number Ж-9, so save adds Ж-3 and returns true.
    EXPECT_TRUE(reg->save(row, u("Ж-9")));
    EXPECT_EQ(numbers(), (QStringList{u("Ж-2"), u("Ж-3")}));

    row.No = u("ж-3");
    // Giving Ж-2's row the number ж-3 clashes with row Ж-3 by letter case only. save throws Error,
    // and both rows stay as they were.
    EXPECT_THROW(reg->save(row, u("Ж-2")), Error);
    EXPECT_EQ(numbers(), (QStringList{u("Ж-2"), u("Ж-3")}));
}

TEST_P(RegisterTest, DeletedOrdersMoveIntoTheRecycledFolderUnderSafeFreeNames)
{
    // Two files of the same base name in different folders, one name full of
    // characters that are unsafe in file names.
    const QString a = orderFile(inOrders(QStringLiteral("A.kfo370")), QStringLiteral("1"));
    // This file has the same base name as the first one but lives in a subfolder, so the two
    // collide in the recycled folder.
    const QString a2 = orderFile(inOrders(QStringLiteral("old/A.kfo370")), QStringLiteral("2"));
    const QString odd = orderFile(inOrders(QStringLiteral("A.B(1).kfo370")), QStringLiteral("3"));
    const QString kept = orderFile(inOrders(QStringLiteral("C.kfo370")), QStringLiteral("4"));
    ASSERT_EQ(RegisterOrderFiles(*reg, {a, a2, odd, kept}).added, 4);

    // The flags mean no archiving and moving to the recycled folder. The moved paths come back in
    // the order of the numbers given. "1" takes A.kfo370. "2" finds that name taken and gets
    // A~1.kfo370. In "3" the ".", "(" and ")" of its base become "_", giving A_B_1_.kfo370.
    const QStringList moved = RemoveRegisterRows(*reg, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                                                 false, true);
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(QLatin1Char('\n'));
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("4")});
    EXPECT_EQ(moved, (QStringList{RecycledDir + QStringLiteral("/A.kfo370"), RecycledDir + QStringLiteral("/A~1.kfo370"),
                                  RecycledDir + QStringLiteral("/A_B_1_.kfo370")}));
    // filesIn sorts by name, so "_" comes before "~" and this list is ordered differently from
    // moved.
    EXPECT_EQ(filesIn(RecycledDir),
              (QStringList{QStringLiteral("A.kfo370"), QStringLiteral("A_B_1_.kfo370"), QStringLiteral("A~1.kfo370")}));
    for (const QString &gone : {a, a2, odd})
        EXPECT_FALSE(QFileInfo::exists(gone)) << gone;
    EXPECT_TRUE(QFileInfo::exists(kept));
    // The moved files are still orders that open.
    TkvfOrder o;
    // Renaming keeps the content: the file under the suffixed name still loads and carries number
    // 2.
    EXPECT_TRUE(o.LoadFromFile(RecycledDir + QStringLiteral("/A~1.kfo370")).loaded);
    EXPECT_EQ(o.OrderNo, QStringLiteral("2"));
}

// Deleting moves files only with MoveToRecycled; archiving always moves.
TEST_P(RegisterTest, WhereTheFilesOfRemovedRowsGo)
{
    // folder points at the fixture member for the folder that should get the file. Comparing
    // pointers picks which folder must hold exactly one file.
    const struct
    {
        const char *what;
        bool archive, recycle;
        QString *folder; // nullptr: the file stays
    } cases[] = {
        {"delete, keep files", false, false, nullptr},
        {"delete into recycled", false, true, &RecycledDir},
        {"archive", true, false, &ArchiveDir},
        {"archive with recycling set", true, true, &ArchiveDir},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty register, with neither the recycled nor the archive
        // folder present, and with X.kfo370 written anew.
        reg->clear();
        QDir(RecycledDir).removeRecursively();
        QDir(ArchiveDir).removeRecursively();
        const QString file = orderFile(inOrders(QStringLiteral("X.kfo370")), QStringLiteral("X"));
        ASSERT_EQ(RegisterOrderFiles(*reg, {file}).added, 1);
        RemoveRegisterRows(*reg, {QStringLiteral("X")}, c.archive, c.recycle);
        EXPECT_EQ(reg->count(), 0);
        EXPECT_EQ(QFileInfo::exists(file), c.folder == nullptr);
        EXPECT_EQ(filesIn(RecycledDir).size(), c.folder == &RecycledDir ? 1 : 0);
        EXPECT_EQ(filesIn(ArchiveDir).size(), c.folder == &ArchiveDir ? 1 : 0);
        // Only the keep-files case leaves X.kfo370 in place; the other cases have already moved
        // it.
        QFile::remove(file);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(QLatin1Char('\n'));
}

TEST_P(RegisterTest, AMissingFileDoesNotKeepItsRowAndIsWarnedAbout)
{
    const QString file = orderFile(inOrders(QStringLiteral("M.kfo370")), QStringLiteral("M"));
    for (const bool archive : {false, true}) {
        SCOPED_TRACE(archive);
        messages.clear();
        // Written again in each round, because the previous round deleted it.
        orderFile(file, QStringLiteral("M"));
        ASSERT_EQ(RegisterOrderFiles(*reg, {file}).added, 1);
        // The file vanishes after registration. Removal still drops the row, returns no moved path
        // and warns with the file path. The wording names the archive or the recycled folder
        // according to the archive flag.
        QFile::remove(file);
        EXPECT_TRUE(RemoveRegisterRows(*reg, {QStringLiteral("M")}, archive, true).isEmpty());
        EXPECT_EQ(reg->count(), 0);
        EXPECT_EQ(messages.texts(Kind::Warning),
                  QStringList{(archive ? u("Заказ не был помещен в архив,\r\nт.к. не найден соответствующий ему файл:\r\n%1.")
                                       : u("Заказ не был помещен в мусорку,\r\nт.к. не найден соответствующий ему файл:\r\n%1."))
                                  .arg(file)});
    }
}

TEST_P(RegisterTest, FreeNamesCountUpAndGiveUpAfterTenThousand)
{
    QDir().mkpath(RecycledDir);
    const QString dir = RecycledDir;
    // The free name is the target folder plus the source's base name and extension; the source's
    // folder "/x" plays no part.
    EXPECT_EQ(FreeTargetName(dir, QStringLiteral("/x/Q.kfo370")), dir + QStringLiteral("/Q.kfo370"));
    kvtest::writeFile(dir + QStringLiteral("/Q.kfo370"), "x");
    // With Q.kfo370 taken, suffixes start at ~1.
    EXPECT_EQ(FreeTargetName(dir, QStringLiteral("/x/Q.kfo370")), dir + QStringLiteral("/Q~1.kfo370"));
    // With ~1 to ~9999 taken, the next candidate is ~10000.
    for (int n = 1; n <= 9999; ++n)
        kvtest::writeFile(dir + QStringLiteral("/Q~%1.kfo370").arg(n), "x");
    EXPECT_EQ(FreeTargetName(dir, QStringLiteral("/x/Q.kfo370")), dir + QStringLiteral("/Q~10000.kfo370"));
    // ~10000 is now taken too. The search stops there and still returns ~10000 without checking
    // it.
    kvtest::writeFile(dir + QStringLiteral("/Q~10000.kfo370"), "x");
    // Taken as well: used without a test, and the move refuses to overwrite it.
    EXPECT_EQ(FreeTargetName(dir, QStringLiteral("/x/Q.kfo370")), dir + QStringLiteral("/Q~10000.kfo370"));
    const QString src = orderFile(inOrders(QStringLiteral("Q.kfo370")), QStringLiteral("Q"));
    // MoveOrderFiles returns the paths it moved to, here none. The source stays where it was, and
    // the existing target keeps its content "x".
    EXPECT_TRUE(MoveOrderFiles({src}, RegisterFolder::Recycled).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(src));
    EXPECT_EQ(QString::fromLatin1(kvtest::readFile(dir + QStringLiteral("/Q~10000.kfo370"))), QStringLiteral("x"));
    // The code is the system's "file exists".
    EXPECT_EQ(messages.texts(Kind::Error),
              QStringList{u("Ошибка %1 переноса файла\r\n%2\r\nв %3!")
                              .arg(EEXIST)
                              .arg(src, dir + QStringLiteral("/Q~10000.kfo370"))});
}

TEST_P(RegisterTest, MovedNamesReplaceUnsafeCharactersAndKeepTheExtension)
{
    // Each of ".", "(", ")", "%", ",", ";", quotes, backquote, "!", braces, brackets, "<", ">",
    // "|", "*", "?" and ":" becomes one "_". The folder part is dropped, whether separated by "/"
    // or "\\". Spaces and Cyrillic letters stay. Only the last suffix counts as the extension:
    // "A.B(1).kfo370" gives "A_B_1_". A name without an extension keeps its whole name.
    const struct
    {
        const char *file, *base;
    } cases[] = {
        {"/o/A.B(1).kfo370", "A_B_1_"},
        {"C:\\Orders\\Заказ 5%.kfo370", "Заказ 5_"},
        {"/o/a,b;c\"d`e!f{g}h[i]j<k>l|m'n*o?p:q.kfo", "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q"},
        {"/o/noext", "noext"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MovedFileBaseName(u(c.file)), u(c.base)) << c.file;
    // The same renaming is applied, and the source's extension is added back. The target folder
    // need not exist for a name to be returned.
    EXPECT_EQ(FreeTargetName(QStringLiteral("/nowhere"), QStringLiteral("/o/A.B(1).kfo370")),
              QStringLiteral("/nowhere/A_B_1_.kfo370"));
}

TEST_P(RegisterTest, EmptyingKeepsEveryFile)
{
    QStringList files;
    for (const char *no : {"E1", "E2", "E3"})
        files << orderFile(inOrders(QString::fromLatin1(no) + QStringLiteral(".kfo370")), QString::fromLatin1(no));
    ASSERT_EQ(RegisterOrderFiles(*reg, files).added, 3);
    // Removes every row and returns true. Unlike RemoveRegisterRows, it moves no file, so all
    // three stay in the orders folder.
    EXPECT_TRUE(EmptyRegister(*reg));
    EXPECT_EQ(reg->count(), 0);
    for (const QString &f : files)
        EXPECT_TRUE(QFileInfo::exists(f)) << f;
    EXPECT_EQ(filesIn(OrdersDir).size(), 3);
}

// A second workplace has its own connection to the same database file.
TEST_P(RegisterTest, WorkplacesSeeEachOthersRowsAndNumbers)
{
    // The second connection is named conn plus "b" and opened on the same storage location, so
    // both registers work on one database.
    const QString other = conn + QStringLiteral("b");
    openDatabase(DatabaseKind::Registry, storage->location(), other);
    {
        // Scoped, so the second register is destroyed before its connection is closed below.
        TOrderRegister second(other);
        const QString f1 = orderFile(inOrders(QStringLiteral("w1.kfo370")), u("Ж-1"));
        ASSERT_EQ(RegisterOrderFiles(second, {f1}).added, 1);
        // The first register sees the row that the second workplace added.
        EXPECT_EQ(numbers(), QStringList{u("Ж-1")});
        // The first workplace cannot add the number in another case either.
        const QString f2 = orderFile(inOrders(QStringLiteral("w2.kfo370")), u("ж-1"));
        // The letter-case check covers both connections, so the first workplace is refused a case
        // variant of the other's number.
        EXPECT_EQ(RegisterOrderFiles(*reg, {f2}).added, 0);
        // remove returns true when a row was deleted and false when none matched, as seen from the
        // second workplace.
        EXPECT_TRUE(reg->remove(u("Ж-1")));
        EXPECT_EQ(second.count(), 0);
        EXPECT_FALSE(second.remove(u("Ж-1")));
    }
    closeDatabase(other);
}

// Russian legal names, long numbers, addresses and deep paths are stored and
// read back whole, by registration, by a saved order, by a refresh and by
// the register's own fields.
TEST_P(RegisterTest, LongTextsAreStoredWhole)
{
    const QString customer = u("Общество с ограниченной ответственностью «Северо-Западная оконная компания "
                               "„Тёплый дом“» (ООО «СЗОК „Тёплый дом“»)");
    const QString no = u("СЗОК-2024/11-ДОГОВОР-ПОСТАВКИ-№-000123-ДОП-СОГЛАШЕНИЕ-7");
    const QString address = u("Российская Федерация, 198095, г. Санкт-Петербург, внутригородская территория "
                              "муниципальный округ Нарвский, ул. Маршала Говорова, д. 35, корп. 5, литера Ж, "
                              "помещение 12-Н, офис 401");
    // Eight levels of a long Cyrillic folder name. The "/" in the number is replaced so the file
    // name adds no further folder levels.
    const QString deep = inOrders(QString(u("Очень длинное имя папки заказов/")).repeated(8)
                                  + u("Заказ ") + QString(no).replace(QLatin1Char('/'), QLatin1Char('_'))
                                  + QStringLiteral(".kfo370"));
    // These guards make sure the sample texts really are long enough for the checks below to mean
    // anything, including a stored reference over 255 characters.
    ASSERT_GT(customer.size(), 100);
    ASSERT_GT(no.size(), 40);
    ASSERT_GT(address.size(), 160);
    ASSERT_GT(RegisterFileRef(deep).size(), 255);

    TkvfOrder o;
    o.OrderNo = no;
    o.Customer = customer;
    o.ObjectName = customer + u(", объект");
    o.Address = address;
    o.Phone = u("+7 (812) 555-01-23 доб. 4567, факс +7 (812) 555-01-24, моб. +7 (921) 555-01-25");
    QDir().mkpath(QFileInfo(deep).absolutePath());
    ASSERT_TRUE(o.SaveToFile(deep));
    const RegisterFilesResult r = RegisterOrderFiles(*reg, {deep});
    EXPECT_EQ(r.added, 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(QLatin1Char('\n'));

    const QString note = QString(u("Позвонить за день до монтажа; ")).repeated(12);
    ASSERT_TRUE(reg->updateFields(no, {{QStringLiteral("Note"), note}}));
    EXPECT_EQ(RefreshRegisterRow(*reg, no), RefreshResult::Refreshed);
    // Checked twice: through find, and through the first row of rows(), which is the only row in
    // the register.
    for (const RegisterRow &row : {*reg->find(no), reg->rows().value(0)}) {
        EXPECT_EQ(row.No, no);
        EXPECT_EQ(row.Customer, customer);
        EXPECT_EQ(row.Object, o.ObjectName);
        EXPECT_EQ(row.Address, address);
        EXPECT_EQ(row.Phone, o.Phone);
        EXPECT_EQ(row.Note, note);
        EXPECT_EQ(RegisteredFilePath(row.OrderFile), deep);
    }
    // Saving the order again rewrites its row with the whole texts as well.
    RegisterRow saved = RegisterRowOf(o, RegisterFileRef(deep));
    saved.Customer += u(" — филиал");
    EXPECT_FALSE(reg->save(saved, no));
    EXPECT_EQ(reg->find(no)->Customer, saved.Customer);
}

// References as the Windows program writes them into the register: upper
// case and backslashes. The files here keep their own names.
TEST_P(RegisterTest, WindowsReferencesReachTheFilesInTheirOwnLetterCase)
{
    const QString plain = orderFile(inOrders(QStringLiteral("123.kfo370")), QStringLiteral("123"));
    const QString nested = orderFile(inOrders(u("Цех 2/Заказ 7.Kfo370")), u("Ц-7"));
    // References are written in upper case with backslashes, while the files on disk use lower or
    // mixed case, for example "Kfo370".
    const struct
    {
        QString no, ref, file;
    } rows[] = {
        {QStringLiteral("123"), QStringLiteral("%\\123.KFO370"), plain},
        {u("Ц-7"), u("%\\ЦЕХ 2\\ЗАКАЗ 7.KFO370"), nested},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.ref.toStdString());
        RegisterRow row;
        row.No = r.no;
        row.OrderFile = r.ref;
        // add writes the row as given and does not look at the file.
        ASSERT_TRUE(reg->add(row));
        // Both resolve the reference to the real path in the file's own letter case.
        EXPECT_EQ(RegisteredFilePath(r.ref), r.file);
        EXPECT_EQ(ExistingOrderFile(*reg->find(r.no)), std::optional<QString>(r.file));
        // Refreshing reads the file: the customer comes from it.
        EXPECT_EQ(RefreshRegisterRow(*reg, r.no), RefreshResult::Refreshed);
        EXPECT_EQ(reg->find(r.no)->Customer, u("Иванов"));
        // A refresh updates the header fields from the file but leaves OrderFile as it was
        // written.
        EXPECT_EQ(reg->find(r.no)->OrderFile, r.ref) << "the reference stays as it was written";
    }
    // Recycling moves the real files under their own names.
    EXPECT_EQ(RemoveRegisterRows(*reg, {QStringLiteral("123"), u("Ц-7")}, false, true),
              (QStringList{RecycledDir + QStringLiteral("/123.kfo370"), RecycledDir + u("/Заказ 7.Kfo370")}));
    EXPECT_EQ(reg->count(), 0);
    EXPECT_FALSE(QFileInfo::exists(plain));
    EXPECT_FALSE(QFileInfo::exists(nested));
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(QLatin1Char('\n'));
}

// Registering a file (from the register or by saving an order) checks inside
// the write that the file is still there; a plain row is the caller's affair.
TEST_P(RegisterTest, AFileGoneBeforeTheWriteIsNotRegistered)
{
    RegisterRow row;
    row.No = QStringLiteral("G1");
    // The referenced file was never created.
    row.OrderFile = QStringLiteral("%/gone.kfo370");
    const QString missing = u("Невозможно найти файл заказа № G1!\r\nФайл: %1.").arg(inOrders(QStringLiteral("gone.kfo370")));
    // Both addFile and save must throw Error with the missing-file text and leave no row. add then
    // accepts the same row, because it does not check the file.
    for (const auto &[what, write] : std::initializer_list<std::pair<const char *, std::function<void()>>>{
             {"addFile", [&] { reg->addFile(row); }}, {"save", [&] { reg->save(row, QString()); }}}) {
        SCOPED_TRACE(what);
        try {
            write();
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_EQ(e.text(), missing);
        }
        EXPECT_EQ(reg->count(), 0);
    }
    EXPECT_TRUE(reg->add(row));
    EXPECT_EQ(reg->count(), 1);
}

// When the row cannot be deleted after its file was moved, the file goes
// back: row and file stay together.
TEST_P(RegisterTest, AFailedDeletionPutsTheMovedFileBack)
{
    const QString kept = orderFile(inOrders(QStringLiteral("K.kfo370")), QStringLiteral("K"));
    const QString gone = orderFile(inOrders(QStringLiteral("D.kfo370")), QStringLiteral("D"));
    const QString after = orderFile(inOrders(QStringLiteral("Z.kfo370")), QStringLiteral("Z"));
    ASSERT_EQ(RegisterOrderFiles(*reg, {kept, gone, after}).added, 3);
    // DELETEs of row K are refused with the text "locked".
    ASSERT_EQ(kvtest::refuseWrites(QSqlDatabase::database(conn), QStringLiteral("OrderLst"), QStringLiteral("DELETE"),
                                   QStringLiteral("No"), QStringLiteral("K"), QStringLiteral("locked")),
              QString());
    // One round recycles and one archives. The recycle flag is !archive, so the archive round runs
    // with recycling off, and archiving moves the file anyway.
    for (const bool archive : {false, true}) {
        SCOPED_TRACE(archive);
        messages.clear();
        // D goes with its file; K fails and its file returns; Z is not reached.
        const QStringList moved = RemoveRegisterRows(*reg, {QStringLiteral("D"), QStringLiteral("K"), QStringLiteral("Z")},
                                                     archive, !archive);
        EXPECT_EQ(messages.texts(Kind::Error), QStringList{u("Ошибка удаления из реестра!\r\n(locked)")});
        EXPECT_EQ(numbers(), (QStringList{QStringLiteral("K"), QStringLiteral("Z")}));
        EXPECT_TRUE(QFileInfo::exists(kept));
        EXPECT_TRUE(QFileInfo::exists(after));
        EXPECT_FALSE(QFileInfo::exists(gone));
        const QString folder = archive ? ArchiveDir : RecycledDir;
        EXPECT_EQ(moved, QStringList{folder + QStringLiteral("/D.kfo370")});
        EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("D.kfo370")});
        // Again for the other folder.
        orderFile(gone, QStringLiteral("D"));
        ASSERT_EQ(RegisterOrderFiles(*reg, {gone}).added, 1);
    }
}

// Messages from several threads; questions are answered OK.
class SharedSink : public MessageSink
{
public:
    // Every message and question only increments an atomic counter, because the main thread and
    // both worker threads show messages through this one sink.
    void showError(const QString &) override { count(); }
    void showWarning(const QString &) override { count(); }
    void showInfo(const QString &) override { count(); }
    // Questions are answered OK, so a failed write during the race goes on rather than aborting.
    bool askOkCancel(const QString &) override { count(); return true; }
    bool askOkAbort(const QString &) override { count(); return true; }
    int askTwoButtons(const QString &, const QString &, const QString &, const QString &) override
    {
        count();
        return 1;
    }
    std::atomic<int> messages{0};

private:
    void count() { ++messages; }
};

// One workplace removes an order with its file into the recycled folder
// while another registers the same file, round after round. Whoever comes
// first, the register must never keep a row whose file has gone.
TEST_P(RegisterTest, RecyclingWhileAnotherWorkplaceRegistersTheFileLeavesNoRowWithoutItsFile)
{
    constexpr int Rounds = 300;
    SharedSink sink;
    ScopedMessageSink installed(sink);
    // The main thread and the two workers take part. Each round has two phases: after the first
    // wait the round's file is registered and both workers act at once; after the second wait the
    // main thread checks the rows.
    std::barrier sync(3);
    auto file = [this](int i) { return inOrders(QStringLiteral("r%1.kfo370").arg(i)); };
    auto number = [](int i) { return QStringLiteral("R%1").arg(i); };
    // Each worker opens its own connection, "_remove" or "_add" after conn. The register is built
    // inside a scope, so it is gone before closeDatabase.
    auto workplace = [&](bool remover) {
        const QString c = conn + (remover ? QStringLiteral("_remove") : QStringLiteral("_add"));
        openDatabase(DatabaseKind::Registry, storage->location(), c);
        {
            TOrderRegister mine(c);
            for (int i = 0; i < Rounds; ++i) {
                sync.arrive_and_wait(); // the round's file is registered
                if (remover)
                    RemoveRegisterRows(mine, {number(i)}, false, true);
                else
                    RegisterOrderFiles(mine, {file(i)});
                sync.arrive_and_wait();
            }
        }
        closeDatabase(c);
    };
    std::thread remover(workplace, true), registrar(workplace, false);
    int orphans = 0;
    for (int i = 0; i < Rounds; ++i) {
        orderFile(file(i), number(i));
        // The round's file and row exist before the workers start.
        EXPECT_EQ(RegisterOrderFiles(*reg, {file(i)}).added, 1);
        sync.arrive_and_wait();
        sync.arrive_and_wait();
        // An orphan is any row whose resolved path is no longer a file.
        for (const RegisterRow &row : reg->rows())
            if (!QFileInfo(RegisteredFilePath(row.OrderFile)).isFile())
                ++orphans;
        // Clears the register, including any row the registrar added, so the next round starts
        // empty.
        reg->clear();
    }
    remover.join();
    registrar.join();
    EXPECT_EQ(orphans, 0) << "rows left pointing at a recycled file, in " << Rounds << " rounds";
    // Every round's file went into the recycled folder.
    EXPECT_EQ(filesIn(RecycledDir).size(), size_t(Rounds));
}

// A row with only a number and an optional date; every other field keeps its default.
RegisterRow numbered(const QString &no, const QDate &date = {})
{
    RegisterRow row;
    row.No = no;
    row.RegDate = date;
    return row;
}

// The database itself refuses a second spelling of a number: a writer that
// bypasses the register's own check still cannot add it.
TEST_P(RegisterTest, TheDatabaseRefusesANumberInAnotherLetterCase)
{
    ASSERT_TRUE(reg->add(numbered(u("Ёлка-1б"))));
    QSqlDatabase db = QSqlDatabase::database(conn);
    struct Case
    {
        const char *no;
        bool accepted;
    } cases[] = {{"ЁЛКА-1Б", false}, {"ёлка-1б", false}, {"Елка-1б", true}, {"Ёлка-1в", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.no);
        QSqlQuery q(db);
        // Writes straight to the table, bypassing the register's own check, and supplies the key
        // that registerNumberKey computes.
        q.prepare(QStringLiteral("INSERT INTO \"OrderLst\" (\"No\", \"NoKey\") VALUES (?, ?)"));
        q.addBindValue(u(c.no));
        q.addBindValue(registerNumberKey(u(c.no)));
        EXPECT_EQ(q.exec(), c.accepted) << q.lastError().text();
        if (!c.accepted) {
            // The refusal must be a unique-key violation, not some other error.
            EXPECT_TRUE(isUniqueViolation(q.lastError())) << q.lastError().nativeErrorCode();
        }
    }
    // The original plus the two accepted numbers.
    EXPECT_EQ(reg->count(), 3);
    ASSERT_TRUE(reg->find(u("ЁЛКА-1В")).has_value());
    EXPECT_EQ(reg->find(u("ЁЛКА-1В"))->No, u("Ёлка-1в"));
}

// Rows a script writes without their key get it in the script's
// transaction; two spellings of one number undo the whole script.
TEST_P(RegisterTest, RowsAScriptWritesGetTheirKey)
{
    // The script inserts No and RegDate without a key. Because the key is filled in, find by "W-1"
    // finds 'w-1', and adding "w-2" is refused against 'W-2'.
    runSqlScript(conn, QStringLiteral("insert into OrderLst(No, RegDate) values ('w-1', '2024-01-01'), ('W-2', '2024-01-02');"),
                 QStringLiteral("rows.sql"));
    ASSERT_TRUE(reg->find(QStringLiteral("W-1")).has_value());
    EXPECT_FALSE(reg->add(numbered(QStringLiteral("w-2"), QDate(2024, 1, 3))));
    try {
        // Both rows of this script differ only in case. The error names them as "X-1 / x-1", and
        // neither row is kept, so the count stays 2.
        runSqlScript(conn, QStringLiteral("insert into OrderLst(No) values ('x-1'), ('X-1');"), QStringLiteral("clash.sql"));
        ADD_FAILURE() << "accepted";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("X-1 / x-1"))) << e.text();
    }
    EXPECT_EQ(reg->count(), 2);
}

// A register written before the key columns existed gets them when opened;
// two numbers that differ only in letter case are named and nothing changes.
TEST(RegisterUpgrade, KeyColumnsAreAddedAndFilledOrTheClashesAreNamed)
{
    struct Case
    {
        QStringList numbers;
        // The text the error must contain.
        QString clash; // empty: the upgrade succeeds
    } cases[] = {
        {{u("а-1"), QStringLiteral("B-2")}, {}},
        {{u("ж-7"), u("Ж-7"), QStringLiteral("c")}, u("Ж-7 / ж-7")},
    };
    int serial = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.numbers.join(QLatin1Char(',')).toStdString());
        // Each case gets its own folder and file. The connection names "oldreg", "upgraded" and
        // "check" are reused across cases, so each connection is closed and removed before the
        // next case.
        const QString dir = QDir(kvtest::scratchDir()).filePath(QStringLiteral("oldreg%1").arg(++serial));
        QDir().mkpath(dir);
        const QString path = QDir(dir).filePath(QStringLiteral("register.sqlite"));
        {
            QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("oldreg"));
            old.setDatabaseName(path);
            ASSERT_TRUE(old.open());
            QSqlQuery q(old);
            // The old table has neither NoKey nor FileKey. No is a plain TEXT primary key, which
            // SQLite compares case-sensitively, so "ж-7" and "Ж-7" can both exist.
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE \"OrderLst\" (\"No\" TEXT NOT NULL DEFAULT '' PRIMARY KEY, "
                                              "\"RegDate\" TEXT NOT NULL DEFAULT '', \"Customer\" TEXT NOT NULL DEFAULT '', "
                                              "\"Object\" TEXT NOT NULL DEFAULT '', \"Address\" TEXT NOT NULL DEFAULT '', "
                                              "\"Phone\" TEXT NOT NULL DEFAULT '', \"Cost\" REAL NOT NULL DEFAULT 0, "
                                              "\"Currency\" INTEGER NOT NULL DEFAULT 0, \"OrderFile\" TEXT NOT NULL DEFAULT '', "
                                              "\"Note\" TEXT NOT NULL DEFAULT '')")));
            for (const QString &no : c.numbers) {
                q.prepare(QStringLiteral("INSERT INTO \"OrderLst\" (\"No\", \"OrderFile\") VALUES (?, ?)"));
                q.addBindValue(no);
                // The reference is "%\\2024\\" plus the number and ".kfo370". The expected FileKey
                // is the upper-cased file name, so "а-1" gives "А-1.KFO370".
                q.addBindValue(QStringLiteral("%\\2024\\") + no + QStringLiteral(".kfo370"));
                ASSERT_TRUE(q.exec());
            }
            old.close();
        }
        // Qt expects every handle to a connection to be gone before removeDatabase; old went out
        // of scope in the block above.
        QSqlDatabase::removeDatabase(QStringLiteral("oldreg"));

        if (c.clash.isEmpty()) {
            openDatabase(DatabaseKind::Registry, dir, QStringLiteral("upgraded"));
            {
                TOrderRegister r(QStringLiteral("upgraded"));
                EXPECT_EQ(r.count(), c.numbers.size());
                for (const QString &no : c.numbers) {
                    // find by the upper-case form must return the row in the spelling it was
                    // stored with.
                    const auto row = r.find(cp1251::toUpper(no));
                    ASSERT_TRUE(row.has_value()) << no;
                    EXPECT_EQ(row->No, no);
                }
                // Cyrillic "А-1" clashes with the stored "а-1" by letter case only.
                EXPECT_FALSE(r.add(numbered(u("А-1"))));
                // The file keys are filled too.
                QSqlQuery q(QSqlDatabase::database(QStringLiteral("upgraded")));
                ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"No\", \"FileKey\" FROM \"OrderLst\"")));
                int keyed = 0;
                for (; q.next(); ++keyed)
                    EXPECT_EQ(q.value(1).toString(), cp1251::toUpper(q.value(0).toString()) + QStringLiteral(".KFO370"));
                EXPECT_EQ(keyed, c.numbers.size());
            }
            closeDatabase(QStringLiteral("upgraded"));
            continue;
        }
        try {
            // With a clash, opening throws Error naming both spellings, and the upgrade is rolled
            // back: afterwards neither key column exists.
            openDatabase(DatabaseKind::Registry, dir, QStringLiteral("upgraded"));
            ADD_FAILURE() << "opened";
            closeDatabase(QStringLiteral("upgraded"));
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().contains(c.clash)) << e.text();
        }
        // Rolled back: the register is as it was.
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        check.setDatabaseName(path);
        ASSERT_TRUE(check.open());
        {
            QSqlQuery q(check);
            ASSERT_TRUE(q.exec(QStringLiteral(
                "SELECT count(*) FROM pragma_table_info('OrderLst') WHERE name IN ('NoKey', 'FileKey')")));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 0);
        }
        check.close();
        // Reset to an empty handle, so that no handle to "check" is left when it is removed.
        check = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }
}

} // namespace
