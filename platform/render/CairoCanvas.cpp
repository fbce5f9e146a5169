/*
 * Turns recorded vector commands into Cairo paths and paints sources through a colour transform.
 * drawGraphics() gathers a fill path and its strokes, then paints them together when the fill
 * changes or the commands end, each colour transformed by setColor(). Content that is not a single
 * colour goes through paintTransformed() or paintSource(), which transform finished pixels
 * instead. The context is borrowed, and its state is saved and restored around the painting.
 */
#include "platform/render/CairoCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Graphics.h"
#include "platform/render/PixelOps.h"

namespace tov {
namespace {

using Command = Graphics::Command;
using Op = Graphics::Op;

// One run of commands under one line style. Its path opens with a MoveTo to the pen's place, so it
// can be traced on its own.
struct Stroke {
    double width;
    std::uint32_t color;
    double alpha;
    std::vector<Command> path;
};

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would put the context into an error state, so empty sizes are dropped here;
    // the negated test drops NaN too.
    if (!(rx > 0) || !(ry > 0)) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Path points are already transformed when added, so restoring the matrix keeps the ellipse's
    // shape while a later stroke gets an even width.
    cairo_restore(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double ew, double eh) {
    // ew and eh are whole corner diameters, halved and limited to half a side: with w = 30, ew =
    // 40 gives a radius of 15, not 20.
    double rx = std::min(std::abs(ew) / 2, w / 2), ry = std::min(std::abs(eh) / 2, h / 2);
    if (!(rx > 0) || !(ry > 0)) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    auto corner = [&](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(cr);
    };
    // Without a new sub-path the first arc would be joined to the previous point by a line.
    // Between the corners that joining is wanted: it draws the straight sides.
    cairo_new_sub_path(cr);
    corner(x + w - rx, y + ry, -M_PI / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, M_PI / 2);
    corner(x + rx, y + ry, M_PI);
    cairo_close_path(cr);
}

// Adds one command to the current Cairo path; (penX, penY) follows the drawing pen.
void trace(cairo_t* cr, const Command& c, double& penX, double& penY) {
    const double* v = c.v;
    switch (c.op) {
        case Op::MoveTo:
            cairo_move_to(cr, v[0], v[1]);
            penX = v[0], penY = v[1];
            break;
        case Op::LineTo:
            // With no current point cairo_line_to() only moves, and the first segment would be
            // lost.
            if (!cairo_has_current_point(cr)) cairo_move_to(cr, penX, penY);
            cairo_line_to(cr, v[0], v[1]);
            penX = v[0], penY = v[1];
            break;
        case Op::CurveTo: {
            if (!cairo_has_current_point(cr)) cairo_move_to(cr, penX, penY);
            // The quadratic curve as the cubic Cairo draws.
            double x1 = penX + 2.0 / 3 * (v[0] - penX), y1 = penY + 2.0 / 3 * (v[1] - penY);
            double x2 = v[2] + 2.0 / 3 * (v[0] - v[2]), y2 = v[3] + 2.0 / 3 * (v[1] - v[3]);
            // From (0, 0) with control (3, 3) and end (6, 0), the cubic's controls are (2, 2) and
            // (4, 2).
            cairo_curve_to(cr, x1, y1, x2, y2, v[2], v[3]);
            penX = v[2], penY = v[3];
            break;
        }
        case Op::Rect:
            cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
            break;
        case Op::RoundRect:
            roundRect(cr, v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        case Op::Circle:
            ellipse(cr, v[0], v[1], v[2], v[2]);
            break;
        case Op::Ellipse:
            // The command holds a bounding box: 10, 20, 40, 30 becomes centre (30, 35) with radii
            // 20 and 15.
            ellipse(cr, v[0] + v[2] / 2, v[1] + v[3] / 2, v[2] / 2, v[3] / 2);
            break;
        default:
            break;
    }
}

bool isPathCommand(Op op) {
    return op != Op::BeginFill && op != Op::EndFill && op != Op::LineStyle;
}

}  // namespace

CairoCanvas::CairoCanvas(cairo_t* cr, ColorTransform colorTransform)
    : _cr(cr), _colorTransform(colorTransform) {}

void CairoCanvas::setColor(std::uint32_t rgb, double alpha) {
    // Alpha is rounded to 8 bits before the transform: 0.5 becomes 128, so it is drawn as 128 /
    // 255.
    std::uint32_t a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    std::uint32_t argb = PixelOps::transformColor(_colorTransform, a << 24 | (rgb & 0xFFFFFF));
    cairo_set_source_rgba(_cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
}

void CairoCanvas::drawGraphics(const Graphics& graphics) {
    bool filling = false;
    std::uint32_t fillColor = 0;
    double fillAlpha = 1;
    std::vector<Command> fillPath;
    std::vector<Stroke> strokes;
    bool lines = false;
    Stroke pen{0, 0, 1, {}};  // the line style in force
    double penX = 0, penY = 0;

    // Paints the pending fill, then the pending strokes over it in the order their styles were
    // set, and empties both.
    auto flush = [&] {
        cairo_save(_cr);
        double x = 0, y = 0;
        if (filling && !fillPath.empty()) {
            cairo_new_path(_cr);
            for (const auto& c : fillPath) trace(_cr, c, x, y);
            // Shapes overlapping within one fill cut holes: a circle inside a rectangle leaves a
            // gap.
            cairo_set_fill_rule(_cr, CAIRO_FILL_RULE_EVEN_ODD);
            setColor(fillColor, fillAlpha);
            cairo_fill(_cr);
        }
        cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
        for (const auto& s : strokes) {
            cairo_new_path(_cr);
            for (const auto& c : s.path) trace(_cr, c, x, y);
            cairo_set_line_width(_cr, s.width);
            setColor(s.color, s.alpha);
            cairo_stroke(_cr);
        }
        cairo_restore(_cr);
        fillPath.clear();
        strokes.clear();
        // The line style outlives a fill: what is drawn next is stroked with it too.
        if (lines) strokes.push_back({pen.width, pen.color, pen.alpha, {{Op::MoveTo, {penX, penY}}}});
    };

    for (const Command& c : graphics.commands()) {
        switch (c.op) {
            case Op::BeginFill:
                flush();
                filling = true, fillColor = c.color, fillAlpha = c.alpha;
                break;
            case Op::EndFill:
                flush();
                filling = false;
                break;
            case Op::LineStyle:
                // A width of 0 turns lines off, but strokes gathered earlier stay pending until
                // the next flush.
                lines = c.v[0] > 0;
                pen = {c.v[0], c.color, c.alpha, {}};
                if (lines) strokes.push_back({c.v[0], c.color, c.alpha, {{Op::MoveTo, {penX, penY}}}});
                break;
            default:
                if (!isPathCommand(c.op)) break;
                if (filling) fillPath.push_back(c);
                // While lines is true strokes is never empty: LineStyle adds one, and flush() adds
                // a fresh one after clearing.
                if (lines) strokes.back().path.push_back(c);
                // Only these three commands move the pen; rectangles and ellipses leave it where
                // it was.
                if (c.op == Op::MoveTo || c.op == Op::LineTo) penX = c.v[0], penY = c.v[1];
                if (c.op == Op::CurveTo) penX = c.v[2], penY = c.v[3];
        }
    }
    flush();
}

// Runs draw directly when there is nothing to transform; otherwise draws into a group and
// transforms the result as one image. Anything drawn outside localBounds is then cut off.
void CairoCanvas::paintTransformed(const Rect& localBounds, const std::function<void(cairo_t*)>& draw) {
    if (_colorTransform.isIdentity()) {
        draw(_cr);
        return;
    }
    cairo_save(_cr);
    // A clip first keeps the group as small as what is drawn.
    cairo_rectangle(_cr, localBounds.x, localBounds.y, localBounds.width, localBounds.height);
    cairo_clip(_cr);
    cairo_push_group(_cr);
    draw(_cr);
    cairo_pattern_t* group = cairo_pop_group(_cr);
    cairo_set_source(_cr, group);
    paintSource(localBounds);
    // The context holds its own reference to the group, so this drops only the one
    // cairo_pop_group() handed over.
    cairo_pattern_destroy(group);
    cairo_restore(_cr);
}

// Paints the source already set on the context. The alpha-only path fills the whole current clip
// without using localBounds, so callers clip first.
void CairoCanvas::paintSource(const Rect& localBounds) {
    if (PixelOps::isAlphaOnly(_colorTransform)) {
        cairo_paint_with_alpha(_cr, std::clamp(_colorTransform.alphaMultiplier, 0.0, 1.0));
        return;
    }
    // Colour multipliers and offsets: render the source into device pixels, transform them.
    cairo_save(_cr);
    cairo_rectangle(_cr, localBounds.x, localBounds.y, localBounds.width, localBounds.height);
    cairo_clip(_cr);
    cairo_matrix_t local;
    cairo_get_matrix(_cr, &local);
    double x1, y1, x2, y2;
    cairo_identity_matrix(_cr);
    cairo_clip_extents(_cr, &x1, &y1, &x2, &y2);
    // Rounded outwards to whole pixels: extents from 10.4 to 20.2 give left 10 and width 11. An
    // empty clip gives no size, and nothing is painted.
    int left = static_cast<int>(std::floor(x1)), top = static_cast<int>(std::floor(y1));
    int w = static_cast<int>(std::ceil(x2)) - left, h = static_cast<int>(std::ceil(y2)) - top;
    if (w > 0 && h > 0) {
        cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* t = cairo_create(tmp);
        // The shift followed by the saved matrix puts each source point on the same device pixel
        // as in the target, less the image's corner.
        cairo_translate(t, -left, -top);
        cairo_transform(t, &local);
        cairo_pattern_t* source = cairo_get_source(_cr);
        // The source pattern's matrix is relative to the user space it was set in.
        cairo_set_source(t, source);
        cairo_paint(t);
        cairo_destroy(t);
        PixelOps::transformSurface(tmp, _colorTransform);
        // The target's matrix is still the identity here, so the transformed pixels land one to
        // one without resampling.
        cairo_set_source_surface(_cr, tmp, left, top);
        cairo_paint(_cr);
        cairo_surface_destroy(tmp);
    }
    cairo_restore(_cr);
}

}  // namespace tov
