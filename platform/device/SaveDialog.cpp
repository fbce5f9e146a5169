/*
 * Routes access to the save dialog through one process-wide slot, which each dialog's destructor
 * also notifies.
 */
#include "platform/device/SaveDialog.h"

#include <memory>

#include "platform/core/ServiceSlot.h"
#include "platform/device/DesktopSaveDialog.h"

namespace tov {
namespace {

// constinit rules out run-time initialisation, so the slot is ready before any static object's
// constructor could ask for it.
constinit ServiceSlot<SaveDialog> g_slot("save dialog", []() -> std::unique_ptr<SaveDialog> {
    return std::make_unique<DesktopSaveDialog>();
});

}  // namespace

SaveDialog::~SaveDialog() {
    g_slot.leave(this);
}

SaveDialog& SaveDialog::current() {
    return g_slot.current();
}

void SaveDialog::setCurrent(SaveDialog* dialog) {
    g_slot.install(dialog);
}

}  // namespace tov
