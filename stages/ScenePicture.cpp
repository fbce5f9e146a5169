/*
 * Renders a display tree into a bitmap sized in stage points, and encodes the default-sized
 * picture as JPEG.
 */
#include "stages/ScenePicture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DisplayObject.h"
#include "platform/render/ArtCache.h"
#include "platform/render/BitmapData.h"
#include "platform/render/JpegCodec.h"

namespace tov {

std::shared_ptr<BitmapData> ScenePicture::capture(const DisplayObject& root, double width, double height,
                                                  double pixelsPerPoint) {
    auto pixels = [&](double points) {
        // Rounds up and keeps at least one pixel: 5 points at 1.5 give 8 pixels, and 0 points give
        // 1.
        return std::max(1, static_cast<int>(std::ceil(points * pixelsPerPoint)));
    };
    auto bitmap = std::make_shared<BitmapData>(pixels(width), pixels(height), false, 0xFFFFFFFF);
    // The picture's scale is no screen's: its rasters are not kept beside the screen's own.
    ArtCache::OneOff oneOff(ArtCache::shared());
    // Scaling comes after the root's own transform, so its offset grows too: at 2 pixels a point,
    // 10 points become 20 pixels.
    bitmap->draw(root, root.concatenatedMatrix().then(Matrix::scaling(pixelsPerPoint, pixelsPerPoint)));
    return bitmap;
}

std::vector<std::uint8_t> ScenePicture::jpeg(const DisplayObject& root) {
    return JpegCodec::encode(*capture(root), kJpegQuality);
}

}  // namespace tov
