/*
 * Does the costly work for a display tree before it is drawn: text layout and SVG art. step()
 * spreads it out, laying out at most one field a call and returning true once no field is left and
 * the cache has nothing warming; now() does it all at once.
 */
#include "platform/render/PaintAhead.h"

#include "platform/core/DisplayObjectContainer.h"
#include "platform/render/Compositor.h"
#include "platform/render/SvgArt.h"
#include "platform/render/TextField.h"

namespace tov {

PaintAhead::PaintAhead(const DisplayObject& root, ArtCache& cache) : _root(root), _cache(cache) {}

bool PaintAhead::step() {
    SvgArt::warmAhead(_root);
    if (const TextField* field = nextToLayOut(_root)) {
        field->layout();
        return false;
    }
    return _cache.warming() == 0;
}

void PaintAhead::now() {
    while (const TextField* field = nextToLayOut(_root)) field->layout();
    SvgArt::rasteriseAhead(_root);
}

void PaintAhead::firstScreen(const DisplayObject& stage, int width, int height) {
    // The scale is set before any art is rasterised.
    ArtCache::shared().setStageToOutput(Compositor::stageToOutput(width, height));
    PaintAhead(stage).now();
}

// Depth-first search that skips hidden children with all they contain.
const TextField* PaintAhead::nextToLayOut(const DisplayObject& under) {
    if (const auto* field = dynamic_cast<const TextField*>(&under))
        if (field->length() > 0 && !field->laidOut()) return field;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&under))
        for (const DisplayObject::Ptr& child : container->children())
            if (child->visible())
                if (const TextField* field = nextToLayOut(*child)) return field;
    return nullptr;
}

}  // namespace tov
