/*
 * Kills a writing process again and again while it saves one storage object, and checks that the
 * file then holds one whole version. Version 0 is flushed first, and each of the 25 rounds starts
 * from the file the round before left behind. Reopening in the test process shows what the killed
 * writer really got onto the disk.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/storage/Files.h"
#include "platform/storage/SharedObject.h"
#include "tests/storage/StorageFixture.h"
#include "tests/support/KilledWriter.h"

namespace tov {
namespace {

using nlohmann::json;

// Every version differs throughout, so a file mixing two versions cannot pass for either.
json versionContent(int version) {
    json payload = json::array();
    for (int i = 0; i < 10000; ++i)
        payload.push_back("v" + std::to_string(version) + "-" + std::to_string(i));
    return {{"version", version}, {"payload", std::move(payload)}};
}

class SharedObjectCrashTest : public test::StorageFixture {};

TEST_F(SharedObjectCrashTest, KilledWriterLeavesTheOldOrTheNewContent) {
    {
        auto object = SharedObject::getLocal("crash");
        object->data = versionContent(0);
        ASSERT_TRUE(object->flush());
    }
    std::mt19937 random(20240611);
    for (int round = 1; round <= 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(test::killWriterDuringSaves(
            round, dir / "data/crash.json",
            [](int version) {
                // This runs in the forked child, so the setting changes there and leaves the test
                // process's own log output as it was.
                Log::setEchoToStderr(false);
                auto object = SharedObject::getLocal("crash");
                object->data = versionContent(version);
                object->flush();
            },
            random));

        log.clear();
        auto object = SharedObject::getLocal("crash");
        ASSERT_TRUE(object->data.contains("version"));
        int version = object->data["version"].get<int>();
        // The kill comes after the first save is reported, so the file must be from this round: in
        // round 3 the writer starts at 3000, and a leftover from round 2 would fail here.
        EXPECT_GE(version, round * 1000);
        EXPECT_EQ(object->data, versionContent(version));
        EXPECT_FALSE(log.contains("unreadable"));
    }
    // Openings inside the killed writers count here too: a copy set aside by one of them would
    // still be on disk.
    EXPECT_FALSE(std::filesystem::exists(dir / "data/crash.json.corrupt-1"));

    // Whatever the killed writers left beside the file is recognised as theirs and removed.
    Files::removeStaleTemporaries(dir / "data");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"crash.json"});
}

}  // namespace
}  // namespace tov
