#pragma once
#include <optional>
#include <string>

#include "privacy/PopupValueTable.h"

namespace tov {

// What the popup interpreter needs from the consent controller that owns it: the stored
// consent record, the end of the consent flow, the privacy text panel and the sizes that
// fit popups to the device's screen.
class IConsentHost {
public:
    virtual ~IConsentHost() = default;
    // The stored value table, when a record exists.
    virtual std::optional<PopupValueTable::Entries> loadLevel() = 0;
    // The stored script to reuse, when one was stored.
    virtual std::optional<std::string> loadDefaultSettingsData() = 0;
    virtual void saveLevel(const PopupValueTable& table) = 0;
    virtual void saveDefaultSettingsData(const std::string& script) = 0;
    // The consent forms have closed (goto=game).
    virtual void allFormsClosed() = 0;
    // Shows the privacy text panel over everything.
    virtual void showPrivacy() = 0;
    // Vertical scale factor of the popup container.
    virtual double popupSize() const = 0;
    // Width / height of what the stage is drawn on (the window, or the device's full screen).
    virtual double screenAspect() const = 0;
};

}  // namespace tov
