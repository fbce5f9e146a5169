/*
 * Walks up the parent chain from an object, itself included, to find the scene that owns the
 * string table.
 */
#include "localization/LocalizationRoot.h"

#include "platform/core/DisplayObject.h"
#include "platform/core/DisplayObjectContainer.h"

namespace tov {

LocalizationRoot* LocalizationRoot::of(DisplayObject& object) {
    LocalizationRoot* found = nullptr;
    for (DisplayObject* o = &object; o; o = o->parent()) {
        // The walk does not stop at a match: a root farther out replaces the one found before.
        if (auto* root = dynamic_cast<LocalizationRoot*>(o)) found = root;
    }
    return found;
}

}  // namespace tov
