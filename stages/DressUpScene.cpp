/*
 * Turns a layer record into what the clips show: an entry hides its layer or picks its frame, and
 * g3n then copies the visibility and frame of g3. The record is only read here; showLayer()
 * changes the view and leaves TPL_DATA alone.
 */
#include "stages/DressUpScene.h"

#include <string>

#include "platform/library/ClipRegistration.h"

namespace tov {
namespace {

const ClipRegistration<DressUpScene> registration{
    DressUpScene::kLinkage, {.children = {"g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g3n"}}};

void show(MovieClip& scene, int layer, int picture) {
    auto clip = scene.getChild<MovieClip>("g" + std::to_string(layer));
    if (!clip) return;
    // A hidden layer keeps the frame it had, since there is no frame 0 to go to.
    clip->setVisible(picture > 0);
    if (picture > 0) clip->gotoAndStop(picture);
}

void followG3(MovieClip& scene) {
    auto g3 = scene.getChild<MovieClip>("g3");
    auto g3n = scene.getChild<MovieClip>("g3n");
    if (!g3 || !g3n) return;
    g3n->setVisible(g3->visible());
    g3n->gotoAndStop(g3->currentFrame());
}

}  // namespace

DressUpScene::DressUpScene(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    stop();
    apply(*this, GameData::TPL_DATA);
}

void DressUpScene::apply(MovieClip& scene, const GameData::Record& record) {
    // Entry 0 is unused, and a record shorter than nine entries leaves the remaining layers as
    // they are.
    for (int i = 1; i <= kLayers && i < static_cast<int>(record.size()); ++i)
        show(scene, i, record[static_cast<std::size_t>(i)]);
    followG3(scene);
}

void DressUpScene::showLayer(MovieClip& scene, int layer, int picture) {
    show(scene, layer, picture);
    followG3(scene);
}

}  // namespace tov
