#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/DisplayObject.h"
#include "platform/render/BitmapData.h"

namespace tov {

// The store of named pictures the popups show. Bitmaps are made once and shared by every
// element that shows them; vector drawings are made anew for each request.
class KelPicBase {
public:
    static KelPicBase& INS();

    // The stored bitmap of that name, or null.
    std::shared_ptr<BitmapData> getPic(std::string_view name) const;
    // A new instance of the drawing "VecBgHoney" or "VecBgBlue", or null.
    DisplayObject::Ptr getVec(std::string_view name) const;

    std::map<std::string, std::shared_ptr<BitmapData>, std::less<>> dicPic;

private:
    KelPicBase();
};

}  // namespace tov
