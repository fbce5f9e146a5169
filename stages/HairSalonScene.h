#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/library/LinkageRegistry.h"
#include "stages/StepScene.h"

namespace tov {

// The hair salon stage: twelve tool steps in a fixed order. The side panel (panMc) offers the
// tools a page at a time, one tool at a time; the player takes the offered tool (pointer over or
// down), which then follows the pointer in dragMc until its step is done, and uses it where the
// guide layer (arrowMc) shows: pour on a target, rub over an area until the meter fills, stroke
// through three points in order, or put it in its place. After the twelfth step the next button
// hands over to the kitchen through the root's stage map.
class HairSalonScene : public StepScene {
public:
    static constexpr int kTools = 12;
    static constexpr int kMeterFull = 35;
    static constexpr double kBarShownX = 1180;
    static constexpr double kBarAwayX = 1600;
    static constexpr double kDragAwayX = HeldObject::kAwayX;

    explicit HairSalonScene(const LinkedSymbol& symbol);

    // What the prop clips call by name.
    // Offers tool number toolval.
    void stteptwo2();
    std::shared_ptr<MovieClip> panMc() const { return StepScene::panMc(); }
    // Tool button n: 1 to 11 on the panel, 12 in the scene.
    std::shared_ptr<MovieClip> tool(int n) const;

    int toolval = 0;  // the tool to offer next

private:
    enum class Use { Pour, Rub, Stroke, Place };

    void start();

    // Pages and tools.
    void stteptwo1() { openPage(1); }
    void stteptwo4() { openPage(2); }
    void stteptwo7() { openPage(3); }
    void stteptwo10() { openPage(4); }
    void stteptwo12() { openPage(5); }
    void openPage(int page);
    void closePage(std::function<void()> then);
    std::vector<std::shared_ptr<MovieClip>> pageTools() const;

    // Pointer.
    void onPickUp(Event& event) override;
    void pickUp(int n);
    void startAction(int n);
    int toolInHand() const;

    // Steps.
    static Use useOf(int n);
    void dropCheck() override;
    void progressCheck() override;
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
};

}  // namespace tov
