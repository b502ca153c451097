// kvf explain: every documentation row the selection considered for each
// sash of an order (the JSON input of kvf calc or a stored order file), kept
// or dropped, with the test that dropped it and the values compared. The
// rows come from the selection run itself.
#include "KvfCommands.h"
#include "KvfSession.h"

#include "engine/SelectionTrace.h"
#include "model/Order.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <map>
#include <optional>

namespace {

using namespace kv;

constexpr int Done = 0;
constexpr int Failed = 1;    // unreadable or invalid input, no catalogue, no such position
constexpr int Selection = 2; // the engine refused a position; also wrong usage

int explain(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const auto o = KvfParseOrderOptions(args, "kvf explain", err);
    if (!o)
        return Selection;
    KvfOrderInput input;
    if (!input.open(o->file, KvfOrderInput::Either, err))
        return Failed;
    KvfConfiguration configuration;
    if (!configuration.choose(o->config, o->catalog, err))
        return Failed;
    KvfSession session(false, err);
    if (!session.open() || !input.load(session, err))
        return Failed;
    TkvfOrder &order = input.order;

    // The trace of each sash of the position being selected; a sash selected
    // twice keeps its last run.
    std::map<const TkvfFlugel *, SelectionTrace> traces;
    session.trace([&traces](const TkvfFurnComp &composition) { return &traces[composition.Sash]; });

    QString text;
    QJsonArray positions;
    bool found = false;
    bool refused = false;
    for (int i = 0; i < order.PositionCount(); ++i) {
        TkvfConstruction &p = order.Position(i);
        if (!o->pos.isEmpty() && p.PosNo != o->pos)
            continue;
        found = true;
        session.position = p.PosNo;
        if (!input.build(i, err))
            return Failed;
        traces.clear();
        try {
            input.select(i);
        } catch (const Error &e) {
            refused = true;
            err << "kvf: позиция " << p.PosNo << ":\n" << KvfPlainText(e.text()) << "\n";
        }
        QJsonArray sashes;
        const TkvfFlugel *sashOf[] = {&p.Sash1(), &p.Sash2()};
        for (int s = 0; s < (p.IsTwoSash() ? 2 : 1); ++s) {
            const auto run = traces.find(sashOf[s]);
            const bool main = !p.IsTwoSash() || (p.Arrangement == TkvfConstruction::RightMain) == (s == 1);
            text += QStringLiteral("Позиция %1, %2: %3\n").arg(p.PosNo, KvfSashTitle(p, s), p.PosName);
            if (run == traces.end())
                text += QStringLiteral("  (подбор не выполнялся)\n");
            else
                text += TraceText(run->second, QStringLiteral("  "));
            QJsonObject sash{{QStringLiteral("Sash"), s + 1}, {QStringLiteral("Main"), main}};
            if (run != traces.end()) {
                sash.insert(QStringLiteral("Context"), run->second.Context);
                sash.insert(QStringLiteral("Rows"), TraceJson(run->second));
                if (!run->second.Error.isEmpty())
                    sash.insert(QStringLiteral("Error"), KvfPlainText(run->second.Error));
            } else {
                sash.insert(QStringLiteral("Rows"), QJsonArray());
            }
            sashes.append(sash);
        }
        positions.append(QJsonObject{{QStringLiteral("PosNo"), p.PosNo},
                                     {QStringLiteral("PosName"), p.PosName},
                                     {QStringLiteral("Sashes"), sashes}});
    }
    if (!found) {
        if (o->pos.isEmpty())
            err << "kvf explain: в заказе нет позиций\n";
        else
            err << "kvf explain: в заказе нет позиции " << o->pos << "\n";
        return Failed;
    }
    if (o->json)
        out << QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("OrderNo"), order.OrderNo},
                                                           {QStringLiteral("Positions"), positions}})
                                     .toJson(QJsonDocument::Indented));
    else
        out << text;
    out.flush();
    return refused ? Selection : Done;
}

const bool registered = registerKvfCommand(
    {QStringLiteral("explain"),
     QStringLiteral("explain INPUT.json|ORDER.kfo370 [--config NAME | --catalog DIR|URI] [--pos POSNO] [--json]"),
     QStringLiteral("every documentation row the selection considered for each sash, kept or dropped, and why"),
     &explain});

} // namespace
