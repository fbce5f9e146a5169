/*
 * Runs two checks for each kind of NotAFile: the library loader must report such a file as an
 * error, and the SVG loader must give no document for it. put() places the bad file in the test's
 * own temporary folder, and returnsWithinCap() runs the load as a lambda whose result and log
 * lines are then examined.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/SvgDocument.h"
#include "platform/storage/FileLimits.h"
#include "tests/library/LibraryFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NotAFile.h"
#include "tests/support/TempDir.h"

namespace tov::test {
namespace {

class LibraryFileKindsTest : public LibraryFixture, public ::testing::WithParamInterface<NotAFile> {
protected:
    TempDir dir;

    // The readable text matters only for the oversized kind: its content is valid, so its size is
    // all that can be refused. It may be at most limit + 1 bytes long, or the unsigned subtraction
    // below wraps.
    void put(const std::filesystem::path& file, const std::string& readable, std::size_t limit) {
        if (GetParam() == NotAFile::Oversized) {
            // Pads to limit + 1 bytes, the smallest size past the limit. Trailing spaces are legal
            // after both JSON and XML.
            putBytes(file, readable + std::string(limit + 1 - readable.size(), ' '));
        } else {
            putInPlace(GetParam(), file, limit);
        }
    }
};

// A library file that is a folder, a FIFO or over its size limit is an error of that file,
// reported with the others; the load neither waits nor throws.
TEST_P(LibraryFileKindsTest, ALibraryFileIsAnErrorOfThatFile) {
    putBytes(dir / "a.json", R"({"symbols": [{"linkage": "A"}]})");
    put(dir / "b.json", R"({"symbols": [{"linkage": "B"}]})", FileLimits::kLibraryFile);
    Library::LoadResult result;
    ASSERT_TRUE(returnsWithinCap(dir / "b.json", [&] { result = Library::load(dir.path(), art()); }));
    // One bad file withholds the whole library, although a.json is sound.
    EXPECT_FALSE(result.library);
    ASSERT_EQ(result.errors.size(), 1u) << joined(result.errors);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(result.errors[0].rfind((dir / "b.json").string() + ": cannot be read: ", 0), 0u)
        << result.errors[0];
}

TEST_P(LibraryFileKindsTest, AnArtFileIsNotDrawn) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
    put(dir / "kit.svg", svg, FileLimits::kArtFile);
    std::shared_ptr<SvgDocument> document;
    ASSERT_TRUE(returnsWithinCap(dir / "kit.svg",
                                 [&] { document = SvgDocument::fromFile((dir / "kit.svg").string()); }));
    EXPECT_EQ(document, nullptr);
    EXPECT_TRUE(log.contains("SVG file cannot be read"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LibraryFileKindsTest, everyNotAFile(),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

}  // namespace
}  // namespace tov::test
