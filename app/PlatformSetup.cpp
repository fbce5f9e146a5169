#include "app/PlatformSetup.h"

#include "platform/storage/Paths.h"

namespace tov {

PlatformSetup::PlatformSetup(const CommandLine& options) : _device(Device::desktop()) {
    if (!options.dataDir.empty()) Paths::setDataDir(options.dataDir);
    if (!options.lang.empty()) _device.setLanguage(Device::languageFromLocale(options.lang));
    Device::setCurrent(&_device);
    if (!options.saveDir.empty()) _saveDialog.setTargetFolder(options.saveDir);
    SaveDialog::setCurrent(&_saveDialog);
}

PlatformSetup::~PlatformSetup() {
    SaveDialog::setCurrent(nullptr);
    Device::setCurrent(nullptr);
    Paths::resetOverrides();
}

}  // namespace tov
