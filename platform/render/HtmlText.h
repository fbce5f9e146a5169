#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/TextFormat.h"
#include "platform/render/TextRun.h"

namespace tov {

// The HTML subset of text fields: <b>, <i>, <u>, <font color size face>, <a href>, <br>, <p align>.
// Other tags are skipped with their content kept (the content of <script>, <style> and <head>
// is dropped); entities &amp; &lt; &gt; &quot; &apos; &nbsp; and numeric ones are decoded.
// Never fails: malformed mark-up is read as well as it can be and each problem is reported.
class HtmlText {
public:
    struct Result {
        std::string text;           // line breaks as '\n'
        std::vector<TextRun> runs;  // cover the whole text, adjacent runs differ
        std::vector<std::string> problems;
    };

    // Formats start from `base` (normally the field's default format, fully set).
    static Result parse(std::string_view html, const TextFormat& base);
    // Mark-up that parse() reads back to the same text and runs (the alignment of the first
    // run stands for the whole text, as it does in layout).
    static std::string toHtml(std::string_view text, const std::vector<TextRun>& runs);
};

}  // namespace tov
