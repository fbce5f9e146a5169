#pragma once
#include <string>

#include "platform/library/AssetPaths.h"
#include "platform/library/Library.h"

namespace tov::testing {

// Installs the symbol library of the source tree's assets as the shared one, as the game does
// with its own at start: the popups draw their clips from it. Returns the load errors, empty when
// it is installed.
inline std::string installSourceLibrary() {
    auto result = Library::load(AssetPaths::at(std::string(TOV_SOURCE_DIR) + "/assets"));
    std::string errors;
    for (const auto& error : result.errors) errors += error + "\n";
    if (result.library) Library::setShared(std::move(result.library));
    return errors;
}

}  // namespace tov::testing
