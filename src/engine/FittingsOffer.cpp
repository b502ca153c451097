/*
 * Turns a sash's scope into FrnComp filter text for each of the seven component slots, then lists
 * the ID and Name of the sets that pass by scanning the catalogue table under that filter. Main
 * sets are further narrowed by the outline test, and the lock list follows the chosen handle's
 * group. Property offers come from one catalogue query for a list of keys and are grouped by value
 * IDs rounded down to tens. A stored property list then picks an index among them. StoredChoice
 * copies the slots a sash's composition holds back into a choice.
 */
#include "FittingsOffer.h"

#include "CatalogLookups.h"
#include "SetApplicability.h"
#include "core/Data.h"
#include "core/Filter.h"
#include "model/FurnComp.h"
#include "model/Sash.h"

namespace kv {

namespace {

// FrnComp groups: the first digit is the kind of set, the second whether it
// is for windows (0), doors (1) or both (2).
enum SetGroup {
    WindowMainSet = 10,
    DoorMainSet = 11,
    CommonMainSet = 12,
    WindowHinges = 20,
    DoorHinges = 21,
    CommonHinges = 22,
    WindowHandle = 30,
    DoorHandle = 31,
    CommonHandle = 32,
    CylinderHandle = 33, // a door handle for a lock with cylinder
    BarHandle = 34,      // a door pull bar
    WindowLock = 40,
    DoorLock = 41,
    CommonLock = 42,
    // Paired with CylinderHandle in SlotFilter: a cylinder handle narrows the lock list to this
    // group.
    CylinderLock = 43,
    BarLock = 44,
    Cylinder = 45,
    Latch = 46,
    Closer = 50,
};

bool isDoor(const SashOfferScope &s) { return s.ObjectType == TkvfConstruction::DoorWithThreshold; }

// For example, {30, 32} gives (Group=30 or Group=32).
QString anyGroup(std::initializer_list<int> groups)
{
    QStringList terms;
    for (int g : groups)
        terms << QStringLiteral("Group=%1").arg(g);
    return QLatin1Char('(') + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// Sets of the system's own group, of its family (the group rounded down to a
// hundred) and of every system; in use; of the order's material or of any.
QString offered(const SashOfferScope &s, const QString &groups, bool byMaterial = true)
{
    // With SystemGroup 1234 the terms are CommonGrp=1234, 1200 and 0. With no system (0), all
    // three are 0, so only every-system sets pass.
    QString text = QStringLiteral("(CommonGrp=%1 or CommonGrp=%2 or CommonGrp=%3) and %4 and Use=1")
                       .arg(s.SystemGroup)
                       .arg(s.SystemGroup / 100 * 100)
                       .arg(0)
                       .arg(groups);
    if (byMaterial)
        text += QStringLiteral(" and (Material=%1 or Material=%2)").arg(s.Material).arg(0);
    return text;
}

// The scan sets the filter on the table while it is in scope, so recordCount and valueAt below see
// only matching rows. The result is empty when the table is inactive or lacks ID or Name.
QList<OfferedSet> setsWhere(const QString &filter)
{
    QList<OfferedSet> out;
    TDataTable &t = DM().T_FrnComp;
    if (!t.isActive())
        return out;
    FilteredScan scan(t, filter);
    TField *id = t.findField(QStringLiteral("ID"));
    TField *name = t.findField(QStringLiteral("Name"));
    if (!id || !name)
        return out;
    for (int i = 0; i < t.recordCount(); ++i)
        out.append({id->valueAt(i).toString(), name->valueAt(i).toString()});
    return out;
}

} // namespace

SashOfferScope OfferScopeOf(const TkvfConstruction &p, int sash, const QString &furnSys, qint32 material)
{
    SashOfferScope s;
    // An empty system gives group 0, which offered() matches only to every-system sets.
    s.SystemGroup = furnSys.isEmpty() ? 0 : GetSystemGroup(furnSys, false);
    s.Material = material;
    s.ObjectType = p.ObjectType;
    s.Arrangement = p.Arrangement;
    // Only the second sash of a two-sash position is 1. For example, sash 1 of a single sash still
    // shows Sash1.
    s.Sash = p.IsTwoSash() && sash == 1 ? 1 : 0;
    s.Flugel = s.Sash == 0 ? &p.Sash1() : &p.Sash2();
    return s;
}

std::array<int, 3> MainSetSubGroups(quint8 arrangement, int sash)
{
    // Each triple fills the three SubGroup terms of the main-set filter. For LeftMain, sash 0
    // takes 11 and sash 1 takes 22 to 24. For RightMain, sash 1 takes 21 and sash 0 takes 12 to
    // 14. Any other arrangement gives 0 in all three.
    switch (arrangement) {
    case TkvfConstruction::LeftMain:
        return sash == 0 ? std::array<int, 3>{11, 11, 11} : std::array<int, 3>{22, 23, 24};
    case TkvfConstruction::RightMain:
        return sash == 1 ? std::array<int, 3>{21, 21, 21} : std::array<int, 3>{12, 13, 14};
    default:
        return {0, 0, 0};
    }
}

bool IsMainSetGroup(qint32 group)
{
    return group == WindowMainSet || group == DoorMainSet || group == CommonMainSet;
}

QString SlotFilter(const SashOfferScope &s, int slot, const QString &handle)
{
    const bool door = isDoor(s);
    switch (slot) {
    // A door takes groups 11 and 12 and a window takes 10 and 12, each limited to the sash's
    // subgroups.
    case TkvfFurnComp::MainSetCat: {
        const auto sub = MainSetSubGroups(s.Arrangement, s.Sash);
        return offered(s, QStringLiteral("%1 and (SubGroup=%2 or SubGroup=%3 or SubGroup=%4)")
                              .arg(anyGroup({door ? DoorMainSet : WindowMainSet, CommonMainSet}))
                              .arg(sub[0])
                              .arg(sub[1])
                              .arg(sub[2]));
    }
    case TkvfFurnComp::HandleCat:
        return offered(s, door ? anyGroup({DoorHandle, CylinderHandle, BarHandle, CommonHandle})
                               : anyGroup({WindowHandle, CommonHandle}));
    case TkvfFurnComp::HingeSetCat:
        return offered(s, anyGroup({door ? DoorHinges : WindowHinges, CommonHinges}));
    case TkvfFurnComp::LockCat: {
        // A cylinder handle takes cylinder locks, a pull bar bar locks,
        // whatever the product.
        const qint32 handleGroup = handle.isEmpty() ? 0 : GetComponentGroup(handle);
        if (handleGroup == CylinderHandle || handleGroup == BarHandle)
            return offered(s, anyGroup({DoorLock, handleGroup == CylinderHandle ? CylinderLock : BarLock, CommonLock}));
        return offered(s, door ? anyGroup({DoorLock, CylinderLock, BarLock, CommonLock})
                               : anyGroup({WindowLock, CommonLock}));
    }
    case TkvfFurnComp::CylinderCat:
        return offered(s, QStringLiteral("Group=%1").arg(Cylinder));
    case TkvfFurnComp::CloserCat:
        return offered(s, QStringLiteral("Group=%1").arg(Closer));
    case TkvfFurnComp::LatchCat:
        // Latches are offered whatever the material.
        return offered(s, QStringLiteral("Group=%1").arg(Latch), false);
    // Any other slot gives an empty filter.
    default:
        return {};
    }
}

QString StrikeSystemFilter(const QString &furnSys)
{
    if (furnSys.isEmpty())
        return {};
    // FurnSysID is the system's hundred: '1234' gives '1200'. Text that is not a number gives '0'.
    return QStringLiteral("FurnSysID='%1'").arg(furnSys.toInt() / 100 * 100);
}

QString CoverColourFilter(const QString &furnSys)
{
    // The system is escaped because it is placed between quotes.
    return QStringLiteral("System='%1'").arg(escapeFilterString(furnSys));
}

QList<OfferedSet> OfferedMainSets(const SashOfferScope &s, const TSashChoice &)
{
    // Collected first: the outline test reads the side table while no scan
    // holds the set table.
    const QList<OfferedSet> candidates = setsWhere(SlotFilter(s, TkvfFurnComp::MainSetCat));
    QList<OfferedSet> out;
    for (const OfferedSet &set : candidates)
        if (SetFitsSash(s.Flugel, set.Id))
            out << set;
    return out;
}

QList<OfferedSet> OfferedHandles(const SashOfferScope &s, const TSashChoice &)
{
    return setsWhere(SlotFilter(s, TkvfFurnComp::HandleCat));
}

QList<OfferedSet> OfferedHingeSets(const SashOfferScope &s, const TSashChoice &)
{
    return setsWhere(SlotFilter(s, TkvfFurnComp::HingeSetCat));
}

QList<OfferedSet> OfferedLocks(const SashOfferScope &s, const TSashChoice &c)
{
    return setsWhere(SlotFilter(s, TkvfFurnComp::LockCat, c.Handle));
}

QList<OfferedSet> OfferedCylinders(const SashOfferScope &s, const TSashChoice &)
{
    return setsWhere(SlotFilter(s, TkvfFurnComp::CylinderCat));
}

QList<OfferedSet> OfferedClosers(const SashOfferScope &s, const TSashChoice &)
{
    return setsWhere(SlotFilter(s, TkvfFurnComp::CloserCat));
}

QList<OfferedSet> OfferedLatches(const SashOfferScope &s, const TSashChoice &)
{
    return setsWhere(SlotFilter(s, TkvfFurnComp::LatchCat));
}

QList<OfferedSet> OfferedSets(const SashOfferScope &s, int slot, const TSashChoice &c)
{
    using Offer = QList<OfferedSet> (*)(const SashOfferScope &, const TSashChoice &);
    // The slot numbering is the order of this table, of the values in SlotValue and of the names
    // in SlotFieldName, so the three change together. Slots outside 0 to 6 give an empty list.
    static const Offer offers[7] = {&OfferedMainSets, &OfferedHandles,  &OfferedHingeSets, &OfferedLocks,
                                    &OfferedCylinders, &OfferedClosers, &OfferedLatches};
    return slot >= 0 && slot < 7 ? offers[slot](s, c) : QList<OfferedSet>();
}

QList<OfferedSet> OfferedAdditionalSets()
{
    QList<OfferedSet> out;
    TDataTable &t = DM().T_FrnComp;
    // Unlike setsWhere, this sets no filter of its own, so every record the table currently
    // exposes is listed.
    TField *id = t.isActive() ? t.findField(QStringLiteral("ID")) : nullptr;
    TField *name = t.isActive() ? t.findField(QStringLiteral("Name")) : nullptr;
    if (!id || !name)
        return out;
    for (int i = 0; i < t.recordCount(); ++i)
        out.append({id->valueAt(i).toString(), name->valueAt(i).toString()});
    return out;
}

QString SlotValue(const TSashChoice &c, int slot)
{
    const QString *values[] = {&c.MainSet, &c.Handle, &c.HingeSet, &c.Lock, &c.Cylinder, &c.Closer, &c.Latch};
    return slot >= 0 && slot < 7 ? *values[slot] : QString();
}

QString SlotFieldName(int slot)
{
    static const char *const names[] = {"MainSet", "Handle", "HingeSet", "Lock", "Cylinder", "Closer", "Latch"};
    return slot >= 0 && slot < 7 ? QString::fromLatin1(names[slot]) : QString();
}

// ---- Properties -----------------------------------------------------------------

qint32 PropertyKeyOf(const QString &setId)
{
    if (setId.isEmpty())
        return 0;
    TDataTable &t = DM().T_FrnComp;
    // locate makes the set the table's current record, which the PropKey read below relies on. An
    // empty ID, an inactive table or an unknown set gives 0, and so does a PropKey that is not a
    // number.
    if (!t.isActive() || !t.locate(QStringLiteral("ID"), setId))
        return 0;
    bool ok = false;
    const qint32 key = t.fieldValue(QStringLiteral("PropKey")).toString().trimmed().toInt(&ok);
    return ok ? key : 0;
}

QHash<qint32, QList<PropertyOffer>> PropertyOffersByKey(const QList<qint32> &keys)
{
    QHash<qint32, QList<PropertyOffer>> out;
    QList<int> wanted;
    // Zero keys and duplicates are dropped, so the query asks for each key once. With no key left,
    // no query runs.
    for (qint32 k : keys)
        if (k != 0 && !wanted.contains(k))
            wanted << k;
    if (wanted.isEmpty())
        return out;
    TQuery q(DM().connectionName(DatabaseKind::Catalog));
    q.setSql(TDM::PropertyValuesSql(wanted));
    q.open();
    auto number = [&q](const char *field) {
        bool ok = false;
        const qint32 n = q.fieldValue(QString::fromLatin1(field)).toString().trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    // Rows come by value ID, so the values of one group arrive together.
    for (q.first(); !q.eof(); q.next()) {
        const qint32 key = number("PropKey");
        if (!wanted.contains(key))
            continue;
        const qint32 id = number("ID");
        // A value's group is its ID rounded down to ten, so 347 goes to group 340.
        const qint32 group = id / 10 * 10;
        QList<PropertyOffer> &groups = out[key];
        // A new group starts whenever this key's rows move on to another group.
        if (groups.isEmpty() || groups.last().GroupKey != group)
            groups.append({group, q.fieldValue(QStringLiteral("GroupName")).toString(), {}, 0});
        PropertyOffer &g = groups.last();
        g.Values.append({id, q.fieldValue(QStringLiteral("ValueName")).toString()});
        // The last value marked as default wins. Without one, Preset stays 0, the first value.
        if (number("Default") == 1)
            g.Preset = int(g.Values.size()) - 1;
    }
    q.close();
    return out;
}

QList<PropertyOffer> OfferedProperties(const QString &setId)
{
    const qint32 key = PropertyKeyOf(setId);
    // An unknown set, or one without properties, gives an empty list without querying.
    return key == 0 ? QList<PropertyOffer>() : PropertyOffersByKey({key}).value(key);
}

int StoredPropertyValue(const PropertyOffer &offer, int category, const QStringList &lines)
{
    int chosen = -1;
    for (const QString &line : lines) {
        // Lines have the form category=valueId, and lines without '=' are skipped.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        bool ok = false;
        const int lineCategory = line.left(eq).trimmed().toInt(&ok);
        // A category that is not a number counts as 0.
        if ((ok ? lineCategory : 0) != category)
            continue;
        const qint32 id = line.mid(eq + 1).trimmed().toInt(&ok);
        // The value must belong to this group. For GroupKey 340 and category 2, '2=347' matches
        // but '2=351' does not.
        if ((ok ? id / 10 * 10 : 0) != offer.GroupKey)
            continue;
        // A value of the group that is not among the offered values leaves the choice as it was.
        for (int i = 0; i < offer.Values.size(); ++i)
            if (offer.Values.at(i).Id == id) {
                chosen = i; // a later line wins, as it would when applied one after another
                break;
            }
    }
    return chosen;
}

int ShownPropertyValue(const PropertyOffer &offer, int category, const QStringList &lines)
{
    const int stored = StoredPropertyValue(offer, category, lines);
    return stored >= 0 ? stored : offer.Preset;
}

// ---- Stored choice --------------------------------------------------------------

TSashChoice StoredChoice(const TkvfFlugel &sash)
{
    TSashChoice c;
    c.Dorn = sash.Dorn;
    // Without a composition, the choice holds only the dorn and empty slots.
    const TkvfFurnComp *comp = sash.Composition();
    if (!comp)
        return c;
    c.MainSet = comp->MainSet;
    c.HingeSet = comp->HingeSet;
    c.Handle = comp->Handle;
    c.Lock = comp->Lock;
    c.Cylinder = comp->Cylinder;
    c.Closer = comp->Closer;
    c.Latch = comp->Latch;
    c.OwnHandleHeight = comp->OwnHandleHeight;
    c.HandleHeight = comp->HandleHeight;
    c.Properties = comp->Properties;
    c.AdditionalSets = comp->AdditionalSets;
    return c;
}

} // namespace kv
