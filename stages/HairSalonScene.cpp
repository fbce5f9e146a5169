/*
 * Runs the hair salon's twelve tools as a chain of delayed calls driven by the pointer. openPage
 * zooms a page's tools in, stteptwo2 offers the one in toolval, pickUp puts it into dragMc, and
 * pointer moves on the stage then reach dropCheck and progressCheck, which test the hand against
 * the guide or the pour target. A finished step parks the hand and, except after a pour, schedules
 * the next offer, page or the next button. Much of the state lives in the frames of dragMc, panMc,
 * arrowMc and barMc1, so changing a frame out of order changes what the checks see.
 */
#include "stages/HairSalonScene.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/Log.h"
#include "platform/core/Mouse.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Stage.h"
#include "platform/core/Transition.h"
#include "platform/core/Tween.h"
#include "platform/library/ClipRegistration.h"
#include "stages/GameRoot.h"
#include "stages/PageLinks.h"

namespace tov {
namespace {

// The dotted paths repeat the names that the code below looks up as strings, so a renamed clip has
// to be changed in both places.
const ClipRegistration<HairSalonScene> registration{
    "HairSalonScene",
    {.children = {"panMc",        "panMc.tool1",  "panMc.tool2",  "panMc.tool3",  "panMc.tool4",
                  "panMc.tool5",  "panMc.tool6",  "panMc.tool7",  "panMc.tool8",  "panMc.tool9",
                  "panMc.tool10", "panMc.tool11", "tool12",       "dragMc.hitMc", "dragMc.ani",
                  "arrowMc.hit",  "arrowMc.hit1", "arrowMc.hit2", "arrowMc.hit3", "liq01.hit",
                  "liq02.hit",    "liq03.hit",    "barMc1.bar",   "bubb01",       "bubb02",
                  "hh.hh",        "hh.hh1",       "hh.hh2",       "hh.hh11",      "hh.hh21",
                  "dreamMc",      "nextBtn",      "moreBtn"},
     .sounds = {"panel", "magicsud", "btns", "correct", "dsound", "spray1", "shower", "dryer"}}};

constexpr double kStartMs = 500;
constexpr double kZoomSeconds = 0.8;
// Equal to kZoomSeconds (0.8 s is 800 ms), so a page's offer or its follow-up comes as the zoom
// ends.
constexpr double kStepMs = 800;
constexpr double kSideMs = 700;
constexpr double kPraiseDelayMs = 500;
constexpr double kPraiseShownMs = 2500;
// Equal to kPraiseDelayMs + kPraiseShownMs (500 + 2500), so the praise is hidden just as the next
// step begins.
constexpr double kLongPauseMs = 3000;
constexpr double kSlideSeconds = 0.7;

// Tools of each page; the first is offered when the page opens.
const std::vector<std::vector<int>> kPages = {{1, 2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}};

double anyFraction() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

// Holds the one source of praise picks for all scenes; being a local static, it exists before its
// first use whatever the order of static set-up.
std::function<double()>& randomSource() {
    static std::function<double()> source = anyFraction;
    return source;
}

void step(const std::shared_ptr<MovieClip>& clip) {
    if (clip) clip->nextFrame();
}

void show(const std::shared_ptr<MovieClip>& clip, int frame) {
    if (clip) clip->gotoAndStop(frame);
}

// Plays a clip on from where it stands and stops it when it reaches `stopAt`.
void playUntil(const std::shared_ptr<MovieClip>& clip, int stopAt) {
    // Plays from the current frame, so the clip should stand before stopAt. The script holds a
    // plain pointer because a shared one, kept inside the clip's own script, would keep the clip
    // alive for good.
    if (!clip) return;
    MovieClip* c = clip.get();
    clip->addFrameScript(stopAt, [c] { c->stop(); });
    clip->play();
}

}  // namespace

void HairSalonScene::setRandomSource(std::function<double()> fraction) {
    // An empty function brings back the unseeded default, so randomSource never holds something
    // that cannot be called.
    randomSource() = fraction ? std::move(fraction) : anyFraction;
}

void HairSalonScene::seedRandom(unsigned seed) {
    // The generator sits behind a shared pointer so that copies of the function draw from one
    // sequence instead of each repeating it.
    auto generator = std::make_shared<std::mt19937>(seed);
    randomSource() = [generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generator); };
}

// The sound switch is passed as a function because the scene has no parent yet while it is being
// built, so the root can only be found later. Set-up waits for frame 1 for the same kind of
// reason: start needs the finished children.
HairSalonScene::HairSalonScene(const LinkedSymbol& symbol)
    : MovieClip(symbol.timeline, symbol.factory), _sounds([this] {
          GameRoot* root = GameRoot::of(*this);
          return root && root->soundOn();
      }) {
    addFrameScript(1, [this] { start(); });
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { listenToStage(); });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { stopListening(); });
}

HairSalonScene::~HairSalonScene() {
    // Undoes what outlives the scene: stage listeners and timers that hold this, and the pointer
    // hidden by pickUp. The scheduler may already be gone at shutdown, hence the check before
    // cancelling.
    stopListening();
    if (Scheduler::hasCurrent()) {
        for (auto id : _timers) Scheduler::current().cancel(id);
    }
    if (_dragging) Mouse::show();
}

std::shared_ptr<MovieClip> HairSalonScene::clip(const char* path) const {
    return getDescendant<MovieClip>(path);
}

std::shared_ptr<MovieClip> HairSalonScene::panMc() const {
    return getChild<MovieClip>("panMc");
}

std::shared_ptr<MovieClip> HairSalonScene::tool(int n) const {
    std::string name = "tool" + std::to_string(n);
    // Tool 12 stands in the scene itself; the others are children of the panel and are looked up
    // there.
    if (n == kTools) return getChild<MovieClip>(name);
    auto panel = panMc();
    return panel ? panel->getChild<MovieClip>(name) : nullptr;
}

void HairSalonScene::later(double ms, std::function<void()> fn) {
    // The callbacks capture a plain this, so each runs only while the scene can still be locked.
    // This needs an owning shared pointer, which does not exist during construction. Leaving the
    // stage does not cancel a timer; only the destructor does.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    _timers.push_back(Scheduler::current().setTimeout(ms, [self, fn = std::move(fn)] {
        if (self.lock()) fn();
    }));
}

// ---- start -------------------------------------------------------------------------------

void HairSalonScene::start() {
    stop();
    for (const char* path :
         {"hh.hh", "hh.hh1", "hh.hh2", "hh.hh11", "hh.hh21", "bubb01", "bubb02", "arrowMc"})
        show(clip(path), 1);
    // The label is looked up before show can test for null, so a missing clip needs its own check
    // here.
    show(clip("dreamMc"), clip("dreamMc") ? clip("dreamMc")->frameOfLabel("end") : 1);
    starthit1 = 0;
    toolval = 0;
    if (auto next = getChild<MovieClip>("nextBtn")) {
        next->setVisible(false);
        next->setButtonMode(true);
        next->setMouseChildren(false);
        _nextListener = next->addEventListener(MouseEvent::CLICK, [this](Event&) { nextStage(); });
    }
    // Nothing here leads to the more-games panel, so its drawn button is not shown.
    if (auto more = getChildByName("moreBtn")) more->setVisible(false);
    if (auto panel = panMc()) panel->gotoAndStop("end");
    if (auto bar = getChild<MovieClip>("barMc1")) {
        bar->gotoAndStop(1);
        bar->setX(kBarAwayX);
    }
    // Only the buttons take the pointer; the figure, the guide and the tool in hand let it through.
    for (const auto& child : children()) {
        auto* c = dynamic_cast<DisplayObjectContainer*>(child.get());
        if (!c || c->name() == "panMc" || c->name() == "tool12" || c->name() == "nextBtn" ||
            c->name() == "moreBtn")
            continue;
        c->setMouseEnabled(false);
        c->setMouseChildren(false);
    }
    // Parks the hand, so toolInHand gives 0 until the first pickUp.
    stopFun();
    if (auto t12 = tool(kTools)) {
        show(t12, 1);
        setPickable(*t12, false);
    }
    later(kStartMs, [this] { stteptwo1(); });
    // Being added to the stage may already have done this; the guard in listenToStage makes the
    // second call harmless.
    listenToStage();
}

void HairSalonScene::listenToStage() {
    Stage* s = stage();
    // Listens once at a time, and not again after the handover even if the scene is put back on a
    // stage.
    if (!_stageListeners.empty() || _ended || !s) return;
    // Remembered because the listeners must come off this same stage, even when stage() no longer
    // returns it.
    _listenedStage = s->weak_from_this();
    auto add = [&](const char* type, std::function<void(Event&)> fn) {
        _stageListeners.emplace_back(type, s->addEventListener(type, std::move(fn)));
    };
    add(MouseEvent::MOUSE_OVER, [this](Event& e) { onPickUp(e); });
    add(MouseEvent::MOUSE_DOWN, [this](Event& e) { onPickUp(e); });
    add(MouseEvent::MOUSE_MOVE, [this](Event& e) { onMove(e); });
    add(MouseEvent::MOUSE_UP, [this](Event& e) { onUp(e); });
}

void HairSalonScene::stopListening() {
    if (auto s = _listenedStage.lock()) {
        for (const auto& [type, id] : _stageListeners) s->removeEventListener(type, id);
    }
    _stageListeners.clear();
}

// ---- pages and tools ---------------------------------------------------------------------

void HairSalonScene::openPage(int page) {
    _sounds.panelsound();
    // The panel must change frame first: pageTools works out its list from the panel's current
    // frame. page runs from 1 to 5, so page 2 starts with tool 4.
    if (auto panel = panMc()) panel->gotoAndStop(page);
    toolval = kPages[page - 1].front();
    for (const auto& t : pageTools()) {
        t->gotoAndStop(1);
        // Not pickable during the zoom; stteptwo2 lights a single tool when it is over.
        setPickable(*t, false);
        Transition::start(t, Transition::Type::Zoom, Transition::Direction::In, kZoomSeconds);
    }
    later(kStepMs, [this] { stteptwo2(); });
}

void HairSalonScene::closePage(std::function<void()> then) {
    _sounds.panelsound();
    // The panel stays on its page while the tools zoom out, and the follow-up runs 800 ms later.
    // The follow-up decides whether another page opens.
    for (const auto& t : pageTools())
        Transition::start(t, Transition::Type::Zoom, Transition::Direction::Out, kZoomSeconds);
    later(kStepMs, std::move(then));
}

std::vector<std::shared_ptr<MovieClip>> HairSalonScene::pageTools() const {
    std::vector<std::shared_ptr<MovieClip>> tools;
    auto panel = panMc();
    int page = panel ? panel->currentFrame() : 0;
    // On a frame that is no page, such as a missing panel counted as 0, there are no tools to
    // list.
    if (page < 1 || page > static_cast<int>(kPages.size())) return tools;
    for (int n : kPages[page - 1]) {
        if (auto t = tool(n)) tools.push_back(t);
    }
    return tools;
}

void HairSalonScene::setPickable(MovieClip& t, bool pickable) {
    t.setButtonMode(pickable);
    // Children stay off in both cases, so the tool itself is the event's target, which onPickUp
    // compares with the offered one.
    t.setMouseChildren(false);
    t.setMouseEnabled(pickable);
}

void HairSalonScene::stteptwo2() {
    // toolval must be set before this runs. openPage sets it for the first tool of a page, rubEnds
    // for some later ones, and prop clips may set it too.
    auto t = tool(toolval);
    if (!t) {
        Log::write("[Stages] the salon has no tool" + std::to_string(toolval) + " to offer");
        return;
    }
    _sounds.magicsound();
    offer(toolval);
}

void HairSalonScene::offer(int n) {
    if (auto t = tool(n)) {
        t->gotoAndStop(2);
        setPickable(*t, true);
        _offered = t;
    }
}

// ---- pointer -----------------------------------------------------------------------------

void HairSalonScene::onPickUp(Event& event) {
    auto offered = _offered.lock();
    // Moving over the offered tool is enough to take it. The _dragging test keeps the press that
    // may follow from taking a second one.
    if (!offered || _dragging || event.targetObject() != offered.get()) return;
    for (int n = 1; n <= kTools; ++n) {
        if (offered->name() == "tool" + std::to_string(n)) return pickUp(n);
    }
}

void HairSalonScene::onMove(Event&) {
    // The hand moves before the checks, so they test the new position. If dropCheck ends a step,
    // the hand is back on frame 1 and progressCheck does nothing.
    follow();
    dropCheck();
    progressCheck();
}

void HairSalonScene::onUp(Event&) {
    follow();
    dropCheck();
}

void HairSalonScene::follow() {
    auto drag = getChild<MovieClip>("dragMc");
    if (!_dragging || !drag || !drag->parent()) return;
    Stage* s = stage();
    if (!s) return;
    // Stage coordinates are converted to those of the parent, in which a clip's position is given.
    Point p = drag->parent()->globalToLocal({s->pointerX(), s->pointerY()});
    drag->setPosition(p.x, p.y);
}

void HairSalonScene::pickUp(int n) {
    auto t = tool(n);
    auto drag = getChild<MovieClip>("dragMc");
    if (!t || !drag) return;
    _offered.reset();
    _sounds.clicksound();
    // Set before follow, which does nothing without it; following before the clip is shown puts it
    // under the pointer from the start.
    _dragging = true;
    follow();
    drag->setVisible(true);
    // Frames 3 to 14 of dragMc stand for tools 1 to 12: tool 5 shows frame 7, and toolInHand
    // subtracts the 2 again.
    drag->gotoAndStop(n + 2);
    Mouse::hide();
    t->gotoAndStop(3);
    setPickable(*t, false);
    startAction(n);
}

void HairSalonScene::startAction(int n) {
    // Shows where the tool is to be used: frame 2 of the pour target, guide frame 3 or 5 for the
    // first side of a stroke, or guide frame 8 for the ornament's place. The remaining tools are
    // rubbed.
    switch (n) {
        case 1:
        case 6:
        case 8:
            return show(pourTarget(n), 2);
        case 5:
        case 7:
            show(clip("arrowMc"), n == 5 ? 3 : 5);
            starthit1 = 1;
            return;
        case 12:
            return show(clip("arrowMc"), 8);
        default:
            break;
    }
    rubStart();
    if (n == 3) _sounds.showersound();
    if (n == 4) _sounds.dryersound();
}

void HairSalonScene::stopFun() {
    auto drag = getChild<MovieClip>("dragMc");
    if (drag) {
        // Frame 1 is what makes toolInHand return 0, so this ends the checks of the current step
        // as well as the drag.
        drag->gotoAndStop(1);
        drag->setX(kDragAwayX);
    }
    _dragging = false;
    Mouse::show();
}

int HairSalonScene::toolInHand() const {
    auto drag = getChild<MovieClip>("dragMc");
    int frame = drag ? drag->currentFrame() : 1;
    // Frames outside 3 to 14, or no dragMc at all, mean an empty hand.
    return frame >= 3 && frame <= kTools + 2 ? frame - 2 : 0;
}

bool HairSalonScene::handTouches(const std::shared_ptr<MovieClip>& owner, const char* area) const {
    auto drag = getChild<MovieClip>("dragMc");
    auto hand = drag ? drag->getChildByName("hitMc") : nullptr;
    auto target = owner ? owner->getChildByName(area) : nullptr;
    return hand && target && hand->hitTestObject(*target);
}

// ---- steps -------------------------------------------------------------------------------

HairSalonScene::Use HairSalonScene::useOf(int n) {
    switch (n) {
        case 1:
        case 6:
        case 8:
            return Use::Pour;
        case 5:
        case 7:
            return Use::Stroke;
        case 12:
            return Use::Place;
        default:
            return Use::Rub;
    }
}

void HairSalonScene::dropCheck() {
    int n = toolInHand();
    if (n == 0) return;
    if (useOf(n) == Use::Pour) {
        // Touching the target is enough, with no release needed. poured empties the hand, so one
        // tool pours only once.
        if (handTouches(pourTarget(n), "hit")) poured(n);
    } else if (useOf(n) == Use::Place) {
        auto guide = clip("arrowMc");
        if (guide && guide->currentFrame() == 8 && handTouches(guide, "hit")) placed();
    }
}

void HairSalonScene::progressCheck() {
    int n = toolInHand();
    if (n == 0) return;
    if (useOf(n) == Use::Rub) rub(n);
    if (useOf(n) == Use::Stroke) stroke(n);
}

void HairSalonScene::rubStart() {
    show(clip("arrowMc"), 2);
    _sounds.panelsound();
    if (auto bar = getChild<MovieClip>("barMc1")) {
        // Must leave frame 1 before any rubbing, because rub takes frame 1 of this panel as the
        // sign that the step is done.
        bar->gotoAndStop(2);
        Tween::to(bar, kSlideSeconds, {{Tween::Prop::X, kBarShownX}}, {.ease = Ease::QuintOut});
    }
}

void HairSalonScene::rub(int n) {
    auto guide = clip("arrowMc");
    auto panel = getChild<MovieClip>("barMc1");
    auto meter = clip("barMc1.bar");
    if (!guide || guide->currentFrame() != 2 || !meter || meter->currentFrame() >= kMeterFull) return;
    if (!handTouches(guide, "hit")) return;
    // One frame for each pointer move that touches the area; from frame 1 it takes 34 such moves
    // to reach 35. The step ends when the panel is found back on frame 1, not by comparing the
    // meter here.
    meter->nextFrame();
    rubMoves(n);
    if (panel && panel->currentFrame() == 1) rubDone(n);
}

void HairSalonScene::rubMoves(int n) {
    switch (n) {
        case 2: {
            auto liq = clip("liq01");
            // Capped at 40, the frame rubEnds leaves it on.
            if (liq && liq->currentFrame() < 40) liq->nextFrame();
            return step(clip("bubb01"));
        }
        case 3:
            return step(clip("bubb01")), step(clip("bubb02"));
        case 4:
            return step(clip("hh.hh1")), step(clip("hh.hh2")), step(clip("bubb02"));
        case 9:
        case 10:
            step(clip("hh.hh"));
            return playAni();
        default:
            return playAni();
    }
}

void HairSalonScene::playAni() {
    auto ani = clip("dragMc.ani");
    // Away from frame 1 it is still playing, so a new rub lets it finish. The script stops it when
    // it loops back to frame 1, ready for the next rub.
    if (!ani || ani->currentFrame() != 1) return;
    MovieClip* a = ani.get();
    ani->addFrameScript(1, [a] { a->stop(); });
    ani->gotoAndPlay(2);
}

void HairSalonScene::rubDone(int n) {
    // Emptying the hand first keeps further moves from rubbing. rubEnds then sets toolval before
    // any timer below reads it.
    stopFun();
    _sounds.panelsound();
    auto panel = getChild<MovieClip>("barMc1");
    show(panel, 1);
    show(clip("arrowMc"), 1);
    rubEnds(n);
    show(tool(n), 1);
    if (panel) Tween::to(panel, kSlideSeconds, {{Tween::Prop::X, kBarAwayX}}, {.ease = Ease::QuintOut});
    switch (n) {
        case 2:
            later(kPraiseDelayMs, [this] { dreamFun1(); });
            return later(kLongPauseMs, [this] { stteptwo2(); });
        case 3:
            // Tools 3 and 9 are the last of their pages, so the page is closed and openPage picks
            // the next tool.
            return later(kStepMs, [this] { closePage([this] { stteptwo4(); }); });
        case 4:
            return later(kStepMs, [this] { stteptwo2(); });
        case 9:
            later(kPraiseDelayMs, [this] { dreamFun1(); });
            return later(kLongPauseMs, [this] { closePage([this] { stteptwo12(); }); });
        case 10:
            return later(kStepMs, [this] { stteptwo2(); });
        default:
            // Reached by tool 11. Tool 12 is not on the panel, so it is offered at once with guide
            // frame 7, and page 5 stays open until the ornament is placed.
            return later(kStepMs, [this] {
                _sounds.magicsound();
                show(clip("arrowMc"), 7);
                toolval = kTools;
                offer(kTools);
            });
    }
}

void HairSalonScene::rubEnds(int n) {
    // Puts the props on fixed end frames however many moves the rubbing took, since the next tool
    // goes on from there: bubb01 ends at 35 after tool 2 and at 70 after tool 3.
    switch (n) {
        case 2:
            toolval = 3;
            show(clip("liq01"), 40);
            return show(clip("bubb01"), 35);
        case 3:
            return show(clip("bubb01"), 70), show(clip("bubb02"), 35);
        case 4:
            toolval = 5;
            show(clip("hh.hh1"), 35);
            show(clip("hh.hh2"), 35);
            return show(clip("bubb02"), 1);
        case 9:
            return show(clip("hh.hh"), 35);
        case 10:
            toolval = 11;
            return show(clip("hh.hh"), 70);
        default:
            return;
    }
}

void HairSalonScene::stroke(int n) {
    auto guide = clip("arrowMc");
    int frame = guide ? guide->currentFrame() : 1;
    // Each tool has two guide frames, one per side: 3 and 4 for the comb, 5 and 6 for the curling
    // iron.
    int first = n == 5 ? 3 : 5;
    if (frame != first && frame != first + 1) return;
    // starthit1 is the number of the point awaited, so points touched out of order do not count,
    // and one move passes at most one. 0 means none is awaited, which holds through the pause
    // after a side.
    if (starthit1 == 1 && handTouches(guide, "hit1")) {
        starthit1 = 2;
    } else if (starthit1 == 2 && handTouches(guide, "hit2")) {
        starthit1 = 3;
    } else if (starthit1 == 3 && handTouches(guide, "hit3")) {
        starthit1 = 0;
        _sounds.magicsound();
        // Gives side 1 or 2: the comb on guide frame 4 is 4 - 3 + 1 = 2.
        strokeSideDone(n, frame - first + 1);
    }
}

void HairSalonScene::strokeSideDone(int n, int side) {
    auto guide = clip("arrowMc");
    bool comb = n == 5;
    // The comb smooths the side it strokes and shines it; the curling iron curls it in steam.
    if (comb) playUntil(clip(side == 1 ? "hh.hh1" : "hh.hh2"), 45);
    // The same clip goes on in two stages: the comb leaves it at frame 12, and the curling iron
    // later plays it on to 30.
    playUntil(clip(side == 1 ? "hh.hh11" : "hh.hh21"), comb ? 12 : 30);
    if (!comb) {
        if (auto ani = clip("dragMc.ani")) ani->play();
    }
    show(guide, 1);
    // After the first side the tool stays in the hand, and the guide for the second appears 700 ms
    // later with the points starting from 1 again.
    if (side == 1) {
        int next = comb ? 4 : 6;
        return later(kSideMs, [this, next] {
            show(clip("arrowMc"), next);
            starthit1 = 1;
        });
    }
    if (comb) later(kPraiseDelayMs, [this] { dreamFun1(); });
    // The tool is put back only after this pause; comb then leads to page 3, after 3000 ms for the
    // praise, and curling iron to page 4, after 700 ms.
    later(comb ? kLongPauseMs : kSideMs, [this, n, comb] {
        stopFun();
        show(tool(n), 1);
        closePage([this, comb] { comb ? stteptwo7() : stteptwo10(); });
    });
}

void HairSalonScene::poured(int n) {
    // Sets no timer and leaves toolval alone: the next offer depends on stteptwo2 being called
    // from the prop clips.
    if (auto liq = pourTarget(n)) liq->gotoAndPlay(3);
    stopFun();
}

std::shared_ptr<MovieClip> HairSalonScene::pourTarget(int n) const {
    // Meant for the pour tools 1, 6 and 8; any other number would also give liq03.
    return clip(n == 1 ? "liq01" : n == 6 ? "liq02" : "liq03");
}

void HairSalonScene::placed() {
    // One past frame 70, where tool 10 left the hair.
    show(clip("hh.hh"), 71);
    stopFun();
    show(clip("arrowMc"), 1);
    later(kPraiseDelayMs, [this] { dreamFun1(); });
    // The next button appears 3800 ms after placing: 3000 for the praise and 800 for closing the
    // page.
    later(kLongPauseMs, [this] { closePage([this] { showNext(); }); });
}

void HairSalonScene::showNext() {
    _sounds.panelsound();
    if (auto next = getChild<MovieClip>("nextBtn")) next->setVisible(true);
}

// ---- praise and ending -------------------------------------------------------------------

int HairSalonScene::praiseFrame(double fraction) {
    // Six equal parts: 0.5 gives floor(3.0) + 1 = 4. A source that returns exactly 1.0 would give
    // 7, which the clamp brings back to 6.
    int frame = static_cast<int>(std::floor(fraction * 6)) + 1;
    return std::clamp(frame, 1, 6);
}

void HairSalonScene::dreamFun1() {
    auto dream = clip("dreamMc");
    if (!dream) return;
    // The first pair of brackets fetches the current source, the second draws from it.
    dream->gotoAndStop(praiseFrame(randomSource()()));
    _sounds.pointsound();
    Transition::start(dream, Transition::Type::Zoom, Transition::Direction::In, kZoomSeconds);
    later(kPraiseShownMs, [this] { dreamFun2(); });
}

void HairSalonScene::dreamFun2() {
    if (auto dream = clip("dreamMc")) dream->setVisible(false);
}

void HairSalonScene::nextStage() {
    if (_ended) return;
    // Set first, so a second click cannot hand over again and listenToStage stays off from here
    // on.
    _ended = true;
    stopFun();
    stopListening();
    if (auto next = getChild<MovieClip>("nextBtn"))
        next->removeEventListener(MouseEvent::CLICK, _nextListener);
    PageLinks::handOver(*this, "cooking", 2, 2, "the salon");
}

}  // namespace tov
