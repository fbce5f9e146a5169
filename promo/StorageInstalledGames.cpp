/*
 * Gathers keys from up to three files and one storage object into a single list, and writes it
 * back when a new key joins. The constructor fixes the order: the probe decides whether the
 * documents and user folders take part, then the stored copies are merged, then the new key is
 * added and, if it was missing, saved.
 */
#include "promo/StorageInstalledGames.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/LengthPrefixedFile.h"
#include "platform/storage/Paths.h"
#include "platform/storage/SharedObject.h"

namespace tov {

namespace {
constexpr std::size_t kMinKeyLength = 3;
constexpr const char* kListField = "list";
}  // namespace

StorageInstalledGames::StorageInstalledGames(const std::string& gameKey) {
    probe();
    load();
    add(gameKey);
}

std::filesystem::path StorageInstalledGames::folder(int place) {
    switch (place) {
        case DIR_DOC:
            return Paths::documentsDir() / DIRECTORY;
        case DIR_USER:
            return Paths::userDir() / DIRECTORY;
        default:
            return Paths::privateDir() / DIRECTORY;
    }
}

bool StorageInstalledGames::probeFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    // The error code overload keeps a failure from throwing. The return value is not used because
    // it is false for a folder that already exists.
    std::filesystem::create_directories(dir, ec);
    // Append mode creates the probe file when missing and leaves the content of an existing one
    // alone.
    std::ofstream file(dir / PROBE_FILE, std::ios::binary | std::ios::app);
    return !ec && file.is_open();
}

void StorageInstalledGames::probe() {
    _externalWrite = probeFolder(folder(DIR_DOC));
}

void StorageInstalledGames::load() {
    _istalledGames.clear();
    for (int place : {DIR_APP, DIR_DOC, DIR_USER})
        if (auto text = readPlace(place)) merge(*text);
    auto store = SharedObject::getLocal(DIRECTORY);
    if (!store) return;
    auto it = store->data.find(kListField);
    if (it != store->data.end() && it->is_string()) merge(it->get<std::string>());
}

std::optional<std::string> StorageInstalledGames::readPlace(int place) const {
    if (place != DIR_APP && !_externalWrite) return std::nullopt;
    return LengthPrefixedFile::read(folder(place) / FILE_NAME);
}

void StorageInstalledGames::merge(const std::string& text) {
    if (text.empty()) return;
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (true) {
        const auto comma = text.find(',', from);
        // After the last comma the count is far too large, and substr cuts it to the end of the
        // text.
        pieces.push_back(text.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // "abc,de,fgh" adds fgh, then abc; de is too short.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if (it->size() < kMinKeyLength) continue;
        if (std::find(_istalledGames.begin(), _istalledGames.end(), *it) == _istalledGames.end())
            _istalledGames.push_back(*it);
    }
}

std::string StorageInstalledGames::istalledGames() const {
    std::string joined;
    for (const auto& key : _istalledGames) {
        if (!joined.empty()) joined.push_back(',');
        joined += key;
    }
    return joined;
}

void StorageInstalledGames::add(const std::string& key) {
    if (std::find(_istalledGames.begin(), _istalledGames.end(), key) != _istalledGames.end()) return;
    _istalledGames.push_back(key);
    save();
}

void StorageInstalledGames::save() const {
    const std::string text = istalledGames();
    for (int place : {DIR_APP, DIR_DOC, DIR_USER}) {
        // The same condition as in readPlace, so a place that was not read is not overwritten
        // either.
        if (place != DIR_APP && !_externalWrite) continue;
        // A failed write is logged and the loop goes on, so the other places still get the list.
        if (!LengthPrefixedFile::write(folder(place) / FILE_NAME, text))
            Log::write("[Kelvaro] ERROR in StorageInstalledGames function saveStringFile");
    }
    auto store = SharedObject::getLocal(DIRECTORY);
    if (!store) return;
    store->data[kListField] = text;
    store->flush();
}

}  // namespace tov
