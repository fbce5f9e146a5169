#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/Files.h"
#include "platform/storage/SharedObject.h"
#include "tests/storage/StorageFixture.h"
#include "tests/support/WaitCap.h"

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
// written after each write so that the parent kills it while later writes are under way.
[[noreturn]] void rewriteForever(int firstVersion, int written) {
    Log::setEchoToStderr(false);
    auto object = SharedObject::getLocal("crash");
    for (int version = firstVersion;; ++version) {
        object->data = versionContent(version);
        object->flush();
        if (::write(written, "w", 1) != 1) _exit(2);
    }
}

// Waits until the child reports one more finished write; false when it stopped or the cap passed.
bool nextWriteDone(int written) {
    pollfd ready{written, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, static_cast<int>(test::kWaitCap.count())) == 1 && ::read(written, &byte, 1) == 1;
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
    // Odd rounds kill after a random number of further writes, between two of them or as the
    // next begins; even rounds kill the moment the stored file starts to change, which is
    // where a writer that is not atomic leaves half a file.
    void waitForKillMoment(int round, int written, std::mt19937& random) {
        if (round % 2) {
            std::uniform_int_distribution<int> writes(0, 3);
            for (int n = writes(random); n > 0; --n)
                ASSERT_TRUE(nextWriteDone(written)) << "the writer stopped";
            return;
        }
        auto file = dir / "data/crash.json";
        FileState before = stateOf(file);
        const auto deadline = std::chrono::steady_clock::now() + test::kWaitCap;
        while (stateOf(file) == before) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the writer never touched the file";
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
        EXPECT_TRUE(nextWriteDone(pipeFds[0])) << "the first write";
        waitForKillMoment(round, pipeFds[0], random);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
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

    // Whatever the killed writers left beside the file is recognised as theirs and removed.
    Files::removeStaleTemporaries(dir / "data");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"crash.json"});
}

}  // namespace
}  // namespace tov
