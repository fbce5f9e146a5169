/*
 * Checks how a sound manifest becomes a table of names. The parse tests pass in JSON text and a
 * folder, then read back the entries and a list of problems without touching the disk. The load
 * test writes a real manifest and looks for the problems in the log. Bad input costs entries and
 * yields a message, not an exception.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/sound/SoundLibrary.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

TEST(SoundLibraryTest, MapsEveryNameToAFileBesideTheManifest) {
    std::vector<std::string> problems;
    const SoundLibrary library = SoundLibrary::parse(
        R"({"sounds": [{"name": "BGM", "file": "BGM.wav", "loop": true, "about": "tune"},
                       {"name": "tick", "file": "fx/tick.wav"}]})",
        "/assets/sounds", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(library.names(), (std::vector<std::string>{"BGM", "tick"}));
    const SoundLibrary::Entry* bgm = library.find("BGM");
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->path, "/assets/sounds/BGM.wav");
    EXPECT_TRUE(bgm->loop);
    EXPECT_EQ(bgm->about, "tune");
    // The subfolder stays in the joined path. This entry leaves out loop, which then reads as
    // false.
    EXPECT_EQ(library.find("tick")->path, "/assets/sounds/fx/tick.wav");
    EXPECT_FALSE(library.find("tick")->loop);
    // An unknown name gives a null pointer, so a caller has to test the result.
    EXPECT_EQ(library.find("other"), nullptr);
}

TEST(SoundLibraryTest, BadEntriesAreReportedAndTheGoodOnesKept) {
    struct Case {
        const char* json;
        const char* problem;
        std::size_t kept;
    };
    // 1e99999 is well-formed JSON but too large for a double, so it is reported apart from syntax
    // errors, with no byte position. Absolute paths and paths that climb with .. are refused
    // because they would leave the manifest's folder.
    const Case cases[] = {
        {R"({"sounds": [)", "not valid JSON at byte", 0},
        {R"({"sounds": [1e99999]})", "not valid JSON (a value out of range)", 0},
        {R"([1, 2])", "no \"sounds\" list", 0},
        {R"({"sounds": {"a": 1}})", "no \"sounds\" list", 0},
        {R"({"sounds": [3, {"name": "a", "file": "a.wav"}]})", "entry 0 is not an object", 1},
        {R"({"sounds": [{"file": "a.wav"}]})", "entry 0 needs a name and a file", 0},
        {R"({"sounds": [{"name": "a", "file": 5}]})", "entry 0 needs a name and a file", 0},
        {R"({"sounds": [{"name": "a", "file": "/etc/passwd"}]})", "entry 0 needs a name and a file inside",
         0},
        {R"({"sounds": [{"name": "a", "file": "../../x.wav"}]})", "entry 0 needs a name and a file inside",
         0},
        {R"({"sounds": [{"name": "a", "file": "a.wav"}, {"name": "a", "file": "b.wav"}]})",
         "entry 1 repeats the name \"a\"; the first is kept", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        const SoundLibrary library = SoundLibrary::parse(c.json, "/s", problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_EQ(library.size(), c.kept);
    }
}

TEST(SoundLibraryTest, LoadingLogsProblemsWithTheManifestsPath) {
    Log::setEchoToStderr(false);
    test::TempDir dir;
    LogCapture log;
    EXPECT_EQ(SoundLibrary::load((dir / "none.json").string()).size(), 0u);
    EXPECT_TRUE(log.contains("[Sound] cannot read the sound manifest " + (dir / "none.json").string()));
    const std::string path = (dir / "manifest.json").string();
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before load opens the file.
    std::ofstream(path) << R"({"sounds": [{"name": "a", "file": "a.wav"}, {"name": ""}]})";
    const SoundLibrary library = SoundLibrary::load(path);
    EXPECT_EQ(library.find("a")->path, (dir / "a.wav").string());
    EXPECT_TRUE(log.contains("[Sound] " + path + ": entry 1 needs a name"));
}

}  // namespace
}  // namespace tov
