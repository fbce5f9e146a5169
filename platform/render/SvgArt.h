#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/DisplayObject.h"
#include "platform/core/DisplayObjectContainer.h"
#include "platform/core/Graphics.h"
#include "platform/core/Point.h"
#include "platform/render/ArtCache.h"
#include "platform/render/SvgDocument.h"

namespace tov {

// A display object showing one SVG element, rasterised through the art cache at the scale it
// is drawn at, so art stays sharp however the stage is stretched. While its scale on the
// output changes from one frame to the next (a zoom, a growing sparkle) and the canvas allows
// it, the nearest cached raster is drawn resampled instead of rasterising every frame; the
// frame after the scale stops changing draws the exact raster again (contentVersion() tells
// the compositor). Bounds are the element's ink bounds in its own coordinates (origin =
// registration point); a shape-flag hit test looks at the element's hit mask. A missing
// element draws nothing and has empty bounds. A plain rectangle (a veil, a flat wall) is drawn
// as a fill, with no raster.
class SvgArt : public DisplayObject {
public:
    SvgArt(std::shared_ptr<const SvgDocument> document, std::string elementId,
           ArtCache& cache = ArtCache::shared());

    const std::shared_ptr<const SvgDocument>& document() const { return _document; }
    const std::string& elementId() const { return _id; }
    // Changes whenever the art was drawn resampled, so the next frame redraws it sharp.
    std::uint64_t contentVersion() const;

    // Warms the rasters of the visible art under `coming` (a screen about to show, hidden or
    // not) at the scales it reaches the cache's output with; the art on show elsewhere on its
    // stage is marked in use, so warming makes no room from it. How many rasters were asked
    // for: none before the output is known.
    static std::size_t warmAhead(const DisplayObject& coming);
    // Makes the rasters of the visible art under root now, at the scales it reaches the cache's
    // output with (none before the output is known).
    static void rasteriseAhead(const DisplayObject& root);
    // Calls visit(art) for every SvgArt in the tree under root, root included, leaving out the
    // subtree skip; with shownOnly, only what is visible below root.
    template <class Visit>
    static void eachUnder(const DisplayObject& root, bool shownOnly, const Visit& visit,
                          const DisplayObject* skip = nullptr);

    Rect contentBounds() const override;
    bool hitTestContent(double x, double y) const override;
    void drawContent(Canvas& canvas) const override;

private:
    ArtCache::Nearest rasterFor(double scaleX, double scaleY, bool resampleChanging) const;
    void clipToInk(cairo_t* cr) const;
    // On the cache's output where it stands now; none before the output is known.
    std::optional<Point> scaleOnOutput() const;

    std::shared_ptr<const SvgDocument> _document;
    std::string _id;
    ArtCache* _cache;
    std::optional<Graphics> _fill;             // the plain rectangle the element is, if it is one
    mutable std::optional<Point> _drawnScale;  // the output scale of the last frame that drew it
    mutable std::uint64_t _resampledDraws = 0;
    mutable std::optional<Point> _awaited;  // the output scale whose raster is on its way
};

template <class Visit>
void SvgArt::eachUnder(const DisplayObject& root, bool shownOnly, const Visit& visit,
                       const DisplayObject* skip) {
    if (&root == skip) return;
    if (const auto* art = dynamic_cast<const SvgArt*>(&root)) visit(*art);
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&root))
        for (const DisplayObject::Ptr& child : container->children())
            if (!shownOnly || child->visible()) eachUnder(*child, shownOnly, visit, skip);
}

}  // namespace tov
