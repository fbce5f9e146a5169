#include "platform/render/ArtCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace tov {
namespace {
constexpr double kMaxRasterPixels = 4096.0 * 4096.0;
constexpr double kMaxRasterSide = 8192;
constexpr double kBytesPerPixel = 4;

std::string named(const SvgDocument& document, std::string_view id) {
    return document.source() + "#" + std::string(id);
}

// How many times larger than its partner the larger of two scales is.
double apart(double a, double b) {
    return std::max(a, b) / std::min(a, b);
}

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

void ArtCache::tellOnce(bool& told, const std::string& message) {
    if (told) return;
    told = true;
    Log::write("[Render] " + message + " (told once)");
}

const ArtCache::Entry* ArtCache::find(const Key& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    ++_hits;
    _uses.splice(_uses.begin(), _uses, it->second.use);
    return &it->second;
}

std::shared_ptr<const ArtCache::Raster> ArtCache::get(const SvgDocument& document, std::string_view id,
                                                      double scaleX, double scaleY) {
    if (std::max(scaleX, scaleY) > kMaxScale) {
        const std::string cap = std::to_string(static_cast<int>(kMaxScale));
        tellOnce(_toldCapped, "art drawn at a scale over " + cap + " is enlarged from " + cap + " (" +
                                  named(document, id) + ")");
    }
    double sx = roundScale(scaleX), sy = roundScale(scaleY);
    Key key{document.serial(), std::string(id), Kind::Raster, sx, sy};
    if (const Entry* cached = find(key)) return cached->raster;
    ++_misses;
    std::shared_ptr<const Raster> raster = rasterise(document, id, sx, sy);
    // Rasters without pixels cost nothing to make again and are not kept.
    if (raster && raster->surface) keep(std::move(key), Entry{raster, nullptr, raster->bytes, {}});
    return raster;
}

ArtCache::Nearest ArtCache::nearest(const SvgDocument& document, std::string_view id, double scaleX,
                                    double scaleY) {
    double sx = roundScale(scaleX), sy = roundScale(scaleY);
    Key from{document.serial(), std::string(id), Kind::Raster, 0, 0};
    Key to{document.serial(), std::string(id), Kind::Raster, std::numeric_limits<double>::infinity(), 0};
    const Key* best = nullptr;
    double bestApart = kMaxResample * (1 + 1e-9);
    for (auto it = _entries.lower_bound(from); it != _entries.end() && it->first < to; ++it) {
        double d = std::max(apart(std::get<3>(it->first), sx), apart(std::get<4>(it->first), sy));
        if (d < bestApart) best = &it->first, bestApart = d;
    }
    if (!best) return {};
    bool exact = std::get<3>(*best) == sx && std::get<4>(*best) == sy;
    return {find(*best)->raster, exact};
}

std::shared_ptr<const HitMask> ArtCache::hitMask(const SvgDocument& document, std::string_view id) {
    Key key{document.serial(), std::string(id), Kind::Mask, 1, 1};
    if (const Entry* cached = find(key)) return cached->mask;
    ++_misses;
    std::shared_ptr<const HitMask> mask = HitMask::of(document, id);
    if (mask) keep(std::move(key), Entry{nullptr, mask, mask->bytes(), {}});
    return mask;
}

void ArtCache::keep(Key key, Entry entry) {
    if (entry.bytes > _budget) return;  // used once, not kept
    _uses.push_front(key);
    entry.use = _uses.begin();
    _bytes += entry.bytes;
    _entries.emplace(std::move(key), std::move(entry));
    evict();
}

std::shared_ptr<const ArtCache::Raster> ArtCache::rasterise(const SvgDocument& document, std::string_view id,
                                                            double sx, double sy) {
    std::optional<SvgDocument::Bounds> ink = document.inkBounds(id);
    if (!ink) return nullptr;
    auto raster = std::make_shared<Raster>();
    raster->scaleX = sx;
    raster->scaleY = sy;
    if (ink->empty()) return raster;
    // Very large art at a high scale, or art a small budget cannot hold, is rasterised smaller
    // and drawn enlarged.
    double maxPixels = std::min(kMaxRasterPixels, static_cast<double>(_budget) / 2 / kBytesPerPixel);
    if (maxPixels < 1) {
        tellOnce(_toldTooSmall, "the art cache's budget of " + std::to_string(_budget) +
                                    " bytes holds no raster: art is not drawn (" + named(document, id) + ")");
        return raster;
    }
    double area = ink->width * sx * ink->height * sy;
    double shrink = std::min({1.0, std::sqrt(maxPixels / area), kMaxRasterSide / (ink->width * sx),
                              kMaxRasterSide / (ink->height * sy)});
    sx *= shrink;
    sy *= shrink;
    // Whole pixels around the scaled ink box, so edges keep their antialiasing.
    int left = static_cast<int>(std::floor(ink->x * sx)), top = static_cast<int>(std::floor(ink->y * sy));
    int right = static_cast<int>(std::ceil((ink->x + ink->width) * sx));
    int bottom = static_cast<int>(std::ceil((ink->y + ink->height) * sy));
    int w = std::max(right - left, 1), h = std::max(bottom - top, 1);
    raster->scaleX = sx;
    raster->scaleY = sy;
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
    while (_bytes > _budget && !_uses.empty()) {
        auto it = _entries.find(_uses.back());
        _bytes -= it->second.bytes;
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
