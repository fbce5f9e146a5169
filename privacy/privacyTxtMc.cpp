/*
 * Builds the clip from its library symbol and hands itself to BootUp when frame 1 runs; a standard
 * exception there is only logged, so the screen goes on without the button.
 */
#include "privacy/privacyTxtMc.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "privacy/BootUp.h"

namespace tov {

privacyTxtMc::privacyTxtMc(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    setName(kLinkage);
    addFrameScript(1, [this] {
        try {
            BootUp::instance().addConfigBtn(*this);
        } catch (const std::exception& e) {
            Log::write(std::string("[PrivacyPolicy] no settings button: ") + e.what());
        }
    });
}

}  // namespace tov
