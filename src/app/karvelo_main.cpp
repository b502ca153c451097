// karvelo: the desktop program.
#include "KarveloVersion.h"
#include "core/DesktopCommandLine.h"
#include "core/Globals.h"
#include "core/RecClipBoard.h"
#include "core/Setup.h"
#include "core/Startup.h"
#include "engine/EngineServices.h"
#include "exportui/ExportDialogs.h"
#include "fittings/FittingsDialogs.h"
#include "tools/Messages.h"
#include "tools/QtTranslations.h"
#include "tools/WaitCursor.h"
#include "reportui/ReportWindows.h"
#include "windows/ArticleChooserDlg.h"
#include "windows/CfgList.h"
#include "windows/DBGrid.h"
#include "windows/DesktopStartup.h"
#include "windows/OrderLst.h"
#include "windows/OrderSel.h"
#include "windows/QtMessages.h"
#include "windows/QtWaitCursor.h"
#include "windows/RefDialogs.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char **argv)
{
    {
        // --help and --version answer before the window system is reached, so
        // they work without a display; Qt's own options are still among the
        // arguments here, so nothing is refused yet.
        QStringList raw;
        for (int i = 0; i < argc; ++i)
            raw << QString::fromLocal8Bit(argv[i]);
        const kv::DesktopCommandLine early = kv::ParseDesktopCommandLine(raw);
        if (early.help || early.version) {
            const QString text = early.help ? kv::DesktopHelpText() : QStringLiteral("karvelo " KARVELO_VERSION "\n");
            std::fputs(text.toUtf8().constData(), stdout);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(KARVELO_VERSION));
    // The file dialogs, standard buttons and text field menus speak Russian
    // like the rest of the program.
    kv::InstallQtTranslations();
    const kv::DesktopCommandLine commandLine = kv::ParseDesktopCommandLine(QCoreApplication::arguments());
    if (!commandLine.error.isEmpty()) {
        std::fputs(("karvelo: " + commandLine.error + "\n" + kv::DesktopUsageLine()).toUtf8().constData(), stderr);
        return 2;
    }
    // Every window's icon, child windows included.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("example.karvelo.Furniture"),
                                                 QIcon(QStringLiteral(":/icons/example.karvelo.Furniture.svg"))));
    // Message boxes and the busy cursor go to the screen in the desktop program.
    kv::QtMessageSink messages;
    kv::setMessageSink(&messages);
    kv::QtCursorHook cursor;
    kv::setCursorHook(&cursor);
    // Values the record clipboard asks for while pasting.
    kv::RecClipBoard().AskValue = kv::QtInputQuery;
    // The currency, firm, catalogue and price group dialogs of the main menu.
    kv::InstallReferenceDialogs();
    // The supplier export and FTP settings dialogs.
    kv::InstallExportDialogs();
    // The order register window.
    kv::InstallOrderListForm();
    // The selection window.
    kv::InstallOrderSelectionForm();
    // The fittings selection dialog of the order window.
    kv::InstallFittingsDialogs();
    // The report list of orders and selections and the template editor.
    kv::InstallReportWindows();

    // The model reaches the selection engine through these; several fitting
    // articles for one element are offered in the list pick dialog.
    kv::LookupArticleChooser articleChooser;
    kv::EngineServices engine;
    engine.Chooser = &articleChooser;
    engine.DebugMode = [] { return kv::kvfSetup() && kv::kvfSetup()->DebugMode; };
    kv::ScopedModelServices engineInstalled(engine);

    kv::ProcessInitialise();
    // The long forms of the switches.
    if (commandLine.developer)
        kv::DeveloperMode = true;
    if (commandLine.noPresentation)
        kv::PresentationEnabled = false;
    {
        kv::TConfigListChooser chooser;
        // karvelo [FILE.kfo370 | FILE.kfs370 ...]: the documents open in the frame.
        // The switches begin with "/" like an absolute path here: they are no documents.
        kv::TDesktopStartup modules(kv::DocumentArguments(QCoreApplication::arguments()));
        kv::RunMainSequence(chooser, modules);
    }
    kv::ProcessFinalise();

    kv::setCursorHook(nullptr);
    kv::setMessageSink(nullptr);
    return 0;
}
