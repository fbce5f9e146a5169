#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/DisplayObject.h"
#include "platform/render/ArtCache.h"
#include "platform/render/SvgDocument.h"

namespace tov {

// The SVG files of the art folder, each read once on first use and kept (librsvg parses it when
// its art is first drawn): every art placement of the library draws from the same document
// (its rasters live in the art cache). What librsvg parsed of the files no longer shown is let
// go when the screen changes (releaseOutside) and parsed again when their art is next drawn.
class ArtFiles {
public:
    explicit ArtFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}

    const std::filesystem::path& folder() const { return _folder; }
    // The document of a file given relative to the folder; null (logged) when it cannot be read.
    std::shared_ptr<const SvgDocument> get(const std::string& file);
    std::size_t size() const { return _documents.size(); }
    // Lets go of the parsed art, the rasters and the hit masks of every file that no art in the
    // tree under root draws from (SvgDocument::release, ArtCache::release). How many files held
    // parsed art that was let go.
    std::size_t releaseOutside(const DisplayObject& root, ArtCache& cache);
    // Hands the heap that art let go of freed back to the system, where the C library can. It
    // costs a few milliseconds, and the memory handed back costs page faults when it is taken
    // again, so it is done once the next screen has been drawn, not in the frame of the change.
    static void returnFreedMemory();

private:
    std::filesystem::path _folder;
    std::map<std::string, std::shared_ptr<const SvgDocument>> _documents;
};

}  // namespace tov
