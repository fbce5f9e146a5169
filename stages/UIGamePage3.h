#pragma once
#include <memory>
#include <string>

#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

class Event;

// The dress-up page, the last stage, over the root's dress-up scene (bgMc). Frame n of the page
// shows category n's options in `p`, named p_<layer>_<picture>: an option puts its picture into
// its layer, or, when that picture is in place already, takes the layer back to its default.
// `btnMc` holds the category tabs bs_1 to bs_8, the reset button (the default look again, the
// category kept), the show button (on to the show page) and the more-games button. The choices
// are kept in GameData::TPL_DATA; every visit starts from the default look. "SleepSound" plays
// from the start until the show button.
class UIGamePage3 : public MovieClip {
public:
    static constexpr const char* kLinkage = "UIGamePage3";
    static constexpr int kCategories = 8;

    explicit UIGamePage3(const LinkedSymbol& symbol);

    int frameNum = 1;  // the category shown

private:
    void start();
    void press(Event& event);
    void pressed(const std::string& name);
    void showCategory(int n);
    void choose(int layer, int picture);
    void reset();
    void goToShow();
    std::shared_ptr<MovieClip> scene();
    std::shared_ptr<MovieClip> buttons() const;

    bool _started = false;
    bool _handedOver = false;
};

}  // namespace tov
