/*
 * Checks how a symbol's linkage name ties it to a C++ class. Counter is registered at namespace
 * scope, and every test loads kLinked into a library of its own. Clips made through create and
 * createAs, and the children placed inside them, are then of the registered class, while
 * createDrawn gives plain clips throughout. The frame script tests count entries as the clip is
 * played and sent to frames.
 */
#include <string>
#include <vector>

#include "platform/library/ClipRegistration.h"
#include "tests/library/LibraryFixture.h"

namespace tov::test {
namespace {

// "Counter" counts the entries of its frame 3 and writes the frames it was built on;
// "Bench" holds a Counter; "Plain" is not registered at all.
const char* kLinked = R"({
  "symbols": [
    {"linkage": "Counter", "frames": 4, "labels": {"third": 3},
     "layers": [{"keyframes": [{"frame": 1, "art": "kit/ui.svg#kit_lock"}]}]},
    {"linkage": "Bench", "layers": [{"keyframes": [{"frame": 1, "symbol": "Counter", "name": "counter"}]}]},
    {"linkage": "Plain", "layers": [{"keyframes": [{"frame": 1, "symbol": "Counter", "name": "counter"}]}]}
  ]
})";

class Counter : public MovieClip {
public:
    // The timeline and factory go to the base class, which needs them to draw the symbol's frames.
    // The scripts are added here, in time for the entry of frame 1 to be counted.
    explicit Counter(const LinkedSymbol& symbol)
        : MovieClip(symbol.timeline, symbol.factory), linkage(symbol.linkage) {
        addFrameScript(1, [this] { ++firstEntries; });
        addFrameScript(3, [this] { ++thirdEntries; });
    }
    std::string linkage;
    int firstEntries = 0;
    int thirdEntries = 0;
};

class Impostor : public MovieClip {
public:
    explicit Impostor(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {}
};

// Constructed during static initialization, before the tests run. The label it lists is the one
// kLinked puts on frame 3.
const ClipRegistration<Counter> counterRegistration{"Counter", {.labels = {"third"}}};

class LibraryLinkageTest : public LibraryFixture {
protected:
    std::shared_ptr<Library> library = load(kLinked);
};

TEST_F(LibraryLinkageTest, ALinkedClassIsBuiltForItsSymbolWhereverItIsPlaced) {
    auto counter = library->createAs<Counter>("Counter");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->linkage, "Counter");
    EXPECT_EQ(counter->totalFrames(), 4) << "the class draws its symbol's frames";

    auto bench = library->create("Bench");
    ASSERT_TRUE(bench);
    EXPECT_TRUE(bench->getChild<Counter>("counter"))
        << "a placed instance of a linked symbol is its class too";
    // typeid of a reference to a polymorphic object gives its dynamic type, so a subclass fails
    // here, where a cast to MovieClip would accept it.
    const MovieClip& plain = *bench;
    EXPECT_EQ(typeid(plain), typeid(MovieClip)) << "an unregistered symbol is a plain clip";
}

TEST_F(LibraryLinkageTest, FrameScriptsOfALinkedClassRunOnEachEntryOfTheirFrame) {
    auto counter = library->createAs<Counter>("Counter");
    ASSERT_TRUE(counter);
    stage().addChild(counter);
    frames(1);
    EXPECT_EQ(counter->firstEntries, 1) << "frame 1's script runs for the frame the clip is built on";
    EXPECT_EQ(counter->currentFrame(), 2);

    // The playhead goes 1, 2, 3, 4 and back to 1, so the four single advances in this test end on
    // frame 1 again.
    frames(1);
    EXPECT_EQ(counter->currentFrame(), 3);
    EXPECT_EQ(counter->thirdEntries, 1) << "played into";
    frames(1);
    EXPECT_EQ(counter->thirdEntries, 1) << "leaving the frame runs nothing";
    frames(1);
    EXPECT_EQ(counter->currentFrame(), 1);
    EXPECT_EQ(counter->firstEntries, 2) << "wrapping round enters frame 1 again";

    // Playing has already counted one entry. The first goto makes it two and the second, to the
    // frame already shown, adds nothing.
    counter->gotoAndStop("third");
    counter->gotoAndStop("third");
    EXPECT_EQ(counter->thirdEntries, 2) << "a goto enters it once; a goto to the frame shown runs nothing";
    // Leaving frame 3 first makes the next goto a real entry, which takes the count from two to
    // three.
    counter->gotoAndStop(1);
    counter->gotoAndStop(3);
    EXPECT_EQ(counter->thirdEntries, 3);
}

TEST_F(LibraryLinkageTest, TheDrawnFormRunsNoClassCode) {
    auto drawn = library->createDrawn("Bench");
    ASSERT_TRUE(drawn);
    // Asks for the base type, which a Counter would satisfy too; the cast below then tells the two
    // apart.
    auto counter = drawn->getChild<MovieClip>("counter");
    ASSERT_TRUE(counter);
    EXPECT_EQ(dynamic_cast<Counter*>(counter.get()), nullptr);
    auto again = library->createDrawn("Counter");
    ASSERT_TRUE(again);
    const MovieClip& plain = *again;
    EXPECT_EQ(typeid(plain), typeid(MovieClip));
}

TEST_F(LibraryLinkageTest, ASecondClassForOneLinkageIsIgnoredAndTheFirstStays) {
    {
        // The inner scope ends this registration while the library is still in use, so the lookup
        // is checked both during its life and after its destruction.
        const ClipRegistration<Impostor> second{"Counter"};
        EXPECT_TRUE(log.contains("linkage \"Counter\" is registered at library/LibraryLinkageTest.cpp:"))
            << joined(log.lines());
        EXPECT_TRUE(library->createAs<Counter>("Counter"));
    }
    EXPECT_TRUE(library->createAs<Counter>("Counter"))
        << "the ignored registration does not take the first one away";
}

}  // namespace
}  // namespace tov::test
