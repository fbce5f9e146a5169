/*
 * Tests the panel as a player meets it: opening it from a cached list, closing it when the service
 * reports no games, and tapping a game. Taps go through Kelvaro to StoreLink, which may ask a gate
 * first, and end at a launcher that records the address instead of opening it. Launcher, gate and
 * store kind are process-wide hooks, so the fixture resets them after each test.
 */
#include "platform/core/MovieClip.h"
#include "platform/device/KidsStore.h"
#include "platform/device/StoreLink.h"
#include "platform/net/UrlOpener.h"
#include "promo/MoreGamesApp.h"
#include "tests/promo/KelvaroFixture.h"

namespace tov::testing {

using Answer = PromoEndpoints::Answer;

class KelvaroPanelTest : public KelvaroFixture {
protected:
    // The launcher captures this fixture and a gate may capture a test's locals, so both are
    // removed before the rest is torn down.
    void TearDown() override {
        UrlOpener::setLauncher(nullptr);
        StoreLink::setGate(nullptr);
        KidsStore::reset();
        KelvaroFixture::TearDown();
    }

    void seeOpenedAddresses() {
        UrlOpener::setLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }

    std::vector<std::string> opened;
};

TEST_F(KelvaroPanelTest, TheListOfAnEarlierRunOpensThePanelWhileTheServiceIsDown) {
    withConsent(true);
    start();
    ASSERT_EQ(Kelvaro::moreGamesApp()->viewList().size(), endpoints.gameCount());
    // The icons are fetched in full because the second run depends on the cache: a game whose
    // record was not stored would be missing from its list.
    downloadAllIcons();
    Kelvaro::dispose();

    endpoints.setAnswer(PromoEndpoints::kAuthRoute, Answer::ServerError);
    withConsent(true);
    start();
    EXPECT_EQ(Kelvaro::getAuthLoaded(), -1) << "no answer was handled";
    ASSERT_TRUE(Kelvaro::moreGamesEnable()) << "the cached list enables the panel";
    Kelvaro::showMoreGamesApp(h.stage());
    deliver();
    EXPECT_TRUE(Kelvaro::moreGamesOpen());
    EXPECT_EQ(Kelvaro::moreGamesApp()->view().skin().stage(), &h.stage());
    EXPECT_EQ(sent("sendData/moreappsImpression").size(), 1u);
}

TEST_F(KelvaroPanelTest, WithoutAnyListThePanelCannotOpen) {
    withConsent(true);
    endpoints.setAnswer(PromoEndpoints::kAuthRoute, Answer::ServerError);
    start();
    EXPECT_FALSE(Kelvaro::moreGamesEnable());
    Kelvaro::showMoreGamesApp(h.stage());
    EXPECT_FALSE(Kelvaro::moreGamesOpen());
    EXPECT_FALSE(Kelvaro::moreGamesApp()->view().skin().stage());
}

TEST_F(KelvaroPanelTest, ATotalOfZeroClosesTheOpenPanel) {
    withConsent(true);
    start();
    Kelvaro::showMoreGamesApp(h.stage());
    ASSERT_TRUE(Kelvaro::moreGamesOpen());
    int dismissed = 0;
    Kelvaro::DISPACHER().addEventListener(Kelvaro::MOREAPPS_DISMISSED, [&](Event&) { ++dismissed; });
    endpoints.setAnswer(PromoEndpoints::kAuthRoute, Answer::ZeroTotal);
    // A network change asks for authentication again once this period has passed; sooner, it would
    // send nothing and the zero total would not arrive.
    h.advanceMs(Kelvaro::kAuthGateMs);
    http->notifyNetworkChange();
    deliver();
    EXPECT_FALSE(Kelvaro::moreGamesOpen());
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(Kelvaro::moreGamesApp()->view().skin().stage());
}

// gatePassed has no effect unless kidsStore is set: the Ordinary case has it false and still opens
// the address, with no gate asked.
struct ClickCase {
    const char* name;
    bool kidsStore;
    bool gatePassed;
    bool opens;
};

class KelvaroClickTest : public KelvaroPanelTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(KelvaroClickTest, ATappedGameGoesThroughTheStoreLink) {
    const auto& c = GetParam();
    KidsStore::set(c.kidsStore);
    int gates = 0;
    StoreLink::setGate([&](std::function<void(bool)> answered) {
        ++gates;
        // Answers inside the call, so the store link has its decision before moreAppsClicked()
        // returns.
        answered(c.gatePassed);
    });
    seeOpenedAddresses();
    withConsent(true);
    start();
    int clicked = 0;
    Kelvaro::DISPACHER().addEventListener(Kelvaro::MOREAPPS_CLICKED, [&](Event&) { ++clicked; });
    const GameInfo* game = Kelvaro::moreGamesApp()->getGameInfo(4);
    ASSERT_TRUE(game);
    const std::string url = game->game.marketUrl;
    Kelvaro::moreAppsClicked(*game);
    deliver();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(gates, c.kidsStore ? 1 : 0);
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{url} : std::vector<std::string>{});
    // With ForChildrenFailed, opened stays empty, yet the event and the report still go out once
    // each.
    EXPECT_EQ(sent("sendData/moreappsClick").size(), 1u) << "the click is reported either way";
}

INSTANTIATE_TEST_SUITE_P(Stores, KelvaroClickTest,
                         ::testing::Values(ClickCase{"Ordinary", false, false, true},
                                           ClickCase{"ForChildrenPassed", true, true, true},
                                           ClickCase{"ForChildrenFailed", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace tov::testing
