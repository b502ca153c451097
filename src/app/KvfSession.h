#pragma once
// What the kvf commands that price need for one run: the configuration
// (a registered one, or a catalogue directory given directly), the settings
// read but never written, the catalogue, and the selection engine with a
// chooser that takes the first of several articles and says so.
#include "core/Config.h"
#include "core/Data.h"
#include "core/Setup.h"
#include "engine/ArticleChooser.h"
#include "engine/EngineServices.h"

#include <QJsonObject>
#include <QTextStream>
#include <optional>

namespace kv {

class TkvfCurrencyList;
class TkvfOrder;

// CR LF of the program's texts as plain line ends.
QString KvfPlainText(QString text);

// False, after saying so on err, when dir is not an existing directory: a
// misspelt folder must not become a new, empty one (kvf init-demo makes one).
// what names it in the message ("data directory", ...).
bool KvfExistingDirectory(const QString &dir, const char *what, QTextStream &err);

// The order object of a JSON input file; false after a message on err when
// the file cannot be read or holds no object.
bool KvfReadOrderJson(const QString &file, QJsonObject &order, QTextStream &err);

// The run's temporary directory goes when the run ends.
class KvfConfiguration : public ConfigChooser
{
public:
    ~KvfConfiguration() override;
    // config: a registered configuration name (empty: the default one);
    // catalog: a catalogue directory instead. False after a message on err.
    bool choose(const QString &config, const QString &catalog, QTextStream &err);
    std::optional<QString> choose(const QStringList &names, int selected) override;

private:
    QString m_name;
    bool m_unknown = false;
};

// The catalogue, the engine and a document's pricing context for one run.
class KvfSession
{
public:
    KvfSession(bool debug, QTextStream &err);
    ~KvfSession();

    // The settings of the configuration and its catalogue.
    bool open();
    const TkvfSetup *settings() const { return m_settings ? &*m_settings : nullptr; }
    void price(const TkvfOrder &order);
    void price(const TkvfCurrencyList &rates, qint32 currency, float vat);

    QString position; // the position being selected, for the warnings

private:
    void warn(const QString &text);

    QTextStream &m_err;
    std::optional<TkvfSetup> m_settings;
    TDM m_dm;
    FirstArticleChooser m_chooser;
    EngineServices m_services;
    ScopedModelServices m_installed{m_services};
};

} // namespace kv
