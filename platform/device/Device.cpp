/*
 * Collects facts about the machine and its locale into a Device and keeps one installed for the
 * whole program. desktop() starts from the constructor's defaults, takes the language from the
 * environment and asks SDL for size and density only when a display seems to be there; whatever
 * cannot be read keeps its default. current() goes through g_slot, whose factory builds and logs a
 * desktop device when none is installed.
 */
#include "platform/device/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/ServiceSlot.h"
#include "tov/BuildConfig.h"

namespace tov {
namespace {

constexpr const char* kDesktopManufacturer = "Desktop Linux";

std::string lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is required: std::tolower is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool allLetters(std::string_view text) {
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A display is there when a window system is named and SDL is not told to run without one.
bool displayAvailable() {
    auto env = Device::processEnvironment;
    std::string driver = lower(env("SDL_VIDEODRIVER"));
    if (driver == "dummy" || driver == "offscreen") return false;
    return !env("DISPLAY").empty() || !env("WAYLAND_DISPLAY").empty();
}

// constinit has the slot initialised before any dynamic initialiser runs, so other static objects
// can use it.
constinit ServiceSlot<Device> g_slot("device", [] {
    auto device = std::make_unique<Device>(Device::desktop());
    Log::write(device->describe());
    return device;
});

}  // namespace

std::string Device::processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

Device::Device() : _version(desktopVersion(build::kVersion)), _applicationId(build::kApplicationId) {}

Device::~Device() {
    // Runs for every Device, including short-lived copies such as the one desktop() returns.
    g_slot.leave(this);
}

Device Device::desktop() {
    Device device;
    device._manufacturer = kDesktopManufacturer;
    device._language = languageFromEnvironment(processEnvironment);
    if (displayAvailable()) device.readDisplay();
    return device;
}

std::string Device::describe() const {
    // snprintf cuts a longer line to 159 characters and still ends it with a null.
    char line[160];
    std::snprintf(line, sizeof line, "[Platform] device: %s, language %s, screen %dx%d (%.1f in)",
                  _manufacturer.c_str(), _language.c_str(), _screenWidth, _screenHeight, screenInches());
    return line;
}

Device& Device::current() {
    return g_slot.current();
}

void Device::setCurrent(Device* device) {
    g_slot.install(device);
}

void Device::setScreenSize(int width, int height) {
    // At least one pixel each way keeps the diagonal above zero.
    _screenWidth = std::max(width, 1);
    _screenHeight = std::max(height, 1);
}

void Device::setScreenDpi(double dpi) {
    // Zero, negative and NaN all fail the test and give the default, so screenInches() never
    // divides by zero.
    _dpi = dpi > 0 ? dpi : kDefaultDpi;
}

double Device::screenInches() const {
    // The default 1280x768 at 96 dpi has a diagonal of about 1493 pixels, or 15.5 inches.
    return std::hypot(static_cast<double>(_screenWidth), static_cast<double>(_screenHeight)) / _dpi;
}

void Device::readDisplay() {
    // Video is shut down at the end only if it was started here; a subsystem the game already uses
    // stays up.
    bool ownInit = !SDL_WasInit(SDL_INIT_VIDEO);
    if (ownInit && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::write(std::string("[Platform] no display information: ") + SDL_GetError());
        return;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        setScreenSize(mode.w, mode.h);
    }
    float diagonalDpi = 0;
    // Only the diagonal density is asked for. If SDL does not know it, the earlier value stays.
    if (SDL_GetDisplayDPI(0, &diagonalDpi, nullptr, nullptr) == 0) setScreenDpi(diagonalDpi);
    if (ownInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Device::languageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    // "pt_BR" splits into "pt" and "br". With no separator split is npos, so the whole text is the
    // language.
    size_t split = locale.find_first_of("_-");
    std::string language = lower(locale.substr(0, split));
    std::string territory = split == std::string_view::npos ? "" : lower(locale.substr(split + 1));
    // This also turns "C" and "POSIX" into "en", by their lengths of 1 and 5.
    if (language.size() < 2 || language.size() > 3 || !allLetters(language)) return "en";
    if (language == "zh") {
        // Chinese is told apart by script: these territories give "zh-TW", anything else, even
        // none, "zh-CN".
        bool traditional = territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant";
        return traditional ? "zh-TW" : "zh-CN";
    }
    return language;
}

std::string Device::languageFromEnvironment(const Environment& env) {
    std::string locale;
    // The first variable that is not empty wins, in the order POSIX gives them.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = env(name);
        if (!locale.empty()) break;
    }
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    // LANGUAGE is a priority list ("de:en"); gettext honours it only under a real locale.
    std::string priority = env("LANGUAGE");
    size_t start = 0;
    while (start < priority.size()) {
        size_t end = priority.find(':', start);
        if (end == std::string::npos) end = priority.size();
        // Empty entries are skipped: ":de" gives "de". With LANG=de_DE.UTF-8 and LANGUAGE=fr:de
        // the answer is "fr", and later entries are not looked at.
        if (end > start) return languageFromLocale(std::string_view(priority).substr(start, end - start));
        start = end + 1;
    }
    return languageFromLocale(locale);
}

std::string Device::desktopVersion(std::string_view dottedVersion) {
    std::string numbers;
    int parts = 0;
    size_t start = 0;
    // At most four parts are kept, so "1.2.3.4.5" gives "LNX 1,2,3,4".
    while (start <= dottedVersion.size() && parts < 4) {
        size_t end = dottedVersion.find('.', start);
        if (end == std::string_view::npos) end = dottedVersion.size();
        if (parts++ > 0) numbers += ',';
        numbers += dottedVersion.substr(start, end - start);
        start = end + 1;
    }
    // Missing parts are filled with zeros: "0.1.0" has three, so one ",0" is added.
    for (; parts < 4; ++parts) numbers += ",0";
    return "LNX " + numbers;
}

}  // namespace tov
