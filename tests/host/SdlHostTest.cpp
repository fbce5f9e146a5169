/*
 * Runs the real SDL host loop on a dummy video driver and checks what reaches the screen, how
 * input is passed on, and what ends a run. A scripted painter takes the place of the drawing code:
 * the loop calls it for each paint, and the script uses the call number to push SDL events or
 * raise a signal at a known moment. The loop then handles these as it would real ones, and the
 * test reads the results once run() has returned. Each script also has a call at which it pushes a
 * quit event, so a failing test ends too.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/NativeApplication.h"
#include "platform/host/SdlHost.h"

namespace tov {
namespace {

// Each call of paint runs the next step of a script (1, 2, ...).
class ScriptedPainter : public FramePainter {
public:
    using Step = std::function<std::vector<Rect>(int call, std::uint32_t* pixels, int width, int height)>;
    explicit ScriptedPainter(Step step) : _step(std::move(step)) {}
    std::vector<Rect> paint(Stage&, std::uint32_t* pixels, int width, int height, int) override {
        // Counted before the step runs, so the first step sees 1 and the total can be read after
        // the run.
        return _step(++calls, pixels, width, height);
    }
    int calls = 0;

private:
    Step _step;
};

// The host's only window, through SDL (it keeps the handle to itself).
SDL_Window* hostWindow() {
    // SDL numbers windows upwards from 1, and earlier tests may have used up the low numbers, so
    // the ids are tried in turn.
    for (Uint32 id = 1; id < 10000; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}

void push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union: this field has a meaning for window events only and stays 0 for a
    // quit. SDL copies the event into its queue, so a local one will do.
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

// On the dummy video driver the software renderer draws into the window's own surface, which
// stands for what the screen shows.
class SdlHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        // The final 0 keeps a driver already chosen in the environment. This must happen before a
        // host opens its window.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
};

TEST_F(SdlHostTest, AnExposedWindowIsShownAgainThoughNothingChanged) {
    Runtime runtime;
    std::uint32_t screenBefore = 0;
    ScriptedPainter painter([&](int call, std::uint32_t* pixels, int w, int h) -> std::vector<Rect> {
        SDL_Surface* screen = SDL_GetWindowSurface(hostWindow());
        if (call == 1) {
            std::fill(pixels, pixels + static_cast<std::size_t>(w) * h, 0xFF00FF00u);
            // Reports the whole window as changed, so the green gets to the screen once in the
            // ordinary way.
            return {Rect{0, 0, static_cast<double>(w), static_cast<double>(h)}};
        }
        if (call == 2) {
            // The window system lost what the window showed, and says so.
            SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 0, 0));
            screenBefore = static_cast<std::uint32_t*>(screen->pixels)[0];
            push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);
            // Nothing is reported as changed, so the exposed event is the only reason left to show
            // the green again.
            return {};
        }
        push(SDL_QUIT);
        return {};
    });
    SdlHost host(runtime, painter, {320, 192, false, "test"});
    EXPECT_EQ(host.run(), 0);
    // The event pushed in call 2 is handled before call 3, so with fewer calls the check below
    // would prove nothing.
    ASSERT_GE(painter.calls, 3);
    SDL_Surface* screen = SDL_GetWindowSurface(hostWindow());
    ASSERT_NE(screen, nullptr);
    // Reads the pixel in the middle of the window. Colours are compared through SDL_MapRGB because
    // the surface has its own pixel format.
    std::uint32_t shown =
        static_cast<std::uint32_t*>(screen->pixels)[screen->w * (screen->h / 2) + screen->w / 2];
    EXPECT_EQ(screenBefore, SDL_MapRGB(screen->format, 255, 0, 0));
    EXPECT_EQ(shown, SDL_MapRGB(screen->format, 0, 255, 0));
}

TEST_F(SdlHostTest, PassesInputOnAtTheWindowsScaleAndEndsOnAnUnpreventedBack) {
    Runtime runtime;
    std::vector<std::string> received;
    runtime.stage().addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        received.push_back("mouseDown " + std::to_string(static_cast<int>(m.stageX())) + "," +
                           std::to_string(static_cast<int>(m.stageY())));
    });
    auto& application = NativeApplication::instance();
    // The application object is shared by the whole process and this listener refers to a local
    // vector, so it is removed at the end of the test.
    const auto listener =
        application.addEventListener(Event::EXITING, [&](Event& e) { received.push_back(e.type()); });
    ScriptedPainter painter([&](int call, std::uint32_t*, int, int) -> std::vector<Rect> {
        if (call == 1) {
            SDL_Event down{};
            down.type = SDL_MOUSEBUTTONDOWN;
            down.button.button = SDL_BUTTON_LEFT;
            // The window is a quarter of the stage in each direction, so 80,144 arrives as
            // 320,576.
            down.button.x = 80;
            down.button.y = 144;
            SDL_PushEvent(&down);
            SDL_Event back{};
            back.type = SDL_KEYDOWN;
            back.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&back);
        }
        if (call == 3) push(SDL_QUIT);  // Back was not taken: end the run all the same
        return {};
    });
    SdlHost host(runtime, painter, {320, 192, false, "test"});
    EXPECT_EQ(host.run(), 0);
    // Both events were pushed in one paint and must come out in that order. Nobody prevents the
    // Back key, so it leads to "exiting".
    EXPECT_EQ(received, (std::vector<std::string>{"mouseDown 320,576", "exiting"}));
    EXPECT_LT(painter.calls, 3) << "the run went on after Back";
    application.removeEventListener(Event::EXITING, listener);
}

// A stop signal, and how the process handled it when the window opened.
struct StopCase {
    int signal;
    void (*inherited)(int);  // SIG_DFL, or SIG_IGN as a script's background job begins
    const char* name;
};
void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class SdlHostStopTest : public SdlHostTest, public ::testing::WithParamInterface<StopCase> {
protected:
    void SetUp() override {
        SdlHostTest::SetUp();
        // Must come before the host is made, so that the host finds this handling in place.
        // std::signal returns the handler it replaces, which TearDown puts back.
        before = std::signal(GetParam().signal, GetParam().inherited);
    }
    void TearDown() override { std::signal(GetParam().signal, before); }
    void (*before)(int) = SIG_DFL;
};

TEST_P(SdlHostStopTest, EndsTheRunAsClosingTheWindowDoes) {
    Runtime runtime;
    std::vector<std::string> received;
    auto& application = NativeApplication::instance();
    const auto listener =
        application.addEventListener(Event::EXITING, [&](Event& e) { received.push_back(e.type()); });
    constexpr int kCap = 200;  // frames the run may take to see the signal
    int signalledAt = 0;
    ScriptedPainter painter([&](int call, std::uint32_t*, int, int) -> std::vector<Rect> {
        if (call == 2) {
            signalledAt = call;
            // Raised in the middle of the run, when the host must have its own handler in place:
            // with the default handling the process would end here, and with SIG_IGN nothing would
            // happen.
            std::raise(GetParam().signal);
        }
        if (call == kCap) push(SDL_QUIT);
        return {Rect{0, 0, 1, 1}};
    });
    {
        // The block destroys the host before the checks, since the old handling returns only when
        // the host goes.
        SdlHost host(runtime, painter, {320, 192, false, "test"});
        EXPECT_EQ(host.run(), 0);
    }
    EXPECT_EQ(signalledAt, 2);
    EXPECT_LT(painter.calls, kCap) << "the signal did not end the run";
    EXPECT_EQ(received, std::vector<std::string>{"exiting"});
    // The standard library has no call that only reads a handler, so the inherited one is set
    // again and the returned one is compared.
    EXPECT_EQ(std::signal(GetParam().signal, GetParam().inherited), GetParam().inherited)
        << "the handling the process had comes back with the window";
    application.removeEventListener(Event::EXITING, listener);
}

INSTANTIATE_TEST_SUITE_P(Signals, SdlHostStopTest,
                         ::testing::Values(StopCase{SIGINT, SIG_DFL, "SIGINT"},
                                           StopCase{SIGINT, SIG_IGN, "SIGINTIgnoredAtStart"},
                                           StopCase{SIGTERM, SIG_DFL, "SIGTERM"},
                                           StopCase{SIGTERM, SIG_IGN, "SIGTERMIgnoredAtStart"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tov
