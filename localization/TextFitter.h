#pragma once
#include <string>
#include <string_view>

#include "localization/LocField.h"

namespace tov {

// Shrinks a text until it fits a field's box, wrapping at blanks.
//
// Sizes are tried from start - 1 downwards, at most kMaxAttempts of them; a line limit outside
// 1..999 counts as the nearest of the two. A size fits when the
// line estimate is within the line limit and the rebuilt text, laid out, leaves 5 pixels of
// the box free in height and (its width scaled by the width factor) in width. The line
// estimate rebuilds the text one character at a time; whenever the widest line gets wider
// than the box it counts a line and turns the last blank into a line break, or, with no blank
// left, the last character (and counts 1000 more, so that size cannot fit).
//
// The result is the one that trying every size that way gives; it is found with far fewer
// measurements:
// - a size is given up as soon as its count is over the limit, or once the count has reached
//   the limit and a finished line is already too wide for the box (finished lines change only
//   by a further break, which would put the count over);
// - the width of a prefix is measured only when the field's estimate of it (from laying out
//   the whole text once, scaled to the size) lies near the box edge: within half an em, or two
//   ems where the cut falls in a script whose letters change shape with their neighbours.
//   Further off, the estimate decides. Shaping at a cut was measured to move a line by at most
//   0.1 em, and 0.76 em in those scripts, on every text of the game;
// - a size is given up without measuring when even the fewest lines the text can be split
//   into at blanks, judged by the lower bounds of those estimates, are more than the limit;
// - a line measured at one size decides at another by its width scaled to that size, unless
//   the scaled width lies within a quarter pixel of the edge (unhinted widths scale with the
//   size to within 0.02 pixels);
// - each line is measured at most once per size.
class TextFitter {
public:
    static constexpr int kMaxAttempts = 100;

    struct Result {
        std::string text;  // with the inserted line breaks; the given text when nothing fits
        int size = 0;      // the last size tried
    };

    static Result fit(const LocField& field, std::string_view text, int maxLine, int start, double factor);

    // 1.1 when a / d, in hundredths rounded to the nearest, is 75 or 80; else 1.
    static double widthFactor(double ratio);
};

}  // namespace tov
