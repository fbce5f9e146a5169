/*
 * Draws a shared pixel buffer as display content at its own pixel size, with the transform already
 * on the canvas. The setters invalidate only on a real change, so assigning the same buffer again
 * causes no redraw even if its pixels differ.
 */
#include "platform/render/Bitmap.h"

#include "platform/render/CairoCanvas.h"

namespace tov {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing)
    : _data(std::move(data)), _smoothing(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    if (data == _data) return;
    _data = std::move(data);
    invalidate();
}

void Bitmap::setSmoothing(bool on) {
    if (on == _smoothing) return;
    _smoothing = on;
    invalidate();
}

Rect Bitmap::contentBounds() const {
    if (!_data) return {};
    return {0, 0, static_cast<double>(_data->width()), static_cast<double>(_data->height())};
}

void Bitmap::drawContent(Canvas& canvas) const {
    if (!_data || _data->width() == 0 || _data->height() == 0) return;
    auto* cr = static_cast<cairo_t*>(canvas.native());
    cairo_save(cr);
    // Padded and clipped, so a smoothed bitmap keeps hard edges.
    cairo_rectangle(cr, 0, 0, _data->width(), _data->height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, _data->surface(), 0, 0);
    // Filter and extend belong to the source pattern, so they are set after the surface that
    // creates it.
    cairo_pattern_set_filter(cairo_get_source(cr), _smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // paintSource() also applies the canvas's colour transform, which a plain cairo_paint() would
    // leave out.
    if (CairoCanvas* ours = CairoCanvas::from(canvas)) {
        ours->paintSource(contentBounds());
    } else {
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

}  // namespace tov
