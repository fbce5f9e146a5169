#include "platform/library/ArtFiles.h"

namespace tov {

std::shared_ptr<const SvgDocument> ArtFiles::get(const std::string& file) {
    auto it = _documents.find(file);
    if (it == _documents.end())
        it = _documents.emplace(file, SvgDocument::fromFile((_folder / file).string())).first;
    return it->second;
}

}  // namespace tov
