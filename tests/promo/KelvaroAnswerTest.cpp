/*
 * Drives the promo client against a local server whose routes can be told to answer badly, too
 * largely or late. A test sets the consent and the answers first, then starts the client, lets the
 * traffic through with deliver and reads the client's gates, lists and log. The client is static
 * state, so the order matters: answers set after start come too late for the authentication
 * request. The gates read -1 or 1 in the table below and 0 in a run that has had no answer yet.
 */
#include "promo/KelvaroBanner.h"
#include "tests/promo/KelvaroFixture.h"

namespace tov::testing {

using Answer = PromoEndpoints::Answer;

// A bad answer ends its own handling with a logged error; what was set before stays set.
struct BadAnswerCase {
    const char* name;
    const char* route;
    Answer answer;
    // A part of the log text that must turn up exactly once.
    const char* logged;
    // Expected gate values after the bad answer. The authentication gate is 1 in each row, even
    // for a refused key, and the list gate is 1 only where the test has waited for its timer.
    int authGate;
    int listGate;
};

class KelvaroBadAnswerTest : public KelvaroFixture, public ::testing::WithParamInterface<BadAnswerCase> {};

TEST_P(KelvaroBadAnswerTest, IsLoggedAndTheClientGoesOn) {
    const auto& c = GetParam();
    const std::string route = c.route;
    withConsent(true);
    // Without a list in the authentication answer the list gate opens on its timer.
    if (route != PromoEndpoints::kAuthRoute) endpoints.setAnswer(PromoEndpoints::kAuthRoute, Answer::Garbage);
    endpoints.setAnswer(route, c.answer);
    start();
    // The garbage authentication answer has logged a parse error of its own, which would make the
    // count below 2 for the rows that expect "parse error".
    if (route != PromoEndpoints::kAuthRoute) log.clear();
    if (route == PromoEndpoints::kMoreAppsRoute) {
        // The list is asked for by showing the more games screen, and only after its gate has
        // opened on the timer.
        h.advanceMs(Kelvaro::kListGateMs);
        Kelvaro::showMoreGamesApp(h.stage());
    }
    if (route == PromoEndpoints::kCampaignRoute) Kelvaro::requestCampaign();
    deliver();
    EXPECT_EQ(logCount(c.logged), 1) << "the error is logged";
    EXPECT_EQ(Kelvaro::getAuthLoaded(), c.authGate);
    EXPECT_EQ(Kelvaro::moreGameListloaded(), c.listGate);
    EXPECT_FALSE(Kelvaro::moreGamesOpen());

    // Good answers are put back before the wait and the network change, so that the request which
    // follows can succeed.
    endpoints.reset();
    h.advanceMs(Kelvaro::kAuthGateMs);
    http->notifyNetworkChange();
    deliver();
    EXPECT_TRUE(Kelvaro::moreGamesEnable()) << "the next good answer is taken";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, KelvaroBadAnswerTest,
    ::testing::Values(
        BadAnswerCase{"AuthRefusedKey", PromoEndpoints::kAuthRoute, Answer::Unsuccessful,
                      "Cant't load the Kelvaro API. Put a correct game key.", 1, -1},
        BadAnswerCase{"AuthGarbage", PromoEndpoints::kAuthRoute, Answer::Garbage, "parse error", 1, -1},
        BadAnswerCase{"ListWithoutGames", PromoEndpoints::kMoreAppsRoute, Answer::MissingGames,
                      "Kelvaro.getMoreApps: {", 1, 1},
        BadAnswerCase{"ListGarbage", PromoEndpoints::kMoreAppsRoute, Answer::Garbage, "parse error", 1, 1},
        BadAnswerCase{"CampaignWithoutGames", PromoEndpoints::kCampaignRoute, Answer::MissingGames,
                      "Kelvaro.getCampaign: {", 1, -1},
        BadAnswerCase{"CampaignGarbage", PromoEndpoints::kCampaignRoute, Answer::Garbage, "parse error", 1,
                      -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KelvaroFixture, AnAnswerOverTheSizeBoundIsDropped) {
    withConsent(true);
    // One byte over the bound. The gate stays at -1 here, whereas garbage of a permitted size
    // moves it to 1, which shows that the body never got to the parser.
    server.addText(PromoEndpoints::kPath, std::string(Kelvaro::kMaxAnswerBytes + 1, ' '));
    start();
    EXPECT_EQ(Kelvaro::getAuthLoaded(), -1) << "no answer was handled";
    EXPECT_EQ(logCount("[KELVARO]  [++++++++ANSWER"), 0);
    EXPECT_TRUE(log.contains("[Http] GET")) << "the failure is logged";
    EXPECT_FALSE(Kelvaro::moreGamesEnable());
}

TEST_F(KelvaroFixture, AnAnswerStillOnItsWayWhenTheClientIsDisposedReachesNoLaterRun) {
    withConsent(true);
    // The server takes the request but holds the answer back, so dispose runs while it is still
    // open.
    server.setBehaviour(PromoEndpoints::kPath, {.held = true});
    Kelvaro::initWithData(kKey);
    ASSERT_TRUE(test::waitOnSockets(*http, [&] { return sent(PromoEndpoints::kAuthRoute).size() == 1; }));
    Kelvaro::dispose();
    withConsent(true);
    // A plain init sends nothing by itself, so the one answer awaited below belongs to the
    // disposed run. Had it been taken, the gate and the master id would no longer be 0.
    Kelvaro::init(kKey);
    server.clearBehaviour(PromoEndpoints::kPath);
    ASSERT_TRUE(server.waitForAnswers(1, 20000));
    deliver();
    EXPECT_EQ(Kelvaro::getAuthLoaded(), 0);
    EXPECT_EQ(Kelvaro::master_id(), 0);
}

TEST_F(KelvaroFixture, ARefusedKeyStillKeepsTheMasterId) {
    withConsent(true);
    endpoints.setAnswer(PromoEndpoints::kAuthRoute, Answer::Unsuccessful);
    start();
    // The id is read from the answer even though the answer reports failure.
    EXPECT_EQ(Kelvaro::master_id(), PromoEndpoints::kFirstMasterId);
    EXPECT_FALSE(Kelvaro::moreGamesEnable());
}

TEST_F(KelvaroFixture, HugeListsAreCutToTheirBound) {
    withConsent(true);
    endpoints.setAnswer(PromoEndpoints::kAuthRoute, Answer::HugeList);
    endpoints.setAnswer(PromoEndpoints::kCampaignRoute, Answer::HugeList);
    start();
    Kelvaro::requestCampaign();
    deliver();
    ASSERT_TRUE(Kelvaro::moreAppsList());
    EXPECT_EQ(Kelvaro::moreAppsList()->games.size(), PromoList::kMaxGames);
    ASSERT_TRUE(Kelvaro::dataNextLoaded());
    EXPECT_EQ(Kelvaro::dataNextLoaded()->games.size(), KelvaroBanner::kMaxGames)
        << "a banner shows a few games";
    // The authentication answer brings a games list and banner data, and the campaign answer
    // brings banner data again, which makes three cuts.
    EXPECT_GE(logCount("only the first 200 are used"), 3);
}

TEST_F(KelvaroFixture, CampaignAnswersBecomeTheNextBannerData) {
    withConsent(true);
    start();
    ASSERT_TRUE(Kelvaro::dataNextLoaded()) << "the authentication answer's banners";
    EXPECT_EQ(Kelvaro::dataNextLoaded()->games.size(), 5u);
    // An answer with a total of 0 is still valid and replaces the five games from the start,
    // unlike one without games, which is logged as an error.
    endpoints.setAnswer(PromoEndpoints::kCampaignRoute, Answer::ZeroTotal);
    Kelvaro::requestCampaign();
    deliver();
    EXPECT_EQ(Kelvaro::dataNextLoaded()->total, 0);
}

// Neither init, a campaign request nor the passing of the gate time may send anything before
// initByEvent. The second initByEvent must not repeat the request, and the request goes out even
// with withConsent(false).
TEST_F(KelvaroFixture, NothingIsSentBeforeTheStart) {
    Kelvaro::init(kKey);
    Kelvaro::requestCampaign();
    h.advanceMs(Kelvaro::kAuthGateMs);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(Kelvaro::inited());
    withConsent(false);
    Kelvaro::initByEvent();
    Kelvaro::initByEvent();
    deliver();
    EXPECT_EQ(sent(PromoEndpoints::kAuthRoute).size(), 1u);
    EXPECT_EQ(sent(PromoEndpoints::kAuthRoute)[0].queryValue("key"), kKey);
}

}  // namespace tov::testing
