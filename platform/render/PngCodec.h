#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/BitmapData.h"

namespace tov {

// PNG through libpng's simplified API. Opaque bitmaps are written without an alpha channel.
class PngCodec {
public:
    // Empty on failure (logged).
    static std::vector<std::uint8_t> encode(const BitmapData& bitmap);
    // Null on failure, with a logged error naming the source.
    static std::shared_ptr<BitmapData> decode(std::span<const std::uint8_t> bytes, std::string_view source);
    static bool looksLikePng(std::span<const std::uint8_t> bytes);
};

}  // namespace tov
