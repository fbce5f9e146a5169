/*
 * Converts between WAVE bytes and interleaved float samples. parse walks the chunks in file order:
 * parseFormat checks the format chunk, then the data chunk is decoded sample by sample through
 * sampleAt and ends the walk, so later chunks are not looked at. encode16 goes the other way and
 * builds the whole file in memory, always with a plain 44-byte header. read and write add file
 * access around these two.
 */
#include "platform/sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/storage/FileLimits.h"
#include "platform/storage/Files.h"

namespace tov {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr int kMaxRate = 384000;

// Assembled byte by byte, so neither the host's byte order nor alignment matters. The casts come
// before the shifts because p[3] << 24 as an int could reach the sign bit.
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

std::optional<Format> parseFormat(std::span<const std::uint8_t> body, std::string& error) {
    if (body.size() < 16) {
        error = "format chunk too short";
        return std::nullopt;
    }
    // Bits sit at offset 14 and block align at 12, but the struct takes bits first. The byte rate
    // at offset 8 is not read. A rate of 2^31 or more turns negative here and fails the range
    // check below.
    Format f{u16(&body[0]), u16(&body[2]), static_cast<int>(u32(&body[4])), u16(&body[14]), u16(&body[12])};
    // The extensible header names the real format in the first two bytes of its sub-format id.
    if (f.tag == kFormatExtensible) {
        if (body.size() < 26) {
            error = "extensible format chunk too short";
            return std::nullopt;
        }
        f.tag = u16(&body[24]);
    }
    const bool intPcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floatPcm = f.tag == kFormatFloat && f.bits == 32;
    if (!intPcm && !floatPcm) {
        error = "unsupported sample format " + std::to_string(f.tag) + " with " + std::to_string(f.bits) +
                " bits";
        return std::nullopt;
    }
    // Block align must match exactly, e.g. 2 channels * 16 bits / 8 = 4. parse relies on this: it
    // divides by the value, and it steps through the samples as if there were no gaps between
    // frames.
    if (f.channels < 1 || f.channels > kMaxChannels || f.rate < 1 || f.rate > kMaxRate ||
        f.blockAlign != f.channels * f.bits / 8) {
        error = "inconsistent format chunk";
        return std::nullopt;
    }
    return f;
}

float sampleAt(const Format& f, const std::uint8_t* p) {
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 gives about 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(u16(p))) / 32768.0f;
        case 24: {
            const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) |
                                      static_cast<std::uint32_t>(p[1]) << 8 |
                                      static_cast<std::uint32_t>(p[2]) << 16;
            // For bytes FF FF FF, flipping the top bit gives 0x7FFFFF, and subtracting 0x800000
            // gives -1.
            const std::int32_t v = static_cast<std::int32_t>(raw ^ 0x800000u) - 0x800000;  // sign-extend
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            if (f.tag == kFormatFloat) {
                float v;
                const std::uint32_t bitsValue = u32(p);
                std::memcpy(&v, &bitsValue, sizeof v);
                // NaN and infinity become silence; clamp alone would let NaN through.
                return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
            }
            // Divided as a double, so rounding to float happens once, at the end.
            return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(u32(p))) / 2147483648.0);
    }
}

}  // namespace

double WavFile::lengthMs() const {
    return sampleRate > 0 ? static_cast<double>(frames()) * 1000.0 / sampleRate : 0.0;
}

std::optional<WavFile> WavFile::parse(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* id = &bytes[pos];
        const std::size_t size = u32(&bytes[pos + 4]);
        const std::size_t body = pos + 8;
        const std::size_t available = bytes.size() - body;
        // An oversized chunk ends the walk, but a data chunk is let through so that it gets its
        // own message below.
        if (size > available && std::memcmp(id, "data", 4) != 0) break;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            format = parseFormat(bytes.subspan(body, size), error);
            if (!format) return std::nullopt;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!format) {
                error = "data chunk before format chunk";
                return std::nullopt;
            }
            if (size > available) {
                error = "data chunk truncated";
                return std::nullopt;
            }
            WavFile wav;
            wav.sampleRate = format->rate;
            wav.channels = format->channels;
            const std::size_t bytesPerSample = static_cast<std::size_t>(format->bits / 8);
            // Rounds down, dropping a partial last frame: 10 bytes at block align 4 give 2 frames.
            const std::size_t frameCount = size / static_cast<std::size_t>(format->blockAlign);
            wav.samples.resize(frameCount * static_cast<std::size_t>(format->channels));
            const std::uint8_t* p = &bytes[body];
            for (float& s : wav.samples) {
                s = sampleAt(*format, p);
                p += bytesPerSample;
            }
            return wav;
        }
        // A 5-byte chunk advances by 6. pos may pass the end, which the loop condition catches.
        pos = body + size + (size & 1);  // chunks are padded to an even size
    }
    error = format ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::optional<WavFile> WavFile::read(const std::string& path, std::string& error) {
    std::error_code readError;
    const auto bytes = Files::readAll(path, readError, FileLimits::kSound);
    if (!bytes) {
        error = "cannot read " + path + ": " + readError.message();
        return std::nullopt;
    }
    return parse({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, error);
}

std::vector<std::uint8_t> WavFile::encode16() const {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataSize));
    std::size_t at = 0;
    auto put = [&out, &at](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto tag = [&out, &at](const char* t) {
        std::memcpy(&out[at], t, 4);
        at += 4;
    };
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto chans = static_cast<std::uint32_t>(channels);
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
    put(36 + dataSize, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(kFormatPcm, 2);
    put(chans, 2);
    put(rate, 4);
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    put(rate * chans * 2, 4);
    put(chans * 2, 2);
    put(16, 2);
    tag("data");
    put(dataSize, 4);
    for (float s : samples) {
        // Scaling by 32767 keeps 1.0 within 16 bits, where 32768 would wrap to -32768; 0.5 gives
        // 16383.5, which rounds to 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
    }
    return out;
}

bool WavFile::write(const std::string& path, std::string& error) const {
    const std::vector<std::uint8_t> bytes = encode16();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers both the
    // open and the write.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace tov
