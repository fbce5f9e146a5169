/*
 * Holds the fixed language table and answers look-ups in it by short code or by flag label. Codes
 * are first cut to two upper-case letters, so regional variants fall together. The table is built
 * on the first call and lasts for the rest of the run, so pointers into it stay good.
 */
#include "localization/GameLanguageList.h"

#include <algorithm>
#include <cctype>

namespace tov {

const std::vector<GameLanguageList::Entry>& GameLanguageList::entries() {
    // The order of the rows also settles ties: AR is the short code of es_ar and of the later ar,
    // so moving a row can change which entry a code finds.
    static const std::vector<Entry> list = {
        {"EN", "en_us", "EN", "english", "en-US"}, {"UK", "en_uk", "EN", "english", "en-GB"},
        {"RU", "ru", "RU", "русский", "ru"},       {"FR", "fr", "FR", "français", "fr"},
        {"AR", "es_ar", "AR", "español", "es-AR"}, {"MX", "es_mx", "MX", "español", "es-MX"},
        {"BR", "br", "BR", "português", "pt-BR"},  {"PT", "pt", "PT", "português", "pt-PT"},
        {"NL", "nl", "NL", "nederlands", "nl"},    {"ZH", "zh", "ZH", "中文", "zh-CN"},
        {"DE", "de", "DE", "deutsch", "de"},       {"ES", "es", "ES", "español", "es-ES"},
        {"IT", "it", "IT", "italiano", "it"},      {"JA", "ja", "JA", "日本語", "ja"},
        {"PL", "pl", "PL", "język polsk", "pl"},   {"SV", "sv", "SV", "svenska", "sv"},
        {"TR", "tr", "TR", "türkçe", "tr"},        {"KO", "ko", "KO", "한국어", "ko"},
        {"ARA", "ar", "AR", "العربية", "ar"},      {"MS", "ms", "MS", "bahasa Melayu", "ms"},
        {"TH", "th", "TH", "ไทย", "th"},           {"DA", "da", "DA", "dansk", "da"},
        {"FI", "fi", "FI", "suomi", "fi"},         {"HU", "hu", "HU", "magyar", "hu"},
        {"NB", "nb", "NB", "norsk bokmål", "nb"},  {"HI", "hi", "HI", "हिन्दी, हिंदी", "hi"},
        {"CS", "cs", "CS", "čeština", "cs"},
    };
    return list;
}

std::string GameLanguageList::shortCodeOf(std::string code) {
    if (code.size() > 2) code.resize(2);
    // toupper is undefined for a negative char, so bytes of 128 and above go through unsigned
    // char.
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

const GameLanguageList::Entry* GameLanguageList::find(const std::string& code) {
    const std::string wanted = shortCodeOf(code);
    // Searching from the back lets the last entry win: "en_us" is cut to EN and finds en_uk.
    auto match = std::find_if(entries().rbegin(), entries().rend(),
                              [&](const Entry& entry) { return entry.short_ == wanted; });
    return match == entries().rend() ? nullptr : &*match;
}

std::string GameLanguageList::shapingOf(const std::string& iconLabel) {
    for (const auto& entry : entries()) {
        if (entry.iconLabel == iconLabel) return entry.shaping;
    }
    return {};
}

}  // namespace tov
