#pragma once
#include <memory>

#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

class DisplayObject;
class TextField;
class TextFieldLocField;

// The message the ad wrapper lays over the stage while an interstitial is on its way: a dimmed
// stage under a card with "loading" and "please wait" and a progress bar, whose child "bar" the
// wrapper scales horizontally (the drawing: symbol "Loading" of assets/library/ads.json). On its
// first frame it stops and places its two texts from the game's string table.
class Loading : public MovieClip {
public:
    static constexpr const char* kLinkage = "Loading";

    explicit Loading(const LinkedSymbol& symbol);
    // From the installed symbol library; without it, or without the symbol, the parts the code
    // needs are made plain (logged), so the wait still runs, undrawn.
    static std::shared_ptr<Loading> create();

    DisplayObject* bar() const;

private:
    void placeTexts();

    std::shared_ptr<TextField> _loading;
    std::shared_ptr<TextField> _wait;
    std::shared_ptr<TextFieldLocField> _loadingField;
    std::shared_ptr<TextFieldLocField> _waitField;
};

}  // namespace tov
