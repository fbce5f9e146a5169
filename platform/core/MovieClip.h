#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Sprite.h"
#include "platform/core/Timeline.h"

namespace tov {

// A sprite with a timeline of numbered frames (from 1), labels and frame scripts.
//
// A frame script runs each time the clip enters its frame: by playing, by a goto from
// another frame, or on frame 1 when the clip is built. A goto to the frame already
// shown changes nothing and runs nothing. Scripts run after the frame's children exist,
// parent before children. During a frame tick's enter step they wait for the script
// step; anywhere else a goto runs them at once.
//
// Bad input: a frame number is clamped to 1..totalFrames; an unknown label writes
// "[Timeline] unknown frame label ..." to the log and changes nothing.
class MovieClip : public Sprite {
public:
    MovieClip();
    MovieClip(std::shared_ptr<const Timeline> timeline, ChildFactory factory);
    ~MovieClip() override;

    // Replaces the clip's frames and shows frame 1 (its children built, its script queued).
    void setTimeline(std::shared_ptr<const Timeline> timeline, ChildFactory factory);
    const Timeline* timeline() const { return _timeline.get(); }

    int totalFrames() const { return _timeline ? _timeline->totalFrames : 1; }
    int currentFrame() const { return _currentFrame; }
    // The label of the current frame or the nearest one before it ("" if none).
    std::string currentLabel() const;
    // The label placed exactly on the current frame ("" if none).
    std::string currentFrameLabel() const;
    const std::vector<FrameLabel>& currentLabels() const;
    // The frame of a label, or 0.
    int frameOfLabel(const std::string& label) const;
    bool isPlaying() const { return _playing; }

    void play() { _playing = true; }
    void stop() { _playing = false; }
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    // To the next/previous frame and stop; no wrap at the ends.
    void nextFrame();
    void prevFrame();

    // Runs fn each time the clip enters frame (replaces an earlier script of that frame).
    void addFrameScript(int frame, std::function<void()> fn);

    // For clips built in code: frame count and labels without a drawn timeline.
    void setTotalFrames(int n);
    void addFrameLabel(const std::string& name, int frame);

    // The object placed by the timeline on a layer, or nullptr.
    DisplayObject::Ptr layerObject(size_t layer) const;

    // Runtime: one frame's advance of the playhead (wraps from the last frame to 1).
    void advancePlayhead();
    // Runtime: while deferred, entered frames queue their scripts until runPendingScripts.
    static void setDeferScripts(bool defer);
    static void runPendingScripts();
    static bool hasPendingScripts();
    // Runtime: puts the queued scripts in the order of clips given; scripts of clips not
    // given keep their order, after the others.
    static void orderPendingScripts(const std::vector<MovieClip*>& clips);
    // Runtime: forgets every queued script (a runtime that shuts down).
    static void clearPendingScripts();
    // Runtime: the tick number; clips placed by a timeline during a tick do not advance in it.
    static void setCurrentTick(std::uint64_t tick);
    bool placedThisTick() const;

private:
    struct Slot {
        DisplayObject::Ptr object;
        std::string ref;
        std::string name;
        int keyframe = -1;
    };

    void ownTimeline();
    int resolveLabel(const std::string& label) const;
    void seek(int frame);
    void reconcileLayer(size_t layer);
    void placeInDepthOrder(const DisplayObject::Ptr& object, size_t layer);
    void applyProps(DisplayObject& object, const PlacementProps& props);
    void queueScript();

    std::shared_ptr<const Timeline> _timeline;
    std::shared_ptr<Timeline> _ownTimeline;  // set when frames or labels are built in code
    ChildFactory _factory;
    std::vector<Slot> _slots;
    std::map<int, std::function<void()>> _scripts;
    int _currentFrame = 1;
    bool _playing = true;
    bool _scriptPending = false;  // the current frame was entered and its script has not run
    std::uint64_t _placedTick = 0;
};

}  // namespace tov
