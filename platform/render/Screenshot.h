#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Stage.h"
#include "platform/render/BitmapData.h"

namespace tov {

// The stage as a picture: drawn at the output size (the stage stretched to it) over an
// opaque background.
class Screenshot {
public:
    static std::shared_ptr<BitmapData> capture(const Stage& stage, int width = Stage::kWidth,
                                               int height = Stage::kHeight,
                                               std::uint32_t background = 0xFFFFFF);
    // Writes a PNG through a fresh temporary file in the target's folder, renamed into place
    // (Files::write); a target that exists and is not a regular file is refused, and a missing
    // folder is not made. False, logged, on failure.
    static bool writePng(const Stage& stage, const std::string& path, int width = Stage::kWidth,
                         int height = Stage::kHeight, std::uint32_t background = 0xFFFFFF);
    static bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
};

}  // namespace tov
