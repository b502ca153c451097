/*
 * Opens one Paradox data file through pxlib and turns its records into Qt values. The constructor
 * checks the header against the file's real size, builds the field list with each field's byte
 * offset, picks the text decoder and, when a field can live in a memo file, attaches the .MB file
 * found beside the table. row() then reads a record into one reused buffer and converts each field
 * by its type. Library errors reach Impl::errors through the onError callback; fail() appends and
 * clears them, and the constructor clears what is left once opening succeeds.
 */
#include "ParadoxTable.h"

#include "tools/Errors.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTime>

#include <algorithm>

// The header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

// libpx 0.6.8 exports these without declaring them. PX_set_blob_file also
// builds a list of the memo file's blocks that only writing needs, and that
// step overruns a stack buffer in the library as Debian builds it (the
// process aborts on any memo file). The memo file is attached here with the
// library's own stream functions, without that list.
extern "C" {
pxstream_t *px_stream_new_file(pxdoc_t *pxdoc, int mode, int close, FILE *fp);
ssize_t px_mb_read(pxblob_t *p, pxstream_t *dummy, size_t len, void *buffer);
int px_mb_seek(pxblob_t *p, pxstream_t *dummy, long offset, int whence);
long px_mb_tell(pxblob_t *p, pxstream_t *dummy);
mbhead_t *get_mb_head(pxblob_t *pxblob, pxstream_t *pxs);
}

namespace kv {

namespace {

// Maps pxlib's field type code to ParadoxType; any code not listed becomes Unknown, which the
// constructor rejects.
ParadoxType typeOf(char t)
{
    switch (t) {
    case pxfAlpha: return ParadoxType::Alpha;
    case pxfDate: return ParadoxType::Date;
    case pxfShort: return ParadoxType::Short;
    case pxfLong: return ParadoxType::Long;
    case pxfCurrency: return ParadoxType::Currency;
    case pxfNumber: return ParadoxType::Number;
    case pxfLogical: return ParadoxType::Logical;
    case pxfMemoBLOb: return ParadoxType::Memo;
    case pxfBLOb: return ParadoxType::Blob;
    case pxfFmtMemoBLOb: return ParadoxType::FormattedMemo;
    case pxfOLE: return ParadoxType::Ole;
    case pxfGraphic: return ParadoxType::Graphic;
    case pxfTime: return ParadoxType::Time;
    case pxfTimestamp: return ParadoxType::Timestamp;
    case pxfAutoInc: return ParadoxType::AutoInc;
    case pxfBCD: return ParadoxType::Bcd;
    case pxfBytes: return ParadoxType::Bytes;
    default: return ParadoxType::Unknown;
    }
}

// The types whose values can sit in the .MB file; one such field makes the constructor look for
// that file.
bool storedInMemoFile(ParadoxType t)
{
    return t == ParadoxType::Memo || t == ParadoxType::Blob || t == ParadoxType::FormattedMemo
           || t == ParadoxType::Ole || t == ParadoxType::Graphic;
}

// Paradox dates count days from 1 January of year 1 (day 1); the Julian day
// number of that day is 1721426.
constexpr qint64 kJulianDayOfDayZero = 1721425;
// Time values must lie in [0, kMsPerDay), and Timestamp milliseconds are split into days and time
// of day by it.
constexpr qint64 kMsPerDay = 86400000;

// True for pxlib 0.6.0 through 0.6.8, which makes attachMemoFile attach the memo file by hand
// instead of calling PX_set_blob_file.
bool libraryHasBlockListFault()
{
    return PX_get_majorversion() == 0 && PX_get_minorversion() == 6 && PX_get_subminorversion() <= 8;
}

// For "data/ORDERS.DB" this finds ORDERS.MB, Orders.mb or any other letter case in the same
// folder, taking the first match entryList gives; empty when there is none.
QString memoFileBeside(const QString &dbPath)
{
    const QFileInfo fi(dbPath);
    const QString wanted = fi.completeBaseName() + QStringLiteral(".MB");
    const QStringList names = fi.dir().entryList(QDir::Files);
    for (const QString &n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return fi.dir().filePath(n);
    return {};
}

} // namespace

// Indexed by the enum's order, so the list must follow ParadoxType one for one; Unknown maps to
// "?".
QString paradoxTypeName(ParadoxType type)
{
    static const char *const names[] = {"Alpha",   "Date",    "Short",  "Long",      "Currency", "Number",
                                        "Logical", "Memo",    "Blob",   "FmtMemo",   "OLE",      "Graphic",
                                        "Time",    "Timestamp", "AutoInc", "BCD",    "Bytes",    "?"};
    return QString::fromLatin1(names[int(type)]);
}

QString codePageCodec(int codePage)
{
    QString name;
    // Pages 874, 932, 936, 949, 950 and 1250–1258 take the Windows name (1251 gives
    // "windows-1251"); any other positive page takes the IBM name (866 gives "IBM866"); zero or
    // below gives empty.
    if (codePage == 874 || codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950
        || (codePage >= 1250 && codePage <= 1258))
        name = QStringLiteral("windows-%1").arg(codePage);
    else if (codePage > 0)
        name = QStringLiteral("IBM%1").arg(codePage);
    else
        return {};
    // A name is returned only when QStringDecoder accepts it, so the constructor can report an
    // undecodable page instead of producing wrong text.
    return QStringDecoder(name.toLatin1().constData()).isValid() ? name : QString();
}

// Everything row() needs between calls: the library handle, the fields with their offsets, the
// decoder name and the record buffer reused for each row.
struct ParadoxTable::Impl
{
    QString path, memoPath;
    pxdoc_t *doc = nullptr;
    QList<ParadoxField> fields;
    // offsets[i] is the byte where fields[i] starts in the record, the sum of the earlier fields'
    // lengths.
    QList<int> offsets;
    int codePage = 0;
    bool codePageAssumed = false;
    QByteArray codec;
    int rows = 0;
    QByteArray record;
    QStringList errors; // what the library reported since the last look

    // Installed as pxlib's error handler with the Impl as its data; warnings are dropped, and
    // errors pile up until takeErrors or fail collects them.
    static void onError(pxdoc_t *, int type, const char *msg, void *data)
    {
        if (type != PX_Warning && data)
            static_cast<Impl *>(data)->errors << QString::fromLocal8Bit(msg);
    }

    QString takeErrors()
    {
        const QString text = errors.join(QStringLiteral("; "));
        errors.clear();
        return text;
    }

    // The message names the file with native separators, then what failed, then the library's
    // collected errors in parentheses when there are any; the list is cleared either way.
    [[noreturn]] void fail(const QString &file, const QString &what)
    {
        const QString lib = takeErrors();
        throw Error(QStringLiteral("Файл [%1] не читается: %2%3")
                        .arg(QDir::toNativeSeparators(file), what,
                             lib.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(lib)));
    }

    // A fresh decoder for each value, so no decoding state carries from one field into the next.
    QString text(const char *bytes, int size) const
    {
        QStringDecoder decode(codec.constData());
        return decode(QByteArrayView(bytes, size));
    }

    // With a newer library PX_set_blob_file does the work; otherwise the file is opened here and
    // wired into a blob with the library's stream, read, seek and tell functions.
    void attachMemoFile()
    {
        if (!libraryHasBlockListFault()) {
            if (PX_set_blob_file(doc, QFile::encodeName(memoPath).constData()) < 0)
                fail(memoPath, QStringLiteral("файл примечаний не открывается"));
            return;
        }
        FILE *fp = std::fopen(QFile::encodeName(memoPath).constData(), "rb");
        if (!fp)
            fail(memoPath, QStringLiteral("файл примечаний не открывается"));
        pxblob_t *blob = PX_new_blob(doc);
        // The stream is created only when the blob was allocated; if either step fails nothing
        // owns fp yet, so it is closed here.
        pxstream_t *stream = blob ? px_stream_new_file(doc, pxfFileRead, 1, fp) : nullptr;
        if (!stream) {
            std::fclose(fp);
            fail(memoPath, QStringLiteral("нет памяти"));
        }
        // From here PX_close frees the blob, its stream and the file.
        blob->mb_stream = stream;
        // px_mb_read returns ssize_t while the blob's read slot is declared with size_t, hence the
        // cast.
        blob->read = reinterpret_cast<size_t (*)(pxblob_t *, pxstream_t *, size_t, void *)>(&px_mb_read);
        blob->seek = &px_mb_seek;
        blob->tell = &px_mb_tell;
        // Reads the memo file's header through the new stream; a null result means that header
        // cannot be used.
        blob->mb_head = get_mb_head(blob, stream);
        if (!blob->mb_head)
            fail(memoPath, QStringLiteral("заголовок файла примечаний повреждён"));
        const qint64 size = QFileInfo(memoPath).size();
        // A memo file must be whole 4096-byte blocks: 12288 bytes passes, 12000 fails as cut
        // short.
        if (size % 4096 != 0)
            fail(memoPath, QStringLiteral("файл примечаний обрезан (%1 байт, не кратно 4096)").arg(size));
    }
};

ParadoxTable::ParadoxTable(const QString &path) : d(std::make_unique<Impl>())
{
    d->path = path;
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("Файл [%1] не найден").arg(QDir::toNativeSeparators(path)));
    // The Impl is passed as the error handler's data, which is how onError finds the errors list.
    d->doc = PX_new3(&Impl::onError, nullptr, nullptr, nullptr, d.get());
    if (!d->doc)
        d->fail(path, QStringLiteral("нет памяти"));
    if (PX_open_file(d->doc, QFile::encodeName(path).constData()) < 0)
        d->fail(path, QStringLiteral("это не таблица Paradox или её заголовок повреждён"));

    const pxhead_t *head = d->doc->px_head;
    // Only indexed and non-indexed data files pass; any other file kind fails with its type
    // number.
    if (head->px_filetype != pxfFileTypIndexDB && head->px_filetype != pxfFileTypNonIndexDB)
        d->fail(path, QStringLiteral("это не файл данных Paradox (тип %1)").arg(int(head->px_filetype)));
    if (head->px_encryption != 0)
        d->fail(path, QStringLiteral("таблица защищена паролем"));
    // Every data block the header counts must be there: a cut file would
    // otherwise read as rows of zeros or as fewer rows.
    const qint64 blockSize = qint64(head->px_maxtablesize) * 0x400;
    const qint64 needed = qint64(head->px_headersize) + qint64(head->px_fileblocks) * blockSize;
    const qint64 size = QFileInfo(path).size();
    if (blockSize <= 0 || size < needed)
        d->fail(path, QStringLiteral("файл обрезан: %1 байт вместо %2").arg(size).arg(needed));
    // Also rejects a negative count; e.g. 100 records of 50 bytes (5000 bytes) must fit inside the
    // data blocks the header counts.
    if (head->px_numrecords < 0 || qint64(head->px_numrecords) * head->px_recordsize
                                       > qint64(head->px_fileblocks) * blockSize)
        d->fail(path, QStringLiteral("число записей в заголовке (%1) не умещается в файле").arg(head->px_numrecords));

    int offset = 0;
    bool hasMemo = false;
    for (int i = 0; i < PX_get_num_fields(d->doc); ++i) {
        const pxfield_t *f = PX_get_field(d->doc, i);
        ParadoxField field;
        // A field without a name becomes an empty name rather than failing.
        field.name = QString::fromLatin1(f->px_fname ? f->px_fname : "");
        field.type = typeOf(f->px_ftype);
        field.length = f->px_flen;
        field.decimals = f->px_fdc;
        if (field.type == ParadoxType::Unknown)
            d->fail(path, QStringLiteral("поле [%1] неизвестного типа %2").arg(field.name).arg(int(f->px_ftype)));
        hasMemo = hasMemo || storedInMemoFile(field.type);
        d->fields << field;
        d->offsets << offset;
        offset += f->px_flen;
    }
    // The offsets are built from the field lengths, so a record size that differs would misplace
    // every field after the mismatch.
    if (offset != PX_get_recordsize(d->doc))
        d->fail(path, QStringLiteral("длина записи не совпадает с полями"));
    // At least one byte, so the buffer has storage even for a table without fields.
    d->record.resize(qMax(offset, 1));

    // Page 0 means the header names none: windows-1251 is used and codePageAssumed() reports it; a
    // named page must decode or opening fails.
    d->codePage = head->px_doscodepage;
    if (d->codePage == 0) {
        d->codePageAssumed = true;
        d->codec = "windows-1251";
    } else {
        const QString codec = codePageCodec(d->codePage);
        if (codec.isEmpty())
            d->fail(path, QStringLiteral("кодовая страница %1 не поддерживается").arg(d->codePage));
        d->codec = codec.toLatin1();
    }
    d->rows = PX_get_num_records(d->doc);

    if (hasMemo) {
        d->memoPath = memoFileBeside(path);
        // Without the memo file only the short memos kept in the record can be
        // read; a row that needs the file fails then, naming it.
        if (!d->memoPath.isEmpty())
            d->attachMemoFile();
    }
    // Discards messages left from opening so the first failing row() does not report them.
    d->takeErrors();
}

ParadoxTable::~ParadoxTable()
{
    if (d->doc) {
        PX_close(d->doc);
        PX_delete(d->doc);
    }
}

const QString &ParadoxTable::path() const { return d->path; }
const QList<ParadoxField> &ParadoxTable::fields() const { return d->fields; }
int ParadoxTable::codePage() const { return d->codePage; }
bool ParadoxTable::codePageAssumed() const { return d->codePageAssumed; }
int ParadoxTable::rowCount() const { return d->rows; }

// Reads record i into the shared buffer, so each call overwrites the bytes of the last. Every
// field is converted from its offset; the library's rc is above 0 for a value, 0 for empty and
// below 0 for a failure, which names the row counted from 1.
QVariantList ParadoxTable::row(int i)
{
    pxdoc_t *doc = d->doc;
    char *rec = d->record.data();
    if (!PX_get_record(doc, i, rec))
        d->fail(d->path, QStringLiteral("запись %1 не читается").arg(i + 1));
    QVariantList out;
    out.reserve(d->fields.size());
    for (int f = 0; f < d->fields.size(); ++f) {
        const ParadoxField &field = d->fields.at(f);
        char *data = rec + d->offsets.at(f);
        const int len = field.length;
        QVariant v;
        int rc = 0;
        // An empty field is all zero bytes in every kind (pxlib reads an
        // empty long or date as -2147483648).
        if (std::all_of(data, data + len, [](char c) { return c == 0; })) {
            out << v;
            continue;
        }
        switch (field.type) {
        case ParadoxType::Alpha: {
            char *s = nullptr;
            rc = PX_get_data_alpha(doc, data, len, &s);
            if (rc > 0 && s) {
                // The value ends at its first NUL within the field length; the library's copy is
                // decoded in the table's code page and then freed with the document's own free.
                v = d->text(s, int(qstrnlen(s, len)));
                doc->free(doc, s);
            }
            break;
        }
        case ParadoxType::Short: {
            short value = 0;
            if ((rc = PX_get_data_short(doc, data, len, &value)) > 0)
                v = qint64(value);
            break;
        }
        case ParadoxType::Long:
        case ParadoxType::AutoInc: {
            long value = 0;
            if ((rc = PX_get_data_long(doc, data, len, &value)) > 0)
                v = qint64(value);
            break;
        }
        case ParadoxType::Number:
        case ParadoxType::Currency: {
            double value = 0;
            if ((rc = PX_get_data_double(doc, data, len, &value)) > 0)
                v = value;
            break;
        }
        case ParadoxType::Bcd: {
            char *s = nullptr;
            // The library hands BCD back as text, parsed here as a double; text that does not
            // parse is reported like a read failure.
            rc = PX_get_data_bcd(doc, reinterpret_cast<unsigned char *>(data), field.decimals, &s);
            if (rc > 0 && s) {
                bool ok = false;
                const double value = QByteArray(s).trimmed().toDouble(&ok);
                doc->free(doc, s);
                if (!ok)
                    rc = -1;
                else
                    v = value;
            }
            break;
        }
        case ParadoxType::Logical: {
            char value = 0;
            // Any nonzero byte reads as true.
            if ((rc = PX_get_data_byte(doc, data, len, &value)) > 0)
                v = value != 0;
            break;
        }
        case ParadoxType::Date: {
            long value = 0;
            if ((rc = PX_get_data_long(doc, data, len, &value)) > 0)
                v = QDate::fromJulianDay(qint64(value) + kJulianDayOfDayZero);
            break;
        }
        case ParadoxType::Time: {
            long value = 0;
            if ((rc = PX_get_data_long(doc, data, len, &value)) > 0) {
                // Time is milliseconds since midnight; anything outside one day is reported as
                // unreadable.
                if (value < 0 || value >= kMsPerDay)
                    rc = -1;
                else
                    v = QTime::fromMSecsSinceStartOfDay(int(value));
            }
            break;
        }
        case ParadoxType::Timestamp: {
            double value = 0;
            if ((rc = PX_get_data_double(doc, data, len, &value)) > 0) {
                // Fractions of a millisecond are dropped; e.g. 90000000 ms is day 1 (1 January of
                // year 1) at 01:00.
                const qint64 ms = qint64(value);
                const QDate day = QDate::fromJulianDay(ms / kMsPerDay + kJulianDayOfDayZero);
                v = QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(ms % kMsPerDay)));
            }
            break;
        }
        case ParadoxType::Memo:
        case ParadoxType::FormattedMemo:
        case ParadoxType::Blob:
        case ParadoxType::Ole:
        case ParadoxType::Graphic: {
            char *s = nullptr;
            int mod = 0, size = 0;
            // Graphic fields have their own getter; the other four share the blob getter.
            rc = field.type == ParadoxType::Graphic ? PX_get_data_graphic(doc, data, len, &mod, &size, &s)
                                                    : PX_get_data_blob(doc, data, len, &mod, &size, &s);
            // A failure, or a size without data, means the library could not fetch the value from
            // the memo file.
            if (rc < 0 || (rc > 0 && size > 0 && !s)) {
                // The value is in the memo file: name that file.
                const QString lib = d->takeErrors();
                // No memo file was found at opening, so the message names the NAME.MB expected
                // beside the table.
                if (d->memoPath.isEmpty())
                    throw Error(QStringLiteral("Файл [%1]: запись %2, поле [%3]: нет файла примечаний %4.MB")
                                    .arg(QDir::toNativeSeparators(d->path)).arg(i + 1)
                                    .arg(field.name, QFileInfo(d->path).completeBaseName()));
                // The library's errors are put back so fail() appends them after naming the memo
                // file.
                d->errors << lib;
                d->fail(d->memoPath, QStringLiteral("запись %1, поле [%2]").arg(i + 1).arg(field.name));
            }
            if (rc > 0 && s) {
                // Memo and formatted memo are decoded as text; Blob, OLE and Graphic stay raw
                // bytes.
                const bool text = field.type == ParadoxType::Memo || field.type == ParadoxType::FormattedMemo;
                if (text) {
                    // Memos may end in NUL bytes.
                    int n = size;
                    while (n > 0 && s[n - 1] == '\0')
                        --n;
                    v = d->text(s, n);
                } else {
                    v = QByteArray(s, size);
                }
                doc->free(doc, s);
            }
            // A zero-length value ends with rc 0, so it never counts as a failure below.
            if (rc > 0 && size == 0)
                rc = 0;
            break;
        }
        case ParadoxType::Bytes: {
            char *s = nullptr;
            if ((rc = PX_get_data_bytes(doc, data, len, &s)) > 0 && s) {
                // The whole declared length is kept, zero bytes included.
                v = QByteArray(s, len);
                doc->free(doc, s);
            }
            break;
        }
        // The constructor refuses Unknown fields, so this only keeps the switch complete; the
        // value stays null.
        case ParadoxType::Unknown:
            break;
        }
        // Any branch that set rc below 0 ends the row here with the file, row and field named.
        if (rc < 0)
            d->fail(d->path, QStringLiteral("запись %1, поле [%2]").arg(i + 1).arg(field.name));
        out << v;
    }
    return out;
}

} // namespace kv
