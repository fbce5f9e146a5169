#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "app/ConsentSession.h"
#include "app/GameStart.h"
#include "app/SceneSound.h"
#include "localization/LanguagesComboBox.h"
#include "platform/core/Log.h"
#include "platform/host/Harness.h"
#include "platform/library/Library.h"
#include "platform/storage/Paths.h"
#include "privacy/BootUp.h"
#include "stages/HairSalonScene.h"
#include "tests/app/GameLibraryTest.h"

namespace tov {
namespace {

// A start with no consent server to reach: the built-in answer settles consent at once.
class GameStartTest : public test::GameLibraryTest {
protected:
    GameStartTest() : GameLibraryTest("tov-game-start-test") {}
    void SetUp() override {
        GameLibraryTest::SetUp();
        Paths::setDataDir(dir);
        options.serviceUrl = "http://127.0.0.1:1/";
    }
    template <class Pred>
    bool pumpUntil(ConsentSession& session, Pred done) {
        for (int i = 0; i < 200 && !done(); ++i) session.headlessFrame(h.runtime().scheduler());
        return done();
    }

    static bool showsLanguagePicker(const MovieClip& screen) {
        for (int i = 0; i < screen.numChildren(); ++i) {
            auto* box = dynamic_cast<LanguagesComboBox*>(screen.getChildAt(i).get());
            if (box && box->holdsPicker()) return true;
        }
        return false;
    }
    std::shared_ptr<DisplayObjectContainer> topLayer() {
        return std::dynamic_pointer_cast<DisplayObjectContainer>(
            h.stage().getChildAt(h.stage().numChildren() - 1));
    }

    CommandLine options;
    Harness h;
};

TEST_F(GameStartTest, PlayAppearsOnceConsentIsSettledAndOpensTheSalonUnderTheConsentLayer) {
    SceneSound sound(h.runtime().scheduler(), false);
    ConsentSession session(h.runtime().scheduler(), options, false);
    ASSERT_EQ(session.error(), "");
    GameStart start(h.stage());
    EXPECT_EQ(start.playButton(), nullptr) << "nothing to press before consent is settled";

    ASSERT_TRUE(pumpUntil(session, [&] { return start.playButton() != nullptr; }));
    EXPECT_TRUE(BootUp::instance().isInit());
    auto consentLayer = topLayer();
    EXPECT_NE(consentLayer->getChildByName("privacyTxtMc"), nullptr)
        << "the settings button on the start screen";

    EXPECT_EQ(h.stage().getChildAt(0).get(), &start.root())
        << "the start screen lies under the consent layer";
    EXPECT_EQ(dynamic_cast<HairSalonScene*>(start.root().scene().get()), nullptr) << "no stage before play";
    h.advanceFrames(2);
    EXPECT_TRUE(showsLanguagePicker(*start.root().scene()));

    h.tap(h.centreOf(*start.playButton()).x, h.centreOf(*start.playButton()).y);
    EXPECT_NE(dynamic_cast<HairSalonScene*>(start.root().scene().get()), nullptr);
    EXPECT_EQ(start.playButton(), nullptr);
    EXPECT_EQ(h.stage().getChildAt(0).get(), &start.root());
    auto top = topLayer();
    EXPECT_EQ(BootUp::shared()->parent(), top.get()) << "consent popups still come up over the stage";
    EXPECT_EQ(top->getChildByName("privacyTxtMc"), nullptr)
        << "the settings button stays on the start screen";
}

TEST_F(GameStartTest, AConsentServerInTheClearIsRefused) {
    options.serviceUrl = "http://consent.example.invalid/";
    ConsentSession session(h.runtime().scheduler(), options, false);
    EXPECT_NE(session.error(), "");
}

}  // namespace
}  // namespace tov
