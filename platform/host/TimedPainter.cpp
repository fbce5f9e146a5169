/*
 * Wraps another painter, passing its damage through untouched while recording how long the paint
 * took and what it did to the art cache.
 */
#include "platform/host/TimedPainter.h"

#include <chrono>

#include "platform/render/ArtCache.h"

namespace tov {

std::vector<Rect> TimedPainter::paint(Stage& stage, std::uint32_t* pixels, int width, int height,
                                      int stride) {
    ArtCache& cache = ArtCache::shared();
    // The miss counter is a running total, so the difference across the paint is what gets
    // recorded.
    const std::uint64_t missesBefore = cache.misses();
    const auto start = std::chrono::steady_clock::now();
    std::vector<Rect> damage = _painter.paint(stage, pixels, width, height, stride);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    _stats.setOutputSize(width, height);
    _stats.add({took.count(), !damage.empty(), cache.misses() - missesBefore, cache.bytes()});
    return damage;
}

}  // namespace tov
