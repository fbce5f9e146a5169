/*
 * Checks how events travel through a display tree and how pointer and key input finds its target.
 * Both fixtures build a small tree on the stage in SetUp and attach listeners that append one
 * string per call to the trace. The tests then dispatch an event, or drive the runtime's pointer
 * and key calls, and compare the trace with the exact expected order. The listeners stay attached
 * for the whole test, so a test that looks at a second step clears the trace first.
 */
#include "platform/core/KeyboardEvent.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/NativeApplication.h"
#include "tests/core/RuntimeFixture.h"

namespace tov::test {
namespace {

class EventTest : public RuntimeFixture {
protected:
    // stage > outer > inner, each recording its phases for "ping".
    std::shared_ptr<Sprite> outer = box("outer", 100);
    // The fixture holds its own reference, so inner stays alive when a test takes it out of the
    // tree.
    std::shared_ptr<Sprite> inner = box("inner", 50);

    void SetUp() override {
        stage().addChild(outer);
        outer->addChild(inner);
        for (auto* o : {static_cast<EventDispatcher*>(&stage()), static_cast<EventDispatcher*>(outer.get()),
                        static_cast<EventDispatcher*>(inner.get())}) {
            // The stage is labelled by hand because its own name is empty, which is also why the
            // pointer tests expect entries such as "mouseOver:". The label is captured by value,
            // since n is gone when the listeners run.
            std::string n = o == &stage() ? "stage" : static_cast<DisplayObject*>(o)->name();
            o->addEventListener(
                "ping", [this, n](Event&) { record("capture:" + n); }, true);
            // Without the capture flag a listener serves both the target and the bubble phase, so
            // the phase has to be read from the event. On inner only this listener fires for its
            // own event; its capture listener stays silent.
            o->addEventListener("ping", [this, n](Event& e) {
                record((e.eventPhase() == EventPhase::AtTarget ? "target:" : "bubble:") + n);
            });
        }
    }
};

TEST_F(EventTest, CaptureTargetBubbleOrder) {
    Event e("ping", true);
    inner->dispatchEvent(e);
    EXPECT_EQ(trace, (std::vector<std::string>{"capture:stage", "capture:outer", "target:inner",
                                               "bubble:outer", "bubble:stage"}));
}

// Turning bubbling off drops only the way back up: the ancestors still see the event in the
// capture phase.
TEST_F(EventTest, NonBubblingEventStopsAtTarget) {
    Event e("ping", false);
    inner->dispatchEvent(e);
    EXPECT_EQ(trace, (std::vector<std::string>{"capture:stage", "capture:outer", "target:inner"}));
}

TEST_F(EventTest, StopPropagationFinishesTheNodeStopImmediateDoesNot) {
    struct Case {
        bool immediate;
        std::vector<std::string> expected;
    };
    // After a plain stop the two remaining listeners on inner still run, but outer and the stage
    // get no bubble. After an immediate stop nothing follows, so the tail is empty.
    for (const Case& c : {Case{false, {"target:inner", "second:inner"}}, Case{true, {}}}) {
        trace.clear();
        auto id = inner->addEventListener(
            "ping", [&](Event& e) { c.immediate ? e.stopImmediatePropagation() : e.stopPropagation(); },
            false, 5);  // runs before the fixture's own listener
        auto second = inner->addEventListener("ping", [&](Event&) { record("second:inner"); });
        Event e("ping", true);
        inner->dispatchEvent(e);
        // Every dispatch to inner starts with "capture:stage" and "capture:outer", so index 2 is
        // the first entry from the target.
        std::vector<std::string> tail(trace.begin() + 2, trace.end());  // past the two capture entries
        EXPECT_EQ(tail, c.expected) << (c.immediate ? "immediate" : "plain");
        // Both listeners must go before the next case, or the first case's stopper would act in it
        // through a dangling reference to c.
        inner->removeEventListener("ping", id);
        inner->removeEventListener("ping", second);
    }
}

TEST_F(EventTest, RemovalAndAdditionDuringDispatch) {
    EventDispatcher d;
    // Declared before the first listener so that it can be captured by reference; the real id is
    // filled in once the second listener exists.
    EventDispatcher::ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        record("first");
        d.removeEventListener("x", second);
        d.addEventListener("x", [&](Event&) { record("added"); });
    });
    second = d.addEventListener("x", [&](Event&) { record("second"); });
    d.dispatchEvent("x");
    EXPECT_EQ(trace, (std::vector<std::string>{"first"})) << "removed: not called; added: not this time";
    trace.clear();
    // The first listener adds another "added" in this dispatch too, but that one waits as well, so
    // the trace holds one "added" and not two.
    d.dispatchEvent("x");
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventTest, ListenerThatRemovesItsTargetFromTheTreeDoesNotBreakBubbling) {
    inner->addEventListener("ping", [&](Event&) { outer->removeChild(inner.get()); });
    Event e("ping", true);
    inner->dispatchEvent(e);
    EXPECT_EQ(trace.back(), "bubble:stage") << "the path was taken before listeners ran";
    EXPECT_EQ(inner->parent(), nullptr);
}

TEST_F(EventTest, PriorityHundredKeyListenerRunsFirstAndCanStopTheKey) {
    auto& app = NativeApplication::instance();
    // Registered first and with default priority, so only the number 100 can put the other
    // listener ahead of it.
    app.addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { record("normal"); });
    app.addEventListener(
        KeyboardEvent::KEY_DOWN,
        [&](Event& e) {
            record("first");
            if (e.as<KeyboardEvent>()->keyCode() == Keyboard::BACK) {
                // preventDefault makes keyDown return false. It does not keep "normal" from
                // running; that takes the immediate stop, because both listeners sit on the same
                // dispatcher.
                e.preventDefault();
                e.stopImmediatePropagation();
            }
        },
        false, 100);
    EXPECT_TRUE(runtime.keyDown(Keyboard::MENU));
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "normal"}));
    trace.clear();
    EXPECT_FALSE(runtime.keyDown(Keyboard::BACK)) << "default prevented";
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
}

TEST_F(EventTest, ThrowingListenerIsLoggedAndTheNextOneRuns) {
    LogCapture log;
    EventDispatcher d;
    d.addEventListener("x", [](Event&) { throw std::runtime_error("bad listener"); });
    d.addEventListener("x", [&](Event&) { record("next"); });
    d.dispatchEvent("x");
    EXPECT_TRUE(log.contains("bad listener"));
    EXPECT_EQ(trace, (std::vector<std::string>{"next"}));
}

class PointerTest : public RuntimeFixture {
protected:
    std::shared_ptr<Sprite> button = box("button", 100);
    std::shared_ptr<Sprite> icon = box("icon", 40);

    void SetUp() override {
        // The button covers 100 to 200 on both stage axes and the icon 110 to 150. So 120,120 hits
        // the icon, while 150,150, at the icon's far corner, counts as the button alone.
        button->setPosition(100, 100);
        icon->setPosition(10, 10);
        button->addChild(icon);
        stage().addChild(button);
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                                 MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT}) {
            // The stage hears these events as they bubble, and targetObject still names the object
            // that was hit.
            stage().addEventListener(
                type, [this, type](Event& e) { record(std::string(type) + ":" + e.targetObject()->name()); });
        }
    }
};

TEST_F(PointerTest, TargetIsTheDeepestEnabledObjectUnlessMouseChildrenIsOff) {
    struct Case {
        bool mouseChildren;
        bool iconEnabled;
        const char* expected;
    };
    for (const Case& c :
         {Case{true, true, "icon"}, Case{false, true, "button"}, Case{true, false, "button"}}) {
        button->setMouseChildren(c.mouseChildren);
        icon->setMouseEnabled(c.iconEnabled);
        EXPECT_EQ(runtime.pointerTarget(120, 120)->name(), c.expected);
    }
    // A point over nothing gives the stage, not null. Hiding the button takes its icon out of the
    // search too.
    EXPECT_EQ(runtime.pointerTarget(500, 500), &stage());
    button->setVisible(false);
    EXPECT_EQ(runtime.pointerTarget(120, 120), &stage());
}

TEST_F(PointerTest, DisabledContainerLetsThePointerThroughToWhatIsBelow) {
    auto cover = box("cover", 300);
    cover->setMouseEnabled(false);
    cover->setMouseChildren(false);
    // Added last, so it lies above the button, and its 300 square contains the tested point.
    stage().addChild(cover);
    EXPECT_EQ(runtime.pointerTarget(150, 150)->name(), "button");
}

TEST_F(PointerTest, TapIsUpOnTheObjectOfTheDown) {
    runtime.pointerDown(150, 150);
    runtime.pointerUp(150, 150);
    EXPECT_EQ(trace, (std::vector<std::string>{"mouseOver:button", "mouseDown:button", "mouseUp:button",
                                               "click:button"}));
    // The pointer already rests on the button, so the second down brings no mouseOver. The up at
    // 600,600 lands on the stage, a different object from that of the down, so no click follows.
    trace.clear();
    runtime.pointerDown(150, 150);
    runtime.pointerUp(600, 600);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"mouseDown:button", "mouseOut:button", "mouseOver:", "mouseUp:"}));
}

TEST_F(PointerTest, ASecondFingerReachesWhatIsUnderItAloneAndLeavesTheFirstFingersTapAndPointer) {
    for (const char* type : {MouseEvent::SECOND_DOWN, MouseEvent::SECOND_MOVE, MouseEvent::SECOND_UP}) {
        stage().addEventListener(type, [this, type](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            record(std::string(type) + ":" + e.targetObject()->name() + "@" +
                   std::to_string(int(m.stageX())));
        });
    }
    using enum Runtime::Pointer;
    runtime.pointerDown(150, 150);
    runtime.pointerDown(120, 120, Second);
    runtime.pointerMove(600, 600, Second);
    runtime.pointerUp(160, 160, Second);
    // The second finger went down, moved and came up elsewhere, yet the stage's pointer stays
    // where the first finger is. The trace likewise shows no mouseOver or mouseOut for it, and the
    // first finger still completes its click.
    EXPECT_DOUBLE_EQ(stage().pointerX(), 150);
    EXPECT_DOUBLE_EQ(stage().pointerY(), 150);
    runtime.pointerUp(150, 150);
    EXPECT_EQ(trace, (std::vector<std::string>{"mouseOver:button", "mouseDown:button", "secondDown:icon@120",
                                               "secondMove:@600", "secondUp:button@160", "mouseUp:button",
                                               "click:button"}));
}

TEST_F(PointerTest, HandCursorOverButtonModeSprites) {
    button->setButtonMode(true);
    button->setMouseChildren(false);
    runtime.pointerMove(150, 150);
    EXPECT_TRUE(runtime.wantsHandCursor());
    runtime.pointerMove(700, 700);
    EXPECT_FALSE(runtime.wantsHandCursor());
}

}  // namespace
}  // namespace tov::test
