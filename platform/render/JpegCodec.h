#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/BitmapData.h"

namespace tov {

// Baseline JFIF JPEG through libjpeg-turbo, straight from Cairo's pixel layout. libjpeg's
// default error handler exits the process; ours jumps back and reports the failure instead.
class JpegCodec {
public:
    // Quality 1..100 (clamped). Alpha is ignored: a transparent bitmap's premultiplied colours are
    // written as they are, so clear areas come out black. Empty on failure (logged).
    static std::vector<std::uint8_t> encode(const BitmapData& bitmap, int quality);
    // An opaque bitmap, or null with a logged error naming the source.
    static std::shared_ptr<BitmapData> decode(std::span<const std::uint8_t> bytes, std::string_view source);
    static bool looksLikeJpeg(std::span<const std::uint8_t> bytes);
};

}  // namespace tov
