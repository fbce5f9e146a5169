#include "app/PlatformSetup.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/device/KidsStore.h"
#include "platform/storage/Paths.h"

namespace tov {
namespace {

// The run's log file in the data folder; the one of the run before is kept beside it.
void openLogFile() {
    std::error_code ec;
    const auto folder = Paths::dataDir();
    std::filesystem::create_directories(folder, ec);
    const auto file = folder / "tovaleen.log";
    std::filesystem::rename(file, folder / "tovaleen.log.1", ec);
    Log::setFile(file.string());
}

}  // namespace

PlatformSetup::PlatformSetup(const CommandLine& options) : _device(Device::desktop()) {
    if (!options.dataDir.empty()) Paths::setDataDir(options.dataDir);
    openLogFile();
    if (!options.lang.empty()) _device.setLanguage(Device::languageFromLocale(options.lang));
    Device::setCurrent(&_device);
    if (!options.saveDir.empty()) _saveDialog.setTargetFolder(options.saveDir);
    if (options.kidsStore) KidsStore::set(true);
    SaveDialog::setCurrent(&_saveDialog);
}

PlatformSetup::~PlatformSetup() {
    Log::setFile("");
    SaveDialog::setCurrent(nullptr);
    Device::setCurrent(nullptr);
    Paths::resetOverrides();
    KidsStore::reset();
}

}  // namespace tov
