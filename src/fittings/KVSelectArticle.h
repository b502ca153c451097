#pragma once
// The choice of one catalogue article: a grid narrowed by article groups,
// an incremental search in a chosen column, and sorting by column title or,
// from the keyboard, by SortKey.
#include "fittings/GroupChoiceDlg.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kv {

class TSelectArticleDlg : public TGroupChoiceDlg
{
    Q_OBJECT
public:
    explicit TSelectArticleDlg(QWidget *parent = nullptr);

    // True on OK; the chosen key is then resultText().
    bool Execute(TDataSource &source, const QString &keyField, const QString &caption, int expandCode,
                 int selectCode, const QString &targetField, const QString &searchText,
                 const QString &sortField, const QStringList &columns);

    // Sorts the table by a column's field; a field it cannot sort by is
    // reported and changes nothing.
    void SortByColumn(int column);
    // Sorts by the search column while the search row has the focus, else by
    // the grid's current column.
    static constexpr QKeyCombination SortKey{Qt::ControlModifier, Qt::Key_F3};

    QLineEdit *LookupEdit;
    QComboBox *SearchFieldCombo;
    QLabel *FilterName;

protected:
    void prepare() override;
    void filterForNode(QTreeWidgetItem *node) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Search(const QString &text);

    QString m_searchText;
    QString m_sortField;
};

} // namespace kv
