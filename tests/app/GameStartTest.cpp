/*
 * Runs a whole Game on headless frames with no consent server to reach and follows it from the
 * consent popups through the preloader and the start page to the salon. The fixture fills the
 * command line options, a test adjusts them, and only then is a Game built from them. Services are
 * opened before the start is shown, and an empty string from openServices means they were
 * accepted. Other tests cover the seeding of the parental gate and how a service address becomes
 * the base of both the consent and the promotion service.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "app/Game.h"
#include "app/RootScene.h"
#include "localization/LanguagesComboBox.h"
#include "platform/core/Log.h"
#include "platform/host/Harness.h"
#include "platform/library/Library.h"
#include "platform/storage/Paths.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentServer.h"
#include "privacy/GM.h"
#include "privacy/ParentsTaskQuiz.h"
#include "promo/Path.h"
#include "stages/HairSalonScene.h"
#include "stages/UIStartPage.h"
#include "stages/UITransitionPage.h"
#include "tests/app/GameLibraryTest.h"
#include "tov/BuildConfig.h"

namespace tov {
namespace {

// A start with no consent server to reach: the built-in answer settles consent at once.
class GameStartTest : public test::GameLibraryTest {
protected:
    void SetUp() override {
        GameLibraryTest::SetUp();
        options.headless = true;
        options.dataDir = dir.string();
        // With nothing listening on port 1 of the loopback address, a connection is refused
        // without leaving the machine.
        options.serviceUrl = "http://127.0.0.1:1/";
    }
    template <class Pred>
    bool pumpUntil(Game& game, Pred done, int maxFrames = 200) {
        // The condition is checked before each frame, so a state already reached runs no frame at
        // all, and the last call after the loop sees the result of the final frame. It is called
        // again after it has turned true, so it must have no side effects.
        for (int i = 0; i < maxFrames && !done(); ++i) game.headlessFrame();
        return done();
    }

    // Looks at the direct children only; a combo box counts once it holds its picker, not by
    // merely being there.
    static bool showsLanguagePicker(const MovieClip& screen) {
        for (int i = 0; i < screen.numChildren(); ++i) {
            auto* box = dynamic_cast<LanguagesComboBox*>(screen.getChildAt(i).get());
            if (box && box->holdsPicker()) return true;
        }
        return false;
    }

    CommandLine options;
};

TEST_F(GameStartTest, TheRootStartsUnderTheConsentPopupsAndPlayOpensTheSalonThroughTheMap) {
    Game game(options);
    ASSERT_EQ(game.openServices(true, false), "");
    ASSERT_TRUE(game.showStart());
    // The harness drives the game's own runtime, so its taps and frames reach the same stage as
    // the root.
    Harness h(game.runtime());
    RootScene& root = *game.root();
    EXPECT_EQ(h.stage().getChildAt(0).get(), &root);
    EXPECT_EQ(BootUp::shared()->parent(), &root) << "the consent popups come up inside the root";
    EXPECT_EQ(root.currentFrame(), RootScene::kPreloaderFrame);
    // The bar has to be there now, or its absence after the preloader would prove nothing.
    ASSERT_NE(root.barContent(), nullptr);

    // No server answers: the built-in answer settles consent, then the preloader runs.
    ASSERT_TRUE(pumpUntil(
        game, [&] { return root.currentLabel() == RootScene::kStart; }, 30 * 20));
    EXPECT_TRUE(BootUp::instance().isInit());
    EXPECT_EQ(root.barContent(), nullptr) << "the preloader goes with its frame";
    auto* page = dynamic_cast<UIStartPage*>(root.screen().get());
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->getChildByName("privacyTxtMc"), nullptr) << "the settings button on the start page";
    h.advanceFrames(2);
    EXPECT_TRUE(showsLanguagePicker(*page));

    // The desktop has no ads: play leads straight to the map.
    auto play = page->getChildByName("playBtn");
    h.tap(h.centreOf(*play).x, h.centreOf(*play).y);
    EXPECT_EQ(root.currentLabel(), "hairsalon");
    EXPECT_NE(dynamic_cast<HairSalonScene*>(root.screen().get()), nullptr);
    EXPECT_EQ(root.map().waitingStage(), 1);
}

// The parental gate's first three questions after a start.
std::vector<std::string> gateQuestionsAfterStart(const CommandLine& options) {
    // Both calls begin from the same generator state, so a difference between their questions can
    // only come from building the Game, which has to follow this line.
    GM::seed(1);  // what every start found before it was seeded
    Game game(options);
    std::vector<std::string> questions;
    for (int i = 0; i < 3; ++i) questions.push_back(ParentsTaskQuiz().task());
    return questions;
}

TEST_F(GameStartTest, TheParentalGateAsksOtherQuestionsAtEachStartAndTheSameOnesWithASeed) {
    // Three questions are compared as one list, so a single question that happens to repeat does
    // not fail the test.
    EXPECT_NE(gateQuestionsAfterStart(options), gateQuestionsAfterStart(options));
    options.seed = 5;
    EXPECT_EQ(gateQuestionsAfterStart(options), gateQuestionsAfterStart(options));
}

// A --service-url, the consent server it sets and what the refusal says ("" when accepted).
struct ServiceUrlCase {
    // A refused address leaves base empty, and the test then does not compare the consent server's
    // base.
    std::string given;
    std::string base;
    std::string refusal;
};
// GoogleTest finds this by argument lookup and prints the address in its messages instead of the
// bytes of the struct.
void PrintTo(const ServiceUrlCase& c, std::ostream* out) {
    *out << c.given;
}

class GameServiceUrlTest : public GameStartTest, public ::testing::WithParamInterface<ServiceUrlCase> {};

TEST_P(GameServiceUrlTest, IsTakenAsTheServicesFolderOrRefusedSayingWhy) {
    options.serviceUrl = GetParam().given;
    Game game(options);
    const std::string expected =
        GetParam().refusal.empty() ? "" : "--service-url " + GetParam().given + ": " + GetParam().refusal;
    EXPECT_EQ(game.openServices(true, false), expected);
    if (expected.empty()) {
        EXPECT_EQ(ConsentServer::base(), GetParam().base);
    }
    // The promotion service goes where the consent service goes, and nowhere on a refusal.
    EXPECT_EQ(Path::base(), expected.empty() ? GetParam().base : std::string(build::kPromoBaseUrl));
}

TEST_F(GameStartTest, TheLocalServerServesThePromotionServiceToo) {
    // The address set by the fixture is cleared so that the local server, asked for by the second
    // argument below, supplies the base. Its port is not fixed, so only the part before it is
    // compared.
    options.serviceUrl.clear();
    Game game(options);
    ASSERT_EQ(game.openServices(true, true), "");
    EXPECT_TRUE(ConsentServer::base().starts_with("http://127.0.0.1:")) << ConsentServer::base();
    EXPECT_EQ(Path::base(), ConsentServer::base());
}

const std::string kInTheClear =
    "plain http only reaches this machine (127.0.0.1, ::1 or localhost): use https";

INSTANTIATE_TEST_SUITE_P(
    ServiceUrls, GameServiceUrlTest,
    ::testing::Values(ServiceUrlCase{"http://127.0.0.1:1/", "http://127.0.0.1:1/", ""},
                      ServiceUrlCase{"http://127.0.0.1:1", "http://127.0.0.1:1/", ""},
                      ServiceUrlCase{"http://[::1]:1/tovaleen", "http://[::1]:1/tovaleen/", ""},
                      ServiceUrlCase{"https://consent.example.invalid", "https://consent.example.invalid/",
                                     ""},
                      ServiceUrlCase{"http://consent.example.invalid/", "", kInTheClear},
                      ServiceUrlCase{"http://consent.example.invalid", "", kInTheClear},
                      ServiceUrlCase{"ftp://127.0.0.1/", "", "not an https or http address"},
                      ServiceUrlCase{"127.0.0.1:8080", "", "not an https or http address"},
                      ServiceUrlCase{"https://", "", "no host name, or a user name before it"},
                      ServiceUrlCase{"http://me@127.0.0.1/", "", "no host name, or a user name before it"},
                      ServiceUrlCase{"http://127.0.0.1:1/?x=1", "", "the address must end in \"/\""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace tov
