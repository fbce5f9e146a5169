#include "platform/device/SaveDialog.h"

#include <memory>

#include "platform/device/DesktopSaveDialog.h"

namespace tov {
namespace {

SaveDialog* g_installed = nullptr;

}  // namespace

SaveDialog& SaveDialog::current() {
    if (g_installed) return *g_installed;
    static std::unique_ptr<SaveDialog> fallback = std::make_unique<DesktopSaveDialog>();
    return *fallback;
}

void SaveDialog::setCurrent(SaveDialog* dialog) {
    g_installed = dialog;
}

}  // namespace tov
