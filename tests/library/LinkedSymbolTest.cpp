#include <string>

#include "platform/library/ClipRegistration.h"
#include "tests/library/LibraryFixture.h"

namespace tov::test {
namespace {

// "Holder" holds a "Part", which is registered to a class.
const char* kParts = R"({
  "symbols": [
    {"linkage": "Part", "frames": 2, "layers": [{"keyframes": [{"frame": 1, "art": "kit/ui.svg#kit_lock"}]}]},
    {"linkage": "Holder", "frames": 3,
     "layers": [{"keyframes": [{"frame": 1, "symbol": "Part", "name": "part"}]}]}
  ]
})";

class Part : public MovieClip {
public:
    explicit Part(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {}
};

const ClipRegistration<Part> partRegistration{"Part"};

// A class made by code with an argument of its own, drawn as "Holder".
class MadeByCode : public MovieClip {
public:
    MadeByCode(const LinkedSymbol& symbol, int tag) : MovieClip(symbol.timeline, symbol.factory), tag(tag) {}
    int tag;
};

TEST_F(LibraryFixture, LinkedSymbolDrawsACodeMadeClassWithLinkedChildren) {
    auto library = load(kParts);
    ASSERT_TRUE(library);
    auto symbol = library->linkedSymbol("Holder");
    ASSERT_TRUE(symbol);
    MadeByCode clip(*symbol, 7);
    EXPECT_EQ(clip.totalFrames(), 3);
    EXPECT_TRUE(clip.getChild<Part>("part")) << "children are built as their linked classes";

    EXPECT_FALSE(library->linkedSymbol("Nowhere"));
    EXPECT_TRUE(log.contains("[Library] there is no symbol \"Nowhere\""));
}

}  // namespace
}  // namespace tov::test
