#pragma once
#include <string>
#include <vector>

namespace tov {

// The 27 language entries of the game, in order of registration (which also lays out the
// picker). The game's tables and the cross-promotion tables share them.
class GameLanguageList {
public:
    struct Entry {
        std::string tag;        // table name suffix: LocalizationGAMETITLE_<tag>, LocKELVARO_<tag>
        std::string iconLabel;  // flag frame label
        std::string short_;     // short code
        std::string long_;      // native name
        std::string shaping;    // language tag for text shaping and font choice
    };

    static const std::vector<Entry>& entries();
    // The short code a language code is matched by: its first two letters, upper-case ("pt_BR"
    // gives "PT").
    static std::string shortCodeOf(std::string code);
    // The entry a language code chooses: the last registered with its short code; null for none.
    static const Entry* find(const std::string& code);
    // The shaping tag of the entry with this flag label, "" for none.
    static std::string shapingOf(const std::string& iconLabel);
};

}  // namespace tov
