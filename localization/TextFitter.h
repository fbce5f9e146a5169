#pragma once
#include <string>
#include <string_view>

#include "localization/LocField.h"

namespace tov {

// Shrinks a text until it fits a field's box, wrapping at blanks.
//
// Sizes are tried from start - 1 downwards, at most kMaxAttempts of them. A size fits when the
// line estimate is within the line limit and the rebuilt text, laid out, leaves 5 pixels of
// the box free in height and (its width scaled by the width factor) in width. The line
// estimate rebuilds the text one character at a time; whenever the widest line gets wider
// than the box it counts a line and turns the last blank into a line break, or, with no blank
// left, the last character (and counts 1000 more, so that size cannot fit).
//
// The estimate stops counting once the count is over the limit: such a size is rejected
// whatever the rest of the text would do. Widths of finished lines are measured once.
class TextFitter {
public:
    static constexpr int kMaxAttempts = 100;

    struct Result {
        std::string text;  // with the inserted line breaks; the given text when nothing fits
        int size = 0;      // the last size tried
    };

    static Result fit(const LocField& field, std::string_view text, int maxLine, int start, double factor);

    // The line estimate at one size: the count (stopping once it exceeds limit) and the text
    // rebuilt with its line breaks.
    static int estimateLines(const LocField& field, std::string_view text, int size, double factor, int limit,
                             std::string& rebuilt);

    // 1.1 when a / d, in hundredths rounded to the nearest, is 75 or 80; else 1.
    static double widthFactor(double ratio);
};

}  // namespace tov
