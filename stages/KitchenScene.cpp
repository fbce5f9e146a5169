/*
 * Leads the player through five kitchen pages. A step offers an object or a tap point and sets the
 * guide; picking up puts a frame into the hand and moves the guide on; dropCheck and progressCheck
 * then match the hand's frame with the guide's to find which action is complete. Completions
 * either schedule the next step themselves or start a bowl or pan whose timeline calls it. The
 * hand's frame, the guide's frame and the frames of the objects together hold the progress, so
 * their numbers must change together.
 */
#include "stages/KitchenScene.h"

#include <array>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Transition.h"
#include "platform/core/Tween.h"
#include "platform/library/ClipRegistration.h"
#include "stages/KitchenSegmentClip.h"

namespace tov {
namespace {

const ClipRegistration<KitchenScene> registration{
    "KitchenScene",
    {.children = {"panMc",          "panMc.plate1",   "panMc.knife01",  "panMc.vegmc",    "panMc.platemc",
                  "panMc.on1.on1",  "panMc.bowl12",   "panMc.bowl120",  "panMc.bowlmc",   "panMc.on2.on2",
                  "panMc.panmc1",   "panMc.opt01",    "panMc.opt02",    "panMc.knife02",  "panMc.vegmc1",
                  "panMc.plate11",  "panMc.plate12",  "panMc.bowlmc11", "panMc.bowlmc12", "panMc.bowlmc13",
                  "panMc.bowlmc14", "panMc.bowlmc15", "bowl11",         "bowl13",         "opt03",
                  "opt04",          "opt05",          "dragMc.hitMc",   "arrowMc.hit",    "arrowMc.hit1",
                  "arrowMc.hit2",   "arrowMc.hit3",   "arrowMc.hit11",  "arrowMc.hit12",  "arrowMc.hit13",
                  "arrowMc.hit14",  "dreamMc",        "nextBtn",        "moreBtn",        "model11"},
     .sounds = {"panel", "magicsud", "btns", "correct", "dsound", "mix", "cut", "mixer", "teapour"}}};

constexpr double kStartMs = 1500;
constexpr double kCutMs = 700;
constexpr double kSlideSeconds = 0.7;
constexpr int kKnifeFrame = 3;     // dragMc: the knife of page 1
constexpr int kKnife2Frame = 26;   // dragMc: the knife of page 4
constexpr int kKnife2Stroke = 49;  // arrowMc: the stroke of page 4

// Page 1: each vegetable's stroke frames of arrowMc (first to end - 1) and where they end.
struct Vegetable {
    // The range is half open because neighbours share a number: 13 ends the second vegetable and
    // starts the third. The fourth, 17 to 18, takes one cut and the fifth, 18 to 24, takes six.
    int firstStroke;
    int endFrame;
};
constexpr std::array<Vegetable, 5> kVegetables{{{3, 7}, {9, 13}, {13, 17}, {17, 18}, {18, 24}}};

// Page 3: ingredient n is offered with hint frame 34 + n and held as dragMc frame 12 + n.
constexpr int kHintBase = 34;
constexpr int kHandBase = 12;
constexpr int kFirstIngredientHand = 13, kLastIngredientHand = 24;
// The ingredients of a row, by the row's frame when it offers them.
int rowIngredient(const std::string& row, int frame) {
    static const std::array<int, 4> first{1, 4, 6, 8}, second{2, 5, 7, 11};
    // A row spends four frames on an ingredient. From frame 1 it goes to 2 when offered, 3 when
    // picked up, 4 when used and 5 when the rows are refreshed. Integer division keeps 1 to 4 in
    // group 0, and 5 starts group 1, so opt01 offers 4 there. From 17 on the group is 4, past the
    // table, and 0 means nothing is left.
    std::size_t group = static_cast<std::size_t>((frame - 1) / 4);
    if (group >= first.size()) return 0;
    return row == "opt01" ? first[group] : second[group];
}

void show(const std::shared_ptr<MovieClip>& clip, int frame) {
    if (clip) clip->gotoAndStop(frame);
}

void step(const std::shared_ptr<MovieClip>& clip) {
    if (clip) clip->nextFrame();
}

void zoom(const std::shared_ptr<MovieClip>& clip, Transition::Direction direction) {
    if (clip) Transition::start(clip, Transition::Type::Zoom, direction, StepScene::kZoomSeconds);
}

void flash(const std::shared_ptr<MovieClip>& clip, Transition::Direction direction) {
    if (clip) Transition::start(clip, Transition::Type::Photo, direction, StepScene::kZoomSeconds);
}

// What each page hides when it opens, zooms in, and then brings in with a photo-flash.
struct Page {
    // A name that is hidden but in neither other list stays out of sight until a step brings it
    // in: platemc waits for sttepthree3 and bowlmc15 for sttepthree45.
    std::vector<const char*> hidden;
    std::vector<const char*> zoomed;
    std::vector<const char*> flashed;
};

const std::array<Page, 5>& pages() {
    static const std::array<Page, 5> table{{
        {{"vegmc", "plate1", "knife01", "platemc"}, {"plate1", "knife01"}, {"vegmc"}},
        {{"on1", "bowl12", "bowl120", "bowlmc"}, {"on1", "bowl12", "bowl120"}, {"bowlmc"}},
        {{"on2", "panmc1", "opt01", "opt02"}, {"on2", "panmc1"}, {"opt01", "opt02"}},
        {{"knife02", "vegmc1", "plate1", "plate11", "plate12"},
         {"plate1", "plate11", "plate12", "knife02"},
         {"vegmc1"}},
        {{"bowlmc11", "bowlmc12", "bowlmc13", "bowlmc14", "bowlmc15"},
         {"bowlmc11", "bowlmc12", "bowlmc13", "bowlmc14"},
         {}},
    }};
    return table;
}

}  // namespace

KitchenScene::KitchenScene(const LinkedSymbol& symbol) : StepScene(symbol, {"game1", 2, 3, "the kitchen"}) {
    addFrameScript(1, [this] { start(); });
}

std::shared_ptr<MovieClip> KitchenScene::object(const std::string& name) const {
    // The scene's own children come first, then those of the panel, so steps can name an object
    // without knowing which of the two holds it.
    if (auto own = getChild<MovieClip>(name)) return own;
    auto panel = panMc();
    return panel ? panel->getChild<MovieClip>(name) : nullptr;
}

void KitchenScene::guide(int frame) {
    show(arrowMc(), frame);
}

// ---- start -------------------------------------------------------------------------------

void KitchenScene::start() {
    // Only the panel, the bowls and ingredients in the scene and the buttons take the pointer;
    // the guide takes it only while it shows a point to tap.
    passPointerExcept({"panMc", "bowl11", "bowl13", "opt03", "opt04", "opt05", "nextBtn", "moreBtn"});
    // These stand in the scene and not on a panel page, so they outlast page changes and are put
    // into their starting state here.
    for (const char* name : {"bowl11", "bowl13", "opt03", "opt04", "opt05"}) {
        if (auto o = getChild<MovieClip>(name)) {
            o->gotoAndStop(1);
            setPickable(*o, false);
        }
    }
    guide(1);
    startSteps();
    later(kStartMs, [this] { openPage(1); });
}

// ---- pages -------------------------------------------------------------------------------

void KitchenScene::openPage(int page) {
    sounds().panelsound();
    auto panel = panMc();
    // The panel's frame is the page number, from 1 to 5. It must be set before the lookups below,
    // which find the objects by name on the panel; plate1, for one, is used on pages 1 and 4.
    if (panel) panel->gotoAndStop(page);
    if (page == 1) show(object("platemc"), 6);
    if (page == 2) show(clip("panMc.on1.on1"), 1);
    if (page == 3) show(clip("panMc.on2.on2"), 1);
    const Page& p = pages()[static_cast<std::size_t>(page - 1)];
    for (const char* name : p.hidden) {
        if (auto o = object(name)) o->setVisible(false);
    }
    for (const char* name : p.zoomed) zoom(object(name), Transition::Direction::In);
    // Page 5 flashes nothing in, so it is ready after one wait instead of two.
    if (p.flashed.empty()) return later(kStepMs, [this, page] { pageReady(page); });
    later(kStepMs, [this, page] {
        sounds().panelsound();
        for (const char* name : pages()[static_cast<std::size_t>(page - 1)].flashed)
            flash(object(name), Transition::Direction::In);
        later(kStepMs, [this, page] { pageReady(page); });
    });
}

void KitchenScene::pageReady(int page) {
    switch (page) {
        case 1:
            return sttepthree3();
        case 2:
            sounds().magicsound();
            guide(25);
            return offer(object("bowl11"));
        case 3:
            guide(32);
            return tappable("hit13");
        case 4:
            sounds().magicsound();
            guide(2);
            return offer(object("knife02"));
        default:
            return sttepthree41();
    }
}

void KitchenScene::closePage(const std::vector<const char*>& names, bool withSound,
                             std::function<void()> then) {
    if (withSound) sounds().panelsound();
    for (const char* name : names) zoom(object(name), Transition::Direction::Out);
    later(kStepMs, std::move(then));
}

void KitchenScene::tappable(const char* point) {
    // The name is kept so that onPickUp can tell a press on the point from one on an object. The
    // guide otherwise lets the pointer through, so it has to be opened to it here; tap() closes it
    // again.
    _tapPoint = point;
    auto g = arrowMc();
    if (!g) return;
    g->setMouseEnabled(true);
    g->setMouseChildren(true);
    if (auto hit = g->getChild<MovieClip>(point)) setPickable(*hit, true);
}

// ---- offering ----------------------------------------------------------------------------

void KitchenScene::sttepthree3() {
    sounds().magicsound();
    sounds().panelsound();
    guide(2);
    if (auto plate = object("platemc")) {
        plate->gotoAndStop("end");
        zoom(plate, Transition::Direction::In);
    }
    offer(object("knife01"));
}

void KitchenScene::sttepthree4() {
    sounds().magicsound();
    guide(7);
    offerAsIs(object("vegmc"));
}

void KitchenScene::sttepthree9() {
    sounds().magicsound();
    guide(27);
    offerAsIs(object("bowl12"));
}

void KitchenScene::sttepthree10() {
    guide(28);
    tappable("hit11");
}

void KitchenScene::sttepthree11() {
    guide(29);
    tappable("hit12");
}

void KitchenScene::sttepthree12() {
    sounds().magicsound();
    guide(30);
    offer(object("bowl13"));
}

void KitchenScene::sttepthree17() {
    offerRow("opt01");
}

void KitchenScene::sttepthree18() {
    offerRow("opt02");
}

void KitchenScene::offerRow(const char* row) {
    auto r = object(row);
    if (!r) return;
    // Read before the row steps on, though the frame after gives the same answer: frames 5 and 6
    // both mean ingredient 4 in opt01, with hint 34 + 4 = 38.
    int ingredient = rowIngredient(row, r->currentFrame());
    if (ingredient == 0) {
        Log::write(std::string("[Stages] the kitchen's ") + row + " has no ingredient left to offer");
        return;
    }
    sounds().magicsound();
    guide(kHintBase + ingredient);
    r->nextFrame();
    offerAsIs(r);
}

void KitchenScene::offerSingle(const char* name, int ingredient) {
    sounds().magicsound();
    guide(kHintBase + ingredient);
    offer(object(name));
}

void KitchenScene::sttepthree19() {
    offerSingle("opt03", 3);
}

void KitchenScene::sttepthree26() {
    offerSingle("opt04", 9);
}

void KitchenScene::sttepthree27() {
    offerSingle("opt05", 10);
}

void KitchenScene::sttepthree28() {
    offerSingle("bowl13", 12);
}

void KitchenScene::refreshRows() {
    sounds().panelsound();
    // Both rows go out, step while they are out of sight and come back with the next pair, so the
    // change of contents is not seen.
    for (const char* row : {"opt01", "opt02"}) flash(object(row), Transition::Direction::Out);
    later(kStepMs, [this] {
        sounds().panelsound();
        for (const char* row : {"opt01", "opt02"}) {
            step(object(row));
            flash(object(row), Transition::Direction::In);
        }
        later(kStepMs, [this] { sttepthree17(); });
    });
}

void KitchenScene::sttepthree29() {
    guide(33);
    tappable("hit14");
}

void KitchenScene::sttepthree30() {
    sounds().magicsound();
    guide(47);
    offerAsIs(object("panmc1"));
}

void KitchenScene::sttepthree52() {
    // The spoon is put straight into the hand, with no pick-up by the player. The pan and the
    // mixing bowl call this once bowl13 has gone in.
    _held.takeWithCursor(kSpoonFrame);
}

void KitchenScene::offerBowl(const char* name, int hint) {
    sounds().magicsound();
    guide(hint);
    offer(object(name));
}

void KitchenScene::sttepthree44() {
    sounds().magicsound();
    guide(58);
    offer(object("bowl13"));
}

void KitchenScene::sttepthree45() {
    // The emptied bowls leave before the serving dish zooms in, and the mixing bowl is offered
    // only after that.
    closePage({"bowlmc12", "bowlmc13", "bowlmc14"}, false, [this] {
        zoom(object("bowlmc15"), Transition::Direction::In);
        later(kStepMs, [this] { sttepthree47(); });
    });
}

void KitchenScene::sttepthree47() {
    sounds().magicsound();
    guide(60);
    offerAsIs(object("bowlmc11"));
}

void KitchenScene::sttepthree49() {
    sounds().magicsound();
    guide(62);
    offerAsIs(object("bowlmc15"));
}

// ---- pointer -----------------------------------------------------------------------------

void KitchenScene::onPickUp(Event& event) {
    if (!_tapPoint.empty() && !_held.inHand()) {
        auto g = arrowMc();
        // The press must land on the point itself; a press elsewhere falls through to the offered
        // object. An empty hand is required too, so nothing carried can set off a switch.
        auto point = g ? g->getChildByName(_tapPoint) : nullptr;
        if (point && event.targetObject() == point.get()) return tap(_tapPoint);
    }
    if (auto o = takeOffered(event)) pickUp(*o);
}

// Taken by value because onPickUp passes _tapPoint, which the first line clears; through a
// reference the comparisons below would see an empty name.
void KitchenScene::tap(std::string point) {
    _tapPoint.clear();
    if (auto g = arrowMc()) {
        // The point is looked up before guide(1) moves the guide to a frame that may not have it.
        if (auto hit = g->getChild<MovieClip>(point)) setPickable(*hit, false);
        g->setMouseEnabled(false);
        g->setMouseChildren(false);
    }
    sounds().clicksound();
    guide(1);
    if (point == "hit11" || point == "hit12") {
        show(clip("panMc.on1.on1"), point == "hit11" ? 2 : 1);
        // No timer is needed here: the bowl's scripts on 210 and 211 call the step that follows
        // switching on or off.
        if (auto bowl = object("bowlmc")) bowl->play();
        return;
    }
    if (point == "hit13") {
        show(clip("panMc.on2.on2"), 2);
        return later(kStepMs, [this] { sttepthree17(); });
    }
    // Left over is hit14, which switches the stove off. Both rows go out but only opt02 returns,
    // one frame on, and then the pan is offered.
    show(clip("panMc.on2.on2"), 1);
    later(kStepMs, [this] {
        sounds().panelsound();
        for (const char* row : {"opt01", "opt02"}) flash(object(row), Transition::Direction::Out);
        later(kStepMs, [this] {
            sounds().panelsound();
            step(object("opt02"));
            flash(object("opt02"), Transition::Direction::In);
            later(kStepMs, [this] { sttepthree30(); });
        });
    });
}

void KitchenScene::pickUp(MovieClip& o) {
    const std::string& name = o.name();
    // On page 3 bowl13 is the twelfth ingredient. On page 2 and page 5 it is carried as a bowl and
    // handled further down.
    if (name == "opt01" || name == "opt02" || name == "opt03" || name == "opt04" || name == "opt05" ||
        (name == "bowl13" && panMc() && panMc()->currentFrame() == 3))
        return pickIngredient(o);
    // (object, click sound, dragMc frame, arrowMc frame, object's frame: 0 steps one frame)
    struct Pick {
        const char* name;
        bool click;
        int hand;
        int guide;
        int frame;
    };
    static const std::array<Pick, 13> picks{{{"knife01", true, kKnifeFrame, 0, 3},
                                             {"vegmc", true, 0, 8, 0},
                                             {"bowl11", true, 9, 26, 3},
                                             {"bowl12", true, 10, 26, 3},
                                             {"panmc1", false, 25, 48, 0},
                                             {"knife02", true, kKnife2Frame, kKnife2Stroke, 3},
                                             {"vegmc1", true, 27, 51, 0},
                                             {"plate11", true, 28, 53, 0},
                                             {"bowlmc12", false, 29, 54, 3},
                                             {"bowlmc13", false, 30, 54, 3},
                                             {"bowlmc14", false, 31, 54, 3},
                                             {"bowlmc11", true, 33, 61, 0},
                                             {"bowlmc15", true, 34, 63, 0}}};
    const bool onPage2 = panMc() && panMc()->currentFrame() == 2;
    Pick pick{};
    // The same bowl gets a different hand frame on each page, 11 here and 32 on page 5, so that
    // dropCheck can tell the two uses apart.
    if (name == "bowl13") pick = onPage2 ? Pick{"bowl13", true, 11, 26, 3} : Pick{"bowl13", true, 32, 59, 3};
    for (const Pick& p : picks) {
        if (name == p.name) pick = p;
    }
    if (!pick.name) return;
    if (pick.click) sounds().clicksound();
    int hand = pick.hand;
    // The knife's frame 3 plus the vegetable's number gives hands 4 to 8; the 0 in the table is
    // only a placeholder for this.
    if (name == "vegmc") hand = kKnifeFrame + _vegetable;
    _held.take(hand);
    if (name == "panmc1" || name == "bowlmc11") sounds().mixsound();
    if (name == "bowlmc15") sounds().cutsound();
    taken(o, pick.frame);
    // Tested first because a segment clip has its own frame for being taken; nextFrame would run
    // it into its played frames.
    if (auto* clip = dynamic_cast<KitchenSegmentClip*>(&o)) {
        clip->pickUp();  // the pan or the mixing bowl leaves its place
    } else if (pick.frame == 0) {
        o.nextFrame();
    }
    // Starts the stroke from its first point, as cut() does again before each further cut.
    if (hand == kKnifeFrame || hand == kKnife2Frame) starthit1 = 1;
    // The knife's guide depends on the vegetable: for the second one it opens on frame 9.
    guide(name == "knife01" ? kVegetables[static_cast<std::size_t>(_vegetable - 1)].firstStroke : pick.guide);
}

void KitchenScene::pickIngredient(MovieClip& o) {
    const std::string& name = o.name();
    int ingredient = 0;
    // The number has to be read before nextFrame below. Ingredient 5, for example, gives hand 12 +
    // 5 = 17.
    if (name == "opt01" || name == "opt02") ingredient = rowIngredient(name, o.currentFrame());
    if (name == "opt03") ingredient = 3;
    if (name == "opt04") ingredient = 9;
    if (name == "opt05") ingredient = 10;
    if (name == "bowl13") ingredient = 12;
    sounds().clicksound();
    _held.take(kHandBase + ingredient);
    // The bowl is aimed with guide frame 26 and the other ingredients with 34, which is why
    // dropCheck accepts both for the pan.
    guide(name == "bowl13" ? 26 : 34);
    const bool row = name == "opt01" || name == "opt02";
    taken(o, row ? 0 : 3);
    if (row) o.nextFrame();
}

bool KitchenScene::over(int guideFrame) const {
    auto g = arrowMc();
    // The guide's frame is part of the test, so touching the target counts only while the guide is
    // asking for that drop.
    return g && g->currentFrame() == guideFrame && _held.touches(g, "hit");
}

void KitchenScene::dropCheck() {
    // Read once: a drop that changes what is in the hand does not count again on this move.
    const int hand = _held.frame();
    // Hands 4 to 8 less 3 give vegetables 1 to 5.
    if (hand >= 4 && hand <= 8 && over(8)) return vegetableOnPlate(hand - kKnifeFrame);
    if ((hand == 9 || hand == 10) && over(26)) return intoBowl();
    if (hand == 11 && over(26)) return bowlFilled();
    if (hand == 12 && over(31)) return bowlServed();
    if (hand >= kFirstIngredientHand && hand <= kLastIngredientHand && (over(34) || over(26)))
        return playInto("panmc1");
    if (hand == 25 && over(48)) return panServed();
    if (hand == 27 && over(51)) return pieceOnPlate();
    if (hand == 28 && over(53)) return plateServed();
    if (hand >= 29 && hand <= 32 && (over(54) || over(59))) return playInto("bowlmc11");
    if (hand == 33 && over(61)) return dishFilled();
    if (hand == 34 && over(63)) return portionDown();
}

void KitchenScene::progressCheck() {
    const int hand = _held.frame();
    auto g = arrowMc();
    // Without a guide this is 1, below the first stroke frame of any vegetable, so cut() and
    // cutAgain() are reached only with a guide on show.
    const int at = g ? g->currentFrame() : 1;
    const Vegetable& veg = kVegetables[static_cast<std::size_t>(_vegetable - 1)];
    if (hand == kKnifeFrame && at >= veg.firstStroke && at < veg.endFrame && strokeMove(g)) return cut();
    if (hand == kKnife2Frame && at == kKnife2Stroke && strokeMove(g)) return cutAgain();
    if (hand == kSpoonFrame && at == kPanStir) return stir("panMc.panmc1");
    if (hand == kSpoonFrame && at == kBowlStir) return stir("panMc.bowlmc11");
}

// ---- cutting and stirring ----------------------------------------------------------------

void KitchenScene::cut() {
    sounds().cutsound();
    step(object("vegmc"));
    auto g = arrowMc();
    g->nextFrame();
    // After a cut the guide has already moved on. The first vegetable is cut on 3, 4, 5 and 6;
    // reaching 7 ends the cutting and puts the knife back.
    if (g->currentFrame() < kVegetables[static_cast<std::size_t>(_vegetable - 1)].endFrame) {
        starthit1 = 1;
        return;
    }
    guide(1);
    stopFun();
    show(object("knife01"), 1);
    // A short wait lets the last cut be seen before the pieces are offered.
    later(kCutMs, [this] { sttepthree4(); });
}

void KitchenScene::cutAgain() {
    sounds().cutsound();
    step(object("vegmc1"));
    guide(1);
    stopFun();
    show(object("knife02"), 1);
    // Page 4 needs a single stroke, so the pieces are offered straight after this wait.
    later(kCutMs, [this] {
        sounds().magicsound();
        guide(50);
        offerAsIs(object("vegmc1"));
    });
}

void KitchenScene::stir(const char* clipPath) {
    auto* c = dynamic_cast<KitchenSegmentClip*>(clip(clipPath).get());
    // The spoon has to be over the guide as a whole, not a hit area in it, and the clip must be in
    // its stirring frames; other moves are ignored.
    if (!c || !c->inStirring() || !_held.touchesWhole(arrowMc())) return;
    // The clip's own last stirring frame calls the next step.
    if (!c->stir()) return;
    stopFun();
    sounds().panelsound();
    guide(1);
}

// ---- completions -------------------------------------------------------------------------

void KitchenScene::vegetableOnPlate(int vegetable) {
    show(object("platemc"), vegetable);
    auto veg = object("vegmc");
    step(veg);
    sounds().panelsound();
    sounds().mixsound();
    flash(veg, Transition::Direction::In);
    stopFun();
    guide(1);
    // The fifth vegetable returns before _vegetable goes up, which keeps the index into
    // kVegetables in range.
    if (vegetable == 5) return pageDone({"plate1", "knife01", "platemc"}, false, 2);
    _vegetable = vegetable + 1;
    if (vegetable == 1 || vegetable == 3) praiseSoon();
    // The first and third vegetables are praised and get the long pause; the second and fourth go
    // on after the normal step.
    later(vegetable == 2 || vegetable == 4 ? kStepMs : kLongPauseMs, [this] { sttepthree3(); });
}

void KitchenScene::intoBowl() {
    auto bowl = object("bowlmc");
    // The first bowl starts the clip from its resting frame. The second finds it stopped on 56 and
    // plays on from there, so the same drop serves both.
    if (bowl && bowl->currentFrame() == 1) {
        bowl->gotoAndPlay(2);
    } else if (bowl) {
        bowl->play();
    }
    guide(1);
    stopFun();
}

void KitchenScene::bowlFilled() {
    show(object("bowlmc"), 212);
    guide(31);
    // The hand is not emptied: bowl13 turns from empty (11) to full (12) in the same drag, and
    // guide 31 now asks for it to be carried on.
    _held.show(12);
    sounds().mixsound();
}

void KitchenScene::putDown(const char* stepped) {
    step(object(stepped));
    guide(1);
    stopFun();
    sounds().mixsound();
}

void KitchenScene::pageDone(std::vector<const char*> names, bool withSound, int nextPage) {
    praiseSoon();
    // The names are copied into the timer, since the caller's list is gone when it fires. Praise,
    // the long pause, the zoom out and the next page follow in that order.
    later(kLongPauseMs, [this, names, withSound, nextPage] {
        closePage(names, withSound, [this, nextPage] { openPage(nextPage); });
    });
}

void KitchenScene::bowlServed() {
    putDown("bowl120");
    // Bowl13 was lifted on frame 3; back on 1 it is ready to be offered again on page 3.
    show(object("bowl13"), 1);
    pageDone({"on1", "bowl12", "bowl120", "bowlmc"}, true, 3);
}

void KitchenScene::playInto(const char* name) {
    // The next step comes from the end of the segment, so none is scheduled here.
    if (auto* c = dynamic_cast<KitchenSegmentClip*>(object(name).get())) c->playSegment();
    guide(1);
    stopFun();
}

void KitchenScene::panServed() {
    putDown("opt02");
    show(object("bowl13"), 1);
    pageDone({"panmc1", "on2", "opt02"}, true, 4);
}

void KitchenScene::pieceOnPlate() {
    putDown("plate11");
    later(kStepMs, [this] {
        // The plate that just received the pieces becomes the next thing to carry.
        sounds().magicsound();
        guide(52);
        offerAsIs(object("plate11"));
    });
}

void KitchenScene::plateServed() {
    putDown("plate12");
    pageDone({"plate1", "plate11", "plate12", "knife02"}, true, 5);
}

void KitchenScene::dishFilled() {
    putDown("bowlmc15");
    praiseSoon();
    later(kLongPauseMs, [this] {
        // The mixing bowl leaves while the dish slides aside, and the first portion is offered
        // after both.
        zoom(object("bowlmc11"), Transition::Direction::Out);
        if (auto dish = object("bowlmc15"))
            Tween::to(dish, kSlideSeconds, {{Tween::Prop::X, kDishAwayX}}, {.ease = Ease::QuintOut});
        later(kStepMs, [this] { sttepthree49(); });
    });
}

void KitchenScene::portionDown() {
    auto dish = object("bowlmc15");
    // Picking the dish up moved it one frame and putting a portion down moves it another, so a
    // portion takes two. The test below is for an exact frame, so kLastPortion must be one this
    // stepping lands on.
    step(dish);
    guide(1);
    stopFun();
    if (!dish || dish->currentFrame() != kLastPortion) return later(kStepMs, [this] { sttepthree49(); });
    praiseSoon();
    later(kLongPauseMs, [this] {
        show(object("bowl13"), 1);
        zoom(object("bowlmc15"), Transition::Direction::Out);
        // The next button comes only after the dish has had its time to zoom out.
        later(kStepMs, [this] { showNext(); });
    });
}

}  // namespace tov
