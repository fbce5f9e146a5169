#pragma once
#include <memory>

#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"
#include "platform/render/TextField.h"

namespace tov {

// The language picker's drawn box: frame 1 closed, frame 2 open; the current language's flag
// clip `flag` and its name in the text field `txt`.
class LocComboBoxMc : public MovieClip {
public:
    static constexpr const char* kLinkage = "LocComboBoxMc";

    explicit LocComboBoxMc(const LinkedSymbol& symbol);

    std::shared_ptr<MovieClip> flag() const { return getChild<MovieClip>("flag"); }
    std::shared_ptr<TextField> txt() const { return getChild<TextField>("txt"); }
};

}  // namespace tov
