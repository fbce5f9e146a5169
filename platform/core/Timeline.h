#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ColorTransform.h"
#include "platform/core/DisplayObject.h"
#include "platform/core/Ease.h"

namespace tov {

// The frames of a MovieClip as data: layers (bottom first) of keyframes, each keyframe
// showing at most one placed object for `duration` frames. The same reference with the
// same instance name on consecutive keyframes of one layer is one object that keeps its
// identity (its playhead, listeners and state); anything else is built afresh.

struct PlacementProps {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    ColorTransform color;
};

struct Placement {
    std::string ref;   // what to build; the child factory resolves it (a symbol, art, a text field)
    std::string name;  // instance name
    PlacementProps props;
};

struct Keyframe {
    int frame = 1;                       // first frame, from 1
    int duration = 1;                    // frames it spans
    std::optional<Placement> placement;  // empty: nothing on this layer
    bool tween = false;                  // interpolate towards the next keyframe
    Ease ease = Ease::Linear;
};

struct TimelineLayer {
    std::string name;
    std::vector<Keyframe> keyframes;  // sorted by frame, not overlapping
};

struct FrameLabel {
    std::string name;
    int frame = 1;
};

struct Timeline {
    int totalFrames = 1;
    std::vector<FrameLabel> labels;
    std::vector<TimelineLayer> layers;

    // Index of the keyframe of layer that covers frame, or -1.
    int keyframeIndexAt(size_t layer, int frame) const;
    // Props of a keyframe's placement at frame, tweened towards the next keyframe when asked.
    PlacementProps propsAt(size_t layer, int keyframeIndex, int frame) const;
};

using ChildFactory = std::function<DisplayObject::Ptr(const Placement&)>;

}  // namespace tov
