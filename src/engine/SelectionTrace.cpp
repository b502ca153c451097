/*
 * Renders a SelectionTrace as text or JSON, and refills one by rerunning a position's selection.
 * ExplainSash recalculates a copy of the position under temporary model services. The trace sink
 * routes the target sash's composition to the returned trace and the other sash's to a discarded
 * one. The chooser prefers articles the sash already holds. Readers such as TraceText and
 * ExplainItemText walk the rows afterwards, using each row's Parent index to rebuild how an item
 * was derived. The detail and context helpers are what the engine calls while it records rows.
 */
#include "SelectionTrace.h"

#include "ArticleResolution.h"
#include "ElementInfo.h"
#include "PropertyConditions.h"
#include "SashContext.h"
#include "ArticleChooser.h"
#include "CalcJson.h"
#include "EngineServices.h"
#include "core/DataSet.h"
#include "model/Construction.h"
#include "model/FurnComp.h"
#include "model/ModelServices.h"

#include <QJsonObject>
#include <QLocale>
#include <QSet>

namespace kv {

const char *TraceStageName(TraceStage stage)
{
    switch (stage) {
    case TraceStage::Set: return "Set";
    case TraceStage::Part: return "Part";
    case TraceStage::StrikePlate: return "StrikePlate";
    case TraceStage::Cover: return "Cover";
    case TraceStage::Accessory: return "Accessory";
    case TraceStage::Article: return "Article";
    }
    // Reached only for a value outside the listed enumerators, since the switch names each of
    // them.
    return "";
}

namespace {

// The documentation table a row comes from.
const char *tableOf(TraceStage stage)
{
    // The row's Stage alone decides the table name printed at the start of each line.
    switch (stage) {
    case TraceStage::Set: return "FrnSet";
    case TraceStage::Part: return "FrnItoI";
    case TraceStage::StrikePlate: return "FrnSchl";
    case TraceStage::Cover: return "FrnAbd";
    case TraceStage::Accessory: return "FrnDop";
    case TraceStage::Article: return "FrnArt";
    }
    return "";
}

QString stageHeading(const TraceRow &row)
{
    // Strike plates, covers and accessories get one heading per stage; every other stage gets a
    // heading per set, with the set's name when FindSetName finds one.
    switch (row.Stage) {
    case TraceStage::StrikePlate:
        return QStringLiteral("Ответные планки:");
    case TraceStage::Cover:
        return QStringLiteral("Накладки:");
    case TraceStage::Accessory:
        return QStringLiteral("Аксессуары:");
    default: {
        QString name;
        FindSetName(row.Set, name);
        return name.isEmpty() ? QStringLiteral("Комплект %1:").arg(row.Set)
                              : QStringLiteral("Комплект %1 «%2»:").arg(row.Set, name);
    }
    }
}

} // namespace

QString TraceNumber(double value)
{
    // The C locale always gives a point as separator; e.g. 2.50 becomes "2.50" then "2.5", 3
    // becomes "3", and -0.001 formats as "-0.00", chops to "-0" and is returned as "0".
    QString text = QLocale::c().toString(value, 'f', 2);
    // The contains test ends the loop once the point is gone, so the integer zeros of a value such
    // as 100 stay.
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString TraceRowLine(const TraceRow &row)
{
    // Kept rows start with '+', dropped rows with '-'; an empty key prints as '' so the line keeps
    // its shape.
    QString line = QStringLiteral("%1 %2 %3 [%4] %5")
                       .arg(row.Kept ? QLatin1Char('+') : QLatin1Char('-'))
                       .arg(QLatin1String(tableOf(row.Stage)), row.Key.isEmpty() ? QStringLiteral("''") : row.Key,
                            row.Set, row.Element);
    // Part rows leave out From, because their Key already names the composite they belong to.
    if (!row.From.isEmpty() && row.Stage != TraceStage::Part)
        line += QStringLiteral(" ← ") + row.From;
    QStringList parts;
    if (row.Test != DocTest::None)
        parts << QLatin1String(DocTestName(row.Test));
    if (!row.Detail.isEmpty())
        parts << row.Detail;
    if (!parts.isEmpty())
        line += QStringLiteral(": ") + parts.join(QStringLiteral(": "));
    // Kept Set, Part and StrikePlate rows end with the article found or, when Found is false, the
    // trimmed filter that found none.
    if (row.Kept && row.Stage != TraceStage::Article && row.Stage != TraceStage::Cover
        && row.Stage != TraceStage::Accessory && !row.Article.isEmpty())
        line += row.Found ? QStringLiteral(" → ") + row.Article
                          : QStringLiteral(" → артикул не найден: ") + row.Article.trimmed();
    return line;
}

QString TraceText(const SelectionTrace &trace, const QString &indent)
{
    QString text;
    if (!trace.Context.isEmpty())
        text += indent + QStringLiteral("Значения: ") + trace.Context + QLatin1Char('\n');
    QString heading;
    for (const TraceRow &row : trace.Rows) {
        // Headings are written only for depth-0 rows and only when they change, so consecutive
        // rows of one set or stage share a heading.
        if (row.Depth == 0) {
            const QString h = stageHeading(row);
            if (h != heading) {
                heading = h;
                text += indent + heading + QLatin1Char('\n');
            }
        }
        // Two spaces of base indentation plus two per depth level, so parts and candidates sit
        // under their set row.
        text += indent + QString(2 + 2 * row.Depth, QLatin1Char(' ')) + TraceRowLine(row) + QLatin1Char('\n');
    }
    if (trace.Rows.isEmpty())
        text += indent + QStringLiteral("(строк документации нет)\n");
    if (!trace.Error.isEmpty()) {
        // CRLF is normalised first, so every continuation line of a multi-line error is indented
        // under the error label.
        QString error = trace.Error;
        error.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text += indent + QStringLiteral("Ошибка: ") + error.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent + QStringLiteral("  "))
              + QLatin1Char('\n');
    }
    return text;
}

QJsonArray TraceJson(const SelectionTrace &trace)
{
    QJsonArray rows;
    for (const TraceRow &row : trace.Rows) {
        QJsonObject o{{QStringLiteral("Stage"), QLatin1String(TraceStageName(row.Stage))},
                      {QStringLiteral("Set"), row.Set},
                      {QStringLiteral("Key"), row.Key},
                      {QStringLiteral("Element"), row.Element},
                      {QStringLiteral("From"), row.From},
                      {QStringLiteral("Kept"), row.Kept},
                      {QStringLiteral("Test"), QLatin1String(DocTestName(row.Test))},
                      {QStringLiteral("Detail"), row.Detail},
                      {QStringLiteral("Article"), row.Article},
                      {QStringLiteral("Parent"), row.Parent}};
        // Quantity and Length are written only for rows that made a real item: kept, found, not
        // virtual, and not a candidate Article row.
        if (row.Kept && row.Found && !row.Virtual && row.Stage != TraceStage::Article) {
            o.insert(QStringLiteral("Quantity"), row.Quantity);
            o.insert(QStringLiteral("Length"), row.Length);
        }
        rows.append(o);
    }
    return rows;
}

QList<int> TraceRowsOfItem(const SelectionTrace &trace, const QString &article, const QString &parentSet)
{
    QList<int> rows;
    QSet<int> taken;
    // Keeps first-seen order and skips indices already taken, so ancestors shared by several
    // matching rows appear once.
    auto take = [&](int i) {
        if (!taken.contains(i)) {
            taken.insert(i);
            rows << i;
        }
    };
    for (int i = 0; i < trace.Rows.size(); ++i) {
        const TraceRow &row = trace.Rows.at(i);
        // Only rows that actually produced an item with this article and parent set start a chain.
        if (!row.Kept || !row.Found || row.Virtual || row.Stage == TraceStage::Article || row.Article != article
            || row.Set != parentSet)
            continue;
        QList<int> chain;
        // Prepending while walking Parent links lists the ancestors root first; add reads
        // Rows.at(Parent), so a parent always precedes its children.
        for (int p = row.Parent; p >= 0; p = trace.Rows.at(p).Parent)
            chain.prepend(p);
        for (int p : chain)
            take(p);
        take(i);
        // Candidate rows of row i are looked for directly after it, and the scan stops at the
        // first row whose Parent is not i.
        for (int k = i + 1; k < trace.Rows.size() && trace.Rows.at(k).Parent == i; ++k)
            if (trace.Rows.at(k).Stage == TraceStage::Article && trace.Rows.at(k).Kept)
                take(k);
    }
    return rows;
}

void TraceFoundArticle(TraceRow &row, const QString &article)
{
    row.Article = article;
    row.Found = true;
    // A virtual article gives no item of its own, which is why TraceJson and TraceRowsOfItem skip
    // rows marked this way.
    row.Virtual = IsVirtualArticleCached(article);
    if (row.Virtual)
        row.Detail += QStringLiteral("; артикул %1 виртуальный, в состав не входит").arg(article);
}

QList<int> TraceDroppedRows(const SelectionTrace &trace)
{
    QList<int> rows;
    for (int i = 0; i < trace.Rows.size(); ++i)
        if (!trace.Rows.at(i).Kept)
            rows << i;
    return rows;
}

// One line of every value the rows were tested with; it becomes the trace's Context shown above
// the rows.
QString TraceContext(const SashContext &c, const TkvfFurnComp &comp)
{
    return QStringLiteral("FFB %1, FFH %2 (фальц %3 x %4 мм); тип штульпа %5; Direct %6; FalzLuft/FalzSize/FalzPos "
                          "%7/%8/%9; DornMass %10; OpenType %11; цвета: наружный '%12', внутренний '%13', накладок "
                          "'%14'; система '%15', отв. планка '%16'; свойства: %17")
        .arg(c.FFB)
        .arg(c.FFH)
        .arg(c.RebateWidth)
        .arg(c.RebateHeight)
        .arg(c.StulpKind)
        .arg(c.Hand)
        .arg(c.Params.FalzLuft)
        .arg(c.Params.FalzSize)
        .arg(c.Params.FalzPos)
        .arg(TraceNumber(c.Params.DornMass))
        .arg(c.Params.OpenType)
        .arg(c.OuterColour, c.InnerColour, c.CoverColour, comp.FurnSys, comp.ProfSys,
             comp.Properties.isEmpty() ? QStringLiteral("нет") : comp.Properties.join(QStringLiteral(", ")));
}

QString PropKeyDetail(qint32 propKey, const QStringList &properties, int category)
{
    // The refused value is computed again for the text; "?" is printed when RefusedProperty finds
    // none.
    const std::optional<qint32> refused = RefusedProperty(propKey, properties, category);
    return QStringLiteral("PropKey %1 не допускает выбранное значение %2 (категория %3)")
        .arg(propKey)
        .arg(refused ? QString::number(*refused) : QStringLiteral("?"))
        .arg(category);
}

QString CommonGrpDetail(qint32 commonGrp, const QString &furnSys)
{
    return QStringLiteral("CommonGrp %1 не подходит системе '%2'").arg(commonGrp).arg(furnSys);
}

namespace {

// Takes the alternative the sash already holds (what the user chose once),
// else the first.
class StoredArticleChooser : public ArticleChooser
{
public:
    explicit StoredArticleChooser(QSet<QString> held) : m_held(std::move(held)) {}
    // setRecNo counts from 1, hence i + 1; when no alternative is held, the source's record is
    // left where it was.
    void ChooseArticle(TDataSource &source, const ArticleAlternatives &alternatives) override
    {
        for (int i = 0; i < alternatives.Articles.size(); ++i)
            if (m_held.contains(alternatives.Articles.at(i))) {
                source.dataSet()->setRecNo(i + 1);
                return;
            }
    }

private:
    QSet<QString> m_held;
};

} // namespace

SelectionTrace ExplainSash(const TkvfConstruction &position, int sash)
{
    // Working on a copy leaves the position's items and choices untouched; held is taken from the
    // copy's sash, which starts with the same composition.
    TkvfConstruction copy(position.Order);
    copy.Copy(position);
    const TkvfFlugel &target = sash == 0 ? copy.Sash1() : copy.Sash2();
    QSet<QString> held;
    if (const TkvfFurnComp *comp = target.Composition())
        for (int i = 0; i < comp->Count(); ++i)
            held.insert(comp->Item(i).Article);
    StoredArticleChooser chooser(held);
    SelectionTrace trace, other;
    EngineServices services;
    services.Chooser = &chooser;
    services.DebugMode = [] { return false; };
    // Both sashes are recalculated, but only the target's composition writes into trace; the
    // partner's rows go to other and are dropped.
    services.Trace = [&](const TkvfFurnComp &comp) { return comp.Sash == &target ? &trace : &other; };
    // The services apply only while installed lives, which covers the Recalculate call below.
    const ScopedModelServices installed(services);
    try {
        Recalculate(copy);
    } catch (const Error &e) {
        // The exception text is kept only when the run recorded neither rows nor an error, so an
        // error the run already wrote is not replaced.
        if (trace.Error.isEmpty() && trace.Rows.isEmpty())
            trace.Error = e.text();
    }
    return trace;
}

QString ExplainItemText(const SelectionTrace &trace, const QString &article, const QString &parentSet)
{
    QString text = parentSet.isEmpty() ? QStringLiteral("Артикул %1\n").arg(article)
                                       : QStringLiteral("Артикул %1, комплект %2\n").arg(article, parentSet);
    if (!trace.Context.isEmpty())
        text += QStringLiteral("Значения: ") + trace.Context + QLatin1Char('\n');
    const QList<int> made = TraceRowsOfItem(trace, article, parentSet);
    text += QStringLiteral("\nКак получен:\n");
    // No producing rows means the item did not come from the documentation run.
    if (made.isEmpty())
        text += QStringLiteral("  строк документации, дающих этот артикул, нет: добавлен вручную или изменён\n");
    for (int i : made)
        text += QString(2 + 2 * trace.Rows.at(i).Depth, QLatin1Char(' ')) + TraceRowLine(trace.Rows.at(i))
              + QLatin1Char('\n');
    // Dropped rows are listed flat, without depth indentation, so every refused row of the sash is
    // shown after the derivation.
    const QList<int> dropped = TraceDroppedRows(trace);
    text += QStringLiteral("\nОтброшенные строки створки (%1):\n").arg(dropped.size());
    for (int i : dropped)
        text += QStringLiteral("  ") + TraceRowLine(trace.Rows.at(i)) + QLatin1Char('\n');
    if (!trace.Error.isEmpty()) {
        QString error = trace.Error;
        text += QStringLiteral("\nОшибка: ") + error.replace(QLatin1String("\r\n"), QLatin1String("\n")) + QLatin1Char('\n');
    }
    return text;
}

} // namespace kv
