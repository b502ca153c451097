#pragma once
// What a selection run considered for one sash, row by row: every
// documentation row it tested, whether it was kept, the test that dropped it
// with the values compared, and for kept rows the quantity, the length and
// the article. The run fills a trace only when it is given one (a null
// pointer otherwise), so explaining costs nothing when nobody asks.
#include "engine/DocTests.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace kv {

class TkvfConstruction;
class TkvfFurnComp;
struct SashContext;

// The stage of the run a row belongs to; the table it comes from.
enum class TraceStage : quint8 {
    Set,         // FrnSet: the contents of a chosen set or an additional set
    Part,        // FrnItoI: a part of a composite element
    StrikePlate, // FrnSchl
    Cover,       // FrnAbd
    Accessory,   // FrnDop
    Article,     // FrnArt: a candidate article of an element
};

// "Set", "Part", ... as --json writes them.
const char *TraceStageName(TraceStage stage);

struct TraceRow
{
    TraceStage Stage = TraceStage::Set;
    QString Set;     // the set expanded, or the parent set of the item a row hangs on
    QString Key;     // the row's key in its table (FrnItoI: the composite, FrnAbd: the colour)
    QString Element; // the element, the accessory or cover code, or the candidate's article
    QString From;    // the composite element or the article the row hangs on
    bool Kept = false;
    DocTest Test = DocTest::None; // what dropped it
    QString Detail;               // the values compared, or how quantity and length came about
    QString Article;              // kept: the article found, or the filter that found none
    bool Found = false;           // Article names an article
    bool Virtual = false;         // the article is virtual: no item of its own
    qint32 Quantity = 0;          // kept rows with an article
    double Length = 0;
    int Parent = -1; // the row this one belongs to (a set row for its parts and candidates)
    int Depth = 0;
};

// The rows of one sash in the order the engine considered them.
class SelectionTrace
{
public:
    QString Context;      // the sash's values the rows were tested with
    QList<TraceRow> Rows;
    QString Error;        // the run's fault, when it ended with one

    void clear()
    {
        Context.clear();
        Rows.clear();
        Error.clear();
    }
    // Appends and returns the row's index.
    int add(TraceRow row)
    {
        if (row.Parent >= 0)
            row.Depth = Rows.at(row.Parent).Depth + 1;
        Rows.append(std::move(row));
        return int(Rows.size()) - 1;
    }
};

// Where a run puts its rows: asked once per run with the composition being
// filled; nullptr leaves the run untraced.
using SelectionTraceSink = std::function<SelectionTrace *(const TkvfFurnComp &)>;

// One row as one line of text, without indentation:
// "- FrnSet 13 [MS1] E-CORNER: FFB: FFB 100 вне [120; 0]".
QString TraceRowLine(const TraceRow &row);
// The sash's rows as indented text, every line starting with indent.
QString TraceText(const SelectionTrace &trace, const QString &indent);
// The rows as --json writes them.
QJsonArray TraceJson(const SelectionTrace &trace);

// How an item came to be: the kept rows that gave article with parent set,
// each after the rows it belongs to, without repeating a row.
QList<int> TraceRowsOfItem(const SelectionTrace &trace, const QString &article, const QString &parentSet);
// The rows dropped, in engine order.
QList<int> TraceDroppedRows(const SelectionTrace &trace);

// Numbers as the texts write them: a point, no trailing zeros.
QString TraceNumber(double value);

// Runs the selection of the position again on a copy, with its stored
// choices, and gives the rows of its sash 0 or 1 (the position itself stays
// as it is). Where the documentation offers several articles, the one the
// sash holds is taken. A fault ends up in the trace's Error.
SelectionTrace ExplainSash(const TkvfConstruction &position, int sash);

// The text of "why" for one item of a sash: the rows that gave it (none for
// an item added by hand), then every row dropped; each row in the words of
// TraceRowLine.
QString ExplainItemText(const SelectionTrace &trace, const QString &article, const QString &parentSet);

// Marks a found article that is virtual (AddItem leaves it out).
void TraceFoundArticle(TraceRow &row, const QString &article);

// Texts the engine writes while tracing: the values a run tests with, the
// chosen value a property key refuses, a system group that does not fit.
QString TraceContext(const SashContext &context, const TkvfFurnComp &composition);
QString PropKeyDetail(qint32 propKey, const QStringList &properties, int category);
QString CommonGrpDetail(qint32 commonGrp, const QString &furnSys);

} // namespace kv
