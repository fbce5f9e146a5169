#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/device/DeviceExtension.h"
#include "platform/device/ExtensionContext.h"

namespace tov {

// A scriptable device extension for tests and the demo: answers, failing calls, status
// notifications, and a record of the native calls made.
class SimulatedDeviceExtension : public DeviceExtension {
public:
    SimulatedDeviceExtension();

    bool isSupported() override;
    std::string version() override;
    std::string implementation() override;
    std::string deviceUniqueId(const std::string& type) override;
    void addEventListener(const std::string& type) override;
    int addStatusListener(StatusListener listener) override;
    void removeStatusListener(int handle) override;
    void dispose() override;

    void setSupported(bool supported) { _supported = supported; }
    void setVersion(std::string version) { _version = std::move(version); }
    void setImplementation(std::string text) { _implementation = std::move(text); }
    // Types without an id make deviceUniqueId fail.
    void setUniqueId(const std::string& type, std::string id) { _ids[type] = std::move(id); }
    // The native call of this name ("isSupported", "version", "implementation", "deviceUniqueId",
    // "addEventListener") throws NativeCallError with the message until clearFailures().
    void failCall(const std::string& name, std::string message) { _failures[name] = std::move(message); }
    void clearFailures() { _failures.clear(); }

    // Sends a status notification after delayMs.
    void raiseStatus(std::string code, std::string level, double delayMs = 0);
    // Reports a removed package, as JSON, once the removal event type has been asked for.
    void removePackage(const std::string& packageName, double delayMs = 0);

    // Native calls in order: the name, then ":" and the argument where there is one.
    const std::vector<std::string>& calls() const { return _calls; }
    bool disposed() const { return _context.disposed(); }

private:
    void enter(const std::string& name, const std::string& argument = "");

    bool _supported = true;
    std::string _version = "1.0.0";
    std::string _implementation = "simulated";
    std::map<std::string, std::string> _ids;
    std::map<std::string, std::string> _failures;
    std::set<std::string> _eventTypes;
    std::vector<std::string> _calls;
    ExtensionContext _context;
};

}  // namespace tov
