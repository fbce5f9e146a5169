#pragma once
#include <memory>

#include "platform/core/MovieClip.h"

namespace tov {

class DisplayObject;
class TextField;
class TextFieldLocField;

// The message the ad wrapper lays over the stage while an interstitial is on its way: a dimmed
// stage under a card with "loading" and "please wait" and a progress bar, whose child "bar" the
// wrapper scales horizontally. On its first frame it stops and places its two texts from the
// game's string table.
class Loading : public MovieClip {
public:
    Loading();

    DisplayObject* bar() const;

private:
    void draw();
    void placeTexts();

    std::shared_ptr<TextField> _loading;
    std::shared_ptr<TextField> _wait;
    std::shared_ptr<TextFieldLocField> _loadingField;
    std::shared_ptr<TextFieldLocField> _waitField;
};

}  // namespace tov
