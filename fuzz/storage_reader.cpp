// Stored storage-object files: whatever decodes must encode and decode to the same value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/storage/SharedObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto decoded = tov::SharedObject::decode(bytes);
    if (!decoded) return 0;
    auto again = tov::SharedObject::decode(tov::SharedObject::encode(*decoded));
    if (!again || *again != *decoded) __builtin_trap();
    return 0;
}
