#pragma once
#include "platform/core/MovieClip.h"

namespace tov {

// Marks where a screen shows the settings button: on its frame 1 it asks the consent
// bootstrap to add one to itself.
class privacyTxtMc : public MovieClip {
public:
    privacyTxtMc();
};

}  // namespace tov
