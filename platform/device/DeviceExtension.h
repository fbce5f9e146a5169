#pragma once
#include <functional>
#include <string>

namespace tov {

// The native side of the maker's device extension, one context per run. Every call may throw
// NativeCallError. Status notifications reach the listeners on the main thread, at a later step.
class DeviceExtension {
public:
    static constexpr const char* kContextId = "com.kelvaro.Plugin";
    static constexpr const char* kErrorCode = "extension:error";
    static constexpr const char* kPackageRemovedCode = "packagemanager:packageremoved";
    // The id type the game asks for.
    static constexpr const char* kVendorIdType = "vendor";

    // A status notification: a code and its text (a description, or JSON for package removals).
    struct Status {
        std::string code;
        std::string level;
    };
    using StatusListener = std::function<void(const Status&)>;

    virtual ~DeviceExtension() = default;

    virtual bool isSupported() = 0;
    virtual std::string version() = 0;
    virtual std::string implementation() = 0;
    virtual std::string deviceUniqueId(const std::string& type) = 0;
    // Asks the native side to report events of this type as status notifications.
    virtual void addEventListener(const std::string& type) = 0;

    virtual int addStatusListener(StatusListener listener) = 0;
    virtual void removeStatusListener(int handle) = 0;
    // Releases the context; later calls throw and no notification arrives.
    virtual void dispose() = 0;
};

}  // namespace tov
