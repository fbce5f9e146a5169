#pragma once
#include "platform/core/DisplayObjectContainer.h"
#include "platform/core/Graphics.h"

namespace tov {

// A container with its own vector drawing (behind its children).
class Sprite : public DisplayObjectContainer {
public:
    ~Sprite() override = default;
    Graphics& graphics() {
        invalidate();
        return _graphics;
    }
    const Graphics& graphics() const { return _graphics; }

    // With buttonMode and useHandCursor the pointer shows a hand over the sprite.
    bool buttonMode() const { return _buttonMode; }
    void setButtonMode(bool v) { _buttonMode = v; }
    bool useHandCursor() const { return _useHandCursor; }
    void setUseHandCursor(bool v) { _useHandCursor = v; }

    Rect contentBounds() const override { return _graphics.bounds(); }
    bool hitTestContent(double x, double y) const override { return _graphics.hitTest(x, y); }
    void drawContent(Canvas& canvas) const override;

private:
    Graphics _graphics;
    bool _buttonMode = false;
    bool _useHandCursor = true;
};

}  // namespace tov
