/*
 * Starts a clip and polls its position every frame; the immediate check and the frame listener
 * share one arrival test, so both stop the clip before calling back.
 */
#include "stages/ClipTimeline.h"

#include "platform/core/Event.h"
#include "platform/core/MovieClip.h"

namespace tov {
namespace {

// True, with the clip stopped on the finish frame and func called, once the clip is there.
bool arrived(MovieClip& clip, int finish, const std::function<void()>& func) {
    if (clip.currentFrame() < finish) return false;
    clip.gotoAndStop(finish);
    if (func) func();
    return true;
}

}  // namespace

void ClipTimeline::init(const std::shared_ptr<MovieClip>& clip, std::function<void()> func, int startFrame,
                        int finishFrame) {
    if (!clip) return;
    const int finish = finishFrame > 0 ? finishFrame : clip->totalFrames();
    clip->gotoAndPlay(startFrame);
    if (arrived(*clip, finish, func)) return;
    // The listener has to remove itself, but its id is known only once addEventListener returns,
    // so the id sits in a shared slot that is filled in afterwards.
    auto listener = std::make_shared<EventDispatcher::ListenerId>(0);
    MovieClip* raw = clip.get();
    *listener =
        clip->addEventListener(Event::ENTER_FRAME, [raw, finish, func = std::move(func), listener](Event&) {
            if (raw->currentFrame() < finish) return;
            // Removed before func runs, so func may start the clip again without this listener
            // catching it.
            raw->removeEventListener(Event::ENTER_FRAME, *listener);
            arrived(*raw, finish, func);
        });
}

}  // namespace tov
