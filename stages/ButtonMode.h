#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GlowFilter.h"

namespace tov {

class DisplayObject;
class DisplayObjectContainer;

// The button look the stage pages give their buttons: the clip alone takes pointer input (its
// children do not, so every press reaches handlers with the clip itself as target), the hand
// cursor shows over it, and a yellow glow lights it while the pointer is over it.
class ButtonMode {
public:
    static ButtonMode& getInstance();

    // The clip itself (no prefix), or its children named prefix + i for i from startNum to
    // endNum. A clip that already has the look is left as it is; missing children are skipped.
    void setButtonMode(DisplayObject* clip, const std::string& prefix = "", int startNum = 1, int endNum = 1);

    // The hover glow; the pages light a hint with the same one.
    static constexpr GlowFilter kGlow{
        .color = 0xFFF000, .alpha = 1, .blurX = 6, .blurY = 6, .strength = 6, .quality = 5};

private:
    ButtonMode() = default;
    void apply(DisplayObject& clip);
    bool applied(const DisplayObject& clip);

    std::vector<std::weak_ptr<DisplayObject>> _buttons;
};

}  // namespace tov
