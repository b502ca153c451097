// kvf catalog import-paradox and kvf register import-paradox as a shop
// would run them: the demo documentation written as Paradox tables (every
// table, the field kinds the schema's columns take, Cyrillic text in
// Windows-1251, memo fields in .MB files) comes back row for row, on a
// folder and on the server, and the demo orders calculate the same on it.
#include "DemoCatalogue.h"
#include "KvfRun.h"
#include "support/Backends.h"
#include "support/ParadoxWriter.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/SqlDialect.h"
#include "core/TableDefs.h"
#include "tools/Registry.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace kvtest;

namespace {

// Every row of a catalogue table, each value as text, in row order.
QList<QStringList> tableRows(const QString &location, const QString &table)
{
    // Each call opens its own connection under a fresh name (paradox_rows_1, _2, …), because
    // tableRows reads both the demo catalogue and the import target, sometimes one right after the
    // other.
    static int serial = 0;
    const QString name = QStringLiteral("paradox_rows_%1").arg(++serial);
    QList<QStringList> out;
    kv::openDatabase(kv::DatabaseKind::Catalog, location, name);
    {
        QSqlDatabase db = QSqlDatabase::database(name);
        QStringList cols;
        // The column list comes from the schema rather than SELECT *. That way values are in
        // schemaColumns order, which fieldFor and writeDemoAsParadox index by position.
        for (const kv::SchemaColumn &c : kv::schemaColumns(table))
            cols << kv::quoteName(kv::sqlBackend(db), c.name);
        QSqlQuery q(db);
        // Rows are ordered by rowid so that the demo source and the imported copy can be compared
        // as plain lists.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                               .arg(cols.join(QStringLiteral(", ")), kv::quoteName(kv::sqlBackend(db), table))));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < cols.size(); ++i)
                row << q.value(i).toString();
            out << row;
        }
    }
    kv::closeDatabase(name);
    return out;
}

// The Paradox field a catalogue column is written as: the kind the earlier
// program's tables have for what the program reads (short, long, logical,
// BCD, currency, autoincrement, alpha, memo for the long texts).
PxField fieldFor(const kv::SchemaColumn &c, const kv::FieldDef *def, const QList<QStringList> &rows, int column)
{
    // flagsOnly ends up true when every row of this column holds "0" or "1", and also when the
    // table has no rows. It is the data condition for writing a checkbox column as Logical.
    bool flagsOnly = true;
    for (const QStringList &r : rows)
        flagsOnly = flagsOnly && (r.at(column) == QLatin1String("0") || r.at(column) == QLatin1String("1"));
    // Text with a defined size of 100 or more becomes a memo, for example 255 gives a memo and 40
    // gives Alpha 40. When there is no field definition, the column becomes Alpha 60.
    if (c.type == QLatin1String("TEXT")) {
        if (def && def->size >= 100)
            return {c.name, pxfMemoBLOb, 20}; // up to 10 bytes in the record, the rest in the .MB file
        return {c.name, pxfAlpha, def ? def->size : 60};
    }
    // The order of these checks decides the kind: AutoInc wins, then Logical (but only for
    // checkbox columns whose data are all 0/1), then Short for SmallInt, and otherwise Long.
    if (c.type == QLatin1String("INTEGER")) {
        if (def && def->type == kv::FieldType::AutoInc)
            return {c.name, pxfAutoInc, 4};
        if (def && def->checkBox && flagsOnly)
            return {c.name, pxfLogical, 1};
        if (def && def->type == kv::FieldType::SmallInt)
            return {c.name, pxfShort, 2};
        return {c.name, pxfLong, 4};
    }
    // Any other column type becomes Currency for Money, BCD for Decimal (with def->size passed as
    // the field's fourth value), and otherwise Number.
    if (def && def->type == kv::FieldType::Money)
        return {c.name, pxfCurrency, 8};
    if (def && def->type == kv::FieldType::Decimal)
        return {c.name, pxfBCD, 17, def->size};
    return {c.name, pxfNumber, 8};
}

// The demo catalogue as Paradox tables in dir; file names in mixed letter
// case, as shops' folders have them. Returns the rows per table.
QMap<QString, QList<QStringList>> writeDemoAsParadox(const QString &dir)
{
    // Collects the rows written, keyed by table name, so the test can compare the import against
    // exactly what went into the files.
    QMap<QString, QList<QStringList>> all;
    int n = 0;
    for (const QString &table : kv::schemaTables(kv::DatabaseKind::Catalog)) {
        const QList<QStringList> rows = tableRows(demoCatalogue(), table);
        const QList<kv::SchemaColumn> columns = kv::schemaColumns(table);
        const kv::TableDef *def = kv::findTableDef(table);
        QList<PxField> fields;
        for (int c = 0; c < columns.size(); ++c)
            fields << fieldFor(columns.at(c), def ? def->column(columns.at(c).name) : nullptr, rows, c);
        QList<QVariantList> values;
        for (const QStringList &r : rows) {
            QVariantList v;
            for (int c = 0; c < columns.size(); ++c) {
                const QString &text = r.at(c);
                // Empty text in a TEXT column is written as NULL. Integers are parsed as 64-bit
                // values, and every other column type as double.
                if (columns.at(c).type == QLatin1String("TEXT"))
                    v << (text.isEmpty() ? QVariant() : QVariant(text));
                else if (columns.at(c).type == QLatin1String("INTEGER"))
                    v << text.toLongLong();
                else
                    v << text.toDouble();
            }
            values << v;
        }
        // Keyed tables where the key's fields lead, as the maker's tables are.
        int keys = def ? int(def->primaryKey.size()) : 0;
        for (int k = 0; k < keys; ++k)
            if (k >= columns.size() || columns.at(k).name != def->primaryKey.at(k))
                keys = 0;
        // Tables at odd positions in schema order get upper-case names and the others keep theirs.
        // The test rebuilds each name with the same rule via indexOf, so both must walk
        // schemaTables in the same order.
        const QString name = (n++ % 2 ? table.toUpper() : table) + QStringLiteral(".DB");
        // Text is encoded in code page 1251, and the key count decides whether the table is
        // written keyed.
        writeParadoxTable(QDir(dir).filePath(name), fields, values, 1251, keys);
        all.insert(table, rows);
    }
    return all;
}

// Runs once per backend in kBothBackends. serial gives each test its own directory, paradox1,
// paradox2, and so on.
class KvfParadox : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // If the base fixture skipped or failed, the members stay empty. TearDown then finds no
        // configuration to delete.
        if (IsSkipped() || HasFatalFailure())
            return;
        dir = QDir(scratchDir()).filePath(QStringLiteral("paradox%1").arg(++serial));
        QDir().mkpath(dir + QStringLiteral("/source"));
        QDir().mkpath(dir + QStringLiteral("/catalog"));
        // target is where the import writes. For the folder backend it is also what --catalog
        // receives.
        storage = std::make_unique<StorageLocation>(GetParam(), dir + QStringLiteral("/catalog"));
        ASSERT_TRUE(storage->ok()) << storage->why().toStdString();
        target = storage->location();
        // On the server backend, kvf reaches the catalogue through a named registry configuration.
        // KVFDatabase points it at the same target that the import wrote to.
        if (onServer()) {
            config = QStringLiteral("paradox%1").arg(serial);
            auto key = kv::RegistryKey::open(kv::ConfigKey + QLatin1Char('\\') + config, true);
            ASSERT_TRUE(key);
            key->writeString(QStringLiteral("KVFCatalogDir"), dir + QStringLiteral("/catalog"));
            key->writeString(QStringLiteral("KVFServerName"), dir + QStringLiteral("/data"));
            key->writeString(QStringLiteral("KVFTempDir"), dir + QStringLiteral("/temp"));
            key->writeString(QStringLiteral("KVFDatabase"), target);
        }
    }
    void TearDown() override
    {
        // Only the server case created a configuration key, so only that case deletes one.
        if (!config.isEmpty())
            kv::RegistryKey::deleteKey(kv::ConfigKey + QLatin1Char('\\') + config);
        storage.reset();
        BackendTest::TearDown();
    }
    QStringList where() const
    {
        // The same calculation is pointed at the imported catalogue either by configuration name
        // or by location, depending on the backend.
        return onServer() ? QStringList{"--config", config} : QStringList{"--catalog", target};
    }

    static inline int serial = 0;
    QString dir, target, config;
    std::unique_ptr<StorageLocation> storage;
};

INSTANTIATE_TEST_SUITE_P(Backends, KvfParadox, kBothBackends, backendName);

TEST_P(KvfParadox, DemoDocumentationComesBackRowForRowAndCalculatesAlike)
{
    const QString source = dir + QStringLiteral("/source");
    const QMap<QString, QList<QStringList>> demo = writeDemoAsParadox(source);

    const KvfRun r = kvf({"catalog", "import-paradox", source, target});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString(); // every table and field known, every value fits
    int n = 0;
    for (auto it = demo.constBegin(); it != demo.constEnd(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // Rebuilds the file name with the same odd/even case rule that writeDemoAsParadox used.
        const QString file = (kv::schemaTables(kv::DatabaseKind::Catalog).indexOf(it.key()) % 2 ? it.key().toUpper()
                                                                                                : it.key());
        // %3 appears twice, so a table's line only matches when both the read count and the
        // written count equal the number of demo rows.
        EXPECT_TRUE(r.out.contains(QStringLiteral("%1.DB -> %2: %3 read, %3 written\n")
                                       .arg(file, it.key())
                                       .arg(it.value().size())))
            << r.out.toStdString();
        EXPECT_EQ(tableRows(target, it.key()), it.value());
        n += it.value().size();
    }
    // Guards against a vacuous pass: the demo tables must hold more than 100 rows in all.
    EXPECT_GT(n, 100);

    // Writing again is refused; replacing gives the same rows.
    const KvfRun again = kvf({"catalog", "import-paradox", source, target});
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("--replace"))) << again.err.toStdString();
    const KvfRun replaced = kvf({"catalog", "import-paradox", source, target, "--replace"});
    ASSERT_EQ(replaced.code, 0) << replaced.err.toStdString();
    // One table is enough to show that --replace rewrote the data instead of leaving the earlier
    // import in place.
    EXPECT_EQ(tableRows(target, QStringLiteral("FrnSet")), demo.value(QStringLiteral("FrnSet")));

    // Each demo order source is calculated twice, once against the original SQL catalogue and once
    // against the imported copy. The two outputs must match text for text.
    const QDir orders(sourcePath(QStringLiteral("data/demo/orders")));
    const QStringList files = orders.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &f : files) {
        SCOPED_TRACE(f.toStdString());
        const KvfRun fromSql = kvf({"calc", orders.filePath(f), "--catalog", demoCatalogue()});
        const KvfRun fromParadox = kvf(QStringList{"calc", orders.filePath(f)} + where());
        ASSERT_EQ(fromSql.code, 0) << fromSql.err.toStdString();
        ASSERT_EQ(fromParadox.code, 0) << fromParadox.err.toStdString();
        EXPECT_EQ(fromParadox.out, fromSql.out);
    }
}

TEST(KvfParadoxRegister, ImportsWithDatesAndRefusesDuplicatesUnlessSkipped)
{
    const QString dir = QDir(scratchDir()).filePath(QStringLiteral("paradoxregister"));
    QDir().mkpath(dir + QStringLiteral("/data"));
    const QString file = dir + QStringLiteral("/OrderLst.db");
    // The third record repeats number 101 with another date and customer, which is the duplicate
    // case under test.
    writeParadoxTable(file,
                      {{QStringLiteral("NO"), pxfAlpha, 30},
                       {QStringLiteral("REGDATE"), pxfDate, 4},
                       {QStringLiteral("CUSTOMER"), pxfAlpha, 40},
                       {QStringLiteral("COST"), pxfCurrency, 8},
                       {QStringLiteral("ORDERFILE"), pxfAlpha, 255}},
                      {{QStringLiteral("101"), QDate(2019, 12, 26), QStringLiteral("ООО «Окна»"), 2500.5,
                        QStringLiteral("%\\101.KFO370")},
                       {QStringLiteral("102"), QDate(2020, 1, 9), QStringLiteral("Смирнов"), 99.0,
                        QStringLiteral("%\\102.KFO370")},
                       {QStringLiteral("101"), QDate(2020, 2, 1), QStringLiteral("Дубль"), 1.0,
                        QStringLiteral("%\\101A.KFO370")}});

    // Without --skip-duplicates the whole import is refused, and the register list stays empty, so
    // nothing is written before the refusal.
    const KvfRun refused = kvf({"register", "import-paradox", file, "--data", dir + "/data"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("№ 101 (запись 3)"))) << refused.err.toStdString();
    EXPECT_EQ(kvf({"register", "--data", dir + "/data", "list"}).out, QString());

    const KvfRun skipped = kvf({"register", "import-paradox", file, "--data", dir + "/data", "--skip-duplicates"});
    ASSERT_EQ(skipped.code, 0) << skipped.err.toStdString();
    // Three records are read and two written. The skipped duplicate is still reported on stderr by
    // number and record position.
    EXPECT_EQ(skipped.out, QStringLiteral("OrderLst.db -> OrderLst: 3 read, 2 written\n"));
    EXPECT_TRUE(skipped.err.contains(QStringLiteral("№ 101 (запись 3)"))) << skipped.err.toStdString();
    const QString listed = kvf({"register", "--data", dir + "/data", "list"}).out;
    // The first record with number 101 is the one kept. The date prints as dd.MM.yyyy and the cost
    // with four decimals, so 2500.5 reads as 2500.5000.
    EXPECT_TRUE(listed.startsWith(QStringLiteral("101\t26.12.2019\tООО «Окна»\t\t2500.5000\t0\t"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("102\t09.01.2020\tСмирнов\t\t99.0000\t0\t"))) << listed.toStdString();
}

} // namespace
