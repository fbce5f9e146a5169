/*
 * Copies each page's pixels into a Cairo image surface of its own and later paints these onto a
 * PDF surface. The two writeTo() forms differ in their target, a file or a byte vector, and both
 * hand their surface to render(), which draws on it, finishes it and destroys it. Writing leaves
 * the pages in place, so a document can be written more than once.
 */
#include "platform/device/PdfDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstring>

namespace tov {

void PdfDocument::SurfaceDeleter::operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
}

PdfDocument::PdfDocument(double pageWidthPt, double pageHeightPt, double marginPt)
    : _pageWidth(pageWidthPt), _pageHeight(pageHeightPt), _margin(marginPt) {}

PdfDocument::~PdfDocument() = default;

bool PdfDocument::addPage(const PageBitmap& bitmap, double pixelsPerPoint) {
    // The stride test keeps each row copy inside its source row: a bitmap 100 pixels wide needs at
    // least 400 bytes per row. The isfinite test is there because NaN would get past the
    // comparison with zero.
    if (!bitmap.pixels || bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > kMaxSide ||
        bitmap.height > kMaxSide || bitmap.stride < bitmap.width * 4 || !std::isfinite(pixelsPerPoint) ||
        pixelsPerPoint <= 0) {
        return false;
    }
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> image(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    int stride = cairo_image_surface_get_stride(image.get());
    // Copied row by row because Cairo chooses its own stride, which may be longer than the
    // bitmap's.
    for (int row = 0; row < bitmap.height; ++row) {
        std::memcpy(data + static_cast<std::size_t>(row) * stride,
                    bitmap.pixels + static_cast<std::size_t>(row) * bitmap.stride,
                    static_cast<std::size_t>(bitmap.width) * 4);
    }
    // Cairo has to be told that the pixels were written directly, or it may go on using what it
    // cached earlier.
    cairo_surface_mark_dirty(image.get());
    _pages.push_back(Page{std::move(image), pixelsPerPoint});
    return true;
}

std::string PdfDocument::writeTo(const std::string& path, const std::string& title) const {
    return render(cairo_pdf_surface_create(path.c_str(), _pageWidth, _pageHeight), title);
}

std::string PdfDocument::writeTo(std::vector<std::uint8_t>& bytes, const std::string& title) const {
    bytes.clear();
    // It captures nothing, so that it converts to Cairo's plain function pointer; the vector comes
    // in through the closure argument.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    return render(cairo_pdf_surface_create_for_stream(append, &bytes, _pageWidth, _pageHeight), title);
}

std::string PdfDocument::render(cairo_surface_t* pdf, const std::string& title) const {
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
    for (const auto& page : _pages) {
        cairo_t* cr = cairo_create(pdf);
        // The margin is applied before the scale and so stays in points. With 4 pixels per point,
        // a bitmap 1200 pixels wide then covers 300 points.
        cairo_translate(cr, _margin, _margin);
        cairo_scale(cr, 1.0 / page.pixelsPerPoint, 1.0 / page.pixelsPerPoint);
        cairo_set_source_surface(cr, page.image.get(), 0, 0);
        cairo_paint(cr);
        cairo_show_page(cr);
        cairo_destroy(cr);
    }
    // Finishing writes out what is left of the file, so the status is read after it to catch late
    // write errors, and before the surface is destroyed.
    cairo_surface_finish(pdf);
    cairo_status_t status = cairo_surface_status(pdf);
    cairo_surface_destroy(pdf);
    return status == CAIRO_STATUS_SUCCESS
               ? ""
               : std::string("cannot write the PDF: ") + cairo_status_to_string(status);
}

}  // namespace tov
