/*
 * Keeps the process's settings in one object, read from the shared settings file and the per-user
 * registry key and written back to them by difference. Construction loads the file and then the
 * registry, snapshots both as lists of values (m_iniStored, m_registryStored), and creates the
 * working directories. StoreChanges rebuilds the same lists from the current fields and writes
 * only the entries whose values differ from the snapshot. Each entry's snapshot is updated as it
 * is written, so a failed write leaves it pending for the next call. The file-side list and the
 * registry-side list must keep a fixed order, since entries are matched by index.
 */
#include "Setup.h"

#include "Globals.h"
#include "IniFile.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/Registry.h"
#include "tools/Strings.h"
#include "tools/WaitCursor.h"
#include "tools/Win1251.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <exception>

namespace kv {

const QString TkvfSetup::RegistryKeyName = QStringLiteral("\\SoftWare\\Velmar\\Karvelo\\Zurozirod380");
const QString TkvfSetup::SettingsFileName = QStringLiteral("KVFurniture.ini");

namespace {

// Set by the constructor only after loading succeeded, and cleared by the destructor only if it
// still points to that object. A constructor that throws therefore leaves kvfSetup() unchanged.
TkvfSetup *g_setup = nullptr;

const QString sFirm = QStringLiteral("Firm");
const QString sMoney = QStringLiteral("Money");
const QString sTax = QStringLiteral("Tax");
const QString sPriceGroupNames = QStringLiteral("PriceGroupNames");
const QString sDefaults = QStringLiteral("Defaults");
const QString sReport = QStringLiteral("Report");
const QString sFtp = QStringLiteral("FTP");

// The company fields in their file order.
struct FirmKey
{
    const char *key;
    QString TFirmInfo::*field;
};
const FirmKey firmKeys[] = {
    {"Name", &TFirmInfo::Name},         {"Logo", &TFirmInfo::Logo},
    {"Address", &TFirmInfo::Address},   {"JustAddress", &TFirmInfo::JustAddress},
    {"ZipCode", &TFirmInfo::ZipCode},   {"Phone1", &TFirmInfo::Phone1},
    {"Phone2", &TFirmInfo::Phone2},     {"Phone3", &TFirmInfo::Phone3},
    {"Fax", &TFirmInfo::Fax},           {"EMail", &TFirmInfo::EMail},
    {"Internet", &TFirmInfo::Internet}, {"INN", &TFirmInfo::INN},
    {"Account", &TFirmInfo::Account},   {"Director", &TFirmInfo::Director},
    {"BookKeeper", &TFirmInfo::BookKeeper},
};

// kv::Error carries its own text; any other exception's what() is taken as local 8-bit text.
QString errorText(const std::exception &e)
{
    if (const auto *err = dynamic_cast<const Error *>(&e))
        return err->text();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

TkvfSetup *kvfSetup() { return g_setup; }

TkvfSetup::TkvfSetup()
    : CurrentRates(pricingContext().CurrentRates),
      CurrentCurrency(pricingContext().CurrentCurrency),
      CurrentVAT(pricingContext().CurrentVAT)
{
    // Ten numbered default captions, so the list already has its ten slots before LoadIniFile
    // assigns them by index.
    for (int i = 1; i <= 10; ++i)
        PriceGroupNames << QStringLiteral("?????? #%1").arg(i);
    // Loading comes before g_setup is set: a malformed NDSTax throws out of the constructor and no
    // half-read object becomes the process's settings.
    SettingsLoaded = LoadSettings();
    g_setup = this;
}

TkvfSetup::~TkvfSetup()
{
    // SaveChanges reports failures in a box instead of throwing, which a destructor must not do.
    SaveChanges();
    if (g_setup == this)
        g_setup = nullptr;
}

void TkvfSetup::StoreChanges()
{
    // Without a loaded file the snapshots are empty, and comparing against them would write every
    // value.
    if (!SettingsLoaded)
        return;
    SaveRegistry();
    SaveIniFile();
}

bool TkvfSetup::SaveChanges()
{
    try {
        StoreChanges();
    } catch (const std::exception &e) {
        ShowErrorBox(errorText(e));
        return false;
    }
    return true;
}

bool TkvfSetup::LoadSettings()
{
    if (SettingsFile.isEmpty() || !QFileInfo::exists(SettingsFile))
        return false;
    // The snapshots are taken after both sources are read, so values that were only loaded count
    // as unchanged and are not written back.
    LoadIniFile();
    LoadRegistry();
    m_iniStored = IniValues();
    m_registryStored = RegistryValues();
    CreateDirectories();
    return true;
}

QChar TkvfSetup::DecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    // Falls back to '.' if the locale reports no decimal point.
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

QString TkvfSetup::HexEncode(const QString &text)
{
    // Each Windows-1251 byte becomes two upper-case digits; for example "A" gives "41".
    return QString::fromLatin1(cp1251::encode(text).toHex().toUpper());
}

QString TkvfSetup::HexDecode(const QString &hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    // Reads pairs only, so a trailing odd digit is dropped; "41" decodes back to "A" and "4G" to a
    // zero byte.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = HexDigitValue(hex.at(i));
        const int lo = HexDigitValue(hex.at(i + 1));
        // A pair that is no hexadecimal number counts as 0, as an old file may hold one.
        bytes.append(char(hi < 0 || lo < 0 ? 0 : hi * 16 + lo));
    }
    return cp1251::decode(bytes);
}

void TkvfSetup::LoadIniFile()
{
    WaitCursor wait;
    IniFile ini;
    ini.load(SettingsFile);

    for (const FirmKey &k : firmKeys)
        Firm.*k.field = ini.readString(sFirm, QString::fromLatin1(k.key));

    CurCurrency = ini.readInteger(sMoney, QStringLiteral("CurCurrency"), 0);

    // Spaces are removed before parsing, and a missing key parses the default "18". Any other text
    // that does not parse throws with the text and the file name.
    const QString taxText = RemoveSpaces(ini.readString(sTax, QStringLiteral("NDSTax"), QStringLiteral("18")));
    if (!IniFile::parseFloat(taxText, &NDSTax))
        throw Error(QStringLiteral("'") + taxText + QStringLiteral("' - неверное значение NDSTax в файле ")
                    + SettingsFile);
    TotalNDS = ini.readBool(sTax, QStringLiteral("TotalNDS"), true);
    ShowIncludingNDS = ini.readBool(sTax, QStringLiteral("ShowIncludingNDS"), true);
    PriceGrpNo = ini.readInteger(sTax, QStringLiteral("PriceGrpNo"), 0);

    // A missing key keeps the default caption with its number (1 to 10).
    for (int i = 1; i <= 10; ++i)
        PriceGroupNames[i - 1] =
            ini.readString(sPriceGroupNames, QString::number(i), QStringLiteral("?????? #%1").arg(i));

    DefProfSys = ini.readString(sDefaults, QStringLiteral("DefProfSys"));
    DefFurnSys = ini.readString(sDefaults, QStringLiteral("DefFurnSys"));
    DefFurnSysGroup = ini.readInteger(sDefaults, QStringLiteral("DefFurnSysGroup"), 0);
    DefInnerProfColor = ini.readString(sDefaults, QStringLiteral("DefInnerProfColor"));
    DefOuterProfColor = ini.readString(sDefaults, QStringLiteral("DefOuterProfColor"));
    DefFurnColor = ini.readString(sDefaults, QStringLiteral("DefFurnColor"));
    DefHandle = ini.readString(sDefaults, QStringLiteral("DefHandle"));
    DefMaterial = ini.readInteger(sDefaults, QStringLiteral("DefMaterial"), 1);
    DefFalzType = ini.readInteger(sDefaults, QStringLiteral("DefFalzType"), 0);
    DefDornType = ini.readInteger(sDefaults, QStringLiteral("DefDornType"), 0);
    DefStulpFalzType = ini.readInteger(sDefaults, QStringLiteral("DefStulpFalzType"), 0);
    DefFlugelType = ini.readInteger(sDefaults, QStringLiteral("DefFlugelType"), 0);
    DefProfWidth = float(ini.readFloat(sDefaults, QStringLiteral("DefProfWidth"), 0));
    DefProfThickness = float(ini.readFloat(sDefaults, QStringLiteral("DefProfThickness"), 0));
    UserDefineHeight = ini.readBool(sDefaults, QStringLiteral("UserDefineHeight"), true);

    ReportLogo = ini.readString(sReport, QStringLiteral("Logo"));

    Ftp.ftpHost = ini.readString(sFtp, QStringLiteral("ftpHost"));
    Ftp.ftpPort = ini.readInteger(sFtp, QStringLiteral("ftpPort"), 21);
    Ftp.ftpUserName = HexDecode(ini.readString(sFtp, QStringLiteral("ftpUserName")));
    Ftp.ftpPassword = HexDecode(ini.readString(sFtp, QStringLiteral("ftpPassword")));
    Ftp.ftpDir = ini.readString(sFtp, QStringLiteral("ftpDir"));
    Ftp.ftpUpload = ini.readBool(sFtp, QStringLiteral("ftpUpload"), false);
}

void TkvfSetup::LoadRegistry()
{
    WaitCursor wait;
    try {
        // A key that cannot be opened is turned into an Error so the catch below shows it. Fields
        // read before any failure keep their new values; the rest keep their defaults.
        std::unique_ptr<RegistryKey> key = RegistryKey::open(RegistryKeyName, true);
        if (!key)
            throw Error(QStringLiteral("Раздел ") + RegistryKeyName + QStringLiteral(" не открыт"));
        const auto readInt = [&](const char *name, qint32 &field, int def) {
            const QString n = QString::fromLatin1(name);
            field = key->valueExists(n) ? key->readInteger(n) : def;
        };
        const auto readBool = [&](const char *name, bool &field) {
            const QString n = QString::fromLatin1(name);
            // A Boolean missing from the registry reads as true, unlike the false these fields
            // start with.
            field = key->valueExists(n) ? key->readBool(n) : true;
        };
        readInt("VoderivarMainWinState", VoderivarMainWinState, 0);
        readInt("VoderivarOrderWinState", VoderivarOrderWinState, 0);
        readInt("VoderivarDesignWinState", VoderivarDesignWinState, 0);
        readInt("VoderivarDesignFormW", VoderivarDesignFormW, 640);
        readInt("VoderivarDesignFormH", VoderivarDesignFormH, 480);
        readBool("AlertIfNotFull", AlertIfNotFull);
        readBool("AutoReg", AutoReg);
        readBool("AutoOpenReg", AutoOpenReg);
        readBool("MoveToRecycled", MoveToRecycled);
        readBool("AutoLoadCurrency", AutoLoadCurrency);
    } catch (const std::exception &e) {
        ShowErrorBox(QStringLiteral("Ошибка чтения из системного реестра!\r\n(") + errorText(e) + QLatin1Char(')'));
    }
}

// The registry values in their stored order: five integers, then five Booleans.
const char *const registryNames[] = {"VoderivarMainWinState", "VoderivarOrderWinState", "VoderivarDesignWinState",
                                     "VoderivarDesignFormW",  "VoderivarDesignFormH",   "AlertIfNotFull",
                                     "AutoReg",               "AutoOpenReg",            "MoveToRecycled",
                                     "AutoLoadCurrency"};
// Indices 0–4 are written as integers, 5 and up as Booleans.
constexpr int firstBoolValue = 5;

QList<qint32> TkvfSetup::RegistryValues() const
{
    // The Booleans become 0 or 1, so one list of integers can be compared with the snapshot taken
    // at load.
    return {VoderivarMainWinState, VoderivarOrderWinState, VoderivarDesignWinState, VoderivarDesignFormW,
            VoderivarDesignFormH,  AlertIfNotFull,         AutoReg,                 AutoOpenReg,
            MoveToRecycled,        AutoLoadCurrency};
}

void TkvfSetup::SaveRegistry()
{
    const QList<qint32> now = RegistryValues();
    // Nothing changed since load or the last write: the registry is not opened at all.
    if (now == m_registryStored)
        return;
    WaitCursor wait;
    try {
        std::unique_ptr<RegistryKey> key = RegistryKey::open(RegistryKeyName, true);
        if (!key)
            throw Error(QStringLiteral("Раздел ") + RegistryKeyName + QStringLiteral(" не открыт"));
        for (int i = 0; i < now.size(); ++i) {
            // Writes only entries that differ. For example, turning AutoReg off changes index 6
            // from 1 to 0, and only that value is written, through writeBool.
            if (now[i] == m_registryStored.value(i))
                continue;
            const QString name = QString::fromLatin1(registryNames[i]);
            if (i >= firstBoolValue)
                key->writeBool(name, now[i] != 0);
            else
                key->writeInteger(name, now[i]);
            // The snapshot is updated per entry, so if a later write throws, the entries not yet
            // written stay different and are retried next time.
            if (i < m_registryStored.size())
                m_registryStored[i] = now[i];
        }
    } catch (const std::exception &e) {
        ShowErrorBox(QStringLiteral("Ошибка записи в системный реестр!\r\n(") + errorText(e) + QLatin1Char(')'));
    }
}

// Keys read by LoadIniFile but absent from this list are never written here, so the file keeps
// whatever it holds for them.
QList<TkvfSetup::IniValue> TkvfSetup::IniValues() const
{
    // Reals are written with the user's decimal separator.
    const QChar sep = DecimalSeparator();
    QList<IniValue> v;
    const auto add = [&v](const QString &section, const char *key, const QString &text) {
        v.append({section, QString::fromLatin1(key), text});
    };
    add(sDefaults, "DefProfSys", DefProfSys);
    add(sDefaults, "DefInnerProfColor", DefInnerProfColor);
    add(sDefaults, "DefOuterProfColor", DefOuterProfColor);
    add(sDefaults, "DefFurnSys", DefFurnSys);
    add(sDefaults, "DefFurnColor", DefFurnColor);
    add(sDefaults, "DefHandle", DefHandle);
    add(sDefaults, "DefMaterial", QString::number(DefMaterial));
    add(sDefaults, "DefFalzType", QString::number(DefFalzType));
    add(sDefaults, "DefStulpFalzType", QString::number(DefStulpFalzType));
    add(sDefaults, "DefFlugelType", QString::number(DefFlugelType));
    add(sDefaults, "DefDornType", QString::number(DefDornType));
    add(sDefaults, "DefProfWidth", IniFile::singleText(DefProfWidth, sep));
    add(sDefaults, "DefProfThickness", IniFile::singleText(DefProfThickness, sep));

    add(sMoney, "CurCurrency", QString::number(CurCurrency));
    add(sTax, "NDSTax", IniFile::floatText(NDSTax, sep));

    for (const FirmKey &k : firmKeys)
        add(sFirm, k.key, Firm.*k.field);

    add(sFtp, "ftpHost", Ftp.ftpHost);
    add(sFtp, "ftpPort", QString::number(Ftp.ftpPort));
    // The user name and password are stored in the file in HexEncode form, matching the HexDecode
    // used when loading.
    add(sFtp, "ftpUserName", HexEncode(Ftp.ftpUserName));
    add(sFtp, "ftpPassword", HexEncode(Ftp.ftpPassword));
    add(sFtp, "ftpDir", Ftp.ftpDir);
    add(sFtp, "ftpUpload", Ftp.ftpUpload ? QStringLiteral("1") : QStringLiteral("0"));
    return v;
}

void TkvfSetup::SaveIniFile()
{
    const QList<IniValue> now = IniValues();
    QList<int> changed;
    // Entries are compared by text at the same index, which holds because IniValues always builds
    // them in one order. An index beyond the snapshot counts as changed.
    for (int i = 0; i < now.size(); ++i)
        if (i >= m_iniStored.size() || now[i].text != m_iniStored[i].text)
            changed << i;
    if (changed.isEmpty())
        return;
    WaitCursor wait;
    // Workplaces of one configuration take turns: each reads the file as the
    // others left it. A lock that cannot be had (a stale one, a folder without
    // write access) does not stop the write, which then reports for itself.
    QLockFile lock(SettingsFile + QStringLiteral(".lock"));
    // A lock older than 15 seconds counts as stale, and the wait for it is at most 5 seconds. The
    // lock is released when it goes out of scope after the save.
    lock.setStaleLockTime(15000);
    lock.tryLock(5000);
    IniFile ini;
    // Reloaded from disk just before writing, so keys another workplace wrote since this one read
    // the file are kept unless this object changed them too.
    ini.load(SettingsFile);
    for (int i : changed)
        ini.writeString(now[i].section, now[i].key, now[i].text);
    ini.save(SettingsFile);
    // Reached only if save did not throw. Otherwise the snapshot stays old and the same keys are
    // written again on the next call.
    for (int i : changed) {
        if (i < m_iniStored.size())
            m_iniStored[i] = now[i];
    }
}

void TkvfSetup::CreateDirectories()
{
    for (const QString *dir : {&DataDir, &OrdersDir, &RecycledDir, &ArchiveDir, &SelectionDir, &ReportDir,
                               &ExportDir}) {
        // Without a data directory the derived ones would land in the file system's root.
        if (dir->isEmpty() || (DataDir.isEmpty() && dir != &ReportDir))
            continue;
        QDir().mkpath(*dir); // a directory that cannot be made shows up when it is used
#ifdef Q_OS_WIN
        if (dir == &RecycledDir) {
            const std::wstring native = QDir::toNativeSeparators(*dir).toStdWString();
            const DWORD attrs = GetFileAttributesW(native.c_str());
            // The attribute is added only when the folder exists and is not yet hidden, keeping
            // its other attributes.
            if (attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_HIDDEN))
                SetFileAttributesW(native.c_str(), attrs | FILE_ATTRIBUTE_HIDDEN);
        }
#endif
    }
}

QString TkvfSetup::GetPhonesLine() const
{
    QString line;
    // The zip code prefixes the first non-empty phone only. For example, ZipCode "495", Phone2
    // "123" and Fax "456" give "495 123,456". With every phone and the fax empty the line is
    // empty.
    for (const QString *phone : {&Firm.Phone1, &Firm.Phone2, &Firm.Phone3, &Firm.Fax}) {
        if (phone->isEmpty())
            continue;
        if (line.isEmpty())
            line = Firm.ZipCode + QLatin1Char(' ') + *phone;
        else
            line += QLatin1Char(',') + *phone;
    }
    return line;
}

} // namespace kv
