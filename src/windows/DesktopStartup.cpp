/*
 * Supplies the desktop steps of the startup sequence. Each create method makes one module that
 * this object owns, and the splash methods act only while a splash exists. runMessageLoop shows
 * the main window, queues the command-line files and runs the Qt event loop until the program
 * quits. releaseModules frees the modules in the reverse of their creation order, and the
 * destructor calls it too.
 */
#include "DesktopStartup.h"

#include "AppTitle.h"
#include "Main.h"
#include "Splash.h"
#include "core/Data.h"
#include "reports/Data_Rep.h"
#include "reports/FR_Export.h"

#include <QApplication>
#include <QTimer>

namespace kv {

TDesktopStartup::TDesktopStartup() = default;
TDesktopStartup::TDesktopStartup(QStringList files) : m_files(std::move(files)) {}

// Frees the modules newest first even when the caller never calls releaseModules.
TDesktopStartup::~TDesktopStartup() { releaseModules(); }

void TDesktopStartup::showSplash()
{
    m_splash = std::make_unique<TSplashForm>();
    m_splash->showCentred();
}

void TDesktopStartup::setSplashStatus(const QString &text)
{
    if (m_splash)
        m_splash->setStatus(text);
}

void TDesktopStartup::setSplashProgress(int percent)
{
    if (m_splash)
        m_splash->setProgress(percent);
}

void TDesktopStartup::closeSplash()
{
    if (m_splash)
        m_splash->hide();
    // The splash is destroyed, not just hidden, so later status and progress calls do nothing.
    m_splash.reset();
}

void TDesktopStartup::setApplicationTitle(const QString &title)
{
    SetApplicationTitle(title);
}

void TDesktopStartup::createReportData() { m_report = std::make_unique<TDM_Report>(); }

void TDesktopStartup::createCatalogData() { m_catalog = std::make_unique<TDM>(); }

void TDesktopStartup::createMainForm() { m_main = std::make_unique<TMainForm>(); }

void TDesktopStartup::createExportHolder() { m_export = std::make_unique<TFR_Export>(); }

void TDesktopStartup::runStartUpSequence()
{
    if (m_main)
        m_main->StartUpSequence();
}

namespace {
// The documents open after the start dialogs (presentation, currency rates),
// not behind them.
void OpenFilesWhenFree(TMainForm *main, const QStringList &files)
{
    if (files.isEmpty())
        return;
    // Checks every 200 ms while any modal window is open, then opens each file; using main as the
    // timer's context drops the pending call if the main window is destroyed first.
    QTimer::singleShot(200, main, [main, files] {
        if (QApplication::activeModalWidget()) {
            OpenFilesWhenFree(main, files);
            return;
        }
        for (const QString &file : files)
            main->OpenRecentFile(file);
    });
}
} // namespace

void TDesktopStartup::runMessageLoop()
{
    if (!m_main)
        return;
    m_main->show();
    OpenFilesWhenFree(m_main.get(), m_files);
    // Blocks until the event loop ends.
    QApplication::exec();
}

void TDesktopStartup::releaseModules()
{
    // Export holder, main form, catalogue data, then report data: the reverse of the order in
    // which they are created.
    m_export.reset();
    m_main.reset();
    m_catalog.reset();
    m_report.reset();
}

} // namespace kv
