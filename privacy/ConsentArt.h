#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/DisplayObject.h"
#include "platform/render/BitmapData.h"
#include "platform/render/SvgDocument.h"

namespace tov {

// The pictures a popup script names (BmpBgDark, VecBgBlue, ...): pieces of the consent art file
// (kit/consent.svg in the art folder, drawn by tools/art/draw_consent.py) as SVG display objects,
// and pieces rasterised once into bitmaps. The piece of "BmpBgDark" is kit_consent_bmp_bg_dark.
class ConsentArt {
public:
    // The consent data (sample script, privacy page): $TOV_ASSET_DIR/consent, else
    // $TOV_SOURCE_DIR/assets/consent, else assets/consent.
    static std::filesystem::path folder();
    // The parsed art file, or null (logged) when it cannot be read.
    static std::shared_ptr<const SvgDocument> document();
    // The art id of a picture name.
    static std::string pieceId(std::string_view name);
    // A new display object drawing the picture's piece (empty when it is missing).
    static DisplayObject::Ptr piece(std::string_view name);
    // The piece drawn into a bitmap whose top-left is the piece's top-left ink corner; null when missing.
    static std::shared_ptr<BitmapData> bitmap(std::string_view name);
};

}  // namespace tov
