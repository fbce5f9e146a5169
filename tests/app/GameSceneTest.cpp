/*
 * Plays the game's scenes headless through Game::run and judges each run by its exit code, its
 * exact printed lines and the files it leaves. The fixture turns argument lists into options that
 * keep stored data in a scratch folder; the bots then play single stages, the whole game from
 * launch or the more-games demo. Other tests cover the frame figures, options refused with exit
 * code 2, and the scene registry. Stdout is captured around a run and must be fetched before the
 * next capture starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/PngCodec.h"
#include "platform/storage/Paths.h"
#include "stages/SceneRegistry.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() { Log::setEchoToStderr(false); }
    // The shared library outlives a Game, so it is dropped here and does not carry over into the
    // next test of the same process.
    ~GameSceneTest() override { Library::setShared(nullptr); }

    // Adds the scratch data folder to the arguments, the same one for each call in a test, so two
    // runs in one test share their stored data. Arguments that do not parse are reported as a
    // failure and give default options, which avoids dereferencing an empty result.
    CommandLine options(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        std::string error;
        auto parsed = CommandLine::parse(args, error);
        EXPECT_TRUE(parsed) << error;
        return parsed.value_or(CommandLine{});
    }

    test::TempDir dir;
};

// The last argument turns exceptions off: a missing or malformed file gives a discarded value, for
// which is_object() is false. Callers that index into the result check that first.
nlohmann::json readJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

std::shared_ptr<BitmapData> readPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration. A missing file reaches the decoder as zero bytes.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return PngCodec::decode(bytes, path.string());
}

TEST_F(GameSceneTest, AutoplayReachesTheHandOverAndShootsEveryStep) {
    fs::path shots = dir / "shots";
    auto run = options(
        {"--headless", "--scene", "hairsalon", "--autoplay", "--screenshots", shots.string(), "--seed", "7"});
    ::testing::internal::CaptureStdout();
    int code = Game(run).run();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // The whole of stdout is compared, so any other line printed during the run fails the test.
    EXPECT_EQ(printed, "work(\"cooking\", 2, 2)\n");

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(shots)) {
        // Pictures of 1000 bytes or less are left out, so an empty or cut-off file shows up as a
        // missing name.
        if (fs::file_size(entry.path()) > 1000) files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    // Directory order is unspecified, hence the sort. Of the 14 names, two sort ahead of the
    // steps, which leaves indexes 2 to 13 for steps 1 to 12. The assertion also guards the fixed
    // index below.
    ASSERT_EQ(files.size(), 14u);
    EXPECT_EQ(files.front(), "finished.png");
    EXPECT_EQ(files[2], "step-01-shampoo.png");
    EXPECT_EQ(files.back(), "step-12-hair-ornament.png");
}

// The dress-up bot dresses the mother, goes on to the show page and saves and prints the picture
// there (a headless run prints into a PDF file beside it); a second run saves and prints beside
// the first files instead of over them.
TEST_F(GameSceneTest, DressUpAutoplaySavesThePictureOfTheDressedScene) {
    fs::path shots = dir / "shots", saved = dir / "saved";
    // Both rounds use the same save folder, and the second expects the names with -1 because the
    // first round's files are still there. The order of the pairs therefore matters.
    for (auto [expected, printed] : {std::pair{"Tovaleen.jpg", "Tovaleen-print.pdf"},
                                     std::pair{"Tovaleen-1.jpg", "Tovaleen-print-1.pdf"}}) {
        auto run = options({"--headless", "--scene", "game3", "--autoplay", "--save-dir", saved.string(),
                            "--screenshots", shots.string(), "--window", "1920x1080"});
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(Game(run).run(), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "work(\"show\", 1, 1)\n");
        std::ifstream in(saved / expected, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        auto picture = JpegCodec::decode(bytes, expected);
        ASSERT_TRUE(picture) << expected;
        // The saved picture is 700x550 although the run has a 1920x1080 window: its size does not
        // follow the output.
        EXPECT_EQ(picture->width(), 700);
        EXPECT_EQ(picture->height(), 550);
        std::ifstream pdf(saved / printed, std::ios::binary);
        std::string head(5, '\0');
        // The read fails on a missing file or one shorter than five bytes, so the signature below
        // is not the only check.
        EXPECT_TRUE(pdf.read(head.data(), 5)) << printed;
        EXPECT_EQ(head, "%PDF-") << printed;
    }
    for (const char* shot :
         {"category-01-dress.png", "category-08-decoration.png", "dressed.png", "show-slid-in.png"})
        EXPECT_TRUE(fs::exists(shots / shot)) << shot;
}

// The leave run plays the dialog through and leaves by its yes.
TEST_F(GameSceneTest, TheLeaveRunShowsBothPanelsAndTheCurtainAndLeavesByYes) {
    fs::path shots = dir / "leave";
    ::testing::internal::CaptureStdout();
    int code =
        Game(options({"--headless", "--scene", "leave", "--autoplay", "--screenshots", shots.string()}))
            .run();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(printed, "exit\n");
    // Asking for the size of a missing file would throw; the existence test turns that into 0, and
    // the failure then names the picture.
    for (const char* name : {"resume.png", "leave.png", "curtain.png"})
        EXPECT_GT(fs::exists(shots / name) ? fs::file_size(shots / name) : 0, 1000u) << name;
}

TEST_F(GameSceneTest, TheKitchensAutoplayHandsOverToTheThirdStage) {
    ::testing::internal::CaptureStdout();
    // The printed hand-over names the stage that follows. The runs in these tests form a chain:
    // hairsalon gives cooking, cooking gives game1, game1 gives game2, game2 gives game3, and
    // game3 gives show.
    int code = Game(options({"--headless", "--scene", "cooking", "--autoplay", "--seed", "3"})).run();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(printed, "work(\"game1\", 2, 3)\n");
}

// The stage pages played by their bots through the game: the hand-over printed, exit 0, and
// every screenshot the bot names written.
struct PageRun {
    const char* scene;
    const char* handover;
    // Must be in sorted order, because the test sorts the names it finds and compares the two
    // lists whole.
    std::vector<std::string> shots;
};

// The parameter interface is mixed in because GameSceneTest already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class GamePageAutoplayTest : public GameSceneTest, public ::testing::WithParamInterface<PageRun> {};

TEST_P(GamePageAutoplayTest, ReachesItsHandOverAndShootsEachState) {
    fs::path shots = dir / "shots";
    auto run =
        options({"--headless", "--scene", GetParam().scene, "--autoplay", "--screenshots", shots.string()});
    ::testing::internal::CaptureStdout();
    int code = Game(run).run();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(printed, std::string(GetParam().handover) + "\n");
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(shots)) {
        if (fs::file_size(entry.path()) > 1000) files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    // An unexpected picture fails this as surely as a missing one, so a bot that gains a
    // screenshot needs its name added to the table.
    EXPECT_EQ(files, GetParam().shots);
}

// The scene becomes the test's name, so it may hold only letters, digits and underscores, and a
// scene can be listed only once.
INSTANTIATE_TEST_SUITE_P(Pages, GamePageAutoplayTest,
                         ::testing::Values(PageRun{"game1",
                                                   "work(\"game2\", 2, 4)",
                                                   {"end.png", "handover.png", "middle.png", "pinched.png",
                                                    "start.png"}},
                                           PageRun{"game2",
                                                   "work(\"game3\", 2, 5)",
                                                   {"end.png", "handover.png", "start.png",
                                                    "step-1-lotion.png", "step-4-heart.png"}}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The screens of one play from the start page: the map and every stage, the show page, and back.
std::string onePlay(int play) {
    std::string screens;
    // Each stage adds two lines, the map waiting for it and then the stage itself. With the show
    // page and the return to the start page, one play makes 12 lines.
    for (const char* stage : {"hairsalon", "cooking", "game1", "game2", "game3"})
        screens += std::string("screen: stage map, ") + stage + " waiting\nscreen: " + stage + "\n";
    return screens + "screen: show\nscreen: start, after play " + std::to_string(play) + "\n";
}

// From launch on the demo's local services: the consent popups answered as an adult, the preloader,
// the start page, the map and every stage, the picture saved and printed on the show page and
// replay, twice; each play's pictures in a folder of its own.
TEST_F(GameSceneTest, AutoplayFromLaunchPlaysTheWholeGameTwice) {
    fs::path shots = dir / "shots", saved = dir / "saved";
    auto run = options({"--headless", "--autoplay", "--demo", "--screenshots", shots.string(), "--seed", "7",
                        "--save-dir", saved.string()});
    ::testing::internal::CaptureStdout();
    int code = Game(run).run();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // Three lines lead up to the first start page, then come 12 for each play and the final
    // hand-over. The popups stand before both plays, so a second showing would break the match. No
    // --plays is given: two plays are the default.
    EXPECT_EQ(printed, "screen: preloader\nscreen: consent popups\nscreen: start\n" + onePlay(1) +
                           onePlay(2) + "work(\"start\", 1, 1)\n");
    for (const char* file : {"Tovaleen.jpg", "Tovaleen-1.jpg", "Tovaleen-print.pdf", "Tovaleen-print-1.pdf"})
        EXPECT_GT(fs::exists(saved / file) ? fs::file_size(saved / file) : 0, 1000u) << file;
    // A third picture would mean that a play had saved more than once.
    EXPECT_FALSE(fs::exists(saved / "Tovaleen-2.jpg"));
    for (const char* shot :
         {"play-1/consent.png", "play-1/preloader.png", "play-1/start.png", "play-1/map-page-0.png",
          "play-1/map-page-1.png", "play-1/map-page-2.png", "play-1/hairsalon/handover.png",
          "play-1/game3/show-slid-in.png", "play-2/start.png", "play-2/map-page-2.png",
          "play-2/cooking/handover.png", "play-2/game3/show-slid-in.png", "play-1/game1/start.png",
          "play-1/game2/start.png", "play-1/game2/handover.png"})
        EXPECT_GT(fs::exists(shots / shot) ? fs::file_size(shots / shot) : 0, 1000u) << shot;
    EXPECT_FALSE(fs::exists(shots / "play-2/consent.png")) << "the popups are answered once";
    // Stages name their pictures alike: none may replace the start page's or another stage's.
    auto bytes = [&](const char* shot) {
        // Reads a picture as raw bytes, so the comparisons below need no decoding. Equal bytes
        // would mean that two screens had left the same image under their separate names.
        std::ifstream in(shots / shot, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_NE(bytes("play-1/start.png"), bytes("play-1/game2/start.png"));
    EXPECT_NE(bytes("play-1/game1/start.png"), bytes("play-1/game2/start.png"));
    EXPECT_NE(bytes("play-1/hairsalon/handover.png"), bytes("play-1/cooking/handover.png"));
}

// The whole-game autoplay's frame figures, screen by screen: the screens as the bot prints them,
// every frame in the screen the bot had reached when it was painted, each screen's figures the
// sum of its frames. Times are the machine's: only the file's shape and counts are checked.
TEST_F(GameSceneTest, AutoplayFromLaunchRecordsTheFramesOfEachScreenItReaches) {
    fs::path stats = dir / "frames.json";
    auto run = options({"--headless", "--autoplay", "--demo", "--plays", "1", "--seed", "7", "--save-dir",
                        (dir / "saved").string(), "--window", "320x192", "--frame-stats", stats.string()});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Game(run).run(), 0);
    std::istringstream printed(::testing::internal::GetCapturedStdout());
    // The names after the eight characters of "screen: ". One play reaches 15 of them, all
    // different, because each map line names the stage it waits for and the last start page
    // carries its play number. That lets the maps below use the name as the key.
    std::vector<std::string> reached;
    for (std::string line; std::getline(printed, line);)
        if (line.starts_with("screen: ")) reached.push_back(line.substr(8));
    ASSERT_GT(reached.size(), 5u);

    const nlohmann::json figures = readJson(stats);
    ASSERT_TRUE(figures.is_object());
    const auto& screens = figures["summary"]["screens"];
    // Stops here if the counts differ, since the last loop indexes both lists with the same
    // number.
    ASSERT_EQ(screens.size(), reached.size()) << "each screen reached once";
    std::map<std::string, std::size_t> counted, drew;
    std::vector<std::string> painted;  // the screens in the order their frames came
    for (const auto& f : figures["frames"]) {
        // The key is checked first because reading an absent key from a constant JSON object is
        // undefined behaviour.
        ASSERT_TRUE(f.contains("screen")) << "the preloader is reached before the first frame";
        const std::string screen = f["screen"];
        ++counted[screen];
        // Adds 0 or 1. The entry is created even for a frame that drew nothing, so a screen
        // without drawing is counted as 0.
        drew[screen] += f["drew"].get<bool>();
        if (painted.empty() || painted.back() != screen) painted.push_back(screen);
    }
    EXPECT_EQ(painted.front(), "preloader");
    // Searches on from the last screen found, so the painted screens must follow the order in
    // which they were reached, though a reached screen may have no frame. With A, B, C reached,
    // painting A, C passes, while A, C, B fails at B.
    auto next = reached.begin();
    for (const std::string& screen : painted) {
        next = std::find(next, reached.end(), screen);
        ASSERT_NE(next, reached.end()) << screen << " painted out of the order the bot reached it";
    }
    for (std::size_t i = 0; i < reached.size(); ++i) {
        const auto& s = screens[i];
        EXPECT_EQ(s["screen"], reached[i]);
        // A screen without a frame is missing from the map; the index then yields 0, so its
        // summary entry must say 0 as well.
        EXPECT_EQ(s["frames"], counted[reached[i]]) << reached[i];
        EXPECT_EQ(s["drew"], drew[reached[i]]) << reached[i];
    }
    EXPECT_GT(counted["hairsalon"], 100u) << "the salon is played on its own screen";
}

// A second run on the data folder of the first: the stored answers skip the popups, and the run
// plays as far again.
TEST_F(GameSceneTest, ASecondAutoplayOnTheFirstRunsDataPlaysAgainWithoutThePopups) {
    // One set of options serves both runs, so the second finds the stored answers and the saved
    // picture of the first. The first run's output is fetched only to end its capture.
    auto run = options({"--headless", "--autoplay", "--demo", "--plays", "1", "--seed", "7", "--save-dir",
                        (dir / "saved").string()});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Game(run).run(), 0);
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Game(run).run(), 0);
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("consent popups"), std::string::npos) << printed;
    EXPECT_NE(printed.find("screen: hairsalon\n"), std::string::npos) << printed;
    // The play number starts again at 1 in the second run, while the saved file's number goes on
    // from what is in the folder.
    EXPECT_TRUE(printed.ends_with("\nscreen: start, after play 1\nwork(\"start\", 1, 1)\n")) << printed;
    EXPECT_TRUE(fs::exists(dir / "saved" / "Tovaleen-1.jpg"))
        << "the second picture is saved beside the first";
}

// More plays than the default print each play's resident memory on its return to the start page.
TEST_F(GameSceneTest, AutoplayOfMoreThanTwoPlaysPrintsTheMemoryOfEach) {
    auto run = options({"--headless", "--autoplay", "--demo", "--plays", "3", "--seed", "7", "--save-dir",
                        (dir / "saved").string()});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Game(run).run(), 0);
    std::string printed = ::testing::internal::GetCapturedStdout();
    std::smatch figure;
    std::string rest = printed;
    int plays = 0;
    // Each match is cut off the front of the rest before the next search. The pattern uses up the
    // newline on both sides, so two figure lines need another line between them; the screens of
    // the next play provide it.
    while (std::regex_search(rest, figure,
                             std::regex(R"(\nplay (\d+): rss (\d+) KiB, heap in use (\d+) KiB\n)"))) {
        // The expected number is counted up here, so the figures must come as 1, 2, 3 in that
        // order, and the total is checked after the loop.
        EXPECT_EQ(std::stoi(figure[1]), ++plays);
        EXPECT_GT(std::stol(figure[2]), 10 * 1024) << "a game's memory is more than 10 MiB";
        rest = figure.suffix();
    }
    EXPECT_EQ(plays, 3) << printed;
    // The first file has no number and the second has -1, so -2 belongs to the third play.
    EXPECT_TRUE(fs::exists(dir / "saved" / "Tovaleen-print-2.pdf"));
}

// A headless autoplay with a window size paints every frame at that size, records each one and
// shoots at that size. Times are the machine's: only the file's shape and counts are checked.
TEST_F(GameSceneTest, AutoplayWithAWindowSizeRecordsEveryPaintedFrameAndShootsAtThatSize) {
    fs::path shots = dir / "shots", stats = dir / "frames.json";
    auto run = options({"--headless", "--scene", "hairsalon", "--autoplay", "--screenshots", shots.string(),
                        "--seed", "7", "--window", "640x384", "--frame-stats", stats.string()});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Game(run).run(), 0);
    ::testing::internal::GetCapturedStdout();

    auto shot = readPng(shots / "finished.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 640);
    EXPECT_EQ(shot->height(), 384);

    const nlohmann::json figures = readJson(stats);
    ASSERT_TRUE(figures.is_object());
    const auto& frames = figures["frames"];
    const auto& summary = figures["summary"];
    ASSERT_GT(frames.size(), 100u);
    EXPECT_EQ(summary["output"]["width"], 640);
    EXPECT_EQ(summary["output"]["height"], 384);
    EXPECT_EQ(summary["all"]["frames"], frames.size());
    // The totals are worked out again from the single records and compared with the summary. Draws
    // and rasterisations add up, but cacheBytes is a level at one moment, so its summary figure is
    // the largest value and not a sum.
    std::size_t drew = 0, rasterisations = 0, peak = 0;
    for (const auto& f : frames) {
        drew += f["drew"].get<bool>();
        rasterisations += f["rasterisations"].get<std::size_t>();
        peak = std::max(peak, f["cacheBytes"].get<std::size_t>());
    }
    EXPECT_EQ(summary["drawing"]["frames"], drew);
    EXPECT_LT(drew, frames.size()) << "frames in which nothing changes draw nothing";
    EXPECT_EQ(summary["rasterisations"], rasterisations);
    EXPECT_EQ(summary["cachePeakBytes"], peak);
    EXPECT_TRUE(frames[0]["drew"].get<bool>());
    EXPECT_GT(frames[0]["rasterisations"].get<int>(), 0) << "the first frame rasterises the salon's art";
}

// --frame-stats alone paints at the stage's size, one record a frame; a file that cannot be
// written fails the run.
TEST_F(GameSceneTest, HeadlessFrameStatsHoldOneRecordAFrameAndAnUnwritableFileFailsTheRun) {
    fs::path stats = dir / "frames.json";
    EXPECT_EQ(Game(options({"--headless", "--scene", "hairsalon", "--frames", "12", "--frame-stats",
                            stats.string()}))
                  .run(),
              0);
    const nlohmann::json figures = readJson(stats);
    ASSERT_TRUE(figures.is_object());
    EXPECT_EQ(figures["frames"].size(), 12u);
    EXPECT_EQ(figures["summary"]["all"]["frames"], 12);
    EXPECT_EQ(figures["summary"]["output"]["width"], 1280);
    EXPECT_EQ(figures["summary"]["output"]["height"], 768);

    Library::setShared(nullptr);
    // The parent folder does not exist, so the file cannot be created. The run ends with 1, unlike
    // the 2 of options that are refused.
    fs::path unwritable = dir / "no-such-folder" / "frames.json";
    EXPECT_EQ(Game(options({"--headless", "--scene", "hairsalon", "--frames", "2", "--frame-stats",
                            unwritable.string()}))
                  .run(),
              1);
    EXPECT_FALSE(fs::exists(unwritable));
}

// An output over the decoders' pixel limit is not painted (nor allocated): the run goes on,
// says so once and records no frames.
TEST_F(GameSceneTest, AHeadlessOutputOverThePixelLimitIsNotPainted) {
    // 7680x4320 is the largest size the command line accepts, so the options parse and the limit
    // is met only when painting. The run still ends with 0 and writes its figures file, with an
    // empty list of frames.
    fs::path stats = dir / "frames.json";
    LogCapture log;
    EXPECT_EQ(Game(options({"--headless", "--scene", "hairsalon", "--frames", "3", "--window", "7680x4320",
                            "--frame-stats", stats.string()}))
                  .run(),
              0);
    EXPECT_TRUE(log.contains("[Host] frames are not painted: the output is image too large (7680 x 4320)"));
    EXPECT_EQ(readJson(stats)["frames"].size(), 0u);
}

// The options, and what the refusal says.
struct BadSceneOptions {
    std::vector<std::string> args;
    std::string says;
};

void PrintTo(const BadSceneOptions& bad, std::ostream* os) {
    for (const auto& arg : bad.args) *os << arg << ' ';
}

class GameSceneRefusalTest : public GameSceneTest, public ::testing::WithParamInterface<BadSceneOptions> {};

// These arguments parse without error, as the options helper expects; it is Game::run that turns
// down the scene or the combination. The message is looked for inside stderr, so other output may
// surround it.
TEST_P(GameSceneRefusalTest, IsRefusedWithExitTwoAndSaysWhy) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Game(options(GetParam().args)).run(), 2);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("tovaleen: " + GetParam().says), std::string::npos) << said;
}

// The first message lists the scenes in registry order, the same order the registry test further
// down expects. A new or moved scene changes both places.
INSTANTIATE_TEST_SUITE_P(
    BadSceneOptions, GameSceneRefusalTest,
    ::testing::Values(BadSceneOptions{{"--headless", "--scene", "kitchen-sink"},
                                      "no scene \"kitchen-sink\" to open (scenes: consent, leave, moregames, "
                                      "hairsalon, cooking, game1, game2, "
                                      "game3, show)"},
                      BadSceneOptions{{"--scene", "hairsalon", "--autoplay"},
                                      "--autoplay runs with --headless"},
                      BadSceneOptions{{"--autoplay"}, "--autoplay runs with --headless"},
                      BadSceneOptions{{"--headless", "--scene", "consent", "--autoplay"},
                                      "the scene \"consent\" has no bot to play it"},
                      BadSceneOptions{{"--headless", "--scene", "hairsalon", "--autoplay", "--plays", "3"},
                                      "--plays runs with --autoplay from launch (no --scene)"},
                      BadSceneOptions{{"--headless", "--plays", "3"},
                                      "--plays runs with --autoplay from launch (no --scene)"}));

// A screenshots folder that cannot be made: under a file, or where nobody may write.
class GameScreenshotsFolderTest : public GameSceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(GameScreenshotsFolderTest, IsRefusedWithExitTwoBeforeTheRun) {
    // An ordinary file takes the place of the parent folder, so no folder can be made below it,
    // whatever rights the user has.
    std::ofstream(dir / "file") << "not a folder";
    // The scratch path is not known when the parameters are listed, so "under-a-file" is only a
    // marker that is replaced here; the other parameter is used as the path itself.
    const std::string shots = GetParam() == "under-a-file" ? (dir / "file" / "shots").string() : GetParam();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int code =
        Game(options({"--headless", "--scene", "hairsalon", "--autoplay", "--screenshots", shots})).run();
    std::string said = ::testing::internal::GetCapturedStderr();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 2);
    // The check stops at the opening bracket, so the reason given after it is left open.
    EXPECT_NE(said.find("tovaleen: --screenshots " + shots + ": the folder cannot be made ("),
              std::string::npos)
        << said;
    EXPECT_EQ(printed, "") << "the bot never played";
}

INSTANTIATE_TEST_SUITE_P(Folders, GameScreenshotsFolderTest,
                         ::testing::Values("under-a-file", "/proc/tov-screenshots/shots"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(GameScenes, TheGameOpensItsConsentRunAndEveryStageByName) {
    SceneRegistry scenes = Game::scenes();
    // Compared as a list, so the order counts as well as the names.
    EXPECT_EQ(scenes.names(), (std::vector<std::string>{"consent", "leave", "moregames", "hairsalon",
                                                        "cooking", "game1", "game2", "game3", "show"}));
    for (const char* stage : {"hairsalon", "cooking", "game1", "game2", "game3", "show"}) {
        const SceneEntry* entry = scenes.find(stage);
        ASSERT_NE(entry, nullptr) << stage;
        // A stage needs a builder and a bot, and has no consent layer. The consent entry below is
        // the reverse, which fits the refusal above that it has no bot to play it.
        EXPECT_TRUE(entry->build && entry->bot && !entry->consentLayer) << stage;
        // The two dress-up entries, game3 and show, share one backdrop symbol; for the other
        // stages the name is empty.
        const bool dressUp = std::string(stage) == "game3" || std::string(stage) == "show";
        EXPECT_EQ(entry->backdrop, dressUp ? "DressUpScene" : "") << stage;
    }
    const SceneEntry* consent = scenes.find("consent");
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->consentLayer && !consent->build && !consent->bot);
    const SceneEntry* moreGames = scenes.find("moregames");
    ASSERT_NE(moreGames, nullptr);
    EXPECT_TRUE(moreGames->build && moreGames->bot && moreGames->localServices && !moreGames->consentLayer);
}

// The more-games demo against the local demo server: the panel with its 20 icons downloaded,
// scrolled to the end, a game tapped behind the parental gate, then both banners.
TEST_F(GameSceneTest, TheMoreGamesBotPlaysThePanelTheGateAndBothBanners) {
    // Sends the icon cache into the scratch folder. The setting holds for the whole process, so it
    // is reset straight after the run, before a failed ASSERT could leave the test early.
    Paths::setDocumentsDir(dir / "documents");
    fs::path shots = dir / "shots";
    auto run = options({"--headless", "--scene", "moregames", "--autoplay", "--kids-store", "--screenshots",
                        shots.string()});
    ::testing::internal::CaptureStdout();
    int code = Game(run).run();
    std::string printed = ::testing::internal::GetCapturedStdout();
    Paths::resetOverrides();
    EXPECT_EQ(code, 0) << printed;
    EXPECT_NE(printed.find("banners shown"), std::string::npos) << printed;
    for (const char* shot : {"moregames-loading.png", "moregames-top.png", "moregames-scrolled.png",
                             "moregames-gate.png", "banner-carousel.png", "banner-strip.png"}) {
        auto image = readPng(shots / shot);
        ASSERT_TRUE(image) << shot;
        EXPECT_EQ(image->width(), 1280) << shot;
    }
    EXPECT_TRUE(fs::exists(dir / "documents" / "kelvaromoreApps" / "11" / "101" / "ico.ibm"))
        << "the icons are cached for the next run";
}

// With no bot to finish the scene, the frame count ends the run.
TEST_F(GameSceneTest, HeadlessWithoutTheBotRunsItsFramesAndWritesTheScreenshot) {
    fs::path shot = dir / "salon.png";
    EXPECT_EQ(
        Game(options({"--headless", "--scene", "hairsalon", "--frames", "60", "--screenshot", shot.string()}))
            .run(),
        0);
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
}  // namespace tov
