/*
 * Tests which cells a contact sheet lists and what it draws in them. A small library written as
 * JSON fixes the rule for choosing frames and labels; the game's own library then gives the counts
 * for known symbols and a rendered sheet, whose pixels are sampled cell by cell. Cell i of the
 * list is expected at place i of the grid, filled row by row.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/library/ContactSheet.h"
#include "tests/library/LibraryFixture.h"

namespace tov::test {
namespace {

// Looks has two labels on frame 3 and none on frame 2, so it yields cells for frames 1, 3 and 4.
// Frame 3 shows alsoThird, the first of its two labels in alphabetical order though written
// second. LateLabel has no label on frame 1 and still gets that cell.
const char* kSheet = R"({
  "symbols": [
    {"linkage": "Lock", "layers": [{"keyframes": [{"frame": 1, "art": "kit/ui.svg#kit_lock"}]}]},
    {"linkage": "Looks", "frames": 4, "labels": {"first": 1, "third": 3, "alsoThird": 3, "fourth": 4},
     "layers": [{"keyframes": [{"frame": 1, "art": "kit/ui.svg#kit_lock"}]}]},
    {"linkage": "LateLabel", "frames": 2, "labels": {"second": 2},
     "layers": [{"keyframes": [{"frame": 1, "art": "kit/ui.svg#kit_lock"}]}]}
  ]
})";

using ContactSheetTest = LibraryFixture;

TEST_F(ContactSheetTest, FrameOneOfEverySymbolAndEachOtherLabelledFrameOnce) {
    auto library = load(kSheet);
    ASSERT_TRUE(library);
    std::vector<std::string> got;
    // A cell without a label leaves a trailing blank, as in the expected text for Lock.
    for (const auto& cell : ContactSheet::cells(*library))
        got.push_back(cell.linkage + " " + std::to_string(cell.frame) + " " + cell.label);
    EXPECT_EQ(got, (std::vector<std::string>{"Lock 1 ", "Looks 1 first", "Looks 3 alsoThird",
                                             "Looks 4 fourth", "LateLabel 1 ", "LateLabel 2 second"}));
}

TEST_F(ContactSheetTest, TheGameSheetShowsEveryFlagAndTileLookAndDrawsEachCell) {
    auto result = Library::load(assets() / "library", art());
    ASSERT_TRUE(result.library) << joined(result.errors);
    auto cells = ContactSheet::cells(*result.library);
    auto count = [&](const std::string& linkage) {
        return std::count_if(cells.begin(), cells.end(), [&](const auto& c) { return c.linkage == linkage; });
    };
    EXPECT_EQ(count("LangFlag"), 28) << "27 flags and the fallback";
    EXPECT_EQ(count("StageTile1"), 3) << "played, locked, next";
    EXPECT_EQ(count("MusicToggle"), 2);

    auto sheet = ContactSheet::render(*result.library);
    // Rounds up, so a partly filled last row counts: with 4 columns, 9 cells would give (9 + 3) /
    // 4 = 3 rows.
    int rows = static_cast<int>((cells.size() + ContactSheet::kColumns - 1) / ContactSheet::kColumns);
    ASSERT_EQ(sheet->width(), ContactSheet::kColumns * ContactSheet::kCellWidth);
    ASSERT_EQ(sheet->height(), rows * ContactSheet::kCellHeight);
    // Every cell of the shared kit holds something besides its empty picture area (a scene's symbols
    // may start blank).
    std::uint32_t empty = sheet->getPixel32(20, 12);
    auto inKit = [&](const std::string& linkage) {
        // The place begins with the file's path followed by a colon, so the last path component
        // cut at its first colon is the bare file name.
        std::string file = std::filesystem::path(result.library->symbol(linkage)->where).filename().string();
        file = file.substr(0, file.find(':'));
        return file == "kit.json" || file == "flags.json" || file == "mother.json";
    };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!inKit(cells[i].linkage)) continue;
        int x0 = static_cast<int>(i % ContactSheet::kColumns) * ContactSheet::kCellWidth;
        int y0 = static_cast<int>(i / ContactSheet::kColumns) * ContactSheet::kCellHeight;
        int drawn = 0;
        // Samples every third pixel both ways, inside a margin that keeps the cell's edges out of
        // the count.
        for (int y = y0 + 20; y < y0 + ContactSheet::kCellHeight - 60; y += 3) {
            for (int x = x0 + 20; x < x0 + ContactSheet::kCellWidth - 20; x += 3)
                drawn += sheet->getPixel32(x, y) != empty;
        }
        // One sample stands for a 3 by 3 block, so more than 50 hits mean roughly 450 pixels that
        // differ from the blank colour.
        EXPECT_GT(drawn, 50) << cells[i].linkage << " frame " << cells[i].frame << " looks empty";
    }
}

}  // namespace
}  // namespace tov::test
