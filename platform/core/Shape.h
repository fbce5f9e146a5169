#pragma once
#include "platform/core/DisplayObject.h"
#include "platform/core/Graphics.h"

namespace tov {

// A leaf with vector drawing; not a pointer target.
class Shape : public DisplayObject {
public:
    Graphics& graphics() {
        invalidate();
        return _graphics;
    }
    const Graphics& graphics() const { return _graphics; }

    Rect contentBounds() const override { return _graphics.bounds(); }
    bool hitTestContent(double x, double y) const override { return _graphics.hitTest(x, y); }
    void drawContent(Canvas& canvas) const override;

private:
    Graphics _graphics;
};

}  // namespace tov
