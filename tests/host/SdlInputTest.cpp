/*
 * Checks how SDL events turn into the program's own pointer, key and application events. Small
 * builders make the SDL events by hand, and no window is opened. The fixture listens on the stage
 * and on the application and writes what arrives as text into one list, so a test hands events to
 * SdlInput::handle() with a window size and compares the list, order included. Closing and an
 * unprevented Back are also read from quitRequested(), which stays false for the other input
 * tested.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/KeyboardEvent.h"
#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/NativeApplication.h"
#include "platform/host/SdlInput.h"

namespace tov {
namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels as for the
// mouse.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than 0 marks a key that is being held down, not pressed anew.
SDL_Event keyDown(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event quitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// The # adds the 0x prefix, so the Back key reads 0x1000016, as spelled out in the last table of
// this file.
std::string hex(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "%#x", code);
    return text;
}

// Records, in order, what the runtime passed on: pointer events at the (empty) stage with
// their stage position, and keys and life events on the application.
class SdlInputFixture {
protected:
    SdlInputFixture() {
        Log::setEchoToStderr(false);
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP,
                                 MouseEvent::SECOND_DOWN, MouseEvent::SECOND_MOVE, MouseEvent::SECOND_UP}) {
            // The stage has no children here, so pointer events are received by the stage itself.
            runtime.stage().addEventListener(type, [this](Event& e) {
                auto& m = static_cast<MouseEvent&>(e);
                char text[64];
                // One decimal is enough to show a wrong scale and hides the rounding noise of the
                // float fractions used for fingers.
                std::snprintf(text, sizeof text, "%s %.1f,%.1f", m.type().c_str(), m.stageX(), m.stageY());
                received.push_back(text);
            });
        }
        auto& app = NativeApplication::instance();
        for (const char* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP}) {
            app.addEventListener(type, [this](Event& e) {
                auto& k = static_cast<KeyboardEvent&>(e);
                received.push_back(k.type() + " " + hex(k.keyCode()));
                // Read when the key arrives, so a test can set the flag after the fixture has been
                // built. It applies to the press and the release alike.
                if (preventKeys) k.preventDefault();
            });
        }
        for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE, Event::EXITING})
            app.addEventListener(type, [this](Event& e) { received.push_back(e.type()); });
    }

    // Declared before the input, which is built on it and destroyed first.
    Runtime runtime;
    SdlInput input{runtime};
    std::vector<std::string> received;
    bool preventKeys = false;
};

struct PointerCase {
    const char* what;
    // The size that mouse pixels are measured against; finger events give the same stage point
    // whatever it is.
    SdlInput::WindowSize window;
    SDL_Event event;
    const char* expected;
};
void PrintTo(const PointerCase& c, std::ostream* out) {
    *out << c.what;
}

class SdlInputPointerTest : public SdlInputFixture, public ::testing::TestWithParam<PointerCase> {};

TEST_P(SdlInputPointerTest, ReachesTheStageAtTheStretchedPoint) {
    input.handle(GetParam().event, GetParam().window);
    EXPECT_EQ(received, (std::vector<std::string>{GetParam().expected})) << GetParam().what;
    EXPECT_FALSE(input.quitRequested());
}

// The stage is 1280 by 768, and each axis is stretched on its own. In the 1920 by 600 window, 480
// * 1280 / 1920 gives 320 and 150 * 768 / 600 gives 192. Fingers are multiplied by the stage size
// directly: 0.5 and 0.25 give 640 and 192. A window of size 0 has no scale to divide by and must
// still give 0,0.
INSTANTIATE_TEST_SUITE_P(
    WindowsAndFingers, SdlInputPointerTest,
    ::testing::Values(
        PointerCase{"stage-sized window",
                    {1280, 768},
                    mouseButton(SDL_MOUSEBUTTONDOWN, 1279, 0),
                    "mouseDown 1279.0,0.0"},
        PointerCase{
            "half-sized window", {640, 384}, mouseButton(SDL_MOUSEBUTTONUP, 320, 192), "mouseUp 640.0,384.0"},
        PointerCase{"wide window, each axis scaled on its own",
                    {1920, 600},
                    mouseMotion(480, 150),
                    "mouseMove 320.0,192.0"},
        PointerCase{"tall window",
                    {400, 1000},
                    mouseButton(SDL_MOUSEBUTTONDOWN, 400, 1000),
                    "mouseDown 1280.0,768.0"},
        PointerCase{"a window with no size yet", {0, 0}, mouseMotion(0, 0), "mouseMove 0.0,0.0"},
        PointerCase{"finger down, fractions of the window",
                    {1920, 600},
                    finger(SDL_FINGERDOWN, 0.5f, 0.25f),
                    "mouseDown 640.0,192.0"},
        PointerCase{"finger motion to the far corner",
                    {300, 300},
                    finger(SDL_FINGERMOTION, 1.0f, 1.0f),
                    "mouseMove 1280.0,768.0"},
        PointerCase{"finger up", {1280, 768}, finger(SDL_FINGERUP, 0.125f, 0.75f), "mouseUp 160.0,576.0"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Fingers by id, in order: which pointer each one's events reach the stage as.
struct FingersCase {
    const char* what;
    // Handed over in turn to the same input object, which has to remember between events which
    // finger holds which place.
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};
void PrintTo(const FingersCase& c, std::ostream* out) {
    *out << c.what;
}

// The three defaults differ so that each kind of event shows its own x: down 0.5 gives 640, motion
// 0.25 gives 320 and up 0.75 gives 960. The y is 384 throughout.
SDL_Event down(SDL_FingerID id, float x = 0.5f) {
    return finger(SDL_FINGERDOWN, x, 0.5f, id);
}
SDL_Event motion(SDL_FingerID id, float x = 0.25f) {
    return finger(SDL_FINGERMOTION, x, 0.5f, id);
}
SDL_Event up(SDL_FingerID id, float x = 0.75f) {
    return finger(SDL_FINGERUP, x, 0.5f, id);
}

class SdlInputFingersTest : public SdlInputFixture, public ::testing::TestWithParam<FingersCase> {};

TEST_P(SdlInputFingersTest, TheFirstIsThePrimaryPointerAndTheNextOneTheSecond) {
    for (const SDL_Event& e : GetParam().events) input.handle(e, {1280, 768});
    EXPECT_EQ(received, GetParam().expected) << GetParam().what;
}

// Places go by order of touching, not by id. In the third case finger 1 is primary and 2 second;
// when 1 is lifted, 2 does not move up, so its motion is still secondMove, and finger 3 takes the
// free primary place. While both places are taken, a further finger is dropped along with its
// later motion and release.
INSTANTIATE_TEST_SUITE_P(
    TwoFingers, SdlInputFingersTest,
    ::testing::Values(
        FingersCase{"a pinch, the second finger lifted first",
                    {down(7), down(9, 0.25f), motion(9, 0.125f), motion(7), up(9), up(7)},
                    {"mouseDown 640.0,384.0", "secondDown 320.0,384.0", "secondMove 160.0,384.0",
                     "mouseMove 320.0,384.0", "secondUp 960.0,384.0", "mouseUp 960.0,384.0"}},
        FingersCase{"a third finger reaches nothing",
                    {down(1), down(2), down(3), motion(3), up(3), motion(2)},
                    {"mouseDown 640.0,384.0", "secondDown 640.0,384.0", "secondMove 320.0,384.0"}},
        FingersCase{"the first lifted first: the other stays second, a new finger is the primary one",
                    {down(1), down(2), up(1), motion(2), down(3), motion(3), up(2), up(3)},
                    {"mouseDown 640.0,384.0", "secondDown 640.0,384.0", "mouseUp 960.0,384.0",
                     "secondMove 320.0,384.0", "mouseDown 640.0,384.0", "mouseMove 320.0,384.0",
                     "secondUp 960.0,384.0", "mouseUp 960.0,384.0"}},
        FingersCase{"one finger after another, each the primary one",
                    {down(4), up(4), down(5), motion(5), up(5)},
                    {"mouseDown 640.0,384.0", "mouseUp 960.0,384.0", "mouseDown 640.0,384.0",
                     "mouseMove 320.0,384.0", "mouseUp 960.0,384.0"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct IgnoredCase {
    const char* what;
    SDL_Event event;
};
void PrintTo(const IgnoredCase& c, std::ostream* out) {
    *out << c.what;
}

class SdlInputIgnoredTest : public SdlInputFixture, public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(SdlInputIgnoredTest, ReachesNothing) {
    input.handle(GetParam().event, {1280, 768});
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(received.empty()) << GetParam().what << ": " << received.front();
    EXPECT_FALSE(input.quitRequested());
}

// SDL can make up mouse events from touches and marks them with SDL_TOUCH_MOUSEID. The finger
// events already carry the same touch, so passing both on would press twice. A held key must
// likewise count as one press, or a long Back would be handled again and again.
INSTANTIATE_TEST_SUITE_P(
    TouchMiceRepeatsAndOtherButtons, SdlInputIgnoredTest,
    ::testing::Values(IgnoredCase{"press made up from a touch",
                                  mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
                      IgnoredCase{"release made up from a touch",
                                  mouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
                      IgnoredCase{"motion made up from a touch", mouseMotion(5, 5, SDL_TOUCH_MOUSEID)},
                      IgnoredCase{"right button", mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)},
                      IgnoredCase{"middle button", mouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_MIDDLE)},
                      IgnoredCase{"a held key repeating", keyDown(SDLK_ESCAPE, 1)},
                      IgnoredCase{"the window resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)},
                      IgnoredCase{"the window exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED)}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct KeyCase {
    SDL_Keycode sym;
    std::uint32_t code;
    // Whether the listener calls preventDefault(), which for Back keeps the program running.
    bool prevented;
    bool quits;
};
// Names the SDL key, since several keys share one code and the code alone would not tell the cases
// apart.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << SDL_GetKeyName(c.sym) << (c.prevented ? ", prevented" : "");
}

class SdlInputKeyTest : public SdlInputFixture, public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlInputKeyTest, ArrivesAsItsKeyCodeAndAnUnpreventedBackEndsTheRun) {
    const KeyCase& c = GetParam();
    preventKeys = c.prevented;
    input.handle(keyDown(c.sym), {1280, 768});
    // The one SDL key press produces both the press and the release; no SDL_KEYUP is sent in this
    // test.
    std::vector<std::string> expected = {"keyDown " + hex(c.code), "keyUp " + hex(c.code)};
    // "exiting" comes after both key events, once it is known that no listener has prevented the
    // key.
    if (c.quits) expected.push_back(Event::EXITING);
    EXPECT_EQ(received, expected);
    EXPECT_EQ(input.quitRequested(), c.quits);
}

// Three SDL keys arrive as Back and three as Menu, and of all the codes only Back ends the run. A
// letter keeps its character code, so SDLK_a arrives as 0x61.
INSTANTIATE_TEST_SUITE_P(BackMenuAndPlainKeys, SdlInputKeyTest,
                         ::testing::Values(KeyCase{SDLK_ESCAPE, Keyboard::BACK, false, true},
                                           KeyCase{SDLK_BACKSPACE, Keyboard::BACK, false, true},
                                           KeyCase{SDLK_AC_BACK, Keyboard::BACK, false, true},
                                           KeyCase{SDLK_ESCAPE, Keyboard::BACK, true, false},
                                           KeyCase{SDLK_BACKSPACE, Keyboard::BACK, true, false},
                                           KeyCase{SDLK_F1, Keyboard::MENU, false, false},
                                           KeyCase{SDLK_MENU, Keyboard::MENU, false, false},
                                           KeyCase{SDLK_APPLICATION, Keyboard::MENU, false, false},
                                           KeyCase{SDLK_RETURN, Keyboard::ENTER, false, false},
                                           KeyCase{SDLK_SPACE, Keyboard::SPACE, false, false},
                                           KeyCase{SDLK_a, 'a', false, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct LifeCase {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
    // The expected state of the application after the last event. It changes with the focus only:
    // closing the window leaves it active.
    bool active;
    bool quits;
};
void PrintTo(const LifeCase& c, std::ostream* out) {
    *out << c.what;
}

class SdlInputLifeTest : public SdlInputFixture, public ::testing::TestWithParam<LifeCase> {};

TEST_P(SdlInputLifeTest, FocusAndClosing) {
    // The events go in without a pause, as the host would pass on a batch waiting in the queue.
    for (const SDL_Event& e : GetParam().events) input.handle(e, {1280, 768});
    EXPECT_EQ(received, GetParam().expected) << GetParam().what;
    EXPECT_EQ(NativeApplication::instance().isActive(), GetParam().active) << GetParam().what;
    EXPECT_EQ(input.quitRequested(), GetParam().quits) << GetParam().what;
}

// Losing the focus sends "deactivate" but requests no quit. In the last case Back has already sent
// "exiting" and requested the quit, so the quit event right behind it must not send a second one;
// listeners that save or clean up on exit would otherwise run twice.
INSTANTIATE_TEST_SUITE_P(
    Window, SdlInputLifeTest,
    ::testing::Values(
        LifeCase{"focus lost", {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, {"deactivate"}, false, false},
        LifeCase{"focus lost, then gained",
                 {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                 {"deactivate", "activate"},
                 true,
                 false},
        LifeCase{"window closed", {quitEvent()}, {"exiting"}, true, true},
        LifeCase{"Back, then the window closed in the same batch: one exiting",
                 {keyDown(SDLK_ESCAPE), quitEvent()},
                 {"keyDown 0x1000016", "keyUp 0x1000016", "exiting"},
                 true,
                 true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace tov
