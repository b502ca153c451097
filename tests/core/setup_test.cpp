/*
 * Tests for TkvfSetup, which loads shared settings from a CP1251 INI file at SettingsFile and
 * per-user preferences from a registry key, then writes back only what changed. Writes happen when
 * SaveChanges is called or when the object is destroyed. Each test starts from cleared globals, a
 * deleted registry tree and its own scratch directory, with CatalogDir created and everything else
 * absent. The tests cover several things: defaults, parsing, hex-coded FTP credentials, preserving
 * untouched file text, merging saves from two live instances, retrying failed writes at exit,
 * reporting failures through RecordingMessages, and creating directories.
 */
#include "core/Globals.h"
#include "core/IniFile.h"
#include "core/Setup.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"
#include "tools/Errors.h"
#include "tools/RecordingMessages.h"
#include "tools/Registry.h"
#include "tools/Win1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace kv;

namespace {

// Encodes to CP1251 bytes, the form in which the settings file is written and compared byte for
// byte.
QByteArray cp(const QString &s) { return cp1251::encode(s); }

// Fixture that points every global path into a fresh per-test directory and clears the preference
// key, so no test sees files or registry values left by another.
class SetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Deletes this registry tree before each test, so values an earlier test stored under it
        // are not read back as preferences.
        RegistryKey::deleteKey(QStringLiteral("\\SoftWare\\Velmar"));
        // The static counter gives each test its own directory (setup_1, setup_2, ...) for the
        // whole run, so files from one test never reach the next.
        root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("setup_%1").arg(++counter));
        // Clears globals before assigning them, so a path the fixture does not set here does not
        // keep a value from an earlier test.
        ClearGlobals();
        CatalogDir = root + QStringLiteral("/cat");
        DataDir = root + QStringLiteral("/data");
        ReportDir = root + QStringLiteral("/rep");
        // The settings file lives inside CatalogDir, so tests can make writing fail by renaming or
        // removing that directory.
        SettingsFile = CatalogDir + QStringLiteral("/KVFurniture.ini");
        // The Data subdirectories are only named here, not created; MissingDirectoriesAreCreated
        // relies on TkvfSetup creating them itself.
        OrdersDir = DataDir + QStringLiteral("/Orders");
        SelectionDir = DataDir + QStringLiteral("/Selection");
        RecycledDir = DataDir + QStringLiteral("/Recycled");
        ArchiveDir = DataDir + QStringLiteral("/Archive");
        RegistryDir = DataDir + QStringLiteral("/Registry");
        ExportDir = DataDir + QStringLiteral("/Export");
        // Only the catalog directory exists at the start; DataDir stays absent, which is how the
        // tests can tell whether construction created it.
        QDir().mkpath(CatalogDir);
    }
    // Clears the process-wide paths again, so later suites do not inherit this test's scratch
    // directories.
    void TearDown() override { ClearGlobals(); }

    void writeSettings(const QString &text) { kvtest::writeFile(SettingsFile, cp(text)); }
    QByteArray settingsBytes() const { return kvtest::readFile(SettingsFile); }
    // Returns a new handle on the same key TkvfSetup reads and writes, so tests can seed values
    // before construction and inspect what was stored after destruction.
    static std::unique_ptr<RegistryKey> prefs() { return RegistryKey::open(TkvfSetup::RegistryKeyName, true); }

    QString root;
    // Shared by all tests so that each SetUp produces a distinct directory name.
    static int counter;
};
int SetupTest::counter = 0;

} // namespace

// Without a settings file, nothing is loaded, so the destructor writes neither the file, the data
// directory nor the registry, even for fields that were assigned.
TEST_F(SetupTest, MissingSettingsFileReadsAndWritesNothing)
{
    RecordingMessages messages;
    {
        TkvfSetup setup;
        EXPECT_FALSE(setup.SettingsLoaded);
        // While an instance lives, kvfSetup() returns it; after destruction it returns nullptr
        // again.
        EXPECT_EQ(kvfSetup(), &setup);
        setup.AutoReg = true;
        setup.DefProfSys = QStringLiteral("X");
    }
    EXPECT_EQ(kvfSetup(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(SettingsFile));
    EXPECT_FALSE(QFileInfo::exists(DataDir));
    // AutoReg was set to true, yet no registry value exists, because an unloaded setup stores
    // nothing.
    EXPECT_FALSE(prefs()->valueExists(QStringLiteral("AutoReg")));
    EXPECT_TRUE(messages.isEmpty());

    // An empty SettingsFile path also yields an unloaded setup, with no error thrown.
    SettingsFile.clear(); // no configuration at all
    TkvfSetup none;
    EXPECT_FALSE(none.SettingsLoaded);
}

// An empty file counts as loaded, so every field takes its built-in default, and an empty
// preference key does the same for registry fields.
TEST_F(SetupTest, DefaultsOfAnEmptyFileAndAnEmptyRegistry)
{
    writeSettings(QString());
    TkvfSetup s;
    ASSERT_TRUE(s.SettingsLoaded);
    QStringList names;
    // The default price group names are numbered 1 to 10 in list order, so index 0 holds the "#1"
    // name.
    for (int i = 1; i <= 10; ++i)
        names << QStringLiteral("?????? #%1").arg(i);
    EXPECT_EQ(s.PriceGroupNames, names);
    EXPECT_EQ(s.NDSTax, 18.0);
    EXPECT_EQ(s.CurCurrency, 0);
    EXPECT_TRUE(s.TotalNDS);
    EXPECT_TRUE(s.ShowIncludingNDS);
    EXPECT_EQ(s.PriceGrpNo, 0);
    EXPECT_EQ(s.DefMaterial, 1);
    EXPECT_EQ(s.DefFalzType, 0);
    EXPECT_EQ(s.DefProfWidth, 0.0f);
    EXPECT_TRUE(s.UserDefineHeight);
    EXPECT_EQ(s.Ftp.ftpPort, 21);
    EXPECT_FALSE(s.Ftp.ftpUpload);
    EXPECT_TRUE(s.Firm.Name.isEmpty());

    // The registry-backed fields get their defaults from the reader, e.g. a 640x480 design form
    // size and every auto option on except DebugMode.
    EXPECT_EQ(s.VoderivarMainWinState, 0);
    EXPECT_EQ(s.VoderivarDesignFormW, 640);
    EXPECT_EQ(s.VoderivarDesignFormH, 480);
    EXPECT_TRUE(s.AlertIfNotFull);
    EXPECT_TRUE(s.AutoReg);
    EXPECT_TRUE(s.AutoOpenReg);
    EXPECT_TRUE(s.MoveToRecycled);
    EXPECT_TRUE(s.AutoLoadCurrency);
    EXPECT_FALSE(s.DebugMode);
}

// Every file key is given a non-default value. Only some registry values are seeded, so both the
// read path and the default path are covered.
TEST_F(SetupTest, ReadsEveryKey)
{
    writeSettings(QStringLiteral(
        "[Firm]\r\nName=ООО \"Окна\"\r\nLogo=firm.bmp\r\nAddress=ул. Мира, 1\r\nJustAddress=пр. Ленина, 2\r\n"
        "ZipCode=17\r\nPhone1=22\r\nPhone2=33\r\nPhone3=44\r\nFax=55\r\nEMail=a@b.c\r\nInternet=www.b.c\r\n"
        "INN=123\r\nAccount=456\r\nDirector=Иванов\r\nBookKeeper=Петрова\r\n"
        "[Money]\r\nCurCurrency=3\r\n"
        "[Tax]\r\nNDSTax=20\r\nTotalNDS=0\r\nShowIncludingNDS=0\r\nPriceGrpNo=4\r\n"
        "[PriceGroupNames]\r\n1=Розница\r\n10=Опт\r\n"
        "[Defaults]\r\nDefProfSys=PS\r\nDefFurnSys=FS\r\nDefFurnSysGroup=1\r\nDefInnerProfColor=Белый\r\n"
        "DefOuterProfColor=Дуб\r\nDefFurnColor=Серебро\r\nDefHandle=H1\r\nDefMaterial=2\r\nDefFalzType=5\r\n"
        "DefDornType=6\r\nDefStulpFalzType=7\r\nDefFlugelType=8\r\nDefProfWidth=68,5\r\nDefProfThickness=70\r\n"
        "UserDefineHeight=0\r\n"
        "[Report]\r\nLogo=report.bmp\r\n"
        "[FTP]\r\nftpHost=ftp.b.c\r\nftpPort=2121\r\nftpUserName=75736572\r\nftpPassword=EFE0F0EEEBFC\r\n"
        "ftpDir=/in\r\nftpUpload=1\r\n"));
    // VoderivarDesignFormH and AutoOpenReg are deliberately left unset, so the checks below see
    // their defaults (480, true) next to the stored values.
    auto key = prefs();
    key->writeInteger(QStringLiteral("VoderivarMainWinState"), 2);
    key->writeInteger(QStringLiteral("VoderivarDesignFormW"), 800);
    key->writeBool(QStringLiteral("AutoReg"), false);
    key->writeBool(QStringLiteral("AutoLoadCurrency"), false);

    TkvfSetup s;
    EXPECT_EQ(s.Firm.Name, QStringLiteral("ООО \"Окна\""));
    EXPECT_EQ(s.Firm.Logo, QStringLiteral("firm.bmp"));
    EXPECT_EQ(s.Firm.JustAddress, QStringLiteral("пр. Ленина, 2"));
    EXPECT_EQ(s.Firm.BookKeeper, QStringLiteral("Петрова"));
    EXPECT_EQ(s.CurCurrency, 3);
    EXPECT_EQ(s.NDSTax, 20.0);
    EXPECT_FALSE(s.TotalNDS);
    EXPECT_FALSE(s.ShowIncludingNDS);
    EXPECT_EQ(s.PriceGrpNo, 4);
    // Section key 1 maps to list index 0 and key 10 to index 9. Key 2 is absent, so index 1 keeps
    // its default name.
    EXPECT_EQ(s.PriceGroupNames.value(0), QStringLiteral("Розница"));
    EXPECT_EQ(s.PriceGroupNames.value(1), QStringLiteral("?????? #2"));
    EXPECT_EQ(s.PriceGroupNames.value(9), QStringLiteral("Опт"));
    EXPECT_EQ(s.DefProfSys, QStringLiteral("PS"));
    EXPECT_EQ(s.DefFurnSysGroup, 1);
    EXPECT_EQ(s.DefOuterProfColor, QStringLiteral("Дуб"));
    EXPECT_EQ(s.DefMaterial, 2);
    EXPECT_EQ(s.DefFlugelType, 8);
    // The file value "68,5" uses a comma, yet it reads as 68.5.
    EXPECT_EQ(s.DefProfWidth, 68.5f);
    EXPECT_EQ(s.DefProfThickness, 70.0f);
    EXPECT_FALSE(s.UserDefineHeight);
    EXPECT_EQ(s.ReportLogo, QStringLiteral("report.bmp"));
    EXPECT_EQ(s.Ftp.ftpHost, QStringLiteral("ftp.b.c"));
    EXPECT_EQ(s.Ftp.ftpPort, 2121);
    // ftpUserName is stored as hex: "75736572" decodes to "user" one byte per two digits.
    EXPECT_EQ(s.Ftp.ftpUserName, QStringLiteral("user"));
    EXPECT_EQ(s.Ftp.ftpPassword, QStringLiteral("пароль"));
    EXPECT_EQ(s.Ftp.ftpDir, QStringLiteral("/in"));
    EXPECT_TRUE(s.Ftp.ftpUpload);

    EXPECT_EQ(s.VoderivarMainWinState, 2);
    EXPECT_EQ(s.VoderivarDesignFormW, 800);
    EXPECT_EQ(s.VoderivarDesignFormH, 480);
    EXPECT_FALSE(s.AutoReg);
    EXPECT_FALSE(s.AutoLoadCurrency);
    EXPECT_TRUE(s.AutoOpenReg);
}

// NDSTax is read as text with every blank removed before it is converted. " 1 8 " becomes "18"; "1
// 8,5" becomes "18,5", which gives 18.5, so both comma and dot are accepted. A key that is present
// but empty or blank gives 0; a missing key keeps the default 18.
TEST_F(SetupTest, VatIsReadAsTextWithoutBlanks)
{
    struct Case { const char *line; double vat; };
    for (const Case &c : {Case{"NDSTax= 1 8 ", 18}, Case{"NDSTax=1 8,5", 18.5}, Case{"NDSTax=18.5", 18.5},
                          Case{"NDSTax=", 0}, Case{"NDSTax=   ", 0}, Case{"", 18}}) {
        writeSettings(QStringLiteral("[Tax]\r\n") + QString::fromLatin1(c.line) + QStringLiteral("\r\n"));
        TkvfSetup s;
        EXPECT_EQ(s.NDSTax, c.vat) << c.line;
    }
    // Text that is not a number makes the constructor throw Error.
    writeSettings(QStringLiteral("[Tax]\r\nNDSTax=восемнадцать\r\n"));
    EXPECT_THROW(TkvfSetup s, Error);
    // A throwing constructor leaves no instance registered, so kvfSetup() stays nullptr.
    EXPECT_EQ(kvfSetup(), nullptr);
}

TEST_F(SetupTest, FtpAccountIsHexEncoded)
{
    // Each character becomes its CP1251 byte written as two uppercase hex digits. "Пароль 1" is 8
    // characters, so it yields 16 digits, and an empty string yields an empty string.
    EXPECT_EQ(TkvfSetup::HexEncode(QStringLiteral("a")), QStringLiteral("61"));
    EXPECT_EQ(TkvfSetup::HexEncode(QStringLiteral("Пароль 1")), QStringLiteral("CFE0F0EEEBFC2031"));
    EXPECT_EQ(TkvfSetup::HexEncode(QString()), QString());
    struct Case { const char *hex; QString text; };
    // Decoding accepts either letter case, as "6a6B" gives "jk", and turns each pair of digits
    // back into one CP1251 character.
    for (const Case &c : {Case{"61", QStringLiteral("a")}, Case{"6a6B", QStringLiteral("jk")},
                          Case{"616", QStringLiteral("a")},            // a dangling digit is dropped
                          Case{"CFE0F0EEEBFC2031", QStringLiteral("Пароль 1")}, Case{"", QString()}})
        EXPECT_EQ(TkvfSetup::HexDecode(QString::fromLatin1(c.hex)), c.text) << c.hex;

    // Only reading the password leaves the file holding the hex form, because a value that was not
    // changed is not rewritten.
    writeSettings(QStringLiteral("[FTP]\r\nftpPassword=61\r\n"));
    {
        TkvfSetup s;
        EXPECT_EQ(s.Ftp.ftpPassword, QStringLiteral("a"));
    }
    IniFile ini;
    ini.load(SettingsFile);
    EXPECT_EQ(ini.readString(QStringLiteral("FTP"), QStringLiteral("ftpPassword")), QStringLiteral("61"));

    // Written at release, read back by the next start unchanged.
    {
        TkvfSetup s;
        s.Ftp.ftpUserName = QStringLiteral("ab");
    }
    ini.load(SettingsFile);
    // The destructor writes the changed user name "ab" as "6162", and the next instance decodes it
    // back.
    EXPECT_EQ(ini.readString(QStringLiteral("FTP"), QStringLiteral("ftpUserName")), QStringLiteral("6162"));
    {
        TkvfSetup s;
        EXPECT_EQ(s.Ftp.ftpUserName, QStringLiteral("ab"));
        EXPECT_EQ(s.Ftp.ftpPassword, QStringLiteral("a"));
    }
}

// When values are unchanged, the bytes stay identical even with odd spacing around "=", an LF-only
// line, a quoted value, comments and an unknown section. A changed value replaces only its own
// line.
TEST_F(SetupTest, SavingKeepsEverythingItDoesNotWrite)
{
    // Only-read keys with odd spacing, comments, an unknown section and the
    // written keys already holding what will be written back.
    const QString original = QStringLiteral(
        "; общие настройки\r\n"
        "[Firm]\r\nName=Фирма\r\nLogo=\r\nAddress=\r\nJustAddress=\r\nZipCode=17\r\nPhone1=\r\nPhone2=\r\n"
        "Phone3=\r\nFax=\r\nEMail=\r\nInternet=\r\nINN=\r\nAccount=\r\nDirector=\r\nBookKeeper=\r\n"
        "\r\n"
        "[Tax]\r\n"
        "TotalNDS =  0\r\n"
        "ShowIncludingNDS=0\n"
        "PriceGrpNo=  2\r\n"
        "NDSTax=20\r\n"
        "[PriceGroupNames]\r\n1=Опт\r\n2 = \"Крупный опт\"\r\n"
        "[Defaults]\r\n"
        "DefFurnSysGroup=1\r\nUserDefineHeight=0\r\n"
        "DefProfSys=PS\r\nDefInnerProfColor=\r\nDefOuterProfColor=\r\nDefFurnSys=FS\r\nDefFurnColor=\r\n"
        "DefHandle=\r\nDefMaterial=1\r\nDefFalzType=0\r\nDefStulpFalzType=0\r\nDefFlugelType=0\r\nDefDornType=0\r\n"
        "DefProfWidth=0\r\nDefProfThickness=0\r\n"
        "[Money]\r\nCurCurrency=0\r\n"
        "[Report]\r\nLogo=report.bmp\r\n"
        "[Склад]\r\nАдрес=где-то\r\n"
        "[FTP]\r\nftpHost=\r\nftpPort=21\r\nftpUserName=\r\nftpPassword=\r\nftpDir=\r\nftpUpload=0\r\n"
        "; конец");
    writeSettings(original);
    {
        TkvfSetup s;
        ASSERT_TRUE(s.SettingsLoaded);
    }
    // The first run changes nothing, so the file must come back byte for byte.
    EXPECT_EQ(settingsBytes(), cp(original));

    // Changed values replace their own lines only.
    {
        TkvfSetup s;
        s.DefHandle = QStringLiteral("Ручка");
        s.NDSTax = 18.5;
        s.Ftp.ftpPassword = QStringLiteral("a");
    }
    QString expected = original;
    expected.replace(QStringLiteral("DefHandle=\r\n"), QStringLiteral("DefHandle=Ручка\r\n"));
    // The value is written with the separator that DecimalSeparator() reports, so the expected
    // text is built from it rather than from a fixed character.
    expected.replace(QStringLiteral("NDSTax=20\r\n"),
                     QStringLiteral("NDSTax=18") + TkvfSetup::DecimalSeparator() + QStringLiteral("5\r\n"));
    expected.replace(QStringLiteral("ftpPassword=\r\n"), QStringLiteral("ftpPassword=61\r\n"));
    EXPECT_EQ(cp1251::decode(settingsBytes()), expected);
}

// Keys missing from an empty file are appended. They are grouped as Defaults, Firm, FTP, which is
// not the order the fields were assigned (Firm, Defaults, FTP).
TEST_F(SetupTest, OnlyChangedKeysAreWrittenInTheirOrder)
{
    writeSettings(QString());
    {
        TkvfSetup s;
        s.Firm.Name = QStringLiteral("Окна");
        s.DefProfWidth = 68.5f;
        s.Ftp.ftpUserName = QStringLiteral("u");
        // Assigning DefMaterial the value it already had (1) writes nothing, because a change is
        // judged against the value that was read, not by assignment.
        s.DefMaterial = 1; // the value it had: no change
    }
    const QChar sep = TkvfSetup::DecimalSeparator();
    const QString expected = QString(QStringLiteral("[Defaults]\r\nDefProfWidth=68<sep>5\r\n"
                                                    "[Firm]\r\nName=Окна\r\n"
                                                    "[FTP]\r\nftpUserName=75\r\n"))
                                 .replace(QStringLiteral("<sep>"), sep);
    EXPECT_EQ(cp1251::decode(settingsBytes()), expected);
}

// If no persisted value changed, the file is not replaced. Comparing inode numbers before and
// after catches a rewrite even when the content would be equal.
TEST_F(SetupTest, AnUnchangedRunDoesNotRewriteTheFile)
{
    writeSettings(QStringLiteral("[Firm]\r\nDirector=Иванов\r\n"));
    struct stat before = {};
    ASSERT_EQ(::stat(QFile::encodeName(SettingsFile).constData(), &before), 0);
    {
        TkvfSetup s;
        s.CurrentCurrency = 3; // run time only
        s.DebugMode = true;
    }
    struct stat after = {};
    ASSERT_EQ(::stat(QFile::encodeName(SettingsFile).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    // The content is also unchanged, so the DebugMode and CurrentCurrency assignments did not
    // reach the file.
    EXPECT_EQ(settingsBytes(), cp(QStringLiteral("[Firm]\r\nDirector=Иванов\r\n")));
}

// Two workplaces on one shared file, each saving as its dialogs confirm.
TEST_F(SetupTest, InterleavedWorkplacesKeepEachOthersChanges)
{
    // Two live instances share one file and save in turn. Each save writes only that instance's
    // own changes into the file's current text, so the other's earlier saves stay.
    const QString original = QStringLiteral("; общий файл\r\n"
                                            "[Firm]\r\nName=Окна\r\nDirector=Иванов\r\n"
                                            "[Tax]\r\nNDSTax=20\r\nPriceGrpNo=2\r\n"
                                            "[Defaults]\r\nDefHandle=H1\r\n"
                                            "[FTP]\r\nftpHost=old.example\r\n");
    writeSettings(original);
    const QChar sep = TkvfSetup::DecimalSeparator();
    {
        TkvfSetup first;
        TkvfSetup second;

        first.Firm.Director = QStringLiteral("Петров");
        ASSERT_TRUE(first.SaveChanges());
        second.DefHandle = QStringLiteral("H2");
        ASSERT_TRUE(second.SaveChanges());
        first.NDSTax = 18.5;
        ASSERT_TRUE(first.SaveChanges());
        second.Ftp.ftpHost = QStringLiteral("new.example");
        ASSERT_TRUE(second.SaveChanges());

        // Each save is on disk at once, not at exit.
        QString expected = original;
        expected.replace(QStringLiteral("Director=Иванов"), QStringLiteral("Director=Петров"));
        expected.replace(QStringLiteral("DefHandle=H1"), QStringLiteral("DefHandle=H2"));
        expected.replace(QStringLiteral("NDSTax=20"), QStringLiteral("NDSTax=18") + sep + QStringLiteral("5"));
        expected.replace(QStringLiteral("ftpHost=old.example"), QStringLiteral("ftpHost=new.example"));
        EXPECT_EQ(cp1251::decode(settingsBytes()), expected);
        // The other's values stay as each read them: neither took a change it did not make.
        EXPECT_EQ(second.Firm.Director, QStringLiteral("Иванов"));
        EXPECT_EQ(first.DefHandle, QStringLiteral("H1"));
    }
    // Leaving reverts nothing either.
    QString expected = original;
    expected.replace(QStringLiteral("Director=Иванов"), QStringLiteral("Director=Петров"));
    expected.replace(QStringLiteral("DefHandle=H1"), QStringLiteral("DefHandle=H2"));
    expected.replace(QStringLiteral("NDSTax=20"), QStringLiteral("NDSTax=18") + sep + QStringLiteral("5"));
    expected.replace(QStringLiteral("ftpHost=old.example"), QStringLiteral("ftpHost=new.example"));
    // Both destructors find nothing left to write, so the file is exactly what the four saves
    // produced.
    EXPECT_EQ(cp1251::decode(settingsBytes()), expected);

    // The same key changed by both: the later save wins, as the later OK.
    {
        TkvfSetup first;
        TkvfSetup second;
        first.Firm.Name = QStringLiteral("Первая");
        second.Firm.Name = QStringLiteral("Вторая");
        // second saves first and first saves last, so "Первая" is what remains on disk. Director
        // keeps "Петров" from the block above.
        ASSERT_TRUE(second.SaveChanges());
        ASSERT_TRUE(first.SaveChanges());
    }
    IniFile ini;
    ini.load(SettingsFile);
    EXPECT_EQ(ini.readString(QStringLiteral("Firm"), QStringLiteral("Name")), QStringLiteral("Первая"));
    EXPECT_EQ(ini.readString(QStringLiteral("Firm"), QStringLiteral("Director")), QStringLiteral("Петров"));
}

// Renaming CatalogDir away makes SaveChanges fail. The change stays pending, and the destructor
// writes it once the directory is back.
TEST_F(SetupTest, AChangeThatCouldNotBeWrittenIsWrittenLater)
{
    writeSettings(QStringLiteral("[Firm]\r\nName=Окна\r\n"));
    RecordingMessages messages;
    {
        TkvfSetup s;
        s.Firm.Director = QStringLiteral("Петров");
        const QString moved = CatalogDir + QStringLiteral(".away");
        ASSERT_TRUE(QDir().rename(CatalogDir, moved));
        EXPECT_FALSE(s.SaveChanges());
        // Exactly one error is reported, and its text begins with the write-error prefix followed
        // by the file path.
        ASSERT_EQ(messages.texts(RecordingMessageSink::Kind::Error).size(), 1);
        EXPECT_TRUE(messages.texts(RecordingMessageSink::Kind::Error)[0].startsWith(
            QStringLiteral("Ошибка записи файла ") + SettingsFile));
        ASSERT_TRUE(QDir().rename(moved, CatalogDir));
        messages.clear();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    // The Director key is appended at the end of the existing Firm section.
    EXPECT_EQ(cp1251::decode(settingsBytes()), QStringLiteral("[Firm]\r\nName=Окна\r\nDirector=Петров\r\n"));
}

// At exit the file is read again and this instance's change is merged into it. Edits another
// program made meanwhile to keys this instance only read are therefore kept.
TEST_F(SetupTest, AnotherWorkplacesChangesToReadOnlyKeysSurvive)
{
    writeSettings(QStringLiteral("[Tax]\r\nPriceGrpNo=1\r\n"));
    {
        TkvfSetup s;
        // NDSTax goes from the default 18 to 20 with no key in the file, so it is inserted into
        // the [Tax] section after the other program's PriceGrpNo=7 line.
        s.NDSTax = 20;
        // Meanwhile someone else edits the shared file.
        writeSettings(QStringLiteral("[Tax]\r\nPriceGrpNo=7\r\n[PriceGroupNames]\r\n1=Новая\r\n"));
    }
    EXPECT_EQ(cp1251::decode(settingsBytes()),
              QStringLiteral("[Tax]\r\nPriceGrpNo=7\r\nNDSTax=20\r\n[PriceGroupNames]\r\n1=Новая\r\n"));
}

// Registry values are written only by a save or at exit, and only those that differ from what this
// instance last read or stored.
TEST_F(SetupTest, ChangedRegistryValuesAreStored)
{
    writeSettings(QString());
    // Seeds AutoOpenReg as false so it can later tell whether the destructor wrote back a value it
    // never changed.
    prefs()->writeBool(QStringLiteral("AutoOpenReg"), false);
    {
        TkvfSetup s;
        s.VoderivarMainWinState = 2;
        s.VoderivarOrderWinState = 1;
        s.AutoReg = false;
        s.MoveToRecycled = false;
        // Nothing reaches the registry before a save.
        EXPECT_FALSE(prefs()->valueExists(QStringLiteral("AutoReg")));
        ASSERT_TRUE(s.SaveChanges());
        EXPECT_FALSE(prefs()->readBool(QStringLiteral("AutoReg"), true));
        // Changed in between by another run of the same user.
        prefs()->writeBool(QStringLiteral("AutoOpenReg"), true);
        // 0 equals the default, yet it is written at exit, because it differs from the 2 stored by
        // the save above.
        s.VoderivarMainWinState = 0; // at exit
    }
    auto key = prefs();
    EXPECT_EQ(key->readInteger(QStringLiteral("VoderivarMainWinState")), 0);
    EXPECT_EQ(key->readInteger(QStringLiteral("VoderivarOrderWinState")), 1);
    EXPECT_FALSE(key->readBool(QStringLiteral("AutoReg"), true));
    EXPECT_FALSE(key->readBool(QStringLiteral("MoveToRecycled"), true));
    EXPECT_TRUE(key->readBool(QStringLiteral("AutoOpenReg"), false)) << "not changed here, not written back";
    // Unchanged defaults are not written at all.
    for (const char *name : {"VoderivarDesignWinState", "VoderivarDesignFormW", "VoderivarDesignFormH",
                             "AlertIfNotFull", "AutoLoadCurrency"})
        EXPECT_FALSE(key->valueExists(QString::fromLatin1(name))) << name;
}

// The registry backing file cannot be opened while one of these lives: its
// directory is a plain file.
class UnusableRegistry
{
public:
    explicit UnusableRegistry(const QString &root) : m_saved(qgetenv("KARVELO_REGISTRY"))
    {
        const QString blocker = root + QStringLiteral("/registry-blocker");
        kvtest::writeFile(blocker, "x");
        qputenv("KARVELO_REGISTRY", (blocker + QStringLiteral("/registry.ini")).toLocal8Bit());
    }
    ~UnusableRegistry() { restore(); }
    // Puts back the value read at construction. It can be called early to make the registry usable
    // again before destruction.
    void restore() { qputenv("KARVELO_REGISTRY", m_saved); }

private:
    QByteArray m_saved;
};

// A registry that cannot be opened gives one read error at construction and zero-valued registry
// fields. Only an option changed during the run is written at exit; the zeros are never written.
TEST_F(SetupTest, RegistryFailuresAreShownAndNeverOverwriteStoredPreferences)
{
    writeSettings(QStringLiteral("[Money]\r\nCurCurrency=5\r\n"));
    prefs()->writeInteger(QStringLiteral("VoderivarDesignFormW"), 800);
    prefs()->writeBool(QStringLiteral("AutoOpenReg"), false);
    const QString readPrefix = QStringLiteral("Ошибка чтения из системного реестра!\r\n(");
    const QString writePrefix = QStringLiteral("Ошибка записи в системный реестр!\r\n(");

    struct Case {
        const char *name;
        bool usableAtExit;  // the registry works again when the program ends
        bool changeAutoReg; // the user changed one option during the run
        // How many write errors appear after the read error: only when an option changed and the
        // registry is still unusable at exit.
        int writeErrors;
    };
    const Case cases[] = {
        {"unusable throughout, nothing changed", false, false, 0},
        {"unusable throughout, an option changed", false, true, 1},
        {"usable again at exit, nothing changed", true, false, 0},
        {"usable again at exit, an option changed", true, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prefs()->deleteValue(QStringLiteral("AutoReg"));
        RecordingMessages messages;
        {
            UnusableRegistry broken(root);
            TkvfSetup s;
            ASSERT_TRUE(s.SettingsLoaded);
            EXPECT_EQ(s.CurCurrency, 5) << "the settings file is read all the same";
            // Nothing could be read: the object keeps its zero values.
            EXPECT_EQ(s.VoderivarDesignFormW, 0);
            EXPECT_FALSE(s.AutoOpenReg);
            EXPECT_FALSE(s.AutoReg);
            const QStringList errors = messages.texts(RecordingMessageSink::Kind::Error);
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].startsWith(readPrefix)) << errors[0].toStdString();
            // The error text wraps the underlying reason in parentheses after a prefix line.
            EXPECT_TRUE(errors[0].endsWith(QLatin1Char(')')));
            if (c.changeAutoReg)
                s.AutoReg = true;
            if (c.usableAtExit)
                broken.restore();
        }
        const QStringList errors = messages.texts(RecordingMessageSink::Kind::Error);
        // Always one read error, plus the expected write errors from the destructor.
        ASSERT_EQ(errors.size(), 1 + c.writeErrors);
        if (c.writeErrors) {
            EXPECT_TRUE(errors[1].startsWith(writePrefix)) << errors[1].toStdString();
            EXPECT_TRUE(errors[1].endsWith(QLatin1Char(')')));
        }
        // The zeros that stood in for unreadable values never replace what is stored.
        auto key = prefs();
        EXPECT_EQ(key->readInteger(QStringLiteral("VoderivarDesignFormW")), 800);
        EXPECT_FALSE(key->readBool(QStringLiteral("AutoOpenReg"), true));
        // AutoReg is stored only when it was changed and the registry works again at exit.
        EXPECT_EQ(key->valueExists(QStringLiteral("AutoReg")), c.usableAtExit && c.changeAutoReg);
        // The settings file is still written or left as it was, whatever happened with the
        // registry.
        EXPECT_TRUE(settingsBytes().contains("CurCurrency=5"));
    }
}

// Removing CatalogDir before destruction makes the file write fail. The registry change is stored
// anyway, and one write error names the file.
TEST_F(SetupTest, ASettingsFileThatCannotBeWrittenIsReported)
{
    writeSettings(QString());
    RecordingMessages messages;
    {
        TkvfSetup s;
        s.AutoReg = false;
        s.Firm.Name = QStringLiteral("Окна");
        QDir(CatalogDir).removeRecursively();
    }
    const QStringList errors = messages.texts(RecordingMessageSink::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Ошибка записи файла ") + SettingsFile)) << errors[0].toStdString();
    // The registry was stored first.
    EXPECT_FALSE(prefs()->readBool(QStringLiteral("AutoReg"), true));
}

// Construction creates DataDir and its subdirectories along with ReportDir, but not RegistryDir.
TEST_F(SetupTest, MissingDirectoriesAreCreated)
{
    writeSettings(QString());
    TkvfSetup s;
    for (const QString *dir : {&DataDir, &OrdersDir, &RecycledDir, &ArchiveDir, &SelectionDir, &ReportDir, &ExportDir})
        EXPECT_TRUE(QFileInfo(*dir).isDir()) << dir->toStdString();
    EXPECT_FALSE(QFileInfo::exists(RegistryDir));
}

// With DataDir empty, the subdirectory paths resolve to the file-system root. Construction does
// not create them there, yet it still creates ReportDir.
TEST_F(SetupTest, NoDirectoriesInTheRootWithoutADataDirectory)
{
    writeSettings(QString());
    DataDir.clear();
    OrdersDir = QStringLiteral("/Orders");
    RecycledDir = QStringLiteral("/Recycled");
    ArchiveDir = QStringLiteral("/Archive");
    SelectionDir = QStringLiteral("/Selection");
    ExportDir = QStringLiteral("/Export");
    TkvfSetup s;
    EXPECT_TRUE(s.SettingsLoaded);
    EXPECT_TRUE(QFileInfo(ReportDir).isDir());
    for (const char *dir : {"/Orders", "/Recycled", "/Archive", "/Selection", "/Export"})
        EXPECT_FALSE(QFileInfo::exists(QString::fromLatin1(dir))) << dir;
}

// The phone line is the zip code, a space, then the non-empty phones and the fax joined by commas.
// With no phones and no fax, the line is empty even when a zip is set ("17" gives ""). With no
// zip, it starts with the space (" 22").
TEST_F(SetupTest, PhoneLine)
{
    struct Case { const char *zip, *p1, *p2, *p3, *fax; const char *line; };
    const Case cases[] = {
        {"17", "22", "33", "", "44", "17 22,33,44"},
        {"17", "", "", "", "44", "17 44"},
        {"17", "", "33", "", "", "17 33"},
        {"17", "22", "33", "55", "44", "17 22,33,55,44"},
        {"", "22", "", "", "", " 22"},
        {"17", "", "", "", "", ""},
    };
    writeSettings(QString());
    // One instance serves every case, because GetPhonesLine reads the Firm fields at each call.
    TkvfSetup s;
    for (const Case &c : cases) {
        s.Firm.ZipCode = QString::fromLatin1(c.zip);
        s.Firm.Phone1 = QString::fromLatin1(c.p1);
        s.Firm.Phone2 = QString::fromLatin1(c.p2);
        s.Firm.Phone3 = QString::fromLatin1(c.p3);
        s.Firm.Fax = QString::fromLatin1(c.fax);
        EXPECT_EQ(s.GetPhonesLine(), QString::fromLatin1(c.line)) << c.line;
    }
}

// CurrentCurrency and CurrentVAT on the setup refer to the same storage as pricingContext(), so
// writes through either side show on the other.
TEST_F(SetupTest, PricingContextIsTheProcessWideOne)
{
    TkvfSetup s;
    s.CurrentCurrency = 5;
    s.CurrentVAT = 20.0f;
    EXPECT_EQ(pricingContext().CurrentCurrency, 5);
    EXPECT_EQ(pricingContext().CurrentVAT, 20.0f);
    pricingContext().CurrentCurrency = 0;
    EXPECT_EQ(s.CurrentCurrency, 0);
    // Resets the process-wide VAT so later tests do not see 20.
    pricingContext().CurrentVAT = 0;
}

namespace {

// The shared settings file on a disk that fills up while the program runs.
class SetupOnAFullDisk : public kvtest::FullDiskTest
{
protected:
    void SetUp() override
    {
        kvtest::FullDiskTest::SetUp();
        // When the base fixture skipped the test, returns before touching globals or the registry.
        if (IsSkipped())
            return;
        RegistryKey::deleteKey(QStringLiteral("\\SoftWare\\Velmar"));
        ClearGlobals();
        CatalogDir = disk();
        SettingsFile = onDisk(QStringLiteral("KVFurniture.ini"));
        ReportDir = QDir(kvtest::scratchDir()).filePath(QStringLiteral("full-disk-reports"));
    }
    void TearDown() override
    {
        ClearGlobals();
        kvtest::FullDiskTest::TearDown();
    }
};

} // namespace

// A save that fails on a full disk leaves the original bytes in place and reports the error. The
// failed change is retried at exit with the same result, and succeeds later once space is freed.
TEST_F(SetupOnAFullDisk, TheSettingsFileStaysAsItWasAndTheFailureIsShown)
{
    QString text = QStringLiteral("; настройки фирмы\r\n[Firm]\r\nName=ООО «Окна Ладвинска»\r\nDirector=Иванов И. И.\r\n"
                                  "[FTP]\r\nftpHost=ftp.example\r\nftpUserName=6162\r\n");
    // Pads the file with comment lines to at least 1400 characters.
    while (text.size() < 1400)
        text += QStringLiteral("; запас\r\n");
    const QByteArray original = cp(text);
    kvtest::writeFile(SettingsFile, original);
    // The message is the prefix with the path, CRLF, then strerror(ENOSPC) in parentheses.
    const QString expected = QStringLiteral("Ошибка записи файла %1\r\n(%2)")
                                 .arg(SettingsFile, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    RecordingMessages messages;
    {
        TkvfSetup s;
        ASSERT_TRUE(s.SettingsLoaded);
        // The disk is filled only after loading, so reading succeeds and only the write meets the
        // full disk.
        ASSERT_TRUE(fillDisk());
        s.Firm.Director = QStringLiteral("Петров П. П.");
        EXPECT_FALSE(s.SaveChanges());
        EXPECT_EQ(messages.texts(RecordingMessageSink::Kind::Error), QStringList{expected});
        // A failed write leaves the original bytes whole, not a truncated or partial file.
        EXPECT_EQ(kvtest::readFile(SettingsFile), original);
    }
    // At exit the pending change is tried once more, with the same outcome.
    EXPECT_EQ(messages.texts(RecordingMessageSink::Kind::Error), (QStringList{expected, expected}));
    EXPECT_EQ(kvtest::readFile(SettingsFile), original);
    // Only the filler and the settings file remain, so failed writes leave no other files in that
    // directory.
    EXPECT_EQ(QDir(disk()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("filler"), QStringLiteral("KVFurniture.ini")}));

    // With room again the change goes in, nothing else changed.
    messages.clear();
    {
        TkvfSetup s;
        s.Firm.Director = QStringLiteral("Петров П. П.");
        // Space is freed after the change but before the save, so the write succeeds and only the
        // Director line differs.
        emptyFiller();
        EXPECT_TRUE(s.SaveChanges());
    }
    EXPECT_TRUE(messages.isEmpty());
    text.replace(QStringLiteral("Director=Иванов И. И."), QStringLiteral("Director=Петров П. П."));
    EXPECT_EQ(kvtest::readFile(SettingsFile), cp(text));
}
