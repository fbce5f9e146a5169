/*
 * Builds a plain screen with a banner on it and keeps the promotion client running for as long as
 * the scene lives. Opening the panel is split in two: a tap merely records the wish, and the frame
 * handler fulfils it once the client is ready. registerIn offers the scene by name and ties the
 * bot to it.
 */
#include "app/MoreGamesDemo.h"

#include "app/MoreGamesBot.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "platform/library/Library.h"
#include "promo/Kelvaro.h"
#include "promo/KelvaroBannerView.h"
#include "stages/SceneRegistry.h"

namespace tov {

namespace {
constexpr std::uint32_t kScreen = 0xFFF1DC;
constexpr double kBannerScale = 0.8;
// Centres a banner 780 wide after scaling: 780 * 0.8 = 624, which on a stage 1280 wide leaves 328
// on either side.
constexpr double kBannerX = (Stage::kWidth - 780 * kBannerScale) / 2;
constexpr double kBannerY = 380;
}  // namespace

MoreGamesDemo::MoreGamesDemo() {
    auto screen = std::make_shared<Sprite>();
    screen->graphics().beginFill(kScreen);
    screen->graphics().drawRect(0, 0, Stage::kWidth, Stage::kHeight);
    screen->graphics().endFill();
    addChild(screen);
    setName("moreGamesDemo");
    if (auto library = Library::shared()) {
        // Without the library or the symbol the demo still runs, and banner() returns null.
        if (auto view = library->createAs<KelvaroBannerView>(KelvaroBannerView::kLinkage)) {
            // A horizontal banner across the lower middle of the screen.
            view->setName("banner");
            view->setPosition(kBannerX, kBannerY);
            view->setScaleX(kBannerScale);
            view->setScaleY(kBannerScale);
            addChild(view);
        }
    }
    screen->addEventListener(MouseEvent::MOUSE_UP, [this](Event&) { _wantPanel = true; });
    addEventListener(Event::ENTER_FRAME, [this](Event&) { frame(); });
    Kelvaro::initWithData(kGameKey);
}

MoreGamesDemo::~MoreGamesDemo() {
    // The client is reached through static calls and would otherwise outlive the scene that
    // started it.
    Kelvaro::dispose();
}

KelvaroBannerView* MoreGamesDemo::banner() const {
    return getChild<KelvaroBannerView>("banner").get();
}

void MoreGamesDemo::frame() {
    // A wish that can't be met yet is kept, so the first panel opens by itself when the list
    // arrives. It is cleared before the call below, so a panel that fails to open is not retried
    // every frame.
    if (!_wantPanel || !stage() || Kelvaro::moreGamesOpen() || !Kelvaro::moreGamesEnable()) return;
    _wantPanel = false;
    Kelvaro::showMoreGamesApp(*this);
    _shown = _shown || Kelvaro::moreGamesOpen();
}

void MoreGamesDemo::registerIn(SceneRegistry& registry) {
    registry.add({.name = kSceneName,
                  .title = "Tovaleen — more games",
                  .build = [] { return std::make_shared<MoreGamesDemo>(); },
                  .localServices = true,
                  .headlessFrames = 120,
                  .bot = [](const SceneBotRun& run) -> SceneBotResult {
                      auto* demo = dynamic_cast<MoreGamesDemo*>(&run.scene);
                      // A scene of another type gets a default result and no bot.
                      if (!demo) return {};
                      return MoreGamesBot(run.harness, *demo, run.screenshots).play();
                  }});
}

}  // namespace tov
