/*
 * Keeps one process-wide flag that starts at the build's value and can be changed or restored
 * during a run.
 */
#include "platform/device/KidsStore.h"

#include "tov/BuildConfig.h"

namespace tov {
namespace {

bool& setting() {
    static bool value = build::kKidsStore;
    return value;
}

}  // namespace

bool KidsStore::on() {
    return setting();
}

void KidsStore::set(bool on) {
    setting() = on;
}

void KidsStore::reset() {
    setting() = build::kKidsStore;
}

}  // namespace tov
