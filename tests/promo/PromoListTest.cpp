/*
 * Checks how JSON from the promo service becomes a PromoList. Ids are tested alone through
 * wholeNumber, then whole documents go through parse, which is lenient with single entries and
 * fields but refuses a document without a games array. The Kind passed to parse decides which
 * field names are read.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "promo/PromoList.h"

namespace tov::testing {

// Ids become cache folder names later, so only whole numbers pass.
struct IdCase {
    const char* name;
    const char* json;
    // Empty when the value must be refused.
    std::optional<std::int64_t> id;
};

class PromoListIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(PromoListIdTest, OnlyWholeNumbersAreIds) {
    EXPECT_EQ(PromoList::wholeNumber(nlohmann::json::parse(GetParam().json)), GetParam().id);
}

// Text of digits passes and loses its leading zeros, so "0042" is 42, but a sign is refused. The
// nineteen-digit text would still fit in 64 signed bits and is refused for its length, while
// 18446744073709551615 is beyond that range.
INSTANTIATE_TEST_SUITE_P(
    Ids, PromoListIdTest,
    ::testing::Values(IdCase{"Number", "42", 42}, IdCase{"Digits", "\"0042\"", 42},
                      IdCase{"Negative", "-3", std::nullopt}, IdCase{"Fraction", "1.5", std::nullopt},
                      IdCase{"PathStep", "\"../7\"", std::nullopt},
                      IdCase{"SignedText", "\"+7\"", std::nullopt}, IdCase{"EmptyText", "\"\"", std::nullopt},
                      IdCase{"TooLong", "\"1234567890123456789\"", std::nullopt},
                      IdCase{"Huge", "18446744073709551615", std::nullopt},
                      IdCase{"Null", "null", std::nullopt}, IdCase{"Object", "{}", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PromoListTest, EntriesWithoutWholeNumberIdsOrOfTheWrongKindAreSkipped) {
    Log::setEchoToStderr(false);
    // Has to exist before parse runs in order to catch its log line.
    LogCapture log;
    auto list = PromoList::parse(nlohmann::json::parse(R"({"total": "3", "games": [
        {"campaign_id": 4, "id_game": 9, "title": 5, "icon_url": "a.png", "featured": 1},
        "text", 7, null,
        {"campaign_id": "x/..", "id_game": 1},
        {"campaign_id": 4},
        {"campaign_id": "5", "id_game": "10", "title": "Cloud Knitters", "priority": "high"}]})"),
                                 PromoList::Kind::MoreApps);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->total, 0) << "a total that is not a number counts as none";
    // Of seven entries two stay. The text, the 7, the null, the entry with "x/.." and the one
    // without a game id make the five skipped ones.
    ASSERT_EQ(list->games.size(), 2u);
    // A field of the wrong type does not cost the entry its place: the title 5 becomes empty, and
    // the priority "high" becomes 0 further down.
    EXPECT_EQ(list->games[0].title, "");
    EXPECT_EQ(list->games[0].featured, 1);
    EXPECT_EQ(list->games[1].title, "Cloud Knitters");
    EXPECT_EQ(list->games[1].priority, 0);
    EXPECT_EQ(list->impressionList(), "4_9,5_10");
    EXPECT_TRUE(log.contains("skipped 5 game entries"));
}

TEST(PromoListTest, ListsWithoutAGamesArrayAreNoLists) {
    // In turn: no games field, games as an object, an array at the top, and a bare string.
    for (const char* json : {R"({"total": 2})", R"({"games": {}})", R"([1, 2])", R"("games")"})
        EXPECT_FALSE(PromoList::parse(nlohmann::json::parse(json), PromoList::Kind::Campaigns)) << json;
}

TEST(PromoListTest, CampaignsNameTheirGameIdDifferently) {
    // The entry carries both game_id 8 and id_game 99, so reading the other kind's field would
    // show up as 99.
    auto list = PromoList::parse(nlohmann::json::parse(R"({"total": 1, "games": [
        {"campaign_id": 3, "game_id": 8, "name": "Sandcastle Crabs", "icon": "g.png", "id_game": 99}]})"),
                                 PromoList::Kind::Campaigns);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->games.size(), 1u);
    EXPECT_EQ(list->games[0].gameId, 8);
    EXPECT_EQ(list->games[0].title, "Sandcastle Crabs");
    EXPECT_EQ(list->games[0].icon, "g.png");
}

}  // namespace tov::testing
