/*
 * Checks that what Mouse, Tween and NativeApplication give through static calls belongs to the
 * Runtime alive at that moment. One run changes this state and ends, and the next must start
 * fresh. With no Runtime the queries answer neutrally, and asking for the application throws.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Mouse.h"
#include "platform/core/NativeApplication.h"
#include "platform/core/Runtime.h"
#include "platform/core/Sprite.h"
#include "platform/core/Tween.h"

namespace tov {
namespace {

// What one run leaves behind: a hidden pointer, a running tween, an exit request, an inactive
// application and a listener on it.
void runAndLeaveStateBehind(int& calls) {
    // Destroyed when the function returns, which is what ends this run.
    Runtime runtime;
    auto sprite = std::make_shared<Sprite>();
    runtime.stage().addChild(sprite);
    Mouse::hide();
    Tween::to(sprite, 10, {{Tween::Prop::X, 100}});
    NativeApplication::instance().addEventListener(Event::ACTIVATE, [&calls](Event&) { ++calls; });
    runtime.deactivate();
    NativeApplication::instance().exit();
    // Confirms that the state really was set, so that finding it reset later means something.
    ASSERT_TRUE(Mouse::isHidden());
    ASSERT_EQ(Tween::activeCount(), 1u);
}

TEST(RuntimeStateTest, ANewRuntimeStartsFromNothingAnEarlierOneLeftBehind) {
    Log::setEchoToStderr(false);
    int calls = 0;
    runAndLeaveStateBehind(calls);

    Runtime runtime;
    EXPECT_FALSE(Mouse::isHidden());
    EXPECT_EQ(Tween::activeCount(), 0u);
    EXPECT_FALSE(NativeApplication::instance().exitRequested());
    EXPECT_TRUE(NativeApplication::instance().isActive());
    runtime.activate();
    EXPECT_EQ(calls, 0) << "a listener of the earlier run was called";
}

TEST(RuntimeStateTest, WithoutARuntimeThePointerCountsAsShownAndThereAreNoTweens) {
    // With no Runtime to hold the setting, this call has no effect.
    Mouse::hide();
    EXPECT_FALSE(Mouse::isHidden());
    EXPECT_EQ(Tween::activeCount(), 0u);
    EXPECT_THROW(NativeApplication::instance(), std::logic_error);
}

}  // namespace
}  // namespace tov
