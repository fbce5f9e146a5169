/*
 * Drives one run of the stage. The scheduler calls tick, which walks the phases: playheads
 * advance, listeners hear the frame events, queued scripts run and the render callback draws.
 * Pointer input is separate: each call finds the topmost object under the point and sends it the
 * events, remembering what the pointer is over and where it was pressed. Key and lifecycle events
 * go to the application object. One runtime at a time is installed in a global slot, which other
 * classes reach through current().
 */
#include "platform/core/Runtime.h"

#include <stdexcept>
#include <vector>

#include "platform/core/KeyboardEvent.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/MovieClip.h"
#include "platform/core/ServiceSlot.h"
#include "platform/core/Sprite.h"
#include "platform/core/Tween.h"

namespace tov {
namespace {

constinit ServiceSlot<Runtime> g_slot("runtime");

// A hit without a target means plain drawn content, which the enclosing container may claim.
struct Probe {
    DisplayObject* target = nullptr;  // an interactive object that takes the pointer
    bool hit = false;                 // something drawn was hit
};

Probe probe(DisplayObject& o, Point stagePoint) {
    // Hides the whole subtree, since children are reached only through their container.
    if (!o.visible()) return {};
    auto* interactive = dynamic_cast<InteractiveObject*>(&o);
    auto* container = dynamic_cast<DisplayObjectContainer*>(&o);
    if (!interactive) return {nullptr, o.hitTestPoint(stagePoint.x, stagePoint.y, true)};
    // An interactive object that does not take the pointer lets it through to what lies below.
    if (!container || !container->mouseChildren()) {
        bool take = interactive->mouseEnabled() && o.hitTestPoint(stagePoint.x, stagePoint.y, true);
        return {take ? &o : nullptr, take};
    }
    auto children = container->children();
    // Later children lie on top, so they are asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Probe p = probe(**it, stagePoint);
        if (p.target) return p;
        // Drawn, non-interactive content belongs to this container; a disabled one lets the pointer through.
        if (p.hit) return container->mouseEnabled() ? Probe{&o, true} : Probe{};
    }
    // The container's own drawing lies beneath its children and is tested only when none of them
    // was hit.
    Point local = o.globalToLocal(stagePoint);
    if (container->hitTestContent(local.x, local.y) && container->mouseEnabled()) return {&o, true};
    return {};
}

// The clips in o's tree (o included), children before parents or parents before children.
std::vector<MovieClip*> clipsUnder(DisplayObject& o, bool childrenFirst) {
    std::vector<MovieClip*> out;
    std::function<void(DisplayObject&)> collect = [&](DisplayObject& d) {
        auto* clip = dynamic_cast<MovieClip*>(&d);
        if (clip && !childrenFirst) out.push_back(clip);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(&d)) {
            for (auto& child : c->children()) collect(*child);
        }
        if (clip && childrenFirst) out.push_back(clip);
    };
    collect(o);
    return out;
}

bool playsOn(DisplayObject& o) {
    auto* clip = dynamic_cast<MovieClip*>(&o);
    // Clips are playing by default, so those with a single frame must be left out or nearly every
    // stage would count as moving.
    if (clip && clip->isPlaying() && clip->totalFrames() > 1) return true;
    auto* container = dynamic_cast<DisplayObjectContainer*>(&o);
    if (!container) return false;
    for (auto& child : container->children()) {
        if (playsOn(*child)) return true;
    }
    return false;
}

}  // namespace

Runtime::Runtime() : _stage(std::make_shared<Stage>()) {
    // Thrown before anything is installed, so the runtime already in place is undisturbed.
    if (g_slot.installed()) throw std::logic_error("only one runtime at a time");
    g_slot.install(this);
    Scheduler::setCurrent(&_scheduler);
    _scheduler.setFrameHandler([this] { tick(); });
}

Runtime::~Runtime() {
    _stage->removeChildren();
    // Tweens and listeners let go of what they hold while this runtime is still the current one.
    Tween::killAll();
    // The script queue is static and outlives this object; entries left in it would carry over to
    // the next runtime.
    MovieClip::clearPendingScripts();
    _application.removeAllListeners();
    g_slot.leave(this);
    Scheduler::setCurrent(nullptr);
}

Runtime& Runtime::current() {
    return g_slot.current();
}

bool Runtime::hasCurrent() {
    return g_slot.installed();
}

void Runtime::tick() {
    // Incremented first, so the first tick is 1 and 0 stays free to mean "not placed in a tick".
    ++_ticks;
    MovieClip::setCurrentTick(_ticks);
    for (TickPhase phase : kTickPhases) run(phase);
}

void Runtime::run(TickPhase phase) {
    switch (phase) {
        case TickPhase::WaitingScripts:
            // Clips built since the last tick (by input, timers, test code) run their frame 1
            // script before their playhead first moves.
            MovieClip::runPendingScripts();
            return;
        case TickPhase::Enter:
            enterStep();
            return;
        case TickPhase::EnterFrame:
            // Tweens move first, so ENTER_FRAME listeners see this tick's values.
            Tween::updateAll();
            broadcast(Event::ENTER_FRAME, true);
            return;
        case TickPhase::FrameConstructed:
            broadcast(Event::FRAME_CONSTRUCTED, false);
            return;
        case TickPhase::FrameScripts:
            MovieClip::runPendingScripts();
            return;
        case TickPhase::ExitFrame:
            broadcast(Event::EXIT_FRAME, false);
            return;
        case TickPhase::Render:
            if (_render) _render();
            return;
    }
}

void Runtime::enterStep() {
    // Children before parents, over a snapshot of the tree.
    std::vector<std::weak_ptr<DisplayObject>> order;
    // Weak references, because one clip's advance can remove and destroy others still in the list.
    for (MovieClip* clip : clipsUnder(*_stage, true)) order.push_back(clip->weak_from_this());
    // Holds scripts back until all playheads have moved, and makes clips built meanwhile carry
    // this tick's mark.
    MovieClip::setDeferScripts(true);
    for (auto& weak : order) {
        auto clip = std::static_pointer_cast<MovieClip>(weak.lock());
        // A clip taken off the stage by an earlier advance does not move.
        if (clip && clip->isOnStage()) clip->advancePlayhead();
    }
    MovieClip::setDeferScripts(false);
    // The playheads moved children first; the entered frames' scripts run parents first.
    MovieClip::orderPendingScripts(clipsUnder(*_stage, false));
}

void Runtime::broadcast(const char* type, bool skipPlacedThisTick) {
    for (DisplayObject* o : DisplayObject::broadcastListeners(type)) {
        if (!DisplayObject::isBroadcastListener(o, type)) continue;  // gone or stopped listening meanwhile
        if (skipPlacedThisTick) {
            // A clip placed in this tick gets its first ENTER_FRAME in the next one.
            if (auto* clip = dynamic_cast<MovieClip*>(o); clip && clip->placedThisTick()) continue;
        }
        // Each listener's object gets a fresh event, so nothing one handler does to it reaches the
        // next.
        Event e(type);
        o->dispatchAtTarget(e);
    }
}

// True when nothing would change by itself: no frame listeners, tweens, queued scripts, scheduler
// work or playing clips. A single ENTER_FRAME listener is enough to make it false.
bool Runtime::idle() const {
    for (const char* type : {Event::ENTER_FRAME, Event::FRAME_CONSTRUCTED, Event::EXIT_FRAME}) {
        if (!DisplayObject::broadcastListeners(type).empty()) return false;
    }
    return Tween::activeCount() == 0 && !MovieClip::hasPendingScripts() && !_scheduler.busy() &&
           !playsOn(*_stage);
}

DisplayObject* Runtime::pointerTarget(double x, double y) const {
    Probe p = probe(*_stage, {x, y});
    // Falls back to the stage, so callers always have a target.
    return p.target ? p.target : _stage.get();
}

void Runtime::dispatchPointer(DisplayObject* target, const char* type, double x, double y) {
    MouseEvent e(type, x, y);
    target->dispatchEvent(e);
}

void Runtime::updateOver(DisplayObject* target, double x, double y) {
    auto previous = _over.lock();
    if (previous.get() == target) return;
    // Stored before the events go out, so a handler that sends pointer input itself compares
    // against the new target.
    _over = target->weak_from_this();
    if (previous) dispatchPointer(previous.get(), MouseEvent::MOUSE_OUT, x, y);
    dispatchPointer(target, MouseEvent::MOUSE_OVER, x, y);
}

DisplayObject::Ptr Runtime::pointerAt(double x, double y) {
    // The stage's pointer is updated before any event, so handlers read the new position.
    _stage->setPointer(x, y);
    DisplayObject* target = pointerTarget(x, y);
    // MOUSE_OUT and MOUSE_OVER handlers may remove the target; this reference keeps it alive for
    // the caller's own dispatch.
    auto keep = target->shared_from_this();
    updateOver(target, x, y);
    return keep;
}

// Bypasses pointerAt, which leaves the stage's pointer, _over and _down to the first finger.
void Runtime::dispatchSecond(const char* type, double x, double y) {
    auto target = pointerTarget(x, y)->shared_from_this();
    dispatchPointer(target.get(), type, x, y);
}

void Runtime::pointerDown(double x, double y, Pointer which) {
    if (which == Pointer::Second) return dispatchSecond(MouseEvent::SECOND_DOWN, x, y);
    auto target = pointerAt(x, y);
    // Kept weakly: an object destroyed while pressed gets no click.
    _down = target;
    dispatchPointer(target.get(), MouseEvent::MOUSE_DOWN, x, y);
}

void Runtime::pointerMove(double x, double y, Pointer which) {
    if (which == Pointer::Second) return dispatchSecond(MouseEvent::SECOND_MOVE, x, y);
    dispatchPointer(pointerAt(x, y).get(), MouseEvent::MOUSE_MOVE, x, y);
}

void Runtime::pointerUp(double x, double y, Pointer which) {
    if (which == Pointer::Second) return dispatchSecond(MouseEvent::SECOND_UP, x, y);
    auto target = pointerAt(x, y);
    dispatchPointer(target.get(), MouseEvent::MOUSE_UP, x, y);
    auto down = _down.lock();
    // Cleared before the click, so another release without a new press cannot click again.
    _down.reset();
    // Pressing on one object and releasing on another sends MOUSE_UP to the second and no CLICK.
    if (down == target) dispatchPointer(target.get(), MouseEvent::CLICK, x, y);
}

bool Runtime::keyDown(std::uint32_t keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode);
    return _application.dispatchEvent(e);
}

bool Runtime::keyUp(std::uint32_t keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode);
    return _application.dispatchEvent(e);
}

void Runtime::activate() {
    // The flag changes before the event, so listeners calling isActive() get the new state.
    _application.setActive(true);
    _application.dispatchEvent(Event::ACTIVATE);
}

void Runtime::deactivate() {
    _application.setActive(false);
    _application.dispatchEvent(Event::DEACTIVATE);
}

bool Runtime::exiting() {
    // Created cancelable, so a listener can object to the exit; the result of the dispatch goes
    // back to the caller.
    Event e(Event::EXITING, false, true);
    return _application.dispatchEvent(e);
}

bool Runtime::wantsHandCursor() const {
    // Walks up from the object under the pointer, and the nearest sprite in button mode decides. A
    // button with the hand turned off inside one with it on gives false.
    for (auto o = _over.lock(); o; o = o->parent() ? o->parent()->shared_from_this() : nullptr) {
        if (auto* s = dynamic_cast<Sprite*>(o.get()); s && s->buttonMode()) return s->useHandCursor();
    }
    return false;
}

}  // namespace tov
