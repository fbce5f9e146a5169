/*
 * Rectangle tests and combinations with half-open edges: left and top belong to the rectangle,
 * right and bottom do not. So two rectangles that merely touch do not intersect, and a point on
 * their shared edge lies in only one of them.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace tov {

// An axis-aligned rectangle. An empty rectangle (width or height <= 0 after a
// union of nothing) takes part in no union and contains no point.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Written as negated comparisons so that a NaN size also counts as empty.
    bool isEmpty() const { return !(width > 0) || !(height > 0); }

    bool contains(double px, double py) const {
        return !isEmpty() && px >= x && px < right() && py >= y && py < bottom();
    }
    bool intersects(const Rect& o) const {
        return !isEmpty() && !o.isEmpty() && x < o.right() && o.x < right() && y < o.bottom() &&
               o.y < bottom();
    }
    Rect united(const Rect& o) const {
        // Without these two checks an empty rectangle at the origin would stretch the union to (0,
        // 0).
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        // {0, 0, 10, 10} united with {20, 5, 10, 10} gives {0, 0, 30, 15}.
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rect intersected(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace tov
