#pragma once
#include <memory>
#include <string>

#include "platform/core/MovieClip.h"
#include "privacy/AgeEntry.h"
#include "privacy/KelEf.h"

namespace tov {

// What the two age pickers share: the drawn picker with its age buttons, back key "bb" and
// display "txt_age", and the entry behind them. Each builds itself when first added to a
// parent, before the script sets its properties.
class KelAgeBtns : public KelEf {
public:
    void dispose() override;
    const AgeEntry& entry() const { return _entry; }
    int ageAdult() const { return _ageAdult; }
    int lastYear() const { return _lastYear; }

    std::shared_ptr<MovieClip> mc;

protected:
    KelAgeBtns(AgeEntry::Mode mode, std::string clipName);
    // Labels the age buttons and wires their presses; false stops the set-up.
    virtual bool setUpButtons() = 0;
    // Runs fn at each press on the named child of the drawn picker.
    void onPressOf(DisplayObject& child, std::function<void()> fn);
    void refresh();

    AgeEntry _entry;

private:
    void build();

    std::string _clipName;
    int _ageAdult = 18;
    int _lastYear = 2018;
    EventDispatcher::ListenerId _added = 0;
    std::vector<std::pair<std::weak_ptr<DisplayObject>, EventDispatcher::ListenerId>> _presses;
};

}  // namespace tov
