#include "privacy/ConsentClips.h"

#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/library/ClipRegistration.h"
#include "platform/library/Library.h"

namespace tov {
namespace {

// The consent clips have no behaviour of their own; the class only carries the registration, so
// that the asset check knows which parts the popup elements look up by name.
class DrawnConsentClip : public MovieClip {
public:
    explicit DrawnConsentClip(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {}
};

// The given children and the label field "txt" of the numbered buttons b0 .. b<count - 1>.
std::vector<std::string> withButtons(std::vector<std::string> children, int count) {
    for (int i = 0; i < count; ++i) children.push_back(ConsentClips::buttonName(i) + ".txt");
    return children;
}

const ClipRegistration<DrawnConsentClip> parentsTask{
    "McParentsTask", {.children = withButtons({"txt_task", "txt_X", "txt_wrong"}, 6)}};
const ClipRegistration<DrawnConsentClip> age9{"McAge9", {.children = withButtons({"txt_age", "bb.txt"}, 10)}};
const ClipRegistration<DrawnConsentClip> age20{"McAge20",
                                               {.children = withButtons({"txt_age", "bb.txt"}, 20)}};
const ClipRegistration<DrawnConsentClip> scroll{"McScroll", {.children = {"txt", "btnUp", "btnDown"}}};
const ClipRegistration<DrawnConsentClip> cover{"McBgCover"};
const ClipRegistration<DrawnConsentClip> mainPrivacy{"BtnMainPrivacy"};
const ClipRegistration<DrawnConsentClip> mainConsent{"BtnMainConsent"};

// Each consent clip's linkage name, and whether it is a button (the hand cursor over it).
const std::map<std::string, bool, std::less<>>& consentClips() {
    static const std::map<std::string, bool, std::less<>> clips = {
        {"McParentsTask", false}, {"McAge9", false},        {"McAge20", false},       {"McScroll", false},
        {"McBgCover", false},     {"BtnMainPrivacy", true}, {"BtnMainConsent", true},
    };
    return clips;
}

}  // namespace

std::string ConsentClips::buttonName(int number) {
    // Appended, not "b" + std::to_string(...), which GCC 12 misreads as an overlapping copy.
    std::string name = "b";
    name += std::to_string(number);
    return name;
}

std::shared_ptr<MovieClip> ConsentClips::make(std::string_view linkageName) {
    const auto it = consentClips().find(linkageName);
    if (it == consentClips().end()) return nullptr;
    const auto library = Library::shared();
    if (!library) {
        Log::write("[ConsentClips] no symbol library; \"" + it->first + "\" is not built");
        return nullptr;
    }
    auto clip = library->create(it->first);
    if (!clip) return nullptr;
    clip->setName(it->first);
    if (it->second) clip->setButtonMode(true);
    return clip;
}

}  // namespace tov
