#include "app/ShellBot.h"

#include <cstdio>
#include <filesystem>

#include "ads/AdMobAsV3.h"
#include "ads/Loading.h"
#include "app/RootScene.h"
#include "platform/core/Shape.h"
#include "platform/host/Harness.h"
#include "privacy/BootUp.h"
#include "privacy/CtrlEU.h"
#include "privacy/KelAge9Btn.h"
#include "stages/UIStartPage.h"
#include "stages/UITransitionPage.h"

namespace tov {
namespace {

constexpr int kLaunchFrames = 30 * 120;  // consent, its fallback and the preloader
constexpr int kScreenFrames = 30 * 30;   // an ad and the map's cover
constexpr int kSettleFrames = 45;        // entrance tweens and slides
constexpr const char* kAdultAge = "30";

std::shared_ptr<DisplayObject> popupElement(const char* name) {
    return CtrlEU::INS ? std::dynamic_pointer_cast<DisplayObject>(CtrlEU::INS->element(name)) : nullptr;
}

}  // namespace

ShellBot::ShellBot(Harness& harness, RootScene& root, const SceneRegistry& scenes, std::string screenshots,
                   std::function<void()> frame)
    : _h(harness),
      _root(root),
      _scenes(scenes),
      _screenshots(std::move(screenshots)),
      _frame(std::move(frame)) {}

bool ShellBot::frames(int n) {
    for (int i = 0; i < n; ++i) _frame();
    return true;
}

bool ShellBot::until(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) _frame();
    return done();
}

void ShellBot::reached(const std::string& screen) {
    if (_onReached) _onReached(screen);
    if (!_report) return;
    std::printf("screen: %s\n", screen.c_str());
    std::fflush(stdout);
}

bool ShellBot::shoot(const std::string& name) {
    if (_screenshots.empty()) return true;
    std::string path = (std::filesystem::path(_screenshots) / name).string();
    if (_h.screenshot(path)) return true;
    std::fprintf(stderr, "tovaleen: cannot write %s\n", path.c_str());
    _written = false;
    return false;
}

bool ShellBot::tap(const char* name) {
    auto target = popupElement(name);
    if (!target || !target->isOnStage()) return false;
    const Point p = _h.centreOf(*target);
    _h.tap(p.x, p.y);
    return true;
}

// An adult: the age first where it is asked, then yes to what the popup offers.
void ShellBot::answerConsent() {
    if (!_ageGiven) {
        auto pad = std::dynamic_pointer_cast<KelAge9Btn>(CtrlEU::INS ? CtrlEU::INS->element("agebtns9_age")
                                                                     : nullptr);
        if (pad && pad->mc && pad->mc->isOnStage()) {
            for (const char* d = kAdultAge; *d; ++d)
                if (auto digit = pad->mc->getChildByName(std::string("b") + *d)) {
                    const Point p = _h.centreOf(*digit);
                    _h.tap(p.x, p.y);
                }
            _ageGiven = tap("btn_ok");
            return;
        }
    }
    tap("btn_yes");
}

SceneBotResult ShellBot::playFromLaunch() {
    _report = true;
    reached("preloader");
    bool popups = false;
    bool barShot = false;
    const bool started = until(
        [&] {
            if (!popups && CtrlEU::INS && popupElement("btn_yes")) {
                popups = true;
                reached("consent popups");
                shoot("consent.png");
            }
            if (!barShot && _root.percentage >= 0.5) {
                barShot = true;
                shoot("preloader.png");
            }
            if (!BootUp::instance().isInit()) answerConsent();
            return _root.currentLabel() == RootScene::kStart;
        },
        kLaunchFrames);
    if (!started) return {"stopped on the preloader", false};
    reached(RootScene::kStart);
    frames(kSettleFrames + 30);
    shoot("start.png");
    auto* page = dynamic_cast<UIStartPage*>(_root.screen().get());
    if (page) page->play();
    SceneBotResult result{"", true};
    bool first = true;
    UITransitionPage& map = _root.map();
    // Each hand-over: the map with the next tile waiting, or the plain curtain (to the show page,
    // and back to the start page after the last one).
    while (until([&] { return map.waitingStage() != 0 || (map.covering() && map.currentFrame() == 1); },
                 kScreenFrames)) {
        const std::string label = _root.currentLabel();
        const bool plain = map.waitingStage() == 0;
        if (label == RootScene::kStart) {
            reached("start, after the last stage");
            return {result.reached, result.passed && _written};
        }
        reached(plain ? "curtain to " + label : "stage map, " + label + " waiting");
        until([&] { return adCoverGone(); }, kScreenFrames);
        frames(kSettleFrames);
        if (!plain && first && !shootMapPages()) result.passed = false;
        first = first && plain;
        const SceneEntry* entry = _scenes.find(label);
        if (!entry || !entry->bot) {
            reached("stopped at \"" + label + "\": no stage is registered for it");
            return {result.reached, result.passed && _written};
        }
        result = playStage(*entry);
        if (!result.passed) return result;
        // The dress-up bot goes on to the show page and saves the picture there, once the curtain
        // has gone: the last screen.
        if (entry->name != RootScene::kShow && _root.currentLabel() == RootScene::kShow && !map.covering()) {
            reached(RootScene::kShow);
            return {result.reached, result.passed && _written};
        }
    }
    reached("no stage map came");
    return {result.reached, false};
}

// The ad wrapper's black cover and loading message fade a moment after the ad has closed.
bool ShellBot::adCoverGone() const {
    const auto& ad = _root.adMob;
    if (!ad) return true;
    const bool cover = ad->transitionRec() && ad->transitionRec()->isOnStage();
    const bool loading = ad->loadingMc && ad->loadingMc->isOnStage();
    return !cover && !loading;
}

bool ShellBot::shootMapPages() {
    UITransitionPage& map = _root.map();
    bool ok = shoot("map-page-0.png");
    for (int page = 1; page <= 2; ++page) {
        map.forward();
        frames(kSettleFrames);
        ok = shoot("map-page-" + std::to_string(page) + ".png") && ok;
    }
    map.back();
    map.back();
    frames(kSettleFrames);
    return ok && _root.chh() == 0;
}

bool ShellBot::tapWaitingTile() {
    UITransitionPage& map = _root.map();
    MovieClip* tile = map.waitingStage() ? map.tile(map.waitingStage()) : nullptr;
    if (!tile) return false;
    frames(kSettleFrames);
    const Point p = _h.centreOf(*tile);
    _h.tap(p.x, p.y);
    return until([&] { return !map.covering(); }, kScreenFrames);
}

// Through the map's waiting tile, or once the plain curtain has gone by itself.
SceneBotResult ShellBot::playStage(const SceneEntry& entry) {
    UITransitionPage& map = _root.map();
    const bool opened =
        map.waitingStage() ? tapWaitingTile() : until([&] { return !map.covering(); }, kScreenFrames);
    if (!opened) return {"the map did not open " + entry.name, false};
    auto screen = _root.screen();
    if (!screen) return {"no " + entry.name + " screen", false};
    reached(entry.name);
    return entry.bot({_h, _root, *screen, stageShots(entry)});
}

// From launch each stage's pictures go into a folder named after the stage: the stages name
// theirs alike ("start.png", "handover.png"), and one folder for all would keep only the last of
// each, the start page's own "start.png" among them.
std::string ShellBot::stageShots(const SceneEntry& entry) const {
    if (!_report || _screenshots.empty()) return _screenshots;
    return (std::filesystem::path(_screenshots) / entry.name).string();
}

}  // namespace tov
