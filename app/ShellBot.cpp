#include "app/ShellBot.h"

#include <malloc.h>
#include <unistd.h>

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
#include "stages/DressUpBot.h"
#include "stages/StageBot.h"
#include "stages/UIStartPage.h"
#include "stages/UITransitionPage.h"

namespace tov {
namespace {

constexpr int kLaunchFrames = 30 * 120;  // consent, its fallback and the preloader
constexpr int kScreenFrames = 30 * 30;   // an ad and the map's cover
constexpr int kSettleFrames = 45;        // entrance tweens and slides
constexpr const char* kAdultAge = "30";

// The process's resident memory.
long residentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

std::shared_ptr<DisplayObject> popupElement(const char* name) {
    return CtrlEU::INS ? std::dynamic_pointer_cast<DisplayObject>(CtrlEU::INS->element(name)) : nullptr;
}

// What a player can see and tap: on stage, with every ancestor shown.
bool shown(const DisplayObject& o) {
    return o.isOnStage() && StageBot::shown(o);
}

// Whether a consent popup is in view (the age question comes before the consent itself).
bool aPopupShown() {
    if (!CtrlEU::INS) return false;
    for (const std::string& name : CtrlEU::INS->registeredNames()) {
        const auto element = name == "this" ? nullptr : popupElement(name.c_str());
        if (element && shown(*element)) return true;
    }
    return false;
}

}  // namespace

ShellBot::ShellBot(Harness& harness, RootScene& root, const SceneRegistry& scenes, std::string screenshots,
                   std::function<void()> frame)
    : _h(harness),
      _root(root),
      _scenes(scenes),
      _screenshots(std::move(screenshots)),
      _shots(_screenshots),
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
    if (StageBot::shoot(_h, _shots, name)) return true;
    _written = false;
    return false;
}

bool ShellBot::tap(const char* name) {
    auto target = popupElement(name);
    if (!target || !shown(*target)) return false;
    const Point p = _h.centreOf(*target);
    _h.tap(p.x, p.y);
    return true;
}

// An adult: the age first where it is asked, then yes to what the popup offers.
void ShellBot::answerConsent() {
    if (!_ageGiven) {
        auto pad = std::dynamic_pointer_cast<KelAge9Btn>(CtrlEU::INS ? CtrlEU::INS->element("agebtns9_age")
                                                                     : nullptr);
        if (pad && pad->mc && shown(*pad->mc)) {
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

SceneBotResult ShellBot::playFromLaunch(int plays) {
    _report = true;
    SceneBotResult result{"", true};
    for (int play = 1; play <= plays && result.passed; ++play) {
        _shots = _screenshots.empty()
                     ? ""
                     : (std::filesystem::path(_screenshots) / ("play-" + std::to_string(play))).string();
        StageBot::prepare(_shots);
        if (play == 1 && !launch()) return {"stopped on the preloader", false};
        result = playOnce(play);
    }
    return {result.reached, result.passed && _written};
}

bool ShellBot::launch() {
    reached("preloader");
    bool popups = false, consentShot = false, barShot = false;
    const bool started = until(
        [&] {
            if (!popups && aPopupShown()) {
                popups = true;
                reached("consent popups");
            }
            const auto yes = popupElement("btn_yes");
            if (!consentShot && yes && shown(*yes)) {
                consentShot = true;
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
    if (started) reached(RootScene::kStart);
    return started;
}

// From the start page, in view once the curtain that brought it has gone, back to it.
SceneBotResult ShellBot::playOnce(int play) {
    UITransitionPage& map = _root.map();
    until([&] { return !map.covering(); }, kScreenFrames);
    frames(kSettleFrames + 30);
    shoot("start.png");
    const std::size_t before = map.handovers().size();
    if (auto* page = dynamic_cast<UIStartPage*>(_root.screen().get())) page->play();
    SceneBotResult result = playStages(play);
    const bool inOrder = handedOverInOrder(before, play);
    if (result.passed && _memory) {
        const struct mallinfo2 heap = ::mallinfo2();
        std::printf("play %d: rss %ld KiB, heap in use %zu KiB\n", play, residentKiB(),
                    (heap.uordblks + heap.hblkhd) / 1024);
        std::fflush(stdout);
    }
    return {result.reached, result.passed && inOrder};
}

SceneBotResult ShellBot::playStages(int play) {
    SceneBotResult result{"", true};
    bool first = true;
    UITransitionPage& map = _root.map();
    // Each hand-over: the map with the next tile waiting, or the plain curtain (to the show page,
    // and back to the start page after it).
    while (until([&] { return map.waitingStage() != 0 || (map.covering() && map.currentFrame() == 1); },
                 kScreenFrames)) {
        const std::string label = _root.currentLabel();
        const bool plain = map.waitingStage() == 0;
        if (label == RootScene::kStart) {
            reached("start, after play " + std::to_string(play));
            return {map.lastCall(), result.passed};
        }
        reached(plain ? "curtain to " + label : "stage map, " + label + " waiting");
        until([&] { return adCoverGone(); }, kScreenFrames);
        frames(kSettleFrames);
        if (!plain && first && !shootMapPages()) result.passed = false;
        first = first && plain;
        const SceneEntry* entry = _scenes.find(label);
        if (!entry || !entry->bot) {
            reached("stopped at \"" + label + "\": no stage is registered for it");
            return {result.reached, false};
        }
        result = playStage(*entry);
        if (!result.passed) return result;
        // The dress-up bot goes on to the show page and saves and prints the picture there, once
        // the curtain has gone: replay leads back to the start page.
        if (entry->name != RootScene::kShow && _root.currentLabel() == RootScene::kShow && !map.covering()) {
            reached(RootScene::kShow);
            if (!replay()) return {"replay could not be pressed", false};
        }
    }
    reached("no stage map came");
    return {result.reached, false};
}

bool ShellBot::replay() {
    auto page = _root.screen();
    return page && DressUpBot(_h).tap(*page, "replayBtn");
}

std::vector<std::string> ShellBot::expectedHandovers() {
    std::vector<std::string> labels;
    for (int stage = 1; stage <= UITransitionPage::kTiles; ++stage)
        labels.emplace_back(UITransitionPage::labelOf(stage));
    labels.emplace_back(RootScene::kShow);
    labels.emplace_back(RootScene::kStart);
    return labels;
}

bool ShellBot::handedOverInOrder(std::size_t before, int play) const {
    const auto& made = _root.map().handovers();
    const auto expected = expectedHandovers();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::size_t at = before + i;
        if (at < made.size() && made[at].label == expected[i]) continue;
        const std::string came =
            at < made.size() ? "one to \"" + made[at].label + "\" came instead" : "none came";
        std::fprintf(stderr, "tovaleen: play %d: the hand-over to \"%s\" is missing (%s)\n", play,
                     expected[i].c_str(), came.c_str());
        return false;
    }
    if (made.size() == before + expected.size()) return true;
    std::fprintf(stderr, "tovaleen: play %d: a hand-over to \"%s\" after the start page\n", play,
                 made[before + expected.size()].label.c_str());
    return false;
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

// From launch each stage's pictures go into a folder named after the stage, in the play's folder:
// the stages name theirs alike ("start.png", "handover.png"), and one folder for all would keep
// only the last of each, the start page's own "start.png" among them.
std::string ShellBot::stageShots(const SceneEntry& entry) const {
    if (!_report || _shots.empty()) return _shots;
    return (std::filesystem::path(_shots) / entry.name).string();
}

}  // namespace tov
