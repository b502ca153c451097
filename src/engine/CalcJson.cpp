/*
 * Reads a calculation request from JSON into an order, its positions and their sash choices,
 * checking each field's type and range and each code against the catalogue tables, and streams the
 * computed order back out as JSON. JsonFields wraps one object with its dotted path: every read
 * records the name, an absent field leaves the target as it was, and finish raises on any key
 * never read, so finish belongs after the last read of that object. ReadOrder reads the header and
 * rates, derives position defaults from them, then fills each added position through ReadPosition,
 * readShape and ReadSashChoice. CheckStoredCodes runs the same catalogue checks on an order
 * already held, and the writers emit keys in ascending order.
 */
#include "CalcJson.h"

#include "FittingsOffer.h"
#include "NewOrder.h"
#include "core/Data.h"
#include "model/FurnComp.h"
#include "model/Order.h"
#include "tools/OleDate.h"
#include "tools/Geometry.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <cmath>

namespace kv {

// ---- Field reads ----------------------------------------------------------------

QString JsonFields::path(const QString &name) const
{
    // Top level has an empty path, so a field is named bare; nested, the path is prefixed, e.g.
    // "Positions[0]" and "Shape" give "Positions[0].Shape", which every error message quotes.
    return m_path.isEmpty() ? name : m_path + QLatin1Char('.') + name;
}

// Throws JsonInputError and never returns, so code after a failing check is not reached.
void JsonFields::fail(const QString &name, const QString &expected) const
{
    throw JsonInputError(QStringLiteral("Неверное значение поля [%1]: ожидается %2").arg(path(name), expected));
}

// For a value of the right type that a catalogue or rule rejects; unlike fail it quotes the
// offending value.
void JsonFields::refuse(const QString &name, const QString &value, const QString &reason) const
{
    throw JsonInputError(QStringLiteral("Неверное значение поля [%1]: [%2] %3").arg(path(name), value, reason));
}

// The name is recorded even when the field is absent, so finish never objects to a name the code
// asked for.
QJsonValue JsonFields::take(const QString &name)
{
    m_seen << name;
    return m_object.value(name);
}

// Absent leaves value untouched, which is why callers preset defaults before reading; JSON null is
// present but not a string and fails.
void JsonFields::read(const QString &name, QString &value)
{
    const QJsonValue v = take(name);
    if (v.isUndefined())
        return;
    if (!v.isString())
        fail(name, QStringLiteral("строка"));
    value = v.toString();
}

// JSON numbers arrive as doubles: 2.5 fails the floor test, 1e10 fails the range test, and only a
// whole number within min and max reaches the cast.
void JsonFields::read(const QString &name, qint32 &value, qint64 min, qint64 max)
{
    const QJsonValue v = take(name);
    if (v.isUndefined())
        return;
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::floor(d) || d < double(min) || d > double(max))
        fail(name, QStringLiteral("целое число от %1 до %2").arg(min).arg(max));
    value = qint32(d);
}

// Starts from the current value so an absent field keeps it; the caller's range bounds the result,
// e.g. Kind is read with 0 to 7.
void JsonFields::read(const QString &name, quint8 &value, qint64 min, qint64 max)
{
    qint32 v = value;
    read(name, v, min, max);
    value = quint8(v);
}

// Rejects infinities, NaN and magnitudes above 1e9; an accepted value is narrowed to float
// precision.
void JsonFields::read(const QString &name, float &value)
{
    const QJsonValue v = take(name);
    if (v.isUndefined())
        return;
    if (!v.isDouble() || !std::isfinite(v.toDouble()) || std::abs(v.toDouble()) > 1e9)
        fail(name, QStringLiteral("число"));
    value = float(v.toDouble());
}

// Only JSON true or false; 0 and 1 are refused.
void JsonFields::read(const QString &name, bool &value)
{
    const QJsonValue v = take(name);
    if (v.isUndefined())
        return;
    if (!v.isBool())
        fail(name, QStringLiteral("true или false"));
    value = v.toBool();
}

// An empty array replaces the previous list with an empty one; any non-string element raises
// before value is touched.
void JsonFields::read(const QString &name, QStringList &value)
{
    const QJsonValue v = take(name);
    if (v.isUndefined())
        return;
    if (!v.isArray())
        fail(name, QStringLiteral("массив строк"));
    QStringList list;
    for (const QJsonValue &e : v.toArray()) {
        if (!e.isString())
            fail(name, QStringLiteral("массив строк"));
        list << e.toString();
    }
    value = list;
}

// Absent gives an empty object, so a nested JsonFields over it reads nothing and every target
// keeps its default.
QJsonObject JsonFields::object(const QString &name)
{
    const QJsonValue v = take(name);
    if (v.isUndefined())
        return {};
    if (!v.isObject())
        fail(name, QStringLiteral("объект"));
    return v.toObject();
}

// Absent gives an empty array, so loops over the result do nothing.
QJsonArray JsonFields::array(const QString &name)
{
    const QJsonValue v = take(name);
    if (v.isUndefined())
        return {};
    if (!v.isArray())
        fail(name, QStringLiteral("массив"));
    return v.toArray();
}

// Only keys present in the object are checked, so reading a name that is absent is harmless; the
// first unread key raises.
void JsonFields::finish() const
{
    for (auto it = m_object.begin(); it != m_object.end(); ++it)
        if (!m_seen.contains(it.key()))
            throw JsonInputError(QStringLiteral("Неизвестное поле [%1]").arg(path(it.key())));
}

// ---- Catalogue codes ------------------------------------------------------------

namespace {

// A list a code of the order comes from: the table object the order
// properties and fittings dialogs fill their lists from, and its key field.
struct CodeList
{
    // A member pointer into TDM, so the check uses the same table object the dialogs fill their
    // lists from.
    TDataTable TDM::*table;
    const char *field;
    const char *name; // "нет в справочнике ..."
};

const CodeList FittingsSystems{&TDM::T_SysList, "ID", "систем фурнитуры"};
const CodeList StrikeSystems{&TDM::T_SysProf, "SchlSysID", "систем ответных планок"};
const CodeList ProfileColours{&TDM::T_Color, "Color", "цветов"};
const CodeList Sets{&TDM::T_FrnComp, "ID", "комплектов фурнитуры"};
const CodeList RebateCodes{&TDM::T_FalzList, "ID", "параметров фальца"};
const CodeList DornCodes{&TDM::T_DornList, "ID", "дорнмассов"};
const CodeList StulpCodes{&TDM::T_StulpList, "ID", "типов штульпа"};
const CodeList OpeningCodes{&TDM::T_OpenList, "ID", "типов створки"};
const CodeList Currencies{&TDM::T_Currency, "ID", "валют"};
const CodeList PropertyValues{&TDM::T_SysProp, "ID", "свойств"};

// An inactive table counts as not listed, so every code is refused rather than passed unchecked.
bool inList(const CodeList &list, const QVariant &code)
{
    TDataTable &t = DM().*list.table;
    return t.isActive() && t.locate(QString::fromLatin1(list.field), code);
}

// Both overloads refuse through f, so the message carries f's path and the list's name.
void checkCode(const JsonFields &f, const QString &name, const QString &code, const CodeList &list)
{
    if (!inList(list, code))
        f.refuse(name, code, QStringLiteral("нет в справочнике ") + QString::fromUtf8(list.name));
}

void checkCode(const JsonFields &f, const QString &name, qint32 code, const CodeList &list)
{
    if (!inList(list, code))
        f.refuse(name, QString::number(code), QStringLiteral("нет в справочнике ") + QString::fromUtf8(list.name));
}

// Cover colours are offered per fittings system.
void checkCoverColour(const JsonFields &f, const QString &name, const QString &colour, const QString &system)
{
    // Looks up the colour and system together, so a colour offered only for another fittings
    // system is refused.
    TDataTable &t = DM().T_SysColor;
    if (!t.isActive() || !t.locate(QStringLiteral("ID;System"), QVariantList{colour, system}))
        f.refuse(name, colour, QStringLiteral("нет среди цветов накладок системы [%1]").arg(system));
}

// "category=ID": the component category 0 to 6 as one digit, the SysProp ID
// in decimal. The selection would otherwise skip a line it cannot read, or
// stop on it without naming it.
void checkPropertyLine(const JsonFields &f, const QString &name, const QString &line)
{
    // Compiled once. Example "3=125": matches the form, mid(2) gives 125, which is then looked up;
    // "7=1" and "3=" fail the form, and a long digit run such as "3=99999999999" matches the form
    // but fails toInt.
    static const QRegularExpression form(QStringLiteral("^[0-6]=[0-9]+$"));
    bool isNumber = false;
    const qint32 id = line.mid(2).toInt(&isNumber);
    if (!form.match(line).hasMatch() || !isNumber)
        f.refuse(name, line, QStringLiteral("не строка свойства вида категория=ID (категория от 0 до 6)"));
    // Reached only for well-formed lines, since refuse throws.
    if (!inList(PropertyValues, id))
        f.refuse(name, line, QStringLiteral("нет в справочнике свойств"));
}

// The codes of a sash's choice; fields not given are not checked. Empty
// slots mean "no set", as the dialog's clearable lists give them.
void checkSashCodes(const JsonFields &f, const TSashChoice &c, bool dornGiven)
{
    // Each of the seven set slots is checked only when its field was given and is not empty.
    for (int slot = 0; slot < 7; ++slot) {
        const QString name = SlotFieldName(slot);
        const QString value = SlotValue(c, slot);
        if (f.has(name) && !value.isEmpty())
            checkCode(f, name, value, Sets);
    }
    // Dorn is checked only when given; otherwise it holds the order's default.
    if (dornGiven)
        checkCode(f, QStringLiteral("Dorn"), c.Dorn, DornCodes);
    // Lists are checked whenever present; absent lists are empty and add no checks.
    for (int i = 0; i < c.Properties.size(); ++i)
        checkPropertyLine(f, QStringLiteral("Properties[%1]").arg(i), c.Properties.at(i));
    for (int i = 0; i < c.AdditionalSets.size(); ++i)
        checkCode(f, QStringLiteral("AdditionalSets[%1]").arg(i), c.AdditionalSets.at(i), Sets);
}

} // namespace

// ---- Positions ------------------------------------------------------------------

namespace {

// Kinds 1 and 2 (two sashes) give the stulp set name, 3 and 4 trapezoid, 5 and 6 triangular, 7
// arch, and 0 or anything else the standard set.
QString figureSuffix(int kind)
{
    switch (kind) {
    case 1:
    case 2:
        return QStringLiteral("Комплект штульповый");
    case 3:
    case 4:
        return QStringLiteral("Комплект трапеция");
    case 5:
    case 6:
        return QStringLiteral("Комплект треугольный");
    case 7:
        return QStringLiteral("Комплект арка");
    default:
        return QStringLiteral("Комплект стандартный");
    }
}

// The figure with its extra dimensions linked as the position dialog links
// them: the figure's defaults first, then B, H, X, Y and R as given.
TShapeRecord readShape(JsonFields &f, const QString &name, quint8 objectType)
{
    // An absent Shape yields an empty object, so every size falls back to the defaults below.
    JsonFields s(f.object(name), f.path(name));
    TShapeRecord r;
    s.read(QStringLiteral("Kind"), r.Kind, 0, 7);
    // Defaults before B and H are read: a door type gives 900 by 2100, a window 700 by 1400.
    r.B = objectType != 0 ? 900 : 700;
    r.H = objectType != 0 ? 2100 : 1400;
    s.read(QStringLiteral("B"), r.B, 1, 100000);
    s.read(QStringLiteral("H"), r.H, 1, 100000);
    const bool twoSashes = r.Kind == 1 || r.Kind == 2;
    const bool trapezoid = r.Kind == 3 || r.Kind == 4;
    const bool arch = r.Kind == 7;
    double rise = 0;
    double radius = 0;
    // Example B 1000 gives X 500 and Y 500; B 901 gives X 450 by integer division and Y 451, so
    // the two always add up to B.
    if (twoSashes) {
        r.X = r.B / 2;
        r.Y = r.B - r.X;
    } else if (trapezoid) {
        // A trapezoid's X defaults to half the height.
        r.X = r.H / 2;
    } else if (arch) {
        // An arch defaults to a semicircle, radius half the width.
        radius = r.B / 2.0;
    }
    // Fields a figure does not use stay at the figure's values, as in the dialog.
    if (twoSashes || trapezoid) {
        // Taken before Y is read. X alone with B 1000 and X 600 sets Y to 400; an X not below B
        // leaves Y at its default; Y alone sets X to B minus Y; both given are kept as given.
        const bool hasY = s.has(QStringLiteral("Y"));
        s.read(QStringLiteral("X"), r.X, 0, 100000);
        if (twoSashes) {
            if (s.has(QStringLiteral("X")) && !hasY && r.B > r.X)
                r.Y = r.B - r.X;
            s.read(QStringLiteral("Y"), r.Y, 0, 100000);
            if (hasY && !s.has(QStringLiteral("X")) && r.Y < r.B)
                r.X = r.B - r.Y;
        }
    } else {
        s.skip(QStringLiteral("X"));
    }
    if (!twoSashes)
        s.skip(QStringLiteral("Y"));
    // X is the arch's rise. A rise above half the width, e.g. 600 with B 1000, is cut to 500 and
    // the radius stays 500.
    if (arch) {
        float x = 0;
        s.read(QStringLiteral("X"), x);
        if (s.has(QStringLiteral("X"))) {
            rise = x;
            if (rise <= r.B / 2.0)
                radius = RadiusFromChord(rise, r.B);
            else
                rise = r.B / 2.0;
        }
        float given = 0;
        s.read(QStringLiteral("R"), given);
        // A given R wins over X: the rise is recomputed from it.
        if (s.has(QStringLiteral("R"))) {
            radius = given;
            rise = ChordHeight(radius, r.B);
        }
        // The radius never falls below half the width.
        if (radius < r.B / 2.0)
            radius = r.B / 2.0;
        // X stores the rise rounded half away from zero, e.g. 212.5 to 213.
        r.X = RoundHalfAway(rise);
    } else {
        s.skip(QStringLiteral("R"));
    }
    // Both radii get the same value; figures other than an arch keep 0.
    r.R1 = r.R2 = float(radius);
    // Any key in Shape not read or skipped above raises here.
    s.finish();
    return r;
}

// The systems, colour and codes a position gives; the strike-plate system
// and the stulp type may be empty, as their dialog lists can be cleared.
void checkPositionCodes(const JsonFields &f, const TkvfConstruction &p)
{
    // Only fields present in the JSON are checked; values inherited from the order header were
    // checked with the header.
    const auto given = [&](const char *name) { return f.has(QString::fromLatin1(name)); };
    if (given("FurnSys"))
        checkCode(f, QStringLiteral("FurnSys"), p.FurnSys, FittingsSystems);
    if (given("ProfSys") && !p.ProfSys.isEmpty())
        checkCode(f, QStringLiteral("ProfSys"), p.ProfSys, StrikeSystems);
    // Checked against the position's fittings system as finally read, which may be the header's
    // default.
    if (given("FurnColor"))
        checkCoverColour(f, QStringLiteral("FurnColor"), p.FurnColor, p.FurnSys);
    if (given("FalzType"))
        checkCode(f, QStringLiteral("FalzType"), p.FalzType, RebateCodes);
    if (given("StulpType") && p.StulpType != 0)
        checkCode(f, QStringLiteral("StulpType"), p.StulpType, StulpCodes);
    if (given("OpenType"))
        checkCode(f, QStringLiteral("OpenType"), p.OpenType, OpeningCodes);
}

} // namespace

// Dorn is preset to the caller's default so an absent field keeps it. finish runs before the
// catalogue checks, so an unknown field is reported ahead of a bad code.
TSashChoice ReadSashChoice(const QJsonObject &json, const QString &path, qint32 defaultDorn)
{
    JsonFields f(json, path);
    TSashChoice c;
    c.Dorn = defaultDorn;
    f.read(QStringLiteral("MainSet"), c.MainSet);
    f.read(QStringLiteral("Handle"), c.Handle);
    f.read(QStringLiteral("HingeSet"), c.HingeSet);
    f.read(QStringLiteral("Lock"), c.Lock);
    f.read(QStringLiteral("Cylinder"), c.Cylinder);
    f.read(QStringLiteral("Closer"), c.Closer);
    f.read(QStringLiteral("Latch"), c.Latch);
    f.read(QStringLiteral("OwnHandleHeight"), c.OwnHandleHeight);
    f.read(QStringLiteral("HandleHeight"), c.HandleHeight, 0, 100000);
    f.read(QStringLiteral("Dorn"), c.Dorn);
    f.read(QStringLiteral("Properties"), c.Properties);
    f.read(QStringLiteral("AdditionalSets"), c.AdditionalSets);
    f.finish();
    // Whether Dorn appeared in the JSON decides if it is checked.
    checkSashCodes(f, c, f.has(QStringLiteral("Dorn")));
    return c;
}

PositionInput ReadPosition(const QJsonObject &json, const QString &path, int index,
                           const PositionDefaults &d, TkvfConstruction &p)
{
    JsonFields f(json, path);
    PositionInput in;
    // Default number from the index, zero-padded to three digits: index 0 gives "001", 41 gives
    // "042", 999 gives "1000".
    p.PosNo = QStringLiteral("%1").arg(index + 1, 3, 10, QLatin1Char('0'));
    p.Count = 1;
    p.ObjectType = d.ObjectType;
    p.Checked = true;
    p.FurnSys = d.FurnSys;
    p.ProfSys = d.ProfSys;
    p.FurnColor = d.FurnColor;
    p.FalzType = d.FalzType;
    p.StulpType = d.StulpType;
    p.OpenType = d.OpenType;
    p.ProfWidth = d.ProfWidth;
    p.ProfThickness = d.ProfThickness;
    in.DornType = d.DornType;

    f.read(QStringLiteral("PosNo"), p.PosNo);
    f.read(QStringLiteral("Count"), p.Count, 0, 99999);
    f.read(QStringLiteral("ObjectType"), p.ObjectType, 0, 1);
    f.read(QStringLiteral("Checked"), p.Checked);
    // The dialog's default sizes follow the product type it opens with, the
    // name the type finally chosen.
    in.Shape = readShape(f, QStringLiteral("Shape"), d.ObjectType);
    // Example: ObjectType 1 and Kind 7 give the door prefix with the arch set name; a given
    // PosName replaces it.
    p.PosName = (p.ObjectType != 0 ? QStringLiteral("Дверь с порогом: ") : QStringLiteral("Окно: "))
              + figureSuffix(in.Shape.Kind);
    f.read(QStringLiteral("PosName"), p.PosName);
    f.read(QStringLiteral("FurnSys"), p.FurnSys);
    f.read(QStringLiteral("ProfSys"), p.ProfSys);
    f.read(QStringLiteral("FurnColor"), p.FurnColor);
    f.read(QStringLiteral("FalzType"), p.FalzType);
    f.read(QStringLiteral("StulpType"), p.StulpType);
    f.read(QStringLiteral("OpenType"), p.OpenType);
    f.read(QStringLiteral("ProfWidth"), p.ProfWidth);
    f.read(QStringLiteral("ProfThickness"), p.ProfThickness);
    f.read(QStringLiteral("Notes"), p.Notes);
    // Runs after every position field is read, so FurnColor is checked against the final FurnSys.
    checkPositionCodes(f, p);
    // An absent sash keeps a default TSashChoice; a given one starts from the header's Dorn type.
    if (f.has(QStringLiteral("Sash1")))
        in.First = ReadSashChoice(f.object(QStringLiteral("Sash1")), f.path(QStringLiteral("Sash1")), d.DornType);
    if (f.has(QStringLiteral("Sash2")))
        in.Second = ReadSashChoice(f.object(QStringLiteral("Sash2")), f.path(QStringLiteral("Sash2")), d.DornType);
    // Last, after the sash objects have been taken, so only truly unknown keys raise.
    f.finish();
    return in;
}

// Kind 1 makes the right sash main, 2 the left, every other kind a single sash; the figure and
// Dorn type then go to SetShape.
void BuildPositionShape(TkvfConstruction &p, const PositionInput &in)
{
    switch (in.Shape.Kind) {
    case 1:
        p.Arrangement = TkvfConstruction::RightMain;
        break;
    case 2:
        p.Arrangement = TkvfConstruction::LeftMain;
        break;
    default:
        p.Arrangement = TkvfConstruction::SingleSash;
        break;
    }
    p.SetShape(in.Shape, in.DornType);
}

// Reads Arrangement, so BuildPositionShape must run first; for a single sash the second choice is
// replaced by an empty one.
void ApplyPositionChoice(TkvfConstruction &p, const PositionInput &in)
{
    p.ApplyFittingsChoice(p.FurnSys, p.ProfSys, p.FurnColor, p.FalzType, p.StulpType, p.OpenType, p.ProfWidth,
                          p.ProfThickness, in.First,
                          p.Arrangement == TkvfConstruction::SingleSash ? TSashChoice() : in.Second);
}

namespace {

// The header's systems, colours and codes as given; the strike-plate system,
// the default handle and the stulp type may be empty, as in the order
// properties dialog.
void checkOrderCodes(const JsonFields &f, const TkvfOrder &o)
{
    // Same rule as for positions: only fields present in the JSON are checked.
    const auto given = [&](const char *name) { return f.has(QString::fromLatin1(name)); };
    if (given("ProfSys") && !o.ProfSys.isEmpty())
        checkCode(f, QStringLiteral("ProfSys"), o.ProfSys, StrikeSystems);
    if (given("InnerColor"))
        checkCode(f, QStringLiteral("InnerColor"), o.InnerColor, ProfileColours);
    if (given("OuterColor"))
        checkCode(f, QStringLiteral("OuterColor"), o.OuterColor, ProfileColours);
    if (given("FurnSys"))
        checkCode(f, QStringLiteral("FurnSys"), o.FurnSys, FittingsSystems);
    if (given("FurnColor"))
        checkCoverColour(f, QStringLiteral("FurnColor"), o.FurnColor, o.FurnSys);
    if (given("Handle") && !o.Handle.isEmpty())
        checkCode(f, QStringLiteral("Handle"), o.Handle, Sets);
    if (given("FalzType"))
        checkCode(f, QStringLiteral("FalzType"), o.FalzType, RebateCodes);
    if (given("DornType"))
        checkCode(f, QStringLiteral("DornType"), o.DornType, DornCodes);
    if (given("StulpType") && o.StulpType != 0)
        checkCode(f, QStringLiteral("StulpType"), o.StulpType, StulpCodes);
    if (given("OpenType"))
        checkCode(f, QStringLiteral("OpenType"), o.OpenType, OpeningCodes);
    if (given("Currency"))
        checkCode(f, QStringLiteral("Currency"), o.Currency, Currencies);
}

} // namespace

OrderInput ReadOrder(const QJsonObject &json, TkvfOrder &o, const TkvfSetup *settings)
{
    // Empty path, so errors name top-level fields bare.
    JsonFields f(json, QString());
    OrderInput in;
    f.read(QStringLiteral("OrderNo"), o.OrderNo);
    f.read(QStringLiteral("AltOrderNo"), o.AltOrderNo);
    f.read(QStringLiteral("Customer"), o.Customer);
    f.read(QStringLiteral("ObjectName"), o.ObjectName);
    f.read(QStringLiteral("Address"), o.Address);
    f.read(QStringLiteral("Phone"), o.Phone);
    f.read(QStringLiteral("Remark"), o.Remark);
    // Read as text; anything that does not parse as dd.MM.yyyy raises, a valid date is stored as
    // an OLE date.
    if (f.has(QStringLiteral("OrderDate"))) {
        QString text;
        f.read(QStringLiteral("OrderDate"), text);
        const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid())
            f.fail(QStringLiteral("OrderDate"), QStringLiteral("дата в виде дд.мм.гггг"));
        o.OrderDate = toOleDate(date);
    }
    f.read(QStringLiteral("ProfSys"), o.ProfSys);
    f.read(QStringLiteral("InnerColor"), o.InnerColor);
    f.read(QStringLiteral("OuterColor"), o.OuterColor);
    f.read(QStringLiteral("FurnSys"), o.FurnSys);
    f.read(QStringLiteral("FurnColor"), o.FurnColor);
    f.read(QStringLiteral("Handle"), o.Handle);
    f.read(QStringLiteral("FalzType"), o.FalzType);
    f.read(QStringLiteral("DornType"), o.DornType);
    f.read(QStringLiteral("StulpType"), o.StulpType);
    f.read(QStringLiteral("OpenType"), o.OpenType);
    // One of the ten price-group columns whose captions the settings keep.
    f.read(QStringLiteral("PriceGroupNo"), o.PriceGroupNo, 0, 9);
    f.read(QStringLiteral("NDSTax"), o.NDSTax);
    f.read(QStringLiteral("GetTotalNDS"), o.GetTotalNDS);
    f.read(QStringLiteral("ShowIncludeNDS"), o.ShowIncludeNDS);
    f.read(QStringLiteral("Currency"), o.Currency);
    f.read(QStringLiteral("Notes"), o.Notes);
    // HasRates is set even for an empty array, which then replaces the order's rates with an empty
    // list; without Rates the order's list is kept.
    if (f.has(QStringLiteral("Rates"))) {
        in.HasRates = true;
        const QJsonArray rates = f.array(QStringLiteral("Rates"));
        TkvfCurrencyList list;
        for (int i = 0; i < rates.size(); ++i) {
            const QString path = QStringLiteral("Rates[%1]").arg(i);
            // The path already holds the index, e.g. "Rates[1]", so the message names the entry.
            if (!rates.at(i).isObject())
                f.fail(path, QStringLiteral("объект"));
            JsonFields r(rates.at(i).toObject(), path);
            qint32 id = 0;
            float rate = 0;
            r.read(QStringLiteral("ID"), id);
            r.read(QStringLiteral("Rate"), rate);
            // Unknown keys are reported before missing ID or Rate.
            r.finish();
            if (!r.has(QStringLiteral("ID")))
                r.fail(QStringLiteral("ID"), QStringLiteral("код валюты"));
            if (!r.has(QStringLiteral("Rate")))
                r.fail(QStringLiteral("Rate"), QStringLiteral("курс больше 0"));
            // The currency must exist before the duplicate and rate checks run.
            checkCode(r, QStringLiteral("ID"), id, Currencies);
            // Only the first rate of a currency would count.
            if (list.FindRateIndex(id) >= 0)
                r.refuse(QStringLiteral("ID"), QString::number(id), QStringLiteral("повторяется: курс этой валюты уже задан"));
            // A rate of 0 makes the currency's articles free or stops pricing, a
            // negative one turns prices negative.
            if (!(rate > 0))
                r.refuse(QStringLiteral("Rate"), QString::number(double(rate)),
                         QStringLiteral("не годится: курс должен быть больше 0"));
            // Added only after every check passed.
            list.add(id, rate);
        }
        o.Rates = list;
    }
    // Runs before the positions, so the defaults handed to them are already checked.
    checkOrderCodes(f, o);

    // Built from the header as just read, so positions inherit header values given in this
    // request.
    const PositionDefaults d = NewPositionDefaults(o, settings);
    const QJsonArray positions = f.array(QStringLiteral("Positions"));
    for (int i = 0; i < positions.size(); ++i) {
        const QString path = QStringLiteral("Positions[%1]").arg(i);
        if (!positions.at(i).isObject())
            f.fail(path, QStringLiteral("объект"));
        // The position is added to the order first and filled in place by ReadPosition.
        TkvfConstruction &p = o.AddPosition();
        in.Positions.push_back(ReadPosition(positions.at(i).toObject(), path, i, d, p));
    }
    // After the positions, so Positions is already taken and only unknown top-level keys raise.
    f.finish();
    return in;
}

// Rebuilds both sash choices from what the sashes hold and reapplies them with the position's
// current fields; the second choice is passed as stored, whatever the arrangement.
void Recalculate(TkvfConstruction &p)
{
    const TSashChoice first = StoredChoice(p.Sash1());
    const TSashChoice second = StoredChoice(p.Sash2());
    p.ApplyFittingsChoice(p.FurnSys, p.ProfSys, p.FurnColor, p.FalzType, p.StulpType, p.OpenType, p.ProfWidth,
                          p.ProfThickness, first, second);
}

// With no JSON to say what was given, a field is checked only when set: non-empty strings and
// non-zero codes. The JsonFields objects are empty and serve only for paths in messages.
void CheckStoredCodes(const TkvfOrder &o)
{
    // What a new selection run reads: the profile colours of the header, and
    // of each position with fittings its systems, codes and sash choices.
    const JsonFields header{QJsonObject(), QString()};
    if (!o.InnerColor.isEmpty())
        checkCode(header, QStringLiteral("InnerColor"), o.InnerColor, ProfileColours);
    if (!o.OuterColor.isEmpty())
        checkCode(header, QStringLiteral("OuterColor"), o.OuterColor, ProfileColours);
    for (int i = 0; i < o.PositionCount(); ++i) {
        const TkvfConstruction &p = o.Position(i);
        const TkvfFlugel *sashes[] = {&p.Sash1(), &p.Sash2()};
        // A position with neither sash composed has no fittings and is skipped.
        if (!sashes[0]->Composition() && !sashes[1]->Composition())
            continue;
        const JsonFields f(QJsonObject(), QStringLiteral("Positions[%1]").arg(i));
        if (!p.FurnSys.isEmpty())
            checkCode(f, QStringLiteral("FurnSys"), p.FurnSys, FittingsSystems);
        if (!p.ProfSys.isEmpty())
            checkCode(f, QStringLiteral("ProfSys"), p.ProfSys, StrikeSystems);
        if (!p.FurnColor.isEmpty())
            checkCoverColour(f, QStringLiteral("FurnColor"), p.FurnColor, p.FurnSys);
        if (p.FalzType != 0)
            checkCode(f, QStringLiteral("FalzType"), p.FalzType, RebateCodes);
        if (p.StulpType != 0)
            checkCode(f, QStringLiteral("StulpType"), p.StulpType, StulpCodes);
        if (p.OpenType != 0)
            checkCode(f, QStringLiteral("OpenType"), p.OpenType, OpeningCodes);
        for (int s = 0; s < 2; ++s) {
            if (!sashes[s]->Composition())
                continue;
            const TSashChoice c = StoredChoice(*sashes[s]);
            // The path names the sash, e.g. "Positions[2].Sash1".
            const JsonFields sash(QJsonObject(), f.path(QStringLiteral("Sash%1").arg(s + 1)));
            for (int slot = 0; slot < 7; ++slot)
                if (!SlotValue(c, slot).isEmpty())
                    checkCode(sash, SlotFieldName(slot), SlotValue(c, slot), Sets);
            if (c.Dorn != 0)
                checkCode(sash, QStringLiteral("Dorn"), c.Dorn, DornCodes);
            for (int k = 0; k < c.Properties.size(); ++k)
                checkPropertyLine(sash, QStringLiteral("Properties[%1]").arg(k), c.Properties.at(k));
            // Empty additional-set entries are skipped here.
            for (int k = 0; k < c.AdditionalSets.size(); ++k)
                if (!c.AdditionalSets.at(k).isEmpty())
                    checkCode(sash, QStringLiteral("AdditionalSets[%1]").arg(k), c.AdditionalSets.at(k), Sets);
        }
    }
}

// ---- Output ---------------------------------------------------------------------

QString MoneyJson(Money amount) { return amount.toString(); }

namespace {

// Keys in ascending order within each object: the order QJsonObject kept
// when the output was built as a tree, so the bytes stay the same.
void writeSash(JsonStreamWriter &w, const TkvfFlugel &sash, int number)
{
    using L = QLatin1StringView;
    // Items come from the composition, Materials from the material list, then the sash number.
    w.beginObject();
    w.key(L("Items"));
    w.beginArray();
    // Dereferenced without a test, so callers pass only a sash that has a composition.
    const TkvfFurnComp &comp = *sash.Composition();
    for (int i = 0; i < comp.Count(); ++i) {
        const TkvfFurnItem &it = comp.Item(i);
        w.beginObject();
        w.field(L("Article"), it.Article);
        w.field(L("Comment"), it.Comment);
        w.field(L("History"), it.History);
        w.field(L("Length"), double(it.Length));
        w.field(L("ParentSet"), it.ParentSet);
        w.field(L("Quantity"), it.Quantity);
        w.field(L("SideNo"), it.SideNo);
        w.endObject();
    }
    w.endArray();
    w.key(L("Materials"));
    w.beginArray();
    for (const TkvfMatListItem &m : sash.MatList()) {
        w.beginObject();
        w.field(L("Article"), m.Article);
        // Money goes out as its own string form through MoneyJson, not as a double.
        w.field(L("CatalogPrice"), MoneyJson(m.CatalogPrice));
        w.field(L("Cost"), MoneyJson(m.Cost));
        w.field(L("Price"), MoneyJson(m.Price));
        w.field(L("Quantity"), double(m.Quantity));
        w.endObject();
    }
    w.endArray();
    w.field(L("Sash"), number);
    w.endObject();
}

} // namespace

// Only composed sashes are written, so Sashes may be empty or hold sash 2 alone; each entry's Sash
// field tells which.
void WritePositionJson(JsonStreamWriter &w, const TkvfConstruction &p)
{
    using L = QLatin1StringView;
    const TkvfFlugel::Size rebate = p.RebateSize();
    w.beginObject();
    w.field(L("Count"), p.Count);
    w.field(L("PosName"), p.PosName);
    w.field(L("PosNo"), p.PosNo);
    w.field(L("PositionCost"), MoneyJson(p.PositionCost()));
    w.key(L("RebateSize"));
    w.beginObject();
    w.field(L("Height"), rebate.Height);
    w.field(L("Width"), rebate.Width);
    w.endObject();
    w.key(L("Sashes"));
    w.beginArray();
    if (p.Sash1().Composition())
        writeSash(w, p.Sash1(), 1);
    if (p.Sash2().Composition())
        writeSash(w, p.Sash2(), 2);
    w.endArray();
    w.field(L("UnitCost"), MoneyJson(p.UnitCost));
    w.endObject();
}

// Positions first, then the order totals; finish closes the writer, so this writes exactly one
// order per writer.
void WriteOrderJson(JsonStreamWriter &w, const TkvfOrder &o)
{
    using L = QLatin1StringView;
    w.beginObject();
    w.field(L("Currency"), o.Currency);
    w.field(L("OrderNo"), o.OrderNo);
    w.key(L("Positions"));
    w.beginArray();
    for (int i = 0; i < o.PositionCount(); ++i)
        WritePositionJson(w, o.Position(i));
    w.endArray();
    w.field(L("Total"), MoneyJson(o.Total()));
    w.field(L("TotalWithVAT"), MoneyJson(o.TotalWithVAT()));
    w.field(L("VATAmount"), MoneyJson(o.VATAmount()));
    w.endObject();
    w.finish();
}

} // namespace kv
