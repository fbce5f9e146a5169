#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/storage/SharedObject.h"
#include "tests/storage/StorageFixture.h"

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

// Runs in the child: rewrites the object with new versions until killed. Writes one byte to
// ready after the first write so that the parent kills it while later writes are under way.
[[noreturn]] void rewriteForever(int firstVersion, int ready) {
    Log::setEchoToStderr(false);
    auto object = SharedObject::getLocal("crash");
    for (int version = firstVersion;; ++version) {
        object->data = versionContent(version);
        object->flush();
        if (version == firstVersion && ::write(ready, "r", 1) != 1) _exit(2);
    }
}

// What changes on disk when the stored file is touched in any way.
struct FileState {
    ino_t inode = 0;
    off_t size = -1;
    long mtimeNs = 0;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return {info.st_ino, info.st_size, info.st_mtim.tv_nsec};
}

class SharedObjectCrashTest : public test::StorageFixture {
protected:
    // Odd rounds kill after a random pause; even rounds kill the moment the stored file starts
    // to change, which is where a writer that is not atomic leaves half a file.
    void waitForKillMoment(int round, std::mt19937& random) {
        if (round % 2) {
            std::uniform_int_distribution<int> pauseUs(0, 8000);
            std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(random)));
            return;
        }
        auto file = dir / "data/crash.json";
        FileState before = stateOf(file);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (stateOf(file) == before && std::chrono::steady_clock::now() < deadline) {
        }
    }
};

TEST_F(SharedObjectCrashTest, KilledWriterLeavesTheOldOrTheNewContent) {
    {
        auto object = SharedObject::getLocal("crash");
        object->data = versionContent(0);
        ASSERT_TRUE(object->flush());
    }
    std::mt19937 random(20240611);
    for (int round = 1; round <= 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            rewriteForever(round * 1000, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char byte = 0;
        EXPECT_EQ(::read(pipeFds[0], &byte, 1), 1);
        ::close(pipeFds[0]);
        waitForKillMoment(round, random);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        log.clear();
        auto object = SharedObject::getLocal("crash");
        ASSERT_TRUE(object->data.contains("version"));
        int version = object->data["version"].get<int>();
        EXPECT_GE(version, round * 1000);
        EXPECT_EQ(object->data, versionContent(version));
        EXPECT_FALSE(log.contains("unreadable"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "data/crash.json.corrupt-1"));
}

}  // namespace
}  // namespace tov
