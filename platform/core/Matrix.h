#pragma once
#include "platform/core/Point.h"
#include "platform/core/Rect.h"

namespace tov {

// A 2D affine transform in Flash's layout: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Scale, then rotate (degrees, clockwise on screen), then translate: a display object's own transform.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg);

    // This transform followed by `then` (apply this first).
    Matrix then(const Matrix& next) const;
    Matrix inverted() const;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned bounds of a transformed rectangle.
    Rect apply(const Rect& r) const;
    // How far the transform stretches a unit along x and along y (turned or not).
    Point scales() const;

    bool operator==(const Matrix&) const = default;
};

}  // namespace tov
