#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/render/SvgDocument.h"

namespace tov {

// The SVG files of the art folder, each read once on first use and kept (librsvg parses it when
// its art is first drawn): every art placement of the library draws from the same document
// (its rasters live in the art cache).
class ArtFiles {
public:
    explicit ArtFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}

    const std::filesystem::path& folder() const { return _folder; }
    // The document of a file given relative to the folder; null (logged) when it cannot be read.
    std::shared_ptr<const SvgDocument> get(const std::string& file);
    std::size_t size() const { return _documents.size(); }

private:
    std::filesystem::path _folder;
    std::map<std::string, std::shared_ptr<const SvgDocument>> _documents;
};

}  // namespace tov
