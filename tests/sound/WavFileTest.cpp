/*
 * Builds WAV files byte by byte in memory and feeds them to the parser, so each test controls
 * exactly which field is odd or wrong. A format body and sample bytes are wrapped by chunk, and
 * riff joins the chunks into a file. Sound input is checked by its decoded samples, broken input
 * by the reason given; a round trip through the encoder covers the writing side.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/WavFile.h"

namespace tov {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low n bytes of v, lowest first, as RIFF stores numbers: 8000 (0x1F40) in four bytes
// becomes 40 1F 00 00. n must not exceed 4, the width of v.
void putLe(Bytes& out, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters, so a shorter tag needs padding, as in "fmt " with its space.
void putTag(Bytes& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// The size field holds the body's own length, and an odd body gets a zero byte that the size
// leaves out: three bytes give size 3 but a chunk of 8 + 3 + 1 = 12.
Bytes chunk(const char* tag, const Bytes& body) {
    Bytes out;
    putTag(out, tag);
    putLe(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
    return out;
}

// Gives the 16-byte body, or 40 bytes when extensible. In that form 0xFFFE takes the place of the
// tag and the real tag moves into the sub-format id; the 22 counts the bytes that follow it: 2 + 4
// + 16.
Bytes format(std::uint16_t tag, int channels, int rate, int bits, bool extensible = false) {
    Bytes f;
    putLe(f, extensible ? 0xFFFE : tag, 2);
    putLe(f, static_cast<std::uint32_t>(channels), 2);
    putLe(f, static_cast<std::uint32_t>(rate), 4);
    putLe(f, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    putLe(f, static_cast<std::uint32_t>(channels * bits / 8), 2);
    putLe(f, static_cast<std::uint32_t>(bits), 2);
    if (extensible) {
        putLe(f, 22, 2);
        putLe(f, static_cast<std::uint32_t>(bits), 2);
        putLe(f, 0, 4);
        putLe(f, tag, 2);  // first two bytes of the sub-format id
        f.insert(f.end(), 14, 0);
    }
    return f;
}

// The outer size covers "WAVE" and the chunks but not the eight bytes before them, so an empty
// list gives size 4 in a 12-byte file.
Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    putTag(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out;
    putTag(out, "RIFF");
    putLe(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(WavFileTest, SixteenBitRoundTripKeepsRateChannelsAndSamples) {
    const WavFile original{22050, 2, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f}};
    std::string error;
    const auto parsed = WavFile::parse(original.encode16(), error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->sampleRate, 22050);
    EXPECT_EQ(parsed->channels, 2);
    ASSERT_EQ(parsed->samples.size(), original.samples.size());
    for (std::size_t i = 0; i < original.samples.size(); ++i) {
        // Allows one 16-bit step for rounding.
        EXPECT_NEAR(parsed->samples[i], original.samples[i], 1.0 / 32767) << "sample " << i;
    }
    EXPECT_EQ(parsed->frames(), 3u);
}

TEST(WavFileTest, DecodesEverySupportedSampleFormat) {
    struct Case {
        const char* what;
        Bytes fmt;
        Bytes data;  // two samples: +half and -half scale
    };
    // 8-bit samples are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5. The wider
    // integers are signed with the low byte first: 00 40 is 0x4000, and 16384 / 32768 = 0.5. The
    // float bytes spell 0x3F000000, which is 0.5 itself.
    const Case cases[] = {
        {"8-bit", format(1, 1, 8000, 8), {192, 64}},
        {"16-bit", format(1, 1, 8000, 16), {0x00, 0x40, 0x00, 0xC0}},
        {"24-bit", format(1, 1, 8000, 24), {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}},
        {"32-bit", format(1, 1, 8000, 32), {0, 0, 0, 0x40, 0, 0, 0, 0xC0}},
        {"float", format(3, 1, 8000, 32), {0, 0, 0, 0x3F, 0, 0, 0, 0xBF}},
        {"extensible 16-bit", format(1, 1, 8000, 16, true), {0x00, 0x40, 0x00, 0xC0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto wav = WavFile::parse(riff({chunk("fmt ", c.fmt), chunk("data", c.data)}), error);
        ASSERT_TRUE(wav) << error;
        ASSERT_EQ(wav->samples.size(), 2u);
        EXPECT_FLOAT_EQ(wav->samples[0], 0.5f);
        EXPECT_FLOAT_EQ(wav->samples[1], -0.5f);
    }
}

TEST(WavFileTest, SkipsOtherChunksIncludingOddSizedOnes) {
    std::string error;
    // The three-byte LIST chunk carries a pad byte. A reader that moved on by the size alone would
    // land one byte early and miss the format chunk.
    const auto wav = WavFile::parse(
        riff({chunk("LIST", {1, 2, 3}), chunk("fmt ", format(1, 1, 1000, 16)), chunk("data", {0, 0x40})}),
        error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->samples.size(), 1u);
    EXPECT_DOUBLE_EQ(wav->lengthMs(), 1.0);
}

TEST(WavFileTest, RejectsBrokenFilesWithAReason) {
    const Bytes fmt16 = chunk("fmt ", format(1, 1, 8000, 16));
    Bytes truncatedData = chunk("data", {1, 2, 3, 4});
    // The size field still says 4 while two bytes remain.
    truncatedData.resize(truncatedData.size() - 2);
    Bytes badAlign = format(1, 2, 8000, 16);
    // Byte 12 is the low byte of the block size, after fields of 2, 2, 4 and 4 bytes. Two 16-bit
    // channels need 4, so 3 contradicts them.
    badAlign[12] = 3;
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    // With no channels the block size works out as 0 and agrees with the other fields, so the zero
    // count itself has to be refused. The huge size would wrap to 8 if header and pad were added
    // in 32 bits; the search must still end.
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"other container", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '},
         "not a RIFF/WAVE file"},
        {"no chunks", riff({}), "no format chunk"},
        {"format only", riff({fmt16}), "no data chunk"},
        {"data first", riff({chunk("data", {0, 0}), fmt16}), "data chunk before format chunk"},
        {"short format", riff({chunk("fmt ", {1, 0, 1, 0})}), "format chunk too short"},
        {"compressed", riff({chunk("fmt ", format(2, 1, 8000, 4)), chunk("data", {0})}),
         "unsupported sample format"},
        {"no channels", riff({chunk("fmt ", format(1, 0, 8000, 16))}), "inconsistent format chunk"},
        {"block size", riff({chunk("fmt ", badAlign)}), "inconsistent format chunk"},
        {"truncated data", riff({fmt16, truncatedData}), "data chunk truncated"},
        {"huge chunk size", riff({Bytes{'j', 'u', 'n', 'k', 0xFF, 0xFF, 0xFF, 0xFF}}), "no format chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(WavFile::parse(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(WavFileTest, ReadingAMissingFileSaysWhich) {
    std::string error;
    EXPECT_FALSE(WavFile::read("/nonexistent/x.wav", error));
    // Searching backwards from position 0 can match just at the start, so this is a prefix test;
    // the system's reason after the colon is left open.
    EXPECT_EQ(error.rfind("cannot read /nonexistent/x.wav: ", 0), 0u) << error;
}

}  // namespace
}  // namespace tov
