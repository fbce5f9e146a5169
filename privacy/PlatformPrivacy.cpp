/*
 * Reads the platform code and the application's identifier from the device once, at construction,
 * and derives the mobile flag from the code.
 */
#include "privacy/PlatformPrivacy.h"

#include "platform/device/Device.h"

namespace tov {

PlatformPrivacy::PlatformPrivacy() : PlatformPrivacy(Device::current()) {}

PlatformPrivacy::PlatformPrivacy(const Device& device)
    : platformOS(device.version().substr(0, 3)),
      applicationID(device.applicationId().empty() ? "none" : device.applicationId()) {
    // Any other code, even an empty one, counts as mobile.
    for (const char* desktop : {"WIN", "MAC", "LNX"}) {
        if (platformOS.find(desktop) != std::string::npos) mobile = false;
    }
}

}  // namespace tov
