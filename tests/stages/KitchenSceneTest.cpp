/*
 * Plays the kitchen scene through KitchenBot, from the full run to the hand-over down to single
 * strokes, taps and stirring moves. Each test starts from a new scene, so one about a later step
 * first lets the bot play up to it with playUntil and then takes over the pointer. Progress is
 * read from clip frames: held() gives the frame of what is in the hand, with 1 for an empty hand,
 * and guide() gives the frame of arrowMc, whose hit points are the targets. Timings are counted in
 * frames, 30 to the second.
 */
#include <gmock/gmock.h>

#include <map>
#include <vector>

#include "KitchenSceneFixture.h"
#include "platform/core/Mouse.h"

namespace tov::test {
namespace {

// dragMc frames in the order they come into the hand: pages 1 and 2, then 3 to 5.
const std::vector<int> kHeld{3,  4,  3,  5,  3,  6,  3, 7,  3,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                             19, 20, 21, 22, 23, 24, 2, 25, 26, 27, 28, 29, 30, 31, 32, 2,  33, 34, 34, 34};

// The whole kitchen played by the bot, with music on and off.
class KitchenPlayThrough : public KitchenSceneTest, public ::testing::WithParamInterface<bool> {};

// The bot's callbacks collect what happened during the run, and the lists are compared once it
// ends. The order of events is checked with music on and off, the sound counts with music on
// alone.
TEST_P(KitchenPlayThrough, TheBotPlaysEveryPageToTheHandOver) {
    const bool music = GetParam();
    root->setMusic(music);
    std::vector<int> taken;
    std::vector<std::string> taps;
    std::vector<std::size_t> cutsPerVegetable, praisePerVegetable;
    std::size_t cutsBefore = 0;
    std::vector<int> plate;
    // Remembers the number of cuts so far at every take, so that onDone can subtract it and get
    // the cuts made with this one holding of the knife.
    bot->onTaken = [&](int held) {
        taken.push_back(held);
        cutsBefore = played("cut");
    };
    bot->onTapped = [&](const std::string& point) { taps.push_back(point); };
    // Frame 3 is the knife and 4 to 8 are the five vegetables. The plate's frame is read before
    // any more frames run, so it shows the effect of the drop itself.
    bot->onDone = [&](int held) {
        if (held == 3) cutsPerVegetable.push_back(played("cut") - cutsBefore);
        if (held >= 4 && held <= 8) {
            plate.push_back(frameOf("panMc.platemc"));
            std::size_t before = played("correct");
            harness.advanceFrames(20);  // the praise comes 0.5 s after the drop
            praisePerVegetable.push_back(played("correct") - before);
        }
    };
    // The limit is 27000 frames, or 15 minutes of play; the run has to finish within it.
    ASSERT_TRUE(bot->play(30 * 900));

    // The list also fixes the rhythm of page 1: the knife (3) comes back before each of the
    // vegetables 4 to 8.
    EXPECT_EQ(taken, kHeld);
    EXPECT_EQ(taps, (std::vector<std::string>{"hit11", "hit12", "hit13", "hit14"}));
    EXPECT_EQ(root->card().handovers(), (std::vector<NextStageCard::Handover>{{"game1", 2, 3}}));
    EXPECT_EQ(plate, (std::vector<int>{1, 2, 3, 4, 5})) << "each vegetable joins the plate";
    EXPECT_EQ(frameOf("bowl11"), 4) << "the tea is poured";
    EXPECT_FALSE(Mouse::isHidden());
    EXPECT_THAT(harness.log().lines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("[Stages]"))));
    // With the music off no sound reaches the backend, so the counts below would have nothing to
    // count and the test ends here.
    if (!music) {
        EXPECT_TRUE(backend.events().empty()) << "no sound at all with the music off";
        return;
    }
    // Strokes needed for each vegetable in turn, 19 in all; the fourth needs just one.
    EXPECT_EQ(cutsPerVegetable, (std::vector<std::size_t>{4, 4, 4, 1, 6}));
    EXPECT_EQ(praisePerVegetable, (std::vector<std::size_t>{1, 0, 1, 0, 1}));
    EXPECT_EQ(played("teapour"), 1u);
    // Page 1 three times, then the batter, ingredients 3, 7 and 11, the served pan, the plate,
    // the filled dish and the third portion.
    EXPECT_EQ(played("correct"), 11u);
    EXPECT_EQ(played("mixer"), 6u + 11u) << "the pan's and the mixing bowl's stirring";
    EXPECT_FALSE(scene->sounds().teasoundChannel.isPlaying()) << "the bowl stops the tea sound";
}

INSTANTIATE_TEST_SUITE_P(Music, KitchenPlayThrough, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "MusicOn" : "MusicOff"; });

// One and a half seconds are 45 frames. SetUp has run one, so 43 more make 44 and the page is
// still closed; another three make 47 and it is open.
TEST_F(KitchenSceneTest, PageOneOpensAfterOneAndAHalfSeconds) {
    EXPECT_EQ(clip("panMc")->currentFrameLabel(), "end");
    EXPECT_FALSE(clip("nextBtn")->visible());
    harness.advanceFrames(43);
    EXPECT_EQ(clip("panMc")->currentFrameLabel(), "end");
    harness.advanceFrames(3);
    EXPECT_EQ(frameOf("panMc"), 1);
    EXPECT_FALSE(clip("panMc.vegmc")->visible()) << "the vegetable comes in with a flash, later";
    ASSERT_TRUE(waitForOffer("knife01", 60));
    EXPECT_TRUE(clip("panMc.vegmc")->visible());
    EXPECT_EQ(guide(), 2);
    EXPECT_EQ(clip("panMc.platemc")->currentFrameLabel(), "end");
}

// Which stroke points a knife touches, one move each, and where that leaves the stroke.
struct StrokeCase {
    std::vector<std::string> points;
    int progress;     // starthit1 afterwards
    int cutsOnBoard;  // vegmc's frame afterwards, less 1
};

class KitchenStrokeOrder : public KitchenSceneTest, public ::testing::WithParamInterface<StrokeCase> {};

// starthit1 holds the number of the point the stroke waits for, and touching any other point
// leaves it alone. With hit2, hit1, hit2 the first touch is ignored, hit1 moves it to 2 and hit2
// to 3. Touching hit3 then makes the cut and sets it back to 1.
TEST_P(KitchenStrokeOrder, OnlyTheThreePointsInOrderCut) {
    takeOffered("knife01");
    // One move per point puts the hand straight on it, with no steps in between that could touch
    // another point on the way.
    for (const auto& point : GetParam().points) bot->moveHandToCentreOf("arrowMc." + point, 1);
    EXPECT_EQ(scene->starthit1, GetParam().progress);
    EXPECT_EQ(frameOf("panMc.vegmc") - 1, GetParam().cutsOnBoard);
}

INSTANTIATE_TEST_SUITE_P(
    Points, KitchenStrokeOrder,
    ::testing::Values(StrokeCase{{"hit3"}, 1, 0}, StrokeCase{{"hit2", "hit3"}, 1, 0},
                      StrokeCase{{"hit1", "hit3"}, 2, 0}, StrokeCase{{"hit2", "hit1", "hit2"}, 3, 0},
                      StrokeCase{{"hit1", "hit2", "hit3"}, 1, 1},
                      StrokeCase{{"hit1", "hit2", "hit3", "hit3", "hit3"}, 1, 1},
                      StrokeCase{{"hit1", "hit2", "hit3", "hit1", "hit2", "hit3"}, 1, 2}));

TEST_F(KitchenSceneTest, TheVegetableCanBeLiftedOnlyAfterItsLastStroke) {
    takeOffered("knife01");
    auto vegetable = clip("panMc.vegmc");
    auto cutOnce = [&] {
        for (const char* point : {"arrowMc.hit1", "arrowMc.hit2", "arrowMc.hit3"})
            bot->moveHandToCentreOf(point, 1);
    };
    for (int stroke = 1; stroke <= 3; ++stroke) {
        cutOnce();
        EXPECT_EQ(bot->offered(), nullptr) << "after stroke " << stroke;
    }
    // Over the vegetable and pressed, with the knife in hand: nothing is lifted.
    Point on = harness.centreOf(*vegetable);
    // The stroke is waiting for hit1 here, and the press must neither lift the vegetable nor take
    // the knife out of the hand.
    harness.pointerMove(on.x, on.y);
    harness.pointerDown(on.x, on.y);
    EXPECT_EQ(bot->held(), 3);
    // Brings the knife back to the start of the stroke. cutOnce touches hit1 again, which changes
    // nothing because the stroke now waits for hit2, so one cut is still made.
    bot->moveHandToCentreOf("arrowMc.hit1", 1);
    cutOnce();
    EXPECT_EQ(bot->held(), 1) << "the fourth stroke puts the knife away";
    // The clip starts on frame 1 and gains one per cut, so four cuts leave it on 5.
    EXPECT_EQ(frameOf("panMc.vegmc"), 5);
    // 0.7 seconds are 21 frames: after 19 nothing is offered yet, and the next 4 must bring the
    // offer.
    harness.advanceFrames(19);
    EXPECT_EQ(bot->offered(), nullptr) << "the vegetable is offered 0.7 s after the last stroke";
    ASSERT_TRUE(waitForOffer("vegmc", 4));
    EXPECT_EQ(guide(), 7);
}

// The filled bowl is carried from the big bowl straight on to the tin beside it: a move that
// reaches both targets at once completes the first only.
TEST_F(KitchenSceneTest, AMoveThatFillsBowl13DoesNotAlsoEmptyIt) {
    // Frame 11 is the empty bowl in the hand and 12 the filled one.
    playUntil([&] { return bot->held() == 11; });
    auto bowl = clip("arrowMc.hit");
    ASSERT_TRUE(bowl);
    Rect area = bowl->getBounds(&harness.stage());
    // The right edge of the big bowl's target, where the tin's target begins.
    Point edge{area.x + area.width - 8, area.y + area.height / 2};
    // The hand makes this move in a single step, so both targets are reached by the same event.
    bot->moveHandTo(edge, 1);
    EXPECT_EQ(bot->held(), 12) << "the bowl is filled";
    EXPECT_EQ(guide(), 31);
    EXPECT_EQ(frameOf("panMc.bowl120"), 1) << "the same move does not also empty it";
    EXPECT_EQ(frameOf("panMc.bowlmc"), 212);
    // The hand does not change place, yet the move counts: targets are tested on every move, not
    // just on entering them.
    bot->moveHandTo(edge, 1);
    EXPECT_EQ(bot->held(), 1) << "the next move there empties it into the tin";
    EXPECT_EQ(frameOf("panMc.bowl120"), 2);
    EXPECT_EQ(frameOf("bowl13"), 1);
}

// Presses five clips on every frame until something is offered, at most 90 frames. Clips that are
// absent or hidden are skipped, as they have no place to press.
TEST_F(KitchenSceneTest, PressesBeforeAnythingIsOfferedTakeNothing) {
    // Through the opening of page 1: the zooms and the flash of the vegetable.
    for (int frame = 0; frame < 90 && !bot->offered(); ++frame) {
        for (const char* name : {"panMc.knife01", "panMc.vegmc", "panMc.platemc", "bowl11", "bowl13"}) {
            auto c = clip(name);
            if (!c || !c->visible()) continue;
            Point p = harness.centreOf(*c);
            harness.pointerMove(p.x, p.y);
            harness.pointerDown(p.x, p.y);
            harness.pointerUp(p.x, p.y);
        }
        EXPECT_EQ(bot->held(), 1) << "frame " << frame;
        harness.advanceFrames(1);
    }
    ASSERT_TRUE(waitForOffer("knife01", 10));
    // A second sound would mean that one of the early presses had set off the offer again.
    EXPECT_EQ(played("magicsud"), 1u) << "the knife is offered once";
    takeOffered("knife01");
    EXPECT_EQ(bot->held(), 3);
}

TEST_F(KitchenSceneTest, TheHeldObjectSurvivesStrayPointerEvents) {
    playUntil([&] { return bot->held() == 9; });  // the tea jug
    // Taken while the jug is in the hand, to press later on the place where bowl11 is.
    Point jugPlace = harness.centreOf(*clip("bowl11"));
    // Released away from every target, off the stage, pressed again on other things.
    for (Point p : {Point{20, 740}, Point{-400, -300}, Point{5000, 300}, jugPlace}) {
        // The release comes before the press, so each point tests both letting go and pressing
        // with the jug already held.
        harness.pointerMove(p.x, p.y);
        harness.pointerUp(p.x, p.y);
        harness.pointerDown(p.x, p.y);
        harness.advanceFrames(1);
        EXPECT_EQ(bot->held(), 9) << p.x << "," << p.y;
        EXPECT_TRUE(Mouse::isHidden());
    }
    // Ten seconds without input must not put the jug down.
    harness.advanceFrames(300);
    EXPECT_EQ(bot->held(), 9) << "it waits in the hand for as long as it takes";
    bot->moveHandToCentreOf("arrowMc.hit");
    EXPECT_EQ(bot->held(), 1);
    EXPECT_TRUE(clip("panMc.bowlmc")->isPlaying());
}

TEST_F(KitchenSceneTest, ATapPointCountsOnce) {
    root->setMusic(true);
    playUntil([&] { return bot->tapPoint() == "hit11"; });
    auto point = clip("arrowMc")->getChildByName("hit11");
    ASSERT_TRUE(point);
    // The place is worked out before the first tap, because that tap sends the guide back to frame
    // 1.
    Point p = harness.centreOf(*point);
    const std::size_t clicks = played("btns");
    // No frame runs between the three taps, so the point has to stop counting at the first tap
    // itself and not at the next frame.
    harness.tap(p.x, p.y);
    harness.tap(p.x, p.y);
    harness.tap(p.x, p.y);
    EXPECT_EQ(played("btns"), clicks + 1);
    EXPECT_EQ(frameOf("panMc.on1.on1"), 2) << "the mixer is on";
    EXPECT_EQ(guide(), 1);
    ASSERT_TRUE(harness.advanceUntil([&] { return bot->tapPoint() == "hit12"; }, 200));
    EXPECT_EQ(frameOf("panMc.bowlmc"), 210);
}

// The stirring: the spoon comes into the hand, each move across the guide is one step of the
// clip, and the spoon leaves the hand on the last one.
struct StirCase {
    int guideFrame;
    const char* clipPath;
    int moves;
};

class KitchenStirring : public KitchenSceneTest, public ::testing::WithParamInterface<StirCase> {};

TEST_P(KitchenStirring, TakesItsCountOfMovesOverTheGuide) {
    const StirCase& c = GetParam();
    // The spoon comes into the hand twice during the game, once for the pan and once for the bowl,
    // so the guide's frame is needed to tell which stirring this is.
    playUntil([&] { return bot->held() == KitchenScene::kSpoonFrame && guide() == c.guideFrame; }, 30 * 700);
    EXPECT_FALSE(Mouse::isHidden()) << "the cursor shows beside the spoon";
    const int start = frameOf(c.clipPath);
    // Two moves in a far corner: the hand does move, but not across the guide, so the clip must
    // stay on its frame.
    bot->moveHandTo({40, 40}, 1);
    bot->moveHandTo({60, 40}, 1);
    EXPECT_EQ(frameOf(c.clipPath), start) << "moves away from the guide do not stir";
    int moves = 0;
    // The spoon leaving the hand ends the loop. The bound of 200 keeps a stirring that never
    // finishes from hanging the test.
    while (bot->held() == KitchenScene::kSpoonFrame && moves < 200) {
        bot->stirOnce();
        ++moves;
    }
    EXPECT_EQ(moves, c.moves);
    // One move is one frame, so the pan's 52 moves put its clip exactly 52 frames past the start.
    EXPECT_EQ(frameOf(c.clipPath), start + c.moves);
    EXPECT_EQ(guide(), 1);
    bot->stirOnce();
    EXPECT_EQ(frameOf(c.clipPath), start + c.moves) << "no stirring after the last move";
}

INSTANTIATE_TEST_SUITE_P(PanAndBowl, KitchenStirring,
                         ::testing::Values(StirCase{KitchenScene::kPanStir, "panMc.panmc1", 52},
                                           StirCase{KitchenScene::kBowlStir, "panMc.bowlmc11", 51}));

TEST_F(KitchenSceneTest, ThePanIsTakenOnlyOnceTheStoveIsOffAfterTheStirring) {
    playUntil([&] { return bot->held() == KitchenScene::kSpoonFrame; }, 30 * 600);
    auto knob = clip("panMc.on2");
    Point knobAt = harness.centreOf(*knob);
    // Frame 2 of the knob is on and 1 is off. A tap on it during the stirring must not switch it
    // off; that takes the tap point hit14 later.
    harness.tap(knobAt.x, knobAt.y);
    EXPECT_EQ(frameOf("panMc.on2.on2"), 2) << "the stove stays on while it is stirred";
    while (bot->held() == KitchenScene::kSpoonFrame) bot->stirOnce();
    auto pan = clip("panMc.panmc1");
    Point panAt = harness.centreOf(*pan);
    // Presses the pan on every frame after the stirring until the guide shows a tap point, for at
    // most 30 frames, so a pan that could be lifted too early would be caught.
    for (int frame = 0; frame < 30 && bot->tapPoint().empty(); ++frame) {
        harness.pointerMove(panAt.x, panAt.y);
        harness.pointerDown(panAt.x, panAt.y);
        harness.advanceFrames(1);
    }
    EXPECT_EQ(bot->held(), 1) << "the pan stays on the stove that is still on";
    ASSERT_EQ(bot->tapPoint(), "hit14");
    bot->take(*clip("arrowMc")->getChildByName("hit14"));
    EXPECT_EQ(frameOf("panMc.on2.on2"), 1);
    EXPECT_EQ(bot->offered(), nullptr);
    // Switching the stove off does not offer the pan at once, hence the null check before and the
    // wait of up to 80 frames here.
    ASSERT_TRUE(waitForOffer("panmc1", 80));
    EXPECT_EQ(frameOf("panMc.opt02"), 17) << "the plate waits for the food";
    bot->take(*pan);
    EXPECT_EQ(bot->held(), 25);
    EXPECT_EQ(frameOf("panMc.panmc1"), 585);
}

// Which ingredient is offered from where, and the row's frame then: the rows refresh after
// ingredients 3, 5 and 7, and after the eighth the two single ones come before the last of opt02.
TEST_F(KitchenSceneTest, TheIngredientsComeInTheirOrder) {
    std::vector<std::pair<std::string, int>> offers;
    // The condition also serves as the recorder: it notes an offer when its name or frame differs
    // from the last one noted, so an object offered over many frames is entered once. Play stops
    // when the spoon first comes into the hand.
    playUntil(
        [&] {
            auto o = bot->offered();
            if (o && (offers.empty() || offers.back().first != o->name() ||
                      offers.back().second != o->currentFrame()))
                offers.emplace_back(o->name(), o->currentFrame());
            return bot->held() == KitchenScene::kSpoonFrame;
        },
        30 * 600);
    // Offers from the earlier pages are in the list too; the last twelve are the ones for the pan.
    std::vector<std::pair<std::string, int>> cooking(offers.end() - 12, offers.end());
    EXPECT_EQ(cooking, (std::vector<std::pair<std::string, int>>{{"opt01", 2},
                                                                 {"opt02", 2},
                                                                 {"opt03", 2},
                                                                 {"opt01", 6},
                                                                 {"opt02", 6},
                                                                 {"opt01", 10},
                                                                 {"opt02", 10},
                                                                 {"opt01", 14},
                                                                 {"opt04", 2},
                                                                 {"opt05", 2},
                                                                 {"opt02", 14},
                                                                 {"bowl13", 2}}));
}

// Each of the twelve things carried to the pan goes in when its hit area reaches the target.
class KitchenIntoThePan : public KitchenSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(KitchenIntoThePan, TheHeldIngredientDropsIntoThePan) {
    const int held = GetParam();
    playUntil([&] { return bot->held() == held; }, 30 * 600);
    auto pan = clip("panMc.panmc1");
    const int before = pan->currentFrame();
    bot->moveHandToCentreOf("arrowMc.hit", 1);
    // Out of the hand; after the last one (bowl13) the spoon takes its place at once.
    EXPECT_EQ(bot->held(), held == 24 ? KitchenScene::kSpoonFrame : 1);
    // The drop only starts the pan's clip, and a frame has to run before its frame number can
    // grow.
    harness.advanceFrames(1);
    EXPECT_GT(pan->currentFrame(), before) << "the pan plays its next segment";
}

// Range leaves out its upper end, so this gives 13 to 24, the twelve ingredients.
INSTANTIATE_TEST_SUITE_P(DragFrames, KitchenIntoThePan, ::testing::Range(13, 25));

TEST_F(KitchenSceneTest, ThreePortionsComeBeforeTheNextButton) {
    auto next = clip("nextBtn");
    for (int portion = 1; portion <= 3; ++portion) {
        playUntil([&] { return bot->held() == 34; }, 30 * 900);
        bot->moveHandToCentreOf("arrowMc.hit", 1);
        ASSERT_EQ(bot->held(), 1);
        // Each portion moves the clip on by two frames: 4 after the first, 6 after the second and
        // 8 after the third.
        EXPECT_EQ(frameOf("panMc.bowlmc15"), 2 + 2 * portion);
        // The bot is idle for these four seconds, so a next button that came too early would show
        // here.
        harness.advanceFrames(30 * 4);
        EXPECT_EQ(next->visible(), portion == 3) << "after portion " << portion;
        // The same clip is offered again for the next portion.
        if (portion < 3) {
            EXPECT_EQ(bot->offered(), clip("panMc.bowlmc15"));
        }
    }
}

TEST_F(KitchenSceneTest, TheNextButtonHandsOverToTheThirdStageOnce) {
    auto next = clip("nextBtn");
    // Shown by hand instead of playing the whole game up to it; the tap works the same from the
    // opening scene.
    next->setVisible(true);
    Point p = harness.centreOf(*next);
    harness.tap(p.x, p.y);
    harness.tap(p.x, p.y);
    EXPECT_EQ(root->card().handovers(), (std::vector<NextStageCard::Handover>{{"game1", 2, 3}}));
    // The hand-over also takes the scene's mouse listener off the stage, so later pointer moves no
    // longer reach it.
    EXPECT_FALSE(harness.stage().hasEventListener("mouseMove"));
}

}  // namespace
}  // namespace tov::test
