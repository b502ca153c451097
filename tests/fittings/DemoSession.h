#pragma once
// A demo configuration made by kvf itself, opened here as kvf opens it: the
// fittings dialog's tests compare what it shows with kvf's output.
#include "core/Data.h"
#include "core/Globals.h"
#include "core/PricingContext.h"
#include "core/Setup.h"
#include "engine/ArticleChooser.h"
#include "engine/CalcJson.h"
#include "engine/EngineServices.h"
#include "engine/NewOrder.h"
#include "model/Order.h"
#include "tools/RecordingMessages.h"
#include "support/TestSupport.h"
#include "../app/KvfRun.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QJsonDocument>
#include <memory>

namespace kvtest {

struct DemoSession
{
    // name: the configuration's name and its folder's stem, one per session.
    explicit DemoSession(const QString &name)
    {
        static int serial = 0;
        kv::ClearGlobals();
        const QString unique = name + QString::number(++serial);
        root = QDir(scratchDir()).filePath(unique);
        const KvfRun init = kvf({QStringLiteral("init-demo"), root, QStringLiteral("--name"), unique});
        EXPECT_EQ(init.code, 0) << init.err.toStdString();
        kv::ClearGlobals(); // init-demo ran in its own process; these are for this one
        kv::CatalogDir = QDir(root).filePath(QStringLiteral("catalog"));
        kv::SettingsFile = QDir(kv::CatalogDir).filePath(kv::TkvfSetup::SettingsFileName);
        setup = std::make_unique<kv::TkvfSetup>();
        setup->SettingsLoaded = false; // read, never written
        dm.OpenDatabase(kv::DatabaseKind::Catalog, kv::CatalogDir);
        dm.OpenCatalogTables();
        services.Chooser = &chooser;
    }
    ~DemoSession()
    {
        kv::pricingContext() = kv::PricingContext();
        kv::setMessageSink(previous);
        kv::ClearGlobals();
    }

    // The order of a kvf calc input file as kvf reads it, priced in its own
    // rates; the positions are not built yet.
    kv::OrderInput readOrder(const QString &file, kv::TkvfOrder &order) const
    {
        kv::InitNewOrder(order, *setup);
        kv::OrderInput input = kv::ReadOrder(QJsonDocument::fromJson(readFile(file)).object(), order, setup.get());
        kv::pricingContext().CurrentRates = &order.Rates;
        kv::pricingContext().CurrentCurrency = order.Currency;
        return input;
    }

    QString root;
    kv::RecordingMessageSink messages;
    kv::MessageSink *previous = kv::setMessageSink(&messages);
    std::unique_ptr<kv::TkvfSetup> setup;
    kv::TDM dm;
    kv::FirstArticleChooser chooser;
    kv::EngineServices services;
    kv::ScopedModelServices installed{services};
};

} // namespace kvtest
