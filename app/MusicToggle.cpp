/*
 * Keeps the music in step with the clip's frame. The frame scripts and the tap handler share the
 * work: turning on only moves to frame 1, whose script starts the music, while turning off stops
 * it directly.
 */
#include "app/MusicToggle.h"

#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/library/ClipRegistration.h"
#include "platform/library/Library.h"
#include "stages/SoundPlayControl.h"

namespace tov {
namespace {

const ClipRegistration<MusicToggle> registration{MusicToggle::kLinkage,
                                                 {.labels = {"on", "off"}, .sounds = {MusicToggle::kMusic}}};

}  // namespace

MusicToggle::MusicToggle(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    setButtonMode(true);
    setUseHandCursor(true);
    // With the children out of the way, a tap on the artwork is reported by the button itself.
    setMouseChildren(false);
    addEventListener(MouseEvent::CLICK, [this](Event&) { toggle(); });
    addFrameScript(1, [this] { onFirstFrame(); });
    addFrameScript(2, [this] { stop(); });
}

MusicToggle::~MusicToggle() {
    if (_waitingForStage) removeEventListener(Event::ADDED_TO_STAGE, _waitingForStage);
}

std::shared_ptr<MusicToggle> MusicToggle::create() {
    auto library = Library::shared();
    auto made = library ? library->createAs<MusicToggle>(kLinkage) : nullptr;
    if (!made) Log::write("MusicToggle: no symbol \"MusicToggle\" in the library");
    return made;
}

void MusicToggle::onFirstFrame() {
    stop();
    if (isOnStage()) {
        startMusic();
        return;
    }
    // Frame 1 can run again before the button is on the stage; a second listener would start the
    // music twice.
    if (_waitingForStage) return;
    _waitingForStage = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        removeEventListener(Event::ADDED_TO_STAGE, _waitingForStage);
        _waitingForStage = 0;
        // A tap may have moved the button to frame 2 in the meantime, and then it must stay
        // silent.
        if (currentFrame() == 1) startMusic();
    });
}

void MusicToggle::startMusic() {
    SoundPlayControl::playSoundMethod("bg", kMusic);
}

void MusicToggle::toggle() {
    if (currentFrame() == 1) {
        gotoAndStop(2);
        SoundPlayControl::stopSoundMethod("bg", kMusic);
    } else {
        // Starting the music here too would play it twice.
        gotoAndStop(1);
    }
}

}  // namespace tov
