/*
 * Shows the consent flow on a layer drawn in the symbol library. startConsent() puts the bootstrap
 * on the layer and listens for consent, and the event adds the settings button.
 */
#include "app/ConsentLayer.h"

#include "platform/library/ClipRegistration.h"
#include "privacy/BootUp.h"
#include "privacy/privacyTxtMc.h"
#include "stages/SceneRegistry.h"

namespace tov {
namespace {

const ClipRegistration<ConsentLayer> registration{ConsentLayer::kLinkage,
                                                  {.children = {"background", "bar_content", "settingsAt"}}};

// Without a place in the drawing, the object stays where it is.
void moveTo(DisplayObject& object, const DisplayObject* place) {
    if (place) object.setPosition(place->x(), place->y());
}

}  // namespace

ConsentLayer::ConsentLayer(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    setName("root");
}

ConsentLayer::~ConsentLayer() {
    // The listener captures a raw this, so it must be removed before the layer goes; shared() is
    // checked because the bootstrap may be gone first.
    if (auto boot = BootUp::shared()) boot->removeEventListener(BootUp::CONSENT_ACQUIRE, _consentListener);
}

void ConsentLayer::registerIn(SceneRegistry& registry) {
    registry.add(
        {.name = kSceneName, .title = "Tovaleen — consent", .consentLayer = true, .headlessFrames = 90});
}

void ConsentLayer::startConsent() {
    auto& boot = BootUp::init();
    addChild(BootUp::shared());
    _consentListener = boot.addEventListener(BootUp::CONSENT_ACQUIRE, [this](Event&) { showSettings(); });
}

void ConsentLayer::showSettings() {
    // Consent can be reported more than once; the button found by its linkage name stops a second
    // one.
    if (settingsButton()) return;
    auto button = std::make_shared<privacyTxtMc>();
    moveTo(*button, getChildByName("settingsAt").get());
    addChild(button);
}

DisplayObject* ConsentLayer::settingsButton() const {
    return getChildByName(privacyTxtMc::kLinkage).get();
}

}  // namespace tov
