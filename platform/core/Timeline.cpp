/*
 * Works out what a layer shows at a frame: keyframeIndexAt finds the keyframe covering it, and
 * propsAt turns that index into placement properties, blended towards the next keyframe when
 * tweening.
 */
#include "platform/core/Timeline.h"

namespace tov {
namespace {
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

ColorTransform mix(const ColorTransform& a, const ColorTransform& b, double t) {
    return {mix(a.redMultiplier, b.redMultiplier, t),   mix(a.greenMultiplier, b.greenMultiplier, t),
            mix(a.blueMultiplier, b.blueMultiplier, t), mix(a.alphaMultiplier, b.alphaMultiplier, t),
            mix(a.redOffset, b.redOffset, t),           mix(a.greenOffset, b.greenOffset, t),
            mix(a.blueOffset, b.blueOffset, t),         mix(a.alphaOffset, b.alphaOffset, t)};
}
}  // namespace

int Timeline::keyframeIndexAt(size_t layer, int frame) const {
    if (layer >= layers.size()) return -1;
    const auto& kfs = layers[layer].keyframes;
    // The end is exclusive: frame 5 with duration 3 covers 5 to 7. A gap gives -1, which must not
    // be passed to propsAt.
    for (size_t i = 0; i < kfs.size(); ++i) {
        if (frame >= kfs[i].frame && frame < kfs[i].frame + kfs[i].duration) return static_cast<int>(i);
    }
    return -1;
}

PlacementProps Timeline::propsAt(size_t layer, int keyframeIndex, int frame) const {
    const auto& kfs = layers[layer].keyframes;
    const Keyframe& kf = kfs[keyframeIndex];
    // The keyframe must have a placement, since it is read unchecked.
    PlacementProps from = kf.placement->props;
    if (!kf.tween || keyframeIndex + 1 >= static_cast<int>(kfs.size())) return from;
    const Keyframe& next = kfs[keyframeIndex + 1];
    // Blending needs the same ref and name on both sides; otherwise the starting properties hold
    // for the whole span.
    if (!next.placement || next.placement->ref != kf.placement->ref ||
        next.placement->name != kf.placement->name)
        return from;
    int span = next.frame - kf.frame;
    if (span <= 0) return from;
    // Between keyframes at 10 and 20, frame 15 gives 0.5 before easing.
    double t = applyEase(kf.ease, static_cast<double>(frame - kf.frame) / span);
    const PlacementProps& to = next.placement->props;
    PlacementProps p;
    p.x = mix(from.x, to.x, t);
    p.y = mix(from.y, to.y, t);
    p.scaleX = mix(from.scaleX, to.scaleX, t);
    p.scaleY = mix(from.scaleY, to.scaleY, t);
    p.rotation = mix(from.rotation, to.rotation, t);
    p.alpha = mix(from.alpha, to.alpha, t);
    // Visibility is not blended; it keeps the starting value until the next keyframe.
    p.visible = from.visible;
    p.color = mix(from.color, to.color, t);
    return p;
}

}  // namespace tov
