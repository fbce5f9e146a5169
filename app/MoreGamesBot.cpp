/*
 * Drives the demo through the harness as a player would, with taps and drags, and checks the
 * promotion client's state after each step. Waiting goes through runUntil and frame, which let
 * network answers and image decoding catch up before time moves on. The launcher set in play
 * collects addresses in _opened, which tapGame compares with the game it tapped. The steps build
 * on one another: the panel must be filled before scrolling, and closed before the banners are
 * looked at.
 */
#include "app/MoreGamesBot.h"

#include <cstdio>

#include "app/MoreGamesDemo.h"
#include "platform/core/MovieClip.h"
#include "platform/core/Stage.h"
#include "platform/device/KidsStore.h"
#include "platform/host/Harness.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlOpener.h"
#include "privacy/ConsentClips.h"
#include "privacy/KelParentsTask.h"
#include "promo/Frame1.h"
#include "promo/Kelvaro.h"
#include "promo/KelvaroBanner.h"
#include "promo/KelvaroBannerView.h"
#include "promo/McKelvaroBanner.h"
#include "promo/MoreGamesApp.h"

namespace tov {

namespace {
constexpr int kSocketWaitMs = 50;
// With 50 ms a round, one frame waits about 10 seconds at most for answers.
constexpr int kWaitRounds = 200;
constexpr int kMaxFrames = 900;

// The hasGames check keeps an empty list from counting as complete. The loop ends at the first
// index without a game.
bool allIconsShown() {
    auto* panel = Kelvaro::moreGamesApp();
    if (!panel || !panel->hasGames()) return false;
    for (int i = 0; panel->getGameInfo(i); ++i)
        if (!panel->getGameInfo(i)->icon_bmp) return false;
    return true;
}

// True only with a mix: at least one visible row has its icon and at least one still lacks it.
// Rows without a game are passed over.
bool aRowLoads() {
    auto* panel = Kelvaro::moreGamesApp();
    if (!panel || !panel->isOpen()) return false;
    bool loading = false;
    bool loaded = false;
    for (const auto* row : panel->view().rows()) {
        if (!row->gl || !row->clip->visible()) continue;
        (row->gl->icon_bmp ? loaded : loading) = true;
    }
    return loading && loaded;
}
}  // namespace

MoreGamesBot::MoreGamesBot(Harness& harness, MoreGamesDemo& demo, std::string screenshots)
    : _h(harness), _demo(demo), _folder(std::move(screenshots)) {}

// The order matters: answers first, since they may bring images, then decoding, then the frame
// that can show them. If the rounds run out, the frame advances all the same.
void MoreGamesBot::frame() {
    if (HttpClient::hasCurrent()) {
        auto& http = HttpClient::current();
        for (int i = 0; i < kWaitRounds && http.answeredCount() < http.pendingCount(); ++i)
            http.waitForActivity(kSocketWaitMs);
    }
    if (auto* panel = Kelvaro::moreGamesApp()) panel->waitForDecoding();
    _h.advanceFrames(1);
}

// The condition is tested before each frame and once more at the end, so it must bear repeated
// calls. One that already holds costs no frame.
bool MoreGamesBot::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) frame();
    return done();
}

void MoreGamesBot::shot(const std::string& name) {
    if (_folder.empty()) return;
    // A failed write doesn't stop the run, but play can no longer pass.
    if (!_h.screenshot(_folder + "/" + name)) _shotsWritten = false;
}

bool MoreGamesBot::scrollToEnd() {
    auto& view = Kelvaro::moreGamesApp()->view();
    // The size is made a double before 9 is taken off, so a short list gives a negative number
    // instead of wrapping round. With 12 games the end lies 3 row heights above the border offset.
    const double lowest = View::BTN_BORDER_OFFSET -
                          View::BTN_H * (static_cast<double>(Kelvaro::moreGamesApp()->viewList().size()) - 9);
    for (int drag = 0; drag < 6 && view.contY() > lowest; ++drag) {
        double y = 650;
        _h.pointerDown(640, y);
        // Twenty moves of 25 take the pointer from 650 to 150, so a drag covers 500 pixels before
        // any fling.
        for (int i = 0; i < 20; ++i) {
            y -= 25;
            _h.pointerMove(640, y);
            frame();
        }
        _h.pointerUp(640, y);
        runUntil([] { return false; }, 30);  // the fling comes to rest
    }
    // An exact comparison: the view has to rest on the very value computed above, so both must
    // derive it alike.
    return view.contY() == lowest;
}

bool MoreGamesBot::tapGame() {
    auto& view = Kelvaro::moreGamesApp()->view();
    const View::Row* row = nullptr;
    // Without a break, the last visible row below 300 wins. The position adds the scroll offset to
    // the row's own y.
    for (const auto* candidate : view.rows())
        if (candidate->gl && candidate->clip->visible() && candidate->clip->y() + view.contY() > 300)
            row = candidate;
    if (!row) return false;
    // Copied before the tap, so the comparison at the end doesn't depend on what the row holds by
    // then.
    const std::string url = row->gl->game.marketUrl;
    const auto at = _h.centreOf(*row->clip);
    _h.tap(at.x - 200, at.y);
    frame();
    if (KidsStore::on()) {
        if (!_opened.empty()) return false;  // nothing opens before the gate is passed
        auto* gate = shownGate();
        if (!gate) return false;
        shot("moregames-gate.png");
        passGate(*gate);
        frame();
    }
    // Exactly one address, and the right one: opening it twice fails as well.
    return _opened == std::vector<std::string>{url};
}

// Looks at the first child of the stage's last child. The count checks come first because an empty
// stage would give index -1.
KelParentsTask* MoreGamesBot::shownGate() const {
    auto& stage = _h.stage();
    auto layer =
        stage.numChildren()
            ? std::dynamic_pointer_cast<DisplayObjectContainer>(stage.getChildAt(stage.numChildren() - 1))
            : nullptr;
    return layer && layer->numChildren() ? dynamic_cast<KelParentsTask*>(layer->getChildAt(0).get())
                                         : nullptr;
}

// Taps the button whose number equals the quiz result. If none matches, nothing is tapped and
// tapGame fails for want of an opened address.
void MoreGamesBot::passGate(KelParentsTask& gate) {
    const auto& quiz = gate.quiz();
    for (int i = 0; i < ParentsTaskQuiz::kButtons; ++i) {
        if (quiz.buttons()[i] != quiz.result) continue;
        const auto at = _h.centreOf(*gate.mc->getChildByName(ConsentClips::buttonName(i)));
        _h.tap(at.x, at.y);
        return;
    }
}

bool MoreGamesBot::close() {
    auto* panel = Kelvaro::moreGamesApp();
    int dismissed = 0;
    // The listener refers to the local counter, so it is removed before this returns. One tap must
    // give exactly one event.
    auto id =
        Kelvaro::DISPACHER().addEventListener(Kelvaro::MOREAPPS_DISMISSED, [&](Event&) { ++dismissed; });
    const auto at = _h.centreOf(*panel->view().closeButton());
    _h.tap(at.x, at.y);
    frame();
    Kelvaro::DISPACHER().removeEventListener(Kelvaro::MOREAPPS_DISMISSED, id);
    return dismissed == 1 && !panel->isOpen();
}

bool MoreGamesBot::carouselShown() {
    auto* banner = Kelvaro::banner();
    return runUntil(
        [&] {
            // Arrival of the current icon alone is enough. The list is checked for being empty
            // before the carousel's index is used on it.
            auto* carousel = banner->carouselClip();
            auto holder = carousel ? carousel->getChild<MovieClip>("icoCont") : nullptr;
            return carousel && carousel->stage() && holder && holder->numChildren() > 0 &&
                   !banner->icons().empty() &&
                   banner->icons()[static_cast<std::size_t>(carousel->index())]->imageArrived();
        },
        kMaxFrames);
}

bool MoreGamesBot::stripShown() {
    auto* view = _demo.banner();
    if (!view) return false;
    Kelvaro::initWithData(MoreGamesDemo::kGameKey, 1);  // a started client takes only the layout
    view->show();
    auto* banner = Kelvaro::banner();
    return runUntil(
        [&] {
            // The size check guards the three lookups below; each icon must have its image and
            // also be on the stage.
            if (!banner->back() || !banner->back()->stage() || banner->icons().size() < 3) return false;
            for (std::size_t i = 0; i < 3; ++i)
                if (!banner->icons()[i]->imageArrived() || !banner->icons()[i]->stage()) return false;
            return true;
        },
        kMaxFrames);
}

SceneBotResult MoreGamesBot::play() {
    UrlOpener::setLauncher([this](const std::vector<std::string>& argv) {
        _opened.push_back(argv.back());
        return true;
    });
    struct Steps {
        bool loading, icons, scrolled, tapped, closed, carousel, strip;
    } s{};
    // With the icons cached by an earlier run, no row waits for one.
    s.loading = runUntil([] { return aRowLoads() || allIconsShown(); }, kMaxFrames);
    // Asked again, because the wait also ends when all icons are there, and then there is no
    // loading row to picture.
    if (aRowLoads()) shot("moregames-loading.png");
    s.icons = runUntil(allIconsShown, kMaxFrames);
    shot("moregames-top.png");
    // Each step runs only if the one before succeeded, which spares later ones a missing panel.
    // The screenshots are taken regardless, to show where a run stopped.
    s.scrolled = s.icons && scrollToEnd();
    shot("moregames-scrolled.png");
    s.tapped = s.scrolled && tapGame();
    s.closed = s.tapped && close();
    s.carousel = s.closed && carouselShown();
    shot("banner-carousel.png");
    s.strip = s.carousel && stripShown();
    shot("banner-strip.png");
    // The launcher holds a pointer to this bot, so it must not stay behind.
    UrlOpener::setLauncher(nullptr);
    std::printf(
        "more games: loading %d, icons %d, scrolled %d, tapped %d, closed %d, carousel %d, strip %d\n",
        s.loading, s.icons, s.scrolled, s.tapped, s.closed, s.carousel, s.strip);
    const bool passed =
        s.loading && s.icons && s.scrolled && s.tapped && s.closed && s.carousel && s.strip && _shotsWritten;
    return {.reached = s.strip ? "banners shown" : "", .passed = passed};
}

}  // namespace tov
