#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>

#include "platform/core/Canvas.h"
#include "platform/core/ColorTransform.h"
#include "platform/core/Rect.h"

namespace tov {

// The Cairo side of the leaf drawing seam: the context, already set to the leaf's
// local-to-output transform, and the colour transform the leaf inherits (its own and its
// ancestors', alpha included).
class CairoCanvas : public Canvas {
public:
    explicit CairoCanvas(cairo_t* cr, ColorTransform colorTransform = {});

    // Fills are closed and use the even-odd rule; strokes have round caps and joins; every
    // fill is drawn before the lines drawn with it.
    void drawGraphics(const Graphics& graphics) override;
    void* native() override { return _cr; }

    cairo_t* cairo() const { return _cr; }
    // Whether art whose scale changed since the last frame may be drawn from a raster made for
    // another scale: only where the next frame redraws it (the compositor's output).
    bool resamplesChangingArt() const { return _resampleChangingArt; }
    void setResampleChangingArt(bool on) { _resampleChangingArt = on; }
    const ColorTransform& colorTransform() const { return _colorTransform; }
    // Runs draw with the colour transform applied to what it draws, which falls inside
    // localBounds: directly without one, through an offscreen group with one.
    void paintTransformed(const Rect& localBounds, const std::function<void(cairo_t*)>& draw);
    // Paints the current source (set by the caller, who clips it) with the colour transform;
    // localBounds is where the source has pixels.
    void paintSource(const Rect& localBounds);

    // The canvas a leaf was given, when it is ours (null otherwise).
    static CairoCanvas* from(Canvas& canvas) { return dynamic_cast<CairoCanvas*>(&canvas); }

private:
    void setColor(std::uint32_t rgb, double alpha);

    cairo_t* _cr;
    ColorTransform _colorTransform;
    bool _resampleChangingArt = false;
};

}  // namespace tov
