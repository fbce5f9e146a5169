/*
 * Turns presses on the scroller, its two arrows and the stage into calls on YearScroll, which
 * holds all the year state, and writes that object's lines into the drawn text field. The script
 * properties are bound in the constructor, while the clip and its listeners come with the first
 * ADDED event. Each frame hands the pointer's row to the state, and the text is redrawn only when
 * the state reports a change.
 */
#include "privacy/KelScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MouseEvent.h"
#include "platform/core/Runtime.h"
#include "platform/render/TextField.h"
#include "privacy/ConsentClips.h"
#include "privacy/PopupCalendar.h"

namespace tov {

KelScroll::KelScroll() {
    // An ADDED event can also come from a child, so only the element's own counts; the test of mc
    // keeps a second adding from building twice.
    _added = addEventListener(Event::ADDED, [this](Event& e) {
        if (e.targetObject() == this && !mc) build();
    });
    bindBool(
        "yearMoved", [this] { return _years.yearMoved; }, [this](bool v) { _years.yearMoved = v; });
    bindWhole(
        "yearUser", [this] { return _years.yearUser; },
        [this](int v) {
            _years.yearUser = v;
            redraw();
        });
    bindWhole(
        "userAge", [this] { return _years.userAge(); }, nullptr);
    bindWhole("ageAdult", nullptr, [this](int v) {
        _years.setAgeAdult(v);
        redraw();
    });
}

void KelScroll::build() {
    mc = ConsentClips::make("McScroll");
    addChild(mc);
    _frame = addEventListener(Event::ENTER_FRAME, [this](Event&) {
        if (_years.frame(pointerRow())) redraw();
    });
    _press = addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { _years.press(pointerRow()); });
    if (Runtime::hasCurrent()) {
        auto stage = Runtime::current().stagePtr();
        _stage = stage;
        // Listened for on the stage, so that a drag also ends when the pointer is let go outside
        // the scroller.
        _release = stage->addEventListener(MouseEvent::MOUSE_UP, [this](Event&) { _years.release(); });
    }
    _up = mc->getChildByName("btnUp")->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) {
        _years.pressUp();
        redraw();
    });
    _down = mc->getChildByName("btnDown")->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) {
        _years.pressDown();
        redraw();
    });
    _years.show(PopupCalendar::currentYear());
    redraw();
}

int KelScroll::pointerRow() const {
    // Kept within any real screen, so that the drag's sums stay far inside an int.
    constexpr double kFar = 1e6;
    auto stage = std::static_pointer_cast<Stage>(_stage.lock());
    double y = stage ? stage->pointerY() : 0;
    // NaN and out-of-range doubles have no defined conversion to int, so they are dealt with
    // before the cast: NaN gives 0 and 1e9 gives 1000000.
    return std::isnan(y) ? 0 : static_cast<int>(std::clamp(y, -kFar, kFar));
}

void KelScroll::redraw() {
    // A property set before the clip exists changes only _years; build() ends with the first
    // drawing.
    if (!mc) return;
    if (auto txt = mc->getChild<TextField>("txt")) txt->setText(_years.lines());
}

void KelScroll::dispose() {
    removeEventListener(Event::ADDED, _added);
    // The listeners below were added by build(), so without a clip there are none to take off.
    if (mc) {
        removeEventListener(Event::ENTER_FRAME, _frame);
        removeEventListener(MouseEvent::MOUSE_DOWN, _press);
        mc->getChildByName("btnUp")->removeEventListener(MouseEvent::MOUSE_DOWN, _up);
        mc->getChildByName("btnDown")->removeEventListener(MouseEvent::MOUSE_DOWN, _down);
    }
    releaseStage();
    KelEf::dispose();
}

KelScroll::~KelScroll() {
    releaseStage();
}

// Runs from dispose() and again from the destructor; the zeroed id makes the second run do
// nothing. The weak pointer covers a stage that went first.
void KelScroll::releaseStage() {
    if (auto stage = _stage.lock(); stage && _release)
        stage->removeEventListener(MouseEvent::MOUSE_UP, _release);
    _release = 0;
}

}  // namespace tov
