#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/library/Library.h"
#include "platform/render/BitmapData.h"

namespace tov {

// Every symbol of the library on one picture, as drawn (no class code runs): frame 1 of each,
// then each of its other labelled frames (the flags, the tile looks), with its name under it
// and its registration point marked.
class ContactSheet {
public:
    struct Cell {
        std::string linkage;
        int frame = 1;
        std::string label;  // "" for an unlabelled frame 1
    };

    static constexpr int kColumns = 8;
    static constexpr int kCellWidth = 220;
    static constexpr int kCellHeight = 250;

    static std::vector<Cell> cells(const Library& library);
    static std::shared_ptr<BitmapData> render(const Library& library);
    // Loads the game's library and writes its sheet as a PNG. 0 on success; otherwise 1 with
    // the reason (the library's errors, a failed write) in out.
    static int run(const std::string& path, std::ostream& out);
};

}  // namespace tov
