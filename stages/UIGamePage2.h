#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"
#include "stages/PageTimers.h"
#include "stages/StageListeners.h"

namespace tov {

class Event;

// The check-up: six gentle steps on the mother lying on the couch, each started by a tap on
// the tip bubble (tsMc) and most carried out with a tool that follows the pointer: rubbing
// lotion in (50 counted strokes), a rest while a bar fills, a touch of the thermometer,
// listening to the baby's heart at six spots, a glass of milk and a vitamin star. The step
// bar (pBar) and her face follow the steps; a burst of hearts ends it and the next button
// hands over to the dress-up.
class UIGamePage2 : public MovieClip {
public:
    static constexpr int kSteps = 6;
    static constexpr int kRubMoves = 50;
    static constexpr double kMinJump = 3;   // a counted stroke moves more than this along x
    static constexpr double kMaxJump = 15;  // and less than this
    static constexpr int kSpots = 6;
    static constexpr int kSpotFull = 50;
    static constexpr int kSpotGain = 2;
    static constexpr int kWaitFrame = 50;
    static constexpr int kDrinkEndFrame = 70;
    static constexpr int kPressEndFrame = 50;
    static constexpr int kEffectEndFrame = 35;
    static constexpr double kTipSeconds = 0.4;
    static constexpr double kSlide = 900;

    explicit UIGamePage2(const LinkedSymbol& symbol);
    ~UIGamePage2() override;

    int stepNum = 1;                         // the step whose tip shows; a tap on the tip starts it
    int num = 0;                             // step 1: counted strokes; step 4: the current spot
    double reX = 0;                          // step 1: the stage x of the last pointer move
    std::array<int, kSpots + 1> step4Arr{};  // step 4: each spot's listening progress

    // The step running now (0 while a tip waits or at the end).
    int running() const { return _running; }
    bool ended() const { return _ended; }

private:
    std::shared_ptr<MovieClip> clip(const std::string& path) const { return getDescendant<MovieClip>(path); }
    void show(const std::string& path, bool shown) const;
    void frame(const std::string& path, int frame) const;

    void start();
    void onPress(Event& event);
    void showTs(int i);
    void tweenTip(double scale);
    void startStep(int step);
    void takeTool(int n);

    void step1();
    void rubMove();
    void step2();
    void waited();
    void step3();
    void step3Touched();
    void step4();
    void listenFrame();
    void spotDone();
    void step5();
    void step5Touched();
    void drunk();
    void step6();
    void step6Move();
    void pressed();
    void finish();
    void toNextStage(DisplayObject& button);

    bool pointerIn(const std::string& path) const;

    int _running = 0;
    bool _started = false;
    bool _ended = false;
    StageListeners _stageListeners;
    EventDispatcher::ListenerId _listening = 0;
    PageTimers _timers;
};

}  // namespace tov
