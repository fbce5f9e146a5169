#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "app/ConsentLayer.h"
#include "app/Game.h"
#include "app/StartScreen.h"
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
        options.serviceUrl = "http://127.0.0.1:1/";
    }
    template <class Pred>
    bool pumpUntil(Game& game, Pred done) {
        for (int i = 0; i < 200 && !done(); ++i) game.headlessFrame();
        return done();
    }

    static bool showsLanguagePicker(const MovieClip& screen) {
        for (int i = 0; i < screen.numChildren(); ++i) {
            auto* box = dynamic_cast<LanguagesComboBox*>(screen.getChildAt(i).get());
            if (box && box->holdsPicker()) return true;
        }
        return false;
    }
    static std::shared_ptr<DisplayObjectContainer> topLayer(Harness& h) {
        return std::dynamic_pointer_cast<DisplayObjectContainer>(
            h.stage().getChildAt(h.stage().numChildren() - 1));
    }

    CommandLine options;
};

TEST_F(GameStartTest, PlayAppearsOnceConsentIsSettledAndOpensTheSalonUnderTheConsentLayer) {
    Game game(options);
    ASSERT_EQ(game.openServices(true, false), "");
    ASSERT_TRUE(game.showStart());
    Harness h(game.runtime());
    StartScreen& start = *game.startScreen();
    EXPECT_EQ(start.playButton(), nullptr) << "nothing to press before consent is settled";

    ASSERT_TRUE(pumpUntil(game, [&] { return start.playButton() != nullptr; }));
    EXPECT_TRUE(BootUp::instance().isInit());
    auto consentLayer = topLayer(h);
    EXPECT_EQ(consentLayer.get(), game.consentLayer());
    EXPECT_NE(consentLayer->getChildByName("privacyTxtMc"), nullptr)
        << "the settings button on the start screen";

    EXPECT_EQ(h.stage().getChildAt(0).get(), game.root()) << "the start screen lies under the consent layer";
    EXPECT_EQ(dynamic_cast<HairSalonScene*>(game.root()->scene().get()), nullptr) << "no stage before play";
    h.advanceFrames(2);
    EXPECT_TRUE(showsLanguagePicker(*game.root()->scene()));

    h.tap(h.centreOf(*start.playButton()).x, h.centreOf(*start.playButton()).y);
    EXPECT_NE(dynamic_cast<HairSalonScene*>(game.root()->scene().get()), nullptr);
    EXPECT_EQ(start.playButton(), nullptr);
    EXPECT_EQ(h.stage().getChildAt(0).get(), game.root());
    auto top = topLayer(h);
    EXPECT_EQ(BootUp::shared()->parent(), top.get()) << "consent popups still come up over the stage";
    EXPECT_EQ(top->getChildByName("privacyTxtMc"), nullptr)
        << "the settings button stays on the start screen";
}

// Where the start's pieces go comes from the library's places.
TEST_F(GameStartTest, TheSettingsButtonAndThePlayButtonGoWhereTheLibraryPlacesThem) {
    Game game(options);
    ASSERT_EQ(game.openServices(true, false), "");
    ASSERT_TRUE(game.showStart());
    ConsentLayer& layer = *game.consentLayer();
    StartScreen& start = *game.startScreen();
    ASSERT_TRUE(pumpUntil(game, [&] { return start.playButton() != nullptr; }));

    auto corner = layer.getChildByName("settingsCornerAt");
    ASSERT_NE(corner, nullptr);
    ASSERT_NE(layer.settingsButton(), nullptr);
    EXPECT_EQ(layer.settingsButton()->x(), corner->x());
    EXPECT_EQ(layer.settingsButton()->y(), corner->y());
    EXPECT_EQ(layer.getChildByName("bar_content"), nullptr) << "the bar clears away with the layer";
    EXPECT_EQ(layer.getChildByName("background"), nullptr);

    auto playAt = start.getChildByName("playAt");
    ASSERT_NE(playAt, nullptr);
    EXPECT_EQ(start.playButton()->x(), playAt->x());
    EXPECT_EQ(start.playButton()->y(), playAt->y());
    EXPECT_EQ(start.playButton()->scaleX(), playAt->scaleX());
    EXPECT_NE(start.getChildByName("mother"), nullptr);
}

// The parental gate's first three questions after a start.
std::vector<std::string> gateQuestionsAfterStart(const CommandLine& options) {
    GM::seed(1);  // what every start found before it was seeded
    Game game(options);
    std::vector<std::string> questions;
    for (int i = 0; i < 3; ++i) questions.push_back(ParentsTaskQuiz().task());
    return questions;
}

TEST_F(GameStartTest, TheParentalGateAsksOtherQuestionsAtEachStartAndTheSameOnesWithASeed) {
    EXPECT_NE(gateQuestionsAfterStart(options), gateQuestionsAfterStart(options));
    options.seed = 5;
    EXPECT_EQ(gateQuestionsAfterStart(options), gateQuestionsAfterStart(options));
}

// A --service-url, the consent server it sets and what the refusal says ("" when accepted).
struct ServiceUrlCase {
    std::string given;
    std::string base;
    std::string refusal;
};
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
