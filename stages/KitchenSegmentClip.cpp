/*
 * Runs a prop clip's timeline as a chain of segments, each closed by a script on its last frame.
 * The scene starts a segment with playSegment(); on arrival, enterLast() stops the clip, changes
 * sibling or scene children and calls back into the scene, at once or by timer. The stirred
 * segment is stepped by stir() instead, and pickUp() then moves one frame past it.
 */
#include "stages/KitchenSegmentClip.h"

#include <algorithm>

namespace tov {

// The list is held by reference and the frame scripts refer to its elements, so it must outlive
// the clip unchanged, with its last frames in ascending order.
KitchenSegmentClip::KitchenSegmentClip(const LinkedSymbol& symbol, const std::vector<Segment>& segments)
    : MovieClip(symbol.timeline, symbol.factory), _segments(segments) {
    // At rest on frame 1 from the start. Not by a frame 1 script: that runs on the first tick
    // and would stop a segment asked for before it.
    stop();
    int first = 1;
    for (const Segment& segment : _segments) {
        if (segment.stirred) {
            // The stirred range begins on the previous segment's last frame: with ends 10 and 20,
            // the second stirred, ten calls of stir() lead from 10 to 20.
            _stirFirst = first;
            _stirLast = segment.last;
        }
        for (int frame : segment.soundFrames)
            addFrameScript(frame, [this, &segment] { request(segment.sound); });
        addFrameScript(segment.last, [this, &segment] { enterLast(segment); });
        first = segment.last;
    }
    if (_stirLast) addFrameScript(_stirLast + 1, [this] { stop(); });
}

KitchenSegmentClip::~KitchenSegmentClip() {
    if (!Scheduler::hasCurrent()) return;
    for (Scheduler::TaskId id : _timers) Scheduler::current().cancel(id);
}

bool KitchenSegmentClip::playSegment() {
    if (isPlaying()) return false;
    const int frame = currentFrame();
    auto from = std::find_if(_segments.begin(), _segments.end(),
                             [frame](const Segment& s) { return s.last > frame; });
    const bool restsAtAnEnd =
        frame == 1 || std::any_of(_segments.begin(), _segments.end(),
                                  [frame](const Segment& s) { return s.last == frame; });
    if (from == _segments.end() || from->stirred || !restsAtAnEnd) return false;
    play();
    return true;
}

bool KitchenSegmentClip::inStirring() const {
    return _stirFirst && currentFrame() >= _stirFirst && currentFrame() < _stirLast;
}

bool KitchenSegmentClip::stir() {
    if (!inStirring() || isPlaying()) return false;
    nextFrame();
    return currentFrame() == _stirLast;
}

bool KitchenSegmentClip::pickUp() {
    if (!_stirLast || currentFrame() != _stirLast) return false;
    gotoAndStop(_stirLast + 1);
    return true;
}

void KitchenSegmentClip::enterLast(const Segment& segment) {
    // Stopping comes first because the next step may start another segment at once, which
    // playSegment() refuses while the clip is playing.
    stop();
    for (const Change& c : segment.changes) change(c);
    if (segment.praise) later(kPraiseDelayMs, [](KitchenSteps& s) { s.dreamFun1(); });
    if (!segment.next) return;
    if (segment.nextDelayMs <= 0) {
        if (KitchenSteps* s = scene()) (s->*segment.next)();
        return;
    }
    later(segment.nextDelayMs, [next = segment.next](KitchenSteps& s) { (s.*next)(); });
}

void KitchenSegmentClip::request(Sound sound) const {
    if (KitchenSteps* s = scene(); s && sound) (s->sounds().*sound)();
}

void KitchenSegmentClip::change(const Change& c) const {
    const DisplayObjectContainer* owner =
        c.owner == Owner::Panel ? parent() : dynamic_cast<DisplayObjectContainer*>(scene());
    auto child = owner ? owner->getChild<MovieClip>(c.child) : nullptr;
    if (!child) return;
    if (c.frame)
        child->gotoAndStop(c.frame);
    else
        child->nextFrame();
}

KitchenSteps* KitchenSegmentClip::scene() const {
    for (DisplayObjectContainer* p = parent(); p; p = p->parent())
        if (auto* steps = dynamic_cast<KitchenSteps*>(p)) return steps;
    return nullptr;
}

void KitchenSegmentClip::later(double ms, std::function<void(KitchenSteps&)> fn) {
    // The weak pointer keeps a pending timer from prolonging the clip's life; the scene is looked
    // up on firing, so a clip detached by then does nothing.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    _timers.push_back(Scheduler::current().setTimeout(ms, [self, fn = std::move(fn)] {
        auto clip = std::dynamic_pointer_cast<KitchenSegmentClip>(self.lock());
        if (KitchenSteps* s = clip ? clip->scene() : nullptr) fn(*s);
    }));
}

}  // namespace tov
