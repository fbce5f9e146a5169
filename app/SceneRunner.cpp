/*
 * Opens the hair salon scene by itself and turns the outcome into an exit status: 2 for options it
 * refuses, 1 when the scene cannot be created. run() checks the options, then the window or
 * headless path builds a runtime, the sound, the scene and its OpenScene, in that order. The
 * headless path either advances some frames and takes one picture if asked, or gives the harness
 * to autoplay(), where a bot plays and its callbacks take pictures along the way.
 */
#include "app/SceneRunner.h"

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "app/OpenScene.h"
#include "app/RunLoop.h"
#include "app/SceneSound.h"
#include "platform/core/Runtime.h"
#include "platform/host/Harness.h"
#include "platform/library/Library.h"
#include "stages/HairSalonBot.h"
#include "stages/HairSalonScene.h"
#include "stages/StandInRoot.h"

namespace tov {
namespace {

constexpr int kAutoplayFrames = 30 * 300;
constexpr int kSettleFrames = 24;  // the bar and the tools finish their slides and zooms
constexpr double kShotWay = 0.55;  // how far towards its target a tool is shown
const char* const kToolNames[] = {"shampoo",      "sponge",        "shower",        "dryer",
                                  "comb",         "conditioner",   "curling-iron",  "colour",
                                  "colour-brush", "styling-brush", "sparkle-spray", "hair-ornament"};

bool shoot(Harness& harness, const std::string& folder, const std::string& name) {
    if (folder.empty()) return true;
    std::string path = (std::filesystem::path(folder) / name).string();
    if (harness.screenshot(path)) return true;
    std::fprintf(stderr, "tovaleen: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

std::shared_ptr<MovieClip> SceneRunner::createScene(const std::string& name) {
    auto library = Library::shared();
    if (name != "hairsalon" || !library) return nullptr;
    return library->create("HairSalonScene");
}

int SceneRunner::run(const CommandLine& options) {
    // Seeds before the scene exists, so whatever it draws while being created follows the seed
    // too.
    if (options.seed) HairSalonScene::seedRandom(*options.seed);
    if (options.scene != "hairsalon") {
        std::fprintf(stderr, "tovaleen: no stage \"%s\" to open (stages: hairsalon)\n",
                     options.scene.c_str());
        return 2;
    }
    if (options.autoplay && !options.headless) {
        std::fprintf(stderr, "tovaleen: --autoplay runs with --headless\n");
        return 2;
    }
    return options.headless ? runHeadless(options) : runWindow(options);
}

int SceneRunner::runWindow(const CommandLine& options) {
    Runtime runtime;
    SceneSound sound(runtime.scheduler(), true);
    auto scene = createScene(options.scene);
    if (!scene) return 1;
    OpenScene open(runtime.stage(), std::move(scene));
    return RunLoop::window(runtime, options, "Tovaleen — hair salon");
}

int SceneRunner::runHeadless(const CommandLine& options) {
    Harness harness;
    // Declared after the harness and before the scene: locals die in reverse order, so OpenScene
    // goes before the mixer, and the scheduler outlives both.
    SceneSound sound(harness.runtime().scheduler(), false);
    auto scene = createScene(options.scene);
    if (!scene) return 1;
    OpenScene open(harness.stage(), std::move(scene));
    // Autoplay returns here, so --frames and --screenshot have no effect with it.
    if (options.autoplay) return autoplay(harness, open.root(), open.scene(), options.screenshotsDir);
    harness.advanceFrames(options.frames.value_or(30));
    if (!options.screenshot.empty() && !harness.screenshot(options.screenshot, options.width, options.height))
        return 1;
    return 0;
}

int SceneRunner::autoplay(Harness& harness, StandInRoot& root, MovieClip& scene,
                          const std::string& screenshots) {
    if (!screenshots.empty()) std::filesystem::create_directories(screenshots);
    harness.advanceFrames(1);  // the scene's first frame sets it up
    bool written = true;
    HairSalonBot bot(harness, scene);
    bot.onTaken = [&](int tool) {
        // The shot shows the tool on its way to where the screen asks for it.
        if (auto target = bot.target()) {
            // With the hand at x 100 and the target at 300, the hand goes to 100 + 200 * 0.55 =
            // 210.
            Point from{harness.stage().pointerX(), harness.stage().pointerY()};
            bot.moveHandTo(
                {from.x + (target->x - from.x) * kShotWay, from.y + (target->y - from.y) * kShotWay}, 1);
        }
        harness.advanceFrames(kSettleFrames);
        char name[64];
        // Tools count from 1: tool 3 reads index 2 and gives step-03-shower.png. The modulo keeps
        // a number above 12 inside the table.
        std::snprintf(name, sizeof name, "step-%02d-%s.png", tool,
                      kToolNames[static_cast<std::size_t>(tool - 1) % std::size(kToolNames)]);
        // shoot() stands before && so that an earlier failed picture does not skip this one, while
        // the failure still sticks.
        written = shoot(harness, screenshots, name) && written;
    };
    bot.onFinished = [&] {
        harness.advanceFrames(kSettleFrames);
        written = shoot(harness, screenshots, "finished.png") && written;
    };
    bool tapped = bot.play(kAutoplayFrames);
    harness.advanceFrames(kSettleFrames);
    written = shoot(harness, screenshots, "handover.png") && written;
    std::string reached = root.card().lastCall();
    std::printf("%s\n", reached.empty() ? "no hand-over" : reached.c_str());
    // Needs exactly one hand-over, equal to this one; a second or a different one fails the run
    // even if bot.play() returned true.
    bool completed =
        tapped && root.card().handovers() == std::vector<NextStageCard::Handover>{{"cooking", 2, 2}};
    return completed && written ? 0 : 1;
}

}  // namespace tov
