#include "platform/render/ArtCache.h"

#include <algorithm>
#include <cmath>

namespace tov {
namespace {
constexpr double kMaxRasterPixels = 4096.0 * 4096.0;
constexpr double kMaxRasterSide = 8192;
}  // namespace

ArtCache::ArtCache(std::size_t byteBudget) : _budget(byteBudget) {}

ArtCache& ArtCache::shared() {
    static ArtCache cache;
    return cache;
}

double ArtCache::roundScale(double scale) {
    if (!(scale > 0)) return 1.0 / 32;
    double steps = std::ceil(std::min(scale, kMaxScale) * 32 - 1e-6);
    return std::max(steps, 1.0) / 32;
}

std::shared_ptr<const ArtCache::Raster> ArtCache::get(const SvgDocument& document, std::string_view id,
                                                      double scaleX, double scaleY) {
    double sx = roundScale(scaleX), sy = roundScale(scaleY);
    Key key{document.serial(), std::string(id), sx, sy};
    auto it = _entries.find(key);
    if (it != _entries.end()) {
        ++_hits;
        _uses.splice(_uses.begin(), _uses, it->second.use);
        return it->second.raster;
    }
    ++_misses;
    std::shared_ptr<const Raster> raster = rasterise(document, id, sx, sy);
    if (!raster) return nullptr;
    _uses.push_front(key);
    _entries.emplace(std::move(key), Entry{raster, _uses.begin()});
    _bytes += raster->bytes;
    evict();
    return raster;
}

std::shared_ptr<const ArtCache::Raster> ArtCache::rasterise(const SvgDocument& document, std::string_view id,
                                                            double sx, double sy) {
    std::optional<SvgDocument::Bounds> ink = document.inkBounds(id);
    if (!ink) return nullptr;
    auto raster = std::make_shared<Raster>();
    raster->scaleX = sx;
    raster->scaleY = sy;
    if (ink->empty()) return raster;
    // Very large art at a high scale is rasterised smaller and drawn enlarged.
    double area = ink->width * sx * ink->height * sy;
    double shrink = std::min({1.0, std::sqrt(kMaxRasterPixels / area), kMaxRasterSide / (ink->width * sx),
                              kMaxRasterSide / (ink->height * sy)});
    sx *= shrink;
    sy *= shrink;
    raster->scaleX = sx;
    raster->scaleY = sy;
    // Whole pixels around the scaled ink box, so edges keep their antialiasing.
    int left = static_cast<int>(std::floor(ink->x * sx)), top = static_cast<int>(std::floor(ink->y * sy));
    int right = static_cast<int>(std::ceil((ink->x + ink->width) * sx));
    int bottom = static_cast<int>(std::ceil((ink->y + ink->height) * sy));
    int w = std::max(right - left, 1), h = std::max(bottom - top, 1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, -left, -top);
    cairo_scale(cr, sx, sy);
    document.render(cr, id);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    raster->surface.reset(surface, cairo_surface_destroy);
    raster->left = left;
    raster->top = top;
    raster->bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * h;
    return raster;
}

void ArtCache::evict() {
    // The newest entry stays even when it alone is over budget.
    while (_bytes > _budget && _uses.size() > 1) {
        auto it = _entries.find(_uses.back());
        _bytes -= it->second.raster->bytes;
        _entries.erase(it);
        _uses.pop_back();
        ++_evictions;
    }
}

void ArtCache::setBudget(std::size_t bytes) {
    _budget = bytes;
    evict();
}

void ArtCache::clear() {
    _entries.clear();
    _uses.clear();
    _bytes = 0;
}

}  // namespace tov
