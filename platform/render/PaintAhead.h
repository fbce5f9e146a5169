#pragma once
#include "platform/core/DisplayObject.h"
#include "platform/render/ArtCache.h"

namespace tov {

class TextField;

// Gets a tree ready to be drawn for the first time without one long frame: its text fields are
// laid out one a frame and its art is warmed (the cache makes its rasters a band at a time while
// painting). Meant for a tree kept hidden until step() says it is ready, or for the first screen
// before anything is shown (now()).
class PaintAhead {
public:
    explicit PaintAhead(const DisplayObject& root, ArtCache& cache = ArtCache::shared());

    // One frame's share: asks for the art shown under the root to be warmed and lays out the next
    // field with text. True once nothing is left, so drawing the tree lays out no text and finds
    // its rasters made; what the tree gains meanwhile is taken in as it comes.
    bool step();
    // All of it at once, the rasters made now: for the first screen, before its first frame.
    void now();
    // The shared cache's art drawn on an output of the size from now on, and what the stage
    // holds already (the first screen) made ready for it at once: what a host does before its
    // first frame, in the time to it.
    static void firstScreen(const DisplayObject& stage, int width, int height);

private:
    static const TextField* nextToLayOut(const DisplayObject& under);

    const DisplayObject& _root;
    ArtCache& _cache;
};

}  // namespace tov
