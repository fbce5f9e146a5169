/*
 * Runs six steps one after another, started by taps and driven by pointer moves, frames, timers
 * and frame scripts. A tap on the tip calls startStep, which sets _running, hands out the tool and
 * calls the step's method. The handler that ends a step from 1 to 5 calls showTs with the next
 * number, which clears _running and brings the tip back. Step 6 ends through pressed and finish
 * instead. The frame scripts are installed once in start and check _running before they act.
 */
#include "stages/UIGamePage2.h"

#include <cmath>

#include "platform/core/MouseEvent.h"
#include "platform/core/Stage.h"
#include "platform/core/Tween.h"
#include "platform/library/ClipRegistration.h"
#include "stages/ButtonMode.h"
#include "stages/Cursor.h"
#include "stages/PageLinks.h"
#include "stages/SoundPlayControl.h"

namespace tov {
namespace {

// Nested clips are given as dotted paths from the page. step4Mc.t1 to t6 and tool1 to tool5 are
// looked up by names that spot and takeTool put together at run time, so a text search does not
// lead to their use.
const ClipRegistration<UIGamePage2> registration{
    "UIGamePage2",
    {.children = {"tsMc",       "tsMc.t",     "girlMc",     "girlMc.faceMc", "pBar",       "pBar1",
                  "arrowMcc11", "step1Mc",    "step2Mc",    "step3Mc",       "step4Mc",    "step4Mc.t1",
                  "step4Mc.t2", "step4Mc.t3", "step4Mc.t4", "step4Mc.t5",    "step4Mc.t6", "step4Mc.pBar",
                  "step5Mc",    "step6Mc",    "step6Mc.t1", "step6Mc.t2",    "tool1",      "tool2",
                  "tool3",      "tool4",      "tool5",      "tool5.hitMc",   "effectMc",   "nextBtn",
                  "moreBtn"},
     .sounds = {"ClickSound", "GoodSound", "HeartSound", "DrinkSound", "ZhusheSound", "finishSound"}}};

constexpr double kThermoReadMs = 800;
constexpr double kThermoShownMs = 1000;
constexpr double kThermoAwaySeconds = 0.8;
constexpr double kThermoAway = 300;
constexpr int kHeartRepeats = 1000;
constexpr int kDrinkRepeats = 50;
constexpr int kPressRepeats = 10;
// The tool each step works with (step 2 has none).
constexpr int kToolOfStep[] = {0, 1, 0, 2, 3, 4, 5};
const char* const kLoops[] = {"HeartSound", "DrinkSound", "ZhusheSound"};

void playEffect(const char* name, int count = 1) {
    SoundPlayControl::playSoundMethod("games", name, count);
}

void stopEffect(const char* name) {
    SoundPlayControl::stopSoundMethod("games", name);
}

void dropTool() {
    Cursor::getInstance().setCursor(nullptr);
}

std::string spot(int n) {
    return "step4Mc.t" + std::to_string(n);
}

}  // namespace

UIGamePage2::UIGamePage2(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { start(); });
    // A page taken off mid-step leaves no loop playing and no tool in the hand.
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) {
        _stageListeners.clear();
        if (_listening) removeEventListener(Event::ENTER_FRAME, _listening);
        _listening = 0;
        for (const char* loop : kLoops) stopEffect(loop);
        // The cursor is one shared instance, so it is cleared just when a step was under way and
        // may have put its tool there.
        if (_running) dropTool();
    });
}

UIGamePage2::~UIGamePage2() = default;

void UIGamePage2::show(const std::string& path, bool shown) const {
    if (auto c = getDescendant<DisplayObject>(path)) c->setVisible(shown);
}

void UIGamePage2::frame(const std::string& path, int frame) const {
    if (auto c = clip(path)) c->gotoAndStop(frame);
}

bool UIGamePage2::pointerIn(const std::string& path) const {
    auto c = getDescendant<DisplayObject>(path);
    Stage* s = stage();
    return c && s && c->hitTestPoint(s->pointerX(), s->pointerY());
}

// ---- start, presses and tips ---------------------------------------------------------------

void UIGamePage2::start() {
    // Coming back onto the stage fires the event again; a second pass would double the press
    // listener and reset the clips.
    if (_started) return;
    _started = true;
    stop();
    for (const char* path : {"pBar", "girlMc", "girlMc.faceMc", "arrowMcc11", "tsMc.t"}) frame(path, 1);
    for (const char* path :
         {"pBar1", "step1Mc", "step2Mc", "step3Mc", "step4Mc", "step5Mc", "step6Mc", "nextBtn", "effectMc"})
        show(path, false);
    ButtonMode& look = ButtonMode::getInstance();
    for (const char* name : {"moreBtn", "nextBtn", "tsMc"}) look.setButtonMode(getChildByName(name).get());
    PageLinks::linkMoreGames(*this, getChildByName("moreBtn").get());
    if (auto bar = clip("pBar1")) bar->addFrameScript(kWaitFrame, [this] { waited(); });
    if (auto drink = clip("step5Mc")) drink->addFrameScript(kDrinkEndFrame, [this] { drunk(); });
    if (auto press = clip("step6Mc.t2")) press->addFrameScript(kPressEndFrame, [this] { pressed(); });
    if (auto effect = clip("effectMc")) effect->addFrameScript(kEffectEndFrame, [this] { finish(); });
    addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) { onPress(e); });
}

void UIGamePage2::onPress(Event& event) {
    playEffect("ClickSound");
    DisplayObject* target = event.targetObject();
    if (!target) return;
    // A step starts only from its tip, and only while no step is under way.
    if (target->name() == "tsMc" && _running == 0 && !_ended) {
        // startStep makes _running non-zero at once, so a second tap while the tip is still
        // shrinking is ignored.
        startStep(stepNum);
        tweenTip(0);
    } else if (target->name() == "nextBtn") {
        toNextStage(*target);
    }
}

void UIGamePage2::tweenTip(double scale) {
    if (auto tip = getChildByName("tsMc"))
        Tween::to(tip, kTipSeconds, {{Tween::Prop::ScaleX, scale}, {Tween::Prop::ScaleY, scale}});
}

// Called by the handler that ends a step, with the number of the next one. Frame i of tsMc.t, the
// face and the step bar belongs to step i. Clearing _running is what lets the next tap on the tip
// through.
void UIGamePage2::showTs(int i) {
    _running = 0;
    playEffect("GoodSound");
    for (const char* path : {"tsMc.t", "girlMc.faceMc", "pBar"}) frame(path, i);
    stepNum = i;
    if (i == 5) {
        show("step5Mc", true);
        frame("step5Mc", 1);
    }
    tweenTip(1);
}

void UIGamePage2::startStep(int step) {
    _running = step;
    // The table is indexed by step: step 3 gives tool 2, while step 2 gives 0 and skips takeTool.
    if (int tool = kToolOfStep[step]) takeTool(tool);
    switch (step) {
        case 1:
            return step1();
        case 2:
            return step2();
        case 3:
            return step3();
        case 4:
            return step4();
        case 5:
            return step5();
        default:
            return step6();
    }
}

void UIGamePage2::takeTool(int n) {
    Cursor::getInstance().setCursor(getChildByName("tool" + std::to_string(n)));
}

// ---- step 1: rubbing -----------------------------------------------------------------------

void UIGamePage2::step1() {
    show("step1Mc", true);
    show("pBar1", true);
    frame("pBar1", 1);
    _stageListeners.add(*this, MouseEvent::MOUSE_MOVE, [this](Event&) { rubMove(); });
}

// Counts strokes by the change in x between two moves inside step1Mc. With reX at 100, a move to
// 108 is a jump of 8 and counts; going on to 110 is a jump of 2 and does not. Jumps of exactly 3
// or 15 do not count either.
void UIGamePage2::rubMove() {
    Stage* s = stage();
    if (!s || !pointerIn("step1Mc")) return;
    double jump = std::abs(s->pointerX() - reX);
    if (jump > kMinJump && jump < kMaxJump) {
        ++num;
        frame("pBar1", num);
    }
    // Updated on uncounted moves too, so slow moves of 2 at a time never add up to a stroke.
    reX = s->pointerX();
    if (num < kRubMoves) return;
    _stageListeners.clear();
    showTs(2);
    show("pBar1", false);
    show("step1Mc", false);
    dropTool();
}

// ---- step 2: the rest ----------------------------------------------------------------------

void UIGamePage2::step2() {
    if (auto rest = getChildByName("step2Mc")) {
        rest->setVisible(true);
        // Starts 900 lower and slides up to the original place: a y of 100 becomes 1000, and the
        // tween's target, worked out from that, is 100 again.
        rest->setY(rest->y() + kSlide);
        Tween::to(rest, kTipSeconds, {{Tween::Prop::Y, rest->y() - kSlide}});
    }
    show("pBar1", true);
    if (auto bar = clip("pBar1")) bar->gotoAndPlay(1);
}

void UIGamePage2::waited() {
    // The last counted stroke of step 1 also puts pBar1 on frame 50, which can reach this script.
    // _running is then 1, or 0 once showTs(2) has run, so testing stepNum alone would not be
    // enough.
    if (stepNum != 2 || _running != 2) return;
    if (auto bar = clip("pBar1")) {
        bar->stop();
        bar->setVisible(false);
    }
    if (auto rest = getChildByName("step2Mc"))
        Tween::to(rest, kTipSeconds, {{Tween::Prop::Y, rest->y() + kSlide}});
    showTs(3);
}

// ---- step 3: the thermometer ---------------------------------------------------------------

void UIGamePage2::step3() {
    frame("arrowMcc11", 2);
    // step3Mc is still hidden from start; its area is what the pointer has to reach, and
    // step3Touched makes it visible.
    _stageListeners.add(*this, MouseEvent::MOUSE_MOVE, [this](Event&) {
        if (pointerIn("step3Mc")) step3Touched();
    });
}

void UIGamePage2::step3Touched() {
    show("step3Mc", true);
    frame("step3Mc", 1);
    frame("arrowMcc11", 1);
    dropTool();
    // Cleared before the timers start, so that further moves cannot begin a second chain. From
    // here no input is needed: 800 ms, 1000 ms and a 0.8 s flight, about 2.6 s until showTs(4).
    _stageListeners.clear();
    _timers.later(*this, kThermoReadMs, [this] {
        frame("step3Mc", 2);
        _timers.later(*this, kThermoShownMs, [this] {
            auto thermo = getChildByName("step3Mc");
            if (!thermo) return showTs(4);
            Tween::to(thermo, kThermoAwaySeconds,
                      {{Tween::Prop::X, thermo->x() + kThermoAway},
                       {Tween::Prop::Y, thermo->y() - kThermoAway},
                       {Tween::Prop::Alpha, 0}},
                      {.onComplete = [this] {
                          show("step3Mc", false);
                          showTs(4);
                      }});
        });
    });
}

// ---- step 4: listening ---------------------------------------------------------------------

void UIGamePage2::step4() {
    show("step4Mc", true);
    for (int n = 1; n <= kSpots; ++n) show(spot(n), false);
    show(spot(1), true);
    show("step4Mc.pBar", false);
    frame("step4Mc.pBar", 1);
    // num still holds 50 from the rubbing; from here it is the spot number and the index into
    // step4Arr.
    num = 1;
    playEffect("HeartSound", kHeartRepeats);
    // Listens to frames rather than moves, so a pointer held still on the spot keeps making
    // progress.
    _listening = addEventListener(Event::ENTER_FRAME, [this](Event&) { listenFrame(); });
}

void UIGamePage2::listenFrame() {
    auto current = getDescendant<DisplayObject>(spot(num));
    if (!current || !current->visible() || !pointerIn(spot(num))) {
        SoundPlayControl::effectMute(0, "HeartSound");
        show("step4Mc.pBar", false);
        return;
    }
    show("step4Mc.pBar", true);
    SoundPlayControl::effectMute(1, "HeartSound");
    // Progress rises by 2 a frame, so a spot needs 25 frames under the pointer. It stays in the
    // array when the pointer leaves, and doubles as the frame number of the spot's bar, 2 to 50.
    int& progress = step4Arr[static_cast<std::size_t>(num)];
    if (progress >= kSpotFull) return;
    progress += kSpotGain;
    frame("step4Mc.pBar", progress);
    if (progress >= kSpotFull) spotDone();
}

// Moves on to the next spot. After the sixth, num becomes 7 and no spot is left, so the frame
// listener goes and _listening returns to 0, which tells the removal handler that there is nothing
// to take off.
void UIGamePage2::spotDone() {
    show(spot(num), false);
    ++num;
    if (num <= kSpots) {
        show(spot(num), true);
    } else {
        stopEffect("HeartSound");
        removeEventListener(Event::ENTER_FRAME, _listening);
        _listening = 0;
        dropTool();
        show("step4Mc", false);
        showTs(5);
    }
    playEffect("GoodSound");
}

// ---- step 5: the glass of milk -------------------------------------------------------------

void UIGamePage2::step5() {
    show("step5Mc", true);
    frame("step5Mc", 1);
    frame("arrowMcc11", 2);
    _stageListeners.add(*this, MouseEvent::MOUSE_MOVE, [this](Event&) {
        if (pointerIn("step5Mc")) step5Touched();
    });
}

void UIGamePage2::step5Touched() {
    dropTool();
    frame("arrowMcc11", 1);
    _stageListeners.clear();
    playEffect("DrinkSound", kDrinkRepeats);
    if (auto drink = clip("step5Mc")) drink->gotoAndPlay(2);
}

void UIGamePage2::drunk() {
    if (_running != 5) return;
    stopEffect("DrinkSound");
    frame("step5Mc", 1);
    show("step5Mc", false);
    showTs(6);
}

// ---- step 6: the vitamin star --------------------------------------------------------------

void UIGamePage2::step6() {
    show("step6Mc", true);
    show("step6Mc.t2", false);
    _stageListeners.add(*this, MouseEvent::MOUSE_MOVE, [this](Event&) { step6Move(); });
}

// Unlike the other pointer steps, this tests the tool's hitMc against the star and not the
// pointer's own position, so where the tool sits on the cursor matters.
void UIGamePage2::step6Move() {
    auto star = getDescendant<DisplayObject>("step6Mc.t1");
    auto tip = getDescendant<DisplayObject>("tool5.hitMc");
    if (!star || !tip || !star->hitTestObject(*tip)) return;
    dropTool();
    _stageListeners.clear();
    star->setVisible(false);
    show("step6Mc.t2", true);
    if (auto press = clip("step6Mc.t2")) press->gotoAndPlay(2);
    playEffect("ZhusheSound", kPressRepeats);
}

// No tip follows the last step, so this advances the bar and plays the sound itself instead of
// calling showTs. _running stays 6 until the effect reaches frame 35 and its script calls finish.
void UIGamePage2::pressed() {
    if (_running != kSteps) return;
    frame("step6Mc.t2", 1);
    show("step6Mc", false);
    show("effectMc", true);
    frame("pBar", kSteps + 1);
    if (auto effect = clip("effectMc")) effect->gotoAndPlay(2);
    stopEffect("ZhusheSound");
    playEffect("GoodSound");
}

void UIGamePage2::finish() {
    if (_running != kSteps) return;
    _running = 0;
    // With _running back at 0 and stepNum still 6, this flag is what keeps a tap on the tip from
    // starting step 6 again.
    _ended = true;
    playEffect("finishSound");
    frame("effectMc", 1);
    show("effectMc", false);
    frame("girlMc", 2);
    show("nextBtn", true);
    PageLinks::comingSoon(*this, 2, 5);
}

void UIGamePage2::toNextStage(DisplayObject& button) {
    PageLinks::stopInput(button);
    PageLinks::handOver(*this, "game3", 2, 5, "the check-up");
}

}  // namespace tov
