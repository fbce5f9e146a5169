/*
 * Registers a playable scene and supplies the bot run that checks it. The run uncovers the page,
 * lets the bot play it, takes screenshots at fixed moments and passes only if play finished, the
 * handover happened as expected and all the shots were written.
 */
#include "stages/CheckUpStage.h"

#include "platform/host/Harness.h"
#include "platform/library/Library.h"
#include "stages/CheckUpBot.h"
#include "stages/GameRoot.h"
#include "stages/StageBot.h"
#include "stages/UIGamePage2.h"

namespace tov {
namespace {

// 3600 frames, the most the bot may use.
constexpr int kAutoplayFrames = 30 * 120;
constexpr int kSettleFrames = 12;

std::shared_ptr<MovieClip> build() {
    auto library = Library::shared();
    return library ? library->create("UIGamePage2") : nullptr;
}

}  // namespace

void CheckUpStage::registerIn(SceneRegistry& registry) {
    registry.add({.name = kName, .title = "Tovaleen — check-up", .build = build, .bot = autoplay});
}

SceneBotResult CheckUpStage::autoplay(const SceneBotRun& run) {
    Harness& harness = run.harness;
    auto* page = dynamic_cast<UIGamePage2*>(&run.scene);
    if (!page || !run.root.transitionMc()) return {"", false};
    // Counted before play, so that the check at the end can tell this run's handover from earlier
    // ones.
    const std::size_t before = StageBot::handovers(run.root);
    StageBot::prepare(run.screenshots);
    harness.advanceFrames(1);
    // The page starts under the stage map; the map slides away before anyone plays.
    StageBot::uncover(run.root);
    harness.advanceFrames(kSettleFrames);
    bool written = StageBot::shoot(harness, run.screenshots, "start.png");
    CheckUpBot bot(harness, *page);
    bot.onWorking = [&](int step) {
        // The shot comes before "&& written", so an earlier failure does not skip it. The later
        // shots keep the same order.
        written =
            StageBot::shoot(harness, run.screenshots, step == 1 ? "step-1-lotion.png" : "step-4-heart.png") &&
            written;
    };
    bot.onFinished = [&] {
        // Lets the page settle before the picture; the bot taps the next button only after this
        // returns.
        harness.advanceFrames(kSettleFrames);
        written = StageBot::shoot(harness, run.screenshots, "end.png") && written;
    };
    bool played = bot.play(kAutoplayFrames);
    harness.advanceFrames(kSettleFrames);
    written = StageBot::shoot(harness, run.screenshots, "handover.png") && written;
    bool handedOver = StageBot::handedOverOnce(run.root, before, {"game3", 2, 5});
    return {run.root.transitionMc()->lastCall(), played && handedOver && written};
}

}  // namespace tov
