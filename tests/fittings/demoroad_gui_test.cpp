// The whole road on the demo documentation through the desktop windows: a
// new order, one position of each figure through the position dialog and
// the fittings dialog (main set, hinges, item list, OK), saving, and
// reopening with the same items and prices. With KARVELO_SHOT_DIR set the
// three pages of a two-sash position are saved as pictures.
#include "core/Data.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/Setup.h"
#include "engine/ArticleChooser.h"
#include "engine/EngineServices.h"
#include "fittings/FittingsDialogs.h"
#include "fittings/SetFurn.h"
#include "model/Order.h"
#include "tools/RecordingMessages.h"
#include "windows/DBLookupCombo.h"
#include "windows/Main.h"
#include "windows/NumEdit.h"
#include "windows/OrdProp.h"
#include "windows/OrderForm.h"
#include "windows/PosPropS.h"
#include "windows/WindowHooks.h"
#include "windows/YesNoCancel.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"
#include "../windows/WindowsTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <deque>

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

// Turns a UTF-8 literal into a QString, so the Cyrillic config and customer names reach Qt intact.
QString u(const char *s) { return QString::fromUtf8(s); }

// One position as typed into the position dialog: kind goes to setFigure, b and h to the width and
// height edits, x and y to HX/HY only for kinds 1 to 4, r to the radius only for kind 7.
struct Figure
{
    int kind, b, h, x, y, r;
};
// Sizes the demo documentation has sets for.
const Figure kFigures[8] = {{0, 900, 1450, 0, 0, 0},   {1, 1400, 1700, 700, 700, 0}, {2, 1500, 1500, 800, 700, 0},
                            {3, 900, 1600, 1000, 0, 0}, {4, 1000, 1500, 900, 0, 0},   {5, 1200, 1000, 0, 0, 0},
                            {6, 1000, 1300, 0, 0, 0},   {7, 1000, 1800, 500, 0, 500}};

// Builds a scratch configuration for one test: it points the global directories into a new folder,
// sets the setup defaults, loads the demo catalog into freshly opened databases, and installs the
// engine, answerer and fittings dialogs; the destructor undoes this in reverse.
struct DemoConfig
{
    DemoConfig()
    {
        // Counts instances within the process, so each fixture gets its own folder (demo1, demo2,
        // ...) and never sees files left by an earlier one.
        static int serial = 0;
        // Cleared before the paths are set, so no global state carried over from an earlier test
        // survives into this one.
        ClearGlobals();
        root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("demo%1").arg(++serial));
        ConfigName = u("Демо");
        CatalogDir = root + QStringLiteral("/cat");
        DataDir = root + QStringLiteral("/data");
        OrdersDir = DataDir + QStringLiteral("/Orders");
        SelectionDir = DataDir + QStringLiteral("/Selection");
        RegistryDir = DataDir + QStringLiteral("/Registry");
        ReportDir = root + QStringLiteral("/rep");
        SettingsFile = CatalogDir + QStringLiteral("/KVFurniture.ini");
        for (const QString &d : {CatalogDir, OrdersDir, SelectionDir, RegistryDir, ReportDir})
            QDir().mkpath(d);
        // The defaults of the demo firm's settings file.
        setup = std::make_unique<TkvfSetup>();
        setup->DefFurnSys = QStringLiteral("2101");
        setup->DefProfSys = QStringLiteral("AR70");
        setup->DefInnerProfColor = setup->DefOuterProfColor = QStringLiteral("WH");
        setup->DefFurnColor = QStringLiteral("SL");
        setup->DefHandle = QStringLiteral("ZV-RUCHKA-STD");
        setup->DefMaterial = 1;
        setup->DefFalzType = 101;
        setup->DefDornType = 201;
        setup->DefStulpFalzType = 301;
        setup->DefFlugelType = 401;
        setup->DefProfWidth = 70;
        setup->DefProfThickness = 70;
        setup->CurCurrency = 1;
        setup->NDSTax = 20;
        setup->AutoReg = false;
        dm = std::make_unique<TDM>();
        dm->OpenDatabases(CatalogDir, RegistryDir, ReportDir);
        const QDir demo(kvtest::sourcePath(QStringLiteral("data/demo")));
        // Scripts matching 0*.sql run sorted by name, so their file names fix the order in which
        // the catalog is filled.
        for (const QString &file : demo.entryList({QStringLiteral("0*.sql")}, QDir::Files, QDir::Name))
            runSqlScript(dm->connectionName(DatabaseKind::Catalog),
                         QString::fromUtf8(kvtest::readFile(demo.filePath(file))), file);
        // The catalog tables are opened only after every script has run, so they open on the
        // loaded demo data.
        dm->OpenCatalogTables();
        engine.Chooser = &chooser;
        // Every yes/no/cancel question is answered No, so no step of the road waits on a prompt.
        setYesNoCancelAnswerer([](const QString &) { return YesNoCancel::No; });
        InstallFittingsDialogs();
    }
    // The main form goes first, while the hooks, databases and setup it was built with still
    // exist; globals are cleared last. The members, including installed, are destroyed after this
    // body runs.
    ~DemoConfig()
    {
        main.reset();
        windowHooks() = WindowHooks();
        setYesNoCancelAnswerer({});
        dm.reset();
        setup.reset();
        ClearGlobals();
    }
    // Creates the main form once, on first use. Modal dialogs run through modalRunner return 0 at
    // once, and file dialogs take their answers from fileAnswers.
    TMainForm &mainForm()
    {
        if (!main) {
            main = std::make_unique<TMainForm>();
            main->modalRunner = [](QDialog &) { return 0; };
            main->fileDialogRunner = [this](FileDialogSetup &s) {
                // With no queued answer the file dialog reports false, as if it were cancelled.
                if (fileAnswers.empty())
                    return false;
                // Each call consumes exactly one queued path, so a Save followed by an Open needs
                // two pushes.
                s.selected = {fileAnswers.front()};
                s.filterIndex = 1;
                fileAnswers.pop_front();
                return true;
            };
            main->show();
        }
        return *main;
    }

    QString root;
    RecordingMessages messages;
    std::unique_ptr<TkvfSetup> setup;
    std::unique_ptr<TDM> dm;
    FirstArticleChooser chooser;
    EngineServices engine;
    // Declared after engine, so it is constructed after engine and destroyed before it.
    ScopedModelServices installed{engine};
    std::unique_ptr<TMainForm> main;
    std::deque<QString> fileAnswers;
};

// Fills the combo and returns preferred if it is among the keys, otherwise the first non-empty
// key, otherwise an empty string. For example, keys "", "A", "B" give "B" with preferred "B", and
// "A" with preferred "C".
QString firstKey(TDBLookupCombo *c, const QString &preferred = {})
{
    c->fill(true);
    QString first;
    for (const auto &r : c->rows()) {
        const QString k = r.first.toString();
        if (k.isEmpty())
            continue;
        if (k == preferred)
            return k;
        if (first.isEmpty())
            first = k;
    }
    return first;
}

// What must survive saving and reopening for each item. Length is a float compared exactly, so any
// rounding on the way through the file fails the test.
struct ItemKey
{
    QString article;
    qint32 quantity;
    float length;
    qint32 side;
    bool operator==(const ItemKey &o) const
    {
        return article == o.article && quantity == o.quantity && length == o.length && side == o.side;
    }
};

// Items of sash 1 and then sash 2, skipping a sash without a composition. The comparisons are
// order-sensitive, so a reordered list counts as a change.
QList<ItemKey> itemsOf(const TkvfConstruction &p)
{
    QList<ItemKey> out;
    for (const TkvfFlugel *s : {&p.Sash1(), &p.Sash2()})
        if (const TkvfFurnComp *c = s->Composition())
            for (int i = 0; i < c->Count(); ++i)
                out << ItemKey{c->Item(i).Article, c->Item(i).Quantity, c->Item(i).Length, c->Item(i).SideNo};
    return out;
}

// Every column's text of one top-level row of the order list, compared before and after reopening.
QStringList rowTexts(TOrderForm &form, int row)
{
    QStringList out;
    for (int c = 0; c < form.ListView->columnCount(); ++c)
        out << form.ListView->topLevelItem(row)->text(c);
    return out;
}

} // namespace

TEST(FittingsOnDemo, EachFigureThroughTheDialogsSavedAndReopenedWithTheSameItemsAndPrices)
{
    DemoConfig f;
    TMainForm &main = f.mainForm();
    TOrderForm *form = main.NewOrder();
    ASSERT_NE(form, nullptr);
    {
        // Fills the order number and customer and confirms. ran() then proves that the order
        // dialog really appeared.
        kvtest::ModalDriver driver([](QWidget *w) {
            auto *d = qobject_cast<TOrderPropDlg *>(w);
            ASSERT_NE(d, nullptr);
            d->OrderNoEdit->setText(QStringLiteral("Д-100"));
            d->CustomerEdit->setText(u("Петров"));
            d->OkBut->click();
        });
        QCoreApplication::processEvents();
        ASSERT_TRUE(driver.ran());
    }

    QStringList totals;
    for (const Figure &fig : kFigures) {
        SCOPED_TRACE(fig.kind);
        QString total;
        int itemRows = 0;
        // The fittings dialog opens as soon as the position dialog closes.
        std::unique_ptr<kvtest::ModalDriver> fittings;
        auto fittingsAction = [&](QWidget *w) {
            auto *d = qobject_cast<TSetFurnDlg *>(w);
            ASSERT_NE(d, nullptr);
            const TkvfConstruction &preview = d->Preview();
            const int sashes = preview.IsTwoSash() ? 2 : 1;
            const int mainSash = d->CurrentSash();
            for (int n = 0; n < sashes; ++n) {
                d->SwitchSash(n == 0 ? mainSash : 1 - mainSash);
                const QString set = firstKey(d->ComplectCombo);
                ASSERT_FALSE(set.isEmpty()) << "no main set fits sash " << d->CurrentSash();
                d->PickComponent(TkvfFurnComp::MainSetCat, set);
                // Prefers the hinge set ZV-PETLI-100 when the combo offers it, otherwise takes the
                // first key.
                d->PickComponent(TkvfFurnComp::HingeSetCat, firstKey(d->HingeCombo, QStringLiteral("ZV-PETLI-100")));
            }
            d->SwitchSash(mainSash);
            EXPECT_EQ(d->HandleCombo->keyText(), QStringLiteral("ZV-RUCHKA-STD"));
            // Only kind 1, stored later as Position(1), gets the additional set ZV-DOP-OGR through
            // the chooseSet stub, and only its pages are saved as pictures.
            if (fig.kind == 1) {
                kvtest::saveShot(d, QStringLiteral("fittings-1-main"));
                d->chooseSet = [](QString &id) {
                    id = QStringLiteral("ZV-DOP-OGR");
                    return true;
                };
                d->PC->setCurrentIndex(TSetFurnDlg::AdditionalPage);
                d->AddComplect();
                EXPECT_TRUE(d->AlertLabel->isVisible());
                kvtest::saveShot(d, QStringLiteral("fittings-2-additional"));
            }
            d->GoToItemList();
            ASSERT_EQ(d->PC->currentIndex(), int(TSetFurnDlg::SpecPage));
            itemRows = d->ItemList->rowCount();
            total = d->TotalLabel->text();
            if (fig.kind == 1)
                kvtest::saveShot(d, QStringLiteral("fittings-3-items"));
            d->OkBut->click();
        };
        kvtest::ModalDriver position([&](QWidget *w) {
            auto *d = qobject_cast<TSimplePosPropDlg *>(w);
            ASSERT_NE(d, nullptr);
            d->setFigure(fig.kind);
            d->WidthEdit->setInteger(fig.b);
            d->HeightEdit->setInteger(fig.h);
            // Kind 7 takes a radius, kinds 1 to 4 take HX/HY, and kinds 0, 5 and 6 take only width
            // and height.
            if (fig.kind == 7) {
                d->RadiusEdit->setFloat(fig.r);
            } else if (fig.kind != 0 && fig.kind < 5) {
                d->HXEdit->setInteger(fig.x);
                d->HYEdit->setInteger(fig.y);
            }
            fittings = std::make_unique<kvtest::ModalDriver>(fittingsAction);
            d->OkBut->click();
        });
        const int before = form->order().PositionCount();
        form->AddPosition();
        EXPECT_TRUE(position.ran());
        ASSERT_TRUE(fittings && fittings->ran());
        ASSERT_EQ(form->order().PositionCount(), before + 1) << f.messages.texts().join('|').toStdString();
        EXPECT_GT(itemRows, 0);
        // Compares the total label's text against the zero total written with a decimal comma.
        EXPECT_NE(total, QStringLiteral("0,0000"));
        const TkvfConstruction &p = form->order().Position(before);
        EXPECT_GT(p.UnitCost, Money());
        EXPECT_EQ(p.Sash1().RebateSize().Width > 0, true);
        totals << total;
    }
    // Checked once after all eight figures, so an error from any position fails here, with all
    // recorded messages shown.
    EXPECT_TRUE(f.messages.texts(Kind::Error).isEmpty()) << f.messages.texts().join('|').toStdString();
    // The two-sash position keeps its additional set.
    ASSERT_NE(form->order().Position(1).Sash2().Composition(), nullptr);
    EXPECT_EQ(form->order().Position(1).Sash2().Composition()->AdditionalSets, QStringList{"ZV-DOP-OGR"});

    // Selects the two-sash position so the order window picture shows it current.
    form->ListView->setCurrentItem(form->ListView->topLevelItem(1));
    kvtest::saveShot(&main, QStringLiteral("order-window"));

    QList<QList<ItemKey>> items;
    QList<QStringList> rows;
    for (int i = 0; i < form->order().PositionCount(); ++i) {
        items << itemsOf(form->order().Position(i));
        rows << rowTexts(*form, i);
    }
    const QString saved = OrdersDir + QStringLiteral("/demo-road.kfo370");
    // Queued before Save, whose file dialog takes it as the chosen path.
    f.fileAnswers.push_back(saved);
    main.Save();
    ASSERT_TRUE(QFile::exists(saved));
    form->parentWidget()->close();
    QCoreApplication::processEvents();

    f.fileAnswers.push_back(saved);
    // Consumes the second queued copy of the same path.
    main.Open(0);
    ASSERT_EQ(main.children().size(), 1);
    auto *again = qobject_cast<TOrderForm *>(main.children().first());
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->order().PositionCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(itemsOf(again->order().Position(i)), items.at(i)) << i;
        EXPECT_EQ(rowTexts(*again, i), rows.at(i)) << i;
    }

    // Editing a reopened position shows its stored choice; OK recalculates to the same items.
    kvtest::ModalDriver edit([&](QWidget *w) {
        auto *d = qobject_cast<TSetFurnDlg *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->ComplectCombo->keyText().isEmpty());
        // The stored choice is shown by name, not only kept as a key.
        for (TDBLookupCombo *c : {d->ComplectCombo, d->HingeCombo})
            if (!c->keyText().isEmpty()) {
                EXPECT_GE(c->currentIndex(), 0) << c->keyText().toStdString();
                EXPECT_FALSE(c->currentText().isEmpty()) << c->keyText().toStdString();
            }
        d->GoToItemList();
        EXPECT_EQ(d->TotalLabel->text(), totals.at(1));
        d->OkBut->click();
    });
    // EditPosition works on the current list item, so row 1 is selected first.
    again->ListView->setCurrentItem(again->ListView->topLevelItem(1));
    again->EditPosition();
    EXPECT_TRUE(edit.ran());
    // After OK recalculates, both the items and the additional set must match what was there
    // before saving.
    EXPECT_EQ(itemsOf(again->order().Position(1)), items.at(1));
    EXPECT_EQ(again->order().Position(1).Sash2().Composition()->AdditionalSets, QStringList{"ZV-DOP-OGR"});
    EXPECT_TRUE(f.messages.texts(Kind::Error).isEmpty()) << f.messages.texts().join('|').toStdString();
}

