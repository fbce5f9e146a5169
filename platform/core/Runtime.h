#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/InteractiveObject.h"
#include "platform/core/NativeApplication.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Stage.h"
#include "platform/core/TickPhase.h"

namespace tov {

class Tween;

// The game's engine: one stage, one scheduler, and the work of each frame tick.
//
// Order of one tick (30 per second), the phases of TickPhase:
//   0. waiting scripts: frame 1 scripts of clips built since the last tick run;
//   1. enter: every playing clip on the stage advances its playhead, children before
//      parents; objects that leave the new frame are removed, new ones are built and
//      placed (clips placed now do not advance or get enterFrame in this tick);
//   2. tweens advance, then "enterFrame" is broadcast to every listener;
//   3. "frameConstructed" is broadcast;
//   4. frame scripts of the frames entered in step 1 run, parent before children;
//   5. "exitFrame" is broadcast;
//   6. render (the host's drawing).
// Input, timers and network completions run between ticks. A goto outside step 1 runs
// the entered frame's script at once.
//
// Pointer input is in stage coordinates; the target is the deepest visible interactive
// object under the point (shape-accurate), honouring mouseEnabled and mouseChildren,
// else the stage. Over/out follow the target; a click (tap) is an up on the object the
// down was on. A second finger is a pointer of its own (Pointer::Second): it reaches its target
// as secondDown/secondMove/secondUp and leaves the stage's pointer, over/out and taps to the first.
// Keys and life events go to NativeApplication.
//
// What belongs to one run goes with it: the application object (NativeApplication::instance),
// the running tweens and the pointer's visibility (Mouse) are held here, so a new runtime starts
// from nothing that an earlier one left behind.
class Runtime {
public:
    // The mouse and the first finger are the primary pointer; a second finger is the other one.
    enum class Pointer { Primary, Second };

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool hasCurrent();

    Scheduler& scheduler() { return _scheduler; }
    Stage& stage() { return *_stage; }
    const std::shared_ptr<Stage>& stagePtr() const { return _stage; }
    std::uint64_t tickCount() const { return _ticks; }
    NativeApplication& application() { return _application; }
    // Tween's list of the tweens that run on this runtime.
    std::vector<std::shared_ptr<Tween>>& tweens() { return _tweens; }
    bool pointerHidden() const { return _pointerHidden; }
    void setPointerHidden(bool hidden) { _pointerHidden = hidden; }

    // Step 6 of every tick.
    void setRenderer(std::function<void()> render) { _render = std::move(render); }

    void pointerDown(double x, double y, Pointer which = Pointer::Primary);
    void pointerMove(double x, double y, Pointer which = Pointer::Primary);
    void pointerUp(double x, double y, Pointer which = Pointer::Primary);
    // Returns false when a listener prevented the default action.
    bool keyDown(std::uint32_t keyCode);
    bool keyUp(std::uint32_t keyCode);
    void activate();
    void deactivate();
    // Returns false when a listener cancelled the exit.
    bool exiting();

    // True when a tick would change nothing: no tween running, no frame script waiting, no
    // playing clip with more than one frame on the stage, no enterFrame, frameConstructed or
    // exitFrame listener, and the scheduler not busy (no posted work, no request or sound on its
    // way). Pending timeouts do not count: a host may sleep until the next one.
    bool idle() const;

    // The object a pointer at (x, y) would reach, or the stage.
    DisplayObject* pointerTarget(double x, double y) const;
    // True while the pointer is over a button-mode sprite that wants the hand cursor.
    bool wantsHandCursor() const;

private:
    void tick();
    void run(TickPhase phase);
    void enterStep();
    void broadcast(const char* type, bool skipPlacedThisTick);
    // Records the pointer, finds its target and sends over/out; the target is kept alive.
    DisplayObject::Ptr pointerAt(double x, double y);
    void updateOver(DisplayObject* target, double x, double y);
    void dispatchPointer(DisplayObject* target, const char* type, double x, double y);
    // The second finger's event at the object under (x, y).
    void dispatchSecond(const char* type, double x, double y);

    Scheduler _scheduler;
    NativeApplication _application;
    std::vector<std::shared_ptr<Tween>> _tweens;
    bool _pointerHidden = false;
    std::shared_ptr<Stage> _stage;
    std::function<void()> _render;
    std::uint64_t _ticks = 0;
    std::weak_ptr<DisplayObject> _over;
    std::weak_ptr<DisplayObject> _down;
};

}  // namespace tov
