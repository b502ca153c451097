/*
 * Each construction clears the globals, points every folder global at a fresh numbered subfolder
 * of the scratch directory and creates those folders, fills the settings, opens the three
 * databases, loads kSmallCatalog into the catalogue and only then opens the catalogue tables. It
 * also installs a question answerer that reads this object's answers queue. mainForm builds the
 * frame on first call and routes its modal and file dialogs through lambdas that capture this
 * object. The destructor tears things down in the reverse order, so nothing that points back into
 * the fixture outlives it.
 */
#pragma once
// A configuration for the window tests: folders under the scratch directory,
// the settings object, the three databases with a small catalogue (in the
// folders, or on the test server when the running test is a server case), a
// recorder for the message boxes and scripted answers for the file dialogs
// and the Yes / No / Cancel question.
#include "core/Data.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/Setup.h"
#include "support/Backends.h"
#include "support/TestSupport.h"
#include "tools/RecordingMessages.h"
#include "windows/Main.h"
#include "windows/YesNoCancel.h"

#include <QDir>
#include <deque>

namespace kvtest {

// Several insert statements in one string, read as UTF-8 and run on the catalogue connection
// before the catalogue tables open, so those tables hold these rows from the start; the settings
// defaults below name rows of it (system 1101, profile P1, currency 2, parameters 101, 201, 301,
// 401).
inline const char *const kSmallCatalog =
    "insert into Currency(ID, Name, Value, Dec) values (1,'RUB',1,2),(2,'EUR',90,2),(3,'USD',80,2);"
    "insert into SysList(ID, \"Group\", Name, Use, CommonGrp, BaseColor) values"
    " ('1101',1,'Система А',1,1100,'WH'),('1201',1,'Система Б',0,1200,'BR'),('1301',1,'Система В',1,1300,'BR'),"
    " ('2101',2,'Профиль Х',1,0,'BR');"
    "insert into SysProf(SchlSysID, FurnSysID, Name) values ('P1','1100','Планки 1100'),('P2','1200','Планки 1200');"
    "insert into COLORSET(Color, Name) values ('WH','Белый'),('BR','Коричневый');"
    "insert into SysColor(ID, System) values ('WH','1101'),('BR','1101'),('BR','1301');"
    "insert into FrnComp(ID, \"Group\", Use, CommonGrp, Name) values"
    " ('H1',30,1,1101,'Ручка своя'),('H2',31,1,0,'Ручка общая'),('H3',30,1,1200,'Ручка чужая'),"
    " ('H4',10,1,1101,'Не ручка'),('H5',32,1,1100,'Ручка сотни'),('H6',30,0,1101,'Ручка вне каталога');"
    "insert into ParamList(ID, Name) values (101,'Фальц 12'),(102,'Фальц 14'),(201,'Дорн 7,5'),(202,'Дорн 15'),"
    " (301,'Штульп обычный'),(401,'Поворотно-откидная'),(402,'Поворотная');"
    "insert into Material(ID, Name) values (1,'ПВХ'),(2,'Дерево');";

class WindowsFixture
{
public:
    WindowsFixture()
    {
        // The counter is shared by every fixture in the process, so each one gets its own folder
        // (win1, win2, …) and files left by one test never meet the next.
        static int serial = 0;
        // Cleared first so that no value set by an earlier fixture carries over into this one.
        kv::ClearGlobals();
        root = QDir(scratchDir()).filePath(QStringLiteral("win%1").arg(++serial));
        kv::ConfigName = QStringLiteral("Тест");
        kv::CatalogDir = root + QStringLiteral("/cat");
        kv::DataDir = root + QStringLiteral("/data");
        kv::OrdersDir = kv::DataDir + QStringLiteral("/Orders");
        kv::SelectionDir = kv::DataDir + QStringLiteral("/Selection");
        kv::RegistryDir = kv::DataDir + QStringLiteral("/Registry");
        kv::ReportDir = root + QStringLiteral("/rep");
        kv::SettingsFile = kv::CatalogDir + QStringLiteral("/KVFurniture.ini");
        // mkpath also creates missing parents, so the data folder comes into being through its
        // Orders, Selection and Registry subfolders.
        for (const QString &d : {kv::CatalogDir, kv::OrdersDir, kv::SelectionDir, kv::RegistryDir, kv::ReportDir})
            QDir().mkpath(d);
        // The URI is stored before OpenDatabases runs below; a server that failed to start only
        // records a non-fatal failure, and construction carries on.
        if (currentBackend() == Backend::Server) {
            server = std::make_unique<ServerDatabase>();
            EXPECT_TRUE(server->ok()) << server->why().toStdString();
            kv::DatabaseUri = server->uri();
        }
        setup = std::make_unique<kv::TkvfSetup>();
        setup->DefFurnSys = QStringLiteral("1101");
        setup->DefProfSys = QStringLiteral("P1");
        setup->CurCurrency = 2;
        setup->NDSTax = 20;
        setup->DefFalzType = 101;
        setup->DefDornType = 201;
        setup->DefStulpFalzType = 301;
        setup->DefFlugelType = 401;
        setup->AutoReg = false;
        dm = std::make_unique<kv::TDM>();
        dm->OpenDatabases(kv::CatalogLocation(), kv::RegistryLocation(), kv::ReportLocation());
        kv::runSqlScript(dm->connectionName(kv::DatabaseKind::Catalog), QString::fromUtf8(kSmallCatalog),
                         QStringLiteral("fixture"));
        dm->OpenCatalogTables();
        // Every question is recorded; the queued answers are used front first, and an empty queue
        // answers Cancel, e.g. answers {Yes} with two questions gives Yes, then Cancel.
        kv::setYesNoCancelAnswerer([this](const QString &text) {
            questions << text;
            if (answers.empty())
                return kv::YesNoCancel::Cancel;
            const kv::YesNoCancel a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    ~WindowsFixture()
    {
        // The frame goes first, while the data module and settings it was built over still exist;
        // the answerer is then dropped because it captures this object.
        main.reset();
        kv::setYesNoCancelAnswerer({});
        dm.reset();
        setup.reset();
        kv::ClearGlobals();
    }

    // The frame, created on first use; file dialogs answer from fileAnswers.
    kv::TMainForm &mainForm()
    {
        if (!main) {
            main = std::make_unique<kv::TMainForm>();
            // Every modal dialog of the frame returns 0 at once without being shown.
            main->modalRunner = [](QDialog &) { return 0; };
            main->fileDialogRunner = [this](kv::FileDialogSetup &s) {
                // The setup is recorded as the dialog received it, before the scripted answer
                // fills it in.
                dialogs << s;
                // With no answer queued, the dialog reports that the user cancelled.
                if (fileAnswers.empty())
                    return false;
                s.selected = fileAnswers.front().first;
                if (fileAnswers.front().second > 0)
                    s.filterIndex = fileAnswers.front().second;
                fileAnswers.pop_front();
                return true;
            };
            main->show();
        }
        return *main;
    }
    void registerSql(const QString &script)
    {
        kv::runSqlScript(dm->connectionName(kv::DatabaseKind::Registry), script, QStringLiteral("fixture"));
        // Closed after the script so that the table no longer holds rows it read before the script
        // ran.
        dm->T_OrderList.close();
    }

    std::unique_ptr<ServerDatabase> server; // dropped after everything that uses it
    QString root;
    kv::RecordingMessages messages;
    std::unique_ptr<kv::TkvfSetup> setup;
    std::unique_ptr<kv::TDM> dm;
    std::unique_ptr<kv::TMainForm> main;
    std::deque<kv::YesNoCancel> answers;
    // The texts of the Yes / No / Cancel questions, in the order they were asked.
    QStringList questions;
    std::deque<std::pair<QStringList, int>> fileAnswers; // files, filter index (0 keeps it)
    QList<kv::FileDialogSetup> dialogs;
};

} // namespace kvtest
