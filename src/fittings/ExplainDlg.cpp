/*
 * Shows a read-only, monospace, unwrapped text that can be copied and printed. The constructor
 * fixes the text. Copy puts the selection, or the whole text when nothing is selected, on the
 * clipboard. Print asks for a printer and hands it to PrintOn, which lays the text out in a fresh
 * QTextDocument with the view's font.
 */
#include "ExplainDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kv {

TExplainDlg::TExplainDlg(const QString &text, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Почему?"));
    TextView = new QPlainTextEdit;
    TextView->setReadOnly(true);
    // Read-only text still takes the keyboard: arrows, Ctrl+A and Ctrl+C.
    TextView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Tab leaves the view instead of inserting a tab, so the buttons can be reached by keyboard.
    TextView->setTabChangesFocus(true);
    // No wrapping keeps the columns of the fixed-width text aligned.
    TextView->setLineWrapMode(QPlainTextEdit::NoWrap);
    TextView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    TextView->setPlainText(text);
    CopyBut = new QPushButton(QStringLiteral("&Копировать"));
    PrintBut = new QPushButton(QStringLiteral("&Печать..."));
    CloseBut = new QPushButton(QStringLiteral("&Закрыть"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(CopyBut);
    bar->addWidget(PrintBut);
    bar->addStretch();
    bar->addWidget(CloseBut);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TextView, 1);
    layout->addLayout(bar);
    connect(CopyBut, &QPushButton::clicked, this, [this] { Copy(); });
    connect(PrintBut, &QPushButton::clicked, this, [this] { Print(); });
    connect(CloseBut, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(TextView, CopyBut);
    setTabOrder(CopyBut, PrintBut);
    setTabOrder(PrintBut, CloseBut);
    // Enter closes the dialog unless a focused button takes it.
    CloseBut->setDefault(true);
    TextView->setFocus();
    resize(1000, 600);
}

QString TExplainDlg::Text() const { return TextView->toPlainText(); }

void TExplainDlg::Copy()
{
    // The selection when there is one, else the whole text.
    const QString selected = TextView->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QApplication::clipboard()->setText(selected.isEmpty() ? Text() : selected);
}

void TExplainDlg::PrintOn(QPrinter &printer) const
{
    // Printing always uses the whole text, not the selection, laid out in the view's fixed font.
    QTextDocument document;
    document.setDefaultFont(TextView->font());
    document.setPlainText(Text());
    document.print(&printer);
}

void TExplainDlg::Print()
{
    // Cancelling the print dialog prints nothing.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintOn(printer);
}

} // namespace kv
