#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/device/DeviceExtension.h"

namespace tov {

// The game's side of the maker's native device extension, one instance per run, reached through
// service(): the device's unique id, the version texts, and package removals as
// PackageManagerEvent (errors of the native side as a text event "error"). The native side is
// what the run installs with setNative; without one the instance cannot be made.
class KelvaroExtension : public EventDispatcher {
public:
    static constexpr const char* EXT_CONTEXT_ID = DeviceExtension::kContextId;
    static constexpr const char* VERSION = "1.0.119";
    static constexpr const char* VERSION_DEFAULT = "0";
    static constexpr const char* IMPLEMENTATION_DEFAULT = "unknown";
    static constexpr const char* VENDOR = DeviceExtension::kVendorIdType;
    static constexpr const char* kCreationError = "The native extension context could not be created";
    static constexpr const char* ERROR = "error";

    // Makes the native context for this run; null when it cannot be made.
    using NativeMaker = std::function<std::unique_ptr<DeviceExtension>()>;
    static void setNative(NativeMaker make);

    // The instance, made on first use; throws std::runtime_error with kCreationError when the
    // native context cannot be made.
    static KelvaroExtension& service();
    static void init(const std::string& key = "");
    static bool isSupported();
    static bool exists();

    ~KelvaroExtension() override;
    // Stops listening to the native side, releases it and forgets the instance.
    void dispose();

    std::string version() const { return VERSION; }
    std::string nativeVersion();
    std::string implementation();
    // Native failures go to the caller.
    std::string uniqueId(const std::string& type = VENDOR);
    // Registers the listener; for package removals the native side is asked to report them too.
    ListenerId addEventListener(const std::string& type, Listener fn, bool useCapture = false,
                                int priority = 0);

private:
    explicit KelvaroExtension(std::unique_ptr<DeviceExtension> native);
    void onStatus(const DeviceExtension::Status& status);

    std::unique_ptr<DeviceExtension> _native;
    int _statusListener = 0;
};

}  // namespace tov
