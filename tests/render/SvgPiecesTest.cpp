/*
 * Tests how single elements are cut out of an SVG file and drawn or rewritten on their own. The
 * first test goes the whole way: a document is loaded from memory, ArtCache rasterises one element
 * by id, and a pixel is read back from the cairo surface. The other two call SvgPieces directly
 * and search the text it returns, so they need no drawing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/core/Point.h"
#include "platform/render/ArtCache.h"
#include "platform/render/SvgDocument.h"
#include "platform/render/SvgPieces.h"

namespace tov {
namespace {

// Pieces that lean on the rest of the file: a gradient in defs, a shape used from elsewhere, a
// clip path outside defs, and an element inside defs itself.
constexpr const char* kLeaning =
    R"SVG(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 400 300">
  <defs><linearGradient id="green"><stop offset="0" stop-color="#00FF00"/><stop offset="1" stop-color="#00FF00"/></linearGradient>
    <g id="stored"><rect x="-5" y="-5" width="10" height="10" fill="#0000FF"/></g></defs>
  <clipPath id="left"><rect x="-20" y="-20" width="20" height="40"/></clipPath>
  <g transform="translate(100,100)"><g id="lawn"><rect x="-20" y="-20" width="40" height="40" fill="url(#green)"/></g></g>
  <g transform="translate(200,100)"><g id="donor"><rect x="-8" y="-8" width="16" height="16" fill="#FF0000"/></g></g>
  <g transform="translate(300,100)"><g id="copy"><use xlink:href="#donor"/></g></g>
  <g transform="translate(300,200)"><g id="half"><rect x="-20" y="-20" width="40" height="40" fill="#FF0000" clip-path="url('#left')"/></g></g>
  <!-- a <g id="commented"> is no element -->
</svg>)SVG";

std::shared_ptr<SvgDocument> load(const char* svg, const char* name) {
    return SvgDocument::fromData({reinterpret_cast<const std::uint8_t*>(svg), std::strlen(svg)}, name);
}

// Takes a point in the element's own coordinates and returns the raw 32-bit pixel, alpha in the
// top byte. The point must fall inside the raster, as nothing here checks bounds.
std::uint32_t pixelAt(const ArtCache::Raster& r, double x, double y) {
    cairo_surface_t* s = r.surface.get();
    // Scaling comes first because left and top are in pixels. With scaleX 2 and left -40, x = -10
    // becomes -20 + 40 = column 20.
    const int px = static_cast<int>(x * r.scaleX) - r.left, py = static_cast<int>(y * r.scaleY) - r.top;
    std::uint32_t p;
    // Rows are stepped by stride, which cairo may pad beyond 4 bytes times the width.
    std::memcpy(&p, cairo_image_surface_get_data(s) + py * cairo_image_surface_get_stride(s) + 4 * px, 4);
    return p;
}

// Each piece, drawn from its own small document, shows what it refers to elsewhere in the file.
TEST(SvgPiecesTest, PiecesDrawWhatTheyReferTo) {
    struct Case {
        const char* id;
        Point at;
        std::uint32_t colour;
    };
    // Points ignore the translate on the parent group: "lawn" is sampled at 0,0, not 100,100. The
    // clip for "half" spans x from -20 to 0, so -10 is painted and 10 stays fully transparent,
    // which reads as 0.
    const Case cases[] = {
        {"lawn", {0, 0}, 0xFF00FF00},    // a gradient from defs
        {"copy", {0, 0}, 0xFFFF0000},    // a shape used from elsewhere in the file
        {"stored", {0, 0}, 0xFF0000FF},  // an element inside defs
        {"half", {-10, 0}, 0xFFFF0000},  // a clip path outside defs, referred to in quotes
        {"half", {10, 0}, 0},            // and clipped by it
    };
    auto doc = load(kLeaning, "leaning.svg");
    ASSERT_NE(doc, nullptr);
    ArtCache cache;
    for (const Case& c : cases) {
        auto raster = cache.get(*doc, c.id, 2, 2);
        ASSERT_TRUE(raster && raster->surface) << c.id;
        EXPECT_EQ(pixelAt(*raster, c.at.x, c.at.y), c.colour) << c.id;
    }
    EXPECT_FALSE(doc->hasElement("commented"));
}

TEST(SvgPiecesTest, OpacityMovesOntoPaintOnlyWhereItLooksTheSame) {
    struct Case {
        const char* name;
        const char* element;
        bool moved;
    };
    // Opacity on an element fades its finished picture, while opacity on paint fades fill and
    // stroke separately. Where both are painted, the fill would show through the inner half of the
    // stroke, so the move must not happen. That includes a stroke set by a style or inherited from
    // a parent group.
    const Case cases[] = {
        {"fill alone", R"(<circle r="5" fill="#F00" opacity="0.5"/>)", true},
        {"stroke alone", R"(<path d="M0 0L9 9" fill="none" stroke="#F00" opacity="0.5"/>)", true},
        {"fill and stroke overlap", R"(<circle r="5" fill="#F00" stroke="#00F" opacity="0.5"/>)", false},
        {"a group", R"(<g opacity="0.5"><circle r="5" fill="#F00"/></g>)", false},
        {"paint already see-through", R"(<circle r="5" fill="#F00" fill-opacity="0.5" opacity="0.5"/>)",
         false},
        {"a style", R"(<circle r="5" style="stroke:#00F" opacity="0.5"/>)", false},
        {"a group that paints", R"(<g stroke="#00F"><circle r="5" fill="#F00" opacity="0.5"/></g>)", false},
    };
    for (const Case& c : cases) {
        std::string svg =
            std::string(R"(<svg xmlns="http://www.w3.org/2000/svg"><g id="it">)") + c.element + "</g></svg>";
        auto pieces = SvgPieces::scan(svg);
        ASSERT_TRUE(pieces) << c.name;
        std::optional<std::string> alone = pieces->standalone("it");
        ASSERT_TRUE(alone) << c.name;
        // Both attributes are expected side by side, even when only one paint is used. A
        // fill-opacity already in the source does not match, since no stroke-opacity follows it.
        const bool moved = alone->find(R"(fill-opacity="0.5" stroke-opacity="0.5")") != std::string::npos;
        EXPECT_EQ(moved, c.moved) << c.name << ": " << *alone;
        // Holds in either outcome, because "fill-opacity" also ends in this text.
        EXPECT_NE(alone->find("opacity=\"0.5\""), std::string::npos) << c.name;
    }
}

// A root other than svg or an unclosed element makes scan return nothing, and an unknown id does
// the same for standalone. A leading XML declaration is accepted.
TEST(SvgPiecesTest, OnlySvgFilesAreReadInPieces) {
    EXPECT_FALSE(SvgPieces::scan(R"(<html><g id="a"/></html>)"));
    EXPECT_FALSE(SvgPieces::scan(R"(<svg><g id="a">)"));
    auto pieces = SvgPieces::scan(R"(<?xml version="1.0"?><svg><g id="a"/></svg>)");
    ASSERT_TRUE(pieces);
    EXPECT_TRUE(pieces->has("a"));
    EXPECT_FALSE(pieces->standalone("b"));
    // The source declares no namespace, so standalone has to supply it.
    EXPECT_NE(pieces->standalone("a")->find(R"(xmlns="http://www.w3.org/2000/svg")"), std::string::npos);
}

}  // namespace
}  // namespace tov
