// The documents a customer reads, rendered by kvf report to PDF for every
// demo order (and a selection) and read back as text, checked as a reader
// with a calculator would: every row's price times its quantity gives its
// sum, every sum adds up its rows, the price of one piece times the pieces
// gives the position's cost, the VAT is the printed rate of the printed
// total, the amount to pay is total and VAT, and the amount in words ends in
// its kopecks. Each document also lists what the order holds, and its total
// stays within the rounding of the order's own figures.
#include "KvfRun.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include "model/Construction.h"
#include "model/FurnComp.h"
#include "model/MatList.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "tools/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

using kvtest::KvfRun;
using Cents = qint64;

// Matches a printed money amount: an optional minus, thousands separated by single blanks, a comma
// and exactly two decimals, for example "1 250,50" or "-3,00".
const QString kAmount = QStringLiteral(R"(-?\d{1,3}(?: \d{3})*,\d{2})");

// Dropping the blanks and the comma leaves the amount in kopecks: "1 250,50" gives 125050 and
// "-3,00" gives -300. This relies on the exactly two decimals that kAmount enforces.
Cents cents(QString s)
{
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char(','));
    return s.toLongLong();
}

// "1 250" (mm) or "4,410" (three decimals) in thousandths of a unit.
qint64 thousandthsOf(QString s, bool decimals)
{
    // Lengths in mm already are thousandths of a metre: "1 250" gives 1250. Quantities carry three
    // decimals, so "4,410" gives 4410 once the comma is removed.
    s.remove(QLatin1Char(' '));
    if (!decimals)
        return s.toLongLong();
    s.remove(QLatin1Char(','));
    return s.toLongLong();
}

// What a reader accepts: the exact product lies within half a kopeck of the
// printed sum.
bool multipliesOut(Cents price, qint64 thousandths, Cents sum)
{
    // Price in kopecks times quantity in thousandths is in thousandths of a kopeck, so 500 is half
    // a kopeck. For example, 123,45 × 2,5 = 30862500, so a printed 308,63 (308630 thousandths…
    // i.e. 30863000) is off by 500 and accepted, while 308,64 is off by 1500 and rejected.
    return std::llabs(price * thousandths - sum * 1000) <= 500;
}

QString pdfText(const QString &pdf)
{
    // When KARVELO_SHOT_DIR is set, a copy of each PDF is kept there. The old copy is removed
    // first because QFile::copy does not overwrite an existing file.
    if (const QString dir = qEnvironmentVariable("KARVELO_SHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        const QString copy = QDir(dir).filePath(QFileInfo(pdf).fileName());
        QFile::remove(copy);
        QFile::copy(pdf, copy);
    }
    // -layout keeps table columns apart with runs of blanks, which the row patterns rely on. "-"
    // sends the text to stdout, where it ends up in r.out.
    const KvfRun r = kvtest::runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    return r.out;
}

// ---- the quotation as read back -------------------------------------------

struct Row
{
    // count comes from the cell just before the unit. lengthMm stays 0 for items sold by the
    // piece. line is the row as printed, used in failure messages.
    int count = 0;
    qint64 lengthMm = 0; // 0 for pieces
    Cents price = 0, sum = 0;
    QString line;
};

struct SashBlock
{
    int no = 0;
    QList<Row> rows;
    // The sash's printed sum per piece. It stays unset when no footer line followed the sash's
    // rows.
    std::optional<Cents> footer;
};

struct PositionBlock
{
    QString no;
    // -1 until a quantity line is read, so a missing line fails the comparison with the order's
    // Count.
    int pieces = -1;
    std::optional<Cents> unit, cost;
    QList<SashBlock> sashes;
    bool noFittingsNote = false; // "Фурнитура для позиции не подобрана."
};

struct Quotation
{
    QList<PositionBlock> positions;
    int unparsedRows = 0; // lines that look like an item row but do not read as one
    std::optional<Cents> total, vat, included, pay;
    // -1 until the order total line is read. vatRate keeps the rate as printed. wordsFraction
    // holds the two digits that end the amount in words.
    int positionCount = -1;
    QString vatRate;
    QString wordsFraction;
};

// Reads the text line by line as a state machine. Lines before the first position heading are
// ignored. `open` is the sash block that takes item rows; a footer, a no-fittings note or a new
// position closes it. Total, VAT, pay and words lines fill the order-level fields wherever they
// appear after the first position.
Quotation readQuotation(const QString &text)
{
    static const QRegularExpression position(QStringLiteral(R"(^Позиция (\S+)\. )"));
    static const QRegularExpression pieces(QStringLiteral(R"(Количество\s+(\d+) шт\.)"));
    static const QRegularExpression unit(QStringLiteral(R"(Цена изделия\s+(%1)\s*$)").arg(kAmount));
    static const QRegularExpression cost(QStringLiteral(R"(Стоимость\s+(%1)\s*$)").arg(kAmount));
    static const QRegularExpression sash(QStringLiteral(R"(^\s*Створка (\d): )"));
    // count and unit (no digits) in one cell, optional length in mm, price
    // (per metre), sum; cells lie two blanks or more apart, the thousands of
    // a number one blank.
    static const QRegularExpression row(QStringLiteral(
        R"(^\s*\d+\s.*\s(\d+) ([^\d\s]\S*)\s{2,}(?:(\d{1,3}(?: \d{3})*)\s{2,})?(%1)(\s*/м)?\s{2,}(%1)\s*$)").arg(kAmount));
    // Anything that starts with a number and ends with an amount. It is counted as unparsed only
    // inside an open sash block and only when row did not match.
    static const QRegularExpression looksLikeRow(QStringLiteral(R"(^\s*\d+\s+\S.*\s(%1)\s*$)").arg(kAmount));
    static const QRegularExpression footer(QStringLiteral(R"(Фурнитура створки на одно изделие\s+(%1)\s*$)").arg(kAmount));
    static const QRegularExpression total(QStringLiteral(R"(Итого по заказу \((\d+) поз\.\):\s+(%1)\s*$)").arg(kAmount));
    static const QRegularExpression vat(QStringLiteral(R"(^\s*НДС ([\d,]+)%:\s+(%1)\s*$)").arg(kAmount));
    static const QRegularExpression included(QStringLiteral(R"(в том числе НДС ([\d,]+)%:\s+(%1)\s*$)").arg(kAmount));
    // Accepts the line with or without the "(без НДС)" wording, and requires a blank after the
    // amount.
    static const QRegularExpression pay(QStringLiteral(R"(Всего к оплате(?: \(без НДС\))?:\s+(%1)\s)").arg(kAmount));
    static const QRegularExpression words(QStringLiteral(R"(Сумма прописью: .* (\d\d)(?: коп\.)?\s*$)"));

    Quotation q;
    SashBlock *open = nullptr;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QRegularExpressionMatch m;
        // A new position heading also closes any sash block that is still open.
        if ((m = position.match(line)).hasMatch()) {
            q.positions.append(PositionBlock());
            q.positions.last().no = m.captured(1);
            open = nullptr;
        } else if (q.positions.isEmpty()) {
            continue;
        } else if ((m = pieces.match(line)).hasMatch()) {
            q.positions.last().pieces = m.captured(1).toInt();
        } else if ((m = unit.match(line)).hasMatch()) {
            q.positions.last().unit = cents(m.captured(1));
        } else if ((m = cost.match(line)).hasMatch()) {
            q.positions.last().cost = cents(m.captured(1));
        } else if ((m = sash.match(line)).hasMatch()) {
            // A table that runs onto the next page repeats its heading.
            const int no = m.captured(1).toInt();
            // Only a different sash number opens a new block. The same number keeps the current
            // block, so rows after a page break join it.
            if (!open || open->no != no) {
                q.positions.last().sashes.append(SashBlock());
                q.positions.last().sashes.last().no = no;
                open = &q.positions.last().sashes.last();
            }
        } else if ((m = row.match(line)).hasMatch() && open) {
            Row r;
            r.count = m.captured(1).toInt();
            r.lengthMm = m.captured(3).isEmpty() ? 0 : thousandthsOf(m.captured(3), false);
            r.price = cents(m.captured(4));
            r.sum = cents(m.captured(6));
            r.line = line.simplified();
            open->rows.append(r);
        } else if ((m = footer.match(line)).hasMatch() && open) {
            // The footer ends the sash's table, so later rows cannot be added to it.
            open->footer = cents(m.captured(1));
            open = nullptr;
        } else if (line.contains(QStringLiteral("Фурнитура для створки не подобрана."))) {
            // A composition without items has a heading and this note, no table.
            if (open && open->rows.isEmpty())
                q.positions.last().sashes.removeLast();
            open = nullptr;
        } else if (line.contains(QStringLiteral("Фурнитура для позиции не подобрана."))) {
            q.positions.last().noFittingsNote = true;
        } else if ((m = total.match(line)).hasMatch()) {
            q.positionCount = m.captured(1).toInt();
            q.total = cents(m.captured(2));
        } else if ((m = vat.match(line)).hasMatch()) {
            q.vatRate = m.captured(1);
            q.vat = cents(m.captured(2));
        } else if ((m = included.match(line)).hasMatch()) {
            q.vatRate = m.captured(1);
            q.included = cents(m.captured(2));
        } else if ((m = pay.match(line)).hasMatch()) {
            q.pay = cents(m.captured(1));
        } else if ((m = words.match(line)).hasMatch()) {
            q.wordsFraction = m.captured(1);
        } else if (open && looksLikeRow.match(line).hasMatch()) {
            ++q.unparsedRows;
        }
    }
    return q;
}

// The VAT rate as printed ("20", "13,3") as tenths of a thousandth.
qint64 rateTimes1000(QString rate)
{
    // The comma becomes a decimal point, and the rate is kept in thousandths of a percent: "20"
    // gives 20000 and "13,3" gives 13300.
    rate.replace(QLatin1Char(','), QLatin1Char('.'));
    return qRound64(rate.toDouble() * 1000.0);
}

// ---- material lists as read back ---------------------------------------------

struct MaterialRow
{
    // Quantity in thousandths, read with its three printed decimals, so "4,410" is 4410.
    qint64 quantity = 0; // thousandths
    Cents price = 0, sum = 0;
    QString line;
};

struct MaterialList
{
    QList<MaterialRow> rows;
    std::optional<Cents> total;
};

// Material rows end in a three-decimal quantity, the price and the sum, each as separate cells.
// The total line starts with "Итого," and one word before its amount.
MaterialList readMaterials(const QString &text)
{
    static const QRegularExpression row(
        QStringLiteral(R"(^\s*\d+\s.*\s(\d{1,3}(?: \d{3})*,\d{3})\s+(%1)\s+(%1)\s*$)").arg(kAmount));
    static const QRegularExpression total(QStringLiteral(R"(Итого, \S+\s+(%1)\s*$)").arg(kAmount));
    MaterialList list;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QRegularExpressionMatch m;
        if ((m = row.match(line)).hasMatch())
            list.rows.append(MaterialRow{thousandthsOf(m.captured(1), true), cents(m.captured(2)), cents(m.captured(3)),
                                         line.simplified()});
        else if ((m = total.match(line)).hasMatch())
            list.total = cents(m.captured(1));
    }
    return list;
}

// Each row must multiply out within half a kopeck. The printed row sums must then add up to the
// printed total exactly, with no rounding allowed.
void expectMaterialsAddUp(const MaterialList &list, const std::string &where)
{
    Cents sum = 0;
    for (const MaterialRow &r : list.rows) {
        EXPECT_TRUE(multipliesOut(r.price, r.quantity, r.sum)) << where << ": " << r.line.toStdString();
        sum += r.sum;
    }
    ASSERT_TRUE(list.total.has_value()) << where;
    EXPECT_EQ(sum, *list.total) << where << ": the rows add up to the total";
}

// How far a printed total may lie from the order's own figures: per item,
// half a kopeck of price rounding for every unit of its quantity and half a
// kopeck for its sum.
Cents roundingAllowance(const kv::TkvfConstruction &p)
{
    double kopecks = 0;
    for (const kv::TkvfFlugel *s : {&p.Sash1(), &p.Sash2()})
        if (const kv::TkvfFurnComp *c = s->Composition())
            for (int i = 0; i < c->Count(); ++i)
                kopecks += 0.5 * double(kv::MaterialQuantity(c->Item(i))) + 0.51;
    return Cents(std::ceil(kopecks * p.Count));
}

// The raw value is divided by 100 and rounded to kopecks, so raw 1234567 becomes 12346.
Cents internalCents(kv::Money m) { return qRound64(double(m.raw()) / 100.0); }

class PrintedSums : public ::testing::Test
{
protected:
    // Runs once for the suite. The registry configuration is deleted first because init-demo
    // without --if-no-config refuses a demo name that already points at another directory. The
    // path also contains a blank.
    static void SetUpTestSuite()
    {
        kv::RegistryKey::deleteKey(QStringLiteral("\\SoftWare\\Velmar"));
        root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("printed sums"));
        const KvfRun init = kvtest::kvf({QStringLiteral("init-demo"), root});
        ASSERT_EQ(init.code, 0) << init.err.toStdString();
        orders = root + QStringLiteral("/data/Orders");
    }

    void SetUp() override
    {
        // Skips each test when pdftotext is missing. The suite setup has already installed the
        // demo by then.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
    }

    static QString render(const QString &file, const QString &report, const QString &pdfName)
    {
        const QString pdf = QDir(kvtest::scratchDir()).filePath(pdfName);
        // EXPECT rather than ASSERT lets the text step still run. A PDF that was never written
        // then also shows up as a pdftotext failure.
        const KvfRun r = kvtest::kvf({QStringLiteral("report"), file, QStringLiteral("--name"), report, QStringLiteral("--out"), pdf});
        EXPECT_EQ(r.code, 0) << report.toStdString() << ": " << r.err.toStdString();
        return pdfText(pdf);
    }

    static QStringList orderFiles()
    {
        // Full paths, sorted by name, so every test walks the demo orders in the same order.
        QStringList files;
        for (const QString &f : QDir(orders).entryList({QStringLiteral("*.kfo370")}, QDir::Files, QDir::Name))
            files << QDir(orders).filePath(f);
        return files;
    }

    static QString root, orders;
};

QString PrintedSums::root;
QString PrintedSums::orders;

TEST_F(PrintedSums, QuotationOfEveryDemoOrderMultipliesOutAndAddsUp)
{
    const QStringList files = orderFiles();
    // init-demo saves one order per sample, and the demo ships twelve.
    ASSERT_EQ(files.size(), 12);
    int rows = 0, cutRows = 0;
    for (const QString &file : files) {
        kv::TkvfOrder order;
        ASSERT_TRUE(order.LoadFromFile(file).loaded) << file.toStdString();
        const std::string name = QFileInfo(file).baseName().toStdString();
        const Quotation q = readQuotation(render(file, QStringLiteral("Коммерческое предложение"),
                                                 QFileInfo(file).baseName() + QStringLiteral(" quotation.pdf")));
        EXPECT_EQ(q.unparsedRows, 0) << name;

        // The positions, sashes and items the order holds, in order.
        QList<const kv::TkvfConstruction *> marked;
        for (int i = 0; i < order.PositionCount(); ++i)
            if (order.Position(i).Checked)
                marked << &order.Position(i);
        ASSERT_EQ(q.positions.size(), marked.size()) << name;
        Cents total = 0, allowance = 0;
        for (int i = 0; i < marked.size(); ++i) {
            const kv::TkvfConstruction &p = *marked[i];
            const PositionBlock &b = q.positions[i];
            const std::string where = name + " / " + b.no.toStdString();
            EXPECT_EQ(b.no, p.PosNo) << where;
            QList<int> sashes; // sash numbers with items, as the document walks them
            QList<int> items;
            bool compositions = false;
            // Sash2 counts only for two-sash positions. A composition with no items is printed as
            // a note instead of a table, so it is left out of the expected lists.
            for (int s = 0; s < (p.IsTwoSash() ? 2 : 1); ++s) {
                const kv::TkvfFurnComp *c = (s == 0 ? p.Sash1() : p.Sash2()).Composition();
                compositions = compositions || c;
                if (c && c->Count() > 0) {
                    sashes << s + 1;
                    items << c->Count();
                }
            }
            QList<int> printedSashes, printedItems;
            for (const SashBlock &s : b.sashes) {
                printedSashes << s.no;
                printedItems << int(s.rows.size());
            }
            EXPECT_EQ(printedSashes, sashes) << where;
            EXPECT_EQ(printedItems, items) << where;
            // The position-level note must appear exactly when neither sash has a composition at
            // all.
            EXPECT_EQ(b.noFittingsNote, !compositions) << where << ": the note of no fittings";

            Cents unitSum = 0;
            for (const SashBlock &s : b.sashes) {
                Cents sum = 0;
                for (const Row &r : s.rows) {
                    // Cut items are priced per metre, so their quantity is count times length in
                    // mm. Pieces count 1000 thousandths each. For example, 3 pieces at 45,20 give
                    // 4520 × 3000 = 13560 × 1000, which is a sum of 135,60.
                    const qint64 quantity = qint64(r.count) * (r.lengthMm > 0 ? r.lengthMm : 1000);
                    EXPECT_TRUE(multipliesOut(r.price, quantity, r.sum)) << where << ": " << r.line.toStdString();
                    sum += r.sum;
                    ++rows;
                    cutRows += r.lengthMm > 0;
                }
                ASSERT_TRUE(s.footer.has_value()) << where << " sash " << s.no;
                EXPECT_EQ(sum, *s.footer) << where << " sash " << s.no << ": the rows add up";
                unitSum += *s.footer;
            }
            ASSERT_TRUE(b.unit && b.cost) << where;
            EXPECT_EQ(unitSum, *b.unit) << where << ": the sashes add up to the price of one piece";
            EXPECT_EQ(b.pieces, p.Count) << where;
            // Exact equality here: the cost of a position is a whole number of kopecks times the
            // pieces, with no further rounding.
            EXPECT_EQ(*b.unit * b.pieces, *b.cost) << where << ": price of one piece times the pieces";
            total += *b.cost;
            allowance += roundingAllowance(p);
        }
        ASSERT_TRUE(q.total && q.pay) << name;
        EXPECT_EQ(q.positionCount, marked.size()) << name;
        EXPECT_EQ(total, *q.total) << name << ": the positions add up to the total";
        // The printed total may differ from the order's own total by at most the rounding
        // allowances of all checked positions.
        EXPECT_LE(std::llabs(*q.total - internalCents(order.Total())), allowance) << name;

        const qint64 rate = rateTimes1000(q.vatRate);
        if (order.GetTotalNDS) {
            ASSERT_TRUE(q.vat.has_value()) << name;
            // Both sides are in kopecks × 100000, and 50000 is half a kopeck. For example, a total
            // of 100,00 at 20 gives 10000 × 20000 = 2000 × 100000, so the VAT is 20,00.
            EXPECT_LE(std::llabs(*q.total * rate - *q.vat * 100000), 50000) << name << ": VAT of the printed total";
            EXPECT_EQ(*q.total + *q.vat, *q.pay) << name << ": total and VAT";
        } else {
            EXPECT_FALSE(q.vat.has_value()) << name;
            EXPECT_EQ(*q.total, *q.pay) << name;
            if (order.ShowIncludeNDS) {
                ASSERT_TRUE(q.included.has_value()) << name;
                // The VAT contained in a gross total is total × rate / (100000 + rate). For
                // example, 120,00 at 20 gives 12000 × 20000 = 2000 × 120000, so 20,00. The
                // tolerance is half a kopeck at that scale.
                EXPECT_LE(std::llabs(*q.total * rate - *q.included * (100000 + rate)), (100000 + rate) / 2)
                    << name << ": the VAT contained in the total";
            }
        }
        // The kopecks of the amount to pay, padded to two digits: a pay of 125007 must end the
        // words in "07".
        EXPECT_EQ(q.wordsFraction, QStringLiteral("%1").arg(*q.pay % 100, 2, 10, QLatin1Char('0')))
            << name << ": the amount in words";
    }
    // The demo orders have rows enough to show a fault, cut items among them.
    EXPECT_GT(rows, 300);
    // rows and cutRows are totals over all twelve orders, so a parser that reads too few rows
    // cannot pass.
    EXPECT_GT(cutRows, 10);
}

TEST_F(PrintedSums, MaterialListsOfEveryDemoOrderAddUp)
{
    // The material count is collected in-process from the order and compared with the printed
    // rows. The allowance covers checked positions only, as in the quotation test.
    for (const QString &file : orderFiles()) {
        kv::TkvfOrder order;
        ASSERT_TRUE(order.LoadFromFile(file).loaded) << file.toStdString();
        kv::TkvfMatList materials;
        order.CollectMaterials(&materials);
        Cents allowance = 0;
        for (int i = 0; i < order.PositionCount(); ++i)
            if (order.Position(i).Checked)
                allowance += roundingAllowance(order.Position(i));
        for (const char *report : {"Материалы заказа по наименованию", "Материалы заказа по коду"}) {
            const std::string where = QFileInfo(file).baseName().toStdString() + " / " + report;
            // Both reports render to the same PDF name. Each is read back right after it is
            // written, so the second overwriting the first does no harm.
            const MaterialList list = readMaterials(render(file, QString::fromUtf8(report),
                                                           QFileInfo(file).baseName() + QStringLiteral(" materials.pdf")));
            EXPECT_EQ(list.rows.size(), qsizetype(materials.size())) << where;
            expectMaterialsAddUp(list, where);
            ASSERT_TRUE(list.total.has_value()) << where;
            EXPECT_LE(std::llabs(*list.total - internalCents(order.Total())), allowance) << where;
        }
    }
}

TEST_F(PrintedSums, SelectionMaterialsAddUp)
{
    // The selection takes every position of every demo order, checked or not, under number В-7 and
    // currency 1. It is saved as a file and rendered like an order.
    kv::TkvfOrderSelection selection;
    selection.OrdersDir = orders;
    selection.SelectionNo = QStringLiteral("В-7");
    selection.Currency = 1;
    const QStringList files = orderFiles();
    for (const QString &file : files) {
        kv::TkvfOrder order;
        ASSERT_TRUE(order.LoadFromFile(file).loaded);
        for (int i = 0; i < order.PositionCount(); ++i) {
            kv::TkvfOrderSelectionItem &item = selection.AddItem();
            item.OrderNo = order.OrderNo;
            item.PosNo = order.Position(i).PosNo;
            item.OrderFileRef = selection.FileRefOf(file);
        }
    }
    const QString file = root + QStringLiteral("/data/Selection/v7.kfs370");
    ASSERT_TRUE(selection.SaveToFile(file));
    const MaterialList list = readMaterials(render(file, QStringLiteral("Материалы выборки"), QStringLiteral("selection.pdf")));
    // More than 50 rows guards against a vacuous pass. Only the rows and total are checked here;
    // no order total is compared.
    EXPECT_GT(list.rows.size(), 50);
    expectMaterialsAddUp(list, "selection");
}

} // namespace
