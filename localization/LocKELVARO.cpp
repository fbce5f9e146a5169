#include "localization/LocKELVARO.h"

#include "localization/GameLanguageList.h"

namespace tov {

LocKELVARO::LocKELVARO() : LocalizationKel(3, MENU_ALIGNMENT_CENTER) {
    for (const auto& entry : GameLanguageList::entries()) {
        addLanguage(PackagedTable("LocKELVARO_" + entry.tag), entry.iconLabel, entry.short_, entry.long_);
    }
    loadCookiesOrUseOSlangOrSetDefault();
    reserveDictionary(PackagedTable("LocKELVARO_EN"));
}

LocKELVARO& LocKELVARO::INS() {
    static LocKELVARO shared;
    return shared;
}

}  // namespace tov
