/*
 * Checks the main window and its start: the caption and size, the tool bar pictures drawn at any
 * size, the file holding the last rates date, the messages the start sequence posts, the databases
 * it opens and closes, and the window state and geometry kept in the settings. The splash form,
 * the about box and the whole desktop start from the command line to shutdown are covered as well.
 * MainFormTest points the global folders at a fresh numbered scratch folder before each test and
 * clears the globals afterwards, so each form starts with empty catalogue, registry and report
 * folders. Settings and data-module objects are created on the stack before the form that uses
 * them, and they outlive it.
 */
#include "core/Config.h"
#include "core/Data.h"
#include "core/Globals.h"
#include "core/Setup.h"
#include "core/Startup.h"
#include "reports/Data_Rep.h"
#include "reports/FR_Export.h"
#include "support/TestSupport.h"
#include "tools/Errors.h"
#include "tools/Files.h"
#include "tools/OleDate.h"
#include "tools/RecordingMessages.h"
#include "tools/Registry.h"
#include "windows/AboutDlgs.h"
#include "windows/DesktopStartup.h"
#include "windows/Main.h"
#include "windows/AppTitle.h"
#include "windows/Splash.h"
#include "windows/ToolIcons.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QToolBar>
#include <QToolButton>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QDialog>
#include <QtEndian>
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace kv;

namespace {

// Remembers the window messages that reach the main window, in order.
class MessageLog : public QObject
{
public:
    // The user-range event types that reached the main window, in the order they arrived. Other Qt
    // events are not recorded.
    QList<int> types;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() >= QEvent::User && e->type() <= QEvent::MaxUser)
            types << int(e->type());
        // Returning false lets every event go on to the main window.
        return false;
    }
};

// Stores the double as its eight bytes in little-endian order, the layout the date tests read
// back.
void writeLcu(const QString &path, double value)
{
    QByteArray bytes(8, '\0');
    quint64 bits = 0;
    // memcpy takes the bit pattern without reading the double through an integer pointer.
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes.data());
    kvtest::writeFile(path, bytes);
}

class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearGlobals();
        // The counter gives each test its own root folder within the run, so files from one test
        // never reach the next.
        root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("main_%1").arg(++counter));
        CatalogDir = root + QStringLiteral("/cat");
        DataDir = root + QStringLiteral("/data");
        RegistryDir = DataDir + QStringLiteral("/Registry");
        ReportDir = root + QStringLiteral("/rep");
        for (const QString &dir : {CatalogDir, RegistryDir, ReportDir})
            QDir().mkpath(dir);
        // The configuration name is the one shown in the caption test.
        ConfigName = QStringLiteral("Демо");
    }
    void TearDown() override { ClearGlobals(); }
    QString root;
    static int counter;
};
int MainFormTest::counter = 0;

} // namespace

TEST_F(MainFormTest, CaptionAndSize)
{
    TMainForm form;
    // MainForm() is expected to return the form as soon as it is constructed.
    EXPECT_EQ(MainForm(), &form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Karvelo ФУРНИТУРА: [Демо]"));
    EXPECT_EQ(form.size(), QSize(640, 480));
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_EQ(form.minimumSize(), QSize(640, 480));
}

// The tool bar pictures are drawn at the size and density asked for, not
// enlarged from a small bitmap: at four times the size their edges stay as
// thin as at the normal size.
TEST_F(MainFormTest, ToolBarPicturesStaySharpAtAnySize)
{
    TMainForm form;
    QList<QIcon> icons;
    for (QToolButton *b : {form.OrderListBut, form.NewBut, form.OpenBut, form.SaveBut, form.PrintBut})
        icons << b->icon();
    for (QAction *a : {form.OrderPropBut, form.NewPosBut, form.EditPosBut, form.DeletePosBut, form.RegistrateOrderBut,
                       form.OpenRegOrderBut, form.DeleteRegOrderBut, form.MoveToArchiveBut})
        icons << a->icon();
    for (const QIcon &icon : icons) {
        ASSERT_FALSE(icon.isNull());
        // An actual size of 96 x 96 shows that each icon provides that size itself rather than a
        // smaller one.
        EXPECT_EQ(icon.actualSize(QSize(96, 96)), QSize(96, 96));
    }
    // Share of the picture's pixels that are neither clear nor solid: the
    // blur of an enlarged bitmap, the anti-aliased edge of a drawn one.
    auto blurred = [](const QImage &image) {
        int soft = 0, seen = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                if (alpha == 0)
                    continue;
                ++seen;
                if (alpha < 250)
                    ++soft;
            }
        // Fully clear pixels are skipped, and alpha under 250 counts as soft. A picture with no
        // visible pixel gives 0.
        return seen ? double(soft) / seen : 0.0;
    };
    for (const char *kind : {"register", "new", "open", "save", "print", "props", "add", "edit", "delete", "archive",
                             "check"}) {
        SCOPED_TRACE(kind);
        const QIcon icon = DrawnToolIcon(QString::fromLatin1(kind));
        const QImage large = icon.pixmap(QSize(96, 96)).toImage().convertToFormat(QImage::Format_ARGB32);
        // The small picture scaled up four times with smoothing plays the part of an enlarged
        // bitmap.
        const QImage enlarged = icon.pixmap(QSize(24, 24))
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32)
                                    .scaled(96, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ASSERT_EQ(large.size(), QSize(96, 96));
        // The large drawn picture must have less than half the soft share of the enlarged one.
        EXPECT_LT(blurred(large), blurred(enlarged) / 2) << blurred(large) << " " << blurred(enlarged);
        // A dense screen gets a picture of its own density.
        const QPixmap dense = icon.pixmap(QSize(24, 24), 2.0);
        // A device pixel ratio of 2 doubles the pixel size, from 24 to 48.
        EXPECT_EQ(dense.size(), QSize(48, 48));
    }
}

TEST_F(MainFormTest, LastCurrencyDate)
{
    const QDate today = QDate::currentDate();
    const QString lcu = TMainForm::LastCurrencyFile();
    EXPECT_EQ(lcu, DataDir + QStringLiteral("/Karvelo.lcu"));
    // With no file, yesterday is returned.
    EXPECT_EQ(TMainForm::ReadLastCurrencyDate(), today.addDays(-1)); // missing
    writeLcu(lcu, toOleDate(today));
    EXPECT_EQ(TMainForm::ReadLastCurrencyDate(), today);
    writeLcu(lcu, toOleDate(QDate(2019, 12, 26)));
    EXPECT_EQ(TMainForm::ReadLastCurrencyDate(), QDate(2019, 12, 26));
    writeLcu(lcu, std::numeric_limits<double>::quiet_NaN());
    // A stored NaN also gives yesterday.
    EXPECT_EQ(TMainForm::ReadLastCurrencyDate(), today.addDays(-1));
    kvtest::writeFile(lcu, "abc"); // too short
    EXPECT_EQ(TMainForm::ReadLastCurrencyDate(), today.addDays(-1));

    DataDir.clear();
    // With DataDir empty, the file moves to the application's own folder.
    EXPECT_EQ(TMainForm::LastCurrencyFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/Karvelo.lcu"));
}

TEST_F(MainFormTest, StartUpSequencePostsTheStartMessagesInOrder)
{
    // Yesterday writes today minus one day, and None removes the file.
    enum Lcu { None, Today, Yesterday };
    struct Case { bool openReg, presentation, autoCurrency; Lcu lcu; QList<int> expected; };
    // In these rows, CHECKNEWS always comes last, and the rates message appears when automatic
    // loading is on and the stored date is not today.
    const Case cases[] = {
        {true, true, true, None, {UM_OPENORDERLIST, UM_PRESENTATION, UM_CURRENCYRATES, UM_CHECKNEWS}},
        {true, true, true, Yesterday, {UM_OPENORDERLIST, UM_PRESENTATION, UM_CURRENCYRATES, UM_CHECKNEWS}},
        {true, true, true, Today, {UM_OPENORDERLIST, UM_PRESENTATION, UM_CHECKNEWS}},
        {false, true, false, None, {UM_PRESENTATION, UM_CHECKNEWS}},
        {true, false, false, None, {UM_OPENORDERLIST, UM_CHECKNEWS}},
        {false, false, true, None, {UM_CURRENCYRATES, UM_CHECKNEWS}},
    };
    const QString lcu = TMainForm::LastCurrencyFile();
    for (const Case &c : cases) {
        QFile::remove(lcu);
        if (c.lcu != None)
            writeLcu(lcu, toOleDate(QDate::currentDate().addDays(c.lcu == Today ? 0 : -1)));
        TkvfSetup setup; // no settings file: only the fields below matter
        TDM dm;
        setup.AutoOpenReg = c.openReg;
        setup.AutoLoadCurrency = c.autoCurrency;
        PresentationEnabled = c.presentation;
        TMainForm form;
        form.modalRunner = [](QDialog &) { return 0; }; // the presentation is not shown here
        MessageLog log;
        form.installEventFilter(&log);
        form.StartUpSequence();
        // Nothing is logged until processEvents delivers what StartUpSequence posted.
        EXPECT_TRUE(log.types.isEmpty()) << "posted, not sent";
        QCoreApplication::processEvents();
        EXPECT_EQ(log.types, c.expected) << c.openReg << c.presentation << c.autoCurrency << c.lcu;
    }
}

TEST_F(MainFormTest, StartUpSequenceOpensTheDatabasesAndClosesThemAtTheEnd)
{
    TkvfSetup setup;
    TDM dm;
    {
        TMainForm form;
        form.StartUpSequence();
        for (DatabaseKind kind : {DatabaseKind::Catalog, DatabaseKind::Registry, DatabaseKind::Report})
            EXPECT_TRUE(dm.isDatabaseOpen(kind));
        EXPECT_EQ(dm.databaseDir(DatabaseKind::Catalog), CatalogDir);
        EXPECT_EQ(dm.databaseDir(DatabaseKind::Registry), RegistryDir);
        EXPECT_EQ(dm.databaseDir(DatabaseKind::Report), ReportDir);
        EXPECT_TRUE(dm.T_FrnSet.isActive());
    }
    for (DatabaseKind kind : {DatabaseKind::Catalog, DatabaseKind::Registry, DatabaseKind::Report})
        EXPECT_FALSE(dm.isDatabaseOpen(kind));
}

TEST_F(MainFormTest, ADatabaseThatCannotBeOpenedStopsTheSequence)
{
    TkvfSetup setup;
    setup.AutoOpenReg = true;
    // A stored state of 2 would maximise the window, but with the registry folder missing the
    // sequence throws and the state stays normal.
    setup.VoderivarMainWinState = 2;
    PresentationEnabled = true;
    TDM dm;
    RegistryDir = DataDir + QStringLiteral("/NoSuchDir");
    TMainForm form;
    MessageLog log;
    form.installEventFilter(&log);
    EXPECT_THROW(form.StartUpSequence(), Error);
    QCoreApplication::processEvents();
    // No start message was posted before the failure.
    EXPECT_TRUE(log.types.isEmpty());
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);
    // The catalogue is already open and the report database is not.
    EXPECT_TRUE(dm.isDatabaseOpen(DatabaseKind::Catalog));
    EXPECT_FALSE(dm.isDatabaseOpen(DatabaseKind::Report));
}

TEST_F(MainFormTest, WithoutTheCatalogueModuleTheSequenceFails)
{
    // Only the settings exist and no TDM, so StartUpSequence is expected to throw.
    TkvfSetup setup;
    TMainForm form;
    EXPECT_THROW(form.StartUpSequence(), Error);
}

TEST_F(MainFormTest, WindowStateComesFromAndGoesToTheSettings)
{
    TkvfSetup setup;
    TDM dm;
    struct Case { int stored; Qt::WindowStates state; };
    // Stored 2 gives maximised, 1 gives minimised and 0 gives the normal state.
    for (const Case &c : {Case{2, Qt::WindowMaximized}, Case{1, Qt::WindowMinimized}, Case{0, Qt::WindowNoState}}) {
        setup.VoderivarMainWinState = c.stored;
        {
            TMainForm form;
            form.StartUpSequence();
            EXPECT_EQ(form.windowState(), c.state) << c.stored;
            // Overwriting with -1 before the form is destroyed shows that the value read
            // afterwards was written back by the form, not left over from before.
            setup.VoderivarMainWinState = -1;
        }
        EXPECT_EQ(setup.VoderivarMainWinState, c.stored);
    }
}

TEST_F(MainFormTest, GeometryOfTheFrameIsKeptBetweenRuns)
{
    TkvfSetup setup;
    TDM dm;
    // Removing the stored geometry makes the first form start as on a first run.
    RegistryKey::open(TkvfSetup::RegistryKeyName, true)->deleteValue(TMainForm::GeometryValueName());
    {
        TMainForm form;
        form.StartUpSequence();
        // First start: larger than the minimum, on the screen.
        EXPECT_GT(form.width(), 640);
        EXPECT_GT(form.height(), 480);
        form.setGeometry(40, 60, 900, 700);
    }
    TMainForm again;
    again.StartUpSequence();
    // The second form takes the geometry the first one had when it was destroyed.
    EXPECT_EQ(again.geometry(), QRect(40, 60, 900, 700));
}

TEST_F(MainFormTest, AStartDialogWaitsForTheModalDialogBeforeIt)
{
    TMainForm form;
    QStringList order;
    form.modalRunner = [&](QDialog &) {
        order << QStringLiteral("presentation");
        return 0;
    };
    QDialog first(&form);
    // The presentation message is posted while first.exec() runs its loop. The expected order
    // shows it waits until the first dialog is closed.
    QTimer::singleShot(0, &first, [&] {
        PostWindowMessage(&form, UM_PRESENTATION);
        // The posted message comes round while the first dialog is open.
        QTimer::singleShot(400, &first, [&] {
            order << QStringLiteral("first closed");
            first.accept();
        });
    });
    first.exec();
    // Up to 20 rounds of about 75 ms each give the postponed presentation time to run after exec
    // returns.
    for (int i = 0; i < 20 && order.size() < 2; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(25);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("first closed"), QStringLiteral("presentation")}));
}

TEST(SplashForm, TextsAndProgress)
{
    TSplashForm splash;
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.LoadLab->text(), QStringLiteral("Загрузка..."));
    EXPECT_EQ(splash.ProductLab->text(), QStringLiteral("ФУРНИТУРА "));
    // The build's one version number, major and minor.
    EXPECT_EQ(splash.VersionLab->text(), QStringLiteral("ВЕРСИЯ ") + kv::ProgramVersion().section(QLatin1Char('.'), 0, 1));
    EXPECT_EQ(splash.ProgressBar->minimum(), 0);
    EXPECT_EQ(splash.ProgressBar->maximum(), 100);
    EXPECT_FALSE(splash.Picture->pixmap().isNull());
    splash.showCentred();
    EXPECT_TRUE(splash.isVisible());
    splash.setStatus(QStringLiteral("Загрузка системы..."));
    splash.setProgress(40);
    EXPECT_EQ(splash.LoadLab->text(), QStringLiteral("Загрузка системы..."));
    EXPECT_EQ(splash.ProgressBar->value(), 40);
}

// The about box shows the same build version as the splash and --version.
TEST(AboutDlg, VersionRowsComeFromTheBuild)
{
    TAboutDlg dlg;
    QMap<QString, QString> rows;
    // Grid rows become a map from the label in column 0 to the value in column 1.
    for (int r = 0; r < dlg.Grid->rowCount(); ++r)
        rows.insert(dlg.Grid->item(r, 0)->text(), dlg.Grid->item(r, 1)->text());
    EXPECT_EQ(rows.value(QStringLiteral("Версия")), kv::ProgramVersion().section(QLatin1Char('.'), 0, 1));
    EXPECT_EQ(rows.value(QStringLiteral("Модификация")), kv::ProgramVersion());
    EXPECT_EQ(rows.value(QStringLiteral("Сборка")), kv::ProgramVersion());
    EXPECT_EQ(rows.value(QStringLiteral("Формат заказа")), QStringLiteral("26.12.2019"));
}

namespace {
class FirstChooser : public ConfigChooser
{
public:
    // Takes whatever name is preselected, so no dialog waits for input.
    std::optional<QString> choose(const QStringList &names, int selected) override { return names.at(selected); }
};
} // namespace

// The desktop start as the program runs it, with the main window closed by a timer.
TEST_F(MainFormTest, DesktopStartCreatesTheModulesAndFreesThemInReverse)
{
    // The stored settings are removed so that the start sees only the configuration written below.
    RegistryKey::deleteKey(QStringLiteral("\\SoftWare\\Velmar"));
    QDir().mkpath(root + QStringLiteral("/data/Registry"));
    // The catalogue folder gets an empty settings file.
    kvtest::writeFile(root + QStringLiteral("/cat/KVFurniture.ini"), QByteArray());
    auto key = RegistryKey::open(ConfigKey + QStringLiteral("\\Demo"), true);
    key->writeString(QStringLiteral("KVFCatalogDir"), root + QStringLiteral("/cat"));
    key->writeString(QStringLiteral("KVFServerName"), root + QStringLiteral("/data"));
    key->writeString(QStringLiteral("KVFReportDir"), root + QStringLiteral("/rep"));
    key->writeString(QStringLiteral("KVFTempDir"), root + QStringLiteral("/tmp"));

    RecordingMessages messages;
    ProcessInitialise(QStringList{"karvelo", "/nopresentation"});
    FirstChooser chooser;
    TDesktopStartup modules;
    bool modulesExisted = false;
    QString titleDuringRun;
    // Acts once the message loop runs: the main window is then shown.
    QTimer poll;
    // Polls every 10 ms until the main window is visible. It then records which modules exist,
    // maximises the window and closes it, which ends RunMainSequence.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!MainForm() || !MainForm()->isVisible())
            return;
        poll.stop();
        // The splash must already be gone and the registry database open while the main window is
        // showing.
        modulesExisted = DM_Report() && TDM::instance() && FR_Export() && !modules.splash()
                         && TDM::instance()->isDatabaseOpen(DatabaseKind::Registry);
        titleDuringRun = MainForm()->windowTitle();
        // Maximising before closing makes the stored state 2, which is checked in the registry at
        // the end.
        MainForm()->showMaximized();
        MainForm()->close();
    });
    poll.start(10);
    RunMainSequence(chooser, modules);
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(modulesExisted);
    EXPECT_EQ(titleDuringRun, QStringLiteral("Karvelo ФУРНИТУРА: [Demo]"));
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("Karvelo ФУРНИТУРА"));
    // No display name of Qt's own: the window system would append it to every caption.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    // After the run every module pointer is null again.
    EXPECT_EQ(DM_Report(), nullptr);
    EXPECT_EQ(MainForm(), nullptr);
    EXPECT_EQ(FR_Export(), nullptr);
    EXPECT_EQ(TDM::instance(), nullptr);
    // The main window's state reached the registry with the settings.
    EXPECT_EQ(RegistryKey::open(TkvfSetup::RegistryKeyName)->readInteger(QStringLiteral("VoderivarMainWinState")), 2);
    // Pairs with ProcessInitialise at the start of the test.
    ProcessFinalise();
}
