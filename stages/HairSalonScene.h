#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/library/LinkageRegistry.h"
#include "stages/SoundScene.h"

namespace tov {

class Event;

// The hair salon stage: twelve tool steps in a fixed order. The side panel (panMc) offers the
// tools a page at a time, one tool at a time; the player takes the offered tool (pointer over or
// down), which then follows the pointer in dragMc until its step is done, and uses it where the
// guide layer (arrowMc) shows: pour on a target, rub over an area until the meter fills, stroke
// through three points in order, or put it in its place. After the twelfth step the next button
// hands over to the kitchen through the root's stage map.
class HairSalonScene : public MovieClip, public SoundScene {
public:
    static constexpr int kTools = 12;
    static constexpr int kMeterFull = 35;
    static constexpr double kBarShownX = 1180;
    static constexpr double kBarAwayX = 1600;
    static constexpr double kDragAwayX = 2000;

    explicit HairSalonScene(const LinkedSymbol& symbol);
    ~HairSalonScene() override;

    // What the prop clips call by name.
    StageSounds& sounds() override { return _sounds; }
    // Offers tool number toolval.
    void stteptwo2();
    std::shared_ptr<MovieClip> panMc() const;
    // Tool button n: 1 to 11 on the panel, 12 in the scene.
    std::shared_ptr<MovieClip> tool(int n) const;

    int toolval = 0;    // the tool to offer next
    int starthit1 = 0;  // stroke progress: 0 none, 1..3 waiting for hit1..hit3

    // The praise frame's random fraction in [0, 1); none: a generator seeded at random.
    static void setRandomSource(std::function<double()> fraction);
    static void seedRandom(unsigned seed);
    // The praise frame for a fraction: 1 to 6.
    static int praiseFrame(double fraction);

private:
    enum class Use { Pour, Rub, Stroke, Place };

    void start();
    void listenToStage();
    void stopListening();
    std::shared_ptr<MovieClip> clip(const char* path) const;
    // Runs fn ms from now unless the scene is gone by then.
    void later(double ms, std::function<void()> fn);

    // Pages and tools.
    void stteptwo1() { openPage(1); }
    void stteptwo4() { openPage(2); }
    void stteptwo7() { openPage(3); }
    void stteptwo10() { openPage(4); }
    void stteptwo12() { openPage(5); }
    void openPage(int page);
    void closePage(std::function<void()> then);
    std::vector<std::shared_ptr<MovieClip>> pageTools() const;
    void setPickable(MovieClip& tool, bool pickable);
    void offer(int n);

    // Pointer.
    void onPickUp(Event& event);
    void onMove(Event& event);
    void onUp(Event& event);
    void follow();
    void pickUp(int n);
    void startAction(int n);
    void stopFun();
    int toolInHand() const;
    bool handTouches(const std::shared_ptr<MovieClip>& owner, const char* area) const;

    // Steps.
    static Use useOf(int n);
    void dropCheck();
    void progressCheck();
    void rubStart();
    void rub(int n);
    void rubDone(int n);
    void rubMoves(int n);
    void rubEnds(int n);
    void playAni();
    void stroke(int n);
    void strokeSideDone(int n, int side);
    void poured(int n);
    std::shared_ptr<MovieClip> pourTarget(int n) const;
    void placed();
    void dreamFun1();
    void dreamFun2();
    void nextStage();
    void showNext();

    StageSounds _sounds;
    std::weak_ptr<MovieClip> _offered;
    bool _dragging = false;
    bool _ended = false;
    std::weak_ptr<DisplayObject> _listenedStage;
    std::vector<std::pair<std::string, ListenerId>> _stageListeners;
    ListenerId _nextListener = 0;
    std::vector<Scheduler::TaskId> _timers;
};

}  // namespace tov
