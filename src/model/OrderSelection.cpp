/*
 * Turns order file paths into "%" references and back, and keeps a selection of positions taken
 * from several order files, which it refreshes or collects materials from by reading those files
 * again. Each item's reference is resolved through PathOf against OrdersDir under PathRules before
 * any read. OrderRun keeps the last order it read, so neighbouring items of one file cost one
 * read. A load parses into a separate selection and moves the content over through TakeContentFrom
 * only after the whole body has been read, so a failed load leaves this selection as it was.
 */
#include "OrderSelection.h"

#include "core/Globals.h"
#include "model/ModelStream.h"
#include "tools/Messages.h"
#include "tools/StoredPath.h"
#include "tools/WaitCursor.h"
#include "tools/Win1251.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <exception>
#include <optional>

namespace kv {

// ---- Order file references -------------------------------------------------

PathStyle NativePathStyle()
{
#ifdef Q_OS_WIN
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

namespace {

QChar separatorOf(PathStyle style)
{
    return style == PathStyle::Windows ? QLatin1Char('\\') : QLatin1Char('/');
}

QString normalised(const QString &path, PathStyle style)
{
    // Posix keeps the path exactly as given, case and separators included, so references are
    // compared byte for byte.
    if (style == PathStyle::Posix)
        return path;
    QString p = path;
    // Windows form: "c:/Orders/a.kvf" becomes "C:\ORDERS\A.KVF", upper-cased by Windows-1251
    // rules, so spellings that differ only in case or separator compare equal.
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return cp1251::toUpper(p);
}

QString baseOf(const QString &base, PathStyle style)
{
    QString b = normalised(base, style);
    const QChar sep = separatorOf(style);
    // Trailing separators are chopped so "C:\ORDERS\" and "C:\ORDERS" give one base, and the
    // callers add exactly one separator after it.
    while (b.endsWith(sep))
        b.chop(1);
    return b;
}

// A base with a drive letter or on a network share can only name a Windows
// directory: paths under it follow the Windows rules on any platform.
PathStyle styleFor(const QString &base, PathStyle style)
{
    // An ASCII letter followed by a colon; the code-point test keeps a Cyrillic letter from
    // counting as a drive.
    const bool drive = base.size() >= 2 && base.at(0).isLetter() && base.at(0).unicode() < 128
        && base.at(1) == QLatin1Char(':');
    // The literal is two backslashes, the start of a network share path.
    const bool share = base.startsWith(QLatin1String("\\\\"));
    return drive || share ? PathStyle::Windows : style;
}

} // namespace

QString MakeRelativePath(const QString &base, const QString &path, PathStyle style)
{
    // The style is chosen from the base first, so on Posix a path under "D:\ORDERS" is still
    // upper-cased and backslashed.
    style = styleFor(base, style);
    const QString p = normalised(path, style);
    // An existing reference is returned normalised but otherwise unchanged; with an empty base
    // there is nothing to be relative to.
    if (p.startsWith(QLatin1Char('%')) || base.isEmpty())
        return p;
    const QString b = baseOf(base, style);
    // The separator in the test keeps "C:\ORDERS2\A.KVF" from counting as under "C:\ORDERS".
    // Example: base "C:\Orders", path "c:/orders/a.kvf" gives "C:\ORDERS\A.KVF" and then
    // "%\A.KVF".
    if (p.startsWith(b + separatorOf(style)))
        return QLatin1Char('%') + p.mid(b.size());
    return p;
}

QString ExpandRelativePath(const QString &base, const QString &ref, PathStyle style)
{
    style = styleFor(base, style);
    // A plain path comes back as a normalised absolute path.
    if (!ref.startsWith(QLatin1Char('%')))
        return normalised(ref, style);
    QString rest = ref.mid(1);
    // Windows installations write "%\dir\file"; their separators are ours too.
    if (rest.startsWith(QLatin1Char('\\')))
        rest.replace(QLatin1Char('\\'), separatorOf(style));
    rest = normalised(rest, style);
    const QChar sep = separatorOf(style);
    // Dropping a leading separator leaves exactly one separator between base and rest.
    if (rest.startsWith(sep))
        rest.remove(0, 1);
    return baseOf(base, style) + sep + rest;
}

// ---- Items -----------------------------------------------------------------

namespace {

// Checked, Width, Height, Count as records; four strings.
constexpr qsizetype kItemMinBytes = 4 * kRecordBytes + 4 * kStringBytes;

QString loadErrorText(const QString &detail)
{
    return QStringLiteral("Ошибка загрузки выборки!\r\n(%1)").arg(detail);
}

// Runs over items in order and reads each order file once per run of items
// of the same file, as the items are usually grouped by file.
class OrderRun
{
public:
    // The order at path, read when path differs from the last one asked for;
    // nullptr when that read failed (the failure is shown once).
    TkvfOrder *orderAt(const QString &path)
    {
        // m_last starts empty, so the first call always reads, even for an empty path.
        if (!m_last || *m_last != path) {
            m_last = path;
            // A file that failed once is not read again, so its error shows once.
            m_loaded = !m_failed.contains(path) && m_order.LoadFromFile(path).loaded;
            if (!m_loaded)
                m_failed.insert(path);
            // fresh is set for every new path, whether or not the read succeeded.
            m_fresh = true;
        } else {
            m_fresh = false;
        }
        // The pointer is to the one reused order object; the next call with another path reloads
        // it, so callers must not keep it from one item to the next.
        return m_loaded ? &m_order : nullptr;
    }
    // Whether the last orderAt read the file.
    bool fresh() const { return m_fresh; }

private:
    TkvfOrder m_order;
    std::optional<QString> m_last;
    bool m_loaded = false;
    bool m_fresh = false;
    QSet<QString> m_failed;
};

} // namespace

// The field order is the item's layout in the file and must match LoadFromStream.
void TkvfOrderSelectionItem::SaveToStream(TSpecStream &s) const
{
    WriteBool(s, Checked);
    WriteString(s, OrderNo);
    WriteString(s, PosNo);
    WriteReal(s, Width);
    WriteReal(s, Height);
    WriteInt(s, Count);
    WriteString(s, PosName);
    WriteString(s, OrderFileRef);
}

// The stamp is unused: every accepted stamp reads the same item layout.
void TkvfOrderSelectionItem::LoadFromStream(TSpecStream &s, const QString &)
{
    Checked = ReadBool(s);
    OrderNo = ReadString(s);
    PosNo = ReadString(s);
    Width = ReadSingle(s);
    Height = ReadSingle(s);
    Count = ReadInt(s);
    PosName = ReadString(s);
    OrderFileRef = ReadString(s);
}

// ---- Selection -------------------------------------------------------------

TkvfOrderSelection::TkvfOrderSelection()
    : OrdersDir(kv::OrdersDir)
{
    // Both creation stamps get the same moment; SelDate carries the date only.
    const OleDate now = toOleDate(QDateTime::currentDateTime());
    Created = now;
    Created2 = now;
    SelDate = toOleDate(QDate::currentDate());
}

TkvfOrderSelection::~TkvfOrderSelection() = default;

TkvfOrderSelectionItem &TkvfOrderSelection::AddItem()
{
    // Items are held through unique_ptr, so a reference returned here keeps its address as the
    // vector grows, until that item is deleted or the items are cleared.
    m_items.push_back(std::make_unique<TkvfOrderSelectionItem>());
    m_items.back()->Selection = this;
    return *m_items.back();
}

void TkvfOrderSelection::DeleteItem(int i)
{
    // No bounds check: i must be 0 to ItemCount() - 1.
    m_items.erase(m_items.begin() + i);
}

int TkvfOrderSelection::CheckedCount() const
{
    return int(std::count_if(m_items.begin(), m_items.end(),
                             [](const auto &i) { return i->Checked; }));
}

int TkvfOrderSelection::IndexOf(const QString &orderNo, const QString &posNo) const
{
    // Both sides are upper-cased by Windows-1251 rules; the first matching item wins.
    const QString o = cp1251::toUpper(orderNo), p = cp1251::toUpper(posNo);
    for (int i = 0; i < ItemCount(); ++i)
        if (cp1251::toUpper(m_items[i]->OrderNo) == o && cp1251::toUpper(m_items[i]->PosNo) == p)
            return i;
    return -1;
}

QString TkvfOrderSelection::FileRefOf(const QString &path) const
{
    // The reference depends on this selection's OrdersDir and PathRules, not on the current
    // configuration.
    return MakeRelativePath(OrdersDir, path, PathRules);
}

QString TkvfOrderSelection::PathOf(const TkvfOrderSelectionItem &item) const
{
    const QString path = ExpandRelativePath(OrdersDir, item.OrderFileRef, PathRules);
    // References written on Windows are upper-cased; the files keep their own case here.
    return PathRules == PathStyle::Posix ? ResolveStoredPath(path) : path;
}

void TkvfOrderSelection::Refresh(bool takeChecked)
{
    WaitCursor wait;
    OrderRun run;
    for (auto &item : m_items) {
        // Items of one file read it once only while they are adjacent: files f1, f2, f1 mean three
        // reads.
        TkvfOrder *order = run.orderAt(PathOf(*item));
        if (!order)
            continue;
        const TkvfConstruction *pos = order->FindPosition(item->PosNo);
        if (!pos)
            continue;
        if (takeChecked)
            item->Checked = pos->Checked;
        item->OrderNo = order->OrderNo;
        item->PosNo = pos->PosNo;
        const TkvfFlugel::Size size = pos->RebateSize();
        item->Width = float(size.Width);
        item->Height = float(size.Height);
        item->Count = pos->Count;
        item->PosName = pos->PosName;
    }
}

QString TkvfOrderSelection::OrderNumbersText() const
{
    QString text;
    OrderRun run;
    for (const auto &item : m_items) {
        const TkvfOrder *order = run.orderAt(PathOf(*item));
        // A repeated file inside a run and a file that could not be read add nothing. Files f1,
        // f1, f2, f1 give "N1,N2,N1".
        if (!order || !run.fresh())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += order->OrderNo;
    }
    return text;
}

void TkvfOrderSelection::CollectMaterials(TkvfMatList *list) const
{
    if (!list)
        return;
    OrderRun run;
    for (const auto &item : m_items) {
        // Unchecked items are skipped before orderAt, so they do not break a run: f1 checked, f2
        // unchecked, f1 checked reads f1 once.
        if (!item->Checked)
            continue;
        TkvfOrder *order = run.orderAt(PathOf(*item));
        if (!order)
            continue;
        if (const TkvfConstruction *pos = order->FindPosition(item->PosNo))
            pos->AddMaterials(*list);
    }
    // Sorting and repricing apply to the whole list, including entries that were in it before this
    // call.
    SortMaterialsByArticle(*list);
    RepriceMaterials(*list);
}

TkvfItemPosition TkvfOrderSelection::GetItemPosition(const TkvfOrderSelectionItem &item) const
{
    const QString path = PathOf(item);
    // A missing path or a non-file returns the empty handle without attempting a load.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    TkvfItemPosition result;
    // Each call has an order of its own, owned by the handle, so the position pointer stays valid
    // as long as the handle does.
    result.Order = std::make_unique<TkvfOrder>();
    if (!result.Order->LoadFromFile(path).loaded)
        return {};
    result.Position = result.Order->FindPosition(item.PosNo);
    if (!result.Position)
        return {};
    return result;
}

namespace {

// Byte-wise comparison of key lists, first difference decides.
template<typename... Keys>
bool lessByKeys(const TkvfOrderSelectionItem &a, const TkvfOrderSelectionItem &b, Keys... keys)
{
    // Keys are compared in the order given and the first difference decides; all equal gives
    // false, as std::sort needs.
    for (QString TkvfOrderSelectionItem::*key : {keys...}) {
        const int c = cp1251::compare(a.*key, b.*key);
        if (c != 0)
            return c < 0;
    }
    return false;
}

template<typename... Keys>
void sortItems(std::vector<std::unique_ptr<TkvfOrderSelectionItem>> &items, Keys... keys)
{
    // std::sort is not stable: items equal on every key may change their relative order.
    std::sort(items.begin(), items.end(),
              [=](const auto &a, const auto &b) { return lessByKeys(*a, *b, keys...); });
}

using Item = TkvfOrderSelectionItem;

} // namespace

void TkvfOrderSelection::SortByOrderNo()
{
    sortItems(m_items, &Item::OrderNo, &Item::PosNo);
}

void TkvfOrderSelection::SortByPosNo()
{
    sortItems(m_items, &Item::PosNo, &Item::OrderNo);
}

void TkvfOrderSelection::SortByPosName()
{
    sortItems(m_items, &Item::PosName, &Item::OrderNo, &Item::PosNo);
}

void TkvfOrderSelection::SortByOrderFile()
{
    sortItems(m_items, &Item::OrderFileRef, &Item::OrderNo, &Item::PosNo);
}

// ---- Files -----------------------------------------------------------------

bool TkvfOrderSelection::SaveToFile(const QString &fileName)
{
    // Signature and Stamp are set only after a successful write, since the file carries the
    // current stamp; after a failure they keep their old values.
    if (!SaveStreamToFile(fileName, [this](TSpecStream &s) { SaveToStream(s); },
                          QStringLiteral("Ошибка сохранения выборки!\r\n(%1)")))
        return false;
    Stamp = stamps::Selection;
    Signature = FileSignature;
    return true;
}

TkvfLoadResult TkvfOrderSelection::LoadFromFile(const QString &fileName)
{
    QByteArray data;
    if (!ReadWholeFile(fileName, data, loadErrorText))
        return {};
    return LoadFromData(data);
}

TkvfLoadResult TkvfOrderSelection::LoadFromData(const QByteArray &data)
{
    TkvfLoadResult result;
    try {
        TSpecStream s(data);
        // Everything is read into this separate object; this selection is untouched until
        // TakeContentFrom.
        TkvfOrderSelection fresh;
        fresh.Signature = ReadString(s);
        if (fresh.Signature != FileSignature) {
            ShowErrorBox(QStringLiteral("Данный файл не является файлом Velmar Tessaro!"));
            return {};
        }
        fresh.Stamp = ReadString(s);
        if (!IsValidStamp(fresh.Stamp))
            throw StreamReadError(QStringLiteral("Неверная версия файла: [%1]").arg(fresh.Stamp));
        if (!AcceptFileStamp(fresh.Stamp, stamps::Selection,
                             QStringLiteral("Необходимо конвертировать файл выборки!\r\n"
                                            "Загружаемая версия: %1\r\nТекущая версия: %2"),
                             QStringLiteral("Вы пытаетесь открыть выборку, созданную более новой версией "
                                            "программы, чем текущая.\r\nДанный модуль поддерживает файлы "
                                            "выборки\r\nверсии не старше: %1!\r\nЗагружаемая версия: %2"),
                             result.converted))
            return {};
        fresh.ReadBody(s);
        // Reached only once signature, stamp and the whole body have been read.
        TakeContentFrom(fresh);
        result.loaded = true;
    } catch (const Error &e) {
        ShowErrorBox(loadErrorText(e.text()));
    } catch (const std::exception &e) {
        ShowErrorBox(loadErrorText(QString::fromLocal8Bit(e.what())));
    }
    return result;
}

void TkvfOrderSelection::SaveToStream(TSpecStream &s) const
{
    // Signature and stamp are read by LoadFromData, the rest by ReadBody; the order here must
    // match both.
    WriteString(s, FileSignature);
    // The current stamp is always written, not Stamp, which may hold the stamp of an older loaded
    // file.
    WriteString(s, stamps::Selection);
    WriteInt(s, Reserved1);
    WriteInt(s, Reserved2);
    WriteDateTime(s, Created);
    WriteDateTime(s, Created2);
    WriteInt(s, Reserved3);
    WriteString(s, SelectionNo);
    WriteDateTime(s, SelDate);
    WriteString(s, Name);
    SaveRates(s, Rates);
    WriteInt(s, Currency);
    WriteInt(s, PriceGroupNo);
    WriteReal(s, NDSTax);
    WriteByte(s, RoundMode);
    WriteString(s, StringsToText(Notes));
    // The item count comes before the items, as ReadBody expects.
    WriteInt(s, ItemCount());
    for (const auto &item : m_items)
        item->SaveToStream(s);
}

void TkvfOrderSelection::ReadBody(TSpecStream &s)
{
    Reserved1 = ReadInt(s);
    Reserved2 = ReadInt(s);
    Created = ReadDateTime(s);
    Created2 = ReadDateTime(s);
    Reserved3 = ReadInt(s);
    SelectionNo = ReadString(s);
    SelDate = ReadDateTime(s);
    Name = ReadString(s);
    // The rates are read according to the file's stamp, whereas every item is read in one layout.
    Rates = LoadRates(s, Stamp);
    Currency = ReadInt(s);
    PriceGroupNo = ReadInt(s);
    NDSTax = ReadSingle(s);
    RoundMode = ReadByte(s);
    Notes = TextToStrings(ReadString(s));
    // kItemMinBytes, the smallest size an item can take, is passed along with the count.
    const qint32 n = ReadCount(s, kItemMinBytes);
    m_items.clear();
    m_items.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        auto item = std::make_unique<TkvfOrderSelectionItem>();
        // The back pointer names the object being read into; TakeContentFrom points it at the
        // receiving selection.
        item->Selection = this;
        item->LoadFromStream(s, Stamp);
        m_items.push_back(std::move(item));
    }
}

// OrdersDir and PathRules are not taken over: a loaded selection keeps this object's base and path
// rules.
void TkvfOrderSelection::TakeContentFrom(TkvfOrderSelection &o)
{
    Signature = std::move(o.Signature);
    Stamp = std::move(o.Stamp);
    Reserved1 = o.Reserved1;
    Reserved2 = o.Reserved2;
    Created = o.Created;
    Created2 = o.Created2;
    Reserved3 = o.Reserved3;
    SelectionNo = std::move(o.SelectionNo);
    SelDate = o.SelDate;
    Name = std::move(o.Name);
    Rates = std::move(o.Rates);
    Currency = o.Currency;
    PriceGroupNo = o.PriceGroupNo;
    NDSTax = o.NDSTax;
    RoundMode = o.RoundMode;
    Notes = std::move(o.Notes);
    // Swapping hands the old items to o, which destroys them; the loops below fix the back
    // pointers on both sides.
    m_items.swap(o.m_items);
    for (auto &item : m_items)
        item->Selection = this;
    for (auto &item : o.m_items)
        item->Selection = &o;
}

} // namespace kv
