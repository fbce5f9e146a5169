#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DeviceExtension.h"
#include "platform/device/ExtensionContext.h"

namespace tov {

// The device extension on a Linux desktop. The vendor id is derived from the machine id and the
// application id through SHA-256, so it is stable per machine and application and does not reveal
// the machine id. The desktop has no package manager for games: removals are accepted as an event
// type but never reported; other event types are answered with an "extension:error" status.
class DesktopDeviceExtension : public DeviceExtension {
public:
    explicit DesktopDeviceExtension(std::string applicationId,
                                    std::vector<std::string> machineIdFiles = {"/etc/machine-id",
                                                                               "/var/lib/dbus/machine-id"});

    bool isSupported() override;
    std::string version() override;
    std::string implementation() override;
    std::string deviceUniqueId(const std::string& type) override;
    void addEventListener(const std::string& type) override;
    int addStatusListener(StatusListener listener) override;
    void removeStatusListener(int handle) override;
    void dispose() override;

    // A UUID-shaped text (version 8, RFC 9562) made from the two ids.
    static std::string vendorId(std::string_view machineId, std::string_view applicationId);

private:
    std::string readMachineId() const;

    std::string _applicationId;
    std::vector<std::string> _machineIdFiles;
    ExtensionContext _context;
};

}  // namespace tov
