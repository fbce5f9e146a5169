#pragma once
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

class SceneRegistry;

// The layer over everything while a run settles consent (symbol ConsentLayer): the wall
// "background" and the preloader's bar "bar_content" with the consent bootstrap on them. Once
// consent is settled the settings button appears at the place "settingsAt" (the consent run,
// `--scene consent`).
class ConsentLayer : public MovieClip {
public:
    static constexpr const char* kLinkage = "ConsentLayer";
    // The consent-only run (`--scene consent`): the layer on its own with the local consent
    // server and its sample popup script.
    static constexpr const char* kSceneName = "consent";

    explicit ConsentLayer(const LinkedSymbol& symbol);
    ~ConsentLayer() override;

    static void registerIn(SceneRegistry& registry);

    // Puts the consent bootstrap on the layer and starts it.
    void startConsent();
    DisplayObject* settingsButton() const;

private:
    void showSettings();

    EventDispatcher::ListenerId _consentListener = 0;
};

}  // namespace tov
