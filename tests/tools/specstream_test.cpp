#include "tools/Messages.h"
#include "tools/OleDate.h"
#include "tools/SpecStream.h"

#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>
#include <QtEndian>
#include <cmath>
#include <csignal>
#include <sys/resource.h>

using namespace kv;

namespace {

struct ErrorRecorder : MessageSink
{
    QStringList errors;
    // The default initialiser installs the recorder as the sink during construction; errors is
    // declared before previous, so it already exists when a message can arrive.
    MessageSink *previous = setMessageSink(this);
    ~ErrorRecorder() override { setMessageSink(previous); }
    void showError(const QString &t) override { errors << t; }
    void showWarning(const QString &) override {}
    void showInfo(const QString &) override {}
    // Every question is answered with the refusing choice or 0, so a prompt raised by the stream
    // code takes that branch without waiting for input.
    bool askOkCancel(const QString &) override { return false; }
    bool askOkAbort(const QString &) override { return false; }
    int askTwoButtons(const QString &, const QString &, const QString &, const QString &) override { return 0; }
};

QByteArray hex(const char *h) { return QByteArray::fromHex(h); }

} // namespace

TEST(SpecStream, WritesTheExactByteLayout)
{
    struct Case { const char *name; Value value; const char *bytes; };
    const Case cases[] = {
        {"empty string", Value::string(QString()), "00000000"},
        {"cyrillic string", Value::string(QStringLiteral("Ёж")), "02000000a8e6"},
        {"integer", Value::integer(-2), "0300000000000000feffffff00000000"},
        {"real", Value::real(1.5), "0500000000000000000000000000f83f"},
        {"currency", Value::currency(Money::fromRaw(123456)), "060000000000000040e2010000000000"},
        {"date", Value::dateTime(2.75), "07000000000000000000000000000640"},
        {"true", Value::boolean(true), "0b00000000000000ffff000000000000"},
        {"false", Value::boolean(false), "0b000000000000000000000000000000"},
        {"byte", Value::byte(200), "1100000000000000c800000000000000"},
    };
    for (const Case &c : cases) {
        // A fresh stream per case, so the comparison holds only that one value's bytes.
        TSpecStream s;
        WriteValue(s, c.value);
        EXPECT_EQ(s.data().toHex(), QByteArray(c.bytes)) << c.name;
    }
}

TEST(SpecStream, ReadsBackEveryTypedField)
{
    TSpecStream s;
    WriteInt(s, 123456789);
    WriteReal(s, -0.1);
    WriteMoney(s, Money::fromRaw(-98765));
    WriteDateTime(s, 43825.5);
    WriteBool(s, true);
    WriteByte(s, 255);
    WriteString(s, QStringLiteral("Фурнитура \"Альфа\""));
    WriteString(s, QString());
    // Rewinding is needed before reading; reads follow the write order, and remaining() of 0 at
    // the end shows each field consumed exactly what it wrote.
    s.seek(0);
    EXPECT_EQ(ReadInt(s), 123456789);
    EXPECT_DOUBLE_EQ(ReadReal(s), -0.1);
    EXPECT_EQ(ReadMoney(s).raw(), -98765);
    EXPECT_DOUBLE_EQ(ReadDateTime(s), 43825.5);
    EXPECT_TRUE(ReadBool(s));
    EXPECT_EQ(ReadByte(s), 255);
    EXPECT_EQ(ReadString(s), QStringLiteral("Фурнитура \"Альфа\""));
    EXPECT_EQ(ReadString(s), QString());
    EXPECT_EQ(s.remaining(), 0);
}

TEST(SpecStream, FieldsConvertAcrossNumericKinds)
{
    TSpecStream s;
    WriteInt(s, 5);
    WriteReal(s, 2.5);
    WriteMoney(s, Money::fromRaw(35000));
    WriteBool(s, true);
    s.seek(0);
    // Each read converts the stored kind: the integer 5 read as real gives 5.0, the real 2.5 read
    // as integer gives 2 by ties to even, and currency raw 35000 (3.5) gives 4.
    EXPECT_DOUBLE_EQ(ReadReal(s), 5.0);
    EXPECT_EQ(ReadInt(s), 2);             // real read as integer: ties to even
    EXPECT_EQ(ReadInt(s), 4);             // 3.5 in currency read as integer
    EXPECT_EQ(ReadInt(s), -1);            // Boolean true is -1 as a number

    // A string template misreads a record as a length: layouts must agree.
    TSpecStream t;
    // WriteInt writes a typed record, while ReadString expects a bare length; the expected
    // position 7 is a 4-byte length plus the three bytes it claimed.
    WriteInt(t, 5);
    t.seek(0);
    EXPECT_EQ(ReadString(t), QStringLiteral("")); // kind code 3 read as length 3...
    EXPECT_EQ(t.position(), 7);                   // ...and three bytes consumed
}

TEST(SpecStream, StringStopsAtEmbeddedZero)
{
    // All bytes named by the length are consumed (position 9 = 4 + 5), but the text ends at the
    // first zero byte.
    TSpecStream s(hex("05000000616200636400"));
    EXPECT_EQ(ReadString(s), QStringLiteral("ab"));
    EXPECT_EQ(s.position(), 9);
}

TEST(SpecStream, EndOfDataAtAValueBoundaryGivesEmptyFields)
{
    // Running out of data exactly between values is not an error: every later read gives 0, false
    // or an empty string, unlike data cut inside a value below.
    TSpecStream s;
    WriteInt(s, 7);
    s.seek(0);
    EXPECT_EQ(ReadInt(s), 7);
    EXPECT_EQ(ReadInt(s), 0);
    EXPECT_DOUBLE_EQ(ReadReal(s), 0.0);
    EXPECT_FALSE(ReadBool(s));
    EXPECT_EQ(ReadMoney(s).raw(), 0);
    EXPECT_EQ(ReadString(s), QString());
}

TEST(SpecStream, DamagedDataEndsTheLoadWithAReadError)
{
    struct Case { const char *name; QByteArray data; ValueKind kind; bool reportsShortString; };
    // reportsShortString marks the cases where a string length was read but its bytes ran short;
    // only those are expected to send an error to the sink before StreamReadError is thrown.
    const Case cases[] = {
        {"negative string length", hex("ffffffff"), ValueKind::String, false},
        {"huge string length", hex("ffffff7f6162"), ValueKind::String, true},
        {"string cut short", hex("0a000000616263"), ValueKind::String, true},
        {"length cut off", hex("0500"), ValueKind::String, false},
        {"record cut off", hex("03000000000000000500"), ValueKind::Integer, false},
        {"pointer kind", hex("0900000000000000efbeadde00000000"), ValueKind::Integer, false},
        {"string kind in a record", hex("0001000000000000efbeadde00000000"), ValueKind::Integer, false},
        {"unknown kind", hex("3412000000000000efbeadde00000000"), ValueKind::Real, false},
    };
    for (const Case &c : cases) {
        // One recorder per case, so the count is per case, and its destruction at the end of each
        // iteration restores the previous sink.
        ErrorRecorder rec;
        TSpecStream s(c.data);
        EXPECT_THROW(ReadValue(s, c.kind), StreamReadError) << c.name;
        EXPECT_EQ(rec.errors.size(), c.reportsShortString ? 1 : 0) << c.name;
    }
}

TEST(SpecStream, ShortStringIsReportedWithRequestedAndReadCounts)
{
    ErrorRecorder rec;
    TSpecStream s(hex("0a000000616263"));
    EXPECT_THROW(ReadString(s), StreamReadError);
    ASSERT_EQ(rec.errors.size(), 1);
    // The text, with its CR LF, is compared verbatim and names the requested count 10 and the
    // count 3 actually read.
    EXPECT_EQ(rec.errors.first(),
              QStringLiteral("Ошибка чтения строки из потока!\r\nЗаказано: [10 символов], Считано: [3 символов]!"));
}

TEST(SpecStream, StampsCompareByTheirKey)
{
    struct Case { const char *a; const char *b; bool notOlder; };
    // Comparison is by StampKey, and the two functions must always be opposites; leading and
    // trailing spaces are ignored.
    const Case cases[] = {
        {"26.12.2019", "10.12.2009", true},
        {"06.10.2015", "26.12.2019", false},
        {"26.12.2019", "26.12.2019", true},
        {" 23.07.2019", "03.03.2019 ", true},
        {"31.12.2018", "01.01.2019", true}, // key order, not the calendar
        {"31.01.2019", "01.02.2019", false},
    };
    for (const Case &c : cases) {
        const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
        EXPECT_EQ(IsStampNotOlder(a, b), c.notOlder) << c.a << " vs " << c.b;
        EXPECT_EQ(IsStampOlder(a, b), !c.notOlder) << c.a << " vs " << c.b;
    }
    // The key works out as year × 365 + month × 31 + day: 2019 × 365 + 31 + 31 = 736997, while
    // 31.12.2018 gives 736973, above 01.01.2019's 736967, hence the order that differs from the
    // calendar.
    EXPECT_EQ(StampKey(QStringLiteral("31.01.2019")), 736997);
    EXPECT_EQ(StampKey(QStringLiteral("31.12.2018")), 736973);
}

// Exact "dd.mm.yyyy" stamps are decoded on a direct path; the same date written
// any other way must give the same key, and what is not a date keeps its key.
TEST(SpecStream, StampKeyIsTheSameWhateverTheStampsShape)
{
    struct Case { const char *exact; const char *loose; };
    // Parts between dots are trimmed and read as numbers, missing parts count as 0, a part beyond
    // the third is ignored and a leading + is accepted, so each loose form must give the exact
    // form's key.
    const Case same[] = {
        {"26.12.2019", " 26.12.2019 "},
        {"01.02.2019", "1.2.2019"},
        {"09.09.0009", "9. 9.9"},
        {"00.00.0000", ".."},
        {"31.12.9999", "31.12.9999.7"},
        {"10.10.2010", "+10.10.2010"},
    };
    for (const Case &c : same)
        EXPECT_EQ(StampKey(QString::fromLatin1(c.exact)), StampKey(QString::fromLatin1(c.loose)))
            << c.exact << " vs " << c.loose;
    EXPECT_EQ(StampKey(QStringLiteral("09.09.0009")), 9 * 365 + 9 * 31 + 9);
    EXPECT_EQ(StampKey(QStringLiteral("00.00.0000")), 0);

    struct Odd { const char *stamp; int key; };
    // A part that is not a number counts as 0 rather than spoiling the whole stamp: in 26,12.2019
    // the first part is not a number and 2019 is read as the month, giving 2019 × 31; with no dots
    // the single part is the day, so 26-12-2019 gives 0.
    const Odd odd[] = {
        {"", 0},
        {"26-12-2019", 0},
        {"ab.cd.efgh", 0},
        {"26.12", 12 * 31 + 26},
        {"26.1x.2019", 2019 * 365 + 26},
        {"26,12.2019", 2019 * 31},
        {"2６.12.2019", 2019 * 365 + 12 * 31}, // a non-ASCII digit is not a digit here
    };
    for (const Odd &c : odd)
        EXPECT_EQ(StampKey(QString::fromUtf8(c.stamp)), c.key) << c.stamp;
}

TEST(SpecStream, FilesRoundTripWholeAndReportMissingFiles)
{
    const QString path = QDir(kvtest::scratchDir()).filePath(QStringLiteral("stream.bin"));
    TSpecStream out;
    WriteString(out, QStringLiteral("Karvelo"));
    WriteInt(out, 42);
    out.saveToFile(path);
    // Saving over an existing file must succeed; the load then has to give back exactly the saved
    // bytes.
    out.saveToFile(path); // replacing an existing file

    TSpecStream in;
    in.loadFromFile(path);
    EXPECT_EQ(in.data(), out.data());
    EXPECT_EQ(ReadString(in), QStringLiteral("Karvelo"));
    EXPECT_EQ(ReadInt(in), 42);

    TSpecStream missing;
    // A missing file and a directory that does not exist must both raise Error rather than give an
    // empty stream.
    EXPECT_THROW(missing.loadFromFile(path + QStringLiteral(".none")), Error);
    EXPECT_THROW(out.saveToFile(QStringLiteral("/nonexistent-dir/x.bin")), Error);
}

TEST(SpecStream, FailedWriteKeepsThePreviousFile)
{
    const QString path = QDir(kvtest::scratchDir()).filePath(QStringLiteral("keep.bin"));
    TSpecStream first;
    WriteString(first, QStringLiteral("first"));
    first.saveToFile(path);

    TSpecStream second;
    for (int i = 0; i < 20; ++i)
        WriteInt(second, i);
    // A file size limit below the new content makes its write fail for any user.
    rlimit saved{};
    // RLIMIT_FSIZE caps the size of files this process writes; the original value is kept so it
    // can be restored.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going past the limit makes the write call fail instead of ending the
    // process.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    bool thrown = false;
    try {
        second.saveToFile(path);
    } catch (const Error &) {
        thrown = true;
    }
    // The limit and the signal handler are restored before any expectation is checked, so a
    // failure cannot leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(thrown);
    EXPECT_EQ(kvtest::readFile(path), first.data());
    // Only keep.bin matches keep.bin*, so the failed save leaves no extra file beside the kept
    // one.
    EXPECT_EQ(QDir(kvtest::scratchDir()).entryList({QStringLiteral("keep.bin*")}, QDir::Files),
              QStringList{"keep.bin"});
}

TEST(SpecStream, NumbersBeyondTheFieldAreAReadError)
{
    // Damaged data can put any number where a field expects an integer or an
    // amount: the conversion ends the load instead of wrapping the value.
    struct Case {
        const char *name;
        Value stored;
        bool intFits, moneyFits;
    };
    // 2147483647.5 rounds ties to even up to 2147483648, past the int32 top, while -2147483648.5
    // rounds to the even -2147483648, which fits; 1e300 and -1e19 also overflow an amount, since
    // they are scaled by 10000; 900000000000 units fit an amount but not an int32.
    const Case cases[] = {
        {"real 2147483647.4", Value::real(2147483647.4), true, true},
        {"real 2147483647.5 rounds past the top", Value::real(2147483647.5), false, true},
        {"real -2147483648.5 rounds to the bottom", Value::real(-2147483648.5), true, true},
        {"real -2147483649", Value::real(-2147483649.0), false, true},
        {"real 1e300", Value::real(1e300), false, false},
        {"date-time -1e19", Value::dateTime(-1e19), false, false},
        {"currency 300000 units", Value::currency(Money::fromUnits(300000)), true, true},
        {"currency 900000000000 units", Value::currency(Money::fromUnits(900000000000LL)), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSpecStream s;
        WriteValue(s, c.stored);
        s.seek(0);
        if (c.intFits)
            EXPECT_NO_THROW(ReadInt(s));
        else
            EXPECT_THROW(ReadInt(s), StreamReadError);
        s.seek(0);
        if (c.moneyFits)
            EXPECT_NO_THROW(ReadMoney(s));
        else
            EXPECT_THROW(ReadMoney(s), StreamReadError);
    }

    // Records of the wider integer kinds, as another program may write them.
    auto record = [](ValueKind kind, qint64 payload) {
        // Builds a 16-byte record with the kind as a little-endian 16-bit code at offset 0 and the
        // payload as a little-endian 64-bit integer at offset 8.
        QByteArray r(16, '\0');
        qToLittleEndian<quint16>(quint16(kind), r.data());
        qToLittleEndian<qint64>(payload, r.data() + 8);
        return r;
    };
    TSpecStream wide(record(ValueKind::Int64, 5000000000LL) + record(ValueKind::LongWord, 4000000000LL)
                     + record(ValueKind::Int64, -7) + record(ValueKind::Int64, 1000000000000000LL));
    // A failed conversion still moves past its record: the third read gets -7, so each throwing
    // read consumed exactly one record. 5000000000 and 4000000000 do not fit an int32, and 10^15
    // units × 10000 exceeds int64.
    EXPECT_THROW(ReadInt(wide), StreamReadError);
    EXPECT_THROW(ReadInt(wide), StreamReadError);
    EXPECT_EQ(ReadInt(wide), -7);
    EXPECT_THROW(ReadMoney(wide), StreamReadError) << "10^15 units do not fit in 1/10000";

    // Non-finite reals keep reading as 0.
    TSpecStream nan;
    WriteReal(nan, std::nan(""));
    nan.seek(0);
    EXPECT_EQ(ReadInt(nan), 0);
}

// Date-time values count days from 30 December 1899 with the time of day as
// the fraction; before that day the fraction still counts from midnight.
TEST(SpecStream, DateTimesAreDaysSince30December1899)
{
    // Before the zero day the whole-day part counts backwards but the fraction still counts
    // forward from midnight: 29 December at 06:00 is day -1 plus a quarter, stored as -1.25.
    struct Case { QDate date; QTime time; double ole; };
    const Case cases[] = {
        {{1899, 12, 30}, {0, 0}, 0.0},
        {{1899, 12, 31}, {6, 0}, 1.25},
        {{1900, 1, 1}, {0, 0}, 2.0},
        {{2000, 1, 1}, {18, 0}, 36526.75},
        {{2019, 12, 26}, {0, 0}, 43825.0},
        {{2020, 1, 1}, {12, 0}, 43831.5},
        {{1899, 12, 29}, {6, 0}, -1.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const QDateTime dt(c.date, c.time);
        EXPECT_DOUBLE_EQ(toOleDate(dt), c.ole);
        EXPECT_EQ(fromOleDate(c.ole), dt);
        EXPECT_EQ(dateFromOle(c.ole), c.date);
        // The date-only overload is checked only at midnight, where it must give the same number
        // as the date-time.
        if (c.time == QTime(0, 0)) {
            EXPECT_DOUBLE_EQ(toOleDate(c.date), c.ole);
        }

        TSpecStream s;
        // The value goes through the stream too, so the stored real must keep the time of day
        // exactly.
        WriteDateTime(s, toOleDate(dt));
        s.seek(0);
        EXPECT_EQ(fromOleDate(ReadDateTime(s)), dt);
    }
    // Invalid dates and date-times convert to 0.0, the zero day itself.
    EXPECT_EQ(toOleDate(QDateTime()), 0.0);
    EXPECT_EQ(toOleDate(QDate()), 0.0);
}
