#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/DisplayObject.h"
#include "platform/render/BitmapData.h"
#include "platform/render/SvgDocument.h"

namespace tov {

// The consent popups' art file (assets/consent/consent.svg, drawn by draw_consent.py next to
// it): pieces as SVG display objects, and pieces rasterised once into bitmaps.
class ConsentArt {
public:
    // $TOV_ASSET_DIR/consent, else $TOV_SOURCE_DIR/assets/consent, else assets/consent.
    static std::filesystem::path folder();
    // The parsed art file, or null (logged) when it cannot be read.
    static std::shared_ptr<const SvgDocument> document();
    // A new display object drawing the piece "consent_<name>" (empty when it is missing).
    static DisplayObject::Ptr piece(std::string_view name);
    // The piece drawn into a bitmap whose top-left is the piece's top-left ink corner; null when missing.
    static std::shared_ptr<BitmapData> bitmap(std::string_view name);
};

}  // namespace tov
