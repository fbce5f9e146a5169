/*
 * Draws the shape's vector graphics, if it has any.
 */
#include "platform/core/Shape.h"

#include "platform/core/Canvas.h"

namespace tov {

void Shape::drawContent(Canvas& canvas) const {
    if (!_graphics.empty()) canvas.drawGraphics(_graphics);
}

}  // namespace tov
