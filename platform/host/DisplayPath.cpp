/*
 * Resolves the leading "stage" or "root" of a path itself and leaves the remaining names to the
 * containers' own lookup.
 */
#include "platform/host/DisplayPath.h"

#include "platform/core/DisplayObjectContainer.h"

namespace tov {

DisplayObject::Ptr DisplayPath::find(Stage& stage, std::string_view path) {
    if (path.empty() || path == "stage") return stage.shared_from_this();
    std::size_t dot = path.find('.');
    std::string_view first = path.substr(0, dot);
    std::string_view rest = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    if (first == "stage") return stage.getChildByPath(rest);
    // Any other first name is looked up from the stage with the whole path, so "a.b" gives the
    // same result as "stage.a.b".
    if (first != "root") return stage.getChildByPath(path);
    DisplayObject::Ptr root = stage.getChildAt(0);
    if (rest.empty()) return root;
    // A root that can't hold children has nothing further to find, so a longer path gives nullptr.
    auto* container = dynamic_cast<DisplayObjectContainer*>(root.get());
    return container ? container->getChildByPath(rest) : nullptr;
}

}  // namespace tov
