#pragma once
// What the kvf commands that price need for one run: the configuration
// (a registered one, or a catalogue directory given directly), the settings
// read but never written, the catalogue, and the selection engine with a
// chooser that takes the first of several articles and says so.
#include "core/Config.h"
#include "core/Data.h"
#include "core/Setup.h"
#include "engine/ArticleChooser.h"
#include "engine/CalcJson.h"
#include "engine/EngineServices.h"
#include "model/Order.h"

#include <QJsonObject>
#include <QTextStream>
#include <functional>
#include <optional>

namespace kv {

class TkvfCurrencyList;

// CR LF of the program's texts as plain line ends.
QString KvfPlainText(QString text);

// False, after saying so on err, when dir is not an existing directory: a
// misspelt folder must not become a new, empty one (kvf init-demo makes one).
// what names it in the message ("data directory", ...).
bool KvfExistingDirectory(const QString &dir, const char *what, QTextStream &err);

// The order object of a JSON input file; false after a message on err when
// the file cannot be read or holds no object.
bool KvfReadOrderJson(const QString &file, QJsonObject &order, QTextStream &err);

// "створка 1 (единственная)", "створка 2 (правая, главная)": sash 0 or 1 of p.
QString KvfSashTitle(const TkvfConstruction &p, int sash);

// The arguments of the commands that read an order and print per position:
// FILE [--config NAME | --catalog DIR] [--pos POSNO] [--json].
struct KvfOrderOptions
{
    QString file, config, catalog, pos;
    bool json = false;
};
// command names the command in the messages ("kvf offer"); extra takes a
// further option with a value, false (after its own message) when the value
// is wrong. Nothing, after a message on err, on a wrong argument.
using KvfExtraOption = std::function<bool(const QString &option, const QString &value)>;
std::optional<KvfOrderOptions> KvfParseOrderOptions(const QStringList &args, const char *command, QTextStream &err,
                                                    const QStringList &extraOptions = {},
                                                    const KvfExtraOption &extra = {});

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
    // Where each selection run puts the rows it considered (kvf explain).
    void trace(SelectionTraceSink sink) { m_services.Trace = std::move(sink); }

private:
    void warn(const QString &text);

    QTextStream &m_err;
    std::optional<TkvfSetup> m_settings;
    TDM m_dm;
    FirstArticleChooser m_chooser;
    EngineServices m_services;
    ScopedModelServices m_installed{m_services};
};

// The order a pricing command works on: the JSON input of kvf calc (a new
// order with the settings' defaults, positions built from their figures and
// selected with the choices given) or a stored order file (selected again
// with its stored choices). The catalogue must be open.
class KvfOrderInput
{
public:
    enum Kind { Json, Stored, Either };
    // Reads the file: JSON, an order file, or either as its signature says
    // (needs no catalogue yet). False after a message on err.
    bool open(const QString &file, Kind kind, QTextStream &err);
    // The order from what open read, priced in the session. False after a
    // message on err.
    bool load(KvfSession &session, QTextStream &err);
    bool stored() const { return m_stored; }
    // Builds the outlines of position i from its figure (JSON input; a
    // stored position has them already). False after a message on err.
    bool build(int i, QTextStream &err);
    // The selection run of position i; raises the engine's error.
    void select(int i);
    // The choices read for position i (JSON input only).
    const PositionInput &position(int i) const { return m_input.Positions[size_t(i)]; }

    TkvfOrder order;

private:
    QString m_file;
    QJsonObject m_json;
    OrderInput m_input;
    bool m_stored = false;
};

} // namespace kv
