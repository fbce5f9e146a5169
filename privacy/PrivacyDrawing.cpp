/*
 * Looks a linkage name up in the shared symbol library and otherwise returns an empty symbol
 * carrying that same name.
 */
#include "privacy/PrivacyDrawing.h"

#include "platform/library/Library.h"

namespace tov {

LinkedSymbol PrivacyDrawing::symbol(const std::string& linkage) {
    if (auto library = Library::shared()) {
        if (auto found = library->linkedSymbol(linkage)) return *found;
    } else {
        Log::write("[PrivacyPolicy] no symbol library; \"" + linkage + "\" is not drawn");
    }
    return {linkage, nullptr, {}};
}

}  // namespace tov
