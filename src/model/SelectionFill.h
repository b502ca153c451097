#pragma once
// Filling a selection from order files, and the totals of its material list.
// The selection window and kvf add orders the same way: every position of
// the order becomes an item, and a position the selection holds already
// (same order and position numbers, letter case ignored) is updated in place.
#include "model/OrderSelection.h"

#include <QHash>
#include <utility>
#include <vector>

namespace kv {

struct TkvfAddedItem
{
    int Index = -1;
    bool Appended = false; // false: an existing item was updated
};

// Adds orders to one selection: the items' numbers are upper-cased once into
// a hash, so each position finds its item in constant time however large the
// selection grows. The selection's items must change only through add()
// while the merger lives.
class TkvfSelectionMerger
{
public:
    explicit TkvfSelectionMerger(TkvfOrderSelection &selection);

    // The positions of an order read from orderFile, in the order's position
    // order. The reference is stored relative to the orders folder.
    std::vector<TkvfAddedItem> add(const TkvfOrder &order, const QString &orderFile);
    // Reads the order file and adds its positions. A file that cannot be read
    // adds nothing; the order has shown its load error.
    std::vector<TkvfAddedItem> addFile(const QString &orderFile);

private:
    using Key = std::pair<QString, QString>; // upper-cased order and position numbers
    TkvfOrderSelection &m_selection;
    QHash<Key, int> m_first; // the first item holding each key, as IndexOf finds it
};

// Adds the positions of an order read from orderFile, in the order's
// position order. The reference is stored relative to the orders folder.
std::vector<TkvfAddedItem> AddOrderPositions(TkvfOrderSelection &selection, const TkvfOrder &order,
                                             const QString &orderFile);

// The material list of the checked items at current catalogue prices in the
// selection's currency, with its rates and VAT rate as the pricing context
// while it is built (the previous context is put back afterwards).
struct TkvfSelectionTotals
{
    TkvfMatList Materials;
    Money Net;   // sum of the material costs
    Money VAT;   // Net times the VAT rate, rounded once
    Money Gross; // Net plus VAT
};
TkvfSelectionTotals SelectionTotals(const TkvfOrderSelection &selection);

} // namespace kv
