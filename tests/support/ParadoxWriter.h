/*
 * Builds a Paradox table file from a field list and rows of QVariant values through pxlib, plus an
 * .MB file beside it when any field is a memo or blob. writeParadoxTable creates the file, sets
 * the code page and key count, then packs each row into one zero-filled record buffer, field by
 * field, and appends it. PxField gives each field's kind, byte width and decimals, and paradoxDay
 * turns a date into the day count stored for dates and timestamps. A pxlib failure or a field kind
 * the switch does not handle throws std::runtime_error.
 */
#pragma once
// Paradox tables for tests, written with pxlib's own writing functions (the
// tests never carry a Paradox file of any real product). A null value leaves
// the field empty; texts are encoded in the table's code page.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QTime>
#include <QVariant>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern "C" {
#include <paradox.h>
}

namespace kvtest {

// One column of the table; the list order is the order of the fields inside each record, since the
// writer steps through the record by each length in turn.
struct PxField
{
    QString name;
    int type = pxfAlpha; // pxfAlpha, pxfShort, ...
    int length = 0;      // bytes in the record
    int decimals = 0;    // BCD
};

// The day number is the Julian day shifted by a fixed offset, so a date whose toJulianDay is
// 1721426 gives 1.
inline long paradoxDay(const QDate &d) { return long(d.toJulianDay() - 1721425); }

// Writes path and, when a field is a memo or blob, the .MB file beside it.
// primaryKeys > 0 makes a keyed table (the first fields are its key), as the
// tables of a documentation are.
inline void writeParadoxTable(const QString &path, const QList<PxField> &fields, const QList<QVariantList> &rows,
                              int codePage = 1251, int primaryKeys = 0)
{
    // Code page 866 maps to the IBM866 codec and any other number to a Windows codec name, so 1251
    // gives windows-1251.
    const QByteArray codec = codePage == 866 ? QByteArray("IBM866") : "windows-" + QByteArray::number(codePage);
    QStringEncoder encode(codec.constData());
    pxdoc_t *doc = PX_new();
    // The document owns and frees the field list and its names.
    auto *list = static_cast<pxfield_t *>(std::calloc(size_t(fields.size()), sizeof(pxfield_t)));
    bool memo = false;
    for (int i = 0; i < fields.size(); ++i) {
        // toLatin1 turns characters outside Latin-1 into question marks, so field names should
        // stay within that range.
        list[i].px_fname = strdup(fields.at(i).name.toLatin1().constData());
        list[i].px_ftype = char(fields.at(i).type);
        list[i].px_flen = fields.at(i).length;
        list[i].px_fdc = fields.at(i).decimals;
        // A single memo or blob field is enough to require the .MB file.
        memo = memo || fields.at(i).type == pxfMemoBLOb || fields.at(i).type == pxfBLOb;
    }
    if (PX_create_file(doc, list, int(fields.size()), QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) < 0)
        throw std::runtime_error("PX_create_file failed");
    // The code page and key count are set on the open document after the file has been created.
    PX_set_value(doc, "codepage", float(codePage));
    if (primaryKeys > 0)
        PX_set_value(doc, "numprimkeys", float(primaryKeys));
    if (memo) {
        const QFileInfo fi(path);
        // The blob file has the table's base name in the same directory, so /t/ORDERS.DB gets
        // /t/ORDERS.MB.
        const QString mb = fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".MB"));
        if (PX_set_blob_file(doc, QFile::encodeName(mb).constData()) < 0)
            throw std::runtime_error("PX_set_blob_file failed");
    }
    QByteArray record(PX_get_recordsize(doc), '\0');
    for (const QVariantList &row : rows) {
        // Cleared for each row, so a null value, which writes nothing, leaves its field as zero
        // bytes rather than the previous row's data.
        record.fill('\0');
        char *data = record.data();
        for (int i = 0; i < fields.size(); ++i) {
            const PxField &f = fields.at(i);
            // Each row needs at least as many values as there are fields; any extra values are
            // ignored.
            const QVariant &v = row.at(i);
            if (!v.isNull()) {
                switch (f.type) {
                case pxfAlpha: {
                    QByteArray bytes = encode(v.toString());
                    PX_put_data_alpha(doc, data, f.length, bytes.data());
                    break;
                }
                case pxfMemoBLOb:
                case pxfBLOb: {
                    QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                                            : QByteArray(encode(v.toString()));
                    // An empty memo or blob is not written and stays zero bytes, as a null would.
                    if (!bytes.isEmpty())
                        PX_put_data_blob(doc, data, f.length, bytes.data(), int(bytes.size()));
                    break;
                }
                case pxfShort: PX_put_data_short(doc, data, f.length, short(v.toLongLong())); break;
                case pxfLong:
                case pxfAutoInc: PX_put_data_long(doc, data, f.length, int(v.toLongLong())); break;
                case pxfNumber:
                case pxfCurrency: PX_put_data_double(doc, data, f.length, v.toDouble()); break;
                // Any non-zero number becomes 1 and zero becomes 0.
                case pxfLogical: PX_put_data_byte(doc, data, f.length, char(v.toLongLong() != 0)); break;
                case pxfDate: PX_put_data_long(doc, data, f.length, int(paradoxDay(v.toDate()))); break;
                // Milliseconds since midnight, so 01:00:00 is stored as 3600000.
                case pxfTime: PX_put_data_long(doc, data, f.length, v.toTime().msecsSinceStartOfDay()); break;
                case pxfTimestamp: {
                    const QDateTime dt = v.toDateTime();
                    PX_put_data_double(doc, data, f.length,
                                       double(paradoxDay(dt.date())) * 86400000.0 + dt.time().msecsSinceStartOfDay());
                    break;
                }
                case pxfBCD: {
                    // The value is passed as fixed-point text with the field's decimals, so 12.5
                    // with 2 decimals becomes "12.50".
                    QByteArray text = QByteArray::number(v.toDouble(), 'f', f.decimals);
                    PX_put_data_bcd(doc, data, f.decimals, text.data());
                    break;
                }
                default: throw std::runtime_error("field kind not written by the tests");
                }
            }
            // Advanced for null values too, so each field starts at the sum of the lengths of the
            // fields before it.
            data += f.length;
        }
        if (PX_put_record(doc, record.data()) < 0)
            throw std::runtime_error("PX_put_record failed");
    }
    PX_close(doc);
    PX_delete(doc);
}

} // namespace kvtest
