/*
 * Keeps a scene on the stage for this object's lifetime; the root gets its backdrop before the
 * scene, and only a non-negative depth picks its index.
 */
#include "app/OpenScene.h"

namespace tov {

OpenScene::OpenScene(Stage& stage, std::shared_ptr<MovieClip> scene, int depth,
                     std::shared_ptr<MovieClip> backdrop)
    : _stage(stage), _scene(std::move(scene)), _root(std::make_shared<StandInRoot>()) {
    if (depth < 0)
        _stage.addChild(_root);
    else
        _stage.addChildAt(_root, depth);
    _root->setBgMc(std::move(backdrop));
    _root->host(_scene);
}

OpenScene::~OpenScene() {
    _stage.removeChild(_root.get());
}

}  // namespace tov
