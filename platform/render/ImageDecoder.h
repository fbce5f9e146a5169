#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/render/BitmapData.h"

namespace tov {

// Decodes PNG or JPEG bytes, told apart by their signature.
class ImageDecoder {
public:
    // Null on failure, with a logged error naming the source (a file name or an address).
    static std::shared_ptr<BitmapData> decode(std::span<const std::uint8_t> bytes, std::string_view source);
};

}  // namespace tov
