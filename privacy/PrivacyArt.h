#pragma once
#include <memory>
#include <string_view>

#include "platform/core/DisplayObject.h"
#include "platform/render/SvgDocument.h"

namespace tov {

// The art of the privacy panel, the settings button and the notice bar
// (assets/consent/privacy.svg, drawn by draw_privacy.py next to it).
class PrivacyArt {
public:
    // The parsed art file, or null (logged) when it cannot be read.
    static std::shared_ptr<const SvgDocument> document();
    // A new display object drawing the piece "privacy_<name>" (empty when it is missing).
    static DisplayObject::Ptr piece(std::string_view name);
};

}  // namespace tov
