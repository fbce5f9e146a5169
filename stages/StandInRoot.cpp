/*
 * Builds a small root whose children are kept in order by index: the dress-up scene lowest, the
 * hosted stage above it, then the toggle and the card. The toggle's current frame is the music
 * state, so a tap and setMusic() both just move it between frames 1 and 2, whose scripts redraw
 * the icon.
 */
#include "stages/StandInRoot.h"

#include "platform/core/MouseEvent.h"

namespace tov {
namespace {

constexpr double kToggleX = 1210;
constexpr double kToggleY = 62;

void drawToggle(Graphics& g, bool on) {
    g.clear();
    g.lineStyle(5, 0xFFFFFF);
    g.beginFill(on ? 0x38B2AC : 0x9A8FA8);
    g.drawCircle(0, 0, 40);
    g.endFill();
    // A note: head and stem, crossed out while off.
    g.lineStyle(6, 0xFFFFFF);
    g.moveTo(8, -22);
    g.lineTo(8, 12);
    g.lineTo(18, 4);
    g.lineStyle(0, 0xFFFFFF, 0);
    g.beginFill(0xFFFFFF);
    g.drawEllipse(-10, 4, 22, 16);
    g.endFill();
    if (!on) {
        g.lineStyle(7, 0xE53E3E);
        g.moveTo(-26, -26);
        g.lineTo(26, 26);
    }
}

}  // namespace

StandInRoot::StandInRoot()
    : _loc(std::make_unique<LocalizationGAMETITLE>()), _card(std::make_shared<NextStageCard>()) {
    setName("root");
    stop();
    _music = makeMusicToggle();
    addChild(_music);
    _card->setName("transitionMc");
    addChild(_card);
}

StandInRoot::~StandInRoot() = default;

std::shared_ptr<MovieClip> StandInRoot::makeMusicToggle() {
    auto holder = std::make_shared<MovieClip>();
    holder->setName("musicBtn");
    holder->stop();
    holder->setPosition(kToggleX, kToggleY);
    auto toggle = std::make_shared<MovieClip>();
    toggle->setName("musicBtn");
    toggle->setTotalFrames(2);
    toggle->stop();
    toggle->setButtonMode(true);
    // The toggle stores these handlers itself, so they take a raw pointer; a shared_ptr would make
    // it keep itself alive.
    MovieClip* t = toggle.get();
    toggle->addFrameScript(1, [t] { drawToggle(t->graphics(), true); });
    toggle->addFrameScript(2, [t] { drawToggle(t->graphics(), false); });
    drawToggle(toggle->graphics(), true);
    toggle->addEventListener(MouseEvent::CLICK,
                             [t](Event&) { t->gotoAndStop(t->currentFrame() == 1 ? 2 : 1); });
    holder->addChild(toggle);
    return holder;
}

void StandInRoot::setMusic(bool on) {
    if (auto toggle = _music->getChild<MovieClip>("musicBtn")) toggle->gotoAndStop(on ? 1 : 2);
}

void StandInRoot::btnLinkHandler(Event* event) {
    if (event) event->stopPropagation();
    ++_moreGamesRequests;
}

void StandInRoot::setBgMc(std::shared_ptr<MovieClip> scene) {
    if (_bgMc) removeChild(_bgMc.get());
    _bgMc = std::move(scene);
    // Index 0 pushes an already hosted stage up to 1, so host() and setBgMc() may be called in
    // either order.
    if (_bgMc) addChildAt(_bgMc, 0);
}

void StandInRoot::host(std::shared_ptr<MovieClip> scene) {
    if (_scene) removeChild(_scene.get());
    _scene = std::move(scene);
    // With a dress-up scene at index 0 the stage goes to 1, otherwise to 0, below the toggle and
    // card either way.
    if (_scene) addChildAt(_scene, _bgMc ? 1 : 0);
}

}  // namespace tov
