/*
 * Runs the promo start-up once for each kind of server fault and checks what survives it.
 * startAgainstTheFault sets up the fault, starts Kelvaro and lets enough time pass for requests to
 * fail and be asked again. One test first makes a good run, so there are cached files to compare
 * and to open the panel from; the other starts with empty folders and expects a closed panel.
 */
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "platform/core/MovieClip.h"
#include "promo/MoreGamesApp.h"
#include "promo/MoreGamesCache.h"
#include "tests/promo/KelvaroFixture.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ServerFault.h"

namespace tov::testing {
namespace {

using Fault = test::ServerFault;
using Files = std::map<std::string, std::string>;

class PromoFaultTest : public KelvaroFixture, public ::testing::WithParamInterface<test::ServerFaultCase> {
protected:
    Fault fault() const { return GetParam().fault; }

    void arrange() {
        // A refused connection needs a port where nobody listens, which a running server cannot
        // imitate, so that case redirects the base address instead of setting a behaviour.
        if (fault() != Fault::Refused) {
            server.setBehaviour(PromoEndpoints::kPath, test::behaviourOf(fault()));
            return;
        }
        const std::string closed = test::closedPortBase();
        ASSERT_FALSE(closed.empty());
        Path::setBase(closed);
    }

    // A start against the failing service, on for longer than the client's time limit, with its
    // timers asking again meanwhile.
    void startAgainstTheFault() {
        // The fault has to be in place before initWithData, or the first request could get a good
        // answer.
        arrange();
        withConsent(true);
        Kelvaro::initWithData(kKey);
        // Under Timeout no answer is coming to deliver, so that case relies on the clock below,
        // which moves one second past the client's limit.
        if (fault() != Fault::Timeout) {
            for (int i = 0; i < 5; ++i) deliver();
        }
        h.advanceMs(HttpOptions{}.timeoutMs + 1000);
        h.advanceFrames(10);
    }

    // Every file of the test's folders and its bytes.
    Files stored() const {
        Files files;
        // Keys are paths relative to the test's folder, such as "data/...", so comparing two maps
        // shows added, removed and changed files alike. Empty folders do not count.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path()))
            if (entry.is_regular_file())
                files[entry.path().lexically_relative(temp.path()).string()] = test::bytesOf(entry.path());
        return files;
    }
};

// An earlier run cached the list, its records and icons, and the registry; the failing service
// changes none of those files and the cached list opens the panel.
TEST_P(PromoFaultTest, TheFilesOfAnEarlierRunAreKeptAndOpenThePanel) {
    withConsent(true);
    start();
    ASSERT_EQ(Kelvaro::moreGamesApp()->viewList().size(), endpoints.gameCount());
    downloadAllIcons();
    // The good run is ended before the snapshot, so anything it writes while closing belongs to
    // the state being compared.
    Kelvaro::dispose();
    const Files before = stored();
    // Built from path parts so that its separators match the keys made by stored().
    const std::string listFile = (std::filesystem::path("documents") / MoreGamesCache::DIRECTORY /
                                  (std::string("list_") + kKey + ".jsn"))
                                     .string();
    ASSERT_TRUE(before.count(listFile)) << "the list was cached";
    ASSERT_TRUE(before.count("data/kelvaroinstalledList/installedGames.str")) << "the registry was made";

    startAgainstTheFault();
    EXPECT_NE(Kelvaro::getAuthLoaded(), 1) << "no answer was taken";
    EXPECT_EQ(stored(), before) << "no stored file changed";
    ASSERT_TRUE(Kelvaro::moreGamesEnable()) << "the cached list enables the panel";
    EXPECT_EQ(Kelvaro::moreGamesApp()->viewList().size(), endpoints.gameCount());
    Kelvaro::showMoreGamesApp(h.stage());
    EXPECT_TRUE(Kelvaro::moreGamesOpen());
}

TEST_P(PromoFaultTest, WithoutACacheThePanelStaysClosed) {
    startAgainstTheFault();
    EXPECT_NE(Kelvaro::getAuthLoaded(), 1);
    EXPECT_FALSE(Kelvaro::moreGamesEnable());
    // Asking for the panel without a list must do nothing: it neither opens nor puts its skin on
    // the stage.
    Kelvaro::showMoreGamesApp(h.stage());
    EXPECT_FALSE(Kelvaro::moreGamesOpen());
    EXPECT_FALSE(Kelvaro::moreGamesApp()->view().skin().stage());
}

INSTANTIATE_TEST_SUITE_P(Faults, PromoFaultTest, ::testing::ValuesIn(test::serverFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tov::testing
