#pragma once
#include <functional>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/library/LinkageRegistry.h"
#include "stages/KitchenSteps.h"

namespace tov {

// A long kitchen prop clip played in segments: it rests on frame 1; the scene starts each played
// segment (playSegment) and the clip stops by itself on the segment's last frame and acts there:
// it changes a child of its panel or of the scene, asks for praise and calls the scene's next
// step, each at its own delay. On the way it asks the scene for the segment's sounds. One
// segment is not played but stirred: the scene steps it one frame per counted move (stir) until
// it arrives on its last frame. The frame after it shows the clip being picked up (pickUp).
class KitchenSegmentClip : public MovieClip {
public:
    using Sound = void (StageSounds::*)();
    enum class Owner { Panel, Scene };
    using Step = void (KitchenSteps::*)();

    // A child that goes one frame on (frame 0) or to a frame.
    struct Change {
        Owner owner = Owner::Panel;
        const char* child = nullptr;
        int frame = 0;
    };
    struct Segment {
        int last = 1;
        Sound sound = nullptr;
        std::vector<int> soundFrames;
        std::vector<Change> changes;  // at the last frame, at once
        bool praise = false;          // kPraiseDelayMs after the last frame
        Step next = nullptr;
        double nextDelayMs = 0;  // 0: at once
        bool stirred = false;    // stepped by stir(), not played
    };

    static constexpr double kPraiseDelayMs = 500;

    KitchenSegmentClip(const LinkedSymbol& symbol, const std::vector<Segment>& segments);
    ~KitchenSegmentClip() override;

    // Plays the next segment from the end of the last one; false (nothing changes) while a
    // segment plays, off a segment's end, and from the start of the stirred segment on.
    bool playSegment();
    // One counted stirring move: one frame on while inside the stirred segment; true when the
    // move arrives on its last frame.
    bool stir();
    bool inStirring() const;
    // From the stirred segment's last frame to the frame after it; false anywhere else.
    bool pickUp();
    int stirFirst() const { return _stirFirst; }
    int stirLast() const { return _stirLast; }

private:
    void enterLast(const Segment& segment);
    void request(Sound sound) const;
    void change(const Change& change) const;
    KitchenSteps* scene() const;
    void later(double ms, std::function<void(KitchenSteps&)> fn);

    const std::vector<Segment>& _segments;
    int _stirFirst = 0;
    int _stirLast = 0;
    std::vector<Scheduler::TaskId> _timers;
};

}  // namespace tov
