#pragma once
#include <memory>

#include "platform/core/MovieClip.h"
#include "privacy/BtnConfig.h"

namespace tov {

// The holder of one settings button, placed at its origin.
class BtnConfigMc : public MovieClip {
public:
    BtnConfigMc();

    std::shared_ptr<BtnConfig> button;
};

}  // namespace tov
