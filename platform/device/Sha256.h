#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tov {

// SHA-256 (FIPS 180-4). Used to derive ids that must not reveal what they were made from.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void update(std::string_view bytes);
    Digest finish();

    static Digest of(std::string_view bytes);
    static std::string hex(const Digest& digest);

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> _state;
    std::array<std::uint8_t, 64> _block{};
    std::size_t _blockUsed = 0;
    std::uint64_t _totalBytes = 0;
};

}  // namespace tov
