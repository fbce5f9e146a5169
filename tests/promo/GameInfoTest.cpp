/*
 * Checks the text forms in which promoted games are kept and compared. One table covers the
 * comparison of icon update stamps, one test writes a record to its cache text and reads it back,
 * and two more tables feed hand-written text to the record reader and to the key list reader. The
 * readers share one rule: an id must be a plain whole number, and anything else is dropped without
 * failing the caller.
 */
#include <gtest/gtest.h>

#include "promo/GameInfo.h"
#include "promo/MoreGamesCache.h"

namespace tov::testing {

struct NewerCase {
    const char* name;
    // Kept as text, since the cases include empty stamps and stamps with characters that are not
    // digits.
    std::string newer;
    std::string older;
    bool isNewer;
};

class IconUpdateTest : public ::testing::TestWithParam<NewerCase> {};

TEST_P(IconUpdateTest, UpdatesCompareDigitByDigitOverTheNewText) {
    const auto& c = GetParam();
    EXPECT_EQ(GameInfo::isNewerIcon(c.newer, c.older), c.isNewer);
}

// The first differing digit decides: 1765999999 is older than 1766000000 because 5 is below 6 in
// the fourth place, whatever the 9s after it say. A character that is not a digit, or a place past
// the end of the older text, counts as lower than 1, so "1a" equals "10" while "11" beats "1x".
// The walk ends with the new text, which is why "1" is not newer than "12" and an empty stamp is
// never newer.
INSTANTIATE_TEST_SUITE_P(Updates, IconUpdateTest,
                         ::testing::Values(NewerCase{"Equal", "1766000000", "1766000000", false},
                                           NewerCase{"LaterDigit", "1766000001", "1766000000", true},
                                           NewerCase{"EarlierDigit", "1765999999", "1766000000", false},
                                           NewerCase{"LongerNew", "12", "1", true},
                                           NewerCase{"ShorterNew", "1", "12", false},
                                           NewerCase{"NonDigitIsZero", "1a", "10", false},
                                           NewerCase{"DigitOverNonDigit", "11", "1x", true},
                                           NewerCase{"EmptyNew", "", "5", false},
                                           NewerCase{"FromNothing", "1", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The quotes in the title prove the escaping, and "0042" proves that the stamp stays text, as a
// number would lose its zeros. The key joins campaign and game id as "12_345". The loaded flag
// comes back, but the count of tries falls from 4 to 0, so a record read from the cache starts its
// tries afresh.
TEST(GameInfoTest, TheCacheFormKeepsTheRecordButNotItsDownloadState) {
    GameInfo info({.campaignId = 12,
                   .gameId = 345,
                   .title = "Cloud \"Knitters\"",
                   .icon = "http://127.0.0.1/i.png",
                   .iconLastUpdate = "0042",
                   .marketUrl = "https://store.example.invalid/x",
                   .priority = 3,
                   .featured = 1});
    info.icon_loaded = true;
    info.icon_load_try = 4;
    auto back = GameInfo::fromCacheText(info.cacheText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->key(), "12_345");
    EXPECT_EQ(back->game.title, info.game.title);
    EXPECT_EQ(back->game.icon, info.game.icon);
    EXPECT_EQ(back->game.iconLastUpdate, "0042");
    EXPECT_EQ(back->game.marketUrl, info.game.marketUrl);
    EXPECT_EQ(back->game.priority, 3);
    EXPECT_EQ(back->game.featured, 1);
    EXPECT_TRUE(back->icon_loaded);
    EXPECT_EQ(back->icon_load_try, 0);
}

struct CacheTextCase {
    const char* name;
    std::string text;
    bool read;
    // Compared only when the record is read at all.
    bool iconLoaded;
};

class GameInfoCacheTextTest : public ::testing::TestWithParam<CacheTextCase> {};

TEST_P(GameInfoCacheTextTest, OnlyRecordsWithWholeNumberIdsAreRead) {
    const auto& c = GetParam();
    auto info = GameInfo::fromCacheText(c.text);
    ASSERT_EQ(info.has_value(), c.read);
    if (info) {
        EXPECT_EQ(info->icon_loaded, c.iconLoaded);
    }
}

// Ids may be numbers or text made of digits, but a path, a sign or a missing id refuses the whole
// record. The loaded flag is stricter: only the JSON value true sets it, while "true" or 1 leaves
// it off and still keeps the record.
INSTANTIATE_TEST_SUITE_P(
    Texts, GameInfoCacheTextTest,
    ::testing::Values(
        CacheTextCase{"Loaded", R"({"campaign_id":1,"id_game":2,"icon_loaded":true})", true, true},
        CacheTextCase{"LoadedAsText", R"({"campaign_id":1,"id_game":2,"icon_loaded":"true"})", true, false},
        CacheTextCase{"LoadedAsOne", R"({"campaign_id":1,"id_game":2,"icon_loaded":1})", true, false},
        CacheTextCase{"IdsAsDigits", R"({"campaign_id":"1","id_game":"2"})", true, false},
        CacheTextCase{"PathInId", R"({"campaign_id":"../1","id_game":2})", false, false},
        CacheTextCase{"NegativeId", R"({"campaign_id":-1,"id_game":2})", false, false},
        CacheTextCase{"NoId", R"({"campaign_id":1})", false, false},
        CacheTextCase{"Array", "[1,2]", false, false},
        CacheTextCase{"NotJson", "{\"campaign_id\":1,", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
    const char* name;
    std::string text;
    // The keys expected back, in the order of the text.
    std::vector<std::string> keys;
};

class CacheListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(CacheListTest, OnlyKeysOfTwoWholeNumbersAreKept) {
    EXPECT_EQ(MoreGamesCache::parseList(GetParam().text), GetParam().keys);
}

// Pieces are judged one by one, so a bad one costs only itself: the 19-digit number is dropped and
// "1_2" after it is kept. Ids are rewritten from their numbers, which turns "011_0101" into
// "11_101", the same form that GameInfo::key gives.
INSTANTIATE_TEST_SUITE_P(Lists, CacheListTest,
                         ::testing::Values(ListCase{"Empty", "", {}},
                                           ListCase{"Two", "11_101,12_102", {"11_101", "12_102"}},
                                           ListCase{"LeadingZeros", "011_0101", {"11_101"}},
                                           ListCase{"PathPieces", "../11_101,11_../101,11/x_1,/1_1", {}},
                                           ListCase{"NotNumbers", "a_b,1_,_1,1_2_3,1-2", {}},
                                           ListCase{"TooLong", "1234567890123456789_1,1_2", {"1_2"}},
                                           ListCase{"EmptyPieces", ",,1_2,,", {"1_2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace tov::testing
