// Where the programs find their installed data: below their own prefix when
// installed, the source tree's data folder only when run from the build tree.
#include "core/DataDir.h"
#include "support/QStringPrinter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <utility>
#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *what;
    bool installedDemo;  // prefix/share/karvelo/demo exists
    bool sharedNoDemo;   // prefix/share/karvelo exists, without demo
    bool sourceDemo;     // src/data/demo exists
    bool exeInBuildTree; // the executable lies below the build folder
    const char *expected; // "installed", "source" or ""
};

const Case cases[] = {
    {"installed program with its data", true, false, true, false, "installed"},
    {"installed program, sources also at hand", true, false, true, true, "installed"},
    {"build tree program", false, false, true, true, "source"},
    {"installed program whose data was removed", false, false, true, false, ""},
    {"an empty share folder is no data", false, true, true, true, "source"},
    {"an empty share folder outside the build tree", false, true, true, false, ""},
    {"build tree without sources", false, false, false, true, ""},
};

class DataDirTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(DataDirTest, ChoosesTheInstalledTreeOrTheSources)
{
    const Case &c = GetParam();
    const QString root = QDir(kvtest::scratchDir()).filePath(QString::fromUtf8(c.what));
    const QString build = root + QStringLiteral("/build");
    const QString prefix = c.exeInBuildTree ? build + QStringLiteral("/install") : root + QStringLiteral("/opt");
    const QString exeDir = prefix + QStringLiteral("/bin");
    const QString installed = prefix + QStringLiteral("/share/karvelo");
    const QString source = root + QStringLiteral("/src/data");
    ASSERT_TRUE(QDir().mkpath(exeDir));
    ASSERT_TRUE(QDir().mkpath(build));
    for (const auto &[wanted, dir] : {std::pair{c.installedDemo, installed + QStringLiteral("/demo")},
                                      std::pair{c.sharedNoDemo, installed + QStringLiteral("/schema")},
                                      std::pair{c.sourceDemo, source + QStringLiteral("/demo")}}) {
        if (wanted) {
            ASSERT_TRUE(QDir().mkpath(dir));
        }
    }

    const QString found = kv::FindProgramDataDir(exeDir, QStringLiteral("../share/karvelo"), build, source);
    const QString kind = QString::fromUtf8(c.expected);
    const QString expected = kind == QLatin1String("installed") ? QDir::cleanPath(installed)
                             : kind == QLatin1String("source")  ? QDir::cleanPath(source)
                                                                : QString();
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataDirTest, ::testing::ValuesIn(cases));

// A folder whose name merely begins like the build folder is not inside it.
TEST(DataDir, BuildFolderIsMatchedAsAWholeFolder)
{
    const QString root = QDir(kvtest::scratchDir()).filePath(QStringLiteral("prefix-match"));
    const QString source = root + QStringLiteral("/src/data");
    ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/demo")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/build-installed/bin")));
    EXPECT_EQ(kv::FindProgramDataDir(root + QStringLiteral("/build-installed/bin"), QStringLiteral("../share/karvelo"),
                                     root + QStringLiteral("/build"), source),
              QString());
}

// The test programs themselves run from the build tree: the data is the sources'.
TEST(DataDir, TheBuildTreeUsesTheSourceData)
{
    EXPECT_EQ(QDir(kv::ProgramDataDir()).canonicalPath(), QDir(kvtest::sourcePath(QStringLiteral("data"))).canonicalPath());
}

} // namespace
