// The export dialogs as the user meets them: what they propose, what they
// remember, the file they write from an order through the catalogue, the
// overwrite and open questions, and the FTP settings dialog.
#include "exportui/ExportDialogs.h"
#include "exportui/ExportDlgs.h"
#include "exportui/FTPSetup.h"

#include "core/Globals.h"
#include "model/Construction.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "support/QStringPrinter.h"
#include "tools/Registry.h"
#include "tools/RecordingMessages.h"
#include "tools/Win1251.h"
#include "windows/NumEdit.h"
#include "windows/RefDlgTestSupport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QXmlStreamReader>

using namespace kv;
using namespace kvtest;
using Kind = RecordingMessageSink::Kind;

namespace {

// Runs of spaces used to build the fixed-width lines of the text export.
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Label texts of a dialog, top to bottom.
QStringList labels(QWidget *w)
{
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>())
        out << l->text();
    return out;
}

// Text exports are CP1251 with CRLF line ends; the final CRLF leaves an empty last piece, dropped
// so the count matches the written lines.
QStringList textLines(const QString &file)
{
    QStringList lines = cp1251::decode(readFile(file)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Each test starts with no remembered export parameters, so the first proposed number is 1 and
// storedNumber reads -1 until an export stores one.
class ExportDialogs : public testing::Test
{
protected:
    ExportDialogs()
    {
        // Deleting both format keys and ConfigKey clears numbers and settings remembered by
        // earlier runs.
        for (const QString &key : {QStringLiteral("\\SoftWare\\Velmar\\Karvelo\\Zurozirod380\\TBM"),
                                   QStringLiteral("\\SoftWare\\Velmar\\Karvelo\\Zurozirod380\\VORNE"), ConfigKey})
            RegistryKey::deleteKey(key);
        // Dialogs propose files under ExportDir. The Export subfolder is not created here, so
        // tests that write straight away rely on the export creating it, and the overwrite test
        // makes it with mkpath.
        ExportDir = freshDir(QStringLiteral("export")) + QStringLiteral("/Export");
        // The firm name prefills the firm name field; the INN becomes the XML firm code, which is
        // why XML files are named Z7701234567 plus the number.
        settings.setup.Firm.Name = QStringLiteral("ООО «Окна Ладвинска»");
        settings.setup.Firm.INN = QStringLiteral("7701234567");

        // OrderNo prefills the order name in the text dialogs and the order list in the XML
        // dialog.
        order.OrderNo = QStringLiteral("Д-17");
        addPosition(2, true, QStringLiteral("K-1002"), 1);  // scissors, both maker's articles
        addPosition(1, true, QStringLiteral("K-1009"), 2.5f); // seal, no second article
        addPosition(4, false, QStringLiteral("K-1006"), 1); // not checked: not exported
    }
    // ExportDir is reset so its value does not carry over to tests outside this fixture.
    ~ExportDialogs() override { ExportDir.clear(); }

    // Adds a position with one material on its first sash. The export multiplies quantity by count
    // and rounds up: K-1002 gives 1 × 2 = 2, K-1009 gives 2.5 × 1 rounded up to 3.
    void addPosition(qint32 count, bool checked, const QString &article, float quantity)
    {
        TkvfConstruction &p = order.AddPosition();
        p.Count = count;
        p.Checked = checked;
        TkvfMatListItem m;
        m.Article = article;
        m.Quantity = quantity;
        // Price and cost are filled as on a priced line; none of the expected outputs below show
        // them.
        m.CatalogPrice = m.Price = Money::fromRaw(125000);
        m.Cost = m.Price * double(quantity);
        p.Sash1().MatList().push_back(m);
    }

    // Returns -1 when the key or its OrderNo value is missing, so "never stored" is told apart
    // from any stored number.
    int storedNumber(ExportFormat f)
    {
        const auto key = RegistryKey::open(ExportParametersKey(f));
        return key && key->valueExists(QStringLiteral("OrderNo")) ? key->readInteger(QStringLiteral("OrderNo")) : -1;
    }

    ShopCatalog catalog;
    DetachedSetup settings;
    TkvfOrder order;
};

// VBH breaks out of the switch and reaches the final return, which also covers any value the
// switch does not list.
std::unique_ptr<TKMExpDlgBase> makeDialog(ExportFormat f)
{
    switch (f) {
    case ExportFormat::TBM:
        return std::make_unique<TKMExpTBMDlg>();
    case ExportFormat::Vorne:
        return std::make_unique<TKMExpVorneDlg>();
    case ExportFormat::VBH:
        break;
    }
    return std::make_unique<TKMExpVBHDlg>();
}

// The XML dialog has its own Execute; TBM and Vorne share the text dialog's, reached through a
// static cast that treats every non-XML dialog as a text dialog.
bool execute(TKMExpDlgBase &d, TkvfOrder &order)
{
    if (auto *x = qobject_cast<TKMExpVBHDlg *>(&d))
        return x->Execute(&order);
    return static_cast<TKMExpTextDlg &>(d).Execute(&order);
}

} // namespace

// First-export proposals come from the empty registry and the fixture setup: firm code 0000,
// number 1, today's date, and a file named Z plus code plus four-digit number.
TEST_F(ExportDialogs, TbmDialogProposesRecomputesAndWritesTheOrder)
{
    RecordingMessages rec;
    TKMExpTBMDlg d;
    ModalDriver drive([&](QWidget *w) {
        auto *dlg = qobject_cast<TKMExpTBMDlg *>(w);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Экспорт \"ТБМ Навигатор\""));
        EXPECT_EQ(labels(dlg), (QStringList{"Шифр фирмы", "Наименование фирмы", "Номер заявки",
                                             "Наименование заявки", "Дата", "Файл экспорта"}));
        EXPECT_EQ(dlg->OkBut->text(), QStringLiteral("&OK"));
        EXPECT_EQ(dlg->CancelBut->text(), QStringLiteral("&Cancel"));
        // A first export.
        EXPECT_EQ(dlg->FirmIDEdit->text(), QStringLiteral("0000"));
        EXPECT_EQ(dlg->FirmNameEdit->text(), QStringLiteral("ООО «Окна Ладвинска»"));
        EXPECT_EQ(dlg->OrderNoEdit->text(), QStringLiteral("1"));
        EXPECT_EQ(dlg->OrderNameEdit->text(), QStringLiteral("Д-17"));
        EXPECT_EQ(dlg->OrderDateEdit->date(), QDate::currentDate());
        EXPECT_EQ(dlg->FileNameEdit->text(), ExportDir + QStringLiteral("/Z00000001.txt"));
        saveShot(dlg, QStringLiteral("KMExpTBMDlg"));
        // Code and number name the file as they are typed.
        dlg->FirmIDEdit->setText(QStringLiteral("F7"));
        EXPECT_EQ(dlg->FileNameEdit->text(), ExportDir + QStringLiteral("/ZF70001.txt"));
        dlg->OrderNoEdit->setText(QStringLiteral("12"));
        EXPECT_EQ(dlg->FileNameEdit->text(), ExportDir + QStringLiteral("/ZF70012.txt"));
        EXPECT_EQ(dlg->FileNameEdit->toolTip(), dlg->FileNameEdit->text());
        // A fixed date makes the header predictable: 05.03.2026.
        dlg->OrderDateEdit->setDate(QDate(2026, 3, 5));
        dlg->OkBut->click();
    });
    EXPECT_TRUE(d.Execute(&order));
    EXPECT_TRUE(drive.ran());
    EXPECT_TRUE(rec.isEmpty()) << rec.texts().join(QStringLiteral(" | ")).toStdString();

    // The material lines come from the catalogue: second maker's article,
    // name, quantity times the count, unit; the unchecked position is absent.
    const QStringList lines = textLines(ExportDir + QStringLiteral("/ZF70012.txt"));
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines.mid(0, 5), (QStringList{blanks(20) + "Шифр фирмы F7", blanks(20) + "Фирма ООО «Окна Ладвинска»",
                                            blanks(20) + "Заявка № 12", blanks(20) + "Название Д-17",
                                            blanks(20) + "Дата заявки 05.03.2026"}));
    // Columns: the second maker's article in 16 positions (blank for K-1009, which has none), the
    // name in 45, then quantity and unit right-aligned, so both lines end at the same column
    // whether the unit has two letters or one.
    EXPECT_EQ(lines[8], QStringLiteral("77.600") + blanks(10) + QStringLiteral("Ножницы 600 мм") + blanks(31)
                            + blanks(6) + QStringLiteral("2") + blanks(7) + QStringLiteral("шт"));
    EXPECT_EQ(lines[9], blanks(16) + QStringLiteral("Уплотнитель EPDM черный") + blanks(22) + blanks(6)
                            + QStringLiteral("3") + blanks(8) + QStringLiteral("м"));
    // The number of a written export is remembered for the next proposal.
    EXPECT_EQ(storedNumber(ExportFormat::TBM), 12);
}

// For each format an earlier file is kept by declining the overwrite; the number is stored anyway
// and the next dialog proposes the following one.
TEST_F(ExportDialogs, DeclinedOverwriteKeepsTheFileButStoresTheNumber)
{
    for (ExportFormat f : {ExportFormat::TBM, ExportFormat::Vorne, ExportFormat::VBH}) {
        SCOPED_TRACE(int(f));
        // XML files use the INN as firm code and the xml extension; the text formats use 0000 and
        // txt.
        const QString ext = f == ExportFormat::VBH ? QStringLiteral("xml") : QStringLiteral("txt");
        const QString firm = f == ExportFormat::VBH ? QStringLiteral("7701234567") : QStringLiteral("0000");
        const QString file = ExportDir + QStringLiteral("/Z%1%2.%3").arg(firm, QStringLiteral("0001"), ext);
        // ExportDir does not exist yet, so it is created before the earlier file is placed there.
        QDir().mkpath(ExportDir);
        writeFile(file, "earlier request\r\n");
        {
            RecordingMessages rec;
            rec.queueAnswer(false); // keep the earlier file
            rec.queueButton(2);     // XML: do not open it
            auto d = makeDialog(f);
            ModalDriver drive([](QWidget *w) { qobject_cast<TKMExpDlgBase *>(w)->OkBut->click(); });
            EXPECT_TRUE(execute(*d, order));
            EXPECT_EQ(readFile(file), QByteArray("earlier request\r\n"));
            EXPECT_EQ(rec.texts(Kind::OkCancel),
                      QStringList{QStringLiteral("Файл [%1] уже существует!\r\nПереписать?").arg(file)});
            EXPECT_EQ(rec.count(Kind::Error), 0);
            // The XML dialog still asks whether to open the kept file and uses the queued button;
            // the text dialogs never ask, so their button stays queued.
            EXPECT_EQ(rec.pendingAnswers(), f == ExportFormat::VBH ? 0 : 1);
        }
        EXPECT_EQ(storedNumber(f), 1);
        // The next opening proposes the following number; Cancel writes and
        // stores nothing.
        RecordingMessages rec;
        auto d = makeDialog(f);
        ModalDriver drive([&](QWidget *w) {
            auto *dlg = qobject_cast<TKMExpDlgBase *>(w);
            // The stored 1 makes the next proposal 2, and the file name follows it.
            EXPECT_EQ(dlg->OrderNoEdit->text(), QStringLiteral("2"));
            EXPECT_TRUE(dlg->FileNameEdit->text().endsWith(QStringLiteral("0002.") + ext));
            dlg->OrderNoEdit->setText(QStringLiteral("77"));
            dlg->CancelBut->click();
        });
        // Cancel returns false and stores neither the typed 77 nor any file.
        EXPECT_FALSE(execute(*d, order));
        EXPECT_EQ(storedNumber(f), 1);
        EXPECT_TRUE(rec.isEmpty());
        EXPECT_FALSE(QFile::exists(ExportDir + QStringLiteral("/Z%1%2.%3").arg(firm, QStringLiteral("0077"), ext)));
    }
}

// Upload is ticked from the settings but no server is set, so each round reports the upload
// failure and then asks whether to open the file; the OpenFile hook records the path instead of
// opening it.
TEST_F(ExportDialogs, VbhDialogUploadsWhenTickedAndOffersTheFile)
{
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        settings.setup.Ftp = {};
        settings.setup.Ftp.ftpUpload = true; // no server configured: the upload fails
        RecordingMessages rec;
        rec.queueAnswer(true); // the second round replaces the first file
        // Button 1 opens the file, button 2 does not.
        rec.queueButton(open ? 1 : 2);
        TKMExpVBHDlg d;
        QStringList opened;
        d.OpenFile = [&](const QString &f) { opened << f; };
        ModalDriver drive([&](QWidget *w) {
            auto *dlg = qobject_cast<TKMExpVBHDlg *>(w);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Экспорт XML"));
            EXPECT_EQ(labels(dlg), (QStringList{"Шифр фирмы", "Наименование фирмы", "Номер заявки", "Дата",
                                                 "Список заказов", "Комментарии", "Файл экспорта"}));
            EXPECT_EQ(dlg->UploadFTPCheck->text(), QStringLiteral("Загружать файл экспорта на FTP"));
            EXPECT_TRUE(dlg->UploadFTPCheck->isChecked());
            // The order list is prefilled from the order's OrderNo.
            EXPECT_EQ(dlg->OrderListEdit->text(), QStringLiteral("Д-17"));
            dlg->FirmIDEdit->setText(QStringLiteral("F7"));
            dlg->OrderNoEdit->setText(QStringLiteral("12"));
            dlg->OrderCommentEdit->setText(QStringLiteral("срочно"));
            if (open)
                saveShot(dlg, QStringLiteral("KMExpVBHDlg"));
            dlg->OkBut->click();
        });
        EXPECT_TRUE(d.Execute(&order));
        const QString file = ExportDir + QStringLiteral("/ZF70012.xml");
        EXPECT_EQ(rec.texts(Kind::Error),
                  QStringList{QStringLiteral("Неудачная попытка отправки файла на сервер. Не задан сервер FTP")});
        // The open question is the last recorded call, so it is asked after the upload error.
        ASSERT_EQ(rec.count(Kind::TwoButtons), 1);
        const auto &question = rec.calls().last();
        EXPECT_EQ(question.text, QStringLiteral("Откыть файл экспорта для просмотра?"));
        EXPECT_EQ(question.caption1, QStringLiteral("Открыть"));
        EXPECT_EQ(question.caption2, QStringLiteral("Не открывать"));
        EXPECT_EQ(question.title, QStringLiteral("Вопрос"));
        EXPECT_EQ(opened, open ? QStringList{file} : QStringList{});

        QStringList items;
        QXmlStreamReader xml(readFile(file));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("Property"))
                items << a.value("CustomerID").toString() + "|" + a.value("No").toString() + "|"
                             + a.value("OrderList").toString() + "|" + a.value("Comment").toString();
            if (xml.name() == QLatin1String("Item"))
                items << a.value("Article").toString() + "|" + a.value("Article2").toString() + "|"
                             + a.value("Article3").toString() + "|" + a.value("Number").toString();
        }
        // K-1002 has both maker's articles; K-1009 lacks a second one, so Article2 falls back to
        // the code. Article3 is the code and Number is quantity times count rounded up.
        EXPECT_EQ(items, (QStringList{"F7|12|Д-17|срочно", "210-600|77.600|K-1002|2", "EPDM-9|K-1009|K-1009|3"}));
    }
}

// An order material missing from the catalogue makes the XML export fail. The dialog was
// confirmed, so Execute still returns true, but the only message is the error: no upload attempt
// and no open question.
TEST_F(ExportDialogs, MissingArticleIsNamedAndNoDocumentIsLeft)
{
    addPosition(1, true, QStringLiteral("K-404"), 1);
    RecordingMessages rec;
    TKMExpVBHDlg d;
    ModalDriver drive([](QWidget *w) {
        auto *dlg = qobject_cast<TKMExpVBHDlg *>(w);
        dlg->UploadFTPCheck->setChecked(false);
        dlg->OkBut->click();
    });
    EXPECT_TRUE(d.Execute(&order));
    // No firm code was typed, so the INN and the first number name the file.
    const QString file = ExportDir + QStringLiteral("/Z77012345670001.xml");
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Ошибка записи данных в файл экспорта XML %1!\r\n"
                                                      "В каталоге отсутствуют данные для [K-404]!\r\n"
                                                      "(Поиск [Наименование] через [Код])").arg(file)})
        << "no upload, and no question about a file that is not there";
    EXPECT_FALSE(QFile::exists(file));
}

// Without an order or selection, Execute returns false before showing a dialog, so no ModalDriver
// is set up and no message is recorded.
TEST_F(ExportDialogs, WithoutADocumentNothingOpens)
{
    RecordingMessages rec;
    // The casts pick the Execute overload for each document kind.
    EXPECT_FALSE(TKMExpTBMDlg().Execute(static_cast<TkvfOrder *>(nullptr)));
    EXPECT_FALSE(TKMExpVorneDlg().Execute(static_cast<TkvfOrderSelection *>(nullptr)));
    EXPECT_FALSE(TKMExpVBHDlg().Execute(static_cast<TkvfOrder *>(nullptr)));
    EXPECT_TRUE(rec.isEmpty());
}

// InstallExportDialogs fills all three hooks; each format opens its dialog for an order and for a
// selection, prefilled from OrderNo or SelectionNo respectively.
TEST_F(ExportDialogs, HooksOpenTheDialogOfEachFormat)
{
    WindowHooks hooks;
    InstallExportDialogs(hooks);
    ASSERT_TRUE(hooks.RunExportDlg && hooks.RunSelectionExportDlg && hooks.RunFTPSetupDlg);
    TkvfOrderSelection selection;
    selection.SelectionNo = QStringLiteral("В-5");
    const struct { SupplierExport format; bool onSelection; const char *title; } cases[] = {
        {SupplierExport::TBM, false, "Экспорт \"ТБМ Навигатор\""},
        {SupplierExport::Vorne, false, "Экспорт \"Ворне Бела\""},
        {SupplierExport::VBH, false, "Экспорт XML"},
        {SupplierExport::TBM, true, "Экспорт \"ТБМ Навигатор\""},
        {SupplierExport::Vorne, true, "Экспорт \"Ворне Бела\""},
        {SupplierExport::VBH, true, "Экспорт XML"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        QString number;
        ModalDriver drive([&](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
            if (auto *x = qobject_cast<TKMExpVBHDlg *>(w))
                number = x->OrderListEdit->text();
            else if (auto *t = qobject_cast<TKMExpTextDlg *>(w))
                number = t->OrderNameEdit->text();
            if (c.format == SupplierExport::Vorne && !c.onSelection)
                saveShot(w, QStringLiteral("KMExpVorneDlg"));
            // Rejecting closes each dialog without writing anything.
            qobject_cast<QDialog *>(w)->reject();
        });
        if (c.onSelection)
            hooks.RunSelectionExportDlg(c.format, selection, nullptr);
        else
            hooks.RunExportDlg(c.format, order, nullptr);
        EXPECT_TRUE(drive.ran());
        EXPECT_EQ(number, c.onSelection ? QStringLiteral("В-5") : QStringLiteral("Д-17"));
    }
    ModalDriver drive([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Настройка FTP"));
        qobject_cast<QDialog *>(w)->reject();
    });
    // The FTP setup hook opens its own dialog, checked by title.
    hooks.RunFTPSetupDlg(nullptr);
    EXPECT_TRUE(drive.ran());
}

// Cancel in the first round leaves every setting unchanged; OK in the second stores the five
// fields and the upload flag.
TEST(FTPSetupDlg, ShowsAndStoresTheSixSettings)
{
    DetachedSetup settings;
    TFtpSettings &ftp = settings.setup.Ftp;
    ftp.ftpHost = QStringLiteral("ftp.vbh.example");
    ftp.ftpPort = 21;
    ftp.ftpUserName = QStringLiteral("ab");
    ftp.ftpPassword = QStringLiteral("пароль-1");
    ftp.ftpDir = QStringLiteral("/in");
    ftp.ftpUpload = false;
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        TFTPSetupDlg d;
        ModalDriver drive([&](QWidget *w) {
            auto *dlg = qobject_cast<TFTPSetupDlg *>(w);
            EXPECT_EQ(labels(dlg), (QStringList{"Сервер", "Порт", "Учетная запись", "Пароль", "Удаленный каталог"}));
            EXPECT_EQ(dlg->HostEdit->text(), QStringLiteral("ftp.vbh.example"));
            EXPECT_EQ(dlg->PortEdit->text(), QStringLiteral("21"));
            EXPECT_EQ(dlg->PortEdit->digits(), 8);
            EXPECT_EQ(dlg->UserNameEdit->text(), QStringLiteral("ab"));
            EXPECT_EQ(dlg->PasswordEdit->text(), QStringLiteral("пароль-1"));
            // The password is shown as plain text rather than masked.
            EXPECT_EQ(dlg->PasswordEdit->echoMode(), QLineEdit::Normal);
            EXPECT_EQ(dlg->ftpDirEdit->text(), QStringLiteral("/in"));
            EXPECT_FALSE(dlg->UploadFTPCheck->isChecked());
            if (!ok)
                saveShot(dlg, QStringLiteral("FTPSetupDlg"));
            dlg->HostEdit->setText(QStringLiteral("10.0.0.7"));
            dlg->PortEdit->setText(QStringLiteral("2121"));
            dlg->UserNameEdit->setText(QStringLiteral("shop"));
            dlg->PasswordEdit->setText(QStringLiteral("new"));
            dlg->ftpDirEdit->setText(QStringLiteral("orders"));
            dlg->UploadFTPCheck->setChecked(true);
            (ok ? dlg->OKBut : dlg->CancelBut)->click();
        });
        EXPECT_EQ(d.Execute(), ok);
        if (!ok) {
            EXPECT_EQ(ftp.ftpHost, QStringLiteral("ftp.vbh.example")) << "Cancel changes nothing";
            EXPECT_FALSE(ftp.ftpUpload);
        }
    }
    // These hold only because the OK round runs last; the port text 2121 arrives as the integer
    // ftpPort.
    EXPECT_EQ(ftp.ftpHost, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(ftp.ftpPort, 2121);
    EXPECT_EQ(ftp.ftpUserName, QStringLiteral("shop"));
    EXPECT_EQ(ftp.ftpPassword, QStringLiteral("new"));
    EXPECT_EQ(ftp.ftpDir, QStringLiteral("orders"));
    EXPECT_TRUE(ftp.ftpUpload);
}

// From the keyboard alone: Tab reads each dialog's rows top to bottom and
// then the buttons; Enter in a field confirms as OK does, Escape cancels.
namespace {

// One dialog with its factory and its expected tab order as space-separated object names.
struct KeyboardCase
{
    const char *dialog;
    std::function<std::unique_ptr<QDialog>()> make;
    const char *chain; // object names, from the first field on
};

// Each factory returns a new dialog on every call, so every key test starts from an untouched one.
const KeyboardCase keyboardCases[] = {
    {"TKMExpTBMDlg", [] { return std::unique_ptr<QDialog>(makeDialog(ExportFormat::TBM)); },
     "FirmIDEdit FirmNameEdit OrderNoEdit OrderNameEdit OrderDateEdit FileNameEdit OkBut CancelBut"},
    {"TKMExpVorneDlg", [] { return std::unique_ptr<QDialog>(makeDialog(ExportFormat::Vorne)); },
     "FirmIDEdit FirmNameEdit OrderNoEdit OrderNameEdit OrderDateEdit FileNameEdit OkBut CancelBut"},
    {"TKMExpVBHDlg", [] { return std::unique_ptr<QDialog>(makeDialog(ExportFormat::VBH)); },
     "FirmIDEdit FirmNameEdit OrderNoEdit OrderDateEdit OrderListEdit OrderCommentEdit FileNameEdit UploadFTPCheck "
     "OkBut CancelBut"},
    {"TFTPSetupDlg", [] { return std::unique_ptr<QDialog>(std::make_unique<TFTPSetupDlg>()); },
     "HostEdit PortEdit UserNameEdit PasswordEdit ftpDirEdit UploadFTPCheck OKBut CancelBut"},
};

QStringList names(const char *spaced) { return QString::fromLatin1(spaced).split(QLatin1Char(' ')); }

} // namespace

// The chain is followed from the first named field, so the expected list starts there rather than
// at whatever holds focus.
TEST(ExportDialogsKeyboard, TabFollowsTheLayout)
{
    for (const KeyboardCase &c : keyboardCases) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<QDialog> d = c.make();
        const QStringList expected = names(c.chain);
        QWidget *first = d->findChild<QWidget *>(expected.first());
        ASSERT_NE(first, nullptr);
        const QStringList chain = tabChain(d.get(), first);
        EXPECT_EQ(chain, expected) << chain.join(' ').toStdString();
    }
}

TEST(ExportDialogsKeyboard, EnterInAFieldConfirmsAndEscapeCancels)
{
    for (const KeyboardCase &c : keyboardCases) {
        SCOPED_TRACE(c.dialog);
        // Escape is sent with no field given and must reject the dialog.
        EXPECT_EQ(resultOfKey(c.make().get(), nullptr, Qt::Key_Escape), QDialog::Rejected);
        for (const QString &name : names(c.chain)) {
            // A fresh dialog per field, since Return closes the one before.
            std::unique_ptr<QDialog> d = c.make();
            QWidget *field = d->findChild<QWidget *>(name);
            ASSERT_NE(field, nullptr) << name.toStdString();
            // Only fields that isEntryField accepts are pressed; the other names in the chain are
            // skipped.
            if (isEntryField(field)) {
                EXPECT_EQ(resultOfKey(d.get(), field, Qt::Key_Return), QDialog::Accepted) << name.toStdString();
            }
        }
    }
}
