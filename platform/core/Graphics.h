#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Rect.h"

namespace tov {

// Vector drawing commands recorded for a Shape or Sprite, in Flash's API shape.
// Colours are 0xRRGGBB; alpha 0..1.
class Graphics {
public:
    enum class Op {
        BeginFill,
        EndFill,
        LineStyle,
        MoveTo,
        LineTo,
        CurveTo,
        Rect,
        RoundRect,
        Circle,
        Ellipse
    };
    struct Command {
        Op op;
        double v[6] = {0, 0, 0, 0, 0, 0};
        std::uint32_t color = 0;
        double alpha = 1;
    };

    void clear();
    void beginFill(std::uint32_t color, double alpha = 1);
    void endFill();
    // thickness <= 0 or NaN turns lines off.
    void lineStyle(double thickness, std::uint32_t color = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);

    const std::vector<Command>& commands() const { return _commands; }
    bool empty() const { return _commands.empty(); }
    // Bounds of everything drawn, strokes included.
    Rect bounds() const;
    // True if the point lies inside a filled area (strokes are not hit).
    bool hitTest(double x, double y) const;
    // Bumped on every change.
    std::uint64_t version() const { return _version; }

private:
    void add(Command c);
    std::vector<Command> _commands;
    std::uint64_t _version = 0;
};

}  // namespace tov
