#include "platform/render/SvgArt.h"

#include <cmath>

#include "platform/core/Matrix.h"
#include "platform/render/CairoCanvas.h"
#include "platform/render/PixelOps.h"

namespace tov {
namespace {

bool near(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

}  // namespace

SvgArt::SvgArt(std::shared_ptr<const SvgDocument> document, std::string elementId, ArtCache& cache)
    : _document(std::move(document)), _id(std::move(elementId)), _cache(&cache) {
    if (auto plain = _document ? _document->plainRect(_id) : std::nullopt) {
        _fill.emplace();
        _fill->beginFill(plain->rgb, plain->alpha);
        _fill->drawRect(plain->box.x, plain->box.y, plain->box.width, plain->box.height);
        _fill->endFill();
    }
}

std::size_t SvgArt::warmAhead(const DisplayObject& coming) {
    const DisplayObject* top = &coming;
    while (top->parent()) top = top->parent();
    eachUnder(
        *top, true,
        [](const SvgArt& art) {
            if (auto scale = art.scaleOnOutput())
                art._cache->touch(*art._document, art._id, scale->x, scale->y);
        },
        &coming);
    std::size_t asked = 0;
    eachUnder(coming, true, [&](const SvgArt& art) {
        if (art._fill) return;
        if (auto scale = art.scaleOnOutput()) {
            art._cache->warm(*art._document, art._id, scale->x, scale->y);
            ++asked;
        }
    });
    return asked;
}

void SvgArt::rasteriseAhead(const DisplayObject& root) {
    eachUnder(root, true, [](const SvgArt& art) {
        if (art._fill) return;
        if (auto scale = art.scaleOnOutput()) art._cache->get(*art._document, art._id, scale->x, scale->y);
    });
}

std::optional<Point> SvgArt::scaleOnOutput() const {
    const std::optional<Matrix>& output = _cache->stageToOutput();
    if (!_document || !output) return std::nullopt;
    return concatenatedMatrix().then(*output).scales();
}

Rect SvgArt::contentBounds() const {
    if (!_document) return {};
    auto ink = _document->inkBounds(_id);
    return ink ? Rect{ink->x, ink->y, ink->width, ink->height} : Rect{};
}

bool SvgArt::hitTestContent(double x, double y) const {
    if (!_document || !contentBounds().contains(x, y)) return false;
    auto mask = _cache->hitMask(*_document, _id);
    return mask && mask->covers(x, y);
}

std::uint64_t SvgArt::contentVersion() const {
    bool arrived = _awaited && !_cache->making(*_document, _id, _awaited->x, _awaited->y);
    return _resampledDraws + (arrived ? 1 : 0);
}

ArtCache::Nearest SvgArt::rasterFor(double scaleX, double scaleY, bool resampleChanging) const {
    if (_awaited) {
        // What contentVersion() told since the raster arrived stays told.
        if (!_cache->making(*_document, _id, _awaited->x, _awaited->y)) ++_resampledDraws;
        _awaited.reset();
    }
    if (resampleChanging) {
        bool changing = _drawnScale && (_drawnScale->x != scaleX || _drawnScale->y != scaleY);
        _drawnScale = Point{scaleX, scaleY};
        if (changing) {
            ArtCache::Nearest near = _cache->nearest(*_document, _id, scaleX, scaleY);
            if (near.raster && !near.exact) ++_resampledDraws;
            if (near.raster) return near;
        } else {
            // Taken before later(), which may evict it to make room for the raster on its way.
            ArtCache::Nearest near = _cache->nearest(*_document, _id, scaleX, scaleY);
            if (auto ready = _cache->later(*_document, _id, scaleX, scaleY)) return {ready, true};
            if (near.raster && _cache->making(*_document, _id, scaleX, scaleY)) {
                _awaited = Point{scaleX, scaleY};
                return near;
            }
        }
    }
    return {_cache->get(*_document, _id, scaleX, scaleY), true};
}

void SvgArt::clipToInk(cairo_t* cr) const {
    // The whole output pixels the ink's box covers and one more around, which is what the
    // compositor redraws around it; whole pixels, so the clip costs nothing when drawing.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    Rect box = PixelOps::fromCairo(m).apply(contentBounds());
    double left = std::floor(box.x) - 1, top = std::floor(box.y) - 1;
    double right = std::ceil(box.right()) + 1, bottom = std::ceil(box.bottom()) + 1;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_restore(cr);
    cairo_clip(cr);
}

void SvgArt::drawContent(Canvas& canvas) const {
    if (!_document) return;
    if (_fill) {
        canvas.drawGraphics(*_fill);
        return;
    }
    auto* cr = static_cast<cairo_t*>(canvas.native());
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Rasterise at the scale the element reaches the output with.
    CairoCanvas* ours = CairoCanvas::from(canvas);
    const auto [sx, sy] = PixelOps::fromCairo(m).scales();
    ArtCache::Nearest drawn = rasterFor(sx, sy, ours && ours->resamplesChangingArt());
    const std::shared_ptr<const ArtCache::Raster>& raster = drawn.raster;
    if (!raster || !raster->surface) return;
    cairo_save(cr);
    // A raster made for another scale spreads further around the ink than the exact one.
    if (!drawn.exact) clipToInk(cr);
    cairo_scale(cr, 1 / raster->scaleX, 1 / raster->scaleY);
    cairo_matrix_t device;
    cairo_get_matrix(cr, &device);
    bool plain = near(device.xx, 1) && near(device.yy, 1) && near(device.xy, 0) && near(device.yx, 0);
    // Where the raster lies in the user space it is painted in.
    Rect placed{static_cast<double>(raster->left), static_cast<double>(raster->top),
                static_cast<double>(cairo_image_surface_get_width(raster->surface.get())),
                static_cast<double>(cairo_image_surface_get_height(raster->surface.get()))};
    if (plain) {
        // Raster and output pixels coincide: place on whole pixels, no filtering.
        cairo_identity_matrix(cr);
        placed.x = std::round(device.x0 + placed.x);
        placed.y = std::round(device.y0 + placed.y);
    }
    cairo_set_source_surface(cr, raster->surface.get(), placed.x, placed.y);
    // A raster standing in for another scale (a zoom in motion, or until the exact raster is
    // made) is drawn with the cheap filter too: the frame after shows the exact one.
    bool filtered = !plain && drawn.exact;
    cairo_pattern_set_filter(cairo_get_source(cr), filtered ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_FAST);
    if (ours) {
        ours->paintSource(placed);
    } else {
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

}  // namespace tov
