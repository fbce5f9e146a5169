/*
 * Turns a JSON answer of the service into a PromoList: parse walks the "games" array and parseGame
 * reads an entry, with Kind choosing between two sets of field names. Only the two ids are
 * required; an entry without them is skipped and counted, and other fields fall back to empty text
 * or 0. impressionList goes the other way and joins the ids into one text.
 */
#include "promo/PromoList.h"

#include "platform/core/Log.h"

namespace tov {

namespace {
constexpr std::size_t kMaxDigits = 18;

std::string text(const nlohmann::json& entry, const char* name) {
    auto it = entry.find(name);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number sent as a string, such as "5", counts as missing here and gives 0, unlike in
// wholeNumber.
int number(const nlohmann::json& entry, const char* name) {
    auto it = entry.find(name);
    return it != entry.end() && it->is_number_integer() ? it->get<int>() : 0;
}
}  // namespace

std::optional<std::int64_t> PromoList::wholeNumber(const nlohmann::json& value) {
    // Tested first because is_number_integer is also true for unsigned values, and one above
    // INT64_MAX would turn negative when read as signed.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(n);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n >= 0 ? std::optional<std::int64_t>(n) : std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const auto& digits = value.get_ref<const std::string&>();
    if (digits.empty() || digits.size() > kMaxDigits) return std::nullopt;
    std::int64_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // With at most 18 digits n stays below 10^18 and cannot overflow; "042" gives 42.
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<PromoList::Game> PromoList::parseGame(const nlohmann::json& entry, Kind kind) {
    if (!entry.is_object()) return std::nullopt;
    const bool campaigns = kind == Kind::Campaigns;
    auto campaign = entry.find("campaign_id");
    auto game = entry.find(campaigns ? "game_id" : "id_game");
    if (campaign == entry.end() || game == entry.end()) return std::nullopt;
    auto campaignId = wholeNumber(*campaign);
    auto gameId = wholeNumber(*game);
    if (!campaignId || !gameId) return std::nullopt;
    Game g;
    g.campaignId = *campaignId;
    g.gameId = *gameId;
    g.title = text(entry, campaigns ? "name" : "title");
    g.icon = text(entry, campaigns ? "icon" : "icon_url");
    g.iconLastUpdate = text(entry, "icon_last_update");
    g.marketUrl = text(entry, "market_url");
    g.priority = number(entry, "priority");
    g.featured = number(entry, "featured");
    return g;
}

std::optional<PromoList> PromoList::parse(const nlohmann::json& answer, Kind kind) {
    if (!answer.is_object()) return std::nullopt;
    auto games = answer.find("games");
    if (games == answer.end() || !games->is_array()) return std::nullopt;
    PromoList list;
    list.total = number(answer, "total");
    std::size_t skipped = 0;
    std::size_t seen = 0;
    for (const auto& entry : *games) {
        // The limit counts accepted games, so skipped entries take no place. Leaving before ++seen
        // keeps seen below the array's size exactly when entries were left unread.
        if (list.games.size() == kMaxGames) break;
        ++seen;
        if (auto game = parseGame(entry, kind))
            list.games.push_back(std::move(*game));
        else
            ++skipped;
    }
    if (skipped)
        Log::write("[KELVARO] skipped " + std::to_string(skipped) + " game entries without whole-number ids");
    if (seen < games->size())
        Log::write("[KELVARO] list of " + std::to_string(games->size()) + " games: only the first " +
                   std::to_string(kMaxGames) + " are used");
    return list;
}

std::string PromoList::impressionList(std::size_t count) const {
    std::string joined;
    for (const auto& game : games) {
        // Compared before the decrement: count 2 joins two games, as in "12_34,5_6", and count 0
        // gives an empty text.
        if (count-- == 0) break;
        if (!joined.empty()) joined.push_back(',');
        joined += std::to_string(game.campaignId) + "_" + std::to_string(game.gameId);
    }
    return joined;
}

}  // namespace tov
