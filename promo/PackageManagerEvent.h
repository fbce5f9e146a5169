#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace tov {

// The device extension's notice that a package was removed from the device.
class PackageManagerEvent : public Event {
public:
    static constexpr const char* PACKAGE_REMOVED = "packagemanager:packageremoved";
    static constexpr const char* TAG = "PackageManagerEvent";

    explicit PackageManagerEvent(std::string type, std::optional<std::string> packageName = std::nullopt,
                                 bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), _packageName(std::move(packageName)) {}

    const std::optional<std::string>& packageName() const { return _packageName; }
    // A copy with the type, the package name and both flags.
    std::unique_ptr<PackageManagerEvent> clone() const {
        return std::make_unique<PackageManagerEvent>(type(), _packageName, bubbles(), cancelable());
    }

private:
    std::optional<std::string> _packageName;
};

}  // namespace tov
