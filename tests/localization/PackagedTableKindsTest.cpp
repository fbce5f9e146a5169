#include <gtest/gtest.h>

#include <string>

#include "localization/PackagedTable.h"
#include "platform/core/Log.h"
#include "platform/storage/FileLimits.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NotAFile.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

class PackagedTableKindsTest : public ::testing::TestWithParam<test::NotAFile> {
protected:
    test::TempDir folder;
    LogCapture log;

    void SetUp() override {
        Log::setEchoToStderr(false);
        PackagedTable::setFolder(folder.path());
    }
    void TearDown() override { PackagedTable::setFolder(TOV_SOURCE_DIR "/assets/text"); }
};

// A folder or FIFO named like a table, or a table over its size limit, reads as the empty
// table (so lookups fall back), logged: no exception, no wait.
TEST_P(PackagedTableKindsTest, ReadsAsEmptyWithoutWaitingOrThrowing) {
    const PackagedTable table("LocalizationGAMETITLE_EN");
    if (GetParam() == test::NotAFile::Oversized) {
        test::putBytes(table.path(), "KEY=" + std::string(FileLimits::kTextTable, 'x') + "\r\n");
    } else {
        test::putInPlace(GetParam(), table.path(), FileLimits::kTextTable);
    }
    std::string text = "not read";
    ASSERT_TRUE(test::returnsWithinCap(table.path(), [&] { text = table.readText(); }));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log.contains("text table cannot be read"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PackagedTableKindsTest, test::everyNotAFile(),
                         [](const auto& info) { return std::string(test::nameOf(info.param)); });

}  // namespace
}  // namespace tov
