#pragma once
#include <cairo.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/ColorTransform.h"
#include "platform/core/DisplayObject.h"
#include "platform/core/Matrix.h"
#include "platform/core/Rect.h"

namespace tov {

// Draws display trees with Cairo, Flash's way: transforms and colour transforms (alpha
// included) concatenate down the tree and apply to each leaf on its own; an object with
// filters is drawn offscreen with its children, filtered, then composited with its ancestors'
// colour transform. Objects that cannot show (invisible, alpha 0, collapsed to a line) are
// skipped with their children.
class DisplayRenderer {
public:
    struct Options {
        // Output pixels per stage unit, so filter sizes follow the stage's stretch.
        double filterScaleX = 1;
        double filterScaleY = 1;
        // When set, only objects whose output-space box meets one of these are drawn.
        const std::vector<Rect>* only = nullptr;
        // Output-space boxes of whole subtrees by uid, when the caller already has them.
        const std::unordered_map<std::uint64_t, Rect>* subtreeBoxes = nullptr;
        // Art whose scale changes may be drawn resampled (see SvgArt); only for an output that
        // is painted again every frame.
        bool resampleChangingArt = false;
    };

    // Draws object with its own transform after parentToOutput, under the parent's colour transform.
    static void draw(cairo_t* cr, const DisplayObject& object, const Matrix& parentToOutput,
                     const ColorTransform& parentColor, const Options& options);
    // Draws object's content and children with toOutput as its whole transform, ignoring its
    // own transform, colour transform and filters (drawing an object into a bitmap).
    static void drawAsSource(cairo_t* cr, const DisplayObject& object, const Matrix& toOutput,
                             const Options& options);

    // The object's own colour transform with its alpha folded in.
    static ColorTransform ownColor(const DisplayObject& object);
    // How far the object's filters reach beyond its bounds, in output pixels.
    static Point filterReach(const DisplayObject& object, const Options& options);
};

}  // namespace tov
