#pragma once
#include <cairo.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/ColorTransform.h"
#include "platform/core/Matrix.h"
#include "platform/core/Rect.h"
#include "platform/core/Stage.h"
#include "platform/render/ArtCache.h"

namespace tov {

// Composes the stage into an output image with Cairo: the 1280 x 768 stage stretched to the
// output size (exact fit), so vector art and text are drawn at output resolution.
//
// Damage tracking: each paint compares every visible object with the previous paint (its
// version, placement among its siblings, full transform, colour transform, filters and, for
// bitmaps, their pixels) and redraws only the union of the changed objects' old and new
// output boxes. A paint in which nothing changed draws nothing and returns no rectangles.
// The output buffer must keep its pixels between paints; a new size, buffer or background
// redraws everything. Art whose scale changes between paints may be drawn from a raster of
// another scale and is drawn sharp again by the paint after it stops changing (see SvgArt);
// each paint first makes the next bands of the large rasters on their way in the art cache,
// half as many after a paint that redrew the whole output (a drag or a zoom of the whole
// scene redraws it every frame, and the bands would come on top of that).
class Compositor {
public:
    explicit Compositor(ArtCache& cache = ArtCache::shared()) : _cache(&cache) {}

    // The caller's buffer in Cairo's ARGB32 layout (premultiplied; opaque here). Returns the
    // output rectangles drawn (whole pixels), empty when nothing changed.
    std::vector<Rect> paint(const Stage& stage, std::uint32_t* pixels, int width, int height, int stride);
    // The share of the art cache's band pixels a paint makes after one that redrew everything.
    static constexpr double kBandShareAfterWholeRedraw = 0.5;
    void invalidateAll() { _full = true; }
    void setBackground(std::uint32_t rgb);
    std::uint32_t background() const { return _background; }

    // Draws the whole stage (or only the given output rectangles) over the background;
    // resampleChangingArt only where the next frame is painted over this one.
    static void drawStage(cairo_t* cr, const Stage& stage, int width, int height, std::uint32_t background,
                          const std::vector<Rect>* only = nullptr,
                          const std::unordered_map<std::uint64_t, Rect>* subtreeBoxes = nullptr,
                          bool resampleChangingArt = false);
    static Matrix stageToOutput(int width, int height);

private:
    struct Record {
        std::uint64_t parent = 0, below = 0;  // placement in the tree
        std::uint64_t version = 0, content = 0;
        Matrix matrix;
        ColorTransform color;
        Point reach;
        Rect box;  // own content in output space, grown by the filters around it
    };

    struct Scan {
        std::unordered_map<std::uint64_t, Record> records;
        std::unordered_map<std::uint64_t, Rect> subtrees;
        std::vector<Rect> damage;
    };

    Rect scan(const DisplayObject& o, const Matrix& parentMatrix, const ColorTransform& parentColor,
              Point parentReach, std::uint64_t parent, std::uint64_t below, bool forced, Scan& out) const;
    std::vector<Rect> tidy(std::vector<Rect> damage, int width, int height) const;

    ArtCache* _cache;
    std::unordered_map<std::uint64_t, Record> _previous;
    bool _full = true;
    bool _redrewWhole = false;  // the last paint drew the whole output
    int _width = 0, _height = 0, _stride = 0;
    const std::uint32_t* _pixels = nullptr;
    std::uint32_t _background = 0xFFFFFF;
};

}  // namespace tov
