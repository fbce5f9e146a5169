/*
 * Checks what the promotion client sends, when it sends it and how it treats the answers. Two time
 * gates shape most of the flow: a network change repeats authentication after kAuthGateMs, and
 * showing the panel asks for a list after kListGateMs until one has arrived. Tests move the
 * simulated clock past a gate, trigger the client, call deliver() and then count or read the
 * recorded requests. The later tests follow events, clicks and keys through the dispatchers.
 */
#include "platform/core/KeyboardEvent.h"
#include "platform/core/NativeApplication.h"
#include "platform/net/UrlOpener.h"
#include "promo/GameInfo.h"
#include "promo/StorageInstalledGames.h"
#include "tests/promo/KelvaroFixture.h"

namespace tov::testing {

using Answer = PromoEndpoints::Answer;

// The names are read from the raw target, so this fixes their order as well as their presence.
TEST_F(KelvaroFixture, AuthenticationSendsItsKeysInOrder) {
    withConsent(true);
    start();
    auto auth = sent(PromoEndpoints::kAuthRoute);
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_EQ(queryNames(auth[0]),
              (std::vector<std::string>{"r", "key", "install", "udid", "instantiate", "installed_games"}));
    EXPECT_EQ(auth[0].queryValue("instantiate"), "true");
}

// Without consent nothing is remembered between requests: the second authentication still says
// install=true, where the consenting run below says false. Neither the registry object nor its
// folder is created, and the campaign request sends null as well.
TEST_F(KelvaroFixture, RefusedAdvertisingSendsNullAndKeepsNoRegistry) {
    withConsent(false);
    start();
    h.advanceMs(Kelvaro::kAuthGateMs);
    http->notifyNetworkChange();
    deliver();
    auto auth = sent(PromoEndpoints::kAuthRoute);
    ASSERT_EQ(auth.size(), 2u);
    for (const auto& request : auth) {
        EXPECT_EQ(request.queryValue("udid"), "null");
        EXPECT_EQ(request.queryValue("installed_games"), "null");
        EXPECT_EQ(request.queryValue("install"), "true");
    }
    EXPECT_EQ(Kelvaro::storageInstalledGames(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(temp / "data" / StorageInstalledGames::DIRECTORY));
    Kelvaro::requestCampaign();
    deliver();
    ASSERT_EQ(sent(PromoEndpoints::kCampaignRoute).size(), 1u);
    EXPECT_EQ(sent(PromoEndpoints::kCampaignRoute)[0].queryValue("installed_games"), "null");
}

TEST_F(KelvaroFixture, FirstRunWithAdvertisingSendsTheIdThenTheRegistry) {
    withConsent(true);
    start();
    auto first = sent(PromoEndpoints::kAuthRoute);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].queryValue("install"), "true");
    EXPECT_EQ(first[0].queryValue("udid"), kAdId);
    // The first request leaves before this game is in the registry, hence "null". The registry
    // holds the key by the second request, which therefore sends kKey and install=false.
    EXPECT_EQ(first[0].queryValue("installed_games"), "null");
    ASSERT_NE(Kelvaro::storageInstalledGames(), nullptr);

    h.advanceMs(Kelvaro::kAuthGateMs);
    http->notifyNetworkChange();
    Kelvaro::requestCampaign();
    deliver();
    auto later = sent(PromoEndpoints::kAuthRoute);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[1].queryValue("install"), "false");
    EXPECT_EQ(later[1].queryValue("udid"), kAdId);
    EXPECT_EQ(later[1].queryValue("installed_games"), kKey);
    EXPECT_EQ(sent(PromoEndpoints::kCampaignRoute).at(0).queryValue("installed_games"), kKey);
}

TEST_F(KelvaroFixture, QueryValuesArriveAsSentWhateverTheirCharacters) {
    withConsent(false);
    // Holds characters with a meaning of their own in an address. An unescaped & would split the
    // value and add a seventh name to the six expected below.
    const std::string key = "k&ey=1 x/?#%";
    Kelvaro::initWithData(key);
    deliver();
    auto auth = sent(PromoEndpoints::kAuthRoute);
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_EQ(auth[0].queryValue("key"), key);
    EXPECT_EQ(auth[0].queryValue("install"), "true");
    EXPECT_EQ(queryNames(auth[0]).size(), 6u) << auth[0].target;
}

TEST_F(KelvaroFixture, NetworkChangesWithinTheAuthenticationPeriodSendNothing) {
    withConsent(true);
    start();
    // The changes come 1000 ms and then 4000 ms after the start, both inside the gate. Each is
    // logged, but the request count stays at 1 until a full kAuthGateMs more has gone by.
    h.advanceMs(1000);
    http->notifyNetworkChange();
    h.advanceMs(3000);
    http->notifyNetworkChange();
    deliver();
    EXPECT_EQ(sent(PromoEndpoints::kAuthRoute).size(), 1u);
    EXPECT_EQ(logCount("[KELVARO] [NTWORK EVENT]:"), 2);
    h.advanceMs(Kelvaro::kAuthGateMs);
    http->notifyNetworkChange();
    deliver();
    EXPECT_EQ(sent(PromoEndpoints::kAuthRoute).size(), 2u);
}

TEST_F(KelvaroFixture, TheListIsAskedAtMostOncePerPeriodUntilOneArrives) {
    withConsent(true);
    // A garbage authentication answer brings no list, which leaves the separate list request as
    // the way to get one.
    endpoints.setAnswer(PromoEndpoints::kAuthRoute, Answer::Garbage);
    endpoints.setAnswer(PromoEndpoints::kMoreAppsRoute, Answer::ServerError);
    start();
    Kelvaro::showMoreGamesApp(h.stage());
    deliver();
    EXPECT_TRUE(sent(PromoEndpoints::kMoreAppsRoute).empty()) << "nothing within the first period";

    h.advanceMs(Kelvaro::kListGateMs);
    Kelvaro::showMoreGamesApp(h.stage());
    // The first of the two calls uses up the period, so the second adds no request. The server
    // error counts as an attempt but not as an arrival, so the gate opens again after another
    // period.
    Kelvaro::showMoreGamesApp(h.stage());
    deliver();
    EXPECT_EQ(sent(PromoEndpoints::kMoreAppsRoute).size(), 1u);
    EXPECT_FALSE(Kelvaro::moreGamesOpen());
    EXPECT_TRUE(sent("sendData/moreappsImpression").empty());

    h.advanceMs(Kelvaro::kListGateMs);
    endpoints.setAnswer(PromoEndpoints::kMoreAppsRoute, Answer::Normal);
    Kelvaro::showMoreGamesApp(h.stage());
    deliver();
    EXPECT_EQ(sent(PromoEndpoints::kMoreAppsRoute).size(), 2u);
    EXPECT_EQ(Kelvaro::moreGameListloaded(), 1);
    ASSERT_TRUE(Kelvaro::moreAppsList());
    EXPECT_EQ(Kelvaro::moreAppsList()->games.size(), endpoints.gameCount());

    // Three more periods pass with a call in each. The count stays at 2, since an arrived list
    // ends the asking for good, not for one period.
    for (int i = 0; i < 3; ++i) {
        h.advanceMs(Kelvaro::kListGateMs);
        Kelvaro::showMoreGamesApp(h.stage());
    }
    deliver();
    EXPECT_EQ(sent(PromoEndpoints::kMoreAppsRoute).size(), 2u) << "never again once a list has arrived";
}

TEST_F(KelvaroFixture, AListInTheAuthenticationAnswerClosesTheListGate) {
    withConsent(true);
    start();
    EXPECT_EQ(Kelvaro::moreGameListloaded(), 1);
    // Three list periods would be enough for a request if the list from authentication did not
    // count as arrived.
    h.advanceMs(Kelvaro::kListGateMs * 3);
    Kelvaro::showMoreGamesApp(h.stage());
    deliver();
    EXPECT_TRUE(sent(PromoEndpoints::kMoreAppsRoute).empty());
}

TEST_F(KelvaroFixture, OpeningThePanelReportsTheImpressionsOfTheList) {
    withConsent(true);
    start();
    ASSERT_TRUE(Kelvaro::moreGamesEnable());
    EXPECT_EQ(Kelvaro::master_id(), PromoEndpoints::kFirstMasterId);
    Kelvaro::showMoreGamesApp(h.stage());
    deliver();
    EXPECT_TRUE(Kelvaro::moreGamesOpen());
    auto impressions = sent("sendData/moreappsImpression");
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(queryNames(impressions[0]),
              (std::vector<std::string>{"r", "id_campaigns", "master_id", "device_id"}));
    // Each entry is the campaign and the game joined by an underscore. The first 15 characters
    // cover "11_101," and "12_102," with 7 each, plus the first digit of the third entry.
    EXPECT_EQ(impressions[0].queryValue("id_campaigns").substr(0, 15), "11_101,12_102,1");
    EXPECT_EQ(impressions[0].queryValue("id_campaigns"), Kelvaro::moreGamesAppList());
    EXPECT_EQ(impressions[0].queryValue("master_id"), std::to_string(PromoEndpoints::kFirstMasterId));
    EXPECT_EQ(impressions[0].queryValue("device_id"), kAdId);
}

TEST_F(KelvaroFixture, ATotalOfZeroDisablesThePanelAndKeepsTheImpressionList) {
    withConsent(true);
    start();
    Kelvaro::showMoreGamesApp(h.stage());
    // Copied before the zero total arrives, to show below that the impression text outlives the
    // list being disabled.
    const std::string impressions = Kelvaro::moreGamesAppList();
    int dismissed = 0;
    Kelvaro::DISPACHER().addEventListener(Kelvaro::MOREAPPS_DISMISSED, [&](Event&) { ++dismissed; });

    endpoints.setAnswer(PromoEndpoints::kAuthRoute, Answer::ZeroTotal);
    h.advanceMs(Kelvaro::kAuthGateMs);
    http->notifyNetworkChange();
    deliver();
    EXPECT_FALSE(Kelvaro::moreGamesEnable());
    EXPECT_FALSE(Kelvaro::moreGamesOpen());
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(Kelvaro::moreGamesAppList(), impressions);
    // With the panel disabled this call neither opens it nor reports again, so the impression
    // count stays at the 1 from the first opening.
    Kelvaro::showMoreGamesApp(h.stage());
    deliver();
    EXPECT_FALSE(Kelvaro::moreGamesOpen());
    EXPECT_EQ(sent("sendData/moreappsImpression").size(), 1u);
}

TEST_F(KelvaroFixture, ALateAuthenticationAnswerOfTheSamePeriodIsIgnored) {
    withConsent(true);
    // Held before the first request goes out. start() is not used because its deliver() would wait
    // for an answer the server is keeping back.
    server.setBehaviour(PromoEndpoints::kPath, {.held = true});
    Kelvaro::initWithData(kKey);
    h.advanceMs(Kelvaro::kAuthGateMs);
    http->notifyNetworkChange();
    // Both requests have to be at the server before it lets go, otherwise the answers would not
    // compete.
    ASSERT_TRUE(test::waitOnSockets(*http, [&] { return sent(PromoEndpoints::kAuthRoute).size() == 2; }));
    server.clearBehaviour(PromoEndpoints::kPath);
    deliver();
    EXPECT_EQ(sent(PromoEndpoints::kAuthRoute).size(), 2u);
    EXPECT_EQ(logCount("[KELVARO]  [++++++++ANSWER  FROM  SERVER]:getAuth: "), 1);
    EXPECT_EQ(Kelvaro::getAuthLoaded(), 1);
    // Both answers are released together, so either may come first; the single log line shows that
    // just one was handled.
    EXPECT_TRUE(Kelvaro::master_id() == PromoEndpoints::kFirstMasterId ||
                Kelvaro::master_id() == PromoEndpoints::kFirstMasterId + 1);
}

TEST_F(KelvaroFixture, DebugLinesReachExternalLogListeners) {
    withConsent(true);
    std::vector<std::string> texts;
    // The listener gets the text without the "[KELVARO] " prefix seen in the log, which is why the
    // first line keeps a leading space. The network change falls inside the gate and is still
    // announced, at once and without a step.
    Kelvaro::DISPACHER().addEventListener(Kelvaro::EXTERNAL_LOG,
                                          [&](Event&) { texts.push_back(Kelvaro::testEventText()); });
    start();
    http->notifyNetworkChange();
    EXPECT_EQ(texts,
              (std::vector<std::string>{" [++++++++ANSWER  FROM  SERVER]:getAuth: ", "[NTWORK EVENT]:"}));
}

TEST_F(KelvaroFixture, AClickSendsTheEventBeforeTheStoreAndThenTheReport) {
    withConsent(true);
    start();
    std::vector<std::string> order;
    UrlOpener::setLauncher([&](const std::vector<std::string>& argv) {
        order.push_back("open " + argv.back());
        return true;
    });
    Kelvaro::DISPACHER().addEventListener(Kelvaro::MOREAPPS_CLICKED,
                                          [&](Event&) { order.push_back("clicked"); });
    ASSERT_TRUE(Kelvaro::moreAppsList());
    // A copy, so the expected address does not depend on the client's list. The third game is
    // campaign 13 and game 103, the values checked in the report.
    const auto game = Kelvaro::moreAppsList()->games.at(2);
    Kelvaro::moreAppsClicked(GameInfo(game));
    deliver();
    // The launcher refers to the local order and this fixture's TearDown does not clear it, so it
    // has to go before the test ends.
    UrlOpener::setLauncher(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"clicked", "open " + game.marketUrl}));
    auto clicks = sent("sendData/moreappsClick");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(queryNames(clicks[0]),
              (std::vector<std::string>{"r", "id_campaign", "game_id", "master_id", "device_id"}));
    EXPECT_EQ(clicks[0].queryValue("id_campaign"), "13");
    EXPECT_EQ(clicks[0].queryValue("game_id"), "103");
}

// reachesOthers says whether a listener outside the panel still hears the key, prevented whether
// the default action is cancelled. The two are independent: BackClosed has both.
struct KeyCase {
    const char* name;
    std::uint32_t key;
    bool panelOpen;
    bool reachesOthers;
    bool prevented;
};

class KelvaroKeyTest : public KelvaroFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KelvaroKeyTest, AnOpenPanelTakesBackAndMenuBeforeTheOtherListeners) {
    const auto& c = GetParam();
    withConsent(true);
    start();
    if (c.panelOpen) Kelvaro::showMoreGamesApp(h.stage());
    ASSERT_EQ(Kelvaro::moreGamesOpen(), c.panelOpen);
    int others = 0;
    int dismissed = 0;
    auto& app = NativeApplication::instance();
    auto id = app.addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { ++others; });
    Kelvaro::DISPACHER().addEventListener(Kelvaro::MOREAPPS_DISMISSED, [&](Event&) { ++dismissed; });
    KeyboardEvent key(KeyboardEvent::KEY_DOWN, c.key);
    app.dispatchEvent(key);
    // The application object outlives the test while the listener refers to its locals, so it is
    // removed by its id.
    app.removeEventListener(KeyboardEvent::KEY_DOWN, id);
    EXPECT_EQ(others, c.reachesOthers ? 1 : 0);
    EXPECT_EQ(dismissed, c.panelOpen ? 1 : 0);
    EXPECT_EQ(key.isDefaultPrevented(), c.prevented);
    EXPECT_FALSE(Kelvaro::moreGamesOpen());
}

// Back is cancelled whether the panel is open or closed, but stops short of the other listeners
// just when it is open. Menu closes an open panel and goes no further, without cancelling the
// default action.
INSTANTIATE_TEST_SUITE_P(Keys, KelvaroKeyTest,
                         ::testing::Values(KeyCase{"BackOpen", Keyboard::BACK, true, false, true},
                                           KeyCase{"BackClosed", Keyboard::BACK, false, true, true},
                                           KeyCase{"MenuOpen", Keyboard::MENU, true, false, false},
                                           KeyCase{"MenuClosed", Keyboard::MENU, false, true, false},
                                           KeyCase{"OtherKey", Keyboard::SPACE, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace tov::testing
