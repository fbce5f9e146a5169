/*
 * Helpers over the root's virtual accessors; a missing string table, holder or toggle makes them
 * do nothing or answer false.
 */
#include "stages/GameRoot.h"

#include "platform/core/MovieClip.h"

namespace tov {

void GameRoot::locTx(const Localization::FieldPtr& tf, const std::string& key, int maxLine, bool redraw,
                     const std::string& toCase) {
    if (Localization* loc = LOC()) loc->locText(tf, key, maxLine, redraw, toCase);
}

bool GameRoot::soundOn() const {
    auto holder = musicBtn();
    auto toggle = holder ? holder->getChild<MovieClip>("musicBtn") : nullptr;
    return toggle && toggle->currentFrame() == 1;
}

GameRoot* GameRoot::of(DisplayObject& object) {
    // Also null when the outermost localization root is not a GameRoot.
    return dynamic_cast<GameRoot*>(LocalizationRoot::of(object));
}

}  // namespace tov
