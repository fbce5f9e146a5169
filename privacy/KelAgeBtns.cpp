/*
 * Builds the drawn picker on its first ADDED event, then sends presses to the age entry and
 * redraws the display after each change. The entry holds the state; the script reads the age and
 * its check through bound properties.
 */
#include "privacy/KelAgeBtns.h"

#include "platform/core/MouseEvent.h"
#include "platform/render/TextField.h"
#include "privacy/ConsentClips.h"
#include "privacy/PopupCalendar.h"

namespace tov {

KelAgeBtns::KelAgeBtns(AgeEntry::Mode mode, std::string clipName)
    : _entry(mode), _clipName(std::move(clipName)) {
    _added = addEventListener(Event::ADDED, [this](Event& e) {
        // The target test ignores ADDED events raised by other objects, and the mc test stops a
        // second build when the picker is re-added.
        if (e.targetObject() == this && !mc) build();
    });
    bindWhole(
        "userAge", [this] { return _entry.yearUser(); }, nullptr);
    bindWhole(
        "correctValue", [this] { return _entry.correctValue(); }, nullptr);
    bindWhole("ageAdult", nullptr, [this](int v) {
        _ageAdult = v;
        refresh();
    });
}

void KelAgeBtns::build() {
    mc = ConsentClips::make(_clipName);
    addChild(mc);
    // On false the back key stays unwired and the display is not refreshed.
    if (!setUpButtons()) return;
    if (auto back = mc->getChild<DisplayObjectContainer>("bb")) {
        if (auto txt = back->getChild<TextField>("txt")) txt->setText("\u2190");
        onPressOf(*back, [this] {
            _entry.back();
            refresh();
        });
    }
    _lastYear = PopupCalendar::currentYear();
    refresh();
}

void KelAgeBtns::onPressOf(DisplayObject& child, std::function<void()> fn) {
    const auto id = child.addEventListener(MouseEvent::MOUSE_DOWN, [fn = std::move(fn)](Event&) { fn(); });
    // Weak references let dispose remove the handlers without keeping the buttons alive.
    _presses.emplace_back(child.shared_from_this(), id);
}

void KelAgeBtns::refresh() {
    auto display = mc ? mc->getChild<TextField>("txt_age") : nullptr;
    // Setting ageAdult before the build lands here harmlessly.
    if (!display) return;
    display->setText(_entry.display());
    display->setTextColor(_entry.displayColor());
}

void KelAgeBtns::dispose() {
    removeEventListener(Event::ADDED, _added);
    for (const auto& [child, id] : _presses) {
        if (auto c = child.lock()) c->removeEventListener(MouseEvent::MOUSE_DOWN, id);
    }
    _presses.clear();
    if (mc) removeChild(mc.get());
    mc.reset();
    KelEf::dispose();
}

}  // namespace tov
