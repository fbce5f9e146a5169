/*
 * Checks the PNG and JPEG codecs, the decoder that tells the two formats apart, and its
 * asynchronous counterpart. Bitmaps are built in memory, encoded, decoded again and compared
 * within a tolerance. JPEG streams are also walked marker by marker, so that their header and
 * quantisation tables can be held against values computed here. The failure tests cut or doctor
 * good files, then look for a null result and a log line naming the source. The asynchronous test
 * queues two images and lets the scheduler deliver them on the test's own thread.
 */
#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/render/AsyncImageDecoder.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/PngCodec.h"

namespace tov {
namespace {

// Gives neighbouring pixels different colours, so that a shifted or swapped row, column or channel
// shows. With transparency, alpha runs from 0 in the first column to 255 in the last; the division
// by w - 1 then needs a width of at least 2. At width 37, column 5 gets 5 * 255 / 36 = 35.
std::shared_ptr<BitmapData> gradient(int w, int h, bool transparent) {
    auto b = std::make_shared<BitmapData>(w, h, transparent, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = transparent ? static_cast<std::uint32_t>((x * 255) / (w - 1)) : 0xFF;
            b->setPixel32(x, y, a << 24 | (x * 7 % 256) << 16 | (y * 5 % 256) << 8 | ((x + y) % 256));
        }
    }
    return b;
}

std::vector<std::uint8_t> bytesOf(std::string_view s) {
    return {s.begin(), s.end()};
}

// PNG's chunk checksum, so a doctored header still reads as valid.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // The subtraction gives all ones when the low bit is set and 0 otherwise, so the
        // polynomial is mixed in just for set bits, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

TEST(PngCodecTest, RoundTripKeepsPixelsAndOpacity) {
    for (bool transparent : {false, true}) {
        auto source = gradient(37, 11, transparent);
        std::vector<std::uint8_t> png = PngCodec::encode(*source);
        ASSERT_TRUE(PngCodec::looksLikePng(png));
        auto back = PngCodec::decode(png, "round-trip.png");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->width(), 37);
        EXPECT_EQ(back->height(), 11);
        EXPECT_EQ(back->transparent(), transparent);
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 37; ++x) {
                std::uint32_t want = source->getPixel32(x, y), got = back->getPixel32(x, y);
                // A fully transparent pixel has no colour worth comparing, so just its alpha is
                // checked. Alphas from 1 to 32, here columns 1 to 4, are not compared at all.
                if ((want >> 24) == 0) {
                    EXPECT_EQ(got >> 24, 0u);
                } else if ((want >> 24) > 32) {  // low alpha loses colour precision twice
                    for (int shift : {24, 16, 8, 0}) {
                        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                                    static_cast<int>((want >> shift) & 0xFF), 2);
                    }
                }
            }
        }
    }
}

// Reads the markers of a JPEG stream up to the scan.
struct JpegMarkers {
    bool jfif = false, baseline = false, progressive = false;
    int width = 0, height = 0;
    std::vector<std::array<int, 64>> tables;  // in zigzag order, as stored
};

// Walks the segments from offset 2, past the two-byte start marker. A segment is 0xFF, the marker,
// then a big-endian length that counts its own two bytes but not the marker, hence the step of 2 +
// len. The walk ends at the scan (0xDA), because compressed data rather than further segments
// follows it.
JpegMarkers readMarkers(const std::vector<std::uint8_t>& d) {
    JpegMarkers m;
    std::size_t i = 2;
    while (i + 4 <= d.size() && d[i] == 0xFF) {
        int marker = d[i + 1];
        std::size_t len = static_cast<std::size_t>(d[i + 2] << 8 | d[i + 3]);
        const std::uint8_t* p = &d[i + 4];
        if (marker == 0xE0 && len >= 7)
            m.jfif = std::string(reinterpret_cast<const char*>(p), 5) == std::string("JFIF\0", 5);
        // 0xC0 starts a baseline frame and 0xC2 a progressive one. The byte p[0] is the sample
        // precision; height comes before width, both big-endian, so a width of 700 is stored as
        // 0x02 0xBC.
        if (marker == 0xC0 || marker == 0xC2) {
            m.baseline = marker == 0xC0;
            m.progressive = marker == 0xC2;
            m.height = p[1] << 8 | p[2];
            m.width = p[3] << 8 | p[4];
        }
        if (marker == 0xDB) {
            // One segment may hold several tables, each a byte of precision and id followed by 64
            // one-byte values. Two tables make len 132, so k takes the values 0 and 65. The id is
            // skipped, which leaves the tables in stream order.
            for (std::size_t k = 0; k + 65 <= len - 2; k += 65) {
                std::array<int, 64> t{};
                for (int j = 0; j < 64; ++j) t[j] = p[k + 1 + j];
                m.tables.push_back(t);
            }
        }
        if (marker == 0xDA) break;
        i += 2 + len;
    }
    return m;
}

// The example tables of the JPEG standard (Annex K), row by row, and the zigzag order.
constexpr int kLuminance[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr int kChrominance[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                  24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// Entry k is the row-by-row index of the value stored at place k: entry 2 is 8, the start of the
// second row.
constexpr int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The usual quality scaling: below 50 5000/q percent, from 50 up 200 - 2q percent.
std::array<int, 64> scaledTable(const int* base, int quality) {
    // Quality 10 gives 500 percent, 50 gives 100, 80 gives 40 and 95 gives 10. Quality must be
    // above 0, as it is a divisor here.
    int percent = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    std::array<int, 64> out{};
    // Adding 50 rounds to the nearest integer: 16 at 40 percent is (640 + 50) / 100 = 6. The clamp
    // keeps a divisor from becoming 0 and fits it in a byte: 99 at 500 percent would be 495 and
    // becomes 255.
    for (int k = 0; k < 64; ++k) out[k] = std::clamp((base[kZigzag[k]] * percent + 50) / 100, 1, 255);
    return out;
}

TEST(JpegCodecTest, PictureIsBaselineJfifAtQuality80AndDecodesBack) {
    // Neither side is a multiple of 8, so the last blocks are padded; the header and the decoded
    // picture must still have the true size.
    BitmapData picture(700, 550, false, 0xFFFFFFFF);
    picture.fillRect(100, 100, 200, 150, 0xFFE05A3A);
    std::vector<std::uint8_t> jpeg = JpegCodec::encode(picture, 80);
    ASSERT_TRUE(JpegCodec::looksLikeJpeg(jpeg));

    JpegMarkers m = readMarkers(jpeg);
    EXPECT_TRUE(m.jfif);
    EXPECT_TRUE(m.baseline);
    EXPECT_FALSE(m.progressive);
    EXPECT_EQ(m.width, 700);
    EXPECT_EQ(m.height, 550);
    ASSERT_EQ(m.tables.size(), 2u);
    EXPECT_EQ(m.tables[0], scaledTable(kLuminance, 80));
    EXPECT_EQ(m.tables[1], scaledTable(kChrominance, 80));

    auto back = JpegCodec::decode(jpeg, "picture.jpg");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 700);
    EXPECT_EQ(back->height(), 550);
    EXPECT_FALSE(back->transparent());
    // The first point lies well inside the filled rectangle. The second is in a plain white area
    // far from its edges, where no ringing reaches, so it can be compared exactly while the fill
    // gets a tolerance.
    std::uint32_t inside = back->getPixel32(200, 170), outside = back->getPixel32(20, 20);
    EXPECT_NEAR(static_cast<int>((inside >> 16) & 0xFF), 0xE0, 6);
    EXPECT_NEAR(static_cast<int>((inside >> 8) & 0xFF), 0x5A, 6);
    EXPECT_NEAR(static_cast<int>(inside & 0xFF), 0x3A, 6);
    EXPECT_EQ(outside, 0xFFFFFFFFu);
}

TEST(JpegCodecTest, QualityChangesTheTables) {
    BitmapData picture(16, 16, false, 0xFF808080);
    // These take in both branches of the scaling formula, its switch at 50, and the clamp at 255.
    // The picture's content has no bearing on the tables.
    for (int quality : {10, 50, 95}) {
        JpegMarkers m = readMarkers(JpegCodec::encode(picture, quality));
        ASSERT_EQ(m.tables.size(), 2u);
        EXPECT_EQ(m.tables[0], scaledTable(kLuminance, quality)) << quality;
    }
}

TEST(ImageDecoderTest, BadInputIsLoggedWithItsSourceAndGivesNull) {
    BitmapData small(8, 8, true, 0xFF00FF00);
    std::vector<std::uint8_t> png = PngCodec::encode(small);
    std::vector<std::uint8_t> jpeg = JpegCodec::encode(small, 80);
    // The signature takes 8 bytes and the header chunk 25, so 30 bytes end inside the chunk's
    // checksum. The file is still recognised as PNG and has to fail later, in decoding.
    std::vector<std::uint8_t> pngHead(png.begin(), png.begin() + 30);
    std::vector<std::uint8_t> jpegHead(jpeg.begin(), jpeg.begin() + 20);
    // A PNG header claiming 100000 x 100000 pixels.
    std::vector<std::uint8_t> hugePng = png;
    // Width sits at offset 16 and height at 20, both big-endian: 0x000186A0 is 100000.
    for (int k : {16, 20}) hugePng[k] = 0, hugePng[k + 1] = 1, hugePng[k + 2] = 0x86, hugePng[k + 3] = 0xA0;
    std::uint32_t crc = crc32(&hugePng[12], 17);  // chunk type and data of IHDR
    // The new checksum goes in big-endian right after the 13 data bytes, so that the size is what
    // gets the file refused and not a checksum mismatch.
    for (int k = 0; k < 4; ++k) hugePng[29 + k] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
    // A JPEG frame header claiming 60000 x 60000 pixels.
    std::vector<std::uint8_t> hugeJpeg = jpeg;
    for (std::size_t k = 2; k + 8 < hugeJpeg.size(); ++k) {
        if (hugeJpeg[k] == 0xFF && hugeJpeg[k + 1] == 0xC0) {
            // After the two marker bytes come two of length and one of precision, which puts
            // height at k + 5 and width at k + 7; 0xEA60 is 60000. The loop's bound keeps the last
            // write, at k + 8, inside the vector.
            for (std::size_t side : {k + 5, k + 7}) hugeJpeg[side] = 0xEA, hugeJpeg[side + 1] = 0x60;
            break;
        }
    }
    struct Case {
        const char* source;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {{"empty.bin", {}, "not a PNG or JPEG"},
                          {"text.html", bytesOf("<html>not an image</html>"), "not a PNG or JPEG"},
                          {"cut.png", pngHead, "PNG decode failed"},
                          {"cut.jpg", jpegHead, "JPEG decode failed"},
                          {"huge.png", hugePng, "too large"},
                          {"huge.jpg", hugeJpeg, "too large (60000 x 60000)"}};
    for (const Case& c : cases) {
        // A new capture for each case, so that a line logged for an earlier one cannot satisfy the
        // checks.
        LogCapture log;
        EXPECT_EQ(ImageDecoder::decode(c.bytes, c.source), nullptr) << c.source;
        EXPECT_TRUE(log.contains(c.source)) << c.source;
        EXPECT_TRUE(log.contains(c.reason)) << c.source;
    }
}

TEST(AsyncImageDecoderTest, ResultsArriveOnTheMainThreadInOrder) {
    Scheduler scheduler;
    BitmapData small(3, 2, true, 0xFF0000FF);
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    {
        LogCapture log;
        AsyncImageDecoder decoder(scheduler);
        // The width goes into the recorded text, so that "a:3" shows the result belongs to this
        // request.
        decoder.decode(PngCodec::encode(small), "a.png", [&](std::shared_ptr<BitmapData> b) {
            order.push_back(b ? "a:" + std::to_string(b->width()) : "a:null");
            threads.push_back(std::this_thread::get_id());
        });
        // A failed decode calls back too, with null, and keeps its place in the order.
        decoder.decode(bytesOf("junk"), "b.png", [&](std::shared_ptr<BitmapData> b) {
            order.push_back(b ? "b:decoded" : "b:null");
            threads.push_back(std::this_thread::get_id());
        });
        // Waiting ends the decoding but delivers nothing; the callbacks run in the scheduler's
        // next step, for which 0 ms is enough.
        decoder.waitIdle();
        EXPECT_TRUE(order.empty());  // nothing runs until the main thread steps
        scheduler.advanceMs(0);
        EXPECT_TRUE(log.contains("b.png"));
    }
    // Comparing the whole list also proves that both callbacks ran, so the loop over the thread
    // ids below is not empty.
    EXPECT_EQ(order, (std::vector<std::string>{"a:3", "b:null"}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace tov
