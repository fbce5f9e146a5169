#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"

namespace tov {

// Where one process-wide service is installed: the runtime, the scheduler, the HTTP client, the
// sound mixer, the device facts, the save dialog. The wiring (main, a test fixture) installs a
// service and takes it out again; a service also leaves its slot when it is destroyed, so a slot
// never points at a dead object.
//
// One rule for every slot when nothing is installed:
// - a service this desktop can always provide by itself (the device facts, the save dialog) has a
//   default: it is made on first use, logged once, and used from then on, so a game whose wiring
//   left one out keeps running for the child;
// - a service without such a default (a clock, a network client, a sound output) throws
//   std::logic_error naming it. Its absence is a wiring fault a start-up or a test must see at
//   once; code that can do without the service asks installed() first, and the dispatcher's
//   guard logs whatever still throws inside an event.
// Main thread only.
template <class T>
class ServiceSlot {
public:
    using Factory = std::unique_ptr<T> (*)();

    // name completes "no ... installed"; fallback makes the default, if the service has one.
    constexpr explicit ServiceSlot(const char* name, Factory fallback = nullptr)
        : _name(name), _fallback(fallback) {}
    // The default goes first, while the slot it may leave is still whole.
    ~ServiceSlot() { _default.reset(); }
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    T& current() {
        if (_installed) return *_installed;
        if (!_fallback) throw std::logic_error(std::string("no ") + _name + " installed");
        if (!_default) {
            Log::write(std::string("[Platform] no ") + _name + " installed; using this desktop's own");
            _default = _fallback();
        }
        return *_default;
    }

    // True while a service is installed (a default in use does not count).
    bool installed() const { return _installed != nullptr; }
    // nullptr takes the installed service out.
    void install(T* service) { _installed = service; }
    // Takes service out if it is the installed one (its destructor calls this).
    void leave(const T* service) {
        if (_installed == service) _installed = nullptr;
    }

private:
    const char* _name;
    Factory _fallback;
    T* _installed = nullptr;
    std::unique_ptr<T> _default;
};

}  // namespace tov
