/*
 * Stores the game list, the games' records and their icons as files under one folder, picked once
 * at construction. Paths are built from a checked game key or from numeric ids, and the readers
 * give an empty result rather than an error when a file is missing or its content does not fit.
 * The writers return false on failure, so a caller can go on without the cache.
 */
#include "promo/MoreGamesCache.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/BitmapData.h"
#include "platform/render/PngCodec.h"
#include "platform/storage/Files.h"
#include "platform/storage/LengthPrefixedFile.h"
#include "platform/storage/Paths.h"
#include "promo/StorageInstalledGames.h"

namespace tov {

namespace {
// The largest signed 64-bit value has 19 digits, so any 18-digit number fits and std::stoll in
// digits() cannot go out of range.
constexpr std::size_t kMaxIdDigits = 18;

std::optional<std::int64_t> digits(const std::string& text) {
    if (text.empty() || text.size() > kMaxIdDigits) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(text);
}

// The game key becomes part of a file name, so characters such as "/" and "." are refused, and so
// is an empty key.
bool safeName(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
               c == '-';
    });
}
}  // namespace

MoreGamesCache::MoreGamesCache(std::string gameKey) : _gameKey(std::move(gameKey)) {
    const auto documents = Paths::documentsDir() / DIRECTORY;
    // The probe's answer holds for the object's lifetime: reads and writes use the same folder
    // even if access to the documents folder changes later.
    _externalWrite = StorageInstalledGames::probeFolder(documents);
    _folder = _externalWrite ? documents : Paths::privateDir() / DIRECTORY;
}

// Splits at the first "_": "12_34" gives 12 and 34, while "12_34_5" gives none because "34_5" is
// not all digits.
std::optional<std::pair<std::int64_t, std::int64_t>> MoreGamesCache::parseKey(const std::string& key) {
    const auto cut = key.find('_');
    if (cut == std::string::npos) return std::nullopt;
    auto campaign = digits(key.substr(0, cut));
    auto game = digits(key.substr(cut + 1));
    if (!campaign || !game) return std::nullopt;
    return std::pair{*campaign, *game};
}

std::vector<std::string> MoreGamesCache::parseList(const std::string& text) {
    std::vector<std::string> keys;
    std::size_t from = 0;
    while (from < text.size()) {
        // Without another comma find gives npos, which min turns into the end of the text, so the
        // last key is read and the loop stops. "12_34,,5_6" gives two keys, the empty piece being
        // malformed.
        auto end = std::min(text.find(',', from), text.size());
        if (auto ids = parseKey(text.substr(from, end - from)))
            keys.push_back(GameInfo::keyOf(ids->first, ids->second));
        from = end + 1;
    }
    return keys;
}

std::optional<std::filesystem::path> MoreGamesCache::listFile() const {
    if (!safeName(_gameKey)) return std::nullopt;  // a key of other characters keeps no list
    return _folder / ("list_" + _gameKey + ".jsn");
}

std::filesystem::path MoreGamesCache::gameFolder(std::int64_t campaignId, std::int64_t gameId) const {
    return _folder / std::to_string(campaignId) / std::to_string(gameId);
}

std::vector<std::string> MoreGamesCache::readList() const {
    auto file = listFile();
    if (!file) return {};
    auto text = LengthPrefixedFile::read(*file);
    return text ? parseList(*text) : std::vector<std::string>{};
}

// An empty list is written as an empty text, which readList turns back into no keys.
bool MoreGamesCache::writeList(const std::vector<std::string>& keys) const {
    auto file = listFile();
    if (!file) return false;
    std::string joined;
    for (const auto& key : keys) joined += (joined.empty() ? "" : ",") + key;
    return LengthPrefixedFile::write(*file, joined);
}

std::optional<GameInfo> MoreGamesCache::readInfo(const std::string& key) const {
    auto ids = parseKey(key);
    if (!ids) return std::nullopt;
    auto text = LengthPrefixedFile::read(gameFolder(ids->first, ids->second) / INFO_FILE);
    if (!text || text->empty()) return std::nullopt;
    auto info = GameInfo::fromCacheText(*text);
    // A record filed under another game's folder is not that game's.
    if (!info || info->key() != key) return std::nullopt;
    return info;
}

bool MoreGamesCache::writeInfo(const GameInfo& info) const {
    return LengthPrefixedFile::write(gameFolder(info.game.campaignId, info.game.gameId) / INFO_FILE,
                                     info.cacheText());
}

std::optional<std::vector<std::uint8_t>> MoreGamesCache::readIcon(const GameInfo& info) const {
    std::error_code error;
    auto bytes =
        Files::readAll(gameFolder(info.game.campaignId, info.game.gameId) / ICON_FILE, error, kMaxIconBytes);
    if (!bytes || bytes->empty()) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// The decoded image is encoded again, so the file is PNG whatever format the service sent. png
// must outlive the write, since the string_view points into its buffer.
bool MoreGamesCache::writeIcon(const GameInfo& info, const BitmapData& icon) const {
    const auto png = PngCodec::encode(icon);
    std::string why;
    const bool ok =
        Files::writeAtomically(gameFolder(info.game.campaignId, info.game.gameId) / ICON_FILE,
                               std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &why);
    if (!ok) Log::write("[KELVARO] the icon of " + info.key() + " was not cached: " + why);
    return ok;
}

}  // namespace tov
