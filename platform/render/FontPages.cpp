/*
 * Gives back the memory held by font files mapped into the process. release reads the kernel's
 * list of the process's mappings, fontMappings picks the non-writable ones whose path has a font
 * extension, and each is then dropped with madvise while its address range stays mapped.
 */
#include "platform/render/FontPages.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string_view>

namespace tov {
namespace {

// Everything after the last dot must match, ignoring case, so "a.TTF" passes and "a.ttf (deleted)"
// does not.
bool isFontFile(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string extension(path.substr(dot + 1));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    constexpr std::array<std::string_view, 4> kFonts{"ttf", "otf", "ttc", "otc"};
    return std::find(kFonts.begin(), kFonts.end(), extension) != kFonts.end();
}

}  // namespace

std::vector<FontPages::Mapping> FontPages::fontMappings(std::istream& maps) {
    std::vector<Mapping> found;
    std::string line;
    while (std::getline(maps, line)) {
        // start-end perms offset device inode path (the path may hold spaces)
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode;
        if (!(fields >> range >> perms >> offset >> device >> inode)) continue;
        std::string path;
        // Anonymous mappings have no path; the read then leaves it empty and isFontFile rejects
        // it.
        std::getline(fields >> std::ws, path);
        const std::size_t dash = range.find('-');
        // Writable mappings are left out because dropping their private pages would lose changes
        // made in memory.
        if (dash == std::string::npos || perms.size() < 2 || perms[1] != '-' || !isFontFile(path)) continue;
        Mapping mapping;
        std::istringstream(range.substr(0, dash)) >> std::hex >> mapping.start;
        std::istringstream(range.substr(dash + 1)) >> std::hex >> mapping.end;
        if (mapping.end <= mapping.start) continue;
        mapping.path = std::move(path);
        found.push_back(std::move(mapping));
    }
    return found;
}

std::size_t FontPages::release() {
    std::ifstream maps("/proc/self/maps");
    std::size_t bytes = 0;
    for (const Mapping& m : fontMappings(maps)) {
        // Read-only pages of a file: dropped, they are faulted in again from the file as they were.
        if (madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0)
            bytes += m.end - m.start;
    }
    return bytes;
}

}  // namespace tov
