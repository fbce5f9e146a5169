/*
 * Paints each tick of a runtime into memory at a chosen size by installing a renderer callback,
 * and takes back that callback and the art cache budget on destruction.
 */
#include "platform/host/HeadlessOutput.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/ArtCache.h"
#include "platform/render/ImageLimits.h"
#include "platform/render/PaintAhead.h"

namespace tov {

HeadlessOutput::HeadlessOutput(Runtime& runtime, FramePainter& painter, int width, int height)
    : _runtime(runtime), _width(width), _height(height) {
    // Negative sizes count as zero here, since casting -1 straight to an unsigned 64-bit number
    // would give a huge one.
    if (std::string problem = ImageLimits::check(static_cast<std::uint64_t>(std::max(width, 0)),
                                                 static_cast<std::uint64_t>(std::max(height, 0)));
        !problem.empty()) {
        Log::write("[Host] frames are not painted: the output is " + problem);
        return;
    }
    _pixels = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(width) * height);
    _budgetBefore = ArtCache::shared().budget();
    ArtCache::shared().setBudget(ArtCache::budgetForOutput(width, height));
    PaintAhead::firstScreen(_runtime.stage(), width, height);  // before the first paint, as a window does
    _runtime.setRenderer(
        [this, &painter] { painter.paint(_runtime.stage(), _pixels.get(), _width, _height, _width * 4); });
}

HeadlessOutput::~HeadlessOutput() {
    _runtime.setRenderer({});
    // A refused output has no pixels and never touched the budget, so there is none to put back.
    if (_pixels) ArtCache::shared().setBudget(_budgetBefore);
}

}  // namespace tov
