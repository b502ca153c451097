/*
 * Article choice over the catalogue, built on the group-choice frame. It has a fixed tree of
 * fittings groups plus one further group, and a search line and sort-field combo above the grid.
 * Execute stores the search text and sort field and runs the frame. prepare then fills the combo
 * from the column headers, sorts by the sort field when it is one of the columns, and types the
 * search text, which starts the first search. Typing finds the first row that begins with the
 * text, ignoring case, in the combo's field. Sorting switches the table's index and moves the
 * combo to that column.
 */
#include "fittings/KVSelectArticle.h"

#include "core/DataSet.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/WaitCursor.h"
#include "windows/TabOrder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QTreeWidget>

namespace kv {

TSelectArticleDlg::TSelectArticleDlg(QWidget *parent) : TGroupChoiceDlg(parent)
{
    setWindowTitle(QStringLiteral("Список"));
    // Builds a leaf node from a UTF-8 caption and a code, with no children.
    auto n = [](const char *caption, int code) { return GroupNode{QString::fromUtf8(caption), code, {}}; };
    // The parent's code 200 makes filterForNode select its whole range, as shown below.
    GroupNode fittings{QStringLiteral("Фурнитура"), 200, {}};
    fittings.children = {n("Замок со средним ПР", 201), n("Замок с фиксированным ПР", 202),
                         n("Пов. замок со средним ПР", 203), n("Пов. замок с фиксированным ПР", 204),
                         n("Механизм штульповый", 205), n("Удлинитель / Промежуточная передача", 207),
                         n("Концевой запор", 206), n("Шпингалет", 208), n("Угловой переключатель", 209),
                         n("Ножницы", 210), n("Средний запор", 211), n("Средний прижим", 212),
                         n("Петля оконная", 213), n("Декоративная накладка", 214), n("Ответная планка", 215),
                         n("Подкладка", 216), n("Защелка балконная", 217), n("Блокиратор", 218),
                         n("Подъемник створки", 219), n("Прочий аксессуар", 220), n("Ручки оконная", 221),
                         n("Замок дверной", 222), n("Петля дверная", 223), n("Ручка дверная", 224),
                         n("Доводчик дверной", 225), n("Аксессуар дверной", 226)};
    // The top level holds the fittings group with its children and one leaf.
    setGroups({fittings, n("Прочие материалы", 1000)});

    LookupEdit = new QLineEdit;
    LookupEdit->setObjectName(QStringLiteral("LookupEdit"));
    SearchFieldCombo = new QComboBox;
    SearchFieldCombo->setObjectName(QStringLiteral("SearchFieldCombo"));
    SearchFieldCombo->setEditable(false);
    // Shows the chosen node's caption, or "Отключен" when the node has no code.
    FilterName = new QLabel(QStringLiteral("Отключен"));
    QFont bold = FilterName->font();
    bold.setBold(true);
    FilterName->setFont(bold);
    auto *search = new QGridLayout;
    search->addWidget(new QLabel(QStringLiteral("Найти")), 0, 0);
    search->addWidget(LookupEdit, 0, 1);
    search->addWidget(new QLabel(QStringLiteral("Искать по")), 0, 2);
    search->addWidget(SearchFieldCombo, 0, 3);
    search->addWidget(new QLabel(QStringLiteral("Текущий фильтр:")), 1, 0);
    search->addWidget(FilterName, 1, 1, 1, 3);
    search->setColumnStretch(1, 1);
    // Index 0 puts the search rows above the grid in the frame's right column.
    gridColumn()->insertLayout(0, search);
    // The search row sits above the grid: Tab reads it before the grid.
    SetTabChain({Tree, LookupEdit, SearchFieldCombo, Grid});

    // Whole rows are selected here, though F3 in the frame still toggles to single cells.
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setSectionsClickable(true);
    Grid->horizontalHeader()->setSortIndicatorShown(false);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { SortByColumn(c); });
    // The title click without a mouse: F3 lets the current cell move between
    // columns, SortKey sorts by the one it is in.
    auto *sortKey = new QShortcut(QKeySequence(SortKey), this);
    connect(sortKey, &QShortcut::activated, this, [this] {
        const bool inSearchRow = LookupEdit->hasFocus() || SearchFieldCombo->hasFocus();
        // From the search row, or with no current cell, the sort follows the combo's field.
        // Otherwise it follows the current cell's column.
        SortByColumn(inSearchRow || !Grid->currentIndex().isValid() ? SearchFieldCombo->currentIndex()
                                                                     : Grid->currentIndex().column());
    });
    const QString sortHint = QStringLiteral("Сортировка: щелчок по заголовку столбца или %1 — по текущему столбцу")
                                 .arg(QKeySequence(SortKey).toString(QKeySequence::NativeText));
    Grid->horizontalHeader()->setToolTip(sortHint);
    SearchFieldCombo->setToolTip(QStringLiteral("%1 — сортировать по этому полю")
                                     .arg(QKeySequence(SortKey).toString(QKeySequence::NativeText)));
    // Every change of the text searches again.
    connect(LookupEdit, &QLineEdit::textChanged, this, [this](const QString &t) { Search(t); });
    // Up and Down in the search line move the focus to the grid, as handled in eventFilter.
    LookupEdit->installEventFilter(this);
}

bool TSelectArticleDlg::Execute(TDataSource &source, const QString &keyField, const QString &caption,
                                int expandCode, int selectCode, const QString &targetField,
                                const QString &searchText, const QString &sortField, const QStringList &columns)
{
    m_searchText = searchText;
    m_sortField = sortField;
    return run(source, keyField, caption, expandCode, selectCode, targetField, columns);
}

void TSelectArticleDlg::prepare()
{
    SearchFieldCombo->clear();
    for (int c = 0; c < columns().size(); ++c)
        SearchFieldCombo->addItem(model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                                  columns().at(c).toUpper());
    // The first field is preselected. With no columns the combo stays at -1 and Search does
    // nothing.
    SearchFieldCombo->setCurrentIndex(SearchFieldCombo->count() > 0 ? 0 : -1);
    // indexOf is case-sensitive, so a sort field that differs from the column name in case leaves
    // the order unchanged.
    const int sortColumn = columns().indexOf(m_sortField);
    if (sortColumn >= 0)
        SortByColumn(sortColumn);
    // Set after sorting, so the search runs on the sorted table. setText emits textChanged only
    // when the text differs from the line's current text.
    LookupEdit->setText(m_searchText);
}

void TSelectArticleDlg::SortByColumn(int column)
{
    if (!table() || column < 0 || column >= columns().size())
        return;
    const QString field = columns().at(column);
    {
        WaitCursor wait;
        try {
            // This sorts the table itself. The frame's guard puts the caller's index back when the
            // dialog ends.
            table()->setIndexFieldNames(field);
        } catch (const Error &e) {
            ShowErrorDetail(QStringLiteral("Не могу установить индекс по данному полю"), e.text());
            // On failure the indicator, combo and grid stay as they were.
            return;
        }
    }
    Grid->horizontalHeader()->setSortIndicatorShown(true);
    // Always ascending, so a second click on the same title sorts the same way again.
    Grid->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    // The combo follows, so the next search looks in the sorted column.
    SearchFieldCombo->setCurrentIndex(column);
    reloadGrid();
}

void TSelectArticleDlg::Search(const QString &text)
{
    if (!table() || SearchFieldCombo->currentIndex() < 0)
        return;
    const QString field = columns().value(SearchFieldCombo->currentIndex());
    // No search when the combo's field is not in the table.
    if (field.isEmpty() || !table()->findField(field))
        return;
    // For example, "ab" in ID finds the first record, in the current order, whose ID starts with
    // "AB" or "ab", and the grid moves to row recNo-1. When nothing matches, the grid stays where
    // it was.
    if (table()->locate(field, text, LocateOption::CaseInsensitive | LocateOption::PartialKey))
        moveToRow(table()->recNo() - 1);
}

void TSelectArticleDlg::filterForNode(QTreeWidgetItem *node)
{
    // The code is stored under Qt::UserRole, the frame's code role.
    const QVariant code = node->data(0, Qt::UserRole);
    if (!code.isValid()) {
        table()->setFiltered(false);
        FilterName->setText(QStringLiteral("Отключен"));
        return;
    }
    // A node with children covers a range from its code, so code 200 gives "Group >= 200 and Group
    // < 300". A leaf matches its code alone, for example "Group=213".
    if (node->childCount() > 0)
        table()->setFilter(QStringLiteral("Group >= %1 and Group < %2").arg(code.toInt()).arg(code.toInt() + 100));
    else
        table()->setFilter(QStringLiteral("Group=%1").arg(code.toInt()));
    // Each choice replaces the previous filter text instead of narrowing it.
    table()->setFiltered(true);
    FilterName->setText(node->text(0));
}

bool TSelectArticleDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LookupEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // The key is consumed, and the grid gets the focus without moving its current row.
            Grid->setFocus();
            return true;
        }
    }
    return TGroupChoiceDlg::eventFilter(watched, event);
}

} // namespace kv
