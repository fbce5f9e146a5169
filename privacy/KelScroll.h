#pragma once
#include <memory>

#include "platform/core/MovieClip.h"
#include "platform/core/Stage.h"
#include "privacy/KelEf.h"
#include "privacy/YearScroll.h"

namespace tov {

// The birth-year scroller: a drag on it or a held arrow moves the year in its middle line.
// It builds itself when it is first added to a parent, before the script sets its properties.
class KelScroll : public KelEf {
public:
    KelScroll();
    // The release handler sits on the stage, which may outlive a scroller that was never
    // disposed (one whose name a later element of its popup took over).
    ~KelScroll() override;
    void dispose() override;

    const YearScroll& years() const { return _years; }
    std::shared_ptr<MovieClip> mc;

private:
    void build();
    void redraw();
    // The pointer's row on the stage, as a whole number within any real screen.
    int pointerRow() const;
    void releaseStage();

    YearScroll _years;
    std::weak_ptr<DisplayObject> _stage;
    EventDispatcher::ListenerId _added = 0, _frame = 0, _press = 0, _release = 0, _up = 0, _down = 0;
};

}  // namespace tov
