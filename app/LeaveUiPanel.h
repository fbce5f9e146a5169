#pragma once
#include <memory>
#include <vector>

#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

class TextFieldLocField;

// One panel of the leave dialog (symbols LeavePanel and ResumePanel): on its first frame it
// places its title and its buttons' labels from the game's string table, each registered for
// redraw so that a change of language reaches them.
class LeaveUiPanel : public MovieClip {
public:
    static constexpr const char* kLeave = "LeavePanel";
    static constexpr const char* kResume = "ResumePanel";

    explicit LeaveUiPanel(const LinkedSymbol& symbol);
    // The panel from the installed library, named and hidden; an undrawn clip (logged) without
    // the library or the symbol.
    static std::shared_ptr<MovieClip> create(const char* linkage, const char* name);

private:
    void placeLabels();

    std::vector<std::shared_ptr<TextFieldLocField>> _fields;
};

}  // namespace tov
