#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "promo/PromoList.h"

namespace tov {

class BitmapData;

// One game of the more-games panel: what the service said about it and where its icon stands.
// Its key is the campaign id, "_" and the game id ("12_345"); both are whole numbers, so the key
// and the cache folders named after them hold digits and "_" only.
class GameInfo {
public:
    explicit GameInfo(PromoList::Game game) : game(std::move(game)) {}

    // A record from its cache form (the service's field names, "icon_loaded" exactly true or
    // not); none when the text is not such an object or lacks whole-number ids.
    static std::optional<GameInfo> fromCacheText(const std::string& text);
    // The cache form: the service's field names, icon_loaded, the image as null.
    std::string cacheText() const;

    std::string key() const { return keyOf(game.campaignId, game.gameId); }
    static std::string keyOf(std::int64_t campaignId, std::int64_t gameId);
    // True when the update text `newer` names a later icon than `older`: digit by digit over
    // newer's length, a non-digit or a missing character counting as 0; equal texts are not newer.
    static bool isNewerIcon(const std::string& newer, const std::string& older);

    PromoList::Game game;
    bool icon_loaded = false;
    std::shared_ptr<BitmapData> icon_bmp;
    int icon_load_try = 0;
    int icon_load_timer = 0;
};

}  // namespace tov
