/*
 * Hands out pieces of the privacy drawing, all sharing one parsed document.
 */
#include "privacy/PrivacyArt.h"

#include <string>

#include "platform/core/Shape.h"
#include "platform/render/SvgArt.h"
#include "privacy/ConsentArt.h"

namespace tov {

std::shared_ptr<const SvgDocument> PrivacyArt::document() {
    // Read once, on first use; a failed read is kept as well, so later calls return null without
    // trying again.
    static const std::shared_ptr<const SvgDocument> doc =
        SvgDocument::fromFile((ConsentArt::folder() / "privacy.svg").string());
    return doc;
}

DisplayObject::Ptr PrivacyArt::piece(std::string_view name) {
    auto doc = document();
    if (!doc) return std::make_shared<Shape>();
    return std::make_shared<SvgArt>(doc, "privacy_" + std::string(name));
}

}  // namespace tov
