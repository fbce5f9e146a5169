/*
 * Keeps the game's text keys in one macro list and builds from it both the constants that code
 * uses and the list of names that keys() returns. TOV_GAME_TEXT_KEYS applies the macro it is given
 * to each name in turn, so the two cannot drift apart and share one order. A new key goes into the
 * list once; the shown keys are a separate choice, made in shownKeys(). Each line of the list but
 * the last ends in a backslash, so a key added after the last one needs a backslash on the line
 * before it.
 */
#pragma once
#include <string>
#include <vector>

#include "localization/Localization.h"
#include "platform/library/TextTableCheck.h"

// Every key of the game's string table, in the order of the class.
#define TOV_GAME_TEXT_KEYS(X)               \
    X(IDS_TR_GAMENAME)                      \
    X(IDS_TR_BONUS)                         \
    X(IDS_TR_PLAY)                          \
    X(IDS_TR_MORE_GAMES)                    \
    X(IDS_TR_NEXT)                          \
    X(IDS_TR_SKIP)                          \
    X(IDS_TR_PLAY_MORE)                     \
    X(IDS_TR_SHOW)                          \
    X(IDS_TR_RESET)                         \
    X(IDS_TR_REPLAY)                        \
    X(IDS_TR_PRINT)                         \
    X(IDS_TR_SAVE)                          \
    X(IDS_TR_MORE_GIRL_GAMES)               \
    X(IDS_TR_HELP)                          \
    X(IDS_TR_MENU)                          \
    X(IDS_TR_START)                         \
    X(IDS_TR_TIME)                          \
    X(IDS_TR_SCORE)                         \
    X(IDS_TR_HINT)                          \
    X(IDS_TR_HINTS)                         \
    X(IDS_TR_COOKING_GAMES)                 \
    X(IDS_TR_DRESS_UP_GAMES)                \
    X(IDS_TR_TIMES_UP)                      \
    X(IDS_TR_WELL_DONE)                     \
    X(IDS_TR_BACK)                          \
    X(IDS_TR_TRY_AGAIN)                     \
    X(IDS_TR_ON)                            \
    X(IDS_TR_OFF)                           \
    X(IDS_TR_DONE)                          \
    X(IDS_TR_PLAY_AGAIN)                    \
    X(IDS_TR_HAPPINESS_BAR)                 \
    X(IDS_TR_RANDOM)                        \
    X(IDS_TR_RATE_US)                       \
    X(IDS_TR_RATE_AND_COMMENT)              \
    X(IDS_TR_RATE_NOW)                      \
    X(IDS_TR_NOT_NOW)                       \
    X(IDS_TR_DO_NOT_ASK_AGAIN)              \
    X(IDS_TR_WALLPAPER_SUCCESS)             \
    X(IDS_TR_WALLPAPER_SAVED)               \
    X(IDS_TR_LOADING)                       \
    X(IDS_TR_PLEASE_WAIT)                   \
    X(IDS_TR_EXIT_THE_GAME)                 \
    X(IDS_TR_YES)                           \
    X(IDS_TR_NO)                            \
    X(IDS_TR_RESUME_THE_GAME)               \
    X(IDS_TR_LEAVE_THE_GAME)                \
    X(IDS_TR_TAP_HERE_TO_RESUME)            \
    X(IDS_TR_TAP)                           \
    X(IDS_TR_LEVEL)                         \
    X(IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME)    \
    X(IDS_TR_RATE_SORRY_TEXT)               \
    X(IDS_TR_RATE_LEAVE_YOUR_MESSAGE)       \
    X(IDS_TR_CANCEL)                        \
    X(IDS_TR_SEND)                          \
    X(IDS_TR_THANK_YOU)                     \
    X(IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME) \
    X(IDS_TR_RATE_SEND_COMMENT)             \
    X(IDS_TR_RATE_TYPE_YOUR_MESSAGE)        \
    X(IDS_TR_HISTORY)                       \
    X(IDS_TR_LOAD)                          \
    X(IDS_TR_WALLPAPER)                     \
    X(IDS_TR_PHOTO_ALBUM)                   \
    X(IDS_TR_OK)                            \
    X(IDS_TR_CLOSE)                         \
    X(IDS_TR_EASY)                          \
    X(IDS_TR_HARD)                          \
    X(IDS_TR_MEDIUM)                        \
    X(IDS_TR_CHOOSE_A_SLOT)                 \
    X(IDS_TR_CONTINUE)                      \
    X(IDS_TR_STORE)                         \
    X(IDS_TR_MARKET)                        \
    X(IDS_TR_CHOOSE_AN_IMAGE)               \
    X(IDS_TR_BACKGROUND)                    \
    X(IDS_TR_FANTASTIC)                     \
    X(IDS_TR_FABULOUS)                      \
    X(IDS_TR_GREAT_JOB)                     \
    X(IDS_TR_VERY_GOOD)                     \
    X(IDS_TR_NICE)                          \
    X(IDS_TR_AMAZING)                       \
    X(IDS_TR_AWESOME)                       \
    X(IDS_TR_EXCELLENT)                     \
    X(IDS_TR_GREAT_WORK)                    \
    X(IDS_TR_VERY_NICE)                     \
    X(IDS_TR_OVERWRITE)                     \
    X(IDS_TR_BEST_SCORE)                    \
    X(IDS_TR_WORLD_RANKING)                 \
    X(IDS_TR_RANK)                          \
    X(IDS_TR_NEWBIE)                        \
    X(IDS_TR_ROCKY)                         \
    X(IDS_TR_VETERAN)                       \
    X(IDS_TR_MASTER)                        \
    X(IDS_TR_GOD)                           \
    X(IDS_TR_SUPER_GOD)                     \
    X(IDS_TR_AVAILABLE_MINIGAMES)           \
    X(IDS_TR_CONGRATULATIONS)               \
    X(IDS_TR_GAME_OVER)                     \
    X(IDS_TR_TRASH)                         \
    X(IDS_TR_PAUSE)                         \
    X(IDS_TR_GOAL)                          \
    X(IDS_TR_TARGET)                        \
    X(IDS_TR_CHOOSE_MODE)                   \
    X(IDS_TR_CHOOSE_LEVEL)                  \
    X(IDS_TR_CHOOSE_RECIPE)                 \
    X(IDS_TR_TAP_TO_EAT)                    \
    X(IDS_TR_ARCADE_MODE)                   \
    X(IDS_TR_STEP)                          \
    X(IDS_TR_BUY)                           \
    X(IDS_TR_TOTAL_EARNINGS)                \
    X(IDS_TR_COINS)                         \
    X(IDS_TR_SECONDS)                       \
    X(IDS_TR_EARNINGS)                      \
    X(IDS_TR_BUY_TIME)                      \
    X(IDS_TR_DAY)                           \
    X(IDS_TR_NEW_ITEM)                      \
    X(IDS_TR_ARE_YOU_SURE)                  \
    X(IDS_TR_GOAL_OF_THE_DAY)               \
    X(IDS_TR_INSTRUCTIONS)                  \
    X(IDS_TR_WRONG)                         \
    X(IDS_TR_COMPLETED)                     \
    X(IDS_TR_COOKING)                       \
    X(IDS_TR_FACTORY)                       \
    X(IDS_TR_DECORATING)                    \
    X(IDS_TR_SHOP)                          \
    X(IDS_TR_FREE)                          \
    X(IDS_TR_ARCADE)                        \
    X(IDS_TR_STATS)                         \
    X(IDS_TR_INSTALL)                       \
    X(IDS_TR_PLAY_MODE)                     \
    X(IDS_TR_PARTY_MODE)                    \
    X(IDS_TR_LEADERBOARD)                   \
    X(IDS_TR_FAILED)                        \
    X(IDS_TR_BEST_TIME)                     \
    X(IDS_TR_CURRENT_TIME)                  \
    X(IDS_TR_NEXT_LEVEL)                    \
    X(IDS_TR_SAVED_SUCCESSFULLY)            \
    X(IDS_TR_WALLPAPER_SUCESSFULLY_SET)     \
    X(IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK) \
    X(IDS_TR_COMING_SOON)                   \
    X(IDS_TR_NEW_RECORD)                    \
    X(IDS_TR_GIVE_UP)                       \
    X(IDS_TR_MOVES)                         \
    X(IDS_TR_BEST)                          \
    X(IDS_TR_NEW)

namespace tov {

// The game's own string table: the 27 languages of GameLanguageList with their tables
// LocalizationGAMETITLE_<tag>, a picker of two columns aligned left, the start language
// chosen at construction and the English table as the reserve. Each key is a constant
// holding its own name (LOC.IDS_TR_PLAY is "IDS_TR_PLAY").
class LocalizationGAMETITLE : public Localization {
public:
// The # operator turns the name into a string literal, so X(IDS_TR_PLAY) becomes a constant
// IDS_TR_PLAY with the value "IDS_TR_PLAY". The semicolon is part of this macro because the list
// puts nothing between its entries. A static constexpr member is inline since C++17, so the
// constants need no definition in a source file. The macro is dropped right after its one use,
// which keeps the name from leaking into files that include this header.
#define TOV_DECLARE_KEY(name) static constexpr const char* name = #name;
    // A constant's value is the very text looked up in the tables, so renaming a key here also
    // changes what the table files must contain, and a table that keeps the old name no longer
    // answers for it. A name listed twice does not compile, since a class cannot declare the same
    // member twice. Code that uses a constant is checked by the compiler, while a key written as a
    // string literal is not. The order of the list has no effect on lookups; it only sets the
    // order of keys().
    TOV_GAME_TEXT_KEYS(TOV_DECLARE_KEY)
#undef TOV_DECLARE_KEY

    LocalizationGAMETITLE();

    // The one shared instance, made on first use (both names reach the same one).
    static LocalizationGAMETITLE& INS();
    // The first call through either name runs the constructor, which registers the languages and
    // reads the reserve table, so it costs far more than later calls. The result is a reference to
    // a static object that lives until the program ends; callers must not delete it.
    static LocalizationGAMETITLE& instance() {
        // This forwards instead of holding a static of its own, which would be a second object
        // with its own chosen language and its own dictionary.
        return INS();
    }

    // The keys above, in order.
    static const std::vector<std::string>& keys();
    // The keys the game shows; every table holds them (the others fall back to English).
    static const std::vector<std::string>& shownKeys();
    // Each language's table with the keys it must hold: all keys in the English reserve, the
    // shown ones in the others.
    static std::vector<TextTableCheck::Table> tables();
};

}  // namespace tov
