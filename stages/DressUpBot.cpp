/*
 * Presses buttons by path with simulated pointer input and advances the harness's frames itself.
 * The other page actions are built on tap(), which waits until the target can be hit, presses it
 * and lets the page settle. Saving and printing then wait for the page to stop being busy before
 * they read the outcome.
 */
#include "stages/DressUpBot.h"

#include <cmath>

#include "stages/StageBot.h"
#include "stages/UIShowPage.h"

namespace tov {
namespace {

constexpr int kSaveFrames = 30 * 20;
constexpr int kCoverFrames = 30 * 30;  // an interstitial over the show page closes within this
// A point of the scene with no button on either page.
constexpr Point kRestPoint{1250, 420};

}  // namespace

bool DressUpBot::tap(const MovieClip& within, const std::string& path) {
    auto target = within.getChildByPath(path);
    if (!target || !StageBot::shown(*target)) return false;
    Point at = _harness.centreOf(*target);
    if (!uncovered(*target, at)) return false;
    // The pointer arrives one frame ahead of the press, as a real one would.
    _harness.pointerMove(at.x, at.y);
    _harness.advanceFrames(1);
    _harness.tap(at.x, at.y);
    _harness.advanceFrames(kSettleFrames);
    return true;
}

bool DressUpBot::uncovered(const DisplayObject& target, Point at) {
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&target);
    return _harness.advanceUntil(
        [&] {
            const DisplayObject* hit = _harness.runtime().pointerTarget(at.x, at.y);
            // A child of the button may take the hit, so descendants count as the target.
            return hit == &target || (container && container->contains(hit));
        },
        kCoverFrames);
}

void DressUpBot::rest() {
    _harness.pointerMove(kRestPoint.x, kRestPoint.y);
    _harness.advanceFrames(kSettleFrames);
}

bool DressUpBot::dress(const MovieClip& page, int category, int picture) {
    const std::string n = std::to_string(category);
    // dress(page, 1, 3) taps btnMc.bs_1, then p.p_1_3; the option is not tried when the category
    // could not be tapped.
    return tap(page, "btnMc.bs_" + n) && tap(page, "p.p_" + n + "_" + std::to_string(picture));
}

bool DressUpBot::slideInAndSave(UIShowPage& page, const std::string& screenshots, bool& written) {
    const double seconds = UIShowPage::kDelaySeconds + UIShowPage::kSlideSeconds;
    // Rounded up to whole frames at 30 a second: 1.25 s would give 38 frames, plus the 8 to
    // settle.
    _harness.advanceFrames(static_cast<int>(std::ceil(seconds * 30)) + kSettleFrames);
    written = StageBot::shoot(_harness, screenshots, "show-slid-in.png") && written;
    if (!tap(page, "saveBtn")) return false;
    // The wait can run out, so busy() is asked again below and a save still running counts as
    // failed.
    _harness.advanceUntil([&] { return !page.busy(); }, kSaveFrames);
    return !page.busy() && page.lastSave().ok;
}

bool DressUpBot::print(UIShowPage& page) {
    if (!tap(page, "printBtn")) return false;
    _harness.advanceUntil([&] { return !page.busy(); }, kSaveFrames);
    return !page.busy() && page.lastPrint().ok;
}

}  // namespace tov
