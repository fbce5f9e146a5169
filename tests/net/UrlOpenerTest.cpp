/*
 * Tests which addresses UrlOpener agrees to open, how it hands them to xdg-open, and how it starts
 * a real process. The fixture swaps the launcher for one that records the argument list, so its
 * tests start no browser. The last test stands outside the fixture because it calls spawnProcess
 * itself and waits for the file that the child makes.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/UrlOpener.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitCap.h"

namespace tov {
namespace {

using namespace std::string_literals;

class UrlOpenerTest : public ::testing::Test {
protected:
    // One entry per launch, each holding the full argument list with the program name first.
    std::vector<std::vector<std::string>> launches;
    // What the recording launcher returns; a test sets it to false to play a launch that fails.
    bool launchSucceeds = true;
    LogCapture log;

    void SetUp() override {
        UrlOpener::setLauncher([this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return launchSucceeds;
        });
    }
    // The launcher holds a pointer to this fixture, which is destroyed after each test, so it must
    // not stay installed.
    void TearDown() override { UrlOpener::setLauncher(nullptr); }
};

TEST_F(UrlOpenerTest, OnlyPlainWebAndStoreAddressesAreOpened) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://play.example.com/store/apps/details?id=air.com.x&hl=de", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a%20b#top", true},
        {"market://details?id=air.com.tovaleen.game", true},
        {"https://example.com/wiki/A_(b)!*;$,'", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/x", false},
        {"intent://x", false},
        {"https:example.com", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/`reboot`", false},
        {"https://example.com/x|y", false},
        {"https://example.com/x>out", false},
        {"https://example.com/\"q\"", false},
        {"https://example.com/a\\b", false},
        {"https://example.com/{a}^", false},
        {"https://example.com/\nrm", false},
        {"https://example.com/\x01", false},
        {"https://example.com/a\0b"s, false},
        {"https://example.com/%zz", false},
        {"https://example.com/%4", false},
        {"https://ex\xc3\xa4mple.com/", false},
    };
    for (const auto& c : cases) {
        // Clearing per row lets the count below be exactly 1 or 0, which shows that a refused
        // address never reaches the launcher.
        launches.clear();
        EXPECT_EQ(UrlOpener::isAllowed(c.url), c.allowed) << c.url;
        EXPECT_EQ(UrlOpener::open(c.url), c.allowed) << c.url;
        EXPECT_EQ(launches.size(), c.allowed ? 1u : 0u) << c.url;
    }
    EXPECT_TRUE(log.contains("[UrlOpener] refused"));
}

TEST_F(UrlOpenerTest, AddressIsOneArgumentOfXdgOpen) {
    // The characters ?, &, $ and ; mean something to a shell, yet the address must arrive
    // unchanged as a single argument.
    const std::string url = "https://example.com/more?game=1&id=$x;y";
    ASSERT_TRUE(UrlOpener::open(url));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(UrlOpenerTest, FailedLaunchIsReportedWithoutThePath) {
    launchSucceeds = false;
    EXPECT_FALSE(UrlOpener::open("https://example.com/private/path?udid=1234"));
    EXPECT_TRUE(log.contains("could not start xdg-open for https://example.com"));
    // The log may name the scheme and host, but neither the path nor the query, which can carry an
    // identifier.
    EXPECT_FALSE(log.contains("1234"));
    EXPECT_FALSE(log.contains("private"));
}

TEST(UrlOpenerSpawnTest, StartsTheProgramWithoutAShell) {
    test::TempDir dir;
    // A shell would split, substitute or redirect this; execvp hands it over as one name.
    auto file = dir / "a;b $(echo c) `d` >e";
    // The watch is set before the process starts, so the creation of the file cannot be missed.
    // inotify queues its events, so one that arrives between the exists check and poll still wakes
    // poll at once.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
    ASSERT_TRUE(UrlOpener::spawnProcess({"touch", file.string()}));
    // Each entry made in the folder wakes the wait; the cap only ends a wait for nothing.
    const auto deadline = std::chrono::steady_clock::now() + test::kWaitCap;
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline) {
        pollfd created{watch, POLLIN, 0};
        // The read empties the queue; otherwise poll would keep returning at once and the loop
        // would spin.
        if (::poll(&created, 1, static_cast<int>(test::kWaitCap.count())) == 1) {
            char events[4096];
            (void)!::read(watch, events, sizeof events);
        }
    }
    ::close(watch);
    ASSERT_TRUE(std::filesystem::exists(file)) << "touch made its file";
    // A shell would have taken >e as a redirection and left a file named e.
    EXPECT_FALSE(std::filesystem::exists(dir / "e"));

    EXPECT_FALSE(UrlOpener::spawnProcess({"tovaleen-no-such-program"}));
    EXPECT_FALSE(UrlOpener::spawnProcess({}));
}

}  // namespace
}  // namespace tov
