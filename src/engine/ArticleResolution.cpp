/*
 * Turns a hardware element into an article (a FrnArt CatalogID), expands composite elements into
 * their parts, and looks up set names. ResolveArticle builds an ArticleSearch from the request and
 * the element's flags. That one list of clauses yields both a filter text and a compiled
 * Predicate. When the predicate is usable, the element's candidate rows are tested directly.
 * Otherwise, or when several rows match and a chooser is given, the search runs as a filter on the
 * shared table. A coloured search with no match is retried without the colour. ExpandComposite
 * tests each FrnItoI part row, resolves its article through ResolveArticle and adds it to the
 * sash's composition. predicateFor and Value::real keep caches in function statics that every call
 * shares.
 */
#include "ArticleResolution.h"

#include "ArticleChooser.h"
#include "DocTests.h"
#include "PropertyConditions.h"
#include "Quantities.h"
#include "SashContext.h"
#include "SelectionTrace.h"
#include "ElementInfo.h"
#include "FieldCache.h"
#include "core/Data.h"
#include "model/Sash.h"
#include "tools/Errors.h"
#include "tools/Geometry.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace kv {

namespace {

// Throws kv::Error with a message naming the element ID; callers use it when the element info
// reports the element as not found.
[[noreturn]] void elementMissing(const QString &elementId)
{
    throw Error(QStringLiteral("Элемент фурнитуры [%1] не найден в документации!").arg(elementId));
}

// The clauses of the article search, in the order the filter text lists them:
// the sizes of the row's condition first, then the element's flags, the
// element itself and its colour.
enum Clause : quint8 {
    // The enumerator value is the bit of the clause in ArticleSearch's mask and the index into
    // kClauses, so both must keep the same order; text() and predicateFor walk the clauses in this
    // order.
    cFFB, cFFH, cFFL1, cFFL2, cFFA, cFFR1, cFFR2,
    cFalzLuft, cFalzSize, cFalzPos, cWeight, cDornMass, cThickness, cProfWidth, cProfSys, cStulpType, cDirect,
    cID, cColor,
    ClauseCount
};

// How a clause compares: minimum <= value and maximum >= value, a number or
// a text equal to the value, or the number equal to either of two values.
enum class Shape : quint8 { Range, Number, Text, Either };

// Everything one clause needs in both forms: the text the filter is built from, and the FrnArt
// fields the compiled test reads.
struct ClauseForm
{
    // The test a failing row is reported with in traces and by detail().
    DocTest test; // None for the element's ID: its rows are the candidates
    const char *first;  // the text while the filter is still empty
    const char *later;  // the text after other clauses
    Shape shape;
    // field2 is set only for Range clauses (the maximum); when it is null, predicateFor gives the
    // step column2 -1 and does not count it against usability.
    const char *field1; // the FrnArt fields compared
    const char *field2;
};

// Indexed by Clause. The Either entry uses %1 and %2, so Direct passes when it equals either of
// its two values. Colour's first form also begins with "and", since the ID clause is always added
// and comes before it.
const ClauseForm kClauses[ClauseCount] = {
    {DocTest::FFB, "FFBMin <= %1 and FFBMax >= %1 ", "and FFBMin <= %1 and FFBMax >= %1 ", Shape::Range, "FFBMin",
     "FFBMax"},
    {DocTest::FFH, "FFHMin <= %1 and FFHMax >= %1 ", "and FFHMin <= %1 and FFHMax >= %1 ", Shape::Range, "FFHMin",
     "FFHMax"},
    {DocTest::FFL1, "FFL1Min <= %1 and FFL1Max >= %1 ", "and FFL1Min <= %1 and FFL1Max >= %1 ", Shape::Range,
     "FFL1Min", "FFL1Max"},
    {DocTest::FFL2, "FFL2Min <= %1 and FFL2Max >= %1 ", "and FFL2Min <= %1 and FFL2Max >= %1 ", Shape::Range,
     "FFL2Min", "FFL2Max"},
    {DocTest::FFA, "FFAMin <= %1 and FFAMax >= %1 ", "and FFAMin <= %1 and FFAMax >= %1 ", Shape::Range, "FFAMin",
     "FFAMax"},
    {DocTest::FFR1, "FFR1Min <= %1 and FFR1Max >= %1 ", "and FFR1Min <= %1 and FFR1Max >= %1 ", Shape::Range,
     "FFR1Min", "FFR1Max"},
    {DocTest::FFR2, "FFR2Min <= %1 and FFR2Max >= %1 ", "and FFR2Min <= %1 and FFR2Max >= %1 ", Shape::Range,
     "FFR2Min", "FFR2Max"},
    {DocTest::FalzLuft, "FalzLuft = %1 ", "and FalzLuft = %1 ", Shape::Number, "FalzLuft", nullptr},
    {DocTest::FalzSize, "FalzSize = %1 ", "and FalzSize = %1 ", Shape::Number, "FalzSize", nullptr},
    {DocTest::FalzPos, "FalzPos = %1 ", "and FalzPos = %1 ", Shape::Number, "FalzPos", nullptr},
    {DocTest::Weight, "WeightMin <= %1 and  WeightMax >= %1 ", "and WeightMin <= %1 and  WeightMax >= %1 ",
     Shape::Range, "WeightMin", "WeightMax"},
    {DocTest::DornMass, "DornMassMin <= %1 and DornMassMax >= %1 ", "and DornMassMin <= %1 and DornMassMax >= %1 ",
     Shape::Range, "DornMassMin", "DornMassMax"},
    {DocTest::Thickness, "ThicknessMin <= %1 and ThicknessMax >= %1 ",
     " and ThicknessMin <= %1 and ThicknessMax >= %1 ", Shape::Range, "ThicknessMin", "ThicknessMax"},
    {DocTest::ProfWidth, "ProfWidthMin <= %1 and ProfWidthMax >= %1 ",
     " and ProfWidthMin <= %1 and ProfWidthMax >= %1 ", Shape::Range, "ProfWidthMin", "ProfWidthMax"},
    {DocTest::ProfSys, "ProfSys = '%1' ", "and ProfSys = '%1' ", Shape::Text, "ProfSys", nullptr},
    {DocTest::StulpType, "StulpType = %1 ", "and StulpType = %1 ", Shape::Number, "StulpType", nullptr},
    {DocTest::Direct, "(Direct = %1 or Direct = %2) ", "and (Direct = %1 or Direct = %2) ", Shape::Either, "Direct",
     nullptr},
    {DocTest::None, "ID='%1' ", "and ID='%1' ", Shape::Text, "ID", nullptr},
    {DocTest::Color, "and Color = '%1' ", "and Color = '%1' ", Shape::Text, "Color", nullptr},
};

// A value of a clause: a text, an integer, or a real written with a fixed
// number of decimals. A filter compares what the text says, so a real is
// compared as written. Texts stay with the request the search belongs to.
struct Value
{
    // Points at a string owned by the request or at kNoText, so a Value must not outlive the
    // request it was built from.
    const QString *text = nullptr;
    double number = 0;
    int decimals = -1; // -1: an integer
    // The number the compiled test uses, made equal to what the written filter text says, so that
    // both search paths accept the same rows.
    double compared = 0;
    bool comparable = true; // false: the written form is no number ("nan")

    // Leaves decimals at -1, so written() prints the value as a whole qint64.
    static Value integer(qint64 v)
    {
        Value x;
        x.number = x.compared = double(v);
        return x;
    }
    // Chooses the compared number. A non-finite value marks the Value not comparable, which sends
    // the whole search to the filter. A whole number below 1e15 is compared as it is, because
    // writing it changes nothing. Any other value is compared as the number read back (C locale)
    // from filterNumber's text. So with 2 decimals, 12.345 is compared as whatever two-decimal
    // text filterNumber writes, not as 12.345.
    static Value real(double v, int decimals)
    {
        Value x;
        x.number = v;
        x.decimals = decimals;
        if (!std::isfinite(v)) {
            x.comparable = false;
        } else if (v == std::trunc(v) && std::fabs(v) < 1e15) {
            x.compared = v;
        } else {
            // Sashes repeat their sizes, so the last conversion is kept.
            static double lastIn = std::numeric_limits<double>::quiet_NaN(), lastOut = 0;
            static int lastDecimals = -1;
            if (v != lastIn || decimals != lastDecimals) {
                lastOut = QLocale::c().toDouble(filterNumber(v, decimals));
                lastIn = v;
                lastDecimals = decimals;
            }
            x.compared = lastOut;
        }
        return x;
    }
    static Value string(const QString &s)
    {
        Value x;
        x.text = &s;
        return x;
    }

    // Text clauses are escaped with escapeFilterString; integers are printed whole; reals go
    // through filterNumber with their decimals. Only Text values carry a text pointer, so the Text
    // shape must only be asked of Value::string values.
    QString written(Shape shape) const
    {
        if (shape == Shape::Text)
            return escapeFilterString(*text);
        return decimals < 0 ? QString::number(qint64(number)) : filterNumber(number, decimals);
    }
};

// The text m_none points at, kept for the whole program so the pointer never dangles.
const QString kNoText;

// The compiled form of one combination of clauses: the FrnArt columns of each
// test, resolved once.
struct Step
{
    // The clause and shape are copied from kClauses; the column indices are the FrnArt columns
    // resolved once by predicateFor.
    Clause clause;
    Shape shape;
    int column1, column2;
};

struct Predicate
{
    std::vector<Step> steps;
    bool usable = true; // false: a field the text names is unknown or of the other kind
};

// Keeps one Predicate per clause mask, valid for one TableDef; a call with another table
// definition clears them all. An unusable predicate is cached as well, so later calls return it
// without another lookup. cID is skipped because the candidates are already the rows with the
// element's ID.
const Predicate &predicateFor(quint32 clauses, const TTableData &data)
{
    static const TableDef *def = nullptr;
    static QHash<quint32, Predicate> kept;
    if (def != &data.def()) {
        kept.clear();
        def = &data.def();
    }
    auto it = kept.constFind(clauses);
    if (it != kept.constEnd())
        return it.value();
    Predicate p;
    // A null name gives -1 and leaves usability alone. A named column that is unknown, or whose
    // text-ness differs from the clause's shape, marks the predicate unusable, since number() or
    // text() would read the wrong store.
    auto column = [&](const char *name, bool text) {
        const int c = name ? data.columnIndex(QLatin1String(name)) : -1;
        if (name && (c < 0 || data.isTextColumn(c) != text))
            p.usable = false;
        return c;
    };
    // Steps follow the enum order, the same order text() writes the clauses in.
    for (int k = 0; k < ClauseCount; ++k) {
        if (!(clauses & (1u << k)) || k == cID)
            continue;
        const ClauseForm &form = kClauses[k];
        const bool text = form.shape == Shape::Text;
        p.steps.push_back({Clause(k), form.shape, column(form.field1, text), column(form.field2, text)});
    }
    return kept.insert(clauses, std::move(p)).value();
}

// The article search of one request: the clauses that its condition and its
// element's flags call for, with their values. The one list gives both the
// filter text (for messages and the alternatives dialog) and the row test.
class ArticleSearch
{
public:
    // Keeps references to the request's texts.
    ArticleSearch(const ArticleRequest &r, const ElementFlags &f)
    {
        switch (r.Condition) {
        case 1:
            m_handleSize = r.RebateWidth;
            add(cFFB, Value::integer(r.FFB));
            break;
        case 2:
            m_handleSize = r.RebateHeight;
            add(cFFH, Value::integer(r.FFH));
            break;
        case 3:
            add(cFFB, Value::integer(r.FFB));
            add(cFFH, Value::integer(r.FFH));
            break;
        case 4:
            m_handleSize = r.L1;
            add(cFFL1, Value::real(r.L1, 0));
            break;
        case 5:
            m_handleSize = r.L2;
            add(cFFL2, Value::real(r.L2, 0));
            break;
        case 6:
            m_handleSize = r.L1;
            add(cFFL1, Value::real(r.L1, 0));
            add(cFFL2, Value::real(r.L2, 0));
            break;
        case 7:
            add(cFFA, Value::real(r.A, 2));
            break;
        case 8:
            add(cFFR1, Value::real(r.R1, 0));
            break;
        case 9:
            add(cFFR2, Value::real(r.R2, 0));
            break;
        case 10:
            add(cFFR1, Value::real(r.R1, 0));
            add(cFFR2, Value::real(r.R2, 0));
            break;
        default:
            break;
        }
        const SashParams &p = r.Params;
        if (f.falzLuft)
            add(cFalzLuft, Value::integer(p.FalzLuft));
        if (f.falzSize)
            add(cFalzSize, Value::integer(p.FalzSize));
        if (f.falzPos)
            add(cFalzPos, Value::integer(p.FalzPos));
        if (f.weight)
            add(cWeight, Value::real(r.Weight, 2));
        if (f.dornMass)
            add(cDornMass, Value::real(p.DornMass, 2));
        if (f.thickness)
            add(cThickness, Value::real(p.ProfThickness, 0));
        if (f.profWidth)
            add(cProfWidth, Value::real(r.Width, 0));
        // A set without a strike system fails with kv::Error naming the set, before any search is
        // made.
        if (f.profSys) {
            if (r.StrikeSystem.isEmpty())
                throw Error(QStringLiteral("Для комплекта фурнитуры [%1]\r\nне указана система ответных планок!")
                                .arg(r.SetName));
            add(cProfSys, Value::string(r.StrikeSystem));
        }
        if (f.stulpType)
            add(cStulpType, Value::integer(r.StulpKind));
        if (f.direct)
            add(cDirect, Value::integer(3), Value::integer(r.Hand));
        // Always added, so every mask has cID. The filter needs it; the compiled test skips it and
        // gets its candidates from rowsWhere on ID.
        add(cID, Value::string(r.ElementId));
        if (f.color)
            add(cColor, Value::string(r.Colour));
    }

    bool coloured() const { return m_clauses & (1u << cColor); }
    double handleSize() const { return m_handleSize; }

    // The filter text; the uncoloured variant asks for articles without a colour.
    QString text(bool uncoloured = false) const
    {
        QString filter;
        for (int k = 0; k < ClauseCount; ++k) {
            if (!(m_clauses & (1u << k)))
                continue;
            const ClauseForm &form = kClauses[k];
            const QString format = QString::fromLatin1(filter.isEmpty() ? form.first : form.later);
            const Value &a = k == cColor && uncoloured ? m_none : m_values[k][0];
            if (form.shape == Shape::Either)
                filter += format.arg(a.written(form.shape), m_values[k][1].written(form.shape));
            else
                filter += format.arg(a.written(form.shape));
        }
        return filter;
    }

    // The compiled row test, or nullptr when only the filter can decide.
    const Predicate *predicate(const TTableData &data) const
    {
        if (!m_comparable)
            return nullptr;
        const Predicate &p = predicateFor(m_clauses, data);
        return p.usable ? &p : nullptr;
    }

    // The first test the row fails, None when it passes them all.
    DocTest firstFailing(const Predicate &p, const TTableData &d, int row, bool uncoloured) const
    {
        for (const Step &s : p.steps) {
            const Value &a = s.clause == cColor && uncoloured ? m_none : m_values[s.clause][0];
            bool ok = false;
            switch (s.shape) {
            case Shape::Range:
                ok = d.number(s.column1, row) <= a.compared && d.number(s.column2, row) >= a.compared;
                break;
            case Shape::Number:
                ok = d.number(s.column1, row) == a.compared;
                break;
            case Shape::Either: {
                const double x = d.number(s.column1, row);
                ok = x == a.compared || x == m_values[s.clause][1].compared;
                break;
            }
            case Shape::Text:
                ok = d.text(s.column1, row) == *a.text;
                break;
            }
            if (!ok)
                return kClauses[s.clause].test;
        }
        return DocTest::None;
    }

    // The values a failed test compared, for the explanation of a drop.
    QString detail(const Predicate &p, const TTableData &d, int row, DocTest failing, bool uncoloured) const
    {
        for (const Step &s : p.steps) {
            const ClauseForm &form = kClauses[s.clause];
            if (form.test != failing)
                continue;
            const Value &a = s.clause == cColor && uncoloured ? m_none : m_values[s.clause][0];
            QString name = QLatin1String(form.field1);
            switch (s.shape) {
            case Shape::Range:
                name.chop(3); // "...Min"
                return QStringLiteral("%1 %2 вне [%3; %4]")
                    .arg(name, TraceNumber(a.compared), TraceNumber(d.number(s.column1, row)),
                         TraceNumber(d.number(s.column2, row)));
            case Shape::Number:
                return QStringLiteral("%1 %2 ≠ %3").arg(name, TraceNumber(d.number(s.column1, row)),
                                                      TraceNumber(a.compared));
            case Shape::Either:
                return QStringLiteral("%1 %2 ≠ %3 и ≠ %4")
                    .arg(name, TraceNumber(d.number(s.column1, row)), TraceNumber(a.compared),
                         TraceNumber(m_values[s.clause][1].compared));
            case Shape::Text:
                return QStringLiteral("%1 '%2' ≠ '%3'").arg(name, d.text(s.column1, row), *a.text);
            }
        }
        return QString();
    }

private:
    // A single non-comparable value turns off the compiled test for the whole search. b defaults
    // to an empty Value, which is comparable; only Either reads it.
    void add(Clause c, Value a, Value b = {})
    {
        m_comparable = m_comparable && a.comparable && b.comparable;
        m_values[c][0] = a;
        m_values[c][1] = b;
        m_clauses |= 1u << c;
    }

    quint32 m_clauses = 0;
    Value m_values[ClauseCount][2];
    // Compared against Color by the uncoloured variant of the text and of the row test.
    const Value m_none = Value::string(kNoText);
    bool m_comparable = true;
    double m_handleSize = 0; // mm an article without a handle height of its own halves
};

struct ArticleColumns
{
    // Column handles of FrnArt, resolved by field name when built through ColumnsOf.
    explicit ArticleColumns(const TDataTable &t) : ID(t, "ID"), CatalogID(t, "CatalogID"), HandleHeight(t, "HandleHeight")
    {
    }
    Column ID, CatalogID, HandleHeight;
};

// Read only when explaining.
struct ArticleKeyColumn
{
    explicit ArticleKeyColumn(const TDataTable &t) : Key(t, "Key") {}
    Column Key;
};

// The search through a filter on the shared table: when the compiled test
// cannot decide, and for the alternatives dialog, which shows the table.
// Returns the row current when the chooser is done, -1 when none matched.
int searchThroughFilter(TDataTable &arts, const ArticleSearch &search, const ArticleRequest &r,
                        const QString &elementName, ArticleChooser *chooser, bool &unmatched)
{
    FilteredScan scan(arts, search.text());
    unmatched = scan.isEmpty();
    if (unmatched && search.coloured()) {
        scan.setFilter(search.text(true));
        unmatched = scan.isEmpty();
    }
    if (scan.count() > 1) {
        // The element's ID and name with an empty list, filled below.
        ArticleAlternatives alternatives{r.ElementId, elementName, {}};
        const TField &catalogId = arts.fieldByName(QStringLiteral("CatalogID"));
        for (int i = 0; i < scan.count(); ++i)
            alternatives.Articles << catalogId.valueAt(i).toString();
        if (chooser)
            chooser->ChooseArticle(DM().DS_FrnArt, alternatives);
    }
    return arts.currentRow();
}

} // namespace

namespace {

// The candidates of a traced search, as the compiled test sees them, and the
// outcome on the row they belong to.
[[gnu::noinline]] void traceSearch(const ArticleRequest &r, const ArticleSearch &search, const Predicate *predicate,
                                   const TDataTable &arts, const ArticleColumns &columns, bool uncoloured, int chosen,
                                   const QString &article)
{
    // A row is written for each candidate only when a compiled predicate existed; otherwise only
    // the parent row is updated. A candidate is Kept only when it is the chosen row and passes
    // every test. A passing row that was not chosen gets a note naming the article taken. A pick
    // made without the colour notes the missing colour. The parent gets the article, or the filter
    // text when none was found.
    SelectionTrace &trace = *r.Trace;
    const TDataTable::KeyRows candidates = arts.rowsWhere(columns.ID.index(), r.ElementId);
    const QString set = r.TraceParent >= 0 ? trace.Rows.at(r.TraceParent).Set : QString();
    if (predicate) {
        for (int i = 0; i < candidates.size(); ++i) {
            const int row = candidates.row(i);
            TraceRow t;
            t.Stage = TraceStage::Article;
            t.Set = set;
            // The Key column is read only here, so it is resolved only while tracing.
            t.Key = ColumnsOf<ArticleKeyColumn>(arts).Key.text(row);
            t.Element = columns.CatalogID.text(row);
            t.From = r.ElementId;
            t.Parent = r.TraceParent;
            t.Test = search.firstFailing(*predicate, arts.data(), row, uncoloured);
            t.Kept = row == chosen && t.Test == DocTest::None;
            if (t.Test != DocTest::None)
                t.Detail = search.detail(*predicate, arts.data(), row, t.Test, uncoloured);
            else if (!t.Kept)
                t.Detail = QStringLiteral("подходит, но взят %1").arg(article);
            else if (uncoloured)
                t.Detail = QStringLiteral("без цвета: артикула цвета '%1' нет").arg(r.Colour);
            if (t.Kept) {
                t.Article = t.Element;
                t.Found = true;
            }
            trace.add(std::move(t));
        }
    }
    if (r.TraceParent >= 0) {
        TraceRow &parent = trace.Rows[r.TraceParent];
        if (article.isEmpty())
            parent.Article = search.text();
        else
            TraceFoundArticle(parent, article);
    }
}

// Notes on the parent trace row that the element has no FrnArt rows.
[[gnu::noinline]] void traceNoArticles(const ArticleRequest &r)
{
    if (r.TraceParent >= 0)
        r.Trace->Rows[r.TraceParent].Detail += QStringLiteral("; у элемента нет строк FrnArt");
}

} // namespace

// Clears the result first. The hasArticles check comes before the found check, so an element
// without article rows returns false and never throws. A not-found element with rows throws. After
// the search, an unmatched required request throws AlertText or a message carrying the filter
// text, while an unmatched optional one returns false. A matched row with an empty CatalogID
// throws.
bool ResolveArticle(const ArticleRequest &r, ResolvedArticle &result, ArticleChooser *chooser)
{
    result = {};
    TDataTable &arts = DM().T_FrnArt;
    const ElementInfo element = GetElementInfo(r.ElementId);
    // An element without any article row is articleless by design, required or not.
    if (!element.hasArticles) {
        if (r.Trace)
            traceNoArticles(r);
        return false;
    }
    if (!element.found)
        elementMissing(r.ElementId);
    const QString &elementName = element.name;
    const ArticleSearch search(r, element.flags);
    const ArticleColumns &columns = ColumnsOf<ArticleColumns>(arts);

    bool unmatched = true;
    int row = -1;
    const Predicate *predicate = search.predicate(arts.data());
    // Kept for tracing, because predicate may be cleared below for the chooser.
    const Predicate *compiled = predicate;
    bool uncoloured = false;
    if (predicate) {
        const TDataTable::KeyRows candidates = arts.rowsWhere(columns.ID.index(), r.ElementId);
        int matches = 0;
        // Counts every passing row but keeps only the first: matches++ == 0 holds only once. If
        // candidate rows 4 and 9 pass, first is 4 and matches is 2.
        auto firstMatch = [&](bool uncoloured) {
            matches = 0;
            int first = -1;
            for (int i = 0; i < candidates.size(); ++i)
                if (search.firstFailing(*predicate, arts.data(), candidates.row(i), uncoloured) == DocTest::None
                    && matches++ == 0)
                    first = candidates.row(i);
            return first;
        };
        row = firstMatch(false);
        if (matches == 0 && search.coloured()) {
            row = firstMatch(true);
            // Set even when the retry also finds nothing; unmatched then stays true, and the trace
            // explains a colourless pick only for a Kept row.
            uncoloured = true;
        }
        unmatched = matches == 0;
        if (matches > 1 && chooser)
            predicate = nullptr; // the dialog shows the offered rows on the table itself
    }
    // Reached when no compiled test was possible, or when several rows matched and a chooser is
    // present. Without a chooser, the first matching candidate is kept.
    if (!predicate)
        row = searchThroughFilter(arts, search, r, elementName, chooser, unmatched);
    if (row >= 0) {
        result.Article = columns.CatalogID.text(row);
        result.HandleHeight = columns.HandleHeight.integer(row);
    }
    if (r.Trace) [[unlikely]]
        traceSearch(r, search, compiled, arts, columns, uncoloured, unmatched ? -1 : row, unmatched ? QString() : result.Article);

    if (unmatched) {
        result = {};
        if (!r.Required)
            return false;
        if (!r.AlertText.isEmpty())
            throw Error(r.AlertText);
        throw Error(QStringLiteral("В БД артикулов фурнитуры не найден подходящий\r\nартикул для элемента фурнитуры "
                                   "[%1]!\r\n\r\nИскомый запрос:\r\n%2")
                        .arg(elementName, search.text()));
    }
    if (result.Article.isEmpty())
        throw Error(QStringLiteral("В БД артикулов фурнитуры найден пустой\r\nартикул для элемента фурнитуры [%1]!")
                        .arg(elementName));
    // The handle height is 0 unless the request defines it. An article with no height of its own
    // gets half the handle size, rounded half away from zero: condition 1 with a RebateWidth of
    // 615 gives 307.5, which becomes 308.
    if (!r.DefineHandleHeight)
        result.HandleHeight = 0;
    else if (result.HandleHeight == 0)
        result.HandleHeight = RoundHalfAway(search.handleSize() / 2);
    return true;
}

namespace {

struct PartColumns
{
    // Column handles of FrnItoI, the part rows of composite elements.
    explicit PartColumns(const TDataTable &t)
        : ID(t, "ID"), Item(t, "Item"), ItemSideNo(t, "ItemSideNo"), PropKey(t, "PropKey"),
          StulpType(t, "StulpType"), ColorCondition(t, "ColorCondition"), Number(t, "Number"),
          Required(t, "Required"), AlertIfNoArt(t, "AlertIfNoArt"), Note(t, "Note")
    {
    }
    Column ID, Item, ItemSideNo, PropKey, StulpType, ColorCondition, Number, Required, AlertIfNoArt, Note;
};

// Adds one trace row per part row, Kept when no test failed, with PropKeyDetail or the StulpType
// mismatch as its detail. The returned index becomes the TraceParent of the part's article search.
[[gnu::noinline]] int tracePart(const SashContext &context, const PartColumns &col, int row,
                                const QString &elementId, const QString &item, const QString &parentSetId,
                                int traceParent, DocTest failing, const QStringList &properties, int category)
{
    TraceRow t;
    t.Stage = TraceStage::Part;
    t.Set = parentSetId;
    t.Key = elementId;
    t.Element = item;
    t.From = elementId;
    t.Parent = traceParent;
    t.Test = failing;
    t.Kept = failing == DocTest::None;
    if (failing == DocTest::PropKey)
        t.Detail = PropKeyDetail(col.PropKey.integer(row), properties, category);
    else if (failing == DocTest::StulpType)
        t.Detail = QStringLiteral("StulpType %1 не допускает тип штульпа %2")
                       .arg(col.StulpType.integer(row))
                       .arg(context.StulpKind);
    return context.Trace->add(std::move(t));
}

// Prepends the formula, so it comes before any text already in the row's detail.
[[gnu::noinline]] void tracePartQuantity(TraceRow &t, qint32 quantity, qint32 parentQuantity, qint32 number)
{
    t.Quantity = quantity;
    t.Detail.prepend(QStringLiteral("кол-во %1 = %2 × Number %3").arg(quantity).arg(parentQuantity).arg(number));
}

} // namespace

// Returns at once for an element that is not composite, and throws if a composite is not found.
// Each FrnItoI row of the element is tested for properties and then for the stulp type. A passing
// row becomes an ArticleRequest. Rows whose article is not resolved (articleless, or optional and
// unmatched) are skipped. Exceptions from ResolveArticle stop the expansion.
void ExpandComposite(const SashContext &context, const QString &elementId, const QString &parentSetId,
                     qint32 parentQuantity, int category, qint32 parentSide, int traceParent)
{
    const ElementInfo element = GetElementInfo(elementId);
    if (!element.isComposite)
        return;
    if (!element.found)
        elementMissing(elementId);
    const QString &compositeName = element.name;
    const TDataTable &parts = DM().T_FrnItoI;
    const PartColumns &col = ColumnsOf<PartColumns>(parts);
    TkvfFurnComp &composition = *context.Sash->Composition();

    const TDataTable::KeyRows rows = parts.rowsWhere(col.ID.index(), elementId);
    for (int i = 0; i < rows.size(); ++i) {
        const int row = rows.row(i);
        const QString item = col.Item.text(row);
        if (item.isEmpty())
            throw Error(QStringLiteral("В составе составного элемента [%1] содержится пустой элемент!")
                            .arg(compositeName));
        const qint32 itemSide = col.ItemSideNo.integer(row);
        // An ItemSideNo of 0 inherits the parent's side: with parentSide 2 the part gets 2, while
        // an ItemSideNo of 3 gives 3.
        const qint32 side = itemSide != 0 ? itemSide : parentSide;

        // The part's tests in order: the first one it fails, None when it is kept.
        auto firstFailing = [&] {
            // Properties are checked before the stulp type, so a row failing both is reported as
            // PropKey.
            if (!CheckProperties(col.PropKey.integer(row), composition.Properties, category))
                return DocTest::PropKey;
            if (!StulpMaskAdmits(col.StulpType.integer(row), context.StulpKind))
                return DocTest::StulpType;
            return DocTest::None;
        };
        const DocTest failing = firstFailing();
        const int traced = context.Trace ? tracePart(context, col, row, elementId, item, parentSetId, traceParent,
                                                     failing, composition.Properties, category)
                                         : -1;
        if (failing != DocTest::None)
            continue;

        ArticleRequest request;
        request.ElementId = item;
        request.SetName = compositeName;
        request.StrikeSystem = composition.ProfSys;
        request.AlertText = col.AlertIfNoArt.text(row);
        // Only the value 1 makes the part required; any other value leaves an unmatched article
        // skipped without an error.
        request.Required = col.Required.integer(row) == 1;
        request.Hand = context.Hand;
        request.StulpKind = context.StulpKind;
        request.Width = context.Width;
        request.Colour = context.ColourFor(col.ColorCondition.integer(row));
        request.Weight = context.Weight;
        request.Params = context.Params;
        request.Trace = context.Trace;
        request.TraceParent = traced;
        ResolvedArticle found;
        if (!ResolveArticle(request, found, context.Chooser))
            continue;
        // The parent's quantity times the row's Number, e.g. 2 × 3 gives 6, computed by
        // QuantityProduct.
        const qint32 quantity = QuantityProduct(parentQuantity, col.Number.integer(row), item);
        if (traced >= 0)
            tracePartQuantity(context.Trace->Rows[traced], quantity, parentQuantity, col.Number.integer(row));
        // The descriptive text is built only in debug mode; otherwise an empty string is passed.
        composition.AddItem(found.Article, parentSetId,
                            context.DebugMode ? QStringLiteral("Комплект:%1 -> Элемент:%2 -> Элемент:%3 -> Артикул:%4")
                                                    .arg(parentSetId, elementId, item, found.Article)
                                              : QString(),
                            context.DebugMode, 0, col.Note.text(row), quantity, side);
    }
}

// findKey moves T_FrnComp's current row to the set, and Name is read from that row. A missing set
// throws kv::Error naming it, and the table is left wherever findKey left it.
QString GetSetName(const QString &setId)
{
    TDataTable &sets = DM().T_FrnComp;
    if (!sets.findKey({setId}))
        throw Error(QStringLiteral("В БД комплектов фурнитур отсутствуют\r\nданные для комплекта [%1]").arg(setId));
    return CachedField(sets, "Name").asString();
}

// Works like GetSetName but does not throw: the name is cleared first and stays empty when the set
// is missing, and the result is false.
bool FindSetName(const QString &setId, QString &name)
{
    name.clear();
    TDataTable &sets = DM().T_FrnComp;
    if (!sets.findKey({setId}))
        return false;
    name = CachedField(sets, "Name").asString();
    return true;
}

} // namespace kv
