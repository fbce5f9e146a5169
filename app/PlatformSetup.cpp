#include "app/PlatformSetup.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "localization/GameLanguageList.h"
#include "platform/core/Log.h"
#include "platform/device/KidsStore.h"
#include "platform/device/PdfFilePrintJob.h"
#include "platform/storage/Files.h"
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

// What saves killed before their end left in the data folder.
void removeStaleTemporaries() {
    if (std::size_t removed = Files::removeStaleTemporaries(Paths::dataDir()); removed > 0)
        Log::write("[Storage] removed " + std::to_string(removed) + " temporary files of interrupted saves");
}

}  // namespace

PlatformSetup::PlatformSetup(const CommandLine& options) : _device(Device::desktop()) {
    if (!options.dataDir.empty()) Paths::setDataDir(options.dataDir);
    openLogFile();
    removeStaleTemporaries();
    if (!options.lang.empty()) useGivenLanguage(options.lang);
    Log::write(_device.describe());
    Device::setCurrent(&_device);
    if (!options.saveDir.empty()) _saveDialog.setTargetFolder(options.saveDir);
    if (options.kidsStore) KidsStore::set(true);
    SaveDialog::setCurrent(&_saveDialog);
    if (options.headless)
        printIntoFiles(options.saveDir.empty() ? Paths::dataDir().string() : options.saveDir);
}

// A headless run has no one at a printer: what it prints becomes a PDF file instead.
void PlatformSetup::printIntoFiles(const std::string& folder) {
    PrintJob::setMaker([folder] { return std::make_unique<PdfFilePrintJob>(folder); });
}

// The run's language, over a stored choice; a code that names none of the game's languages
// says which one the game falls back to.
void PlatformSetup::useGivenLanguage(const std::string& given) {
    _device.setGivenLanguage(Device::languageFromLocale(given), given);
    if (GameLanguageList::find(given)) return;
    const GameLanguageList::Entry* chosen = GameLanguageList::find(_device.language());
    const GameLanguageList::Entry& used = chosen ? *chosen : GameLanguageList::entries().front();
    Log::write("[Localization] --lang " + given + " is not one of the game's languages: using " + used.long_ +
               " (" + used.short_ + ")");
}

PlatformSetup::~PlatformSetup() {
    Log::setFile("");
    PrintJob::setMaker({});
    SaveDialog::setCurrent(nullptr);
    Device::setCurrent(nullptr);
    Paths::resetOverrides();
    KidsStore::reset();
}

}  // namespace tov
