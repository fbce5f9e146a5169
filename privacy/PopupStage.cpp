/*
 * Builds the clip that popup scripts draw into and lets them reach its children by name. A
 * script's elements come from makeElement(), which puts them into curPopUp; showCover() then
 * attaches the shade and that container, and the first call also starts the hidden wait run by
 * holdUntilReady() and endHold(). The hold and the script's own tick are two separate ENTER_FRAME
 * listeners, each with an id where 0 means none. Presses on the two main buttons go out to the
 * controller through CtrlEU::INS.
 */
#include "privacy/PopupStage.h"

#include "platform/core/MouseEvent.h"
#include "privacy/ConsentClips.h"
#include "privacy/CtrlEU.h"
#include "privacy/KelAge20Btn.h"
#include "privacy/KelAge9Btn.h"
#include "privacy/KelButton.h"
#include "privacy/KelParentsTask.h"
#include "privacy/KelPicture.h"
#include "privacy/KelScroll.h"
#include "privacy/KelText.h"
#include "privacy/KelVector.h"

namespace tov {
namespace {

std::shared_ptr<KelEf> elementOf(PopupElementKind kind) {
    switch (kind) {
        case PopupElementKind::Picture:
            return std::make_shared<KelPicture>();
        case PopupElementKind::Vector:
            return std::make_shared<KelVector>();
        case PopupElementKind::Text:
            return std::make_shared<KelText>();
        case PopupElementKind::Button:
            return std::make_shared<KelButton>();
        case PopupElementKind::Scroll:
            return std::make_shared<KelScroll>();
        case PopupElementKind::ParentsTask:
            return std::make_shared<KelParentsTask>();
        case PopupElementKind::Age9Btn:
            return std::make_shared<KelAge9Btn>();
        case PopupElementKind::Age20Btn:
            return std::make_shared<KelAge20Btn>();
        case PopupElementKind::Ctrl:
            break;
    }
    // Reached by Ctrl, and by a value outside the enum: the caller gets a plain element, not null,
    // so makeElement() can use the result unchecked.
    return std::make_shared<KelEf>();
}

// The drawn clip, or an empty one where the library cannot make it (logged there): the popups
// still run, undrawn, instead of the game stopping.
std::shared_ptr<MovieClip> clipOrEmpty(std::string_view linkage) {
    auto clip = ConsentClips::make(linkage);
    return clip ? clip : std::make_shared<MovieClip>();
}

}  // namespace

PopupStage::PopupStage()
    : btnMainPrivacy(clipOrEmpty("BtnMainPrivacy")),
      btnMainConsent(clipOrEmpty("BtnMainConsent")),
      cover(clipOrEmpty("McBgCover")),
      curPopUp(std::make_shared<KelPopup>()),
      _script(*this) {
    setName("CtrlEU");
    btnMainPrivacy->setName("btnMainPrivacy");
    btnMainConsent->setName("btnMainConsent");
    btnMainConsent->setScaleX(0);
    cover->setName("cover");
    _script.bindChild("btnMainPrivacy",
                      [this] { return std::make_shared<DisplayScript>(*btnMainPrivacy, btnMainPrivacy); });
    _script.bindChild("btnMainConsent",
                      [this] { return std::make_shared<DisplayScript>(*btnMainConsent, btnMainConsent); });
    _script.bindChild("curPopUp", [this] { return curPopUp; });
    // The controller is looked up at the moment of the press, so the button may outlive it or
    // exist before it; a press without one does nothing.
    btnMainPrivacy->addEventListener(MouseEvent::MOUSE_DOWN, [](Event&) {
        if (CtrlEU::INS) CtrlEU::INS->pressBtnMainPrivacy();
    });
    btnMainConsent->addEventListener(MouseEvent::MOUSE_DOWN, [](Event&) {
        if (CtrlEU::INS) CtrlEU::INS->pressBtnMainConsent();
    });
}

PopupStage::~PopupStage() {
    // Both listeners hold a plain pointer to this clip, so they are removed before its members go.
    stopFrames();
    endHold();
}

std::shared_ptr<IPopupElement> PopupStage::makeElement(PopupElementKind kind, const std::string& name) {
    auto element = elementOf(kind);
    element->setName(name);
    curPopUp->addChild(element);
    return element;
}

void PopupStage::showCover() {
    if (parent()) parent()->bringToTop(this);
    // The order matters: the container is added after the shade so that the popup lies above it.
    addChild(cover);
    addChild(curPopUp);
    if (!_shownOnce) holdUntilReady();
}

void PopupStage::holdUntilReady() {
    // Set before the output test, so a stage that paints nothing also uses up its single chance to
    // hold.
    _shownOnce = true;
    if (!ArtCache::shared().stageToOutput()) return;  // nothing paints: nothing to get ready
    setVisible(false);
    _ahead.emplace(*this);
    _holdListener = addEventListener(Event::ENTER_FRAME, [this](Event&) {
        // The counter rises only on frames where step() reports unfinished work, so the hold ends
        // when the work is done or on the 30th unfinished frame.
        if (_ahead->step() || ++_framesHeld >= kMostFramesHeld) endHold();
    });
}

void PopupStage::endHold() {
    // Without this test the destructor, or a second call, would show a clip that was never held.
    if (!_holdListener) return;
    removeEventListener(Event::ENTER_FRAME, _holdListener);
    _holdListener = 0;
    _ahead.reset();
    setVisible(true);
}

void PopupStage::hideCover() {
    // Takes away the shade only; the popup container stays attached.
    if (cover->parent() == this) removeChild(cover.get());
}

void PopupStage::startFrames(std::function<void()> tick) {
    // Replaces a running tick, so two never run side by side.
    stopFrames();
    _frameListener = addEventListener(Event::ENTER_FRAME, [tick = std::move(tick)](Event&) { tick(); });
}

void PopupStage::stopFrames() {
    if (_frameListener) removeEventListener(Event::ENTER_FRAME, _frameListener);
    _frameListener = 0;
}

}  // namespace tov
