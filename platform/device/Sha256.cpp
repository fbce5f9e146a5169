/*
 * Hashes input of any length in blocks of 64 bytes. update() gathers bytes in a buffer and runs
 * compress() on each full block; finish() sends the padding through the same update() and writes
 * the state out with the high byte first. Nothing resets the state, so an object serves one
 * message and is spent after finish(); of() wraps that whole sequence for a single string.
 */
#include "platform/device/Sha256.h"

#include <algorithm>
#include <cstring>

namespace tov {
namespace {

constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must be from 1 to 31: with 0 the left shift would be by 32 bits, which is undefined for this
// type.
constexpr std::uint32_t rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

}  // namespace

Sha256::Sha256()
    : _state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {
}

void Sha256::update(std::string_view bytes) {
    _totalBytes += bytes.size();
    while (!bytes.empty()) {
        // Takes no more than the block has room for: of 100 bytes given to an empty buffer, 64 are
        // compressed and 36 wait for the next call.
        std::size_t take = std::min(bytes.size(), _block.size() - _blockUsed);
        std::memcpy(_block.data() + _blockUsed, bytes.data(), take);
        _blockUsed += take;
        bytes.remove_prefix(take);
        if (_blockUsed == _block.size()) {
            compress(_block.data());
            _blockUsed = 0;
        }
    }
}

Sha256::Digest Sha256::finish() {
    // Worked out before the padding is added, since update() counts those bytes in _totalBytes as
    // well.
    std::uint64_t bits = _totalBytes * 8;
    std::string padding(1, '\x80');
    // Counts the buffered bytes plus the 0x80 marker; zeros then fill up to 8 bytes short of a
    // block's end, where the length goes. With 3 bytes buffered, used is 4 and 52 zeros complete
    // one block. With 60 buffered, used is 61, the length no longer fits, and 59 zeros run on into
    // a second block.
    std::size_t used = (_blockUsed + 1) % 64;
    padding.append(used <= 56 ? 56 - used : 120 - used, '\0');
    for (int shift = 56; shift >= 0; shift -= 8) padding += static_cast<char>((bits >> shift) & 0xff);
    update(padding);
    Digest digest;
    for (std::size_t i = 0; i < _state.size(); ++i) {
        for (int b = 0; b < 4; ++b) digest[i * 4 + b] = static_cast<std::uint8_t>(_state[i] >> (24 - 8 * b));
    }
    return digest;
}

void Sha256::compress(const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w;
    for (int i = 0; i < 16; ++i) {
        // Assembled by shifts, high byte first, so the result does not depend on the machine's
        // byte order.
        w[i] = static_cast<std::uint32_t>(block[i * 4]) << 24 |
               static_cast<std::uint32_t>(block[i * 4 + 1]) << 16 |
               static_cast<std::uint32_t>(block[i * 4 + 2]) << 8 | block[i * 4 + 3];
    }
    for (int i = 16; i < 64; ++i) {
        std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    auto v = _state;
    for (int i = 0; i < 64; ++i) {
        std::uint32_t s1 = rotr(v[4], 6) ^ rotr(v[4], 11) ^ rotr(v[4], 25);
        std::uint32_t ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
        std::uint32_t t1 = v[7] + s1 + ch + kRound[i] + w[i];
        std::uint32_t s0 = rotr(v[0], 2) ^ rotr(v[0], 13) ^ rotr(v[0], 22);
        std::uint32_t maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        std::uint32_t t2 = s0 + maj;
        // Moves the working words along one place. The right-hand side is built completely from
        // the old values before it is assigned, so no temporary copies are needed.
        v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    // Added to the previous state rather than replacing it, which chains each block to the ones
    // before; the sums wrap at 32 bits.
    for (std::size_t i = 0; i < _state.size(); ++i) _state[i] += v[i];
}

Sha256::Digest Sha256::of(std::string_view bytes) {
    Sha256 sha;
    sha.update(bytes);
    return sha.finish();
}

std::string Sha256::hex(const Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t byte : digest) {
        // High half first and zeros kept, so 0x0a becomes "0a" and a digest is 64 characters long.
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xf];
    }
    return out;
}

}  // namespace tov
