/*
 * Edits a report template as plain HTML text and shows a live preview of its pages. Typing
 * restarts a single-shot timer, and when it fires RefreshPreview parses the text, hooks it into
 * the report module along with the current order or selection, prepares the report, releases the
 * data and renders the first pages as images in a scroll area. Data come from an order or
 * selection file (OpenData) or from a copied order (UseOrder), and each load resets the other
 * kind. Every path that would drop the text (New, Open, Esc, the close button) first goes through
 * confirmDiscard, which may save.
 */
#include "ReportDesigner.h"
#include "windows/ScreenFit.h"

#include "core/Globals.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "reports/Data_Rep.h"
#include "reports/ReportExport.h"
#include "reports/ReportTemplate.h"
#include "tools/Errors.h"
#include "tools/Files.h"
#include "tools/Messages.h"
#include "tools/SpecStream.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kv {

namespace {

// Preview resolution: an A4 page 210 mm wide renders 210 / 25.4 * 60 ≈ 496 pixels wide.
constexpr int kPreviewDpi = 60;
// Caps the page images built per refresh; the status line still reports the full page count.
constexpr int kMaxPreviewPages = 12;

// Starting text for New and for a freshly opened dialog: a heading, an order line and a band
// (between the comment markers) that holds a paragraph and a drawing image.
const char *const kNewTemplate =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<style> body { font-size: 9pt; } </style></head>\n<body>\n"
    "<h1>[_KVF_FIRMNAME]</h1>\n<p>Заказ № [_ORDER_NO] от [_ORDER_DATE]</p>\n"
    "<!--#band frdOrderPosSpec-->\n<p>Позиция [_POS_NO]. [_POS_NAME]</p>\n"
    "<img src=\"kv:drawing\" name=\"KVFImage\" style=\"width:60mm;height:50mm\" border=\"1\">\n"
    "<!--#endband-->\n</body></html>\n";

// The newest order file of the orders directory, for a preview with data.
QString newestOrderFile()
{
    // With no orders directory the dialog starts with no data, and the preview is prepared without
    // a source.
    if (OrdersDir.isEmpty())
        return {};
    // QDir::Time sorts the newest first, so first() is the most recently modified order file.
    const QFileInfoList files = QDir(OrdersDir).entryInfoList({QStringLiteral("*.kfo370")}, QDir::Files, QDir::Time);
    return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

} // namespace

TReportDesignerDlg::TReportDesignerDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportDesignerDlg"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1280, 820);
    FitIntoScreen(this);

    // The tool bar's buttons take no focus: each command has its key, shown
    // in its tool tip (none that the text field itself uses, as Ctrl+D and
    // Ctrl+E are on X11).
    auto *bar = new QToolBar(this);
    // Adds a tool bar action with its shortcut, and a tool tip of the form "text (key)" with the
    // key in the platform's native notation.
    const auto command = [bar](const QString &text, const QKeySequence &key, const QString &tip = QString()) {
        QAction *a = bar->addAction(text);
        a->setShortcut(key);
        a->setToolTip(
            QStringLiteral("%1 (%2)").arg(tip.isEmpty() ? text : tip, key.toString(QKeySequence::NativeText)));
        return a;
    };
    // New only proceeds after confirmDiscard; the cleared file name makes the next Save ask for a
    // path.
    connect(command(QStringLiteral("Новый"), QKeySequence::New), &QAction::triggered, this, [this] {
        if (!confirmDiscard())
            return;
        m_fileName.clear();
        Editor->setPlainText(QString::fromUtf8(kNewTemplate));
        // Clears the flag that setPlainText just set, so the untouched template does not prompt
        // for saving.
        Editor->document()->setModified(false);
        updateTitle();
    });
    connect(command(QStringLiteral("Открыть..."), QKeySequence::Open), &QAction::triggered, this,
            &TReportDesignerDlg::openClicked);
    connect(command(QStringLiteral("Сохранить"), QKeySequence::Save), &QAction::triggered, this,
            [this] { saveClicked(false); });
    connect(command(QStringLiteral("Сохранить как..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, this, [this] { saveClicked(true); });
    bar->addSeparator();
    connect(command(QStringLiteral("Данные..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)),
            &QAction::triggered, this, &TReportDesignerDlg::dataClicked);
    connect(command(QStringLiteral("Обновить"), QKeySequence(Qt::Key_F5)), &QAction::triggered, this,
            &TReportDesignerDlg::RefreshPreview);
    bar->addSeparator();
    QAction *drawing = command(QStringLiteral("Эскиз"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
                               QStringLiteral("Вставить эскиз створки"));
    drawing->setObjectName(QStringLiteral("InsertDrawingAction"));
    connect(drawing, &QAction::triggered, this, &TReportDesignerDlg::InsertDrawing);

    Editor = new QPlainTextEdit(this);
    Editor->setObjectName(QStringLiteral("Editor"));
    Editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Editor->setLineWrapMode(QPlainTextEdit::NoWrap);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);
    // Selectable so that an error or the list of unknown names can be copied.
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(Editor, 1);
    leftLayout->addWidget(m_status);

    // Created without a parent; the scroll area takes it over in setWidget below.
    m_pagesHost = new QWidget;
    m_pagesHost->setBackgroundRole(QPalette::Dark);
    m_pagesHost->setAutoFillBackground(true);
    m_pagesLayout = new QVBoxLayout(m_pagesHost);
    m_pagesLayout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Preview"));
    scroll->setWidget(m_pagesHost);
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Dark);

    auto *split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(scroll);
    split->setSizes({640, 640});

    auto *main = new QVBoxLayout(this);
    main->setMenuBar(bar);
    main->addWidget(split, 1);

    // The preview follows the text shortly after typing stops.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    // Each keystroke within 700 ms pushes the refresh back, so the preview is rebuilt only once
    // typing pauses.
    m_timer->setInterval(700);
    connect(m_timer, &QTimer::timeout, this, &TReportDesignerDlg::RefreshPreview);
    connect(Editor, &QPlainTextEdit::textChanged, m_timer, qOverload<>(&QTimer::start));

    // Data are loaded before the template text exists, so the refresh inside OpenData runs on an
    // empty editor; the setPlainText below emits textChanged and starts the timer, which rebuilds
    // the preview 700 ms later with the template.
    const QString data = newestOrderFile();
    if (!data.isEmpty())
        OpenData(data);
    Editor->setPlainText(QString::fromUtf8(kNewTemplate));
    Editor->document()->setModified(false);
    updateTitle();
}

TReportDesignerDlg::~TReportDesignerDlg() = default;

// The order is saved to a stream and loaded into a new object. A failed load shows the error and
// keeps the earlier data.
void TReportDesignerDlg::UseOrder(const TkvfOrder &order)
{
    // A stream round trip: the preview never touches the window's own order.
    TSpecStream stream;
    order.SaveToStream(stream);
    stream.seek(0);
    auto copy = std::make_unique<TkvfOrder>();
    try {
        copy->LoadFromStream(stream);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
        return;
    }
    m_order = std::move(copy);
    m_selection.reset();
    // A label rather than a path; RefreshPreview shows it in the status line as the data name.
    m_dataFile = QStringLiteral("заказ %1").arg(m_order->OrderNo);
    RefreshPreview();
}

// Inserts the same drawing tag as the starting template at the cursor, then returns focus to the
// editor so typing continues.
void TReportDesignerDlg::InsertDrawing()
{
    Editor->insertPlainText(
        QStringLiteral("<img src=\"kv:drawing\" name=\"KVFImage\" style=\"width:60mm;height:50mm\" border=\"1\">"));
    Editor->setFocus();
}

bool TReportDesignerDlg::IsModified() const { return Editor->document()->isModified(); }

// Returns true when the caller may drop the text. Button 1 saves, and a cancelled save dialog or
// failed write returns false, keeping the dialog open. Button 2 discards. Any other answer
// cancels.
bool TReportDesignerDlg::confirmDiscard()
{
    if (!IsModified())
        return true;
    const QString name = m_fileName.isEmpty() ? QStringLiteral("новый шаблон") : QFileInfo(m_fileName).fileName();
    switch (AskTwoButtons(QStringLiteral("Шаблон \"%1\" изменен.\r\nСохранить изменения?").arg(name),
                          QStringLiteral("Сохранить"), QStringLiteral("Не сохранять"), QStringLiteral("Вопрос"))) {
    case 1: return saveClicked(false);
    case 2: return true;
    default: return false;
    }
}

// Esc and the close button both end here, so unsaved text is never lost silently.
void TReportDesignerDlg::reject()
{
    if (confirmDiscard())
        QDialog::reject();
}

void TReportDesignerDlg::closeEvent(QCloseEvent *event)
{
    // The window's close button goes through reject() as well.
    event->ignore();
    reject();
}

void TReportDesignerDlg::updateTitle()
{
    setWindowTitle(QStringLiteral("Дизайнер отчетов - %1")
                       .arg(m_fileName.isEmpty() ? QStringLiteral("новый шаблон") : QFileInfo(m_fileName).fileName()));
}

QString TReportDesignerDlg::StatusText() const { return m_status->text(); }

// Reads the file as UTF-8. On failure the file name, the text and the title stay as they were.
bool TReportDesignerDlg::OpenTemplate(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowErrorBox(QStringLiteral("Невозможно найти файл отчета!\r\nФайл: %1.").arg(path));
        return false;
    }
    m_fileName = path;
    Editor->setPlainText(QString::fromUtf8(f.readAll()));
    Editor->document()->setModified(false);
    updateTitle();
    RefreshPreview();
    return true;
}

// Writes UTF-8 through WriteFileAtomically. Only FileWriteError is caught here, and on failure the
// file name and modified flag are left unchanged.
bool TReportDesignerDlg::SaveTemplate(const QString &path)
{
    try {
        WriteFileAtomically(path, Editor->toPlainText().toUtf8());
    } catch (const FileWriteError &e) {
        ShowErrorBox(QStringLiteral("Ошибка записи файла отчета!\r\n(%1)\r\n%2").arg(path, e.reason()));
        return false;
    }
    m_fileName = path;
    Editor->document()->setModified(false);
    updateTitle();
    return true;
}

// The kind of data is chosen by whether the selection signature occurs anywhere in the bytes. A
// failed load returns false and keeps the earlier order or selection.
bool TReportDesignerDlg::OpenData(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowErrorBox(QStringLiteral("Невозможно открыть файл [%1]").arg(path));
        return false;
    }
    const QByteArray data = f.readAll();
    if (data.contains(TkvfOrderSelection::FileSignature.toLatin1())) {
        auto s = std::make_unique<TkvfOrderSelection>();
        s->OrdersDir = OrdersDir;
        if (!s->LoadFromData(data).loaded)
            return false;
        m_selection = std::move(s);
        m_order.reset();
    } else {
        auto o = std::make_unique<TkvfOrder>();
        if (!o->LoadFromData(data).loaded)
            return false;
        m_order = std::move(o);
        m_selection.reset();
    }
    m_dataFile = path;
    RefreshPreview();
    return true;
}

void TReportDesignerDlg::RefreshPreview()
{
    m_timer->stop();
    // Removes and deletes every page label from the previous refresh before new ones are added.
    while (QLayoutItem *item = m_pagesLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_pages = 0;
    // Uses the global report module when there is one; otherwise a module owned by the dialog is
    // created once and reused.
    TDM_Report *module = DM_Report();
    if (!module) {
        if (!m_ownModule)
            m_ownModule = std::make_unique<TDM_Report>();
        module = m_ownModule.get();
    }
    const QString dataName = m_dataFile.isEmpty() ? QStringLiteral("без данных") : QFileInfo(m_dataFile).fileName();
    QString status;
    try {
        const QString name = m_fileName.isEmpty() ? QStringLiteral("новый шаблон") : QFileInfo(m_fileName).fileName();
        const QString dir = m_fileName.isEmpty() ? ReportDir : QFileInfo(m_fileName).absolutePath();
        // The order takes precedence. With neither loaded, the selection pointer passed here is
        // null.
        if (m_order)
            module->SetReportSource(m_order.get());
        else
            module->SetReportSource(m_selection.get());
        PreparedReport prepared;
        // ReleaseReportData runs on success and on failure. The rethrow lets an Error reach the
        // outer catch, where it becomes the status text; exceptions of other types leave
        // RefreshPreview.
        try {
            module->HookReport(ReportTemplate::parse(Editor->toPlainText(), name, dir));
            prepared = module->PrepareReport();
        } catch (...) {
            module->ReleaseReportData();
            throw;
        }
        module->ReleaseReportData();
        // Pages are counted on the whole prepared report, but only the first kMaxPreviewPages are
        // rendered, e.g. 30 pages give 12 images and the status "Страниц: 30".
        const int count = pageCount(prepared);
        for (int i = 0; i < count && i < kMaxPreviewPages; ++i) {
            auto *page = new QLabel;
            page->setPixmap(QPixmap::fromImage(renderPageImage(prepared, i, kPreviewDpi)));
            page->setFrameShape(QFrame::Box);
            m_pagesLayout->addWidget(page);
            ++m_pages;
        }
        status = QStringLiteral("Данные: %1. Страниц: %2.").arg(dataName).arg(count);
        if (!prepared.unknownNames.isEmpty())
            status += QStringLiteral(" Неизвестные имена (выводятся пустыми): %1").arg(prepared.unknownNames.join(QStringLiteral(", ")));
    } catch (const Error &e) {
        status = e.text();
    }
    m_status->setText(status);
}

void TReportDesignerDlg::openClicked()
{
    if (!confirmDiscard())
        return;
    // Opening another template replaces the text, so unsaved changes are confirmed first.
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Открыть шаблон отчета"), ReportDir,
                                                      QStringLiteral("Шаблоны отчетов (*.html *.htm)"));
    if (!path.isEmpty())
        OpenTemplate(path);
}

// With ask set, or with no file name yet, the user picks a path, starting from ReportDir. A name
// without a suffix gets ".html", so "spec" is saved as "spec.html". A cancelled dialog returns
// false.
bool TReportDesignerDlg::saveClicked(bool ask)
{
    QString path = m_fileName;
    if (ask || path.isEmpty())
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить шаблон отчета"),
                                            path.isEmpty() ? ReportDir : path, QStringLiteral("Шаблоны отчетов (*.html)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".html");
    return SaveTemplate(path);
}

// Choosing data leaves the template text alone, so no confirmation is needed; a cancelled dialog
// keeps the current data.
void TReportDesignerDlg::dataClicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Данные для просмотра"), OrdersDir,
                                                      QStringLiteral("Заказы и выборки (*.kfo370 *.kfs370)"));
    if (!path.isEmpty())
        OpenData(path);
}

} // namespace kv
