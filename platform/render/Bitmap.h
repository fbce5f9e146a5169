#pragma once
#include <memory>

#include "platform/core/DisplayObject.h"
#include "platform/render/BitmapData.h"

namespace tov {

// Shows a BitmapData (several Bitmaps may share one). With smoothing the bitmap is filtered
// when scaled or rotated; without it pixels stay sharp squares.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);

    const std::shared_ptr<BitmapData>& bitmapData() const { return _data; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool on);

    Rect contentBounds() const override;
    void drawContent(Canvas& canvas) const override;
    // Version of the shown pixels, which change without this object changing.
    std::uint64_t contentVersion() const { return _data ? _data->version() : 0; }

private:
    std::shared_ptr<BitmapData> _data;
    bool _smoothing;
};

}  // namespace tov
