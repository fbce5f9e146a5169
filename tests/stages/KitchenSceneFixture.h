#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "StageSceneFixture.h"
#include "stages/KitchenBot.h"
#include "stages/KitchenScene.h"

namespace tov::test {

// The game's own kitchen on the stand-in root, with a bot for the pointer work. The scene has
// run its first frame.
class KitchenSceneTest : public StageSceneTest {
protected:
    void SetUp() override {
        auto library = gameLibrary();
        ASSERT_TRUE(library);
        scene = std::dynamic_pointer_cast<KitchenScene>(library->create("KitchenScene"));
        ASSERT_TRUE(scene);
        root->host(scene);
        harness.advanceFrames(1);
        bot = std::make_unique<KitchenBot>(harness, *scene);
    }

    std::shared_ptr<MovieClip> clip(const std::string& path) const { return bot->clip(path); }
    int frameOf(const std::string& path) const {
        auto c = clip(path);
        return c ? c->currentFrame() : -1;
    }
    int guide() const { return frameOf("arrowMc"); }
    // Runs frames until the named object is offered; false if it is not within maxFrames.
    bool waitForOffer(const std::string& name, int maxFrames = 600) {
        return harness.advanceUntil(
            [&] {
                auto o = bot->offered();
                return o && o->name() == name;
            },
            maxFrames);
    }
    // Waits for the named object and takes it.
    void takeOffered(const std::string& name) {
        ASSERT_TRUE(waitForOffer(name)) << name << " was never offered";
        bot->take(*bot->offered());
        ASSERT_NE(bot->held(), 1) << name << " did not come into the hand";
    }
    // Plays on until `until` holds.
    void playUntil(const std::function<bool()>& until, int maxFrames = 30 * 120) {
        ASSERT_TRUE(bot->play(maxFrames, until));
    }
    std::shared_ptr<KitchenScene> scene;
    std::unique_ptr<KitchenBot> bot;
};

}  // namespace tov::test
