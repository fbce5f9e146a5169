#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace tov {

class BitmapData;
class DisplayObject;

// The part of the screen the show page saves and prints: 700 x 550 stage points from the
// stage's top-left corner, drawn from the root scene onto opaque white.
class ScenePicture {
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 550;
    static constexpr int kJpegQuality = 80;

    ScenePicture() = delete;

    // The stage's region of width x height points from its top-left corner, showing the root as
    // it stands on the stage (its own transform included), pixelsPerPoint pixels to a point.
    static std::shared_ptr<BitmapData> capture(const DisplayObject& root, double width = kWidth,
                                               double height = kHeight, double pixelsPerPoint = 1.0);
    // The picture at 1 pixel a point as a baseline JFIF; empty when encoding fails (logged).
    static std::vector<std::uint8_t> jpeg(const DisplayObject& root);
};

}  // namespace tov
