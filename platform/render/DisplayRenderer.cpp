#include "platform/render/DisplayRenderer.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/core/DisplayObjectContainer.h"
#include "platform/core/Log.h"
#include "platform/render/CairoCanvas.h"
#include "platform/render/PixelOps.h"
#include "platform/render/SvgArt.h"

namespace tov {
namespace {

bool drawable(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool invisible(const ColorTransform& ct) {
    return ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0;
}

Rect grown(const Rect& r, Point by) {
    return {r.x - by.x, r.y - by.y, r.width + 2 * by.x, r.height + 2 * by.y};
}

Rect deviceClip(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    return {x1, y1, x2 - x1, y2 - y1};
}

// Turned or skewed on the output: a raster drawn with it is resampled, pixel by pixel.
bool turned(const Matrix& m) {
    constexpr double kEps = 1e-9;
    return std::abs(m.b) > kEps || std::abs(m.c) > kEps;
}

// Art that may share a layer with its siblings: a leaf drawn from a raster, with no filters.
bool layerable(const DisplayObject& o) {
    return o.visible() && o.filters().empty() && dynamic_cast<const SvgArt*>(&o) != nullptr;
}

// The largest layer a run of turned art is drawn on; a larger run is drawn piece by piece.
constexpr double kMaxLayerPixels = 4096.0 * 4096.0;

class Walk {
public:
    Walk(cairo_t* cr, const DisplayRenderer::Options& options) : _cr(cr), _options(options) {}

    void node(const DisplayObject& o, const Matrix& parentToOutput, const ColorTransform& parentColor) {
        if (!o.visible()) return;
        Matrix m = o.matrix().then(parentToOutput);
        if (!drawable(m) || culled(o, m)) return;
        if (!o.filters().empty()) {
            filtered(o, m, parentColor);
            return;
        }
        ColorTransform color = parentColor.concat(DisplayRenderer::ownColor(o));
        if (!invisible(color)) body(_cr, o, m, color);
    }

    void body(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& color) {
        cairo_matrix_t cm = PixelOps::toCairo(m);
        cairo_save(cr);
        cairo_set_matrix(cr, &cm);
        CairoCanvas canvas(cr, color);
        canvas.setResampleChangingArt(_options.resampleChangingArt);
        try {
            o.drawContent(canvas);
        } catch (const std::exception& e) {
            Log::write("[Render] drawing \"" + o.name() + "\" failed: " + e.what());
        }
        cairo_restore(cr);
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
            cairo_t* saved = _cr;
            _cr = cr;
            children(*c, m, color);
            _cr = saved;
        }
    }

private:
    // A run of sibling art turned the same way (the contents of a stirred pan) is drawn upright
    // onto one layer and the layer turned once: resampling a turned raster is the costly part
    // of drawing it, and the run's rasters overlap.
    void children(const DisplayObjectContainer& c, const Matrix& m, const ColorTransform& color) {
        const std::vector<DisplayObject::Ptr>& kids = c.children();
        for (std::size_t i = 0; i < kids.size();) {
            std::size_t n = turnedRun(kids, i, m);
            if (n > 1 && turnedLayer(kids, i, n, m, color)) {
                i += n;
            } else {
                node(*kids[i++], m, color);
            }
        }
    }

    // How many siblings from first on are art with one transform that is turned on the output.
    static std::size_t turnedRun(const std::vector<DisplayObject::Ptr>& kids, std::size_t first,
                                 const Matrix& parentToOutput) {
        const DisplayObject& lead = *kids[first];
        Matrix m = lead.matrix().then(parentToOutput);
        if (!layerable(lead) || !drawable(m) || !turned(m)) return 0;
        std::size_t n = 1;
        while (first + n < kids.size() && layerable(*kids[first + n]) &&
               kids[first + n]->matrix() == lead.matrix())
            ++n;
        return n;
    }

    // Draws the run kids[first, first + n) on an upright layer at the output scale, then the
    // layer with the turn; false (nothing drawn) when the layer would be too large.
    bool turnedLayer(const std::vector<DisplayObject::Ptr>& kids, std::size_t first, std::size_t n,
                     const Matrix& parentToOutput, const ColorTransform& color) {
        Matrix m = kids[first]->matrix().then(parentToOutput);
        const auto [sx, sy] = m.scales();
        Rect ink;
        for (std::size_t i = first; i < first + n; ++i) ink = ink.united(kids[i]->contentBounds());
        // Two layer pixels around the ink hold what the rasters spread beyond it, and two
        // around the clip what the turned layer's edge pixels are resampled from.
        Point margin{2 / sx, 2 / sy};
        Rect area = grown(ink, margin).intersected(grown(userClip(m), margin));
        if (area.isEmpty()) return true;
        Rect pixels = Matrix::scaling(sx, sy).apply(area);
        int left = static_cast<int>(std::floor(pixels.x)), top = static_cast<int>(std::floor(pixels.y));
        int w = static_cast<int>(std::ceil(pixels.right())) - left,
            h = static_cast<int>(std::ceil(pixels.bottom())) - top;
        if (static_cast<double>(w) * h > kMaxLayerPixels) return false;
        cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* lcr = cairo_create(layer);
        Matrix upright{sx, 0, 0, sy, -static_cast<double>(left), -static_cast<double>(top)};
        for (std::size_t i = first; i < first + n; ++i) {
            const DisplayObject& o = *kids[i];
            ColorTransform own = color.concat(DisplayRenderer::ownColor(o));
            if (!culled(o, m) && !invisible(own)) body(lcr, o, upright, own);
        }
        cairo_destroy(lcr);
        paintTurned(layer, m, sx, sy, left, top);
        cairo_surface_destroy(layer);
        return true;
    }

    // Paints an upright layer of the art m places, drawn at (sx, sy) with its corner at
    // (left, top), turned and placed as m does.
    void paintTurned(cairo_surface_t* layer, const Matrix& m, double sx, double sy, int left, int top) {
        cairo_save(_cr);
        cairo_matrix_t cm = PixelOps::toCairo(m);
        cairo_set_matrix(_cr, &cm);
        cairo_scale(_cr, 1 / sx, 1 / sy);
        cairo_set_source_surface(_cr, layer, left, top);
        cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(_cr);
        cairo_restore(_cr);
    }

    // The bounds of the current clip in the space m maps to the output.
    Rect userClip(const Matrix& m) const {
        cairo_save(_cr);
        cairo_matrix_t cm = PixelOps::toCairo(m);
        cairo_set_matrix(_cr, &cm);
        double x1, y1, x2, y2;
        cairo_clip_extents(_cr, &x1, &y1, &x2, &y2);
        cairo_restore(_cr);
        return {x1, y1, x2 - x1, y2 - y1};
    }

    Rect box(const DisplayObject& o, const Matrix& m) const {
        if (_options.subtreeBoxes) {
            auto it = _options.subtreeBoxes->find(o.uid());
            if (it != _options.subtreeBoxes->end()) return it->second;
        }
        return grown(m.apply(o.localBounds()), DisplayRenderer::filterReach(o, _options));
    }

    bool culled(const DisplayObject& o, const Matrix& m) const {
        if (!_options.only || _cr != _top) return false;
        Rect b = box(o, m);
        for (const Rect& r : *_options.only) {
            if (b.intersects(r)) return false;
        }
        return true;
    }

    // Drawn offscreen in output pixels, filtered, then composited.
    void filtered(const DisplayObject& o, const Matrix& m, const ColorTransform& parentColor) {
        Point reach = DisplayRenderer::filterReach(o, _options);
        Rect area = grown(m.apply(o.localBounds()), reach).intersected(grown(deviceClip(_cr), reach));
        if (area.isEmpty()) return;
        int left = static_cast<int>(std::floor(area.x)), top = static_cast<int>(std::floor(area.y));
        int w = static_cast<int>(std::ceil(area.right())) - left,
            h = static_cast<int>(std::ceil(area.bottom())) - top;
        if (w <= 0 || h <= 0) return;
        cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* lcr = cairo_create(layer);
        body(lcr, o, m.then(Matrix::translation(-left, -top)), DisplayRenderer::ownColor(o));
        cairo_destroy(lcr);
        for (const GlowFilter& f : o.filters()) {
            PixelOps::applyGlow(layer, f, _options.filterScaleX, _options.filterScaleY);
        }
        cairo_save(_cr);
        cairo_identity_matrix(_cr);
        cairo_set_source_surface(_cr, layer, left, top);
        CairoCanvas(_cr, parentColor)
            .paintSource({static_cast<double>(left), static_cast<double>(top), static_cast<double>(w),
                          static_cast<double>(h)});
        cairo_restore(_cr);
        cairo_surface_destroy(layer);
    }

    cairo_t* _cr;
    cairo_t* const _top = _cr;  // culling applies to the output, not to offscreen layers
    const DisplayRenderer::Options& _options;
};

}  // namespace

ColorTransform DisplayRenderer::ownColor(const DisplayObject& object) {
    ColorTransform ct = object.colorTransform();
    ct.alphaMultiplier *= object.alpha();
    return ct;
}

Point DisplayRenderer::filterReach(const DisplayObject& object, const Options& options) {
    Point reach;
    for (const GlowFilter& f : object.filters()) {
        reach.x += PixelOps::glowReach(f.blurX, f.quality, options.filterScaleX);
        reach.y += PixelOps::glowReach(f.blurY, f.quality, options.filterScaleY);
    }
    return reach;
}

void DisplayRenderer::draw(cairo_t* cr, const DisplayObject& object, const Matrix& parentToOutput,
                           const ColorTransform& parentColor, const Options& options) {
    Walk(cr, options).node(object, parentToOutput, parentColor);
}

void DisplayRenderer::drawAsSource(cairo_t* cr, const DisplayObject& object, const Matrix& toOutput,
                                   const Options& options) {
    if (!drawable(toOutput)) return;
    Walk(cr, options).body(cr, object, toOutput, ColorTransform{});
}

}  // namespace tov
