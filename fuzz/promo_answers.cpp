// Promotion service answers: whatever the bytes, a parsed list stays within its bound, holds
// only whole-number ids, and its impression list is made of digits, "_" and ",".
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "promo/PromoList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tov::PromoList;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto answer = nlohmann::json::parse(bytes, nullptr, false);
    if (answer.is_discarded()) return 0;
    for (auto kind : {PromoList::Kind::Campaigns, PromoList::Kind::MoreApps}) {
        auto list = PromoList::parse(answer, kind);
        if (!list) continue;
        if (list->games.size() > PromoList::kMaxGames) __builtin_trap();
        for (const auto& game : list->games)
            if (game.campaignId < 0 || game.gameId < 0) __builtin_trap();
        for (char c : list->impressionList())
            if (!(c >= '0' && c <= '9') && c != '_' && c != ',') __builtin_trap();
    }
    return 0;
}
