/*
 * Runs the program's MDI main frame: it builds the actions, menus, toolbars and status panels, and
 * hosts the document and register windows in a QMdiArea. When a window becomes active, its menus
 * are merged into the bar and its toolbar state is applied. Toolbar commands reach the active
 * window through RouteToChild, which filters by window kind. Opening and saving check for
 * duplicate windows on one file, keep the recent-files list and route through replaceable
 * file-dialog and modal runners. Start-up work (register, presentation, currency rates) is posted
 * as window messages, and any that arrive while a modal dialog is open are retried. Geometry,
 * window states and the last currency-rate date persist between runs.
 */
#include "Main.h"
#include "RecentFiles.h"

#include "core/Data.h"
#include "core/Globals.h"
#include "core/PricingContext.h"
#include "core/Setup.h"
#include "model/DocumentFile.h"
#include "model/Order.h"
#include "model/OrderRegister.h"
#include "tools/Errors.h"
#include "tools/Files.h"
#include "tools/Messages.h"
#include "tools/OleDate.h"
#include "tools/Registry.h"
#include "tools/WaitCursor.h"
#include "tools/Win1251.h"
#include "windows/AboutDlgs.h"
#include "windows/ChildForm.h"
#include "windows/DisplayFormats.h"
#include "windows/DocumentForm.h"
#include "windows/Options.h"
#include "windows/ToolIcons.h"
#include "windows/OrderForm.h"
#include "windows/WindowHooks.h"
#include "windows/YesNoCancel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace kv {

namespace {
// The one frame returned by MainForm(). The constructor sets it, and the destructor clears it only
// while it still points at that frame.
TMainForm *g_main = nullptr;

// Maps the stored setting to a Qt state: 1 is minimised, 2 is maximised, and any other stored
// value gives a normal window.
Qt::WindowStates stateFromSetting(int value)
{
    switch (value) {
    case 1: return Qt::WindowMinimized;
    case 2: return Qt::WindowMaximized;
    default: return Qt::WindowNoState;
    }
}

// The inverse of stateFromSetting. Minimised is tested first, so a state with both the minimised
// and maximised flags stores 1. Full screen is stored as 2, because the setting has no value of
// its own for it.
int settingFromState(Qt::WindowStates state)
{
    if (state & Qt::WindowMinimized)
        return 1;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    return 0;
}

} // namespace

// Queues a heap-allocated event of the message's type, which Qt's queue owns once posted. The
// receiver handles it later from the event loop, after the caller has returned, for example after
// a new form has been added and shown.
void PostWindowMessage(QObject *receiver, WindowMessage m)
{
    QCoreApplication::postEvent(receiver, new QEvent(eventType(m)));
}

// Delivers the event at once from the stack, so the receiver's handler has finished before this
// returns.
void SendWindowMessage(QObject *receiver, WindowMessage m)
{
    QEvent e(eventType(m));
    QCoreApplication::sendEvent(receiver, &e);
}

const QString TMainForm::DesignCaption = QStringLiteral("Karvelo ФУРНИТУРА");

TMainForm *MainForm() { return g_main; }

// The order of steps matters. The MDI area must exist before CreateActions connects the window
// commands to it. The actions must exist before CreateMenus and CreateToolBars add them by
// pointer. MergeMenus and UpdateCommands come last, when every member they touch is built.
TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(DesignCaption + QStringLiteral(": [") + ConfigName + QLatin1Char(']'));
    setMinimumSize(640, 480);
    setGeometry(0, 0, 640, 480);
    // Set before any child is created, so code run during construction can already reach the frame
    // through MainForm().
    g_main = this;

    // Display formats of the whole program.
    DisplayFormats &f = displayFormats();
    f.CurrencyString = QStringLiteral(" ");
    f.ThousandSeparator = QLatin1Char(' ');
    f.DecimalSeparator = QLatin1Char(',');
    f.ShortDateFormat = QStringLiteral("dd.MM.yyyy");

    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(MdiArea);
    // A child larger than a small frame is scrolled to, not cut off.
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(MdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::ChildActivated);

    // The default runner called by RunFileDialog. The filter string alternates captions and
    // patterns separated by '|', and only the captions become Qt name filters, each carrying its
    // pattern in parentheses. For "A (*.a)|*.a|B (*.b)|*.b", the four parts give the filters {"A
    // (*.a)", "B (*.b)"}. The i + 1 test drops a trailing caption that has no pattern.
    fileDialogRunner = [this](FileDialogSetup &s) {
        QFileDialog dlg(this, s.title, s.directory);
        QStringList filters;
        const QStringList parts = s.filter.split(QLatin1Char('|'));
        for (int i = 0; i + 1 < parts.size(); i += 2)
            filters << parts[i];
        dlg.setNameFilters(filters);
        // filterIndex is 1-based. A value of 0 or one past the list leaves Qt's own first filter
        // selected.
        if (s.filterIndex >= 1 && s.filterIndex <= filters.size())
            dlg.selectNameFilter(filters[s.filterIndex - 1]);
        dlg.setDefaultSuffix(s.defaultSuffix);
        dlg.setAcceptMode(s.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(s.save ? QFileDialog::AnyFile : s.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        // The dialog itself asks no overwrite question, so any such check has to come from the
        // caller.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        dlg.setOption(QFileDialog::ReadOnly, false);
        if (!s.fileName.isEmpty())
            dlg.selectFile(s.fileName);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        s.selected = dlg.selectedFiles();
        // Writes back the 1-based position of the filter the user ended on, which callers use to
        // pick the document kind. indexOf returns -1 for a filter not in the list, which becomes
        // 0.
        s.filterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
        return !s.selected.isEmpty();
    };
    // The frame's own modal dialogs (presentation, about, page setup) run through this replaceable
    // runner.
    modalRunner = [](QDialog &d) { return d.exec(); };

    CreateActions();
    CreateMenus();
    CreateToolBars();

    // Four fixed-width panels. Panel 0 carries the active window's message and status tips, as
    // handled in setStatusText and event.
    const int widths[4] = {290, 135, 135, 50};
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(this);
        StatusPanels[i]->setFixedWidth(widths[i]);
        statusBar()->addWidget(StatusPanels[i]);
    }
    statusBar()->setSizeGripEnabled(true);

    // Open rewrites these same fields on every call, so these values only matter to code that
    // reads m_openSetup before the first Open.
    m_openSetup.title = QStringLiteral("Открыть...");
    m_openSetup.defaultSuffix = QStringLiteral("kfo370");
    m_openSetup.filter = QStringLiteral("Заказ 370 (*.kfo370)|*.kfo370|Заказ 317 (*.kfo)|*.kfo|Выборка (*.kfs370)|*.kfs370");
    m_openSetup.multiSelect = true;

    // With no child yet, the bar holds only the frame's own menus, and the save and print commands
    // start disabled.
    MergeMenus(nullptr);
    UpdateCommands();
}

TMainForm::~TMainForm()
{
    // The children go first: they still reach the frame while closing.
    m_destroying = true;
    // Without this, deleting the windows below would make the area emit subWindowActivated into
    // ChildActivated of a frame already being torn down. m_destroying likewise silences the
    // destroyed handler set in addChild.
    disconnect(MdiArea, nullptr, this, nullptr);
    // Closed windows waiting for their deferred delete are no longer listed
    // by the area but would still call back into this half-destroyed frame.
    for (QMdiSubWindow *w : MdiArea->findChildren<QMdiSubWindow *>()) {
        disconnect(w, nullptr, this, nullptr);
        delete w;
    }
    // Runs after every sub-window has been deleted, so no document window is left using the
    // databases while they close.
    if (TDM *dm = TDM::instance())
        dm->CloseDatabases();
    if (TkvfSetup *setup = kvfSetup()) {
        // The main window state is always written. The geometry is written only after
        // RestoreGeometry has run (m_started), so a frame that never started does not replace the
        // stored geometry with its initial 640x480.
        setup->VoderivarMainWinState = settingFromState(windowState());
        if (m_started)
            StoreGeometry();
    }
    if (g_main == this)
        g_main = nullptr;
}

// Creates every QAction the frame owns. Commands implemented outside this file go through
// windowHooks(): each action tests its hook and does nothing while the hook is unset. Commands
// meant for document windows go through RouteToChild.
void TMainForm::CreateActions()
{
    OrderListItem = new QAction(QStringLiteral("Реестр заказов..."), this);
    connect(OrderListItem, &QAction::triggered, this, &TMainForm::ShowOrderList);
    NewOrderItem = new QAction(QStringLiteral("Заказ"), this);
    connect(NewOrderItem, &QAction::triggered, this, [this] { NewOrder(); });
    NewSelectionItem = new QAction(QStringLiteral("Выборка"), this);
    connect(NewSelectionItem, &QAction::triggered, this, &TMainForm::NewSelection);
    OpenItem = new QAction(QStringLiteral("&Открыть..."), this);
    OpenItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // Open(0) lets the active window choose between the order and selection filters.
    connect(OpenItem, &QAction::triggered, this, [this] { Open(0); });
    SaveItem = new QAction(QStringLiteral("Сохранить"), this);
    SaveItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(SaveItem, &QAction::triggered, this, &TMainForm::Save);
    SaveAsItem = new QAction(QStringLiteral("&Сохранить как..."), this);
    SaveAsItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(SaveAsItem, &QAction::triggered, this, &TMainForm::SaveAs);
    SaveAllItem = new QAction(QStringLiteral("&Сохранить все"), this);
    connect(SaveAllItem, &QAction::triggered, this, &TMainForm::SaveAll);
    CloseItem = new QAction(QStringLiteral("&Закрыть"), this);
    CloseItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(CloseItem, &QAction::triggered, this, &TMainForm::CloseChild);
    CloseAllItem = new QAction(QStringLiteral("З&акрыть все"), this);
    connect(CloseAllItem, &QAction::triggered, this, &TMainForm::CloseAll);
    PrinterSetupItem = new QAction(QStringLiteral("&Настройка принтера..."), this);
    connect(PrinterSetupItem, &QAction::triggered, this, &TMainForm::PrinterSetup);
    ReportDesignerItem = new QAction(QStringLiteral("Дизайнер отчетов..."), this);
    connect(ReportDesignerItem, &QAction::triggered, this, [this] {
        if (windowHooks().RunReportDesigner)
            windowHooks().RunReportDesigner(this);
    });
    ExitItem = new QAction(QStringLiteral("&Выход"), this);
    ExitItem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    ExitItem->setStatusTip(QStringLiteral("Exit application"));
    connect(ExitItem, &QAction::triggered, this, &QWidget::close);

    // The caption carries the date the action was built. ShowCurrencyRates also passes this text
    // to the currency dialog hook.
    CurrencyRatesItem = new QAction(QStringLiteral("Курсы валют на ") + FormatShortDate(QDate::currentDate()), this);
    // Posted instead of called, so event() can put it off through DeferWhileModal while a modal
    // dialog is open.
    connect(CurrencyRatesItem, &QAction::triggered, this, [this] { PostWindowMessage(this, UM_CURRENCYRATES); });
    FirmInfoItem = new QAction(QStringLiteral("Реквизиты фирмы..."), this);
    connect(FirmInfoItem, &QAction::triggered, this, [this] {
        if (windowHooks().RunFirmInfoDlg)
            windowHooks().RunFirmInfoDlg(this);
    });
    OptionsItem = new QAction(QStringLiteral("&Настройка параметров..."), this);
    connect(OptionsItem, &QAction::triggered, this, &TMainForm::ShowOptions);
    FtpSetupItem = new QAction(QStringLiteral("Настройка FTP..."), this);
    connect(FtpSetupItem, &QAction::triggered, this, [this] {
        if (windowHooks().RunFTPSetupDlg)
            windowHooks().RunFTPSetupDlg(this);
    });
    CatalogItem = new QAction(QStringLiteral("Справочник комплектующих..."), this);
    connect(CatalogItem, &QAction::triggered, this, [this] {
        if (windowHooks().RunCatalogDlg)
            windowHooks().RunCatalogDlg(this);
    });
    DocCheckItem = new QAction(QStringLiteral("Проверка документации"), this);
    connect(DocCheckItem, &QAction::triggered, this, [this] {
        if (windowHooks().RunDocCheckDlg)
            windowHooks().RunDocCheckDlg(this);
    });
    PriceGroupItem = new QAction(QStringLiteral("Ценовые группы..."), this);
    connect(PriceGroupItem, &QAction::triggered, this, [this] {
        if (windowHooks().RunPriceGroupDlg)
            windowHooks().RunPriceGroupDlg(this);
    });

    CascadeItem = new QAction(QStringLiteral("&Каскад"), this);
    connect(CascadeItem, &QAction::triggered, MdiArea, &QMdiArea::cascadeSubWindows);
    TileItem = new QAction(QStringLiteral("&Мозайка"), this);
    connect(TileItem, &QAction::triggered, MdiArea, &QMdiArea::tileSubWindows);
    ArrangeItem = new QAction(QStringLiteral("&Сортировать иконки"), this);
    connect(ArrangeItem, &QAction::triggered, this, [this] {
        // Minimised children line up along the bottom edge.
        int x = 0;
        for (QMdiSubWindow *w : MdiArea->subWindowList())
            if (w->isMinimized()) {
                // Each window's top is the viewport height minus its own height, which puts it on
                // the bottom edge. x grows by each width, so three minimised windows 160 wide sit
                // at x = 0, 160 and 320.
                w->move(x, MdiArea->viewport()->height() - w->height());
                x += w->width();
            }
    });
    MinimizeAllItem = new QAction(QStringLiteral("Минимизировать все"), this);
    connect(MinimizeAllItem, &QAction::triggered, this, [this] {
        const QList<QMdiSubWindow *> list = MdiArea->subWindowList();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            (*it)->showMinimized();
    });

    PresentationItem = new QAction(QStringLiteral("О Нас..."), this);
    connect(PresentationItem, &QAction::triggered, this, [this] { PostWindowMessage(this, UM_PRESENTATION); });
    DebugModeItem = new QAction(QStringLiteral("Режим отладки"), this);
    DebugModeItem->setCheckable(true);
    // Writes straight into the setup on every toggle. Nothing here sets the check mark from the
    // setup.
    connect(DebugModeItem, &QAction::toggled, this, [](bool on) {
        if (TkvfSetup *s = kvfSetup())
            s->DebugMode = on;
    });
    AboutItem = new QAction(QStringLiteral("&О программе..."), this);
    connect(AboutItem, &QAction::triggered, this, &TMainForm::ShowAbout);
    NewsPanelItem = new QAction(QStringLiteral("Показывать панель новостей"), this);
    NewsPanelItem->setCheckable(true);
    PersonalPanelItem = new QAction(QStringLiteral("Показывать панель персональных сообщений"), this);
    PersonalPanelItem->setCheckable(true);
    PersonalPanelItem->setChecked(false);
    RequestNewsItem = new QAction(QStringLiteral("Запросить последние новости..."), this);

    OrderPropBut = new QAction(ToolIcon(QStringLiteral("props")), QStringLiteral("Реквизиты"), this);
    // The flags (true, false) reach both order and selection windows, so properties, adding,
    // deleting and printing work in both. Editing below passes (false, true) and so runs only in
    // an order window.
    connect(OrderPropBut, &QAction::triggered, this,
            [this] { RouteToChild([](TChildForm &c) { c.ShowProperties(); }, true, false); });
    NewPosBut = new QAction(ToolIcon(QStringLiteral("add")), QStringLiteral("Добавить"), this);
    connect(NewPosBut, &QAction::triggered, this,
            [this] { RouteToChild([](TChildForm &c) { c.AddPosition(); }, true, false); });
    EditPosBut = new QAction(ToolIcon(QStringLiteral("edit")), QStringLiteral("Изменить"), this);
    connect(EditPosBut, &QAction::triggered, this,
            [this] { RouteToChild([](TChildForm &c) { c.EditPosition(); }, false, true); });
    DeletePosBut = new QAction(ToolIcon(QStringLiteral("delete")), QStringLiteral("Удалить"), this);
    connect(DeletePosBut, &QAction::triggered, this,
            [this] { RouteToChild([](TChildForm &c) { c.DeletePosition(); }, true, false); });

    RegistrateOrderBut = new QAction(ToolIcon(QStringLiteral("check")), QStringLiteral("Регистрация"), this);
    OpenRegOrderBut = new QAction(ToolIcon(QStringLiteral("open")), QStringLiteral("Открыть"), this);
    DeleteRegOrderBut = new QAction(ToolIcon(QStringLiteral("delete")), QStringLiteral("Удалить"), this);
    MoveToArchiveBut = new QAction(ToolIcon(QStringLiteral("archive")), QStringLiteral("В архив"), this);
    // Posts UM_OPENREGORDER to the register window, and only when a register window is the active
    // one.
    connect(OpenRegOrderBut, &QAction::triggered, this, [this] {
        TChildForm *c = activeChild();
        if (c && c->kind() == TChildForm::Kind::Register)
            PostWindowMessage(c, UM_OPENREGORDER);
    });
}

// Builds the menus once and keeps them as members. MergeMenus later places them on the bar around
// the active window's own menus.
void TMainForm::CreateMenus()
{
    FileMenu = new QMenu(QStringLiteral("&Файл"), this);
    FileMenu->addAction(OrderListItem);
    FileMenu->addSeparator();
    NewMenu = FileMenu->addMenu(QStringLiteral("&Новый"));
    NewMenu->menuAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    // The submenu has no command of its own; its key makes what "Новый" makes.
    connect(NewMenu->menuAction(), &QAction::triggered, this, &TMainForm::NewDocument);
    NewMenu->addAction(NewOrderItem);
    NewMenu->addAction(NewSelectionItem);
    FileMenu->addAction(OpenItem);
    FileMenu->addAction(SaveItem);
    FileMenu->addAction(SaveAsItem);
    FileMenu->addAction(SaveAllItem);
    FileMenu->addAction(CloseItem);
    FileMenu->addAction(CloseAllItem);
    FileMenu->addSeparator();
    FileMenu->addAction(PrinterSetupItem);
    FileMenu->addAction(ReportDesignerItem);
    FileMenu->addSeparator();
    RecentMenu = FileMenu->addMenu(QStringLiteral("&Последние файлы"));
    // Rebuilt on each opening, so the entries always match the list RecentFiles holds at that
    // moment.
    connect(RecentMenu, &QMenu::aboutToShow, this, &TMainForm::FillRecentMenu);
    FileMenu->addSeparator();
    FileMenu->addAction(ExitItem);

    SettingsMenu = new QMenu(QStringLiteral("&Установки"), this);
    SettingsMenu->addAction(CurrencyRatesItem);
    SettingsMenu->addSeparator();
    SettingsMenu->addAction(FirmInfoItem);
    SettingsMenu->addAction(OptionsItem);
    SettingsMenu->addAction(FtpSetupItem);
    SettingsMenu->addSeparator();
    SettingsMenu->addAction(CatalogItem);
    SettingsMenu->addAction(PriceGroupItem);

    ServiceMenu = new QMenu(QStringLiteral("Сервис"), this);
    ServiceMenu->addAction(DocCheckItem);

    WindowMenu = new QMenu(QStringLiteral("&Окно"), this);
    // Refilled on every opening, so the numbered entries always match the open windows and the
    // check mark follows the active one.
    connect(WindowMenu, &QMenu::aboutToShow, this, &TMainForm::FillWindowMenu);
    FillWindowMenu();

    HelpMenu = new QMenu(QStringLiteral("&Помощь"), this);
    HelpMenu->addAction(PresentationItem);
    HelpMenu->addSeparator();
    HelpMenu->addAction(DebugModeItem);
    HelpMenu->addSeparator();
    HelpMenu->addAction(AboutItem);
    HelpMenu->addSeparator();
    HelpMenu->addAction(NewsPanelItem);
    HelpMenu->addAction(PersonalPanelItem);
    HelpMenu->addAction(RequestNewsItem);
}

void TMainForm::FillWindowMenu()
{
    // clear() deletes the numbered entries made last time, since the menu owns them. The four
    // fixed actions belong to the frame and are only removed, then added back.
    WindowMenu->clear();
    WindowMenu->addAction(CascadeItem);
    WindowMenu->addAction(TileItem);
    WindowMenu->addAction(ArrangeItem);
    WindowMenu->addAction(MinimizeAllItem);
    const QList<QMdiSubWindow *> list = MdiArea->subWindowList();
    if (!list.isEmpty())
        WindowMenu->addSeparator();
    int n = 0;
    for (QMdiSubWindow *w : list) {
        // Numbered from 1, with & giving each entry a key: "&1 title", "&2 title". Because the
        // list is rebuilt on each opening, a closed window never stays listed.
        QAction *a = WindowMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == MdiArea->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { MdiArea->setActiveSubWindow(w); });
    }
}

// New and Open are tool buttons, not actions, so each can carry a split popup. The order and
// register toolbars hold actions and stay hidden until a document or register window shows them.
void TMainForm::CreateToolBars()
{
    MainToolBar = addToolBar(QStringLiteral("MainToolBar"));
    MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    MainToolBar->setMovable(false);
    MainToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto button = [this](const QString &caption, const QString &icon) {
        auto *b = new QToolButton(MainToolBar);
        b->setText(caption);
        b->setIcon(ToolIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setMinimumSize(63, 36);
        MainToolBar->addWidget(b);
        return b;
    };
    OrderListBut = button(QStringLiteral("Реестр"), QStringLiteral("register"));
    connect(OrderListBut, &QToolButton::clicked, this, &TMainForm::ShowOrderList);
    NewBut = button(QStringLiteral("Новый"), QStringLiteral("new"));
    NewBut->setProperty("tag", -1);
    NewBut->setPopupMode(QToolButton::MenuButtonPopup);
    auto *newPopup = new QMenu(NewBut);
    // The popup is rebuilt on each opening. Open(1) and Open(3) preselect the first and third
    // filters of the open dialog: orders and selections.
    connect(newPopup, &QMenu::aboutToShow, this, [this, newPopup] {
        newPopup->clear();
        newPopup->addAction(QStringLiteral("Заказ"), this, [this] { NewOrder(); });
        newPopup->addAction(QStringLiteral("Выборка"), this, &TMainForm::NewSelection);
    });
    NewBut->setMenu(newPopup);
    connect(NewBut, &QToolButton::clicked, this, &TMainForm::NewDocument);
    OpenBut = button(QStringLiteral("Открыть"), QStringLiteral("open"));
    OpenBut->setProperty("tag", -2);
    OpenBut->setPopupMode(QToolButton::MenuButtonPopup);
    auto *openPopup = new QMenu(OpenBut);
    connect(openPopup, &QMenu::aboutToShow, this, [this, openPopup] {
        openPopup->clear();
        openPopup->addAction(QStringLiteral("Заказ"), this, [this] { Open(1); });
        openPopup->addAction(QStringLiteral("Выборка"), this, [this] { Open(3); });
    });
    OpenBut->setMenu(openPopup);
    connect(OpenBut, &QToolButton::clicked, this, [this] { Open(0); });
    SaveBut = button(QStringLiteral("Сохранить "), QStringLiteral("save"));
    connect(SaveBut, &QToolButton::clicked, this, &TMainForm::Save);
    PrintBut = button(QStringLiteral("Печать"), QStringLiteral("print"));
    PrintBut->setProperty("tag", 0);
    connect(PrintBut, &QToolButton::clicked, this,
            [this] { RouteToChild([](TChildForm &c) { c.PrintDocument(); }, true, false); });

    OrderToolBar = addToolBar(QStringLiteral("OrderToolBar"));
    OrderToolBar->setObjectName(QStringLiteral("OrderToolBar"));
    OrderToolBar->setMovable(false);
    OrderToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    OrderToolBar->addAction(OrderPropBut);
    OrderToolBar->addSeparator();
    OrderToolBar->addAction(NewPosBut);
    OrderToolBar->addAction(EditPosBut);
    OrderToolBar->addAction(DeletePosBut);

    OrderLstToolBar = addToolBar(QStringLiteral("OrderLstToolBar"));
    OrderLstToolBar->setObjectName(QStringLiteral("OrderLstToolBar"));
    OrderLstToolBar->setMovable(false);
    OrderLstToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    OrderLstToolBar->addAction(RegistrateOrderBut);
    OrderLstToolBar->addSeparator();
    OrderLstToolBar->addAction(OpenRegOrderBut);
    OrderLstToolBar->addAction(DeleteRegOrderBut);
    OrderLstToolBar->addAction(MoveToArchiveBut);
    OrderLstToolBar->addSeparator();
    // The record navigator over the register table.
    const struct
    {
        const char *hint;
        QStyle::StandardPixmap icon;
        void (*go)(TDataTable &);
    } nav[] = {
        {"Первая", QStyle::SP_MediaSkipBackward, [](TDataTable &t) { t.first(); }},
        {"Предыдущая", QStyle::SP_MediaSeekBackward, [](TDataTable &t) { t.prior(); }},
        {"Следующая", QStyle::SP_MediaSeekForward, [](TDataTable &t) { t.next(); }},
        {"Последняя", QStyle::SP_MediaSkipForward, [](TDataTable &t) { t.last(); }},
        {"Редактировать", QStyle::SP_FileDialogDetailedView, nullptr},
        {"Записать изменения", QStyle::SP_DialogApplyButton, nullptr},
        {"Отменить изменения", QStyle::SP_DialogCancelButton, nullptr},
        {"Обновить данные", QStyle::SP_BrowserReload, [](TDataTable &t) { t.refresh(); }},
    };
    for (const auto &n : nav) {
        QAction *a = OrderLstToolBar->addAction(style()->standardIcon(n.icon), QString());
        a->setToolTip(QString::fromUtf8(n.hint));
        a->setStatusTip(QString::fromUtf8(n.hint));
        if (auto go = n.go)
            connect(a, &QAction::triggered, this, [go] {
                TDM *dm = TDM::instance();
                // Acts only while the register table is open, so a click with no register open
                // does nothing.
                if (dm && dm->T_OrderList.isActive())
                    go(dm->T_OrderList);
            });
        else
            a->setEnabled(false);
    }

    PersonalInfoBar = addToolBar(QStringLiteral("UserPersonalInfoPanel"));
    PersonalInfoBar->setObjectName(QStringLiteral("UserPersonalInfoPanel"));
    PersonalInfoBar->setMovable(false);
    PersonalInfoBar->hide();
    // The panel's visibility follows the menu check mark. Both start off, since the panel is
    // hidden and the item unchecked.
    connect(PersonalPanelItem, &QAction::toggled, PersonalInfoBar, &QWidget::setVisible);
    OrderToolBar->hide();
    OrderLstToolBar->hide();
}

// Rebuilt from scratch on every activation, so a closed window's menus never stay on the bar. With
// no child, only the frame's menus appear.
void TMainForm::MergeMenus(TChildForm *child)
{
    // The bar reads: the frame's file menu, the child's menus, then the frame's others.
    QMenuBar *bar = menuBar();
    bar->clear();
    bar->addMenu(FileMenu);
    if (child)
        for (QMenu *m : child->childMenus())
            bar->addMenu(m);
    // One "Сервис" menu: the child's, with the frame's commands at its end.
    QMenu *childService = child ? child->serviceMenu() : nullptr;
    // The contains test keeps the command from being appended again each time the same window is
    // activated. When the child has its own "Сервис", the frame's one is left off the bar so only
    // one shows.
    if (childService && !childService->actions().contains(DocCheckItem)) {
        childService->addSeparator();
        childService->addAction(DocCheckItem);
    }
    if (!childService)
        bar->addMenu(ServiceMenu);
    bar->addMenu(SettingsMenu);
    bar->addMenu(WindowMenu);
    bar->addMenu(HelpMenu);
}

// Returned in creation order. Sub-windows whose widget is not a TChildForm are skipped.
QList<TChildForm *> TMainForm::children() const
{
    QList<TChildForm *> out;
    for (QMdiSubWindow *w : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *c = qobject_cast<TChildForm *>(w->widget()))
            out << c;
    return out;
}

TChildForm *TMainForm::activeChild() const
{
    QMdiSubWindow *w = MdiArea->activeSubWindow();
    return w ? qobject_cast<TChildForm *>(w->widget()) : nullptr;
}

// When the area reports no active window, as happens when focus is on the frame itself, this falls
// back to the last window recorded by ChildActivated. A window therefore still counts as active in
// that state.
bool TMainForm::IsActiveChild(const TChildForm *child) const
{
    if (!child)
        return false;
    if (const TChildForm *active = activeChild())
        return active == child;
    return child == m_lastActive;
}

QMdiSubWindow *TMainForm::addChild(TChildForm *child)
{
    // Taken before adding: only a window opened into an empty area takes the stored order-window
    // state, and later windows open normal.
    const bool only = MdiArea->subWindowList().isEmpty();
    QMdiSubWindow *w = MdiArea->addSubWindow(child);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(child->windowTitle());
    // The sub-window's own menu claims Ctrl+F4 too; two owners would leave the
    // key doing nothing, so it stays with "Закрыть" of the File menu.
    if (QMenu *menu = w->systemMenu())
        for (QAction *a : menu->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)) > 0)
                a->setShortcuts(keys);
        }
    // As large as the frame's area, on a small frame no larger: what does not fit scrolls.
    w->resize(MdiArea->viewport()->size().expandedTo(w->minimumSizeHint()));
    w->move(0, 0);
    // Runs once the sub-window is gone. If another window has already taken over, activeChild is
    // non-null and no reset happens.
    connect(w, &QObject::destroyed, this, [this] {
        // The last child gone: the frame's own state again.
        if (!m_destroying && !activeChild())
            ChildActivated(nullptr);
    });
    const int state = only && kvfSetup() ? kvfSetup()->VoderivarOrderWinState : 0;
    if (state == 2)
        w->showMaximized();
    else if (state == 1)
        w->showMinimized();
    else
        w->show();
    // Making it active runs ChildActivated for it, so the menus and toolbars switch to the new
    // window, even when it opened minimised.
    MdiArea->setActiveSubWindow(w);
    UpdateCommands();
    return w;
}

void TMainForm::ChildActivated(QMdiSubWindow *window)
{
    TChildForm *child = window ? qobject_cast<TChildForm *>(window->widget()) : nullptr;
    if (!window && !MdiArea->subWindowList().isEmpty())
        return; // the frame itself got the focus: the last child stays in charge
    // Recorded for IsActiveChild, which uses it while the area reports no active window.
    m_lastActive = child;
    MergeMenus(child);
    // The message of the window that was active does not belong to this one.
    setStatusText(0, QString());
    if (child) {
        // Each window applies its own toolbar and context state when activated.
        child->Activated();
    } else {
        HideChildToolBars();
        // With no window left, the pricing context and currency string go back to their defaults,
        // so no closed window's currency stays in the shared display formats.
        pricingContext() = PricingContext();
        displayFormats().CurrencyString = QStringLiteral(" ");
    }
    UpdateCommands();
}

void TMainForm::ShowOrderToolBar()
{
    OrderToolBar->show();
    OrderLstToolBar->hide();
}

void TMainForm::ShowRegisterToolBar()
{
    OrderLstToolBar->show();
    OrderToolBar->hide();
}

void TMainForm::HideChildToolBars()
{
    OrderToolBar->hide();
    OrderLstToolBar->hide();
}

void TMainForm::UpdateCommands()
{
    const bool any = !MdiArea->subWindowList().isEmpty();
    CloseItem->setEnabled(any);
    CloseAllItem->setEnabled(any);
    // The buttons copy the enabled state of their menu commands, so disabling a menu command also
    // disables its button.
    NewBut->setEnabled(NewMenu->menuAction()->isEnabled());
    OpenBut->setEnabled(OpenItem->isEnabled());
    if (TChildForm *c = activeChild()) {
        // With a window active, that window sets the save, print and toolbar states itself.
        c->UpdateCommands();
    } else {
        SaveItem->setEnabled(false);
        SaveAsItem->setEnabled(false);
        SaveAllItem->setEnabled(false);
        SaveBut->setEnabled(false);
        PrintBut->setEnabled(false);
        HideChildToolBars();
    }
    // The report designer, catalogue and FTP commands show only in DeveloperMode.
    ReportDesignerItem->setVisible(DeveloperMode);
    CatalogItem->setVisible(DeveloperMode);
    FtpSetupItem->setVisible(DeveloperMode);
}

void TMainForm::setStatusText(int panel, const QString &text)
{
    // Panel 0 text is also kept so event() can restore it after a status tip ends. After
    // setStatusText(0, "x") and a tip "y", the panel shows "y", and an empty tip brings "x" back.
    // Panels outside 0 to 3 are ignored.
    if (panel == 0)
        m_childMessage = text;
    if (panel >= 0 && panel < 4)
        StatusPanels[panel]->setText(text);
}

QString TMainForm::statusText(int panel) const
{
    return panel >= 0 && panel < 4 ? StatusPanels[panel]->text() : QString();
}

bool TMainForm::RunFileDialog(FileDialogSetup &setup)
{
    // Cleared first, so a cancelled dialog or a missing runner leaves no file names from an
    // earlier call. The result is false when no runner is set.
    setup.selected.clear();
    return fileDialogRunner && fileDialogRunner(setup);
}

// An order window always qualifies. A selection window qualifies only with orderAndSelection true
// and orderOnly false. A register window never does. With no active window, nothing runs.
void TMainForm::RouteToChild(const std::function<void(TChildForm &)> &action, bool orderAndSelection, bool orderOnly)
{
    TChildForm *c = activeChild();
    if (!c)
        return;
    const bool fits = c->kind() == TChildForm::Kind::Order
                      || (orderAndSelection && !orderOnly && c->kind() == TChildForm::Kind::Selection);
    if (fits)
        action(*c);
}

// ------------------------------------------------------------ documents

TOrderForm *TMainForm::NewOrder()
{
    WaitCursor wait;
    auto *form = new TOrderForm(*this);
    addChild(form);
    // Posted, so the properties dialog opens only after addChild has shown and activated the new
    // window.
    PostWindowMessage(form, UM_ORDERPROPS);
    return form;
}

// Follows the active window: a selection window makes a new selection, and any other window, or
// none, a new order.
void TMainForm::NewDocument()
{
    TChildForm *c = activeChild();
    if (c && c->kind() == TChildForm::Kind::Selection)
        NewSelection();
    else
        NewOrder();
}

void TMainForm::NewSelection()
{
    TChildForm *source = nullptr;
    TChildForm *c = activeChild();
    // Only a register with marked rows is offered as the source.
    const auto *marked = dynamic_cast<const OrderFileSource *>(c);
    if (c && c->kind() == TChildForm::Kind::Register && marked && !marked->SelectedOrderFiles().isEmpty()
        && AskOkCancel(QStringLiteral("Создать выборку на основании выделенных заказов?")))
        source = c;
    const auto &create = windowHooks().CreateOrderSelectionForm;
    if (!create)
        return;
    WaitCursor wait;
    if (TChildForm *form = create(*this, source)) {
        addChild(form);
        PostWindowMessage(form, UM_ORDERPROPS);
    }
}

// Only one register window is kept: an open one is brought forward. Otherwise the opening is
// posted as UM_OPENORDERLIST and done in event().
void TMainForm::ShowOrderList()
{
    for (TChildForm *c : children())
        if (c->kind() == TChildForm::Kind::Register) {
            if (auto *w = qobject_cast<QMdiSubWindow *>(c->parentWidget())) {
                MdiArea->setActiveSubWindow(w);
                w->raise();
            }
            return;
        }
    PostWindowMessage(this, UM_OPENORDERLIST);
}

void TMainForm::Open(int filterIndex)
{
    FileDialogSetup &s = m_openSetup;
    s.title = QStringLiteral("Открыть...");
    s.defaultSuffix = QStringLiteral("kfo370");
    s.filter = QStringLiteral("Заказ 370 (*.kfo370)|*.kfo370|Заказ 317 (*.kfo)|*.kfo|Выборка (*.kfs370)|*.kfs370");
    s.multiSelect = true;
    s.save = false;
    s.fileName.clear();
    // 0 means the active window decides: 3 (selections) in a selection window, otherwise 1
    // (orders).
    if (filterIndex == 0) {
        TChildForm *c = activeChild();
        filterIndex = c && c->kind() == TChildForm::Kind::Selection ? 3 : 1;
    }
    s.filterIndex = filterIndex;
    // The starting folder follows the filter: SelectionDir for 3, OrdersDir for the others.
    s.directory = filterIndex == 3 ? SelectionDir : OrdersDir;
    if (!RunFileDialog(s))
        return;
    // The index is the one the user ended on in the dialog, not the one passed in. Only 1 and 3
    // are accepted.
    if (s.filterIndex != 1 && s.filterIndex != 3) {
        // This version cannot read the older order layout; say so rather
        // than let the dialog close as if the files had opened.
        QStringList names;
        for (const QString &file : s.selected)
            names << QDir::toNativeSeparators(file);
        ShowWarningBox(QStringLiteral("Заказы версии 317 этой программой не открываются:\r\n%1")
                           .arg(names.join(QStringLiteral("\r\n"))));
        return;
    }
    WaitCursor wait;
    // The kind given here is only a starting choice: OpenDocumentFile lets the file's content
    // decide.
    for (const QString &file : s.selected)
        OpenDocumentFile(file, s.filterIndex == 1 ? TChildForm::Kind::Order : TChildForm::Kind::Selection);
}

// New unsaved documents and register windows never match, since they have no file of their own.
// except lets a window that is saving skip itself.
TChildForm *TMainForm::FindDocumentWindow(const QString &file, const TChildForm *except) const
{
    for (TChildForm *c : children()) {
        if (c == except || c->IsNewDocument()
            || (c->kind() != TChildForm::Kind::Order && c->kind() != TChildForm::Kind::Selection))
            continue;
        if (SameFile(c->FileName(), file))
            return c;
    }
    return nullptr;
}

void TMainForm::ActivateChild(TChildForm *child)
{
    auto *w = child ? qobject_cast<QMdiSubWindow *>(child->parentWidget()) : nullptr;
    if (!w)
        return;
    // Restored from minimised before being activated and raised.
    if (w->isMinimized())
        w->showNormal();
    MdiArea->setActiveSubWindow(w);
    w->raise();
}

// The checks run in a fixed order. Another window holding the target refuses outright. A target
// that does not exist is allowed without asking. An existing file needs OK.
bool TMainForm::MayReplaceFile(const QString &target, const TChildForm *writer)
{
    if (TChildForm *holder = FindDocumentWindow(target, writer)) {
        ActivateChild(holder);
        ShowErrorBox(QStringLiteral("Файл %1 открыт в другом окне!\r\nЗакройте его или сохраните документ под другим именем.")
                         .arg(QDir::toNativeSeparators(target)));
        return false;
    }
    if (!QFileInfo::exists(target))
        return true;
    QString question = QStringLiteral("Файл %1 уже существует! Переписать поверх?").arg(target);
    // The file of a registered order: say whose, since replacing it ends that order.
    if (const auto *order = dynamic_cast<const TOrderForm *>(writer)) {
        try {
            TOrderRegister reg;
            // Rows carrying this order's own number are skipped, so saving an order over its own
            // registered file gets the plain question.
            for (const RegisterRow &row : reg.rows())
                if (!row.OrderFile.isEmpty() && !cp1251::equalsIgnoreCase(row.No, order->order().OrderNo)
                    && SameFile(RegisteredFilePath(row.OrderFile), target)) {
                    question = QStringLiteral("Файл %1 уже существует!\r\nЭто файл заказа № %2 из реестра заказов.\r\n"
                                              "Переписать поверх?")
                                   .arg(target, row.No);
                    break;
                }
        } catch (const Error &) {
            // Without a register the plain question is asked.
        }
    }
    return AskOkCancel(question);
}

TChildForm *TMainForm::OpenDocumentFile(const QString &file, TChildForm::Kind kind)
{
    // A second window on one file would save over the first one's changes.
    if (TChildForm *open = FindDocumentWindow(file)) {
        ActivateChild(open);
        // Even an already open file is added to the recent list again.
        RecentFiles::Add(open->FileName());
        return open;
    }
    // The content decides, not the filter or the extension it was picked under.
    switch (PeekDocumentKind(file)) {
    case DocumentKind::Order: kind = TChildForm::Kind::Order; break;
    case DocumentKind::Selection: kind = TChildForm::Kind::Selection; break;
    case DocumentKind::Unknown: break;
    }
    TChildForm *form = nullptr;
    // Register and unknown kinds create nothing. A selection also needs the form hook, and without
    // it the result is null.
    if (kind == TChildForm::Kind::Order)
        form = new TOrderForm(*this);
    else if (kind == TChildForm::Kind::Selection && windowHooks().CreateOrderSelectionForm)
        form = windowHooks().CreateOrderSelectionForm(*this, nullptr);
    if (!form)
        return nullptr;
    // The window is added before loading and is returned whether or not the load succeeded.
    addChild(form);
    // Only a file that opened belongs in the recent list.
    if (form->LoadDocument(file))
        RecentFiles::Add(file);
    return form;
}

void TMainForm::OpenRecentFile(const QString &file)
{
    if (!QFileInfo::exists(file)) {
        ShowErrorBox(QStringLiteral("Файл %1 не найден!").arg(file));
        // A missing file is dropped from the recent list once the message has been shown.
        RecentFiles::Remove(file);
        return;
    }
    WaitCursor wait;
    // Only the kfs370 suffix, in any letter case, is treated as a selection. OpenDocumentFile may
    // still change the kind from the file's content.
    const bool selection = QFileInfo(file).suffix().compare(QLatin1String("kfs370"), Qt::CaseInsensitive) == 0;
    OpenDocumentFile(file, selection ? TChildForm::Kind::Selection : TChildForm::Kind::Order);
}

void TMainForm::FillRecentMenu()
{
    RecentMenu->clear();
    const QStringList files = RecentFiles::Load();
    int n = 0;
    for (const QString &file : files) {
        QAction *a = RecentMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(QDir::toNativeSeparators(file)));
        connect(a, &QAction::triggered, this, [this, file] { OpenRecentFile(file); });
    }
    // An empty list shows one disabled entry and no clear command.
    if (files.isEmpty()) {
        RecentMenu->addAction(QStringLiteral("(пусто)"))->setEnabled(false);
        return;
    }
    RecentMenu->addSeparator();
    // Clearing takes effect on the menu's next opening, since the menu is rebuilt on aboutToShow.
    RecentMenu->addAction(QStringLiteral("Очистить список"), this, [] { RecentFiles::Clear(); });
}

// The default suffix is added only to a name without one, and only under the first filter. With
// defaultSuffix "kfo370", "C:/o/123" under filter 1 becomes "C:/o/123.kfo370", and under filter 2
// it stays as it is. The result is empty when nothing was selected.
QString ChosenFileName(const FileDialogSetup &setup)
{
    QString name = setup.selected.value(0);
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty() && setup.filterIndex == 1)
        name += QLatin1Char('.') + setup.defaultSuffix;
    return name;
}

bool TMainForm::SaveChild(TChildForm *child)
{
    // Only order and selection windows are saved. Any other kind, or a null window, gives false.
    if (!child || (child->kind() != TChildForm::Kind::Order && child->kind() != TChildForm::Kind::Selection))
        return false;
    WaitCursor wait;
    // An empty name asks the form to save under its current file.
    return child->SaveDocument(QString());
}

bool TMainForm::SaveChildAs(TChildForm *child)
{
    // Only TDocumentForm windows supply a save-dialog setup, and any other window gives false.
    auto *doc = qobject_cast<TDocumentForm *>(child);
    if (!doc)
        return false;
    FileDialogSetup s = doc->SaveDialogSetup();
    // A new document starts from its default name, and a saved one from its current file.
    s.fileName = child->IsNewDocument() ? child->GetDefaultFileName() : child->FileName();
    if (!RunFileDialog(s))
        return false;
    const QString name = ChosenFileName(s);
    if (name.isEmpty())
        return false;
    WaitCursor wait;
    const bool saved = child->SaveDocument(name);
    // The recent entry takes the name the form kept after saving, not the name the dialog
    // returned.
    if (saved)
        RecentFiles::Add(child->FileName());
    return saved;
}

void TMainForm::CloseDocument(TChildForm &child, QCloseEvent *event, bool saved, const QString &question)
{
    // saved = true closes without asking. Yes saves through Save As for a new document, and a
    // cancelled or failed save keeps the window open.
    bool close = saved;
    if (!close) {
        // With several changed windows the user must see which one is asked about.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(child.parentWidget()); sub && MdiArea->activeSubWindow() != sub)
            MdiArea->setActiveSubWindow(sub);
        switch (AskYesNoCancel(question)) {
        case YesNoCancel::Yes:
            close = child.IsNewDocument() ? SaveChildAs(&child) : SaveChild(&child);
            break;
        case YesNoCancel::No:
            close = true;
            break;
        case YesNoCancel::Cancel:
            break;
        }
    }
    if (close) {
        setStatusText(2, QString());
        setStatusText(3, QString());
        // Tag records the outcome for closeEvent: 0 for closed, 1 for refused.
        child.Tag = 0;
        event->accept();
    } else {
        child.Tag = 1;
        event->ignore();
    }
}

void TMainForm::StoreDocumentWindowState(TChildForm &child)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(child.parentWidget());
    // Recorded only while the sub-window is visible, as 0, 1 or 2. addChild applies it to the next
    // window that opens into an empty area.
    if (sub && sub->isVisible() && kvfSetup())
        kvfSetup()->VoderivarOrderWinState = settingFromState(sub->windowState());
}

void TMainForm::Save()
{
    TChildForm *c = activeChild();
    if (!c || c->kind() == TChildForm::Kind::Register)
        return;
    // A new document has no file yet, so Save goes through the Save As dialog.
    if (c->IsNewDocument())
        SaveChildAs(c);
    else
        SaveChild(c);
}

void TMainForm::SaveAs()
{
    TChildForm *c = activeChild();
    if (c && c->kind() != TChildForm::Kind::Register)
        SaveChildAs(c);
}

void TMainForm::SaveAll()
{
    const QList<TChildForm *> list = children();
    // Runs from the last-created window to the first. Register windows are skipped, and each new
    // document opens its own Save As dialog.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        TChildForm *c = *it;
        if (c->kind() == TChildForm::Kind::Register)
            continue;
        if (c->IsNewDocument())
            SaveChildAs(c);
        else
            SaveChild(c);
    }
}

void TMainForm::CloseChild()
{
    if (QMdiSubWindow *w = MdiArea->activeSubWindow())
        w->close();
}

void TMainForm::CloseAll()
{
    const QList<QMdiSubWindow *> list = MdiArea->subWindowList(QMdiArea::CreationOrder);
    // Closes from the last-created window to the first. A window that refuses stays open, and the
    // rest are still asked.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)->close();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Every child is asked, the last first, even after one has refused.
    bool refused = false;
    const QList<QMdiSubWindow *> list = MdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // The widget is taken before close(), because with WA_DeleteOnClose the close schedules
        // the sub-window for deletion.
        auto *child = qobject_cast<TChildForm *>((*it)->widget());
        if (!(*it)->close())
            refused = true;
        else if (child && child->Tag != 0)
            refused = true;
    }
    if (refused)
        event->ignore();
    else
        event->accept();
}

// ------------------------------------------------------------ messages and dialogs

bool TMainForm::event(QEvent *e)
{
    switch (int(e->type())) {
    case UM_OPENORDERLIST:
        // An unset hook, or a hook returning null, opens nothing, but the message is still
        // consumed.
        if (const auto &create = windowHooks().CreateOrderListForm) {
            WaitCursor wait;
            if (TChildForm *form = create(*this))
                addChild(form);
        }
        return true;
    case UM_CURRENCYRATES:
        if (!DeferWhileModal(UM_CURRENCYRATES))
            ShowCurrencyRates();
        return true;
    case UM_PRESENTATION:
        if (!DeferWhileModal(UM_PRESENTATION))
            ShowPresentation();
        return true;
    // The news messages are accepted here and do nothing.
    case UM_CHECKNEWS:
    case UM_SHOWNEWSLIST:
    case UM_SHOWPERSONALLIST:
        return true;
    case QEvent::StatusTip: {
        // A hint shows while the mouse is on its item; then the active
        // window's own message comes back.
        const QString tip = static_cast<QStatusTipEvent *>(e)->tip();
        StatusPanels[0]->setText(tip.isEmpty() ? m_childMessage : tip);
        return true;
    }
    case QEvent::WindowActivate:
        // With no document window active, the child toolbars are hidden. The event then still goes
        // on to the base class.
        if (!activeChild())
            HideChildToolBars();
        break;
    default:
        break;
    }
    return QMainWindow::event(e);
}

bool TMainForm::DeferWhileModal(WindowMessage m)
{
    // A dialog of the start (presentation, currency rates) waits until the
    // one before it is closed instead of opening on top of it.
    if (!QApplication::activeModalWidget())
        return false;
    // Reposts the same message every 150 ms for as long as any modal widget is open. Currency
    // rates posted at start-up while the presentation is showing open only after it closes.
    QTimer::singleShot(150, this, [this, m] { PostWindowMessage(this, m); });
    return true;
}

QString TMainForm::GeometryValueName() { return QStringLiteral("MainWinGeometry"); }

void TMainForm::RestoreGeometry()
{
    // Set before anything is read, so StoreGeometry runs on destruction even when nothing was
    // restored.
    m_started = true;
    auto key = RegistryKey::open(TkvfSetup::RegistryKeyName, false);
    const QByteArray stored =
        key ? QByteArray::fromBase64(key->readString(GeometryValueName()).toLatin1()) : QByteArray();
    if (!stored.isEmpty() && restoreGeometry(stored))
        return;
    // First start: most of the screen, centred.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // About nine tenths of the available area, capped at 1200x860 and never below the minimum
        // size. A 1920x1040 area gives 1200x860, and a 1024x728 area gives 921x655.
        const QSize size(qMax(minimumWidth(), qMin(1200, area.width() * 9 / 10)),
                         qMax(minimumHeight(), qMin(860, area.height() * 9 / 10)));
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
    }
}

void TMainForm::StoreGeometry()
{
    // Saved as base64 text in the registry string that RestoreGeometry reads back.
    if (auto key = RegistryKey::open(TkvfSetup::RegistryKeyName, true))
        key->writeString(GeometryValueName(), QString::fromLatin1(saveGeometry().toBase64()));
}

void TMainForm::ShowCurrencyRates()
{
    const auto &run = windowHooks().RunCurrencyDlg;
    if (!run)
        return;
    // The date is stored only when the dialog returns true and automatic loading is on. This stops
    // StartUpSequence from offering the rates again on the same day.
    if (run(CurrencyRatesItem->text(), this) && kvfSetup() && kvfSetup()->AutoLoadCurrency)
        WriteLastCurrencyDate(QDate::currentDate());
}

void TMainForm::ShowPresentation()
{
    TPresentationZuviDlg dlg(this);
    modalRunner(dlg);
}

void TMainForm::ShowAbout()
{
    TAboutDlg dlg(this);
    modalRunner(dlg);
}

void TMainForm::PrinterSetup()
{
    QPrinter printer;
    QPageSetupDialog dlg(&printer, this);
    modalRunner(dlg);
}

void TMainForm::ShowOptions()
{
    // Without a setup object, nothing opens.
    if (TkvfSetup *s = kvfSetup()) {
        TOptionsDlg dlg(this);
        dlg.Execute(*s);
    }
}

// ------------------------------------------------------------ start-up

void TMainForm::OpenDatabases()
{
    TDM &dm = DM();
    dm.OpenDatabases(CatalogLocation(), RegistryLocation(), ReportLocation());
    dm.OpenCatalogTables(); // reports each table that fails itself
}

void TMainForm::StartUpSequence()
{
    // Databases open before the window state is restored and the start messages are posted. The
    // messages run after this returns, in the order posted: register, presentation, currency
    // rates, news.
    OpenDatabases();

    TkvfSetup *setup = kvfSetup();
    RestoreGeometry();
    setWindowState(stateFromSetting(setup ? setup->VoderivarMainWinState : 0));
    update();

    if (setup && setup->AutoOpenReg)
        PostWindowMessage(this, UM_OPENORDERLIST);
    if (PresentationEnabled)
        PostWindowMessage(this, UM_PRESENTATION);
    // Offered when today is later than the stored date. A missing or unreadable file reads as
    // yesterday, so the rates are offered.
    if (setup && setup->AutoLoadCurrency && QDate::currentDate() > ReadLastCurrencyDate())
        PostWindowMessage(this, UM_CURRENCYRATES);
    PostWindowMessage(this, UM_CHECKNEWS);
}

QString TMainForm::LastCurrencyFile()
{
    // The data folder, or the program's folder when none is set.
    const QString dir = DataDir.isEmpty() ? QCoreApplication::applicationDirPath() : DataDir;
    return JoinPath(dir, QStringLiteral("Karvelo.lcu"));
}

// The file holds 8 bytes: a little-endian IEEE double carrying an OLE date. Any failure to read or
// convert gives yesterday, which keeps the rates offered.
QDate TMainForm::ReadLastCurrencyDate()
{
    const QDate yesterday = QDate::currentDate().addDays(-1);
    QFile f(LastCurrencyFile());
    if (!f.open(QIODevice::ReadOnly))
        return yesterday;
    const QByteArray bytes = f.read(8);
    if (bytes.size() != 8)
        return yesterday;
    // The bytes are put together as an integer, then copied into the double bit for bit, so the
    // value does not depend on the host byte order.
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData());
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value) || std::fabs(value) > 2958465.0) // beyond 31.12.9999
        return yesterday;
    const QDate date = dateFromOle(value);
    return date.isValid() ? date : yesterday;
}

bool TMainForm::WriteLastCurrencyDate(const QDate &date)
{
    // Writes the same layout ReadLastCurrencyDate expects: the OLE date's bits, little-endian, in
    // 8 bytes.
    const double value = toOleDate(date);
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    try {
        WriteFileAtomically(LastCurrencyFile(), bytes);
    } catch (const Error &e) {
        // The earlier date stays; at worst the rates are offered again.
        ShowErrorBox(e.text());
        return false;
    }
    return true;
}

} // namespace kv
