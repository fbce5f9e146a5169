#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"
#include "platform/render/TextField.h"
#include "privacy/PrivacyDrawing.h"

namespace tov {

class Stage;

// The drawn privacy panel (symbol McPolicy): the rules in `txt` over a card that fills the stage's height,
// the scroll knob `btnScroll` on its track and the close button `btnClose`. The card's top
// and bottom bands are drawn over the text, so only the window between them shows it.
//
// Dragging anywhere on the panel scrolls the text by the pointer's vertical movement, between
// its top position and the lower limit, and the knob follows from kKnobTop to kKnobBottom.
class McPolicy : public MovieClip {
public:
    static constexpr double kTextTop = -340;
    static constexpr double kKnobTop = -260;
    static constexpr double kKnobBottom = 295;
    static constexpr double kTextHeight = 15000;
    static constexpr double kOfflineSize = 35;
    static constexpr std::uint32_t kLinkColor = 0xFF9715;
    static constexpr const char* kOfflineMessage = "Please connect to Internet to read our Privacy Rules";

    static constexpr const char* kLinkage = "McPolicy";

    explicit McPolicy(const LinkedSymbol& symbol = PrivacyDrawing::symbol(kLinkage));
    ~McPolicy() override;

    std::shared_ptr<TextField> txt;
    std::shared_ptr<MovieClip> btnScroll;
    std::shared_ptr<MovieClip> btnClose;

    // Shows the panel on top of everything on the container's stage, centred and scaled to
    // the stage's height.
    void show(DisplayObject& container);
    void hide();
    void disposeScrolling();

    // The rules as HTML, links bold in kLinkColor, scrolling down to the text's end.
    void showRules(const std::string& html);
    // kOfflineMessage, centred, in place of the rules.
    void showOffline();
    bool showsOfflineMessage() const { return _offline; }

    bool isDragging() const { return _pressed; }
    double textTop() const { return _top; }
    double lowerLimit() const { return _lower; }

protected:
    void setLowerLimit(double lower) { _lower = lower; }

private:
    void startScrolling(Stage& stage);
    void onPress(Event& event);
    void scrollTick();

    double _top = kTextTop;
    double _lower = 0;
    bool _offline = false;
    bool _pressed = false;
    double _lastY = 0;
    Stage* _stage = nullptr;
    EventDispatcher::ListenerId _frameListener = 0;
    EventDispatcher::ListenerId _pressListener = 0;
    EventDispatcher::ListenerId _releaseListener = 0;
};

}  // namespace tov
