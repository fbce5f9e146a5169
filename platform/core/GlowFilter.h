#pragma once
#include <cstdint>

namespace tov {

// A glow around the object's drawn pixels (or inside them with inner).
struct GlowFilter {
    std::uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool operator==(const GlowFilter&) const = default;
};

}  // namespace tov
