// Feeds arbitrary text to the symbol library as one library file, with the game's art folder:
// loading never throws, every error names the file and a position, and a library that loads
// builds each of its symbols and shows each of their first frames.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/library/Library.h"

namespace {

constexpr std::size_t kMaxBuiltObjects = 5000;
constexpr int kMaxFramesShown = 40;

bool namesFileAndPosition(const std::string& error) {
    const std::string prefix = "fuzz.json:";
    if (error.rfind(prefix, 0) != 0) return false;
    std::size_t at = prefix.size();
    for (int part = 0; part < 2; ++part) {
        std::size_t digits = 0;
        while (at < error.size() && error[at] >= '0' && error[at] <= '9') ++at, ++digits;
        if (digits == 0 || at >= error.size() || error[at] != ':') return false;
        ++at;
    }
    return true;
}

void showFrames(tov::MovieClip& clip) {
    int last = std::min(clip.totalFrames(), kMaxFramesShown);
    for (int frame = 1; frame <= last; ++frame) clip.gotoAndStop(frame);
    clip.gotoAndStop(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto art = [] {
        tov::Log::setEchoToStderr(false);
        return std::make_shared<tov::ArtFiles>(std::filesystem::path(TOV_SOURCE_DIR) / "assets" / "art");
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto result = tov::Library::fromSources({{"fuzz.json", text}}, art);
    if (!result.library) {
        if (result.errors.empty()) __builtin_trap();
        for (const auto& error : result.errors) {
            if (!namesFileAndPosition(error)) __builtin_trap();
        }
        return 0;
    }
    if (!result.errors.empty()) __builtin_trap();
    const tov::Library& library = *result.library;
    for (const auto& def : library.symbols()) {
        if (library.objectBound(def.linkage) > tov::Library::kMaxObjects) __builtin_trap();
        if (library.objectBound(def.linkage) > kMaxBuiltObjects) continue;
        auto clip = library.createDrawn(def.linkage);
        if (!clip) __builtin_trap();
        showFrames(*clip);
    }
    return 0;
}
