/*
 * Checks two helpers that other tests steer the program with: finding display objects by a dotted
 * path of names, and dragging the pointer in steps that each take a frame.
 */
#include <gtest/gtest.h>

#include "platform/core/MouseEvent.h"
#include "platform/core/Sprite.h"
#include "platform/host/Harness.h"

namespace tov {
namespace {

std::shared_ptr<Sprite> named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(0, 0, 20, 20);
    return s;
}

TEST(HarnessTest, FindsObjectsByNamePath) {
    Log::setEchoToStderr(false);
    Harness h;
    auto root = named("main");
    auto transition = named("transitionMc");
    auto t3 = named("t3");
    h.stage().addChild(root);
    root->addChild(transition);
    transition->addChild(t3);
    // "root" stands for the stage's child here, although that sprite is named "main"; a path from
    // "stage" uses the sprite's own name. A step that matches nothing gives null, also below an
    // object without children.
    EXPECT_EQ(h.find("root.transitionMc.t3"), t3);
    EXPECT_EQ(h.find("stage.main.transitionMc"), transition);
    EXPECT_EQ(h.find("stage").get(), &h.stage());
    EXPECT_EQ(h.find("root.transitionMc.t4"), nullptr);
    EXPECT_EQ(h.find("root.transitionMc.t3.deeper"), nullptr);
}

TEST(HarnessTest, DragMovesThePointerOneFrameAtATime) {
    Harness h;
    auto target = named("target");
    h.stage().addChild(target);
    std::vector<double> xs;
    h.stage().addEventListener(MouseEvent::MOUSE_MOVE,
                               [&](Event& e) { xs.push_back(e.as<MouseEvent>()->stageX()); });
    h.pointerDown(0, 0);
    auto before = h.runtime().tickCount();
    // From 0 to 100 in 4 steps is 25 a step: the starting point is not sent again, the end point
    // is, and each move takes one tick.
    h.drag(100, 0, 4);
    EXPECT_EQ(xs, (std::vector<double>{25, 50, 75, 100}));
    EXPECT_EQ(h.runtime().tickCount() - before, 4u);
    Point c = h.centreOf(*target);
    EXPECT_DOUBLE_EQ(c.x, 10);
}

}  // namespace
}  // namespace tov
