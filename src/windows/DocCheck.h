#pragma once
// "Сервис" → "Проверка документации": the check kvf catalog lint runs, on
// the open catalogue, with its findings in a sortable list. A finding on an
// article opens the catalogue dialog on that article.
#include "engine/CatalogLint.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kv {

class TDocCheckDlg : public QDialog
{
    Q_OBJECT
public:
    // The list's columns.
    enum Column { NoCol, SeverityCol, CodeCol, TableCol, KeyCol, MessageCol, ColumnCount };

    explicit TDocCheckDlg(QWidget *parent = nullptr);

    // Runs the check under the busy cursor and fills the list in the
    // check's order; a check that fails shows its reason in the error box.
    void Run();
    const std::vector<LintFinding> &findings() const { return m_findings; }

    // Opens the row of a list item's finding: the catalogue dialog on the
    // article for a finding of the Catalog table. False, with the reason in
    // the line below the list, when the program has no dialog for the
    // finding's table or the row is no longer there.
    bool OpenFinding(QTreeWidgetItem *item);

    // Shows the catalogue dialog on an article (ShowCatalogDlg by default).
    std::function<void(QWidget *owner, const QString &article)> OpenArticle;

    QTreeWidget *FindingsList;
    QLabel *SummaryLabel; // counts of errors and warnings
    QLabel *StatusLabel;  // why a finding could not be opened
    QPushButton *RepeatBut, *CloseBut;

private:
    std::vector<LintFinding> m_findings;
};

// "ошибка" / "предупреждение"
QString LintSeverityText(LintSeverity severity);

void ShowDocCheckDlg(QWidget *parent);

} // namespace kv
