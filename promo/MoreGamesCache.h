#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "promo/GameInfo.h"

namespace tov {

class BitmapData;

// The more-games panel's files, in the folder DIRECTORY of the documents folder when a probe
// file can be written there, else of the private folder:
//   list_<game key>.jsn              the keys in display order joined by "," (length-prefixed)
//   <campaign>/<game>/info.jsn       a record's cache form (length-prefixed)
//   <campaign>/<game>/ico.ibm        its icon as PNG bytes, no prefix
// Folder names are made from the whole numbers of a key, never from its text, so no file lies
// outside the folder. A damaged file reads as missing.
class MoreGamesCache {
public:
    static constexpr const char* DIRECTORY = "kelvaromoreApps";
    static constexpr const char* INFO_FILE = "info.jsn";
    static constexpr const char* ICON_FILE = "ico.ibm";
    // An icon is at most 192 pixels square; a PNG of it is far below this.
    static constexpr std::size_t kMaxIconBytes = 4u << 20;

    explicit MoreGamesCache(std::string gameKey);

    bool externalWrite() const { return _externalWrite; }
    const std::filesystem::path& folder() const { return _folder; }

    // The keys of the list file, those that are not "<digits>_<digits>" left out.
    std::vector<std::string> readList() const;
    bool writeList(const std::vector<std::string>& keys) const;
    std::optional<GameInfo> readInfo(const std::string& key) const;
    bool writeInfo(const GameInfo& info) const;
    // The icon file's bytes; none when it is missing, empty, unreadable or over kMaxIconBytes.
    std::optional<std::vector<std::uint8_t>> readIcon(const GameInfo& info) const;
    bool writeIcon(const GameInfo& info, const BitmapData& icon) const;

    // The keys of a list file's text in order, malformed ones left out.
    static std::vector<std::string> parseList(const std::string& text);
    // The campaign and game ids of a key "<digits>_<digits>", or none.
    static std::optional<std::pair<std::int64_t, std::int64_t>> parseKey(const std::string& key);

private:
    std::filesystem::path gameFolder(std::int64_t campaignId, std::int64_t gameId) const;
    std::optional<std::filesystem::path> listFile() const;

    std::string _gameKey;
    bool _externalWrite = false;
    std::filesystem::path _folder;
};

}  // namespace tov
