/*
 * Carries a document window from file to screen and back. Loading keeps the bytes it read as a
 * FileState. A save first checks that state against the disk through AskAboutDiskChange, then
 * writes with the kind's WriteDocument. A changed number can move the file to a new name, and the
 * state is taken again from a fresh stream of the document. The pricing context is published on
 * each load, and the destructor withdraws it if it still points at this window's rates. The
 * service menu's exports pass through Export's checks before reaching RunExport.
 */
#include "windows/DocumentForm.h"

#include "core/Data.h"
#include "core/Globals.h"
#include "core/Setup.h"
#include "engine/CatalogLookups.h"
#include "model/Order.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/SpecStream.h"
#include "tools/Win1251.h"
#include "windows/DisplayFormats.h"
#include "windows/ParadoxImportDlg.h"
#include "windows/Main.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

namespace kv {

// Each character found in the set becomes one underscore, so the length is kept: "12/3" gives
// "12_3", and an empty number gives an empty name.
QString DocumentFileName(const QString &number)
{
    static const QString unsafe = QStringLiteral("\\/:*?,;\"`!(){}[]<>|%'");
    QString name = number;
    for (QChar &c : name)
        if (unsafe.contains(c))
            c = QLatin1Char('_');
    return name;
}

DiskChangeAnswer AskAboutDiskChange(const QString &file, const FileState &remembered, bool selection)
{
    // CompareWithDisk fills now with the file's present state; only its modification time is used,
    // in the question's text.
    FileState now;
    const DiskChange change = CompareWithDisk(remembered, file, &now);
    if (change == DiskChange::None)
        return DiskChangeAnswer::Overwrite;
    const QString what = selection ? QStringLiteral("выборку") : QStringLiteral("заказ");
    QString text;
    QString overwrite;
    if (change == DiskChange::Removed) {
        text = QStringLiteral("Файл %1\r\nудален другим рабочим местом или программой!\r\n"
                              "Записать его заново или сохранить %2 под другим именем?")
                   .arg(QDir::toNativeSeparators(file), what);
        overwrite = QStringLiteral("Записать");
    } else {
        text = QStringLiteral("Файл %1\r\nизменен другим рабочим местом или программой (%2)!\r\n"
                              "Переписать его или сохранить %3 под другим именем?")
                   .arg(QDir::toNativeSeparators(file),
                        now.modified.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")), what);
        overwrite = QStringLiteral("Переписать");
    }
    // The first button is the default: keeping both versions is the safe answer.
    switch (AskTwoButtons(text, QStringLiteral("Сохранить как..."), overwrite, QStringLiteral("Вопрос"))) {
    // AskTwoButtons answers 1 or 2 for the buttons; any other answer, such as closing the box, is
    // taken as Cancel.
    case 1: return DiskChangeAnswer::SaveAs;
    case 2: return DiskChangeAnswer::Overwrite;
    default: return DiskChangeAnswer::Cancel;
    }
}

TDocumentForm::TDocumentForm(TMainForm &main, const DocumentKindTexts &texts, QWidget *parent)
    : TChildForm(parent), m_main(main), m_fileName(texts.newFileName), m_texts(texts)
{
    // The form is destroyed on close, which runs the destructor below and its clean-up of the
    // pricing context.
    setAttribute(Qt::WA_DeleteOnClose);
}

TDocumentForm::~TDocumentForm()
{
    // The pricing context must not keep pointing at rates that are gone.
    if (m_publishedRates && pricingContext().CurrentRates == m_publishedRates)
        pricingContext().CurrentRates = nullptr;
}

void TDocumentForm::SetCaption()
{
    setWindowTitle(m_fileName);
    // Inside an MDI area the frame shows the sub-window's own title, so both are set to keep them
    // alike.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowTitle(m_fileName);
}

void TDocumentForm::CreateServiceMenu()
{
    ServiceMenu = new QMenu(QStringLiteral("Сервис"), this);
    ExportMenu = ServiceMenu->addMenu(QStringLiteral("Экспорт в специальном формате"));
    ExportTBMItem = ExportMenu->addAction(QStringLiteral("Формат \"ТБМ Навигатор\""), this,
                                          [this] { Export(int(SupplierExport::TBM)); });
    ExportVorneItem = ExportMenu->addAction(QStringLiteral("Формат \"ВорнеБела\""), this,
                                            [this] { Export(int(SupplierExport::Vorne)); });
    ExportXMLItem =
        ExportMenu->addAction(QStringLiteral("Формат XML"), this, [this] { Export(int(SupplierExport::VBH)); });
    // Only the Vorne export is offered.
    ExportTBMItem->setVisible(false);
    ExportXMLItem->setVisible(false);
    ExportVorneItem->setVisible(true);
    // The menu's visibility is decided from the three exports alone; the Paradox item added
    // afterwards does not change it.
    ServiceMenu->menuAction()->setVisible(ExportTBMItem->isVisible() || ExportVorneItem->isVisible()
                                          || ExportXMLItem->isVisible());
    // Bringing a documentation in from Paradox tables is a developer's task.
    ParadoxImportItem = ServiceMenu->addAction(QStringLiteral("Импорт каталога из Paradox..."), this,
                                               [this] { RunParadoxImportDlg(this); });
    ParadoxImportItem->setVisible(DeveloperMode);
}

QMenu *TDocumentForm::serviceMenu() const
{
    // Null while the menu is hidden.
    return ServiceMenu->menuAction()->isVisible() ? ServiceMenu : nullptr;
}

QList<QMenu *> TDocumentForm::WithServiceMenu(QList<QMenu *> menus) const
{
    if (ServiceMenu->menuAction()->isVisible())
        menus << ServiceMenu;
    return menus;
}

bool TDocumentForm::UpdateFileCommands()
{
    // The frame's commands are shared by all children, so only the active one may set them.
    if (!m_main.IsActiveChild(this))
        return false;
    // Save and Save All are on only while there are unsaved changes; Save As is always on.
    m_main.SaveItem->setEnabled(!m_saved);
    m_main.SaveAllItem->setEnabled(!m_saved);
    m_main.SaveAsItem->setEnabled(true);
    m_main.SaveBut->setEnabled(m_main.SaveItem->isEnabled());
    // Printing needs at least one checked row.
    m_main.PrintBut->setEnabled(CheckedCount() > 0);
    m_main.OrderPropBut->setEnabled(true);
    return true;
}

void TDocumentForm::PublishPricingContext()
{
    // The rates pointer is kept so the destructor can tell whether the shared context still refers
    // to this document's rates.
    const PricingContext doc = DocumentPricing();
    pricingContext() = doc;
    m_publishedRates = doc.CurrentRates;
    QString name;
    // The name is looked up only while the currency table is open; an Error leaves it empty, and
    // money is then shown without a currency.
    try {
        if (TDM::instance() && TDM::instance()->T_Currency.isActive())
            name = GetCurrencyName(doc.CurrentCurrency);
    } catch (const Error &) {
    }
    displayFormats().CurrencyString = name;
    displayFormats().CurrencyDecimals = MoneyDecimals();
}

void TDocumentForm::ShowProperties()
{
    SendWindowMessage(this, UM_ORDERPROPS);
}

void TDocumentForm::Export(int format)
{
    // Indexed by format, so the range check below must keep format within 0 to 2.
    static const char *const questions[] = {"Экспортировать данные в формат \"ТБМ Навигатор\"?",
                                            "Экспортировать данные в формат \"Ворне Бела\"?",
                                            "Экспортировать данные в формат \"XML\"?"};
    // Nothing checked means nothing to export; an unknown format is ignored silently.
    if (CheckedCount() == 0 || format < 0 || format > 2)
        return;
    if (!AskOkCancel(QString::fromUtf8(questions[format])))
        return;
    // With AlertIfNotFull set, exporting only some rows, say 3 of 10 checked, asks once more; a
    // cancel stops the export.
    if (kvfSetup() && kvfSetup()->AlertIfNotFull && CheckedCount() < RowCount()
        && !AskOkCancel(m_texts.partlyChecked))
        return;
    RunExport(SupplierExport(format));
}

// ------------------------------------------------------------ files

FileDialogSetup TDocumentForm::SaveDialogSetup() const
{
    FileDialogSetup s;
    s.save = true;
    s.title = m_texts.saveTitle;
    s.filter = m_texts.saveFilter;
    s.defaultSuffix = m_texts.suffix;
    s.filterIndex = 1;
    // Without a directory in the texts, the string stays empty.
    s.directory = m_texts.directory ? *m_texts.directory : QString();
    return s;
}

QString TDocumentForm::SaveRefusal() const
{
    // A number of spaces only counts as missing.
    if (DocumentNumber().trimmed().isEmpty())
        return QStringLiteral("Не указан номер заказа!");
    return {};
}

FileState TDocumentForm::WrittenState() const
{
    // The bytes just written are the document's stream, so they need not be read back.
    TSpecStream stream;
    // The document is streamed again into memory, and the state is built from the file name and
    // those bytes.
    StreamDocument(stream);
    return WrittenFileState(m_fileName, stream.data());
}

bool TDocumentForm::LoadDocument(const QString &fileName)
{
    bool loaded = false;
    // An empty name reads nothing; the window is only refreshed below, still as a new document.
    if (!fileName.isEmpty()) {
        // The bytes read are the ones remembered, so a later save can tell
        // whether someone else has written the file since.
        QByteArray data;
        FileState state = ReadFileState(fileName, &data);
        // Bytes already read are parsed directly; otherwise the document reads the file by its own
        // means.
        const TkvfLoadResult r = state.readable ? ReadDocument(data) : ReadDocumentFile(fileName);
        // A file that could not be read (damaged, of the other kind, declined
        // conversion, from a newer program) must never be written over by a
        // save: the window stays a new document and saving asks for a name.
        loaded = r.loaded;
        if (loaded) {
            // When the first read gave no bytes, the state is taken afresh once the load has
            // succeeded.
            m_diskState = state.readable ? state : ReadFileState(fileName);
            m_fileName = fileName;
            m_new = false;
            m_lastNo = DocumentNumber();
            // A converted document starts as unsaved, so closing asks to save it.
            m_saved = !r.converted;
        }
        // Published even when the load failed, so price lookups follow this window.
        PublishPricingContext();
        if (loaded)
            DocumentLoaded();
    }
    // The list, status, caption and commands are refreshed whatever the outcome.
    RebuildList();
    ShowStatus();
    SetCaption();
    UpdateCommands();
    return loaded;
}

std::optional<bool> TDocumentForm::ConfirmOverwrite()
{
    // Overwrite carries on with the save; Save As hands back SaveChildAs's result as this save's
    // result; Cancel ends the save as failed.
    switch (AskAboutDiskChange(m_fileName, m_diskState, kind() == Kind::Selection)) {
    case DiskChangeAnswer::Overwrite: return std::nullopt;
    case DiskChangeAnswer::SaveAs: return m_main.SaveChildAs(this);
    case DiskChangeAnswer::Cancel: return false;
    }
    return false;
}

bool TDocumentForm::SaveDocument(const QString &fileName)
{
    const QString no = DocumentNumber();
    if (const QString refusal = SaveRefusal(); !refusal.isEmpty()) {
        ShowErrorBox(refusal);
        // The message is posted, not sent, so the properties dialog opens after the error box and
        // this call are done, where the number can be entered.
        PostWindowMessage(this, UM_ORDERPROPS);
        return false;
    }
    // Compared ignoring case, so "ab-1" against "AB-1" is not a change of number.
    const bool numberChanged = !cp1251::equalsIgnoreCase(no, m_lastNo);

    if (!fileName.isEmpty()) {
        // Save As.
        const QString target = PlaceFile(fileName);
        // A new document has no file of its own yet, so it always takes the MayReplaceFile path.
        if (!m_new && SameFile(target, m_fileName)) {
            // Its own file under its own name: as a plain save.
            if (const std::optional<bool> done = ConfirmOverwrite())
                return *done;
        } else if (!m_main.MayReplaceFile(target, this)) {
            return false;
        }
        // Creates any folders that PlaceFile put into the target's path.
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!WriteDocument(target))
            return false;
        m_fileName = target;
        m_new = false;
    } else {
        // Another workplace may have written the file since this window read it.
        if (const std::optional<bool> done = ConfirmOverwrite())
            return *done;
        QString target = m_fileName;
        // When the user agrees, the dialog suggests a name built from the new number; a cancelled
        // dialog ends the save before anything is written.
        if (numberChanged && AskOkCancel(m_texts.renameQuestion)) {
            FileDialogSetup setup = SaveDialogSetup();
            setup.fileName = GetDefaultFileName();
            if (!m_main.RunFileDialog(setup) || setup.selected.isEmpty())
                return false;
            target = ChosenFileName(setup);
        }
        if (!SaveInPlace(PlaceFile(target)))
            return false;
    }
    // Remembered after the write, so the next save compares against this window's own output.
    m_diskState = WrittenState();

    SetCaption();
    m_saved = true;
    UpdateCommands();
    ShowStatus();
    DocumentSaved(!fileName.isEmpty() || numberChanged);
    // Updated only after DocumentSaved, so during that call m_lastNo still holds the previous
    // number.
    m_lastNo = DocumentNumber();
    return true;
}

bool TDocumentForm::SaveInPlace(const QString &target)
{
    // The content is written under the current name first, so it is saved even when the move below
    // fails.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    if (!WriteDocument(m_fileName))
        return false;
    m_diskState = WrittenState();
    // The same path, or the same file under another path, leaves nothing to move.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(m_fileName).absoluteFilePath()
        || SameFile(target, m_fileName))
        return true;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // With renameReplaces, an existing target or a window open on it needs the user's leave, and
    // the old file is then deleted.
    if (m_texts.renameReplaces && (QFileInfo::exists(target) || m_main.FindDocumentWindow(target, this))) {
        if (!m_main.MayReplaceFile(target, this))
            return false;
        QFile::remove(target);
    }
    // Without a replace an existing target stays: the move fails and the old name stays.
    if (QFile::rename(m_fileName, target))
        m_fileName = target;
    else
        ShowErrorBox(m_texts.moveError);
    // The write itself has succeeded, so true is returned even when the file kept its old name.
    return true;
}

// ------------------------------------------------------------ events

bool TDocumentForm::event(QEvent *e)
{
    // UM_ORDERPROPS arrives here both when posted by SaveDocument and when sent by ShowProperties.
    if (int(e->type()) == UM_ORDERPROPS) {
        RunProperties();
        return true;
    }
    return TChildForm::event(e);
}

void TDocumentForm::closeEvent(QCloseEvent *e)
{
    // The main form decides whether to close, using the saved flag and this kind's question.
    m_main.CloseDocument(*this, e, m_saved, m_texts.closeQuestion);
}

void TDocumentForm::resizeEvent(QResizeEvent *e)
{
    TChildForm::resizeEvent(e);
    // Each resize hands the window's state to the main form to keep.
    m_main.StoreDocumentWindowState(*this);
}

} // namespace kv
