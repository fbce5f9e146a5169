#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/MovieClip.h"
#include "platform/core/Scheduler.h"
#include "platform/library/LinkageRegistry.h"
#include "stages/HeldObject.h"
#include "stages/SoundScene.h"
#include "stages/StageListeners.h"

namespace tov {

class Event;

// What the salon and the kitchen share: a scene that leads the player through fixed steps. One
// object at a time is offered (frame 2, pickable with a hand cursor) and taken by pointer over
// or down; the taken object follows the pointer in dragMc until its step puts it away; pointer
// moves run the drop check, then the progress check, pointer up the drop check. Stroke paths go
// through the guide's hit1, hit2, hit3 in order; praise shows a random word of the bubble
// dreamMc. The ending hands over to the next stage through the root's stage map.
class StepScene : public MovieClip, public SoundScene {
public:
    static constexpr double kZoomSeconds = 0.8;
    static constexpr double kStepMs = 800;
    static constexpr double kPraiseDelayMs = 500;
    static constexpr double kPraiseShownMs = 2500;
    static constexpr double kLongPauseMs = 3000;

    ~StepScene() override;

    StageSounds& sounds() override { return _sounds; }
    // Praise: a random frame of dreamMc, the point sound, a zoom in, hidden 2.5 s later.
    void dreamFun1();

    int starthit1 = 0;  // stroke progress: 0 none, 1..3 waiting for hit1..hit3

    // The praise frame's random fraction in [0, 1); none: a generator seeded at random.
    static void setRandomSource(std::function<double()> fraction);
    static void seedRandom(unsigned seed);
    // The praise frame for a fraction: 1 to 6.
    static int praiseFrame(double fraction);

protected:
    struct Handover {
        const char* label;  // the root frame to go to
        int frame;          // the stage map's frame
        int stage;          // the stage map's current tile
        const char* who;    // the scene, as a missing stage map is logged
    };

    StepScene(const LinkedSymbol& symbol, Handover next);

    // The start both scenes share: the timeline stopped, the bubble and the panel on "end",
    // the next button hidden and wired to the ending, the more-games button hidden, the hand
    // empty, the stage listened to.
    void startSteps();
    // Only the named children (and their insides) take the pointer.
    void passPointerExcept(const std::vector<std::string>& takers);
    std::shared_ptr<MovieClip> clip(const std::string& path) const;
    std::shared_ptr<MovieClip> panMc() const { return getChild<MovieClip>("panMc"); }
    // Runs fn ms from now unless the scene is gone by then.
    void later(double ms, std::function<void()> fn);

    // Offering and picking up.
    static void setPickable(MovieClip& object, bool pickable);
    // Frame 2 and pickable; it is then what a pick-up takes.
    void offer(const std::shared_ptr<MovieClip>& object);
    // Pickable without a change of frame.
    void offerAsIs(const std::shared_ptr<MovieClip>& object);
    // The offered object the pointer event is on, no longer offered; none if it is not on it or
    // the hand is full.
    std::shared_ptr<MovieClip> takeOffered(const Event& event);
    // The object stops accepting the pointer and shows `frame` (none: stays where it is).
    static void taken(MovieClip& object, int frame = 0);
    std::shared_ptr<MovieClip> offered() const { return _offered.lock(); }

    // One pointer move along the guide's stroke path: true when it completes the stroke.
    bool strokeMove(const std::shared_ptr<MovieClip>& guide);
    void stopFun() { _held.putAway(); }
    // Runs the praise 0.5 s from now.
    void praiseSoon();

    void showNext();
    bool ended() const { return _ended; }

    HeldObject _held{*this};

private:
    virtual void onPickUp(Event& event) = 0;
    virtual void dropCheck() = 0;
    virtual void progressCheck() = 0;

    void listenToStage();
    void stopListening();
    void onMove();
    void nextStage();
    void dreamFun2();

    StageSounds _sounds;
    Handover _next;
    std::weak_ptr<MovieClip> _offered;
    bool _ended = false;
    StageListeners _stageListeners;
    ListenerId _nextListener = 0;
    std::vector<Scheduler::TaskId> _timers;
};

}  // namespace tov
