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

#include "platform/render/SvgDocument.h"

namespace tov {

// Rasterised SVG elements, one per (document, element, scale), so a frame composites bitmaps
// instead of re-running librsvg. Scales are rounded up to the next 1/32 (the 1.5 and 1.40625
// of a 1280 x 768 stage on a 1920 x 1080 screen are exact), so animated scaling reuses a
// handful of rasters and the drawing is never scaled up by more than a few per cent. Memory is
// bounded by a byte budget: the least recently used rasters go first. A raster in use stays
// alive until its last holder lets go.
class ArtCache {
public:
    struct Raster {
        std::shared_ptr<cairo_surface_t> surface;  // null for an element that draws nothing
        double scaleX = 1, scaleY = 1;             // the raster's scale (after rounding)
        int left = 0, top = 0;                     // element origin sits at (-left, -top) pixels
        std::size_t bytes = 0;
    };

    static constexpr std::size_t kDefaultBudget = 64u << 20;
    static constexpr double kMaxScale = 8;

    explicit ArtCache(std::size_t byteBudget = kDefaultBudget);

    // Null when the element is missing (logged by the document).
    std::shared_ptr<const Raster> get(const SvgDocument& document, std::string_view id, double scaleX,
                                      double scaleY);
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
    using Key = std::tuple<std::uint64_t, std::string, double, double>;
    struct Entry {
        std::shared_ptr<const Raster> raster;
        std::list<Key>::iterator use;
    };

    static std::shared_ptr<const Raster> rasterise(const SvgDocument& document, std::string_view id,
                                                   double sx, double sy);
    void evict();

    std::size_t _budget;
    std::size_t _bytes = 0;
    std::map<Key, Entry> _entries;
    std::list<Key> _uses;  // most recent first
    std::uint64_t _hits = 0, _misses = 0, _evictions = 0;
};

}  // namespace tov
