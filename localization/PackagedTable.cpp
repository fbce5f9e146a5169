/*
 * Finds a packaged text table on disk and returns its text as checked UTF-8. readText() builds the
 * path from the shared folder setting, reads the bytes under a size limit and passes them to
 * decode(). Either step can fail; both then log the reason and give an empty text, so callers need
 * no error path of their own. The folder is shared by all tables and guarded by a mutex.
 */
#include "localization/PackagedTable.h"

#include <mutex>
#include <optional>

#include "localization/LocalizationDictionary.h"
#include "localization/Utf8.h"
#include "platform/core/Log.h"
#include "platform/library/AssetPaths.h"
#include "platform/storage/FileLimits.h"
#include "platform/storage/Files.h"

namespace tov {
namespace {

struct FolderSetting {
    std::mutex mutex;
    std::optional<std::filesystem::path> folder;
};

FolderSetting& folderSetting() {
    // Made on first use, so the setting works even when called while other statics are being set
    // up.
    static FolderSetting setting;
    return setting;
}

std::filesystem::path defaultFolder() {
    return AssetPaths::game().textTables;
}

void logError(std::string_view message, std::string_view source) {
    std::string line(LocalizationDictionary::kLogPrefix);
    line.append(message).append(source);
    Log::write(line);
}

}  // namespace

std::filesystem::path PackagedTable::path() const {
    return folder() / (_name + ".txt");
}

std::string PackagedTable::readText() const {
    std::error_code error;
    auto bytes = Files::readAll(path(), error, FileLimits::kTextTable);
    if (!bytes) {
        logError("text table cannot be read: ", path().string() + " (" + error.message() + ")");
        return {};
    }
    return decode(*bytes, _name);
}

std::string PackagedTable::decode(std::string_view bytes, std::string_view source) {
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The log counts from the start of the file: a bad byte at 5 after a 3-byte mark is reported
    // as 8.
    std::size_t skipped = 0;
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
        skipped = kByteOrderMark.size();
    }
    if (auto bad = Utf8::firstInvalidByte(bytes)) {
        logError("text table is not UTF-8 (byte " + std::to_string(*bad + skipped) + "): ", source);
        return {};
    }
    return std::string(bytes);
}

void PackagedTable::setFolder(std::filesystem::path folder) {
    auto& setting = folderSetting();
    std::lock_guard lock(setting.mutex);
    setting.folder = std::move(folder);
}

std::filesystem::path PackagedTable::folder() {
    auto& setting = folderSetting();
    std::lock_guard lock(setting.mutex);
    // The folder is returned as a copy made under the lock. Until one is set, the default is asked
    // for on each call.
    return setting.folder ? *setting.folder : defaultFolder();
}

}  // namespace tov
