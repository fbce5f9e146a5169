#pragma once
#include <memory>

#include "platform/core/MovieClip.h"
#include "platform/core/Stage.h"
#include "stages/StandInRoot.h"

namespace tov {

// A stage scene on a stand-in root, at the given depth of the stage, for as long as this lives
// (and no longer, so that the scene goes before the sound it plays).
class OpenScene {
public:
    // The backdrop, when given, becomes the root's dress-up scene under the stage scene.
    OpenScene(Stage& stage, std::shared_ptr<MovieClip> scene, int depth = -1,
              std::shared_ptr<MovieClip> backdrop = nullptr);
    ~OpenScene();
    OpenScene(const OpenScene&) = delete;
    OpenScene& operator=(const OpenScene&) = delete;

    StandInRoot& root() { return *_root; }
    MovieClip& scene() { return *_scene; }

private:
    Stage& _stage;
    std::shared_ptr<MovieClip> _scene;
    std::shared_ptr<StandInRoot> _root;
};

}  // namespace tov
