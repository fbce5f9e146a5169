/*
 * Opens an address directly, or in a children's store only after the installed gate reports a
 * pass.
 */
#include "platform/device/StoreLink.h"

#include "platform/core/Log.h"
#include "platform/device/KidsStore.h"
#include "platform/net/UrlOpener.h"

namespace tov {

namespace {
StoreLink::Gate& gate() {
    // Created on first use, so a gate can be set even during static initialisation.
    static StoreLink::Gate installed;
    return installed;
}
}  // namespace

bool StoreLink::open(const std::string& url) {
    if (!KidsStore::on()) return UrlOpener::open(url);
    if (!gate()) {
        Log::write("[StoreLink] no parental gate in this run; the store page is not opened");
        return false;
    }
    // The address is captured by value because the gate may answer after open() has returned.
    gate()([url](bool passed) {
        if (passed)
            UrlOpener::open(url);
        else
            Log::write("[StoreLink] the parental gate was not passed; the store page is not opened");
    });
    // False even if the gate was passed at once; the result of that opening isn't reported.
    return false;
}

void StoreLink::setGate(Gate installed) {
    gate() = std::move(installed);
}

bool StoreLink::hasGate() {
    return static_cast<bool>(gate());
}

}  // namespace tov
