#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SalonDrawing.h"
#include "StageSceneFixture.h"
#include "stages/HairSalonBot.h"
#include "stages/HairSalonScene.h"

namespace tov::test {

// The salon drawn by SalonDrawing on the stand-in root, with the game's sounds on the null
// backend and a bot for the pointer work. The scene has run its first frame.
class SalonSceneTest : public StageSceneTest {
protected:
    void SetUp() override { open(drawing.create("HairSalonScene")); }

    void open(std::shared_ptr<MovieClip> clip) {
        scene = std::dynamic_pointer_cast<HairSalonScene>(clip);
        ASSERT_TRUE(scene);
        root->host(scene);
        harness.advanceFrames(1);
        bot = std::make_unique<HairSalonBot>(harness, *scene);
    }

    std::shared_ptr<MovieClip> clip(const std::string& path) const { return bot->clip(path); }
    int frameOf(const std::string& path) const {
        auto c = clip(path);
        return c ? c->currentFrame() : -1;
    }
    // Runs frames until tool n is offered; false if it is not within maxFrames.
    bool waitForOffer(int n, int maxFrames = 400) {
        return harness.advanceUntil(
            [&] {
                auto t = bot->offeredTool();
                return t && t->name() == "tool" + std::to_string(n);
            },
            maxFrames);
    }
    // Waits for tool n and takes it.
    void takeTool(int n) {
        ASSERT_TRUE(waitForOffer(n)) << "tool" << n << " was never offered";
        bot->take(*bot->offeredTool());
        ASSERT_EQ(bot->toolInHand(), n);
    }
    SalonDrawing drawing;
    std::shared_ptr<HairSalonScene> scene;
    std::unique_ptr<HairSalonBot> bot;
};

}  // namespace tov::test
