#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/PageBitmap.h"

typedef struct _cairo_surface cairo_surface_t;

namespace tov {

// Pages of bitmaps rendered into a PDF file through Cairo, each bitmap at the top-left corner of
// its page's printable area (inside the margin).
class PdfDocument {
public:
    // Bitmaps up to this many pixels on a side are accepted.
    static constexpr int kMaxSide = 16384;

    PdfDocument(double pageWidthPt, double pageHeightPt, double marginPt = 0);
    ~PdfDocument();

    double pageWidth() const { return _pageWidth; }
    double pageHeight() const { return _pageHeight; }
    int pageCount() const { return static_cast<int>(_pages.size()); }

    // pixelsPerPoint sets the printed size: 1 prints a pixel per point (72 per inch), 4 gives
    // 288 pixels per inch. False for an empty or malformed bitmap or a scale that is not positive.
    bool addPage(const PageBitmap& bitmap, double pixelsPerPoint = 1.0);
    // Returns the error, or "" when the file is written.
    std::string writeTo(const std::string& path, const std::string& title) const;
    // The same file into bytes (emptied first).
    std::string writeTo(std::vector<std::uint8_t>& bytes, const std::string& title) const;

private:
    // Draws the pages on the PDF surface and lets go of it; the error, or "".
    std::string render(cairo_surface_t* pdf, const std::string& title) const;

    struct SurfaceDeleter {
        void operator()(cairo_surface_t* surface) const;
    };
    struct Page {
        std::unique_ptr<cairo_surface_t, SurfaceDeleter> image;
        double pixelsPerPoint;
    };

    double _pageWidth;
    double _pageHeight;
    double _margin;
    std::vector<Page> _pages;
};

}  // namespace tov
