#pragma once
#include <string>

#include "localization/LocField.h"

namespace tov {

// Text fitting done step by step on the field itself, exactly as the placement rules read:
// every trial puts the text into the field, applies the format and reads the field's
// measurements. Slow on purpose; the production fitting must give the same text, size and y.
class ReferenceFitting {
public:
    // A first placement through writeInArea (nothing on record yet).
    static void writeInArea(LocField& tf, const std::string& str, int maxLine, int size, bool toCenter,
                            int sizeAdjustment);
    // A first placement through locText of a text already looked up and cased.
    static void locText(LocField& tf, const std::string& text, int maxLine, int sizeAdjustment);
    // The line estimate: leaves the rebuilt text in the field.
    static int claclLen(LocField& tf, double factor);
};

}  // namespace tov
