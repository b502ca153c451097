// kvf offer: what the fittings dialog would offer for each sash of the
// positions of an order given as JSON (the input of kvf calc): the sets of
// every slot, the properties of the sets chosen, the additional sets.
#include "KvfCommands.h"
#include "KvfSession.h"

#include "engine/CalcJson.h"
#include "engine/FittingsOffer.h"
#include "engine/NewOrder.h"
#include "model/FurnComp.h"
#include "model/Order.h"

#include <QJsonArray>
#include <algorithm>
#include <QJsonDocument>
#include <optional>

namespace {

using namespace kv;

// Exit codes of offer. Usage is returned only when the options are rejected, including a --sash
// value other than 1 or 2.
constexpr int Done = 0;
constexpr int Failed = 1; // unreadable or invalid input, no catalogue, no such position or sash
constexpr int Usage = 2;

// One caption for each of the seven slots, indexed by the same slot number (0 to 6) that offerOf,
// sashJson and printSash loop over.
const char *const SlotCaptions[7] = {"Осн. комплект", "Ручка",   "Комплект петель", "Замок дверной",
                                     "Цилиндр",       "Доводчик", "Шпингалеты"};
// Heading printed above a slot's property groups, also indexed by slot. It appears only for slots
// whose chosen set has properties.
const char *const PropertyCaptions[7] = {"Свойства комплекта", "Свойства ручки",     "Свойства петель",
                                         "Свойства замка",     "Свойства цилиндра",  "Свойства доводчика",
                                         "Свойства шпингалетов"};

// What one sash is offered.
struct SlotOffer
{
    // Set id taken from the sash choice for this slot. It may be empty (printed as "нет"), and it
    // need not be among sets.
    QString chosen;
    // What OfferedSets yields for this slot, in its order. The text output marks the chosen one
    // with "> ".
    QList<OfferedSet> sets;
    QList<PropertyOffer> properties; // of the chosen set
};
struct SashOffer
{
    int number = 1; // 1 left or only, 2 right
    // True for a single-sash position. For two sashes, only the sash selected by Arrangement is
    // main (see offerOf).
    bool main = true;
    TSashChoice choice;
    // Indexed by slot 0 to 6.
    std::array<SlotOffer, 7> slots;
};

// Linear scan comparing Id only. Names are ignored.
bool contains(const QList<OfferedSet> &sets, const QString &id)
{
    return std::any_of(sets.begin(), sets.end(), [&](const OfferedSet &s) { return s.Id == id; });
}

// The scope is derived once from the position, the zero-based sash index, the fittings system and
// the order material, and every slot's sets come from it. Property keys are gathered per slot and
// looked up in a single call, so keys must stay in slot order.
SashOffer offerOf(const TkvfOrder &order, const TkvfConstruction &p, int sash, const TSashChoice &choice)
{
    SashOffer o;
    o.number = sash + 1;
    // Example: two sashes with RightMain give sash 1 (right) true==true, so main, and sash 0
    // true==false, so not main. Without RightMain, sash 0 gives false==false, so it is the main
    // sash.
    o.main = !p.IsTwoSash() || (p.Arrangement == TkvfConstruction::RightMain) == (sash == 1);
    o.choice = choice;
    const SashOfferScope scope = OfferScopeOf(p, sash, p.FurnSys, order.Material);
    QList<qint32> keys;
    for (int slot = 0; slot < 7; ++slot) {
        SlotOffer &s = o.slots[size_t(slot)];
        s.chosen = SlotValue(choice, slot);
        s.sets = OfferedSets(scope, slot, choice);
        // Appended in slot order, so keys.at(slot) below pairs each slot with its own key.
        keys << PropertyKeyOf(s.chosen);
    }
    // One lookup for all seven keys rather than one per slot.
    const auto properties = PropertyOffersByKey(keys);
    for (int slot = 0; slot < 7; ++slot)
        o.slots[size_t(slot)].properties = properties.value(keys.at(slot));
    return o;
}

// Keeps the order of the list, emitting only ID and Name for each set.
QJsonArray setsJson(const QList<OfferedSet> &sets)
{
    QJsonArray a;
    for (const OfferedSet &s : sets)
        a.append(QJsonObject{{QStringLiteral("ID"), s.Id}, {QStringLiteral("Name"), s.Name}});
    return a;
}

QJsonObject sashJson(const SashOffer &o)
{
    QJsonArray slots;
    for (int slot = 0; slot < 7; ++slot) {
        const SlotOffer &s = o.slots[size_t(slot)];
        QJsonArray properties;
        for (const PropertyOffer &g : s.properties) {
            QJsonArray values;
            for (const PropertyValueOffer &v : g.Values)
                values.append(QJsonObject{{QStringLiteral("ID"), v.Id}, {QStringLiteral("Name"), v.Name}});
            // Index into g.Values of the value the sash's chosen properties select. Preset is the
            // index of the default. Both are used with at(), so they must lie inside Values.
            const int shown = ShownPropertyValue(g, slot, o.choice.Properties);
            properties.append(QJsonObject{{QStringLiteral("Group"), g.GroupName},
                                          {QStringLiteral("GroupKey"), g.GroupKey},
                                          {QStringLiteral("Default"), g.Values.at(g.Preset).Id},
                                          {QStringLiteral("Value"), g.Values.at(shown).Id},
                                          {QStringLiteral("Values"), values}});
        }
        // ChosenOffered is true when nothing is chosen or the chosen id is among the offered sets.
        // It matches the "(нет среди предлагаемых)" note of the text output.
        slots.append(QJsonObject{{QStringLiteral("Slot"), SlotFieldName(slot)},
                                 {QStringLiteral("Chosen"), s.chosen},
                                 {QStringLiteral("ChosenOffered"), s.chosen.isEmpty() || contains(s.sets, s.chosen)},
                                 {QStringLiteral("Offered"), setsJson(s.sets)},
                                 {QStringLiteral("Properties"), properties}});
    }
    // Additional sets are given as ids only. Their names are in the top-level
    // AdditionalSetsOffered list.
    return QJsonObject{{QStringLiteral("Sash"), o.number},
                       {QStringLiteral("Main"), o.main},
                       {QStringLiteral("Slots"), slots},
                       {QStringLiteral("AdditionalSets"), QJsonArray::fromStringList(o.choice.AdditionalSets)}};
}

// Text form of one sash. names maps the catalogue's additional set ids to names, and an id not in
// it prints as "(нет в каталоге)".
void printSash(QTextStream &out, const TkvfConstruction &p, const SashOffer &o,
               const QHash<QString, QString> &names)
{
    // KvfSashTitle takes the zero-based sash index, hence number - 1.
    out << "Позиция " << p.PosNo << ", " << KvfSashTitle(p, o.number - 1) << ": " << p.PosName << "\n";
    for (int slot = 0; slot < 7; ++slot) {
        const SlotOffer &s = o.slots[size_t(slot)];
        out << "  " << QString::fromUtf8(SlotCaptions[slot]) << ": "
            << (s.chosen.isEmpty() ? QStringLiteral("нет") : s.chosen);
        if (!s.chosen.isEmpty() && !contains(s.sets, s.chosen))
            out << " (нет среди предлагаемых)";
        out << "\n";
        if (s.sets.isEmpty())
            out << "      (список пуст)\n";
        for (const OfferedSet &set : s.sets)
            out << (set.Id == s.chosen ? "    > " : "      ") << set.Id << "  " << set.Name << "\n";
        // A slot without property groups gets no property heading.
        if (s.properties.isEmpty())
            continue;
        out << "    " << QString::fromUtf8(PropertyCaptions[slot]) << ":\n";
        for (const PropertyOffer &g : s.properties) {
            QStringList values;
            for (const PropertyValueOffer &v : g.Values)
                values << v.Name;
            // Each group shows the current value, then all values separated by " | ", then the
            // default.
            out << "      " << g.GroupName << " = " << g.Values.at(ShownPropertyValue(g, slot, o.choice.Properties)).Name
                << "  [" << values.join(QStringLiteral(" | ")) << "; по умолчанию "
                << g.Values.at(g.Preset).Name << "]\n";
        }
    }
    out << "  Доп. комплектация:";
    if (o.choice.AdditionalSets.isEmpty())
        out << " нет";
    out << "\n";
    for (const QString &id : o.choice.AdditionalSets)
        out << "      " << id << "  " << names.value(id, QStringLiteral("(нет в каталоге)")) << "\n";
}

// Parses the options (adding a --sash check), opens the JSON input, chooses the configuration,
// opens a session and loads the order into it. It then builds each selected position and computes
// the offer of each selected sash. Any failure returns Failed before anything reaches out.
int offer(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // 0 shows every sash, 1 or 2 only that one.
    int onlySash = 0; // 0 every sash
    const auto o = KvfParseOrderOptions(args, "kvf offer", err, {QStringLiteral("--sash")},
                                        [&](const QString &, const QString &v) {
                                            if (v == QLatin1String("1") || v == QLatin1String("2")) {
                                                onlySash = v.toInt();
                                                return true;
                                            }
                                            err << "kvf offer: --sash принимает 1 или 2, а не " << v << "\n";
                                            return false;
                                        });
    if (!o)
        return Usage;
    KvfOrderInput input;
    if (!input.open(o->file, KvfOrderInput::Json, err))
        return Failed;
    KvfConfiguration configuration;
    if (!configuration.choose(o->config, o->catalog, err))
        return Failed;
    KvfSession session(false, err);
    // The session must be open before the order is loaded, since load takes it.
    if (!session.open() || !input.load(session, err))
        return Failed;
    const TkvfOrder &order = input.order;

    // Printed only when every position could be shown.
    QString text;
    QTextStream buffer(&text);
    QJsonArray positions;
    bool found = false;
    int shown = 0;
    // Read once, used both for the name lookup of printSash and for the JSON footer.
    const QList<OfferedSet> additional = OfferedAdditionalSets();
    QHash<QString, QString> names;
    for (const OfferedSet &s : additional)
        names.insert(s.Id, s.Name);
    for (int i = 0; i < order.PositionCount(); ++i) {
        const TkvfConstruction &p = order.Position(i);
        // --pos keeps only positions whose PosNo equals it exactly.
        if (!o->pos.isEmpty() && p.PosNo != o->pos)
            continue;
        found = true;
        const PositionInput &in = input.position(i);
        // The position is built before its offers are computed. A build failure stops the whole
        // command.
        if (!input.build(i, err))
            return Failed;
        // Without --pos, single-sash positions are skipped quietly under --sash 2. When --pos
        // names such a position, it is an error.
        if (onlySash == 2 && !p.IsTwoSash()) {
            if (o->pos.isEmpty())
                continue;
            err << "kvf offer: у позиции " << p.PosNo << " одна створка, --sash 2 неприменим\n";
            return Failed;
        }
        QJsonArray sashes;
        for (int s = 0; s < (p.IsTwoSash() ? 2 : 1); ++s) {
            if (onlySash != 0 && onlySash != s + 1)
                continue;
            SashOffer sash;
            try {
                // Sash 0 uses the position's First choice, sash 1 its Second.
                sash = offerOf(order, p, s, s == 0 ? in.First : in.Second);
            } catch (const Error &e) {
                err << "kvf: " << o->file << ": позиция " << p.PosNo << ": " << KvfPlainText(e.text()) << "\n";
                return Failed;
            }
            // Counts sashes actually produced, for the check after the loop.
            ++shown;
            if (o->json)
                sashes.append(sashJson(sash));
            else
                printSash(buffer, p, sash, names);
        }
        if (o->json)
            positions.append(QJsonObject{{QStringLiteral("PosNo"), p.PosNo},
                                         {QStringLiteral("PosName"), p.PosName},
                                         {QStringLiteral("Sashes"), sashes}});
    }
    // found stays false when the order has no positions or none has the --pos number.
    if (!found) {
        if (o->pos.isEmpty())
            err << "kvf offer: в заказе нет позиций\n";
        else
            err << "kvf offer: в заказе нет позиции " << o->pos << "\n";
        return Failed;
    }
    // Only reachable with --sash 2 and no --pos when every position has one sash: any other
    // matched position either fails or shows at least one sash.
    if (shown == 0) {
        err << "kvf offer: в заказе нет позиций с двумя створками\n";
        return Failed;
    }
    if (o->json) {
        const QJsonObject doc{{QStringLiteral("OrderNo"), order.OrderNo},
                              {QStringLiteral("Positions"), positions},
                              {QStringLiteral("AdditionalSetsOffered"), setsJson(additional)}};
        // Written in one piece, indented, after all positions succeeded.
        out << QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
    } else {
        buffer.flush();
        // The buffered text, then a footer with the number of additional sets the catalogue
        // offers.
        out << text << "Доп. комплекты выбираются из всех комплектов каталога (" << additional.size() << ")\n";
    }
    out.flush();
    return Done;
}

// Its initialiser registers the command under "offer" when the program's static objects are
// initialised. The variable itself is not read.
const bool registered = registerKvfCommand(
    {QStringLiteral("offer"),
     QStringLiteral("offer INPUT.json [--pos POSNO] [--sash 1|2] [--json] [--config NAME | --catalog DIR|URI]"),
     QStringLiteral("what the fittings dialog offers for each sash of an order given as JSON"), &offer});

} // namespace
