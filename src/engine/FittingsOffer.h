#pragma once
// What the fittings dialog offers for one sash: the sets of each of the seven
// component slots, the additional sets and the property values of a chosen
// set. The dialog fills its lists from here and kvf offer prints the same, so
// "which sets may this sash take?" has one answer.
#include "model/Construction.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace kv {

class TkvfFlugel;

struct OfferedSet
{
    QString Id;
    QString Name;
    bool operator==(const OfferedSet &) const = default;
};

// What a sash's lists depend on besides the catalogue.
struct SashOfferScope
{
    qint32 SystemGroup = 0; // CommonGrp of the fittings system; 0 while none is chosen
    qint32 Material = 0;    // the order's material code
    quint8 ObjectType = TkvfConstruction::Window;
    quint8 Arrangement = TkvfConstruction::SingleSash;
    int Sash = 0;                       // the sash shown: 0 left (or only), 1 right
    const TkvfFlugel *Flugel = nullptr; // its outline, which a main set must fit
};

// The scope of one sash of a position with the given fittings system and
// material. Raises kv::Error when the system is not in the catalogue.
SashOfferScope OfferScopeOf(const TkvfConstruction &position, int sash, const QString &furnSys, qint32 material);

// Main sets are told apart by the sash's role: the main sash of two, the
// secondary one (by the side the main sash is on), or a single sash.
std::array<int, 3> MainSetSubGroups(quint8 arrangement, int sash);

// Whether a FrnComp group holds main sets, the sets the outline test narrows.
bool IsMainSetGroup(qint32 group);

// The FrnComp filter of a slot (TkvfFurnComp::Category); the lock list
// follows the handle chosen.
QString SlotFilter(const SashOfferScope &scope, int slot, const QString &handle = QString());
// The lists of the strike-plate systems and cover colours of a fittings
// system; no filter (empty) for strike plates while no system is chosen.
QString StrikeSystemFilter(const QString &furnSys);
QString CoverColourFilter(const QString &furnSys);

// One function per slot: the sets offered, in the catalogue's order. The main
// sets are also narrowed to those whose side table fits the shown sash.
QList<OfferedSet> OfferedMainSets(const SashOfferScope &scope, const TSashChoice &choice);
QList<OfferedSet> OfferedHandles(const SashOfferScope &scope, const TSashChoice &choice);
QList<OfferedSet> OfferedHingeSets(const SashOfferScope &scope, const TSashChoice &choice);
QList<OfferedSet> OfferedLocks(const SashOfferScope &scope, const TSashChoice &choice);
QList<OfferedSet> OfferedCylinders(const SashOfferScope &scope, const TSashChoice &choice);
QList<OfferedSet> OfferedClosers(const SashOfferScope &scope, const TSashChoice &choice);
QList<OfferedSet> OfferedLatches(const SashOfferScope &scope, const TSashChoice &choice);
// The same by slot number.
QList<OfferedSet> OfferedSets(const SashOfferScope &scope, int slot, const TSashChoice &choice);
// Additional sets are picked from every set of the catalogue.
QList<OfferedSet> OfferedAdditionalSets();

// A slot's value in a choice, and its name in the input of kvf calc.
QString SlotValue(const TSashChoice &choice, int slot);
QString SlotFieldName(int slot);

// The values of one property group a chosen set offers.
struct PropertyValueOffer
{
    qint32 Id = 0;
    QString Name;
    bool operator==(const PropertyValueOffer &) const = default;
};
struct PropertyOffer
{
    qint32 GroupKey = 0; // SysProp ID rounded down to a multiple of 10
    QString GroupName;
    QList<PropertyValueOffer> Values;
    int Preset = 0; // the value shown before any choice: the default, else the first
};

// FrnComp.PropKey of a set; 0 for none or an unknown set.
qint32 PropertyKeyOf(const QString &setId);
// The property groups of each key, in one read of the catalogue.
QHash<qint32, QList<PropertyOffer>> PropertyOffersByKey(const QList<qint32> &keys);
QList<PropertyOffer> OfferedProperties(const QString &setId);
// The value (index into Values) that a stored property list picks for the
// group under a slot's category; -1 when no line names one of its values.
int StoredPropertyValue(const PropertyOffer &offer, int category, const QStringList &lines);
// The value shown: the stored one, else the preset.
int ShownPropertyValue(const PropertyOffer &offer, int category, const QStringList &lines);

// The choice a sash's composition holds (slots, own handle height, property
// list, additional sets) with the sash's dorn; only the dorn without one.
TSashChoice StoredChoice(const TkvfFlugel &sash);

} // namespace kv
