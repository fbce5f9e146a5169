#pragma once
#include <vector>

namespace tov {

// The game's shared state for one run, never stored: the layer record of the dress-up scene.
// Entry i (from 1) belongs to the layer clip "g<i>": 0 hides it, n shows its picture n.
class GameData {
public:
    GameData() = delete;

    using Record = std::vector<int>;

    // The dress-up scene's default look: layers 1 to 3 on picture 1, layers 4 to 8 empty.
    static inline const Record recordDatas{0, 1, 1, 1, 0, 0, 0, 0, 0};
    // The working record that the dress-up page edits.
    static inline Record TPL_DATA = recordDatas;
    // A fresh copy of the default into the working record (every visit of the dress-up page, its
    // reset button, and replay).
    static void reset();
};

}  // namespace tov
