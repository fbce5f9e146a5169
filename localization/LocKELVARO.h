#pragma once
#include <vector>

#include "localization/LocalizationKel.h"
#include "platform/library/TextTableCheck.h"

namespace tov {

// The cross-promotion string table: three keys in the 27 languages of the game, tables
// LocKELVARO_<tag>, the language choice shared with the game's table, en_us as the reserve.
class LocKELVARO : public LocalizationKel {
public:
    static constexpr const char* IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";
    static constexpr const char* IDS_TR_NEW = "IDS_TR_NEW";
    static constexpr const char* IDS_TR_INSTALL = "IDS_TR_INSTALL";

    LocKELVARO();

    static LocKELVARO& INS();
    static LocKELVARO& instance() { return INS(); }

    // Each language's table with the three keys.
    static std::vector<TextTableCheck::Table> tables();
};

}  // namespace tov
