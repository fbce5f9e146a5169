/*
 * Fills the local promotion endpoints with pictures drawn from one SVG file. Each file name the
 * endpoints list is turned into an element id, the element is rendered to PNG bytes in memory, and
 * the bytes are handed to the endpoints. An empty string stands for a picture that could not be
 * made, so a missing one is logged and the others still go out.
 */
#include "app/DemoImages.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/library/AssetPaths.h"
#include "platform/render/SvgDocument.h"
#include "tools/server/PromoEndpoints.h"

namespace tov {

namespace {
std::string pieceOf(const std::string& file) {
    std::string id = "promo_" + file.substr(0, file.rfind(".png"));
    std::replace(id.begin(), id.end(), '-', '_');
    return id;
}

// Cairo hands over the PNG in pieces, so each call adds to the same string.
cairo_status_t appendBytes(void* out, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string renderPng(const SvgDocument& art, const std::string& id) {
    auto box = art.inkBounds(id);
    if (!box || box->empty()) return {};
    // Rounded up so that no part of a pixel is cut off: a width of 63.2 gives 64.
    const int w = static_cast<int>(std::ceil(box->width));
    const int h = static_cast<int>(std::ceil(box->height));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // Brings the box's top left corner to the surface's origin: ink at (40, 25) lands at (0, 0).
    cairo_translate(cr, -box->x, -box->y);
    std::string png;
    if (art.render(cr, id)) {
        cairo_surface_flush(surface);
        cairo_surface_write_to_png_stream(surface, appendBytes, &png);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return png;
}
}  // namespace

void DemoImages::serve(PromoEndpoints& endpoints) {
    auto art = SvgDocument::fromFile((AssetPaths::game().art / "promo" / "icons.svg").string());
    if (!art) return;  // logged by the reader
    for (const auto& file : endpoints.imageFiles()) {
        const std::string id = pieceOf(file);
        std::string png = art->hasElement(id) ? renderPng(*art, id) : std::string();
        if (png.empty()) {
            Log::write("[Demo] no picture for the promotion image " + file);
            continue;
        }
        endpoints.addImage(file, std::move(png));
    }
}

}  // namespace tov
