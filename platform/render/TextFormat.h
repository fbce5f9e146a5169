#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tov {

enum class TextAlign { Left, Center, Right, Justify };

// A character format in the display tree's sense: every field is optional; an unset field
// leaves the current value alone when applied, and reads as "mixed" from getTextFormat.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;  // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextAlign> align;
    std::optional<std::string> url;  // link target; "event:..." links raise link events

    // The fields set in `over` replace these.
    void merge(const TextFormat& over);
    // Keeps only the fields equal in both (the rest become unset).
    void intersect(const TextFormat& other);
    bool operator==(const TextFormat&) const = default;

    // What an unformatted field shows: Noto Sans 12 black, left aligned.
    static TextFormat defaults();
    // "left", "center", "right", "justify"; anything else is left.
    static TextAlign parseAlign(std::string_view word);
};

}  // namespace tov
