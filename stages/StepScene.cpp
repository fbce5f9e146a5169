/*
 * Carries the machinery under a step-by-step scene: stage listeners, the offered object, stroke
 * progress, praise and the ending. The derived scene calls startSteps(), offers objects and
 * decides in its three overrides what a pick-up, a drop or progress means. Stage listeners exist
 * only while the scene is on the stage and has not ended. Delayed work goes through later(), which
 * ties it to the scene's lifetime. showNext() reveals the button whose click runs nextStage(), and
 * _ended makes that final.
 */
#include "stages/StepScene.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/MouseEvent.h"
#include "platform/core/Transition.h"
#include "stages/GameRoot.h"
#include "stages/PageLinks.h"

namespace tov {
namespace {

double anyFraction() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

std::function<double()>& randomSource() {
    static std::function<double()> source = anyFraction;
    return source;
}

}  // namespace

void StepScene::setRandomSource(std::function<double()> fraction) {
    // An empty function brings back the default generator, so a test can undo its own source.
    randomSource() = fraction ? std::move(fraction) : anyFraction;
}

void StepScene::seedRandom(unsigned seed) {
    // The generator is shared because copies of a std::function copy the captures; this way every
    // copy advances one sequence.
    auto generator = std::make_shared<std::mt19937>(seed);
    randomSource() = [generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generator); };
}

int StepScene::praiseFrame(double fraction) {
    // A fraction of 0.5 gives floor(3) + 1 = 4. A source that returns exactly 1.0 would give 7,
    // which the clamp brings back to 6.
    int frame = static_cast<int>(std::floor(fraction * 6)) + 1;
    return std::clamp(frame, 1, 6);
}

StepScene::StepScene(const LinkedSymbol& symbol, Handover next)
    : MovieClip(symbol.timeline, symbol.factory),
      _sounds([this] {
          // The root is looked up at each sound, since the scene is not yet in the tree while it
          // is constructed. Without a root the scene stays silent.
          GameRoot* root = GameRoot::of(*this);
          return root && root->soundOn();
      }),
      _next(next) {
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { listenToStage(); });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { stopListening(); });
}

StepScene::~StepScene() {
    stopListening();
    // The scheduler may be gone before the scene at shutdown. _timers also keeps the ids of timers
    // that have already run, so cancel() is called for those too.
    if (Scheduler::hasCurrent()) {
        for (auto id : _timers) Scheduler::current().cancel(id);
    }
}

std::shared_ptr<MovieClip> StepScene::clip(const std::string& path) const {
    return getDescendant<MovieClip>(path);
}

void StepScene::later(double ms, std::function<void()> fn) {
    // Not for use in a constructor: weak_from_this() is still empty there, so fn would never run.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    _timers.push_back(Scheduler::current().setTimeout(ms, [self, fn = std::move(fn)] {
        if (self.lock()) fn();
    }));
}

// ---- start -------------------------------------------------------------------------------

void StepScene::startSteps() {
    stop();
    if (auto dream = clip("dreamMc")) dream->gotoAndStop(dream->frameOfLabel("end"));
    starthit1 = 0;
    if (auto next = getChild<MovieClip>("nextBtn")) {
        next->setVisible(false);
        next->setButtonMode(true);
        next->setMouseChildren(false);
        _nextListener = next->addEventListener(MouseEvent::CLICK, [this](Event&) { nextStage(); });
    }
    // Nothing here leads to the more-games panel, so its drawn button is not shown.
    if (auto more = getChildByName("moreBtn")) more->setVisible(false);
    if (auto panel = panMc()) panel->gotoAndStop("end");
    stopFun();
    // Covers a scene that is already on the stage, where no further ADDED_TO_STAGE event would
    // start the listening.
    listenToStage();
}

void StepScene::passPointerExcept(const std::vector<std::string>& takers) {
    for (const auto& child : children()) {
        auto* c = dynamic_cast<DisplayObjectContainer*>(child.get());
        if (!c || std::find(takers.begin(), takers.end(), c->name()) != takers.end()) continue;
        c->setMouseEnabled(false);
        c->setMouseChildren(false);
    }
}

void StepScene::listenToStage() {
    // Both startSteps() and ADDED_TO_STAGE lead here, so existing listeners must stop a second
    // set, which would run each check twice. An ended scene stays deaf even if it is added again.
    if (!_stageListeners.empty() || _ended || !stage()) return;
    _stageListeners.add(*this, MouseEvent::MOUSE_OVER, [this](Event& e) { onPickUp(e); });
    _stageListeners.add(*this, MouseEvent::MOUSE_DOWN, [this](Event& e) { onPickUp(e); });
    _stageListeners.add(*this, MouseEvent::MOUSE_MOVE, [this](Event&) { onMove(); });
    _stageListeners.add(*this, MouseEvent::MOUSE_UP, [this](Event&) {
        _held.follow();
        dropCheck();
    });
}

void StepScene::stopListening() {
    _stageListeners.clear();
}

void StepScene::onMove() {
    _held.follow();
    dropCheck();
    progressCheck();
}

// ---- offering and picking up -------------------------------------------------------------

void StepScene::setPickable(MovieClip& object, bool pickable) {
    object.setButtonMode(pickable);
    // The insides stay off in both states, so an event's target is the object itself, which is
    // what takeOffered() compares.
    object.setMouseChildren(false);
    object.setMouseEnabled(pickable);
}

void StepScene::offer(const std::shared_ptr<MovieClip>& object) {
    if (!object) return;
    object->gotoAndStop(2);
    offerAsIs(object);
}

void StepScene::offerAsIs(const std::shared_ptr<MovieClip>& object) {
    if (!object) return;
    setPickable(*object, true);
    _offered = object;
}

std::shared_ptr<MovieClip> StepScene::takeOffered(const Event& event) {
    auto object = _offered.lock();
    if (!object || _held.inHand() || event.targetObject() != object.get()) return nullptr;
    // Over and down both try a pick-up; clearing the offer here means the second one finds nothing
    // to take.
    _offered.reset();
    return object;
}

void StepScene::taken(MovieClip& object, int frame) {
    if (frame > 0) object.gotoAndStop(frame);
    setPickable(object, false);
}

// ---- strokes and praise ------------------------------------------------------------------

bool StepScene::strokeMove(const std::shared_ptr<MovieClip>& guide) {
    // Each call advances one point at most, even if the object touches several at once. Progress 0
    // matches no branch, so the scene must set starthit1 to 1 before every stroke.
    if (starthit1 == 1 && _held.touches(guide, "hit1")) {
        starthit1 = 2;
    } else if (starthit1 == 2 && _held.touches(guide, "hit2")) {
        starthit1 = 3;
    } else if (starthit1 == 3 && _held.touches(guide, "hit3")) {
        starthit1 = 0;
        return true;
    }
    return false;
}

void StepScene::dreamFun1() {
    auto dream = clip("dreamMc");
    if (!dream) return;
    dream->gotoAndStop(praiseFrame(randomSource()()));
    _sounds.pointsound();
    Transition::start(dream, Transition::Type::Zoom, Transition::Direction::In, kZoomSeconds);
    later(kPraiseShownMs, [this] { dreamFun2(); });
}

void StepScene::dreamFun2() {
    if (auto dream = clip("dreamMc")) dream->setVisible(false);
}

void StepScene::praiseSoon() {
    later(kPraiseDelayMs, [this] { dreamFun1(); });
}

// ---- ending ------------------------------------------------------------------------------

void StepScene::showNext() {
    _sounds.panelsound();
    if (auto next = getChild<MovieClip>("nextBtn")) next->setVisible(true);
    PageLinks::comingSoon(*this, _next.frame, _next.stage);
}

void StepScene::nextStage() {
    if (_ended) return;
    // Set before anything else, so that a repeated click does nothing and listenToStage() cannot
    // bring the listeners back during the hand-over.
    _ended = true;
    stopFun();
    stopListening();
    if (auto next = getChild<MovieClip>("nextBtn"))
        next->removeEventListener(MouseEvent::CLICK, _nextListener);
    PageLinks::handOver(*this, _next.label, _next.frame, _next.stage, _next.who);
}

}  // namespace tov
