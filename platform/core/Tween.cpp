/*
 * Interpolates numeric channels on the scheduler's clock, in whole microseconds. to() turns
 * display properties into getter and setter pairs and hands them to custom(), which fixes the
 * start time and passes the tween to start() for the runtime's list. updateAll() advances the
 * listed tweens and afterwards removes the inactive ones. Killing by handle or by target only
 * clears a flag, so such entries stay listed until that sweep, and activeCount() skips them.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scheduler.h"

namespace tov {
namespace {

// The current runtime's tweens; without a runtime there are none.
std::vector<std::shared_ptr<Tween>>* running() {
    return Runtime::hasCurrent() ? &Runtime::current().tweens() : nullptr;
}

using Getter = double (DisplayObject::*)() const;
using Setter = void (DisplayObject::*)(double);

std::pair<Getter, Setter> accessorsOf(Tween::Prop prop) {
    using P = Tween::Prop;
    using D = DisplayObject;
    switch (prop) {
        case P::X:
            return {&D::x, &D::setX};
        case P::Y:
            return {&D::y, &D::setY};
        case P::ScaleX:
            return {&D::scaleX, &D::setScaleX};
        case P::ScaleY:
            return {&D::scaleY, &D::setScaleY};
        case P::Rotation:
            return {&D::rotation, &D::setRotation};
        case P::Alpha:
            return {&D::alpha, &D::setAlpha};
        case P::Width:
            return {&D::width, &D::setWidth};
        case P::Height:
            return {&D::height, &D::setHeight};
    }
    throw std::logic_error("unknown tween property");
}

// The lambdas hold a raw pointer, so they may run only while the object lives; update() checks the
// owner before using them.
Tween::Channel channelFor(DisplayObject* o, Tween::Prop prop, double to) {
    const std::pair<Getter, Setter> accessors = accessorsOf(prop);
    return {[o, get = accessors.first] { return (o->*get)(); },
            [o, set = accessors.second](double v) { (o->*set)(v); }, to};
}

// An exception derived from std::exception is logged and stops here, so the remaining tweens still
// advance; other thrown types pass through.
void runGuarded(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::write(std::string("[Tween] callback failed: ") + e.what());
    }
}

// Negative, zero and non-finite times become 0; 0.8 s becomes 800000.
std::int64_t secondsToUs(double s) {
    return std::isfinite(s) && s > 0 ? static_cast<std::int64_t>(std::llround(s * 1e6)) : 0;
}

}  // namespace

std::shared_ptr<Tween> Tween::to(const DisplayObject::Ptr& target, double seconds,
                                 std::vector<std::pair<Prop, double>> props, Options options) {
    std::vector<Channel> channels;
    for (auto& [prop, value] : props) channels.push_back(channelFor(target.get(), prop, value));
    auto tween = custom(target, seconds, std::move(channels), std::move(options));
    // Only tweens made here record a target, so killTweensOf() does not find a custom() tween by
    // its owner.
    tween->_target = target.get();
    return tween;
}

std::shared_ptr<Tween> Tween::custom(std::weak_ptr<void> owner, double seconds, std::vector<Channel> channels,
                                     Options options) {
    auto tween = std::shared_ptr<Tween>(new Tween());
    tween->_owner = std::move(owner);
    tween->_channels = std::move(channels);
    tween->_options = std::move(options);
    tween->_durationUs = secondsToUs(seconds);
    tween->_startUs = Scheduler::current().nowUs() + secondsToUs(tween->_options.delay);
    return start(tween);
}

std::shared_ptr<Tween> Tween::start(std::shared_ptr<Tween> tween) {
    // With nothing to wait for, the tween is applied here and never enters the list. A zero
    // duration with a delay is still listed.
    if (tween->_durationUs == 0 && tween->_startUs <= Scheduler::current().nowUs()) {
        tween->update(tween->_startUs);
        return tween;
    }
    Runtime::current().tweens().push_back(tween);
    return tween;
}

bool Tween::update(std::int64_t nowUs) {
    if (!_active) return false;
    if (_owner.expired()) {
        _active = false;
        return false;
    }
    if (nowUs < _startUs) return true;
    // Start values are read at the first step past the delay, not at creation, so changes made
    // during the delay count.
    if (!_started) {
        _started = true;
        for (auto& c : _channels) c.from = c.get();
    }
    // A 0.8 s tween stepped 200000 us after its start gives t = 0.25, and a linear channel from 10
    // to 20 is set to 12.5. A late step is capped at 1.
    double t =
        _durationUs > 0 ? static_cast<double>(nowUs - _startUs) / static_cast<double>(_durationUs) : 1.0;
    t = std::min(t, 1.0);
    double k = applyEase(_options.ease, t);
    for (auto& c : _channels) c.set(c.from + (c.to - c.from) * k);
    runGuarded(_options.onUpdate);
    if (t < 1.0) return true;
    // Cleared before completion runs, so the callback sees isActive() false; the extra reference
    // keeps this object alive until it returns.
    _active = false;
    auto keep = shared_from_this();
    runGuarded(_options.onComplete);
    return false;
}

void Tween::updateAll() {
    auto* list = running();
    if (!list) return;
    std::int64_t now = Scheduler::current().nowUs();
    // Callbacks may start or kill tweens and so change the list, hence the walk over a copy. A
    // tween listed meanwhile first advances on the next call.
    auto snapshot = *list;
    for (auto& tween : snapshot) tween->update(now);
    list->erase(std::remove_if(list->begin(), list->end(), [](const auto& t) { return !t->_active; }),
                list->end());
}

size_t Tween::activeCount() {
    auto* list = running();
    if (!list) return 0;
    return static_cast<size_t>(
        std::count_if(list->begin(), list->end(), [](const auto& t) { return t->_active; }));
}

void Tween::kill() {
    _active = false;
}

void Tween::killAll() {
    auto* list = running();
    if (!list) return;
    for (auto& tween : *list) tween->_active = false;
    list->clear();
}

void Tween::killTweensOf(const DisplayObject* target) {
    auto* list = running();
    if (!list) return;
    for (auto& tween : *list) {
        if (tween->_target == target) tween->_active = false;
    }
}

}  // namespace tov
