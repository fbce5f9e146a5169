/*
 * Registers the dress-up and show pages as scenes and plays each with a bot. The dress-up run
 * dresses every category, taps the show button, checks the hand-over on the stage map, then finds
 * or creates the show page and passes it to playShow(), which the show run uses directly. Failed
 * steps and screenshots are gathered in flags, so a run goes on as far as it can and the flags
 * decide the result at the end.
 */
#include "stages/DressUpStage.h"

#include <array>
#include <cstdio>

#include "platform/host/Harness.h"
#include "platform/library/Library.h"
#include "stages/DressUpBot.h"
#include "stages/DressUpScene.h"
#include "stages/StageBot.h"
#include "stages/StageTransition.h"
#include "stages/StandInRoot.h"
#include "stages/UIGamePage3.h"
#include "stages/UIShowPage.h"
#include "stages/UITransitionPage.h"

namespace tov {
namespace {

// The picture the bot chooses in each category, and the category's name in its screenshots.
struct Choice {
    int picture;
    const char* name;
};
// Category n uses entry n - 1: category 1 puts on picture 3 and its screenshot is
// category-01-dress.png.
constexpr std::array<Choice, UIGamePage3::kCategories> kChoices{{{3, "dress"},
                                                                 {2, "shoes"},
                                                                 {2, "hair"},
                                                                 {1, "hat"},
                                                                 {2, "necklace"},
                                                                 {1, "bag"},
                                                                 {1, "toy"},
                                                                 {1, "decoration"}}};

std::shared_ptr<MovieClip> create(const char* linkage) {
    // Gives null when there is no shared library, so callers must be ready for no clip.
    auto library = Library::shared();
    return library ? library->create(linkage) : nullptr;
}

constexpr int kCurtainFrames = 30 * 10;  // the map's plain curtain brings the show page in 2 s

// The first UIShowPage in the tree under the object, or null.
std::shared_ptr<UIShowPage> findShowPage(const DisplayObject& object) {
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    if (!container) return nullptr;
    // Depth first: a child is tested before its own subtree, while the object the search starts
    // from is not tested.
    for (const auto& child : container->children()) {
        if (auto page = std::dynamic_pointer_cast<UIShowPage>(child)) return page;
        if (auto page = findShowPage(*child)) return page;
    }
    return nullptr;
}

// The show page after the hand-over: the game's root puts it up behind the map's curtain; a
// stand-in root is given it here over the same scene, as the root does.
std::shared_ptr<UIShowPage> showPageAfterHandover(const SceneBotRun& run) {
    if (auto* standIn = dynamic_cast<StandInRoot*>(&run.root)) {
        auto page = std::dynamic_pointer_cast<UIShowPage>(create(UIShowPage::kLinkage));
        if (!page) return nullptr;
        standIn->host(page);
        standIn->card().setVisible(false);
        standIn->card().uncover();
        return page;
    }
    // The map's plain curtain on its way up, half-way: a picture of it.
    if (auto* map = dynamic_cast<UITransitionPage*>(run.root.transitionMc())) {
        // The map moves up, so its y falls from kRestY, and half the slide is done once y is at or
        // below this value.
        const double halfWay = UITransitionPage::kRestY - UITransitionPage::kSlide / 2;
        // This picture is optional: neither a wait that runs out nor a failed shot changes the
        // run's result.
        if (run.harness.advanceUntil([&] { return map->y() <= halfWay; }, kCurtainFrames))
            StageBot::shoot(run.harness, run.screenshots, "curtain-half-way.png");
    }
    auto* root = dynamic_cast<DisplayObject*>(&run.root);
    std::shared_ptr<UIShowPage> page;
    // The assignment inside the condition keeps the page that ended the wait; if the frames run
    // out, page stays null.
    if (root)
        run.harness.advanceUntil([&] { return (page = findShowPage(*root)) != nullptr; }, kCurtainFrames);
    return page;
}

bool playShow(const SceneBotRun& run, UIShowPage& page, bool written) {
    DressUpBot bot(run.harness);
    bool saved = bot.slideInAndSave(page, run.screenshots, written);
    if (!saved)
        std::fprintf(stderr, "tovaleen: the picture was not saved: %s\n", page.lastSave().error.c_str());
    // Printing is tried only after a successful save, so a failed save gives one message and not
    // two.
    bool printed = saved && bot.print(page);
    if (saved && !printed)
        std::fprintf(stderr, "tovaleen: the picture was not printed: %s\n", page.lastPrint().error.c_str());
    return saved && printed && written;
}

}  // namespace

void DressUpStage::registerIn(SceneRegistry& registry) {
    // The build entry is a callable, so the page is created when the scene is built and not at
    // registration.
    registry.add({.name = kDressUp,
                  .title = "Tovaleen — dress-up",
                  .build = [] { return create(UIGamePage3::kLinkage); },
                  .backdrop = DressUpScene::kLinkage,
                  .bot = autoplayDressUp});
    registry.add({.name = kShow,
                  .title = "Tovaleen — show",
                  .build = [] { return create(UIShowPage::kLinkage); },
                  .backdrop = DressUpScene::kLinkage,
                  .bot = autoplayShow});
}

SceneBotResult DressUpStage::autoplayDressUp(const SceneBotRun& run) {
    Harness& harness = run.harness;
    StageBot::prepare(run.screenshots);
    harness.advanceFrames(1);
    DressUpBot bot(harness);
    bool written = true;
    bool dressed = true;
    for (int n = 1; n <= UIGamePage3::kCategories; ++n) {
        const Choice& choice = kChoices[static_cast<std::size_t>(n - 1)];
        // dress() stands left of the && so that the remaining categories are still played and
        // photographed after one has failed.
        dressed = bot.dress(run.scene, n, choice.picture) && dressed;
        char name[64];
        std::snprintf(name, sizeof name, "category-%02d-%s.png", n, choice.name);
        written = StageBot::shoot(harness, run.screenshots, name) && written;
    }
    bot.rest();  // the last option's glow goes with the pointer
    written = StageBot::shoot(harness, run.screenshots, "dressed.png") && written;
    StageTransition* map = run.root.transitionMc();
    if (!map) return {"", false};
    // Counted before the tap, so that the check below can tell this hand-over from earlier ones.
    const std::size_t before = StageBot::handovers(run.root);
    bool tapped = bot.tap(run.scene, "btnMc.showBtn");
    // Read before the show page is played, so the result reports the map's last call as of this
    // tap.
    const std::string reached = map->lastCall();
    bool handedOver = dressed && tapped && StageBot::handedOverOnce(run.root, before, {kShow, 1, 1});
    // Unless dressing, tap and hand-over all succeeded, the long wait for the show page is skipped
    // and the run fails.
    auto page = handedOver ? showPageAfterHandover(run) : nullptr;
    if (!page) return {reached, false};
    return {reached, playShow(run, *page, written)};
}

SceneBotResult DressUpStage::autoplayShow(const SceneBotRun& run) {
    auto* page = dynamic_cast<UIShowPage*>(&run.scene);
    StageBot::prepare(run.screenshots);
    StageTransition* map = run.root.transitionMc();
    if (!page || !map) return {"", false};
    // Starts from true because no earlier screenshot can have failed; the map's last call is only
    // reported and does not decide the pass.
    bool passed = playShow(run, *page, true);
    return {map->lastCall(), passed};
}

}  // namespace tov
