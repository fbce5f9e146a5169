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
#include "stages/SoundPlayControl.h"
#include "stages/StandInRoot.h"
#include "stages/StepScene.h"

namespace tov::test {

// What the stage tests share: the stand-in root on the harness's stage, the game's sounds on the
// null backend, a data folder of their own, and the game's symbol library.
class StageSceneTest : public ::testing::Test {
protected:
    StageSceneTest() {
        Log::setEchoToStderr(false);
        PackagedTable::setFolder(TOV_SOURCE_DIR "/assets/text");
        // The process id keeps test processes that run side by side out of each other's data
        // folder.
        _data = std::filesystem::temp_directory_path() / ("tov-stage-" + std::to_string(::getpid()));
        Paths::setDataDir(_data);
        SoundPlayControl::reset();
        SoundMixer::setCurrent(&mixer);
        root = std::make_shared<StandInRoot>();
        harness.stage().addChild(root);
    }
    ~StageSceneTest() override {
        harness.stage().removeChildren();
        root.reset();
        // An empty source drops whatever random source a test installed, so it cannot reach the
        // next test.
        StepScene::setRandomSource({});
        SoundPlayControl::reset();
        SoundMixer::setCurrent(nullptr);
        Paths::setDataDir({});
        // With an error code remove_all reports failure instead of throwing, which would end the
        // process if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
    }

    // The game's own symbol library, read once.
    static std::shared_ptr<Library> gameLibrary() {
        static auto result = Library::load(AssetPaths::at(TOV_SOURCE_DIR "/assets"));
        // EXPECT, because ASSERT needs a function that returns void. After a failed load the
        // caller gets a null pointer.
        EXPECT_TRUE(result.library) << (result.errors.empty() ? "" : result.errors.front());
        return result.library;
    }

    std::size_t played(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : backend.events())
            n += e.action == NullSoundBackend::Action::Play && e.name == name;
        return n;
    }

    // Must come before the backend and the mixer, whose initialisers ask it for the scheduler.
    Harness harness;
    NullSoundBackend backend{harness.runtime().scheduler()};
    SoundMixer mixer{backend, SoundLibrary::load(TOV_SOURCE_DIR "/assets/sounds/manifest.json"),
                     harness.runtime().scheduler()};
    std::shared_ptr<StandInRoot> root;

private:
    std::filesystem::path _data;
};

}  // namespace tov::test
