// Feeds arbitrary bytes to the PNG and JPEG decoders (told apart by their signature, as for
// downloaded icons) and touches every decoded pixel.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/Log.h"
#include "platform/render/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        tov::Log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    auto bitmap = tov::ImageDecoder::decode(std::span<const std::uint8_t>(data, size), "fuzz");
    if (!bitmap) return 0;
    std::uint32_t sum = 0;
    for (int y = 0; y < bitmap->height(); ++y) {
        for (int x = 0; x < bitmap->width(); ++x) sum += bitmap->getPixel32(x, y);
    }
    return sum == 0x12345678 ? 0 : 0;
}
