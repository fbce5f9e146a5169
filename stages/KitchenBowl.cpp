/*
 * Runs the pouring and mixing of page 2 from scripts on the bowl's own frames. The scene starts a
 * segment, the scripts play its sounds and empty the bowl that was poured, and a timer then calls
 * the scene's next step. The scripts that need the scene find it through the bowl's parents and do
 * nothing without it.
 */
#include "stages/KitchenBowl.h"

#include "platform/library/ClipRegistration.h"
#include "stages/KitchenScene.h"

namespace tov {
namespace {

const ClipRegistration<KitchenBowl> registration{"KitchenBowl", {.sounds = {"teapour", "mix"}}};

}  // namespace

KitchenBowl::KitchenBowl(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    // These frames end the segments: the first pour stops on 56, the second goes on from there to
    // 83, and 212 is shown directly by the scene.
    for (int frame : {1, 56, 83, 212}) addFrameScript(frame, [this] { stop(); });
    addFrameScript(17, [this] {
        if (auto* s = scene()) s->sounds().teapoursound();
    });
    addFrameScript(55, [this] {
        if (auto* s = scene()) {
            if (auto bowl = s->object("bowl11")) bowl->gotoAndStop(4);
            s->sounds().teasoundChannel.stop();
        }
        later(kNextMs, &KitchenScene::sttepthree9);
    });
    addFrameScript(66, [this] {
        if (auto* s = scene()) s->sounds().mixsound();
    });
    addFrameScript(82, [this] {
        if (auto* s = scene()) {
            if (auto bowl = s->object("bowl12")) bowl->gotoAndStop(4);
        }
        later(kNextMs, &KitchenScene::sttepthree10);
    });
    // The mixer rests here with its motor on; the delayed step shows the point that switches it
    // off, and tapping that plays on to 211.
    addFrameScript(210, [this] {
        stop();
        later(kMixerMs, &KitchenScene::sttepthree11);
    });
    addFrameScript(211, [this] {
        stop();
        later(kMixerMs, &KitchenScene::sttepthree12);
    });
}

KitchenBowl::~KitchenBowl() {
    // The scheduler may already be gone at shutdown, hence the test before the pending step is
    // cancelled.
    if (_next && Scheduler::hasCurrent()) Scheduler::current().cancel(_next);
}

KitchenScene* KitchenBowl::scene() const {
    // The bowl stands on the panel's page 2, inside the scene.
    DisplayObject* panel = parent();
    return panel ? dynamic_cast<KitchenScene*>(panel->parent()) : nullptr;
}

void KitchenBowl::later(double ms, void (KitchenScene::*next)()) {
    // A weak reference keeps the timer from prolonging the bowl's life. The scene is looked up
    // when the timer fires, so a bowl taken off the panel by then calls nothing.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    _next = Scheduler::current().setTimeout(ms, [self, next] {
        auto bowl = std::dynamic_pointer_cast<KitchenBowl>(self.lock());
        if (auto* s = bowl ? bowl->scene() : nullptr) (s->*next)();
    });
}

}  // namespace tov
