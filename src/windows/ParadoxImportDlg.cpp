/*
 * Lets the user pick a folder of Paradox tables, choose whether non-empty tables are replaced, and
 * run importParadoxCatalog into the target catalogue with a progress callback that drives the bar.
 * A finished run lists each table's read and written counts plus any warnings in the memo, and a
 * failed run shows the error there and in a message box. RunParadoxImportDlg shows the dialog
 * modally on the active catalogue and reopens its tables once anything has been written.
 */
#include "ParadoxImportDlg.h"

#include "core/Data.h"
#include "core/Globals.h"
#include "core/ParadoxImport.h"
#include "core/SqlDialect.h"
#include "tools/Errors.h"
#include "tools/Messages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TParadoxImportDlg::TParadoxImportDlg(const QString &target, QWidget *parent) : QDialog(parent), m_target(target)
{
    setWindowTitle(QStringLiteral("Импорт каталога из таблиц Paradox"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Папка с таблицами Paradox (*.DB, *.MB):"), this));
    auto *row = new QHBoxLayout;
    SourceEdit = new QLineEdit(this);
    BrowseBut = new QPushButton(QStringLiteral("Обзор..."), this);
    row->addWidget(SourceEdit, 1);
    row->addWidget(BrowseBut);
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("Каталог: %1").arg(locationDisplayName(target)), this));
    ReplaceCheck = new QCheckBox(QStringLiteral("Заменить содержимое непустых таблиц"), this);
    layout->addWidget(ReplaceCheck);
    Progress = new QProgressBar(this);
    Progress->setRange(0, 1);
    Progress->setValue(0);
    layout->addWidget(Progress);
    SummaryMemo = new QPlainTextEdit(this);
    SummaryMemo->setReadOnly(true);
    SummaryMemo->setMinimumSize(560, 220);
    layout->addWidget(SummaryMemo, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ImportBut = new QPushButton(QStringLiteral("Импорт"), this);
    CloseBut = new QPushButton(QStringLiteral("Закрыть"), this);
    buttons->addWidget(ImportBut);
    buttons->addWidget(CloseBut);
    layout->addLayout(buttons);

    // The folder dialog starts at the typed folder; when it is cancelled, the text stays as it
    // was.
    connect(BrowseBut, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Папка с таблицами Paradox"),
                                                              SourceEdit->text());
        if (!dir.isEmpty())
            SourceEdit->setText(QDir::toNativeSeparators(dir));
    });
    connect(ImportBut, &QPushButton::clicked, this, [this] { RunImport(); });
    connect(CloseBut, &QPushButton::clicked, this, &QDialog::reject);
}

// Both buttons are off while the import runs and are switched back on whether it succeeds or
// fails.
bool TParadoxImportDlg::RunImport()
{
    SummaryMemo->clear();
    Progress->setRange(0, 1);
    Progress->setValue(0);
    ImportBut->setEnabled(false);
    CloseBut->setEnabled(false);
    bool written = false;
    try {
        // Progress in thousandths, so that large tables fit the bar's int.
        Progress->setRange(0, 1000);
        const ParadoxImportReport report = importParadoxCatalog(
            QDir::fromNativeSeparators(SourceEdit->text().trimmed()), m_target, ReplaceCheck->isChecked(),
            [this](qint64 done, qint64 total, const QString &what) {
                // Progress is done * 1000 / total, so 2 500 of 10 000 shows 250, that is 25%; a
                // total of 0 fills the bar.
                Progress->setValue(total > 0 ? int(done * 1000 / total) : 1000);
                Progress->setFormat(what.isEmpty() ? QStringLiteral("%p%") : what + QStringLiteral(": %p%"));
                // Handles pending events except user input, so the bar and its label are repainted
                // during a long import.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        QStringList lines;
        for (const ParadoxImportedTable &t : report.tables)
            lines << QStringLiteral("%1 → %2: прочитано %3, записано %4").arg(t.file, t.table).arg(t.read).arg(t.written);
        if (!report.warnings.isEmpty()) {
            lines << QString() << QStringLiteral("Предупреждения:");
            lines << report.warnings;
        }
        SummaryMemo->setPlainText(lines.join(QLatin1Char('\n')));
        Progress->setValue(Progress->maximum());
        Progress->setFormat(QStringLiteral("Импорт завершён"));
        written = true;
        // Stays true for later imports in the same dialog, even if one of them fails.
        m_anyWritten = true;
    } catch (const Error &e) {
        Progress->setValue(0);
        Progress->setFormat(QStringLiteral("Ничего не импортировано"));
        // Error texts use CR LF line breaks; the memo gets plain LF.
        SummaryMemo->setPlainText(QString(e.text()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        ShowErrorBox(e.text());
    }
    ImportBut->setEnabled(true);
    CloseBut->setEnabled(true);
    return written;
}

void RunParadoxImportDlg(QWidget *parent)
{
    TParadoxImportDlg dlg(CatalogLocation(), parent);
    dlg.exec();
    // The tables in memory show the catalogue as it was opened.
    if (dlg.anyWritten() && TDM::instance() && TDM::instance()->isDatabaseOpen(DatabaseKind::Catalog)) {
        TDM::instance()->CloseCatalogTables();
        TDM::instance()->OpenCatalogTables();
    }
}

} // namespace kv
