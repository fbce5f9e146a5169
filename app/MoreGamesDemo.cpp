#include "app/MoreGamesDemo.h"

#include "app/MoreGamesBot.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "promo/Kelvaro.h"
#include "stages/SceneRegistry.h"

namespace tov {

namespace {
constexpr std::uint32_t kScreen = 0xFFF1DC;
}  // namespace

MoreGamesDemo::MoreGamesDemo() {
    auto screen = std::make_shared<Sprite>();
    screen->graphics().beginFill(kScreen);
    screen->graphics().drawRect(0, 0, Stage::kWidth, Stage::kHeight);
    screen->graphics().endFill();
    addChild(screen);
    screen->addEventListener(MouseEvent::MOUSE_UP, [this](Event&) { _wantPanel = true; });
    addEventListener(Event::ENTER_FRAME, [this](Event&) { frame(); });
    Kelvaro::initWithData(kGameKey);
}

MoreGamesDemo::~MoreGamesDemo() {
    Kelvaro::dispose();
}

void MoreGamesDemo::frame() {
    if (!_wantPanel || !stage() || Kelvaro::moreGamesOpen() || !Kelvaro::moreGamesEnable()) return;
    _wantPanel = false;
    Kelvaro::showMoreGamesApp(*this);
    _shown = _shown || Kelvaro::moreGamesOpen();
}

void MoreGamesDemo::registerIn(SceneRegistry& registry) {
    registry.add(
        {.name = kSceneName,
         .title = "Tovaleen — more games",
         .build = [] { return std::make_shared<MoreGamesDemo>(); },
         .localServices = true,
         .headlessFrames = 120,
         .bot = [](const SceneBotRun& run) { return MoreGamesBot(run.harness, run.screenshots).play(); }});
}

}  // namespace tov
