/*
 * Expands a hardware set onto a sash. It reads each contents row of the set and tests it against
 * the sash's sizes, sides, corners and properties and against the adjacent sash. Each kept row
 * yields a quantity and an optional length, and, unless its element is virtual, a resolved article
 * added to the sash composition. SetColumns finds the table columns by name, SetRow reads one row,
 * and RowExpansion runs the tests; a faulty side or corner number raises instead of dropping the
 * row. When the context carries a trace, every row is recorded with the test that dropped it or
 * with how its quantity was reached, and that trace index becomes the parent for article
 * resolution and composite expansion.
 */
#include "SetExpansion.h"

#include "ArticleResolution.h"
#include "CatalogLookups.h"
#include "PropertyConditions.h"
#include "Quantities.h"
#include "SashContext.h"
#include "SelectionTrace.h"
#include "DocTests.h"
#include "ElementInfo.h"
#include "FieldCache.h"
#include "core/Data.h"
#include "model/Sash.h"
#include "tools/Errors.h"
#include "tools/Geometry.h"
#include "tools/Strings.h"

namespace kv {

namespace {

// The documentation texts of a faulty set row: set name %1, element name %2.
const char *const kSideLength1 =
    "В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры [%2],\r\nдля которого определены "
    "условия установки, зависящие от\r\nдлины стороны, на которую он устанавливается.\r\nНомер 1-ой расчетной "
    "стороны в условиях определен неверно!";
const char *const kSideLength2 =
    "В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры [%2],\r\nдля которого определены "
    "условия установки, зависящие от\r\nдлины стороны, на которую он устанавливается.\r\nНомер 2-ой расчетной "
    "стороны в условиях определен неверно!";
const char *const kRadius1 =
    "В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры [%2],\r\nдля которого определены "
    "условия установки, зависящие от\r\nрадиуса стороны, на которую он устанавливается.\r\nНомер 1-ой расчетной "
    "стороны в условиях определен неверно!";
const char *const kRadius2 =
    "В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры [%2],\r\nдля которого определены "
    "условия установки, зависящие от\r\nрадиуса стороны, на которую он устанавливается.\r\nНомер 2-ой расчетной "
    "стороны в условиях определен неверно!";
const char *const kAngle =
    "В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры [%2],\r\nдля которого определены "
    "условия установки, зависящие от\r\nпараметров угла, на который он устанавливается.\r\nНомер расчетного угла в "
    "условиях определен неверно!";
const char *const kPartnerMissing =
    "В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры [%2],\r\nдля которого определены "
    "условия установки, зависящие от\r\nдлины стороны смежной створки.\r\nСмежная створка не установлена. "
    "Установите сначала створку.";
const char *const kPartnerSide =
    "В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры [%2],\r\nдля которого определены "
    "условия установки, зависящие от\r\nдлины стороны смежной створки.\r\nНомер стороны смежной створки в "
    "условиях определен неверно!";
const char *const kCalcSide1 =
    "В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры [%2],\r\nкоторый использует принцип "
    "расчета, зависящий от\r\nпараметров стороны, на которую он устанавливается.\r\nНомер 1-ой расчетной стороны "
    "определен неверно!";
const char *const kCalcSide2 =
    "В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры [%2],\r\nкоторый использует принцип "
    "расчета, зависящий от\r\nпараметров стороны, на которую он устанавливается.\r\nНомер 2-ой расчетной стороны "
    "определен неверно!";
const char *const kCalcAngle =
    "В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры [%2],\r\nкоторый использует принцип "
    "расчета, зависящий от\r\nугла, на котором он устанавливается.\r\nНомер расчетного угла определен неверно!";
// Raised when a row uses a stepped scale with a ScaleStep below 1, before any division by that
// step.
const char *const kZeroStep = "В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры [%2],\r\n"
                              "имеющий масштабирование и шаг равный нулю!";
const char *const kPartnerArticle =
    "В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры [%2],\r\nдля которого определена "
    "ссылка на артикул смежной штульповой створки.\r\nКомплект для смежной створки еще не определен. Установите "
    "сначала комплект на соседнюю створку!";

// Column handles of the FrnSet contents table, found by column name; the ElementName handle reads
// the ItemLookup column.
struct SetColumns
{
    explicit SetColumns(const TDataTable &t)
        : ID(t, "ID"), Item(t, "Item"), ElementName(t, "ItemLookup"), UseIfArt(t, "UseIfArt"),
          ScaleScheme(t, "ScaleScheme"), LenFormula(t, "LenFormula"), Note(t, "Note"),
          AlertIfNoArt(t, "AlertIfNoArt"), PropKey(t, "PropKey"), Number(t, "Number"), Side1No(t, "Side1No"),
          Side2No(t, "Side2No"), AngleNo(t, "AngleNo"), FFBMin(t, "FFBMin"), FFBMax(t, "FFBMax"),
          FFHMin(t, "FFHMin"), FFHMax(t, "FFHMax"), FFL1No(t, "FFL1No"), FFL1Min(t, "FFL1Min"),
          FFL1Max(t, "FFL1Max"), FFL2No(t, "FFL2No"), FFL2Min(t, "FFL2Min"), FFL2Max(t, "FFL2Max"),
          FFL21No(t, "FFL21No"), FFL21Min(t, "FFL21Min"), FFL21Max(t, "FFL21Max"), FFL22No(t, "FFL22No"),
          FFL22Min(t, "FFL22Min"), FFL22Max(t, "FFL22Max"), FFANo(t, "FFANo"), FFAMin(t, "FFAMin"),
          FFAMax(t, "FFAMax"), FFR1No(t, "FFR1No"), FFR1Min(t, "FFR1Min"), FFR1Max(t, "FFR1Max"),
          FFR1Type(t, "FFR1Type"), FFR2No(t, "FFR2No"), FFR2Min(t, "FFR2Min"), FFR2Max(t, "FFR2Max"),
          FFR2Type(t, "FFR2Type"), Condition(t, "Condition"), ScaleCondition(t, "ScaleCondition"),
          ScaleStep(t, "ScaleStep"), ScaleStart(t, "ScaleStart"), ScaleNum(t, "ScaleNum"),
          ColorCondition(t, "ColorCondition"), DefineHandleHeight(t, "DefineHandleHeight"),
          HandleSideNo(t, "HandleSideNo"), StulpType(t, "StulpType"), Required(t, "Required"), UseLen(t, "UseLen"),
          MinLen(t, "MinLen"), ItemSideNo(t, "ItemSideNo"), Key(t, "Key")
    {
    }
    Column ID, Item, ElementName, UseIfArt, ScaleScheme, LenFormula, Note, AlertIfNoArt;
    Column PropKey, Number, Side1No, Side2No, AngleNo;
    Column FFBMin, FFBMax, FFHMin, FFHMax;
    Column FFL1No, FFL1Min, FFL1Max, FFL2No, FFL2Min, FFL2Max;
    Column FFL21No, FFL21Min, FFL21Max, FFL22No, FFL22Min, FFL22Max;
    Column FFANo, FFAMin, FFAMax;
    Column FFR1No, FFR1Min, FFR1Max, FFR1Type, FFR2No, FFR2Min, FFR2Max, FFR2Type;
    Column Condition, ScaleCondition, ScaleStep, ScaleStart, ScaleNum;
    Column ColorCondition, DefineHandleHeight, HandleSideNo, StulpType, Required, UseLen, MinLen, ItemSideNo;
    Column Key;
};

// One FrnSet row. Its numbers are read at once; texts that only a kept row or
// a message needs are read when asked for.
struct SetRow
{
    // Holds a reference to the columns, so the SetColumns object must outlive the row. Every
    // numeric column is read as an integer except the angle limits FFAMin and FFAMax, which are
    // read as reals.
    SetRow(const SetColumns &col, int row) : col(col), row(row)
    {
        auto i = [&](const Column &c) { return c.integer(row); };
        Item = col.Item.text(row);
        UseIfArt = col.UseIfArt.text(row);
        PropKey = i(col.PropKey);
        Number = i(col.Number);
        Side1No = i(col.Side1No);
        Side2No = i(col.Side2No);
        AngleNo = i(col.AngleNo);
        FFBMin = i(col.FFBMin);
        FFBMax = i(col.FFBMax);
        FFHMin = i(col.FFHMin);
        FFHMax = i(col.FFHMax);
        FFL1No = i(col.FFL1No);
        FFL1Min = i(col.FFL1Min);
        FFL1Max = i(col.FFL1Max);
        FFL2No = i(col.FFL2No);
        FFL2Min = i(col.FFL2Min);
        FFL2Max = i(col.FFL2Max);
        FFL21No = i(col.FFL21No);
        FFL21Min = i(col.FFL21Min);
        FFL21Max = i(col.FFL21Max);
        FFL22No = i(col.FFL22No);
        FFL22Min = i(col.FFL22Min);
        FFL22Max = i(col.FFL22Max);
        FFANo = i(col.FFANo);
        FFAMin = col.FFAMin.real(row);
        FFAMax = col.FFAMax.real(row);
        FFR1No = i(col.FFR1No);
        FFR1Min = i(col.FFR1Min);
        FFR1Max = i(col.FFR1Max);
        FFR1Type = i(col.FFR1Type);
        FFR2No = i(col.FFR2No);
        FFR2Min = i(col.FFR2Min);
        FFR2Max = i(col.FFR2Max);
        FFR2Type = i(col.FFR2Type);
        Condition = i(col.Condition);
        ScaleCondition = i(col.ScaleCondition);
        ScaleStep = i(col.ScaleStep);
        ScaleStart = i(col.ScaleStart);
        ScaleNum = i(col.ScaleNum);
        ColorCondition = i(col.ColorCondition);
        DefineHandleHeight = i(col.DefineHandleHeight);
        HandleSideNo = i(col.HandleSideNo);
        StulpType = i(col.StulpType);
        Required = i(col.Required);
        UseLen = i(col.UseLen);
        MinLen = i(col.MinLen);
        ItemSideNo = i(col.ItemSideNo);
    }

    QString elementName() const { return col.ElementName.text(row); }
    QString scaleScheme() const { return col.ScaleScheme.text(row); }
    QString lenFormula() const { return col.LenFormula.text(row); }
    QString note() const { return col.Note.text(row); }
    QString alertIfNoArt() const { return col.AlertIfNoArt.text(row); }
    QString key() const { return col.Key.text(row); }

    // The row index within the contents table, which the text readers above use each time they are
    // called.
    const SetColumns &col;
    int row;
    QString Item, UseIfArt;
    qint32 PropKey, Number, Side1No, Side2No, AngleNo;
    qint32 FFBMin, FFBMax, FFHMin, FFHMax;
    qint32 FFL1No, FFL1Min, FFL1Max, FFL2No, FFL2Min, FFL2Max;
    qint32 FFL21No, FFL21Min, FFL21Max, FFL22No, FFL22Min, FFL22Max;
    qint32 FFANo;
    double FFAMin, FFAMax;
    qint32 FFR1No, FFR1Min, FFR1Max, FFR1Type, FFR2No, FFR2Min, FFR2Max, FFR2Type;
    qint32 Condition, ScaleCondition, ScaleStep, ScaleStart, ScaleNum;
    qint32 ColorCondition, DefineHandleHeight, HandleSideNo, StulpType, Required, UseLen, MinLen, ItemSideNo;
};

// The range tests of the set contents: a maximum of 0 sets no upper limit.
bool inRange(double value, double min, double max)
{
    // A value passes when it is not below min and, if max is positive, not above max. With min 500
    // and max 0, a value of 1200 passes; with max 1000 it fails. A negative max also sets no upper
    // limit.
    return !(max > 0 && !(max >= value)) && !(min > value);
}

// Side and corner numbers are 1-based: a sash with four sides admits 1 to 4, and callers subtract
// one before indexing a side or corner.
bool validSide(const TkvfFlugel &sash, qint32 no) { return no >= 1 && no <= sash.LineCount(); }
bool validCorner(const TkvfFlugel &sash, qint32 no) { return no >= 1 && no <= sash.PointCount(); }

// Radius of a side in whole millimetres.
qint32 radiusMM(const TkvfLine &line) { return RoundHalfAway(double(line.R1) / 10.0); }

// A zero mask, or bit 1 of the mask, admits any side. Otherwise bit 2 admits a semicircle, bit 4 a
// segment arc and bit 8 an elliptic arc, so mask 6 admits a semicircle or a segment arc and
// rejects every other side.
bool arcKindAdmitted(const TkvfLine &line, qint32 mask)
{
    if (mask == 0 || (mask & 1) != 0)
        return true;
    return (line.IsSemicircle() && (mask & 2) != 0) || (line.IsSegmentArc() && (mask & 4) != 0)
        || (line.IsEllipticArc() && (mask & 8) != 0);
}

// Evaluates one contents row against one sash. It keeps references to the context, the set name
// and the row, so it lives only for one pass of the loop in ExpandSet.
class RowExpansion
{
public:
    RowExpansion(const SashContext &c, const QString &setName, const SetRow &r) : c(c), sash(*c.Sash), n(setName), r(r)
    {
    }

    // Raises kv::Error with the given row text, filled with the set name and the row's element
    // name.
    [[noreturn]] void fail(const char *text) const
    {
        throw Error(QString::fromUtf8(text).arg(n, r.elementName()));
    }

    // The selection tests in the order they run: the first one the row fails,
    // None when it is kept. A faulty side or corner number raises.
    [[gnu::always_inline]] DocTest firstFailing(int category) const
    {
        const TkvfFurnComp &composition = *sash.Composition();
        // Tests stop at the first failure, so a row dropped by an earlier test never raises for a
        // faulty side or corner number used by a later one.
        if (!CheckProperties(r.PropKey, composition.Properties, category))
            return DocTest::PropKey;
        // A UseIfArt article requires the adjacent sash to already have a composition. Without one
        // the row raises rather than being dropped; with one, the row is kept only when the
        // article is found in it.
        if (!r.UseIfArt.isEmpty()) {
            if (!c.Partner || !c.Partner->Composition())
                fail(kPartnerArticle);
            if (c.Partner->Composition()->FindArticle(r.UseIfArt) < 0)
                return DocTest::UseIfArt;
        }
        // The same rule as inRange, on integers: a value of 1250 with min 600 and max 0 passes,
        // while max 1200 drops the row.
        if ((r.FFBMax > 0 && r.FFBMax < c.FFB) || c.FFB < r.FFBMin)
            return DocTest::FFB;
        if ((r.FFHMax > 0 && r.FFHMax < c.FFH) || c.FFH < r.FFHMin)
            return DocTest::FFH;
        if (!sideLength(sash, r.FFL1No, r.FFL1Min, r.FFL1Max, kSideLength1))
            return DocTest::FFL1;
        if (!sideLength(sash, r.FFL2No, r.FFL2Min, r.FFL2Max, kSideLength2))
            return DocTest::FFL2;
        if (!radius(r.FFR1No, r.FFR1Min, r.FFR1Max, r.FFR1Type, kRadius1))
            return DocTest::FFR1;
        if (!radius(r.FFR2No, r.FFR2Min, r.FFR2Max, r.FFR2Type, kRadius2))
            return DocTest::FFR2;
        // Both angle limits at zero skip the corner test; otherwise the corner number must name an
        // existing corner before its angle is compared.
        if (!(r.FFAMin == 0 && r.FFAMax == 0)) {
            if (!validCorner(sash, r.FFANo))
                fail(kAngle);
            if (!inRange(sash.CornerAngle(r.FFANo - 1), r.FFAMin, r.FFAMax))
                return DocTest::FFA;
        }
        if (!StulpMaskAdmits(r.StulpType, c.StulpKind))
            return DocTest::StulpType;
        // The adjacent-sash side tests run last. They raise when limits are set but no adjacent
        // sash exists.
        if (!partnerSide(r.FFL21No, r.FFL21Min, r.FFL21Max))
            return DocTest::FFL21;
        if (!partnerSide(r.FFL22No, r.FFL22Min, r.FFL22Max))
            return DocTest::FFL22;
        return DocTest::None;
    }

    // The values the test compared, for the explanation of a drop.
    QString detail(DocTest test, int category) const
    {
        // Call this only with the test that firstFailing returned for this row. The side and
        // radius texts index sides without checking the numbers, because that test already
        // validated them. The FFL21 and FFL22 texts dereference the partner that partnerSide
        // required.
        auto range = [](const QString &what, double v, double min, double max) {
            return QStringLiteral("%1 %2 вне [%3; %4]").arg(what, TraceNumber(v), TraceNumber(min), TraceNumber(max));
        };
        auto side = [&](const char *name, const TkvfFlugel &s, qint32 no, qint32 min, qint32 max, const char *whose) {
            return range(QStringLiteral("%1 сторона %2%3:").arg(QLatin1String(name)).arg(no).arg(QString::fromUtf8(whose)),
                         s.Line(no - 1).ChordLengthMM(), min, max);
        };
        auto radiusText = [&](const char *name, qint32 no, qint32 min, qint32 max, qint32 type) {
            const TkvfLine &line = sash.Line(no - 1);
            // Checks the kinds in the same order as arcKindAdmitted; a side that matches none is
            // reported as straight.
            const char *kind = line.IsSemicircle()    ? "полуокружность"
                             : line.IsSegmentArc()   ? "дуга сегмента"
                             : line.IsEllipticArc()  ? "эллиптическая дуга"
                                                     : "прямая";
            return QStringLiteral("%1 сторона %2: радиус %3, [%4; %5], тип дуги %6, сторона: %7")
                .arg(QLatin1String(name))
                .arg(no)
                .arg(radiusMM(line))
                .arg(min)
                .arg(max)
                .arg(type)
                .arg(QString::fromUtf8(kind));
        };
        switch (test) {
        case DocTest::PropKey:
            return PropKeyDetail(r.PropKey, sash.Composition()->Properties, category);
        case DocTest::UseIfArt:
            return QStringLiteral("UseIfArt %1: нет в составе смежной створки").arg(r.UseIfArt);
        case DocTest::FFB:
            return range(QStringLiteral("FFB"), c.FFB, r.FFBMin, r.FFBMax);
        case DocTest::FFH:
            return range(QStringLiteral("FFH"), c.FFH, r.FFHMin, r.FFHMax);
        case DocTest::FFL1:
            return side("FFL1", sash, r.FFL1No, r.FFL1Min, r.FFL1Max, "");
        case DocTest::FFL2:
            return side("FFL2", sash, r.FFL2No, r.FFL2Min, r.FFL2Max, "");
        case DocTest::FFR1:
            return radiusText("FFR1", r.FFR1No, r.FFR1Min, r.FFR1Max, r.FFR1Type);
        case DocTest::FFR2:
            return radiusText("FFR2", r.FFR2No, r.FFR2Min, r.FFR2Max, r.FFR2Type);
        case DocTest::FFA:
            return range(QStringLiteral("FFA угол %1:").arg(r.FFANo), sash.CornerAngle(r.FFANo - 1), r.FFAMin,
                         r.FFAMax);
        case DocTest::StulpType:
            return QStringLiteral("StulpType %1 не допускает тип штульпа %2").arg(r.StulpType).arg(c.StulpKind);
        case DocTest::FFL21:
            return side("FFL21", *c.Partner, r.FFL21No, r.FFL21Min, r.FFL21Max, " смежной створки");
        case DocTest::FFL22:
            return side("FFL22", *c.Partner, r.FFL22No, r.FFL22Min, r.FFL22Max, " смежной створки");
        // None, and any test without an explanation, give an empty detail.
        default:
            return QString();
        }
    }

    // The sizes the article search may be limited by.
    void searchValues(ArticleRequest &q) const
    {
        const qint32 cond = r.Condition;
        // Conditions 4, 6, 8 and 10 supply the first side's chord length and radius, and 5, 6, 9
        // and 10 the second side's. Condition 7 supplies the corner angle. So 6 and 10 fill both
        // sides, and any other condition leaves the request's sizes untouched.
        if (cond == 4 || cond == 6 || cond == 8 || cond == 10) {
            if (!validSide(sash, r.Side1No))
                fail(kCalcSide1);
            const TkvfLine &line = sash.Line(r.Side1No - 1);
            q.L1 = line.ChordLengthMM();
            q.R1 = radiusMM(line);
        }
        if (cond == 5 || cond == 6 || cond == 9 || cond == 10) {
            if (!validSide(sash, r.Side2No))
                fail(kCalcSide2);
            const TkvfLine &line = sash.Line(r.Side2No - 1);
            q.L2 = line.ChordLengthMM();
            q.R2 = radiusMM(line);
        }
        if (cond == 7) {
            if (!validCorner(sash, r.AngleNo))
                fail(kCalcAngle);
            q.A = sash.CornerAngle(r.AngleNo - 1);
        }
    }

    // how (explaining only): the scale steps that gave the quantity. The
    // run without explaining gets a copy without a single test of how.
    template <bool Explaining>
    qint32 quantity(QString *how) const
    {
        // ScaleCondition 1 and 2 scale by c.FFB or c.FFH, 3 and 4 by the chord length of Side1No
        // or Side2No; any other value takes Number as it stands.
        switch (r.ScaleCondition) {
        case 1:
        case 2: {
            const qint32 v = r.ScaleCondition == 1 ? c.FFB : c.FFH;
            QString name;
            if constexpr (Explaining)
                name = QLatin1String(r.ScaleCondition == 1 ? "FFB " : "FFH ") + TraceNumber(v);
            // A non-empty ScaleScheme takes precedence over the step fields, so a zero ScaleStep
            // raises only when no scheme is set.
            if (const QString scale = r.scaleScheme(); !scale.isEmpty())
                return scheme<Explaining>(scale, v, name, how);
            if (r.ScaleStep < 1)
                fail(kZeroStep);
            // Below ScaleStart the quantity is Number alone, without the +1 and the ScaleNum
            // factor of the stepped formula.
            if (v < r.ScaleStart)
                return number<Explaining>(how, name);
            // The difference is taken in 64 bits before the division. Example: FFB 1250,
            // ScaleStart 500, ScaleStep 250, Number 0 and ScaleNum 2 give 750 div 250 = 3, then (3
            // + 0 + 1) × 2 = 8.
            return steps<Explaining>((qint64(v) - r.ScaleStart) / r.ScaleStep, how, name);
        }
        case 3:
        case 4: {
            const qint32 no = r.ScaleCondition == 3 ? r.Side1No : r.Side2No;
            // The side number is checked before any scheme or step is looked at, so a bad number
            // raises even when a scheme is set.
            if (!validSide(sash, no))
                fail(r.ScaleCondition == 3 ? kCalcSide1 : kCalcSide2);
            const double v = sash.Line(no - 1).ChordLengthMM();
            QString name;
            if constexpr (Explaining)
                name = QStringLiteral("длина стороны %1 %2").arg(no).arg(TraceNumber(v));
            if (const QString scale = r.scaleScheme(); !scale.isEmpty())
                return scheme<Explaining>(scale, v, name, how);
            if (r.ScaleStep < 1)
                fail(kZeroStep);
            if (r.ScaleStart > v)
                return number<Explaining>(how, name);
            // The chord length is a real, so the difference from ScaleStart passes through
            // QuantityRound with the element before it is divided by ScaleStep.
            return steps<Explaining>(QuantityRound(v - r.ScaleStart, r.Item) / r.ScaleStep, how, name);
        }
        default:
            if constexpr (Explaining)
                *how = QStringLiteral("кол-во %1 = Number").arg(r.Number);
            return r.Number;
        }
    }

    [[gnu::always_inline]] float length() const
    {
        // The result is 0, meaning no length, unless UseLen is 1 and a LenFormula is set. The
        // formula is evaluated against the sash, and a result below MinLen raises with the value
        // shown to one decimal with a comma, such as 412,5.
        if (r.UseLen != 1)
            return 0;
        const QString formula = r.lenFormula();
        if (formula.isEmpty())
            return 0;
        const float lc = float(sash.EvaluateFormula(formula));
        if (r.MinLen > lc)
            throw Error(QStringLiteral("В БД наборов фурнитуры в комплекте [%1]\r\nсодержится элемент фурнитуры "
                                       "[%2],\r\nимеющий недопустимое расчетное значение длины %3 (Мин. допустимая "
                                       "длина = %4)!\r\n(Одна из возможных причин - установлена недопустимая высота "
                                       "ручки при расчете тяги)")
                            .arg(n, r.elementName(),
                                 QString::number(double(lc), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')),
                                 QString::number(r.MinLen)));
        return lc;
    }

private:
    // Zero for both limits disables the test, so the side number is checked only once limits are
    // set. The chord length of the 1-based side is then compared by inRange.
    bool sideLength(const TkvfFlugel &s, qint32 no, qint32 min, qint32 max, const char *error) const
    {
        if (min == 0 && max == 0)
            return true;
        if (!validSide(s, no))
            fail(error);
        return inRange(s.Line(no - 1).ChordLengthMM(), min, max);
    }

    bool radius(qint32 no, qint32 min, qint32 max, qint32 type, const char *error) const
    {
        // A zero range with type 0 or 1 disables the test. A type of 2 or more forces the test
        // even with a zero range: inRange with min 0 and max 0 then admits any non-negative
        // radius, and the arc kind decides. With type 2, for example, any side that is not a
        // semicircle is dropped.
        if (min == 0 && max == 0 && type < 2)
            return true;
        if (!validSide(sash, no))
            fail(error);
        const TkvfLine &line = sash.Line(no - 1);
        // The radius is compared in whole millimetres after rounding: an R1 of 4505 becomes 451.
        if (!inRange(radiusMM(line), min, max))
            return false;
        return arcKindAdmitted(line, type);
    }

    bool partnerSide(qint32 no, qint32 min, qint32 max) const
    {
        // Limits on the adjacent sash require it to exist, and the side number is validated
        // against the adjacent sash's sides, not this sash's.
        if (min == 0 && max == 0)
            return true;
        if (!c.Partner)
            fail(kPartnerMissing);
        return sideLength(*c.Partner, no, min, max, kPartnerSide);
    }

    template <bool Explaining>
    qint32 scheme(const QString &scale, double v, const QString &value, QString *how) const
    {
        // The quantity is the count of scheme thresholds not above the value, times ScaleNum, plus
        // Number. Scheme '500;1000;1500' at 1200 with ScaleNum 2 and Number 1 gives 2 × 2 + 1 = 5.
        const qint32 counted = CountScaleThresholds(scale, float(v));
        const qint32 q = QuantitySum(QuantityProduct(counted, r.ScaleNum, r.Item), r.Number, r.Item);
        if constexpr (Explaining)
            *how = QStringLiteral("кол-во %1 = %2 × ScaleNum %3 + Number %4 (%2 из ScaleScheme '%5' не больше: %6)")
                       .arg(q)
                       .arg(counted)
                       .arg(r.ScaleNum)
                       .arg(r.Number)
                       .arg(scale, value);
        return q;
    }

    template <bool Explaining>
    qint32 number(QString *how, const QString &value) const
    {
        if constexpr (Explaining)
            *how = QStringLiteral("кол-во %1 = Number (%2 < ScaleStart %3)").arg(r.Number).arg(value).arg(r.ScaleStart);
        return r.Number;
    }

    template <bool Explaining>
    qint32 steps(qint64 whole, QString *how, const QString &value) const
    {
        // The +1 makes a value exactly at ScaleStart count as one step: FFB 500 with start 500
        // gives (0 + Number + 1) × ScaleNum.
        const qint32 q =
            QuantityProduct(QuantitySum(QuantitySum(whole, r.Number, r.Item), 1, r.Item), r.ScaleNum, r.Item);
        if constexpr (Explaining)
            *how = QStringLiteral("кол-во %1 = ((%2 − ScaleStart %3) div ScaleStep %4 + Number %5 + 1) × ScaleNum %6")
                       .arg(q)
                       .arg(value)
                       .arg(r.ScaleStart)
                       .arg(r.ScaleStep)
                       .arg(r.Number)
                       .arg(r.ScaleNum);
        return q;
    }

    const SashContext &c;
    const TkvfFlugel &sash;
    const QString &n;
    const SetRow &r;
};

// Adds one trace entry for every tested row, kept or dropped, and returns its index. Only dropped
// rows get a detail here; a kept row's detail is written by traceKeptRow once its quantity is
// known.
[[gnu::noinline]] int traceSetRow(SelectionTrace &trace, const QString &setId, const SetRow &r,
                                  const RowExpansion &row, DocTest failing, int category)
{
    TraceRow t;
    t.Set = setId;
    t.Key = r.key();
    t.Element = r.Item;
    t.Test = failing;
    t.Kept = failing == DocTest::None;
    if (!t.Kept)
        t.Detail = row.detail(failing, category);
    return trace.add(std::move(t));
}

// Overwrites the entry's detail with the quantity explanation. It appends the set multiplier when
// that is not 1, and the formula when a length was computed.
[[gnu::noinline]] void traceKeptRow(TraceRow &t, const SetRow &r, QString how, qint32 multiplier, qint32 quantity,
                                    float length)
{
    if (multiplier != 1)
        how += QStringLiteral(" × %1").arg(multiplier);
    t.Quantity = quantity;
    t.Length = length;
    t.Detail = how;
    if (length != 0)
        t.Detail += QStringLiteral("; длина %1 = LenFormula '%2'").arg(TraceNumber(length), r.lenFormula());
}

} // namespace

int CountScaleThresholds(const QString &scheme, float value)
{
    if (scheme.isEmpty())
        return 0;
    int count = 0;
    // Entries are split at ';' and trimmed. Entries that do not parse as integers, and the entry
    // -1, are skipped; each remaining threshold at or below the value counts once, so duplicates
    // count twice: '500; 500;x;-1' at 600 gives 2.
    for (const QString &entry : scheme.split(QLatin1Char(';'))) {
        qint32 v = 0;
        if (!ParseInteger(TrimBlanks(entry), v) || v == -1)
            continue;
        if (double(v) <= double(value))
            ++count;
    }
    return count;
}

// The multiplier scales each kept row's quantity. With ownHeight true, the sash's handle height is
// left untouched even when a resolved article supplies one.
void ExpandSet(const SashContext &c, const QString &setId, int category, bool ownHeight, qint32 multiplier)
{
    TDM &dm = DM();
    TDataTable &sets = dm.T_FrnComp;
    // locate positions the set table on the set's row, and the cached fields below read that row,
    // so these reads must follow it.
    if (!sets.locate(QStringLiteral("ID"), setId))
        throw Error(QStringLiteral("Комплект фурнитуры [%1] не найден в документации!").arg(setId));
    const QString setName = CachedField(sets, "Name").asString();
    // A sash opened with OpenType 2 refuses a set whose TFlugelAvailable is 0.
    if (c.Params.OpenType == 2 && CachedField(sets, "TFlugelAvailable").asInteger() == 0)
        throw Error(QStringLiteral("Не допускается установка комплекта [%1] на T-образную створку!").arg(setId));

    TkvfFlugel &sash = *c.Sash;
    TkvfFurnComp &composition = *sash.Composition();
    const TDataTable &contents = dm.T_FrnSet;
    const SetColumns &col = ColumnsOf<SetColumns>(contents);
    // Only contents rows whose ID equals the set ID are expanded, in the order rowsWhere returns
    // them.
    const TDataTable::KeyRows rows = contents.rowsWhere(col.ID.index(), setId);
    for (int k = 0; k < rows.size(); ++k) {
        const SetRow r(col, rows.row(k));
        // An empty element raises for the whole set rather than being skipped.
        if (r.Item.isEmpty())
            throw Error(QStringLiteral("В БД наборов фурнитуры в комплекте\r\n[%1] содержится пустой элемент!")
                            .arg(setName));
        RowExpansion row(c, setName, r);
        const DocTest failing = row.firstFailing(category);
        int traced = -1;
        // traced stays -1 without a trace; otherwise it is the row's entry index, later passed as
        // the parent to article resolution and composite expansion.
        if (c.Trace) [[unlikely]]
            traced = traceSetRow(*c.Trace, setId, r, row, failing, category);
        if (failing != DocTest::None)
            continue;

        ArticleRequest q;
        // Runs before the quantity and may raise for a faulty calculation side or corner, even
        // though the row passed every selection test.
        row.searchValues(q);
        const QString &colour = c.ColourFor(r.ColorCondition);
        qint32 quantity;
        float length;
        if (traced < 0) [[likely]] {
            // The row quantity is multiplied by the set multiplier before it is stored, traced and
            // passed on, so nested composites receive the multiplied count: Number 2 with
            // multiplier 3 gives 6.
            quantity = QuantityProduct(row.quantity<false>(nullptr), multiplier, r.Item);
            length = row.length();
        } else {
            QString how;
            quantity = QuantityProduct(row.quantity<true>(&how), multiplier, r.Item);
            length = row.length();
            traceKeptRow(c.Trace->Rows[traced], r, how, multiplier, quantity, length);
        }

        const ElementInfo element = GetElementInfo(r.Item);
        // An element missing from the element table counts as not virtual and goes through article
        // resolution.
        const bool isVirtual = element.found && element.isVirtual;
        if (!isVirtual) {
            q.ElementId = r.Item;
            q.SetName = setName;
            q.StrikeSystem = composition.ProfSys;
            q.AlertText = r.alertIfNoArt();
            q.Required = r.Required == 1;
            q.Hand = c.Hand;
            q.StulpKind = c.StulpKind;
            q.DefineHandleHeight = r.DefineHandleHeight == 1;
            q.Width = c.Width;
            q.Colour = colour;
            q.Weight = c.Weight;
            q.Params = c.Params;
            q.FFH = c.FFH;
            q.FFB = c.FFB;
            q.RebateWidth = c.RebateWidth;
            q.RebateHeight = c.RebateHeight;
            q.Condition = r.Condition;
            q.Trace = c.Trace;
            q.TraceParent = traced;
            ResolvedArticle found;
            // When resolution finds no article, the row adds nothing to the composition but still
            // expands its composite below.
            if (ResolveArticle(q, found, c.Chooser)) {
                if (!ownHeight && found.HandleHeight != 0) {
                    // HandleSideNo is 1-based. A value of 0, or a number beyond the sash's sides,
                    // falls back to the sash's handle side index, and a negative index from that
                    // fallback sets no handle.
                    int i = r.HandleSideNo - 1;
                    if (i < 0 || i >= sash.LineCount())
                        i = sash.HandleSideIndex();
                    if (i >= 0)
                        sash.Line(i).SetHandle(found.HandleHeight, GetHandleDirection(setId, i + 1));
                }
                // The debug trail text is built only in debug mode; otherwise an empty string is
                // passed.
                composition.AddItem(found.Article, setId,
                                    c.DebugMode ? QStringLiteral("Комплект:%1 -> Элемент:%2 -> Артикул:%3")
                                                      .arg(setId, r.Item, found.Article)
                                                : QString(),
                                    c.DebugMode, length, r.note(), quantity, r.ItemSideNo);
            }
        } else if (traced >= 0) {
            c.Trace->Rows[traced].Detail += QStringLiteral("; виртуальный элемент, без артикула");
        }
        // Every kept row is expanded as a composite, virtual or not and with or without a resolved
        // article, with the multiplied quantity and the row's trace index as parent.
        ExpandComposite(c, r.Item, setId, quantity, category, r.ItemSideNo, traced);
    }
}

} // namespace kv
