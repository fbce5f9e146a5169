/*
 * Sets up the game's string table from the language list: the constructor adds one packaged table
 * per language, has the start language chosen, then loads the fallback. The same prefix and
 * reserve tag serve the constructor and tables(), so the tables listed for checking are the ones
 * the game uses.
 */
#include "localization/LocalizationGAMETITLE.h"

#include "localization/GameLanguageList.h"

namespace tov {

namespace {

constexpr const char* kTablePrefix = "LocalizationGAMETITLE_";
constexpr const char* kReserveTag = "EN";

}  // namespace

LocalizationGAMETITLE::LocalizationGAMETITLE() : Localization(2, MENU_ALIGNMENT_LEFT) {
    for (const auto& entry : GameLanguageList::entries()) {
        addLanguage(PackagedTable(kTablePrefix + entry.tag), entry.iconLabel, entry.short_, entry.long_);
    }
    loadCookiesOrUseOSlangOrSetDefault();
    // Both parts are plain character pointers, so one must become a std::string before they can be
    // joined.
    reserveDictionary(PackagedTable(std::string(kTablePrefix) + kReserveTag));
}

LocalizationGAMETITLE& LocalizationGAMETITLE::INS() {
    static LocalizationGAMETITLE shared;
    return shared;
}

const std::vector<std::string>& LocalizationGAMETITLE::keys() {
#define TOV_LIST_KEY(name) #name,
    // Each name expands to its own text and a comma; the comma left after the last one is allowed
    // in a braced list.
    static const std::vector<std::string> list = {TOV_GAME_TEXT_KEYS(TOV_LIST_KEY)};
#undef TOV_LIST_KEY
    return list;
}

const std::vector<std::string>& LocalizationGAMETITLE::shownKeys() {
    // These are the class's constants and not literals, so a misspelled or removed key fails to
    // compile.
    static const std::vector<std::string> list = {
        IDS_TR_LOADING,   IDS_TR_PLEASE_WAIT, IDS_TR_AWESOME,
        IDS_TR_EXCELLENT, IDS_TR_AMAZING,     IDS_TR_FABULOUS,
        IDS_TR_FANTASTIC, IDS_TR_GREAT_JOB,   IDS_TR_WELL_DONE,
        IDS_TR_NEXT,      IDS_TR_PLAY,        IDS_TR_MORE_GAMES,
        IDS_TR_REPLAY,    IDS_TR_SAVE,        IDS_TR_PRINT,
        IDS_TR_SHOW,      IDS_TR_RESET,       IDS_TR_EXIT_THE_GAME,
        IDS_TR_YES,       IDS_TR_NO,          IDS_TR_RESUME_THE_GAME,
        IDS_TR_OK,        IDS_TR_RATE_US,     IDS_TR_RATE_AND_COMMENT,
        IDS_TR_RATE_NOW,  IDS_TR_NOT_NOW,     IDS_TR_DO_NOT_ASK_AGAIN};
    return list;
}

std::vector<TextTableCheck::Table> LocalizationGAMETITLE::tables() {
    std::vector<TextTableCheck::Table> out;
    // The English table answers for keys the others lack, so it alone is held to the full list.
    for (const auto& entry : GameLanguageList::entries())
        out.push_back({kTablePrefix + entry.tag, entry.tag == kReserveTag ? keys() : shownKeys()});
    return out;
}

}  // namespace tov
