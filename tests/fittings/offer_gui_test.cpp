// The fittings dialog and kvf offer show the same lists: for every position
// of the demo orders and every sash, the sets of the seven slots, the chosen
// set, the property values of the chosen sets, the additional sets and the
// list additional sets are picked from. The dialog runs offscreen on the
// positions as kvf calc builds and selects them.
#include "core/Data.h"
#include "core/Globals.h"
#include "core/PricingContext.h"
#include "core/Setup.h"
#include "engine/ArticleChooser.h"
#include "engine/ArticleResolution.h"
#include "engine/CalcJson.h"
#include "engine/EngineServices.h"
#include "engine/NewOrder.h"
#include "fittings/KVSelectComplect.h"
#include "fittings/SetFurn.h"
#include "model/Order.h"
#include "tools/RecordingMessages.h"
#include "windows/DBLookupCombo.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"
#include "../app/KvfRun.h"
#include "../windows/WindowsTestSupport.h"
#include "DemoSession.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

using namespace kv;

namespace {

// (ID, name) of the rows the combo lists when opened, the empty row left out.
QStringList comboRows(TDBLookupCombo *c)
{
    // The combo is filled before its rows are read, so the list is the one built for the dialog's
    // current state. Rows with an invalid key are the empty row and are skipped. Each line is "ID
    // name", the same shape jsonSets builds, so the two lists can be compared directly.
    c->fill(true);
    QStringList out;
    for (const auto &r : c->rows())
        if (r.first.isValid())
            out << r.first.toString() + QStringLiteral(" ") + r.second;
    return out;
}

// Turns kvf's offered sets into "ID Name" lines in their JSON order, so EXPECT_EQ against
// comboRows checks both the contents and the order.
QStringList jsonSets(const QJsonArray &sets)
{
    QStringList out;
    for (const QJsonValue &v : sets)
        out << v[QStringLiteral("ID")].toString() + QStringLiteral(" ") + v[QStringLiteral("Name")].toString();
    return out;
}

// One line per property row: "group = value [values]".
QStringList dialogProperties(const TSetFurnDlg &d, int category)
{
    QStringList out;
    // TopRow(category) is the inspector's group row for one slot. Each of its children is one
    // property row, read in the order the inspector shows them.
    QTreeWidgetItem *top = d.TopRow(category);
    for (int i = 0; i < top->childCount(); ++i)
        out << QStringLiteral("%1 = %2 [%3]")
                   .arg(top->child(i)->text(0), d.PropertyValue(top->child(i)),
                        d.PickList(top->child(i)).join(QStringLiteral("|")));
    return out;
}

// Rebuilds the dialog's line from one kvf group. The pick list is every value Name in order, and
// the shown value is the Name whose ID equals the group's Value. For example, Values {ID 1 "A", ID
// 2 "B"} with Value 2 gives "G = B [A|B]". With no matching ID the value stays empty.
QStringList jsonProperties(const QJsonArray &groups)
{
    QStringList out;
    for (const QJsonValue &g : groups) {
        QStringList names;
        QString value;
        for (const QJsonValue &v : g[QStringLiteral("Values")].toArray()) {
            names << v[QStringLiteral("Name")].toString();
            if (v[QStringLiteral("ID")].toInt() == g[QStringLiteral("Value")].toInt())
                value = v[QStringLiteral("Name")].toString();
        }
        out << QStringLiteral("%1 = %2 [%3]").arg(g[QStringLiteral("Group")].toString(), value, names.join(QStringLiteral("|")));
    }
    return out;
}

// Column 2 of ComplectList holds the set name, so this yields one name per additional set, in list
// order.
QStringList dialogAdditionalSets(const TSetFurnDlg &d)
{
    QStringList out;
    for (int r = 0; r < d.ComplectList->rowCount(); ++r)
        out << d.ComplectList->item(r, 2)->text();
    return out;
}

} // namespace

TEST(FittingsOffer, DialogListsEqualKvfOfferForEveryDemoPosition)
{
    kvtest::DemoSession demo(QStringLiteral("offer"));
    // The orders are read from the source tree and sorted by name, so every run walks the files in
    // one order, and SCOPED_TRACE names the file that fails.
    const QDir orders(kvtest::sourcePath(QStringLiteral("data/demo/orders")));
    const QStringList files = orders.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    // These are checked after the loop, so a run that compared nothing cannot pass.
    int sashesCompared = 0, listsCompared = 0, propertyRows = 0, doorLocks = 0;
    bool additionalCompared = false;
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        // kvf offer runs once per order file, with JSON output and the test catalogue. A nonzero
        // exit stops this file and prints kvf's error output.
        const kvtest::KvfRun offer = kvtest::kvf({QStringLiteral("offer"), orders.filePath(file), QStringLiteral("--json"),
                                                  QStringLiteral("--catalog"), CatalogDir});
        ASSERT_EQ(offer.code, 0) << offer.err.toStdString();
        const QJsonObject offered = offer.json();

        // The order as kvf calc builds and selects it.
        TkvfOrder order;
        const OrderInput input = demo.readOrder(orders.filePath(file), order);
        const QJsonArray positions = offered[QStringLiteral("Positions")].toArray();
        // Equal counts let index i pair each JSON position with the order's position of the same
        // index.
        ASSERT_EQ(positions.size(), order.PositionCount());
        for (int i = 0; i < order.PositionCount(); ++i) {
            TkvfConstruction &p = order.Position(i);
            SCOPED_TRACE(p.PosNo.toStdString());
            // The shape is built before the choice is applied, so the dialog opens on a position
            // in the state kvf calc reaches.
            BuildPositionShape(p, input.Positions[size_t(i)]);
            ApplyPositionChoice(p, input.Positions[size_t(i)]);
            const QJsonObject pos = positions.at(i).toObject();
            EXPECT_EQ(pos[QStringLiteral("PosNo")].toString(), p.PosNo);

            TSetFurnDlg d;
            d.Open(p);
            d.show();
            const QJsonArray sashes = pos[QStringLiteral("Sashes")].toArray();
            ASSERT_EQ(sashes.size(), p.IsTwoSash() ? 2 : 1);
            for (const QJsonValue &sv : sashes) {
                // kvf numbers sashes from 1 and the dialog from 0.
                const int sash = sv[QStringLiteral("Sash")].toInt() - 1;
                SCOPED_TRACE(testing::Message() << "sash " << sash + 1);
                d.SwitchSash(sash);
                ASSERT_EQ(d.CurrentSash(), sash);
                const QJsonArray slots = sv[QStringLiteral("Slots")].toArray();
                ASSERT_EQ(slots.size(), 7);
                // Index c serves both as the JSON slot index and as the dialog's component
                // category, so the JSON must list the seven slots in the dialog's category order.
                for (int c = 0; c < 7; ++c) {
                    const QJsonObject slot = slots.at(c).toObject();
                    SCOPED_TRACE(slot[QStringLiteral("Slot")].toString().toStdString());
                    EXPECT_EQ(d.ComponentCombo(c)->keyText(), slot[QStringLiteral("Chosen")].toString());
                    const QStringList rows = comboRows(d.ComponentCombo(c));
                    EXPECT_EQ(rows, jsonSets(slot[QStringLiteral("Offered")].toArray()));
                    // Summed so that the final check can show some inspector actually had rows to
                    // compare.
                    propertyRows += int(d.TopRow(c)->childCount());
                    EXPECT_EQ(dialogProperties(d, c), jsonProperties(slot[QStringLiteral("Properties")].toArray()));
                    // Counts the lock rows offered on doors with threshold, proving that door
                    // lists were among those compared.
                    if (c == TkvfFurnComp::LockCat && p.ObjectType == TkvfConstruction::DoorWithThreshold)
                        doorLocks += int(rows.size());
                    ++listsCompared;
                }
                QStringList additional;
                // kvf gives additional sets as IDs while the dialog shows names, so each ID is
                // resolved with FindSetName. An ID it cannot resolve fails this expectation.
                for (const QJsonValue &id : sv[QStringLiteral("AdditionalSets")].toArray()) {
                    QString name;
                    EXPECT_TRUE(FindSetName(id.toString(), name)) << id.toString().toStdString();
                    additional << name;
                }
                EXPECT_EQ(dialogAdditionalSets(d), additional);
                ++sashesCompared;
            }
            // The list additional sets are picked from, once: the set choice
            // dialog the page opens, read before it is cancelled.
            if (!additionalCompared) {
                // Set first, so the choice dialog is opened for the first position only.
                additionalCompared = true;
                QStringList grid;
                // The callback runs on the modal dialog that AddComplect opens. It reads column 0
                // of every grid row, then cancels so that no set is added.
                kvtest::ModalDriver driver([&](QWidget *w) {
                    auto *choice = qobject_cast<TSelectComplectDlg *>(w);
                    ASSERT_NE(choice, nullptr);
                    const QAbstractItemModel *m = choice->Grid->model();
                    for (int r = 0; r < m->rowCount(); ++r)
                        grid << m->index(r, 0).data().toString();
                    choice->CancelBut->click();
                });
                d.AddComplect();
                // ran() proves the modal dialog appeared. Without it, grid would stay empty and
                // only the emptiness check below would notice.
                EXPECT_TRUE(driver.ran());
                QStringList names;
                for (const QJsonValue &v : offered[QStringLiteral("AdditionalSetsOffered")].toArray())
                    names << v[QStringLiteral("Name")].toString();
                EXPECT_EQ(grid, names);
                // Two empty lists would pass the equality, so kvf's list is also required to be
                // non-empty.
                EXPECT_FALSE(names.isEmpty());
            }
            d.Finish();
        }
    }
    // The comparison saw what it is about: both kinds of sash, property rows
    // and the door lists.
    EXPECT_GE(sashesCompared, 30);
    // Every compared sash went through all seven slots, so the two counters must stay in a 7 to 1
    // ratio.
    EXPECT_EQ(listsCompared, sashesCompared * 7);
    EXPECT_GT(propertyRows, 0);
    EXPECT_GT(doorLocks, 0);
    // Any error reported through the demo session's sink during the run fails the test and prints
    // the texts.
    EXPECT_TRUE(demo.messages.texts(RecordingMessageSink::Kind::Error).isEmpty())
        << demo.messages.texts(RecordingMessageSink::Kind::Error).join(QLatin1Char('\n')).toStdString();
}
