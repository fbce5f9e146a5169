#pragma once
#include <memory>
#include <string>

#include "platform/core/DisplayObject.h"
#include "platform/render/ArtCache.h"
#include "platform/render/SvgDocument.h"

namespace tov {

// A display object showing one SVG element, rasterised through the art cache at the scale it
// is drawn at, so art stays sharp however the stage is stretched. Bounds are the element's
// ink bounds in its own coordinates (origin = registration point); a shape-flag hit test
// looks at the drawn pixels. A missing element draws nothing and has empty bounds.
class SvgArt : public DisplayObject {
public:
    SvgArt(std::shared_ptr<const SvgDocument> document, std::string elementId,
           ArtCache& cache = ArtCache::shared());

    const std::shared_ptr<const SvgDocument>& document() const { return _document; }
    const std::string& elementId() const { return _id; }

    Rect contentBounds() const override;
    bool hitTestContent(double x, double y) const override;
    void drawContent(Canvas& canvas) const override;

private:
    std::shared_ptr<const SvgDocument> _document;
    std::string _id;
    ArtCache* _cache;
};

}  // namespace tov
