/*
 * Checks the drawn consent clips against what the popups look up in them, and the factory that
 * builds them. AssetCheck compares the asset folder with the linkage registrations, first on the
 * real assets and then on copies with one part renamed, which proves that a loss is noticed. The
 * other tests build clips through ConsentClips::make, which needs the shared symbol library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/library/AssetCheck.h"
#include "platform/library/Library.h"
#include "platform/library/LinkageRegistry.h"
#include "privacy/ConsentClips.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

// The registrations, the factory test and the hand cursor test all run over this list, so a new
// consent clip belongs here too. A main button needs the BtnMain prefix, which the cursor check
// relies on.
const std::vector<std::string> kClips = {"McParentsTask", "McAge9",         "McAge20",       "McScroll",
                                         "McBgCover",     "BtnMainPrivacy", "BtnMainConsent"};

// TOV_SOURCE_DIR is a string macro that the build must define.
fs::path sourceAssets() {
    return fs::path(TOV_SOURCE_DIR) / "assets";
}

// The registrations of the consent clips alone, so that other classes' needs do not count here.
LinkageRegistry consentRegistrations() {
    LinkageRegistry mine;
    for (const auto& linkage : kClips) {
        const auto* entry = LinkageRegistry::instance().find(linkage);
        // The failure is not fatal, so one missing registration is reported by name and the other
        // clips are still gathered.
        EXPECT_TRUE(entry) << linkage << " declares what the popups look up in it";
        if (entry) mine.add(*entry);
    }
    return mine;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

TEST(ConsentClipsTest, TheGameAssetsHoldEveryPartThePopupsLookUp) {
    const auto problems = AssetCheck::problems(AssetPaths::at(sourceAssets()), consentRegistrations());
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(ConsentClipsTest, ADrawingThatLostAPartIsReported) {
    struct Case {
        // The search text includes the closing quote, so "b3" does not also hit names such as
        // "b30", nor the "b33" it has just been turned into.
        std::string from, to;               // the edit to the copied consent symbols
        std::vector<std::string> expected;  // fragments of the problems it makes
    };
    const std::vector<Case> cases = {
        // Every numbered button b3 at once: the gate, the keypad and the button row.
        {"\"name\": \"b3\"",
         "\"name\": \"b33\"",
         {"symbol \"McParentsTask\" has no child \"b3.txt\"", "symbol \"McAge9\" has no child \"b3.txt\"",
          "symbol \"McAge20\" has no child \"b3.txt\""}},
        {"\"name\": \"btnDown\"", "\"name\": \"btnLow\"", {"symbol \"McScroll\" has no child \"btnDown\""}},
        {"\"linkage\": \"McBgCover\"", "\"linkage\": \"McBgShade\"", {"McBgCover", "has no symbol"}},
    };
    for (const auto& c : cases) {
        test::TempDir folder;
        // Without the recursive option fs::copy takes just the files directly in the folder, so
        // symbols moved to a subfolder would be missing from the copy.
        fs::copy(sourceAssets() / "library", folder / "library");
        const fs::path file = folder / "library" / "consent.json";
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        std::string json = text.str();
        std::size_t at = 0;
        int edits = 0;
        while ((at = json.find(c.from, at)) != std::string::npos) {
            json.replace(at, c.from.size(), c.to);
            // Going on behind the replacement keeps the loop from searching the new text again.
            at += c.to.size();
            ++edits;
        }
        // With no edit the copy would equal the real assets, and the row would prove nothing; this
        // catches a change in how consent.json is spelled or spaced.
        ASSERT_GT(edits, 0) << c.from;
        // The temporary stream is closed at the end of this statement, so the full text is on disk
        // before the check reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << json;

        // Only the library folder is swapped; the other paths still point to the real assets, so
        // the problems come from the edit.
        AssetPaths paths = AssetPaths::at(sourceAssets());
        paths.library = folder / "library";
        const std::string problems = joined(AssetCheck::problems(paths, consentRegistrations()));
        for (const auto& fragment : c.expected)
            EXPECT_NE(problems.find(fragment), std::string::npos) << problems;
    }
}

TEST(ConsentClipsTest, ClipsAreNamedAfterTheirSymbolAndOnlyTheMainButtonsShowTheHand) {
    for (const auto& linkage : kClips) {
        auto clip = ConsentClips::make(linkage);
        ASSERT_TRUE(clip) << linkage;
        EXPECT_EQ(clip->name(), linkage);
        EXPECT_EQ(clip->buttonMode(), linkage.starts_with("BtnMain")) << linkage;
        EXPECT_GT(clip->numChildren(), 0) << linkage << " is drawn";
    }
    // Two instances are separate objects: every popup builds its own.
    EXPECT_NE(ConsentClips::make("McScroll"), ConsentClips::make("McScroll"));
    // A symbol of the library that is not a consent clip is not one.
    EXPECT_FALSE(ConsentClips::make("ConsentKey"));
    EXPECT_FALSE(ConsentClips::make("McPopupThatIsNot"));
}

TEST(ConsentClipsTest, WithoutALibraryNothingIsBuiltAndTheLogSaysWhy) {
    // The shared library is used by the whole process, so it is kept here and put back below. The
    // last check then shows that the same clip can be built again.
    const auto installed = Library::shared();
    Library::setShared(nullptr);
    LogCapture log;
    EXPECT_FALSE(ConsentClips::make("McAge9"));
    EXPECT_TRUE(log.contains("no symbol library; \"McAge9\" is not built")) << joined(log.lines());
    Library::setShared(installed);
    EXPECT_TRUE(ConsentClips::make("McAge9"));
}

}  // namespace
}  // namespace tov
