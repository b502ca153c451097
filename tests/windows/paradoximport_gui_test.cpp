// The catalogue import from Paradox tables in the order window's Service
// menu: offered in developer mode only; the dialog shows the progress and
// the summary, refuses a non-empty table without replacing, and the program
// reads the catalogue again after an import.
#include "support/ParadoxWriter.h"
#include "support/QStringPrinter.h"
#include "windows/OrdProp.h"
#include "windows/OrderForm.h"
#include "windows/ParadoxImportDlg.h"
#include "windows/WindowsFixture.h"
#include "windows/WindowsTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace kv;
using Kind = RecordingMessageSink::Kind;

namespace {

// Creates an order through the main form. NewOrder opens the order properties dialog modally, and
// the driver fills in an order number and confirms with OK. processEvents lets work queued by the
// dialog finish before the form is used. The form is returned even when the driver did not run, so
// callers check it for null.
TOrderForm *newOrder(kvtest::WindowsFixture &f)
{
    kvtest::ModalDriver props([](QWidget *w) {
        auto *d = qobject_cast<TOrderPropDlg *>(w);
        ASSERT_NE(d, nullptr);
        d->OrderNoEdit->setText(QStringLiteral("П-1"));
        d->OkBut->click();
    });
    TOrderForm *form = f.mainForm().NewOrder();
    QCoreApplication::processEvents();
    EXPECT_TRUE(props.ran());
    return form;
}

// Walks the shared T_Material table object from first to eof and collects each Name. After an
// import, the list only changes if that table object was read again.
QStringList materials()
{
    TDataTable &t = *TDM::instance()->table(QStringLiteral("T_Material"));
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.asString(QStringLiteral("Name"));
    return out;
}

} // namespace

TEST(ParadoxImportMenu, OfferedInDeveloperModeOnly)
{
    // Runs the same check with developer mode off and then on, each on a fresh fixture.
    // DeveloperMode is a global, so it is reset at the end of each pass and later tests start
    // outside developer mode.
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        kvtest::WindowsFixture f;
        DeveloperMode = developer;
        TOrderForm *form = newOrder(f);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->ParadoxImportItem->isVisible(), developer);
        // The item belongs to the Service menu in both modes; only its visibility follows the
        // flag.
        EXPECT_TRUE(form->ServiceMenu->actions().contains(form->ParadoxImportItem));
        DeveloperMode = false;
    }
}

TEST(ParadoxImportMenu, ImportsWithProgressAndSummaryAndReloadsTheCatalogue)
{
    kvtest::WindowsFixture f;
    // Set before newOrder so the form is built in developer mode; it is reset at the end of the
    // test.
    DeveloperMode = true;
    TOrderForm *form = newOrder(f);
    ASSERT_NE(form, nullptr);
    // The catalogue starts with two materials, so the table is not empty and the first attempt
    // without replacing has to be refused.
    ASSERT_EQ(materials(), (QStringList{QStringLiteral("ПВХ"), QStringLiteral("Дерево")}));

    const QString source = f.root + QStringLiteral("/paradox");
    QDir().mkpath(source);
    QList<QVariantList> rows;
    for (int i = 1; i <= 500; ++i)
        rows << QVariantList{i, QStringLiteral("Материал %1").arg(i)};
    kvtest::writeParadoxTable(source + QStringLiteral("/MATERIAL.DB"),
                              {{QStringLiteral("ID"), pxfLong, 4}, {QStringLiteral("Name"), pxfAlpha, 50}}, rows);
    // Profiles matches no catalogue table, so the summary must carry a warning for it rather than
    // fail the import.
    kvtest::writeParadoxTable(source + QStringLiteral("/Profiles.DB"), {{QStringLiteral("ID"), pxfAlpha, 10}},
                              {{QStringLiteral("P1")}});

    QList<int> progress;
    QString refusedSummary, summary, format;
    kvtest::ModalDriver driver([&](QWidget *w) {
        auto *d = qobject_cast<TParadoxImportDlg *>(w);
        ASSERT_NE(d, nullptr);
        QObject::connect(d->Progress, &QProgressBar::valueChanged, [&](int v) { progress << v; });
        d->SourceEdit->setText(source);
        // The catalogue has materials: refused without replacing.
        EXPECT_FALSE(d->RunImport());
        refusedSummary = d->SummaryMemo->toPlainText();
        d->ReplaceCheck->setChecked(true);
        // Drops the values from the refused attempt, so only the real import's progress is
        // checked.
        progress.clear();
        d->ImportBut->click();
        summary = d->SummaryMemo->toPlainText();
        format = d->Progress->text();
        EXPECT_EQ(d->Progress->value(), d->Progress->maximum());
        d->CloseBut->click();
    });
    form->ParadoxImportItem->trigger();
    EXPECT_TRUE(driver.ran());

    EXPECT_TRUE(refusedSummary.contains(QStringLiteral("Таблица [Material]"))) << refusedSummary.toStdString();
    // The error recorded is the only message, so the successful import adds none.
    ASSERT_EQ(f.messages.calls().size(), 1);
    EXPECT_EQ(f.messages.calls().first().kind, Kind::Error);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("MATERIAL.DB → Material: прочитано 500, записано 500\n")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Предупреждения:\nProfiles.DB: таблицы с таким именем в каталоге нет")))
        << summary.toStdString();
    EXPECT_EQ(format, QStringLiteral("Импорт завершён"));
    // The bar moved through the rows read and written, forward only.
    ASSERT_GT(progress.size(), 5);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // 500 rows read plus 500 rows written make 1000 at the end. A smaller first value shows the
    // bar also moved before the end.
    EXPECT_LT(progress.first(), 1000);
    EXPECT_EQ(progress.last(), 1000);

    const QStringList now = materials();
    ASSERT_EQ(now.size(), 500);
    EXPECT_EQ(now.first(), QStringLiteral("Материал 1"));
    DeveloperMode = false;
}
