#pragma once
#include <string>

#include "platform/core/DisplayObjectContainer.h"

namespace tov {

// The root of the display tree: a fixed 1280 x 768 stage that hosts stretch to their output.
class Stage : public DisplayObjectContainer {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 768;

    int stageWidth() const { return kWidth; }
    int stageHeight() const { return kHeight; }
    int frameRate() const;

    // The size the host draws the stage at (the window's inside, the screen, a screenshot), to
    // which it is stretched; the stage's own size until a host says otherwise. Sizes below 1 are
    // taken as 1.
    int drawnWidth() const { return _drawnWidth; }
    int drawnHeight() const { return _drawnHeight; }
    void setDrawnSize(int width, int height);

    // The last pointer position in stage coordinates.
    double pointerX() const { return _pointerX; }
    double pointerY() const { return _pointerY; }
    void setPointer(double x, double y) {
        _pointerX = x;
        _pointerY = y;
    }

    // Presentation settings as the game sets them. Defaults: exact fit, top-left, full screen.
    // The desktop host always stretches the stage to its window, top-left, whatever they say.
    const std::string& scaleMode() const { return _scaleMode; }
    void setScaleMode(std::string v) { _scaleMode = std::move(v); }
    const std::string& align() const { return _align; }
    void setAlign(std::string v) { _align = std::move(v); }
    const std::string& displayState() const { return _displayState; }
    void setDisplayState(std::string v) { _displayState = std::move(v); }

private:
    int _drawnWidth = kWidth;
    int _drawnHeight = kHeight;
    double _pointerX = 0;
    double _pointerY = 0;
    std::string _scaleMode = "exactFit";
    std::string _align = "TL";
    std::string _displayState = "fullScreenInteractive";
};

}  // namespace tov
