#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tov {

// A list of promoted games as the service answers it: the campaign list (banners, ids under
// "game_id") or the more-games list (ids under "id_game"). Ids are whole numbers, so they can
// name cache folders safely; an entry without them, or one that is not an object, is logged
// and left out, and entries past kMaxGames are ignored.
class PromoList {
public:
    enum class Kind { Campaigns, MoreApps };
    static constexpr std::size_t kMaxGames = 200;

    struct Game {
        std::int64_t campaignId = 0;
        std::int64_t gameId = 0;
        std::string title;           // "name" in campaigns, "title" in the more-games list
        std::string icon;            // "icon" (a file on the service) or "icon_url" (an address)
        std::string iconLastUpdate;  // more-games list only
        std::string marketUrl;
        int priority = 0;
        int featured = 0;
    };

    // The list in field `games` of answer; none when the answer has no array there.
    static std::optional<PromoList> parse(const nlohmann::json& answer, Kind kind);
    // A whole number from a JSON number or a text of up to 18 digits.
    static std::optional<std::int64_t> wholeNumber(const nlohmann::json& value);
    // One entry of a list; none when it is not an object or lacks whole-number ids.
    static std::optional<Game> parseGame(const nlohmann::json& entry, Kind kind);

    int total = 0;
    std::vector<Game> games;

    // For each game (the first `count` at most) its campaign id, "_" and its game id, joined by ",".
    std::string impressionList(std::size_t count = SIZE_MAX) const;
};

}  // namespace tov
