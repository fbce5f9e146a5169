#include "platform/core/Transition.h"

#include <map>

#include "platform/core/Tween.h"

namespace tov {
namespace {

// A clip's transition under way, and the clip as it was before it began.
struct Running {
    std::weak_ptr<DisplayObject> clip;
    std::weak_ptr<Tween> tween;
    double scaleX, scaleY, alpha;
    ColorTransform colour;
};

std::map<const DisplayObject*, Running>& running() {
    static std::map<const DisplayObject*, Running> table;
    return table;
}

// A clip in the middle of a transition goes back to how it was before it, without the earlier
// transition's ending: a flash out that ended after the flash in that followed it would hide the
// clip again, and the flash in would take the fading alpha for the clip's own.
void settle(const DisplayObject::Ptr& clip) {
    auto& table = running();
    auto it = table.find(clip.get());
    if (it == table.end()) return;
    Running was = it->second;
    table.erase(it);
    auto tween = was.tween.lock();
    if (was.clip.lock() != clip || !tween || !tween->isActive()) return;
    tween->kill();
    clip->setScaleX(was.scaleX);
    clip->setScaleY(was.scaleY);
    clip->setAlpha(was.alpha);
    clip->setColorTransform(was.colour);
}

// Brightness of the flash for progress k of a photo transition "in": white first, then normal.
ColorTransform flash(double brightness) {
    ColorTransform ct;
    ct.redOffset = ct.greenOffset = ct.blueOffset = 255 * brightness;
    return ct;
}

std::shared_ptr<Tween> zoom(const DisplayObject::Ptr& clip, bool in, double seconds,
                            std::function<void()> onDone) {
    double sx = clip->scaleX(), sy = clip->scaleY();
    DisplayObject* o = clip.get();
    if (in) {
        clip->setScaleX(0);
        clip->setScaleY(0);
    }
    return Tween::to(clip, seconds, {{Tween::Prop::ScaleX, in ? sx : 0}, {Tween::Prop::ScaleY, in ? sy : 0}},
                     {0, in ? Ease::QuintOut : Ease::QuadIn, [o, in, sx, sy, onDone] {
                          if (!in) {
                              o->setVisible(false);
                              o->setScaleX(sx);
                              o->setScaleY(sy);
                          }
                          if (onDone) onDone();
                      }});
}

std::shared_ptr<Tween> photo(const DisplayObject::Ptr& clip, bool in, double seconds,
                             std::function<void()> onDone) {
    DisplayObject* o = clip.get();
    double alpha = clip->alpha();
    ColorTransform original = clip->colorTransform();
    // One channel from 0 to 1 drives both the alpha and the flash.
    auto progress = std::make_shared<double>(0);
    auto apply = [o, in, alpha, progress](double k) {
        *progress = k;
        double t = in ? k : 1 - k;                    // 0: gone, 1: fully shown
        double bright = t < 0.5 ? 1.0 : 2 * (1 - t);  // the flash peaks while the clip appears
        o->setAlpha(alpha * std::min(1.0, t * 2));
        o->setColorTransform(flash(bright));
    };
    apply(0);
    return Tween::custom(clip, seconds, {{[progress] { return *progress; }, apply, 1.0}},
                         {0, Ease::Linear, [o, in, alpha, original, onDone] {
                              o->setColorTransform(original);
                              o->setAlpha(alpha);
                              if (!in) o->setVisible(false);
                              if (onDone) onDone();
                          }});
}

// Transitions whose clip is gone or whose tween was killed before its end (a scene taken down
// mid-transition): their entries would keep the clips' memory for the process's life.
void forgetEnded() {
    std::erase_if(running(), [](const auto& entry) {
        auto tween = entry.second.tween.lock();
        return entry.second.clip.expired() || !tween || !tween->isActive();
    });
}

}  // namespace

void Transition::start(const DisplayObject::Ptr& clip, Type type, Direction direction, double seconds,
                       std::function<void()> onDone) {
    if (!clip) return;
    settle(clip);
    forgetEnded();
    Running resting{clip, {}, clip->scaleX(), clip->scaleY(), clip->alpha(), clip->colorTransform()};
    bool in = direction == Direction::In;
    if (in) clip->setVisible(true);
    const DisplayObject* key = clip.get();
    auto done = [key, onDone = std::move(onDone)] {
        running().erase(key);
        if (onDone) onDone();
    };
    resting.tween = type == Type::Zoom ? zoom(clip, in, seconds, std::move(done))
                                       : photo(clip, in, seconds, std::move(done));
    running()[key] = resting;
}

}  // namespace tov
