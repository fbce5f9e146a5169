#pragma once
#include <functional>
#include <memory>

namespace tov {

class MovieClip;

// Plays a clip up to a frame and calls back once it is there.
class ClipTimeline {
public:
    ClipTimeline() = delete;

    // Plays the clip from startFrame; once it is at or past finishFrame (its last frame when
    // finishFrame is not positive) it stops there and func is called, once. The start frame
    // counts: a clip started at or past its finish stops and calls back at once.
    static void init(const std::shared_ptr<MovieClip>& clip, std::function<void()> func, int startFrame,
                     int finishFrame = -1);
};

}  // namespace tov
