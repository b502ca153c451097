/*
 * Shared pieces of the kvf pricing commands: message helpers, parsing of the order-file arguments,
 * choice of configuration, a session and an order input. KvfSession installs the engine services
 * with a chooser whose warnings name the current position, and open() loads the settings and the
 * catalogue. KvfOrderInput is used in the order open, then load (after the session has opened),
 * then build(i) and select(i) for each position. The global pricing context points at the loaded
 * order's rates until the session is destroyed.
 */
#include "KvfSession.h"

#include "core/Globals.h"
#include "core/PricingContext.h"
#include "core/SqlDialect.h"
#include "engine/CatalogPricing.h"
#include "engine/NewOrder.h"
#include "model/DocumentFile.h"
#include "model/Order.h"
#include "tools/Errors.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QFileInfo>

namespace kv {

QString KvfPlainText(QString text)
{
    // Only CR LF pairs are replaced; a lone CR stays in the text.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

bool KvfExistingDirectory(const QString &dir, const char *what, QTextStream &err)
{
    if (QFileInfo(dir).isDir())
        return true;
    // The message tells a path that exists but is not a directory apart from one that does not
    // exist at all.
    err << "kvf: " << what << " " << dir
        << (QFileInfo::exists(dir) ? " is not a directory\n" : " does not exist (kvf init-demo creates one)\n");
    return false;
}

bool KvfReadOrderJson(const QString &file, QJsonObject &order, QTextStream &err)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        err << "kvf: cannot read " << file << "\n";
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parseError);
    // A null document means the parse failed, and the message gives the offset. Valid JSON that is
    // not an object, such as an array, gets the second message.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        err << "kvf: " << file << ": "
            << (doc.isNull() ? parseError.errorString() + QStringLiteral(" at offset %1").arg(parseError.offset)
                             : QStringLiteral("an order object expected"))
            << "\n";
        return false;
    }
    order = doc.object();
    return true;
}

std::optional<KvfOrderOptions> KvfParseOrderOptions(const QStringList &args, const char *command, QTextStream &err,
                                                    const QStringList &extraOptions, const KvfExtraOption &extra)
{
    KvfOrderOptions o;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Each of these options takes the next argument as its value, whatever it looks like:
        // "--pos --json" sets pos to "--json". Given twice, the last value wins.
        const bool own = a == QLatin1String("--config") || a == QLatin1String("--catalog") || a == QLatin1String("--pos");
        if (own || extraOptions.contains(a)) {
            if (i + 1 >= args.size()) {
                err << command << ": для " << a << " не указано значение\n";
                return std::nullopt;
            }
            const QString v = args.at(++i);
            // extra is reached only for names listed in extraOptions. When it returns false,
            // parsing stops without a further message, because extra has written its own.
            if (a == QLatin1String("--config"))
                o.config = v;
            else if (a == QLatin1String("--catalog"))
                o.catalog = v;
            else if (a == QLatin1String("--pos"))
                o.pos = v;
            else if (!extra(a, v))
                return std::nullopt;
        } else if (a == QLatin1String("--json")) {
            o.json = true;
        } else if (a.startsWith(QLatin1String("--")) || !o.file.isEmpty()) {
            err << command << ": лишний аргумент " << a << "\n";
            return std::nullopt;
        } else {
            o.file = a;
        }
    }
    if (o.file.isEmpty()) {
        err << command << ": не указан файл заказа\n";
        return std::nullopt;
    }
    // This is checked after the loop, so the order of the two options does not matter.
    if (!o.config.isEmpty() && !o.catalog.isEmpty()) {
        err << command << ": --config и --catalog исключают друг друга\n";
        return std::nullopt;
    }
    return o;
}

QString KvfSashTitle(const TkvfConstruction &p, int sash)
{
    if (!p.IsTwoSash())
        return QStringLiteral("створка 1 (единственная)");
    // With RightMain, sash 1 is the main one (true == true) and sash 0 is not. Otherwise sash 0 is
    // the main one (false == false). The number shown is sash + 1.
    const bool main = (p.Arrangement == TkvfConstruction::RightMain) == (sash == 1);
    return QStringLiteral("створка %1 (%2%3)")
        .arg(sash + 1)
        .arg(sash == 0 ? QStringLiteral("левая") : QStringLiteral("правая"))
        .arg(main ? QStringLiteral(", главная") : QString());
}

KvfConfiguration::~KvfConfiguration()
{
    if (!TempDir.isEmpty())
        QDir(TempDir).removeRecursively();
}

bool KvfConfiguration::choose(const QString &config, const QString &catalog, QTextStream &err)
{
    // A server location comes first, then a catalogue directory; only when both are absent is the
    // registered configuration looked up by name.
    if (isServerLocation(catalog)) {
        // A catalogue on a server has no settings file beside it: defaults.
        DatabaseUri = catalog;
        CatalogDir.clear();
        SettingsFile.clear();
        return true;
    }
    if (!catalog.isEmpty()) {
        CatalogDir = NormaliseDirectory(catalog);
        SettingsFile = JoinPath(CatalogDir, TkvfSetup::SettingsFileName);
        return true;
    }
    m_name = config;
    if (ChooseConfiguration(*this))
        return true;
    // m_unknown is set only by the list overload below, so a failure for any other reason adds no
    // message here.
    if (m_unknown)
        err << "kvf: configuration " << m_name << " is not registered\n";
    return false;
}

std::optional<QString> KvfConfiguration::choose(const QStringList &names, int selected)
{
    // An empty name takes the entry at selected; QStringList::value gives an empty string when
    // selected is out of range.
    if (m_name.isEmpty())
        return names.value(selected);
    if (names.contains(m_name))
        return m_name;
    m_unknown = true;
    return std::nullopt;
}

KvfSession::KvfSession(bool debug, QTextStream &err)
    : m_err(err), m_chooser([this](const QString &w) { warn(w); })
{
    m_services.Chooser = &m_chooser;
    m_services.DebugMode = [debug] { return debug; };
}

KvfSession::~KvfSession()
{
    // price() stores a pointer to the order's rates, and resetting the context drops it when the
    // session ends.
    pricingContext() = PricingContext{};
}

bool KvfSession::open()
{
    const QString dir = CatalogLocation();
    // Only a folder is checked for catalog.sqlite here; a server location is first tried when the
    // database opens.
    if (!isServerLocation(dir) && !QFileInfo::exists(QDir(dir).filePath(QStringLiteral("catalog.sqlite")))) {
        m_err << "kvf: no catalogue in " << dir << "\n";
        return false;
    }
    try {
        m_settings.emplace();
        // kvf reads the user's settings but never writes them back.
        m_settings->SettingsLoaded = false;
        m_dm.OpenDatabase(DatabaseKind::Catalog, dir);
    } catch (const Error &e) {
        m_err << "kvf: " << KvfPlainText(e.text()) << "\n";
        return false;
    }
    return m_dm.OpenCatalogTables();
}

void KvfSession::price(const TkvfOrder &order)
{
    price(order.Rates, order.Currency, order.NDSTax);
}

void KvfSession::price(const TkvfCurrencyList &rates, qint32 currency, float vat)
{
    PricingContext &c = pricingContext();
    // Only the address is kept, so the rates must outlive the pricing done with them.
    c.CurrentRates = &rates;
    c.CurrentCurrency = currency;
    c.CurrentVAT = vat;
}

void KvfSession::warn(const QString &text)
{
    m_err << "kvf: позиция " << position << ": " << KvfPlainText(text) << "\n";
}

bool KvfOrderInput::open(const QString &file, Kind kind, QTextStream &err)
{
    m_file = file;
    // With Either, any file whose signature is not an order is read as JSON.
    m_stored = kind == Stored || (kind == Either && PeekDocumentKind(file) == DocumentKind::Order);
    if (m_stored)
        return order.LoadFromFile(file).loaded;
    return KvfReadOrderJson(file, m_json, err);
}

bool KvfOrderInput::load(KvfSession &session, QTextStream &err)
{
    try {
        if (m_stored) {
            // A code the catalogue no longer holds would select a different
            // set of fittings without a word.
            CheckStoredCodes(order);
        } else {
            // Without settings the new order gets only the rates, not the settings' defaults.
            if (session.settings())
                InitNewOrder(order, *session.settings());
            else
                LoadRates(&order.Rates);
            m_input = ReadOrder(m_json, order, session.settings());
        }
    } catch (const Error &e) {
        err << "kvf: " << m_file << ": " << KvfPlainText(e.text()) << "\n";
        return false;
    }
    // The order is set as the pricing context only after it loaded without an error.
    session.price(order);
    return true;
}

bool KvfOrderInput::build(int i, QTextStream &err)
{
    if (m_stored)
        return true;
    try {
        BuildPositionShape(order.Position(i), m_input.Positions[size_t(i)]);
    } catch (const Error &e) {
        // The message names the JSON field of the position whose figure failed, for example
        // "Positions[2].Shape".
        err << "kvf: " << m_file << ": Positions[" << i << "].Shape: " << KvfPlainText(e.text()) << "\n";
        return false;
    }
    return true;
}

void KvfOrderInput::select(int i)
{
    TkvfConstruction &p = order.Position(i);
    // A stored position is selected again with its stored choices; a JSON position uses the
    // choices read in load().
    if (m_stored)
        Recalculate(p);
    else
        ApplyPositionChoice(p, m_input.Positions[size_t(i)]);
}

} // namespace kv
