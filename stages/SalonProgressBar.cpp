/*
 * Puts a script on each of the panel's two frames, so moving the playhead is all a caller does to
 * switch between its states.
 */
#include "stages/SalonProgressBar.h"

#include "platform/library/ClipRegistration.h"
#include "stages/SoundScene.h"

namespace tov {
namespace {

const ClipRegistration<SalonProgressBar> registration{"SalonProgressBar", {.children = {"bar"}}};

}  // namespace

SalonProgressBar::SalonProgressBar(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    addFrameScript(1, [this] { enterHidden(); });
    addFrameScript(2, [this] { enterShown(); });
}

void SalonProgressBar::enterHidden() {
    stop();
    // The cast is to the interface, so the panel works in any scene that implements SoundScene.
    if (auto* scene = dynamic_cast<SoundScene*>(parent())) scene->sounds().stopLoops();
}

void SalonProgressBar::enterShown() {
    stop();
    if (auto bar = getChild<MovieClip>("bar")) bar->gotoAndStop(1);
}

}  // namespace tov
