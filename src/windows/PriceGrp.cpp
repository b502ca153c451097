/*
 * A fixed-size modal dialog edits the data module's T_PriceGrp table through a grid, with a
 * navigator for moving between records and editing them. A second tab lists the ten
 * discount-column captions from the settings read-only; it is built but hidden. The grid's copy
 * and paste shortcuts go to CopyRecords and PasteRecords, which pass the table to the record
 * clipboard. OK, Esc and the close button all end in done, which first posts any pending row and
 * keeps the dialog open if that fails. ShowPriceGroupDlg runs the dialog on the stack and returns
 * when it closes.
 */
#include "PriceGrp.h"

#include "DBGrid.h"
#include "DBNavigator.h"
#include "core/Data.h"
#include "core/RecClipBoard.h"
#include "core/Setup.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "windows/DialogParts.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv {

TPriceGroupDlg::TPriceGroupDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PriceGroupDlg"));
    setWindowTitle(QStringLiteral("Справочник ценновых групп (скидки)"));

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    GroupsPage = new QWidget;
    GroupsPage->setObjectName(QStringLiteral("GroupsPage"));
    TDM &dm = DM();
    Grid = new TDBGrid(dm.T_PriceGrp,
                       {TDBGridColumn{QStringLiteral("GroupID"), QStringLiteral("Код группы"), 10},
                        TDBGridColumn{QStringLiteral("Name"), QStringLiteral("Наименование"), 24},
                        TDBGridColumn{QStringLiteral("Reduce_1"), QStringLiteral("Скидка, %"), 10}},
                       GroupsPage);
    Grid->setObjectName(QStringLiteral("PriceGroupGrid"));
    Grid->setClipboardHandlers([this] { CopyRecords(); }, [this] { PasteRecords(); });
    // The vertical header, both frame edges, the scroll bar and the three column widths are added
    // up, so every column fits without horizontal scrolling. The height fits twelve rows.
    int width = Grid->verticalHeader()->width() + 2 * Grid->frameWidth() + Grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 3; ++c)
        width += Grid->columnWidth(c);
    Grid->setMinimumSize(width, Grid->verticalHeader()->defaultSectionSize() * 12);

    Navigator = new TDBNavigator(GroupsPage);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setVisibleButtons({TDBNavigator::First, TDBNavigator::Prior, TDBNavigator::Next, TDBNavigator::Last,
                                  TDBNavigator::Insert, TDBNavigator::Edit, TDBNavigator::Post,
                                  TDBNavigator::Cancel, TDBNavigator::Refresh});
    Navigator->setHints({QStringLiteral("Первая"), QStringLiteral("Предыдущая"), QStringLiteral("Следующая"),
                         QStringLiteral("Последняя"), QStringLiteral("Новая"), QStringLiteral("Удалить"),
                         QStringLiteral("Редактировать"), QStringLiteral("Записать изменения"),
                         QStringLiteral("Отказаться от изменений"), QStringLiteral("Обновить экран")});
    Navigator->setConfirmDelete(false);
    Navigator->setGrid(Grid);

    auto *groups = new QVBoxLayout(GroupsPage);
    auto *navRow = new QHBoxLayout;
    navRow->addWidget(Navigator);
    navRow->addStretch();
    groups->addLayout(navRow);
    groups->addWidget(Grid);

    // The captions of the ten discount columns, as the settings name them.
    NamesPage = new QWidget;
    NamesPage->setObjectName(QStringLiteral("NamesPage"));
    // Row 0 holds the headings and rows 1..10 the captions. Row i reads PriceGroupNames[i - 1],
    // and value() gives an empty string past the end of the list.
    NamesGrid = new QTableWidget(11, 2, NamesPage);
    NamesGrid->setObjectName(QStringLiteral("NamesGrid"));
    NamesGrid->horizontalHeader()->hide();
    NamesGrid->verticalHeader()->hide();
    NamesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NamesGrid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("№")));
    NamesGrid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Наименование")));
    const TkvfSetup *setup = kvfSetup();
    for (int i = 1; i <= 10; ++i) {
        NamesGrid->setItem(i, 0, new QTableWidgetItem(QString::number(i)));
        NamesGrid->setItem(i, 1, new QTableWidgetItem(setup ? setup->PriceGroupNames.value(i - 1) : QString()));
    }
    auto *names = new QVBoxLayout(NamesPage);
    names->addWidget(NamesGrid);

    PageControl->addTab(GroupsPage, QStringLiteral("Группы скидок"));
    PageControl->addTab(NamesPage, QStringLiteral("Наименования"));
    // Hides the captions tab; its page is still parented and destroyed with the tab widget.
    PageControl->setTabVisible(1, false);

    QDialogButtonBox *buttons = OkButton(this, OkBut, QStringLiteral("&OK"));
    // No default button: Enter belongs to the grid.
    OkBut->setDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addWidget(buttons);
    // The dialog takes the layout's size hint and cannot be resized, matching the fixed-size
    // window hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Tab leaves the grid for the buttons; arrows move in it.
    Grid->setTabKeyNavigation(false);
}

void TPriceGroupDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing opens on the groups tab, whichever tab was left open before.
    PageControl->setCurrentIndex(0);
    // Puts the dialog's centre on the centre of the available area. On a 1920×1040 area starting
    // at 0,0, a 400×300 dialog moves to (960, 520) − (199, 149) = (761, 371).
    if (QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Focus goes to the grid so that keys act on the records at once.
    Grid->setFocus(Qt::OtherFocusReason);
}

void TPriceGroupDlg::CopyRecords()
{
    // A row still being entered is written first, so it is what gets copied.
    if (!Grid->postPending())
        return;
    // Copies only the selected rows of T_PriceGrp.
    RecClipBoard().CopyRecords(&DM().T_PriceGrp, {}, false, {}, {}, {}, Grid->rowSelection());
}

void TPriceGroupDlg::PasteRecords()
{
    // Paste errors are shown in a box instead of escaping from the grid's key handler.
    try {
        RecClipBoard().PasteRecords(&DM().T_PriceGrp);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
}

void TPriceGroupDlg::done(int result)
{
    // If the pending row cannot be posted, the dialog stays open with the row still in the grid.
    if (!Grid->postPending())
        return;
    QDialog::done(result);
}

void ShowPriceGroupDlg(QWidget *parent)
{
    TPriceGroupDlg dlg(parent);
    dlg.exec();
}

} // namespace kv
