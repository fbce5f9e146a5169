#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tov {

// Decoders refuse images above this many pixels (64 MB once decoded) before allocating, so a
// hostile header cannot make the game allocate gigabytes.
struct ImageLimits {
    static constexpr std::uint64_t kMaxPixels = 4096ull * 4096ull;
    static constexpr std::uint64_t kMaxSide = 16384;

    // Empty when the size is acceptable, else the reason.
    static std::string check(std::uint64_t width, std::uint64_t height) {
        if (width == 0 || height == 0) return "empty image";
        if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
            return "image too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        }
        return {};
    }
};

}  // namespace tov
