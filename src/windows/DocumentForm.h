#pragma once
// What order and selection windows share: the life of their document file.
// Loading remembers the file as read; saving checks that nobody else has
// written it since, renames it after a change of number, and lands it where
// the kind of document wants it; closing asks about unsaved changes; the
// supplier exports of the service menu start here. Each window brings its
// document's reading and writing, its list and its own menus.
#include "core/PricingContext.h"
#include "model/Order.h"
#include "tools/FileState.h"
#include "windows/ChildForm.h"
#include "windows/WindowHooks.h"

#include <optional>

class QAction;
class QMenu;

namespace kv {

class TMainForm;
class TSpecStream;
struct FileDialogSetup;

// A document number as a file name: characters that file systems or the
// file dialogs do not take become underscores.
QString DocumentFileName(const QString &number);

// What a document window does when its own file was written or removed by
// someone else since the window read or wrote it.
enum class DiskChangeAnswer { Overwrite, SaveAs, Cancel };
// Overwrite at once when the file is as remembered; otherwise the user
// chooses. selection: the document is a selection (for the question's words).
DiskChangeAnswer AskAboutDiskChange(const QString &file, const FileState &remembered, bool selection);

// The words and places of one kind of document.
struct DocumentKindTexts
{
    QString newFileName;     // the caption of a window that has no file yet
    QString closeQuestion;   // "Сохранить заказ?"
    QString renameQuestion;  // asked when the number changed since the last save
    QString moveError;       // the file could not be renamed
    QString partlyChecked;   // before an export of only some of the rows
    QString saveTitle;       // the save dialog
    QString saveFilter;
    QString suffix;          // without the dot
    const QString *directory; // the folder the save dialog starts in
    // A rename onto an existing file asks to replace it; otherwise the move
    // fails and the old name stays.
    bool renameReplaces = false;
};

class TDocumentForm : public TChildForm
{
    Q_OBJECT
public:
    TDocumentForm(TMainForm &main, const DocumentKindTexts &texts, QWidget *parent = nullptr);
    ~TDocumentForm() override;

    bool IsNewDocument() const override { return m_new; }
    QString GetDefaultFileName() const override { return DocumentFileName(DocumentNumber()); }
    QString FileName() const override { return m_fileName; }
    QMenu *serviceMenu() const override;
    bool SaveDocument(const QString &fileName) override;
    bool LoadDocument(const QString &fileName) override;
    void ShowProperties() override;

    // The save dialog of this kind of document, before the file name is set.
    FileDialogSetup SaveDialogSetup() const;
    // Publishes the document's rates, currency and VAT for price lookups and
    // makes the money format show its currency.
    void PublishPricingContext();
    void Export(int format); // SupplierExport

    bool isSaved() const { return m_saved; }
    int rememberedRow() const { return m_rememberedRow; }

    QMenu *ServiceMenu, *ExportMenu;
    QAction *ExportTBMItem, *ExportVorneItem, *ExportXMLItem;
    QAction *ParadoxImportItem; // developer mode only

protected:
    // What the kind of document brings.
    virtual QString DocumentNumber() const = 0;
    virtual TkvfLoadResult ReadDocument(const QByteArray &data) = 0;
    virtual TkvfLoadResult ReadDocumentFile(const QString &fileName) = 0;
    virtual bool WriteDocument(const QString &fileName) = 0;
    virtual void StreamDocument(TSpecStream &stream) const = 0;
    virtual PricingContext DocumentPricing() const = 0;
    virtual int MoneyDecimals() const = 0;
    virtual int CheckedCount() const = 0;
    virtual int RowCount() const = 0;
    virtual void RunExport(SupplierExport format) = 0;
    virtual void RunProperties() = 0;
    // Why the document may not be saved now; empty when it may.
    virtual QString SaveRefusal() const;
    // Where a chosen file name puts the document.
    virtual QString PlaceFile(const QString &chosen) const { return chosen; }
    // After a successful load and save. numberTaken: the document was saved
    // under a new name or its number changed since the last save.
    virtual void DocumentLoaded() {}
    virtual void DocumentSaved(bool numberTaken) { Q_UNUSED(numberTaken); }
    // The window's own parts.
    virtual void ShowStatus() = 0;
    virtual void RebuildList() = 0;

    void SetCaption();
    virtual void Modified() { m_saved = false; }
    // The "Сервис" menu with the supplier exports; shown while any export is.
    void CreateServiceMenu();
    QList<QMenu *> WithServiceMenu(QList<QMenu *> menus) const;
    // The frame's save and print commands for this document's state, only
    // while this window is the active one; false when it is not.
    bool UpdateFileCommands();

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    TMainForm &m_main;
    QString m_fileName;
    bool m_new = true;
    bool m_saved = true;
    int m_rememberedRow = 0;
    QString m_lastNo; // the number as last loaded or saved
    bool m_filling = false;

private:
    // nullopt: write on; otherwise the result of the save.
    std::optional<bool> ConfirmOverwrite();
    // Writes the file under its own name and moves it to target.
    bool SaveInPlace(const QString &target);
    // The file as just written by this window.
    FileState WrittenState() const;

    const DocumentKindTexts m_texts;
    FileState m_diskState; // the file as this window last read or wrote it
    const TkvfCurrencyList *m_publishedRates = nullptr;
};

// The parts that orders and selections spell alike: reading, writing,
// pricing and the check marks of the document.
template <class Document>
class TDocumentFormOf : public TDocumentForm
{
public:
    using TDocumentForm::TDocumentForm;

protected:
    virtual Document &document() const = 0;

    TkvfLoadResult ReadDocument(const QByteArray &data) override { return document().LoadFromData(data); }
    TkvfLoadResult ReadDocumentFile(const QString &fileName) override { return document().LoadFromFile(fileName); }
    bool WriteDocument(const QString &fileName) override { return document().SaveToFile(fileName); }
    void StreamDocument(TSpecStream &stream) const override { document().SaveToStream(stream); }
    PricingContext DocumentPricing() const override
    {
        const Document &d = document();
        return {&d.Rates, d.Currency, d.NDSTax};
    }
    int CheckedCount() const override { return document().CheckedCount(); }
};

} // namespace kv
