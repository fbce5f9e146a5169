#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "localization/PackagedTable.h"
#include "platform/core/Log.h"
#include "platform/host/Harness.h"
#include "platform/library/AssetPaths.h"
#include "platform/library/Library.h"
#include "platform/sound/NullSoundBackend.h"
#include "platform/sound/SoundMixer.h"
#include "stages/GameData.h"
#include "stages/SoundPlayControl.h"
#include "stages/StandInRoot.h"

namespace tov::test {

// A page of the game's library on the stand-in root over the dress-up scene, with the game's
// sounds on the null backend. The page has run its first frame.
class DressUpFixture : public ::testing::Test {
protected:
    DressUpFixture() {
        Log::setEchoToStderr(false);
        PackagedTable::setFolder(TOV_SOURCE_DIR "/assets/text");
        SoundMixer::setCurrent(&mixer);
        SoundPlayControl::reset();
        GameData::reset();
        harness.stage().addChild(root);
    }
    ~DressUpFixture() override {
        harness.stage().removeChildren();
        SoundPlayControl::reset();
        SoundMixer::setCurrent(nullptr);
        GameData::reset();
    }

    static std::shared_ptr<Library> library() {
        static auto result = Library::load(AssetPaths::at(TOV_SOURCE_DIR "/assets"));
        EXPECT_TRUE(result.library) << (result.errors.empty() ? "" : result.errors.front());
        return result.library;
    }

    // The dress-up scene as the root keeps it, and the page over it.
    template <class Page>
    std::shared_ptr<Page> open(const char* linkage) {
        scene = library()->create("DressUpScene");
        root->setBgMc(scene);
        auto page = std::dynamic_pointer_cast<Page>(library()->create(linkage));
        EXPECT_TRUE(page) << linkage;
        root->host(page);
        harness.advanceFrames(1);
        return page;
    }

    std::shared_ptr<MovieClip> layer(const std::string& name) const {
        return scene->getChild<MovieClip>(name);
    }
    // The layer's picture, 0 while it is hidden.
    int shown(const std::string& name) const {
        auto clip = layer(name);
        return clip && clip->visible() ? clip->currentFrame() : 0;
    }
    // Taps the middle of the descendant at path, which must be there and visible.
    void tap(const MovieClip& within, const std::string& path) {
        auto target = within.getChildByPath(path);
        ASSERT_TRUE(target && target->visible()) << path;
        Point at = harness.centreOf(*target);
        harness.tap(at.x, at.y);
        harness.advanceFrames(1);
    }
    std::size_t events(NullSoundBackend::Action action, const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : backend.events()) n += e.action == action && e.name == name;
        return n;
    }

    Harness harness;
    NullSoundBackend backend{harness.runtime().scheduler()};
    SoundMixer mixer{backend, SoundLibrary::load(TOV_SOURCE_DIR "/assets/sounds/manifest.json"),
                     harness.runtime().scheduler()};
    std::shared_ptr<StandInRoot> root = std::make_shared<StandInRoot>();
    std::shared_ptr<MovieClip> scene;
};

}  // namespace tov::test
