/*
 * Moves the player from one screen to the next behind a cover that is either a plain curtain or
 * the stage map. work() lays the cover over its siblings and coverIn() switches the root beneath
 * it; slideAway() then follows after a wait or after tileTapped(), and coverOut() finishes.
 * _covering spans all of this and makes comingSoon() hold its request in _soon, while _under keeps
 * what was hidden until the cover moves. The page in view is kept in the root's chh, so showPage()
 * must set it for forward() and back() to count from.
 */
#include "stages/UITransitionPage.h"

#include <array>
#include <utility>

#include "platform/core/MouseEvent.h"
#include "platform/core/Tween.h"
#include "platform/library/ClipRegistration.h"
#include "platform/render/SvgArt.h"
#include "stages/ButtonMode.h"
#include "stages/GameRoot.h"
#include "stages/StageCurtain.h"
#include "stages/TranstionEvent.h"

namespace tov {
namespace {

const ClipRegistration<UITransitionPage> registration{UITransitionPage::kLinkage,
                                                      {.children = {}, .labels = {"curtain", "map"}}};

constexpr int kPages = 3;
constexpr double kPageSeconds = 0.7;
constexpr double kSlideSeconds = 1.0;
constexpr double kCurtainWait = 1.0;

// Where each tile stands on each page, in the map's own coordinates.
constexpr std::array<std::array<double, UITransitionPage::kTiles>, kPages> kPageX{{
    {-170, 220, UITransitionPage::kToComeX, UITransitionPage::kToComeX, UITransitionPage::kToComeX},
    {UITransitionPage::kPassedX, UITransitionPage::kPassedX, -170, 220, UITransitionPage::kToComeX},
    {UITransitionPage::kPassedX, UITransitionPage::kPassedX, UITransitionPage::kPassedX,
     UITransitionPage::kPassedX, 20},
}};

// The order is the stage numbering, with stage n at index n - 1: stageOf("cooking") gives 2 and
// labelOf(2) gives "cooking".
constexpr const char* kStageLabels[UITransitionPage::kTiles] = {"hairsalon", "cooking", "game1", "game2",
                                                                "game3"};

std::string tileName(int n) {
    return "t" + std::to_string(n);
}

}  // namespace

UITransitionPage::UITransitionPage(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    setName("transitionMc");
    setX(kRestX);
    stop();
    setVisible(false);
    addFrameScript(2, [this] { setUpMap(); });
}

int UITransitionPage::stageOf(const std::string& label) {
    for (int n = 1; n <= kTiles; ++n)
        if (label == kStageLabels[n - 1]) return n;
    return 0;
}

const char* UITransitionPage::labelOf(int stage) {
    return stage >= 1 && stage <= kTiles ? kStageLabels[stage - 1] : "";
}

GameRoot* UITransitionPage::root() {
    return GameRoot::of(*this);
}

MovieClip* UITransitionPage::tile(int n) const {
    return getChild<MovieClip>(tileName(n)).get();
}

// Each time the map comes from the plain curtain (the first map, and after every replay).
void UITransitionPage::setUpMap() {
    stop();
    if (auto more = getChildByName("moreBtn")) {
        ButtonMode::getInstance().setButtonMode(more.get());
        more->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) {
            if (GameRoot* r = root()) r->btnLinkHandler(&e);
        });
    }
    attachTap(getChildByName("arr1").get(), [this] { forward(); });
    attachTap(getChildByName("arr2").get(), [this] { back(); });
    // The tiles jump to page 0 without a slide, and the arrows and chh are set to match, so paging
    // starts from what is in view.
    for (int n = 1; n <= kTiles; ++n)
        if (MovieClip* t = tile(n)) t->setX(kPageX[0][static_cast<std::size_t>(n - 1)]);
    if (auto a1 = getChildByName("arr1")) a1->setVisible(true);
    if (auto a2 = getChildByName("arr2")) a2->setVisible(false);
    if (GameRoot* r = root()) r->setChh(0);
}

void UITransitionPage::attachTap(DisplayObject* target, std::function<void()> action) {
    if (!target) return;
    // Only a Sprite has the button settings; another kind of target still gets its listener.
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        sprite->setButtonMode(true);
        sprite->setUseHandCursor(true);
        sprite->setMouseChildren(false);
    }
    target->addEventListener(MouseEvent::MOUSE_DOWN, [action = std::move(action)](Event&) { action(); });
}

// Page 1, for example, sends tiles 1 and 2 to -1200, tile 3 to -170, tile 4 to 220 and leaves tile
// 5 at 1200. A page outside 0 to 2 is ignored, which also keeps the table index in range.
void UITransitionPage::showPage(int page) {
    if (page < 0 || page >= kPages) return;
    for (int n = 1; n <= kTiles; ++n) {
        MovieClip* t = tile(n);
        if (!t) continue;
        Tween::to(t->shared_from_this(), kPageSeconds,
                  {{Tween::Prop::X, kPageX[static_cast<std::size_t>(page)][static_cast<std::size_t>(n - 1)]}},
                  {.ease = Ease::QuintOut});
    }
    if (auto a1 = getChildByName("arr1")) a1->setVisible(page < kPages - 1);
    if (auto a2 = getChildByName("arr2")) a2->setVisible(page > 0);
    if (GameRoot* r = root()) r->setChh(page);
}

void UITransitionPage::forward() {
    GameRoot* r = root();
    if (r && r->chh() < kPages - 1) showPage(r->chh() + 1);
}

void UITransitionPage::back() {
    GameRoot* r = root();
    if (r && r->chh() > 0) showPage(r->chh() - 1);
}

void UITransitionPage::work(const std::string& label, int frame, int stage) {
    _handovers.push_back({label, frame, stage});
    _label = label;
    // Anything but 2 counts as the plain curtain.
    _frame = frame == 2 ? 2 : 1;
    _stage = stage;
    _covering = true;
    _soon = {};  // the new screen asks again
    // A hand-over while the cover still slides or waits replaces that one.
    Tween::killTweensOf(this);
    // Undoes the hiding of a replaced cover before the root switches screens, so hideUnder()
    // starts with an empty list and sees the objects' real visibility.
    showUnder();
    // A listener left on the old tile would let a tap there dismiss the new cover.
    if (_tapTile) _tapTile->removeEventListener(MouseEvent::MOUSE_DOWN, _tapListener);
    _tapTile.reset();
    _waiting = 0;
    setVisible(true);
    // hideUnder() stops at this page in the child order, so only on top does it reach all its
    // siblings.
    if (parent()) parent()->bringToTop(this);
    gotoAndStop(_frame);
    if (_frame == 2) lookTiles(stage);
    // The last slide left the page at 373 - 900 = -527, and slideAway() measures its target from
    // the current y.
    setY(kRestY);
    coverIn();
}

void UITransitionPage::comingSoon(int frame, int stage) {
    // Turning the frame now would change the cover the player is looking at. One request is kept,
    // so a later one replaces it.
    if (_covering) {
        _soon = {frame, stage};  // once the cover has gone
        return;
    }
    gotoAndStop(frame == 2 ? 2 : 1);
    if (frame == 2) lookTiles(stage);
    SvgArt::warmAhead(*this);
    if (frame == 2 && stage >= 2 && stage <= kTiles && _curtain) _curtain->comingSoon();
}

// For stage 3, tiles 1 to 3 first go to frame 1 and tiles 4 and 5 to frame 2; then tile 3 alone
// moves on to frame 3. A stage with no tile skips that last step.
void UITransitionPage::lookTiles(int stage) {
    for (int n = 1; n <= kTiles; ++n)
        if (MovieClip* t = tile(n)) t->gotoAndStop(n <= stage ? 1 : 2);
    if (MovieClip* t = tile(stage)) t->gotoAndStop(3);
}

void UITransitionPage::coverIn() {
    // The new screen's entry runs here, under the cover (and may page the map).
    if (GameRoot* r = root()) r->gotoScreen(_label);
    // Comes after the switch, so that the screen just entered is what gets hidden.
    hideUnder();
    dispatchEvent(TranstionEvent::FULL_IN);
    if (_frame == 1) {
        slideAway(kCurtainWait);
        return;
    }
    if (usesCurtain() && _curtain) _curtain->start("2");
    waitForTap();
}

void UITransitionPage::waitForTap() {
    MovieClip* t = tile(_stage);
    if (!t) return;
    // Holding the tile keeps it alive until its listener has been removed, even if it leaves the
    // display list meanwhile.
    _tapTile = std::static_pointer_cast<MovieClip>(t->shared_from_this());
    _tapTile->setButtonMode(true);
    _tapTile->setUseHandCursor(true);
    _tapTile->setMouseChildren(false);
    _waiting = _stage;
    _tapListener = _tapTile->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { tileTapped(); });
}

// The listener goes first, so a second tap cannot start another slide.
void UITransitionPage::tileTapped() {
    if (_tapTile) _tapTile->removeEventListener(MouseEvent::MOUSE_DOWN, _tapListener);
    _tapTile.reset();
    _waiting = 0;
    slideAway(0);
}

void UITransitionPage::slideAway(double delay) {
    // showUnder() may run on every update because it empties its list the first time; the later
    // calls find nothing to show.
    Tween::to(shared_from_this(), kSlideSeconds, {{Tween::Prop::Y, y() - kSlide}},
              {.delay = delay, .onComplete = [this] { coverOut(); }, .onUpdate = [this] { showUnder(); }});
}

void UITransitionPage::hideUnder() {
    DisplayObjectContainer* holder = parent();
    if (!holder) return;
    for (const DisplayObject::Ptr& below : holder->children()) {
        if (below.get() == this) break;
        // Objects already invisible are not recorded, so showUnder() does not reveal something
        // hidden for another reason.
        if (!below->visible()) continue;
        below->setVisible(false);
        _under.push_back(below);
    }
    // From the next frame on, when the output the art is drawn on is known (the first cover of
    // a run comes before the first paint).
    std::weak_ptr<DisplayObject> self = shared_from_this();
    // The task holds a weak reference, so a page destroyed before it runs is simply skipped.
    _warmUnder = Scheduler::current().setTimeout(0, [self] {
        if (DisplayObject::Ptr page = self.lock()) static_cast<UITransitionPage&>(*page).warmUnder();
    });
}

void UITransitionPage::warmUnder() {
    for (const std::weak_ptr<DisplayObject>& hidden : _under)
        if (DisplayObject::Ptr below = hidden.lock()) SvgArt::warmAhead(*below);
}

void UITransitionPage::showUnder() {
    Scheduler::current().cancel(_warmUnder);
    for (const std::weak_ptr<DisplayObject>& hidden : _under)
        if (DisplayObject::Ptr below = hidden.lock()) below->setVisible(true);
    _under.clear();
}

void UITransitionPage::coverOut() {
    if (usesCurtain() && _curtain) _curtain->midComplete();
    // Cleared before FULL_OUT goes out and before the held request runs; otherwise comingSoon()
    // would only store it again.
    _covering = false;
    showUnder();
    dispatchEvent(TranstionEvent::FULL_OUT);
    setVisible(false);
    // The request is emptied as it is taken. Its frame is 0 when nothing was asked for.
    if (auto [frame, stage] = std::exchange(_soon, {}); frame > 0) comingSoon(frame, stage);
}

}  // namespace tov
