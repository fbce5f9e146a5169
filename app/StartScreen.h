#pragma once
#include <functional>
#include <memory>

#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

// The game's start as far as it stands (symbol StartScreen): the wall and the mother "mother";
// once consent is settled, the play button, labelled in the game's language, at the place
// "playAt" and the language picker at the place "pickerAt", each with its place's scale.
class StartScreen : public MovieClip {
public:
    static constexpr const char* kLinkage = "StartScreen";

    explicit StartScreen(const LinkedSymbol& symbol);

    // Adds the play button, which calls onPlay when pressed, and the picker; once only.
    void showPlay(std::function<void()> onPlay);
    // The play button goes (the stage it opened takes the screen's place).
    void dropPlay();
    // The play button while it shows, else null.
    MovieClip* playButton() const { return _play.get(); }

private:
    std::shared_ptr<MovieClip> placed(const char* linkage, const char* place);

    std::shared_ptr<MovieClip> _play;
    bool _shown = false;
};

}  // namespace tov
