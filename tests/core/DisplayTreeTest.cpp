/*
 * Checks the display tree on a live stage: bounds and point conversion through nested transforms,
 * hit tests, child order and lookup, stage events and property setters. Most tests build a small
 * tree from box() sprites and compare it with values that can be worked out by hand. The event
 * test goes through the fixture's trace, and the one for bad calls through a log capture.
 */
#include <cmath>

#include "platform/core/Shape.h"
#include "tests/core/RuntimeFixture.h"

namespace tov::test {
namespace {

class DisplayTreeTest : public RuntimeFixture {};

TEST_F(DisplayTreeTest, BoundsAndHitTestsUnderNestedScaleAndRotation) {
    auto outer = std::make_shared<Sprite>();
    outer->setPosition(200, 100);
    outer->setScaleX(2);
    outer->setScaleY(2);
    auto inner = box("inner", 10);  // 10 x 10 at the origin
    inner->setRotation(90);         // now spans x -10..0, y 0..10 in outer's space
    outer->addChild(inner);
    stage().addChild(outer);

    // The turn maps (x, y) to (-y, x), giving x -10..0 and y 0..10. Doubling and moving by (200,
    // 100) gives x 180..200 and y 100..120.
    Rect b = inner->getBounds(&stage());
    EXPECT_NEAR(b.x, 180, 1e-9);
    EXPECT_NEAR(b.y, 100, 1e-9);
    EXPECT_NEAR(b.width, 20, 1e-9);
    EXPECT_NEAR(b.height, 20, 1e-9);
    Rect inOuter = inner->getBounds(outer.get());
    EXPECT_NEAR(inOuter.x, -10, 1e-9);
    EXPECT_NEAR(inOuter.width, 10, 1e-9);
    // No target space: the object's own, its content and its children alike.
    auto own = outer->getBounds(nullptr);
    // Outer's own scale and position are left out here, so the width is 10 and not 20.
    EXPECT_NEAR(own.x, -10, 1e-9);
    EXPECT_NEAR(own.width, 10, 1e-9);
    auto art = box("art", 4);
    outer->addChild(art);
    EXPECT_NEAR(art->getBounds(nullptr).x, 0, 1e-9);
    EXPECT_NEAR(art->getBounds(nullptr).width, 4, 1e-9);
    // Taken out again so that the width checked at the end comes from inner alone. With art left
    // in, the span -10..4 would double to 28.
    outer->removeChild(art.get());

    // (5, 0) turns to (0, 5), doubles to (0, 10) and moves to (200, 110).
    Point g = inner->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 200, 1e-9);
    EXPECT_NEAR(g.y, 110, 1e-9);
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    EXPECT_TRUE(inner->hitTestPoint(190, 110));
    EXPECT_FALSE(inner->hitTestPoint(205, 110));
    EXPECT_NEAR(outer->width(), 20, 1e-9);
}

TEST_F(DisplayTreeTest, ShapeFlagTestsTheDrawnShapeNotTheBox) {
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0);
    disc->graphics().drawCircle(50, 50, 50);
    stage().addChild(disc);
    EXPECT_TRUE(disc->hitTestPoint(3, 3, false));
    // The point is 47 from the centre on both axes, about 66 in a straight line, so it lies
    // outside the radius of 50 but inside the 100 x 100 box.
    EXPECT_FALSE(disc->hitTestPoint(3, 3, true));
    EXPECT_TRUE(disc->hitTestPoint(50, 50, true));
}

TEST_F(DisplayTreeTest, HitTestObjectUsesStageBounds) {
    auto a = box("a", 10);
    auto b = box("b", 10);
    stage().addChild(a);
    stage().addChild(b);
    // b now covers 9..19 on both axes and overlaps a by one unit; at x 11 a gap of one unit
    // separates them.
    b->setPosition(9, 9);
    EXPECT_TRUE(a->hitTestObject(*b));
    b->setPosition(11, 0);
    EXPECT_FALSE(a->hitTestObject(*b));
}

TEST_F(DisplayTreeTest, ChildOrderOperations) {
    auto p = std::make_shared<Sprite>();
    auto a = box("a", 1), b = box("b", 1), c = box("c", 1);
    p->addChild(a);
    p->addChild(b);
    // The order goes from c, a, b to a, b, c after bringToTop, then to b, a, c after
    // setChildIndex.
    p->addChildAt(c, 0);
    EXPECT_EQ(p->getChildAt(0), c);
    p->bringToTop(c.get());
    EXPECT_EQ(p->getChildAt(2), c);
    p->setChildIndex(b.get(), 0);
    EXPECT_EQ(p->getChildIndex(b.get()), 0);
    EXPECT_EQ(p->getChildByName("a"), a);
    auto other = std::make_shared<Sprite>();
    other->addChild(a);
    EXPECT_EQ(a->parent(), other.get()) << "adding moves the child";
    EXPECT_EQ(p->numChildren(), 2);
}

TEST_F(DisplayTreeTest, APathOfNamesLeadsThroughNestedContainers) {
    auto top = box("top", 1), panel = box("panMc", 1);
    auto tool = std::make_shared<MovieClip>();
    tool->setName("tool3");
    auto leaf = std::make_shared<Shape>();
    leaf->setName("leaf");
    top->addChild(panel);
    panel->addChild(tool);
    panel->addChild(leaf);
    struct Case {
        const char* path;
        DisplayObject::Ptr found;
    };
    // The null rows cover a missing last name, a missing first name, a step into a shape, which
    // has no children, a step into an empty clip, and the empty path, which does not return the
    // starting object.
    const Case cases[] = {{"panMc", panel},           {"panMc.tool3", tool},
                          {"panMc.leaf", leaf},       {"panMc.tool4", nullptr},
                          {"other.tool3", nullptr},   {"panMc.leaf.inside", nullptr},
                          {"panMc.tool3.x", nullptr}, {"", nullptr}};
    for (const auto& c : cases) EXPECT_EQ(top->getChildByPath(c.path), c.found) << c.path;
    EXPECT_EQ(top->getDescendant<MovieClip>("panMc.tool3"), tool);
    EXPECT_EQ(top->getDescendant<MovieClip>("panMc"), nullptr) << "a sprite is not a movie clip";
}

TEST_F(DisplayTreeTest, BadChildOperationsAreLoggedNoOps) {
    // Set up before the bad calls so that their log lines are caught.
    LogCapture log;
    auto p = box("p", 1);
    auto kid = box("kid", 1);
    p->addChild(kid);
    EXPECT_EQ(p->addChildAt(box("x", 1), 5), nullptr);
    EXPECT_EQ(p->addChildAt(box("x", 1), -1), nullptr);
    EXPECT_EQ(p->removeChildAt(3), nullptr);
    EXPECT_EQ(p->removeChild(box("stranger", 1).get()), nullptr);
    EXPECT_EQ(kid->addChild(p), nullptr) << "no cycles";
    EXPECT_EQ(p->addChild(nullptr), nullptr);
    p->setChildIndex(kid.get(), 4);
    // Still one child: neither the refused additions nor the failed removals touched the list.
    EXPECT_EQ(p->numChildren(), 1);
    EXPECT_EQ(p->getChildAt(7), nullptr);
    EXPECT_GE(log.lines().size(), 6u);
}

TEST_F(DisplayTreeTest, StageEventsReachTheWholeSubtree) {
    auto p = box("p", 1);
    auto kid = box("kid", 1);
    p->addChild(kid);
    // The listeners sit on the grandchild while only its parent is added and removed, so the
    // events must travel down the tree.
    kid->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { record("kid on stage"); });
    kid->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { record("kid off stage"); });
    stage().addChild(p);
    stage().removeChild(p.get());
    EXPECT_EQ(trace, (std::vector<std::string>{"kid on stage", "kid off stage"}));
}

TEST_F(DisplayTreeTest, PropertySettersClampAndCountChanges) {
    auto s = box("s", 1);
    auto v = s->version();
    s->setAlpha(3);
    EXPECT_EQ(s->alpha(), 1);
    // 3 is clamped to 1, the value alpha already had, so the version must stand still. The later
    // change to 0 must raise it.
    EXPECT_EQ(s->version(), v) << "no real change";
    s->setAlpha(-1);
    EXPECT_EQ(s->alpha(), 0);
    EXPECT_GT(s->version(), v);
    s->setRotation(270);
    // Angles are kept within half a turn either way: 270 - 360 = -90.
    EXPECT_DOUBLE_EQ(s->rotation(), -90);
    // A NaN kept in x would spread into each bound and point computed from it.
    s->setX(NAN);
    EXPECT_EQ(s->x(), 0);
}

}  // namespace
}  // namespace tov::test
