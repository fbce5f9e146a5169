#include "privacy/BtnConfigMc.h"

#include "platform/library/ClipRegistration.h"
#include "privacy/privacyTxtMc.h"

namespace tov {
namespace {

const ClipRegistration<BtnConfigMc> registration{BtnConfigMc::kLinkage, {.children = {"btn"}}};
// The marker that screens place is registered here, with the holder it makes: nothing in the
// game names the marker's class, and a registration only runs in an object file that is linked.
const ClipRegistration<privacyTxtMc> markerRegistration{privacyTxtMc::kLinkage};

}  // namespace

BtnConfigMc::BtnConfigMc(const LinkedSymbol& symbol)
    : MovieClip(symbol.timeline, symbol.factory), button(PrivacyDrawing::part<BtnConfig>(*this, "btn")) {
    setName(kLinkage);
}

}  // namespace tov
