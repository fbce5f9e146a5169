#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SalonDrawing.h"
#include "localization/PackagedTable.h"
#include "platform/core/Log.h"
#include "platform/host/Harness.h"
#include "platform/library/AssetPaths.h"
#include "platform/library/Library.h"
#include "platform/sound/NullSoundBackend.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/Paths.h"
#include "stages/HairSalonBot.h"
#include "stages/HairSalonScene.h"
#include "stages/StandInRoot.h"

namespace tov::test {

// The salon drawn by SalonDrawing on the stand-in root, with the game's sounds on the null
// backend and a bot for the pointer work. The scene has run its first frame.
class SalonSceneTest : public ::testing::Test {
protected:
    SalonSceneTest() {
        Log::setEchoToStderr(false);
        PackagedTable::setFolder(TOV_SOURCE_DIR "/assets/text");
        _data = std::filesystem::temp_directory_path() / ("tov-salon-" + std::to_string(::getpid()));
        Paths::setDataDir(_data);
        SoundMixer::setCurrent(&mixer);
        root = std::make_shared<StandInRoot>();
        harness.stage().addChild(root);
    }
    ~SalonSceneTest() override {
        harness.stage().removeChildren();
        root.reset();
        scene.reset();
        HairSalonScene::setRandomSource({});
        SoundMixer::setCurrent(nullptr);
        Paths::setDataDir({});
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
    }

    void SetUp() override { open(drawing.create("HairSalonScene")); }

    void open(std::shared_ptr<MovieClip> clip) {
        scene = std::dynamic_pointer_cast<HairSalonScene>(clip);
        ASSERT_TRUE(scene);
        root->host(scene);
        harness.advanceFrames(1);
        bot = std::make_unique<HairSalonBot>(harness, *scene);
    }

    // The game's own symbol library, read once.
    static std::shared_ptr<Library> gameLibrary() {
        static auto result = Library::load(AssetPaths::at(TOV_SOURCE_DIR "/assets"));
        EXPECT_TRUE(result.library) << (result.errors.empty() ? "" : result.errors.front());
        return result.library;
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
    std::size_t played(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : backend.events())
            n += e.action == NullSoundBackend::Action::Play && e.name == name;
        return n;
    }

    Harness harness;
    NullSoundBackend backend{harness.runtime().scheduler()};
    SoundMixer mixer{backend, SoundLibrary::load(TOV_SOURCE_DIR "/assets/sounds/manifest.json"),
                     harness.runtime().scheduler()};
    SalonDrawing drawing;
    std::shared_ptr<StandInRoot> root;
    std::shared_ptr<HairSalonScene> scene;
    std::unique_ptr<HairSalonBot> bot;

private:
    std::filesystem::path _data;
};

}  // namespace tov::test
