#pragma once
// The demo catalogue made by kvf catalog init and import, once per test program.
#include "KvfRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kvtest {

inline const QString &demoCatalogue()
{
    static const QString dir = [] {
        const QString d = QDir(scratchDir()).filePath(QStringLiteral("demo"));
        EXPECT_EQ(kvf({"catalog", "init", d}).code, 0);
        const QDir data(sourcePath(QStringLiteral("data/demo")));
        for (const QString &f : data.entryList({QStringLiteral("0*.sql")}, QDir::Files, QDir::Name)) {
            const KvfRun r = kvf({"catalog", "import", d, data.filePath(f)});
            EXPECT_EQ(r.code, 0) << f.toStdString() << ": " << r.err.toStdString();
        }
        return d;
    }();
    return dir;
}

} // namespace kvtest
