/*
 * Registers the item search as a scene and plays it from the opening to the hand-over without a
 * person. The run uncovers the page, waits until it can be played, zooms and drags, zooms back
 * out, pinches, finds the things and taps the next button. Two flags run through it, one for the
 * play and one for the pictures; the result needs both, and a single hand-over as well.
 */
#include "stages/ItemSearchStage.h"

#include "platform/core/Log.h"
#include "platform/host/Harness.h"
#include "platform/library/Library.h"
#include "stages/GameRoot.h"
#include "stages/ItemSearchBot.h"
#include "stages/StageBot.h"
#include "stages/UIGamePage1.h"

namespace tov {
namespace {

constexpr int kTipGrownFrames = 20;
constexpr int kPlayableFrames = 30 * 12;
constexpr int kZoomPresses = 4;
constexpr double kDragX = -220;
constexpr double kDragY = -110;
constexpr int kDragSteps = 12;
constexpr int kSettleFrames = 12;
constexpr double kPinchSpread = 1.5;
constexpr int kPinchSteps = 8;

std::shared_ptr<MovieClip> build() {
    auto library = Library::shared();
    return library ? library->create("UIGamePage1") : nullptr;
}

// The ticks the zoom and the drag happen on, for reading a --frame-stats file.
void note(Harness& harness, const std::string& what) {
    Log::write("[Stages] item search bot: " + what + " at tick " +
               std::to_string(harness.runtime().tickCount()));
}

}  // namespace

void ItemSearchStage::registerIn(SceneRegistry& registry) {
    registry.add({.name = kName, .title = "Tovaleen — item search", .build = build, .bot = autoplay});
}

SceneBotResult ItemSearchStage::autoplay(const SceneBotRun& run) {
    Harness& harness = run.harness;
    auto* page = dynamic_cast<UIGamePage1*>(&run.scene);
    if (!page || !run.root.transitionMc()) return {"", false};
    // Counted before the page is played, so the check at the end can tell this run's hand-over
    // from earlier ones.
    const std::size_t before = StageBot::handovers(run.root);
    StageBot::prepare(run.screenshots);
    harness.advanceFrames(1);
    StageBot::uncover(run.root);
    harness.advanceFrames(kTipGrownFrames);
    // Taken 1 + 20 frames in and before the wait for play, while the tip is still up.
    bool written = StageBot::shoot(harness, run.screenshots, "start.png");
    ItemSearchBot bot(harness, *page);
    bool played = bot.waitUntilPlayable(kPlayableFrames);
    // A failed press clears played, which ends the loop and skips the later moves by
    // short-circuit. The pictures are still taken, so a failed run shows where it stuck.
    for (int i = 0; played && i < kZoomPresses; ++i) {
        note(harness, "zoom in");
        played = bot.press("addBtn");
    }
    note(harness, "drag");
    played = played && bot.dragPicture(kDragX, kDragY, kDragSteps);
    note(harness, "drag end");
    harness.advanceFrames(kSettleFrames);
    // The call stands left of the && so that the picture is taken even when an earlier one failed.
    written = StageBot::shoot(harness, run.screenshots, "middle.png") && written;
    while (played && bot.zoom() > UIGamePage1::kMinScale) played = bot.press("jianBtn");
    // The loop above ends with the zoom at kMinScale or with played false, so the pinch is tried
    // only from the smallest zoom.
    note(harness, "pinch");
    played = played && bot.pinchPicture(kPinchSpread, kPinchSteps);
    harness.advanceFrames(kSettleFrames);
    written = StageBot::shoot(harness, run.screenshots, "pinched.png") && written;
    played = played && bot.findAll();
    harness.advanceFrames(kSettleFrames);
    written = StageBot::shoot(harness, run.screenshots, "end.png") && written;
    played = played && bot.press("nextBtn");
    harness.advanceFrames(kSettleFrames);
    written = StageBot::shoot(harness, run.screenshots, "handover.png") && written;
    bool handedOver = StageBot::handedOverOnce(run.root, before, {"game2", 2, 4});
    return {run.root.transitionMc()->lastCall(), played && handedOver && written};
}

}  // namespace tov
