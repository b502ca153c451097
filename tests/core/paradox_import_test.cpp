// Reading Paradox tables (every field kind, code pages, memo files, damaged
// files) and importing them into the catalogue and the register.
#include "support/Backends.h"
#include "support/ParadoxWriter.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"
#include "core/Database.h"
#include "core/ParadoxImport.h"
#include "core/ParadoxTable.h"
#include "core/RegisterSchema.h"
#include "tools/Errors.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace kv;
using kvtest::PxField;
using kvtest::writeParadoxTable;

namespace {

// Returns a new folder under the scratch directory by appending a counter that all names share.
// For example, a first call for "kinds" after two other calls gives "kinds3". No two calls in a
// run get the same folder.
QString freshDir(const QString &name)
{
    static int serial = 0;
    const QString dir = QDir(kvtest::scratchDir()).filePath(QStringLiteral("%1%2").arg(name).arg(++serial));
    QDir().mkpath(dir);
    return dir;
}

// The rows of a table of a database folder, every column as text, in row order.
QStringList rowsOf(DatabaseKind kind, const QString &dir, const QString &sql)
{
    // One fixed connection name is reused. It is closed before returning, so the next call can
    // open it again.
    const QString name = QStringLiteral("paradox_test_read");
    QStringList out;
    openDatabase(kind, dir, name);
    {
        // The query lives in its own block, so it is destroyed before closeDatabase drops the
        // connection it runs on.
        QSqlQuery q(QSqlDatabase::database(name));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            // Cells are joined with '|'. For example, 1, "руб", 1 and 0 read "1|руб|1|0", and a
            // cell whose text is empty shows as nothing between two bars.
            out << cells.join(QLatin1Char('|'));
        }
    }
    closeDatabase(name);
    return out;
}

// Runs f and returns the text of an Error it throws, or an empty string if it returns normally.
// Exceptions of any other type pass through.
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.text();
    }
    return {};
}

// Reused by several tests as a memo value that is compared whole after reading back. It is longer
// than the declared size of any memo field here.
const QString kLongCyrillic = QStringLiteral("Фурнитура поворотно-откидная, ширина створки до 1300 мм, "
                                             "вес до 130 кг; цвет серебро");

// One field of each kind the writer offers. The reading test checks them by position: index 7 is
// the memo, 11 the BCD field with two decimals and 12 the binary field.
QList<PxField> everyKind()
{
    return {{QStringLiteral("Name"), pxfAlpha, 30},      {QStringLiteral("Small"), pxfShort, 2},
            {QStringLiteral("Big"), pxfLong, 4},         {QStringLiteral("Real"), pxfNumber, 8},
            {QStringLiteral("Price"), pxfCurrency, 8},   {QStringLiteral("Flag"), pxfLogical, 1},
            {QStringLiteral("Day"), pxfDate, 4},         {QStringLiteral("Memo"), pxfMemoBLOb, 20},
            {QStringLiteral("Clock"), pxfTime, 4},       {QStringLiteral("Stamp"), pxfTimestamp, 8},
            {QStringLiteral("Counter"), pxfAutoInc, 4},  {QStringLiteral("Exact"), pxfBCD, 17, 2},
            {QStringLiteral("Data"), pxfBLOb, 20}};
}

// References resolved as the register does: "%" stands for the orders folder.
RegisterFileResolver inFolder(const QString &orders)
{
    // Backslashes become slashes first, so "%\\A-1.KFO370" turns into "%/A-1.KFO370" and then into
    // orders + "/A-1.KFO370". A '%' with no slash after it loses only the '%'. Any other reference
    // comes back with only its separators changed.
    return [orders](const QString &ref) {
        QString path = ref;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (path.startsWith(QLatin1Char('%')))
            path = orders + QLatin1Char('/') + path.mid(path.startsWith(QLatin1String("%/")) ? 2 : 1);
        return path;
    };
}

} // namespace

// One row of every kind the reader knows, in the code pages a shop's files
// come in; texts long enough to live in the memo file and short enough to
// stay in the record.
TEST(ParadoxTable, ReadsEveryFieldKindInTheDeclaredCodePage)
{
    // The DOS table keyed on its first field, the Windows one without a key.
    for (const auto &[codePage, keys] : {std::pair{1251, 0}, std::pair{866, 1}}) {
        // Tags every failure in this round with the code page under test.
        SCOPED_TRACE(codePage);
        const QString path = QDir(freshDir(QStringLiteral("kinds"))).filePath(QStringLiteral("KINDS.DB"));
        // The length 12 is passed explicitly because the literal holds a zero byte, which would
        // otherwise end the array early.
        const QByteArray blob("\x00\x01\xff\x80 binary", 12);
        // Three rows: ordinary values, then boundary and zero values (a false flag, year 1, a
        // short memo, a negative BCD), then a row of nulls in every column.
        const QList<QVariantList> rows{
            {QStringLiteral("Ручка ЁЖ ёж"), 32767, -2000000000, 1.0 / 3.0, 1234.5678, 1, QDate(2019, 12, 26),
             kLongCyrillic, QTime(13, 45, 30), QDateTime(QDate(1899, 12, 30), QTime(0, 0, 1)), 7, 12.34, blob},
            {QStringLiteral("Шарнир"), -32767, 5, -0.5, 0.0, 0, QDate(1, 1, 1), QStringLiteral("кратко"),
             QTime(0, 0), QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59)), 8, -0.05, QByteArray("x")},
            {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
             QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        };
        // The last argument is the number of key fields: 0 for the 1251 table and 1 for the 866
        // one.
        writeParadoxTable(path, everyKind(), rows, codePage, keys);

        ParadoxTable t(path);
        EXPECT_EQ(t.codePage(), codePage);
        ASSERT_EQ(t.rowCount(), 3);
        ASSERT_EQ(t.fields().size(), 13);
        // Field 7 was written as the memo-BLOb kind and must be reported as Memo.
        EXPECT_EQ(t.fields().at(7).type, ParadoxType::Memo);
        EXPECT_EQ(t.fields().at(11).decimals, 2);

        const QVariantList a = t.row(0);
        EXPECT_EQ(a.at(0).toString(), QStringLiteral("Ручка ЁЖ ёж"));
        EXPECT_EQ(a.at(1).toLongLong(), 32767);
        EXPECT_EQ(a.at(2).toLongLong(), -2000000000);
        // The doubles are compared exactly, so the number field must come back bit for bit.
        EXPECT_EQ(a.at(3).toDouble(), 1.0 / 3.0);
        EXPECT_EQ(a.at(4).toDouble(), 1234.5678);
        // The logical field must come back as a real bool, not as a number that merely converts to
        // true.
        EXPECT_EQ(a.at(5).typeId(), QMetaType::Bool);
        EXPECT_TRUE(a.at(5).toBool());
        EXPECT_EQ(a.at(6).toDate(), QDate(2019, 12, 26));
        EXPECT_EQ(a.at(7).toString(), kLongCyrillic);
        EXPECT_EQ(a.at(8).toTime(), QTime(13, 45, 30));
        EXPECT_EQ(a.at(9).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0, 1)));
        EXPECT_EQ(a.at(10).toLongLong(), 7);
        EXPECT_EQ(a.at(11).toDouble(), 12.34);
        EXPECT_EQ(a.at(12).toByteArray(), blob);

        const QVariantList b = t.row(1);
        EXPECT_EQ(b.at(0).toString(), QStringLiteral("Шарнир"));
        EXPECT_EQ(b.at(1).toLongLong(), -32767);
        // A false flag must be stored as false, kept apart from null, which the third row checks.
        EXPECT_FALSE(b.at(5).isNull());
        EXPECT_FALSE(b.at(5).toBool());
        EXPECT_EQ(b.at(6).toDate(), QDate(1, 1, 1));
        EXPECT_EQ(b.at(7).toString(), QStringLiteral("кратко"));
        EXPECT_EQ(b.at(9).toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59)));
        EXPECT_EQ(b.at(11).toDouble(), -0.05);

        // Every column of the third row reads as null, the logical and counter columns included.
        for (const QVariant &v : t.row(2))
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
    }
}

// A header that declares no code page is read as Windows-1251 and said so;
// one that declares a code page Qt cannot decode is refused, never guessed.
TEST(ParadoxTable, CodePageMissingOrUnknown)
{
    const QString dir = freshDir(QStringLiteral("codepage"));
    const QList<PxField> fields{{QStringLiteral("ID"), pxfLong, 4}, {QStringLiteral("Name"), pxfAlpha, 50}};
    // pxlib always writes a code page: the header's 16-bit little-endian
    // number (1251 = e3 04) is changed afterwards.
    const auto declare = [&](const QString &file, quint16 codePage) {
        // Writes a one-row table in 1251, finds the first e3 04 pair in it and overwrites that
        // pair with the wanted code page.
        const QString path = QDir(dir).filePath(file);
        writeParadoxTable(path, fields, {{1, QStringLiteral("Дерево")}}, 1251);
        QByteArray bytes = kvtest::readFile(path);
        const int at = int(bytes.indexOf(QByteArray("\xe3\x04", 2)));
        // ASSERT_* inside the lambda returns only from the lambda, so the test body goes on after
        // such a failure.
        ASSERT_GT(at, 0);
        ASSERT_LT(at, 0x800);
        // The low byte is written first: 0 becomes 00 00, and 9999 (0x270F) becomes 0f 27.
        bytes[at] = char(codePage & 0xff);
        bytes[at + 1] = char(codePage >> 8);
        kvtest::writeFile(path, bytes);
    };
    declare(QStringLiteral("Material.DB"), 0);
    {
        ParadoxTable t(QDir(dir).filePath(QStringLiteral("Material.DB")));
        // codePage reports the 0 found in the header, while codePageAssumed tells that the text
        // was still decoded as 1251.
        EXPECT_EQ(t.codePage(), 0);
        EXPECT_TRUE(t.codePageAssumed());
        EXPECT_EQ(t.row(0).at(1).toString(), QStringLiteral("Дерево"));
    }
    // At this point the folder holds only Material.DB, so the assumed code page must yield exactly
    // this one warning.
    const ParadoxImportReport r = importParadoxCatalog(dir, freshDir(QStringLiteral("codepagetarget")), false);
    EXPECT_EQ(r.warnings, QStringList{QStringLiteral(
                              "Material.DB: кодовая страница в заголовке не указана, текст прочитан как Windows-1251")});

    // Odd.DB is written after the import, so the import above never saw it.
    declare(QStringLiteral("Odd.DB"), 9999);
    // Constructing the table is enough to be refused; no row is read.
    const QString error = errorOf([&] { ParadoxTable t(QDir(dir).filePath(QStringLiteral("Odd.DB"))); });
    EXPECT_TRUE(error.contains(QStringLiteral("кодовая страница 9999 не поддерживается"))) << error.toStdString();
}

// Cut files, a damaged header, a cut memo file, a memo file that is missing:
// each is an error naming the file, never rows of zeros.
TEST(ParadoxTable, DamagedFilesAreRefusedNamingTheFile)
{
    QList<QVariantList> rows;
    // 300 rows with long memo texts make both files larger than 4096 bytes, which each case
    // asserts before damaging them.
    for (int i = 0; i < 300; ++i)
        rows << QVariantList{QStringLiteral("Цвет %1").arg(i), kLongCyrillic + QString::number(i)};
    const QList<PxField> fields{{QStringLiteral("Color"), pxfAlpha, 10}, {QStringLiteral("Name"), pxfMemoBLOb, 15}};

    struct Case
    {
        const char *what;
        QString damagedSuffix; // which file is damaged: ".DB" or ".MB"
        std::function<void(QByteArray &)> damage;
        // When set, the file is deleted instead of edited, and damage stays empty.
        bool remove = false;
    };
    // The two memo cases differ in where the cut lands: 1000 bytes before the end, or at 8192
    // bytes.
    const QList<Case> cases{
        {"data file cut in the middle", QStringLiteral(".DB"), [](QByteArray &b) { b.truncate(b.size() / 2); }},
        {"data file cut inside the header", QStringLiteral(".DB"), [](QByteArray &b) { b.truncate(40); }},
        {"header overwritten", QStringLiteral(".DB"), [](QByteArray &b) { b.replace(0, 64, QByteArray(64, '\xee')); }},
        {"memo file cut in the middle", QStringLiteral(".MB"), [](QByteArray &b) { b.truncate(b.size() - 1000); }},
        {"memo file cut at a block boundary", QStringLiteral(".MB"), [](QByteArray &b) { b.truncate(8192); }},
        {"memo file missing", QStringLiteral(".MB"), {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = freshDir(QStringLiteral("damaged"));
        const QString path = QDir(dir).filePath(QStringLiteral("COLORSET.DB"));
        writeParadoxTable(path, fields, rows);
        const QString damaged = QDir(dir).filePath(QStringLiteral("COLORSET") + c.damagedSuffix);
        if (c.remove) {
            ASSERT_TRUE(QFile::remove(damaged));
        } else {
            QByteArray bytes = kvtest::readFile(damaged);
            ASSERT_GT(bytes.size(), 4096);
            c.damage(bytes);
            kvtest::writeFile(damaged, bytes);
        }
        // Every row is read, since damage to the memo file may show only when a row's memo is
        // fetched.
        const QString error = errorOf([&] {
            ParadoxTable t(path);
            for (int i = 0; i < t.rowCount(); ++i)
                t.row(i);
        });
        ASSERT_FALSE(error.isEmpty());
        // A missing memo file is named by its bare file name. Any other damage is named by the
        // full path in the platform's separators.
        EXPECT_TRUE(error.contains(c.remove ? QStringLiteral("COLORSET.MB") : QDir::toNativeSeparators(damaged)))
            << error.toStdString();

        // Through the import: nothing reaches the catalogue, not even the
        // sound table beside the damaged one.
        writeParadoxTable(QDir(dir).filePath(QStringLiteral("Material.DB")),
                          {{QStringLiteral("ID"), pxfLong, 4}, {QStringLiteral("Name"), pxfAlpha, 50}},
                          {{1, QStringLiteral("ПВХ")}});
        // Each case imports into a fresh target, so an empty Material table shows that this import
        // wrote nothing.
        const QString target = freshDir(QStringLiteral("damagedtarget"));
        EXPECT_FALSE(errorOf([&] { importParadoxCatalog(dir, target, false); }).isEmpty());
        EXPECT_TRUE(rowsOf(DatabaseKind::Catalog, target, QStringLiteral("SELECT * FROM Material")).isEmpty());
    }
}

// Tables and fields matched by name in any letter case; what the catalogue
// does not know is reported, what the source lacks takes its default, and a
// value that does not fit leaves its row out with table, row and field named.
TEST(ParadoxImport, MatchesNamesAndReportsWhatItCannotCarry)
{
    const QString source = freshDir(QStringLiteral("names"));
    const QDir s(source);
    // A lower-case file name and field names in mixed case test matching that ignores letter case.
    // Shade has no column in the catalogue, TOO-LONG-CODE overflows Color, and BR has a null name.
    writeParadoxTable(s.filePath(QStringLiteral("colorset.db")),
                      {{QStringLiteral("COLOR"), pxfAlpha, 20}, {QStringLiteral("name"), pxfAlpha, 40},
                       {QStringLiteral("Shade"), pxfShort, 2}},
                      {{QStringLiteral("WH"), QStringLiteral("Белый"), 1},
                       {QStringLiteral("TOO-LONG-CODE"), QStringLiteral("Слишком длинный код"), 2},
                       {QStringLiteral("BR"), QVariant(), 3}});
    // Row 2's ID of 70000 is outside the short range, and row 3's 95.12345 has too many decimals,
    // so only row 1 is written.
    writeParadoxTable(s.filePath(QStringLiteral("Currency.DB")),
                      {{QStringLiteral("ID"), pxfLong, 4}, {QStringLiteral("Name"), pxfAlpha, 5},
                       {QStringLiteral("Value"), pxfNumber, 8}},
                      {{1, QStringLiteral("руб"), 1.0},
                       {70000, QStringLiteral("XXX"), 1.0},
                       {3, QStringLiteral("EUR"), 95.12345}});
    // The catalogue has no Profiles table, so the file is only reported and does not appear in
    // r.tables.
    writeParadoxTable(s.filePath(QStringLiteral("Profiles.DB")), {{QStringLiteral("ID"), pxfAlpha, 10}},
                      {{QStringLiteral("P1")}});

    const QString target = freshDir(QStringLiteral("namestarget"));
    const ParadoxImportReport r = importParadoxCatalog(source, target, false);
    const QString warnings = r.warnings.join(QLatin1Char('\n'));

    struct Expected
    {
        const char *table;
        qint64 read, written;
    };
    // Tables are named as the catalogue spells them (COLORSET, not colorset). "read" counts every
    // source row and "written" only the stored ones: COLORSET loses row 2, and Currency loses rows
    // 2 and 3.
    const QList<Expected> summary{{"COLORSET", 3, 2}, {"Currency", 3, 1}};
    ASSERT_EQ(r.tables.size(), summary.size());
    for (int i = 0; i < summary.size(); ++i) {
        EXPECT_EQ(r.tables.at(i).table, QString::fromLatin1(summary.at(i).table));
        EXPECT_EQ(r.tables.at(i).read, summary.at(i).read);
        EXPECT_EQ(r.tables.at(i).written, summary.at(i).written);
    }
    // Each line is searched for in the joined warnings, so an expected text may be just the start
    // of a warning, as with the long-code message.
    for (const char *expected : {"Profiles.DB: таблицы с таким именем в каталоге нет",
                                 "colorset.db → COLORSET: поле [Shade] (Short) в таблице неизвестно",
                                 "colorset.db → COLORSET, запись 2, поле [Color]: значение «TOO-LONG-CODE» не помещается (длиннее 10 знаков",
                                 "Currency.DB → Currency: в источнике нет поля [Dec]",
                                 "Currency.DB → Currency, запись 2, поле [ID]: значение «70000» не помещается (вне диапазона -32768…32767)",
                                 "Currency.DB → Currency, запись 3, поле [Value]: значение «95.12345» не помещается (больше 4 знаков после запятой)"})
        EXPECT_TRUE(warnings.contains(QString::fromUtf8(expected))) << expected << "\n" << warnings.toStdString();

    // BR's null name shows as nothing after the bar. Ordering by rowid keeps the insertion order.
    EXPECT_EQ(rowsOf(DatabaseKind::Catalog, target, QStringLiteral("SELECT Color, Name FROM COLORSET ORDER BY rowid")),
              (QStringList{QStringLiteral("WH|Белый"), QStringLiteral("BR|")}));
    // Dec is missing from the source and takes its default, which reads back as 0.
    EXPECT_EQ(rowsOf(DatabaseKind::Catalog, target, QStringLiteral("SELECT ID, Name, Value, Dec FROM Currency")),
              (QStringList{QStringLiteral("1|руб|1|0")}));
}

// A target table with rows is kept unless the import is told to replace it;
// replacing leaves the tables the source does not have alone.
TEST(ParadoxImport, NonEmptyTargetNeedsReplace)
{
    const QString source = freshDir(QStringLiteral("again"));
    writeParadoxTable(QDir(source).filePath(QStringLiteral("Material.DB")),
                      {{QStringLiteral("ID"), pxfLong, 4}, {QStringLiteral("Name"), pxfAlpha, 50}},
                      {{1, QStringLiteral("ПВХ")}, {2, QStringLiteral("Дерево")}});
    const QString target = freshDir(QStringLiteral("againtarget"));
    // The target is created and seeded with one Material row and one COLORSET row before any
    // import runs.
    createDatabase(DatabaseKind::Catalog, target);
    // The lambda is called at once; it writes the seed file and hands its path to importSqlFile.
    importSqlFile(DatabaseKind::Catalog, target, [&] {
        const QString f = QDir(target).filePath(QStringLiteral("seed.sql"));
        kvtest::writeFile(f, "INSERT INTO Material (ID, Name) VALUES (9, 'old');"
                             "INSERT INTO COLORSET (Color, Name) VALUES ('WH', 'white');");
        return f;
    }());

    // Without replace, the import is refused because Material already has a row. The error names
    // the table and the --replace switch, and the seed row stays.
    const QString refused = errorOf([&] { importParadoxCatalog(source, target, false); });
    EXPECT_TRUE(refused.contains(QStringLiteral("Таблица [Material]"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("--replace"))) << refused.toStdString();
    EXPECT_EQ(rowsOf(DatabaseKind::Catalog, target, QStringLiteral("SELECT ID, Name FROM Material")),
              QStringList{QStringLiteral("9|old")});

    // Replacing twice must leave the same two rows each time, not add to them.
    for (int round = 0; round < 2; ++round) {
        const ParadoxImportReport r = importParadoxCatalog(source, target, true);
        ASSERT_EQ(r.tables.size(), 1);
        EXPECT_EQ(r.tables.first().written, 2);
        EXPECT_EQ(rowsOf(DatabaseKind::Catalog, target, QStringLiteral("SELECT ID, Name FROM Material ORDER BY ID")),
                  (QStringList{QStringLiteral("1|ПВХ"), QStringLiteral("2|Дерево")}));
    }
    // COLORSET is absent from the source, so it keeps its seed row even after replacing.
    EXPECT_EQ(rowsOf(DatabaseKind::Catalog, target, QStringLiteral("SELECT Color FROM COLORSET")),
              QStringList{QStringLiteral("WH")});
}

// The register: dates become the register's ISO dates, references stay as
// stored, the program's keys are written, and a number the register has in
// any letter case refuses the import unless such rows are to be skipped.
KVTEST_BOTH_BACKENDS(ParadoxRegisterImport);

TEST_P(ParadoxRegisterImport, KeepsReferencesAndRefusesDuplicateNumbers)
{
    const QString source = freshDir(QStringLiteral("register"));
    const QString file = QDir(source).filePath(QStringLiteral("ORDERLST.DB"));
    // Row 2's "b-2" matches the seeded "B-2" apart from letter case. Rows 1 and 3 differ only in
    // the case of their Cyrillic first letter.
    const QList<PxField> fields{{QStringLiteral("No"), pxfAlpha, 30},         {QStringLiteral("RegDate"), pxfDate, 4},
                                {QStringLiteral("Customer"), pxfAlpha, 40},   {QStringLiteral("Cost"), pxfCurrency, 8},
                                {QStringLiteral("Currency"), pxfShort, 2},    {QStringLiteral("OrderFile"), pxfAlpha, 255},
                                {QStringLiteral("Note"), pxfMemoBLOb, 20}};
    writeParadoxTable(file, fields,
                      {{QStringLiteral("А-17"), QDate(2020, 3, 1), QStringLiteral("Иванов"), 1500.25, 1,
                        QStringLiteral("%\\А-17.KFO370"), kLongCyrillic},
                       {QStringLiteral("b-2"), QDate(2021, 1, 31), QStringLiteral("Петров"), 10.0, 2,
                        QStringLiteral("C:\\ORDERS\\B-2.KFO370"), QVariant()},
                       {QStringLiteral("а-17"), QDate(2022, 5, 5), QStringLiteral("Сидоров"), 1.0, 1,
                        QStringLiteral("%\\a-17b.KFO370"), QVariant()}});

    kvtest::StorageLocation storage(GetParam(), freshDir(QStringLiteral("registry")));
    ASSERT_TRUE(storage.ok()) << storage.why().toStdString();
    const QString registry = storage.location();
    const QString name = QStringLiteral("paradox_register");
    openDatabase(DatabaseKind::Registry, registry, name);
    {
        QSqlQuery q(QSqlDatabase::database(name));
        // The register starts with one row whose number clashes with source row 2.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO \"OrderLst\" (\"No\", \"NoKey\") VALUES ('B-2', 'B-2')")));
    }
    // Without skipping, the import is refused. The error lists each clash, one against the
    // register and one against an earlier row of the same file.
    const QString refused = errorOf([&] { importParadoxRegister(file, name, false, inFolder(source)); });
    EXPECT_TRUE(refused.contains(QStringLiteral("№ b-2 (запись 2): номер уже есть в реестре"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("№ а-17 (запись 3): номер уже есть в записи 1 файла")))
        << refused.toStdString();
    closeDatabase(name);
    // The refused import wrote nothing; only the seeded B-2 remains.
    EXPECT_EQ(rowsOf(DatabaseKind::Registry, registry, QStringLiteral("SELECT \"No\" FROM \"OrderLst\"")),
              QStringList{QStringLiteral("B-2")});

    openDatabase(DatabaseKind::Registry, registry, name);
    // With skipping on, rows 2 and 3 are left out with a warning each, and only row 1 is written.
    const ParadoxImportReport r = importParadoxRegister(file, name, true, inFolder(source));
    closeDatabase(name);
    ASSERT_EQ(r.tables.size(), 1);
    EXPECT_EQ(r.tables.first().read, 3);
    EXPECT_EQ(r.tables.first().written, 1);
    EXPECT_EQ(r.warnings.filter(QStringLiteral("запись не перенесена")).size(), 2) << r.warnings.join('\n').toStdString();
    // The seeded row reads 0 for Cost and Currency. Row 1 gets an ISO date, keeps its reference
    // exactly as stored (backslash included) and gets the keys "А-17" and "А-17.KFO370".
    EXPECT_EQ(rowsOf(DatabaseKind::Registry, registry,
                     QStringLiteral("SELECT \"No\", \"RegDate\", \"Customer\", \"Cost\", \"Currency\", \"OrderFile\", "
                                    "\"Note\", \"NoKey\", \"FileKey\" FROM \"OrderLst\" ORDER BY rowid")),
              (QStringList{QStringLiteral("B-2|||0|0|||B-2|"),
                           QStringLiteral("А-17|2020-03-01|Иванов|1500.25|1|%\\А-17.KFO370|") + kLongCyrillic
                               + QStringLiteral("|А-17|А-17.KFO370")}));
}

// One file holds one order, as when orders are registered: an imported row
// takes its file away from the rows already there and from earlier rows of
// the source, whether they write the reference the same way, with the other
// separator, or as the full path of the same file; rows naming other files
// keep theirs.
TEST_P(ParadoxRegisterImport, AFileNamedTwiceStaysWithTheLastRowNamingIt)
{
    const QString source = freshDir(QStringLiteral("regfiles"));
    const QString orders = freshDir(QStringLiteral("regorders"));
    // A real empty file is created in the orders folder. OLD-2 names it by full path and N-2 by a
    // "%" reference.
    const QString full = QDir(orders).filePath(QStringLiteral("FULL.KFO370"));
    QFile made(full);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();

    struct Row
    {
        const char *no;
        QString ref;
        bool imported;
        bool keeps; // still names its file afterwards
    };
    // OLD-1 loses A-1 to N-1 (same spelling), OLD-2 loses to N-2 (full path against reference),
    // and OLD-4 loses SAME to N-6 (other separator). N-3 loses TWICE to the later N-5. OLD-3 and
    // N-4 name files no other row names.
    const QList<Row> rows{
        {"OLD-1", QStringLiteral("%\\A-1.KFO370"), false, false},
        {"OLD-2", full, false, false},
        {"OLD-3", QStringLiteral("%\\KEEP.KFO370"), false, true},
        {"OLD-4", QStringLiteral("%/SAME.KFO370"), false, false},
        {"N-1", QStringLiteral("%\\A-1.KFO370"), true, true},
        {"N-2", QStringLiteral("%\\FULL.KFO370"), true, true},
        {"N-3", QStringLiteral("%\\TWICE.KFO370"), true, false},
        {"N-4", QStringLiteral("%\\OTHER.KFO370"), true, true},
        {"N-5", QStringLiteral("%\\TWICE.KFO370"), true, true},
        {"N-6", QStringLiteral("%\\SAME.KFO370"), true, true},
    };

    const QString file = QDir(source).filePath(QStringLiteral("ORDERLST.DB"));
    QList<QVariantList> sourceRows;
    // Only the imported rows go into the source table, in list order, so N-5 comes after N-3 as
    // record 5.
    for (const Row &r : rows)
        if (r.imported)
            sourceRows << QVariantList{QString::fromUtf8(r.no), r.ref};
    writeParadoxTable(file, {{QStringLiteral("No"), pxfAlpha, 30}, {QStringLiteral("OrderFile"), pxfAlpha, 255}},
                      sourceRows);

    kvtest::StorageLocation storage(GetParam(), freshDir(QStringLiteral("regfilesdb")));
    ASSERT_TRUE(storage.ok()) << storage.why().toStdString();
    const QString name = QStringLiteral("paradox_register_files");
    openDatabase(DatabaseKind::Registry, storage.location(), name);
    {
        QSqlQuery q(QSqlDatabase::database(name));
        // The old rows are inserted directly, with FileKey taken from registerFileKey, so the
        // import meets keys in the same form it compares against.
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO \"OrderLst\" (\"No\", \"NoKey\", \"OrderFile\", \"FileKey\") "
                                             "VALUES (?, ?, ?, ?)")));
        for (const Row &r : rows) {
            if (r.imported)
                continue;
            q.addBindValue(QString::fromUtf8(r.no));
            q.addBindValue(QString::fromUtf8(r.no));
            q.addBindValue(r.ref);
            q.addBindValue(registerFileKey(r.ref));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
    // Skipping is off; no numbers clash here, so the import must succeed anyway.
    const ParadoxImportReport report = importParadoxRegister(file, name, false, inFolder(orders));
    closeDatabase(name);

    ASSERT_EQ(report.tables.size(), 1);
    // All six imported rows are written, including N-3, which loses its file.
    EXPECT_EQ(report.tables.first().written, 6);
    const QStringList stored = rowsOf(DatabaseKind::Registry, storage.location(),
                                      QStringLiteral("SELECT \"No\", \"OrderFile\", \"FileKey\" FROM \"OrderLst\""));
    const QStringList notes = report.warnings.filter(QStringLiteral("ссылка на этот файл снята"));
    for (const Row &r : rows) {
        const QString no = QString::fromUtf8(r.no);
        // A row that keeps its file stores the reference and its key. A row that lost it stores
        // empty text for both, as in "N-3||".
        const QString expected = r.keeps ? QStringLiteral("%1|%2|%3").arg(no, r.ref, registerFileKey(r.ref))
                                         : QStringLiteral("%1||").arg(no);
        EXPECT_TRUE(stored.contains(expected)) << r.no << ": " << stored.join('\n').toStdString();
        // Exactly one note for each row that lost its file and none for the others. The trailing
        // space keeps a number from matching a longer one that starts with it.
        EXPECT_EQ(notes.filter(QStringLiteral("у заказа № %1 ").arg(no)).size(), r.keeps ? 0 : 1)
            << r.no << ": " << notes.join('\n').toStdString();
    }
    // Four old rows plus six imported ones: none added and none lost.
    EXPECT_EQ(stored.size(), rows.size());
    // The note names the source file, N-5's record number, the reference as written, and the order
    // that lost the file.
    EXPECT_TRUE(notes.contains(QStringLiteral("ORDERLST.DB, запись 5: файл %\\TWICE.KFO370 хранит заказ № N-5; "
                                              "у заказа № N-3 ссылка на этот файл снята")))
        << notes.join('\n').toStdString();
}

// Two rows with one key: the database refuses the table, the error names it,
// and the other tables of the import are not written either.
TEST(ParadoxImport, DuplicateKeysInTheSourceRefuseTheWholeImport)
{
    const QString source = freshDir(QStringLiteral("dupkeys"));
    // Both COLORSET rows carry the key WH.
    writeParadoxTable(QDir(source).filePath(QStringLiteral("COLORSET.DB")),
                      {{QStringLiteral("Color"), pxfAlpha, 10}, {QStringLiteral("Name"), pxfAlpha, 30}},
                      {{QStringLiteral("WH"), QStringLiteral("Белый")}, {QStringLiteral("WH"), QStringLiteral("Снова белый")}});
    writeParadoxTable(QDir(source).filePath(QStringLiteral("Material.DB")),
                      {{QStringLiteral("ID"), pxfLong, 4}, {QStringLiteral("Name"), pxfAlpha, 50}},
                      {{1, QStringLiteral("ПВХ")}});
    const QString target = freshDir(QStringLiteral("dupkeystarget"));
    const QString error = errorOf([&] { importParadoxCatalog(source, target, false); });
    // The error names the target table together with the source file it came from.
    EXPECT_TRUE(error.contains(QStringLiteral("Таблица [COLORSET] (из COLORSET.DB)"))) << error.toStdString();
    // Material is valid on its own but is left empty too, so the refusal covers the whole import.
    EXPECT_TRUE(rowsOf(DatabaseKind::Catalog, target, QStringLiteral("SELECT * FROM Material")).isEmpty());
    // Nothing from the duplicate table is written either, not even its first WH row.
    EXPECT_TRUE(rowsOf(DatabaseKind::Catalog, target, QStringLiteral("SELECT * FROM COLORSET")).isEmpty());
}
