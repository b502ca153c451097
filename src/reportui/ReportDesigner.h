#pragma once
// The template editor of developer mode: report templates are HTML files, so
// the editor is a text editor over the report directory with a live preview
// of the template filled from an order or selection file.
#include <QDialog>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QTimer;
class QVBoxLayout;

namespace kv {

class TDM_Report;
class TkvfOrder;
class TkvfOrderSelection;

class TReportDesignerDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TReportDesignerDlg(QWidget *parent = nullptr);
    ~TReportDesignerDlg() override;

    // Loads a template file into the editor; false (after a message) when it
    // cannot be read.
    bool OpenTemplate(const QString &path);
    // Writes the editor's text to path (UTF-8); false after a message.
    bool SaveTemplate(const QString &path);
    // The data the preview shows: an order or selection file; false after a
    // message when it cannot be read.
    bool OpenData(const QString &path);
    // Previews a copy of the order the user is working on (saved or not).
    void UseOrder(const TkvfOrder &order);
    // Puts the position drawing object in at the editor's cursor.
    void InsertDrawing();
    // Whether the editor holds changes not yet saved.
    bool IsModified() const;
    // Prepares the editor's text now and shows the pages.
    void RefreshPreview();

    const QString &FileName() const { return m_fileName; }
    int PreviewPageCount() const { return m_pages; }
    QString StatusText() const;

    QPlainTextEdit *Editor = nullptr;

public Q_SLOTS:
    // Closing with unsaved changes asks whether to save them first.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // False when the user keeps the dialog open (cancelled question or save).
    bool confirmDiscard();
    void openClicked();
    bool saveClicked(bool ask);
    void dataClicked();
    void updateTitle();

    QString m_fileName;
    QString m_dataFile;
    std::unique_ptr<TkvfOrder> m_order;
    std::unique_ptr<TkvfOrderSelection> m_selection;
    std::unique_ptr<TDM_Report> m_ownModule;
    QTimer *m_timer = nullptr;
    QLabel *m_status = nullptr;
    QWidget *m_pagesHost = nullptr;
    QVBoxLayout *m_pagesLayout = nullptr;
    int m_pages = 0;
};

} // namespace kv
