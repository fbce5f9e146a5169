#include "privacy/BtnConfig.h"

#include <algorithm>
#include <string>

#include "platform/core/MouseEvent.h"
#include "platform/core/Stage.h"
#include "privacy/PrivacyArt.h"
#include "privacy/PrivacyPolicy.h"

namespace tov {
namespace {

constexpr double kSlot = 60;      // from the corner point to the first button, both ways
constexpr double kSpacing = 110;  // between the two buttons

Keyframe keyAt(int frame, std::string ref, std::string name, double x, double y) {
    Keyframe key;
    key.frame = frame;
    key.placement = Placement{std::move(ref), std::move(name), {}};
    key.placement->props.x = x;
    key.placement->props.y = y;
    return key;
}

// Buttons run along the stage edge from the corner towards the middle.
std::shared_ptr<Timeline> menuFrames() {
    auto timeline = std::make_shared<Timeline>();
    timeline->totalFrames = 8;
    TimelineLayer back{"back", {}}, prv{"btnPrv", {}}, cns{"btnCns", {}};
    for (int frame = 1; frame <= 8; ++frame) {
        const int corner = (frame + 1) / 2;
        const bool withConsent = frame % 2 == 0;
        const double dx = corner == 1 || corner == 4 ? 1 : -1;
        const double dy = corner <= 2 ? 1 : -1;
        const double y = dy * kSlot;
        back.keyframes.push_back(withConsent ? keyAt(frame, "menu_long", "", dx * (kSlot + kSpacing / 2), y)
                                             : keyAt(frame, "menu_short", "", dx * kSlot, y));
        prv.keyframes.push_back(keyAt(frame, "holder", "btnPrv", dx * kSlot, y));
        cns.keyframes.push_back(keyAt(frame, "holder", "btnCns", dx * (kSlot + kSpacing), y));
    }
    timeline->layers = {back, prv, cns};
    return timeline;
}

std::shared_ptr<Timeline> gearFrames() {
    auto timeline = std::make_shared<Timeline>();
    timeline->totalFrames = 2;
    timeline->layers = {{"gear", {keyAt(1, "gear", "", 0, 0), keyAt(2, "gear_open", "", 0, 0)}}};
    return timeline;
}

DisplayObject::Ptr build(const Placement& placement) {
    if (placement.ref != "holder") return PrivacyArt::piece(placement.ref);
    auto holder = std::make_shared<MovieClip>();
    holder->addChild(PrivacyArt::piece("slot"));
    return holder;
}

std::shared_ptr<MovieClip> stopped(std::shared_ptr<Timeline> frames, const char* name) {
    auto clip = std::make_shared<MovieClip>(std::move(frames), build);
    clip->setName(name);
    clip->stop();
    return clip;
}

}  // namespace

BtnConfig::BtnConfig() {
    setName("btnConfig");
    addChild(stopped(menuFrames(), "menu"));
    addChild(stopped(gearFrames(), "btnConfig"));
    if (auto gear = getChildByName("btnConfig")) gear->setVisible(false);
    menu = std::dynamic_pointer_cast<MovieClip>(getChildAt(0));
    btnConfig = std::dynamic_pointer_cast<MovieClip>(getChildAt(1));
    addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) {
        if (e.targetObject() == this && !_setUp) setUp();
    });
}

BtnConfig::~BtnConfig() = default;

int BtnConfig::cornerOf(double stageX, double stageY) {
    const double midX = Stage::kWidth / 2.0, midY = Stage::kHeight / 2.0;
    if (stageX == midX || stageY == midY) return 1;
    if (stageY < midY) return stageX < midX ? 1 : 2;
    return stageX > midX ? 3 : 4;
}

void BtnConfig::setUp() {
    _setUp = true;
    const Point origin = localToGlobal({0, 0});
    _corner = isOnStage() ? cornerOf(origin.x, origin.y) : 1;
    btnConfig->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { toggleMenu(); });
    menu->gotoAndStop(1 + 2 * (_corner - 1));
    align();
    moveMainButtons();
    if (auto* holder = parent(); holder && holder->parent()) {
        DisplayObjectContainer* owner = holder->parent();
        owner->bringToTop(holder);
        _owner = std::static_pointer_cast<DisplayObjectContainer>(owner->shared_from_this());
        if (auto* clip = dynamic_cast<MovieClip*>(owner)) _ownerFrame = clip->currentFrame();
    }
    _tick = addEventListener(Event::ENTER_FRAME, [this](Event&) { tick(); });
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
        const double dx = _corner == 1 || _corner == 4 ? -kMagnet : kMagnet;
        const double dy = _corner <= 2 ? -kMagnet : kMagnet;
        holder->setPosition(holder->x() + dx, holder->y() + dy);
    }
    holder->setScaleX(policy.btnConfigSize);
    holder->setScaleY(policy.btnConfigSize);
    Stage* stage = this->stage();
    if (!stage) return;
    const double m = policy.btnConfigBorder - 10;
    const Rect gear = btnConfig->getBounds(stage);
    const double bw = gear.width / 2, bh = gear.height / 2;
    const Point at = localToGlobal({0, 0});
    const double x = std::clamp(at.x, bw + m, stage->stageWidth() - (bw + m));
    const double y = std::clamp(at.y, bh + m, stage->stageHeight() - (bh + m));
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
        if (holder->numChildren() > 0 && holder->getChildAt(0) != button) holder->removeChildAt(0);
        button->setPosition(0, 0);
        holder->addChild(button);
    }
}

void BtnConfig::tick() {
    auto owner = _owner.lock();
    auto* clip = dynamic_cast<MovieClip*>(owner.get());
    if (isOnStage() && owner && (!clip || clip->currentFrame() == _ownerFrame)) return;
    dispose();
}

void BtnConfig::dispose() {
    removeEventListener(Event::ENTER_FRAME, _tick);
    _tick = 0;
    auto owner = _owner.lock();
    if (auto* holder = parent(); holder && owner && holder->parent() == owner.get())
        owner->removeChild(holder);
}

}  // namespace tov
