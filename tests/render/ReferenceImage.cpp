/*
 * Decides whether a rendering is close enough to a stored PNG, or to another rendering. The stored
 * file is decoded and handed with the rendering to the pixel comparison, whose message is passed
 * on with the path of a saved copy. In update mode the file is overwritten and nothing is
 * compared.
 */
#include "ReferenceImage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/PngCodec.h"
#include "platform/render/Screenshot.h"

namespace tov {

::testing::AssertionResult ReferenceImage::matches(const std::string& name, const BitmapData& actual) {
    std::string path = std::string(TOV_SOURCE_DIR) + "/tests/render/reference/" + name + ".png";
    const char* update = std::getenv("TOV_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        if (!Screenshot::writeFile(path, PngCodec::encode(actual)))
            return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto reference = PngCodec::decode(bytes, path);
    std::string look = (std::filesystem::temp_directory_path() / ("tov-render-" + name + ".png")).string();
    // Runs on failure alone, so a matching rendering leaves no file behind.
    auto fail = [&]() {
        Screenshot::writeFile(look, PngCodec::encode(actual));
        return ::testing::AssertionFailure()
               << name << " differs from its reference; the rendering is in " << look << ": ";
    };
    if (!reference) return fail() << "no reference at " << path;
    ::testing::AssertionResult same = alike(actual, *reference);
    if (!same) return fail() << same.message();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ReferenceImage::alike(const BitmapData& actual, const BitmapData& expected) {
    // Sizes are compared first, because the loop below reads both bitmaps at the same coordinates.
    if (expected.width() != actual.width() || expected.height() != actual.height()) {
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << " instead of " << expected.width()
               << "x" << expected.height();
    }
    long off = 0;
    double total = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            std::uint32_t a = actual.getPixel32(x, y), b = expected.getPixel32(x, y);
            int worst = 0;
            for (int shift : {24, 16, 8, 0}) {
                int d =
                    std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
                worst = std::max(worst, d);
                // A pixel 40 apart in one channel adds 10 to the total and counts once as off.
                total += d / 4.0;
            }
            off += worst > 24;
        }
    }
    double pixels = static_cast<double>(actual.width()) * actual.height();
    double mean = total / pixels;
    // The two limits catch different faults: the count a strong change in a small area, the mean a
    // faint one all over. In a 100 x 100 picture 50 pixels may be off and 51 fail; a shift of 2 in
    // every channel puts no pixel off but fails on its mean.
    if (off > pixels * 0.005 || mean > 1.5)
        return ::testing::AssertionFailure() << off << " pixels off, mean difference " << mean;
    return ::testing::AssertionSuccess();
}

}  // namespace tov
