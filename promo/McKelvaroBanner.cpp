/*
 * Shows the games of a promotion list one at a time and turns to the next by itself or when an
 * arrow is pressed. start lends the clip a list and its thumbnails, tick counts time on each
 * frame, and showGame does every change of game: title, picture, impression and effects.
 * stopShowing ends the loan, after which showGame does nothing until the next start.
 */
#include "promo/McKelvaroBanner.h"

#include <algorithm>

#include "localization/LetterCase.h"
#include "localization/LocKELVARO.h"
#include "localization/TextFieldLocField.h"
#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Stage.h"
#include "platform/library/ClipRegistration.h"
#include "platform/library/Library.h"
#include "platform/render/TextField.h"
#include "promo/DrawnPart.h"
#include "promo/Frame1.h"
#include "promo/Kelvaro.h"

namespace tov {

namespace {
const ClipRegistration<McKelvaroBanner> registration{
    McKelvaroBanner::kLinkage,
    {.children = {"btnLeft", "btnRight", "txt", "icoCont"}, .textTables = {"LocKELVARO_EN"}}};
constexpr int kTitleSize = 15;

void restart(DisplayObjectContainer& clip, const char* name, bool play) {
    // A part that is not in the drawing is skipped.
    if (auto part = clip.getChild<MovieClip>(name)) play ? part->gotoAndPlay(1) : part->stop();
}
}  // namespace

McKelvaroBanner::McKelvaroBanner(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    DrawnPart::of<MovieClip>(*this, "btnLeft")->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) {
        press(-1);
    });
    DrawnPart::of<MovieClip>(*this, "btnRight")->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) {
        press(1);
    });
    DrawnPart::of<MovieClip>(*this, "icoCont");
    _title = std::make_shared<TextFieldLocField>(DrawnPart::of<TextField>(*this, "txt"));
    if (auto caption = getChild<TextField>("txtMG")) _caption = std::make_shared<TextFieldLocField>(caption);
    addEventListener(Event::ENTER_FRAME, [this](Event&) { tick(); });
}

std::shared_ptr<McKelvaroBanner> McKelvaroBanner::create() {
    if (auto library = Library::shared())
        if (auto symbol = library->linkedSymbol(kLinkage)) return std::make_shared<McKelvaroBanner>(*symbol);
    Log::write("[KELVARO] no drawing \"McKelvaroBanner\" in the library; the carousel is not drawn");
    // Without the drawing the clip is built on an empty timeline, so the caller gets an object in
    // either case.
    return std::make_shared<McKelvaroBanner>(LinkedSymbol{kLinkage, nullptr, {}});
}

void McKelvaroBanner::placeCaption() {
    if (!_caption) return;
    auto& loc = LocKELVARO::INS();
    loc.locText(_caption, LocKELVARO::IDS_TR_MORE_GAMES, 1, true, Localization::CASE_UP);
}

void McKelvaroBanner::start(const PromoList* data, const std::vector<std::shared_ptr<Frame1>>* icons,
                            Impression impression) {
    _data = data;
    _icons = icons;
    _impression = std::move(impression);
    // Clearing the list of reported games lets each show report its impressions anew.
    _sent.clear();
    _pause = 0;
    _turning = 0;
    _index = 0;
    placeCaption();
    showGame(0);
}

void McKelvaroBanner::stopShowing() {
    // The owner may free the data and icons once these pointers are null; showGame checks both
    // before it uses them.
    _data = nullptr;
    _icons = nullptr;
    restart(*this, "bee", false);
    restart(*this, "fx", false);
}

void McKelvaroBanner::press(int step) {
    showGame(step);
    // The pause holds back the automatic turn only. The time already counted towards that turn is
    // kept and goes on once the pause has run out.
    _pause = kPauseSeconds;
}

void McKelvaroBanner::tick() {
    // Neither the pause nor the turn advances while the app is deactivated or the clip is hidden
    // or off the stage.
    if (Kelvaro::appDeactivatedNow() || !visible() || !parent() || !stage()) return;
    // Time is counted in frames at the stage's nominal rate, about 0.0167 s each at 60. The small
    // addend avoids a division by zero.
    const double frame = 1 / (stage()->frameRate() + 0.001);
    if (_pause > 0) {
        _pause -= frame;
        return;
    }
    _turning += frame;
    if (_turning < kTurnSeconds) return;
    _turning = 0;
    showGame(1);
}

void McKelvaroBanner::showGame(int step, bool effect) {
    if (!_data || !_icons || _data->games.empty()) return;
    if (step == 0) {
        restart(*this, "bee", true);
        restart(*this, "fx", true);
    }
    // A total below 1 still shows one game, and a total above the list's size is cut to it.
    const int count = static_cast<int>(std::min<std::size_t>(std::max(_data->total, 1), _data->games.size()));
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one. With 3 games, stepping -1 from index 0 gives (-1 + 3) % 3 = 2, and stepping 1 from
    // index 2 gives 0.
    _index = ((_index + step) % count + count) % count;
    const auto& game = _data->games[_index];
    auto holder = DrawnPart::of<MovieClip>(*this, "icoCont");
    std::shared_ptr<Frame1> picked;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, _icons->size()); ++i) {
        const auto& icon = (*_icons)[i];
        // The icons are detached first so that the last game's picture does not stay under the new
        // one. A game with no matching icon shows its title alone.
        if (icon->parent()) icon->parent()->removeChild(icon.get());
        if (icon->campaign_id() == std::to_string(game.campaignId) &&
            icon->game_id() == std::to_string(game.gameId))
            picked = icon;
    }
    auto& loc = LocKELVARO::INS();
    const auto& language = loc.langNow();
    loc.writeInArea(_title,
                    LetterCase::apply(game.title, Localization::CASE_UP, language ? language->short_ : ""), 1,
                    kTitleSize);
    // The separator keeps pairs apart: campaign 1 with game 23 gives 1_23, campaign 12 with game 3
    // gives 12_3.
    const std::string key = std::to_string(game.campaignId) + "_" + std::to_string(game.gameId);
    // A game is reported the first time it appears after start; coming round again or being
    // redrawn sends nothing.
    if (std::find(_sent.begin(), _sent.end(), key) == _sent.end()) {
        _sent.push_back(key);
        if (_impression) _impression(game);
    }
    if (picked) {
        picked->setPosition(0, 0);
        picked->setWidth(kIconSize);
        picked->setHeight(kIconSize);
        holder->addChild(picked);
    }
    auto osv = holder->getChild<MovieClip>("osv");
    if (osv && effect) {
        // The icon just added lies above osv, so osv is raised again before it plays.
        holder->bringToTop(osv.get());
        osv->gotoAndPlay(1);
    }
}

void McKelvaroBanner::iconArrived() {
    // Step 0 keeps the current game and lets the new image be picked up. bee and fx start over,
    // but osv is not replayed.
    if (visible() && parent()) showGame(0, false);
}

}  // namespace tov
