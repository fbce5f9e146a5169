/*
 * Supplies text layouts with a Pango context, a font family list and the current language. The
 * context and the set of installed families live in a thread_local ThreadContext, built on a
 * thread's first use, whereas the language is one process-wide state behind a mutex. familyList()
 * joins the primary family, the script fallbacks and a CJK face, in the order Pango tries them.
 * Changing the language raises a serial number, which users of cached layouts compare with the one
 * they stored.
 */
#include "platform/render/TextEngine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <set>

#include "platform/core/Log.h"

namespace tov {
namespace {

constexpr const char* kScriptFallbacks = "Noto Sans, Noto Sans Arabic, Noto Sans Thai, Noto Sans Devanagari";

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast keeps bytes above 127 from reaching tolower as negative values, which would be
    // undefined.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct ThreadContext {
    PangoContext* context;
    std::set<std::string> families;  // lower case

    ThreadContext() {
        context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, FALSE);

        PangoFontFamily** list = nullptr;
        int count = 0;
        pango_font_map_list_families(pango_context_get_font_map(context), &list, &count);
        for (int i = 0; i < count; ++i) families.insert(lower(pango_font_family_get_name(list[i])));
        // Frees just the array; the families in it belong to the font map.
        g_free(list);
    }
    ~ThreadContext() { g_object_unref(context); }
};

ThreadContext& threadContext() {
    // Built on a thread's first call and destroyed when that thread ends, so the returned
    // reference must not be handed to another thread.
    thread_local ThreadContext holder;
    return holder;
}

struct LanguageState {
    std::mutex mutex;
    std::string tag = "en";
    // Atomic so that languageSerial() can read it without the mutex. It starts at 1, which differs
    // from the 0 a new TextField stores.
    std::atomic<std::uint64_t> serial{1};
};

LanguageState& languageState() {
    static LanguageState state;
    return state;
}

// The family behind no name or a device name; null for any other name.
const char* deviceFamily(std::string_view lowerName) {
    if (lowerName.empty() || lowerName == "_sans") return "Noto Sans";
    if (lowerName == "_serif") return "Noto Serif";
    if (lowerName == "_typewriter") return "DejaVu Sans Mono";
    return nullptr;
}

std::string primaryFamily(std::string_view font) {
    std::string name = lower(font);
    // Device names come first because they are not installed families and would otherwise be
    // reported as unknown.
    if (const char* device = deviceFamily(name)) return device;
    if (TextEngine::hasFamily(font)) return std::string(font);
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    // insert().second is true just the first time. The set is shared by all threads and holds
    // lower-case names, so "Foo" and "foo" give one log line.
    if (reported.insert(name).second) {
        Log::write("[Render] unknown font \"" + std::string(font) + "\", using Noto Sans");
    }
    return "Noto Sans";
}

}  // namespace

PangoContext* TextEngine::context() {
    return threadContext().context;
}

void TextEngine::setLanguage(std::string_view tag) {
    auto& s = languageState();
    std::lock_guard lock(s.mutex);
    // Brings tags to one form before comparing: "zh_TW" becomes "zh-tw". Setting an equal tag
    // leaves the serial alone and so causes no new layouts.
    std::string normal = lower(tag);
    std::replace(normal.begin(), normal.end(), '_', '-');
    if (normal == s.tag) return;
    s.tag = normal;
    ++s.serial;
}

std::string TextEngine::language() {
    auto& s = languageState();
    std::lock_guard lock(s.mutex);
    // Returns a copy made under the lock, since another thread may replace the tag afterwards.
    return s.tag;
}

std::uint64_t TextEngine::languageSerial() {
    return languageState().serial.load();
}

bool TextEngine::hasFamily(std::string_view family) {
    return threadContext().families.count(lower(family)) > 0;
}

bool TextEngine::isKnownFont(std::string_view font) {
    return deviceFamily(lower(font)) || hasFamily(font);
}

const char* TextEngine::cjkFamily(std::string_view language) {
    std::string tag = lower(language);
    if (tag.starts_with("ja")) return "Noto Sans CJK JP";
    if (tag.starts_with("ko")) return "Noto Sans CJK KR";
    // Traditional Chinese is recognised by region or by script, so "zh-Hant-HK" matches too. Other
    // tags, "en" included, end at the SC face.
    if (tag == "zh-tw" || tag == "zh-hk" || tag.starts_with("zh-hant")) return "Noto Sans CJK TC";
    return "Noto Sans CJK SC";
}

std::string TextEngine::familyList(std::string_view font, std::string_view language) {
    // For "_serif" and "ja" this gives "Noto Serif", the four script fallbacks, then "Noto Sans
    // CJK JP".
    return primaryFamily(font) + ", " + kScriptFallbacks + ", " + cjkFamily(language);
}

void TextEngine::warmUp() {
    static const char* kSample = "Aa Яя العربية ไทย हिन्दी 中文 日本語 한국어";
    // Uses the calling thread's context, so the call belongs on the thread that will draw.
    PangoLayout* layout = pango_layout_new(context());
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, familyList("_sans", "en").c_str());
    pango_font_description_set_absolute_size(desc, 20 * PANGO_SCALE);
    for (PangoWeight weight : {PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_BOLD}) {
        pango_font_description_set_weight(desc, weight);
        pango_layout_set_font_description(layout, desc);
        pango_layout_set_text(layout, kSample, -1);
        int w = 0, h = 0;
        // Pango lays out lazily; asking for the size is what makes it choose fonts and shape the
        // sample.
        pango_layout_get_pixel_size(layout, &w, &h);
    }
    pango_font_description_free(desc);
    g_object_unref(layout);
}

}  // namespace tov
