/*
 * Turns the difference between two states of the display tree into the output rectangles to
 * repaint. paint runs scan over the stage, which builds a fresh set of records, compares them with
 * those of the previous paint and collects damage; tidy reduces that to a few whole-pixel
 * rectangles, and drawStage redraws the tree clipped to them. The subtree boxes scan gathers on
 * the way let the renderer skip branches outside the damage. The new records then replace the old
 * ones, so each comparison is against the paint just before.
 */
#include "platform/render/Compositor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DisplayObjectContainer.h"
#include "platform/render/Bitmap.h"
#include "platform/render/DisplayRenderer.h"
#include "platform/render/PixelOps.h"
#include "platform/render/SvgArt.h"
#include "platform/render/TextEngine.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

// Pixels a leaf shows that its own version does not cover.
std::uint64_t contentVersion(const DisplayObject& o) {
    if (auto* bitmap = dynamic_cast<const Bitmap*>(&o)) return bitmap->contentVersion();
    // The serial is shared, so a change of it marks every visible text field as changed at the
    // next paint, even where the field's own version stayed the same.
    if (dynamic_cast<const TextField*>(&o)) return TextEngine::languageSerial();
    if (auto* art = dynamic_cast<const SvgArt*>(&o)) return art->contentVersion();
    return 0;
}

// Exact comparison on purpose of detecting change: the smallest difference counts, and a matrix
// holding NaN never equals itself, so it counts as changed each time.
bool sameMatrix(const Matrix& x, const Matrix& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// A determinant near zero flattens content to a line or point, and a non-finite one comes from
// overflow or NaN. scan gives such an object an empty box and does not visit its children.
bool drawable(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && std::abs(det) > 1e-12;
}

Rect grown(const Rect& r, Point by) {
    return {r.x - by.x, r.y - by.y, r.width + 2 * by.x, r.height + 2 * by.y};
}

double area(const Rect& r) {
    return r.isEmpty() ? 0 : r.width * r.height;
}

// Whole output pixels around r, one more for antialiasing, inside the output.
Rect pixelRect(const Rect& r, int width, int height) {
    // A span from 10.2 to 20.5 becomes 9 to 22: rounded outwards to 10 and 21, then one pixel more
    // on each side.
    double l = std::floor(r.x) - 1, t = std::floor(r.y) - 1;
    double rr = std::ceil(r.right()) + 1, b = std::ceil(r.bottom()) + 1;
    return Rect{l, t, rr - l, b - t}.intersected(
        {0, 0, static_cast<double>(width), static_cast<double>(height)});
}

}  // namespace

Matrix Compositor::stageToOutput(int width, int height) {
    return Matrix::scaling(static_cast<double>(width) / Stage::kWidth,
                           static_cast<double>(height) / Stage::kHeight);
}

void Compositor::setBackground(std::uint32_t rgb) {
    // The top byte is dropped before comparing, so 0xFF112233 and 0x112233 are the same background
    // and cause no full redraw.
    rgb &= 0xFFFFFF;
    if (rgb == _background) return;
    _background = rgb;
    _full = true;
}

void Compositor::drawStage(cairo_t* cr, const Stage& stage, int width, int height, std::uint32_t background,
                           const std::vector<Rect>* only,
                           const std::unordered_map<std::uint64_t, Rect>* subtreeBoxes,
                           bool resampleChangingArt) {
    cairo_save(cr);
    if (only) {
        // All rectangles go into one path, so the clip is their union and the tree is walked once
        // however many there are.
        for (const Rect& r : *only) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
    }
    // SOURCE replaces the pixels left from the previous paint instead of blending with them; OVER
    // has to be back before the tree is drawn, or art would erase what lies beneath it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((background >> 16) & 0xFF) / 255.0, ((background >> 8) & 0xFF) / 255.0,
                         (background & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Matrix toOutput = stageToOutput(width, height);
    DisplayRenderer::Options options;
    options.filterScaleX = toOutput.a;
    options.filterScaleY = toOutput.d;
    options.only = only;
    options.subtreeBoxes = subtreeBoxes;
    options.resampleChangingArt = resampleChangingArt;
    DisplayRenderer::draw(cr, stage, toOutput, ColorTransform{}, options);
    cairo_restore(cr);
}

// Records o and its visible descendants in out and returns the box of the whole subtree. Matrix,
// colour and filter reach accumulate on the way down, boxes are united on the way up. A hidden
// object leaves no record, and neither do its descendants; paint finds them by their absence and
// damages their old boxes.
Rect Compositor::scan(const DisplayObject& o, const Matrix& parentMatrix, const ColorTransform& parentColor,
                      Point parentReach, std::uint64_t parent, std::uint64_t below, bool forced,
                      Scan& out) const {
    if (!o.visible()) return {};
    DisplayRenderer::Options scale;
    scale.filterScaleX = _width / static_cast<double>(Stage::kWidth);
    scale.filterScaleY = _height / static_cast<double>(Stage::kHeight);
    Record rec;
    rec.parent = parent;
    rec.below = below;
    rec.version = o.version();
    rec.content = contentVersion(o);
    rec.matrix = o.matrix().then(parentMatrix);
    rec.color = parentColor.concat(DisplayRenderer::ownColor(o));
    Point own = DisplayRenderer::filterReach(o, scale);
    // Reaches add up because an outer filter spreads what an inner one has already spread: 4
    // pixels from the parent and 3 of its own make 7.
    rec.reach = {parentReach.x + own.x, parentReach.y + own.y};
    // A positive alpha offset can show an object whose multiplier is zero, so both must be at or
    // below zero to hide it.
    bool shows = drawable(rec.matrix) && !(rec.color.alphaMultiplier <= 0 && rec.color.alphaOffset <= 0);
    if (shows) rec.box = grown(rec.matrix.apply(o.contentBounds()), rec.reach);

    auto prev = _previous.find(o.uid());
    // Stacking is tracked through the sibling below: with A, B and C in order, removing B changes
    // C's from B to A, so C is redrawn although nothing of its own changed.
    bool moved = prev == _previous.end() || prev->second.parent != parent || prev->second.below != below;
    bool changed = forced || moved;
    if (!changed) {
        const Record& p = prev->second;
        changed = p.version != rec.version || p.content != rec.content || !sameMatrix(p.matrix, rec.matrix) ||
                  !(p.color == rec.color) || p.reach.x != rec.reach.x || p.reach.y != rec.reach.y;
    }
    if (changed) {
        // The old box uncovers what was behind the object and the new one shows it in its new
        // place; both are needed when it moves.
        if (prev != _previous.end()) out.damage.push_back(prev->second.box);
        out.damage.push_back(rec.box);
    }

    Rect subtree = rec.box;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o); c && shows) {
        std::uint64_t previousSibling = 0;
        for (const auto& child : c->children()) {
            // Children of a moved object keep their place among themselves but not in the picture.
            subtree = subtree.united(scan(*child, rec.matrix, rec.color, rec.reach, o.uid(), previousSibling,
                                          forced || moved, out));
            // Hidden siblings count here too, so toggling one does not by itself change the
            // placement of the sibling above it.
            previousSibling = child->uid();
        }
    }
    out.subtrees[o.uid()] = subtree;
    out.records.emplace(o.uid(), rec);
    return subtree;
}

std::vector<Rect> Compositor::tidy(std::vector<Rect> damage, int width, int height) const {
    std::vector<Rect> rects;
    for (const Rect& d : damage) {
        Rect r = d.isEmpty() ? Rect{} : pixelRect(d, width, height);
        if (!r.isEmpty()) rects.push_back(r);
    }
    // Merge rectangles that overlap or whose union wastes little, until none do.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                Rect u = rects[i].united(rects[j]);
                // Two 10 x 10 rectangles with a gap of 2 unite to 220 pixels, within 1.25 x 200 =
                // 250, and are merged; with a gap of 10 the union is 300 and they stay apart.
                if (rects[i].intersects(rects[j]) || area(u) <= 1.25 * (area(rects[i]) + area(rects[j]))) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    // Ends both inner loops and starts over, since the larger rectangle may now
                    // meet ones already passed. Each merge removes a rectangle, so this
                    // terminates.
                    merged = true;
                }
            }
        }
    }
    double total = 0;
    for (const Rect& r : rects) total += area(r);
    Rect whole{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // No two rectangles overlap by now, so total counts no pixel twice. Beyond 16 rectangles or 60
    // percent of the output, one full redraw replaces them.
    if (rects.size() > 16 || total > 0.6 * area(whole)) return {whole};
    return rects;
}

std::vector<Rect> Compositor::paint(const Stage& stage, std::uint32_t* pixels, int width, int height,
                                    int stride) {
    if (!pixels || width <= 0 || height <= 0) return {};
    if (width != _width || height != _height || stride != _stride || pixels != _pixels) _full = true;
    // Must come before scan, which takes its filter scales from _width and _height.
    _width = width, _height = height, _stride = stride, _pixels = pixels;
    // _redrewWhole still describes the previous paint here; it is updated further down.
    _cache->refine(_redrewWhole ? kBandShareAfterWholeRedraw : 1);
    _cache->setStageToOutput(stageToOutput(width, height));

    Scan current;
    // On a full redraw the damage goes unused, but the scan still has to run for the records and
    // the subtree boxes.
    scan(stage, Matrix{}.then(stageToOutput(width, height)), ColorTransform{}, Point{}, 0, 0, _full, current);
    for (const auto& [uid, rec] : _previous) {
        if (!current.records.count(uid)) current.damage.push_back(rec.box);  // gone or hidden
    }
    const Rect whole{0, 0, static_cast<double>(width), static_cast<double>(height)};
    std::vector<Rect> rects =
        _full ? std::vector<Rect>{whole} : tidy(std::move(current.damage), width, height);
    // Stored even when nothing is drawn: changes lying wholly outside the output leave no
    // rectangles, yet the next paint must compare with the new state.
    _previous = std::move(current.records);
    _full = false;
    _redrewWhole = rects.size() == 1 && rects[0] == whole;
    if (rects.empty()) return {};

    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, stride);
    cairo_t* cr = cairo_create(surface);
    drawStage(cr, stage, width, height, _background, &rects, &current.subtrees, true);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return rects;
}

}  // namespace tov
