#include "platform/core/Transition.h"

#include "platform/core/Tween.h"

namespace tov {
namespace {

// Brightness of the flash for progress k of a photo transition "in": white first, then normal.
ColorTransform flash(double brightness) {
    ColorTransform ct;
    ct.redOffset = ct.greenOffset = ct.blueOffset = 255 * brightness;
    return ct;
}

void zoom(const DisplayObject::Ptr& clip, bool in, double seconds, std::function<void()> onDone) {
    double sx = clip->scaleX(), sy = clip->scaleY();
    DisplayObject* o = clip.get();
    if (in) {
        clip->setScaleX(0);
        clip->setScaleY(0);
    }
    Tween::to(clip, seconds, {{Tween::Prop::ScaleX, in ? sx : 0}, {Tween::Prop::ScaleY, in ? sy : 0}},
              {0, in ? Ease::QuintOut : Ease::QuadIn, [o, in, sx, sy, onDone] {
                   if (!in) {
                       o->setVisible(false);
                       o->setScaleX(sx);
                       o->setScaleY(sy);
                   }
                   if (onDone) onDone();
               }});
}

void photo(const DisplayObject::Ptr& clip, bool in, double seconds, std::function<void()> onDone) {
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
    Tween::custom(clip, seconds, {{[progress] { return *progress; }, apply, 1.0}},
                  {0, Ease::Linear, [o, in, alpha, original, onDone] {
                       o->setColorTransform(original);
                       o->setAlpha(alpha);
                       if (!in) o->setVisible(false);
                       if (onDone) onDone();
                   }});
}

}  // namespace

void Transition::start(const DisplayObject::Ptr& clip, Type type, Direction direction, double seconds,
                       std::function<void()> onDone) {
    if (!clip) return;
    bool in = direction == Direction::In;
    if (in) clip->setVisible(true);
    if (type == Type::Zoom)
        zoom(clip, in, seconds, std::move(onDone));
    else
        photo(clip, in, seconds, std::move(onDone));
}

}  // namespace tov
