/*
 * Loads the named bitmaps once, when the store is first used, and hands out shared pointers to
 * them.
 */
#include "privacy/KelPicBase.h"

#include "privacy/ConsentArt.h"

namespace tov {

KelPicBase& KelPicBase::INS() {
    static KelPicBase store;
    return store;
}

KelPicBase::KelPicBase() {
    for (const char* name : {"BmpBgDark", "BmpBgHoney", "BmpBtnHoney", "BmpFlagUp", "BmpFlagDown"}) {
        // A bitmap that could not be made is left out, so getPic returns null for it as for an
        // unknown name.
        if (auto data = ConsentArt::bitmap(name)) dicPic.emplace(name, std::move(data));
    }
}

std::shared_ptr<BitmapData> KelPicBase::getPic(std::string_view name) const {
    const auto it = dicPic.find(name);
    return it == dicPic.end() ? nullptr : it->second;
}

DisplayObject::Ptr KelPicBase::getVec(std::string_view name) const {
    if (name != "VecBgHoney" && name != "VecBgBlue") return nullptr;
    return ConsentArt::piece(name);
}

}  // namespace tov
