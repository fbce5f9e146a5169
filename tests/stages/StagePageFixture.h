#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StageSceneFixture.h"

namespace tov::test {

// A stage page of T built from the game's own library on the stand-in root, with the game's
// sounds on the null backend; the page has run its first frame.
template <class T>
class StagePageTest : public StageSceneTest {
protected:
    void open(const char* linkage) {
        auto library = gameLibrary();
        ASSERT_TRUE(library);
        page = std::dynamic_pointer_cast<T>(library->create(linkage));
        ASSERT_TRUE(page);
        root->host(page);
        harness.advanceFrames(1);
    }

    template <class C = MovieClip>
    std::shared_ptr<C> child(const std::string& path) const {
        return page->template getDescendant<C>(path);
    }
    void tapAt(const std::string& path) {
        auto c = child<DisplayObject>(path);
        ASSERT_TRUE(c) << path;
        Point p = harness.centreOf(*c);
        harness.pointerMove(p.x, p.y);
        harness.tap(p.x, p.y);
        harness.advanceFrames(1);
    }
    std::shared_ptr<T> page;
};

}  // namespace tov::test
