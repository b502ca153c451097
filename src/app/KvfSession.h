#pragma once
// What the kvf commands that work on a configuration share: the choice of
// the configuration and the open catalogue with the engine behind the model.
#include "core/Config.h"
#include "core/Data.h"
#include "core/Globals.h"
#include "core/PricingContext.h"
#include "core/Setup.h"
#include "engine/ArticleChooser.h"
#include "engine/EngineServices.h"
#include "model/Order.h"
#include "model/OrderSelection.h"
#include "tools/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace kv {

// Messages keep their line breaks on a terminal.
inline QString plain(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

// The configuration of a run: a catalogue directory given directly, or a
// registered configuration (the default one unless named). The run's
// temporary directory goes when the run ends.
class KvfConfiguration : public ConfigChooser
{
public:
    ~KvfConfiguration()
    {
        if (!TempDir.isEmpty())
            QDir(TempDir).removeRecursively();
    }

    bool choose(const QString &config, const QString &catalog, QTextStream &err)
    {
        if (!catalog.isEmpty()) {
            CatalogDir = NormaliseDirectory(catalog);
            SettingsFile = JoinPath(CatalogDir, TkvfSetup::SettingsFileName);
            return true;
        }
        m_name = config;
        if (ChooseConfiguration(*this))
            return true;
        if (m_unknown)
            err << "kvf: configuration " << m_name << " is not registered\n";
        return false;
    }

    std::optional<QString> choose(const QStringList &names, int selected) override
    {
        if (m_name.isEmpty())
            return names.value(selected);
        if (names.contains(m_name))
            return m_name;
        m_unknown = true;
        return std::nullopt;
    }

private:
    QString m_name;
    bool m_unknown = false;
};

// The catalogue, the engine and the order's pricing context for one run.
class KvfSession
{
public:
    KvfSession(bool debug, QTextStream &err) : m_err(err), m_chooser([this](const QString &w) { warn(w); })
    {
        m_services.Chooser = &m_chooser;
        m_services.DebugMode = [debug] { return debug; };
    }
    ~KvfSession() { pricingContext() = PricingContext{}; }

    // The settings of the configuration and its catalogue.
    bool open()
    {
        const QString dir = CatalogDir;
        if (!QFileInfo::exists(QDir(dir).filePath(QStringLiteral("catalog.sqlite")))) {
            m_err << "kvf: no catalogue in " << dir << "\n";
            return false;
        }
        try {
            m_settings.emplace();
            // kvf reads the user's settings but never writes them back.
            m_settings->SettingsLoaded = false;
            m_dm.OpenDatabase(DatabaseKind::Catalog, dir);
        } catch (const Error &e) {
            m_err << "kvf: " << plain(e.text()) << "\n";
            return false;
        }
        return m_dm.OpenCatalogTables();
    }

    const TkvfSetup *settings() const { return m_settings ? &*m_settings : nullptr; }

    void price(const TkvfOrder &order)
    {
        PricingContext &c = pricingContext();
        c.CurrentRates = &order.Rates;
        c.CurrentCurrency = order.Currency;
        c.CurrentVAT = order.NDSTax;
    }
    void price(const TkvfOrderSelection &selection)
    {
        PricingContext &c = pricingContext();
        c.CurrentRates = &selection.Rates;
        c.CurrentCurrency = selection.Currency;
        c.CurrentVAT = selection.NDSTax;
    }

    QString position; // the position being selected, for the warnings

private:
    void warn(const QString &text) { m_err << "kvf: позиция " << position << ": " << plain(text) << "\n"; }

    QTextStream &m_err;
    std::optional<TkvfSetup> m_settings;
    TDM m_dm;
    FirstArticleChooser m_chooser;
    EngineServices m_services;
    ScopedModelServices m_installed{m_services};
};

} // namespace kv
