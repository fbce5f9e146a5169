/*
 * Fills the cross-promotion manager from the shared language list, one table for each entry, and
 * offers a shared instance made on first use.
 */
#include "localization/LocKELVARO.h"

#include "localization/GameLanguageList.h"

namespace tov {

namespace {

constexpr const char* kTablePrefix = "LocKELVARO_";

}  // namespace

LocKELVARO::LocKELVARO() : LocalizationKel(3, MENU_ALIGNMENT_CENTER) {
    for (const auto& entry : GameLanguageList::entries()) {
        addLanguage(PackagedTable(kTablePrefix + entry.tag), entry.iconLabel, entry.short_, entry.long_);
    }
    // Has to follow the registrations above: it returns at once while no language is registered.
    loadCookiesOrUseOSlangOrSetDefault();
    reserveDictionary(PackagedTable("LocKELVARO_EN"));
}

std::vector<TextTableCheck::Table> LocKELVARO::tables() {
    std::vector<TextTableCheck::Table> out;
    for (const auto& entry : GameLanguageList::entries())
        out.push_back({kTablePrefix + entry.tag, {IDS_TR_MORE_GAMES, IDS_TR_NEW, IDS_TR_INSTALL}});
    return out;
}

LocKELVARO& LocKELVARO::INS() {
    static LocKELVARO shared;
    return shared;
}

}  // namespace tov
