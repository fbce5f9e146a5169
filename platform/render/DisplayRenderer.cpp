#include "platform/render/DisplayRenderer.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/core/DisplayObjectContainer.h"
#include "platform/core/Log.h"
#include "platform/render/CairoCanvas.h"
#include "platform/render/PixelOps.h"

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
            for (const auto& child : c->children()) node(*child, m, color);
            _cr = saved;
        }
    }

private:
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
