#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/render/HitMask.h"
#include "platform/render/SvgDocument.h"

namespace tov {

// Rasterised SVG elements, one per (document, element, scale), so a frame composites bitmaps
// instead of re-running librsvg, and the hit masks of the elements. Scales are rounded up to
// the next 1/32 (the 1.5 and 1.40625 of a 1280 x 768 stage on a 1920 x 1080 screen are exact)
// and capped at kMaxScale. Memory is bounded by a byte budget that rasters and masks share:
// the least recently used go first, and the cache never holds more than its budget. One raster
// takes at most half of the budget (larger art is rasterised smaller and drawn enlarged); with
// a budget too small for any raster, art is not drawn. A raster in use stays alive until its
// last holder lets go.
class ArtCache {
public:
    struct Raster {
        std::shared_ptr<cairo_surface_t> surface;  // null for an element that draws nothing
        double scaleX = 1, scaleY = 1;             // the raster's scale (after rounding and limits)
        int left = 0, top = 0;                     // element origin sits at (-left, -top) pixels
        std::size_t bytes = 0;
    };
    struct Nearest {
        std::shared_ptr<const Raster> raster;  // null when no raster of the element is near enough
        bool exact = false;                    // made for the scale asked for (after rounding)
    };

    static constexpr std::size_t kDefaultBudget = 64u << 20;
    static constexpr double kMaxScale = 8;
    // How far a raster drawn for another scale may be enlarged or reduced.
    static constexpr double kMaxResample = 2;

    explicit ArtCache(std::size_t byteBudget = kDefaultBudget);

    // The raster at the scale (rounded), made on a miss. Null when the element is missing
    // (logged by the document).
    std::shared_ptr<const Raster> get(const SvgDocument& document, std::string_view id, double scaleX,
                                      double scaleY);
    // The cached raster of the element whose scale is nearest to the one asked for, within
    // kMaxResample either way; rasterises nothing.
    Nearest nearest(const SvgDocument& document, std::string_view id, double scaleX, double scaleY);
    // The element's hit mask, made on a miss; null when the element is missing.
    std::shared_ptr<const HitMask> hitMask(const SvgDocument& document, std::string_view id);
    static double roundScale(double scale);

    void setBudget(std::size_t bytes);
    std::size_t budget() const { return _budget; }
    std::size_t bytes() const { return _bytes; }
    std::size_t size() const { return _entries.size(); }
    std::uint64_t hits() const { return _hits; }
    std::uint64_t misses() const { return _misses; }
    std::uint64_t evictions() const { return _evictions; }
    void clear();

    // The cache the display tree's SVG art uses.
    static ArtCache& shared();

private:
    enum class Kind { Raster, Mask };
    using Key = std::tuple<std::uint64_t, std::string, Kind, double, double>;
    struct Entry {
        std::shared_ptr<const Raster> raster;
        std::shared_ptr<const HitMask> mask;
        std::size_t bytes = 0;
        std::list<Key>::iterator use;
    };

    const Entry* find(const Key& key);
    void keep(Key key, Entry entry);
    std::shared_ptr<const Raster> rasterise(const SvgDocument& document, std::string_view id, double sx,
                                            double sy);
    void tellOnce(bool& told, const std::string& message);
    void evict();

    std::size_t _budget;
    std::size_t _bytes = 0;
    std::map<Key, Entry> _entries;
    std::list<Key> _uses;  // most recent first
    std::uint64_t _hits = 0, _misses = 0, _evictions = 0;
    bool _toldTooSmall = false, _toldCapped = false;
};

}  // namespace tov
