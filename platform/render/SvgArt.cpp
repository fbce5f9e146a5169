#include "platform/render/SvgArt.h"

#include <cmath>
#include <cstring>

#include "platform/render/CairoCanvas.h"

namespace tov {
namespace {

bool near(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

}  // namespace

SvgArt::SvgArt(std::shared_ptr<const SvgDocument> document, std::string elementId, ArtCache& cache)
    : _document(std::move(document)), _id(std::move(elementId)), _cache(&cache) {}

Rect SvgArt::contentBounds() const {
    if (!_document) return {};
    auto ink = _document->inkBounds(_id);
    return ink ? Rect{ink->x, ink->y, ink->width, ink->height} : Rect{};
}

bool SvgArt::hitTestContent(double x, double y) const {
    if (!_document || !contentBounds().contains(x, y)) return false;
    auto raster = _cache->get(*_document, _id, 1, 1);
    if (!raster || !raster->surface) return false;
    cairo_surface_t* s = raster->surface.get();
    int px = static_cast<int>(std::floor(x * raster->scaleX)) - raster->left;
    int py = static_cast<int>(std::floor(y * raster->scaleY)) - raster->top;
    if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(s) ||
        py >= cairo_image_surface_get_height(s)) {
        return false;
    }
    const unsigned char* row =
        cairo_image_surface_get_data(s) + static_cast<std::size_t>(py) * cairo_image_surface_get_stride(s);
    std::uint32_t pixel;
    std::memcpy(&pixel, row + px * 4, 4);
    return (pixel >> 24) != 0;
}

void SvgArt::drawContent(Canvas& canvas) const {
    if (!_document) return;
    auto* cr = static_cast<cairo_t*>(canvas.native());
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Rasterise at the scale the element reaches the output with.
    auto raster = _cache->get(*_document, _id, std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
    if (!raster || !raster->surface) return;
    cairo_save(cr);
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
    cairo_pattern_set_filter(cairo_get_source(cr), plain ? CAIRO_FILTER_FAST : CAIRO_FILTER_BILINEAR);
    if (CairoCanvas* ours = CairoCanvas::from(canvas)) {
        ours->paintSource(placed);
    } else {
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

}  // namespace tov
