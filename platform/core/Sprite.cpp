/*
 * Draws the sprite's own graphics only, not its children.
 */
#include "platform/core/Sprite.h"

#include "platform/core/Canvas.h"

namespace tov {

void Sprite::drawContent(Canvas& canvas) const {
    if (!_graphics.empty()) canvas.drawGraphics(_graphics);
}

}  // namespace tov
