#include "privacy/privacyTxtMc.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "privacy/BootUp.h"

namespace tov {

privacyTxtMc::privacyTxtMc() {
    setName("privacyTxtMc");
    addFrameScript(1, [this] {
        try {
            BootUp::instance().addConfigBtn(*this);
        } catch (const std::exception& e) {
            Log::write(std::string("[PrivacyPolicy] no settings button: ") + e.what());
        }
    });
}

}  // namespace tov
