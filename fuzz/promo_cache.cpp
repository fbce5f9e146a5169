// The more-games cache readers: a list file's text and a record's info text, as the panel reads
// them from the device (any bytes, since the files may be damaged or planted).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/storage/LengthPrefixedFile.h"
#include "promo/GameInfo.h"
#include "promo/MoreGamesCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto text = tov::LengthPrefixedFile::decode(bytes);
    for (const std::string& input : {bytes, text.value_or(std::string())}) {
        for (const auto& key : tov::MoreGamesCache::parseList(input)) {
            // A kept key names two whole numbers and nothing else.
            if (key.find_first_not_of("0123456789_") != std::string::npos) __builtin_trap();
            if (!tov::MoreGamesCache::parseKey(key)) __builtin_trap();
        }
        if (auto info = tov::GameInfo::fromCacheText(input)) {
            auto again = tov::GameInfo::fromCacheText(info->cacheText());
            if (!again || again->key() != info->key()) __builtin_trap();
        }
    }
    return 0;
}
