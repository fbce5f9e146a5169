#pragma once
#include <functional>
#include <map>

namespace tov {

// Callbacks registered under a handle. A listener removed while others run is not called;
// one added meanwhile waits for the next notify.
template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    int add(Listener listener) {
        int handle = _next++;
        _listeners.emplace(handle, std::move(listener));
        return handle;
    }
    void remove(int handle) { _listeners.erase(handle); }
    void clear() { _listeners.clear(); }
    bool empty() const { return _listeners.empty(); }

    void notify(const Args&... args) {
        auto snapshot = _listeners;
        for (auto& [handle, listener] : snapshot) {
            if (_listeners.count(handle)) listener(args...);
        }
    }

private:
    std::map<int, Listener> _listeners;
    int _next = 1;
};

}  // namespace tov
