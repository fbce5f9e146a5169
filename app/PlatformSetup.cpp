#include "app/PlatformSetup.h"

#include "platform/storage/Paths.h"

namespace tov {

PlatformSetup::PlatformSetup(const CommandLine& options) : _device(Device::desktop()) {
    if (!options.dataDir.empty()) Paths::setDataDir(options.dataDir);
    if (!options.lang.empty()) _device.setLanguage(Device::languageFromLocale(options.lang));
    Device::setCurrent(&_device);
}

PlatformSetup::~PlatformSetup() {
    Device::setCurrent(nullptr);
    Paths::resetOverrides();
}

}  // namespace tov
