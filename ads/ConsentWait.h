#pragma once
#include <functional>

#include "platform/core/EventDispatcher.h"

namespace tov {

// Runs a start-up once the consent bootstrap has acquired consent: at once when it has already,
// else at its first CONSENT_ACQUIRE. Without a bootstrap nothing runs (logged under tag). Leaving
// before consent takes the wait away.
class ConsentWait {
public:
    ConsentWait(const char* tag, std::function<void()> onConsent);
    ~ConsentWait();
    ConsentWait(const ConsentWait&) = delete;
    ConsentWait& operator=(const ConsentWait&) = delete;

    bool acquired() const { return _acquired; }

private:
    void acquire();

    std::function<void()> _onConsent;
    EventDispatcher::ListenerId _listener = 0;
    bool _acquired = false;
};

}  // namespace tov
