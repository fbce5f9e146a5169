#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/library/LinkageRegistry.h"
#include "stages/KitchenSteps.h"
#include "stages/StepScene.h"

namespace tov {

// The kitchen stage: a chain of steps over the five pages of the side panel (panMc). Page 1
// cuts five vegetables stroke by stroke and puts each on the plate; page 2 fills the bowl clip
// (bowlmc) from two bowls, runs its mixer by two tap points and carries the mixture over; page 3
// cooks twelve ingredients in the pan on the stove and stirs them; page 4 cuts and plates once
// more; page 5 fills the mixing bowl from three bowls, stirs it and serves three portions from
// the dish. One object is offered at a time; the guide layer (arrowMc) shows where it goes, a
// stroke path, or a point to tap. The prop clips (the bowl, the pan, the mixing bowl) run their
// own segments and call the next step by name. The next button hands over to the third stage.
class KitchenScene : public StepScene, public KitchenSteps {
public:
    static constexpr int kSpoonFrame = 2;  // dragMc: the stirring spoon
    static constexpr int kPanStir = 64;    // arrowMc: stirring the pan
    static constexpr int kBowlStir = 65;   // arrowMc: stirring the mixing bowl
    static constexpr double kDishAwayX = -100;
    static constexpr int kLastPortion = 8;  // bowlmc15: the third portion put down

    explicit KitchenScene(const LinkedSymbol& symbol);

    StageSounds& sounds() override { return StepScene::sounds(); }
    void dreamFun1() override { StepScene::dreamFun1(); }

    // What the prop clips call by name.
    void sttepthree9();            // offers bowl12
    void sttepthree10();           // the mixer's on point
    void sttepthree11();           // the mixer's off point
    void sttepthree12();           // offers bowl13
    void sttepthree17();           // offers the next ingredient of opt01
    void sttepthree18() override;  // offers the next ingredient of opt02
    void sttepthree19() override;  // offers opt03
    void sttepthree20() override { refreshRows(); }
    void sttepthree22() override { refreshRows(); }
    void sttepthree24() override { refreshRows(); }
    void sttepthree26() override;  // offers opt04
    void sttepthree27() override;  // offers opt05
    void sttepthree28() override;  // offers bowl13 for the pan
    void sttepthree29() override;  // the stove's off point
    void sttepthree41() { offerBowl("bowlmc12", 55); }
    void sttepthree42() override { offerBowl("bowlmc13", 56); }
    void sttepthree43() override { offerBowl("bowlmc14", 57); }
    void sttepthree44() override;  // offers bowl13 for the mixing bowl
    void sttepthree45() override;  // the mixing bowl is stirred: the dish comes in
    // Puts the stirring spoon in the hand, the cursor beside it.
    void sttepthree52() override;

    // A scene child or, failing that, a child of the panel's current page.
    std::shared_ptr<MovieClip> object(const std::string& name) const;
    std::shared_ptr<MovieClip> arrowMc() const { return getChild<MovieClip>("arrowMc"); }
    // The tap point the guide waits for ("hit11" to "hit14"); empty while there is none.
    const std::string& tapPoint() const { return _tapPoint; }

private:
    void start();
    void guide(int frame);

    // Pages.
    void openPage(int page);
    void pageReady(int page);
    void closePage(const std::vector<const char*>& names, bool withSound, std::function<void()> then);
    void sttepthree3();  // offers the knife
    void sttepthree4();  // offers the cut vegetable
    void refreshRows();
    void offerRow(const char* row);
    void offerSingle(const char* name, int ingredient);
    void offerBowl(const char* name, int hint);
    void sttepthree30();
    void sttepthree47();
    void sttepthree49();
    void tappable(const char* point);

    // Pointer.
    void onPickUp(Event& event) override;
    void tap(std::string point);  // a copy: the tap point is cleared here
    void pickUp(MovieClip& object);
    void pickIngredient(MovieClip& object);
    void dropCheck() override;
    void progressCheck() override;
    bool over(int guideFrame) const;
    void cut();
    void cutAgain();
    void stir(const char* clipPath);

    // Completions.
    void vegetableOnPlate(int vegetable);
    void intoBowl();
    void bowlFilled();
    // The held thing put down on `stepped`, which steps one frame; the hand empty.
    void putDown(const char* stepped);
    // Praise, and 3 s later the page's things zoom out and the next page opens.
    void pageDone(std::vector<const char*> names, bool withSound, int nextPage);
    // The pan or the mixing bowl plays its next segment.
    void playInto(const char* name);
    void bowlServed();
    void panServed();
    void pieceOnPlate();
    void plateServed();
    void dishFilled();
    void portionDown();

    int _vegetable = 1;  // the vegetable on the board on page 1
    std::string _tapPoint;
};

}  // namespace tov
