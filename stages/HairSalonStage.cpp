#include "stages/HairSalonStage.h"

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "platform/host/Harness.h"
#include "platform/library/Library.h"
#include "stages/GameRoot.h"
#include "stages/HairSalonBot.h"
#include "stages/HairSalonScene.h"
#include "stages/StageTransition.h"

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

std::shared_ptr<MovieClip> build() {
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
    std::error_code ec;  // a folder that cannot be made fails the shots, not the run
    if (!run.screenshots.empty()) std::filesystem::create_directories(run.screenshots, ec);
    harness.advanceFrames(1);  // the scene's first frame sets it up
    bool written = true;
    HairSalonBot bot(harness, run.scene);
    bot.onTaken = [&](int tool) {
        // The shot shows the tool on its way to where the screen asks for it.
        if (auto target = bot.target()) {
            Point from{harness.stage().pointerX(), harness.stage().pointerY()};
            bot.moveHandTo(
                {from.x + (target->x - from.x) * kShotWay, from.y + (target->y - from.y) * kShotWay}, 1);
        }
        harness.advanceFrames(kSettleFrames);
        char name[64];
        std::snprintf(name, sizeof name, "step-%02d-%s.png", tool,
                      kToolNames[static_cast<std::size_t>(tool - 1) % std::size(kToolNames)]);
        written = shoot(harness, run.screenshots, name) && written;
    };
    bot.onFinished = [&] {
        harness.advanceFrames(kSettleFrames);
        written = shoot(harness, run.screenshots, "finished.png") && written;
    };
    StageTransition& map = *run.root.transitionMc();
    const std::size_t before = map.handovers().size();
    bool tapped = bot.play(kAutoplayFrames);
    harness.advanceFrames(kSettleFrames);
    written = shoot(harness, run.screenshots, "handover.png") && written;
    // Exactly one hand-over in the play, to the kitchen.
    const auto& calls = map.handovers();
    bool handedOver = tapped && calls.size() == before + 1 && calls.back() == StageHandover{"cooking", 2, 2};
    return {map.lastCall(), handedOver && written};
}

}  // namespace tov
