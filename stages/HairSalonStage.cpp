/*
 * Adds the hair salon to the scene registry and plays it through with a bot that takes pictures on
 * the way. autoplay hooks the shots into the bot's callbacks, lets it play, and passes only if the
 * next button was tapped, the handover to the kitchen was made once and the shots were written.
 */
#include "stages/HairSalonStage.h"

#include <cstdio>
#include <iterator>

#include "platform/host/Harness.h"
#include "platform/library/Library.h"
#include "stages/GameRoot.h"
#include "stages/HairSalonBot.h"
#include "stages/HairSalonScene.h"
#include "stages/ShotFolder.h"
#include "stages/StageBot.h"
#include "stages/StageTransition.h"

namespace tov {
namespace {

// 9000 frames; when they run out, play returns false and the run fails.
constexpr int kAutoplayFrames = 30 * 300;
constexpr double kShotWay = 0.55;  // how far towards its target a tool is shown
// In tool order from 1, since the lookup uses tool - 1.
const char* const kToolNames[] = {"shampoo",      "sponge",        "shower",        "dryer",
                                  "comb",         "conditioner",   "curling-iron",  "colour",
                                  "colour-brush", "styling-brush", "sparkle-spray", "hair-ornament"};

std::shared_ptr<MovieClip> build() {
    // Without a shared library there is no scene, and the caller gets null.
    auto library = Library::shared();
    return library ? library->create("HairSalonScene") : nullptr;
}

}  // namespace

void HairSalonStage::registerIn(SceneRegistry& registry) {
    registry.add({.name = kName,
                  .title = "Tovaleen — hair salon",
                  .build = build,
                  .seed = HairSalonScene::seedRandom,
                  .bot = autoplay});
}

SceneBotResult HairSalonStage::autoplay(const SceneBotRun& run) {
    Harness& harness = run.harness;
    ShotFolder shots(harness, run.screenshots);
    harness.advanceFrames(1);  // the scene's first frame sets it up
    HairSalonBot bot(harness, run.scene);
    bot.onTaken = [&](int tool) {
        // The shot shows the tool on its way to where the screen asks for it.
        if (auto target = bot.target()) bot.moveHandPartWay(*target, kShotWay);
        char name[64];
        // Tool 5 gives step-05-comb.png; the remainder keeps the index inside the table.
        std::snprintf(name, sizeof name, "step-%02d-%s.png", tool,
                      kToolNames[static_cast<std::size_t>(tool - 1) % std::size(kToolNames)]);
        shots.shootSettled(name);
    };
    bot.onFinished = [&] { shots.shootSettled("finished.png"); };
    // Counted before play, so that earlier handovers on the same root are not taken for this one.
    const std::size_t before = StageBot::handovers(run.root);
    bool tapped = bot.play(kAutoplayFrames);
    shots.shootSettled("handover.png");
    bool handedOver = tapped && StageBot::handedOverOnce(run.root, before, {"cooking", 2, 2});
    return {run.root.transitionMc()->lastCall(), handedOver && shots.written()};
}

}  // namespace tov
