#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/library/AssetCheck.h"
#include "tests/support/TempDir.h"

namespace tov::test {
namespace {

namespace fs = std::filesystem;

// The game's assets with the library folder copied, so that a case can break one file of it.
class AssetCheckTest : public ::testing::Test {
protected:
    AssetCheckTest() {
        fs::copy(source() / "library", folder / "library");
        paths = AssetPaths::at(source());
        paths.library = folder / "library";
    }

    static fs::path source() { return fs::path(TOV_SOURCE_DIR) / "assets"; }

    std::string read(const std::string& file) const {
        std::ifstream in(paths.library / file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the first occurrence of from in the copied file.
    void edit(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = read(file);
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
        text.replace(at, from.size(), to);
        std::ofstream(paths.library / file, std::ios::binary | std::ios::trunc) << text;
    }
    // "…/file:line:" of the line where the text first appears, or with inObject of the brace
    // that opens the object around it.
    std::string lineOf(const std::string& file, const std::string& text, bool inObject) const {
        std::string all = read(file);
        auto at = all.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        if (inObject) at = all.rfind('{', at);
        auto line = std::count(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
        return (paths.library / file).string() + ":" + std::to_string(line) + ":";
    }

    void declare(const std::string& linkage, ClipRequirements needs) {
        registry.add({linkage, [](const LinkedSymbol&) { return std::shared_ptr<MovieClip>(); },
                      std::move(needs), "stages/" + linkage + ".cpp:7"});
    }

    TempDir folder;
    AssetPaths paths;
    LinkageRegistry registry;
};

TEST_F(AssetCheckTest, TheLandedLibraryHasWhatItsClassesNeed) {
    declare("YesButton", {.children = {"yes"}});
    declare("LeavePanel", {.children = {"exit", "leaveui_yes.yes", "leaveui_no.no"}});
    declare("LangFlag", {.labels = {"en_us", "gg"}});
    declare("MusicToggle", {.labels = {"on", "off"}, .sounds = {"ClickSound"}});
    declare("StageTile1",
            {.children = {"check", "lock", "hand.hand"}, .labels = {"played", "locked", "next"}});
    declare("PlayButton", {.textTables = {"LocalizationGAMETITLE_EN"}});
    auto found = AssetCheck::problems(paths, registry);
    EXPECT_TRUE(found.empty()) << found.front();
}

TEST_F(AssetCheckTest, EachMissingPieceIsOneProblemWithItsPlace) {
    struct Case {
        std::string file, from, to;  // the edit to the copied library ("" for none)
        std::string linkage;
        ClipRequirements needs;
        std::string atLineOf;  // the problem starts at the line of this text in file ("" for no position)
        std::string says;
        bool inObject = true;  // the line of the object around that text (the symbol)
    };
    const Case cases[] = {
        {"kit.json",
         "\"name\": \"yes\"",
         "\"name\": \"yes_label\"",
         "YesButton",
         {.children = {"yes"}},
         "\"linkage\": \"YesButton\"",
         "symbol \"YesButton\" has no child \"yes\" that class YesButton (stages/YesButton.cpp:7) needs"},
        {"kit.json",
         "\"name\": \"yes\"",
         "\"name\": \"yes_label\"",
         "LeavePanel",
         {.children = {"leaveui_yes.yes"}},
         "\"linkage\": \"LeavePanel\"",
         "has no child \"leaveui_yes.yes\""},
        {"kit.json",
         "\"name\": \"leaveui_no\"",
         "\"name\": \"no_button\"",
         "LeavePanel",
         {.children = {"leaveui_no.no"}},
         "\"linkage\": \"LeavePanel\"",
         "has no child \"leaveui_no.no\""},
        {"flags.json",
         "\"gg\": 28",
         "\"xx\": 28",
         "LangFlag",
         {.labels = {"gg"}},
         "\"linkage\": \"LangFlag\"",
         "symbol \"LangFlag\" has no frame label \"gg\" that class LangFlag (stages/LangFlag.cpp:7) needs"},
        {"",
         "",
         "",
         "ThankYouPanel",
         {},
         "",
         "class ThankYouPanel (stages/ThankYouPanel.cpp:7) has no symbol"},
        {"",
         "",
         "",
         "PlayButton",
         {.sounds = {"Fanfare"}},
         "",
         "sound \"Fanfare\" that class PlayButton (stages/PlayButton.cpp:7) needs is not in"},
        {"",
         "",
         "",
         "PlayButton",
         {.textTables = {"LocalizationGAMETITLE_XX"}},
         "",
         "text table \"LocalizationGAMETITLE_XX\" that class PlayButton (stages/PlayButton.cpp:7) needs is "
         "missing"},
        // A file whose symbols no other file places, so the syntax error is its only problem.
        {"start.json",
         "\"symbols\"",
         "\"symbols\" :",
         "PlayButton",
         {},
         "\"symbols\"",
         "syntax error",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        if (!c.file.empty()) edit(c.file, c.from, c.to);
        declare(c.linkage, c.needs);
        std::string at = c.atLineOf.empty() ? "" : lineOf(c.file, c.atLineOf, c.inObject);
        auto found = AssetCheck::problems(paths, registry);
        ASSERT_EQ(found.size(), 1u) << (found.empty() ? "no problem" : found[0] + "\n" + found.back());
        EXPECT_EQ(found[0].rfind(at, 0), 0u) << found[0];
        EXPECT_NE(found[0].find(c.says), std::string::npos) << found[0];
        registry.remove(c.linkage);
        if (!c.file.empty()) edit(c.file, c.to, c.from);
    }
}

}  // namespace
}  // namespace tov::test
