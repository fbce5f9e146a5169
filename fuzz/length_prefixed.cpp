// Length-prefixed text files: a decoded text encodes back to the bytes it came from, and any
// text that encodes decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/storage/LengthPrefixedFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tov::LengthPrefixedFile;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto text = LengthPrefixedFile::decode(bytes)) {
        auto encoded = LengthPrefixedFile::encode(*text);
        if (!encoded || bytes.substr(0, encoded->size()) != *encoded) __builtin_trap();
    }
    if (auto encoded = LengthPrefixedFile::encode(bytes)) {
        auto text = LengthPrefixedFile::decode(*encoded);
        if (!text || *text != bytes) __builtin_trap();
    }
    return 0;
}
