/*
 * Loads, saves and totals a window order made of positions. File loading reads the header, checks
 * the version stamp and reads the body into a separate temporary order, then moves that content
 * into this one, so a failed load leaves this order as it was. Writing follows the same field
 * order that ReadHeader and ReadBody read back. The checked flag of each position decides what
 * Total, CollectMaterials and the FirstChecked/NextChecked walk include. Every change to the
 * position list except ReplacePosition resets the walk cursor to -1, so a walk must be restarted
 * after such a change.
 */
#include "Order.h"

#include "model/ModelStream.h"
#include "tools/Messages.h"
#include "tools/Win1251.h"

#include <algorithm>
#include <exception>

namespace kv {

namespace {

// Least bytes a stored position takes in any layout: ten records and six
// strings of its own, and per sash the point, side and material counts and
// the composition flag.
constexpr qsizetype kPositionMinBytes = 10 * kRecordBytes + 6 * kStringBytes + 2 * 4 * kRecordBytes;

QString loadErrorText(const QString &detail)
{
    return QStringLiteral("Ошибка загрузки заказа!\r\n(%1)").arg(detail);
}

// A currency item is two records.
constexpr qsizetype kCurrencyItemBytes = 2 * kRecordBytes;

} // namespace

// Writes the count first because LoadRates reads the count before the items.
void SaveRates(TSpecStream &s, const TkvfCurrencyList &rates)
{
    WriteInt(s, rates.count());
    for (int i = 0; i < rates.count(); ++i)
        rates.at(i).SaveToStream(s);
}

TkvfCurrencyList LoadRates(TSpecStream &s, const QString &stamp)
{
    TkvfCurrencyList rates;
    // The count is read together with the least size one currency item takes.
    const qint32 n = ReadCount(s, kCurrencyItemBytes);
    for (qint32 i = 0; i < n; ++i) {
        auto item = std::make_unique<TkvfCurrencyItem>();
        // Each rate is read with the order's stamp, so it follows the layout of the file's
        // version.
        item->LoadFromStream(s, stamp);
        rates.add(std::move(item));
    }
    return rates;
}

TkvfOrder::TkvfOrder()
{
    // Both creation times take the same moment; the order date keeps only the day.
    const OleDate now = toOleDate(QDateTime::currentDateTime());
    Created = now;
    Created2 = now;
    OrderDate = toOleDate(QDate::currentDate());
}

TkvfOrder::~TkvfOrder() = default;

TkvfConstruction &TkvfOrder::AddPosition()
{
    // The new position already points back at this order; the overload below sets that pointer
    // again anyway.
    return AddPosition(std::make_unique<TkvfConstruction>(this));
}

TkvfConstruction &TkvfOrder::AddPosition(std::unique_ptr<TkvfConstruction> position)
{
    // The back pointer is set before ownership moves, so it is always set for each stored
    // position.
    position->Order = this;
    m_positions.push_back(std::move(position));
    return *m_positions.back();
}

void TkvfOrder::DeletePosition(int i)
{
    // There is no bounds check: i must be a valid index.
    m_positions.erase(m_positions.begin() + i);
    m_cursor = -1;
}

std::unique_ptr<TkvfConstruction> TkvfOrder::TakePosition(int i)
{
    // at() throws std::out_of_range for a bad index before anything is removed.
    std::unique_ptr<TkvfConstruction> p = std::move(m_positions.at(size_t(i)));
    m_positions.erase(m_positions.begin() + i);
    m_cursor = -1;
    return p;
}

TkvfConstruction &TkvfOrder::InsertPosition(int i, std::unique_ptr<TkvfConstruction> position)
{
    position->Order = this;
    // The index is clamped to the list: on four positions, i = -3 inserts at the front and i = 99
    // appends.
    const auto at = m_positions.begin() + qBound(0, i, int(m_positions.size()));
    m_cursor = -1;
    return **m_positions.insert(at, std::move(position));
}

TkvfConstruction &TkvfOrder::ReplacePosition(int i, std::unique_ptr<TkvfConstruction> position)
{
    position->Order = this;
    // The old position is destroyed here. The walk cursor keeps its value because the count does
    // not change.
    m_positions.at(size_t(i)) = std::move(position);
    return *m_positions[size_t(i)];
}

void TkvfOrder::ClearPositions()
{
    m_positions.clear();
    m_cursor = -1;
}

TkvfConstruction *TkvfOrder::FindPosition(const QString &posNo)
{
    // Both sides are upper-cased by Windows-1251 rules, so "a12" finds "A12". The first match in
    // list order wins.
    const QString key = cp1251::toUpper(posNo);
    for (const auto &p : m_positions)
        if (cp1251::toUpper(p->PosNo) == key)
            return p.get();
    return nullptr;
}

int TkvfOrder::CheckedCount() const
{
    return int(std::count_if(m_positions.begin(), m_positions.end(),
                             [](const auto &p) { return p->Checked; }));
}

TkvfConstruction *TkvfOrder::FirstChecked()
{
    // Starts at -1 so that the pre-increment in NextChecked looks at index 0 first.
    m_cursor = -1;
    return NextChecked();
}

TkvfConstruction *TkvfOrder::NextChecked()
{
    while (++m_cursor < PositionCount())
        if (m_positions[m_cursor]->Checked)
            return m_positions[m_cursor].get();
    // Past the end, the cursor rests at the count, so later calls keep returning nullptr until
    // FirstChecked runs.
    m_cursor = PositionCount();
    return nullptr;
}

Money TkvfOrder::Total() const
{
    // Only checked positions count, so with none checked the total is zero.
    Money sum;
    for (const auto &p : m_positions)
        if (p->Checked)
            sum += p->PositionCost();
    return sum;
}

Money TkvfOrder::VATAmount() const
{
    // With GetTotalNDS off, the tax is zero whatever NDSTax holds.
    if (!GetTotalNDS)
        return Money();
    // The amount as it stands times the single-precision rate, exactly, rounded once.
    return Money::fromRaw(roundProduct(Total().raw(), double(NDSTax), 100));
}

Money TkvfOrder::TotalWithVAT() const
{
    return Total() + VATAmount();
}

void TkvfOrder::SortByPosNo()
{
    // std::sort is not stable, so positions with equal numbers may end up in any order among
    // themselves.
    std::sort(m_positions.begin(), m_positions.end(), [](const auto &a, const auto &b) {
        return cp1251::compare(a->PosNo, b->PosNo) < 0;
    });
    m_cursor = -1;
}

void TkvfOrder::SortByName()
{
    std::sort(m_positions.begin(), m_positions.end(), [](const auto &a, const auto &b) {
        return cp1251::compare(a->PosName, b->PosName) < 0;
    });
    m_cursor = -1;
}

void TkvfOrder::CollectMaterials(TkvfMatList *list) const
{
    // A null list is ignored. Otherwise each checked position appends its materials to the list,
    // in position order.
    if (!list)
        return;
    for (const auto &p : m_positions)
        if (p->Checked)
            p->AddMaterials(*list);
}

// ---- Files -----------------------------------------------------------------

bool TkvfOrder::SaveToFile(const QString &fileName)
{
    // The stamp and signature change only after a successful write, so a failed save keeps those
    // of the file that was loaded.
    if (!SaveStreamToFile(fileName, [this](TSpecStream &s) { SaveToStream(s); },
                          QStringLiteral("Ошибка сохранения заказа!\r\n(%1)")))
        return false;
    Stamp = stamps::Order;
    Signature = FileSignature;
    return true;
}

TkvfLoadResult TkvfOrder::LoadFromFile(const QString &fileName)
{
    QByteArray data;
    // A failed read has already been reported through loadErrorText, and the default result is
    // returned.
    if (!ReadWholeFile(fileName, data, loadErrorText))
        return {};
    return LoadFromData(data);
}

TkvfLoadResult TkvfOrder::LoadFromData(const QByteArray &data)
{
    TkvfLoadResult result;
    try {
        TSpecStream stream(data);
        // Reading goes into a separate order, so an exception part way through leaves this order's
        // content untouched.
        TkvfOrder fresh;
        fresh.ReadHeader(stream);
        // The stamp is checked before the body is read, because the body layout depends on it. A
        // refusal returns the default result, which drops any converted flag set here.
        if (!AcceptFileStamp(fresh.Stamp, stamps::Order,
                             QStringLiteral("Необходимо конвертировать файл заказа!\r\n"
                                            "Загружаемая версия: %1\r\nТекущая версия: %2"),
                             QStringLiteral("Вы пытаетесь открыть заказ, созданный более новой версией "
                                            "программы, чем текущая.\r\nДанный модуль технолога "
                                            "поддерживает файлы заказа\r\nверсии не старше: %1!\r\n"
                                            "Загружаемая версия: %2"),
                             result.converted))
            return {};
        fresh.ReadBody(stream);
        // Content moves in only after both the header and the body have been read whole.
        TakeContentFrom(fresh);
        result.loaded = true;
    } catch (const Error &e) {
        // Read errors of both kinds end in the error box, and the result stays not loaded.
        ShowErrorBox(loadErrorText(e.text()));
    } catch (const std::exception &e) {
        ShowErrorBox(loadErrorText(QString::fromLocal8Bit(e.what())));
    }
    return result;
}

// ---- Stream layout ---------------------------------------------------------

void TkvfOrder::SaveToStream(TSpecStream &s) const
{
    // The order of writes must match ReadHeader followed by ReadBody exactly. The stamp written is
    // always the current one, not the Stamp field.
    WriteString(s, FileSignature);
    WriteString(s, stamps::Order);
    WriteInt(s, Reserved1);
    WriteInt(s, Reserved2);
    WriteDateTime(s, Created);
    WriteDateTime(s, Created2);
    WriteInt(s, Reserved3);
    WriteString(s, OrderNo);
    WriteString(s, AltOrderNo);
    WriteString(s, Customer);
    WriteString(s, ObjectName);
    WriteString(s, Address);
    WriteString(s, Phone);
    WriteString(s, Remark);
    WriteDateTime(s, OrderDate);
    WriteBool(s, OrderDateSet);
    WriteString(s, ProfSys);
    WriteString(s, InnerColor);
    WriteString(s, OuterColor);
    WriteString(s, FurnSys);
    WriteString(s, FurnColor);
    WriteString(s, Handle);
    // The four technical types are always written, which is the newer layout that ReadBody expects
    // for current stamps.
    WriteInt(s, FalzType);
    WriteInt(s, DornType);
    WriteInt(s, StulpType);
    WriteInt(s, OpenType);
    WriteInt(s, PriceGroupNo);
    WriteReal(s, NDSTax);
    WriteBool(s, GetTotalNDS);
    WriteBool(s, ShowIncludeNDS);
    SaveRates(s, Rates);
    WriteInt(s, Currency);
    // The notes are stored as a single text string and split again by TextToStrings on load.
    WriteString(s, StringsToText(Notes));
    WriteInt(s, PositionCount());
    for (const auto &p : m_positions)
        p->SaveToStream(s);
}

void TkvfOrder::LoadFromStream(TSpecStream &stream)
{
    // Reads into a separate order in the same way as LoadFromData, but without the stamp check or
    // the error box, so exceptions reach the caller.
    TkvfOrder fresh;
    fresh.ReadHeader(stream);
    fresh.ReadBody(stream);
    TakeContentFrom(fresh);
}

void TkvfOrder::ReadHeader(TSpecStream &s)
{
    // The signature is read but not compared with anything here.
    Signature = ReadString(s);
    Stamp = ReadString(s);
    // Every later value depends on the stamp: one that names no version
    // means this is not an order file of any version.
    if (!IsValidStamp(Stamp))
        throw StreamReadError(QStringLiteral("Неверная версия файла: [%1]").arg(Stamp));
    Reserved1 = ReadInt(s);
    Reserved2 = ReadInt(s);
    Created = ReadDateTime(s);
    Created2 = ReadDateTime(s);
    Reserved3 = ReadInt(s);
}

void TkvfOrder::ReadBody(TSpecStream &s)
{
    OrderNo = ReadString(s);
    AltOrderNo = ReadString(s);
    Customer = ReadString(s);
    ObjectName = ReadString(s);
    Address = ReadString(s);
    Phone = ReadString(s);
    Remark = ReadString(s);
    OrderDate = ReadDateTime(s);
    OrderDateSet = ReadBool(s);
    ProfSys = ReadString(s);
    InnerColor = ReadString(s);
    OuterColor = ReadString(s);
    FurnSys = ReadString(s);
    FurnColor = ReadString(s);
    Handle = ReadString(s);
    // Files older than the technical-types stamp hold two strings at this point. They are skipped,
    // and the four type fields keep the defaults of the new order.
    if (IsStampOlder(Stamp, stamps::OrderTechnicalTypes)) {
        ReadString(s);
        ReadString(s);
    } else {
        FalzType = ReadInt(s);
        DornType = ReadInt(s);
        StulpType = ReadInt(s);
        OpenType = ReadInt(s);
    }
    PriceGroupNo = ReadInt(s);
    NDSTax = ReadSingle(s);
    GetTotalNDS = ReadBool(s);
    ShowIncludeNDS = ReadBool(s);
    Rates = LoadRates(s, Stamp);
    Currency = ReadInt(s);
    Notes = TextToStrings(ReadString(s));
    // The position count is read with the least size a position can take in any layout.
    const qint32 n = ReadCount(s, kPositionMinBytes);
    m_positions.clear();
    m_positions.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        // Each position gets this order as its owner and reads with the file's stamp, so it
        // follows that version's layout.
        auto p = std::make_unique<TkvfConstruction>(this);
        p->LoadFromStream(s, Stamp);
        m_positions.push_back(std::move(p));
    }
    m_cursor = -1;
}

void TkvfOrder::TakeContentFrom(TkvfOrder &o)
{
    // Strings and lists are moved, and plain values are copied, from the temporary order.
    Signature = std::move(o.Signature);
    Stamp = std::move(o.Stamp);
    Reserved1 = o.Reserved1;
    Reserved2 = o.Reserved2;
    Created = o.Created;
    Created2 = o.Created2;
    Reserved3 = o.Reserved3;
    OrderNo = std::move(o.OrderNo);
    AltOrderNo = std::move(o.AltOrderNo);
    Customer = std::move(o.Customer);
    ObjectName = std::move(o.ObjectName);
    Address = std::move(o.Address);
    Phone = std::move(o.Phone);
    Remark = std::move(o.Remark);
    OrderDate = o.OrderDate;
    OrderDateSet = o.OrderDateSet;
    ProfSys = std::move(o.ProfSys);
    InnerColor = std::move(o.InnerColor);
    OuterColor = std::move(o.OuterColor);
    FurnSys = std::move(o.FurnSys);
    FurnColor = std::move(o.FurnColor);
    Handle = std::move(o.Handle);
    Material = o.Material;
    FalzType = o.FalzType;
    DornType = o.DornType;
    StulpType = o.StulpType;
    OpenType = o.OpenType;
    PriceGroupNo = o.PriceGroupNo;
    NDSTax = o.NDSTax;
    GetTotalNDS = o.GetTotalNDS;
    ShowIncludeNDS = o.ShowIncludeNDS;
    Rates = std::move(o.Rates);
    Currency = o.Currency;
    Notes = std::move(o.Notes);
    // The lists are swapped rather than moved, so the other order takes this order's old positions
    // and destroys them with itself.
    m_positions.swap(o.m_positions);
    // After the swap, the back pointers in both lists are corrected, so no position points at the
    // order that no longer holds it.
    for (auto &p : m_positions)
        p->Order = this;
    for (auto &p : o.m_positions)
        p->Order = &o;
    m_cursor = -1;
}

} // namespace kv
