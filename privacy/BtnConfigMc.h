#pragma once
#include <memory>

#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"
#include "privacy/BtnConfig.h"
#include "privacy/PrivacyDrawing.h"

namespace tov {

// The holder of one settings button (symbol BtnConfigMc), which it holds at its origin as "btn".
class BtnConfigMc : public MovieClip {
public:
    static constexpr const char* kLinkage = "BtnConfigMc";

    explicit BtnConfigMc(const LinkedSymbol& symbol = PrivacyDrawing::symbol(kLinkage));

    std::shared_ptr<BtnConfig> button;
};

}  // namespace tov
