#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tov {

// Facts about the device the game runs on: manufacturer text, language code, full-screen size,
// screen inches and the tablet test, the runtime's version text and the application id.
// desktop() reads them from the OS; tests build one and set what they need.
class Device {
public:
    static constexpr int kDefaultScreenWidth = 1280;
    static constexpr int kDefaultScreenHeight = 768;
    static constexpr double kDefaultDpi = 96.0;
    // A screen whose diagonal is at least this many inches counts as a tablet.
    static constexpr double kTabletMinInches = 7.0;

    // Reads an environment variable; empty when unset.
    using Environment = std::function<std::string(const char* name)>;
    // The process's own environment.
    static std::string processEnvironment(const char* name);

    // Plain defaults: no OS lookup (tests start from here).
    Device();
    Device(const Device&) = default;
    Device& operator=(const Device&) = default;
    // Leaves the slot when it is the installed device.
    ~Device();

    // The values of this Linux desktop: locale, display (when there is one), build settings.
    static Device desktop();
    // The device's log line: "[Platform] device: <manufacturer>, language <code>, screen WxH (N in)".
    std::string describe() const;

    // The installed device; without one, a desktop() device made on first use (ServiceSlot).
    static Device& current();
    static void setCurrent(Device* device);

    const std::string& manufacturer() const { return _manufacturer; }
    void setManufacturer(std::string text) { _manufacturer = std::move(text); }

    // A two-letter code ("de"), or "zh-CN" / "zh-TW" for Chinese.
    const std::string& language() const { return _language; }
    void setLanguage(std::string code) { _language = std::move(code); }
    // The language the player gave for this run (--lang): it wins over a stored choice. asGiven
    // is the code as typed, which may name one of several entries of a language ("es_mx").
    void setGivenLanguage(std::string code, std::string asGiven = "") {
        _language = std::move(code);
        _givenCode = std::move(asGiven);
        _languageGiven = true;
    }
    bool languageGiven() const { return _languageGiven; }
    const std::string& givenCode() const { return _givenCode; }

    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    // Sizes below 1 pixel are taken as 1.
    void setScreenSize(int width, int height);
    double screenDpi() const { return _dpi; }
    // Values that are not positive keep the default.
    void setScreenDpi(double dpi);
    double screenInches() const;
    bool isTablet() const { return screenInches() >= kTabletMinInches; }

    // Begins with the platform code: "LNX 0,1,0,0" on this desktop.
    const std::string& version() const { return _version; }
    void setVersion(std::string text) { _version = std::move(text); }

    const std::string& applicationId() const { return _applicationId; }
    void setApplicationId(std::string id) { _applicationId = std::move(id); }

    // The language code of a POSIX locale name ("pt_BR.UTF-8" gives "pt"); "en" for "C",
    // "POSIX" and anything that does not name a language. Also used for the --lang option.
    static std::string languageFromLocale(std::string_view locale);
    // The language of the messages locale the environment selects, as gettext would.
    static std::string languageFromEnvironment(const Environment& env);
    // "0.1.0" gives "LNX 0,1,0,0".
    static std::string desktopVersion(std::string_view dottedVersion);

private:
    void readDisplay();

    std::string _manufacturer;
    std::string _language = "en";
    bool _languageGiven = false;
    std::string _givenCode;
    int _screenWidth = kDefaultScreenWidth;
    int _screenHeight = kDefaultScreenHeight;
    double _dpi = kDefaultDpi;
    std::string _version;
    std::string _applicationId;
};

}  // namespace tov
