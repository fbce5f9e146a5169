#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "localization/PackagedTable.h"
#include "platform/core/Log.h"
#include "platform/host/Harness.h"
#include "platform/library/AssetPaths.h"
#include "platform/library/Library.h"
#include "platform/sound/NullSoundBackend.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/Paths.h"
#include "stages/KitchenBot.h"
#include "stages/KitchenScene.h"
#include "stages/StandInRoot.h"

namespace tov::test {

// The game's own kitchen on the stand-in root, with the game's sounds on the null backend and a
// bot for the pointer work. The scene has run its first frame.
class KitchenSceneTest : public ::testing::Test {
protected:
    KitchenSceneTest() {
        Log::setEchoToStderr(false);
        PackagedTable::setFolder(TOV_SOURCE_DIR "/assets/text");
        _data = std::filesystem::temp_directory_path() / ("tov-kitchen-" + std::to_string(::getpid()));
        Paths::setDataDir(_data);
        SoundMixer::setCurrent(&mixer);
        root = std::make_shared<StandInRoot>();
        harness.stage().addChild(root);
    }
    ~KitchenSceneTest() override {
        harness.stage().removeChildren();
        root.reset();
        scene.reset();
        KitchenScene::setRandomSource({});
        SoundMixer::setCurrent(nullptr);
        Paths::setDataDir({});
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
    }

    void SetUp() override {
        auto library = gameLibrary();
        ASSERT_TRUE(library);
        scene = std::dynamic_pointer_cast<KitchenScene>(library->create("KitchenScene"));
        ASSERT_TRUE(scene);
        root->host(scene);
        harness.advanceFrames(1);
        bot = std::make_unique<KitchenBot>(harness, *scene);
    }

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
    std::shared_ptr<StandInRoot> root;
    std::shared_ptr<KitchenScene> scene;
    std::unique_ptr<KitchenBot> bot;

private:
    std::filesystem::path _data;
};

}  // namespace tov::test
