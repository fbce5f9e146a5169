#include "platform/host/DisplayPath.h"

#include "platform/core/DisplayObjectContainer.h"

namespace tov {

DisplayObject::Ptr DisplayPath::find(Stage& stage, std::string_view path) {
    DisplayObject::Ptr current = stage.shared_from_this();
    bool first = true;
    while (!path.empty()) {
        size_t dot = path.find('.');
        std::string_view part = path.substr(0, dot);
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        if (first && part == "stage") {
            first = false;
            continue;
        }
        auto* container = dynamic_cast<DisplayObjectContainer*>(current.get());
        if (!container) return nullptr;
        current = first && part == "root" ? container->getChildAt(0) : container->getChildByName(part);
        first = false;
        if (!current) return nullptr;
    }
    return current;
}

}  // namespace tov
