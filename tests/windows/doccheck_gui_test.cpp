// "Сервис" → "Проверка документации": the list holds what kvf catalog lint
// finds, sorts, and opens the catalogue dialog on an article's finding.
#include "RefDlgTestSupport.h"
#include "app/KvfRun.h"
#include "support/QStringPrinter.h"
#include "windows/CatalogForm.h"
#include "windows/DBGrid.h"
#include "windows/DocCheck.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace kv;
using kvtest::ModalDriver;

namespace {

// The shop's catalogue with one fault of each kind the list must show: a
// set row naming no element, a main set no figure's sash fits (warning), an
// article in a currency the table lacks, an article without a price
// (warning).
const char *const kFaults = R"sql(
insert into Catalog(ID, Article, Name, Unit, Price, Currency) values
  ('K-2001', 'KV-2001', 'Ручка в чужой валюте', 'шт', 12, 9),
  ('K-2002', 'KV-2002', 'Ручка без цены', 'шт', 0, 1);
insert into FrnComp(ID, "Group", SubGroup, Name) values ('M1', 10, 0, 'Ромб');
insert into FrnSide(ID, Side, MinSize, MaxSize, MinAngle, MaxAngle) values
  ('M1', 1, 300, 2400, 60, 70), ('M1', 2, 300, 2400, 60, 70), ('M1', 3, 300, 2400, 60, 70), ('M1', 4, 300, 2400, 60, 70);
insert into FrnSet(ID, Item) values ('M1', 'NOPE');
)sql";

struct FaultyCatalog : kvtest::CatalogFixture
{
    FaultyCatalog()
    {
        sql(QString::fromUtf8(kvtest::ShopCatalogSql) + QString::fromUtf8(kFaults));
        EXPECT_TRUE(dm.OpenCatalogTables());
    }
    // Changes the articles behind the tables' backs and reads them again.
    void changeArticles(const QString &statement)
    {
        sql(statement);
        dm.T_Catalog.refresh();
    }
};

QStringList rowOf(const QTreeWidgetItem *item)
{
    QStringList cells;
    for (int c = TDocCheckDlg::SeverityCol; c < TDocCheckDlg::ColumnCount; ++c)
        cells << item->text(c);
    return cells;
}

// The list's rows in the order shown.
QList<QStringList> shownRows(const QTreeWidget *list)
{
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << rowOf(list->topLevelItem(i));
    return rows;
}

QTreeWidgetItem *itemWithCode(QTreeWidget *list, const QString &code)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(TDocCheckDlg::CodeCol) == code)
            return list->topLevelItem(i);
    return nullptr;
}

} // namespace

TEST(DocCheckDlg, ListHoldsTheFindingsOfKvfCatalogLint)
{
    FaultyCatalog c;
    const kvtest::KvfRun run = kvtest::kvf({"catalog", "lint", c.location(), "--json"});
    ASSERT_EQ(run.code, 1) << run.err.toStdString();
    QList<QStringList> printed;
    for (const QJsonValue &v : run.json().value(QStringLiteral("Findings")).toArray()) {
        const QJsonObject f = v.toObject();
        const bool error = f.value(QStringLiteral("Severity")).toString() == QStringLiteral("error");
        printed << QStringList{LintSeverityText(error ? LintSeverity::Error : LintSeverity::Warning),
                               f.value(QStringLiteral("Code")).toString(), f.value(QStringLiteral("Table")).toString(),
                               f.value(QStringLiteral("Key")).toString(), f.value(QStringLiteral("Message")).toString()};
    }
    ASSERT_EQ(printed.size(), 4) << run.out.toStdString();

    TDocCheckDlg dlg;
    dlg.resize(1000, 300);
    dlg.show();
    dlg.Run();
    EXPECT_EQ(shownRows(dlg.FindingsList), printed);
    EXPECT_EQ(dlg.SummaryLabel->text(),
              QStringLiteral("Ошибок: 2, предупреждений: 2. Двойной щелчок или Enter открывает строку замечания."));
    kvtest::checkModelContract(dlg.FindingsList);
    kvtest::saveShot(&dlg, QStringLiteral("doc_check"));

    // Sorted by a column header, and back by number.
    dlg.FindingsList->sortByColumn(TDocCheckDlg::TableCol, Qt::AscendingOrder);
    QStringList tables;
    for (const QStringList &row : shownRows(dlg.FindingsList))
        tables << row.at(TDocCheckDlg::TableCol - 1);
    EXPECT_EQ(tables, (QStringList{"Catalog", "Catalog", "FrnComp", "FrnSet"}));
    dlg.FindingsList->sortByColumn(TDocCheckDlg::NoCol, Qt::DescendingOrder);
    QList<QStringList> reversed(printed.rbegin(), printed.rend());
    EXPECT_EQ(shownRows(dlg.FindingsList), reversed);

    // A second run after the fault is mended lists what is left.
    c.changeArticles(QStringLiteral("update Catalog set Currency = 1 where ID = 'K-2001';"));
    dlg.RepeatBut->click();
    EXPECT_EQ(dlg.FindingsList->topLevelItemCount(), 3);
    EXPECT_EQ(itemWithCode(dlg.FindingsList, QStringLiteral("article-currency")), nullptr);
}

TEST(DocCheckDlg, EnterAndDoubleClickOpenTheCatalogueOnTheArticle)
{
    FaultyCatalog c;
    TDocCheckDlg dlg;
    dlg.resize(1000, 300);
    dlg.show();
    dlg.Run();
    // Sorted by severity first: the rows must still open their own findings.
    dlg.FindingsList->sortByColumn(TDocCheckDlg::SeverityCol, Qt::DescendingOrder);
    struct Case
    {
        const char *code;
        QString article;
        bool byEnter;
    };
    for (const Case &k : {Case{"article-currency", QStringLiteral("K-2001"), true},
                          Case{"article-no-price", QStringLiteral("K-2002"), false}}) {
        SCOPED_TRACE(k.code);
        // Somewhere else first, so that only the dialog can have moved it.
        ASSERT_TRUE(c.dm.T_Catalog.locate(QStringLiteral("ID"), QStringLiteral("K-1001")));
        QTreeWidgetItem *item = itemWithCode(dlg.FindingsList, QString::fromLatin1(k.code));
        ASSERT_NE(item, nullptr);
        dlg.FindingsList->setCurrentItem(item);
        QString shownId;
        int gridRow = -1;
        ModalDriver driver([&](QWidget *w) {
            auto *catalog = qobject_cast<TCatalogDlg *>(w);
            ASSERT_NE(catalog, nullptr) << w->metaObject()->className();
            QCoreApplication::processEvents();
            shownId = catalog->Grid->table().findField(QStringLiteral("ID"))->asString();
            gridRow = catalog->Grid->currentIndex().row();
            kvtest::saveShot(catalog, QStringLiteral("doc_check_catalog_") + QString::fromLatin1(k.code));
            catalog->reject();
        });
        if (k.byEnter) {
            dlg.FindingsList->setFocus();
            QTest::keyClick(dlg.FindingsList, Qt::Key_Return);
        } else {
            const QRect cell = dlg.FindingsList->visualItemRect(item);
            QTest::mouseClick(dlg.FindingsList->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(dlg.FindingsList->viewport(), Qt::LeftButton, {}, cell.center());
        }
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(shownId, k.article);
        EXPECT_EQ(gridRow, c.dm.T_Catalog.recNo() - 1);
        EXPECT_TRUE(dlg.isVisible()); // Enter opened the row, it did not close the list
        EXPECT_TRUE(dlg.StatusLabel->text().isEmpty());
    }
}

TEST(DocCheckDlg, FindingsWithoutADialogOrRowSayWhy)
{
    FaultyCatalog c;
    TDocCheckDlg dlg;
    QStringList opened;
    dlg.OpenArticle = [&](QWidget *, const QString &article) { opened << article; };
    dlg.Run();
    EXPECT_FALSE(dlg.OpenFinding(itemWithCode(dlg.FindingsList, QStringLiteral("set-row-element"))));
    EXPECT_TRUE(dlg.StatusLabel->text().contains(QStringLiteral("FrnSet"))) << dlg.StatusLabel->text().toStdString();
    EXPECT_TRUE(dlg.StatusLabel->text().contains(QStringLiteral("[M1;NOPE;"))) << dlg.StatusLabel->text().toStdString();

    // The article went away after the check.
    c.changeArticles(QStringLiteral("delete from Catalog where ID = 'K-2002';"));
    EXPECT_FALSE(dlg.OpenFinding(itemWithCode(dlg.FindingsList, QStringLiteral("article-no-price"))));
    EXPECT_EQ(dlg.StatusLabel->text(), QStringLiteral("Артикула [K-2002] в каталоге больше нет."));

    EXPECT_TRUE(dlg.OpenFinding(itemWithCode(dlg.FindingsList, QStringLiteral("article-currency"))));
    EXPECT_EQ(opened, QStringList{QStringLiteral("K-2001")});
    EXPECT_TRUE(dlg.StatusLabel->text().isEmpty());
}
