/*
 * Slides the page in, wires its buttons, and turns the root scene into a picture for saving or
 * printing. The page is itself under the root, so both paths hide it while the picture is taken.
 * Save passes a JPEG to the dialog; print scales the root to the paper and passes a bitmap to the
 * print job. Their results come back through whileAlive to saved and printed, and one _busy flag
 * keeps the two from overlapping.
 */
#include "stages/UIShowPage.h"

#include <exception>

#include "platform/core/GlowFilter.h"
#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Stage.h"
#include "platform/core/Tween.h"
#include "platform/library/ClipRegistration.h"
#include "platform/render/BitmapData.h"
#include "stages/GameData.h"
#include "stages/GameRoot.h"
#include "stages/PageLinks.h"
#include "stages/ScenePicture.h"

namespace tov {
namespace {

const ClipRegistration<UIShowPage> registration{
    UIShowPage::kLinkage, {.children = {"replayBtn", "saveBtn", "printBtn", "moreBtn"}}};

const GlowFilter kHoverGlow{.color = 0xFFFF00, .alpha = 1, .blurX = 6, .blurY = 6, .strength = 10};

// The hand cursor, and the glow and a little growth while the pointer is over the button.
void hoverLook(InteractiveObject& button) {
    if (auto* sprite = dynamic_cast<Sprite*>(&button)) {
        sprite->setButtonMode(true);
        sprite->setUseHandCursor(true);
        sprite->setMouseChildren(false);
    }
    // The button is captured by reference; the listener sits on that same button, so it is not
    // called without it.
    button.addEventListener(MouseEvent::MOUSE_OVER, [&button](Event&) {
        button.setFilters({kHoverGlow});
        button.setScaleX(UIShowPage::kHoverScale);
        button.setScaleY(UIShowPage::kHoverScale);
    });
    button.addEventListener(MouseEvent::MOUSE_OUT, [&button](Event&) {
        button.setFilters({});
        button.setScaleX(1);
        button.setScaleY(1);
    });
}

// Puts the root back at scale 1 and the page in view when it goes, however printing ended.
class Restore {
public:
    Restore(DisplayObject& root, DisplayObject& page) : _root(root), _page(page) {}
    // Being a destructor, this covers a normal return, a page that could not be made and an
    // exception alike.
    ~Restore() {
        _root.setScaleX(1);
        _root.setScaleY(1);
        _page.setVisible(true);
    }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    DisplayObject& _root;
    DisplayObject& _page;
};

}  // namespace

UIShowPage::UIShowPage(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    stop();
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { start(); });
}

DisplayObject* UIShowPage::root() {
    return dynamic_cast<DisplayObject*>(GameRoot::of(*this));
}

void UIShowPage::start() {
    if (_started) return;
    _started = true;
    PageLinks::comingSoon(*this, 1, 1);  // the curtain of the replay
    // Read before the page is moved below, since this is where the slide has to end.
    double restY = y();
    setY(kBelowY);
    Tween::to(std::static_pointer_cast<DisplayObject>(shared_from_this()), kSlideSeconds,
              {{Tween::Prop::Y, restY}}, {.delay = kDelaySeconds, .ease = Ease::QuadOut});
    button("replayBtn", &UIShowPage::replay);
    button("saveBtn", &UIShowPage::save);
    button("printBtn", &UIShowPage::print);
    if (auto more = getChild<InteractiveObject>("moreBtn")) {
        hoverLook(*more);
        PageLinks::linkMoreGames(*this, more.get());
    }
}

void UIShowPage::button(const char* name, void (UIShowPage::*action)()) {
    auto clip = getChild<InteractiveObject>(name);
    if (!clip) return;
    hoverLook(*clip);
    clip->addEventListener(MouseEvent::CLICK, [this, action](Event&) { (this->*action)(); });
}

void UIShowPage::replay() {
    if (_replayed) {
        Log::write("[Show] replay tapped again: the game is on its way to the start screen already");
        return;
    }
    _replayed = true;
    GameData::reset();
    PageLinks::handOver(*this, "start", 1, 1, "the show page");
}

// Wraps a result handler for a callback that may come after the page is gone. The weak pointer
// does not keep the page alive, and the raw this is used just when the lock succeeds; otherwise
// the result is dropped.
template <class Result>
std::function<void(const Result&)> UIShowPage::whileAlive(void (UIShowPage::*fn)(const Result&)) {
    std::weak_ptr<DisplayObject> self = weak_from_this();
    return [self, this, fn](const Result& result) {
        if (self.lock()) (this->*fn)(result);
    };
}

void UIShowPage::save() {
    DisplayObject* scene = root();
    if (_busy || !scene) {
        Log::write(_busy ? "[Show] save tapped while a picture is on its way: ignored"
                         : "[Show] save: no root scene");
        return;
    }
    setVisible(false);
    // Taken between hiding and showing the page, so that the buttons are not in the picture.
    std::vector<std::uint8_t> bytes = ScenePicture::jpeg(*scene);
    setVisible(true);
    if (bytes.empty()) {
        Log::write("[Show] save failed: the picture could not be encoded");
        return;
    }
    // Set before the call: if the dialog answered before save returned, setting it afterwards
    // would undo the reset in saved and block later taps.
    _busy = true;
    SaveDialog::current().save(std::move(bytes), kFileName, whileAlive(&UIShowPage::saved));
}

void UIShowPage::saved(const SaveDialog::Result& result) {
    _busy = false;
    _lastSave = result;
    if (!result.ok) Log::write("[Show] the picture was not saved: " + result.error);
}

void UIShowPage::print() {
    DisplayObject* scene = root();
    if (_busy || !scene) {
        Log::write(_busy ? "[Show] print tapped while a picture is on its way: ignored"
                         : "[Show] print: no root scene");
        return;
    }
    _busy = true;
    // Declared before the page is hidden and the root scaled, so it puts both back when print
    // returns, without waiting for the printer's result.
    Restore shown(*scene, *this);
    setVisible(false);
    try {
        // Kept in a member so that the job outlives this call while its result is pending.
        _printJob = PrintJob::create();
        sendToPrinter(*_printJob, *scene);
    } catch (const std::exception& e) {
        Log::write(std::string("[Show] print failed: ") + e.what());
        _busy = false;
    }
}

void UIShowPage::sendToPrinter(PrintJob& job, DisplayObject& scene) {
    // Fits the stage's width to the paper: a page half as wide as the stage gives 0.5. The same
    // factor is used for the captured area below, so the whole picture is kept in proportion.
    const double scale = job.pageWidth() / Stage::kWidth;
    scene.setScaleX(scale);
    scene.setScaleY(scale);
    auto picture = ScenePicture::capture(scene, ScenePicture::kWidth * scale, ScenePicture::kHeight * scale,
                                         kPrintPixelsPerPoint);
    // Built from the pixel data of picture, which therefore has to stay alive while addPage works.
    PageBitmap page{picture->width(), picture->height(), picture->stride(), picture->data()};
    if (!job.addPage(page, kPrintPixelsPerPoint)) {
        Log::write("[Show] print failed: the page could not be made");
        // Nothing is sent on this path, so printed will not run to clear the flag.
        _busy = false;
        return;
    }
    job.send(whileAlive(&UIShowPage::printed));
}

void UIShowPage::printed(const PrintJob::Result& result) {
    _busy = false;
    _lastPrint = result;
    if (!result.ok) Log::write("[Show] print failed: " + result.error);
}

}  // namespace tov
