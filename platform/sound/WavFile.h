#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tov {

// Uncompressed RIFF/WAVE audio: the format of the game's sound assets. Reads integer PCM
// of 8, 16, 24 or 32 bits and 32-bit float (plain or extensible headers); writes 16-bit PCM.
// Samples are kept interleaved as floats in -1..1.
class WavFile {
public:
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double lengthMs() const;

    // On failure returns nothing and says why in error; never reads past the bytes given.
    static std::optional<WavFile> parse(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<WavFile> read(const std::string& path, std::string& error);

    std::vector<std::uint8_t> encode16() const;
    bool write(const std::string& path, std::string& error) const;
};

}  // namespace tov
