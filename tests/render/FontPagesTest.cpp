// The font files' pages let go: which mappings are chosen, that their resident pages really leave,
// and that text laid out and drawn afterwards is what it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/render/FontPages.h"
#include "platform/render/TextEngine.h"

namespace tov {
namespace {

// Resident KiB of this process's mappings whose path holds the text, from /proc/self/smaps.
long residentKiB(const std::string& pathPart) {
    // A mapping's entry is a header line starting with its address range, followed by attribute
    // lines whose first word ends in a colon. The header decides whether the Rss line after it
    // counts, and the sizes of matching mappings are added up. A file mapped twice is therefore
    // counted twice, and 0 means that no matching mapping has a page in memory, or that there is
    // none.
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    long kib = 0;
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first.find('-') != std::string::npos && first.back() != ':') {
            inside = line.find(pathPart) != std::string::npos;
        } else if (inside && first == "Rss:") {
            long value = 0;
            fields >> value;
            kib += value;
        }
    }
    return kib;
}

TEST(FontPagesTest, OnlyFontFilesNoOneCanWriteAreChosen) {
    struct Case {
        const char* line;
        bool chosen;
    };
    // The chosen lines show that the extension may be in capitals, the path may hold a space, and
    // a shared or executable mapping is fine as long as it is not writable. The others each miss a
    // condition: writable, another extension, a name that is just "ttf" without a dot, no file
    // behind it, no address range, or an end below its start.
    const Case cases[] = {
        {"7f0000000000-7f0000130000 r--p 00000000 fe:00 1057252    /usr/share/fonts/a/CJK-Bold.ttc", true},
        {"7f0000200000-7f0000210000 r--s 00000000 fe:00 11         /fonts/Face.TTF", true},
        {"7f0000300000-7f0000310000 r-xp 00000000 fe:00 12         /fonts/My Face.otf", true},
        {"7f0000400000-7f0000410000 r--p 00000000 fe:00 13         /fonts/set.otc", true},
        {"7f0000500000-7f0000510000 rw-p 00000000 fe:00 14         /fonts/written.ttf", false},
        {"7f0000600000-7f0000610000 rw-s 00000000 fe:00 15         /fonts/shared.ttf", false},
        {"7f0000700000-7f0000710000 r--p 00000000 fe:00 16         /usr/lib/libfont.so", false},
        {"7f0000800000-7f0000810000 r--p 00000000 fe:00 17         /fonts/ttf", false},
        {"7f0000900000-7f0000910000 rw-p 00000000 00:00 0 ", false},
        {"7f0000a00000-7f0000a10000 r--p 00000000 00:00 0          [vvar]", false},
        {"not a mapping line", false},
        {"7f0000b00000-7f0000a00000 r--p 00000000 fe:00 18         /fonts/backwards.ttf", false},
    };
    for (const Case& c : cases) {
        std::istringstream maps(c.line);
        const std::vector<FontPages::Mapping> found = FontPages::fontMappings(maps);
        EXPECT_EQ(found.size(), c.chosen ? 1u : 0u) << c.line;
    }
    // The three lines are read as one stream: the writable one in the middle is skipped without
    // ending the scan, and the other two come back in order, with addresses parsed as hexadecimal
    // and the space in the path kept.
    std::istringstream both(std::string(cases[0].line) + "\n" + cases[4].line + "\n" + cases[2].line + "\n");
    const std::vector<FontPages::Mapping> found = FontPages::fontMappings(both);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0],
              (FontPages::Mapping{0x7f0000000000, 0x7f0000130000, "/usr/share/fonts/a/CJK-Bold.ttc"}));
    EXPECT_EQ(found[1], (FontPages::Mapping{0x7f0000300000, 0x7f0000310000, "/fonts/My Face.otf"}));
}

// A file of known bytes mapped twice, read-only and privately written: the read-only copy's pages
// leave and read back as the file, the written copy keeps its bytes.
TEST(FontPagesTest, ReadOnlyPagesLeaveAndReadBackWrittenOnesStay) {
    // The name does two jobs: the .ttf ending makes the read-only mapping one that release()
    // picks, and the process id keeps the file apart from another run's and lets residentKiB()
    // find just these mappings.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("font-pages-" + std::to_string(getpid()) + ".ttf");
    constexpr std::size_t kBytes = 64 * 4096;
    std::vector<unsigned char> bytes(kBytes);
    // i * 7 alone repeats every 256 bytes, which would make all pages alike. Adding the page
    // number tells them apart: page 0 starts with 0, page 1 with 1, so a page read back in the
    // wrong place would be noticed.
    for (std::size_t i = 0; i < kBytes; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 4096);
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before it is opened and mapped.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), kBytes);
    const int fd = open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    void* readOnly = mmap(nullptr, kBytes, PROT_READ, MAP_PRIVATE, fd, 0);
    void* written = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    // The mappings stay valid without the descriptor.
    close(fd);
    ASSERT_NE(readOnly, MAP_FAILED);
    ASSERT_NE(written, MAP_FAILED);
    auto* mine = static_cast<unsigned char*>(written);
    // One write a page is enough: a private mapping then gets its own copy of that page, which the
    // file no longer backs. Dropping such a page would lose the 0xA5.
    for (std::size_t i = 0; i < kBytes; i += 4096) mine[i] = 0xA5;
    EXPECT_EQ(std::memcmp(readOnly, bytes.data(), kBytes), 0);  // every page read
    // 64 pages of 4096 bytes are 256 KiB, and both mappings are now fully resident, so at least
    // 512 KiB.
    EXPECT_GE(residentKiB(file.filename().string()), static_cast<long>(2 * kBytes / 1024));

    // At least, not exactly: other fonts mapped by this process may be released in the same call.
    EXPECT_GE(FontPages::release(), kBytes);
    // The written copy's pages are its own (64 pages); the read-only copy's are gone.
    EXPECT_EQ(residentKiB(file.filename().string()), static_cast<long>(kBytes / 1024));
    for (std::size_t i = 0; i < kBytes; i += 4096) EXPECT_EQ(mine[i], 0xA5) << "page " << i / 4096;
    // Reading the pages brings them in from the file again, so this has to come after the resident
    // size was measured.
    EXPECT_EQ(std::memcmp(readOnly, bytes.data(), kBytes), 0);

    munmap(readOnly, kBytes);
    munmap(written, kBytes);
    std::filesystem::remove(file);
}

// Width and pixels of a line in the CJK face, through the engine's context.
struct Drawn {
    int width = 0;
    std::vector<unsigned char> pixels;
    bool operator==(const Drawn&) const = default;
};

Drawn drawCjk() {
    PangoLayout* layout = pango_layout_new(TextEngine::context());
    PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC Bold 24px");
    pango_layout_set_font_description(layout, font);
    // The layout keeps its own copy of the description, so this one can go at once.
    pango_font_description_free(font);
    pango_layout_set_text(layout, "中文 日本語 한국어 ←", -1);
    Drawn drawn;
    int height = 0;
    pango_layout_get_pixel_size(layout, &drawn.width, &height);
    // The surface starts out zeroed, so bytes that no glyph touches, row padding included, are
    // equal from one drawing to the next.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, drawn.width, height);
    cairo_t* cr = cairo_create(surface);
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are stride bytes apart, which can be more than the width. The bytes are copied out here
    // because the surface owns them and is destroyed next.
    drawn.pixels.assign(data, data + cairo_image_surface_get_stride(surface) * height);
    cairo_surface_destroy(surface);
    g_object_unref(layout);
    return drawn;
}

TEST(FontPagesTest, TheCjkFacesPagesLeaveAndItsTextIsDrawnAsBefore) {
    // Drawn first for two reasons: it gives the picture to compare with, and it maps the face and
    // brings its pages in, without which there would be nothing to release.
    const Drawn before = drawCjk();
    ASSERT_GT(before.width, 0);
    const long resident = residentKiB("NotoSansCJK");
    if (resident == 0) GTEST_SKIP() << "the CJK face is not installed as NotoSansCJK";
    FontPages::release();
    EXPECT_EQ(residentKiB("NotoSansCJK"), 0);
    // The order of these checks matters: this drawing is what faults pages in again, so the zero
    // must be read before it and the non-zero size after it.
    EXPECT_EQ(drawCjk(), before);
    EXPECT_GT(residentKiB("NotoSansCJK"), 0) << "read back as drawn";
}

}  // namespace
}  // namespace tov
