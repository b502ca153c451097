/*
 * Shows the article catalogue in an editable grid with a search row, and prints it as a report.
 * The grid, navigator and search widgets all work on the shared catalogue table. Searching,
 * jumping to an article, printing and closing each call the grid's postPending() first and do
 * nothing when it returns false. Printing runs PrepareCatalogReport and then PreviewReport: the
 * stored template is filled by walking the table through CatalogReportData, the current record is
 * put back, and the prepared pages go to a print preview that can also save them in one of the
 * Exports formats.
 */
#include "CatalogForm.h"
#include "windows/TabOrder.h"

#include "DBGrid.h"
#include "DBNavigator.h"
#include "DisplayFormats.h"
#include "core/Data.h"
#include "core/DataEditor.h"
#include "reports/ReportExport.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/Win1251.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace kv {

namespace {

// The stored list: the titles of the first nine columns, then a line per
// article, all in Arial.
const char *const CatalogTemplate = R"kvrep(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<style>
body { font-family: Arial; font-size: 8pt; }
th { font-family: Arial; font-size: 8pt; font-weight: bold; background-color: #e3e8f0; }
td { font-family: Arial; font-size: 8pt; }
</style></head>
<body>
<!--#page size=A4 orientation=landscape margin=10-->
<!--#band Catalog-->
<!--#header--><table border="1" cellspacing="0" cellpadding="2" width="100%">
<thead><tr><th width="9%">Артикул</th><th width="10%">Артикул производителя #1</th><th width="10%">Артикул производителя #2</th><th width="10%">Артикул производителя #3</th><th width="8%">Цена</th><th width="5%">Цена</th><th width="10%">Ценовая группа</th><th width="32%">Наименование</th><th width="6%">Ед.изм.</th></tr></thead>
<!--#row--><tr><td>[Article]</td><td>[ProdArticle]</td><td>[ProdArticle2]</td><td>[ProdArticle3]</td><td align="right">[Price #M4]</td><td>[CurrencyLookup]</td><td>[PriceGroupLookup]</td><td>[Name]</td><td>[Unit]</td></tr>
<!--#footer--></table>
<!--#endband-->
</body></html>
)kvrep";

// The catalogue table as the list's record source: the fields of the
// current article by name.
class CatalogReportData : public ReportDataSource, public ReportRecordSource
{
public:
    // Only a reference to the table is held, so the table must outlive this object;
    // PrepareCatalogReport keeps both on its stack.
    explicit CatalogReportData(TDataTable &t) : m_table(t) {}

    ReportRecordSource *recordSource(const QString &name) override
    {
        // Only the band named Catalog, in any letter case, is served, and any other band name gets
        // no records.
        return name.compare(QLatin1String("Catalog"), Qt::CaseInsensitive) == 0 ? this : nullptr;
    }
    std::optional<ReportValue> value(const QString &name) override
    {
        // A name that is not a field of the table gives no value at all (nullopt), not empty text.
        const TField *f = m_table.findField(name);
        if (!f)
            return std::nullopt;
        // With no records, where eof and bof are both true, each known field reads as empty text
        // instead of being read from a record that is not there.
        if (m_table.eof() && m_table.bof())
            return ReportValue::text(QString());
        // Money fields stay money so that a format in the template, such as the one on [Price],
        // can apply to them; every other field type goes as its text.
        if (f->dataType() == FieldType::Money)
            return ReportValue::money(f->asMoney());
        return ReportValue::text(f->asString());
    }
    // The catalogue offers no functions of its own to template expressions.
    std::optional<ReportValue> call(const QString &, const ExprArguments &, ReportServices &) override
    {
        return std::nullopt;
    }
    // The report walks the band through these calls, which moves the table's current record.
    void first() override { m_table.first(); }
    void next() override { m_table.next(); }
    bool eof() const override { return m_table.eof(); }

private:
    TDataTable &m_table;
};

// Describes one save format: the filter text shown in the file dialog and the function that writes
// a prepared report to a path.
struct Export
{
    QString filter;
    void (*write)(const PreparedReport &, const QString &);
};

// These wrappers give writeText and writeCsv the exact two-argument form that Export::write holds.
void writeTextFile(const PreparedReport &r, const QString &path) { writeText(r, path); }
void writeCsvFile(const PreparedReport &r, const QString &path) { writeCsv(r, path); }

// The order here is the order in which the save dialog lists the filters, and the chosen filter
// text is matched back to its writer by equality.
const Export Exports[] = {
    {QStringLiteral("Документ PDF (*.pdf)"), &writePdf},
    {QStringLiteral("Документ OpenDocument (*.odt)"), &writeOdt},
    {QStringLiteral("Страница HTML (*.html)"), &writeHtml},
    {QStringLiteral("Таблица CSV (*.csv)"), &writeCsvFile},
    {QStringLiteral("Текст (*.txt)"), &writeTextFile},
};

} // namespace

// Fills the catalogue template from the table's records, first to last, and returns the prepared
// pages with the table back on the record it was on.
PreparedReport PrepareCatalogReport(TDataTable &catalog)
{
    // The template is parsed once, on the first call, and kept for later calls.
    static const ReportTemplate tmpl =
        ReportTemplate::parse(QString::fromUtf8(CatalogTemplate), QStringLiteral("Справочник комплектующих"));
    // The DisabledControls object stays alive for the whole walk through the table and ends with
    // the function, whether it returns or throws.
    DisabledControls off(catalog);
    // The position is remembered before the walk, because prepareReport moves the current record
    // through every row via first() and next().
    const qint64 current = catalog.bookmark();
    CatalogReportData data(catalog);
    PreparedReport report;
    try {
        report = prepareReport(tmpl, data);
    } catch (...) {
        // On any failure the position is put back before rethrowing, so the grid is not left on
        // the last row walked.
        catalog.gotoBookmark(current);
        throw;
    }
    catalog.gotoBookmark(current);
    return report;
}

// Shows a prepared report in a modal print preview that lays the pages out again on every paint
// request, with a toolbar action that saves the report in one of the Exports formats.
void PreviewReport(const PreparedReport &report, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // Page size and orientation come from the report, and the printer adds no margins of its own.
    printer.setPageLayout(QPageLayout(QPageSize(report.page.size), report.page.orientation, QMarginsF()));
    printer.setDocName(report.name);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("ReportPreview"));
    preview.setWindowTitle(report.name);
    // The preview takes the size of the parent's window, but never less than 800×600; with no
    // parent it takes 1000×750.
    const QSize area = parent ? parent->window()->size() : QSize(1000, 750);
    preview.resize(std::max(area.width(), 800), std::max(area.height(), 600));
    // The lambda captures report by reference, which stays valid because exec() below keeps this
    // function running while the preview is open.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&report](QPrinter *p) {
        p->setFullPage(true);
        try {
            // Pages are laid out against the printer that was passed in, so the preview and a real
            // print each get pages for their own device.
            const ReportLayout pages(report, p);
            QPainter painter(p);
            for (int i = 0; i < pages.pageCount(); ++i) {
                if (i > 0)
                    p->newPage();
                pages.paintPage(painter, i);
            }
        } catch (const Error &e) {
            // A layout or paint Error is shown in a box, and the pages after it are not painted.
            ShowErrorBox(e.text());
        }
    });
    // The save action is added only when the preview's toolbar is found; otherwise the preview
    // shows without it.
    if (QToolBar *bar = preview.findChild<QToolBar *>()) {
        bar->addSeparator();
        QAction *save = bar->addAction(QStringLiteral("Сохранить..."));
        save->setObjectName(QStringLiteral("ExportAction"));
        save->setToolTip(QStringLiteral("Сохранить в файл"));
        QObject::connect(save, &QAction::triggered, &preview, [&report, &preview] {
            QStringList filters;
            for (const Export &e : Exports)
                filters << e.filter;
            QString chosen;
            const QString path = QFileDialog::getSaveFileName(&preview, QStringLiteral("Сохранить отчет"), report.name,
                                                              filters.join(QStringLiteral(";;")), &chosen);
            // An empty path means the file dialog was cancelled.
            if (path.isEmpty())
                return;
            // The selected filter picks the writer, and if it matches no entry nothing is written.
            for (const Export &e : Exports) {
                if (e.filter != chosen)
                    continue;
                // A failed write shows its error and leaves the preview open.
                try {
                    e.write(report, path);
                } catch (const Error &err) {
                    ShowErrorBox(err.text());
                }
            }
        });
    }
    // Paging, zooming, printing and saving without a mouse.
    SetToolBarTabChain(preview.findChild<QToolBar *>(), preview.findChild<QGraphicsView *>());
    // The call is modal and returns once the preview is closed, so report outlives every use of
    // it.
    preview.exec();
}

// ================================================================ dialog

TCatalogDlg::TCatalogDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CatalogDlg"));
    setWindowTitle(QStringLiteral("Справочник комплектующих"));
    setSizeGripEnabled(true);

    TDM &dm = DM();
    // These two lookup columns show a name from another table in place of a code: the currency's
    // Name matched by ID, and the price group's Name matched by GroupID.
    const TDBGridColumn currency = TDBGridColumn::lookup(QStringLiteral("CurrencyLookup"), QStringLiteral("Цена"), 6,
                                                         &dm.T_Currency, QStringLiteral("Name"), QStringLiteral("ID"));
    const TDBGridColumn priceGroup =
        TDBGridColumn::lookup(QStringLiteral("PriceGroupLookup"), QStringLiteral("Ценовая группа"), 14, &dm.T_PriceGrp,
                              QStringLiteral("Name"), QStringLiteral("GroupID"));
    // The grid has ten columns in this order, and the report template prints the first nine of
    // them, leaving out Virtual.
    Grid = new TDBGrid(dm.T_Catalog,
                       {TDBGridColumn{QStringLiteral("Article"), QStringLiteral("Артикул"), 14},
                        TDBGridColumn{QStringLiteral("ProdArticle"), QStringLiteral("Артикул производителя #1"), 14},
                        TDBGridColumn{QStringLiteral("ProdArticle2"), QStringLiteral("Артикул производителя #2"), 14},
                        TDBGridColumn{QStringLiteral("ProdArticle3"), QStringLiteral("Артикул производителя #3"), 14},
                        TDBGridColumn{QStringLiteral("Price"), QStringLiteral("Цена"), 12}, currency, priceGroup,
                        TDBGridColumn{QStringLiteral("Name"), QStringLiteral("Наименование"), 45},
                        TDBGridColumn{QStringLiteral("Unit"), QStringLiteral("Ед.изм."), 7},
                        TDBGridColumn{QStringLiteral("Virtual"), QStringLiteral("Фиктивный"), 4}},
                       this);
    Grid->setObjectName(QStringLiteral("CatalogGrid"));
    // The first two columns, the article and the first maker's article, are fixed.
    Grid->setFixedColumns(2);
    // Articles are keyed by a code the grid does not show: no new rows here.
    Grid->setAllowInsert(false);
    Grid->setConfirmDelete(true);

    Navigator = new TDBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    // The navigator offers no Insert or Delete button, which matches setAllowInsert(false);
    // deletions in the grid ask for confirmation, as set above.
    Navigator->setVisibleButtons({TDBNavigator::First, TDBNavigator::PriorPage, TDBNavigator::Prior,
                                  TDBNavigator::Next, TDBNavigator::NextPage, TDBNavigator::Last,
                                  TDBNavigator::Edit, TDBNavigator::Post, TDBNavigator::Cancel,
                                  TDBNavigator::Refresh});
    Navigator->setGrid(Grid);

    SearchFieldCombo = new QComboBox(this);
    SearchFieldCombo->setObjectName(QStringLiteral("SearchFieldCombo"));
    // The item data is the field name that Find looks up, and the visible text is only its
    // caption.
    SearchFieldCombo->addItem(QStringLiteral("Артикул"), QStringLiteral("Article"));
    SearchFieldCombo->addItem(QStringLiteral("Артикул производителя #1"), QStringLiteral("ProdArticle"));
    SearchFieldCombo->addItem(QStringLiteral("Артикул производителя #2"), QStringLiteral("ProdArticle2"));
    SearchFieldCombo->addItem(QStringLiteral("Артикул производителя #3"), QStringLiteral("ProdArticle3"));
    SearchFieldCombo->addItem(QStringLiteral("Наименование"), QStringLiteral("Name"));
    SearchEdit = new QLineEdit(this);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    SearchEdit->setClearButtonEnabled(true);
    SearchEdit->setPlaceholderText(QStringLiteral("Enter — найти следующий"));
    // Narrow enough that the dialog fits a main window of the smallest size.
    SearchFieldCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SearchFieldCombo->setMinimumContentsLength(10);
    SearchEdit->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
    auto *searchLabel = new QLabel(QStringLiteral("&Поиск:"), this);
    searchLabel->setBuddy(SearchEdit);
    // textEdited fires only for user typing, so text set from code does not start a search.
    connect(SearchEdit, &QLineEdit::textEdited, this, &TCatalogDlg::searchTextChanged);
    // Enter searches onward from the row after the current one; red text marks a miss, and an
    // empty box is never red.
    connect(SearchEdit, &QLineEdit::returnPressed, this, [this] {
        const bool found = Find(SearchEdit->text(), true);
        SearchEdit->setStyleSheet(found || SearchEdit->text().isEmpty() ? QString()
                                                                         : QStringLiteral("color: #b00000"));
    });
    // Switching the field reruns the live search for the same text on the newly chosen field.
    connect(SearchFieldCombo, &QComboBox::currentIndexChanged, this,
            [this] { searchTextChanged(SearchEdit->text()); });

    PrintBut = new QPushButton(QStringLiteral("Печать"), this);
    PrintBut->setObjectName(QStringLiteral("PrintBut"));
    PrintBut->setAutoDefault(false);
    connect(PrintBut, &QPushButton::clicked, this, &TCatalogDlg::Print);
    OkBut = new QPushButton(QStringLiteral("OK"), this);
    OkBut->setObjectName(QStringLiteral("OkBut"));
    OkBut->setAutoDefault(false);
    connect(OkBut, &QPushButton::clicked, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(Navigator);
    top->addSpacing(8);
    top->addWidget(searchLabel);
    top->addWidget(SearchFieldCombo);
    top->addWidget(SearchEdit, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(PrintBut);
    bottom->addStretch();
    bottom->addWidget(OkBut);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    layout->addLayout(bottom);
    // This is only the starting size, and ShowCatalogDlg replaces it through PlaceOver.
    resize(900, 600);
    // Tab reads the dialog from the search row down; arrows move in the grid.
    Grid->setTabKeyNavigation(false);
    SetTabChain({SearchFieldCombo, SearchEdit, Grid, PrintBut, OkBut});
}

void TCatalogDlg::showEvent(QShowEvent *event)
{
    // This writes to the shared display formats each time the dialog is shown, so it affects
    // everything that reads them, not only this grid.
    displayFormats().CurrencyString = QStringLiteral(" ");
    QDialog::showEvent(event);
}

void TCatalogDlg::PlaceOver(QWidget *client)
{
    if (!client)
        return;
    // The dialog leaves a 50-pixel margin on each side of the client and is never smaller than
    // 100×100: a 1000×700 client gives a 900×600 dialog at the client's point (50, 50).
    resize(std::max(100, client->width() - 100), std::max(100, client->height() - 100));
    move(client->mapToGlobal(QPoint(50, 50)));
}

void TCatalogDlg::searchTextChanged(const QString &text)
{
    // The live search always starts again from the first row, and an empty text counts as found so
    // the box is not red.
    const bool found = text.isEmpty() || Find(text, false);
    SearchEdit->setStyleSheet(found ? QString() : QStringLiteral("color: #b00000"));
}

bool TCatalogDlg::Find(const QString &text, bool next)
{
    TDataTable &t = Grid->table();
    // Nothing is searched for empty text, on an inactive table, or while the grid's postPending()
    // returns false.
    if (text.isEmpty() || !t.isActive() || !Grid->postPending())
        return false;
    const TField *f = t.findField(SearchFieldCombo->currentData().toString());
    const int count = t.recordCount();
    if (!f || count == 0)
        return false;
    const QString wanted = cp1251::toUpper(text);
    const int start = next ? t.recNo() : 0; // the row after the current one (0-based)
    for (int k = 0; k < count; ++k) {
        // The search wraps round: with 5 rows and the current row 3 (recNo 3), start is 3, and
        // rows 3, 4, 0, 1, 2 (0-based) are tried, the current row last.
        const int vi = (start + k) % count;
        // This is a case-insensitive substring match on Windows-1251 upper case, and each value is
        // compared as its text.
        if (cp1251::toUpper(f->valueAt(vi).toString()).contains(wanted)) {
            // recNo is 1-based, hence the + 1.
            t.setRecNo(vi + 1);
            return true;
        }
    }
    return false;
}

bool TCatalogDlg::GoToArticle(const QString &id)
{
    TDataTable &t = Grid->table();
    if (!t.isActive() || !Grid->postPending())
        return false;
    // When locate fails, the row that was current before it is set again; a recNo of 0 means there
    // was none to go back to.
    const int here = t.recNo();
    if (t.locate(QStringLiteral("ID"), id))
        return true;
    if (here > 0)
        t.setRecNo(here);
    return false;
}

void TCatalogDlg::Print()
{
    // Printing goes ahead only when postPending() returns true.
    if (!Grid->postPending())
        return;
    try {
        // Any Error from preparing or previewing is shown in a box and not passed on.
        const PreparedReport report = PrepareCatalogReport(Grid->table());
        PreviewReport(report, this);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
}

void TCatalogDlg::done(int result)
{
    // OK, Escape and the window's close button all end up here, and the dialog stays open while
    // postPending() returns false.
    if (!Grid->postPending())
        return;
    QDialog::done(result);
}

void ShowCatalogDlg(QWidget *parent, const QString &article)
{
    TCatalogDlg dlg(parent);
    QWidget *client = parent;
    // On a main window with a central widget, the dialog is placed over that widget, not over the
    // whole window with its bars.
    if (auto *main = qobject_cast<QMainWindow *>(parent); main && main->centralWidget())
        client = main->centralWidget();
    dlg.PlaceOver(client);
    // A given article is made current before the dialog is shown; an unknown one leaves the row as
    // it was.
    if (!article.isEmpty())
        dlg.GoToArticle(article);
    dlg.exec();
}

} // namespace kv
