#pragma once
#include <cstdint>

namespace tov {

// A view of pixels to print: premultiplied ARGB32 in native byte order (Cairo's image format),
// rows of stride bytes. The pixels are copied when the page is taken.
struct PageBitmap {
    int width = 0;
    int height = 0;
    int stride = 0;
    const std::uint8_t* pixels = nullptr;
};

}  // namespace tov
