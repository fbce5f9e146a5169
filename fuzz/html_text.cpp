// Feeds arbitrary bytes to the text fields' HTML reader, checks that the runs it returns
// cover its text exactly, and that the mark-up written back from them reads back to the same
// text; then lays the text out as a field would.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/HtmlText.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        tov::Log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    std::string_view html(reinterpret_cast<const char*>(data), size);
    tov::HtmlText::Result r = tov::HtmlText::parse(html, tov::TextFormat::defaults());
    std::size_t at = 0;
    for (const tov::TextRun& run : r.runs) {
        if (run.begin != at || run.end <= run.begin) __builtin_trap();
        at = run.end;
    }
    if (at != tov::Utf8Text::length(r.text)) __builtin_trap();
    tov::HtmlText::Result again =
        tov::HtmlText::parse(tov::HtmlText::toHtml(r.text, r.runs), tov::TextFormat::defaults());
    if (again.text != r.text) __builtin_trap();
    if (size < 4096) {
        tov::TextLayout layout;
        layout.set(r.text, r.runs, size % 2 ? 300.0 : -1.0, 300);
        if (layout.charCount() > 0) layout.charBox(layout.charCount() - 1);
    }
    return 0;
}
