/*
 * Answers device calls from values a test sets and records them in order. The native calls pass
 * through enter first, which logs the call and then throws if it was scripted to fail, so their
 * own work happens only afterwards. Status notifications go out through the extension context,
 * which also holds the listeners.
 */
#include "platform/device/SimulatedDeviceExtension.h"

#include <nlohmann/json.hpp>

#include "platform/device/NativeCallError.h"

namespace tov {

SimulatedDeviceExtension::SimulatedDeviceExtension() {
    _ids[kVendorIdType] = "5a1e0000-0000-8000-8000-000000000001";
}

void SimulatedDeviceExtension::enter(const std::string& name, const std::string& argument) {
    // Logged before the checks, so a call scripted to fail is in the record too: version gives
    // "version", an argument x gives "deviceUniqueId:x".
    _calls.push_back(argument.empty() ? name : name + ":" + argument);
    _context.checkOpen();
    auto failure = _failures.find(name);
    if (failure != _failures.end()) throw NativeCallError(failure->second);
}

bool SimulatedDeviceExtension::isSupported() {
    enter("isSupported");
    return _supported;
}

std::string SimulatedDeviceExtension::version() {
    enter("version");
    return _version;
}

std::string SimulatedDeviceExtension::implementation() {
    enter("implementation");
    return _implementation;
}

std::string SimulatedDeviceExtension::deviceUniqueId(const std::string& type) {
    enter("deviceUniqueId", type);
    auto id = _ids.find(type);
    if (id == _ids.end()) throw NativeCallError("unsupported id type: " + type);
    return id->second;
}

void SimulatedDeviceExtension::addEventListener(const std::string& type) {
    enter("addEventListener", type);
    // Reached only when enter did not throw, so a failed call subscribes to nothing.
    _eventTypes.insert(type);
}

int SimulatedDeviceExtension::addStatusListener(StatusListener listener) {
    // Bypasses enter: listener changes are not recorded and failCall cannot make them fail.
    return _context.addListener(std::move(listener));
}

void SimulatedDeviceExtension::removeStatusListener(int handle) {
    _context.removeListener(handle);
}

void SimulatedDeviceExtension::dispose() {
    _context.dispose();
}

void SimulatedDeviceExtension::raiseStatus(std::string code, std::string level, double delayMs) {
    _context.post(Status{std::move(code), std::move(level)}, delayMs);
}

void SimulatedDeviceExtension::removePackage(const std::string& packageName, double delayMs) {
    // Before addEventListener has been called with this code, the removal is dropped, not kept for
    // later.
    if (!_eventTypes.count(kPackageRemovedCode)) return;
    raiseStatus(kPackageRemovedCode, nlohmann::json{{"packageName", packageName}}.dump(), delayMs);
}

}  // namespace tov
