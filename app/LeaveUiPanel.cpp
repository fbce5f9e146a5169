#include "app/LeaveUiPanel.h"

#include <string_view>

#include "localization/LocalizationGAMETITLE.h"
#include "localization/TextFieldLocField.h"
#include "platform/core/Log.h"
#include "platform/library/ClipRegistration.h"
#include "platform/library/Library.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

using Loc = LocalizationGAMETITLE;

const ClipRegistration<LeaveUiPanel> leaveRegistration{
    LeaveUiPanel::kLeave,
    {.children = {"exit", "leaveui_yes.yes", "leaveui_no.no"}, .textTables = {"LocalizationGAMETITLE_EN"}}};
const ClipRegistration<LeaveUiPanel> resumeRegistration{
    LeaveUiPanel::kResume,
    {.children = {"resume", "leaveui_yes"}, .textTables = {"LocalizationGAMETITLE_EN"}}};

// Every label a panel may carry: the field's path, its key and its case mode.
struct Label {
    std::string_view path;
    const char* key;
    const char* toCase;
};
constexpr Label kLabels[] = {
    {"exit", Loc::IDS_TR_EXIT_THE_GAME, Localization::CASE_UP_FIRST},
    {"resume", Loc::IDS_TR_RESUME_THE_GAME, Localization::CASE_UP_FIRST},
    {"leaveui_yes.yes", Loc::IDS_TR_YES, Localization::CASE_UP},
    {"leaveui_no.no", Loc::IDS_TR_NO, Localization::CASE_UP},
};

}  // namespace

LeaveUiPanel::LeaveUiPanel(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    addFrameScript(1, [this] {
        stop();
        placeLabels();
    });
}

std::shared_ptr<MovieClip> LeaveUiPanel::create(const char* linkage, const char* name) {
    // The shared table is made here, not in a panel's first frame script: making it sends its
    // language picker to a frame, which runs the scripts waiting, this panel's among them, and
    // that script would then wait for the table it is inside of.
    Loc::INS();
    auto library = Library::shared();
    std::shared_ptr<MovieClip> made = library ? library->createAs<LeaveUiPanel>(linkage) : nullptr;
    if (!made) {
        Log::write(std::string("LeaveUi: no symbol \"") + linkage +
                   "\" in the library; the panel is not drawn");
        made = std::make_shared<MovieClip>();
    }
    made->setName(name);
    made->setVisible(false);
    return made;
}

void LeaveUiPanel::placeLabels() {
    if (!_fields.empty()) return;
    auto& loc = Loc::INS();
    for (const Label& label : kLabels) {
        auto field = getDescendant<TextField>(label.path);
        if (!field) continue;
        _fields.push_back(std::make_shared<TextFieldLocField>(field));
        loc.locText(_fields.back(), label.key, 1, true, label.toCase);
    }
}

}  // namespace tov
