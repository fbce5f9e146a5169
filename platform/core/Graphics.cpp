/*
 * Records drawing calls as a list of commands and answers bounds and hit tests by replaying it.
 * Each change to the list bumps the version. The replays carry state from one command to the next,
 * such as the line thickness, the fill flag and the open outline, so the order of the commands
 * matters.
 */
#include "platform/core/Graphics.h"

#include <cmath>

namespace tov {
namespace {

// Point-in-polygon by crossings, for one closed outline.
bool insideOutline(const std::vector<std::pair<double, double>>& pts, double x, double y) {
    bool in = false;
    // j trails i and starts at the last point, so the closing edge is tested too.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        auto [xi, yi] = pts[i];
        auto [xj, yj] = pts[j];
        // Only an edge with its ends on different sides of y counts, which also rules out a zero
        // divisor. For a square 0..10 and the point 5, 5, the right edge is crossed and the left
        // is not: one crossing, so inside.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

Rect shapeRect(const Graphics::Command& c) {
    switch (c.op) {
        case Graphics::Op::Rect:
        case Graphics::Op::RoundRect:
        case Graphics::Op::Ellipse:
            return {c.v[0], c.v[1], c.v[2], c.v[3]};
        case Graphics::Op::Circle:
            // Holds centre and radius: 50, 50, 20 gives a box at 30, 30 that is 40 wide and high.
            return {c.v[0] - c.v[2], c.v[1] - c.v[2], 2 * c.v[2], 2 * c.v[2]};
        default:
            return {};
    }
}

bool insideShape(const Graphics::Command& c, double x, double y) {
    Rect r = shapeRect(c);
    if (!r.contains(x, y)) return false;
    if (c.op == Graphics::Op::Rect) return true;
    double rx = r.width / 2, ry = r.height / 2;
    double cx = r.x + rx, cy = r.y + ry;
    if (c.op == Graphics::Op::RoundRect) {
        // Inside unless in a corner square and outside its quarter ellipse.
        double ex = std::min(c.v[4] / 2, rx), ey = std::min(c.v[5] / 2, ry);
        // Distance past the straight part, per axis. For a 100 by 60 rect at 0, 0 with corner size
        // 20, the point 97, 57 gives 7 and 7: 0.49 + 0.49 is within 1, so inside. The point 98, 58
        // gives 1.28 and is outside.
        double dx = std::max(std::abs(x - cx) - (rx - ex), 0.0),
               dy = std::max(std::abs(y - cy) - (ry - ey), 0.0);
        // Beside a corner at most, or with square corners; the return also keeps zero radii out of
        // the divisions below.
        if (dx <= 0 || dy <= 0 || ex <= 0 || ey <= 0) return true;
        return (dx * dx) / (ex * ex) + (dy * dy) / (ey * ey) <= 1;
    }
    // Scales the ellipse, or circle, to a unit circle around the centre.
    double nx = (x - cx) / rx, ny = (y - cy) / ry;
    return nx * nx + ny * ny <= 1;
}

}  // namespace

void Graphics::add(Command c) {
    _commands.push_back(c);
    ++_version;
}

void Graphics::clear() {
    _commands.clear();
    ++_version;
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    add({Op::BeginFill, {}, color, alpha});
}
void Graphics::endFill() {
    add({Op::EndFill});
}
void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    // A NaN or infinite thickness is stored as 0, so it cannot spread into the bounds.
    add({Op::LineStyle, {std::isfinite(thickness) ? thickness : 0}, color, alpha});
}
void Graphics::moveTo(double x, double y) {
    add({Op::MoveTo, {x, y}});
}
void Graphics::lineTo(double x, double y) {
    add({Op::LineTo, {x, y}});
}
void Graphics::curveTo(double cx, double cy, double x, double y) {
    add({Op::CurveTo, {cx, cy, x, y}});
}
void Graphics::drawRect(double x, double y, double w, double h) {
    add({Op::Rect, {x, y, w, h}});
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // NaN for eh means the corner height follows ew.
    add({Op::RoundRect, {x, y, w, h, ew, std::isnan(eh) ? ew : eh}});
}
void Graphics::drawCircle(double x, double y, double r) {
    add({Op::Circle, {x, y, r}});
}
void Graphics::drawEllipse(double x, double y, double w, double h) {
    add({Op::Ellipse, {x, y, w, h}});
}

Rect Graphics::bounds() const {
    Rect b;
    double line = 0;
    auto addPoint = [&](double x, double y) {
        // A point grows to a square as wide as the line: thickness 4 at 10, 10 covers 8..12.
        // Without a line it still gets a tiny size above zero.
        b = b.united({x - line / 2, y - line / 2, line > 0 ? line : 1e-9, line > 0 ? line : 1e-9});
    };
    for (const auto& c : _commands) {
        switch (c.op) {
            case Op::LineStyle:
                line = c.v[0];
                break;
            case Op::MoveTo:
            case Op::LineTo:
                addPoint(c.v[0], c.v[1]);
                break;
            case Op::CurveTo:
                // Including the control point may make the box larger than the curve. From 0, 0
                // through control 50, 100 to 100, 0 the curve peaks at y 50, but the box reaches
                // 100.
                addPoint(c.v[0], c.v[1]);
                addPoint(c.v[2], c.v[3]);
                break;
            case Op::Rect:
            case Op::RoundRect:
            case Op::Circle:
            case Op::Ellipse: {
                Rect r = shapeRect(c);
                // Half of the line lies outside each edge: width 20 with thickness 4 becomes 24,
                // starting 2 further left.
                b = b.united({r.x - line / 2, r.y - line / 2, r.width + line, r.height + line});
                break;
            }
            default:
                break;
        }
    }
    return b;
}

// Only filled areas count; lines have no effect on the result.
bool Graphics::hitTest(double x, double y) const {
    bool filling = false;
    std::vector<std::pair<double, double>> outline;
    auto closeOutline = [&]() {
        // Needs at least three points. The last point is joined to the first by the test itself,
        // so the path need not return to its start.
        bool hit = filling && outline.size() > 2 && insideOutline(outline, x, y);
        outline.clear();
        return hit;
    };
    for (const auto& c : _commands) {
        switch (c.op) {
            case Op::BeginFill:
                if (closeOutline()) return true;
                filling = true;
                break;
            case Op::EndFill:
                // Must come before the flag is cleared, or the last outline of the fill would be
                // missed.
                if (closeOutline()) return true;
                filling = false;
                break;
            case Op::MoveTo:
                if (closeOutline()) return true;
                outline.emplace_back(c.v[0], c.v[1]);
                break;
            case Op::LineTo:
                outline.emplace_back(c.v[0], c.v[1]);
                break;
            case Op::CurveTo: {
                // Flatten the quadratic curve into a few segments.
                auto [x0, y0] = outline.empty() ? std::pair{0.0, 0.0} : outline.back();
                // Starts from the last point, or 0, 0 if there is none. The final step has t = 1
                // and lands on the end point, where the next segment continues.
                for (int i = 1; i <= 8; ++i) {
                    double t = i / 8.0, u = 1 - t;
                    outline.emplace_back(u * u * x0 + 2 * u * t * c.v[0] + t * t * c.v[2],
                                         u * u * y0 + 2 * u * t * c.v[1] + t * t * c.v[3]);
                }
                break;
            }
            case Op::Rect:
            case Op::RoundRect:
            case Op::Circle:
            case Op::Ellipse:
                // Tested at once and kept out of the open outline.
                if (filling && insideShape(c, x, y)) return true;
                break;
            default:
                break;
        }
    }
    // An outline still open when the list ends counts as well, provided the fill is on.
    return closeOutline();
}

}  // namespace tov
