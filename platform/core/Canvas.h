#pragma once

namespace tov {

class Graphics;

// What leaf display objects draw onto. The render module implements it with Cairo;
// leaf types that live there reach the cairo context through native().
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void drawGraphics(const Graphics& graphics) = 0;
    virtual void* native() = 0;
};

}  // namespace tov
