#pragma once
#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"
#include "privacy/PrivacyDrawing.h"

namespace tov {

// Marks where a screen shows the settings button (symbol privacyTxtMc): on its frame 1 it asks
// the consent bootstrap to add one to itself.
class privacyTxtMc : public MovieClip {
public:
    static constexpr const char* kLinkage = "privacyTxtMc";

    explicit privacyTxtMc(const LinkedSymbol& symbol = PrivacyDrawing::symbol(kLinkage));
};

}  // namespace tov
