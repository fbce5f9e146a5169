#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "app/Game.h"
#include "app/RootScene.h"
#include "platform/device/SimulatedChartboostPlugin.h"
#include "platform/device/SimulatedRatingService.h"
#include "platform/render/TextField.h"
#include "promo/Kelvaro.h"
#include "stages/UITransitionPage.h"
#include "tests/ads/AdsFixture.h"

namespace tov::testing {

// The game's root scene on the headless runtime with the real consent bootstrap (against the
// local server of ConsentFixture), the game's stages and the simulated ad networks of
// AdsFixture with the rating service; ads close by themselves after a second.
class RootFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Other tests of this binary may have taken the shared library away.
        if (!Library::shared()) {
            ASSERT_TRUE(Library::installGameLibrary(std::cerr));
        }
        h.stage().removeChild(ConsentFixture::root.get());
        adMob->setAutoCloseMs(1000);
        chartboost = std::make_shared<SimulatedChartboostPlugin>(appSwitch);
        chartboost->setAutoCloseMs(1000);
        rating = std::make_shared<SimulatedRatingService>(appSwitch);
    }
    void TearDown() override {
        if (game) h.stage().removeChild(game.get());
        game.reset();
        Kelvaro::dispose();
        AdsFixture::TearDown();
    }
    RootScene& make() {
        game = std::make_shared<RootScene>(
            scenes, RootScene::Services{h.runtime().stagePtr(), adMob, chartboost, rating});
        EXPECT_TRUE(game->built());
        h.stage().addChild(game);
        return *game;
    }
    RootScene& launch() {
        make().startUp();
        return *game;
    }
    std::string percentText() const {
        auto text = game->barContent() ? game->barContent()->getChild<TextField>("Loader_txt") : nullptr;
        return text ? text->text() : "";
    }
    bool onStart() const { return game->currentLabel() == RootScene::kStart; }
    // Taps the map's waiting tile.
    void tapTile() {
        MovieClip* tile = game->map().tile(game->map().waitingStage());
        ASSERT_NE(tile, nullptr);
        const Point p = h.centreOf(*tile);
        h.tap(p.x, p.y);
    }

    SceneRegistry scenes = Game::scenes();
    std::shared_ptr<SimulatedChartboostPlugin> chartboost;
    std::shared_ptr<SimulatedRatingService> rating;
    std::shared_ptr<RootScene> game;
};

}  // namespace tov::testing
