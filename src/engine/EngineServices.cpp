/*
 * Serves the model's requests by handing each one to the engine's catalogue and pricing functions.
 * SelectFittings builds fresh settings for every run from the installed callbacks.
 */
#include "EngineServices.h"

#include "CatalogLookups.h"
#include "CatalogPricing.h"
#include "ElementInfo.h"
#include "core/Setup.h"

namespace kv {

void EngineServices::SelectFittings(TkvfFurnComp &composition)
{
    SelectionSettings settings;
    // The callback takes precedence over the setup object; with neither, the setting keeps its
    // default.
    if (DebugMode)
        settings.DebugMode = DebugMode();
    else if (const TkvfSetup *setup = kvfSetup())
        settings.DebugMode = setup->DebugMode;
    settings.Chooser = Chooser;
    // Trace is asked once per run, with that composition, for the sink of that run.
    if (Trace)
        settings.Trace = Trace(composition);
    kv::SelectFittings(composition, settings);
}

// Not silent, so an article missing from the catalogue raises instead of giving 0.
Money EngineServices::ArticlePrice(const QString &article) { return GetArticlePrice(article, false); }

QString EngineServices::ArticleName(const QString &article) { return GetArticleName(article, false); }

bool EngineServices::IsVirtualArticle(const QString &article) { return IsVirtualArticleCached(article); }

qint32 EngineServices::ComponentImage(const QString &setId) { return GetComponentImage(setId); }

qint32 EngineServices::ComponentScreenColor(const QString &setId) { return GetComponentScreenColor(setId); }

} // namespace kv
