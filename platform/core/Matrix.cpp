/*
 * Builds, chains and inverts 2D affine transforms and maps rectangles through them. Matrices act
 * on points in reading order: a.then(b) applies a first.
 */
#include "platform/core/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tov {

Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    double r = rotationDeg * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    // Scale 2 by 1 turned 90 degrees gives a=0, b=2, c=-1, d=0, so point (1, 0) lands on (0, 2).
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Matrix Matrix::then(const Matrix& n) const {
    return {a * n.a + b * n.c, a * n.b + b * n.d,          c * n.a + d * n.c,
            c * n.b + d * n.d, tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty};
}

Point Matrix::scales() const {
    return {std::hypot(a, b), std::hypot(c, d)};
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    // A flattened matrix (scale 0, say) has no inverse; this result sends every point to (-tx,
    // -ty) instead of dividing by zero.
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, -tx, -ty};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Matrix::apply(const Rect& r) const {
    if (r.isEmpty()) return {};
    // Rotation can make any corner the extreme one, so all four are mapped.
    Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}), apply(Point{r.x, r.bottom()}),
                  apply(Point{r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace tov
