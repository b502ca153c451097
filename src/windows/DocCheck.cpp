/*
 * Runs the catalogue documentation check and lists its findings in a sortable table, one row per
 * finding. Run fills m_findings and the rows, and each row stores its 1-based position in
 * m_findings in the number column. OpenFinding reads that number back to find the finding whatever
 * the sort order, and opens catalogue rows through OpenArticle. ShowDocCheckDlg shows the dialog,
 * runs the check once, then keeps it open so the check can be repeated.
 */
#include "DocCheck.h"

#include "CatalogForm.h"
#include "tools/Messages.h"
#include "core/Data.h"
#include "tools/Errors.h"
#include "tools/WaitCursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv {

QString LintSeverityText(LintSeverity severity)
{
    // Every severity other than Error is shown as a warning.
    return severity == LintSeverity::Error ? QStringLiteral("ошибка") : QStringLiteral("предупреждение");
}

TDocCheckDlg::TDocCheckDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DocCheckDlg"));
    setWindowTitle(QStringLiteral("Проверка документации"));
    setSizeGripEnabled(true);
    // A default opener held in a replaceable member, so a caller can open articles another way.
    OpenArticle = [](QWidget *owner, const QString &article) { ShowCatalogDlg(owner, article); };

    FindingsList = new QTreeWidget(this);
    FindingsList->setObjectName(QStringLiteral("FindingsList"));
    FindingsList->setRootIsDecorated(false);
    FindingsList->setUniformRowHeights(true);
    FindingsList->setAllColumnsShowFocus(true);
    FindingsList->setColumnCount(ColumnCount);
    FindingsList->setHeaderLabels({QStringLiteral("№"), QStringLiteral("Важность"), QStringLiteral("Код"),
                                   QStringLiteral("Таблица"), QStringLiteral("Ключ"), QStringLiteral("Сообщение")});
    FindingsList->setSortingEnabled(true);
    // Starts sorted by finding number, which is the order in which the check reported them.
    FindingsList->sortByColumn(NoCol, Qt::AscendingOrder);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Widths in digit widths for the first five columns; the message column takes the rest.
    const int widths[] = {5, 15, 24, 9, 24};
    for (int c = 0; c < MessageCol; ++c)
        FindingsList->setColumnWidth(c, widths[c] * digit);
    // Double click and Enter open a finding's row.
    connect(FindingsList, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { OpenFinding(item); });

    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setWordWrap(true);

    // No default button: Enter belongs to the list.
    RepeatBut = new QPushButton(QStringLiteral("Проверить снова"), this);
    RepeatBut->setObjectName(QStringLiteral("RepeatBut"));
    RepeatBut->setAutoDefault(false);
    connect(RepeatBut, &QPushButton::clicked, this, &TDocCheckDlg::Run);
    CloseBut = new QPushButton(QStringLiteral("Закрыть"), this);
    CloseBut->setObjectName(QStringLiteral("CloseBut"));
    CloseBut->setAutoDefault(false);
    connect(CloseBut, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(RepeatBut);
    bottom->addStretch();
    bottom->addWidget(CloseBut);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SummaryLabel);
    layout->addWidget(FindingsList, 1);
    layout->addWidget(StatusLabel);
    layout->addLayout(bottom);
    // About 110 digits wide and 25 text lines high.
    resize(110 * digit, 50 * fontMetrics().height() / 2);
}

void TDocCheckDlg::Run()
{
    FindingsList->clear();
    StatusLabel->clear();
    m_findings.clear();
    try {
        // The busy cursor lasts only for the check itself.
        WaitCursor wait;
        m_findings = LintCatalog(DM());
    } catch (const Error &e) {
        // On a failed check, the list and m_findings stay empty.
        SummaryLabel->setText(QStringLiteral("Проверка не выполнена"));
        ShowErrorBox(e.text());
        return;
    }
    int errors = 0;
    // Sorting stays off while rows come in, so each keeps its place.
    FindingsList->setSortingEnabled(false);
    QList<QTreeWidgetItem *> items;
    for (size_t i = 0; i < m_findings.size(); ++i) {
        const LintFinding &f = m_findings[i];
        errors += f.severity == LintSeverity::Error;
        auto *item = new QTreeWidgetItem;
        // Stored as an int rather than text, so sorting by this column is numeric (10 comes after
        // 9) and OpenFinding can map the number back to m_findings.
        item->setData(NoCol, Qt::DisplayRole, int(i + 1));
        item->setText(SeverityCol, LintSeverityText(f.severity));
        item->setText(CodeCol, f.code);
        item->setText(TableCol, f.table);
        item->setText(KeyCol, f.key);
        item->setText(MessageCol, f.message);
        item->setToolTip(MessageCol, f.message);
        if (f.severity == LintSeverity::Error)
            item->setForeground(SeverityCol, QColor(0xb0, 0, 0));
        items << item;
    }
    FindingsList->addTopLevelItems(items);
    // Turning sorting back on sorts the new rows by whichever column was last chosen.
    FindingsList->setSortingEnabled(true);
    if (!items.isEmpty())
        FindingsList->setCurrentItem(FindingsList->topLevelItem(0));
    // Example: 7 findings including 2 errors report 2 errors and 5 warnings.
    const int warnings = int(m_findings.size()) - errors;
    SummaryLabel->setText(m_findings.empty()
                              ? QStringLiteral("Замечаний нет")
                              : QStringLiteral("Ошибок: %1, предупреждений: %2. Двойной щелчок или Enter открывает "
                                               "строку замечания.")
                                    .arg(errors)
                                    .arg(warnings));
}

bool TDocCheckDlg::OpenFinding(QTreeWidgetItem *item)
{
    if (!item)
        return false;
    // Example: a row numbered 3 maps to m_findings[2]; a number outside the current findings is
    // refused.
    const int index = item->data(NoCol, Qt::DisplayRole).toInt() - 1;
    if (index < 0 || index >= int(m_findings.size()))
        return false;
    const LintFinding &f = m_findings[size_t(index)];
    // Only catalogue findings can be opened; for any other table, a note goes into the status
    // line.
    if (f.table != QLatin1String("Catalog")) {
        StatusLabel->setText(QStringLiteral("Таблицу %1 программа не показывает: строку [%2] найдите в документации по "
                                            "ключу.")
                                 .arg(f.table, f.key));
        return false;
    }
    TDataTable &catalog = DM().T_Catalog;
    // The article may have been removed since the check ran, so it is looked up again before
    // opening.
    if (!catalog.isActive() || !catalog.locate(QStringLiteral("ID"), f.key)) {
        StatusLabel->setText(QStringLiteral("Артикула [%1] в каталоге больше нет.").arg(f.key));
        return false;
    }
    StatusLabel->clear();
    if (OpenArticle)
        OpenArticle(parentWidget() ? parentWidget() : this, f.key);
    return true;
}

void ShowDocCheckDlg(QWidget *parent)
{
    TDocCheckDlg dlg(parent);
    // Shown (modal already) before the check runs, so the busy cursor is
    // seen over it.
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.show();
    dlg.Run();
    dlg.exec();
}

} // namespace kv
