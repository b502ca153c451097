// Paths stored by the Windows program ("\" separators, upper case) found
// among the names that really exist here.
#include "tools/StoredPath.h"

#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kv;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

TEST(StoredPath, BackslashesAndLetterCaseResolveToTheExistingNames)
{
    const QString root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("stored"));
    for (const char *file : {"Orders/123.kfo370", "Orders/Sub Dir/Заказ.kfo370", "Orders/mixed.KfO370",
                             "Orders/счёт.kfo", "Orders/dup.kfo", "Orders/DUP.kfo", "Orders/Dup.KFO",
                             "Orders/odd\\name.kfo"}) {
        const QString path = root + QLatin1Char('/') + u(file);
        QDir().mkpath(QFileInfo(path).absolutePath());
        kvtest::writeFile(path, "x");
        ASSERT_TRUE(QFileInfo::exists(path)) << file;
    }
    const QString win = QString(root).replace(QLatin1Char('/'), QLatin1Char('\\'));

    const struct
    {
        QString stored;
        const char *expected; // under root; nullptr: returned as stored
    } cases[] = {
        {root + u("/Orders/123.kfo370"), "Orders/123.kfo370"},
        {win + u("\\ORDERS\\123.KFO370"), "Orders/123.kfo370"},
        {root + u("/orders\\SUB DIR\\ЗАКАЗ.KFO370"), "Orders/Sub Dir/Заказ.kfo370"},
        {root + u("/Orders/MIXED.KFO370"), "Orders/mixed.KfO370"},
        {root + u("/ORDERS/СЧЁТ.KFO"), "Orders/счёт.kfo"},
        // An exact name wins; otherwise the first in code-point order.
        {root + u("/Orders/dup.kfo"), "Orders/dup.kfo"},
        {root + u("/Orders/Dup.KFO"), "Orders/Dup.KFO"},
        {root + u("/Orders/dUP.KFO"), "Orders/DUP.kfo"},
        // A real name holding a backslash is taken as it is.
        {root + u("/Orders/odd\\name.kfo"), "Orders/odd\\name.kfo"},
        {root + u("/ORDERS\\NONE.KFO370"), nullptr},
        {root + u("/NOWHERE\\123.KFO370"), nullptr},
        {u("D:\\ORDERS\\123.KFO370"), nullptr},
        {QString(), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(ResolveStoredPath(c.stored), c.expected ? root + QLatin1Char('/') + u(c.expected) : c.stored);
    }
}

} // namespace
