/*
 * Turns picture names from popup scripts into drawable pieces of one shared SVG document. piece()
 * and bitmap() both map the name through pieceId(); without a document the first gives an empty
 * shape and the second null.
 */
#include "privacy/ConsentArt.h"

#include <cctype>
#include <cmath>

#include "platform/core/Shape.h"
#include "platform/library/AssetPaths.h"
#include "platform/render/SvgArt.h"

namespace tov {

std::string ConsentArt::pieceId(std::string_view name) {
    // Camel case to lower snake case: a capital starts a new word.
    std::string id = "kit_consent";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool capital = std::isupper(static_cast<unsigned char>(c));
        // Each capital starts a word, even within a run: "EUBar" becomes kit_consent_e_u_bar.
        if (i == 0 || capital) id += '_';
        id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return id;
}

std::filesystem::path ConsentArt::folder() {
    return AssetPaths::gameRoot() / "consent";
}

std::shared_ptr<const SvgDocument> ConsentArt::document() {
    // Loaded on the first call and kept for the run; a failed load is kept too and not tried
    // again.
    static const std::shared_ptr<const SvgDocument> doc =
        SvgDocument::fromFile((AssetPaths::game().art / "kit" / "consent.svg").string());
    return doc;
}

DisplayObject::Ptr ConsentArt::piece(std::string_view name) {
    auto doc = document();
    if (!doc) return std::make_shared<Shape>();
    return std::make_shared<SvgArt>(doc, pieceId(name));
}

std::shared_ptr<BitmapData> ConsentArt::bitmap(std::string_view name) {
    auto doc = document();
    if (!doc) return nullptr;
    const auto ink = doc->inkBounds(pieceId(name));
    if (!ink || ink->empty()) return nullptr;
    // Rounded outwards so that no edge is cut: ink from 2.4 to 12.6 gives left 2 and width 13 - 2
    // = 11.
    const double left = std::floor(ink->x), top = std::floor(ink->y);
    const int width = static_cast<int>(std::ceil(ink->x + ink->width) - left);
    const int height = static_cast<int>(std::ceil(ink->y + ink->height) - top);
    auto data = std::make_shared<BitmapData>(width, height, true, 0);
    cairo_t* cr = cairo_create(data->surface());
    cairo_translate(cr, -left, -top);
    doc->render(cr, pieceId(name));
    cairo_destroy(cr);
    // Cairo may hold back drawing, so it is flushed before the pixels are used outside it.
    cairo_surface_flush(data->surface());
    data->markChanged();
    return data;
}

}  // namespace tov
