// Feeds arbitrary text to the sound manifest reader: it never throws, and every entry it keeps
// names a file inside the manifest's folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/SoundLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const tov::SoundLibrary library = tov::SoundLibrary::parse(text, "/sounds", problems);
    for (const std::string& name : library.names()) {
        const tov::SoundLibrary::Entry* e = library.find(name);
        if (!e || e->name != name || e->path.rfind("/sounds/", 0) != 0) __builtin_trap();
        for (const auto& part : std::filesystem::path(e->file)) {
            if (part == "..") __builtin_trap();
        }
    }
    return 0;
}
