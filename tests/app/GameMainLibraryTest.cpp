/*
 * Runs the game's asset check, its start-up and its contact sheet on a scratch asset folder that a
 * test can damage. The fixture builds the folder and points TOV_ASSET_DIR at it; a test breaks a
 * file, then run gives back the exit code and the printed text. The environment variable and the
 * shared library belong to the whole process, so the destructor clears both for the next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/library/ClipRegistration.h"
#include "platform/library/Library.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

class DialogYes : public MovieClip {
public:
    // Hands the symbol's timeline and factory to MovieClip and adds nothing; the class gives the
    // registration below a type to register.
    explicit DialogYes(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {}
};

// Code that relies on the yes button's label field, as a dialog would.
const ClipRegistration<DialogYes> dialogYes{"YesButton", {.children = {"yes"}}};

// The game run on an asset folder of its own: the library, the text tables and the sounds
// copied (a case may break them), the rest of the assets linked in.
class GameMainLibraryTest : public ::testing::Test {
protected:
    GameMainLibraryTest() {
        Log::setEchoToStderr(false);
        fs::path source = fs::path(TOV_SOURCE_DIR) / "assets";
        // Writing through one of the links would change the source assets, so a folder that a new
        // case wants to break must first join the copied names. fs::copy without options takes the
        // files directly in a folder and leaves out its subfolders.
        for (const auto& entry : fs::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            if (name == "library" || name == "text" || name == "sounds")
                fs::copy(entry.path(), root / name);
            else
                fs::create_directory_symlink(entry.path(), root / entry.path().filename().string());
        }
        setenv("TOV_ASSET_DIR", root.path().c_str(), 1);
    }
    ~GameMainLibraryTest() override {
        unsetenv("TOV_ASSET_DIR");
        Library::setShared(nullptr);
    }

    // Changes the first match only. A failed ASSERT returns from this helper, not from the test,
    // and leaves the kit as it was.
    void replaceInKit(const std::string& from, const std::string& to) {
        fs::path kit = root / "library/kit.json";
        std::ifstream in(kit);
        std::stringstream text;
        text << in.rdbuf();
        std::string all = text.str();
        auto at = all.find(from);
        ASSERT_NE(at, std::string::npos);
        all.replace(at, from.size(), to);
        std::ofstream(kit, std::ios::trunc) << all;
    }

    // The exit code; what the run wrote to stdout and stderr goes to out.
    int run(CommandLine options, std::string& out) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int code = Game(options).run();
        // Fetching the text also ends each capture, which has to happen before the next call can
        // start one. Stdout comes first in the result, whatever order the lines were written in.
        out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        return code;
    }

    test::TempDir root;
};

TEST_F(GameMainLibraryTest, CheckAssetsPassesOnTheLandedLibraryAndNamesARenamedChild) {
    std::string out;
    EXPECT_EQ(run({.checkAssets = true}, out), 0) << out;
    EXPECT_NE(out.find("are all in place"), std::string::npos) << out;

    replaceInKit("\"name\": \"yes\"", "\"name\": \"yes_text\"");
    EXPECT_EQ(run({.checkAssets = true}, out), 1) << out;
    EXPECT_NE(out.find((root / "library/kit.json").string() + ":"), std::string::npos) << out;
    // The message names the file that holds the registration, so renaming this file or the
    // registered class changes the expected text.
    EXPECT_NE(
        out.find(
            "symbol \"YesButton\" has no child \"yes\" that class YesButton (app/GameMainLibraryTest.cpp:"),
        std::string::npos)
        << out;
}

// The tables the game reads and its sounds are checked for what the game needs of them, not
// only for being there.
TEST_F(GameMainLibraryTest, CheckAssetsFailsOnABrokenTableOrSound) {
    const fs::path english = root / "text/LocalizationGAMETITLE_EN.txt";
    const fs::path promo = root / "text/LocKELVARO_DE.txt";
    struct Case {
        std::string what;
        std::function<void()> breakIt;
        std::string says;
    };
    // The UTF-16 text is given its length of 8, two mark bytes and three letters of two bytes,
    // because a plain C string would end at the first zero byte. The promotion table keeps its
    // UTF-8 mark so that the complaint is about its keys and not its encoding.
    const Case cases[] = {
        {"the English table missing", [&] { fs::remove(english); },
         "text table \"LocalizationGAMETITLE_EN\" that the game needs is missing"},
        {"random bytes", [&] { std::ofstream(english, std::ios::trunc) << "\x81\xFE\x02random"; },
         english.string() + ": does not begin with the UTF-8 byte-order mark"},
        {"UTF-16", [&] { std::ofstream(english, std::ios::trunc) << std::string("\xFF\xFEI\0D\0S\0", 8); },
         english.string() + ": is UTF-16"},
        {"a promotion table without its keys",
         [&] {
             std::ofstream(promo, std::ios::trunc)
                 << "\xEF\xBB\xBF// end of document DO NOT REMOVE THAT LINE\r\n";
         },
         promo.string() +
             ": 3 keys the game needs have no text: IDS_TR_MORE_GAMES, IDS_TR_NEW, IDS_TR_INSTALL"},
        {"a folder named like a sound file",
         [&] {
             fs::remove(root / "sounds/panel.wav");
             fs::create_directory(root / "sounds/panel.wav");
         },
         "sound \"panel\": " + (root / "sounds/panel.wav").string() + " is a folder, not a sound file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Holds the healthy folders while the case runs. They are removed and copied back whole,
        // since a case may have deleted a file or put a folder in its place, and fs::copy does not
        // overwrite existing files.
        test::TempDir saved;
        for (const char* folder : {"text", "sounds"}) fs::copy(root / folder, saved / folder);
        c.breakIt();
        std::string out;
        EXPECT_EQ(run({.checkAssets = true}, out), 1) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        for (const char* folder : {"text", "sounds"}) {
            fs::remove_all(root / folder);
            fs::copy(saved / folder, root / folder);
        }
    }
}

TEST_F(GameMainLibraryTest, TheGameRefusesToStartOnABrokenLibraryAndSaysWhere) {
    std::string out;
    EXPECT_EQ(run({.headless = true, .frames = 1}, out), 0) << out;
    EXPECT_TRUE(Library::shared()) << "a good library is installed for the game";

    replaceInKit("\"symbols\": [", "\"symbols\": [,");
    // Takes away the good library of the first run, so that the last check can show that the
    // broken one was not installed.
    Library::setShared(nullptr);
    EXPECT_EQ(run({.headless = true, .frames = 1}, out), 1);
    EXPECT_NE(out.find("has errors"), std::string::npos) << out;
    const std::string kit = (root / "library/kit.json").string();
    EXPECT_NE(out.find(kit + ":"), std::string::npos) << out;
    EXPECT_NE(out.find(": syntax error"), std::string::npos) << out;
    EXPECT_FALSE(Library::shared());
}

TEST_F(GameMainLibraryTest, ContactSheetWritesAPngOrSaysWhyNot) {
    std::string out;
    fs::path sheet = root / "sheet.png";
    EXPECT_EQ(run({.contactSheet = sheet.string()}, out), 0) << out;
    std::ifstream png(sheet, std::ios::binary);
    // A PNG file starts with one non-letter byte and then the letters PNG, hence the offset of 1.
    // The zeroed buffer makes a missing or short file fail the comparison.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    EXPECT_EQ(run({.contactSheet = (root / "no-such-folder/sheet.png").string()}, out), 1);
    EXPECT_NE(out.find("cannot write the contact sheet"), std::string::npos) << out;
}

}  // namespace
}  // namespace tov
