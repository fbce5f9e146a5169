#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "localization/TextFieldLocField.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

// A drawn clip whose only behaviour is a localized text: on each frame of its plan it places
// that frame's key into its text field with the root's locTx (remembered for redraw, capitals).
// The button labels stop on frame 1; PraiseLabel has one word on each of frames 1 to 6;
// WellDoneLabel plays on.
class LabelClip : public MovieClip {
public:
    struct Plan {
        std::string field;  // the text field's instance name
        int maxLine = 2;
        std::map<int, std::string> keys;  // frame -> key
        bool stopsOnFirst = true;
    };

    explicit LabelClip(const LinkedSymbol& symbol);

    // The plan of a label's linkage name, or null.
    static const Plan* planOf(const std::string& linkage);

private:
    void enter(const std::string& key);
    void place(const std::string& key);
    std::shared_ptr<TextFieldLocField> adapterFor(const std::shared_ptr<TextField>& field);

    const Plan* _plan = nullptr;
    std::string _waitingKey;  // placed once the clip reaches the root, if still on its frame
    int _waitingFrame = 0;
    std::map<std::uint64_t, std::shared_ptr<TextFieldLocField>> _adapters;  // by field uid
};

}  // namespace tov
