#pragma once
// One Paradox table file (.DB) with its memo file (.MB), read through pxlib:
// the fields as the header declares them and the rows as Qt values. Text is
// decoded in the code page the header names. Used to bring a shop's tables
// from the program it used before into the catalogue and the register.
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace kv {

enum class ParadoxType {
    Alpha, Date, Short, Long, Currency, Number, Logical, Memo, Blob, FormattedMemo, Ole, Graphic, Time,
    Timestamp, AutoInc, Bcd, Bytes, Unknown
};

struct ParadoxField
{
    QString name;
    ParadoxType type = ParadoxType::Unknown;
    int length = 0;   // bytes in the record
    int decimals = 0; // BCD fields
};

QString paradoxTypeName(ParadoxType type);

// The QStringDecoder name of a DOS or Windows code page ("windows-1251",
// "IBM866"); empty when Qt cannot decode it.
QString codePageCodec(int codePage);

class ParadoxTable
{
public:
    // Opens the table and, when the table has memo or blob fields, the .MB
    // file beside it (any letter case). kv::Error names the file when it
    // cannot be opened, is damaged or shorter than its header says, or when
    // its code page cannot be decoded.
    explicit ParadoxTable(const QString &path);
    ~ParadoxTable();
    ParadoxTable(const ParadoxTable &) = delete;
    ParadoxTable &operator=(const ParadoxTable &) = delete;

    const QString &path() const;
    const QList<ParadoxField> &fields() const;
    int codePage() const;  // as declared in the header (0: none declared)
    bool codePageAssumed() const; // none declared: Windows-1251 assumed
    int rowCount() const;

    // The values of row i (0-based), one per field: QString for alpha and
    // memo fields, qint64 for short, long and autoincrement fields, double
    // for number, currency and BCD fields, bool, QDate, QTime, QDateTime,
    // QByteArray for blobs; a null QVariant for an empty field. kv::Error
    // names the file (or the memo file) and the row when it cannot be read.
    QVariantList row(int i);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kv
