/*
 * Builds the ad-wait message from a library symbol and makes sure the parts the code uses exist.
 * The constructor finds or creates the two text fields and the bar, and a script on frame 1 stops
 * the clip and fills in the texts.
 */
#include "ads/Loading.h"

#include "localization/LocalizationGAMETITLE.h"
#include "localization/TextFieldLocField.h"
#include "platform/core/Log.h"
#include "platform/core/Shape.h"
#include "platform/library/ClipRegistration.h"
#include "platform/library/Library.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

const ClipRegistration<Loading> registration{
    Loading::kLinkage,
    {.children = {"loading", "wait", "progress_bar.bar"}, .textTables = {"LocalizationGAMETITLE_EN"}}};

// The child of that name as T, or a plain Fallback added under that name.
template <class T, class Fallback = T>
std::shared_ptr<T> part(DisplayObjectContainer& clip, std::string_view name) {
    if (auto found = clip.getChild<T>(name)) return found;
    Log::write("[AdMob] the drawing \"Loading\" has no part \"" + std::string(name) +
               "\"; a plain one stands in");
    auto made = std::make_shared<Fallback>();
    made->setName(std::string(name));
    clip.addChild(made);
    return made;
}

}  // namespace

Loading::Loading(const LinkedSymbol& symbol)
    : MovieClip(symbol.timeline, symbol.factory),
      _loading(part<TextField>(*this, "loading")),
      _wait(part<TextField>(*this, "wait")) {
    // The inner call comes first, so the bar has a clip to go into. A drawn bar only needs to be a
    // DisplayObject; a Shape is made when there is none.
    part<DisplayObject, Shape>(*part<MovieClip>(*this, "progress_bar"), "bar");
    addFrameScript(1, [this] {
        stop();
        placeTexts();
    });
}

std::shared_ptr<Loading> Loading::create() {
    if (auto library = Library::shared()) {
        if (auto found = library->linkedSymbol(kLinkage)) return std::make_shared<Loading>(*found);
    }
    Log::write("[AdMob] no symbol \"Loading\" in the library; the loading message is not drawn");
    // With no timeline and an empty factory, the part() calls in the constructor supply plain
    // objects instead.
    return std::make_shared<Loading>(LinkedSymbol{kLinkage, nullptr, {}});
}

DisplayObject* Loading::bar() const {
    auto progress = getChild<MovieClip>("progress_bar");
    return progress ? progress->getChildByName("bar").get() : nullptr;
}

void Loading::placeTexts() {
    auto& loc = LocalizationGAMETITLE::INS();
    // The wrappers are made once and kept, so a second pass through frame 1 sets the texts on the
    // same ones.
    if (!_loadingField) _loadingField = std::make_shared<TextFieldLocField>(_loading);
    if (!_waitField) _waitField = std::make_shared<TextFieldLocField>(_wait);
    loc.locText(_loadingField, LocalizationGAMETITLE::IDS_TR_LOADING, 1, true, Localization::CASE_UP);
    loc.locText(_waitField, LocalizationGAMETITLE::IDS_TR_PLEASE_WAIT, 1);
}

}  // namespace tov
