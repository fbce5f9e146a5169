/*
 * Turns presses on named clips into changes to the outfit table in GameData and shows them on the
 * root's scene. One press listener on the page serves the tabs, options and buttons: press filters
 * and pressed picks the action from the target's name. The table is changed first and the scene is
 * then updated from it, so the two stay in step.
 */
#include "stages/UIGamePage3.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/library/ClipRegistration.h"
#include "stages/ButtonMode.h"
#include "stages/DressUpScene.h"
#include "stages/GameData.h"
#include "stages/GameRoot.h"
#include "stages/PageLinks.h"
#include "stages/SoundPlayControl.h"

namespace tov {
namespace {

const ClipRegistration<UIGamePage3> registration{
    UIGamePage3::kLinkage,
    {.children = {"p", "p.p_1_1", "btnMc", "btnMc.bs_1", "btnMc.bs_2", "btnMc.bs_3", "btnMc.bs_4",
                  "btnMc.bs_5", "btnMc.bs_6", "btnMc.bs_7", "btnMc.bs_8", "btnMc.resetBtn", "btnMc.showBtn",
                  "btnMc.moreBtn"},
     .sounds = {"ClickSound", "SleepSound"}}};

constexpr int kSleepLoops = 10000;

// The whole number that starts at `from` (its end in *end), or 0.
int numberAt(const std::string& name, std::size_t from, std::size_t* end = nullptr) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(name.data() + from, name.data() + name.size(), value);
    // 0 can stand for failure because tabs, layers and pictures count from 1. No digits and a
    // number too large for int both end here, with *end left as it was. A minus sign is accepted,
    // which is why callers check the lower bound too.
    if (ec != std::errc() || ptr == name.data() + from) return 0;
    if (end) *end = static_cast<std::size_t>(ptr - name.data());
    return value;
}

}  // namespace

UIGamePage3::UIGamePage3(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    stop();
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { start(); });
}

std::shared_ptr<MovieClip> UIGamePage3::scene() {
    GameRoot* root = GameRoot::of(*this);
    return root ? root->bgMc() : nullptr;
}

std::shared_ptr<MovieClip> UIGamePage3::buttons() const {
    return getChild<MovieClip>("btnMc");
}

void UIGamePage3::start() {
    if (_started) return;
    _started = true;
    auto btnMc = buttons();
    if (btnMc) {
        PageLinks::linkMoreGames(*this, btnMc->getChildByName("moreBtn").get());
        for (const char* name : {"moreBtn", "resetBtn", "showBtn"})
            ButtonMode::getInstance().setButtonMode(btnMc->getChildByName(name).get());
    }
    addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) { press(e); });
    PageLinks::comingSoon(*this, 1, 1);  // the curtain to the show page
    // The table has to be back at its defaults before apply draws the scene from it.
    GameData::reset();
    if (auto bg = scene()) DressUpScene::apply(*bg, GameData::TPL_DATA);
    if (btnMc) ButtonMode::getInstance().setButtonMode(btnMc.get(), "bs_", 1, kCategories);
    showCategory(frameNum);
    SoundPlayControl::playSoundMethod("games", "SleepSound", kSleepLoops);
}

void UIGamePage3::press(Event& event) {
    if (_handedOver) {
        Log::write("[Dress-up] press ignored: the page has handed over to the show page");
        return;
    }
    SoundPlayControl::playSoundMethod("games", "ClickSound", 1);
    if (DisplayObject* target = event.targetObject()) pressed(target->name());
}

void UIGamePage3::pressed(const std::string& name) {
    if (name.starts_with("bs_")) {
        int n = numberAt(name, 3);
        if (n < 1 || n > kCategories) return;
        frameNum = n;
        showCategory(n);
    } else if (name.starts_with("p_")) {
        std::size_t end = 0;
        int layer = numberAt(name, 2, &end);
        // For "p_3_12" the layer is 3 and end is 3, the place of the second underscore, so the
        // picture is read from 4 and is 12. If the layer cannot be read, end stays 0, where the
        // name has a "p", and the picture becomes 0.
        int picture = end < name.size() && name[end] == '_' ? numberAt(name, end + 1) : 0;
        if (layer >= 1 && layer <= kCategories && picture >= 1) choose(layer, picture);
    } else if (name == "resetBtn") {
        reset();
    } else if (name == "showBtn") {
        goToShow();
    }
}

void UIGamePage3::showCategory(int n) {
    // The frame is changed first, so that the options fetched from p below are those of category
    // n.
    gotoAndStop(n);
    auto p = getChild<MovieClip>("p");
    if (!p) return;
    for (const auto& option : p->children()) ButtonMode::getInstance().setButtonMode(option.get());
}

void UIGamePage3::choose(int layer, int picture) {
    auto index = static_cast<std::size_t>(layer);
    int& entry = GameData::TPL_DATA[index];
    // With a default of 1 and picture 4 in place, pressing 4 gives 1, and pressing it again gives
    // 4. Pressing the default while it is in place changes nothing.
    entry = entry == picture ? GameData::recordDatas[index] : picture;
    if (auto bg = scene()) DressUpScene::showLayer(*bg, layer, entry);
}

void UIGamePage3::reset() {
    GameData::reset();
    if (auto bg = scene()) DressUpScene::apply(*bg, GameData::TPL_DATA);
}

void UIGamePage3::goToShow() {
    // Set before the hand-over, so that presses arriving while the page is still there are
    // dropped. The outfit table is left as chosen.
    _handedOver = true;
    if (auto btnMc = buttons()) {
        if (auto show = btnMc->getChildByName("showBtn")) PageLinks::stopInput(*show);
    }
    SoundPlayControl::stopSoundMethod("games", "SleepSound");
    PageLinks::handOver(*this, "show", 1, 1, "the dress-up page");
}

}  // namespace tov
