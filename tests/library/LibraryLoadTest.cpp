/*
 * Checks what loading a library reports and when its art is parsed. Most mistakes are written as
 * JSON text in memory and matched against errors that begin with file, line and column; other
 * tests load real folders, or install a broken library while stderr is captured. The last two
 * tests render scenes and watch which SVG files are parsed and let go. They use ArtFiles objects
 * of their own, since parsed state stays with that object.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Stage.h"
#include "platform/library/AssetPaths.h"
#include "platform/render/Screenshot.h"
#include "tests/library/LibraryFixture.h"
#include "tests/support/TempDir.h"

namespace tov::test {
namespace {

class LibraryLoadTest : public LibraryFixture {
protected:
    // A file whose one symbol "Holder" has one layer with the given keyframe lines, which
    // start on line 3.
    static Library::Source holder(const std::string& keyframeLines) {
        // The line breaks here are part of the expected positions: a change to them moves every
        // "t.json:3:..." in the cases. Callers indent a keyframe by four spaces, which puts its
        // brace in column 5.
        return {"t.json", "{\"symbols\": [\n  {\"linkage\": \"Holder\", \"layers\": [{\"keyframes\": [\n" +
                              keyframeLines + "\n  ]}]}\n]}"};
    }
    static Library::Source symbols(const std::string& name, const std::string& lines) {
        return {name, "{\"symbols\": [\n" + lines + "\n]}"};
    }
};

TEST_F(LibraryLoadTest, EachKindOfMistakeIsReportedWithItsFileAndPosition) {
    // where is the file, line and column an error must start with, both counted from 1; says is a
    // piece of text that must occur in that same error.
    struct Case {
        std::vector<Library::Source> sources;
        std::string where;
        std::string says;
    };
    // A mistake about a whole symbol or keyframe is placed at its opening brace, one about a
    // single key at the key's opening quote. In the "tweeen" case the brace is in column 5,
    // "frame" fills columns 6 to 12, and after the colon, the value 1 and the comma the unknown
    // key opens in column 18. For the stray comma after "L" the position is the closing brace in
    // column 19, where a key was due. Changing the spacing of a case therefore changes its
    // expected column.
    const Case cases[] = {
        {{symbols("a.json", "  {\"linkage\": \"Same\"}"),
          symbols("b.json", "  {\"linkage\": \"Other\"},\n  {\"linkage\": \"Same\"}")},
         "b.json:3:3",
         "duplicate linkage name \"Same\" (first defined at a.json:2:3)"},
        {{holder("    {\"frame\": 1, \"symbol\": \"Nowhere\", \"name\": \"n\"}")},
         "t.json:3:5",
         "symbol \"Holder\": there is no symbol \"Nowhere\""},
        {{holder("    {\"frame\": 1, \"art\": \"kit/ui.svg#no_such_piece\"}")},
         "t.json:3:5",
         "the art file \"kit/ui.svg\" has no element \"no_such_piece\""},
        {{holder("    {\"frame\": 1, \"art\": \"kit/none.svg#x\"}")},
         "t.json:3:5",
         "cannot read the art file \"kit/none.svg\""},
        {{holder("    {\"frame\": 1, \"art\": \"kit/#x\"}")},
         "t.json:3:5",
         "cannot read the art file \"kit/\""},
        {{holder("    {\"frame\": 1, \"art\": \"../../secret.svg#x\"}")},
         "t.json:3:18",
         "must lie inside the art folder"},
        {{symbols("t.json",
                  "  {\"linkage\": \"A\", \"layers\": [{\"keyframes\": [\n    {\"frame\": 1, \"symbol\": "
                  "\"B\"}\n  ]}]},\n"
                  "  {\"linkage\": \"B\", \"layers\": [{\"keyframes\": [\n    {\"frame\": 1, \"symbol\": "
                  "\"A\"}\n  ]}]}")},
         "t.json:3:5",
         "symbol \"A\" contains itself: A > B > A"},
        {{symbols("t.json",
                  "  {\"linkage\": \"Self\", \"layers\": [{\"keyframes\": [\n    {\"frame\": 1, \"symbol\": "
                  "\"Self\"}\n  ]}]}")},
         "t.json:3:5",
         "symbol \"Self\" contains itself: Self > Self"},
        {{holder("    {\"frame\": 1, \"tweeen\": true}")}, "t.json:3:18", "unknown key \"tweeen\""},
        {{holder("    {\"frame\": 1, \"art\": \"kit/ui.svg#kit_lock\", \"tween\": \"bouncy\"}")},
         "t.json:3:48",
         "\"tween\" must be true, false or an ease"},
        {{holder("    {\"frame\": 4},\n    {\"frame\": 2}")}, "t.json:4:5", "must be in frame order"},
        {{holder("    {\"frame\": 1, \"hold\": 5, \"art\": \"kit/ui.svg#kit_lock\"},\n"
                 "    {\"frame\": 3, \"art\": \"kit/ui.svg#kit_lock\"}")},
         "t.json:3:5",
         "holds until frame 5, over the next keyframe at frame 3"},
        {{holder("    {\"frame\": 1, \"art\": \"kit/ui.svg#kit_lock\", \"tween\": true},\n"
                 "    {\"frame\": 5, \"art\": \"kit/ui.svg#kit_tile_check\"}")},
         "t.json:3:5",
         "the tween at frame 1 cannot reach element 1"},
        {{holder("    {\"frame\": 1, \"hold\": 2, \"art\": \"kit/ui.svg#kit_lock\", \"tween\": true},\n"
                 "    {\"frame\": 5, \"art\": \"kit/ui.svg#kit_lock\"}")},
         "t.json:3:5",
         "the tween at frame 1 needs a keyframe right after it"},
        {{holder("    {\"frame\": 1, \"art\": \"kit/ui.svg#kit_lock\", \"symbol\": \"Holder\"}")},
         "t.json:3:5",
         "not several"},
        {{holder("    {\"frame\": 1, \"name\": \"t\", \"field\": {\"text\": \"x\"}}")},
         "t.json:3:31",
         "a text field needs \"box\""},
        {{symbols("t.json", "  {\"linkage\": \"L\", \"frames\": 2, \"labels\": {\"late\": 3}}")},
         "t.json:2:44",
         "label \"late\" is on frame 3, past the last frame 2"},
        {{symbols("t.json", "  {\"linkage\": \"L\", \"frames\": \"ten\"}")},
         "t.json:2:20",
         "\"frames\" must be a whole number"},
        {{symbols("t.json", "  {\"linkage\": \"9lives\"}")}, "t.json:2:4", "is not a linkage name"},
        {{symbols("t.json", "  {\"linkage\": \"L\",}")}, "t.json:2:19", "syntax error"},
    };
    for (const auto& c : cases) {
        auto result = tryLoad(c.sources);
        EXPECT_FALSE(result.library) << c.says;
        // Other errors may stand beside the expected one, but position and text must match in one
        // and the same error. The ": " after the position keeps 3:5 from matching a column such as
        // 3:50.
        bool found = std::any_of(result.errors.begin(), result.errors.end(), [&](const std::string& e) {
            return e.rfind(c.where + ": ", 0) == 0 && e.find(c.says) != std::string::npos;
        });
        EXPECT_TRUE(found) << "expected " << c.where << ": ..." << c.says << "\ngot:\n"
                           << joined(result.errors);
    }
}

TEST_F(LibraryLoadTest, ProblemsOfAllFilesAreReportedTogether) {
    auto result = tryLoad({symbols("a.json", "  {\"linkage\": 5}"),
                           symbols("b.json", "  {\"linkage\": \"B\", \"extra\": 1}"),
                           symbols("c.json", "  {\"linkage\": \"C\"}")});
    EXPECT_FALSE(result.library);
    // The sound third file adds no error, and the two faulty ones are reported in the order the
    // sources were given.
    ASSERT_EQ(result.errors.size(), 2u) << joined(result.errors);
    EXPECT_EQ(result.errors[0].rfind("a.json:2:4: \"linkage\" must be a text", 0), 0u) << result.errors[0];
    EXPECT_EQ(result.errors[1].rfind("b.json:2:20: symbol \"B\": unknown key \"extra\"", 0), 0u)
        << result.errors[1];
}

TEST_F(LibraryLoadTest, ASymbolThatWouldBuildTooManyObjectsIsRefused) {
    // Five levels, each holding twelve of the level below: 12^5 objects for one instance.
    std::string lines =
        "  {\"linkage\": \"L0\", \"layers\": [{\"keyframes\": [{\"frame\": 1, \"art\": "
        "\"kit/ui.svg#kit_lock\"}]}]}";
    for (int level = 1; level <= 5; ++level) {
        std::string elements;
        // The comma goes before every element but the first, since JSON allows none after the
        // last.
        for (int i = 0; i < 12; ++i)
            elements += std::string(i ? ", " : "") + "{\"symbol\": \"L" + std::to_string(level - 1) + "\"}";
        lines += ",\n  {\"linkage\": \"L" + std::to_string(level) +
                 "\", \"layers\": [{\"keyframes\": [{\"frame\": 1, \"elements\": [" + elements + "]}]}]}";
    }
    auto result = tryLoad({symbols("t.json", lines)});
    EXPECT_FALSE(result.library);
    ASSERT_EQ(result.errors.size(), 1u) << joined(result.errors);
    EXPECT_EQ(result.errors[0], "t.json:7:3: symbol \"L5\" would build more than 200000 objects at once");
}

TEST_F(LibraryLoadTest, AFolderIsReadInNameOrderAndAMissingFolderIsAnError) {
    // Reads the game's own library folder, so this test also fails when a shipped library file has
    // an error.
    auto result = Library::load(assets() / "library", art());
    ASSERT_TRUE(result.library) << joined(result.errors);
    // The file of each symbol, in the order the symbols were read.
    std::vector<std::string> files;
    for (const auto& symbol : result.library->symbols()) {
        // Cuts the position off: adding 5 to the place of ".json:" keeps ".json" and drops the
        // colon with the line and column after it.
        std::string file = symbol.where.substr(0, symbol.where.find(".json:") + 5);
        // A file is added only where it differs from the one before, so a file whose symbols were
        // split by another file's would appear twice and fail the checks below.
        if (files.empty() || files.back() != file) files.push_back(file);
    }
    // With a single file the order check would hold without proving anything.
    ASSERT_GT(files.size(), 1u);
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end())) << joined(files);
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size()) << joined(files);

    auto missing = Library::load(assets() / "no-such-folder", art());
    EXPECT_FALSE(missing.library);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("cannot read the library folder"), std::string::npos)
        << missing.errors[0];
}

// The console is where the log echoes too: each error must reach it once, and the log still
// keeps it.
TEST_F(LibraryLoadTest, AGameLibraryWithErrorsIsShownOnceOnTheConsoleAndKeptInTheLog) {
    TempDir root;
    std::filesystem::create_directories(root / "library");
    // The text breaks off after a stray comma, which is a syntax error. The stream is a temporary,
    // so the file is flushed and closed at the end of this statement, before it is loaded.
    std::ofstream(root / "library" / "kit.json") << "{\"symbols\": [,";
    // Points the game's asset lookup at the temporary folder. The environment belongs to the whole
    // process, so the variable is removed again before the checks.
    setenv("TOV_ASSET_DIR", root.path().c_str(), 1);
    // The fixture switches the echo off. It has to be on here, because an error printed both by
    // the log and by the install would otherwise not show up as a duplicate.
    Log::setEchoToStderr(true);

    testing::internal::CaptureStderr();
    // The stream passed in is stderr as well, so the capture holds both the direct output and the
    // log's echo.
    bool installed = Library::installGameLibrary(std::cerr);
    std::string console = testing::internal::GetCapturedStderr();
    Log::setEchoToStderr(false);
    unsetenv("TOV_ASSET_DIR");

    EXPECT_FALSE(installed);
    EXPECT_FALSE(Library::shared());
    const std::string where = (root / "library" / "kit.json").string() + ":";
    std::size_t shown = 0;
    // Each search starts one character after the last match, so every occurrence of the file's
    // path is counted, whichever route printed it.
    for (std::size_t at = console.find(where); at != std::string::npos; at = console.find(where, at + 1))
        ++shown;
    EXPECT_EQ(shown, 1u) << console;
    EXPECT_NE(console.find("has errors"), std::string::npos) << console;
    EXPECT_NE(console.find(": syntax error"), std::string::npos) << console;
    EXPECT_TRUE(log.contains("[Library] " + where)) << joined(log.lines());
}

}  // namespace
}  // namespace tov::test

namespace tov::test {
namespace {

// Loading the game's library checks every art reference without librsvg parsing a file; a
// scene drawn parses the files of its own art and no other.
TEST_F(LibraryLoadTest, ArtFilesAreParsedWhenTheirArtIsFirstDrawn) {
    // The fixture's shared art() would not do: files drawn by earlier tests in the same process
    // could be parsed already, and the checks for unparsed files would fail.
    auto files = std::make_shared<ArtFiles>(assets() / "art");
    auto result = Library::load(AssetPaths::at(assets()).library, files);
    ASSERT_TRUE(result.library) << joined(result.errors);
    const char* salon[] = {"salon/background.svg", "salon/figure.svg"};
    const char* elsewhere[] = {"flags/flags.svg", "kit/consent.svg", "kit/picker.svg"};
    for (const char* file : salon) EXPECT_FALSE(files->get(file)->parsed()) << file;
    for (const char* file : elsewhere) EXPECT_FALSE(files->get(file)->parsed()) << file;

    auto stage = std::make_shared<Stage>();
    stage->addChild(result.library->createDrawn("HairSalonScene"));
    // Capturing renders the stage, which is what should bring the parsing about. Before this the
    // scene has only been built.
    Screenshot::capture(*stage, 320, 192);
    for (const char* file : salon) EXPECT_TRUE(files->get(file)->parsed()) << file;
    for (const char* file : elsewhere) EXPECT_FALSE(files->get(file)->parsed()) << file;
}

// When the screen changes, the files no art on stage draws from are let go, and parsed again
// when their art is shown again, drawing the same; a file whose art is on stage is never let go.
TEST_F(LibraryLoadTest, ArtOffStageIsLetGoAndParsedAgainWhenShown) {
    // Starts from art files of its own, with nothing parsed, so that the counts of released files
    // depend on this test alone.
    auto files = std::make_shared<ArtFiles>(assets() / "art");
    auto result = Library::load(AssetPaths::at(assets()).library, files);
    ASSERT_TRUE(result.library) << joined(result.errors);
    const char* salon[] = {"salon/background.svg", "salon/figure.svg"};
    const char* flags = "flags/flags.svg";
    auto stage = std::make_shared<Stage>();
    auto scene = result.library->createDrawn("HairSalonScene");
    stage->addChild(scene);
    stage->addChild(result.library->createDrawn("LangFlag"));
    auto first = Screenshot::capture(*stage, 320, 192);
    // The return value is the number of files let go. The scene and the flag between them use
    // every file parsed so far, so it must be zero.
    EXPECT_EQ(result.library->releaseArtOutside(*stage), 0u) << "all the art parsed is on stage";
    for (const char* file : salon) EXPECT_TRUE(files->get(file)->parsed()) << file;
    EXPECT_TRUE(files->get(flags)->parsed());

    // The local pointer still keeps the scene alive, so what counts for the release is being on
    // stage, not whether a clip using the art exists.
    stage->removeChild(scene.get());
    // At least the two listed files must go; the scene may draw from others too, so the exact
    // number is left open.
    EXPECT_GE(result.library->releaseArtOutside(*stage), std::size(salon));
    for (const char* file : salon) EXPECT_FALSE(files->get(file)->parsed()) << file;
    EXPECT_TRUE(files->get(flags)->parsed()) << "the flag is still on stage";
    EXPECT_EQ(result.library->releaseArtOutside(*stage), 0u) << "nothing is let go twice";

    // Index 0 puts the scene back beneath the flag, as in the first picture. Added on top, it
    // could cover the flag and make the pictures differ.
    stage->addChildAt(scene, 0);
    auto again = Screenshot::capture(*stage, 320, 192);
    for (const char* file : salon) EXPECT_TRUE(files->get(file)->parsed()) << file;
    // Both pictures are dereferenced in the loop, so the test stops here if either capture failed.
    ASSERT_TRUE(first && again);
    int differing = 0;
    for (int y = 0; y < 192; ++y) {
        // Each comparison adds 0 or 1, so the sum is the number of pixels that differ. None may:
        // art parsed again has to draw exactly the same.
        for (int x = 0; x < 320; ++x) differing += first->getPixel32(x, y) != again->getPixel32(x, y);
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace tov::test
