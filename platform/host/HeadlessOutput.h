#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Runtime.h"
#include "platform/host/FramePainter.h"

namespace tov {

// A headless run's screen: while it lives, every tick of the runtime paints the stage into an
// output buffer of the given size, as the desktop host would, without showing it. An output
// over the decoders' pixel limit (4096 x 4096) is refused, logged, and nothing is painted.
// While it paints, the shared art cache has the budget for its size (ArtCache::budgetForOutput);
// the budget before comes back when it goes.
class HeadlessOutput {
public:
    HeadlessOutput(Runtime& runtime, FramePainter& painter, int width, int height);
    ~HeadlessOutput();
    HeadlessOutput(const HeadlessOutput&) = delete;
    HeadlessOutput& operator=(const HeadlessOutput&) = delete;

private:
    Runtime& _runtime;
    int _width, _height;
    std::unique_ptr<std::uint32_t[]> _pixels;
    std::size_t _budgetBefore = 0;
};

}  // namespace tov
