#include "localization/LocalizationGAMETITLE.h"

#include "localization/GameLanguageList.h"

namespace tov {

LocalizationGAMETITLE::LocalizationGAMETITLE() : Localization(2, MENU_ALIGNMENT_LEFT) {
    for (const auto& entry : GameLanguageList::entries()) {
        addLanguage(PackagedTable("LocalizationGAMETITLE_" + entry.tag), entry.iconLabel, entry.short_,
                    entry.long_);
    }
    loadCookiesOrUseOSlangOrSetDefault();
    reserveDictionary(PackagedTable("LocalizationGAMETITLE_EN"));
}

LocalizationGAMETITLE& LocalizationGAMETITLE::INS() {
    static LocalizationGAMETITLE shared;
    return shared;
}

const std::vector<std::string>& LocalizationGAMETITLE::keys() {
#define TOV_LIST_KEY(name) #name,
    static const std::vector<std::string> list = {TOV_GAME_TEXT_KEYS(TOV_LIST_KEY)};
#undef TOV_LIST_KEY
    return list;
}

}  // namespace tov
