/*
 * Edits currency exchange rates in a two-column grid over T_Currency: a fixed currency name column
 * and an editable rate column. Rows cannot be added or removed, and a negative rate is put back to
 * the stored one as soon as it is typed. The grid is sized for exactly eight rows and both
 * columns, and the dialog centres itself on its screen when shown. Closing first writes the
 * pending row, and ShowCurrencyDlg reports whether the dialog ended with OK.
 */
#include "Currency.h"

#include "DBGrid.h"
#include "RatesEditor.h"
#include "core/Data.h"
#include "core/DataEditor.h"
#include "tools/Messages.h"
#include "windows/DialogParts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kv {

TCurrencyDlg::TCurrencyDlg(QWidget *parent, const QString &caption)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("CurrencyDlg"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Курсы валют") : caption);

    TDM &dm = DM();
    Grid = new TDBGrid(dm.T_Currency,
                       {TDBGridColumn{QStringLiteral("Name"), QStringLiteral("Валюта"), 12, true},
                        TDBGridColumn{QStringLiteral("Value"), QStringLiteral("Курс"), 15}},
                       this);
    Grid->setObjectName(QStringLiteral("CurrencyGrid"));
    // A negative rate is refused as it is typed; the record keeps its stored rate.
    TDataEditor &editor = TDataEditor::of(dm.T_Currency);
    // Runs on every field change of the currency editor; only the Value field, matched in any
    // letter case, is checked.
    connect(&editor, &TDataEditor::valueChanged, this, [&editor, &dm](const QString &field) {
        if (field.compare(QLatin1String("Value"), Qt::CaseInsensitive) != 0)
            return;
        // Zero is accepted; only a value below zero is refused.
        if (editor.value(field).toDouble() >= 0)
            return;
        // The rate goes back to the value still held in the table record, not the value typed
        // before this keystroke.
        editor.setValue(field, dm.T_Currency.asFloat(QStringLiteral("Value")));
        ShowErrorBox(NegativeRateText(editor.value(QStringLiteral("Name")).toString()));
    });
    Grid->setFixedColumns(1);
    // Rates only: currencies are neither added nor removed here.
    Grid->setAllowInsert(false);
    Grid->setAllowDelete(false);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // The width covers the row header, both frame edges, the vertical scroll bar and both columns,
    // so no horizontal scroll bar is needed.
    int width = Grid->verticalHeader()->width() + 2 * Grid->frameWidth() + Grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 2; ++c)
        width += Grid->columnWidth(c);
    // Height for eight rows plus the column header and both frame edges.
    Grid->setFixedSize(width, Grid->verticalHeader()->defaultSectionSize() * 8 + Grid->horizontalHeader()->sizeHint().height()
                                  + 2 * Grid->frameWidth());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid);
    layout->addWidget(OkCancelButtons(this, OkBut, CancelBut));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Tab leaves the grid for the buttons; arrows move in it.
    Grid->setTabKeyNavigation(false);
}

void TCurrencyDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred in showEvent, once the fixed size is known. The parent's screen is used, or the
    // primary screen without a parent.
    if (QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Grid->setFocus(Qt::OtherFocusReason);
}

void TCurrencyDlg::done(int result)
{
    // This runs for Cancel as well as OK. When the pending row cannot be written, postPending has
    // already shown the error, and the dialog stays open.
    if (!Grid->postPending())
        return;
    QDialog::done(result);
}

bool ShowCurrencyDlg(QWidget *parent, const QString &caption)
{
    TCurrencyDlg dlg(parent, caption);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace kv
