#pragma once
#include <memory>
#include <string>

#include "StagePageFixture.h"
#include "stages/GameData.h"

namespace tov::test {

// A page of T over the dress-up scene, which the stand-in root keeps as its bgMc; the working
// record starts and ends at its defaults.
template <class T>
class DressUpFixture : public StagePageTest<T> {
protected:
    DressUpFixture() { GameData::reset(); }
    ~DressUpFixture() override { GameData::reset(); }

    void openOnScene(const char* linkage) {
        scene = this->gameLibrary()->create("DressUpScene");
        ASSERT_TRUE(scene);
        this->root->setBgMc(scene);
        this->open(linkage);
    }
    std::shared_ptr<MovieClip> layer(const std::string& name) const {
        return scene->getChild<MovieClip>(name);
    }
    // The layer's picture, 0 while it is hidden.
    int shown(const std::string& name) const {
        auto clip = layer(name);
        return clip && clip->visible() ? clip->currentFrame() : 0;
    }
    std::size_t stopped(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : this->backend.events())
            n += e.action == NullSoundBackend::Action::Stop && e.name == name;
        return n;
    }

    std::shared_ptr<MovieClip> scene;
};

}  // namespace tov::test
