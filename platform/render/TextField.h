#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/InteractiveObject.h"
#include "platform/render/TextFormat.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextRun.h"

namespace tov {

// A text field in Flash's shape: a box (100 x 100 at first) showing formatted text inset by
// a 2-pixel gutter and clipped to the box. Character indices count Unicode code points.
//
// - text/htmlText replace the whole text; text takes the default format, htmlText its tags
//   on top of it (problems in the mark-up are logged with the field's name).
// - setTextFormat changes characters already there (the whole text, one character, or a
//   range); set the text first, then its format.
// - Lines break at '\n' (also "\r\n" and "\r") and, with wordWrap, at the box's inner width.
//   multiline only records the flag: breaks in the text always show.
// - textWidth/textHeight are the laid-out size; getCharBoundaries the box of one character
//   in field coordinates (gutter included).
// - Clicking a linked character raises TextEvent::LINK. mouseEnabled false lets presses
//   through to what lies below. Text is never selectable by the player; selectable is
//   recorded only.
// - setWidth/setHeight size the box (not the scale), as Flash does for text fields; they
//   hide DisplayObject's, so call them on a TextField.
class TextField : public InteractiveObject {
public:
    static constexpr double kGutter = 2;

    TextField();

    const std::string& text() const { return _text; }
    void setText(std::string_view text);
    void appendText(std::string_view text);
    std::string htmlText() const;
    void setHtmlText(std::string_view html);
    std::size_t length() const { return _length; }

    // Formats: the default for new text, and that of the characters.
    const TextFormat& defaultTextFormat() const { return _defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    // begin -1: the whole text; end -1: the one character at begin. Fields that differ
    // across the range are unset in the result.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    std::uint32_t textColor() const;
    void setTextColor(std::uint32_t rgb);
    const std::vector<TextRun>& runs() const { return _runs; }

    double boxWidth() const { return _boxWidth; }
    double boxHeight() const { return _boxHeight; }
    void setWidth(double width);
    void setHeight(double height);
    void setBoxSize(double width, double height);

    // The language the text is shaped in ("" follows TextEngine::language()): a field that
    // shows another language's name, such as a language picker's button, sets its own.
    const std::string& language() const { return _language; }
    void setLanguage(std::string tag);

    bool multiline() const { return _multiline; }
    void setMultiline(bool on) { _multiline = on; }
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool on);
    bool selectable() const { return _selectable; }
    void setSelectable(bool on) { _selectable = on; }

    double textWidth() const { return layout().width(); }
    double textHeight() const { return layout().height(); }
    int numLines() const { return _length == 0 ? 1 : layout().lineCount(); }
    std::optional<Rect> getCharBoundaries(int index) const;
    // The character under a point in field coordinates, or -1.
    int getCharIndexAtPoint(double x, double y) const;
    // The layout behind the measurements (up to date).
    const TextLayout& layout() const;
    // Whether layout() is up to date, so drawing the field lays nothing out.
    bool laidOut() const;

    Rect contentBounds() const override { return {0, 0, _boxWidth, _boxHeight}; }
    void drawContent(Canvas& canvas) const override;

private:
    void replaceText(std::string text, std::vector<TextRun> runs);
    void changed();
    void onClick(Event& event);
    std::pair<std::size_t, std::size_t> range(int begin, int end) const;
    // Logs a font that is not installed, naming this field (once until another one comes).
    void checkFont(const TextFormat& format);

    std::string _text;
    std::size_t _length = 0;
    std::vector<TextRun> _runs;  // cover the whole text, fully set formats
    TextFormat _defaultFormat;
    double _boxWidth = 100;
    double _boxHeight = 100;
    bool _multiline = false;
    bool _wordWrap = false;
    bool _selectable = true;
    std::string _language;
    std::string _unknownFont;  // the last one logged

    mutable TextLayout _layout;
    mutable bool _layoutValid = false;
    mutable std::uint64_t _layoutLanguage = 0;
};

}  // namespace tov
