#pragma once
#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"
#include "stages/GameData.h"

namespace tov {

// The dress-up scene the root keeps under the dress-up and show pages (its bgMc): a room and
// the mother with eight layer clips g1 to g8, frame n of a layer showing its picture n, and g3n,
// the part of g3's picture drawn in front of her face, which always shows what g3 shows. A new
// scene shows the working record GameData::TPL_DATA.
class DressUpScene : public MovieClip {
public:
    static constexpr const char* kLinkage = "DressUpScene";
    static constexpr int kLayers = 8;

    explicit DressUpScene(const LinkedSymbol& symbol);

    // Shows every layer as the record says (entry i: 0 hides g<i>, n shows its picture n), then
    // lets g3n follow g3. Works on any clip with those children; missing ones are skipped.
    static void apply(MovieClip& scene, const GameData::Record& record);
    // One layer as its record entry says, then g3n follows g3.
    static void showLayer(MovieClip& scene, int layer, int picture);
};

}  // namespace tov
