#pragma once
#include <cairo.h>
#include <pango/pango.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/TextRun.h"

namespace tov {

// One laid-out text: formatted runs shaped by Pango (bidi, joining, clusters) into lines.
// Lines break at '\n' and, when a wrap width is given, between words (inside a word only when
// the word alone is too wide). Each line is aligned inside the alignment width by the alignment
// of the text's first character. Coordinates are in pixels from the top-left of the text.
class TextLayout {
public:
    struct Box {
        double x = 0, y = 0, width = 0, height = 0;
    };

    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Runs are in characters (code points); characters no run covers take the first run's
    // format. A negative wrap width means no automatic wrapping. An empty language means
    // TextEngine::language().
    void set(std::string_view text, const std::vector<TextRun>& runs, double wrapWidth, double alignWidth,
             std::string_view language = {});

    // Size of the laid-out text (0 x 0 for no text).
    double width() const { return _width; }
    double height() const { return _height; }
    int lineCount() const;
    std::size_t charCount() const { return _offsets.empty() ? 0 : _offsets.size() - 1; }
    // Logical box of one character (its share of a cluster); null out of range or for a
    // character that takes no room in any line.
    std::optional<Box> charBox(std::size_t index) const;
    // Characters Pango found no glyph for, in any font of the list.
    int unknownGlyphs() const;
    // Families of the faces that shaped the text, each once, in visual order.
    std::vector<std::string> fontFamilies() const;
    // Draws with the top-left of the text at (x, y) in the context's current space.
    void draw(cairo_t* cr, double x, double y) const;

private:
    void applyRuns(const std::vector<TextRun>& runs, std::string_view language);
    void measure(TextAlign align, double alignWidth);
    void computeBoxes() const;
    std::size_t charIndexOfByte(int byteIndex) const;

    PangoLayout* _layout;
    std::vector<std::size_t> _offsets;  // byte offset of each character, then the byte length
    std::vector<double> _lineShift;     // horizontal shift of each line, from alignment
    double _width = 0;
    double _height = 0;
    mutable std::vector<std::optional<Box>> _boxes;
    mutable bool _boxesReady = false;
};

}  // namespace tov
