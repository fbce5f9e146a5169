/*
 * Places a settings button in a corner of the stage and takes it away when its screen moves on.
 * The constructor finds the menu and the gear; the first ADDED_TO_STAGE runs setUp(), which picks
 * the corner, aligns, fills the menu with the policy's main buttons and starts a poller. Two
 * ancestors matter: the parent (holder) is shifted and scaled, and the holder's parent (owner) is
 * what the poller watches.
 */
#include "privacy/BtnConfig.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Stage.h"
#include "platform/library/ClipRegistration.h"
#include "privacy/PrivacyPolicy.h"

namespace tov {
namespace {

const ClipRegistration<BtnConfig> registration{
    BtnConfig::kLinkage, {.children = {"menu", "btnConfig", "menu.btnPrv", "menu.btnCns"}}};

// Child 0 and child 1 as the drawing gives them; plain clips stand in for missing ones.
std::shared_ptr<MovieClip> drawnChild(BtnConfig& button, int index) {
    if (auto child = std::dynamic_pointer_cast<MovieClip>(button.getChildAt(index))) return child;
    Log::write("[PrivacyPolicy] the settings button's drawing has no child " + std::to_string(index));
    auto stand = std::make_shared<MovieClip>();
    button.addChildAt(stand, std::min(index, button.numChildren()));
    return stand;
}

}  // namespace

BtnConfig::BtnConfig(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    setName(kLinkage);
    if (auto gear = getChildByName("btnConfig")) gear->setVisible(false);
    menu = drawnChild(*this, 0);
    btnConfig = drawnChild(*this, 1);
    addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) {
        // Only this clip's own event counts, and only the first one: adding the button to the
        // stage again does not shift its holder a second time.
        if (e.targetObject() == this && !_setUp) setUp();
    });
}

BtnConfig::~BtnConfig() {
    stopWatching();
}

int BtnConfig::cornerOf(double stageX, double stageY) {
    const double midX = Stage::kWidth / 2.0, midY = Stage::kHeight / 2.0;
    if (stageX == midX || stageY == midY) return 1;
    if (stageY < midY) return stageX < midX ? 1 : 2;
    return stageX > midX ? 3 : 4;
}

void BtnConfig::setUp() {
    _setUp = true;
    // The corner is read before align() moves anything, since both the menu frame and the
    // direction of the shift depend on where the button was placed.
    const Point origin = localToGlobal({0, 0});
    _corner = isOnStage() ? cornerOf(origin.x, origin.y) : 1;
    btnConfig->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { toggleMenu(); });
    // Corner 3 gives 1 + 2 * 2 = frame 5; the nextFrame() at the end turns that into 6 when the
    // consent button is to show.
    menu->gotoAndStop(1 + 2 * (_corner - 1));
    align();
    moveMainButtons();
    if (auto* holder = parent(); holder && holder->parent()) {
        DisplayObjectContainer* owner = holder->parent();
        owner->bringToTop(holder);
        // Held weakly, so the button does not keep its screen alive; watchOwner() treats an
        // expired owner as gone.
        _owner = std::static_pointer_cast<DisplayObjectContainer>(owner->shared_from_this());
        if (auto* clip = dynamic_cast<MovieClip*>(owner)) _ownerFrame = clip->currentFrame();
    }
    // Checked between the runtime's steps, not on every frame, so a still screen with the
    // button can sleep: its owner shows another frame or it leaves the stage only in a step.
    if (Scheduler::hasCurrent()) {
        _watchedBy = &Scheduler::current();
        _watch = _watchedBy->addPoller([this] { watchOwner(); });
    }
    auto consent = PrivacyPolicy::INS().btnMainConsent();
    if (consent && consent->scaleX() > 0) menu->nextFrame();
}

void BtnConfig::toggleMenu() {
    menu->setVisible(!menu->visible());
    btnConfig->gotoAndStop(menu->visible() ? 2 : 1);
}

void BtnConfig::align() {
    auto* holder = parent();
    if (!holder) return;
    const auto& policy = PrivacyPolicy::INS();
    if (policy.btnConfigMagnetCorner) {
        // Pushes the holder far past its corner, for corner 2 by +5000 and -5000, so that the
        // clamping below always ends at the edges of that corner.
        const double dx = _corner == 1 || _corner == 4 ? -kMagnet : kMagnet;
        const double dy = _corner <= 2 ? -kMagnet : kMagnet;
        holder->setPosition(holder->x() + dx, holder->y() + dy);
    }
    holder->setScaleX(policy.btnConfigSize);
    holder->setScaleY(policy.btnConfigSize);
    Stage* stage = this->stage();
    if (!stage) return;
    const double m = policy.btnConfigBorder - 10;
    // Measured after the holder is scaled, so the half sizes are those seen on the stage.
    const Rect gear = btnConfig->getBounds(stage);
    const double bw = gear.width / 2, bh = gear.height / 2;
    const Point at = localToGlobal({0, 0});
    // With a border of -12, m is -22: a gear 60 wide may have its origin from 30 - 22 = 8 to the
    // stage width minus 8. std::clamp needs the lower limit not to exceed the upper one.
    const double x = std::clamp(at.x, bw + m, stage->stageWidth() - (bw + m));
    const double y = std::clamp(at.y, bh + m, stage->stageHeight() - (bh + m));
    // The holder stays where the shift left it. The button's own position inside the holder makes
    // up the difference, hence the conversion to the holder's coordinates.
    const Point local = holder->globalToLocal({x, y});
    setPosition(local.x, local.y);
}

void BtnConfig::moveMainButtons() {
    const auto& policy = PrivacyPolicy::INS();
    const std::pair<const char*, std::shared_ptr<MovieClip>> slots[] = {{"btnPrv", policy.btnMainPrivacy()},
                                                                        {"btnCns", policy.btnMainConsent()}};
    for (const auto& [name, button] : slots) {
        auto holder = menu->getChild<DisplayObjectContainer>(name);
        if (!holder || !button) continue;
        // Another clip in first place makes way for the button; if the button is already there, it
        // is kept.
        if (holder->numChildren() > 0 && holder->getChildAt(0) != button) holder->removeChildAt(0);
        button->setPosition(0, 0);
        holder->addChild(button);
    }
}

void BtnConfig::watchOwner() {
    auto owner = _owner.lock();
    auto* clip = dynamic_cast<MovieClip*>(owner.get());
    // An owner that is no MovieClip has no frame to compare, so for it only the stage and its own
    // existence count.
    if (isOnStage() && owner && (!clip || clip->currentFrame() == _ownerFrame)) return;
    dispose();
}

void BtnConfig::stopWatching() {
    // Only from the scheduler it was added to, if that one still runs.
    if (_watch && Scheduler::hasCurrent() && &Scheduler::current() == _watchedBy)
        _watchedBy->removePoller(_watch);
    // Cleared in either case, so a second call, such as the destructor's after dispose(), does
    // nothing.
    _watch = 0;
    _watchedBy = nullptr;
}

void BtnConfig::dispose() {
    stopWatching();
    auto owner = _owner.lock();
    // A holder that has since moved to another parent is left alone. Removing it can release the
    // last reference to this button, so no member may be used afterwards.
    if (auto* holder = parent(); holder && owner && holder->parent() == owner.get())
        owner->removeChild(holder);
}

}  // namespace tov
