#pragma once
#include <string>

namespace tov {

class Device;

// The two facts the consent server is asked with: the platform code (the first three
// characters of the runtime's version text: AND on Android, WIN, MAC or LNX on desktops) and
// the application's identifier ("none" when the platform gives none).
class PlatformPrivacy {
public:
    PlatformPrivacy();
    explicit PlatformPrivacy(const Device& device);

    std::string platformOS;
    std::string applicationID;
    // No for the desktop systems.
    bool mobile = true;
};

}  // namespace tov
