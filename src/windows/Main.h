#pragma once
// The main window: the multiple-document frame of the program. One per
// process; the start creates it after the data modules and runs its
// StartUpSequence once before the message loop. It owns the menu bar, the
// tool bars and the status bar and routes the frame's commands to the
// active document window.
#include "ChildForm.h"

#include <QDate>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>

class QAction;
class QCloseEvent;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace kv {

class TChildForm;
class TOrderForm;

// Window messages between the windows. They are posted, so the order of
// posting fixes the order in which the dialogs they open appear.
enum WindowMessage : int {
    UM_ORDERPROPS = 1424,       // order or selection window: its properties dialog
    UM_ORDERNOTE = 1425,        // order window: the loaded order has notes
    UM_OPENORDERLIST = 1426,    // main window: create the register window
    UM_RECALCORDER = 1429,      // order window: recalculate
    UM_CURRENCYRATES = 1430,    // main window: currency rates dialog
    UM_OPENREGORDER = 1433,     // register window: open the order of the current row
    UM_PRESENTATION = 1523,     // main window: presentation dialog
    UM_CHECKNEWS = 1524,        // main window: news check
    UM_SHOWNEWSLIST = 1627,     // main window: news list
    UM_SHOWPERSONALLIST = 1628, // main window: personal message list
};

inline QEvent::Type eventType(WindowMessage m) { return QEvent::Type(int(m)); }
void PostWindowMessage(QObject *receiver, WindowMessage m);
void SendWindowMessage(QObject *receiver, WindowMessage m);

// What a file dialog is asked and what it answers.
struct FileDialogSetup
{
    QString title;
    QString filter;        // "Заказ 370 (*.kfo370)|*.kfo370|..." as the program writes it
    QString defaultSuffix; // "kfo370"
    QString directory;
    QString fileName;
    int filterIndex = 1;   // 1-based
    bool save = false;
    bool multiSelect = false;
    QStringList selected;  // answer: chosen files
};

// The chosen file; a name typed without extension gets the one of the filter.
QString ChosenFileName(const FileDialogSetup &setup);

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    static const QString DesignCaption; // "Karvelo ФУРНИТУРА"

    explicit TMainForm(QWidget *parent = nullptr);
    // Closes the databases and stores the window state into the settings.
    ~TMainForm() override;

    // Once, after the data modules exist: opens the databases and the catalogue
    // tables, restores the window state and posts the start-up messages.
    // Errors propagate to the caller.
    void StartUpSequence();

    // Karvelo.lcu: the date the currency rates were last confirmed, in the
    // data directory (beside the program when there is none).
    static QString LastCurrencyFile();
    // The stored date; yesterday when the file is missing or unreadable.
    static QDate ReadLastCurrencyDate();
    // Replaces the file in one step; a failure is shown in the error box and
    // leaves the earlier file as it was (false).
    static bool WriteLastCurrencyDate(const QDate &date);

    // Children, in the order they were created.
    QList<TChildForm *> children() const;
    TChildForm *activeChild() const;
    // The child whose state the frame's commands and status panel show: the
    // active one, or the one last active while a dialog has the focus. Other
    // children leave the frame's commands alone.
    bool IsActiveChild(const TChildForm *child) const;
    // Puts a new child into the frame and shows it; a child that is the only
    // one gets the stored window state of document windows.
    QMdiSubWindow *addChild(TChildForm *child);

    // Commands
    TOrderForm *NewOrder();
    void NewSelection();
    // A selection while a selection window is active, otherwise an order.
    void NewDocument();
    // filterIndex 0: orders, or selections when a selection window is active.
    void Open(int filterIndex = 0);
    // Opens one document file in a new child and records it among the recent
    // files; nullptr when no window opens that kind. The file's signature
    // decides the kind when it has one, kind otherwise. A file that is open
    // already is not read again: its window comes to the front and is returned.
    TChildForm *OpenDocumentFile(const QString &file, TChildForm::Kind kind);
    // The order or selection window holding file (not a new document), other
    // than except; nullptr when there is none.
    TChildForm *FindDocumentWindow(const QString &file, const TChildForm *except = nullptr) const;
    void ActivateChild(TChildForm *child);
    // Before writer puts its document into target, which is not its own file:
    // refused with a message while another window holds target, and an
    // existing file is replaced only when the user agrees. True to go on.
    bool MayReplaceFile(const QString &target, const TChildForm *writer);
    // The "Последние файлы" entries: a missing file is reported and dropped.
    void OpenRecentFile(const QString &file);
    void FillRecentMenu();
    // Registry value (under the program's key) with the frame's position and
    // size between runs, besides its window state.
    static QString GeometryValueName();
    void Save();
    void SaveAs();
    void SaveAll();
    void CloseChild();
    void CloseAll();
    void ShowOrderList();
    bool SaveChild(TChildForm *child);
    bool SaveChildAs(TChildForm *child);
    // The close of an order or selection window: an unsaved document asks
    // question (Yes saves, No discards, Cancel keeps the window); sets the
    // child's Tag and accepts or ignores the event.
    void CloseDocument(TChildForm &child, QCloseEvent *event, bool saved, const QString &question);
    // Document windows share one stored window state, taken from the last resized one.
    void StoreDocumentWindowState(TChildForm &child);

    void ShowOrderToolBar();
    void ShowRegisterToolBar();
    void HideChildToolBars();
    // Enables the frame's commands for the active child (runs its UpdateCommands).
    void UpdateCommands();

    void setStatusText(int panel, const QString &text);
    QString statusText(int panel) const;

    // Runs a file dialog; replaceable for tests. True on OK.
    std::function<bool(FileDialogSetup &)> fileDialogRunner;
    // Runs the frame's own modal dialogs (about box, presentation); replaceable for tests.
    std::function<int(QDialog &)> modalRunner;
    // The open dialog as it was set up last (the order window's merge reuses it).
    FileDialogSetup &openDialogSetup() { return m_openSetup; }
    bool RunFileDialog(FileDialogSetup &setup);

    QMdiArea *MdiArea;
    QMenu *FileMenu, *NewMenu, *RecentMenu, *SettingsMenu, *WindowMenu, *HelpMenu;
    // The frame's own "Сервис" menu, shown while the active child has none.
    QMenu *ServiceMenu;
    QAction *DocCheckItem;
    QAction *OrderListItem, *NewOrderItem, *NewSelectionItem, *OpenItem, *SaveItem, *SaveAsItem, *SaveAllItem,
        *CloseItem, *CloseAllItem, *PrinterSetupItem, *ReportDesignerItem, *ExitItem;
    QAction *CurrencyRatesItem, *FirmInfoItem, *OptionsItem, *FtpSetupItem, *CatalogItem, *PriceGroupItem;
    QAction *CascadeItem, *TileItem, *ArrangeItem, *MinimizeAllItem;
    QAction *PresentationItem, *DebugModeItem, *AboutItem, *NewsPanelItem, *PersonalPanelItem, *RequestNewsItem;
    QToolBar *MainToolBar, *OrderToolBar, *OrderLstToolBar, *PersonalInfoBar;
    QToolButton *OrderListBut, *NewBut, *OpenBut, *SaveBut, *PrintBut;
    QAction *OrderPropBut, *NewPosBut, *EditPosBut, *DeletePosBut;
    QAction *RegistrateOrderBut, *OpenRegOrderBut, *DeleteRegOrderBut, *MoveToArchiveBut;
    QLabel *StatusPanels[4];

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The three databases of the configuration and the catalogue tables,
    // through the catalogue data module.
    void OpenDatabases();
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void MergeMenus(TChildForm *child);
    void ChildActivated(QMdiSubWindow *window);
    void FillWindowMenu();
    void ShowCurrencyRates();
    // True when the message was put back because a modal dialog is open.
    bool DeferWhileModal(WindowMessage m);
    void RestoreGeometry();
    void StoreGeometry();
    void ShowPresentation();
    void ShowAbout();
    void PrinterSetup();
    void ShowOptions();
    void RouteToChild(const std::function<void(TChildForm &)> &action, bool orderAndSelection, bool orderOnly);

    FileDialogSetup m_openSetup;
    QPointer<TChildForm> m_lastActive;
    QString m_childMessage; // panel 0 as the active window last wrote it
    bool m_destroying = false;
    bool m_started = false; // geometry is stored only by a frame that ran its start-up
};

// The main window of the running process (nullptr while there is none).
TMainForm *MainForm();

} // namespace kv
