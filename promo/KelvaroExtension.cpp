/*
 * Keeps one shared wrapper around the native device extension and turns the native side's status
 * reports into events for the game. setNative has to come before the first call that needs the
 * instance, because service builds it from that maker on demand. From construction to destruction
 * the wrapper listens to the native side, and onStatus sorts what arrives into errors and package
 * removals.
 */
#include "promo/KelvaroExtension.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/render/TextEvent.h"
#include "promo/PackageManagerEvent.h"

namespace tov {

namespace {
KelvaroExtension::NativeMaker& maker() {
    static KelvaroExtension::NativeMaker make;
    return make;
}
std::unique_ptr<KelvaroExtension>& instance() {
    static std::unique_ptr<KelvaroExtension> one;
    return one;
}
}  // namespace

void KelvaroExtension::setNative(NativeMaker make) {
    // A maker set while an instance exists takes effect only after that instance has been disposed
    // of.
    maker() = std::move(make);
}

KelvaroExtension& KelvaroExtension::service() {
    if (!instance()) {
        auto native = maker() ? maker()() : nullptr;
        // The throw comes before anything is stored, so a later call tries the maker again.
        if (!native) throw std::runtime_error(kCreationError);
        instance().reset(new KelvaroExtension(std::move(native)));
    }
    return *instance();
}

void KelvaroExtension::init(const std::string&) {
    service();
}

bool KelvaroExtension::isSupported() {
    // Asking this creates the instance if there is none and so can throw, unlike exists.
    return service()._native->isSupported();
}

bool KelvaroExtension::exists() {
    return instance() != nullptr;
}

KelvaroExtension::KelvaroExtension(std::unique_ptr<DeviceExtension> native) : _native(std::move(native)) {
    _statusListener = _native->addStatusListener([this](const DeviceExtension::Status& s) { onStatus(s); });
}

KelvaroExtension::~KelvaroExtension() {
    if (_native) {
        // The listener captures this object, so it is removed before the native side is disposed
        // of and the object goes away.
        _native->removeStatusListener(_statusListener);
        _native->dispose();
    }
}

void KelvaroExtension::dispose() {
    // References obtained from service are dead after this; the next service call makes a new
    // instance.
    if (instance().get() == this) instance().reset();  // destroys this
}

std::string KelvaroExtension::nativeVersion() {
    try {
        return _native->version();
    } catch (const std::exception&) {
        return VERSION_DEFAULT;
    }
}

std::string KelvaroExtension::implementation() {
    try {
        return _native->implementation();
    } catch (const std::exception&) {
        return IMPLEMENTATION_DEFAULT;
    }
}

std::string KelvaroExtension::uniqueId(const std::string& type) {
    return _native->deviceUniqueId(type);
}

EventDispatcher::ListenerId KelvaroExtension::addEventListener(const std::string& type, Listener fn,
                                                               bool useCapture, int priority) {
    // The game's listener is added first, so its id is returned even when the native side refuses.
    const auto id = EventDispatcher::addEventListener(type, std::move(fn), useCapture, priority);
    if (type == PackageManagerEvent::PACKAGE_REMOVED) {
        try {
            _native->addEventListener(type);
        } catch (const std::exception&) {
            // The game-side listener stays; the native side just will not report removals.
        }
    }
    return id;
}

void KelvaroExtension::onStatus(const DeviceExtension::Status& status) {
    // The level field holds plain text for an error and JSON for a removal, so the code decides
    // how it is read.
    if (status.code == DeviceExtension::kErrorCode) {
        TextEvent error(ERROR, status.level);
        dispatchEvent(error);
        return;
    }
    if (status.code != PackageManagerEvent::PACKAGE_REMOVED) return;
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and
    // ends here. {"packageName":"a.b"} is passed on as a.b, while a number in its place is
    // dropped.
    const auto notice = nlohmann::json::parse(status.level, nullptr, false);
    if (!notice.is_object()) return;  // not JSON: nothing to tell
    auto name = notice.find("packageName");
    if (name == notice.end() || !name->is_string()) return;
    PackageManagerEvent removed(PackageManagerEvent::PACKAGE_REMOVED, name->get<std::string>());
    dispatchEvent(removed);
}

}  // namespace tov
