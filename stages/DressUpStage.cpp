#include "stages/DressUpStage.h"

#include <array>
#include <cstdio>

#include "platform/host/Harness.h"
#include "platform/library/Library.h"
#include "stages/DressUpBot.h"
#include "stages/DressUpScene.h"
#include "stages/StageBot.h"
#include "stages/StandInRoot.h"
#include "stages/UIGamePage3.h"
#include "stages/UIShowPage.h"

namespace tov {
namespace {

// The picture the bot chooses in each category, and the category's name in its screenshots.
struct Choice {
    int picture;
    const char* name;
};
constexpr std::array<Choice, UIGamePage3::kCategories> kChoices{{{3, "dress"},
                                                                 {2, "shoes"},
                                                                 {2, "hair"},
                                                                 {1, "hat"},
                                                                 {2, "necklace"},
                                                                 {1, "bag"},
                                                                 {1, "toy"},
                                                                 {1, "decoration"}}};

std::shared_ptr<MovieClip> create(const char* linkage) {
    auto library = Library::shared();
    return library ? library->create(linkage) : nullptr;
}

// The bots read hand-overs from the stand-in root's card.
StandInRoot* standIn(const SceneBotRun& run) {
    return dynamic_cast<StandInRoot*>(&run.root);
}

bool playShow(const SceneBotRun& run, UIShowPage& page, bool written) {
    DressUpBot bot(run.harness);
    bool saved = bot.slideInAndSave(page, run.screenshots, written);
    if (!saved)
        std::fprintf(stderr, "tovaleen: the picture was not saved: %s\n", page.lastSave().error.c_str());
    return saved && written;
}

}  // namespace

void DressUpStage::registerIn(SceneRegistry& registry) {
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
        dressed = bot.dress(run.scene, n, choice.picture) && dressed;
        char name[64];
        std::snprintf(name, sizeof name, "category-%02d-%s.png", n, choice.name);
        written = StageBot::shoot(harness, run.screenshots, name) && written;
    }
    bot.rest();  // the last option's glow goes with the pointer
    written = StageBot::shoot(harness, run.screenshots, "dressed.png") && written;
    bool tapped = bot.tap(run.scene, "btnMc.showBtn");
    StandInRoot* root = standIn(run);
    if (!root) return {"", false};
    const std::string reached = root->card().lastCall();
    bool handedOver =
        dressed && tapped && root->card().handovers() == std::vector<NextStageCard::Handover>{{kShow, 1, 1}};
    auto page = std::dynamic_pointer_cast<UIShowPage>(create(UIShowPage::kLinkage));
    if (!handedOver || !page) return {reached, false};
    // As the root does once the map has covered the screen: the show page over the same scene.
    root->host(page);
    root->card().setVisible(false);
    root->card().uncover();
    return {reached, playShow(run, *page, written)};
}

SceneBotResult DressUpStage::autoplayShow(const SceneBotRun& run) {
    auto* page = dynamic_cast<UIShowPage*>(&run.scene);
    StageBot::prepare(run.screenshots);
    StandInRoot* root = standIn(run);
    if (!page || !root) return {"", false};
    bool passed = playShow(run, *page, true);
    return {root->card().lastCall(), passed};
}

}  // namespace tov
