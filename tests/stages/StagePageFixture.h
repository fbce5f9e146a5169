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
#include "stages/SoundPlayControl.h"
#include "stages/StandInRoot.h"

namespace tov::test {

// A stage page of T built from the game's own library on the stand-in root, with the game's
// sounds on the null backend; the page has run its first frame.
template <class T>
class StagePageTest : public ::testing::Test {
protected:
    StagePageTest() {
        Log::setEchoToStderr(false);
        PackagedTable::setFolder(TOV_SOURCE_DIR "/assets/text");
        SoundPlayControl::reset();
        SoundMixer::setCurrent(&mixer);
        root = std::make_shared<StandInRoot>();
        harness.stage().addChild(root);
    }
    ~StagePageTest() override {
        // The stage is emptied and both pointers dropped while the mixer is still current. This
        // body runs before the members are destroyed, so the current mixer is cleared before the
        // mixer itself goes.
        harness.stage().removeChildren();
        root.reset();
        page.reset();
        SoundPlayControl::reset();
        SoundMixer::setCurrent(nullptr);
    }

    void open(const char* linkage) {
        // A static in a member of a class template: the library is loaded once per page type T,
        // not once per test.
        static auto result = Library::load(AssetPaths::at(TOV_SOURCE_DIR "/assets"));
        ASSERT_TRUE(result.library) << (result.errors.empty() ? "" : result.errors.front());
        page = std::dynamic_pointer_cast<T>(result.library->create(linkage));
        ASSERT_TRUE(page);
        root->host(page);
        harness.advanceFrames(1);
    }

    template <class C = MovieClip>
    std::shared_ptr<C> child(const std::string& path) const {
        return page->template getDescendant<C>(path);
    }
    void tapAt(const std::string& path) {
        auto c = child<DisplayObject>(path);
        ASSERT_TRUE(c) << path;
        Point p = harness.centreOf(*c);
        harness.pointerMove(p.x, p.y);
        harness.tap(p.x, p.y);
        harness.advanceFrames(1);
    }
    std::size_t played(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : backend.events())
            n += e.action == NullSoundBackend::Action::Play && e.name == name;
        return n;
    }

    // Declared before the backend and the mixer, which take its scheduler, and so destroyed after
    // them.
    Harness harness;
    NullSoundBackend backend{harness.runtime().scheduler()};
    SoundMixer mixer{backend, SoundLibrary::load(TOV_SOURCE_DIR "/assets/sounds/manifest.json"),
                     harness.runtime().scheduler()};
    std::shared_ptr<StandInRoot> root;
    std::shared_ptr<T> page;
};

}  // namespace tov::test
