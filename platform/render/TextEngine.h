#pragma once
#include <pango/pango.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tov {

// Font set-up shared by every text layout: one Pango context per thread (font maps are per
// thread, so text is measured on the thread that draws it), hinted metrics and glyph-position
// rounding off so widths scale exactly with size, and a family list that covers every script
// the game shows. The current language picks the CJK face (zh: SC, ja: JP, ko: KR) and goes
// onto every layout for shaping.
class TextEngine {
public:
    static PangoContext* context();

    // A language tag such as "en", "ja", "ar" or "es-AR" (case does not matter).
    static void setLanguage(std::string_view tag);
    static std::string language();
    // Changes whenever the language does, so laid-out text knows to lay itself out again.
    static std::uint64_t languageSerial();

    // Pango family list for a format's font name: the font itself (the "_sans", "_serif" and
    // "_typewriter" device names map to installed families; an unknown name is logged once and
    // falls back to Noto Sans), then the script fallbacks.
    static std::string familyList(std::string_view font, std::string_view language);
    static bool hasFamily(std::string_view family);
    // An installed family, a device name or no name at all (the default).
    static bool isKnownFont(std::string_view font);
    // The CJK family for a language tag.
    static const char* cjkFamily(std::string_view language);
    // Lays out one line of every script once; the first layout of a script is slow.
    static void warmUp();
};

}  // namespace tov
