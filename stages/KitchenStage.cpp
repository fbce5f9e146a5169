/*
 * Registers the kitchen as a scene and plays it through with a bot that takes pictures on the way.
 * autoplay() hooks its callbacks into the bot, lets it play, then compares the hand-overs on the
 * root with the number counted beforehand. The result carries the root's last transition call and
 * whether both the hand-over and the pictures succeeded.
 */
#include "stages/KitchenStage.h"

#include <cstdio>

#include "platform/library/Library.h"
#include "stages/GameRoot.h"
#include "stages/KitchenBot.h"
#include "stages/KitchenScene.h"
#include "stages/ShotFolder.h"
#include "stages/StageBot.h"
#include "stages/StageTransition.h"

namespace tov {
namespace {

constexpr int kAutoplayFrames = 30 * 900;
constexpr double kShotWay = 0.3;  // how far towards its target the hand is shown (short of the wide targets)

// What dragMc's frame shows, for the shot's name.
std::string heldName(int frame) {
    static const char* const names[] = {"",       "",      "spoon", "knife", "carrot", "tomato", "cucumber",
                                        "pepper", "onion", "tea",   "flour", "bowl",   "batter"};
    // Frames 13 to 24 are numbered from 1, so 13 gives ingredient-1 and 24 gives ingredient-12.
    // They must be taken out first: the second table starts at frame 25, and frame 35, past its
    // end, becomes frame-35.
    if (frame >= 13 && frame <= 24) return "ingredient-" + std::to_string(frame - 12);
    if (frame < static_cast<int>(std::size(names))) return names[frame];
    static const char* const later[] = {"pan",    "knife",  "piece",  "plate",       "bowl-1",
                                        "bowl-2", "bowl-3", "bowl13", "mixing-bowl", "portion"};
    std::size_t at = static_cast<std::size_t>(frame - 25);
    return at < std::size(later) ? later[at] : "frame-" + std::to_string(frame);
}

std::shared_ptr<MovieClip> build() {
    auto library = Library::shared();
    return library ? library->create("KitchenScene") : nullptr;
}

}  // namespace

void KitchenStage::registerIn(SceneRegistry& registry) {
    registry.add({.name = kName,
                  .title = "Tovaleen — kitchen",
                  .build = build,
                  .seed = KitchenScene::seedRandom,
                  .bot = autoplay});
}

SceneBotResult KitchenStage::autoplay(const SceneBotRun& run) {
    Harness& harness = run.harness;
    ShotFolder shots(harness, run.screenshots);
    harness.advanceFrames(1);  // the scene's first frame sets it up
    KitchenBot bot(harness, run.scene);
    int step = 0;
    // Taken things and taps share one counter, so the file names sort in the order of play.
    auto shoot = [&](const std::string& what) {
        char name[80];
        std::snprintf(name, sizeof name, "step-%02d-%s.png", ++step, what.c_str());
        shots.shootSettled(name);
    };
    bot.onTaken = [&](int held) {
        if (auto target = bot.target()) bot.moveHandPartWay(*target, kShotWay);
        shoot(heldName(held));
    };
    bot.onTapped = [&](const std::string& point) { shoot("tap-" + point); };
    bot.onDone = [&](int) {
        // The third portion put down: the table as it is served, before the dish goes.
        auto dish = bot.clip("panMc.bowlmc15");
        // Pages without this dish, and a dish on another frame, give no picture.
        if (!dish || dish->currentFrame() != KitchenScene::kLastPortion) return;
        shots.shootSettled("finished-table.png");
    };
    bot.onFinished = [&] { shots.shootSettled("finished.png"); };
    // Counted before playing, so that hand-overs already made on the root are not credited to this
    // run.
    const std::size_t before = StageBot::handovers(run.root);
    bool tapped = bot.play(kAutoplayFrames);
    shots.shootSettled("handover.png");
    bool handedOver = tapped && StageBot::handedOverOnce(run.root, before, {"game1", 2, 3});
    return {run.root.transitionMc()->lastCall(), handedOver && shots.written()};
}

}  // namespace tov
