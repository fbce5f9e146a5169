/*
 * Converts a game record to and from its cached JSON text, forms its key and compares icon update
 * texts. Reading goes through PromoList::parseGame, so cached records and service answers share
 * the same field names.
 */
#include "promo/GameInfo.h"

namespace tov {

namespace {
int digitAt(const std::string& text, std::size_t i) {
    return i < text.size() && text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 0;
}
}  // namespace

std::optional<GameInfo> GameInfo::fromCacheText(const std::string& text) {
    // With exceptions turned off, broken text gives a discarded value instead of a throw.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    auto game = PromoList::parseGame(json, PromoList::Kind::MoreApps);
    if (!game) return std::nullopt;
    GameInfo info(std::move(*game));
    auto loaded = json.find("icon_loaded");
    info.icon_loaded = loaded != json.end() && loaded->is_boolean() && loaded->get<bool>();
    return info;
}

std::string GameInfo::cacheText() const {
    // Bytes that are not valid UTF-8 are replaced, as dump would otherwise throw on such a title.
    return nlohmann::json{{"campaign_id", game.campaignId},
                          {"id_game", game.gameId},
                          {"title", game.title},
                          {"icon_url", game.icon},
                          {"icon_last_update", game.iconLastUpdate},
                          {"market_url", game.marketUrl},
                          {"priority", game.priority},
                          {"featured", game.featured},
                          {"icon_loaded", icon_loaded},
                          {"icon_bmp", nullptr}}
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string GameInfo::keyOf(std::int64_t campaignId, std::int64_t gameId) {
    return std::to_string(campaignId) + "_" + std::to_string(gameId);
}

// The first differing digit decides: "2018-10" against "2018-09" compares 1 with 0 at the sixth
// character and is newer. An empty newer text is never newer.
bool GameInfo::isNewerIcon(const std::string& newer, const std::string& older) {
    for (std::size_t i = 0; i < newer.size(); ++i) {
        const int a = digitAt(newer, i);
        const int b = digitAt(older, i);
        if (a != b) return a > b;
    }
    return false;
}

}  // namespace tov
