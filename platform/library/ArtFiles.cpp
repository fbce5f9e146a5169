/*
 * Keeps one shared document per art file name and, given the tree still in use, drops the parsed
 * data of the others while the documents themselves stay in the map.
 */
#include "platform/library/ArtFiles.h"

#include <set>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/render/SvgArt.h"

namespace tov {
namespace {

// The documents the art in the tree under root draws from, shown or hidden.
std::set<const SvgDocument*> documentsUnder(const DisplayObject& root) {
    std::set<const SvgDocument*> used;
    SvgArt::eachUnder(root, false, [&](const SvgArt& art) { used.insert(art.document().get()); });
    return used;
}

}  // namespace

std::shared_ptr<const SvgDocument> ArtFiles::get(const std::string& file) {
    auto it = _documents.find(file);
    // A null from a failed read is stored as well, so the same file is not tried again.
    if (it == _documents.end())
        it = _documents.emplace(file, SvgDocument::fromFile((_folder / file).string())).first;
    return it->second;
}

std::size_t ArtFiles::releaseOutside(const DisplayObject& root, ArtCache& cache) {
    const std::set<const SvgDocument*> used = documentsUnder(root);
    std::size_t released = 0;
    for (const auto& [file, document] : _documents) {
        if (!document || used.contains(document.get())) continue;
        // Counted before release() lets the parsed data go; the cache is cleared even for a
        // document that is not parsed at this moment.
        if (document->parsed()) ++released;
        document->release();
        cache.release(*document);
    }
    return released;
}

void ArtFiles::returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace tov
