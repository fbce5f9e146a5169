/*
 * Exercises the panel's icon queue and its cache on disk. Most cache tests have several runs:
 * cacheGames() fills the files and drops the panel, and a new makePanel() starts from what is on
 * disk. A list from the server is then merged into the shown games, with changed or missing icons
 * queued for download. Downloads are counted in frames, and a decoded icon appears after
 * waitForDecoding() and one more step.
 */
#include <filesystem>

#include "platform/storage/LengthPrefixedFile.h"
#include "tests/promo/MoreGamesFixture.h"

namespace tov::testing {

class MoreGamesAppTest : public MoreGamesFixture {
protected:
    // Asks the live panel for its folder, so this and the two paths built on it need a panel that
    // has not been reset.
    std::filesystem::path cacheFolder() const { return panel->cache().folder(); }
    std::filesystem::path listFile() const { return cacheFolder() / (std::string("list_") + kKey + ".jsn"); }
    // The folder 7 is the campaign of the games that list() makes, the same 7 as in "7_1"; below
    // it comes one folder per game.
    std::filesystem::path gameFile(int game, const char* name) const {
        return cacheFolder() / "7" / std::to_string(game) / name;
    }

    // A first run that downloads and caches every icon of n games.
    void cacheGames(int n) {
        makePanel();
        panel->newGamesListFromServer(list(n));
        ASSERT_TRUE(runUntil([&] { return allIconsShown(); }));
        panel.reset();
    }
};

TEST_F(MoreGamesAppTest, TwoQueuedIconsStartAfter30And45Frames) {
    makePanel();
    panel->newGamesListFromServer(list(2));
    ASSERT_EQ(panel->iconQueue().size(), 2u);
    std::vector<int> firstAsked(2, 0);
    // Frames count from 1 so that 0 can mean not asked yet. Waiting inside the loop puts the
    // server's record in the frame that sent the request: 30 for the first icon, 15 frames later
    // for the second.
    for (int frame = 1; frame <= 50; ++frame) {
        h.advanceFrames(1);
        if (http->pendingCount()) {
            ASSERT_TRUE(test::waitUntilAnswered(*http));
        }
        for (int i = 0; i < 2; ++i)
            if (!firstAsked[i] &&
                !server.requestsTo("/images/uploads/icon-" + std::to_string(i + 1) + ".png").empty())
                firstAsked[i] = frame;
    }
    EXPECT_EQ(firstAsked, (std::vector<int>{30, 45}));
}

TEST_F(MoreGamesAppTest, AFailedDownloadIsTriedAgainAtGrowingIntervals) {
    makePanel();
    auto games = list(1);
    games.games[0].icon = server.url("/images/uploads/missing.png");
    panel->newGamesListFromServer(games);
    std::vector<int> startedAt;
    // The waits are 30 frames before the first attempt, then 30, 60 and 90 after the failures, so
    // the attempts fall on 30, 60, 120 and 210.
    for (int frame = 1; frame <= 30 + 30 + 60 + 90; ++frame) {
        h.advanceFrames(1);
        if (panel->downloading(*panel->getGameInfo(0))) startedAt.push_back(frame);
        if (http->pendingCount()) {
            ASSERT_TRUE(test::waitUntilAnswered(*http));
        }
    }
    // Each attempt is seen in the frame it starts; its failure arrives at the next step.
    EXPECT_EQ(startedAt, (std::vector<int>{30, 60, 120, 210}));
    EXPECT_FALSE(panel->getGameInfo(0)->icon_loaded);
}

TEST_F(MoreGamesAppTest, ARunWithoutNetworkShowsTheCachedListWithItsIcons) {
    cacheGames(5);
    // Neither a client nor a server is left, so what the second run shows must come from the
    // files.
    HttpClient::setCurrent(nullptr);
    server.stop();
    makePanel();
    ASSERT_TRUE(panel->hasGames());
    EXPECT_EQ(panel->viewList(), (std::vector<std::string>{"7_1", "7_2", "7_3", "7_4", "7_5"}));
    EXPECT_EQ(panel->getGameInfo(4)->game.title, "Game 5");
    EXPECT_TRUE(panel->iconQueue().empty()) << "nothing to download";
    panel->waitForDecoding();
    h.advanceFrames(1);
    EXPECT_TRUE(allIconsShown());
    EXPECT_EQ(panel->getGameInfo(2)->icon_bmp->width(), 24);
}

struct ChangeCase {
    const char* name;
    std::string update;
    int featured;
    bool downloadsAgain;
};

class MoreGamesChangeTest : public MoreGamesAppTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(MoreGamesChangeTest, ANewerIconOrAFeaturedChangeDownloadsAgain) {
    const auto& c = GetParam();
    cacheGames(3);
    makePanel();
    panel->waitForDecoding();
    h.advanceFrames(1);
    // Only game 2 is altered, so a queue size of 1 or 0 tells whether its change was noticed.
    auto next = list(3, 0, "100");
    next.games[1].iconLastUpdate = c.update;
    next.games[1].featured = c.featured;
    panel->newGamesListFromServer(next);
    const GameInfo* second = panel->getGameInfo(1);
    EXPECT_EQ(panel->iconQueue().size(), c.downloadsAgain ? 1u : 0u);
    EXPECT_EQ(second->icon_bmp != nullptr, !c.downloadsAgain) << "a kept record keeps its icon";
    // A replaced record takes the new featured value and loses its icon until the download is
    // done. A kept one stays at the 0 it was cached with.
    EXPECT_EQ(second->game.featured, c.downloadsAgain ? c.featured : 0);
    if (c.downloadsAgain) {
        ASSERT_TRUE(runUntil([&] { return allIconsShown(); }));
        auto cached = LengthPrefixedFile::read(gameFile(2, MoreGamesCache::INFO_FILE));
        ASSERT_TRUE(cached);
        EXPECT_NE(cached->find("\"icon_last_update\":\"" + c.update + "\""), std::string::npos);
    }
}

// The results fit a comparison from the left with missing digits taken as 0: cached "100" against
// "1001" reads as 1000 against 1001 and is newer, while "1000" comes out equal, though it is
// larger as a number.
INSTANTIATE_TEST_SUITE_P(Changes, MoreGamesChangeTest,
                         ::testing::Values(ChangeCase{"EqualUpdate", "100", 0, false},
                                           ChangeCase{"OlderUpdate", "099", 0, false},
                                           ChangeCase{"NewerUpdate", "101", 0, true},
                                           ChangeCase{"LongerUpdate", "1001", 0, true},
                                           ChangeCase{"LongerWithZero", "1000", 0, false},
                                           ChangeCase{"FeaturedNow", "100", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoreGamesAppTest, TheListFileFollowsTheServerAndTheDisplayKeepsItsOrder) {
    cacheGames(3);
    makePanel();
    auto next = list(4);
    // Games 1, 2, 3, 4 become 3, 2, 1, 4 and, without game 2, end as 3, 1, 4. The total follows,
    // since it limits how many are taken. The file gets this order, while the display still shows
    // game 2.
    std::swap(next.games[0], next.games[2]);
    next.games.erase(next.games.begin() + 1);  // game 2 is no longer sent
    next.total = 3;
    panel->newGamesListFromServer(next);
    EXPECT_EQ(panel->viewList(), (std::vector<std::string>{"7_1", "7_2", "7_3", "7_4"}))
        << "known games keep their place, a new one is appended";
    EXPECT_EQ(LengthPrefixedFile::read(listFile()), "7_3,7_1,7_4");
}

TEST_F(MoreGamesAppTest, OnlyTheFirstTotalGamesAreTaken) {
    makePanel();
    auto games = list(5);
    games.total = 2;
    panel->newGamesListFromServer(games);
    EXPECT_EQ(panel->viewList(), (std::vector<std::string>{"7_1", "7_2"}));
    // A negative total takes no games, and the two already shown stay.
    games.total = -3;
    panel->newGamesListFromServer(games);
    EXPECT_EQ(panel->viewList().size(), 2u);
}

struct DamageCase {
    const char* name;
    const char* file;  // "list", or a game file of game 2
    std::string bytes;
    std::vector<std::string> shownAtStart;
};

class MoreGamesDamageTest : public MoreGamesAppTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(MoreGamesDamageTest, ADamagedCacheFileRecoversAtTheNextList) {
    const auto& c = GetParam();
    cacheGames(3);
    makePanel();
    // Worked out while the panel is alive, because the path comes from its cache; the panel is
    // gone before the bytes are replaced.
    const auto file = std::string(c.file) == "list" ? listFile() : gameFile(2, c.file);
    panel.reset();
    test::putBytes(file, c.bytes);

    makePanel();
    EXPECT_EQ(panel->viewList(), c.shownAtStart);
    // The server's list restores what the damage removed, and the offline run below proves that
    // the repair reached the disk.
    panel->newGamesListFromServer(list(3));
    ASSERT_TRUE(runUntil([&] { return allIconsShown(); }));
    panel.reset();

    HttpClient::setCurrent(nullptr);
    makePanel();
    EXPECT_EQ(panel->viewList(), (std::vector<std::string>{"7_1", "7_2", "7_3"}));
    panel->waitForDecoding();
    h.advanceFrames(1);
    EXPECT_TRUE(allIconsShown()) << "the next run has the whole cache again";
}

// List and info files begin with a two-byte length. ListPrefixLies claims 32767 bytes where 7
// follow, and ListTruncated ends inside the prefix. The other prefixes are true, 11, 3 and 29, so
// it is the content that is refused. Lengths are passed to std::string because a zero byte would
// end the text early. A bad list hides all games, a bad info file hides game 2, and a bad icon
// hides none.
INSTANTIATE_TEST_SUITE_P(
    Files, MoreGamesDamageTest,
    ::testing::Values(
        DamageCase{"ListPrefixLies",
                   "list",
                   std::string("\x7F\xFF"
                               "7_1,7_2",
                               9),
                   {}},
        DamageCase{"ListTruncated", "list", std::string("\x00", 1), {}},
        DamageCase{"ListOfGarbage", "list", std::string("\x00\x0B../../x_1,y", 13), {}},
        DamageCase{"InfoNotJson", MoreGamesCache::INFO_FILE, std::string("\x00\x03{{{", 5), {"7_1", "7_3"}},
        DamageCase{"InfoOfAnotherGame",
                   MoreGamesCache::INFO_FILE,
                   std::string("\x00\x1D{\"campaign_id\":7,\"id_game\":9}", 31),
                   {"7_1", "7_3"}},
        DamageCase{"IconNotAnImage", MoreGamesCache::ICON_FILE, "not a picture", {"7_1", "7_2", "7_3"}},
        DamageCase{"IconEmpty", MoreGamesCache::ICON_FILE, "", {"7_1", "7_2", "7_3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoreGamesAppTest, AnAnswerThatIsNotAnImageIsDownloadedAgain) {
    makePanel();
    test::putBytes(temp / "icons" / "bad.png", "<html>not found</html>");
    auto games = list(1);
    games.games[0].icon = server.url("/images/uploads/bad.png");
    panel->newGamesListFromServer(games);
    // A second try shows that the undecodable answer counted as a failure; the game stays queued
    // and gets no info file.
    ASSERT_TRUE(runUntil([&] { return panel->getGameInfo(0)->icon_load_try >= 2; }, 200));
    EXPECT_FALSE(panel->getGameInfo(0)->icon_loaded);
    EXPECT_EQ(panel->iconQueue().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(gameFile(1, MoreGamesCache::INFO_FILE)));
}

TEST_F(MoreGamesAppTest, TheCacheGoesToTheDocumentsFolderOnlyWhenItCanBeWritten) {
    makePanel();
    EXPECT_TRUE(panel->cache().externalWrite());
    EXPECT_EQ(cacheFolder(), temp / "documents" / MoreGamesApp::DIRECTORY);
    panel.reset();
    // A plain file stands where the folder should be, so no directory can be made under it and the
    // cache falls back to the data folder.
    test::putBytes(temp / "blocked", "a file where the documents folder should be");
    Paths::setDocumentsDir(temp / "blocked");
    makePanel();
    EXPECT_FALSE(panel->cache().externalWrite());
    EXPECT_EQ(cacheFolder(), temp / "data" / MoreGamesApp::DIRECTORY);
}

}  // namespace tov::testing
